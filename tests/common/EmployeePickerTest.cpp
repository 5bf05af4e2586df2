/*
 * Drives an employee picker inside a real window with mouse clicks, key presses and focus changes,
 * then checks that its two grids agree with the tables behind them. A test first puts rows into
 * JYUGYOIN, then has read_data fill FGLTMP, the candidates on the left; FGRTMP holds the chosen
 * employees on the right. A button click or a typed code range moves rows from one table to the
 * other and the grids are filled again. Widget, helpers and triggers share the connection behind
 * common::db(), so the helpers can read the outcome straight from the tables. The order matters:
 * employees inserted after a load stay out of the grids until the next one.
 */
#include "support/QTestMain.h"
#include "support/TestDatabase.h"

#include "common/EmployeePicker.h"
#include "common/Log.h"
#include "common/SharedState.h"
#include "platform/Database.h"
#include "platform/FormBase.h"
#include "platform/ListGrid.h"
#include "platform/TextField.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using common::EmployeePicker;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

namespace {

// The company the tests work in. init() registers it and makes it current, and addEmployee() uses
// it unless told otherwise.
const QString kCid = QStringLiteral("51");
// Gives the code first and the name second, the order of the two grid columns. The placeholder is
// bound to kCid by load().
const QString kCandidates = QStringLiteral("SELECT JGICODE, JGINAME FROM JYUGYOIN WHERE CID = ? ORDER BY JGICODE");

// A failed QVERIFY in a helper marks the test as failed but by default returns from the helper
// alone, so the calling test still runs on.
void addEmployee(const QString& code, const QString& name, const QString& cid = kCid)
{
    QVERIFY(common::db().execute(QStringLiteral("INSERT INTO JYUGYOIN (CID, JGICODE, JGINAME) VALUES (?, ?, ?)"),
                                 {cid, code, name}));
}

// codeOf(7) gives "A0007". The zero padding makes text order equal number order up to 9999; a
// fifth digit would break that, as "A10000" sorts before "A9999".
QString codeOf(int n)
{
    return QStringLiteral("A%1").arg(n, 4, 10, QLatin1Char('0'));
}

// Reads the table itself rather than the grid, sorted so that a comparison does not depend on
// insertion order. Without a result set the list is empty, just as for an empty table. The name is
// pasted into the statement, so pass literals.
QStringList codes(const QString& table)
{
    QStringList out;
    auto rs = common::db().query(QStringLiteral("SELECT TMPCODE FROM ") + table + QStringLiteral(" ORDER BY TMPCODE"));
    while (rs && rs->next())
        out << rs->value(0).toString();
    return out;
}

// Starts at row 1 because row 0 holds the column captions. Blank filler rows come back as empty
// strings if count reaches past the filled ones.
QStringList gridCodes(const platform::ListGrid& grid, int count)
{
    QStringList out;
    for (int r = 1; r <= count; ++r)
        out << grid.text(r, 0);
    return out;
}

// A print window carrying the picker, with a field after it to take the focus.
class PrintWindow : public platform::FormBase {
public:
    // Both children get this window as their parent, so Qt deletes them with it and the two member
    // pointers own nothing.
    PrintWindow()
    {
        auto* layout = new QVBoxLayout(this);
        // The first argument comes back as the prefix of log entries, for example
        // "prtJyugyoin.cmdTORIGHT_Click", which the failure tests look for.
        picker = new EmployeePicker(QStringLiteral("prtJyugyoin"), EmployeePicker::RangeInput::EmployeeCode, this);
        other = new platform::TextField(this);
        layout->addWidget(picker);
        layout->addWidget(other);
    }
    EmployeePicker* picker;
    platform::TextField* other;
};

} // namespace

