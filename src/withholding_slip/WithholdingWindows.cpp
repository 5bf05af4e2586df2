/*
 * Registers a factory for the slip print window.
 */
#include "WithholdingWindows.h"

#include "prtGensen.h"

#include "platform/WindowRegistry.h"

namespace withholding_slip {

void registerWindows()
{
    // Created without a parent; WA_DeleteOnClose frees it on closing.
    platform::registerWindow(QStringLiteral("prtGensen"), [] { return new prtGensen; });
}

} // namespace withholding_slip
