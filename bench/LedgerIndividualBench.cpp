// The individual wage ledgers of 1,000 employees for a year (12 salary and 2 bonus statements
// each, 14,000 statements, 1,000 pages): printed to PDF by the print screen's run (the
// candidates, particulars and statements read, figures, frame, captions, header, rows, totals),
// against replaying the same recorded drawing straight on QPainter into a PDF (goal: ratio
// <= 1.3).
//
// With "--keep <folder>" it writes instead the ledgers of two employees to A4 and B4 PDF files in
// the folder, to be looked at: one with six bonuses (a second page), figures wider than their
// fields and a negative year-end amount.
#include "PainterReplay.h"

#include "common/EmployeePicker.h"
#include "common/Log.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "common/TemplateBuilder.h"
#include "ledger_individual/LedgerIndividualWindows.h"
#include "ledger_individual/prtKojinDaityo.h"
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
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using bench_support::cpuMs;
using bench_support::replay;

// Builds a temporary payroll database, then drives the real print window as a user would and times
// its print button. fill writes employees and their statements through addStatement in one
// transaction, and printScreen brings the window to the point where it can print. main prints once
// on a recording printer to capture the drawing, then alternates PDF runs with replays of that
// capture. The window draws on whatever printer is current, so setCurrentPrinter has to come
// before the print click, and the data must be filled before printScreen reads the candidates.
const QString kCid = QStringLiteral("51");

// Turns a zero-based index into the stored code: 0 gives "00001" and 999 gives "01000". The sample
// updates in main address employees by these codes.
QString code(int i)
{
    return QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'));
}

// Writes one statement inside the transaction that fill has opened. The kind "2" makes a bonus and
// "1" a salary; month is year and month as six digits.
bool addStatement(int e, const QString& month, const QString& kind)
{
    const common::TableDef& t = common::table(u"MEISAI");
    QStringList row = common::emptyRow(t.name);
    // Column n of the table sits at n + 1 in the row list, so the offset is needed to hit the
    // right field.
    const auto set = [&](const char* column, const QString& value) { row[t.indexOf(QString::fromLatin1(column)) + 1] = value; };
    // Pay runs from 180,000 to 563,500 and repeats after 60 employees. The deductions are
    // whole-number shares of it: a base of 180,000 gives HEALTH 9,000, NENKIN 16,200, KOYOHOKEN
    // 1,080 and TAX 4,500.
    const int base = 180000 + (e % 60) * 6500;
    const bool bonus = kind == QLatin1String("2");
    set("CID", kCid);
    set("SIKYUBI", month);
    set("JGICODE", code(e));
    set("SIKYUKBN", kind);
    set("JGIKBN", e % 5 == 4 ? QStringLiteral("3") : QStringLiteral("1"));
    set("SYUKINNUM", bonus ? QStringLiteral("0") : QString::number(18 + e % 5));
    set("KEKINTIME", bonus ? QStringLiteral("0") : QString::number(e % 3 * 2.5));
    set("BATIME", bonus ? QStringLiteral("0") : QString::number(120 + e % 40));
    set("KIHONKYU", QString::number(bonus ? base * 2 : base));
    // A bonus skips these fields and keeps what emptyRow put there. Its basic pay is doubled,
    // while the deductions below still follow the single base.
    if (!bonus) {
        set("TIMEOUT1", QString::number(e % 11));
        set("TIMETEATE1", QString::number(e % 11 * 1875));
        set("FOODTEATE", QStringLiteral("5000"));
        set("TUKINTEATE", QString::number(8000 + e % 9 * 1000));
        set("FAMITEATE", QString::number(e % 4 * 5000));
        set("STEATE1NM", QStringLiteral("皆勤手当"));
        set("STEATE1", QStringLiteral("3000"));
        set("KEKINMONEY", QString::number(e % 7 == 0 ? 8000 : 0));
        set("SIMIZEI", QString::number(base / 30));
    }
    set("HEALTH", QString::number(base / 20));
    set("NENKIN", QString::number(base * 9 / 100));
    set("KOYOHOKEN", QString::number(base * 6 / 1000));
    set("TAX", QString::number(base / 40));
    return common::WriteMeisaiTable(row, t.name);
}

