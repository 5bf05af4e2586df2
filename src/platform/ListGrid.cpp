/*
 * Shows a scrollable grid of text cells with fixed rows and columns, merged blocks, cell formats
 * and a selection moved by mouse and keys. Setters for cells and sizes store their value and call
 * changed(), which marks the merge and position caches stale; computeMerges() and layoutCells()
 * rebuild them when next needed. Painting and tool tips both fit text through layoutCellText(),
 * which shrinks and cuts lines. A caller filling many cells puts the work between setRedraw(false)
 * and setRedraw(true), which holds back repaints and scroll bar updates.
 */
#include "ListGrid.h"

#include "FormBase.h"
#include "LabelledLineEdit.h"
#include "TextCharacters.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

namespace platform {

namespace {
constexpr int kDefaultColumnTwips = 960;
constexpr int kPadding = ListGrid::kTextPadding;
// A figure is made smaller in these steps down to this size; so is a line of text, down to
// ListGrid::kMinTextPoints.
constexpr double kShrinkStep = 0.5;
constexpr double kMinFigurePoints = 4.0;

// Digits with separators, a sign or a decimal point: an amount or a count.
bool isFigure(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!(c.unicode() >= u'0' && c.unicode() <= u'9') && c != u',' && c != u'.' && c != u'-')
            return false;
    }
    return true;
}

// A line that stands for a figure: an amount or a count, or an hour count in brackets as the
// ledgers show it under the overtime pay ("(12.5h)", or "(      h)" for none).
bool isFigureLine(const QString& line)
{
    if (isFigure(line))
        return true;
    if (line.size() < 3 || !line.startsWith(u'(') || !line.endsWith(u')'))
        return false;
    // The brackets and a closing h are taken off: "(12.5h)" leaves "12.5", and "(      h)" leaves
    // nothing, which still counts as a figure line.
    QString inner = line.mid(1, line.size() - 2).trimmed();
    if (inner.endsWith(u'h'))
        inner.chop(1);
    inner = inner.trimmed();
    return inner.isEmpty() || isFigure(inner);
}

QFont atPoints(const QFont& font, double points)
{
    QFont f(font);
    f.setPointSizeF(points);
    return f;
}

// One line at no more than `cap` points: a figure made smaller until it fits the width (down to
// kMinFigurePoints), a text line down to `floor`, then cut at the right.
CellTextLine fitLine(const QString& line, const QFont& font, double cap, double floor, qreal width)
{
    CellTextLine out;
    out.source = line;
    out.figure = isFigureLine(line);
    // A cap already below the limit is itself the lowest size, so the font never gets larger than
    // the cap.
    const double lowest = out.figure ? qMin(cap, kMinFigurePoints) : qMin(cap, floor);
    double points = cap;
    while (points > lowest && QFontMetricsF(atPoints(font, points)).horizontalAdvance(line) > width)
        points = qMax(lowest, points - kShrinkStep);
    out.font = atPoints(font, points);
    const QFontMetricsF metrics(out.font);
    // A figure is never cut, since a shortened amount would read as another amount; one too wide
    // even at the lowest size is returned whole and runs past the width.
    out.drawn = !out.figure && metrics.horizontalAdvance(line) > width
        ? metrics.elidedText(line, Qt::ElideRight, qMax<qreal>(0, width))
        : line;
    return out;
}

// The height the lines stand in, one under the other with their fonts' leading between them.
qreal linesHeight(const QVector<CellTextLine>& lines)
{
    qreal height = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QFontMetricsF metrics(lines[i].font);
        height += metrics.height();
        // Leading counts between lines only, so three lines have three heights and two leadings;
        // the placement in layoutCellText() has to step the same way.
        if (i + 1 < lines.size())
            height += qMax<qreal>(0, metrics.leading());
    }
    return height;
}
} // namespace

