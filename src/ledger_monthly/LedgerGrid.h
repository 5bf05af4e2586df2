#pragma once

#include "LedgerDisplayRows.h"
#include "StatementCursor.h"

#include "platform/ListGrid.h"

#include <functional>

// The 42-column grid of the wage ledgers' display screens (monthly and individual): two fixed
// heading rows, the statement rows, a heading row per block in the all-entries view, and the
// "小計" and "合計" rows in white on blue. The screens write it row after row from the current row.
namespace ledger_monthly {

class LedgerGrid : public platform::ListGrid {
    Q_OBJECT
public:
    // Every row but the first heading row takes this height after a view is built.
    static constexpr int kRowTwips = 450;

    // A grid of width x height twips with the ledger's columns, fonts and colours.
    LedgerGrid(QWidget* parent, int widthTwips, int heightTwips);

    // The heading layout: back to 13 rows, every cell emptied and unformatted, every column
    // centred, the two heading rows written (column 0 captioned and sized as the screen says),
    // merging of row 0 and of the columns whose two heading cells are one, and every column wide
    // enough for its headings. The current row is left on row 1.
    void layoutHeadings(const QString& firstCaption, int firstWidthTwips);
    // The pixels the widest line of a heading cell's caption takes in the cell's font, with the
    // room the grid leaves on either side of a cell's text.
    int headingPixels(int row, int column) const;
    // The row below the current one becomes current, added when the current row is the last.
    void nextRow();
    // The cells of a statement at the current row: columns 1 and 3 to 41 right-aligned, and
    // column 3's own alignment left once its cell is written.
    void writeStatementRow(const DisplayRow& row);
    // A block's heading at the current row: the text in every cell, blue and bold, the row merged
    // into one cell.
    void writeBlockHeading(const QString& text);
    // "小計" or "合計" at the current row: the caption in column 0 and the totals of columns 24 to
    // 41, white on blue, the caption two points larger. The row is kept apart from the merges
    // down the columns, so that a total equal to the amount above it still shows.
    void writeTotalsRow(const QString& caption, const DisplayTotals& totals);
    // A block: a row made by makeRow for every statement of the cursor below the current row,
    // then the block's "小計" row; the block's totals go into totAll and the current row is left
    // on the row below "小計". Throws common::RuntimeError for a figure beyond its range or a
    // statement that cannot be read: the rows written stay, and nothing is added into totAll.
    using RowMaker = std::function<std::optional<DisplayRow>(const LedgerStatement&)>;
    void writeBlock(StatementCursor& rs, const RowMaker& makeRow, DisplayTotals& totAll);
    // The heights of a finished view.
    void finishRows();

    // Runs a step of a display screen's event; an unexpected failure is reported through the error
    // report under the place, and the grid is drawn and shown again, so the window stays usable.
    void runGuarded(const QString& place, const std::function<void()>& step);

private:
    // Widens each column (never narrows it) whose heading would not stand on its lines whole, so
    // that no caption is broken inside a word ("緊急呼出手当" over "緊急呼出手" and "当").
    void fitColumnsToHeadings();
};

} // namespace ledger_monthly
