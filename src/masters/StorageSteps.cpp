/*
 * Supports saving and list reading: amounts are converted with one report per list, rows are
 * filled by column name, and a key's rows are replaced. A caller fills a WriterRow for each row
 * and passes the values to replaceRows, which deletes and inserts within one transaction.
 */
#include "StorageSteps.h"

#include "common/Conversions.h"
#include "common/Log.h"
#include "common/RuntimeError.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "platform/Database.h"

namespace masters {

void reportStorageError(const platform::DbError& error, const QString& place)
{
    common::logState().CurrentStep = QStringLiteral("1");
    common::LogError(error.number, error.description, place);
}

void reportStorageError(const common::RuntimeError& error, const QString& place)
{
    reportStorageError(platform::DbError{error.number(), error.description()}, place);
}

std::optional<double> ListAmountReader::read(const QVariant& stored)
{
    const std::optional<double> amount = common::TryNullToNum(stored);
    // Later bad amounts also come back empty, but only the first brings up the error report.
    if (!amount && !m_reported) {
        // The conversion's own error report, as a read that stopped at the value gave it.
        reportStorageError(common::RuntimeError::typeMismatch(), m_place);
        m_reported = true;
    }
    return amount;
}

WriterRow::WriterRow(const QString& tableName)
    : m_table(common::table(tableName))
    , m_values(common::emptyRow(tableName))
{
}

WriterRow& WriterRow::set(QStringView column, const QString& value)
{
    const int i = m_table.indexOf(column);
    Q_ASSERT_X(i >= 0, "WriterRow::set", "no such column");
    // The writer's row counts columns from 1, so column 0 of the description goes to index 1 and
    // set leaves index 0 alone.
    if (i >= 0)
        m_values[i + 1] = value;
    return *this;
}

bool replaceRows(const QString& tableName, const QStringList& keyColumns, const QVariantList& keys,
                 const QList<QStringList>& rows, const SavePlaces& places)
{
    const common::TableDef& table = common::table(tableName);
    const common::TableWriter writer = common::writerFor(table.name);
    Q_ASSERT(writer && keyColumns.size() == keys.size());
    QString sql = QStringLiteral("DELETE FROM ") + table.name;
    // Two key columns a and b give " WHERE a = ? AND b = ?", so the keys must stand in the order
    // of their columns. Without key columns there is no WHERE, and the whole table is emptied.
    for (int i = 0; i < keyColumns.size(); ++i) {
        Q_ASSERT(table.indexOf(keyColumns[i]) >= 0);
        sql += (i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + keyColumns[i] + QStringLiteral(" = ?");
    }
    platform::DbConnection& conn = common::db();
    platform::Transaction tx(conn);
    if (!tx.isActive()) {
        reportStorageError(conn.lastError(), places.save);
        return false;
    }
    if (!conn.execute(sql, keys)) {
        reportStorageError(conn.lastError(), places.deleteRows);
        return false;
    }
    for (const QStringList& row : rows) {
        // Leaving here without a commit drops the delete and the rows inserted so far. An empty
        // `rows` skips the loop and the call just deletes.
        if (!writer(row, table.name))
            return false;
    }
    if (!tx.commit()) {
        reportStorageError(conn.lastError(), places.save);
        return false;
    }
    return true;
}

} // namespace masters
