#pragma once

#include "support/SceneRows.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Builders for the year-end tests: employees, pay statements and stored records in a few words,
// a failure made on purpose by a trigger, and values read back.
namespace year_end_test {

inline const QString kCid = QStringLiteral("51");
using testing_support::kErrorReport;

using testing_support::addRow;
using testing_support::Columns;
using testing_support::failOn;
using testing_support::readValue;

inline bool addEmployee(const QString& code, const QString& name, const QString& cid = kCid)
{
    return testing_support::addEmployee(cid, code, name);
}

// A salary statement ("1") or a bonus statement ("2") of a pay month yyyymm.
inline bool addStatement(const QString& code, const QString& month, const QString& kind, Columns values,
                         const QString& cid = kCid)
{
    return testing_support::addStatement(cid, code, month, kind, values);
}

inline QVariant nentyo(const QString& column, const QString& year, const QString& code)
{
    return readValue(QStringLiteral("SELECT ") + column
                         + QStringLiteral(" FROM NENTYO WHERE CID = ? AND SIKYUYEAR = ? AND JGICODE = ?"),
                     {kCid, year, code});
}

inline int nentyoRows(const QString& year, const QString& code)
{
    return readValue(QStringLiteral("SELECT COUNT(*) FROM NENTYO WHERE CID = ? AND SIKYUYEAR = ? AND JGICODE = ?"),
                     {kCid, year, code})
        .toInt();
}

using testing_support::tableSnapshot;

inline QVariant decemberAmount(const QString& year, const QString& code, const QString& kind = QStringLiteral("1"))
{
    return readValue(QStringLiteral("SELECT NENTYOMONEY FROM MEISAI WHERE CID = ? AND SIKYUBI = ? AND JGICODE = ? "
                                    "AND SIKYUKBN = ?"),
                     {kCid, year + QStringLiteral("12"), code, kind});
}

} // namespace year_end_test
