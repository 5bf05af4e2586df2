#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QVector>
#include <optional>

namespace platform {

// One line of a cell's text as the grid draws it.
struct CellTextLine {
    QString source; // the line as written in the cell
    QString drawn;  // what is drawn: the whole line, or its start cut at the right with "…"
    QFont font;     // the cell's font, or a smaller size of it
    QRectF rect;    // the line's own box inside the cell's text room
    bool figure = false;
};

// How a cell's text stands in its room.
struct CellTextLayout {
    QVector<CellTextLine> lines;
    // Some line is drawn smaller than the cell's size, cut with "…" or left out for want of height.
    bool shortened = false;
};

// Lays a cell's text out in its room (the cell less the padding), a line of its own for each line
// of the text (split at its line feeds), never broken inside a line:
// - a figure (an amount or a count, or hours as "(12.5h)") wider than the room is drawn whole in a
//   smaller size of the same font, in half points down to 4 points;
// - any other line wider than the room is drawn smaller, in half points, down to
//   ListGrid::kMinTextPoints (or the cell's own size when that is smaller); past that it is cut
//   at the right with "…";
// - when the lines stand taller than the room, they are all made smaller together down to that
//   floor; if they still do not fit, text lines are left out from the bottom up and the last text
//   line left ends in "…"; a figure line is never left out.
// The lines are placed by the alignment: each line across the room, the block of lines up and
// down it (top, bottom, or centred otherwise).
CellTextLayout layoutCellText(const QString& text, const QRect& room, const QFont& font, Qt::Alignment alignment);

// A read-only list grid for picker lists and display screens. Rows and columns count from 0 and
// include the fixed rows and columns (headers), which stay in place while the rest scrolls. A new
// grid has 2 rows and 2 columns, one of each fixed; a screen sets the counts it needs.
//
// Cells hold text (a line feed starts a new line; a line is never wrapped, see layoutCellText),
// with their own alignment, colours, bold type and font size over the column's alignment and the
// grid's font; a cell drawn smaller or cut shows its whole text when the mouse rests on it. With
// merging on, neighbouring cells of equal, non-empty text in a row or column marked to merge are
// drawn as one cell (rows first; a merge never crosses the edge of the fixed part).
//
// The selection is the current cell plus a selection end: the user sets both with the mouse and
// the keys (Shift extends), the program with setCurrentCell (which collapses the selection to the
// current cell) and setSelectionEnd. selectionChanged fires for every change, by the user or the
// program. By row, the rows from the current row to the selection end are highlighted whole (the
// picker lists); in the free mode only a range of more than one cell is highlighted, so that a
// screen writing row after row shows no stray highlight.
class ListGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The pixels between a cell's text and its left and right edges.
    static constexpr int kTextPadding = 2;
    // The smallest size a line of text is drawn in before it is cut with "…".
    static constexpr double kMinTextPoints = 7.0;

    explicit ListGrid(QWidget* parent = nullptr);

    void setRowCount(int rows);
    int rowCount() const { return m_rows; }
    void setColumnCount(int columns);
    int columnCount() const { return m_cols; }
    void setFixedRows(int rows);
    int fixedRows() const { return m_fixedRows; }
    void setFixedColumns(int columns);
    int fixedColumns() const { return m_fixedCols; }

    void setText(int row, int column, const QString& text);
    QString text(int row, int column) const;
    // Empties every cell, headers included, and drops the cells' own formats; the counts, widths,
    // heights and column settings stay.
    void clear();

    void setColumnWidthTwips(int column, int twips);
    int columnWidthTwips(int column) const;
    void setRowHeightTwips(int row, int twips);
    int rowHeightTwips(int row) const;
    // Every row from `firstRow` on takes the height.
    void setRowHeightsTwips(int firstRow, int twips);

