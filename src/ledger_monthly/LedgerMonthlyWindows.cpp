/*
 * Registers a factory under each window name; every call of a factory creates a new window object.
 */
#include "LedgerMonthlyWindows.h"

#include "dspGetuDaityo.h"
#include "prtGetuDaityo.h"

#include "platform/WindowRegistry.h"

namespace ledger_monthly {

void registerWindows()
{
    platform::registerWindow(QStringLiteral("prtGetuDaityo"), [] { return new prtGetuDaityo; });
    platform::registerWindow(QStringLiteral("dspGetuDaityo"), [] { return new dspGetuDaityo; });
}

} // namespace ledger_monthly
