/*
 * Inserts single rows into the data tables. Each public writer only picks its table definition and
 * its place name for the log; writeRow does the work, checking the table name and row size,
 * converting each text by column kind, and running a statement that insertStatement builds from
 * the definition. The conversion depends on the column order in the schema matching both the table
 * and the caller's row. RuntimeError is the one failure path: it is thrown inside writeRow, logged
 * there and turned into false.
 */
#include "TableWriters.h"

#include "Conversions.h"
#include "Log.h"
#include "RuntimeError.h"
#include "Schema.h"
#include "SharedState.h"

#include "platform/Database.h"

#include <QHash>

namespace common {
namespace {

QString insertStatement(const TableDef& def)
{
    // Keyed by the address of the definition, so definitions must stay in place for the whole run,
    // as those of the fixed list do. The cache has no lock, so the writers belong on one thread.
    static QHash<const TableDef*, QString> cache;
    auto it = cache.find(&def);
    if (it == cache.end()) {
        QString sql = QStringLiteral("INSERT INTO ") + def.name + QStringLiteral(" VALUES (");
        // One placeholder per column: three columns give "VALUES (?,?,?)".
        for (int i = 0; i < def.columnCount(); ++i)
            sql += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
        sql += QLatin1Char(')');
        it = cache.insert(&def, sql);
    }
    return *it;
}

bool writeRow(const TableDef& def, const QString& place, const QStringList& values, const QString& tableName)
{
    try {
        // The table name reaches the statement only from the fixed list, and only when it is
        // the writer's own table.
        if (tableName != def.name && findTable(tableName) != &def) {
            throw RuntimeError(-2147217865,
                               QStringLiteral("テーブル '%1' が見つかりません。").arg(tableName));
        }
        const int n = def.columnCount();
        // Element 0 is unused, so a table of 4 columns needs at least 5 elements; this check is
        // what makes the unchecked pointer access below stay in range.
        if (values.size() < n + 1)
            throw RuntimeError::subscriptOutOfRange();
        static const TableDef& company = table(u"COMPANY");
        // Would be -1 if the column were absent, which equals no k, so every text would then go
        // the ordinary way.
        static const int torokubi = company.indexOf(u"TOROKUBI");
        const bool isCompany = &def == &company;
        platform::DbConnection& conn = db();
        platform::DbRun run = conn.startRun(insertStatement(def));
        // Shifted by one so that texts[k] belongs to columns[k]: column 0 takes values[1].
        const QString* texts = values.constData() + 1;
        const ColumnDef* columns = def.columns.data();
        // Values are added in column order because the placeholders carry no names; skipping one
        // would move all later values to the wrong column.
        for (int k = 0; k < n; ++k) {
            const QString& v = texts[k];
            if (columns[k].kind == ColumnKind::Number) {
                // TextToNum is used only when WholeNumber gives no value.
                const std::optional<double> whole = WholeNumber(v);
                run.addNumber(whole ? *whole : TextToNum(v));
            }
            else if (isCompany && k == torokubi)
                run.addText(NormalizeDate(v));
            else
                run.addText(TrimmedSpaces(v));
        }
        // The connection's last error is read at once, before other work on the connection could
        // replace it.
        if (!run.execute())
            throw RuntimeError(conn.lastError().number, conn.lastError().description);
        // Nothing is committed here; the row lasts only if the caller's transaction does.
        return true;
    } catch (const RuntimeError& e) {
        // Only RuntimeError is caught; any other exception passes on to the caller.
        logState().CurrentStep = QStringLiteral("1");
        LogError(e.number(), e.description(), place);
        return false;
    }
}

} // namespace

bool WriteCompanyTable(const QStringList& values, const QString& tableName)
{
    // The static reference means the table is looked up by name on the first call only; the other
    // writers do the same.
    static const TableDef& def = table(u"COMPANY");
    return writeRow(def, QStringLiteral("Publish.WriteCompanyTable"), values, tableName);
}

bool WriteJyugyoinTable(const QStringList& values, const QString& tableName)
{
    static const TableDef& def = table(u"JYUGYOIN");
    return writeRow(def, QStringLiteral("Publish.WriteJyugyoinTable"), values, tableName);
}

bool WriteMeisaiTable(const QStringList& values, const QString& tableName)
{
    static const TableDef& def = table(u"MEISAI");
    return writeRow(def, QStringLiteral("Publish.WriteMeisaiTable"), values, tableName);
}

bool WriteNentyoTable(const QStringList& values, const QString& tableName)
{
    static const TableDef& def = table(u"NENTYO");
    return writeRow(def, QStringLiteral("Publish.WriteNentyoTable"), values, tableName);
}

bool WriteSikakuTable(const QStringList& values, const QString& tableName)
{
    static const TableDef& def = table(u"SIKAKU");
    return writeRow(def, QStringLiteral("Publish.WriteSikakuTable"), values, tableName);
}

bool WriteFukakyuTable(const QStringList& values, const QString& tableName)
{
    static const TableDef& def = table(u"FUKAKYU");
    return writeRow(def, QStringLiteral("Publish.WriteFukakyuTable"), values, tableName);
}

bool WriteSonotaTable(const QStringList& values, const QString& tableName)
{
    static const TableDef& def = table(u"SONOTA");
    return writeRow(def, QStringLiteral("Publish.WriteSonotaTable"), values, tableName);
}

bool WriteSonotaKojyoTable(const QStringList& values, const QString& tableName)
{
    static const TableDef& def = table(u"SONOTAKOJYO");
    return writeRow(def, QStringLiteral("Publish.WriteSonotaKojyoTable"), values, tableName);
}

TableWriter writerFor(const QString& tableName)
{
    const TableDef* t = findTable(tableName);
    if (!t)
        return nullptr;
    static const QHash<QString, TableWriter> writers{
        {QStringLiteral("COMPANY"), &WriteCompanyTable},   {QStringLiteral("JYUGYOIN"), &WriteJyugyoinTable},
        {QStringLiteral("MEISAI"), &WriteMeisaiTable},     {QStringLiteral("NENTYO"), &WriteNentyoTable},
        {QStringLiteral("SIKAKU"), &WriteSikakuTable},     {QStringLiteral("FUKAKYU"), &WriteFukakyuTable},
        {QStringLiteral("SONOTA"), &WriteSonotaTable},     {QStringLiteral("SONOTAKOJYO"), &WriteSonotaKojyoTable},
    };
    // Looked up by the definition's own name rather than the caller's, so the case of tableName
    // does not matter although the hash compares exactly.
    return writers.value(t->name, nullptr);
}

QStringList emptyRow(const QString& tableName)
{
    const TableDef& def = table(tableName);
    QStringList row;
    row.reserve(def.columnCount() + 1);
    // The loop includes columnCount() itself, which adds the unused element 0: 4 columns give 5
    // empty texts, just enough for writeRow's size check.
    for (int i = 0; i <= def.columnCount(); ++i)
        row.append(QString());
    return row;
}

} // namespace common
