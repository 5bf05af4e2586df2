// Prints the withholding-tax slips of 1,000 employees, four plain-paper copies each, to PDF through
// the slips' print run and the print layer, against replaying the very operations that run draws
// (recorded once) straight through QPainter on a QPrinter; prints both times and the ratio (goal:
// the run within 1.3 times the direct drawing). With "--sample FILE" it writes one employee's four
// copies to FILE instead, for looking at.
#include "Stopwatch.h"
#include "withholding_slip/GensenData.h"
#include "withholding_slip/SlipPrint.h"

#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "common/TemplateBuilder.h"
#include "platform/Database.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/PdfPrinter.h"
#include "platform/Printers.h"
#include "platform/RecordingPrinter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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

using withholding_slip::GensenData;
using RecOp = platform::RecordingPrinter::Op;
using RecKind = platform::RecordingPrinter::Kind;

// Must hold its final value before addEmployees() and codes() run, as both loop up to it: main
// sets it from the first argument, or to 1 for a sample.
int kEmployees = 1000;
const QString kCid = QStringLiteral("01"); // a preset company of the template
const QString kYear = QStringLiteral("2024");

// Pads the one-based number to five digits: e = 0 gives "00001", e = 999 gives "01000". The stored
// rows and the list handed to the print run both take their codes from here, so they stay in step.
QString codeOf(int e)
{
    return QStringLiteral("%1").arg(e + 1, 5, 10, QLatin1Char('0'));
}

bool addEmployees()
{
    const common::TableDef& t = common::table(u"JYUGYOIN");
    common::db().beginTrans();
    for (int e = 0; e < kEmployees; ++e) {
        QStringList row = common::emptyRow(t.name);
        const auto set = [&](const char* column, const QString& value) {
            // Element 0 of a row is no column; the values begin at element 1, hence the shift by
            // one from the table's column index.
            row[t.indexOf(QString::fromLatin1(column)) + 1] = value;
        };
        set("CID", kCid);
        set("JGICODE", codeOf(e));
        set("JGINAME", QStringLiteral("従業員 %1").arg(e + 1));
        set("JGIKANA", QStringLiteral("ｼﾞｭｳｷﾞｮｳｲﾝ %1").arg(e + 1));
        set("ZIP", QStringLiteral("100-0001"));
        set("ADD1", QStringLiteral("東京都千代田区千代田1-1"));
        set("JGIKBN", QString::number(e % 5));
        set("MYNUMBER", QStringLiteral("%1").arg(100000000000LL + e));
        set("BIRTHDAY", QStringLiteral("19%1").arg(50 + e % 40) + QStringLiteral("0510"));
        // The first row that cannot be written ends the fill without a commit, and main then gives
        // up.
        if (!common::writerFor(t.name)(row, t.name))
            return false;
    }
    return common::db().commitTrans();
}