// Fits the text in a fixed order: drop text lines that cannot stand even at the floor size, shrink
// the rest together, mark the cut with an ellipsis, then place the lines from top to bottom.
// `shortened` tells the caller whether something was made smaller or cut.
CellTextLayout layoutCellText(const QString& text, const QRect& room, const QFont& font, Qt::Alignment alignment)
{
    CellTextLayout layout;
    if (text.isEmpty())
        return layout;
    double base = font.pointSizeF();
    // pointSizeF() is -1 for a font set in pixels; QFontInfo then gives the size in points
    // actually used.
    if (base <= 0)
        base = QFontInfo(font).pointSizeF();
    const double floor = qMin(base, ListGrid::kMinTextPoints);
    QStringList kept = text.split(QLatin1Char('\n'));
    const qreal width = room.width();
    const qreal height = room.height();
    const auto fitAll = [&](double cap) {
        QVector<CellTextLine> lines;
        for (const QString& line : kept)
            lines.append(fitLine(line, font, cap, floor, width));
        return lines;
    };
    // Lines that stand taller than the room even at the floor: the text lines go from the bottom
    // up, the figures stay, and the last text line left ends in "…".
    qsizetype cutAfter = -1;
    // With "Name", "Address" and "12.50" in room for two lines, "Address" goes, leaving "Name…"
    // over "12.50". The last remaining line is never dropped, even if it is too tall.
    while (kept.size() > 1 && linesHeight(fitAll(floor)) > height) {
        qsizetype last = kept.size() - 1;
        while (last >= 0 && isFigureLine(kept[last]))
            --last;
        if (last < 0)
            break;
        kept.removeAt(last);
        // Lines before the removed one keep their index, so cutAfter stays valid for `lines`
        // below. It ends at -1 when only figures stand before the cut, and then no ellipsis is
        // added.
        cutAfter = last - 1;
        while (cutAfter >= 0 && isFigureLine(kept[cutAfter]))
            --cutAfter;
        layout.shortened = true;
    }
    // All lines smaller together while they stand taller than the room, down to the floor.
    double cap = base;
    QVector<CellTextLine> lines = fitAll(cap);
    // From 9 points the caps tried are 8.5, 8 and so on, with qMax() landing exactly on the floor.
    // Each line is fitted anew, as one narrowed to the width may already be below the cap.
    while (linesHeight(lines) > height && cap > floor) {
        cap = qMax(floor, cap - kShrinkStep);
        lines = fitAll(cap);
    }
    if (cutAfter >= 0) {
        CellTextLine& line = lines[cutAfter];
        const QFontMetricsF metrics(line.font);
        const QChar ellipsis(0x2026);
        QString drawn = line.drawn;
        // fitLine() may have cut this line already, and its ellipsis then serves for both cuts.
        if (!drawn.endsWith(ellipsis)) {
            // Room for the ellipsis is made from the end of the text. If the ellipsis alone is too
            // wide, the loop stops on the empty string and it is drawn all the same.
            while (!drawn.isEmpty() && metrics.horizontalAdvance(drawn + ellipsis) > width)
                drawn.chop(characterSizeBefore(drawn, drawn.size()));
            line.drawn = drawn + ellipsis;
        }
    }
    for (const CellTextLine& line : lines) {
        if (line.font.pointSizeF() < base || line.drawn != line.source)
            layout.shortened = true;
    }
    const qreal total = linesHeight(lines);
    // Centred unless top or bottom is asked for: 30 pixels of lines in a room 40 high that starts
    // at 100 begin at 105, at the top 100, at the bottom 110. Centred lines taller than the room
    // stick out evenly at both ends.
    qreal y = room.top() + (height - total) / 2;
    if (alignment & Qt::AlignTop)
        y = room.top();
    else if (alignment & Qt::AlignBottom)
        y = room.top() + height - total;
    for (CellTextLine& line : lines) {
        const QFontMetricsF metrics(line.font);
        line.rect = QRectF(room.left(), y, width, metrics.height());
        y += metrics.height() + qMax<qreal>(0, metrics.leading());
    }
    layout.lines = std::move(lines);
    return layout;
}

ListGrid::ListGrid(QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_fixedBack(captionColour())
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The size is set first, because resizeGrid() clamps the fixed counts and the selection to the
    // cells that exist. The selection then starts at (1, 1), the one cell outside the fixed row
    // and column, without a selectionChanged().
    resizeGrid(2, 2);
    m_fixedRows = 1;
    m_fixedCols = 1;
    m_row = m_rowSel = 1;
    m_col = m_colSel = 1;
}

bool ListGrid::valid(int row, int column) const
{
    return row >= 0 && column >= 0 && row < m_rows && column < m_cols;
}

