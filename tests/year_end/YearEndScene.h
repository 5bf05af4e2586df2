#pragma once

#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "platform/Database.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// Builders for the year-end tests: employees, pay statements and stored records in a few words,
// a failure made on purpose by a trigger, and values read back.
namespace year_end_test {

inline const QString kCid = QStringLiteral("51");
inline const QString kErrorReport = QStringLiteral("エラーが発生しました。ログファイルを確認してください。");

using Columns = QList<QPair<QString, QString>>;

inline bool addRow(const QString& tableName, const Columns& values)
{
    const common::TableDef& t = common::table(tableName);
    QStringList row = common::emptyRow(tableName);
    for (const auto& [column, value] : values)
        row[t.indexOf(column) + 1] = value;
    return common::writerFor(tableName)(row, tableName);
}

inline bool addEmployee(const QString& code, const QString& name, const QString& cid = kCid)
{
    return addRow(QStringLiteral("JYUGYOIN"),
                  {{QStringLiteral("CID"), cid}, {QStringLiteral("JGICODE"), code}, {QStringLiteral("JGINAME"), name}});
}

// A salary statement ("1") or a bonus statement ("2") of a pay month yyyymm.
inline bool addStatement(const QString& code, const QString& month, const QString& kind, Columns values,
                         const QString& cid = kCid)
{
    values.append({QStringLiteral("CID"), cid});
    values.append({QStringLiteral("JGICODE"), code});
    values.append({QStringLiteral("SIKYUBI"), month});
    values.append({QStringLiteral("SIKYUKBN"), kind});
    return addRow(QStringLiteral("MEISAI"), values);
}

// Makes every statement of the given kind ("INSERT", "DELETE" or "UPDATE") on the table fail.
inline void failOn(const QString& what, const QString& tableName)
{
    common::db().execute(QStringLiteral("CREATE TRIGGER fail_%1_%2 BEFORE %1 ON %2 BEGIN "
                                        "SELECT RAISE(ABORT, 'refused for the test'); END")
                             .arg(what, tableName));
}

inline QVariant readValue(const QString& sql, const QVariantList& params = {})
{
    auto rs = common::db().query(sql, params);
    if (!rs || !rs->next())
        return QVariant(QStringLiteral("<no row>"));
    return rs->value(0);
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

inline QVariant decemberAmount(const QString& year, const QString& code, const QString& kind = QStringLiteral("1"))
{
    return readValue(QStringLiteral("SELECT NENTYOMONEY FROM MEISAI WHERE CID = ? AND SIKYUBI = ? AND JGICODE = ? "
                                    "AND SIKYUKBN = ?"),
                     {kCid, year + QStringLiteral("12"), code, kind});
}

} // namespace year_end_test
