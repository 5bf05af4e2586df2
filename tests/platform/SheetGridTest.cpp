#include "support/GridChecks.h"
#include "support/QTestMain.h"
#include "support/WindowScene.h"

#include "platform/FormBase.h"
#include "platform/Ime.h"
#include "platform/SheetGrid.h"

#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QVBoxLayout>

using platform::CellKind;
using platform::CharClass;
using platform::ImeMode;
using platform::SheetGrid;

namespace {

// Keys go where the focus is: the grid, or the cell editor once typing has opened it.
void type(const QString& text)
{
    for (QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// Enter commits a cell's edit through a queued call, so let it run before looking.
void press(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
    QCoreApplication::processEvents();
}

void pressWith(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QCoreApplication::processEvents();
}

struct Leave {
    int row, column, newRow, newColumn;
};

} // namespace

// A code master's grid: code (5 characters), name (IME on), amount (±999,999), and a flag.
class SheetGridTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QWidget> m_window;
    SheetGrid* m_grid = nullptr;

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_window.get());
        m_grid = new SheetGrid(m_window.get());
        layout->addWidget(m_grid);
        m_grid->setColumnCount(4);
        m_grid->setRowCount(5);
        m_grid->setColumnHeader(1, QStringLiteral("コード"));
        m_grid->setColumnHeader(2, QStringLiteral("資格名称"));
        m_grid->setColumnHeader(3, QStringLiteral("金額"));
        m_grid->setColumnKind(1, CellKind::text(5, CharClass::HalfWidthAlnum, ImeMode::Off));
        m_grid->setColumnKind(2, CellKind::text(20, CharClass::Any, ImeMode::On));
        m_grid->setColumnKind(3, CellKind::number(-999999, 999999));
        m_grid->setColumnKind(4, CellKind::check());
        m_window->resize(600, 300);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_grid->setActiveCell(1, 1);
        m_grid->view()->setFocus();
    }

    void cleanup() { m_window.reset(); }

    void headersAreRowZeroAndColumnZero()
    {
        m_grid->setRowHeader(2, QStringLiteral("控除対象扶養親族２"));
        QCOMPARE(m_grid->text(0, 2), QStringLiteral("資格名称"));
        QCOMPARE(m_grid->text(2, 0), QStringLiteral("控除対象扶養親族２"));
        QCOMPARE(m_grid->text(1, 2), QString());
        QCOMPARE(m_grid->text(3, 0), QStringLiteral("3")); // a row without its own header shows its number
    }

    void typedCellsKeepTheirLimits()
    {
        type(QStringLiteral("ab-12345"));
        press(Qt::Key_Tab);
        QCOMPARE(m_grid->text(1, 1), QStringLiteral("ab-12"));
        QCOMPARE(m_grid->activeColumn(), 2);
        m_grid->setActiveCell(1, 3);
        type(QStringLiteral("12a34567"));
        press(Qt::Key_Return);
        QCOMPARE(m_grid->text(1, 3), QStringLiteral("123456"));
    }

    void numberCellRefusesAPointWithItsFraction()
    {
        // The refused point ends the number: "70.5" gives 70, never 705.
        m_grid->setActiveCell(2, 3);
        type(QStringLiteral("70.5"));
        press(Qt::Key_Return);
        QCOMPARE(m_grid->text(2, 3), QStringLiteral("70"));
    }

    void controlVPastesIntoTheActiveCell()
    {
        // Ctrl+V pastes into the active cell without its edit opened first with F2.
        m_grid->setText(2, 2, QStringLiteral("旧"));
        m_grid->setActiveCell(2, 2);
        QApplication::clipboard()->setText(QStringLiteral("住宅手当"));
        pressWith(Qt::Key_V, Qt::ControlModifier);
        press(Qt::Key_Return);
        QCOMPARE(m_grid->text(2, 2), QStringLiteral("住宅手当"));
        // A number cell takes a pasted number whole, or nothing.
        m_grid->setText(2, 3, QStringLiteral("500"));
        m_grid->setActiveCell(2, 3);
        QApplication::clipboard()->setText(QStringLiteral("7000.7"));
        pressWith(Qt::Key_V, Qt::ControlModifier);
        press(Qt::Key_Return);
        QCOMPARE(m_grid->text(2, 3), QStringLiteral("500"));
        QApplication::clipboard()->setText(QStringLiteral("12,000"));
        pressWith(Qt::Key_V, Qt::ControlModifier);
        press(Qt::Key_Return);
        QCOMPARE(m_grid->text(2, 3), QStringLiteral("12000"));
    }

    void textCellRefusesWhatTheCodePageCannotHold()
    {
        m_grid->setActiveCell(3, 2);
        QApplication::clipboard()->setText(QStringLiteral("住宅♡手当"));
        pressWith(Qt::Key_V, Qt::ControlModifier);
        press(Qt::Key_Return);
        QCOMPARE(m_grid->text(3, 2), QStringLiteral("住宅手当"));
    }

    void textCellCutsAPasteOnlyAfterRefusing()
    {
        // The code cell holds five: "♡" and the full-width forms go first, then the cut.
        m_grid->setActiveCell(3, 1);
        QApplication::clipboard()->setText(QStringLiteral("♡ａｂ－１２３"));
        pressWith(Qt::Key_V, Qt::ControlModifier);
        press(Qt::Key_Return);
        QCOMPARE(m_grid->text(3, 1), QStringLiteral("ab-12"));
    }

    // A text cell holds each character that a code-page-932 trip changes in the form the trip
    // gives back, typed, pasted or set by the program, so that a stored list survives a backup.
    void textCellHoldsTheFormABackupGivesBack_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("held");
        const QString shared = QStringLiteral("〜−‖¢£¬—¥‾");
        const QString returned = QStringLiteral("～－∥￠￡￢―\\~");
        for (const char* road : {"typed", "pasted", "set"}) {
            QTest::addRow("nine characters %s", road) << QString::fromLatin1(road) << 2 << shared << returned;
            QTest::addRow("name %s", road) << QString::fromLatin1(road) << 2 << QStringLiteral("主任〜係長")
                                           << QStringLiteral("主任～係長");
        }
        // The code cell folds the full-width form on, as it folds a typed "－".
        QTest::addRow("code typed") << QStringLiteral("typed") << 1 << QStringLiteral("A−1") << QStringLiteral("A-1");
        QTest::addRow("code pasted") << QStringLiteral("pasted") << 1 << QStringLiteral("A−1") << QStringLiteral("A-1");
    }

    void textCellHoldsTheFormABackupGivesBack()
    {
        QFETCH(QString, road);
        QFETCH(int, column);
        QFETCH(QString, entered);
        QFETCH(QString, held);
        if (road == QStringLiteral("set")) {
            m_grid->setText(2, column, entered);
        } else {
            m_grid->setActiveCell(2, column);
            if (road == QStringLiteral("typed")) {
                testing_support::typeCharacters(nullptr, entered);
            } else {
                QApplication::clipboard()->setText(entered);
                pressWith(Qt::Key_V, Qt::ControlModifier);
            }
            press(Qt::Key_Return);
        }
        QCOMPARE(m_grid->text(2, column), held);
    }

    void storedTextOutsideTheCellKindSurvivesAnEdit()
    {
        m_grid->setText(1, 1, QStringLiteral("a b!"));
        press(Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        type(QStringLiteral("1!"));
        press(Qt::Key_Return);
        QCOMPARE(m_grid->text(1, 1), QStringLiteral("a b!1"));
    }

    // A stored cell text with characters outside the basic plane (only a text stored outside the
    // program holds one): its edit counts each one character, as the cell's length does, and
    // shows and keeps none in half.
    void storedPairsCountOneAndStayWholeInTheCellEdit()
    {
        const QString k = QStringLiteral("𠮷");
        const struct {
            const char* name;
            int column; // the code holds 5, the name 20
            QString stored;
            QString typed;
            QString held;
        } cases[] = {
            {"pair at the code's cut", 1, "abcd" + k + "e", "", "abcd" + k},
            {"code full of pairs takes nothing", 1, k + k + k + k + k, "1", k + k + k + k + k},
            {"name with ten pairs takes ten more", 2, k.repeated(10), "abcdefghijkl", k.repeated(10) + "abcdefghij"},
        };
        for (const auto& c : cases) {
            m_grid->setText(2, c.column, c.stored);
            m_grid->setActiveCell(2, c.column);
            press(Qt::Key_F2);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            type(c.typed);
            press(Qt::Key_Return);
            QVERIFY2(m_grid->text(2, c.column).isValidUtf16(), c.name);
            QVERIFY2(m_grid->text(2, c.column) == c.held, c.name);
        }
    }

    void checkCellTogglesAndReportsAnEdit()
    {
        QSignalSpy ended(m_grid, &SheetGrid::editEnded);
        m_grid->setActiveCell(2, 4);
        press(Qt::Key_Space);
        QVERIFY(m_grid->isChecked(2, 4));
        QCOMPARE(m_grid->text(2, 4), QStringLiteral("1"));
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0).at(2).toBool(), true);
        // The program's tick is no edit.
        m_grid->setChecked(3, 4, true);
        QCOMPARE(ended.count(), 1);
        QVERIFY(m_grid->isChecked(3, 4));
    }

    void editEndSaysWhetherTheTextChanged()
    {
        m_grid->setText(1, 2, QStringLiteral("簿記"));
        QSignalSpy ended(m_grid, &SheetGrid::editEnded);
        m_grid->setActiveCell(1, 2);
        press(Qt::Key_F2);
        press(Qt::Key_Return); // ends the edit unchanged
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0).at(0).toInt(), 1);
        QCOMPARE(ended.at(0).at(1).toInt(), 2);
        QCOMPARE(ended.at(0).at(2).toBool(), false);
        m_grid->setActiveCell(1, 1);
        type(QStringLiteral("a"));
        press(Qt::Key_Return);
        QCOMPARE(ended.count(), 2);
        QCOMPARE(ended.at(1).at(2).toBool(), true);
    }

    void leaveCellCanKeepTheCellActive()
    {
        // The masters' rule: a code left in lower case is upper-cased, and a duplicate stays put.
        m_grid->setText(2, 1, QStringLiteral("A"));
        QList<Leave> leaves;
        QList<QString> order;
        connect(m_grid, &SheetGrid::editEnded, this, [&](int, int, bool) { order << QStringLiteral("edit"); });
        connect(m_grid, &SheetGrid::leaveCell, this, [&](int row, int column, int newRow, int newColumn, bool* cancel) {
            order << QStringLiteral("leave");
            leaves.append({row, column, newRow, newColumn});
            if (column != 1)
                return;
            const QString code = m_grid->text(row, column).toUpper();
            m_grid->setText(row, column, code);
            for (int r = 1; r <= m_grid->rowCount(); ++r)
                if (r != row && !code.isEmpty() && m_grid->text(r, 1) == code)
                    *cancel = true;
        });
        type(QStringLiteral("a"));
        press(Qt::Key_Tab);
        QCOMPARE(order, (QList<QString>{QStringLiteral("edit"), QStringLiteral("leave")}));
        QCOMPARE(leaves.size(), 1);
        QCOMPARE(leaves.at(0).row, 1);
        QCOMPARE(leaves.at(0).column, 1);
        QCOMPARE(leaves.at(0).newRow, 1);
        QCOMPARE(leaves.at(0).newColumn, 2);
        QCOMPARE(m_grid->text(1, 1), QStringLiteral("A"));
        QCOMPARE(m_grid->activeRow(), 1);
        QCOMPARE(m_grid->activeColumn(), 1);

        // A different code lets the move through; arrow keys report the same way.
        type(QStringLiteral("b"));
        press(Qt::Key_Return);
        press(Qt::Key_Down);
        QCOMPARE(m_grid->text(1, 1), QStringLiteral("B"));
        QCOMPARE(m_grid->activeRow(), 2);
        QCOMPARE(m_grid->activeColumn(), 1);
        QCOMPARE(leaves.last().newRow, 2);
    }

    void mouseMoveIsCancelledToo()
    {
        connect(m_grid, &SheetGrid::leaveCell, this,
                [](int, int, int, int, bool* cancel) { *cancel = true; });
        QTableView* view = m_grid->view();
        const QRect target = view->visualRect(view->model()->index(2, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, target.center());
        QCOMPARE(m_grid->activeRow(), 1);
        QCOMPARE(m_grid->activeColumn(), 1);
    }

    void leaveCellMayAddARow()
    {
        // The code master grows its list when a cell of its last two rows is left.
        connect(m_grid, &SheetGrid::leaveCell, this, [&](int row, int, int, int, bool*) {
            if (row + 1 >= m_grid->rowCount())
                m_grid->setRowCount(m_grid->rowCount() + 1);
        });
        m_grid->setActiveCell(4, 1);
        press(Qt::Key_Down);
        QCOMPARE(m_grid->rowCount(), 6);
        QCOMPARE(m_grid->activeRow(), 5);
        press(Qt::Key_Down);
        QCOMPARE(m_grid->rowCount(), 7);
        QCOMPARE(m_grid->activeRow(), 6);
    }

    void endEditKeepsWhatWasTyped()
    {
        // A save by function key reaches the window while the cell is still being edited.
        QSignalSpy ended(m_grid, &SheetGrid::editEnded);
        m_grid->setActiveCell(2, 2);
        type(QStringLiteral("abc"));
        QCOMPARE(m_grid->text(2, 2), QString());
        m_grid->endEdit();
        QCoreApplication::processEvents();
        QCOMPARE(m_grid->text(2, 2), QStringLiteral("abc"));
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0).at(2).toBool(), true);
        m_grid->endEdit(); // nothing open: nothing happens
        QCOMPARE(ended.count(), 1);
        type(QStringLiteral("d")); // typing starts a fresh edit of the same cell
        press(Qt::Key_Return);
        QCOMPARE(m_grid->text(2, 2), QStringLiteral("d"));
    }

    void programMovesReportNothing()
    {
        QSignalSpy leave(m_grid, &SheetGrid::leaveCell);
        m_grid->setActiveCell(3, 2);
        QCOMPARE(leave.count(), 0);
        QCOMPARE(m_grid->activeRow(), 3);
        QCOMPARE(m_grid->activeColumn(), 2);
    }

    void inputMethodFollowsTheColumnEntered()
    {
        press(Qt::Key_Right); // into the name column
        QVERIFY(platform::isImeOpen(m_grid->view()));
        press(Qt::Key_Right); // into the amount column
        QVERIFY(!platform::isImeOpen(m_grid->view()));
    }

    void addedRowsTakeTheColumnKinds()
    {
        m_grid->setRowCount(31);
        QCOMPARE(m_grid->rowCount(), 31);
        m_grid->setActiveCell(31, 3);
        type(QStringLiteral("x5"));
        press(Qt::Key_Return);
        QCOMPARE(m_grid->text(31, 3), QStringLiteral("5"));
        QCOMPARE(m_grid->text(31, 4), QStringLiteral("0"));
    }

    void cellKindOfOneCellAndSpans()
    {
        // A person grid: the personal-number row takes digits only, and row 5 is one free cell.
        m_grid->setCellKind(3, 2, CellKind::text(12, CharClass::Digits, ImeMode::Off));
        m_grid->setActiveCell(3, 2);
        type(QStringLiteral("12ab34"));
        press(Qt::Key_Return);
        QCOMPARE(m_grid->text(3, 2), QStringLiteral("1234"));
        m_grid->setCellSpan(5, 1, 1, 3);
        QCOMPARE(m_grid->view()->columnSpan(4, 0), 3);
    }

    // A window with a cell in mid-edit is destroyed: the teardown hides the window, which ends the
    // edit, and the edit's end must not reach the window's handler (its class is already gone).
    void destroyingTheWindowInMidEditRunsNoHandlerOfIt()
    {
        class GridWindow : public platform::FormBase {
        public:
            explicit GridWindow(int* calls)
            {
                grid = new SheetGrid(this);
                (new QVBoxLayout(this))->addWidget(grid);
                grid->setColumnCount(1);
                grid->setRowCount(2);
                connect(grid, &SheetGrid::editEnded, this, [this, calls](int, int, bool changed) {
                    ++*calls;
                    m_changed = m_changed || changed;
                });
            }
            SheetGrid* grid;

        private:
            bool m_changed = false;
        };
        int calls = 0;
        auto* window = new GridWindow(&calls);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->grid->setActiveCell(1, 1);
        window->grid->view()->setFocus();
        type(QStringLiteral("ab"));
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        delete window;
        QCOMPARE(calls, 0);
    }

    void widthsInCharactersAndRedraw()
    {
        m_grid->setColumnWidthChars(2, 39.11);
        const int zero = m_grid->view()->fontMetrics().horizontalAdvance(QLatin1Char('0'));
        QCOMPARE(m_grid->columnWidthPixels(2), qRound(39.11 * zero));
        m_grid->setRedraw(false);
        QVERIFY(!m_grid->view()->updatesEnabled());
        m_grid->setText(1, 2, QStringLiteral("x"));
        m_grid->setRedraw(true);
        QVERIFY(m_grid->view()->updatesEnabled());
    }

    // Three full-width letters need more than four digit widths: a code column laid out in three
    // digits cuts "コード" to "コー". Fitting takes the pixels from the donor column, never below the
    // donor's own caption, and leaves a caption that already fits alone.
    void fitColumnToHeaderWidensACutCaptionFromTheDonor_data()
    {
        QTest::addColumn<double>("codeChars");
        QTest::addColumn<double>("donorChars");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<bool>("donorCanSpareAll");
        QTest::newRow("cut caption, wide donor") << 3.0 << 39.11 << true << true;
        QTest::newRow("caption already fits") << 12.0 << 39.11 << false << true;
        QTest::newRow("donor with little room") << 1.0 << 9.0 << true << false;
    }

    void fitColumnToHeaderWidensACutCaptionFromTheDonor()
    {
        QFETCH(double, codeChars);
        QFETCH(double, donorChars);
        QFETCH(bool, cut);
        QFETCH(bool, donorCanSpareAll);
        m_grid->setColumnWidthChars(1, codeChars);
        m_grid->setColumnWidthChars(2, donorChars);
        m_grid->setColumnWidthChars(3, 10.25);
        const int code = m_grid->columnWidthPixels(1);
        const int donor = m_grid->columnWidthPixels(2);
        const int other = m_grid->columnWidthPixels(3);
        QCOMPARE(!testing_support::headerCaptionFits(*m_grid, 1), cut);
        QVERIFY(testing_support::headerCaptionFits(*m_grid, 2));

        m_grid->fitColumnToHeader(1, 2);

        QVERIFY(testing_support::headerCaptionFits(*m_grid, 1));
        QVERIFY(testing_support::headerCaptionFits(*m_grid, 2));
        QCOMPARE(m_grid->columnWidthPixels(3), other);
        if (!cut) {
            QCOMPARE(m_grid->columnWidthPixels(1), code);
            QCOMPARE(m_grid->columnWidthPixels(2), donor);
        } else if (donorCanSpareAll) {
            QVERIFY(m_grid->columnWidthPixels(1) > code);
            QCOMPARE(m_grid->columnWidthPixels(1) + m_grid->columnWidthPixels(2), code + donor);
        } else {
            QVERIFY(m_grid->columnWidthPixels(2) < donor);
            QVERIFY(m_grid->columnWidthPixels(1) + m_grid->columnWidthPixels(2) > code + donor);
        }
    }
};

ARDO_QTEST_MAIN(SheetGridTest)
#include "SheetGridTest.moc"