void ListGrid::resizeGrid(int rows, int columns)
{
    rows = qMax(0, rows);
    columns = qMax(0, columns);
    if (columns == m_cols) {
        // Rows only: the cells are stored row by row, so rows are added or dropped at the end
        // (a display that grows row by row must not copy every cell each time).
        const qsizetype size = qsizetype(rows) * columns;
        // Reserving at least twice the capacity keeps filling row by row cheap: at capacity 100, a
        // need for 102 cells reserves 200.
        if (size > m_cells.capacity())
            m_cells.reserve(qMax(size, 2 * m_cells.capacity()));
        m_cells.resize(size);
    } else {
        QVector<Cell> cells(rows * columns);
        // A new column count moves cells to other places: going from 2 to 3 columns, cell (1, 0)
        // moves from place 2 to 3. index() has to work with the old m_cols here, so m_cols is set
        // only after the move.
        for (int r = 0; r < qMin(rows, m_rows); ++r)
            for (int c = 0; c < qMin(columns, m_cols); ++c)
                cells[r * columns + c] = std::move(m_cells[index(r, c)]);
        m_cells = std::move(cells);
    }
    m_rows = rows;
    m_cols = columns;
    m_colTwips.resize(columns, kDefaultColumnTwips);
    m_colAlign.resize(columns, Qt::AlignLeft | Qt::AlignVCenter);
    m_mergeCols.resize(columns, false);
    // -1 marks a row without a height of its own, which follows the font; 0 is a real height.
    m_rowTwips.resize(rows, -1);
    m_mergeRows.resize(rows, false);
    m_apartRows.resize(rows, false);
    m_fixedRows = qMin(m_fixedRows, rows);
    m_fixedCols = qMin(m_fixedCols, columns);
    // The selection is pulled back inside silently, with no selectionChanged(). In a grid without
    // rows or columns it rests at 0, which valid() refuses.
    m_row = qBound(0, m_row, qMax(0, rows - 1));
    m_rowSel = qBound(0, m_rowSel, qMax(0, rows - 1));
    m_col = qBound(0, m_col, qMax(0, columns - 1));
    m_colSel = qBound(0, m_colSel, qMax(0, columns - 1));
    changed();
    updateScrollBars();
}

void ListGrid::setRowCount(int rows)
{
    if (rows != m_rows)
        resizeGrid(rows, m_cols);
}

void ListGrid::setColumnCount(int columns)
{
    if (columns != m_cols)
        resizeGrid(m_rows, columns);
}

void ListGrid::setFixedRows(int rows)
{
    m_fixedRows = qBound(0, rows, m_rows);
    changed();
    updateScrollBars();
}

void ListGrid::setFixedColumns(int columns)
{
    m_fixedCols = qBound(0, columns, m_cols);
    changed();
    updateScrollBars();
}

// Marks the caches stale instead of rebuilding them, so a thousand setText() calls in a row cost
// one rebuild at the next use. Scroll bars are not touched here; methods that change sizes or
// counts call updateScrollBars() afterwards.
void ListGrid::changed()
{
    m_mergeDirty = true;
    m_layoutDirty = true;
    if (m_redraw)
        viewport()->update();
}

void ListGrid::setText(int row, int column, const QString& text)
{
    if (!valid(row, column))
        return;
    Cell& cell = m_cells[index(row, column)];
    if (cell.text == text)
        return;
    cell.text = text;
    changed();
}

QString ListGrid::text(int row, int column) const
{
    return valid(row, column) ? m_cells[index(row, column)].text : QString();
}

void ListGrid::clear()
{
    for (Cell& cell : m_cells)
        cell = Cell{};
    changed();
}

void ListGrid::setColumnWidthTwips(int column, int twips)
{
    if (column < 0 || column >= m_cols)
        return;
    m_colTwips[column] = qMax(0, twips);
    changed();
    updateScrollBars();
}

int ListGrid::columnWidthTwips(int column) const
{
    return column >= 0 && column < m_cols ? m_colTwips[column] : 0;
}

void ListGrid::setRowHeightTwips(int row, int twips)
{
    if (row < 0 || row >= m_rows)
        return;
    // A negative value becomes 0 and hides the row; it does not bring back the font's height,
    // which is stored as -1.
    m_rowTwips[row] = qMax(0, twips);
    changed();
    updateScrollBars();
}

void ListGrid::setRowHeightsTwips(int firstRow, int twips)
{
    for (int r = qMax(0, firstRow); r < m_rows; ++r)
        m_rowTwips[r] = qMax(0, twips);
    changed();
    updateScrollBars();
}

int ListGrid::rowHeightTwips(int row) const
{
    if (row < 0 || row >= m_rows)
        return 0;
    if (m_rowTwips[row] >= 0)
        return m_rowTwips[row];
    // Turns pixels back to twips through the pixels of one inch: at 96 to the inch, 20 pixels give
    // 20 * 1440 / 96 = 300. The inner qMax() keeps the divisor from being 0.
    return qRound(rowPixels(row) * 1440.0 / qMax(1, FormBase::twipsToPixelsY(1440)));
}

int ListGrid::columnPixels(int column) const
{
    return FormBase::twipsToPixelsX(m_colTwips[column]);
}

int ListGrid::rowPixels(int row) const
{
    if (m_rowTwips[row] >= 0)
        return FormBase::twipsToPixelsY(m_rowTwips[row]);
    return fontRowPixels();
}

int ListGrid::fontRowPixels() const
{
    return fontMetrics().height() + 2 * kPadding + 1;
}

void ListGrid::setColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0 || column >= m_cols)
        return;
    m_colAlign[column] = alignment;
    changed();
}

Qt::Alignment ListGrid::columnAlignment(int column) const
{
    return column >= 0 && column < m_cols ? m_colAlign[column] : Qt::Alignment();
}

