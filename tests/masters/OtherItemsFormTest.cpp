/*
 * Drives the allowance and deduction list windows the way a user reaches them, from the employee
 * master. openFromMaster fills in the master and opens one of the lists; a test then edits the
 * grid, saves or closes, waits for the window to go, and checks the stored rows, the master's
 * hourly wage or the master itself. In the grid, row 0 holds the headings and entries start at row
 * 1, with the name in column 1, the amount in column 2 and, for allowances, the tick in column 3.
 * The windows are found by name, so they must be registered before the first one is shown.
 */
#include "MastersScene.h"
#include "WindowTestHelpers.h"
#include "support/QTestMain.h"
#include "support/TestDatabase.h"

#include "masters/MastersWindows.h"
#include "masters/mstJyugyoin.h"
#include "masters/mstKojyo.h"
#include "masters/mstTeate.h"
#include "platform/SheetGrid.h"
#include "platform/WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

using namespace masters_test;
using platform::MsgAnswer;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

namespace {

const QString kCid = QStringLiteral("51");

// Gives the rows of employee A0001 as code:name:amount, joined by commas in code order, such as
// "2:社宅:12000". The cast to an integer drops fractions, so 1362.5 would show as 1362; a test about
// fractions has to read the column itself.
QString stored(const QString& table)
{
    // Only the allowances get a fourth part, the flag, as in "3:皆勤:0:0".
    const QString flag = table == QStringLiteral("SONOTA") ? QStringLiteral(" || ':' || KEISANKBN") : QString();
    return readValue(QStringLiteral("SELECT GROUP_CONCAT(SNTCODE || ':' || SNTNAME || ':' || CAST(SNTMONEY AS INTEGER)%1, ',') "
                                    "FROM (SELECT * FROM %2 WHERE CID = ? AND JGICODE = 'A0001' ORDER BY SNTCODE)")
                         .arg(flag, table),
                     {kCid})
        .toString();
}

} // namespace

// Qt Test runs initTestCase once and init and cleanup around each test slot, so every test begins
// with a new database and no windows.
class OtherItemsFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_scene;
    // Becomes null by itself when cleanup destroys the window, so it cannot dangle into the next
    // test.
    QPointer<masters::mstJyugyoin> m_master;

    // The employee master with code A0001 and the given basic pay, opening the named window.
    masters::OtherItemsForm* openFromMaster(const QString& windowName, double basicPay = 0)
    {
        platform::showWindow(QStringLiteral("mstJyugyoin"));
        m_master = platform::windowAs<masters::mstJyugyoin>(QStringLiteral("mstJyugyoin"));
        m_master->activateWindow();
        // Only a warning, because QVERIFY is meant for functions without a result; the callers
        // check the returned form instead.
        if (!QTest::qWaitForWindowActive(m_master))
            qWarning("employee master not active");
        auto* code = textField(m_master, "txtCode");
        // The code is completed when its field is left: "a1" is typed here, the focus moves on to
        // the name, and the list window then shows A0001.
        code->setFocus();
        code->setText(QStringLiteral("a1"));
        textField(m_master, "txtName")->setFocus();
        textField(m_master, "txtName")->setText(QStringLiteral("未登録の人"));
        numberField(m_master, "txtKihonQ")->setValue(basicPay);
        // Every name other than mstTeate opens the deductions.
        if (windowName == QStringLiteral("mstTeate"))
            m_master->cmdTeate_Click();
        else
            m_master->cmdKojyo_Click();
        // Null when the window did not open or is of another class.
        auto* form = qobject_cast<masters::OtherItemsForm*>(platform::existingWindow(windowName));
        if (form) {
            form->activateWindow();
            if (!QTest::qWaitForWindowActive(form))
                qWarning("list window not active");
        }
        return form;
    }

