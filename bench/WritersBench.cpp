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
constexpr int kBlocks = 10;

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

// The writer's side: the program's connection, one transaction, rows written block by block.
class WriterSide {
public:
    bool start(const QString& path)
    {
        if (!common::db().open(path))
            return false;
        const double t0 = cpuMs();
        const bool ok = common::db().beginTrans();
        m_ms += cpuMs() - t0;
        return ok;
    }
    // Processor time of the block, or -1 on a failure.
    double write(const std::vector<QStringList>& rows, size_t from, size_t to)
    {
        const QString name = QStringLiteral("MEISAI");
        const double t0 = cpuMs();
        for (size_t i = from; i < to; ++i) {
            if (!common::WriteMeisaiTable(rows[i], name))
                return -1;
        }
        const double ms = cpuMs() - t0;
        m_ms += ms;
        return ms;
    }
    bool finish()
    {
        const double t0 = cpuMs();
        const bool ok = common::db().commitTrans();
        m_ms += cpuMs() - t0;
        common::db().close();
        return ok;
    }
    double total() const { return m_ms; }

private:
    double m_ms = 0;
};

// SQLite's side: its own connection on the other file, one prepared insert, one transaction.
class SqliteSide {
public:
    ~SqliteSide()
    {
        sqlite3_finalize(m_stmt);
        sqlite3_close(m_db);
    }
    bool start(const QString& path)
    {
        // Opened as Qt's driver opens the program's connection: without SQLite's own locking, one
        // thread to a connection.
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK) {
            std::fprintf(stderr, "sqlite open: %s\n", sqlite3_errmsg(m_db));
            return false;
        }
        QByteArray sql = "INSERT INTO MEISAI VALUES (?";
        for (int i = 1; i < meisai().columnCount(); ++i)
            sql += ",?";
        sql += ')';
        const double t0 = cpuMs();
        const bool ok = sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK
                        && sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_stmt, nullptr) == SQLITE_OK;
        m_ms += cpuMs() - t0;
        return ok;
    }
    double write(const std::vector<std::vector<RawValue>>& rows, size_t from, size_t to)
    {
        const double t0 = cpuMs();
        bool ok = true;
        for (size_t i = from; ok && i < to; ++i) {
            const std::vector<RawValue>& values = rows[i];
            for (size_t k = 0; k < values.size(); ++k) {
                const RawValue& v = values[k];
                if (v.isText)
                    sqlite3_bind_text(m_stmt, int(k + 1), v.text.constData(), int(v.text.size()), SQLITE_STATIC);
                else
                    sqlite3_bind_double(m_stmt, int(k + 1), v.number);
            }
            ok = sqlite3_step(m_stmt) == SQLITE_DONE;
            sqlite3_reset(m_stmt);
        }
        const double ms = cpuMs() - t0;
        if (!ok) {
            std::fprintf(stderr, "sqlite insert: %s\n", sqlite3_errmsg(m_db));
            return -1;
        }
        m_ms += ms;
        return ms;
    }
    bool finish()
    {
        const double t0 = cpuMs();
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        const bool ok = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        m_ms += cpuMs() - t0;
        return ok;
    }
    double total() const { return m_ms; }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    double m_ms = 0;
};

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
    // Several rounds, each on fresh databases with one transaction a side. Within a round the two
    // sides write the same block of rows in turn, each going first every other block, and each
    // pair of blocks gives a ratio: the machine this runs on is shared, and a slow spell of a
    // second weighs on both blocks of a pair rather than on one side's whole round. The median of
    // those ratios is the figure; the best round of each side is shown beside it.
    const size_t blockRows = std::max<size_t>(1, size_t(kRows) / kBlocks);
    std::vector<double> pairRatios;
    double writerBest = -1;
    double rawBest = -1;
    for (int round = 0; round < kRounds; ++round) {
        QFile::remove(rawDb);
        QFile::remove(writerDb);
        if (!common::buildTemplateDatabase(rawDb) || !common::buildTemplateDatabase(writerDb)) {
            std::fprintf(stderr, "cannot make the databases\n");
            return 1;
        }
        WriterSide writer;
        SqliteSide raw;
        if (!raw.start(rawDb) || !writer.start(writerDb)) {
            std::fprintf(stderr, "cannot start the transactions\n");
            return 1;
        }
        int block = 0;
        for (size_t from = 0; from < rows.size(); from += blockRows, ++block) {
            const size_t to = std::min(rows.size(), from + blockRows);
            double w = 0;
            double r = 0;
            if ((round + block) % 2 == 0) {
                r = raw.write(rawRows, from, to);
                w = writer.write(rows, from, to);
            } else {
                w = writer.write(rows, from, to);
                r = raw.write(rawRows, from, to);
            }
            if (r < 0 || w < 0) {
                std::fprintf(stderr, "benchmark failed\n");
                return 1;
            }
            if (r > 0)
                pairRatios.push_back(w / r);
        }
        if (!raw.finish() || !writer.finish()) {
            std::fprintf(stderr, "cannot commit\n");
            return 1;
        }
        rawBest = rawBest < 0 ? raw.total() : std::min(rawBest, raw.total());
        writerBest = writerBest < 0 ? writer.total() : std::min(writerBest, writer.total());
    }
    std::sort(pairRatios.begin(), pairRatios.end());
    const double median = pairRatios.empty() ? 0 : pairRatios[pairRatios.size() / 2];
    std::printf("statement writer: %d rows x %d columns in one transaction a side, rows built beforehand "
                "(processor time; %d rounds of %d blocks)\n",
                kRows, meisai().columnCount(), kRounds, kBlocks);
    std::printf("  WriteMeisaiTable       %9.1f ms (best round)\n", writerBest);
    std::printf("  SQLite C interface     %9.1f ms (best round)\n", rawBest);
    std::printf("  ratio of best rounds   %9.2f\n", writerBest / rawBest);
    std::printf("  ratio                  %9.2f (goal <= 1.30; median of %zu paired blocks, range %.2f to %.2f)\n",
                median, pairRatios.size(), pairRatios.empty() ? 0.0 : pairRatios.front(),
                pairRatios.empty() ? 0.0 : pairRatios.back());
    return median > 0 ? 0 : 1;
}
