// Inserts 100,000 statement rows of 73 columns (or the count given) through the statement writer
// in one transaction, and the same values through SQLite's own C interface (one prepared insert,
// values bound as they are stored: numbers as doubles, texts as UTF-8), which is as fast as an
// insert can be. Both get their rows built before the clock starts; prints both figures and the
// ratio. The writer takes every value as a text, as its callers hold them, so it also reads and
// converts 53 number texts a row that SQLite's interface gets as doubles already in place.
#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "common/TemplateBuilder.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <time.h>
#include <vector>

namespace {

constexpr int kDefaultRows = 100000;
constexpr int kRounds = 5;

// The processor time of this thread in milliseconds: on a machine busy with other work the clock
// on the wall says more about the others than about the inserts.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

const common::TableDef& meisai()
{
    return common::table(u"MEISAI");
}

// One statement row as the writer takes it: texts in column order from element 1.
QStringList row(int i)
{
    const common::TableDef& def = meisai();
    QStringList v = common::emptyRow(QStringLiteral("MEISAI"));
    for (int k = 1; k <= def.columnCount(); ++k) {
        v[k] = def.columns[k - 1].kind == common::ColumnKind::Text ? QStringLiteral("名称%1").arg(k)
                                                                     : QString::number((i % 997) * 10 + k);
    }
    v[1] = QStringLiteral("51");
    v[2] = QStringLiteral("%1").arg(200001 + i / 5000);
    v[3] = QStringLiteral("A%1").arg(i % 5000, 4, 10, QLatin1Char('0'));
    v[4] = QStringLiteral("1");
    return v;
}

// The same row as the values SQLite stores.
struct RawValue {
    bool isText = false;
    double number = 0;
    QByteArray text;
};

std::vector<RawValue> rawRow(const QStringList& texts)
{
    const common::TableDef& def = meisai();
    std::vector<RawValue> values(def.columnCount());
    for (int k = 0; k < def.columnCount(); ++k) {
        if (def.columns[k].kind == common::ColumnKind::Text) {
            values[k].isText = true;
            values[k].text = texts[k + 1].toUtf8();
        } else {
            values[k].number = texts[k + 1].toDouble();
        }
    }
    return values;
}

double viaWriter(const QString& path, const std::vector<QStringList>& rows)
{
    if (!common::db().open(path))
        return -1;
    const QString name = QStringLiteral("MEISAI");
    const double start = cpuMs();
    common::db().beginTrans();
    for (const QStringList& r : rows) {
        if (!common::WriteMeisaiTable(r, name))
            return -1;
    }
    common::db().commitTrans();
    const double ms = cpuMs() - start;
    common::db().close();
    return ms;
}

double viaSqlite(const QString& path, const std::vector<std::vector<RawValue>>& rows)
{
    sqlite3* db = nullptr;
    // Opened as Qt's driver opens the program's connection: without SQLite's own locking, one
    // thread to a connection.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite open: %s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return -1;
    }
    QByteArray sql = "INSERT INTO MEISAI VALUES (?";
    for (int i = 1; i < meisai().columnCount(); ++i)
        sql += ",?";
    sql += ')';
    double ms = -1;
    sqlite3_stmt* stmt = nullptr;
    const double start = cpuMs();
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK
              && sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK;
    for (size_t i = 0; ok && i < rows.size(); ++i) {
        const std::vector<RawValue>& values = rows[i];
        for (size_t k = 0; k < values.size(); ++k) {
            const RawValue& v = values[k];
            if (v.isText)
                sqlite3_bind_text(stmt, int(k + 1), v.text.constData(), int(v.text.size()), SQLITE_STATIC);
            else
                sqlite3_bind_double(stmt, int(k + 1), v.number);
        }
        ok = sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok)
        ms = cpuMs() - start;
    else
        std::fprintf(stderr, "sqlite insert: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A smaller count may be given for a profiler run.
    const int kRows = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : kDefaultRows;
    QTemporaryDir dir;
    const QString writerDb = dir.filePath(QStringLiteral("writer.mdb"));
    const QString rawDb = dir.filePath(QStringLiteral("raw.mdb"));
    std::vector<QStringList> rows;
    std::vector<std::vector<RawValue>> rawRows;
    rows.reserve(kRows);
    rawRows.reserve(kRows);
    // Each kind of row is built in one go, so that neither lies scattered between the other's.
    for (int i = 0; i < kRows; ++i)
        rows.push_back(row(i));
    for (const QStringList& r : rows)
        rawRows.push_back(rawRow(r));
    // Several rounds, each on fresh databases, SQLite and the writer in turn; the best figure of
    // each counts, so that other work on the machine weighs on neither.
    double writer = -1;
    double raw = -1;
    for (int round = 0; round < kRounds; ++round) {
        QFile::remove(rawDb);
        QFile::remove(writerDb);
        if (!common::buildTemplateDatabase(rawDb) || !common::buildTemplateDatabase(writerDb)) {
            std::fprintf(stderr, "cannot make the databases\n");
            return 1;
        }
        const double r = viaSqlite(rawDb, rawRows);
        const double w = viaWriter(writerDb, rows);
        if (r < 0 || w < 0) {
            std::fprintf(stderr, "benchmark failed\n");
            return 1;
        }
        raw = raw < 0 ? r : std::min(raw, r);
        writer = writer < 0 ? w : std::min(writer, w);
    }
    std::printf("statement writer: %d rows x %d columns in one transaction, rows built beforehand "
                "(processor time, best of %d rounds)\n",
                kRows, meisai().columnCount(), kRounds);
    std::printf("  WriteMeisaiTable       %9.1f ms\n", writer);
    std::printf("  SQLite C interface     %9.1f ms\n", raw);
    std::printf("  ratio                  %9.2f (goal <= 1.30)\n", writer / raw);
    return 0;
}