void ListGrid::setCellAlignment(int row, int column, Qt::Alignment alignment)
{
    if (!valid(row, column))
        return;
    m_cells[index(row, column)].alignment = alignment;
    changed();
}

Qt::Alignment ListGrid::cellAlignment(int row, int column) const
{
    if (!valid(row, column))
        return {};
    const Cell& cell = m_cells[index(row, column)];
    return cell.alignment ? *cell.alignment : m_colAlign[column];
}

void ListGrid::setCellBackground(int row, int column, const QColor& colour)
{
    if (!valid(row, column))
        return;
    m_cells[index(row, column)].background = colour;
    changed();
}

QColor ListGrid::cellBackground(int row, int column) const
{
    if (!valid(row, column))
        return {};
    const Cell& cell = m_cells[index(row, column)];
    if (cell.background.isValid())
        return cell.background;
    if (row < m_fixedRows || column < m_fixedCols)
        return m_fixedBack;
    return palette().color(QPalette::Base);
}

void ListGrid::setCellForeground(int row, int column, const QColor& colour)
{
    if (!valid(row, column))
        return;
    m_cells[index(row, column)].foreground = colour;
    changed();
}

QColor ListGrid::cellForeground(int row, int column) const
{
    if (!valid(row, column))
        return {};
    const Cell& cell = m_cells[index(row, column)];
    return cell.foreground.isValid() ? cell.foreground : palette().color(QPalette::Text);
}

void ListGrid::setCellBold(int row, int column, bool bold)
{
    if (!valid(row, column))
        return;
    // Stored as a set value even for false, so a cell can be plain in a bold grid; unset cells
    // follow the grid's font.
    m_cells[index(row, column)].bold = bold;
    changed();
}

bool ListGrid::cellBold(int row, int column) const
{
    if (!valid(row, column))
        return false;
    const Cell& cell = m_cells[index(row, column)];
    return cell.bold ? *cell.bold : font().bold();
}

void ListGrid::setCellFontSize(int row, int column, double points)
{
    if (!valid(row, column))
        return;
    m_cells[index(row, column)].fontSize = points > 0 ? points : 0.0;
    changed();
}

double ListGrid::cellFontSize(int row, int column) const
{
    if (!valid(row, column))
        return 0.0;
    const Cell& cell = m_cells[index(row, column)];
    return cell.fontSize > 0 ? cell.fontSize : font().pointSizeF();
}

void ListGrid::setFixedBackground(const QColor& colour)
{
    m_fixedBack = colour;
    changed();
}

void ListGrid::setMergeCells(bool on)
{
    m_merge = on;
    changed();
}

void ListGrid::setMergeRow(int row, bool merge)
{
    if (row < 0 || row >= m_rows)
        return;
    m_mergeRows[row] = merge;
    changed();
}

bool ListGrid::mergeRow(int row) const
{
    return row >= 0 && row < m_rows && m_mergeRows[row];
}

void ListGrid::setMergeColumn(int column, bool merge)
{
    if (column < 0 || column >= m_cols)
        return;
    m_mergeCols[column] = merge;
    changed();
}

bool ListGrid::mergeColumn(int column) const
{
    return column >= 0 && column < m_cols && m_mergeCols[column];
}

void ListGrid::setRowApart(int row, bool apart)
{
    if (row < 0 || row >= m_rows)
        return;
    m_apartRows[row] = apart;
    changed();
}

bool ListGrid::rowApart(int row) const
{
    return row >= 0 && row < m_rows && m_apartRows[row];
}