// A single transaction spares a commit per row across thousands of writes. A failed write returns
// before the commit, and main then ends with code 1.
bool fill(int employees, int bonuses)
{
    common::db().beginTrans();
    for (int e = 0; e < employees; ++e) {
        const common::TableDef& t = common::table(u"JYUGYOIN");
        QStringList j = common::emptyRow(t.name);
        const auto set = [&](const char16_t* column, const QString& value) { j[t.indexOf(column) + 1] = value; };
        set(u"CID", kCid);
        set(u"JGICODE", code(e));
        set(u"JGINAME", QStringLiteral("従業員 %1").arg(e + 1));
        set(u"NYUSYABI", QStringLiteral("201") + QString::number(e % 10) + QStringLiteral("040") + QString::number(1 + e % 9));
        set(u"JGIKBN", e % 5 == 4 ? QStringLiteral("3") : QStringLiteral("1"));
        set(u"ADD1", QStringLiteral("東京都千代田区丸の内"));
        set(u"ADD2", QStringLiteral("%1-2-3").arg(e % 9 + 1));
        set(u"SEX", e % 2 ? QStringLiteral("女") : QStringLiteral("男"));
        if (!common::WriteJyugyoinTable(j, t.name))
            return false;
        for (int m = 1; m <= 12; ++m)
            if (!addStatement(e, QStringLiteral("2024%1").arg(m, 2, 10, QLatin1Char('0')), QStringLiteral("1")))
                return false;
        // The first bonus falls in July and the others fill the months up to December: two give 07
        // and 12, six give 07, 08, 09, 10, 11 and 12. Up to six the months stay distinct; with
        // seven, the second would land on July again.
        for (int b = 0; b < bonuses; ++b)
            if (!addStatement(e, QStringLiteral("2024%1").arg(b == 0 ? 7 : 12 - (bonuses - 1 - b), 2, 10, QLatin1Char('0')),
                              QStringLiteral("2")))
                return false;
    }
    return common::db().commitTrans();
}

// The print screen on the year 2024 with every candidate chosen.
ledger_individual::prtKojinDaityo* printScreen()
{
    // The window is looked up by name, so registerWindows must have run before.
    auto* w = qobject_cast<ledger_individual::prtKojinDaityo*>(platform::window(QStringLiteral("prtKojinDaityo")));
    w->show();
    w->findChild<platform::TextField*>(QStringLiteral("txtYear"))->setText(QStringLiteral("2024"));
    // The year has to be in its field before this call, which refills the candidates that the
    // selection below covers.
    w->read_data();
    platform::ListGrid* left = w->picker()->gdLeft();
    // The selection runs from row 1 to leftCount, the whole candidate list, and the button then
    // moves it to the chosen side.
    left->setCurrentCell(1, 0);
    left->setSelectionEnd(w->picker()->leftCount(), 0);
    w->picker()->cmdTORIGHT()->click();
    return w;
}

// A PDF printer that offers A4 only, so that the ledger takes A4.
class A4Pdf : public platform::PdfPrinter {
public:
    // Just the paper answer differs from the base class, so keepSamples can still cast this
    // printer to PdfPrinter and ask for its last file.
    platform::PaperQuery supportedPaperCodes() const override { return {true, {platform::paper::A4}, {}}; }
};

