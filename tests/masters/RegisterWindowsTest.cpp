// The register print window and the register display: the picker's candidates and the tick, the
// refusals, the hand-over to the display and back, the print run and its failure, and the
// display grid's cells and merges.
#include "MastersScene.h"
#include "WindowTestHelpers.h"
#include "support/QTestMain.h"
#include "support/TestDatabase.h"

#include "common/EmployeePicker.h"
#include "common/Log.h"
#include "masters/MastersWindows.h"
#include "masters/dspJyugyoin.h"
#include "masters/prtJyugyoin.h"
#include "platform/ListGrid.h"
#include "platform/Printers.h"
#include "platform/RecordingPrinter.h"
#include "platform/WindowRegistry.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>

using namespace masters_test;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

namespace {

// The scene makes this company the current one, and the employee rows are stored under the same
// id; with another id the picker would not find them.
const QString kCid = QStringLiteral("51");
using Values = QList<QPair<QString, QString>>;

// Pads the number to four digits after the letter, so 1 gives A0001 and 13 gives A0013. The equal
// length keeps text order the same as number order, which the row checks rely on.
QString codeOf(int n)
{
    return QStringLiteral("A%1").arg(n, 4, 10, QLatin1Char('0'));
}

// A printer whose job breaks at the first page break, as a queue that goes away mid-run.
class BreakingPrinter : public platform::RecordingPrinter {
protected:
    // By the time this is called the document is already open and has a page, so the throw tests
    // the clearing up of a half-finished job, not a refusal to start one.
    void beginNextPage(const PageSetup&) override
    {
        throw platform::PrintError(platform::PrintError::kPrinterError, QStringLiteral("プリンタ エラーです。"));
    }
};

// Both ends are included. The picker's data begins at row 1 and the display's at row 2, below its
// two header rows, so callers pass different first rows for the same employees.
QStringList column(const platform::ListGrid* grid, int col, int first, int last)
{
    QStringList out;
    for (int r = first; r <= last; ++r)
        out << grid->text(r, col);
    return out;
}

} // namespace

// Qt Test calls init before and cleanup after each test slot, so a test may drop tables or delete
// employees without touching the next one. Windows are opened and found by name through the window
// registry, as the program does it, and the tests drive them through function keys and clicks.
class RegisterWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_scene;

    // The default name comes first in the list and the caller's values after it. A test that
    // passes its own JGINAME therefore has the column twice, and the grid test expects the later
    // value to be the stored one.
    void addEmployee(const QString& code, const Values& values = {})
    {
        Values all{{QStringLiteral("JGINAME"), QStringLiteral("社員") + code}};
        all += values;
        QVERIFY(addRow(QStringLiteral("JYUGYOIN"), kCid, code, all));
    }

    // Shows the window through the registry and then looks it up by name. The result is null if no
    // window of that name and type exists, which the first test checks before it uses the pointer.
    masters::prtJyugyoin* openPrint()
    {
        platform::showWindow(QStringLiteral("prtJyugyoin"));
        auto* w = qobject_cast<masters::prtJyugyoin*>(platform::existingWindow(QStringLiteral("prtJyugyoin")));
        // QVERIFY cannot be used here, because it leaves with a bare return and this function
        // returns a pointer; a window that does not become active is therefore only warned about.
        if (w && !QTest::qWaitForWindowActive(w))
            qWarning("window not active");
        return w;
    }
    // Looks the display up without creating it, so a null result also serves as the proof that
    // nothing opened it.
    masters::dspJyugyoin* display()
    {
        return qobject_cast<masters::dspJyugyoin*>(platform::existingWindow(QStringLiteral("dspJyugyoin")));
    }
    // Chooses the candidates of rows first to last of the left list.
    void choose(masters::prtJyugyoin* w, int first, int last)
    {
        // The current cell sets one end of the range and the selection end the other, so this
        // order matters; the button then moves the marked rows to the right list. Rows count from
        // 1, which lets callers pass leftCount() as the last row.
        w->picker()->gdLeft()->setCurrentCell(first, 0);
        w->picker()->gdLeft()->setSelectionEnd(last, 0);
        w->picker()->cmdTORIGHT()->click();
    }
    QFrame* waitingFrame(QWidget* w) { return control<QFrame>(w, "fmMsg"); }
    QString lastLogLine() const
    {
        const common::LogState& log = common::logState();
        // LogIndex stands one past the newest entry. The guard gives an empty text when nothing
        // has been logged, where at() would otherwise be asked for index -1.
        return log.LogIndex >= 1 ? log.LogLines.at(log.LogIndex - 1) : QString();
    }

