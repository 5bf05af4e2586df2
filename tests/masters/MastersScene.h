#pragma once


#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "platform/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Small builders for the masters' tests: rows of any data table for a company and employee, a
// failure made on purpose by a trigger, and reading a stored value back.
namespace masters_test {

// Inserts a row of the table with CID, and JGICODE when the table has it, through its writer.
inline bool addRow(const QString& tableName, const QString& cid, const QString& code = QStringLiteral("A0001"),
                   const QList<QPair<QString, QString>>& values = {})
{
    const common::TableDef& t = common::table(tableName);
    QStringList row = common::emptyRow(tableName);
    row[1] = cid;
    if (const int i = t.indexOf(u"JGICODE"); i >= 0)
        row[i + 1] = code;
    for (const auto& [column, value] : values)
        row[t.indexOf(column) + 1] = value;
    return common::writerFor(tableName)(row, tableName);
}

// Makes every statement of the given kind ("INSERT" or "DELETE") on the table fail.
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

inline int countWhere(const QString& tableName, const QString& cid, const QString& code)
{
    return readValue(QStringLiteral("SELECT COUNT(*) FROM ") + common::table(tableName).name
                         + QStringLiteral(" WHERE CID = ? AND JGICODE = ?"),
                     {cid, code})
        .toInt();
}

inline const QString kErrorReport = QStringLiteral("エラーが発生しました。ログファイルを確認してください。");

} // namespace masters_test
