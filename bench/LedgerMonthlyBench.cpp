// The monthly wage ledger of 12 months for 1,000 employees (12,000 statements): printed to PDF by
// the print screen's run (query, figures, frame, header, rows, totals), against replaying the
// same recorded drawing straight on QPainter into a PDF (goal: ratio <= 1.3); and the display's
// all-periods view of the same statements (goal: the grid filled in under 2 s).
//
// With "--keep <folder>" it also writes a small ledger to A4 and to B4 PDF files in the folder,
// to be looked at.
#include "PainterReplay.h"

#include "common/Log.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "common/TemplateBuilder.h"
#include "ledger_monthly/LedgerMonthlyWindows.h"
#include "ledger_monthly/dspGetuDaityo.h"
#include "ledger_monthly/prtGetuDaityo.h"
#include "platform/Database.h"
#include "platform/Fonts.h"
#include "platform/ListGrid.h"
#include "platform/MessageBox.h"
#include "platform/PdfPrinter.h"
#include "platform/Printers.h"
#include "platform/RecordingPrinter.h"
#include "platform/TextField.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {

using bench_support::cpuMs;
using bench_support::replay;

// Measures two screens on one generated database: the ledger's print window and the display window
// opened from it. fill stores the statements, printScreen enters a period range, and the caller
// then clicks print or display. main captures the drawing once on a recording printer, compares
// PDF runs with replays of that capture, and times the display last. Printing is measured in
// processor time, the display in elapsed time. The database connection, the company settings and
// the current printer are shared state, set up before a window uses them.
const QString kCid = QStringLiteral("51");

// Employee numbers start at 1 and are padded to five digits, so index 2 is stored as "00003", the
// code that the sample update in main looks for.
QString code(int i)
{
    return QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'));
}

// Salary and bonus rows get the same attendance, allowances and deductions here; kind "2" just
// doubles the basic pay.
bool addStatement(int e, const QString& month, const QString& kind)
{
    const common::TableDef& t = common::table(u"MEISAI");
    QStringList row = common::emptyRow(t.name);
    // The row list holds one entry ahead of the first column, hence the + 1 on the column's index.
    const auto set = [&](const char* column, const QString& value) { row[t.indexOf(QString::fromLatin1(column)) + 1] = value; };
    // Amounts derive from this by integer arithmetic, multiplying before dividing so the share is
    // not lost. For e = 7 the base is 225,500, which gives NENKIN 20,295, TAX 5,637 and SIMIZEI
    // 7,516 with the fractions cut off.
    const int base = 180000 + (e % 60) * 6500;
    set("CID", kCid);
    set("SIKYUBI", month);
    set("JGICODE", code(e));
    set("SIKYUKBN", kind);
    set("JGIKBN", e % 5 == 4 ? QStringLiteral("3") : QStringLiteral("1"));
    set("SYUKINNUM", QString::number(18 + e % 5));
    set("KEKINTIME", QString::number(e % 3 * 2.5));
    set("BATIME", QString::number(120 + e % 40));
    set("KIHONKYU", QString::number(kind == QStringLiteral("2") ? base * 2 : base));
    set("TIMEOUT1", QString::number(e % 11));
    set("TIMETEATE1", QString::number(e % 11 * 1875));
    set("FOODTEATE", QStringLiteral("5000"));
    set("TUKINTEATE", QString::number(8000 + e % 9 * 1000));
    set("FAMITEATE", QString::number(e % 4 * 5000));
    set("STEATE1NM", QStringLiteral("皆勤手当"));
    set("STEATE1", QStringLiteral("3000"));
    set("KEKINMONEY", QString::number(e % 7 == 0 ? 8000 : 0));
    set("HEALTH", QString::number(base / 20));
    set("NENKIN", QString::number(base * 9 / 100));
    set("KOYOHOKEN", QString::number(base * 6 / 1000));
    set("TAX", QString::number(base / 40));
    set("SIMIZEI", QString::number(base / 30));
    return common::WriteMeisaiTable(row, t.name);
}

