#include "../masters/MastersScene.h"
#include "../masters/WindowTestHelpers.h"
#include "../salary/SlipTestHelpers.h"
#include "support/PrintedTexts.h"
#include "support/QTestMain.h"
#include "support/TestDatabase.h"
#include "support/WindowScene.h"

#include "bonus/inpSyoyo.h"
#include "bonus/prtKyuyoSyoyo.h"
#include "common/Conversions.h"
#include "common/EmployeePicker.h"
#include "common/Log.h"
#include "platform/ListGrid.h"
#include "platform/Printers.h"
#include "platform/TextField.h"

#include <QComboBox>
#include <QFrame>
#include <QStandardPaths>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace masters_test;
using namespace slip_test;
using testing_support::pageTexts;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

namespace {

const QString kCid = QStringLiteral("51");
const QString kPrinterNotReady = QStringLiteral("プリンターを正しく設定した後、印刷ボタンを押して下さい。");

// A printer that fails where a real one can: starting the job or a new page.
class FailingPrinter : public RecordingPrinter {
public:
    enum class At { Begin, NextPage };
    explicit FailingPrinter(At at)
        : m_at(at)
    {
    }

protected:
    void beginDocument(const PageSetup& setup, const QString& jobName) override
    {
        if (m_at == At::Begin)
            throw platform::PrintError(platform::PrintError::kPrinterError, QStringLiteral("印刷を開始できませんでした。"));
        RecordingPrinter::beginDocument(setup, jobName);
    }
    void beginNextPage(const PageSetup& setup) override
    {
        if (m_at == At::NextPage)
            throw platform::PrintError(platform::PrintError::kPrinterError, QStringLiteral("改ページできませんでした。"));
        RecordingPrinter::beginNextPage(setup);
    }

private:
    At m_at;
};

// Makes the failing printer current for the scope.
struct FailingPrinterScope {
    explicit FailingPrinterScope(FailingPrinter::At at)
    {
        auto p = std::make_unique<FailingPrinter>(at);
        printer = p.get();
        platform::setCurrentPrinter(std::move(p));
    }
    ~FailingPrinterScope() { platform::setCurrentPrinter(nullptr); }
    FailingPrinter* printer;
};

bool printedAt(const QList<RecordingPrinter::Op>& ops, const QString& text, int dx, int dy)
{
    for (const auto& op : ops)
        if (op.text == text && op.x1 == kX + dx && op.y1 == kY + dy)
            return true;
    return false;
}

bool anythingAt(const QList<RecordingPrinter::Op>& ops, int dx, int dy)
{
    for (const auto& op : ops)
        if (op.x1 == kX + dx && op.y1 == kY + dy)
            return true;
    return false;
}

} // namespace

class SlipPrintTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_scene;
    QPointer<QWidget> m_form;

    void addEmployee(const QString& code, const QString& name, const QString& kind)
    {
        QVERIFY(addRow(QStringLiteral("JYUGYOIN"), kCid, code,
                       {{QStringLiteral("JGINAME"), name}, {QStringLiteral("JGIKBN"), kind},
                        {QStringLiteral("KOYOKBN"), QStringLiteral("0")}, {QStringLiteral("CALCUTAX"), QStringLiteral("0")}}));
    }

    void addStatement(const QString& code, const QString& kind, const QList<QPair<QString, QString>>& values)
    {
        QList<QPair<QString, QString>> row{{QStringLiteral("SIKYUBI"), QStringLiteral("202404")},
                                           {QStringLiteral("SIKYUKBN"), kind}};
        row.append(values);
        QVERIFY(addRow(QStringLiteral("MEISAI"), kCid, code, row));
    }

    template <typename W>
    W* show(W* form)
    {
        m_form = form;
        form->show();
        form->activateWindow();
        QCoreApplication::processEvents();
        return form;
    }

    bonus::prtKyuyoSyoyo* openBatch()
    {
        auto* form = show(new bonus::prtKyuyoSyoyo);
        leave("txtYear", QStringLiteral("2024"));
        leave("txtMonth", QStringLiteral("4"));
        control<QPushButton>(form, "cmdCancel")->setFocus();
        return form;
    }

    void leave(const char* name, const QString& text)
    {
        platform::TextField* f = textField(m_form, name);
        f->setText(text);
        Q_EMIT f->left();
        QCoreApplication::processEvents();
    }

    common::EmployeePicker* picker() { return static_cast<bonus::prtKyuyoSyoyo*>(m_form.data())->picker(); }

    QStringList listed(platform::ListGrid* grid, int count)
    {
        QStringList codes;
        for (int row = 1; row <= count; ++row)
            codes.append(grid->text(row, 0));
        return codes;
    }

    void chooseAll()
    {
        leave("txtStartNo", QString());
        leave("txtEndNo", QStringLiteral("ZZZZZ"));
    }

    void printBatch()
    {
        static_cast<bonus::prtKyuyoSyoyo*>(m_form.data())->handleFunctionKey(5);
        QCoreApplication::processEvents();
    }

    // The batch's salary or bonus slips (option) of the two employees from W0001 to last.
    void printTwoFromBatch(QRadioButton* option, const QString& last)
    {
        option->click();
        leave("txtStartNo", QStringLiteral("W0001"));
        leave("txtEndNo", last);
        QCOMPARE(picker()->rightCount(), 2);
        printBatch();
    }

    // The bonus screen on April 2024.
    bonus::inpSyoyo* aprilBonusScreen()
    {
        auto* form = show(new bonus::inpSyoyo);
        textField(form, "txtYear")->setText(QStringLiteral("2024"));
        textField(form, "txtMonth")->setText(QStringLiteral("04"));
        return form;
    }

    // The employee list's entry index chosen, as a click chooses it.
    static void chooseEntry(QWidget* form, int index)
    {
        auto* list = control<QComboBox>(form, "cmbJyugyoin");
        list->setFocus();
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }

    // The employee whose entry starts with code chosen, as a click chooses it; false when the
    // list has none.
    static bool chooseEmployee(QWidget* form, const QString& code)
    {
        const int index = control<QComboBox>(form, "cmbJyugyoin")->findText(code, Qt::MatchStartsWith);
        if (index < 0)
            return false;
        chooseEntry(form, index);
        QCoreApplication::processEvents();
        return true;
    }

