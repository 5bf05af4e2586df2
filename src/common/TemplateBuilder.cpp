/*
 * Creates a new SQLite database file holding every table of the schema and its starting rows.
 * buildTemplateDatabase opens a private connection and wraps fill in one transaction; fill creates
 * the tables first, then adds the BASIC row, the BACKUP list and the preset companies, stopping at
 * the first failure. Every statement goes through run, which writes the reason to error when the
 * caller passed one. A failed build removes the file again, so a path holds either a complete
 * database or nothing new.
 */
#include "TemplateBuilder.h"

#include "Schema.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace common {
namespace {

struct Preset {
    const char* code;
    const char* name;
};

// Named after the employment-insurance industry classes, with the company form's default rates.
constexpr Preset kPresets[] = {
    {"01", "一般の事業"},
    {"02", "農林水産・清酒製造の事業"},
    {"03", "建設の事業"},
};

// For text column A, number column B and key A this gives "CREATE TABLE X (A TEXT, B REAL, PRIMARY
// KEY (A))"; a table without a key gets no PRIMARY KEY clause.
QString createStatement(const TableDef& t)
{
    QString sql = QStringLiteral("CREATE TABLE ") + t.name + QStringLiteral(" (");
    for (int i = 0; i < t.columnCount(); ++i) {
        if (i > 0)
            sql += QStringLiteral(", ");
        sql += t.columns[i].name
            + (t.columns[i].kind == ColumnKind::Text ? QStringLiteral(" TEXT") : QStringLiteral(" REAL"));
    }
    if (!t.key.empty()) {
        sql += QStringLiteral(", PRIMARY KEY (");
        for (size_t i = 0; i < t.key.size(); ++i)
            sql += (i ? QStringLiteral(", ") : QString()) + t.key[i];
        sql += QLatin1Char(')');
    }
    sql += QLatin1Char(')');
    return sql;
}

bool run(QSqlDatabase& db, const QString& sql, const QVariantList& params, QString* error)
{
    // The query is local, so it is gone before buildTemplateDatabase removes the connection.
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    // Parameters are bound by position, so params must follow the order of the question marks.
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text() + QStringLiteral(" [") + sql + QLatin1Char(']');
        return false;
    }
    return true;
}

bool fill(QSqlDatabase& db, QString* error)
{
    for (const TableDef& t : allTables()) {
        if (!run(db, createStatement(t), {}, error))
            return false;
    }
    if (!run(db, QStringLiteral("INSERT INTO BASIC (PASSWORD, CID) VALUES ('', '')"), {}, error))
        return false;
    // Numbers the data tables from 1 in the order listed. The second column pads the number to
    // three digits: the first row, COMPANY, gets "T_001" and the last, SONOTAKOJYO, "T_008".
    int seq = 1;
    for (const char* name : {"COMPANY", "FUKAKYU", "JYUGYOIN", "MEISAI", "NENTYO", "SIKAKU", "SONOTA",
                             "SONOTAKOJYO"}) {
        const TableDef& t = table(QString::fromLatin1(name));
        const QVariantList row{double(seq), QStringLiteral("T_%1").arg(seq, 3, 10, QLatin1Char('0')),
                               double(t.columnCount()), t.name};
        if (!run(db, QStringLiteral("INSERT INTO BACKUP VALUES (?, ?, ?, ?)"), row, error))
            return false;
        ++seq;
    }
    for (const Preset& p : kPresets) {
        // One value for each COMPANY column in stored order: 12 texts, 13 numbers, the date and a
        // last text, 27 in all. The insert names no columns, so SQLite rejects it if the schema
        // gains or loses a column without a matching change here.
        const QVariantList row{
            QString::fromLatin1(p.code), QString::fromUtf8(p.name), QString(), QString(), QString(),
            QString(), QString(), QString(), QString(), QString(), QString(), QString(),
            8.2, 9.39, 15.35, 0.004, 0.0, 0.0, 0.0, 1.25, 1.35, 1.5, 1.6, 1.5, 1.75,
            QStringLiteral("2000/01/01"), QString()};
        QString sql = QStringLiteral("INSERT INTO COMPANY VALUES (?");
        for (int i = 1; i < row.size(); ++i)
            sql += QStringLiteral(",?");
        sql += QLatin1Char(')');
        if (!run(db, sql, row, error))
            return false;
    }
    return true;
}

} // namespace

bool buildTemplateDatabase(const QString& path, QString* error)
{
    // Returns before anything is opened, so the removal at the end can never hit a file that was
    // there before.
    if (QFile::exists(path)) {
        if (error)
            *error = QStringLiteral("file exists: ") + path;
        return false;
    }
    const QString name = QStringLiteral("ardo_template_builder");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            if (error)
                *error = db.lastError().text();
        } else {
            db.transaction();
            ok = fill(db, error);
            // SQLite's transactions cover CREATE TABLE too, so the rollback undoes tables as well
            // as rows. The comma expression rolls back and yields false.
            ok = ok ? db.commit() : (db.rollback(), false);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    // Opening or filling may already have created the file, so it is deleted once the connection
    // is closed.
    if (!ok)
        QFile::remove(path);
    return ok;
}

} // namespace common