// Gives each employee salaries from January up to the given month, and one July bonus if asked.
// months must lie within 1 to 12, since it becomes the month part of the pay date. The writes
// share one transaction, committed at the end.
bool fill(int employees, int months, bool bonus)
{
    common::db().beginTrans();
    for (int e = 0; e < employees; ++e) {
        QStringList j = common::emptyRow(QStringLiteral("JYUGYOIN"));
        const common::TableDef& t = common::table(u"JYUGYOIN");
        j[t.indexOf(u"CID") + 1] = kCid;
        j[t.indexOf(u"JGICODE") + 1] = code(e);
        j[t.indexOf(u"JGINAME") + 1] = QStringLiteral("従業員 %1").arg(e + 1);
        if (!common::WriteJyugyoinTable(j, t.name))
            return false;
        for (int m = 1; m <= months; ++m)
            if (!addStatement(e, QStringLiteral("2024%1").arg(m, 2, 10, QLatin1Char('0')), QStringLiteral("1")))
                return false;
        if (bonus && !addStatement(e, QStringLiteral("202407"), QStringLiteral("2")))
            return false;
    }
    return common::db().commitTrans();
}

// Sets the range and returns the window without printing, so one helper serves both the print and
// the display. The arguments are six digits: "202407" is split into "2024" and "07".
ledger_monthly::prtGetuDaityo* printScreen(const QString& start, const QString& end)
{
    auto* w = qobject_cast<ledger_monthly::prtGetuDaityo*>(platform::window(QStringLiteral("prtGetuDaityo")));
    w->show();
    w->findChild<platform::TextField*>(QStringLiteral("txtYear1"))->setText(start.left(4));
    w->findChild<platform::TextField*>(QStringLiteral("txtMonth1"))->setText(start.mid(4));
    w->findChild<platform::TextField*>(QStringLiteral("txtYear2"))->setText(end.left(4));
    w->findChild<platform::TextField*>(QStringLiteral("txtMonth2"))->setText(end.mid(4));
    return w;
}

// A PDF printer that offers A4 only, so that the ledger takes A4.
class A4Pdf : public platform::PdfPrinter {
public:
    // The other behaviour is inherited, so the PDF is written and found as with the plain printer;
    // this answer alone steers the paper choice.
    platform::PaperQuery supportedPaperCodes() const override { return {true, {platform::paper::A4}, {}}; }
};

