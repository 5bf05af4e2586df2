/*
 * Checks the grid from outside: cells, formats and selections are set through its calls or by
 * simulated mouse and keys, then read back as values, cell rectangles or drawn pixels. A fresh
 * window with a small grid stands before each slot and is dropped after it, so no slot depends on
 * another. The text layout is tested twice, first as a plain function over a table of texts and
 * room sizes, then through the grid's own cells, merged blocks and tool tips. Blocks and hit
 * results are given as QPoint or QRect counted in cells, with x the column and y the row.
 */
#include "support/QTestMain.h"

#include "platform/FormBase.h"
#include "platform/ListGrid.h"

#include <QHelpEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolTip>
#include <QVBoxLayout>

using platform::CellTextLayout;
using platform::CellTextLine;
using platform::ListGrid;

namespace {

// Too long for both room sizes in the layout table, even at the smallest size, so its rows expect
// it cut with "…".
const QString kLongName = QStringLiteral("山田川右衛門左衛門之助太郎兵衛次郎三郎丸"); // 20 characters

// Fixes the size at 9 points, which the layout tests compare with. QFont::family() returns the
// family asked for, so comparing families holds even where the font is not installed and Qt draws
// with a substitute.
QFont gridFont()
{
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPointSizeF(9);
    return f;
}

} // namespace

// A picker-like list: one fixed header row, two columns, 24 rows.
class ListGridTest : public QObject {
    Q_OBJECT
private:
    // Owns the window, and through Qt's parent link the grid in it. m_grid is therefore only
    // borrowed and must not be used after cleanup() until init() sets it again.
    std::unique_ptr<QWidget> m_window;
    ListGrid* m_grid = nullptr;

    // Fills rows 1 to count and leaves header row 0 alone; row 2 becomes "A0002" and "社員2". It
    // does not resize the grid, so a caller keeps count below the row count: 23 for the 24 rows
    // init() gives.
    void fill(int count)
    {
        for (int r = 1; r <= count; ++r) {
            m_grid->setText(r, 0, QStringLiteral("A%1").arg(r, 4, 10, QLatin1Char('0')));
            m_grid->setText(r, 1, QStringLiteral("社員%1").arg(r));
        }
    }

    // Clicks the middle of a cell as the user would. A failed QVERIFY in here leaves only this
    // helper: the test is marked as failed, but the calling slot runs on.
    void click(int row, int column, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect rect = m_grid->cellRect(row, column);
        QVERIFY(!rect.isEmpty());
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, modifiers, rect.center());
    }

