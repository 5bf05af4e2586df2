// The employee register of 1,000 employees printed to PDF through the register print (reading the
// database, the print helpers, the print layer), timed against replaying the very same drawing,
// recorded once beforehand, straight on QPainter on a QPrinter (goal: the register print within
// 1.3 times the bare drawing).
//
// The machine is shared, so a slow spell of a few seconds must not land on one side alone. The
// employees are printed in ten blocks of consecutive codes, each block one job a side: the
// register prints the block's employees, and the replay draws the same pages as one document, one
// right after the other, each side going first every other block. Each pair of blocks gives a ratio
// of processor times; the median of those ratios is the figure, printed with their range and with
// the best round of each side. One block goes through both ways untimed first, so that neither side
// pays alone for what the run's first PDF loads.
//
// bench_register [employees [rounds [folder]]]: with a folder, the register's PDFs of the last
// round are kept there.
#include "PairedRounds.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "common/Schema.h"
#include "common/TemplateBuilder.h"
#include "masters/RegisterPrint.h"
#include "platform/Database.h"
#include "platform/Fonts.h"
#include "platform/PdfPrinter.h"
#include "platform/Printers.h"
#include "platform/RecordingPrinter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using bench_support::Stopwatch;
using bench_support::Times;

const QString kCid = QStringLiteral("51");

QString codeOf(int n)
{
    return QStringLiteral("B%1").arg(n, 4, 10, QLatin1Char('0'));
}

bool put(const QString& tableName, const QList<QPair<QString, QString>>& values)
{
    const common::TableDef& t = common::table(tableName);
    QStringList row = common::emptyRow(tableName);
    for (const auto& [column, value] : values)
        row[t.indexOf(column) + 1] = value;
    return common::writerFor(tableName)(row, tableName);
}

// Employees with every item filled, a third of them with other allowances and deductions; the
// second with a basic pay too wide for its field.
QStringList addEmployees(int count)
{
    QStringList codes;
    common::db().beginTrans();
    put(QStringLiteral("SIKAKU"), {{QStringLiteral("CID"), kCid}, {QStringLiteral("SIKACODE"), QStringLiteral("1")},
                                   {QStringLiteral("SIKAMONEY"), QStringLiteral("10000")}});
    put(QStringLiteral("FUKAKYU"), {{QStringLiteral("CID"), kCid}, {QStringLiteral("FUKACODE"), QStringLiteral("1")},
                                    {QStringLiteral("FUKAMONEY"), QStringLiteral("8000")}});
    for (int i = 1; i <= count; ++i) {
        const QString code = codeOf(i);
        codes << code;
        put(QStringLiteral("JYUGYOIN"),
            {{QStringLiteral("CID"), kCid}, {QStringLiteral("JGICODE"), code},
             {QStringLiteral("JGINAME"), QStringLiteral("山田　太郎%1").arg(i)},
             {QStringLiteral("JGIKANA"), QStringLiteral("ヤマダ　タロウ")}, {QStringLiteral("SEX"), QStringLiteral("男")},
             {QStringLiteral("BIRTHDAY"), QStringLiteral("19800515")}, {QStringLiteral("ZIP"), QStringLiteral("100-0001")},
             {QStringLiteral("ADD1"), QStringLiteral("東京都千代田区千代田")}, {QStringLiteral("ADD2"), QStringLiteral("1-1")},
             {QStringLiteral("TELNO"), QStringLiteral("03-1234-5678")}, {QStringLiteral("JGIKBN"), QString::number(i % 7)},
             {QStringLiteral("SYOKUMU"), QStringLiteral("営業")}, {QStringLiteral("NYUSYABI"), QStringLiteral("20100401")},
             {QStringLiteral("KIHONKYU"), QString::number(i == 2 ? 1234567890 : 200000 + i)}, {QStringLiteral("FOODTEATE"), QStringLiteral("5000")},
             {QStringLiteral("TUKINTEATE"), QStringLiteral("12000")}, {QStringLiteral("SIKACODE"), QStringLiteral("1")},
             {QStringLiteral("HOMETEATE"), QStringLiteral("20000")}, {QStringLiteral("FAMITEATE"), QStringLiteral("15000")},
             {QStringLiteral("FUKACODE"), QStringLiteral("1")}, {QStringLiteral("HEALTH"), QStringLiteral("14000")},
             {QStringLiteral("NENKIN"), QStringLiteral("25000")}, {QStringLiteral("SIMIZEI"), QStringLiteral("9000")},
             {QStringLiteral("TIMEMONEY"), QStringLiteral("1875.5")}, {QStringLiteral("FAMINUM"), QStringLiteral("2")},
             {QStringLiteral("HAIGUKBN"), QStringLiteral("1")}, {QStringLiteral("CHILD1"), QStringLiteral("1")},
             {QStringLiteral("KEHOKBN"), QString::number(i % 2)}, {QStringLiteral("KOYOKBN"), QStringLiteral("1")},
             {QStringLiteral("CALCUTAX"), QStringLiteral("1")}});
        if (i % 3 == 0) {
            for (int k = 1; k <= 4; ++k)
                put(QStringLiteral("SONOTA"), {{QStringLiteral("CID"), kCid}, {QStringLiteral("JGICODE"), code},
                                               {QStringLiteral("SNTCODE"), QString::number(k)},
                                               {QStringLiteral("SNTNAME"), QStringLiteral("手当%1").arg(k)},
                                               {QStringLiteral("SNTMONEY"), QString::number(1000 * k)}});
            put(QStringLiteral("SONOTAKOJYO"), {{QStringLiteral("CID"), kCid}, {QStringLiteral("JGICODE"), code},
                                                {QStringLiteral("SNTCODE"), QStringLiteral("1")},
                                                {QStringLiteral("SNTNAME"), QStringLiteral("社宅費")},
                                                {QStringLiteral("SNTMONEY"), QStringLiteral("20000")}});
        }
    }
    common::db().commitTrans();
    return codes;
}