private Q_SLOTS:
    void init()
    {
        m_scene = std::make_unique<TestDatabase>();
        m_scene->addCurrentCompany(kCid, QStringLiteral("テスト商事"));
        common::shared().CallerForm = QStringLiteral("InOutMenu");
        addEmployee(QStringLiteral("A0001"), QStringLiteral("山田 太郎"), QStringLiteral("1"));
        addEmployee(QStringLiteral("A0002"), QStringLiteral("パート 次郎"), QStringLiteral("3"));
        addEmployee(QStringLiteral("A0003"), QStringLiteral("賞与 三郎"), QStringLiteral("1"));
        addEmployee(QStringLiteral("A0005"), QStringLiteral("鈴木 五郎"), QStringLiteral("1"));
        // Gross 300,000.5 goes to the even 300,000; 300,001.5 to 300,002.
        addStatement(QStringLiteral("A0001"), QStringLiteral("1"),
                     {{QStringLiteral("JGIKBN"), QStringLiteral("1")}, {QStringLiteral("KIHONKYU"), QStringLiteral("300000")},
                      {QStringLiteral("TIMETEATE1"), QStringLiteral("0.5")}, {QStringLiteral("KEKINTIME"), QStringLiteral("3")},
                      {QStringLiteral("SKOJYO1NM"), QStringLiteral("社宅")}, {QStringLiteral("SKOJYO1"), QStringLiteral("15000")},
                      {QStringLiteral("HEALTH"), QStringLiteral("10000")}, {QStringLiteral("TAX"), QStringLiteral("3000")},
                      {QStringLiteral("NENTYOMONEY"), QStringLiteral("-3000")}});
        addStatement(QStringLiteral("A0002"), QStringLiteral("1"),
                     {{QStringLiteral("JGIKBN"), QStringLiteral("3")}, {QStringLiteral("KIHONKYU"), QStringLiteral("300001")},
                      {QStringLiteral("SINYATEATE"), QStringLiteral("0.5")}, {QStringLiteral("BATIME"), QStringLiteral("7.5")},
                      {QStringLiteral("SINYATIME"), QStringLiteral("2.5")}, {QStringLiteral("TIMEOUT1"), QStringLiteral("10")}});
        addStatement(QStringLiteral("A0005"), QStringLiteral("1"),
                     {{QStringLiteral("JGIKBN"), QStringLiteral("1")}, {QStringLiteral("KIHONKYU"), QStringLiteral("200000")}});
        addStatement(QStringLiteral("A0003"), QStringLiteral("2"),
                     {{QStringLiteral("JGIKBN"), QStringLiteral("1")}, {QStringLiteral("KIHONKYU"), QStringLiteral("500000")},
                      {QStringLiteral("HEALTH"), QStringLiteral("25000")}, {QStringLiteral("SKOJYO1NM"), QStringLiteral("旅行積立")},
                      {QStringLiteral("SKOJYO1"), QStringLiteral("3000")}});
    }

    void cleanup()
    {
        delete m_form;
        m_scene.reset();
    }

    // The candidates are the employees with a statement of the month and kind; a kind switch
    // rebuilds the lists and clears the choice.
    void candidatesFollowTheMonthAndKind()
    {
        ScriptedMessages none;
        auto* form = openBatch();
        QCOMPARE(form->windowTitle(), QStringLiteral("給与・賞与明細票印刷 - テスト商事"));
        QCOMPARE(textField(form, "txtMonth")->text(), QStringLiteral("04"));
        QCOMPARE(listed(picker()->gdLeft(), picker()->leftCount()), QStringList({"A0001", "A0002", "A0005"}));
        leave("txtEndNo", QStringLiteral("a0001"));
        QCOMPARE(picker()->rightCount(), 1);
        control<QRadioButton>(form, "optSyoyo")->click();
        QCOMPARE(listed(picker()->gdLeft(), picker()->leftCount()), QStringList({"A0003"}));
        QCOMPARE(picker()->rightCount(), 0);
    }

    // A range typed in lower case picks A0001 and A0002; the run prints one page each in code
    // order in one job, every figure of the stored row in its place and the totals rounded to even.
    void batchPrintsOnePagePerChosenEmployee()
    {
        ScriptedMessages none;
        auto* form = openBatch();
        leave("txtStartNo", QStringLiteral("a0001"));
        leave("txtEndNo", QStringLiteral("a0003"));
        QCOMPARE(textField(form, "txtEndNo")->text(), QStringLiteral("A0003"));
        QCOMPARE(listed(picker()->gdRight(), picker()->rightCount()), QStringList({"A0001", "A0002"}));
        platform::RecordingPrinterScope scope;
        printBatch();
        QCOMPARE(scope->finishedDocuments(), 1);
        QCOMPARE(scope->abortedDocuments(), 0);
        QCOMPARE(scope->pages().size(), 2);
        QCOMPARE(scope->pages()[1].paperCode, 13);
        QCOMPARE(scope->pages()[1].orientation, 2);
        QCOMPARE(scope->ops(RecordingPrinter::Kind::Line).size() + scope->ops(RecordingPrinter::Kind::Box).size(), 84);

        const auto first = pageTexts(scope.printer(), 1);
        QVERIFY(printedAt(first, QStringLiteral("給 与 明 細 書"), 6000, 0));
        QVERIFY(printedAt(first, QStringLiteral("2024年04月"), 1200, 600));
        QVERIFY(printedAt(first, QStringLiteral("A0001"), 7810, 670));
        QVERIFY(printedAt(first, QStringLiteral("山田 太郎"), 11000, 670));
        QVERIFY(printedAt(first, QStringLiteral("  300,000"), 811, 1620));    // basic pay
        QVERIFY(anythingAt(first, 10140, 1620)); // the overtime of half a yen, formatted as it stands
        QVERIFY(printedAt(first, QStringLiteral("  300,000"), 12445, 2376));  // gross 300,000.5
        QVERIFY(printedAt(first, QStringLiteral("社宅"), 6510, 2728));
        QVERIFY(printedAt(first, QStringLiteral("   15,000"), 6650, 3090));
        QVERIFY(printedAt(first, QStringLiteral("   28,000"), 8980, 3780));   // with social insurance
        QVERIFY(printedAt(first, QStringLiteral("   -3,000"), 10140, 3780));
        QVERIFY(printedAt(first, QStringLiteral("  269,000"), 12445, 3780));  // 300,000 - 28,000 - 3,000
        QVERIFY(printedAt(first, QStringLiteral("欠勤"), 1660, 4253));
        QCOMPARE(hoursShown(scope.printer(), 1, salary::kHoursCells[0]), (HoursShown{"3", "00"}));
        QVERIFY(printedAt(first, QStringLiteral("テスト商事"), 6500, 4793));

        const auto second = pageTexts(scope.printer(), 2);
        QVERIFY(printedAt(second, QStringLiteral("A0002"), 7810, 670));
        QVERIFY(printedAt(second, QStringLiteral("  300,002"), 12445, 2376)); // gross 300,001.5
        QVERIFY(printedAt(second, QStringLiteral("出勤"), 1660, 4253));
        QCOMPARE(hoursShown(scope.printer(), 2, salary::kHoursCells[0]), (HoursShown{"7", "50"}));
        QCOMPARE(hoursShown(scope.printer(), 2, salary::kHoursCells[2]), (HoursShown{"12", "50"}));
        QCOMPARE(hoursShown(scope.printer(), 2, salary::kHoursCells[3]), (HoursShown{"2", "50"}));
        QVERIFY(!form->findChild<QFrame*>(QStringLiteral("fmMsg"))->isVisible());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // A bonus statement stands on the salary layout: the bonus only as gross pay, its first other
    // deduction in the first other-deduction column.
    void bonusStatementInBatchUsesTheSalaryLayout()
    {
        ScriptedMessages none;
        auto* form = openBatch();
        control<QRadioButton>(form, "optSyoyo")->click();
        chooseAll();
        platform::RecordingPrinterScope scope;
        printBatch();
        const auto page = pageTexts(scope.printer(), 1);
        QVERIFY(printedAt(page, QStringLiteral("賞 与 明 細 書"), 6000, 0));
        QVERIFY(printedAt(page, QStringLiteral("役員報酬"), 2045, 1286));
        QVERIFY(!anythingAt(page, 811, 1620));
        QVERIFY(printedAt(page, QStringLiteral("  500,000"), 12445, 2376));
        QVERIFY(printedAt(page, QStringLiteral("旅行積立"), 6510, 2728));
        QVERIFY(printedAt(page, QStringLiteral("    3,000"), 6650, 3090));
        QVERIFY(printedAt(page, QStringLiteral("   28,000"), 8980, 3780));
        QVERIFY(printedAt(page, QStringLiteral("  472,000"), 12445, 3780));
    }

    // Nothing chosen, or the year emptied after the lists were read: refused, nothing printed.
    void printRefusesAnEmptyChoiceAndAChangedMonth()
    {
        ScriptedMessages m;
        openBatch();
        platform::RecordingPrinterScope scope;
        m.expect(QStringLiteral("印刷可能なデータを決めた後、印刷ボタンを押して下さい。"));
        printBatch();
        chooseAll();
        QCOMPARE(picker()->rightCount(), 3);
        // An emptied year keeps the lists of 2024; the print would read the month alone.
        leave("txtYear", QString());
        QCOMPARE(picker()->rightCount(), 3);
        m.expect(QStringLiteral("年月が変更されています。対象者を選び直してください。"));
        printBatch();
        QVERIFY(m.allShown());
        QVERIFY(scope->ops().isEmpty());
        QCOMPARE(scope->finishedDocuments(), 0);
    }

    // F5 in the month field: the month still listed keeps the choice and prints it; another month
    // reads its own candidates, which empties the choice, and the key goes on to say so.
    void f5InTheMonthFieldPrintsOrSaysNothingIsChosen()
    {
        ScriptedMessages m;
        auto* form = openBatch();
        platform::RecordingPrinterScope scope;
        chooseAll();
        auto* month = textField(form, "txtMonth");
        const struct {
            QString typed;
            int chosenAfter;
            int documentsAfter;
        } cases[] = {
            {QStringLiteral("4"), 3, 1}, // "04" once normalised: the month listed
            {QStringLiteral("5"), 0, 1},
        };
        for (const auto& c : cases) {
            testing_support::typeOver(month, c.typed);
            if (c.chosenAfter == 0)
                m.expect(QStringLiteral("印刷可能なデータを決めた後、印刷ボタンを押して下さい。"));
            QTest::keyClick(month, Qt::Key_F5);
            QVERIFY2(m.allShown(), qPrintable(c.typed));
            QCOMPARE(picker()->rightCount(), c.chosenAfter);
            QCOMPARE(scope->finishedDocuments(), c.documentsAfter);
        }
        QCOMPARE(month->text(), QStringLiteral("05"));
    }

    // One slip that cannot be printed is reported and the run goes on to end its document.
    void oneSlipFailingIsReportedAndTheRunGoesOn()
    {
        ScriptedMessages m;
        common::db().execute(QStringLiteral("UPDATE MEISAI SET KIHONKYU = 3000000000 WHERE JGICODE = 'A0002'"));
        openBatch();
        chooseAll();
        platform::RecordingPrinterScope scope;
        m.expect(kErrorReport);
        printBatch();
        QVERIFY(m.allShown());
        QCOMPARE(scope->pages().size(), 3);
        QCOMPARE(scope->finishedDocuments(), 1);
        QVERIFY(printedAt(pageTexts(scope.printer(), 3), QStringLiteral("  200,000"), 12445, 2376));
        QVERIFY(common::logState().LogLines.join(u'\n').contains(QStringLiteral("prtKyuyoSyoyo.print_data")));
    }

    // A statement that cannot be read fails its own slip alone: the others still print their own
    // figures, however the run gathers the statements.
    void oneUnreadableStatementFailsItsSlipAlone()
    {
        ScriptedMessages m;
        common::db().execute(QStringLiteral("UPDATE MEISAI SET KIHONKYU = 'abc' WHERE JGICODE = 'A0002'"));
        openBatch();
        chooseAll();
        platform::RecordingPrinterScope scope;
        m.expect(kErrorReport).expect(kErrorReport);
        printBatch();
        QVERIFY(m.allShown());
        QCOMPARE(scope->pages().size(), 3);
        QCOMPARE(scope->finishedDocuments(), 1);
        QVERIFY(printedAt(pageTexts(scope.printer(), 1), QStringLiteral("  300,000"), 811, 1620));
        QVERIFY(!anythingAt(pageTexts(scope.printer(), 2), 811, 1620));
        QVERIFY(printedAt(pageTexts(scope.printer(), 3), QStringLiteral("  200,000"), 12445, 2376));
        const QString log = common::logState().LogLines.join(u'\n');
        QVERIFY2(log.contains(QStringLiteral("prtKyuyoSyoyo.print_title")), qPrintable(log));
    }

    // A page break the printer refuses ends the run: the document is dropped, the waiting frame
    // hidden and the cursor back, then the printer message and the error report.
    void failedPageBreakDropsTheRun()
    {
        ScriptedMessages m;
        auto* form = openBatch();
        chooseAll();
        FailingPrinterScope failing(FailingPrinter::At::NextPage);
        m.expect(kPrinterNotReady).expect(kErrorReport);
        printBatch();
        QVERIFY(m.allShown());
        QCOMPARE(failing.printer->finishedDocuments(), 0);
        QCOMPARE(failing.printer->abortedDocuments(), 1);
        QVERIFY(!form->findChild<QFrame*>(QStringLiteral("fmMsg"))->isVisible());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(common::logState().LogLines.join(u'\n').contains(QStringLiteral("prtKyuyoSyoyo.cmdPrint_Click")));
    }

    // The bonus slip from the bonus screen: ten payment captions one column left, the two named
    // deductions in the columns from 7666 and 8832, the deductions total as the screen has it,
    // "欠勤" with the captions.
    void bonusScreenPrintsItsSlip()
    {
        ScriptedMessages none;
        auto* form = show(new bonus::inpSyoyo);
        textField(form, "txtYear")->setText(QStringLiteral("2024"));
        textField(form, "txtMonth")->setText(QStringLiteral("04"));
        control<QComboBox>(form, "cmbJyugyoin")->setFocus();
        Q_EMIT control<QComboBox>(form, "cmbJyugyoin")->activated(2); // A0003 and the stored bonus
        control<QComboBox>(form, "cmbJyugyoin")->setCurrentIndex(2);
        Q_EMIT control<QComboBox>(form, "cmbJyugyoin")->activated(2);
        QCoreApplication::processEvents();
        textField(form, "txtKojyoNM2")->setText(QStringLiteral("親睦会"));
        numberField(form, "txtKojyo2")->setValue(12345678);
        const auto fmt = [&](const char* name) {
            return common::FormatFixed(numberField(form, name)->value(), QStringLiteral("#,###"), 9, QStringLiteral(" "));
        };
        platform::RecordingPrinterScope scope;
        control<QPushButton>(form, "cmdPrint")->click();
        QCOMPARE(scope->finishedDocuments(), 1);
        verifyPlaced(scope.printer(), {{"賞 与 明 細 書", 6000, 0, 18},
                                       {"A0003", 7810, 670, 12},
                                       {"賞与 三郎", 11000, 670, 12},
                                       {"通勤手当", 2045, 1286, 10},
                                       {"時間外手当", 8910, 1286, 10},
                                       {"休日出勤手当", 10065, 1286, 9},
                                       {"緊急呼出手当", 11210, 1286, 9},
                                       // inside their cells, 10 twips from the rule
                                       {"旅行積立", 7676, 2728, 10},
                                       {"親睦会", 8842, 2728, 10},
                                       {"  500,000", 12445, 2376, 11},
                                       {"    3,000", 7815, 3090, 11},
                                       {"欠勤", 1660, 4253, 8},
                                       {"テスト商事", 6500, 4793, 14}});
        QVERIFY(scope->textsEqual(QStringLiteral("役員報酬")).isEmpty());
        const auto texts = scope->texts();
        QVERIFY(printedAt(texts, fmt("txtHealth"), 811, 3090));
        QVERIFY(printedAt(texts, fmt("txtSasiSiq"), 12445, 3780));
        // The deductions total of the screen, social insurance included, under 控除合計.
        const auto total = scope->textsEqual(fmt("txtKojoKei"));
        QCOMPARE(total.size(), 1);
        QVERIFY(total[0].y1 >= kY + 3780);
        // The second deduction too wide for its nine characters prints whole at 8977.
        const auto big = scope->textsEqual(QStringLiteral("12,345,678"));
        QCOMPARE(big.size(), 1);
        QVERIFY(big[0].fontSize < 11);
        QVERIFY(!anythingAt(texts, 811, 1620));
        QVERIFY(!anythingAt(texts, 790, 4730));
    }

    // The batch run and the bonus screen through the PDF printer: JIS B5 landscape pages, one a
    // slip, and a figure wider than its field whole in the text of the page.
    void slipsAsRealPdf()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("pdfinfo (poppler-utils) is not installed");
        ScriptedMessages none;
        common::db().execute(QStringLiteral("UPDATE MEISAI SET KIHONKYU = 12345678 WHERE JGICODE = 'A0005'"));
        common::shared().DataFolder.clear(); // the scope's folder receives the files
        PdfPrinterScope pdf;
        openBatch();
        chooseAll();
        printBatch();
        delete m_form;
        auto* form = aprilBonusScreen();
        chooseEntry(form, 2);
        control<QPushButton>(form, "cmdPrint")->click();
        QCOMPARE(pdf.files.size(), 2);
        const QString batchInfo = popplerOutput(QStringLiteral("pdfinfo"), {pdf.files[0]});
        QVERIFY2(batchInfo.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b"))), qPrintable(batchInfo));
        // JIS B5 turned: 257 x 182 mm.
        QVERIFY2(batchInfo.contains(QRegularExpression(QStringLiteral("Page size:\\s+72[89](\\.\\d+)? x 51[56](\\.\\d+)? pts"))),
                 qPrintable(batchInfo));
        const QString text = popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf.files[0], QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("12,345,678")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("鈴木 五郎")));
        const QString bonusInfo = popplerOutput(QStringLiteral("pdfinfo"), {pdf.files[1]});
        QVERIFY(bonusInfo.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));
        QVERIFY(popplerOutput(QStringLiteral("pdftotext"), {pdf.files[1], QStringLiteral("-")}).contains(QStringLiteral("賞 与 明 細 書")));
        if (!qEnvironmentVariableIsEmpty("ARDO_KEEP_SLIP_PDFS"))
            qInfo() << "slip PDFs:" << pdf.files;
    }

    // Every printed text at the longest value its field takes: names of 20 and 12 full-width
    // characters, the company name of 60, every stored figure at its field's widest (the signs
    // chosen so that the totals stay within their 32-bit range, themselves as wide as they get).
    // Salary slips of monthly and hourly staff and a bonus slip from the batch, and the bonus
    // slip from its screen: nothing runs over a rule, another text or the page, and the batch
    // slips' hours figures leave their cells' dotted rules clear.
    void longestValuesOverprintNothing()
    {
        ScriptedMessages none;
        common::shared().CompanyName = wideText(60);
        addEmployee(QStringLiteral("W0001"), wideText(20), QStringLiteral("1"));
        addEmployee(QStringLiteral("W0002"), wideText(20), QStringLiteral("3"));
        const QString name12 = wideText(12);
        const auto num = [](double v) { return QString::number(v, 'f', 2); };
        QList<QPair<QString, QString>> widest;
        for (const char* c : {"KIHONKYU", "YHOSYU"})
            widest.append({QString::fromLatin1(c), num(kAmount8)});
        for (const char* c : {"FOODTEATE", "TUKINTEATE", "SIKAKUTEATE", "HOMETEATE", "FAMITEATE", "FUKAKYU",
                              "KINKYUTEATE", "KYUJITUTEATE", "TIMETEATE1", "TIMETEATE2", "SINYATEATE", "SINYATEATE2",
                              "TIMETEATE60", "SINYATEATE60", "KEKINMONEY"})
            widest.append({QString::fromLatin1(c), num(kAmount6)});
        for (int n = 1; n <= 9; ++n) {
            widest.append({QStringLiteral("STEATE%1NM").arg(n), name12});
            widest.append({QStringLiteral("STEATE%1").arg(n), num(kAmount6)});
        }
        // The premiums and deductions of eleven digits cancel in pairs, so the totals hold.
        widest.append({QStringLiteral("HEALTH"), num(kAmount11)});
        widest.append({QStringLiteral("NENKIN"), num(-kAmount11)});
        widest.append({QStringLiteral("KOYOHOKEN"), num(kAmount7)});
        widest.append({QStringLiteral("TAX"), num(kAmount7)});
        widest.append({QStringLiteral("SIMIZEI"), num(kAmount11)});
        for (int n = 1; n <= 5; ++n) {
            widest.append({QStringLiteral("SKOJYO%1NM").arg(n), name12});
            widest.append({QStringLiteral("SKOJYO%1").arg(n), num(n % 2 ? -kAmount11 : kAmount11)});
        }
        // Net pay near the bottom of the 32-bit range: -2,10x,xxx,xxx.
        widest.append({QStringLiteral("NENTYOMONEY"), num(-1900000000)});
        for (const char* c : {"BATIME", "KEKINTIME", "KEKINDAYTIME", "TIMEOUT1", "TIMEOUT2", "SINYATIME",
                              "SINYATIME2", "TIME60", "SINYATIME60"})
            widest.append({QString::fromLatin1(c), num(kHours)});
        for (const char* c : {"SYUKINNUM", "YUKYUNUM", "KEKINDAY", "KYUJITUNUM", "KINKYUNUM"})
            widest.append({QString::fromLatin1(c), num(kDays)});
        for (const auto& [code, kind] : {std::pair{"W0001", "1"}, std::pair{"W0002", "3"}}) {
            auto row = widest;
            row.append({QStringLiteral("JGIKBN"), QString::fromLatin1(kind)});
            addStatement(QString::fromLatin1(code), QStringLiteral("1"), row);
            addStatement(QString::fromLatin1(code), QStringLiteral("2"), row);
        }

        auto* batch = openBatch();
        for (QRadioButton* option : {control<QRadioButton>(batch, "optKyuyo"), control<QRadioButton>(batch, "optSyoyo")}) {
            platform::RecordingPrinterScope scope;
            printTwoFromBatch(option, QStringLiteral("W0002"));
            QCOMPARE(scope->pages().size(), 2);
            QCOMPARE(scope->finishedDocuments(), 1);
            verifyNoOverprints(scope.printer());
            for (int page = 1; page <= 2; ++page)
                verifyHoursClearOfRules(scope.printer(), page);
            QCOMPARE(scope->textsEqual(wideText(60)).size(), 2);
            QCOMPARE(scope->textsEqual(wideText(20)).size(), 2);
            QCOMPARE(scope->textsEqual(name12).size(), 2 * 14);
            // The totals printed whole: gross pay and net pay at their widest.
            QCOMPARE(scope->textsEqual(QStringLiteral("-221,999,976")).size(), 2);
            for (int page = 1; page <= 2; ++page) {
                QVERIFY(printedAt(pageTexts(scope.printer(), page), QStringLiteral("基 本 給"), 880, 1286));
                QVERIFY(printedAt(pageTexts(scope.printer(), page), QStringLiteral("緊急呼出手当"), 12370, 1286));
            }
        }
        delete m_form;

        auto* form = aprilBonusScreen();
        QVERIFY(chooseEmployee(form, QStringLiteral("W0001")));
        textField(form, "txtKojyoNM1")->setText(name12);
        textField(form, "txtKojyoNM2")->setText(name12);
        numberField(form, "txtQyoSogaku")->setValue(kAmount7);
        for (const char* f : {"txtHealth", "txtNenkin", "txtKojoKei", "txtSasiSiq"})
            numberField(form, f)->setValue(kAmount11);
        for (const char* f : {"txtKoyoHoken", "txtSyotoku"})
            numberField(form, f)->setValue(kAmount7);
        for (const char* f : {"txtKojyo1", "txtKojyo2"})
            numberField(form, f)->setValue(kAmount6);
        platform::RecordingPrinterScope scope;
        control<QPushButton>(form, "cmdPrint")->click();
        QCOMPARE(scope->finishedDocuments(), 1);
        verifyNoOverprints(scope.printer());
        QCOMPARE(scope->textsEqual(name12).size(), 2);
        QCOMPARE(scope->textsEqual(common::FormatFixed(kAmount11, QStringLiteral("#,###"), 9, QStringLiteral(" "))).size(), 4);
        verifyPlaced(scope.printer(), {{"賞 与 明 細 書", 6000, 0, 18}, {"時間外手当", 8910, 1286, 10}, {"欠勤", 1660, 4253, 8}});
        // The same slip as a real PDF carries the long names whole.
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            common::shared().DataFolder.clear();
            PdfPrinterScope pdf;
            control<QPushButton>(form, "cmdPrint")->click();
            QCOMPARE(pdf.files.size(), 1);
            const QString text = popplerOutput(QStringLiteral("pdftotext"), {pdf.files[0], QStringLiteral("-")});
            QVERIFY2(text.contains(wideText(20)) && text.contains(name12), qPrintable(text));
            if (!qEnvironmentVariableIsEmpty("ARDO_KEEP_SLIP_PDFS"))
                qInfo() << "slip PDF:" << pdf.files;
        }
    }

    // Stored texts far longer than any the masters and screens take (written outside the program,
    // 100,000 characters): the company name, the employees' names, a code, and the names of the
    // nine other allowances and five other deductions of the statements. Salary and bonus slips
    // from the batch, and the bonus slip from its screen, print measuring in proportion to their
    // cells (fewer characters than one such text holds); every such text is cut to its cell with
    // "…" at size 1, and nothing runs over a rule, another text or the page.
    void hugeStoredTextsAreCutInsideTheirCells()
    {
        ScriptedMessages none;
        QString huge;
        while (huge.size() < 100000)
            huge += QStringLiteral("長谷川左衛門次郎兵衛");
        // A code of half-width capitals that the batch's range of W0001 to ZZZZZ takes in.
        const QString hugeCode = QString(100000, u'W');
        common::shared().CompanyName = huge;
        addEmployee(QStringLiteral("W0001"), huge, QStringLiteral("1"));
        addEmployee(hugeCode, huge, QStringLiteral("1"));
        QList<QPair<QString, QString>> row{{QStringLiteral("JGIKBN"), QStringLiteral("1")},
                                           {QStringLiteral("KIHONKYU"), QStringLiteral("300000")}};
        for (int n = 1; n <= 9; ++n)
            row.append({QStringLiteral("STEATE%1NM").arg(n), huge});
        for (int n = 1; n <= 5; ++n)
            row.append({QStringLiteral("SKOJYO%1NM").arg(n), huge});
        for (const QString& code : {QStringLiteral("W0001"), hugeCode}) {
            addStatement(code, QStringLiteral("1"), row);
            addStatement(code, QStringLiteral("2"), row);
        }
        // The texts printed at size 1 cut to their cells with "…"; -1 when a text prints whole or
        // thousands of characters long.
        const auto cutTexts = [&](const RecordingPrinter& printer) {
            int cut = 0;
            for (const RecordingPrinter::Op& op : printer.texts()) {
                if (op.text.size() >= 1000)
                    return -1;
                if (op.fontSize == 1 && op.text.endsWith(QStringLiteral("…"))
                    && (huge.startsWith(op.text.chopped(1)) || hugeCode.startsWith(op.text.chopped(1))))
                    ++cut;
            }
            return cut;
        };

        auto* batch = openBatch();
        for (QRadioButton* option : {control<QRadioButton>(batch, "optKyuyo"), control<QRadioButton>(batch, "optSyoyo")}) {
            platform::RecordingPrinterScope scope;
            printTwoFromBatch(option, QStringLiteral("ZZZZZ"));
            QCOMPARE(scope->pages().size(), 2);
            QCOMPARE(scope->finishedDocuments(), 1);
            QVERIFY2(scope->measuredCharacters() < huge.size(), qPrintable(QString::number(scope->measuredCharacters())));
            verifyNoOverprints(scope.printer());
            // Per slip the company, the name and the fourteen item names; the second slip's code.
            QCOMPARE(cutTexts(scope.printer()), 2 * (1 + 1 + 14) + 1);
            QVERIFY(printedAt(pageTexts(scope.printer(), 1), QStringLiteral("W0001"), 7810, 670));
        }
        delete m_form;

        auto* form = aprilBonusScreen();
        QVERIFY(chooseEmployee(form, QStringLiteral("W0001")));
        platform::RecordingPrinterScope scope;
        control<QPushButton>(form, "cmdPrint")->click();
        QCOMPARE(scope->finishedDocuments(), 1);
        QVERIFY2(scope->measuredCharacters() < huge.size(), qPrintable(QString::number(scope->measuredCharacters())));
        verifyNoOverprints(scope.printer());
        // The company and the name; the deductions' names are what their fields of 12 characters
        // took of the stored ones.
        QCOMPARE(cutTexts(scope.printer()), 2);
        QCOMPARE(scope->textsEqual(huge.left(12)).size(), 2);
    }

    // A printer that cannot start the job: the bonus screen's own message, then the error report.
    void bonusScreenReportsAPrinterFailure()
    {
        ScriptedMessages m;
        auto* form = show(new bonus::inpSyoyo);
        control<QComboBox>(form, "cmbJyugyoin")->setFocus();
        FailingPrinterScope failing(FailingPrinter::At::Begin);
        m.expect(QStringLiteral("プリンターを正しく設定した後、印刷ボタンを押して下さい(cmdPrint_Click)。")).expect(kErrorReport);
        control<QPushButton>(form, "cmdPrint")->click();
        QVERIFY(m.allShown());
        QCOMPARE(failing.printer->finishedDocuments(), 0);
        QVERIFY(common::logState().LogLines.join(u'\n').contains(QStringLiteral("InpSyoyo.cmdPrint_Click")));
    }
};

ARDO_QTEST_MAIN(SlipPrintTest)
#include "SlipPrintTest.moc"