// Holds one database and one window per test function; init() builds them and cleanup() destroys
// them. The short accessors dereference m_window, so they are valid only between those two calls.
class EmployeePickerTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<PrintWindow> m_window;

    EmployeePicker* picker() { return m_window->picker; }
    platform::ListGrid* left() { return picker()->gdLeft(); }
    platform::ListGrid* right() { return picker()->gdRight(); }

    // Inserts A0001 up to the given number and loads them, so that grid row n shows codeOf(n).
    // With 0 the picker loads an empty list.
    void open(int employees)
    {
        for (int n = 1; n <= employees; ++n)
            addEmployee(codeOf(n), QStringLiteral("社員%1").arg(n));
        load();
    }

    // Starts the picker afresh: employees already chosen return to the left list, as both tables
    // are rebuilt from the query.
    void load() { QVERIFY(picker()->read_data(kCandidates, {kCid})); }

    // The current cell is set first as the fixed end of the selection, then the other end is
    // stretched to its row. The first row may be the larger one: selectLeft(4, 2) selects upwards.
    void selectLeft(int from, int to)
    {
        left()->setCurrentCell(from, 0);
        left()->setSelectionEnd(to, 0);
    }

    // Types a range and leaves the end field, as the user does.
    void range(const QString& start, const QString& end)
    {
        picker()->txtStartNo()->setText(start);
        // The end field must hold the focus before it can lose it. Handing the focus on to the
        // other field below is what sets off the range move.
        picker()->txtEndNo()->setFocus();
        picker()->txtEndNo()->setText(end);
        m_window->other->setFocus();
        // Lets events still queued by the focus change run before the caller looks at the result.
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void init()
    {
        // The database, the company and the current company id are in place before the window, and
        // with it the picker, is built.
        m_db = std::make_unique<TestDatabase>();
        m_db->addCompany(kCid, QStringLiteral("テスト商事"));
        common::shared().CurrentCid = kCid;
        m_window = std::make_unique<PrintWindow>();
        m_window->show();
        // Waits for an active window, not merely a visible one, because widgets receive keyboard
        // focus only in the active window and the range tests depend on focus changes.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanup()
    {
        // Takes things down in the reverse order of init(), so the picker is gone before the
        // database it works on.
        m_window.reset();
        m_db.reset();
    }

    // The captions of the range line as a window gives them, in reading order on one line, an
    // empty one not shown; the picker's own are "～" between the fields and "まで" after them.
    void rangeCaptionsStandAroundTheFields()
    {
        platform::FormBase custom;
        auto* layout = new QVBoxLayout(&custom);
        // The three captions stand before, between and after the fields. The last is empty here,
        // while the picker of the shared window is built without captions and so shows its
        // defaults.
        auto* own = new EmployeePicker(QStringLiteral("PrtGensen"), EmployeePicker::RangeInput::EmployeeCode, &custom,
                                       {QStringLiteral("年　　従業員番号"), QStringLiteral("から従業員番号"), QString()});
        layout->addWidget(own);
        custom.show();
        QVERIFY(QTest::qWaitForWindowExposed(&custom));
        const struct {
            EmployeePicker* picker;
            QString before, between, after;
        } cases[] = {
            {picker(), QString(), QStringLiteral("～"), QStringLiteral("まで")},
            {own, QStringLiteral("年　　従業員番号"), QStringLiteral("から従業員番号"), QString()},
        };
        for (const auto& c : cases) {
            // The labels have no accessor and are found by object name, so renaming them in the
            // widget makes the null check below fail.
            auto* before = c.picker->findChild<QLabel*>(QStringLiteral("lblRangeBefore"));
            auto* between = c.picker->findChild<QLabel*>(QStringLiteral("lblRangeBetween"));
            auto* after = c.picker->findChild<QLabel*>(QStringLiteral("lblRangeAfter"));
            QVERIFY(before && between && after);
            QCOMPARE(before->text(), c.before);
            QCOMPARE(between->text(), c.between);
            QCOMPARE(after->text(), c.after);
            QList<QWidget*> line;
            for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(c.picker->txtStartNo()),
                               static_cast<QWidget*>(between), static_cast<QWidget*>(c.picker->txtEndNo()),
                               static_cast<QWidget*>(after)}) {
                // Only the outer captions may be hidden, and only when empty. For the default
                // picker that is the one before the fields, for the custom one the one after them;
                // both fields and the middle caption must be visible in either case.
                QCOMPARE(w->isVisible(), !(w == before && c.before.isEmpty()) && !(w == after && c.after.isEmpty()));
                if (w->isVisible())
                    line << w;
            }
            // Hidden widgets were left out of the list, so each pair here is a pair of true
            // neighbours. They must not overlap, and their vertical centres must match that of the
            // first.
            for (qsizetype i = 1; i < line.size(); ++i) {
                QVERIFY(line[i - 1]->geometry().right() < line[i]->geometry().left());
                QCOMPARE(line[i]->geometry().center().y(), line[0]->geometry().center().y());
            }
        }
    }

    void opensWithEveryCandidateLeftAndNobodyChosen()
    {
        addEmployee(QStringLiteral("A0001"), QStringLiteral("山田"));
        // Belongs to company 52, so the CID condition of the query must keep it out of the list.
        addEmployee(QStringLiteral("B0001"), QStringLiteral("他社"), QStringLiteral("52"));
        // Whatever an earlier run left in the tables is discarded.
        QVERIFY(common::db().execute(QStringLiteral("INSERT INTO FGRTMP (TMPCODE, TMPNAME) VALUES ('Z9999', 'x')")));
        load();
        QCOMPARE(picker()->leftCount(), qint32(1));
        QCOMPARE(picker()->rightCount(), qint32(0));
        QCOMPARE(codes(QStringLiteral("FGLTMP")), QStringList{QStringLiteral("A0001")});
        QCOMPARE(codes(QStringLiteral("FGRTMP")), QStringList{});
        QVERIFY(!picker()->cmdTORIGHT()->isEnabled());
        QVERIFY(!picker()->cmdTOLEFT()->isEnabled());
        // One caption row and 23 others: the grid keeps 24 rows even with a single employee or
        // none.
        QCOMPARE(left()->rowCount(), 24);
        QCOMPARE(right()->rowCount(), 24);
        QCOMPARE(left()->text(0, 0), QStringLiteral(" 従業員番号"));
        QCOMPARE(left()->text(0, 1), QStringLiteral("　　　　　　　　氏     名"));
        QCOMPARE(right()->text(0, 0), QStringLiteral(" 従業員番号"));
        QCOMPARE(left()->text(1, 1), QStringLiteral("山田"));
        QCOMPARE(left()->columnWidthTwips(0), 1100);
        QCOMPARE(left()->columnWidthTwips(1), 3100);
        QCOMPARE(left()->columnAlignment(1), Qt::AlignLeft | Qt::AlignBottom);
        QVERIFY(picker()->chosen().isEmpty());
    }

    // Three employees fill rows 1 to 3. What counts is the upper row of the selection, whichever
    // end was set first: 10 to 2 starts at row 2 and enables the button, 5 to 9 starts below the
    // last filled row and does not. Row 0 is the header, and in an empty list even row 1 is blank.
    void buttonIsEnabledOnlyByASelectionStartingOnAFilledRow_data()
    {
        QTest::addColumn<int>("employees");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("a filled row") << 3 << 2 << 2 << true;
        QTest::newRow("filled down into the blank rows") << 3 << 3 << 10 << true;
        QTest::newRow("blank rows up to a filled one") << 3 << 10 << 2 << true;
        QTest::newRow("only blank rows") << 3 << 5 << 9 << false;
        QTest::newRow("the header row") << 3 << 0 << 0 << false;
        QTest::newRow("empty list") << 0 << 1 << 1 << false;
    }

    void buttonIsEnabledOnlyByASelectionStartingOnAFilledRow()
    {
        QFETCH(int, employees);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, enabled);
        open(employees);
        selectLeft(from, to);
        QCOMPARE(picker()->cmdTORIGHT()->isEnabled(), enabled);
    }

    void userClickEnablesTheButtonOfItsGrid()
    {
        open(3);
        // The click goes to the viewport, since an item view receives its mouse events there, and
        // it lands in the name column to show that the code column need not be the one clicked.
        QTest::mouseClick(left()->viewport(), Qt::LeftButton, {}, left()->cellRect(2, 1).center());
        QVERIFY(picker()->cmdTORIGHT()->isEnabled());
        QVERIFY(!picker()->cmdTOLEFT()->isEnabled());
        QTest::mouseClick(right()->viewport(), Qt::LeftButton, {}, right()->cellRect(1, 1).center());
        QVERIFY(!picker()->cmdTOLEFT()->isEnabled()); // the chosen list is empty
    }

    void movingSeveralRowsKeepsBothListsInCodeOrder()
    {
        open(5);
        // Selected from the bottom up, so that rows 2 to 4 must move although the start row is the
        // larger number.
        selectLeft(4, 2);
        QTest::mouseClick(picker()->cmdTORIGHT(), Qt::LeftButton);
        QCOMPARE(picker()->leftCount(), qint32(2));
        QCOMPARE(picker()->rightCount(), qint32(3));
        QCOMPARE(gridCodes(*left(), 2), (QStringList{codeOf(1), codeOf(5)}));
        QCOMPARE(gridCodes(*right(), 3), (QStringList{codeOf(2), codeOf(3), codeOf(4)}));
        QCOMPARE(codes(QStringLiteral("FGRTMP")), (QStringList{codeOf(2), codeOf(3), codeOf(4)}));
        // Two employees remain on the left, so the third row must have been blanked by the refill.
        QCOMPARE(left()->text(3, 0), QString());
        QVERIFY(!picker()->cmdTORIGHT()->isEnabled());
        QVERIFY(!picker()->cmdTOLEFT()->isEnabled());
        // After a move both grids stand on the header row, which is why both buttons are disabled
        // until something is selected again.
        QCOMPARE(left()->currentRow(), 0);
        QCOMPARE(right()->currentRow(), 0);

        // Back again: the moved row takes its place in code order.
        right()->setCurrentCell(2, 0);
        QVERIFY(picker()->cmdTOLEFT()->isEnabled());
        QTest::mouseClick(picker()->cmdTOLEFT(), Qt::LeftButton);
        QCOMPARE(gridCodes(*left(), picker()->leftCount()), (QStringList{codeOf(1), codeOf(3), codeOf(5)}));
        QCOMPARE(gridCodes(*right(), picker()->rightCount()), (QStringList{codeOf(2), codeOf(4)}));
        // The chosen list is now A0002 and A0004, so index 1 is employee 4, with the name carried
        // along through two tables.
        const QList<common::PickedEmployee> chosen = picker()->chosen();
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(chosen.at(1).code, codeOf(4));
        QCOMPARE(chosen.at(1).name, QStringLiteral("社員4"));
    }

    void selectionIntoTheBlankRowsMovesOnlyFilledRows()
    {
        open(3);
        selectLeft(2, 20);
        // The move is called directly, without the click handler that refills the grids. The last
        // argument is the number of filled rows and cuts the selection 2 to 20 down to rows 2 and
        // 3.
        QVERIFY(common::MovePickRows(*left(), QStringLiteral("FGLTMP"), QStringLiteral("FGRTMP"), picker()->leftCount()));
        QCOMPARE(codes(QStringLiteral("FGRTMP")), (QStringList{codeOf(2), codeOf(3)}));
        QCOMPARE(codes(QStringLiteral("FGLTMP")), QStringList{codeOf(1)});
        // The grid is not refilled by the move itself.
        QCOMPARE(left()->text(2, 0), codeOf(2));
    }

    void aSelectionBeyondTheCountMovesNothing()
    {
        open(3);
        selectLeft(5, 9);
        // Rows 5 to 9 lie wholly below the three filled ones. Having nothing to move counts as
        // success, hence true.
        QVERIFY(common::MovePickRows(*left(), QStringLiteral("FGLTMP"), QStringLiteral("FGRTMP"), picker()->leftCount()));
        QCOMPARE(codes(QStringLiteral("FGRTMP")), QStringList{});
        // Nor does the header row take part.
        selectLeft(0, 0);
        QVERIFY(common::MovePickRows(*left(), QStringLiteral("FGLTMP"), QStringLiteral("FGRTMP"), picker()->leftCount()));
        QCOMPARE(codes(QStringLiteral("FGRTMP")), QStringList{});
    }

    void movingEveryCandidateLeavesTheHeaderAndBlankRows()
    {
        open(4);
        selectLeft(1, 4);
        QTest::mouseClick(picker()->cmdTORIGHT(), Qt::LeftButton);
        QCOMPARE(picker()->leftCount(), qint32(0));
        QCOMPARE(left()->rowCount(), 24);
        QCOMPARE(left()->text(0, 0), QStringLiteral(" 従業員番号"));
        for (int r = 1; r < 24; ++r)
            QCOMPARE(left()->text(r, 0), QString());
    }

    // A move stops at the first row the database refuses, and nothing of it may stay done: no
    // employee may end up in both lists or in neither.
    void aRefusedMoveLeavesBothListsAsTheyWere_data()
    {
        // One trigger breaks the insert half of a move, the other the delete half. Both refuse
        // A0004, the fourth of five selected, so the refused row has neighbours on both sides
        // within the same move.
        QTest::addColumn<QString>("trigger");
        QTest::newRow("insert into the chosen list refused")
            << QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON FGRTMP WHEN NEW.TMPCODE = 'A0004' "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        QTest::newRow("delete from the candidates refused")
            << QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON FGLTMP WHEN OLD.TMPCODE = 'A0004' "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }

    void aRefusedMoveLeavesBothListsAsTheyWere()
    {
        QFETCH(QString, trigger);
        open(5);
        QVERIFY(common::db().execute(trigger));
        selectLeft(1, 5);
        ScriptedMessages messages;
        // The message has to be announced before the click that brings it up.
        messages.expect(QStringLiteral("エラーが発生しました"));
        QTest::mouseClick(picker()->cmdTORIGHT(), Qt::LeftButton);
        QVERIFY(messages.allShown());
        const QStringList& lines = common::logState().LogLines;
        const int newest = common::logState().LogIndex;
        // LogIndex counts from 1 while the list counts from 0, so the newest entry is at LogIndex
        // - 1 and an index of 0 would mean that nothing was logged.
        QVERIFY(newest >= 1);
        QVERIFY2(lines.at(newest - 1).contains(QStringLiteral("prtJyugyoin.cmdTORIGHT_Click")),
                 qPrintable(lines.at(newest - 1)));
        // The failed move must close its transaction; one left open would take in the statements
        // that follow.
        QVERIFY(!common::db().inTransaction());
        const QStringList all{codeOf(1), codeOf(2), codeOf(3), codeOf(4), codeOf(5)};
        QCOMPARE(codes(QStringLiteral("FGLTMP")), all);
        QCOMPARE(codes(QStringLiteral("FGRTMP")), QStringList{});
        QCOMPARE(gridCodes(*left(), picker()->leftCount()), all);
        QCOMPARE(picker()->rightCount(), qint32(0));
        // The next move goes through once the database takes it.
        QVERIFY(common::db().execute(QStringLiteral("DROP TRIGGER refuse")));
        selectLeft(1, 5);
        QTest::mouseClick(picker()->cmdTORIGHT(), Qt::LeftButton);
        QCOMPARE(codes(QStringLiteral("FGRTMP")), all);
        QCOMPARE(codes(QStringLiteral("FGLTMP")), QStringList{});
    }

    // Thousands of rows move in blocks; the largest block and the short last one must move each
    // selected employee exactly once and no other.
    void aLongSelectionMovesEachSelectedEmployeeOnce()
    {
        const int employees = 4200;
        // A single transaction around the inserts spares a commit for each of the thousands of
        // rows.
        QVERIFY(common::db().beginTrans());
        for (int n = 1; n <= employees; ++n)
            addEmployee(codeOf(n), QStringLiteral("社員%1").arg(n));
        QVERIFY(common::db().commitTrans());
        load();
        // Leaves out the first and the last employee, so 4198 of 4200 move and a block reaching
        // one row too far at either end would show.
        selectLeft(2, employees - 1);
        QTest::mouseClick(picker()->cmdTORIGHT(), Qt::LeftButton);
        QStringList moved;
        for (int n = 2; n < employees; ++n)
            moved << codeOf(n);
        QCOMPARE(codes(QStringLiteral("FGRTMP")), moved);
        QCOMPARE(codes(QStringLiteral("FGLTMP")), (QStringList{codeOf(1), codeOf(employees)}));
        QCOMPARE(picker()->rightCount(), qint32(employees - 2));
        // The right list begins with employee 2, so its row 4198 holds employee 4199.
        QCOMPARE(right()->text(employees - 2, 1), QStringLiteral("社員%1").arg(employees - 1));
        QCOMPARE(gridCodes(*left(), picker()->leftCount()), (QStringList{codeOf(1), codeOf(employees)}));
    }

    // More employees than a 16-bit count holds: a count that wrapped below zero would find no
    // rows and move nobody, without a word. Every one of them is counted, found and moved.
    void aRangeOverMoreThan32767EmployeesMovesThemAll()
    {
        const int employees = 33000;
        // Five digits without a letter keep text order equal to number order up to 33000, which
        // codeOf() cannot do, and still fit the five characters of the range fields.
        const auto numbered = [](int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); };
        QVERIFY(common::db().beginTrans());
        for (int n = 1; n <= employees; ++n)
            addEmployee(numbered(n), QStringLiteral("社員%1").arg(n));
        QVERIFY(common::db().commitTrans());
        load();
        QCOMPARE(picker()->leftCount(), qint32(employees));
        QCOMPARE(left()->text(employees, 0), numbered(employees));

        // Moves 32999 employees, so the count on the right passes 32767 as well. In a signed
        // 16-bit number 33000 would turn into -32536.
        range(numbered(2), numbered(employees));
        QCOMPARE(picker()->rightCount(), qint32(employees - 1));
        QCOMPARE(picker()->leftCount(), qint32(1));
        QCOMPARE(m_db->count(QStringLiteral("FGRTMP")), employees - 1);
        QCOMPARE(codes(QStringLiteral("FGLTMP")), QStringList{numbered(1)});
        QCOMPARE(right()->text(employees - 1, 0), numbered(employees));
        const QList<common::PickedEmployee> chosen = picker()->chosen();
        QCOMPARE(chosen.size(), employees - 1);
        QCOMPARE(chosen.last().name, QStringLiteral("社員%1").arg(employees));

        // And back again, every row of the chosen list.
        right()->setCurrentCell(1, 0);
        right()->setSelectionEnd(employees - 1, 0);
        QVERIFY(picker()->cmdTOLEFT()->isEnabled());
        QTest::mouseClick(picker()->cmdTOLEFT(), Qt::LeftButton);
        QCOMPARE(picker()->leftCount(), qint32(employees));
        QCOMPARE(picker()->rightCount(), qint32(0));
    }

    void longListsGrowTheGridAndAShortFillShrinksIt()
    {
        open(30);
        QCOMPARE(picker()->leftCount(), qint32(30));
        // 30 employees plus the header row need 31 rows, more than the usual 24. After the
        // deletion 6 would do, but the grid goes back to 24 and not below.
        QCOMPARE(left()->rowCount(), 31);
        QCOMPARE(left()->text(30, 0), codeOf(30));
        // Changes the source table alone; the grids and the picker tables follow with the next
        // load.
        QVERIFY(common::db().execute(QStringLiteral("DELETE FROM JYUGYOIN WHERE JGICODE > ?"), {codeOf(5)}));
        load();
        QCOMPARE(picker()->leftCount(), qint32(5));
        QCOMPARE(left()->rowCount(), 24);
        QCOMPARE(left()->text(6, 0), QString());
    }

    // The bounds need not be candidates: A0001 to A0004 takes A0001 and A0002 although A0004 does
    // not exist. The two empty fields differ: an empty start means from the beginning, whereas an
    // empty end means no range at all and not up to the last employee.
    void rangeOfCodes_data()
    {
        QTest::addColumn<QStringList>("candidates");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("chosen");
        const QStringList three{QStringLiteral("A0001"), QStringLiteral("A0002"), QStringLiteral("A0005")};
        QTest::newRow("range between candidates moves what lies in it")
            << three << QStringLiteral("A0001") << QStringLiteral("A0004") << QStringList{QStringLiteral("A0001"), QStringLiteral("A0002")};
        QTest::newRow("range that holds no candidate moves nothing")
            << QStringList{QStringLiteral("A0001"), QStringLiteral("A0005")} << QStringLiteral("A0002") << QStringLiteral("A0003")
            << QStringList{};
        QTest::newRow("empty start begins at the first candidate")
            << three << QString() << QStringLiteral("A0002") << QStringList{QStringLiteral("A0001"), QStringLiteral("A0002")};
        QTest::newRow("empty end does nothing") << three << QStringLiteral("A0001") << QString() << QStringList{};
        QTest::newRow("lower-case end is upper-cased") << three << QStringLiteral("A0002") << QStringLiteral("a0005")
                                                       << QStringList{QStringLiteral("A0002"), QStringLiteral("A0005")};
    }

    void rangeOfCodes()
    {
        QFETCH(QStringList, candidates);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, chosen);
        for (const QString& code : candidates)
            addEmployee(code, QStringLiteral("名前") + code);
        load();
        range(start, end);
        // The table is checked first and the grid after it, so a move that reached the table
        // without a refill of the grid would be noticed.
        QCOMPARE(codes(QStringLiteral("FGRTMP")), chosen);
        QCOMPARE(gridCodes(*right(), picker()->rightCount()), chosen);
        QCOMPARE(picker()->txtEndNo()->text(), end.toUpper()); // both fields keep their texts
        QCOMPARE(picker()->txtStartNo()->text(), start);
    }

    void rangeStartAfterEndIsRefused()
    {
        open(5);
        ScriptedMessages messages;
        messages.expect(QStringLiteral("従業員番号の入力に誤りがあります。　再入力して下さい。"));
        range(QStringLiteral("A0005"), QStringLiteral("A0003"));
        QVERIFY(messages.allShown());
        QCOMPARE(messages.shown().at(0).title, QStringLiteral("ポルカン給与"));
        QCOMPARE(messages.shown().at(0).icon, platform::MsgIcon::Exclamation);
        // The range helper had passed the focus to the other field, so the picker must have taken
        // it back for the user to correct the entry.
        QCOMPARE(QApplication::focusWidget(), picker()->txtEndNo());
        QCOMPARE(picker()->rightCount(), qint32(0));
    }

    void rangeAlreadyMovedMovesNothingMore()
    {
        open(5);
        range(QStringLiteral("A0002"), QStringLiteral("A0003"));
        QCOMPARE(picker()->rightCount(), qint32(2));
        // The same range finds its employees already gone from the left list. That is no input
        // error: no message is expected, and nobody is added a second time.
        range(QStringLiteral("A0002"), QStringLiteral("A0003"));
        QCOMPARE(picker()->rightCount(), qint32(2));
        QCOMPARE(codes(QStringLiteral("FGLTMP")), (QStringList{codeOf(1), codeOf(4), codeOf(5)}));
    }

    void startFieldIsUpperCasedWhenLeft()
    {
        open(1);
        // Typing needs the field focused, and the text turns to upper case on leaving it. The end
        // field is still empty, so leaving the start field must not move anyone.
        picker()->txtStartNo()->setFocus();
        QTest::keyClicks(picker()->txtStartNo(), "a0001");
        m_window->other->setFocus();
        QCOMPARE(picker()->txtStartNo()->text(), QStringLiteral("A0001"));
        QCOMPARE(picker()->rightCount(), qint32(0));
    }

    void rangeFieldsTakeFiveCodeCharacters()
    {
        open(0);
        picker()->txtEndNo()->setFocus();
        // The blank and the kanji are refused and do not count towards the length. That leaves a,
        // -, 1 and then 2, 3 from the last batch, five in all, so 4, 5 and 6 are dropped. The
        // letter stays lower case while the field keeps the focus.
        QTest::keyClicks(picker()->txtEndNo(), "a-1 ");
        // The kanji is sent as a hand-made key event carrying only text, because it has no key
        // code to press.
        QKeyEvent kanji(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("漢"));
        QCoreApplication::sendEvent(picker()->txtEndNo(), &kanji);
        QTest::keyClicks(picker()->txtEndNo(), "23456");
        QCOMPARE(picker()->txtEndNo()->text(), QStringLiteral("a-123"));
    }

    void refillBringsEveryChosenEmployeeBack()
    {
        open(4);
        selectLeft(1, 2);
        QTest::mouseClick(picker()->cmdTORIGHT(), Qt::LeftButton);
        QCOMPARE(picker()->rightCount(), qint32(2));
        load();
        QCOMPARE(picker()->leftCount(), qint32(4));
        QCOMPARE(picker()->rightCount(), qint32(0));
        QCOMPARE(codes(QStringLiteral("FGRTMP")), QStringList{});
    }

    void nameWithAQuoteMovesUnchanged()
    {
        // The quote would end a string literal if the name were pasted into a statement, and the
        // rest would then run as SQL. The name must arrive as plain data.
        addEmployee(QStringLiteral("A0001"), QStringLiteral("O'Brien '; DROP TABLE FGLTMP; --"));
        load();
        selectLeft(1, 1);
        QTest::mouseClick(picker()->cmdTORIGHT(), Qt::LeftButton);
        QCOMPARE(right()->text(1, 1), QStringLiteral("O'Brien '; DROP TABLE FGLTMP; --"));
        QCOMPARE(codes(QStringLiteral("FGLTMP")), QStringList{});
    }

    void onlyThePickerTablesAreAccepted()
    {
        open(2);
        const int companies = m_db->count(QStringLiteral("COMPANY"));
        // Any value that no fill here would produce; it shows that a refused fill leaves the
        // caller's count alone, as it does the grid.
        qint32 count = 7;
        QVERIFY(!common::FillPickGrid(QStringLiteral("JYUGYOIN"), *left(), count));
        QCOMPARE(count, qint32(7));
        QCOMPARE(left()->text(1, 0), codeOf(1));
        selectLeft(1, 2);
        // Three refusals: a target that is not a picker table, a source name with a statement
        // attached, and the same table as source and target.
        QVERIFY(!common::MovePickRows(*left(), QStringLiteral("FGLTMP"), QStringLiteral("JYUGYOIN"), 2));
        QVERIFY(!common::MovePickRows(*left(), QStringLiteral("FGLTMP; DELETE FROM COMPANY"), QStringLiteral("FGRTMP"), 2));
        QVERIFY(!common::MovePickRows(*left(), QStringLiteral("FGLTMP"), QStringLiteral("FGLTMP"), 2));
        QCOMPARE(codes(QStringLiteral("FGLTMP")), (QStringList{codeOf(1), codeOf(2)}));
        QCOMPARE(m_db->count(QStringLiteral("COMPANY")), companies);
        // Lower-case names are the same tables.
        QVERIFY(common::FillPickGrid(QStringLiteral("fgltmp"), *left(), count));
        QCOMPARE(count, qint32(2));
    }

    // A refill the database refuses half way leaves both tables as the grids still show them, so
    // that a later move cannot put an employee in both lists or in neither.
    void aRefusedRefillLeavesBothListsAsTheyWere()
    {
        // Chooses A0002 and A0003 first, so that both tables hold rows which a half-done refill
        // could lose or double.
        open(5);
        selectLeft(2, 3);
        QTest::mouseClick(picker()->cmdTORIGHT(), Qt::LeftButton);
        const QStringList candidates{codeOf(1), codeOf(4), codeOf(5)};
        const QStringList chosen{codeOf(2), codeOf(3)};
        QVERIFY(common::db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON FGLTMP WHEN NEW.TMPCODE = "
                                                    "'A0004' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        ScriptedMessages messages;
        messages.expect(QStringLiteral("エラーが発生しました"));
        // Calls read_data directly because load() would report the expected failure as a failed
        // test.
        QVERIFY(!picker()->read_data(kCandidates, {kCid}));
        QVERIFY(messages.allShown());
        QVERIFY(!common::db().inTransaction());
        QCOMPARE(codes(QStringLiteral("FGLTMP")), candidates);
        QCOMPARE(codes(QStringLiteral("FGRTMP")), chosen);
        QCOMPARE(gridCodes(*left(), picker()->leftCount()), candidates);
        QCOMPARE(gridCodes(*right(), picker()->rightCount()), chosen);
        QVERIFY(common::db().execute(QStringLiteral("DROP TRIGGER refuse")));
        load();
        QCOMPARE(codes(QStringLiteral("FGLTMP")), (QStringList{codeOf(1), codeOf(2), codeOf(3), codeOf(4), codeOf(5)}));
        QCOMPARE(codes(QStringLiteral("FGRTMP")), QStringList{});
    }

    void readFailureIsReportedWithTheWindowsPlace()
    {
        addEmployee(codeOf(1), QStringLiteral("山田"));
        ScriptedMessages messages;
        messages.expect(QStringLiteral("エラーが発生しました"));
        // The unknown column makes the query itself fail. Nothing was loaded before, so the list
        // stays at 0 with its button disabled, even though an employee exists.
        QVERIFY(!picker()->read_data(QStringLiteral("SELECT JGICODE, NOSUCHCOLUMN FROM JYUGYOIN WHERE CID = ?"), {kCid}));
        QVERIFY(messages.allShown());
        const QStringList& lines = common::logState().LogLines;
        const int newest = common::logState().LogIndex;
        QVERIFY(newest >= 1);
        // The entry names read_data as the place, with the window's name in front, just as a
        // failed click names its handler.
        QVERIFY2(lines.at(newest - 1).contains(QStringLiteral("prtJyugyoin.read_data")), qPrintable(lines.at(newest - 1)));
        QCOMPARE(common::logState().CurrentStep, QStringLiteral("0"));
        QCOMPARE(picker()->leftCount(), qint32(0));
        QVERIFY(!picker()->cmdTORIGHT()->isEnabled());
    }
};

// Supplies the main function that runs the test class. The moc include after it is needed because
// a class with Q_OBJECT is declared in a .cpp instead of a header.
ARDO_QTEST_MAIN(EmployeePickerTest)
#include "EmployeePickerTest.moc"
