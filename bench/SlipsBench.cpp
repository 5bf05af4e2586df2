// The slip batch print, timed against the plain way in one run: 1,000 stored salary statements
// printed through prtKyuyoSyoyo's print path to a PDF (each statement read, its totals formed,
// every figure formatted and fitted, the frame and texts drawn through the print layer), against
// replaying the very operations that run draws, recorded once beforehand, straight on a QPainter
// over a PDF QPrinter (goal: within 1.3 times the replay).
//
// The machine is shared, so a slow spell of a few seconds must not land on one side alone. The
// statements lie in ten pay months of 100 employees each, and each month is a block of work: the
// window prints the month's slips as one job, and the replay draws the same pages as one
// document, one right after the other, each side going first every other block. Each pair of
// blocks gives a ratio of processor times; the median of those ratios is the figure, printed with
// their range and with the best round of each side. One block goes through both ways untimed
// first, so that neither side pays alone for what the run's first PDF loads.
#include "PairedRounds.h"
#include "bonus/prtKyuyoSyoyo.h"
#include "common/EmployeePicker.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "common/TemplateBuilder.h"
#include "platform/Database.h"
#include "platform/Fonts.h"
#include "platform/PdfPrinter.h"
#include "platform/Printers.h"
#include "platform/RecordingPrinter.h"
#include "platform/TextField.h"
#include "salary/SalaryStatement.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

using bench_support::Stopwatch;
using bench_support::Times;

// bench_slips [rounds [employees]]: a smaller count serves a profiler run.
int kEmployees = 1000;
constexpr int kBlocks = 10;

// Employee e's statement lies in the pay month of its block: blocks of consecutive codes, one
// month each from January.
int blockOf(int e)
{
    const int perBlock = (kEmployees + kBlocks - 1) / kBlocks;
    return e / perBlock;
}

QString blockMonth(int block)
{
    return QStringLiteral("%1").arg(block + 1, 2, 10, QLatin1Char('0'));
}

salary::SalaryStatement sampleStatement(int e)
{
    salary::SalaryStatement s;
    s.cid = QStringLiteral("51");
    s.payMonth = QStringLiteral("2024") + blockMonth(blockOf(e));
    s.employeeCode = QStringLiteral("%1").arg(e + 1, 5, 10, QLatin1Char('0'));
    s.employeeKind = e % 5 == 0 ? QStringLiteral("3") : QStringLiteral("1");
    s.basicPay = 180000 + e * 137;
    s.hoursWorked = 120.5;
    s.commuting = 12000;
    s.qualification = 3000;
    s.extraPay = 10000;
    s.timeHours = {7.5, 1, 2.25, 0, 0, 0};
    s.timePay = {11718.75, 1687.5, 4218.75, 0, 0, 0};
    s.allowances[0] = {QStringLiteral("役職手当"), 5000};
    s.absenceHours = e % 5;
    s.absenceDeduction = (e % 5) * 1250;
    s.health = 9800;
    s.pension = 18300;
    s.employmentInsurance = 723;
    s.incomeTax = 3870;
    s.residentTax = 7000;
    s.deductions[0] = {QStringLiteral("社宅"), 15000};
    s.workDays = 21;
    s.paidLeaveDays = 1;
    s.yearEndAmount = e % 7 == 0 ? -3000 : 0;
    return s;
}

bool prepareDatabase(const QString& path)
{
    if (!common::buildTemplateDatabase(path) || !common::db().open(path))
        return false;
    common::db().execute(QStringLiteral("INSERT INTO COMPANY (CID, COMPANY, TOROKUBI) VALUES ('51', 'ベンチ商事', "
                                        "'2024/04/01')"));
    common::db().beginTrans();
    for (int e = 0; e < kEmployees; ++e) {
        QStringList v = common::emptyRow(QStringLiteral("JYUGYOIN"));
        v[1] = QStringLiteral("51");
        v[2] = QStringLiteral("%1").arg(e + 1, 5, 10, QLatin1Char('0'));
        v[3] = QStringLiteral("社員 %1").arg(e + 1);
        v[11] = QStringLiteral("1");
        if (!common::WriteJyugyoinTable(v, QStringLiteral("JYUGYOIN"))
            || !common::WriteMeisaiTable(salary::meisaiValues(sampleStatement(e)), QStringLiteral("MEISAI")))
            return false;
    }
    common::db().commitTrans();
    common::shared().CurrentCid = QStringLiteral("51");
    common::shared().CompanyName = QStringLiteral("ベンチ商事");
    return true;
}