private Q_SLOTS:
    // Qt Test calls this before each test slot, and for a slot with a data table before each of
    // its rows. Of the 24 rows one is the header, so the data rows run from 1 to 23.
    void init()
    {
        m_window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_window.get());
        m_grid = new ListGrid(m_window.get());
        layout->addWidget(m_grid);
        m_grid->setColumnCount(2);
        m_grid->setRowCount(24);
        m_grid->setFixedRows(1);
        m_grid->setFixedColumns(0);
        m_grid->setColumnWidthTwips(0, 1100);
        m_grid->setColumnWidthTwips(1, 3100);
        m_window->resize(400, 300);
        m_window->show();
        // Geometry, clicks and grabbed images need a window that is really shown. If this fails,
        // Qt Test does not run the slot that would follow.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

    // Reading a row outside the grid, such as 99 of 24, gives an empty text. Clearing empties the
    // texts and takes back cell colours, the header included, but leaves the number of rows as it
    // was.
    void textByRowAndColumnAndClear()
    {
        m_grid->setText(0, 0, QStringLiteral(" 従業員番号"));
        fill(3);
        QCOMPARE(m_grid->text(2, 0), QStringLiteral("A0002"));
        QCOMPARE(m_grid->text(99, 0), QString());
        m_grid->setCellBackground(2, 1, Qt::blue);
        m_grid->clear();
        QCOMPARE(m_grid->text(0, 0), QString());
        QCOMPARE(m_grid->text(2, 0), QString());
        QCOMPARE(m_grid->cellBackground(2, 1), m_grid->palette().color(QPalette::Base));
        QCOMPARE(m_grid->rowCount(), 24);
    }

    // Goes from 24 rows to 31 and back. Row 23, the last one before growing, must keep its text,
    // and an added row starts empty.
    void growingAndShrinkingKeepsTheCellsThatStay()
    {
        fill(23);
        m_grid->setRowCount(31);
        QCOMPARE(m_grid->text(23, 0), QStringLiteral("A0023"));
        QCOMPARE(m_grid->text(30, 0), QString());
        m_grid->setRowCount(24);
        QCOMPARE(m_grid->rowCount(), 24);
        QCOMPARE(m_grid->text(5, 1), QStringLiteral("社員5"));
    }

    // Sizes read back exactly as set in twips, while the drawn cell has the converted pixel size.
    // The expected pixels come from FormBase's own conversion, so the test does not depend on the
    // screen's resolution.
    void widthsAndHeightsInTwips()
    {
        QCOMPARE(m_grid->columnWidthTwips(1), 3100);
        QCOMPARE(m_grid->cellRect(1, 1).width(), platform::FormBase::twipsToPixelsX(3100));
        // The first argument is the row to start from: rows 5 and 2 both have the new height after
        // this one call.
        m_grid->setRowHeightsTwips(1, 450);
        QCOMPARE(m_grid->rowHeightTwips(5), 450);
        QCOMPARE(m_grid->cellRect(2, 0).height(), platform::FormBase::twipsToPixelsY(450));
    }

    // The current row is the fixed end of a range and the selection end the moving one. Each of
    // the two clicks sends the signal once.
    void userSelectsARowRange()
    {
        fill(5);
        QSignalSpy changed(m_grid, &ListGrid::selectionChanged);
        click(2, 0);
        QCOMPARE(m_grid->currentRow(), 2);
        QCOMPARE(m_grid->selectionEndRow(), 2);
        click(4, 1, Qt::ShiftModifier);
        QCOMPARE(m_grid->currentRow(), 2);
        QCOMPARE(m_grid->selectionEndRow(), 4);
        QCOMPARE(changed.count(), 2);
        // Shift with the arrow keys extends from the selection end.
        QTest::keyClick(m_grid, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(m_grid->selectionEndRow(), 3);
        // A plain arrow moves on from the current row and collapses the selection.
        QTest::keyClick(m_grid, Qt::Key_Down);
        // One below the current row 2. Had the arrow counted from the selection end, row 3, it
        // would have landed on row 4.
        QCOMPARE(m_grid->currentRow(), 3);
        QCOMPARE(m_grid->selectionEndRow(), 3);
    }

    // The program may put the current cell into the header, the user may not. The spy is made
    // after the program's call, so it counts only what the click causes.
    void headerRowIsNotSelectedByTheUser()
    {
        fill(5);
        m_grid->setCurrentCell(0, 0);
        QSignalSpy changed(m_grid, &ListGrid::selectionChanged);
        click(0, 0);
        QCOMPARE(m_grid->currentRow(), 0);
        QCOMPARE(changed.count(), 0);
        QTest::keyClick(m_grid, Qt::Key_Up);
        // Up has no row above row 0 to go to; from the header it leads to row 1, the first data
        // row.
        QCOMPARE(m_grid->currentRow(), 1);
    }

    // Selections set by the program send the same signal as the user's, so code listening to it
    // has to expect it during its own calls.
    void programSelectsARowRangeAndIsTold()
    {
        QSignalSpy changed(m_grid, &ListGrid::selectionChanged);
        m_grid->setCurrentCell(3, 0);
        m_grid->setSelectionEnd(6, 0);
        QCOMPARE(m_grid->currentRow(), 3);
        QCOMPARE(m_grid->selectionEndRow(), 6);
        QCOMPARE(changed.count(), 2);
        m_grid->setCurrentRow(2); // collapses the selection
        QCOMPARE(m_grid->selectionEndRow(), 2);
        m_grid->setCurrentRow(2);
        // Two signals for the range and one for the move to row 2. Setting row 2 a second time
        // changes nothing and must send none.
        QCOMPARE(changed.count(), 3);
    }

    void highlightFollowsTheSelectionMode()
    {
        // Free mode: a single current cell is not highlighted, a range is.
        m_grid->setCurrentCell(2, 1);
        QVERIFY(!m_grid->isHighlighted(2, 1));
        m_grid->setSelectionEnd(3, 1);
        QVERIFY(m_grid->isHighlighted(2, 1));
        QVERIFY(m_grid->isHighlighted(3, 1));
        // The range covers only column 1, and in free mode the highlight does not spread over the
        // row.
        QVERIFY(!m_grid->isHighlighted(3, 0));
        // By row: whole rows, the single current row too, never the header.
        m_grid->setSelectionMode(ListGrid::SelectionMode::ByRow);
        m_grid->setCurrentCell(2, 1);
        QVERIFY(m_grid->isHighlighted(2, 0));
        QVERIFY(!m_grid->isHighlighted(3, 0));
        m_grid->setCurrentCell(0, 0);
        QVERIFY(!m_grid->isHighlighted(0, 0));
        m_grid->setHighlight(false);
        m_grid->setCurrentCell(2, 1);
        // The same row was highlighted in by-row mode above, so it is the switch alone that takes
        // the highlight away.
        QVERIFY(!m_grid->isHighlighted(2, 0));
    }

    // Merging needs both the general switch and the mark on the row or column. Blocks are
    // QRect(column, row, columns, rows): QRect(1, 0, 3, 1) is row 0 from column 1 to column 3, the
    // same whichever of its cells is asked.
    void equalNeighboursMergeInMarkedRowsAndColumns()
    {
        m_grid->setColumnCount(5);
        m_grid->setFixedRows(2);
        for (int c = 1; c <= 3; ++c)
            m_grid->setText(0, c, QStringLiteral("給与の内訳"));
        m_grid->setText(0, 4, QStringLiteral("課税分\n給与額"));
        m_grid->setText(1, 4, QStringLiteral("課税分\n給与額"));
        m_grid->setText(2, 0, QStringLiteral("出勤"));
        m_grid->setText(3, 0, QStringLiteral("出勤"));
        m_grid->setText(4, 0, QString());
        m_grid->setText(5, 0, QString());
        m_grid->setText(2, 2, QStringLiteral("x"));
        m_grid->setText(3, 2, QStringLiteral("x"));
        QCOMPARE(m_grid->mergedBlock(0, 2), QRect(2, 0, 1, 1)); // merging is off
        m_grid->setMergeCells(true);
        m_grid->setMergeRow(0, true);
        m_grid->setMergeColumn(0, true);
        m_grid->setMergeColumn(4, true);
        QCOMPARE(m_grid->mergedBlock(0, 2), QRect(1, 0, 3, 1));
        QCOMPARE(m_grid->mergedBlock(1, 4), QRect(4, 0, 1, 2));
        QCOMPARE(m_grid->mergedBlock(3, 0), QRect(0, 2, 1, 2));
        QCOMPARE(m_grid->mergedBlock(4, 0), QRect(0, 4, 1, 1)); // empty cells stay apart
        QCOMPARE(m_grid->mergedBlock(3, 2), QRect(2, 3, 1, 1)); // column 2 is not marked
        // A merge never reaches from the fixed rows into the data rows.
        m_grid->setText(1, 0, QStringLiteral("出勤"));
        // Row 1 now holds the same text as rows 2 and 3 but is a fixed row, so the block still
        // starts at row 2 and not at row 1.
        QCOMPARE(m_grid->mergedBlock(2, 0), QRect(0, 2, 1, 2));
        m_grid->grab(); // draws the merged blocks and the two-line caption
    }

    // A row kept apart joins no merge down a column, from above or from below; the rows around
    // it still merge among themselves, and its own row merges across as marked.
    void rowKeptApartJoinsNoMergeDown()
    {
        m_grid->setColumnCount(2);
        m_grid->setRowCount(7);
        m_grid->setFixedRows(1);
        for (int r = 1; r <= 6; ++r)
            m_grid->setText(r, 1, QStringLiteral("400,000"));
        // Gives row 4 an equal neighbour in column 0, so that it has something to merge with
        // across once its row is marked.
        m_grid->setText(4, 0, QStringLiteral("400,000"));
        m_grid->setMergeCells(true);
        m_grid->setMergeColumn(1, true);
        QCOMPARE(m_grid->mergedBlock(3, 1), QRect(1, 1, 1, 6));
        m_grid->setRowApart(4, true);
        QVERIFY(m_grid->rowApart(4));
        // With row 4 apart, the run of rows 1 to 6 falls into 1 to 3, 4 alone, and 5 to 6.
        QCOMPARE(m_grid->mergedBlock(2, 1), QRect(1, 1, 1, 3));
        QCOMPARE(m_grid->mergedBlock(4, 1), QRect(1, 4, 1, 1));
        QCOMPARE(m_grid->mergedBlock(5, 1), QRect(1, 5, 1, 2));
        m_grid->setMergeRow(4, true);
        QCOMPARE(m_grid->mergedBlock(4, 1), QRect(0, 4, 2, 1));
        // Two rows apart one under the other stay apart from each other too.
        m_grid->setMergeRow(4, false);
        m_grid->setRowApart(5, true);
        QCOMPARE(m_grid->mergedBlock(4, 1), QRect(1, 4, 1, 1));
        QCOMPARE(m_grid->mergedBlock(5, 1), QRect(1, 5, 1, 1));
        QCOMPARE(m_grid->mergedBlock(6, 1), QRect(1, 6, 1, 1));
        m_grid->setRowApart(4, false);
        m_grid->setRowApart(5, false);
        // Setting rows apart leaves no trace once undone: the block again runs over all six rows.
        QCOMPARE(m_grid->mergedBlock(3, 1), QRect(1, 1, 1, 6));
    }

    // A format set on one cell wins over its column's and does not reach the neighbours. The font
    // is set to 9 points first, so the later 9 + 2 = 11 does not depend on the system's default
    // font.
    void cellFormats()
    {
        m_grid->setColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setCellAlignment(2, 1, Qt::AlignCenter);
        QCOMPARE(m_grid->cellAlignment(1, 1), Qt::AlignRight | Qt::AlignVCenter);
        // QCOMPARE takes two values of the same type, so the single flag is wrapped in
        // Qt::Alignment; the white below is wrapped in QColor for the same reason.
        QCOMPARE(m_grid->cellAlignment(2, 1), Qt::Alignment(Qt::AlignCenter));
        QFont f = m_grid->font();
        f.setPointSize(9);
        m_grid->setFont(f);
        m_grid->setCellFontSize(3, 0, m_grid->cellFontSize(3, 0) + 2);
        QCOMPARE(m_grid->cellFontSize(3, 0), 11.0);
        m_grid->setCellBold(3, 0, true);
        QVERIFY(m_grid->cellBold(3, 0));
        QVERIFY(!m_grid->cellBold(3, 1));
        m_grid->setCellForeground(3, 0, Qt::white);
        m_grid->setCellBackground(3, 0, QColor(0, 0, 255));
        QCOMPARE(m_grid->cellForeground(3, 0), QColor(Qt::white));
        QCOMPARE(m_grid->cellBackground(3, 0), QColor(0, 0, 255));
        QCOMPARE(m_grid->cellBackground(0, 0), QColor(255, 255, 128)); // fixed cells
    }

    // An amount wider than its column is drawn whole on one line in a smaller size, not broken
    // over two lines (whose first would fall outside the cell) nor cut at the cell's edge.
    void wideAmountIsDrawnWholeOnOneLine()
    {
        // The column is far too narrow for the amount and the row is high, so a break over two
        // lines would have room to show.
        m_grid->setColumnWidthTwips(0, 600);
        m_grid->setRowHeightTwips(1, 900);
        m_grid->setColumnAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setText(1, 0, QStringLiteral("17,262,466"));
        const QImage image = m_grid->viewport()->grab().toImage();
        // Leaves out the edges of the cell, where grid lines would count as ink.
        const QRect cell = m_grid->cellRect(1, 0).adjusted(1, 1, -2, -2);
        // The bounds start at the opposite edges so that the first dark pixel sets them. With no
        // ink at all, bottom stays above top and the check after the loop fails, so an empty cell
        // cannot pass.
        int left = cell.right(), top = cell.bottom(), bottom = cell.top();
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    left = qMin(left, x);
                    top = qMin(top, y);
                    bottom = qMax(bottom, y);
                }
        QVERIFY(bottom > top);
        QVERIFY2(bottom - top < QFontMetrics(m_grid->font()).height(), "drawn on one line");
        // The text is right-aligned, so whatever does not fit would run out at the left. Ink right
        // at that edge would mean a digit is cut.
        QVERIFY2(left > cell.left() + 1, "not cut at the cell's left edge");
    }

    // How a line stands, for the table below: "=" whole in the cell's size; "=…" in the cell's
    // size, ending in "…" for the lines left out below it; "<" whole, smaller, not below the
    // floor; "..." at the floor and cut at the right with "…"; "figure<" a figure whole in a
    // smaller size.
    void cellTextLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QStringList>("kept");
        // Runs parallel to "kept": entry i says how the line kept[i] stands, so both lists need
        // the same length in each row.
        QTest::addColumn<QStringList>("how");
        QTest::addColumn<bool>("shortened");
        const QSize wide(100, 28);
        const QSize ledgerCell(60, 28);
        QTest::newRow("a name that fits keeps its size")
            << QStringLiteral("山田 太郎") << wide << QStringList{QStringLiteral("山田 太郎")} << QStringList{"="} << false;
        QTest::newRow("a long name is drawn smaller")
            << QStringLiteral("一級建築士資格手当") << wide << QStringList{QStringLiteral("一級建築士資格手当")}
            << QStringList{"<"} << true;
        QTest::newRow("a very long name is cut at the floor")
            << kLongName << wide << QStringList{kLongName} << QStringList{"..."} << true;
        QTest::newRow("the amount under a long name stays whole")
            << QStringLiteral("一級建築士資格手当\n30,000") << ledgerCell
            << QStringList{QStringLiteral("一級建築士資格手当"), QStringLiteral("30,000")} << QStringList{"...", "="} << true;
        QTest::newRow("a large amount under a long name is drawn smaller, whole")
            << kLongName + QStringLiteral("\n-1,234,567,890") << ledgerCell
            << QStringList{kLongName, QStringLiteral("-1,234,567,890")} << QStringList{"...", "figure<"} << true;
        // Brackets and the trailing h do not stop a text from counting as a figure, so it shrinks
        // and is never cut.
        QTest::newRow("the hours under the overtime pay are a figure")
            << QStringLiteral("1,234,567\n(1234.75h)") << QSize(50, 28)
            << QStringList{QStringLiteral("1,234,567"), QStringLiteral("(1234.75h)")} << QStringList{"figure<", "figure<"}
            << true;
        QTest::newRow("a heading on two lines fits")
            << QStringLiteral("課税分\n給与額") << ledgerCell << QStringList{QStringLiteral("課税分"), QStringLiteral("給与額")}
            << QStringList{"=", "="} << false;
        // Of four lines the first and the last stay, and the two between them go. The "…" after
        // the first stands for them, and the cell counts as shortened although both lines keep
        // their size.
        QTest::newRow("lines beyond the height go, the amount stays")
            << QStringLiteral("資格\n手当\n一級\n30,000") << ledgerCell
            << QStringList{QStringLiteral("資格"), QStringLiteral("30,000")} << QStringList{"=…", "="} << true;
        QTest::newRow("no room at all: the amount is still there")
            << QStringLiteral("手当\n30,000") << QSize(0, 0) << QStringList{QStringLiteral("30,000")}
            << QStringList{"figure<"} << true;
    }

    void cellTextLayout()
    {
        QFETCH(QString, text);
        QFETCH(QSize, room);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, how);
        QFETCH(bool, shortened);
        // The rectangle starts away from the origin, so a layout that ignored its position would
        // fail the checks on the line rectangles.
        const QRect rect(QPoint(10, 20), room);
        const QFont font = gridFont();
        const CellTextLayout layout = platform::layoutCellText(text, rect, font, Qt::AlignRight | Qt::AlignVCenter);
        QStringList sources;
        for (const CellTextLine& line : layout.lines)
            sources << line.source;
        // Stops the test when the number of lines differs, which keeps how[i] in range in the loop
        // below.
        QCOMPARE(sources, kept);
        QCOMPARE(layout.shortened, shortened);
        qreal bottom = rect.top();
        for (qsizetype i = 0; i < layout.lines.size(); ++i) {
            const CellTextLine& line = layout.lines[i];
            const double points = line.font.pointSizeF();
            const qreal advance = QFontMetricsF(line.font).horizontalAdvance(line.drawn);
            const QByteArray where = (line.source + QStringLiteral(" at %1pt: ").arg(points) + line.drawn).toUtf8();
            QCOMPARE(line.font.family(), font.family());
            if (how[i] == "=") {
                QCOMPARE(points, 9.0);
                QCOMPARE(line.drawn, line.source);
            } else if (how[i] == "=…") {
                QCOMPARE(points, 9.0);
                QCOMPARE(line.drawn, line.source + QChar(0x2026));
            } else if (how[i] == "<") {
                QVERIFY2(points < 9.0 && points >= ListGrid::kMinTextPoints, where.constData());
                QCOMPARE(line.drawn, line.source);
            } else if (how[i] == "...") {
                QCOMPARE(points, ListGrid::kMinTextPoints);
                QVERIFY2(line.drawn.endsWith(QChar(0x2026)), where.constData());
                // Without its "…" the drawn text must be the beginning of the source: cut at the
                // right, with nothing changed or left out before that.
                QVERIFY2(line.source.startsWith(line.drawn.chopped(1)), where.constData());
            } else {
                // Covers "figure<". Unlike for "<", no lower limit is checked, as a figure may go
                // below the floor rather than lose a digit.
                QVERIFY2(points < 9.0, where.constData());
                QCOMPARE(line.drawn, line.source);
            }
            // Every line stands on its own line, inside the room, under the one before.
            if (!rect.isEmpty()) {
                QVERIFY2(advance <= rect.width(), where.constData());
                QVERIFY2(line.rect.top() >= bottom - 0.01, where.constData());
                // QRect::bottom() is one less than top plus height, so the edge is worked out
                // here: 20 + 28 = 48, where rect.bottom() gives 47. The 0.01 allows for
                // floating-point rounding.
                QVERIFY2(line.rect.bottom() <= rect.top() + rect.height() + 0.01, where.constData());
            }
            // A line's rectangle spans the whole width of the room whatever the alignment, so it
            // does not tell where the glyphs begin.
            QCOMPARE(line.rect.left(), qreal(rect.left()));
            QCOMPARE(line.rect.width(), qreal(rect.width()));
            bottom = line.rect.bottom();
        }
    }

    // A name and an amount in a ledger-sized cell are drawn as two lines, both inside the cell:
    // the name is never wrapped over more lines, which would push the amount below the cell's
    // edge.
    void linesOfACellAreDrawnInsideItUnwrapped()
    {
        m_grid->setFont(gridFont());
        m_grid->setColumnWidthTwips(0, 960);
        m_grid->setRowHeightsTwips(1, 450);
        m_grid->setColumnAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setText(1, 0, QStringLiteral("一級建築士資格手当\n30,000"));
        const QImage image = m_grid->viewport()->grab().toImage();
        // The cell less the grid lines drawn along its right and bottom edges.
        const QRect cell = m_grid->cellRect(1, 0).adjusted(0, 0, -1, -1);
        // Each pair holds the first and last pixel row of one run: ink in rows 3, 4, 5, 9 and 10
        // gives {3, 5} and {9, 10}, which is two lines of text.
        QVector<QPair<int, int>> bands; // runs of rows holding ink
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            bool ink = false;
            for (int x = cell.left(); x <= cell.right() && !ink; ++x)
                ink = qGray(image.pixel(x, y)) < 128;
            if (!ink)
                continue;
            // The pixel row directly below the last run lengthens it; after a gap a new run
            // begins.
            if (!bands.isEmpty() && bands.last().second == y - 1)
                bands.last().second = y;
            else
                bands.append({y, y});
        }
        QCOMPARE(bands.size(), 2);
        QVERIFY2(bands.first().first > cell.top(), "the first line is not cut at the top");
        QVERIFY2(bands.last().second < cell.bottom(), "the amount is not cut at the bottom");
    }

    // A heading merged across narrow columns stands whole across the block; the same caption in
    // one of the columns alone does not fit.
    void mergedHeadingIsLaidOutAcrossItsBlock()
    {
        m_grid->setFont(gridFont());
        m_grid->setColumnCount(5);
        for (int c = 1; c <= 3; ++c) {
            m_grid->setColumnWidthTwips(c, 600);
            m_grid->setText(0, c, QStringLiteral("給与の内訳"));
        }
        // Before merging, the caption has only its own narrow column and is shortened. This shows
        // that the room gained by merging is what makes it fit afterwards.
        QVERIFY(m_grid->cellTextLayout(0, 2).shortened);
        m_grid->setMergeCells(true);
        m_grid->setMergeRow(0, true);
        const CellTextLayout layout = m_grid->cellTextLayout(0, 2);
        QCOMPARE(layout.lines.size(), 1);
        QVERIFY(!layout.shortened);
        QCOMPARE(layout.lines[0].drawn, QStringLiteral("給与の内訳"));
        QCOMPARE(layout.lines[0].font.pointSizeF(), 9.0);
        // The block runs from the left edge of column 1 to the right edge of column 3; the text
        // gets that width less the padding on both sides.
        const QRect block = m_grid->cellRect(0, 1).united(m_grid->cellRect(0, 3));
        QCOMPARE(layout.lines[0].rect.width(), qreal(block.width() - 2 * ListGrid::kTextPadding));
        QCOMPARE(m_grid->cellToolTip(0, 2), QString());
    }

    // A cell drawn smaller or cut shows its whole text when the mouse rests on it; a cell drawn
    // whole shows none.
    void shortenedCellShowsItsWholeTextAsATip()
    {
        m_grid->setFont(gridFont());
        m_grid->setRowHeightsTwips(1, 450);
        const QString allowance = QStringLiteral("一級建築士資格手当\n30,000");
        m_grid->setText(1, 0, allowance);
        m_grid->setText(2, 1, QStringLiteral("山田 太郎"));
        QCOMPARE(m_grid->cellToolTip(1, 0), allowance);
        QCOMPARE(m_grid->cellToolTip(2, 1), QString());
        // Sends the tool tip event straight to the viewport, so the test need not wait for the
        // mouse to rest. The cell is found from the viewport position; the global one is for
        // placing the tip.
        auto hover = [this](int row, int column) {
            const QPoint pos = m_grid->cellRect(row, column).center();
            QHelpEvent event(QEvent::ToolTip, pos, m_grid->viewport()->mapToGlobal(pos));
            QCoreApplication::sendEvent(m_grid->viewport(), &event);
        };
        hover(1, 0);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), allowance);
        hover(2, 1);
        // Moving to a cell drawn whole must also take away the tip still showing. QToolTip hides
        // after a short delay, so the check polls.
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // With 42 columns the grid is much wider than its window. After scrolling fully across, the
    // fixed column keeps its place, and cellRect() and cellAt() must still agree for it and for
    // the last column, 41.
    void fixedColumnStaysWhileTheRestScrollsAcross()
    {
        m_grid->setColumnCount(42);
        m_grid->setFixedColumns(1);
        m_grid->setMergeCells(true);
        m_grid->setMergeRow(0, true);
        for (int c = 3; c <= 24; ++c)
            m_grid->setText(0, c, QStringLiteral("給与の内訳"));
        const QRect fixed = m_grid->cellRect(1, 0);
        m_grid->horizontalScrollBar()->setValue(m_grid->horizontalScrollBar()->maximum());
        // Makes sure there was something to scroll; otherwise the checks below would pass without
        // testing anything.
        QVERIFY(m_grid->horizontalScrollBar()->value() > 0);
        QCOMPARE(m_grid->cellRect(1, 0), fixed);
        QCOMPARE(m_grid->cellAt(fixed.center()), std::optional<QPoint>(QPoint(0, 1)));
        const QRect last = m_grid->cellRect(1, 41);
        QCOMPARE(m_grid->cellAt(last.center()), std::optional<QPoint>(QPoint(41, 1)));
        m_grid->grab(); // a merged block whose first cell is scrolled away is still drawn
    }

    // Cells and row count can be changed while drawing is off. Once it is on again the scroll
    // range has to fit the 40 rows, which are more than the window shows.
    void redrawOffDefersPainting()
    {
        m_grid->setRedraw(false);
        QVERIFY(!m_grid->viewport()->updatesEnabled());
        fill(23);
        m_grid->setRowCount(40);
        m_grid->setRedraw(true);
        QVERIFY(m_grid->viewport()->updatesEnabled());
        QVERIFY(m_grid->verticalScrollBar()->maximum() > 0);
    }

    // Bringing the last row, 59, into view scrolls only the data rows. It must end up wholly
    // inside the viewport, and a hit on the header must still give row 0, not the data row
    // scrolled beneath it.
    void scrolledDataRowsKeepTheHeaderInPlace()
    {
        m_grid->setRowCount(60);
        fill(59);
        const QRect header = m_grid->cellRect(0, 0);
        m_grid->ensureRowVisible(59);
        QVERIFY(m_grid->verticalScrollBar()->value() > 0);
        QCOMPARE(m_grid->cellRect(0, 0), header);
        const QRect last = m_grid->cellRect(59, 0);
        QVERIFY(last.bottom() <= m_grid->viewport()->height());
        QCOMPARE(m_grid->cellAt(last.center()), std::optional<QPoint>(QPoint(0, 59)));
        QCOMPARE(m_grid->cellAt(header.center()), std::optional<QPoint>(QPoint(0, 0)));
    }
};

// A Q_OBJECT class declared in a source file needs its moc output included after the class, or the
// program does not link.
ARDO_QTEST_MAIN(ListGridTest)
#include "ListGridTest.moc"