// The range from January to July takes in the two salary months and the July bonus that main fills
// for the samples.
void keepSamples(const QString& folder)
{
    platform::setPrintDataFolder(folder);
    for (bool b4 : {true, false}) {
        if (b4)
            platform::setCurrentPrinter(std::make_unique<platform::PdfPrinter>());
        else
            platform::setCurrentPrinter(std::make_unique<A4Pdf>());
        auto* w = printScreen(QStringLiteral("202401"), QStringLiteral("202407"));
        w->cmdPrint_Click();
        // Both branches install a PdfPrinter or a class derived from it, so the cast finds the
        // object that holds the path of the file just printed.
        auto* pdf = dynamic_cast<platform::PdfPrinter*>(&platform::currentPrinter());
        const QString target = QDir(folder).filePath(b4 ? QStringLiteral("ledger_b4.pdf") : QStringLiteral("ledger_a4.pdf"));
        // The old sample is removed because a rename onto an existing file fails.
        QFile::remove(target);
        QFile::rename(pdf->lastFile(), target);
        std::printf("  sample %s\n", qPrintable(target));
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Has to precede the QApplication, which reads the variable when it starts; the windows then
    // need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installJapaneseFontSubstitutes();
    platform::setPdfViewer([](const QString&) {});
    // Answering Ok at once keeps a message from stopping the run, and the printed text shows what
    // the window reported.
    platform::setMessageHandler([](const platform::MessageRequest& r) {
        std::printf("  message: %s\n", qPrintable(r.text));
        return platform::MsgAnswer::Ok;
    });
    QTemporaryDir dir;
    common::shared().DataFolder = dir.path() + QDir::separator();
    const QString db = QDir(dir.path()).filePath(QStringLiteral("Kyuyo.mdb"));
    QString error;
    if (!common::buildTemplateDatabase(db, &error) || !common::db().open(db)) {
        std::printf("no database: %s\n", qPrintable(error));
        return 1;
    }
    common::pbc2_LogOpen(999, QStringLiteral("kyuyo.log"));
    common::shared().CurrentCid = kCid;
    common::shared().CompanyName = QStringLiteral("株式会社 ポルカン商事");
    ledger_monthly::registerWindows();

    const int keepAt = app.arguments().indexOf(QStringLiteral("--keep"));
    // The option counts when a folder follows it. Otherwise the benchmark runs on the full data.
    if (keepAt > 0 && keepAt + 1 < argc) {
        // 24 employees with two salaries and one bonus each make 72 statements.
        if (!fill(24, 2, true))
            return 1;
        // One statement with figures wider than their fields, and a negative year-end amount.
        common::db().execute(QStringLiteral("UPDATE MEISAI SET KIHONKYU = ?, HEALTH = ?, NENKIN = ?, NENTYOMONEY = ?"
                                            " WHERE JGICODE = ? AND SIKYUBI = ? AND SIKYUKBN = ?"),
                             {12345678.0, 5600000.0, 5600000.0, -123456.0, QStringLiteral("00003"),
                              QStringLiteral("202402"), QStringLiteral("1")});
        keepSamples(app.arguments().at(keepAt + 1));
        return 0;
    }

    if (!fill(1000, 12, false))
        return 1;
    std::printf("ledger bench: 1,000 employees x 12 months = 12,000 statements\n");
    platform::setPrintDataFolder(dir.path());

    // The drawing of the run, recorded once, for the replay.
    auto recorder = std::make_unique<platform::RecordingPrinter>();
    // The recorder answers the window's paper query from this list. The paper code of the recorded
    // page later sets the page size of the replay.
    recorder->setSupportedPaperCodes({platform::paper::A4, platform::paper::B4});
    platform::RecordingPrinter* rec = recorder.get();
    platform::setCurrentPrinter(std::move(recorder));
    // The clock starts before printScreen, so showing the window and filling the range fields
    // count here and in the PDF rounds alike.
    const double r0 = cpuMs();
    printScreen(QStringLiteral("202401"), QStringLiteral("202412"))->cmdPrint_Click();
    const double recorded = cpuMs() - r0;
    // Copied out before the loop installs another printer, since the recorder belongs to the
    // platform from setCurrentPrinter on and rec is not valid beyond that.
    const auto ops = rec->ops();
    const auto firstPage = rec->pages().first();
    std::printf("  %lld drawing operations on %lld pages; the run on the recording printer: %.1f ms\n",
                static_cast<long long>(ops.size()), static_cast<long long>(rec->pages().size()), recorded);

    // Holds the lowest time of each way, the print run at 0 and the replay at 1, starting from a
    // value that any real time undercuts.
    double best[2] = {1e300, 1e300};
    qint64 sizes[2] = {0, 0};
    for (int round = 0; round < 3; ++round) {
        platform::setCurrentPrinter(std::make_unique<platform::PdfPrinter>());
        const double t0 = cpuMs();
        printScreen(QStringLiteral("202401"), QStringLiteral("202412"))->cmdPrint_Click();
        best[0] = std::min(best[0], cpuMs() - t0);
        // Path, size and removal follow in this order because the file is gone afterwards and the
        // next round replaces the printer. Removing it keeps the 12,000-statement PDFs from piling
        // up.
        const QString file = dynamic_cast<platform::PdfPrinter*>(&platform::currentPrinter())->lastFile();
        sizes[0] = QFileInfo(file).size();
        QFile::remove(file);
        const QString direct = QDir(dir.path()).filePath(QStringLiteral("direct.pdf"));
        // Each round replays the same capture to the same file name, so the work is identical and
        // just the timing varies.
        best[1] = std::min(best[1], replay(ops, firstPage, direct));
        sizes[1] = QFileInfo(direct).size();
    }
    std::printf("  print run to PDF : %9.1f ms processor (%lld bytes)\n", best[0], static_cast<long long>(sizes[0]));
    std::printf("  replay on QPainter: %9.1f ms processor (%lld bytes)\n", best[1], static_cast<long long>(sizes[1]));
    std::printf("  ratio run/replay: %.3f (goal <= 1.3)\n", best[0] / best[1]);

    // The display: opened on the all-periods view (12 periods, 12,000 rows), then chosen again.
    auto* print = printScreen(QStringLiteral("202401"), QStringLiteral("202412"));
    QElapsedTimer t;
    t.start();
    print->cmdDisplay_Click();
    const double open = t.nsecsElapsed() / 1e6;
    // The display window exists once the click above has opened it, so the lookup has to follow
    // that click.
    auto* display = qobject_cast<ledger_monthly::dspGetuDaityo*>(platform::existingWindow(QStringLiteral("dspGetuDaityo")));
    // Restarting after the lookup leaves the second figure with the handler alone, which runs
    // again on the selection already in place.
    t.restart();
    display->cmbSelect_Click();
    const double rebuild = t.nsecsElapsed() / 1e6;
    const auto* grid = display->findChild<platform::ListGrid*>(QStringLiteral("grdDisplay"));
    std::printf("  display, all periods: opened in %.1f ms, rebuilt in %.1f ms, %d rows (goal < 2000 ms)\n", open,
                rebuild, grid->rowCount());
    // Closes the windows while the application object is alive. The exit code is 0 even when a
    // printed goal is missed.
    platform::destroyAllWindows();
    return 0;
}