// Fills two tables by cell place: m_blockOrigin gives each cell the place of its block's first
// cell, and m_blockSize holds the block's size, good only when read at that origin. Unmerged cells
// are their own origin with size 1 by 1.
void ListGrid::computeMerges() const
{
    if (!m_mergeDirty)
        return;
    m_mergeDirty = false;
    const int n = m_rows * m_cols;
    m_blockOrigin.resize(n);
    m_blockSize.fill(QSize(1, 1), n);
    for (int i = 0; i < n; ++i)
        m_blockOrigin[i] = i;
    if (!m_merge)
        return;
    // A run must not cross the edge of the fixed part, because the two sides scroll separately and
    // are drawn with separate clips.
    auto sameRegionCol = [this](int a, int b) { return (a < m_fixedCols) == (b < m_fixedCols); };
    auto sameRegionRow = [this](int a, int b) { return (a < m_fixedRows) == (b < m_fixedRows); };
    QVector<bool> inRowRun(n, false);
    // Rows first: runs of equal text across a marked row.
    for (int r = 0; r < m_rows; ++r) {
        if (!m_mergeRows[r])
            continue;
        int c = 0;
        while (c < m_cols) {
            const QString& t = m_cells[index(r, c)].text;
            int end = c + 1;
            if (!t.isEmpty()) {
                // For "A", "A", "B" in row 0 the first run ends at column 2: both cells get origin
                // 0, and the size stored there is 2 by 1. Empty cells do not merge.
                while (end < m_cols && sameRegionCol(c, end) && m_cells[index(r, end)].text == t)
                    ++end;
            }
            if (end - c > 1) {
                for (int k = c; k < end; ++k) {
                    m_blockOrigin[index(r, k)] = index(r, c);
                    // Runs across win over runs down; this mark keeps the column pass from taking
                    // the cell into a second block.
                    inRowRun[index(r, k)] = true;
                }
                m_blockSize[index(r, c)] = QSize(end - c, 1);
            }
            c = end;
        }
    }
    // Then columns: runs of equal text down a marked column, among cells not merged across and
    // outside the rows kept apart.
    for (int c = 0; c < m_cols; ++c) {
        if (!m_mergeCols[c])
            continue;
        int r = 0;
        while (r < m_rows) {
            const QString& t = m_cells[index(r, c)].text;
            int end = r + 1;
            // Keeping a row apart only affects this pass; texts in such a row still merge across
            // if the row is marked.
            if (!t.isEmpty() && !inRowRun[index(r, c)] && !m_apartRows[r]) {
                while (end < m_rows && sameRegionRow(r, end) && !inRowRun[index(end, c)] && !m_apartRows[end]
                       && m_cells[index(end, c)].text == t)
                    ++end;
            }
            if (end - r > 1) {
                for (int k = r; k < end; ++k)
                    m_blockOrigin[index(k, c)] = index(r, c);
                m_blockSize[index(r, c)] = QSize(1, end - r);
            }
            r = end;
        }
    }
}

QRect ListGrid::mergedBlock(int row, int column) const
{
    if (!valid(row, column))
        return {};
    computeMerges();
    const int origin = m_blockOrigin[index(row, column)];
    const QSize size = m_blockSize[origin];
    // The result counts in cells, x being the column and y the row: with 5 columns, origin 7 is
    // column 2 of row 1.
    return QRect(origin % m_cols, origin / m_cols, size.width(), size.height());
}

// Positions are running sums before scrolling, with one entry more than there are columns or rows:
// widths 60, 40 and 0 give 0, 60, 100, 100. The extra entry holds the total size and lets the end
// of a block be read even at the last column.
void ListGrid::layoutCells() const
{
    if (!m_layoutDirty)
        return;
    m_layoutDirty = false;
    m_colPos.resize(m_cols + 1);
    m_colPos[0] = 0;
    for (int c = 0; c < m_cols; ++c)
        m_colPos[c + 1] = m_colPos[c] + columnPixels(c);
    m_rowPos.resize(m_rows + 1);
    m_rowPos[0] = 0;
    // Most rows keep the font's height; it is measured once, not once a row of a long list.
    const int fontRow = fontRowPixels();
    for (int r = 0; r < m_rows; ++r) {
        const int twips = m_rowTwips[r];
        m_rowPos[r + 1] = m_rowPos[r] + (twips >= 0 ? FormBase::twipsToPixelsY(twips) : fontRow);
    }
}

int ListGrid::columnX(int column) const
{
    layoutCells();
    int x = m_colPos[qBound(0, column, m_cols)];
    if (column >= m_fixedCols)
        x -= horizontalScrollBar()->value();
    return x;
}

int ListGrid::rowY(int row) const
{
    layoutCells();
    int y = m_rowPos[qBound(0, row, m_rows)];
    if (row >= m_fixedRows)
        y -= verticalScrollBar()->value();
    return y;
}

QRect ListGrid::cellRect(int row, int column) const
{
    if (!valid(row, column))
        return {};
    return QRect(columnX(column), rowY(row), columnPixels(column), rowPixels(row));
}

std::optional<QPoint> ListGrid::cellAt(const QPoint& pos) const
{
    layoutCells();
    // A point over the fixed part addresses it directly; elsewhere it addresses the scrolled part.
    const auto locate = [](const QVector<int>& edges, int fixed, int p, int scroll) -> int {
        const int count = int(edges.size()) - 1;
        const int fixedEnd = edges[fixed];
        int x = p;
        int first = 0;
        if (p >= fixedEnd) {
            x = p + scroll;
            first = fixed;
        }
        if (x < edges[first])
            return -1;
        // With edges 0, 60, 100, 160, one fixed column and scroll 50, point 70 becomes 120; the
        // first edge above it is number 3, so column 2 is hit. Columns of width 0 are passed over,
        // as their two edges are equal.
        const auto it = std::upper_bound(edges.begin() + first, edges.end(), x);
        const int index = int(it - edges.begin()) - 1;
        if (index >= count || (p < fixedEnd && index >= fixed))
            return -1;
        return index;
    };
    const int column = locate(m_colPos, m_fixedCols, pos.x(), horizontalScrollBar()->value());
    const int row = locate(m_rowPos, m_fixedRows, pos.y(), verticalScrollBar()->value());
    if (row < 0 || column < 0)
        return std::nullopt;
    return QPoint(column, row);
}

