#pragma once

#include "support/SceneRows.h"

#include <QString>
#include <QVariant>

// Small builders for the masters' tests: rows of any data table for a company and employee, a
// failure made on purpose by a trigger, and reading a stored value back.
namespace masters_test {

// Inserts a row of the table with CID, and JGICODE when the table has it, through its writer.
inline bool addRow(const QString& tableName, const QString& cid, const QString& code = QStringLiteral("A0001"),
                   const testing_support::Columns& values = {})
{
    testing_support::Columns row{{QStringLiteral("CID"), cid}};
    if (common::table(tableName).indexOf(u"JGICODE") >= 0)
        row.append({QStringLiteral("JGICODE"), code});
    row.append(values);
    return testing_support::addRow(tableName, row);
}

using testing_support::failOn;
using testing_support::readValue;

inline int countWhere(const QString& tableName, const QString& cid, const QString& code)
{
    return readValue(QStringLiteral("SELECT COUNT(*) FROM ") + common::table(tableName).name
                         + QStringLiteral(" WHERE CID = ? AND JGICODE = ?"),
                     {cid, code})
        .toInt();
}

using testing_support::kErrorReport;

} // namespace masters_test
