// Backup and restore of one company with 1,000 employees and ten years of monthly statements
// (120,000 statement rows), against the sqlite3 command-line tool exporting the same rows to CSV
// and importing them back, in the same run.
#include "shell/BackupFormat.h"
#include "shell/BackupStore.h"

#include "common/Log.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TemplateBuilder.h"
#include "platform/CodePage932.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Fills a fresh temporary database, then times each way of backing up and restoring one company.
// Our backup runs first on the open connection; the connection is then closed while the
// command-line tool exports and imports the same database file, and opened again for our restore.
// Our restore reads the files our backup wrote, so the order of these steps matters. The ratios
// are printed against their goals but do not decide the exit code, which depends on each step
// succeeding and on the final count of statement rows.
constexpr int kEmployees = 1000;
constexpr int kMonths = 120;
const QString kCid = QStringLiteral("51");

// Builds a row that depends on the seed and column alone, so each run stores the same data. With
// seed 1, column 0 as a number gives 37 + 0.5 = 37.5 and column 1 gives 138; every third column
// carries the half, so fractions are written and read too. Text columns hold a non-ASCII
// character, which puts the character conversion to work. Callers overwrite the key columns
// afterwards.
QVariantList rowFor(const common::TableDef& t, int seed)
{
    QVariantList row;
    for (int i = 0; i < t.columnCount(); ++i) {
        if (t.columns[i].kind == common::ColumnKind::Number)
            row << double((seed * 37 + i * 101) % 500000) + (i % 3 == 0 ? 0.5 : 0.0);
        else
            row << QStringLiteral("値%1").arg(i);
    }
    return row;
}

// The statement names no columns, so the row must hold one value per column in the table's own
// order. A table of three columns gives VALUES (?,?,?).
bool insert(const common::TableDef& t, const QVariantList& row)
{
    QString sql = QStringLiteral("INSERT INTO ") + t.name + QStringLiteral(" VALUES (?");
    for (int i = 1; i < t.columnCount(); ++i)
        sql += QStringLiteral(",?");
    sql += QLatin1Char(')');
    return common::db().execute(sql, row);
}

// Writes everything in one transaction, since a commit per row would make 121,001 of them. The
// first failed insert clears ok, which ends both loops and skips the commit.
bool fill()
{
    platform::DbConnection& db = common::db();
    if (!db.beginTrans())
        return false;
    const auto& company = common::table(QStringLiteral("COMPANY"));
    QVariantList c = rowFor(company, 1);
    c[0] = kCid;
    c[1] = QStringLiteral("ベンチ株式会社");
    bool ok = insert(company, c);
    const auto& emp = common::table(QStringLiteral("JYUGYOIN"));
    const auto& meisai = common::table(QStringLiteral("MEISAI"));
    for (int e = 1; ok && e <= kEmployees; ++e) {
        const QString code = QStringLiteral("%1").arg(e, 5, 10, QLatin1Char('0'));
        QVariantList r = rowFor(emp, e);
        r[0] = kCid;
        r[1] = code;
        r[2] = QStringLiteral("従業員 %1").arg(e);
        ok = insert(emp, r);
        for (int m = 0; ok && m < kMonths; ++m) {
            // The seed stays distinct per statement while there are fewer than 1,000 months:
            // employee 1 ends at 1119 and employee 2 starts at 2000.
            QVariantList s = rowFor(meisai, e * 1000 + m);
            s[0] = kCid;
            // Month 0 becomes 201501 and month 119 becomes 2015 + 9 and 11 + 1, so 202412.
            s[1] = QStringLiteral("%1%2").arg(2015 + m / 12).arg(m % 12 + 1, 2, 10, QLatin1Char('0'));
            s[2] = code;
            s[3] = QStringLiteral("1");
            ok = insert(meisai, s);
        }
    }
    return ok && db.commitTrans();
}

double seconds(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e9;
}