void ListGrid::updateScrollBars()
{
    // While the program fills the grid the bars wait for setRedraw(true).
    if (!m_redraw)
        return;
    layoutCells();
    const int fixedW = m_colPos[m_fixedCols];
    const int fixedH = m_rowPos[m_fixedRows];
    const QSize area = viewport()->size();
    // The fixed part counts in both the total and the view, so it drops out: 500 pixels of columns
    // in a view of 300 scroll by 200 at most.
    horizontalScrollBar()->setRange(0, qMax(0, m_colPos[m_cols] - area.width()));
    horizontalScrollBar()->setPageStep(qMax(1, area.width() - fixedW));
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, qMax(0, m_rowPos[m_rows] - area.height()));
    verticalScrollBar()->setPageStep(qMax(1, area.height() - fixedH));
    verticalScrollBar()->setSingleStep(qMax(1, fontMetrics().height()));
}

void ListGrid::ensureRowVisible(int row)
{
    if (row < m_fixedRows || row >= m_rows)
        return;
    layoutCells();
    const int fixedH = m_rowPos[m_fixedRows];
    const QRect rect = cellRect(row, qMax(0, m_fixedCols));
    QScrollBar* bar = verticalScrollBar();
    // A top at 5 under fixed rows 20 high scrolls back by 15. At the other end, a bottom at 210 in
    // a view 200 high scrolls on by 11, which puts it on the last pixel line, 199.
    if (rect.top() < fixedH)
        bar->setValue(bar->value() - (fixedH - rect.top()));
    else if (rect.bottom() > viewport()->height())
        bar->setValue(bar->value() + rect.bottom() - viewport()->height() + 1);
}

// Row and column are the anchor, rowSel and colSel the moving end; either may be the smaller.
// Positions are clamped to the grid, and fixed cells are accepted.
void ListGrid::setSelection(int row, int column, int rowSel, int colSel)
{
    row = qBound(0, row, qMax(0, m_rows - 1));
    rowSel = qBound(0, rowSel, qMax(0, m_rows - 1));
    column = qBound(0, column, qMax(0, m_cols - 1));
    colSel = qBound(0, colSel, qMax(0, m_cols - 1));
    if (row == m_row && column == m_col && rowSel == m_rowSel && colSel == m_colSel)
        return;
    m_row = row;
    m_col = column;
    m_rowSel = rowSel;
    m_colSel = colSel;
    if (m_redraw)
        viewport()->update();
    // Emitted last, so a slot reads the new selection. An unchanged selection has returned above,
    // so a slot that sets the same cells again does not loop.
    Q_EMIT selectionChanged();
}

void ListGrid::setCurrentCell(int row, int column)
{
    setSelection(row, column, row, column);
}

void ListGrid::setSelectionEnd(int row, int column)
{
    setSelection(m_row, m_col, row, column);
}

void ListGrid::setHighlight(bool on)
{
    m_highlight = on;
    viewport()->update();
}

void ListGrid::setSelectionMode(SelectionMode mode)
{
    m_selectionMode = mode;
    viewport()->update();
}

bool ListGrid::isHighlighted(int row, int column) const
{
    if (!m_highlight || !valid(row, column) || row < m_fixedRows || column < m_fixedCols)
        return false;
    if (row < qMin(m_row, m_rowSel) || row > qMax(m_row, m_rowSel))
        return false;
    // By row, the columns do not matter and a single row shows too; otherwise a single cell gets
    // no highlight, just the focus frame of paintEvent().
    if (m_selectionMode == SelectionMode::ByRow)
        return true;
    if (m_row == m_rowSel && m_col == m_colSel)
        return false;
    return column >= qMin(m_col, m_colSel) && column <= qMax(m_col, m_colSel);
}

// Calls do not nest: one setRedraw(true) ends any number of setRedraw(false). The scroll bars,
// held back in between, catch up here before the repaint.
void ListGrid::setRedraw(bool on)
{
    m_redraw = on;
    viewport()->setUpdatesEnabled(on);
    if (on) {
        updateScrollBars();
        viewport()->update();
    }
}

void ListGrid::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        changed();
        updateScrollBars();
    }
}

void ListGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ListGrid::scrollContentsBy(int, int)
{
    // The whole view is repainted rather than its pixels shifted, as the fixed rows and columns
    // must stay in place.
    viewport()->update();
}

QSize ListGrid::sizeHint() const
{
    return QSize(300, 200);
}

QFont ListGrid::cellFont(const Cell& cell) const
{
    QFont f = font();
    if (cell.bold)
        f.setBold(*cell.bold);
    if (cell.fontSize > 0)
        f.setPointSizeF(cell.fontSize);
    return f;
}