// Prints the same data twice, first with the plain PDF printer for B4 and then with A4Pdf. Each
// pass installs its printer before the window prints.
void keepSamples(const QString& folder)
{
    platform::setPrintDataFolder(folder);
    for (bool b4 : {true, false}) {
        if (b4)
            platform::setCurrentPrinter(std::make_unique<platform::PdfPrinter>());
        else
            platform::setCurrentPrinter(std::make_unique<A4Pdf>());
        printScreen()->cmdPrint_Click();
        auto* pdf = dynamic_cast<platform::PdfPrinter*>(&platform::currentPrinter());
        const QString target = QDir(folder).filePath(b4 ? QStringLiteral("kojin_b4.pdf") : QStringLiteral("kojin_a4.pdf"));
        // QFile::rename does not overwrite, so a sample left by an earlier run has to go first.
        QFile::remove(target);
        QFile::rename(pdf->lastFile(), target);
        std::printf("  sample %s\n", qPrintable(target));
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must be set before
    // that line.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installJapaneseFontSubstitutes();
    // An empty viewer and a handler that answers Ok let the print run finish with nobody at the
    // screen; message texts go to the console.
    platform::setPdfViewer([](const QString&) {});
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
    ledger_individual::registerWindows();

    const int keepAt = app.arguments().indexOf(QStringLiteral("--keep"));
    // Index 0 is the program name and -1 means absent. A "--keep" with no folder after it falls
    // through to the full benchmark.
    if (keepAt > 0 && keepAt + 1 < argc) {
        if (!fill(2, 6))
            return 1;
        // Figures wider than their fields, a large negative deduction and a year-end collection.
        common::db().execute(QStringLiteral("UPDATE MEISAI SET KIHONKYU = ?, HEALTH = ?, NENKIN = ?, NENTYOMONEY = ?"
                                            " WHERE JGICODE = ? AND SIKYUBI = ? AND SIKYUKBN = ?"),
                             {12345678.0, 5600000.0, -150000.0, -123456.0, QStringLiteral("00001"),
                              QStringLiteral("202412"), QStringLiteral("1")});
        // Leaves the second employee with 12 statements against 18 for the first, so the samples
        // show a ledger with bonuses and one without.
        common::db().execute(QStringLiteral("DELETE FROM MEISAI WHERE JGICODE = ? AND SIKYUKBN = ?"),
                             {QStringLiteral("00002"), QStringLiteral("2")});
        keepSamples(app.arguments().at(keepAt + 1));
        return 0;
    }

    if (!fill(1000, 2))
        return 1;
    std::printf("individual ledger bench: 1,000 employees x (12 salary + 2 bonus) = 14,000 statements\n");
    platform::setPrintDataFolder(dir.path());

    // The drawing of the run, recorded once, for the replay.
    auto recorder = std::make_unique<platform::RecordingPrinter>();
    recorder->setSupportedPaperCodes({platform::paper::A4, platform::paper::B4});
    // Ownership moves to the platform on the next line, so this plain pointer is kept to reach the
    // recording. It must not be used once another printer is installed.
    platform::RecordingPrinter* rec = recorder.get();
    platform::setCurrentPrinter(std::move(recorder));
    auto* first = printScreen();
    // The candidates are already chosen here, so the clock covers the print click alone, as in the
    // PDF rounds below.
    const double r0 = cpuMs();
    first->cmdPrint_Click();
    const double recorded = cpuMs() - r0;
    // Both are copies, because the loop below replaces the printer that holds the originals. The
    // first page supplies the paper code for the replay, so at least one page must have been
    // recorded.
    const auto ops = rec->ops();
    const auto firstPage = rec->pages().first();
    std::printf("  %lld drawing operations on %lld pages\n", static_cast<long long>(ops.size()),
                static_cast<long long>(rec->pages().size()));

    // Index 0 is the print run and 1 the replay. The huge start value lets the first round replace
    // it.
    double best[2] = {1e300, 1e300};
    qint64 sizes[2] = {0, 0};
    for (int round = 0; round < 3; ++round) {
        platform::setCurrentPrinter(std::make_unique<platform::PdfPrinter>());
        auto* w = printScreen();
        const double t0 = cpuMs();
        w->cmdPrint_Click();
        best[0] = std::min(best[0], cpuMs() - t0);
        // The size must be read before the file is deleted, and the path before the next round
        // swaps the printer. The sizes printed are those of the last round, not of the fastest.
        const QString file = dynamic_cast<platform::PdfPrinter*>(&platform::currentPrinter())->lastFile();
        sizes[0] = QFileInfo(file).size();
        QFile::remove(file);
        const QString direct = QDir(dir.path()).filePath(QStringLiteral("direct.pdf"));
        best[1] = std::min(best[1], replay(ops, firstPage, direct));
        sizes[1] = QFileInfo(direct).size();
    }
    std::printf("  print run to PDF : %9.1f ms processor (%lld bytes)\n", best[0], static_cast<long long>(sizes[0]));
    std::printf("  replay on QPainter: %9.1f ms processor (%lld bytes)\n", best[1], static_cast<long long>(sizes[1]));
    // The two minima may come from different rounds; 1,300 ms against 1,000 ms would show 1.300.
    std::printf("  ratio run/replay: %.3f (goal <= 1.3)\n", best[0] / best[1]);
    std::printf("  the same run on the recording printer (reading, figures, layout): %.1f ms processor\n", recorded);
    // Widgets have to go while the QApplication still exists, so this precedes the return.
    platform::destroyAllWindows();
    return 0;
}
