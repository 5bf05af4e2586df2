#pragma once

#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "platform/Database.h"

#include <QPair>
#include <QString>
#include <QStringList>

// Employees and stored statements for the ledger's tests, inserted through the table writers.
namespace ledger_db {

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

// A salary ("1") or bonus ("2") statement of a pay month yyyymm with basic pay and more columns.
inline bool addStatement(const QString& code, const QString& month, const QString& kind, const QString& basicPay,
                         Columns values = {}, const QString& cid = kCid)
{
    values.append({QStringLiteral("CID"), cid});
    values.append({QStringLiteral("JGICODE"), code});
    values.append({QStringLiteral("SIKYUBI"), month});
    values.append({QStringLiteral("SIKYUKBN"), kind});
    values.append({QStringLiteral("JGIKBN"), QStringLiteral("1")});
    values.append({QStringLiteral("KIHONKYU"), basicPay});
    return addRow(QStringLiteral("MEISAI"), values);
}

inline QString month(int year, int m)
{
    return QString::number(year) + QString::number(m).rightJustified(2, QLatin1Char('0'));
}

} // namespace ledger_db