// With fixed parts 60 wide and 20 high in a view of 300 by 200, the scrolling region starts at
// (60, 20) and is 240 by 180, while the corner is 60 by 20. Clipping to these keeps scrolled cells
// out of the fixed parts.
QRect ListGrid::regionClip(bool fixedRows, bool fixedCols) const
{
    layoutCells();
    const QRect area = viewport()->rect();
    const int fixedW = m_colPos[m_fixedCols];
    const int fixedH = m_rowPos[m_fixedRows];
    return QRect(fixedCols ? 0 : fixedW, fixedRows ? 0 : fixedH, fixedCols ? fixedW : area.width() - fixedW,
                 fixedRows ? fixedH : area.height() - fixedH);
}

QRect ListGrid::blockRect(int origin) const
{
    computeMerges();
    layoutCells();
    const int orow = origin / m_cols;
    const int ocol = origin % m_cols;
    const QSize size = m_blockSize[origin];
    return QRect(columnX(ocol), rowY(orow), m_colPos[ocol + size.width()] - m_colPos[ocol],
                 m_rowPos[orow + size.height()] - m_rowPos[orow]);
}

QRect ListGrid::textRoom(int origin) const
{
    // blockRect() has to run first, as it refreshes m_blockSize. For blocks merged across, the
    // room also changes with the scroll position, so a layout made from it holds only until the
    // next scroll.
    QRect rect = blockRect(origin);
    // A block merged across more columns than the view shows places its text in the part in
    // sight, so a heading across the whole row stays readable.
    if (m_blockSize[origin].width() > 1)
        rect = rect.intersected(regionClip(origin / m_cols < m_fixedRows, origin % m_cols < m_fixedCols));
    return rect.adjusted(kPadding, 1, -kPadding, -1);
}

CellTextLayout ListGrid::cellTextLayout(int row, int column) const
{
    if (!valid(row, column))
        return {};
    computeMerges();
    const int origin = m_blockOrigin[index(row, column)];
    const Cell& cell = m_cells[origin];
    const Qt::Alignment align = cell.alignment ? *cell.alignment : m_colAlign[origin % m_cols];
    // Uses the same room, font and alignment as paintEvent(), so the tool tip agrees with what is
    // drawn; a change to one has to be made in both.
    return layoutCellText(cell.text, textRoom(origin), cellFont(cell), align);
}

QString ListGrid::cellToolTip(int row, int column) const
{
    if (!valid(row, column))
        return {};
    computeMerges();
    const QString& text = m_cells[m_blockOrigin[index(row, column)]].text;
    return cellTextLayout(row, column).shortened ? text : QString();
}

bool ListGrid::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<QPoint> cell = cellAt(help->pos());
    const QString tip = cell ? cellToolTip(cell->y(), cell->x()) : QString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // A name that happens to look like markup is still shown as it is written.
    const QString shown = Qt::mightBeRichText(tip)
        ? QStringLiteral("<p style='white-space:pre'>") + tip.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))
            + QStringLiteral("</p>")
        : tip;
    // cellToolTip() has just refreshed the merges, so the origin can be read here. QToolTip hides
    // the tip once the mouse leaves this area.
    const QRect area = blockRect(m_blockOrigin[index(cell->y(), cell->x())]).intersected(viewport()->rect());
    QToolTip::showText(help->globalPos(), shown, viewport(), area);
    return true;
}