// The recorded run drawn straight on a QPainter, as the print layer draws on the same device:
// JIS B5 landscape with the PDF printer's margins, twips to device pixels, texts on their
// baseline, line widths of a 600-dpi printer, the dotted style as a dash pattern.
Times replay(const QList<platform::RecordingPrinter::Op>& ops, const QString& path)
{
    Stopwatch t;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::JisB5));
    printer.setPageOrientation(QPageLayout::Landscape);
    const double m = platform::PdfPrinter::kMarginInch;
    printer.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Inch);
    QPainter painter(&printer);
    const double k = printer.resolution() / 1440.0;
    struct Face {
        QFont font;
        double ascent;
    };
    QHash<int, Face> faces;
    int fontSize = -1;
    double ascent = 0;
    int penWidth = -1;
    platform::DrawStyle penStyle = platform::DrawStyle::Solid;
    int page = 1;
    for (const auto& op : ops) {
        if (op.page != page) {
            printer.newPage();
            page = op.page;
        }
        if (op.kind == platform::RecordingPrinter::Kind::Text) {
            if (op.fontSize != fontSize) {
                auto it = faces.find(op.fontSize);
                if (it == faces.end()) {
                    QFont f(op.fontName);
                    f.setPixelSize(std::max(1, qRound(op.fontSize * 20 * k)));
                    it = faces.insert(op.fontSize, {f, QFontMetricsF(f, &printer).ascent()});
                }
                painter.setFont(it->font);
                ascent = it->ascent;
                fontSize = op.fontSize;
            }
            painter.drawText(QPointF(op.x1 * k, op.y1 * k + ascent), op.text);
            continue;
        }
        if (op.drawWidth != penWidth || op.drawStyle != penStyle) {
            QPen pen(Qt::black, std::max(1.0, op.drawWidth * printer.resolution() / 600.0));
            pen.setJoinStyle(Qt::MiterJoin);
            if (op.drawStyle == platform::DrawStyle::Dot) {
                pen.setCapStyle(Qt::FlatCap);
                const double unit = printer.resolution() / 600.0 / pen.widthF();
                pen.setDashPattern({6 * unit, 6 * unit});
            } else {
                pen.setCapStyle(Qt::SquareCap);
            }
            painter.setPen(pen);
            penWidth = op.drawWidth;
            penStyle = op.drawStyle;
        }
        const QPointF a(op.x1 * k, op.y1 * k);
        const QPointF b(op.x2 * k, op.y2 * k);
        if (op.kind == platform::RecordingPrinter::Kind::Box)
            painter.drawRect(QRectF(a, b).normalized());
        else
            painter.drawLine(a, b);
    }
    painter.end();
    return t.elapsed();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installJapaneseFontSubstitutes();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    if (argc > 2)
        kEmployees = std::clamp(std::atoi(argv[2]), 1, 30000);
    QTemporaryDir dir;
    if (!prepareDatabase(dir.filePath(QStringLiteral("Kyuyo.mdb")))) {
        std::fprintf(stderr, "cannot make the database\n");
        return 1;
    }
    platform::setPrintDataFolder(dir.path() + QLatin1Char('/'));
    QString lastPdf;
    platform::setPdfViewer([&lastPdf](const QString& f) { lastPdf = f; });

    auto form = std::make_unique<bonus::prtKyuyoSyoyo>();
    form->show();
    QCoreApplication::processEvents();
    const auto leave = [&](const char* name, const QString& text) {
        auto* f = form->findChild<platform::TextField*>(QString::fromLatin1(name));
        f->setText(text);
        Q_EMIT f->left();
    };
    leave("txtYear", QStringLiteral("2024"));
    const int blocks = blockOf(kEmployees - 1) + 1;
    QList<int> blockSize(blocks, 0);
    for (int e = 0; e < kEmployees; ++e)
        ++blockSize[blockOf(e)];
    // The block's month read and all of its employees chosen, outside the clock.
    const auto choose = [&](int block) {
        leave("txtMonth", blockMonth(block));
        leave("txtStartNo", QString());
        leave("txtEndNo", QStringLiteral("ZZZZZ"));
        if (form->picker()->rightCount() != blockSize[block]) {
            std::fprintf(stderr, "the batch window lists %d employees for month %d\n",
                         int(form->picker()->rightCount()), block + 1);
            return false;
        }
        return true;
    };

    // What the run draws, recorded once a block.
    QList<QList<platform::RecordingPrinter::Op>> ops;
    Times recording{0, 0};
    qsizetype operations = 0;
    for (int block = 0; block < blocks; ++block) {
        if (!choose(block))
            return 1;
        platform::RecordingPrinterScope scope;
        Stopwatch t;
        form->cmdPrint_Click();
        const Times times = t.elapsed();
        recording.cpu += times.cpu;
        recording.wall += times.wall;
        ops.append(scope->ops());
        operations += scope->ops().size();
        if (scope->pages().size() != blockSize[block]) {
            std::fprintf(stderr, "the run printed %d pages\n", int(scope->pages().size()));
            return 1;
        }
    }
    const QString replayFile = dir.filePath(QStringLiteral("replay.pdf"));
    const auto viaWindow = [&] {
        platform::setCurrentPrinter(std::make_unique<platform::PdfPrinter>());
        Stopwatch t;
        form->cmdPrint_Click();
        const Times times = t.elapsed();
        platform::setCurrentPrinter(nullptr);
        return times;
    };
    // Both ways once untimed, so that neither pays alone for what a first PDF of the run loads.
    if (!choose(0))
        return 1;
    viaWindow();
    replay(ops[0], replayFile);
    QFile::remove(lastPdf);

    qint64 windowSize = 0;
    qint64 replaySize = 0;
    const bench_support::PairedRounds paired = bench_support::runPairedRounds(
        rounds, blocks, choose, [&](int) { return viaWindow(); },
        [&](int block) { return replay(ops[block], replayFile); },
        [&](int, int) {
            windowSize += QFileInfo(lastPdf).size();
            replaySize += QFileInfo(replayFile).size();
            QFile::remove(lastPdf);
        });
    if (paired.ratios.isEmpty()) {
        std::fprintf(stderr, "benchmark failed\n");
        return 1;
    }
    std::printf("slips bench: %d stored statements, one slip a page, to PDF (%lld operations); %d rounds of %d "
                "blocks (one pay month, one job a side each), processor time\n",
                kEmployees, static_cast<long long>(operations), rounds, blocks);
    bench_support::printPairedRounds(paired, "prtKyuyoSyoyo print path", "replay on QPainter", "ratio window/replay", 1.3);
    std::printf("  (the same slips on the recording printer, drawing nothing: %.1f ms processor)\n", recording.cpu);
    std::printf("  PDF sizes over every round: window %lld bytes, replay %lld bytes\n", static_cast<long long>(windowSize),
                static_cast<long long>(replaySize));
    return 0;
}
