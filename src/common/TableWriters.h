#pragma once

#include <QString>
#include <QStringList>

// The eight table writers: each inserts one row, given as texts in the table's column order in
// elements 1 to N of values (element 0 and elements above N are not read), on the program's
// connection and inside whatever transaction the caller has begun. Texts are stored trimmed,
// numbers from their decimal text (empty as 0), COMPANY's registration date through
// NormalizeDate. A failure is reported through LogError under the writer's place and gives false;
// nothing of the row is inserted.
namespace common {

bool WriteCompanyTable(const QStringList& values, const QString& tableName);
bool WriteJyugyoinTable(const QStringList& values, const QString& tableName);
bool WriteMeisaiTable(const QStringList& values, const QString& tableName);
bool WriteNentyoTable(const QStringList& values, const QString& tableName);
bool WriteSikakuTable(const QStringList& values, const QString& tableName);
bool WriteFukakyuTable(const QStringList& values, const QString& tableName);
bool WriteSonotaTable(const QStringList& values, const QString& tableName);
bool WriteSonotaKojyoTable(const QStringList& values, const QString& tableName);

// The writer of a data table by its name (restore picks writers this way); nullptr for the four
// tables that have none.
using TableWriter = bool (*)(const QStringList&, const QString&);
TableWriter writerFor(const QString& tableName);

// A values array of the right size for a table: element 0 unused, elements 1 to N empty.
QStringList emptyRow(const QString& tableName);

} // namespace common
