#pragma once

#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "platform/Database.h"

#include <QLocale>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// Rows of a scene in a few words: any data table's row inserted through its writer, as the program
// stores it, a failure made on purpose by a trigger, and stored values read back.
namespace testing_support {

inline const QString kErrorReport = QStringLiteral("エラーが発生しました。ログファイルを確認してください。");

using Columns = QList<QPair<QString, QString>>;

// Inserts a row of the table through its writer: the named columns hold the values (a later
// value of the same column wins), every other column its empty value.
inline bool addRow(const QString& tableName, const Columns& values)
{
    const common::TableDef& t = common::table(tableName);
    QStringList row = common::emptyRow(tableName);
    for (const auto& [column, value] : values)
        row[t.indexOf(column) + 1] = value;
    return common::writerFor(tableName)(row, tableName);
}

// Inserts a row of the table with CID, and JGICODE when the table has it, through its writer.
inline bool addRow(const QString& tableName, const QString& cid, const QString& code = QStringLiteral("A0001"),
                   const Columns& values = {})
{
    Columns row{{QStringLiteral("CID"), cid}};
    if (common::table(tableName).indexOf(u"JGICODE") >= 0)
        row.append({QStringLiteral("JGICODE"), code});
    row.append(values);
    return addRow(tableName, row);
}

// An employee with a code and a name and nothing more.
inline bool addEmployee(const QString& cid, const QString& code, const QString& name)
{
    return addRow(QStringLiteral("JYUGYOIN"),
                  {{QStringLiteral("CID"), cid}, {QStringLiteral("JGICODE"), code}, {QStringLiteral("JGINAME"), name}});
}

// A salary ("1") or bonus ("2") statement of a pay month yyyymm, with the given columns.
inline bool addStatement(const QString& cid, const QString& code, const QString& month, const QString& kind,
                         Columns values)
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

// Every column of the first row a query returns, numbers in their shortest form; empty when no
// row is found.
inline QStringList readRow(const QString& sql, const QVariantList& params = {})
{
    QStringList row;
    auto rs = common::db().query(sql, params);
    if (rs && rs->next()) {
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const QVariant v = rs->value(i);
            row.append(v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest)
                                                       : v.toString());
        }
    }
    return row;
}

// Every row of the table with its row id and every column, each value with its type and numbers to
// the last digit: two snapshots are equal only when no row was stored, replaced or changed.
inline QStringList tableSnapshot(const QString& tableName)
{
    QStringList rows;
    auto rs = common::db().query(QStringLiteral("SELECT rowid, * FROM ") + tableName + QStringLiteral(" ORDER BY rowid"));
    if (!rs)
        return {QStringLiteral("<no table>")};
    while (rs->next()) {
        QStringList row;
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const QVariant v = rs->value(i);
            row.append(QString::fromLatin1(v.metaType().name()) + QLatin1Char(':')
                       + (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17) : v.toString()));
        }
        rows.append(row.join(QLatin1Char('|')));
    }
    return rows;
}

} // namespace testing_support