Times viaRegister(const QStringList& codes, QString* file)
{
    auto owned = std::make_unique<platform::PdfPrinter>();
    platform::PdfPrinter* pdf = owned.get();
    platform::setCurrentPrinter(std::move(owned));
    pdf->setDocumentName(QStringLiteral("従業員名簿"));
    Stopwatch t;
    masters::RegisterPrint(QStringLiteral("ベンチ商事")).print(codes);
    const Times times = t.elapsed();
    *file = pdf->lastFile();
    return times;
}

QList<platform::RecordingPrinter::Op> record(const QStringList& codes)
{
    platform::RecordingPrinterScope scope;
    masters::RegisterPrint(QStringLiteral("ベンチ商事")).print(codes);
    return scope->ops();
}

// The recorded drawing on QPainter, as a program without a print layer would draw it.
Times replay(const QList<platform::RecordingPrinter::Op>& ops, const QString& path)
{
    using Kind = platform::RecordingPrinter::Kind;
    Stopwatch t;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const double m = platform::PdfPrinter::kMarginInch;
    printer.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Inch);
    QPainter painter(&printer);
    const double k = printer.resolution() / 1440.0;
    struct Font {
        QFont font;
        double ascent = 0;
    };
    QHash<int, Font> fonts;
    int page = 1;
    int fontSize = 0;
    int width = 0;
    double ascent = 0;
    for (const auto& op : ops) {
        if (op.page != page) {
            printer.newPage();
            page = op.page;
        }
        if (op.kind == Kind::Text) {
            if (op.fontSize != fontSize) {
                auto it = fonts.find(op.fontSize);
                if (it == fonts.end()) {
                    QFont f(op.fontName);
                    f.setPixelSize(qRound(op.fontSize * 20 * k));
                    it = fonts.insert(op.fontSize, {f, QFontMetricsF(f, &printer).ascent()});
                }
                painter.setFont(it->font);
                ascent = it->ascent;
                fontSize = op.fontSize;
            }
            painter.drawText(QPointF(op.x1 * k, op.y1 * k + ascent), op.text);
        } else {
            if (op.drawWidth != width) {
                painter.setPen(QPen(Qt::black, op.drawWidth * printer.resolution() / 600.0));
                width = op.drawWidth;
            }
            if (op.kind == Kind::Box)
                painter.drawRect(QRectF(QPointF(op.x1 * k, op.y1 * k), QPointF(op.x2 * k, op.y2 * k)).normalized());
            else
                painter.drawLine(QPointF(op.x1 * k, op.y1 * k), QPointF(op.x2 * k, op.y2 * k));
        }
    }
    painter.end();
    return t.elapsed();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int employees = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 30000) : 1000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const QString keep = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    platform::installJapaneseFontSubstitutes();
    platform::setPdfViewer([](const QString&) {});

    QTemporaryDir dir;
    const QString data = QDir(dir.path()).filePath(QStringLiteral("data")) + QDir::separator();
    QDir().mkpath(data);
    QString error;
    if (!common::buildTemplateDatabase(data + QStringLiteral("Kyuyo.mdb"), &error)
        || !common::db().open(data + QStringLiteral("Kyuyo.mdb"))) {
        std::fprintf(stderr, "no database: %s\n", qPrintable(error));
        return 1;
    }
    common::shared().CurrentCid = kCid;
    common::shared().DataFolder = keep.isEmpty() ? data : keep + QDir::separator();
    platform::setPrintDataFolder(common::shared().DataFolder);
    const QStringList codes = addEmployees(employees);

    // Ten blocks of consecutive codes (fewer with fewer employees), each one job a side.
    constexpr int kBlocks = 10;
    const int perBlock = (employees + kBlocks - 1) / kBlocks;
    QList<QStringList> blocks;
    for (int from = 0; from < employees; from += perBlock)
        blocks.append(codes.mid(from, perBlock));

    // What each block's run draws, recorded once.
    QList<QList<platform::RecordingPrinter::Op>> ops;
    Times recording{0, 0};
    qsizetype operations = 0;
    int pages = 0;
    for (const QStringList& block : blocks) {
        Stopwatch t;
        ops.append(record(block));
        const Times times = t.elapsed();
        recording.cpu += times.cpu;
        recording.wall += times.wall;
        operations += ops.last().size();
        int blockPages = 0;
        for (const auto& op : ops.last())
            blockPages = std::max(blockPages, op.page);
        pages += blockPages;
    }
    const QString directFile = QDir(dir.path()).filePath(QStringLiteral("direct.pdf"));

    // Both ways once untimed, so that neither pays alone for what a first PDF of the run loads.
    QString layerFile;
    viaRegister(blocks.first(), &layerFile);
    QFile::remove(layerFile);
    replay(ops.first(), directFile);

    qint64 layerSize = 0;
    qint64 directSize = 0;
    const bench_support::PairedRounds paired = bench_support::runPairedRounds(
        rounds, int(blocks.size()), [](int) { return true; },
        [&](int b) { return viaRegister(blocks[b], &layerFile); }, [&](int b) { return replay(ops[b], directFile); },
        [&](int round, int) {
            layerSize += QFileInfo(layerFile).size();
            directSize += QFileInfo(directFile).size();
            if (keep.isEmpty() || round != rounds - 1)
                QFile::remove(layerFile);
        });
    if (paired.ratios.isEmpty()) {
        std::fprintf(stderr, "benchmark failed\n");
        return 1;
    }
    std::printf("register bench: %d employees, %d pages, %lld drawings to PDF; %d rounds of %lld blocks (one job a "
                "side each), processor time\n",
                employees, pages, static_cast<long long>(operations), rounds, static_cast<long long>(blocks.size()));
    bench_support::printPairedRounds(paired, "register print", "replay on QPainter", "ratio register/replay", 1.3);
    std::printf("  (the same register on the recording printer, drawing nothing: %.1f ms processor)\n", recording.cpu);
    std::printf("  PDF sizes over every round: register %lld bytes, replay %lld bytes\n",
                static_cast<long long>(layerSize), static_cast<long long>(directSize));
    if (!keep.isEmpty())
        std::printf("  register PDFs of the last round kept in: %s\n", qPrintable(platform::pdfOutputFolder()));
    platform::setCurrentPrinter(nullptr);
    common::db().close();
    return 0;
}
