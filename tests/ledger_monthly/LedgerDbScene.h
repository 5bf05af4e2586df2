#pragma once

#include "support/SceneRows.h"

#include <QString>

// Employees and stored statements for the ledger's tests, inserted through the table writers.
namespace ledger_db {

inline const QString kCid = QStringLiteral("51");
using testing_support::kErrorReport;

using testing_support::addRow;
using testing_support::Columns;

inline bool addEmployee(const QString& code, const QString& name, const QString& cid = kCid)
{
    return testing_support::addEmployee(cid, code, name);
}

// A salary ("1") or bonus ("2") statement of a pay month yyyymm with basic pay and more columns.
inline bool addStatement(const QString& code, const QString& month, const QString& kind, const QString& basicPay,
                         Columns values = {}, const QString& cid = kCid)
{
    values.append({QStringLiteral("JGIKBN"), QStringLiteral("1")});
    values.append({QStringLiteral("KIHONKYU"), basicPay});
    return testing_support::addStatement(cid, code, month, kind, values);
}

inline QString month(int year, int m)
{
    return QString::number(year) + QString::number(m).rightJustified(2, QLatin1Char('0'));
}

} // namespace ledger_db