bool runTool(const QString& db, const QString& script)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), db});
    if (!p.waitForStarted())
        return false;
    p.write(script.toUtf8());
    // Closing the input tells sqlite3 that the script has ended. Without it the tool would go on
    // waiting for commands, and the wait below has no time limit.
    p.closeWriteChannel();
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The position gives the file number, counted from 1: JYUGYOIN at index 2 is T_003. The loops
// below run to a literal 8, which must change together with this list.
const char* kTables[] = {"COMPANY", "FUKAKYU", "JYUGYOIN", "MEISAI", "NENTYO", "SIKAKU", "SONOTA", "SONOTAKOJYO"};

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is built, which picks its platform plugin then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setMessageHandler([](const platform::MessageRequest& r) {
        std::fprintf(stderr, "message: %s\n", r.text.toUtf8().constData());
        return platform::MsgAnswer::Ok;
    });
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) {
        std::printf("bench_shell_backup: the sqlite3 tool is not installed; skipped\n");
        // A missing tool counts as a skip, so the exit code is 0.
        return 0;
    }
    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("Kyuyo.mdb"));
    QString error;
    if (!common::buildTemplateDatabase(dbPath, &error) || !common::db().open(dbPath)) {
        std::fprintf(stderr, "cannot make the database: %s\n", error.toUtf8().constData());
        return 1;
    }
    common::shared().DataFolder = dir.path() + QLatin1Char('/');
    common::pbc2_LogOpen(999, QStringLiteral("kyuyo.log"));
    common::shared().CurrentCid = kCid;
    if (!fill()) {
        std::fprintf(stderr, "cannot fill: %s\n", common::db().lastError().description.toUtf8().constData());
        return 1;
    }
    const QString ours = dir.filePath(QStringLiteral("ours"));
    const QString tool = dir.filePath(QStringLiteral("tool"));
    QDir().mkpath(ours);
    QDir().mkpath(tool);
    std::printf("bench_shell_backup: %d employees, %d statement rows\n", kEmployees, kEmployees * kMonths);

    // Each figure is the best of three runs: the machine may be busy with other work.
    constexpr int kRuns = 3;
    QElapsedTimer t;
    double ourBackup = 1e9;
    for (int r = 0; r < kRuns; ++r) {
        t.restart();
        if (!shell::writeBackupFiles(ours, kCid))
            return 1;
        ourBackup = std::min(ourBackup, seconds(t));
    }
    QString exportScript = QStringLiteral(".mode csv\n");
    for (int i = 0; i < 8; ++i) {
        // Sends the output of the next statement alone to the file, so each SELECT needs its own
        // line; the first pair writes COMPANY to T_001.csv.
        exportScript += QStringLiteral(".once %1/T_%2.csv\n").arg(tool).arg(i + 1, 3, 10, QLatin1Char('0'));
        exportScript += QStringLiteral("SELECT * FROM %1 WHERE CID = '%2';\n").arg(QString::fromLatin1(kTables[i]), kCid);
    }
    common::db().close();
    double toolBackup = 1e9;
    for (int r = 0; r < kRuns; ++r) {
        // The tool's time includes starting its process and opening the database, while ours runs
        // on a connection already open.
        t.restart();
        if (!runTool(dbPath, exportScript))
            return 1;
        toolBackup = std::min(toolBackup, seconds(t));
    }

    // Restore: the tool deletes and imports the same rows; we replace them in one transaction.
    QString importScript = QStringLiteral("BEGIN;\n");
    for (int i = 0; i < 8; ++i) {
        importScript += QStringLiteral("DELETE FROM %1 WHERE CID = '%2';\n").arg(QString::fromLatin1(kTables[i]), kCid);
        // The rows must be deleted first or the import would meet the ones still there. The table
        // exists, so the tool takes the first line as data, which fits an export written without
        // headings.
        importScript += QStringLiteral(".import --csv %1/T_%2.csv %3\n")
                            .arg(tool)
                            .arg(i + 1, 3, 10, QLatin1Char('0'))
                            .arg(QString::fromLatin1(kTables[i]));
    }
    importScript += QStringLiteral("COMMIT;\n");
    double toolRestore = 1e9;
    for (int r = 0; r < kRuns; ++r) {
        t.restart();
        if (!runTool(dbPath, importScript))
            return 1;
        toolRestore = std::min(toolRestore, seconds(t));
    }
    if (!common::db().open(dbPath))
        return 1;
    // Reading alone: decoding and splitting the eight files into fields.
    t.restart();
    qint64 fields = 0;
    for (int i = 0; i < 8; ++i) {
        QFile f(QStringLiteral("%1/T_%2.txt").arg(ours).arg(i + 1, 3, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        QString text;
        platform::Cp932Codec codec;
        codec.decode(f.readAll(), &text);
        shell::BackupFieldReader reader(text);
        QString field;
        while (reader.next(&field))
            ++fields;
    }
    // Measured in one separate pass that also opens and reads the files, so it is an estimate of
    // the reading share and not a part cut out of the restore time below.
    const double ourReading = seconds(t);
    double ourRestore = 1e9;
    for (int r = 0; r < kRuns; ++r) {
        t.restart();
        if (!shell::restoreBackupFiles(ours, kCid))
            return 1;
        ourRestore = std::min(ourRestore, seconds(t));
    }
    auto rs = common::db().query(QStringLiteral("SELECT COUNT(*) FROM MEISAI WHERE CID = ?"), {kCid});
    // A failed query gives -1, which cannot equal the expected 120,000, so it fails the run just
    // as lost or doubled rows do.
    const int rows = rs && rs->next() ? rs->value(0).toInt() : -1;

    std::printf("  backup : ours %.3f s, sqlite3 %.3f s, ratio %.2f (goal <= 1.5)\n", ourBackup, toolBackup,
                ourBackup / toolBackup);
    std::printf("  restore: ours %.3f s, sqlite3 %.3f s, ratio %.2f (goal <= 2.0); %d statement rows restored\n",
                ourRestore, toolRestore, ourRestore / toolRestore, rows);
    std::printf("           of which reading the files %.3f s (%lld fields)\n", ourReading, fields);
    common::db().close();
    return rows == kEmployees * kMonths ? 0 : 1;
}
