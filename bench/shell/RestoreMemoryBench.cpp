// The memory a restore takes on a backup file of 300 MiB, in four shapes a reader could be led to
// hold whole: a run of blanks before the rows, nothing but double quotes, rows of fields each as
// long as a value may be (a row is held until it is complete), and rows under the row's limit
// whose one long field moves through every text column (each column's string is reused from row
// to row). The first three are damaged files; the last restores. Each shape runs in a process of
// its own, which reports its peak resident memory before and after the restore; the figure is set
// against the file's size (holding the file would take twice its size in characters).
#include "shell/BackupStore.h"

#include "common/Log.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TemplateBuilder.h"
#include "common/TableWriters.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>
#include <sys/resource.h>

namespace {

constexpr qint64 kFileBytes = qint64(300) << 20;
const QString kCid = QStringLiteral("51");

qint64 peakKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool writeShape(const QString& path, const QString& shape, const QByteArray& rows, const common::TableDef& t)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const int fieldCount = t.columnCount();
    if (shape == QLatin1String("columns")) {
        // Rows each with one field of the longest length, in the next text column after the
        // company code; the long field starts with the row's number, so that a long key is the
        // row's own.
        std::vector<int> texts;
        for (int k = 1; k < fieldCount; ++k) {
            if (t.columns[size_t(k)].kind == common::ColumnKind::Text)
                texts.push_back(k);
        }
        const int codeColumn = t.indexOf(u"JGICODE");
        qint64 written = 0;
        for (int r = 0; written < kFileBytes; ++r) {
            const int longColumn = texts[size_t(r) % texts.size()];
            QByteArray line;
            for (int k = 0; k < fieldCount; ++k) {
                QByteArray value;
                if (k == longColumn) {
                    value = QByteArray::number(r);
                    value += QByteArray((1 << 20) - value.size(), 'a');
                } else if (k == 0) {
                    value = kCid.toLatin1();
                } else if (k == codeColumn) {
                    value = QByteArray::number(r).rightJustified(5, '0');
                }
                line += (k > 0 ? ",\"" : "\"") + value + '"';
            }
            line += "\r\n";
            if (f.write(line) != line.size())
                return false;
            written += line.size();
        }
        return true;
    }
    if (shape == QLatin1String("rows")) {
        // Rows of fields each as long as a backup writes one, until the file has its size.
        const QByteArray field = '"' + QByteArray(1 << 20, 'a') + '"';
        qint64 written = 0;
        for (int k = 0; written < kFileBytes; ++k) {
            const QByteArray end = (k + 1) % fieldCount == 0 ? QByteArray("\r\n") : QByteArray(",");
            if (f.write(field) != field.size() || f.write(end) != end.size())
                return false;
            written += field.size() + end.size();
        }
        return true;
    }
    const QByteArray block(1 << 20, shape == QLatin1String("blanks") ? ' ' : '"');
    for (qint64 written = 0; written < kFileBytes; written += block.size()) {
        if (f.write(block) != block.size())
            return false;
    }
    return shape != QLatin1String("blanks") || f.write(rows) == rows.size();
}

// One shape in this process: a company with one employee backed up, its employee file replaced by
// the shape, and restored.
int child(const QString& shape)
{
    platform::setMessageHandler([](const platform::MessageRequest& r) {
        std::fprintf(stderr, "  message: %s\n", r.text.toUtf8().constData());
        return platform::MsgAnswer::Ok;
    });
    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("Kyuyo.mdb"));
    QString error;
    if (!common::buildTemplateDatabase(dbPath, &error) || !common::db().open(dbPath))
        return 2;
    common::shared().DataFolder = dir.path() + QLatin1Char('/');
    common::pbc2_LogOpen(999, QStringLiteral("kyuyo.log"));
    common::shared().CurrentCid = kCid;
    QStringList company = common::emptyRow(QStringLiteral("COMPANY"));
    company[1] = kCid;
    company[2] = QStringLiteral("ベンチ株式会社");
    QStringList employee = common::emptyRow(QStringLiteral("JYUGYOIN"));
    employee[1] = kCid;
    employee[2] = QStringLiteral("00001");
    employee[3] = QStringLiteral("山田 太郎");
    if (!common::WriteCompanyTable(company, QStringLiteral("COMPANY"))
        || !common::WriteJyugyoinTable(employee, QStringLiteral("JYUGYOIN")))
        return 2;
    const QString set = dir.filePath(QStringLiteral("set"));
    QDir().mkpath(set);
    if (!shell::writeBackupFiles(set, kCid))
        return 2;
    QFile::remove(set + QStringLiteral("/T_SET.sha256"));
    // The year-end file has the most text columns; the others go into the employee file.
    const bool columns = shape == QLatin1String("columns");
    const QString path = set + (columns ? QStringLiteral("/T_005.txt") : QStringLiteral("/T_003.txt"));
    QFile rowsFile(path);
    if (!rowsFile.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray rows = rowsFile.readAll();
    rowsFile.close();
    if (!writeShape(path, shape, rows, common::table(columns ? u"NENTYO" : u"JYUGYOIN")))
        return 2;
    const qint64 before = peakKib();
    const bool restored = shell::restoreBackupFiles(set, kCid);
    const qint64 after = peakKib();
    std::printf("%lld %lld %d\n", before, after, restored ? 1 : 0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--shape")
        return child(QString::fromLatin1(argv[2]));
    std::printf("bench_shell_restore_memory: restore of a 300 MiB file, peak memory\n");
    bool ok = true;
    for (const char* shape : {"blanks", "quotes", "rows", "columns"}) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--shape"), QString::fromLatin1(shape)});
        p.waitForFinished(-1);
        const QList<QByteArray> figures = p.readAllStandardOutput().trimmed().split(' ');
        if (p.exitCode() != 0 || figures.size() != 3) {
            std::printf("  %s: failed (%d) %s\n", shape, p.exitCode(), p.readAllStandardError().constData());
            ok = false;
            continue;
        }
        const double before = figures[0].toLongLong() / 1024.0;
        const double after = figures[1].toLongLong() / 1024.0;
        const bool restored = figures[2] == "1";
        std::printf("  %-7s: peak %.0f MiB before the restore, %.0f MiB after: %.0f MiB for a %lld MiB file "
                    "(ratio %.3f to the file's size; goal: under 64 MiB); restore %s\n",
                    shape, before, after, after - before, kFileBytes >> 20, (after - before) / (kFileBytes >> 20),
                    restored ? "succeeded" : "refused");
        ok = ok && (after - before) < 64;
    }
    return ok ? 0 : 1;
}
