#include "support/QTestMain.h"

#include "platform/FormBase.h"
#include "platform/ListGrid.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

using platform::ListGrid;

// A picker-like list: one fixed header row, two columns, 24 rows.
class ListGridTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QWidget> m_window;
    ListGrid* m_grid = nullptr;

    void fill(int count)
    {
        for (int r = 1; r <= count; ++r) {
            m_grid->setText(r, 0, QStringLiteral("A%1").arg(r, 4, 10, QLatin1Char('0')));
            m_grid->setText(r, 1, QStringLiteral("社員%1").arg(r));
        }
    }

    void click(int row, int column, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect rect = m_grid->cellRect(row, column);
        QVERIFY(!rect.isEmpty());
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, modifiers, rect.center());
    }

private Q_SLOTS:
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
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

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

    void widthsAndHeightsInTwips()
    {
        QCOMPARE(m_grid->columnWidthTwips(1), 3100);
        QCOMPARE(m_grid->cellRect(1, 1).width(), platform::FormBase::twipsToPixelsX(3100));
        m_grid->setRowHeightsTwips(1, 450);
        QCOMPARE(m_grid->rowHeightTwips(5), 450);
        QCOMPARE(m_grid->cellRect(2, 0).height(), platform::FormBase::twipsToPixelsY(450));
    }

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
        QCOMPARE(m_grid->currentRow(), 3);
        QCOMPARE(m_grid->selectionEndRow(), 3);
    }

    void headerRowIsNotSelectedByTheUser()
    {
        fill(5);
        m_grid->setCurrentCell(0, 0);
        QSignalSpy changed(m_grid, &ListGrid::selectionChanged);
        click(0, 0);
        QCOMPARE(m_grid->currentRow(), 0);
        QCOMPARE(changed.count(), 0);
        QTest::keyClick(m_grid, Qt::Key_Up);
        QCOMPARE(m_grid->currentRow(), 1);
    }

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
        QVERIFY(!m_grid->isHighlighted(2, 0));
    }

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
        m_grid->setText(4, 0, QStringLiteral("400,000"));
        m_grid->setMergeCells(true);
        m_grid->setMergeColumn(1, true);
        QCOMPARE(m_grid->mergedBlock(3, 1), QRect(1, 1, 1, 6));
        m_grid->setRowApart(4, true);
        QVERIFY(m_grid->rowApart(4));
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
        QCOMPARE(m_grid->mergedBlock(3, 1), QRect(1, 1, 1, 6));
    }

    void cellFormats()
    {
        m_grid->setColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setCellAlignment(2, 1, Qt::AlignCenter);
        QCOMPARE(m_grid->cellAlignment(1, 1), Qt::AlignRight | Qt::AlignVCenter);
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
        m_grid->setColumnWidthTwips(0, 600);
        m_grid->setRowHeightTwips(1, 900);
        m_grid->setColumnAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setText(1, 0, QStringLiteral("17,262,466"));
        const QImage image = m_grid->viewport()->grab().toImage();
        const QRect cell = m_grid->cellRect(1, 0).adjusted(1, 1, -2, -2);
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
        QVERIFY2(left > cell.left() + 1, "not cut at the cell's left edge");
    }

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
        QVERIFY(m_grid->horizontalScrollBar()->value() > 0);
        QCOMPARE(m_grid->cellRect(1, 0), fixed);
        QCOMPARE(m_grid->cellAt(fixed.center()), std::optional<QPoint>(QPoint(0, 1)));
        const QRect last = m_grid->cellRect(1, 41);
        QCOMPARE(m_grid->cellAt(last.center()), std::optional<QPoint>(QPoint(41, 1)));
        m_grid->grab(); // a merged block whose first cell is scrolled away is still drawn
    }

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

ARDO_QTEST_MAIN(ListGridTest)
#include "ListGridTest.moc"
