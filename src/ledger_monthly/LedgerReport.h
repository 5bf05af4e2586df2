#pragma once

#include "common/Log.h"

#include <QString>

namespace ledger_monthly {

// A failure of a ledger step (printed or on screen), reported as the ledgers report theirs: step
// "1", then the error's number and text under the place.
inline void reportLedgerFailure(int number, const QString& description, const QString& place)
{
    common::logState().CurrentStep = QStringLiteral("1");
    common::LogError(number, description, place);
}

} // namespace ledger_monthly