void ListGrid::paintEvent(QPaintEvent*)
{
    computeMerges();
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    p.fillRect(area, palette().color(QPalette::Base));
    layoutCells();
    const QColor gridLine = palette().color(QPalette::Mid);

    // Four regions, scrolling part first so that the fixed parts are drawn over it.
    auto paintRegion = [&](bool fixedRows, bool fixedCols) {
        const int r0 = fixedRows ? 0 : m_fixedRows;
        const int r1 = fixedRows ? m_fixedRows : m_rows;
        const int c0 = fixedCols ? 0 : m_fixedCols;
        const int c1 = fixedCols ? m_fixedCols : m_cols;
        const QRect clip = regionClip(fixedRows, fixedCols);
        p.save();
        p.setClipRect(clip);
        QSet<int> drawn;
        for (int r = r0; r < r1; ++r) {
            const int y = rowY(r);
            if (y > area.bottom())
                break;
            if (y + rowPixels(r) < clip.top())
                continue;
            for (int c = c0; c < c1; ++c) {
                const int x = columnX(c);
                if (x > area.right())
                    break;
                if (x + columnPixels(c) < clip.left())
                    continue;
                const int origin = m_blockOrigin[index(r, c)];
                // A merged block is drawn whole, once, from the first of its cells in sight.
                if (drawn.contains(origin))
                    continue;
                drawn.insert(origin);
                const int orow = origin / m_cols;
                const int ocol = origin % m_cols;
                const QRect rect = blockRect(origin);
                const Cell& cell = m_cells[origin];
                const bool selected = isHighlighted(orow, ocol);
                QColor back = cellBackground(orow, ocol);
                QColor fore = cellForeground(orow, ocol);
                if (selected) {
                    back = palette().color(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
                    fore = palette().color(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::HighlightedText);
                }
                p.fillRect(rect, back);
                p.setPen(gridLine);
                p.drawLine(rect.topRight(), rect.bottomRight());
                p.drawLine(rect.bottomLeft(), rect.bottomRight());
                if (!cell.text.isEmpty()) {
                    p.setPen(fore);
                    const Qt::Alignment align = cell.alignment ? *cell.alignment : m_colAlign[ocol];
                    // The vertical placement is already in line.rect, so a line is just centred in
                    // its own height; only the horizontal part of the alignment is passed on.
                    const int flags = int(align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
                    const CellTextLayout layout = layoutCellText(cell.text, textRoom(origin), cellFont(cell), align);
                    for (const CellTextLine& line : layout.lines) {
                        p.setFont(line.font);
                        p.drawText(line.rect, flags, line.drawn);
                    }
                }
            }
        }
        p.restore();
    };
    paintRegion(false, false);
    paintRegion(false, true);
    paintRegion(true, false);
    paintRegion(true, true);
    if (hasFocus() && valid(m_row, m_col) && m_row >= m_fixedRows && m_col >= m_fixedCols) {
        p.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        // drawRect() with this pen reaches one pixel past the width: in a cell 50 wide the frame
        // runs from pixel 1 to 48, inside the grid line at 49.
        p.drawRect(cellRect(m_row, m_col).adjusted(1, 1, -2, -2));
    }
}

void ListGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // Focus comes first, so a press on a fixed cell or on empty space still focuses the grid but
    // leaves the selection alone.
    setFocus(Qt::MouseFocusReason);
    const std::optional<QPoint> cell = cellAt(event->position().toPoint());
    if (!cell || cell->y() < m_fixedRows || cell->x() < m_fixedCols)
        return;
    if (event->modifiers() & Qt::ShiftModifier)
        setSelectionEnd(cell->y(), cell->x());
    else
        setCurrentCell(cell->y(), cell->x());
}

void ListGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const std::optional<QPoint> cell = cellAt(event->position().toPoint());
    if (!cell || cell->y() < m_fixedRows || cell->x() < m_fixedCols)
        return;
    setSelectionEnd(cell->y(), cell->x());
    ensureRowVisible(cell->y());
}

// Clamps the target to the scrolling cells, so keys stop at the edges and do not enter the fixed
// part, then brings the row into sight.
void ListGrid::moveByKey(int row, int column, bool extend)
{
    row = qBound(m_fixedRows, row, m_rows - 1);
    column = qBound(m_fixedCols, column, m_cols - 1);
    if (m_rows <= m_fixedRows || m_cols <= m_fixedCols)
        return;
    if (extend)
        setSelectionEnd(row, column);
    else
        setCurrentCell(row, column);
    ensureRowVisible(row);
}

void ListGrid::keyPressEvent(QKeyEvent* event)
{
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    // With Shift the moving end goes on and the anchor stays. Without it the step starts from the
    // anchor: after extending from row 3 to 6, Down goes to 4.
    const int baseRow = extend ? m_rowSel : m_row;
    const int baseCol = extend ? m_colSel : m_col;
    // Rows in a page, counted at the font's height: 200 pixels at 20 a row with one fixed row give
    // 10 - 1 = 9. It is at least one, so the key still moves in a low view.
    const int page = qMax(1, viewport()->height() / qMax(1, fontRowPixels()) - m_fixedRows);
    switch (event->key()) {
    case Qt::Key_Up:
        moveByKey(baseRow - 1, baseCol, extend);
        break;
    case Qt::Key_Down:
        moveByKey(qMax(baseRow + 1, m_fixedRows), baseCol, extend);
        break;
    case Qt::Key_Left:
        moveByKey(baseRow, baseCol - 1, extend);
        break;
    case Qt::Key_Right:
        moveByKey(baseRow, baseCol + 1, extend);
        break;
    case Qt::Key_PageUp:
        moveByKey(baseRow - page, baseCol, extend);
        break;
    case Qt::Key_PageDown:
        moveByKey(baseRow + page, baseCol, extend);
        break;
    case Qt::Key_Home:
        moveByKey(m_fixedRows, baseCol, extend);
        break;
    case Qt::Key_End:
        moveByKey(m_rows - 1, baseCol, extend);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        // Returns before accept(), so the base class decides about keys not used here.
        return;
    }
    event->accept();
}

} // namespace platform
