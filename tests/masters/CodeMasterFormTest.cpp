/*
 * Tests the two code list windows, mstSikaku and mstFukakyu, through their shared base: opening,
 * editing in the grid, row deletion, saving and going back. A test first stores rows, then opens a
 * window, which loads them, edits through the grid or key presses, and saves. A successful save
 * closes the window, which the tests see as m_form turning null; a refused or failed one leaves it
 * open. Afterwards the table is read back as one string by storedList() or counted. Rows of a
 * second company show that a save touches only the current one.
 */
#include "MastersScene.h"
#include "WindowTestHelpers.h"
#include "support/GridChecks.h"
#include "support/QTestMain.h"
#include "support/TestDatabase.h"
#include "support/WindowScene.h"

#include "masters/mstFukakyu.h"
#include "masters/mstSikaku.h"
#include "platform/SheetGrid.h"

#include <QLineEdit>
#include <QPointer>
#include <QTableView>

using namespace masters_test;
using platform::MsgAnswer;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

namespace {

const QString kCid = QStringLiteral("51");

// Returns a company's list as code:name:amount entries in code order, joined by commas, such as
// "1::0,B:課長:30000", where the first entry has an empty name. The cast to INTEGER drops fractions,
// so the test on fractions reads the amount column itself.
QString storedList(const QString& table, const QString& cid = kCid)
{
    // Column names start with the first four letters of the table name. Any table other than
    // SIKAKU is taken to be FUKAKYU.
    const QString prefix = table == QStringLiteral("SIKAKU") ? QStringLiteral("SIKA") : QStringLiteral("FUKA");
    return readValue(QStringLiteral("SELECT GROUP_CONCAT(%1CODE || ':' || %1NAME || ':' || CAST(%1MONEY AS INTEGER), ',') FROM "
                                    "(SELECT * FROM %2 WHERE CID = ? ORDER BY %1CODE)")
                         .arg(prefix, table),
                     {cid})
        .toString();
}

} // namespace

class CodeMasterFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_scene;
    // Becomes null by itself when the window is destroyed, which is how the tests notice that it
    // has closed.
    QPointer<masters::CodeMasterForm> m_form;

    // Returns the concrete window, while m_form keeps it as the base type for grid() and
    // cleanup(). It overwrites m_form without deleting an earlier window, so a test that opens two
    // must delete the first.
    template <typename W>
    W* open()
    {
        auto* w = new W;
        m_form = w;
        return testing_support::showActive(w);
    }

    // Needs an open window: after a save that closes it, m_form is null and this must not be
    // called.
    platform::SheetGrid* grid() { return m_form->grid(); }

    // The user moves the active cell down with the arrow key, as leaving a cell does.
    void moveDownFrom(int row, int column)
    {
        // Setting text through the grid does not leave the cell. The key press does, and that is
        // what starts the checks on the cell being left.
        grid()->setActiveCell(row, column);
        grid()->view()->setFocus();
        QTest::keyClick(grid()->view(), Qt::Key_Down);
    }

