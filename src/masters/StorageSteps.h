#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace common {
class RuntimeError;
struct TableDef;
} // namespace common
namespace platform {
struct DbError;
}

// Steps the masters' repositories share: the error report, a writer's row filled by column
// name, and the replacement of a key's rows in one transaction.
namespace masters {

// The error report of a failed storage step: the step marker is set and LogError logs the error
// and shows its box under `place`, the procedure of the window that ran the step.
void reportStorageError(const platform::DbError& error, const QString& place);
void reportStorageError(const common::RuntimeError& error, const QString& place);

// The amounts of a list read row by row, every row kept: an amount that is no number (an infinite
// one included) reads as nothing, and the first such is reported under `place`, once for the list.
class ListAmountReader {
public:
    explicit ListAmountReader(const QString& place)
        : m_place(place)
    {
    }
    std::optional<double> read(const QVariant& stored);

private:
    QString m_place;
    bool m_reported = false;
};

// Where the steps of a save report: the saving procedure (its transaction) and its delete step.
struct SavePlaces {
    QString save;
    QString deleteRows;
};

// One row for a table writer, its columns placed by the table's one description.
class WriterRow {
public:
    explicit WriterRow(const QString& tableName);
    // The column must be one of the table's.
    WriterRow& set(QStringView column, const QString& value);
    const QStringList& values() const { return m_values; }

private:
    const common::TableDef& m_table;
    QStringList m_values;
};

// Replaces the rows of the table whose key columns hold the keys, in one transaction: they are
// deleted, then each row is inserted through the table's writer, in order. On a failure
// everything is rolled back and false given; the failing step has reported (the delete and the
// transaction under `places`, a row under its writer's own place).
bool replaceRows(const QString& tableName, const QStringList& keyColumns, const QVariantList& keys,
                 const QList<QStringList>& rows, const SavePlaces& places);

} // namespace masters
