#pragma once

#include "LedgerPeriod.h"
#include "StatementCursor.h"

#include "platform/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// The stored statements (MEISAI joined with the employee's JYUGYOIN row) as the monthly wage
// ledger reads them, for the current company. Read-only; the company and the months travel as
// bound values. A statement whose employee has no JYUGYOIN row is not listed.
namespace ledger_monthly::LedgerRepository {

// A failure to open or read: the driver's (or the conversion's) number and text.
using Failure = platform::DbError;

// The statements of the pay months start to end (yyyymm, both included, compared as text):
// salary statements before bonus statements, then by pay month, then by employee code.
// Positioned on the first statement. Empty after a failure, which is given in failure.
std::unique_ptr<StatementCursor> openLedger(const QString& cid, const QString& start, const QString& end,
                                            Failure& failure);

// The statements of one pay month and kind, by employee code.
std::unique_ptr<StatementCursor> openPeriod(const QString& cid, const QString& month, const QString& kind,
                                            Failure& failure);

// The pay months between start and end (both included, compared as text) that hold statements
// of the company, in order. False after a failure; out then holds those read before it.
bool payMonths(const QString& cid, const QString& start, const QString& end, QStringList& out, Failure& failure);

// One employee's statements of one kind in the given pay months, by pay month, as the individual
// ledger reads them: the statements themselves, whether or not the employee still has a JYUGYOIN
// row (the name is then empty). Naming the months lets the key find each statement directly.
std::unique_ptr<StatementCursor> openEmployee(const QString& cid, const QString& code, const QStringList& months,
                                              const QString& kind, Failure& failure);

// The periods of the range that hold statements, salary periods first, each kind by pay month.
// False after a failure; out then holds the periods read before it.
bool periods(const QString& cid, const QString& start, const QString& end, QList<Period>& out, Failure& failure);

} // namespace ledger_monthly::LedgerRepository