private Q_SLOTS:
    // No window is opened here, because it loads its list on opening and each test has to store
    // its rows first.
    void init()
    {
        m_scene = std::make_unique<TestDatabase>();
        common::shared().CurrentCid = kCid;
        common::shared().CompanyName = QStringLiteral("会社");
    }

    void cleanup()
    {
        // Most tests have already closed the window by saving; deleting the null pointer then does
        // nothing. Otherwise the window goes before the database.
        delete m_form;
        m_scene.reset();
    }

    void emptyListOpensWithItsDesignRowsAndSavesEmpty()
    {
        QVERIFY(addRow(QStringLiteral("SIKAKU"), QStringLiteral("52"), QString(), {{QStringLiteral("SIKACODE"), QStringLiteral("Z")}}));
        auto* form = open<masters::mstSikaku>();
        QCOMPARE(form->windowTitle(), QStringLiteral("資格マスタ保守 - 会社"));
        // With no stored rows the grid keeps its 30 designed rows. Row 0 is the header, so data
        // starts at row 1.
        QCOMPARE(grid()->rowCount(), 30);
        QCOMPARE(grid()->text(0, 2), QStringLiteral("資格名称"));
        form->handleFunctionKey(1);
        // Waits instead of checking once, since the window may be destroyed only when the event
        // loop runs again.
        QTRY_VERIFY(m_form.isNull());
        QCOMPARE(m_scene->count(QStringLiteral("SIKAKU"), kCid), 0);
        // Saving an empty list clears the current company's rows but must leave code Z of company
        // 52 alone.
        QCOMPARE(m_scene->count(QStringLiteral("SIKAKU"), QStringLiteral("52")), 1);
    }

    // The code column, laid out four and a half digits wide, cut its caption to "コー"; the room
    // comes from the name column, so the window keeps its width.
    void everyHeaderCaptionShowsWholeInTheDesignedWidth()
    {
        // The value is the designed width of the name column in digits, and it also picks the
        // window: 39.11 for mstSikaku, 28.5 for mstFukakyu.
        for (const double nameChars : {39.11, 28.5}) {
            if (nameChars == 39.11)
                open<masters::mstSikaku>();
            else
                open<masters::mstFukakyu>();
            const int zero = grid()->view()->fontMetrics().horizontalAdvance(QLatin1Char('0'));
            int columns = 0;
            for (int c = 1; c <= 3; ++c) {
                QVERIFY2(testing_support::headerCaptionFits(*grid(), c), qPrintable(grid()->text(0, c)));
                columns += grid()->columnWidthPixels(c);
            }
            // Each column is rounded separately, as rounding the sum can differ by a pixel. At 6
            // pixels a digit, 29 + 235 + 62 = 326, while 54.23 × 6 rounds to 325.
            QCOMPARE(columns, qRound(4.87 * zero) + qRound(nameChars * zero) + qRound(10.25 * zero));
            // The next round opens another window, and cleanup() would only find that one.
            delete m_form;
        }
    }

    void storedFractionsComeBackAndAreSavedUnchanged()
    {
        // A restored list may hold half a yen; opening and saving with no edit keeps it.
        QVERIFY(addRow(QStringLiteral("SIKAKU"), kCid, QString(),
                       {{QStringLiteral("SIKACODE"), QStringLiteral("1")}, {QStringLiteral("SIKAMONEY"), QStringLiteral("1362.5")}}));
        QVERIFY(addRow(QStringLiteral("SIKAKU"), kCid, QString(),
                       {{QStringLiteral("SIKACODE"), QStringLiteral("2")}, {QStringLiteral("SIKAMONEY"), QStringLiteral("-0.25")}}));
        auto* form = open<masters::mstSikaku>();
        form->handleFunctionKey(1);
        QTRY_VERIFY(m_form.isNull());
        // Reads the amounts as stored, so a value rounded or cut to whole yen on its way through
        // the grid would show here.
        QCOMPARE(readValue(QStringLiteral("SELECT GROUP_CONCAT(SIKAMONEY, ',') FROM (SELECT * FROM SIKAKU ORDER BY SIKACODE)"))
                     .toString(),
                 QStringLiteral("1362.5,-0.25"));
    }

    void fullListOpensWithOneEmptyRowMore()
    {
        // Codes run from "A" for i = 0 to "T" for i = 19, and land in grid rows 1 to 20.
        for (int i = 0; i < 20; ++i) {
            QVERIFY(addRow(QStringLiteral("FUKAKYU"), kCid, QString(),
                           {{QStringLiteral("FUKACODE"), QString(QChar(u'A' + i))}, {QStringLiteral("FUKAMONEY"), QString::number(i)}}));
        }
        open<masters::mstFukakyu>();
        // The 20 stored rows fill the 20 designed ones, so one more is added to leave room for a
        // new code.
        QCOMPARE(grid()->rowCount(), 21);
        QCOMPARE(grid()->text(20, 1), QStringLiteral("T"));
        QCOMPARE(grid()->text(21, 1), QString());
        QCOMPARE(grid()->text(0, 2), QStringLiteral("職務名称"));
    }

    void leavingACodeCellUpperCasesAndRefusesADuplicate()
    {
        open<masters::mstSikaku>();
        grid()->setText(1, 1, QStringLiteral("A"));
        // Differs from row 1 only in case. Upper-casing has to come before the comparison, or "a"
        // and "A" would pass as two codes.
        grid()->setText(3, 1, QStringLiteral("a"));
        ScriptedMessages m;
        m.expect(QStringLiteral("同じコード[ A ]が既に存在しています。"));
        moveDownFrom(3, 1);
        QVERIFY(m.allShown());
        // The cell keeps the upper-cased text even though the move was refused.
        QCOMPARE(grid()->text(3, 1), QStringLiteral("A"));
        QCOMPARE(grid()->activeRow(), 3); // the move was cancelled
        grid()->setText(3, 1, QStringLiteral("b"));
        moveDownFrom(3, 1);
        QCOMPARE(grid()->text(3, 1), QStringLiteral("B"));
        QCOMPARE(grid()->activeRow(), 4);
    }

    void leavingTheLastTwoRowsAddsARow()
    {
        open<masters::mstFukakyu>();
        moveDownFrom(5, 2);
        QCOMPARE(grid()->rowCount(), 20);
        // Row 19 is the last but one of 20, so leaving it adds a row, while leaving row 5 above
        // did not.
        moveDownFrom(19, 2);
        QCOMPARE(grid()->rowCount(), 21);
    }

    void saveRefusesDuplicatesLeftByAnUnfinishedEdit()
    {
        // The duplicate test runs on saving too, not only when a cell is left: F1 during an edit
        // never stores two rows with one code.
        QVERIFY(addRow(QStringLiteral("SIKAKU"), kCid, QString(),
                       {{QStringLiteral("SIKACODE"), QStringLiteral("A")}, {QStringLiteral("SIKANAME"), QStringLiteral("旧")}}));
        open<masters::mstSikaku>();
        // The user types "a" into row 2's code cell and presses F1 without leaving it.
        grid()->setActiveCell(2, 1);
        grid()->view()->setFocus();
        // Typing on the grid opens an editor that takes the focus, so the next key has to go to
        // that editor.
        QTest::keyClick(grid()->view(), Qt::Key_A);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("a"));
        ScriptedMessages m;
        m.expect(QStringLiteral("同じコード[ A ]が既に存在しています。"));
        // The edit is still open, so the save has to take over its text before testing for
        // duplicates; otherwise it would see row 2 as empty.
        QTest::keyClick(editor, Qt::Key_F1);
        QVERIFY(m.allShown());
        QVERIFY(!m_form.isNull());
        // The stored list is untouched, so the duplicate test comes before anything is written.
        QCOMPARE(storedList(QStringLiteral("SIKAKU")), QStringLiteral("A:旧:0"));
        QCOMPARE(grid()->text(2, 1), QStringLiteral("A"));
        // The user is sent to the offending cell, not left on a button.
        QCOMPARE(grid()->activeRow(), 2);
        QCOMPARE(grid()->activeColumn(), 1);
        QVERIFY(grid()->isAncestorOf(QApplication::focusWidget()));
    }

    void codeCellTakesLettersAndDigitsOnly()
    {
        // The code cell refuses the numeric signs: "-" is never stored as a code.
        open<masters::mstFukakyu>();
        grid()->setActiveCell(1, 1);
        grid()->view()->setFocus();
        // The key opens the editor, but its character is refused, so the editor starts empty.
        QTest::keyClick(grid()->view(), Qt::Key_Minus);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QString());
        QTest::keyClick(editor, Qt::Key_Plus);
        // A digit still gets in after the two refused signs, which shows that the editor filters
        // single characters and does not block input.
        QTest::keyClick(editor, Qt::Key_7);
        QCOMPARE(editor->text(), QStringLiteral("7"));
    }

    void saveRefusesACodeThatIsNotALetterOrDigit()
    {
        // Such a code can come back from the database, stored there by an earlier version.
        for (const char* c : {"1", "-"})
            QVERIFY(addRow(QStringLiteral("SIKAKU"), kCid, QString(), {{QStringLiteral("SIKACODE"), QString::fromLatin1(c)}}));
        auto* form = open<masters::mstSikaku>();
        // The place of "-" depends on how the database sorts it against "1", so the row is looked
        // up instead of assumed.
        const int badRow = grid()->text(1, 1) == QStringLiteral("-") ? 1 : 2;
        ScriptedMessages m;
        m.expect(QStringLiteral("コード[ - ]は英数字で入力してください。"));
        form->handleFunctionKey(1);
        QVERIFY(m.allShown());
        // Lets a pending close take effect, so that the check for an open window below means
        // something.
        QCoreApplication::processEvents();
        QVERIFY(!m_form.isNull());
        QCOMPARE(grid()->activeRow(), badRow);
        QCOMPARE(grid()->activeColumn(), 1);
        QVERIFY(grid()->isAncestorOf(QApplication::focusWidget()));
        // With a valid code in its place the same window can be saved, so a refusal does not leave
        // it stuck.
        grid()->setText(badRow, 1, QStringLiteral("2"));
        form->handleFunctionKey(1);
        QTRY_VERIFY(m_form.isNull());
        QCOMPARE(storedList(QStringLiteral("SIKAKU")), QStringLiteral("1::0,2::0"));
    }

    void saveUpperCasesCodesAndReplacesTheWholeList()
    {
        // X is in the old list only and Y belongs to another company. The save must remove the
        // first and keep the second.
        QVERIFY(addRow(QStringLiteral("FUKAKYU"), kCid, QString(), {{QStringLiteral("FUKACODE"), QStringLiteral("X")}}));
        QVERIFY(addRow(QStringLiteral("FUKAKYU"), QStringLiteral("52"), QString(), {{QStringLiteral("FUKACODE"), QStringLiteral("Y")}}));
        auto* form = open<masters::mstFukakyu>();
        grid()->setText(1, 1, QString());                  // X removed
        grid()->setText(2, 1, QStringLiteral("b"));        // lower case, never left
        grid()->setText(2, 2, QStringLiteral("課長"));
        grid()->setText(2, 3, QStringLiteral("30000"));
        grid()->setText(3, 2, QStringLiteral("名前だけ"));  // no code: dropped
        grid()->setText(3, 3, QStringLiteral("500"));
        grid()->setText(4, 1, QStringLiteral("1"));        // code only: empty name, amount 0
        form->cmdWrite_Click();
        QTRY_VERIFY(m_form.isNull());
        // Entries come in code order, so the code from row 4 stands before B from row 2. Row 3 has
        // a name and an amount but no code and is not stored.
        QCOMPARE(storedList(QStringLiteral("FUKAKYU")), QStringLiteral("1::0,B:課長:30000"));
        QCOMPARE(storedList(QStringLiteral("FUKAKYU"), QStringLiteral("52")), QStringLiteral("Y::0"));
    }

    void failingWriterKeepsTheOldListAndTheWindow()
    {
        QVERIFY(addRow(QStringLiteral("SIKAKU"), kCid, QString(),
                       {{QStringLiteral("SIKACODE"), QStringLiteral("1")}, {QStringLiteral("SIKANAME"), QStringLiteral("旧")}}));
        auto* form = open<masters::mstSikaku>();
        grid()->setText(1, 2, QStringLiteral("新"));
        // Set after addRow(), whose own insert into the table would otherwise be made to fail too.
        failOn(QStringLiteral("INSERT"), QStringLiteral("SIKAKU"));
        ScriptedMessages m;
        m.expect(kErrorReport);
        form->cmdWrite_Click();
        QVERIFY(m.allShown());
        QCoreApplication::processEvents();
        QVERIFY(!m_form.isNull());
        // The old row is still there, so whatever the save did before the failing insert has been
        // undone. The grid keeps the edited name, and the user can try again.
        QCOMPARE(storedList(QStringLiteral("SIKAKU")), QStringLiteral("1:旧:0"));
        QCOMPARE(grid()->text(1, 2), QStringLiteral("新"));
    }

    void deletingARowMovesTheRowsBelowUp()
    {
        for (const char* c : {"1", "2", "3"})
            QVERIFY(addRow(QStringLiteral("SIKAKU"), kCid, QString(), {{QStringLiteral("SIKACODE"), QString::fromLatin1(c)}}));
        auto* form = open<masters::mstSikaku>();
        grid()->setActiveCell(2, 2);
        ScriptedMessages m;
        // Answering No must leave both the rows and the changed flag as they were.
        m.expect(QStringLiteral("選択された行を削除してもよろしいですか？"), MsgAnswer::No);
        form->handleFunctionKey(3);
        QCOMPARE(grid()->text(2, 1), QStringLiteral("2"));
        QVERIFY(!form->dataChanged());
        m.expect(QStringLiteral("選択された行を削除してもよろしいですか？"), MsgAnswer::Yes);
        form->handleFunctionKey(3);
        QVERIFY(m.allShown());
        QCOMPARE(grid()->text(1, 1), QStringLiteral("1"));
        // Row 3 has moved up into the place of the deleted row 2, and the grid still has its 30
        // rows, with an empty one at the end.
        QCOMPARE(grid()->text(2, 1), QStringLiteral("3"));
        QCOMPARE(grid()->text(3, 1), QString());
        QCOMPARE(grid()->rowCount(), 30);
        QVERIFY(form->dataChanged());
        // The deletion so far exists in the grid alone. Leaving with No further down therefore
        // still finds three stored rows.
        QCOMPARE(m_scene->count(QStringLiteral("SIKAKU"), kCid), 3); // only the save stores it

        // Going back after the deletion asks; Cancel stays, No leaves without saving.
        m.expect(QStringLiteral("データは変更されています。保存しますか？"), MsgAnswer::Cancel);
        form->handleFunctionKey(6);
        QVERIFY(!m_form.isNull());
        m.expect(QStringLiteral("データは変更されています。保存しますか？"), MsgAnswer::No);
        form->handleFunctionKey(6);
        QTRY_VERIFY(m_form.isNull());
        QCOMPARE(m_scene->count(QStringLiteral("SIKAKU"), kCid), 3);
    }

    void yesAtTheBackQuestionSaves()
    {
        auto* form = open<masters::mstFukakyu>();
        grid()->setActiveCell(1, 1);
        grid()->view()->setFocus();
        QTest::keyClick(grid()->view(), Qt::Key_K);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("k"));
        // Return closes the editor and hands its text to the grid. The changed flag may follow a
        // little later, so the next line waits for it.
        QTest::keyClick(editor, Qt::Key_Return); // the edit ends with a change
        QTRY_VERIFY(form->dataChanged());
        ScriptedMessages m;
        m.expect(QStringLiteral("保存しますか？"), MsgAnswer::Yes);
        form->handleFunctionKey(6);
        QTRY_VERIFY(m_form.isNull());
        // The code was typed as "k" and is stored as "K", so saving by way of the back question
        // upper-cases codes too.
        QCOMPARE(storedList(QStringLiteral("FUKAKYU")), QStringLiteral("K::0"));
    }
};

ARDO_QTEST_MAIN(CodeMasterFormTest)
#include "CodeMasterFormTest.moc"
