#pragma once

#include "support/SceneRows.h"

#include <QString>
#include <QVariant>

// Small builders for the masters' tests: rows of any data table for a company and employee, a
// failure made on purpose by a trigger, and reading a stored value back.
namespace masters_test {

using testing_support::addRow;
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