// Each employee's slip: amounts that vary, a spouse and two dependants with numbers.
bool fill(const QString& code, GensenData& data)
{
    // The code read back as a number is one-based, so "00001" gives e = 1 and pay = 3,007,919. The
    // amounts come from whole-number division that drops the fraction: 75,197 for a fortieth,
    // 451,187 for 15 percent, 2,105,543 for seven tenths. Multiplying before dividing keeps the
    // digits that dividing first would lose.
    const int e = code.toInt();
    const qint64 pay = 3000000 + 7919LL * e;
    data[6] = QString::number(pay);
    data[7] = QString::number(pay / 40);
    data[8] = QString::number(pay * 15 / 100);
    data[9] = QString::number(pay * 7 / 10);
    data[10] = QString::number(pay * 2 / 10);
    data[11] = QStringLiteral("0");
    data[12] = QString::number(e % 2);
    // Sets a default for 13 to 40: empty for 31 to 34, "0" for the others. The single values below
    // must come after the loop, or it would wipe them.
    for (int n = 13; n <= 40; ++n)
        data[size_t(n)] = n >= 31 && n <= 34 ? QString() : QStringLiteral("0");
    data[13] = QStringLiteral("1");
    data[16] = QStringLiteral("1");
    data[19] = QStringLiteral("40000");
    data[21] = QString::number(pay / 40);
    data[22] = QStringLiteral("0");
    data[25] = QStringLiteral("80000");
    data[32] = QStringLiteral("前職分を含む");
    data[36] = QStringLiteral("0");
    data[37] = QStringLiteral("0");
    // The same for 42 to 75: only 45 and 46 get "0", the others start empty. The names and numbers
    // set below overwrite some of these, so they too must follow the loop.
    for (int n = 42; n <= 75; ++n)
        data[size_t(n)] = n >= 45 && n <= 46 ? QStringLiteral("0") : QString();
    data[77] = QStringLiteral("0");
    data[47] = QStringLiteral("配偶者 %1").arg(e);
    data[48] = QStringLiteral("ﾊｲｸﾞｳｼｬ");
    // The leading digit keeps the twelve-digit numbers of spouse, dependants and employees apart,
    // and adding e makes them differ from slip to slip.
    data[49] = QStringLiteral("%1").arg(200000000000LL + e);
    data[50] = QStringLiteral("扶養 一");
    data[51] = QStringLiteral("ﾌﾖｳ ｲﾁ");
    data[52] = QStringLiteral("%1").arg(300000000000LL + e);
    data[63] = QStringLiteral("年少 二");
    data[64] = QStringLiteral("ﾈﾝｼｮｳ ﾆ");
    data[65] = QStringLiteral("%1").arg(400000000000LL + e);
    // The fifth and later: one that fits at the form's size, one long enough to be set smaller.
    data[62] = QStringLiteral("扶養 五郎 500000000005 扶養 六郎 600000000006");
    data[75] = QString(QStringLiteral("年少 七子 700000000007 ")).repeated(5);
    return true;
}

QStringList codes()
{
    QStringList out;
    for (int e = 0; e < kEmployees; ++e)
        out.append(codeOf(e));
    return out;
}

Times viaRun(const QString& folder, QString* file)
{
    // Folder and document name are set before the run starts, outside the clock.
    platform::setPrintDataFolder(folder);
    auto pdf = std::make_unique<platform::PdfPrinter>();
    // Ownership moves to the print layer below, so this plain pointer is kept to ask for the file
    // name. It may be used only until the current printer is replaced.
    platform::PdfPrinter* printer = pdf.get();
    printer->setDocumentName(QStringLiteral("slips"));
    platform::setCurrentPrinter(std::move(pdf));
    Stopwatch t;
    // The clock covers building the code list and whatever time fill() takes within the run, while
    // direct() gets its texts already formed.
    withholding_slip::printSlips(withholding_slip::SlipPaper::Plain, kYear, codes(), fill, QStringLiteral("bench"));
    const Times times = t.elapsed();
    *file = printer->lastFile();
    platform::setCurrentPrinter(nullptr);
    return times;
}

QList<RecOp> record()
{
    auto rec = std::make_unique<platform::RecordingPrinter>();
    platform::RecordingPrinter* r = rec.get();
    platform::setCurrentPrinter(std::move(rec));
    // The arguments must match those in viaRun(), or the two sides would be drawing different
    // slips.
    withholding_slip::printSlips(withholding_slip::SlipPaper::Plain, kYear, codes(), fill, QStringLiteral("bench"));
    // Held as a list of its own, so the operations outlast the recorder released on the next line.
    QList<RecOp> ops = r->ops();
    platform::setCurrentPrinter(nullptr);
    return ops;
}