private Q_SLOTS:
    void initTestCase()
    {
        masters::registerWindows();
    }

    void init()
    {
        m_scene = std::make_unique<TestDatabase>();
        m_scene->addCurrentCompany(kCid, QStringLiteral("会社")); // 160 standard hours
    }

    void cleanup()
    {
        // Windows go before the database, so that none is still open when its data disappears.
        platform::destroyAllWindows();
        m_scene.reset();
    }

    void allowancesKeepTheirLinesAndFlagsAndRecomputeTheHourlyWage()
    {
        auto* form = openFromMaster(QStringLiteral("mstTeate"), 160000);
        QVERIFY(form);
        // The master is hidden, not closed, while the list is open; its unsaved entries are needed
        // for the wage afterwards.
        QVERIFY(!m_master->isVisible());
        QCOMPARE(control<QLabel>(form, "lblJgiCode")->text(), QStringLiteral("A0001"));
        QCOMPARE(control<QLabel>(form, "lblJgiName")->text(), QStringLiteral("未登録の人"));
        auto* grid = form->grid();
        QCOMPARE(grid->rowCount(), 9);
        QCOMPARE(grid->text(0, 3), QStringLiteral("時間割賃金の計算対象"));
        grid->setText(1, 1, QStringLiteral("住宅補助"));
        grid->setText(1, 2, QStringLiteral("16000"));
        grid->setChecked(1, 3, true);
        grid->setText(2, 2, QStringLiteral("700")); // no name: dropped
        grid->setChecked(2, 3, true);
        // A name without an amount is kept and stored as 0, unlike the amount without a name in
        // row 2.
        grid->setText(3, 1, QStringLiteral("皆勤"));
        form->handleFunctionKey(1);
        // The window may go only once events have been processed, so the test waits for it.
        QTRY_VERIFY(platform::existingWindow(QStringLiteral("mstTeate")) == nullptr);
        QCOMPARE(stored(QStringLiteral("SONOTA")), QStringLiteral("1:住宅補助:16000:1,3:皆勤:0:0"));
        // (160,000 + 16,000 flagged) / 160 hours; the employee itself is not stored yet.
        QVERIFY(m_master->isVisible());
        QCOMPARE(numberField(m_master, "txtTimeMoney")->value(), 1100.0);
        // The list is saved under the code although no employee row exists for it.
        QCOMPARE(m_scene->count(QStringLiteral("JYUGYOIN")), 0);

        // Stored lines 1 and 3 show in rows 1 and 2 next time.
        m_master->cmdTeate_Click();
        auto* again = qobject_cast<masters::OtherItemsForm*>(platform::existingWindow(QStringLiteral("mstTeate")));
        QVERIFY(again);
        QCOMPARE(again->grid()->text(2, 1), QStringLiteral("皆勤"));
        QVERIFY(again->grid()->isChecked(1, 3));
        QVERIFY(!again->grid()->isChecked(2, 3));
        QCOMPARE(again->grid()->text(3, 1), QString());
    }

    void storedFractionsComeBackAndAreSavedUnchanged()
    {
        // A restored list may hold half a yen; opening and saving with no edit keeps it.
        for (const char* table : {"SONOTA", "SONOTAKOJYO"}) {
            QVERIFY(addRow(QString::fromLatin1(table), kCid, QStringLiteral("A0001"),
                           {{QStringLiteral("SNTCODE"), QStringLiteral("1")}, {QStringLiteral("SNTNAME"), QStringLiteral("端数")},
                            {QStringLiteral("SNTMONEY"), QStringLiteral("1362.5")}}));
        }
        for (const char* window : {"mstTeate", "mstKojyo"}) {
            auto* form = openFromMaster(QString::fromLatin1(window));
            QVERIFY(form);
            form->handleFunctionKey(1);
            QTRY_VERIFY(platform::existingWindow(QString::fromLatin1(window)) == nullptr);
        }
        // Read without the cast that stored() applies, which would hide a lost half yen.
        QCOMPARE(readValue(QStringLiteral("SELECT SNTMONEY FROM SONOTA")).toString(), QStringLiteral("1362.5"));
        QCOMPARE(readValue(QStringLiteral("SELECT SNTMONEY FROM SONOTAKOJYO")).toString(), QStringLiteral("1362.5"));
    }

    void enterOnTheButtonOpensTheListAndEscapeThereDoesNothing()
    {
        platform::showWindow(QStringLiteral("mstJyugyoin"));
        m_master = platform::windowAs<masters::mstJyugyoin>(QStringLiteral("mstJyugyoin"));
        m_master->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_master));
        textField(m_master, "txtCode")->setText(QStringLiteral("A0001"));
        auto* button = control<QPushButton>(m_master, "cmdKojyo");
        button->setFocus();
        // Escape must leave the focus on the button; Return on the same button then opens the list
        // and hides the master.
        QTest::keyClick(button, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key_Return);
        QVERIFY(platform::existingWindow(QStringLiteral("mstKojyo")) != nullptr);
        QVERIFY(!m_master->isVisible());
    }

    void deductionsAlsoRecomputeTheWage()
    {
        auto* form = openFromMaster(QStringLiteral("mstKojyo"), 80000);
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("その他控除の設定 - 会社"));
        // Deductions have five rows and no tick column, hence two columns in place of three.
        QCOMPARE(form->grid()->rowCount(), 5);
        QCOMPARE(form->grid()->columnCount(), 2);
        form->grid()->setText(2, 1, QStringLiteral("社宅"));
        form->grid()->setText(2, 2, QStringLiteral("12000"));
        form->cmdWrite_Click();
        QTRY_VERIFY(platform::existingWindow(QStringLiteral("mstKojyo")) == nullptr);
        QCOMPARE(stored(QStringLiteral("SONOTAKOJYO")), QStringLiteral("2:社宅:12000"));
        // 80,000 / 160 hours = 500: the deduction of 12,000 does not enter the wage.
        QCOMPARE(numberField(m_master, "txtTimeMoney")->value(), 500.0);
    }

    void employeeMasterKeepsItsSizeAfterTheListWindow()
    {
        // Shown again, the master keeps its size: it is not fitted to its contents anew, which
        // would change its width (810 to 830 pixels).
        platform::showWindow(QStringLiteral("mstJyugyoin"));
        auto* master = platform::windowAs<masters::mstJyugyoin>(QStringLiteral("mstJyugyoin"));
        QVERIFY(QTest::qWaitForWindowExposed(master));
        // Noted before the list opens, to be compared once the master has been hidden and shown
        // again.
        const QSize opened = master->size();
        auto* form = openFromMaster(QStringLiteral("mstKojyo"));
        QVERIFY(form);
        form->close();
        QTRY_VERIFY(m_master->isVisible());
        QCOMPARE(m_master->size(), opened);
        // Qt fits a window without a size of its own to its contents at every show. The test
        // screen is too narrow to show it (the window sits at its minimum width), so ask directly.
        QVERIFY(m_master->testAttribute(Qt::WA_Resized));
    }

    void namesAreUpperCasedAndDuplicatesRefusedWhenLeftAndAtSave()
    {
        auto* form = openFromMaster(QStringLiteral("mstTeate"));
        auto* grid = form->grid();
        grid->setText(1, 1, QStringLiteral("ABC"));
        grid->setText(2, 1, QStringLiteral("abc"));
        ScriptedMessages m;
        // The message shows the name in upper case, although "abc" was put in: names are converted
        // before they are compared, so case does not make two names different.
        m.expect(QStringLiteral("同じコード[ ABC ]が既に存在しています。"));
        grid->setActiveCell(2, 1);
        grid->view()->setFocus();
        // Moving down leaves the cell and so starts the check; the refusal keeps the active cell
        // in row 2.
        QTest::keyClick(grid->view(), Qt::Key_Down);
        QVERIFY(m.allShown());
        QCOMPARE(grid->activeRow(), 2);

        // A lower-case duplicate typed and saved without leaving the cell is refused as well.
        grid->setText(2, 1, QString());
        // Row 2 has been emptied, so the only clash left is between row 3 and row 1.
        grid->setActiveCell(3, 1);
        grid->view()->setFocus();
        QTest::keyClick(grid->view(), Qt::Key_A); // the first key opens the cell's editor
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("bc"));
        // Still lower case, since the cell has not been left: the text exists only in the open
        // editor.
        QCOMPARE(editor->text(), QStringLiteral("abc"));
        m.expect(QStringLiteral("同じコード[ ABC ]が既に存在しています。"));
        // The key goes to the editor itself, so the save has to take over the unfinished text
        // before it looks for duplicates.
        QTest::keyClick(editor, Qt::Key_F1);
        QVERIFY(m.allShown());
        QVERIFY(platform::existingWindow(QStringLiteral("mstTeate")) != nullptr);
        // One refused name stops the whole save; not even the valid row 1 is stored.
        QCOMPARE(m_scene->count(QStringLiteral("SONOTA")), 0);
        // The user is sent to the offending cell.
        QCOMPARE(grid->activeRow(), 3);
        QVERIFY(grid->isAncestorOf(QApplication::focusWidget()));
    }

    void deletingARowMovesNamesAmountsAndTicksUp()
    {
        auto* form = openFromMaster(QStringLiteral("mstTeate"));
        auto* grid = form->grid();
        grid->setText(1, 1, QStringLiteral("一"));
        grid->setText(2, 1, QStringLiteral("二"));
        grid->setText(3, 1, QStringLiteral("三"));
        grid->setText(3, 2, QStringLiteral("300"));
        grid->setChecked(3, 3, true);
        // A tick in the last row shows that the rows move up to the very end: it must arrive in
        // row 8 and leave row 9 blank, with the grid still at nine rows.
        grid->setChecked(9, 3, true);
        grid->setActiveCell(2, 1);
        ScriptedMessages m;
        // The answer has to be scripted before the key is sent, because the question comes up
        // while the key is being handled.
        m.expect(QStringLiteral("選択された行を削除してもよろしいですか？"), MsgAnswer::Yes);
        form->handleFunctionKey(3);
        QVERIFY(m.allShown());
        QCOMPARE(grid->text(2, 1), QStringLiteral("三"));
        QCOMPARE(grid->text(2, 2), QStringLiteral("300"));
        QVERIFY(grid->isChecked(2, 3));
        QVERIFY(grid->isChecked(8, 3));
        QVERIFY(!grid->isChecked(9, 3));
        QCOMPARE(grid->rowCount(), 9);
        // The back button now asks; Yes saves.
        m.expect(QStringLiteral("データは変更されています。保存しますか？"), MsgAnswer::Yes);
        form->handleFunctionKey(6);
        QTRY_VERIFY(platform::existingWindow(QStringLiteral("mstTeate")) == nullptr);
        QCOMPARE(stored(QStringLiteral("SONOTA")), QStringLiteral("1:一:0:0,2:三:300:1"));
    }
};

// The class declares Q_OBJECT in a source file, so its generated moc code has to be included
// below, after the class is defined.
ARDO_QTEST_MAIN(OtherItemsFormTest)
#include "OtherItemsFormTest.moc"