private Q_SLOTS:
    // Sets up three employees: A0001 of kind 3, A0002 with a leaving date, and A0003 with a kind
    // that has no name. With the tick set the picker must therefore offer A0001 and A0003: the
    // leaving date removes an employee, an unknown kind does not.
    void init()
    {
        m_scene = std::make_unique<TestDatabase>();
        m_scene->addCurrentCompany(kCid, QStringLiteral("テスト商事"));
        masters::registerWindows();
        addEmployee(codeOf(1), {{QStringLiteral("JGIKBN"), QStringLiteral("3")}});
        addEmployee(codeOf(2), {{QStringLiteral("TAISYABI"), QStringLiteral("20230331")}});
        addEmployee(codeOf(3), {{QStringLiteral("JGIKBN"), QStringLiteral("X")}});
    }

    void cleanup()
    {
        // The windows go first, while the database they read is still open. Resetting the printer
        // then drops one that a test has installed, so it cannot reach the next test.
        platform::destroyAllWindows();
        platform::setCurrentPrinter(nullptr);
        m_scene.reset();
    }

    void opensWithTheEmployeesInServiceAndNobodyChosen()
    {
        auto* w = openPrint();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("従業員名簿印刷 - テスト商事"));
        // The ticked state is the narrower one: ticked, the list leaves out employees with a
        // leaving date, and clicking the tick away brings them in.
        QVERIFY(control<QCheckBox>(w, "chkAll")->isChecked());
        QCOMPARE(w->picker()->leftCount(), qint16(2));
        QCOMPARE(column(w->picker()->gdLeft(), 0, 1, 2), (QStringList{codeOf(1), codeOf(3)}));
        QCOMPARE(w->picker()->rightCount(), qint16(0));
        QVERIFY(!waitingFrame(w)->isVisible());
        QCOMPARE(control<QPushButton>(w, "cmdPrint")->text(), QStringLiteral("[f・5] 印 刷 "));
    }

    void tickReloadsTheCandidatesAndEmptiesTheChoice()
    {
        auto* w = openPrint();
        choose(w, 1, 2);
        QCOMPARE(w->picker()->rightCount(), qint16(2));
        auto* tick = control<QCheckBox>(w, "chkAll");
        // This click takes the tick away, so A0002, who has left, joins the list. The reload also
        // empties the right list, although both employees chosen before are still candidates.
        tick->click();
        QCOMPARE(column(w->picker()->gdLeft(), 0, 1, 3), (QStringList{codeOf(1), codeOf(2), codeOf(3)}));
        QCOMPARE(w->picker()->rightCount(), qint16(0));
        // Row 2 is now A0002. Setting the tick again removes that employee from the candidates,
        // and the choice must go too, or someone outside the list would stay chosen.
        choose(w, 2, 2);
        tick->click();
        QCOMPARE(w->picker()->leftCount(), qint16(2));
        QCOMPARE(w->picker()->rightCount(), qint16(0));
    }

    void printAndDisplayRefuseAnEmptyChoice()
    {
        auto* w = openPrint();
        platform::RecordingPrinterScope printer;
        ScriptedMessages messages;
        // The messages are expected in the order of the keys below: F2 asks for the display and F5
        // for the print.
        messages.expect(QStringLiteral("表示可能なデータを決めた後、表示ボタンを押して下さい。"));
        messages.expect(QStringLiteral("印刷可能なデータを決めた後、印刷ボタンを押して下さい。"));
        // A refused key still returns true: the window has dealt with it by showing the message,
        // so the result says nothing about whether a display or print took place.
        QVERIFY(w->handleFunctionKey(2));
        QVERIFY(w->handleFunctionKey(5));
        QVERIFY(messages.allShown());
        QVERIFY(w->isVisible());
        QVERIFY(!display());
        QVERIFY(printer->pages().isEmpty());
        // With Shift held, F2 is no key of the window's.
        control<QPushButton>(w, "cmdCancel")->setFocus();
        QTest::keyClick(control<QPushButton>(w, "cmdCancel"), Qt::Key_F2, Qt::ShiftModifier);
        // The count is still the two refusals from before; a third message would mean that
        // Shift+F2 had been taken for F2.
        QCOMPARE(messages.shown().size(), 2);
    }

    void displayShowsTheChoiceAndGivesTheWindowBackAsItWas()
    {
        auto* w = openPrint();
        choose(w, 1, 2);
        w->handleFunctionKey(2);
        // The choice is handed to the display through the shared state, not through a call between
        // the windows; this count is part of that hand-over.
        QCOMPARE(common::shared().SelectedCount, 2);
        auto* d = display();
        QVERIFY(d && d->isVisible());
        QVERIFY(!w->isVisible());
        QVERIFY(!waitingFrame(w)->isVisible());
        // The wait cursor is application-wide. One left behind by the loading would cover the
        // display and the windows opened after it.
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(d->windowTitle(), QStringLiteral("従業員名簿表示 - テスト商事"));
        QCOMPARE(column(d->grid(), 0, 2, 3), (QStringList{codeOf(1), codeOf(3)}));
        QVERIFY(d->handleFunctionKey(6));
        // Pending events have to run before the print window is checked, since its return may not
        // be finished when the key handler comes back.
        QCoreApplication::processEvents();
        QVERIFY(w->isVisible());
        QCOMPARE(w->picker()->rightCount(), qint16(2));
        // The print window was hidden, not rebuilt: its right list still holds the same employees
        // in the same order.
        QCOMPARE(column(w->picker()->gdRight(), 0, 1, 2), (QStringList{codeOf(1), codeOf(3)}));
    }

    void closingThePrintWindowShowsTheEmployeeMaster()
    {
        platform::showWindow(QStringLiteral("mstJyugyoin"));
        auto* master = platform::existingWindow(QStringLiteral("mstJyugyoin"));
        auto* print = control<QPushButton>(master, "cmdPrint");
        // click() does nothing on a disabled button, so without this check a disabled button would
        // show up only as a missing print window further down.
        QVERIFY(print->isEnabled());
        print->click();
        auto* w = platform::existingWindow(QStringLiteral("prtJyugyoin"));
        QVERIFY(w && w->isVisible());
        QVERIFY(!master->isVisible());
        w->close(); // the close box
        QCoreApplication::processEvents();
        QVERIFY(master->isVisible());
    }

    void printRunsThroughTheChosenEmployees()
    {
        auto* w = openPrint();
        platform::RecordingPrinterScope printer;
        choose(w, 1, 2);
        QVERIFY(w->handleFunctionKey(5));
        // Both employees go into one document. Each code is found once, and the company name is
        // also found once, so the two share a single heading.
        QCOMPARE(printer->finishedDocuments(), 1);
        QCOMPARE(printer->textsEqual(codeOf(1)).size(), 1);
        QCOMPARE(printer->textsEqual(codeOf(3)).size(), 1);
        QCOMPARE(printer->textsEqual(QStringLiteral("テスト商事")).size(), 1);
        QVERIFY(!waitingFrame(w)->isVisible());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(w->isVisible());
    }

    // A function key first runs the leave step of the range field it interrupts; when that moved
    // employees, the key has done its work.
    void functionKeyAfterARangeTypedMovesTheRangeFirst()
    {
        auto* w = openPrint();
        platform::RecordingPrinterScope printer;
        auto* end = w->picker()->txtEndNo();
        end->setFocus();
        // Focus arrives through the event loop, so the check is repeated until it does. Without
        // the focus there would be no field to leave, and the first F5 below would not move the
        // range.
        QTRY_VERIFY(end->hasFocus());
        // setText puts the text in without leaving the field, so the range is still pending when
        // the key comes. The lower-case a0003 must still reach up to A0003.
        end->setText(QStringLiteral("a0003"));
        // The key returns true but prints nothing: its leave step has moved A0001 and A0003, and
        // the user gets to see the new choice first.
        QVERIFY(w->handleFunctionKey(5));
        QCOMPARE(w->picker()->rightCount(), qint16(2));
        QVERIFY(printer->pages().isEmpty());
        // Now the leave step has nothing more to move, so the same key goes on to print.
        QVERIFY(w->handleFunctionKey(5));
        QCOMPARE(printer->finishedDocuments(), 1);
    }

    // The queue breaks at the page break of the eighth employee: nothing reaches it as if
    // complete, the window is as before and the failure is reported once.
    void printerFailureDropsTheDocumentAndReports()
    {
        // Adds six employees to the two in service from init, which makes eight. Fewer would not
        // reach the page break at which this printer fails.
        for (int i = 4; i <= 9; ++i)
            addEmployee(codeOf(i));
        auto* w = openPrint();
        auto owned = std::make_unique<BreakingPrinter>();
        // The printer's ownership passes to the platform, so a plain pointer is kept for the
        // checks. It stays valid until cleanup replaces the current printer.
        BreakingPrinter* printer = owned.get();
        platform::setCurrentPrinter(std::move(owned));
        choose(w, 1, w->picker()->leftCount());
        QCOMPARE(w->picker()->rightCount(), qint16(8));
        ScriptedMessages messages;
        messages.expect(kErrorReport);
        w->handleFunctionKey(5);
        QVERIFY(messages.allShown());
        QCOMPARE(printer->finishedDocuments(), 0);
        // The open document must be aborted, not finished: finishing it would send the pages
        // recorded so far as if they were the whole register.
        QCOMPARE(printer->abortedDocuments(), 1);
        QVERIFY(!printer->documentOpen());
        // The log names the window and the handler in which the failure was caught, which is how a
        // reported error is traced to its button.
        QVERIFY2(lastLogLine().contains(QStringLiteral("prtJyugyoin.cmdPrint_Click")), qPrintable(lastLogLine()));
        QVERIFY(!waitingFrame(w)->isVisible());
        QVERIFY(!QApplication::overrideCursor());
    }

    // Two employees with equal values: equal cells merge down the data rows, except the dates.
    void displayGridShowsTheCellsAndMergesEqualValues()
    {
        // Removes the employees of init, so that the two added below are the display's only rows,
        // at rows 2 and 3.
        common::db().execute(QStringLiteral("DELETE FROM JYUGYOIN"));
        const Values shared{{QStringLiteral("SEX"), QStringLiteral("男")},
                            {QStringLiteral("JGIKBN"), QStringLiteral("3")},
                            {QStringLiteral("NYUSYABI"), QStringLiteral("20100401")},
                            {QStringLiteral("KIHONKYU"), QStringLiteral("200000")},
                            {QStringLiteral("KOYOKBN"), QStringLiteral("1")},
                            {QStringLiteral("FUKACODE"), QStringLiteral("9")}};
        addEmployee(codeOf(1), shared + Values{{QStringLiteral("JGIKANA"), QStringLiteral("ヤマダ")},
                                               {QStringLiteral("JGINAME"), QStringLiteral("山田")},
                                               {QStringLiteral("ADD1"), QStringLiteral("東京都")}});
        addEmployee(codeOf(2), shared + Values{{QStringLiteral("JGINAME"), QStringLiteral("佐藤")},
                                               {QStringLiteral("TAISYABI"), QStringLiteral("20231231")},
                                               {QStringLiteral("FAMINUM"), QStringLiteral("2")}});
        // The allowance codes are 1 and 3, with 2 left out on purpose. The grid must show them
        // side by side in columns 18 and 19, so the columns are filled in turn and not by code.
        for (const auto& [line, name] : {QPair<QString, QString>{QStringLiteral("1"), QStringLiteral("皆勤")},
                                         QPair<QString, QString>{QStringLiteral("3"), QStringLiteral("役職")}})
            QVERIFY(addRow(QStringLiteral("SONOTA"), kCid, codeOf(1),
                           {{QStringLiteral("SNTCODE"), line}, {QStringLiteral("SNTNAME"), name},
                            {QStringLiteral("SNTMONEY"), QStringLiteral("5000")}}));
        auto* w = openPrint();
        control<QCheckBox>(w, "chkAll")->click(); // the retired employee too
        choose(w, 1, 2);
        ScriptedMessages none;
        w->handleFunctionKey(2);
        const platform::ListGrid* g = display()->grid();
        QCOMPARE(g->columnCount(), 44);
        // Two header rows and eleven data rows: two employees do not shrink the grid below eleven
        // data rows.
        QCOMPARE(g->rowCount(), 13);
        // A cell made of two values keeps its line break when one is missing: a name without a
        // reading is "\n佐藤" and an address without its second line "東京都\n". That keeps each value
        // on its own line across the rows. Column 36 shows a missing number as 0, whereas the
        // missing amounts in columns 11 and 17 are empty.
        const struct {
            int col;
            QString first;
            QString second;
        } cells[] = {
            {1, QStringLiteral("ヤマダ\n山田"), QStringLiteral("\n佐藤")},
            {2, QStringLiteral("男"), QStringLiteral("男")},
            {5, QStringLiteral("東京都\n"), QStringLiteral("\n")},
            {7, QStringLiteral("パート"), QStringLiteral("パート")},
            {9, QStringLiteral("2010/04/01\n"), QStringLiteral("2010/04/01\n2023/12/31")},
            {10, QStringLiteral("200,000"), QStringLiteral("200,000")},
            {11, QString(), QString()},
            {17, QString(), QString()},
            {18, QStringLiteral("皆勤\n5,000"), QString()},
            {19, QStringLiteral("役職\n5,000"), QString()},
            {20, QString(), QString()},
            {36, QStringLiteral("0"), QStringLiteral("2")},
            {41, QStringLiteral("一般"), QStringLiteral("一般")},
            {42, QStringLiteral("する"), QStringLiteral("する")},
            {43, QStringLiteral("しない"), QStringLiteral("しない")},
        };
        for (const auto& c : cells) {
            QCOMPARE(g->text(2, c.col), c.first);
            QCOMPARE(g->text(3, c.col), c.second);
        }
        QCOMPARE(g->text(4, 0), QString());
        QCOMPARE(g->cellAlignment(2, 10) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(g->cellAlignment(2, 5) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(g->rowHeightTwips(2), 450);
        // Row 12 is the last row and holds no employee; the unused rows get the same height as the
        // filled ones.
        QCOMPARE(g->rowHeightTwips(12), 450);
        // Equal values merge down the data rows; the dates' column never does.
        QCOMPARE(g->mergedBlock(2, 2).height(), 2);
        // Asked from the lower of the two rows, the grid still gives the whole block with a height
        // of 2, not just the part from that row on.
        QCOMPARE(g->mergedBlock(3, 10).height(), 2);
        QCOMPARE(g->mergedBlock(2, 9).height(), 1);
        // Headers: one cell where both rows say the same, two where they differ.
        QCOMPARE(g->mergedBlock(0, 0).height(), 2);
        QCOMPARE(g->mergedBlock(0, 1).height(), 1);
        QCOMPARE(g->mergedBlock(0, 9).height(), 1);
        QCOMPARE(g->text(0, 28), QStringLiteral("厚生年金保険料"));
    }

    // A restored employee may hold any finite figure. Amounts show as the figures they are; an
    // allowance or qualification amount beyond a whole yen of 32 bits is reported and left out.
    void displayOfExtremeStoredFiguresShowsOrReports()
    {
        common::db().execute(QStringLiteral("DELETE FROM JYUGYOIN"));
        // The qualification belongs to the company, so its row has no employee code; the employee
        // below refers to it through SIKACODE 7.
        QVERIFY(addRow(QStringLiteral("SIKAKU"), kCid, QString(),
                       {{QStringLiteral("SIKACODE"), QStringLiteral("7")}, {QStringLiteral("SIKAMONEY"), QStringLiteral("1e300")}}));
        addEmployee(codeOf(1), Values{{QStringLiteral("JGINAME"), QStringLiteral("山田")},
                                      {QStringLiteral("KIHONKYU"), QStringLiteral("1e300")},
                                      {QStringLiteral("HEALTH"), QStringLiteral("-1.7976931348623157e308")},
                                      {QStringLiteral("FAMINUM"), QStringLiteral("-1e17")},
                                      {QStringLiteral("TIMEMONEY"), QStringLiteral("1e-300")},
                                      {QStringLiteral("SIKACODE"), QStringLiteral("7")}});
        QVERIFY(addRow(QStringLiteral("SONOTA"), kCid, codeOf(1),
                       {{QStringLiteral("SNTCODE"), QStringLiteral("1")}, {QStringLiteral("SNTNAME"), QStringLiteral("皆勤")},
                        {QStringLiteral("SNTMONEY"), QStringLiteral("9.3e18")}}));
        auto* w = openPrint();
        choose(w, 1, 1);
        ScriptedMessages boxes;
        // Two reports are due, one for the qualification amount of 1e300 and one for the allowance
        // of 9.3e18. The pay, the insurance and the other extreme figures raise none, since they
        // are shown without being turned into 32-bit amounts.
        boxes.expect(kErrorReport).expect(kErrorReport);
        w->handleFunctionKey(2);
        QVERIFY(boxes.allShown());
        const platform::ListGrid* g = display()->grid();
        QVERIFY(g->text(2, 10).startsWith(QStringLiteral("1,000,000,000")));
        // The allowance's cell is left empty, so no cut-off figure is shown, and the rest of the
        // employee's row is still displayed.
        QCOMPARE(g->text(2, 18), QString());
    }

    void displayGrowsPastElevenEmployeesAndLeavesOutTheDeleted()
    {
        // Ten more employees make thirteen in all; A0002, who has left, is among the candidates
        // only after the tick is clicked away.
        for (int i = 4; i <= 13; ++i)
            addEmployee(codeOf(i));
        auto* w = openPrint();
        control<QCheckBox>(w, "chkAll")->click();
        choose(w, 1, w->picker()->leftCount());
        QCOMPARE(w->picker()->rightCount(), qint16(13));
        // The employee is deleted between the choice and the display. The display must go by the
        // rows it finds in the database, not by the number chosen.
        common::db().execute(QStringLiteral("DELETE FROM JYUGYOIN WHERE JGICODE = ?"), {codeOf(5)});
        w->handleFunctionKey(2);
        const platform::ListGrid* g = display()->grid();
        // Twelve shown: two header rows, twelve data rows.
        QCOMPARE(g->rowCount(), 14);
        QCOMPARE(g->text(5, 0), codeOf(4));
        // A0006 directly follows A0004, so the deleted employee leaves no empty row. The twelfth
        // employee stands in row 13, the last of the fourteen.
        QCOMPARE(g->text(6, 0), codeOf(6));
        QCOMPARE(g->text(13, 0), codeOf(13));
    }

    void lookupsOfTheRegister()
    {
        QVERIFY(addRow(QStringLiteral("FUKAKYU"), kCid, QString(),
                       {{QStringLiteral("FUKACODE"), QStringLiteral("1")}, {QStringLiteral("FUKAMONEY"), QStringLiteral("12000")}}));
        QVERIFY(addRow(QStringLiteral("SIKAKU"), kCid, QString(),
                       {{QStringLiteral("SIKACODE"), QStringLiteral("1")}, {QStringLiteral("SIKAMONEY"), QStringLiteral("2500.5")}}));
        // This lookup returns text for use in a calculation or a further conversion: "12000"
        // without a thousands separator, and "0" when no row has the code.
        QCOMPARE(masters::dspJyugyoin::Get_Fukakyu(QStringLiteral("1")), QStringLiteral("12000"));
        QCOMPARE(masters::dspJyugyoin::Get_Fukakyu(QStringLiteral("2")), QStringLiteral("0"));
        // The amount is rounded half to even, so 2500.5 gives 2500 and not 2501.
        QCOMPARE(masters::dspJyugyoin::Get_Sikaku_Teate(QStringLiteral("1")), 2500);
        QCOMPARE(masters::dspJyugyoin::Get_Sikaku_Teate(QStringLiteral("2")), 0);
        QCOMPARE(masters::dspJyugyoin::Get_Zaiseki(4), QStringLiteral("アルバイト"));
        QCOMPARE(masters::dspJyugyoin::Get_Zaiseki(7), QString());
        // Neither lookup opens the window.
        QVERIFY(!display());
        common::db().execute(QStringLiteral("DROP TABLE FUKAKYU"));
        ScriptedMessages messages;
        messages.expect(kErrorReport);
        // A failed read gives an empty text, which keeps it apart from the "0" of a code that has
        // no row.
        QCOMPARE(masters::dspJyugyoin::Get_Fukakyu(QStringLiteral("1")), QString());
        QVERIFY2(lastLogLine().contains(QStringLiteral("dspJyugyoin.Get_Fukakyu")), qPrintable(lastLogLine()));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included at the end
// of the file; without it the test would not link.
ARDO_QTEST_MAIN(RegisterWindowsTest)
#include "RegisterWindowsTest.moc"