    void setColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int column) const;
    void setCellAlignment(int row, int column, Qt::Alignment alignment);
    Qt::Alignment cellAlignment(int row, int column) const;

    void setCellBackground(int row, int column, const QColor& colour);
    QColor cellBackground(int row, int column) const;
    void setCellForeground(int row, int column, const QColor& colour);
    QColor cellForeground(int row, int column) const;
    void setCellBold(int row, int column, bool bold);
    bool cellBold(int row, int column) const;
    void setCellFontSize(int row, int column, double points);
    double cellFontSize(int row, int column) const;
    // Background of the fixed cells (light yellow unless set).
    void setFixedBackground(const QColor& colour);

    void setMergeCells(bool on);
    bool mergeCells() const { return m_merge; }
    void setMergeRow(int row, bool merge);
    bool mergeRow(int row) const;
    void setMergeColumn(int column, bool merge);
    bool mergeColumn(int column) const;
    // A row kept apart never joins a merge down a column, neither with the row above it nor with
    // the row below it (a totals row under amounts that happen to be equal).
    void setRowApart(int row, bool apart);
    bool rowApart(int row) const;
    // The block of cells drawn as one with the given cell (a 1x1 rectangle when not merged), as
    // columns (x) and rows (y).
    QRect mergedBlock(int row, int column) const;

    void setCurrentCell(int row, int column);
    void setCurrentRow(int row) { setCurrentCell(row, m_col); }
    int currentRow() const { return m_row; }
    int currentColumn() const { return m_col; }
    void setSelectionEnd(int row, int column);
    void setSelectionEndRow(int row) { setSelectionEnd(row, m_colSel); }
    int selectionEndRow() const { return m_rowSel; }
    int selectionEndColumn() const { return m_colSel; }
    enum class SelectionMode { Free, ByRow };
    void setSelectionMode(SelectionMode mode);
    SelectionMode selectionMode() const { return m_selectionMode; }
    // Whether the selection is drawn highlighted at all (on by default).
    void setHighlight(bool on);
    bool isHighlighted(int row, int column) const;

    // Suspends painting while the program fills the grid; it is drawn once on resume.
    void setRedraw(bool on);
    bool redraw() const { return m_redraw; }

    // Where a cell lies in the viewport (pixels), for the mouse and tests; empty when scrolled
    // out of sight.
    QRect cellRect(int row, int column) const;
    // The cell under a viewport point; nothing outside the cells.
    std::optional<QPoint> cellAt(const QPoint& pos) const;
    // Scrolls so that the row is in sight.
    void ensureRowVisible(int row);
    // The text of the cell's block as it is drawn now (in the part of a merged block in sight).
    CellTextLayout cellTextLayout(int row, int column) const;
    // The block's whole text when some of it is drawn smaller or cut, else empty: shown when the
    // mouse rests on the cell.
    QString cellToolTip(int row, int column) const;

Q_SIGNALS:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    QSize sizeHint() const override;

private:
    struct Cell {
        QString text;
        std::optional<Qt::Alignment> alignment;
        QColor background;
        QColor foreground;
        std::optional<bool> bold;
        double fontSize = 0.0;
    };

    int index(int row, int column) const { return row * m_cols + column; }
    bool valid(int row, int column) const;
    void resizeGrid(int rows, int columns);
    void layoutCells() const;
    void changed();
    void updateScrollBars();
    void computeMerges() const;
    int columnX(int column) const; // viewport x of a column's left edge
    int rowY(int row) const;
    int columnPixels(int column) const;
    int rowPixels(int row) const;
    // A row without a height of its own: the font's line and the padding around it.
    int fontRowPixels() const;
    // The font of a cell: the grid's, with the cell's own bold type and size.
    QFont cellFont(const Cell& cell) const;
    // The block starting at `origin` in viewport pixels.
    QRect blockRect(int origin) const;
    // Where the text of the block starting at `origin` stands, in viewport pixels: the block less
    // the padding, for a block across columns only the part in sight of its region.
    QRect textRoom(int origin) const;
    // The region (fixed rows or not, fixed columns or not) a cell is drawn in, in the viewport.
    QRect regionClip(bool fixedRows, bool fixedCols) const;
    void setSelection(int row, int column, int rowSel, int colSel);
    void moveByKey(int row, int column, bool extend);

    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    QVector<Cell> m_cells;
    QVector<int> m_colTwips;
    QVector<int> m_rowTwips;
    QVector<Qt::Alignment> m_colAlign;
    QVector<bool> m_mergeRows;
    QVector<bool> m_mergeCols;
    QVector<bool> m_apartRows;
    QColor m_fixedBack;
    bool m_merge = false;
    bool m_redraw = true;
    bool m_highlight = true;
    SelectionMode m_selectionMode = SelectionMode::Free;
    int m_row = 0;
    int m_col = 0;
    int m_rowSel = 0;
    int m_colSel = 0;

    // Merge blocks: for each cell, its block's top-left cell index and, at that index, the size.
    mutable bool m_mergeDirty = true;
    mutable QVector<int> m_blockOrigin;
    mutable QVector<QSize> m_blockSize;
    // Pixel offsets of the column and row edges before scrolling.
    mutable bool m_layoutDirty = true;
    mutable QVector<int> m_colPos;
    mutable QVector<int> m_rowPos;
};

} // namespace platform