// The recorded operations drawn straight on a QPrinter, B5 with the PDF printer's margins.
Times direct(const QList<RecOp>& ops, const QString& path)
{
    // Started before the printer exists, so setting up the device counts towards the direct side.
    Stopwatch t;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::JisB5));
    const double m = platform::PdfPrinter::kMarginInch;
    printer.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Inch);
    // Opening the painter starts the document, so format, file, page size and margins have to be
    // set by now.
    QPainter painter(&printer);
    painter.setBrush(Qt::NoBrush);
    // Device pixels per twip, with 1440 twips to the inch: at 1200 dpi k is 0.833, and 1440 twips
    // become 1200 pixels.
    const double k = printer.resolution() / 1440.0;
    struct Font {
        QFont font;
        double ascent;
    };
    // Each face is built and measured once and then looked up, so font metrics do not weigh on
    // every text.
    QHash<QString, Font> fonts;
    QString fontKey;
    double ascent = 0;
    // No pen set yet: a first operation with a width of 0 or more differs from this and builds
    // one.
    int penWidth = -1;
    platform::DrawStyle penStyle = platform::DrawStyle::Solid;
    int page = 1;
    for (const RecOp& op : ops) {
        // The printer opens on its first page, so a new one is asked for only when the page number
        // changes. Font and pen carry over to the next page.
        if (op.page != page) {
            printer.newPage();
            page = op.page;
        }
        if (op.kind == RecKind::Text) {
            const QString key = op.fontName + QString::number(op.fontSize);
            if (key != fontKey) {
                auto it = fonts.find(key);
                if (it == fonts.end()) {
                    QFont f(op.fontName);
                    // A point is 20 twips: size 10 at 1200 dpi gives 166.7, rounded to 167 pixels.
                    f.setPixelSize(std::max(1, qRound(op.fontSize * 20 * k)));
                    it = fonts.insert(key, {f, QFontMetricsF(f, &printer).ascent()});
                }
                painter.setFont(it->font);
                ascent = it->ascent;
                fontKey = key;
            }
            // QPainter places text by its baseline, while the recorded y is the top of the text,
            // so the ascent is added.
            painter.drawText(QPointF(op.x1 * k, op.y1 * k + ascent), op.text);
            continue;
        }
        if (op.drawWidth != penWidth || op.drawStyle != penStyle) {
            // Widths count in dots of 600 dpi: width 1 at 1200 dpi is 2 pixels, and width 0 is
            // raised to 1. Qt measures the dash pattern below in pen widths, so dashes grow with
            // the line.
            QPen pen(Qt::black, std::max(1.0, op.drawWidth * printer.resolution() / 600.0));
            if (op.drawStyle == platform::DrawStyle::Dot)
                pen.setDashPattern({6, 6});
            painter.setPen(pen);
            penWidth = op.drawWidth;
            penStyle = op.drawStyle;
        }
        // Lines and boxes carry two points, and a box may have its corners in either order. What
        // remains is taken as a circle, with its centre in x1, y1 and its radius in x2.
        if (op.kind == RecKind::Line)
            painter.drawLine(QPointF(op.x1 * k, op.y1 * k), QPointF(op.x2 * k, op.y2 * k));
        else if (op.kind == RecKind::Box)
            painter.drawRect(QRectF(QPointF(op.x1 * k, op.y1 * k), QPointF(op.x2 * k, op.y2 * k)).normalized());
        else
            painter.drawEllipse(QPointF(op.x1 * k, op.y1 * k), op.x2 * k, op.x2 * k);
    }
    // Ending the painter finishes the PDF, so it must come before the clock is read.
    painter.end();
    return t.elapsed();
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so this has to be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installJapaneseFontSubstitutes();
    platform::setPdfViewer([](const QString&) {});
    // Messages go to stderr and are answered at once, so no dialog can hold up a run.
    platform::setMessageHandler([](const platform::MessageRequest& r) {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
        return platform::MsgAnswer::Ok;
    });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kyuyo.mdb"));
    QString sample;
    int rounds = 3;
    // Arguments are the employee count, then the rounds. Text that is no number reads as 0 and is
    // raised to 1.
    QStringList args = app.arguments().mid(1);
    if (args.size() >= 2 && args[0] == QStringLiteral("--sample")) {
        sample = args[1];
        kEmployees = 1;
    } else {
        if (!args.isEmpty())
            kEmployees = std::max(1, args[0].toInt());
        if (args.size() > 1)
            rounds = std::max(1, args[1].toInt());
    }
    if (!common::buildTemplateDatabase(path) || !common::db().open(path) || !addEmployees()) {
        std::fprintf(stderr, "cannot make the database\n");
        return 1;
    }
    common::shared().CurrentCid = kCid;
    common::db().execute(QStringLiteral("UPDATE COMPANY SET COMPANY = ?, ZIP = ?, ADRS1 = ?, TEL = ?, HOJINNUM = ? "
                                        "WHERE CID = ?"),
                         {QStringLiteral("ポルカン商事株式会社"), QStringLiteral("100-0005"),
                          QStringLiteral("東京都千代田区丸の内1-1"), QStringLiteral("03-1234-5678"),
                          QStringLiteral("1234567890123"), kCid});

    if (!sample.isEmpty()) {
        QString file;
        viaRun(dir.path(), &file);
        // QFile::copy does not overwrite, so an earlier sample has to go first.
        QFile::remove(sample);
        if (!QFile::copy(file, sample)) {
            std::fprintf(stderr, "no PDF written\n");
            return 1;
        }
        std::printf("%s (%lld bytes)\n", qPrintable(sample), static_cast<long long>(QFileInfo(sample).size()));
        return 0;
    }

    const QList<RecOp> ops = record();
    const QString directFile = QDir(dir.path()).filePath(QStringLiteral("direct.pdf"));
    // Index 0 is the print run, 1 the direct drawing. Both start at 1e300, so the first round
    // replaces them; the best processor and wall times may come from different rounds.
    Times best[2];
    QList<double> ratios;
    QString runFile;
    qint64 runSize = 0;
    for (int round = 0; round < rounds; ++round) {
        Times a;
        Times b;
        // The sides take turns at going first, so neither always gains or loses by its place.
        if (round % 2 == 0) {
            a = viaRun(dir.path(), &runFile);
            b = direct(ops, directFile);
        } else {
            b = direct(ops, directFile);
            a = viaRun(dir.path(), &runFile);
        }
        ratios.append(a.cpu / b.cpu);
        best[0] = bench_support::fastest(best[0], a);
        best[1] = bench_support::fastest(best[1], b);
        // Read before the file is removed; the figure printed is that of the last round.
        runSize = QFileInfo(runFile).size();
        QFile::remove(runFile);
    }
    // Sorted for the median and range: three rounds take the middle ratio, an even count the upper
    // of the two middle ones. At least one round always runs, so the list is never empty.
    std::sort(ratios.begin(), ratios.end());
    std::printf("withholding bench: slips of %d employees, 4 copies each (%d pages, %lld operations) to PDF, best of %d\n",
                kEmployees, kEmployees * 4, static_cast<long long>(ops.size()), rounds);
    std::printf("  slip print run : %9.1f ms processor, %9.1f ms wall\n", best[0].cpu, best[0].wall);
    std::printf("  direct QPainter: %9.1f ms processor, %9.1f ms wall\n", best[1].cpu, best[1].wall);
    std::printf("  ratio run/direct: %.3f processor, %.3f wall (goal <= 1.3)\n", best[0].cpu / best[1].cpu,
                best[0].wall / best[1].wall);
    std::printf("  median of the rounds' own ratios: %.3f (range %.3f to %.3f)\n", ratios.at(ratios.size() / 2),
                ratios.first(), ratios.last());
    std::printf("  PDF sizes: run %lld bytes, direct %lld bytes\n", static_cast<long long>(runSize),
                static_cast<long long>(QFileInfo(directFile).size()));
    common::db().close();
    return 0;
}
