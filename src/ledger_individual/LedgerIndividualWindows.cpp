/*
 * Registers a factory under each of two window names, so a window is constructed only when its
 * factory is called.
 */
#include "LedgerIndividualWindows.h"

#include "dspKojinDaityo.h"
#include "prtKojinDaityo.h"

#include "platform/WindowRegistry.h"

namespace ledger_individual {

void registerWindows()
{
    platform::registerWindow(QStringLiteral("prtKojinDaityo"), [] { return new prtKojinDaityo; });
    platform::registerWindow(QStringLiteral("dspKojinDaityo"), [] { return new dspKojinDaityo; });
}

} // namespace ledger_individual
