/*
 * Builds a ledger screen's table in stages: layoutHeadings wipes the previous view and leaves the
 * current row on the second heading row, writeBlock or the single row writers fill downward from
 * there, and finishRows sets the heights. The row writers act on the current row without moving
 * it, so nextRow has to come before each of them; writeBlock does this itself. Equal neighbouring
 * texts join where a row or column is marked to merge, which is why captions are repeated cell by
 * cell. runGuarded wraps a step so that a thrown failure is reported and the grid still shows.
 */
#include "LedgerGrid.h"

#include "LedgerReport.h"

#include "common/RuntimeError.h"
#include "platform/FormBase.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ledger_monthly {
namespace {

const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);
constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
// Two heading rows and eleven blank ones; nextRow adds rows only once these are used up.
constexpr int kLayoutRows = 13;

// The two heading rows from column 1 on; a line feed shows a caption on two lines.
QStringList headingRow0(const QString& first)
{
    // The list index is the column. Columns 3 to 24, 27 to 30 and 32 to 40 each repeat one
    // caption, so merging row 0 shows three group headings. layoutHeadings reads all 42 entries by
    // index, so the length must stay the same.
    QStringList r{first, QStringLiteral("出勤日数"), QStringLiteral("出／欠勤時間数")};
    for (int c = 3; c <= 24; ++c)
        r << QStringLiteral("給与の内訳");
    r << QStringLiteral("非課税額") << QStringLiteral("課税分\n給与額");
    for (int c = 27; c <= 30; ++c)
        r << QStringLiteral("社会保険控除額");
    r << QStringLiteral("差引控除後の給与額");
    for (int c = 32; c <= 40; ++c)
        r << QStringLiteral("所得税・市町村税および一般控除額");
    r << QStringLiteral("差引支給額");
    return r;
}

// Columns 0, 1, 2, 25, 26, 31 and 41 carry exactly the text of headingRow0, line feeds included,
// so that the column merge joins both heading cells. Changing one of the two texts alone would
// split that heading.
QStringList headingRow1(const QString& first)
{
    QStringList r{first,                       QStringLiteral("出勤日数"), QStringLiteral("出／欠勤時間数"),
                  QStringLiteral("基本給"),   QStringLiteral("時間外手当\n(時間数)"), QStringLiteral("役員報酬"),
                  QStringLiteral("食事手当"), QStringLiteral("通勤手当"), QStringLiteral("資格手当"),
                  QStringLiteral("住宅手当"), QStringLiteral("家族手当"), QStringLiteral("付加給"),
                  QStringLiteral("緊急呼出手当"), QStringLiteral("休日出勤手当")};
    for (int n = 1; n <= 9; ++n)
        r << QStringLiteral("その他手当%1").arg(n);
    r << QStringLiteral("遅欠控除") << QStringLiteral("給与総額") << QStringLiteral("非課税額")
      << QStringLiteral("課税分\n給与額") << QStringLiteral("健 保") << QStringLiteral("厚保及び\n基金掛金")
      << QStringLiteral("雇 保") << QStringLiteral("社保計") << QStringLiteral("差引控除後の給与額")
      << QStringLiteral("所得税") << QStringLiteral("市町村民税");
    const QString fullWidth[] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３"), QStringLiteral("４"),
                                 QStringLiteral("５")};
    for (const QString& n : fullWidth)
        r << QStringLiteral("その他控除") + n;
    r << QStringLiteral("控除計") << QStringLiteral("年末調整") << QStringLiteral("差引支給額");
    return r;
}

} // namespace

LedgerGrid::LedgerGrid(QWidget* parent, int widthTwips, int heightTwips)
    : ListGrid(parent)
{
    setObjectName(QStringLiteral("grdDisplay"));
    QFont gridFont(QStringLiteral("ＭＳ Ｐゴシック"));
    gridFont.setPointSizeF(9);
    setFont(gridFont);
    setColumnCount(kDisplayColumns);
    setRowCount(kLayoutRows);
    setFixedRows(2);
    setFixedColumns(0);
    setFixedBackground(platform::captionColour());
    // The totalled columns are a little wider than the rest: their totals run to ten digits.
    for (int c = kFirstTotalColumn; c < kDisplayColumns; ++c)
        setColumnWidthTwips(c, 1150);
    setMinimumSize(platform::FormBase::twipsToPixelsX(widthTwips), platform::FormBase::twipsToPixelsY(heightTwips));
}

void LedgerGrid::layoutHeadings(const QString& firstCaption, int firstWidthTwips)
{
    setRowCount(kLayoutRows);
    clear();
    // Rows marked to merge by an earlier view would join equal amounts side by side; a totals row
    // of an earlier view would keep a data row of this one apart.
    for (int r = 0; r < rowCount(); ++r) {
        setMergeRow(r, false);
        setRowApart(r, false);
    }
    for (int c = 0; c < kDisplayColumns; ++c)
        setColumnAlignment(c, kCentred);
    setCurrentCell(0, 0);
    setColumnWidthTwips(0, firstWidthTwips);
    const QStringList row0 = headingRow0(firstCaption);
    for (int c = 0; c < kDisplayColumns; ++c)
        setText(0, c, row0.at(c));
    setCellFontSize(0, 2, 8);
    // The first nextRow after the layout therefore lands on row 2, just below the headings.
    setCurrentRow(1);
    const QStringList row1 = headingRow1(firstCaption);
    for (int c = 0; c < kDisplayColumns; ++c)
        setText(1, c, row1.at(c));
    setCellFontSize(1, 4, 7);
    setMergeCells(true);
    setMergeRow(0, true);
    for (int c = 0; c < kDisplayColumns; ++c)
        setMergeColumn(c, c == 0 || c == 1 || c == 2 || c == 25 || c == 26 || c == 31 || c == 41);
    // Comes last because it measures with the captions, font sizes and merges set above.
    fitColumnsToHeadings();
}

int LedgerGrid::headingPixels(int row, int column) const
{
    QFont f = font();
    f.setPointSizeF(cellFontSize(row, column));
    f.setBold(cellBold(row, column));
    const QFontMetricsF metrics(f);
    qreal widest = 0;
    for (const QString& line : text(row, column).split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Rounded up so that a fraction of a pixel cannot cut the text: a widest line of 40.2 needs 41
    // pixels plus the padding on both sides.
    return int(std::ceil(widest)) + 2 * kTextPadding;
}

// Row 0 is handled first, so the width given to the last column of a group caption already counts
// as room when the caption below it in row 1 is measured.
void LedgerGrid::fitColumnsToHeadings()
{
    for (int r = 0; r < fixedRows(); ++r) {
        for (int c = 0; c < kDisplayColumns; ++c) {
            // A caption merged over several cells is drawn once, across its block.
            const QRect block = mergedBlock(r, c);
            if (block.x() != c || block.y() != r || text(r, c).isEmpty())
                continue;
            int room = 0;
            // Pixels are summed column by column, since each width is rounded on its own and the
            // rounded sum of the twips could differ.
            for (int k = block.left(); k <= block.right(); ++k)
                room += platform::FormBase::twipsToPixelsX(columnWidthTwips(k));
            const int missing = headingPixels(r, c) - room;
            if (missing <= 0)
                continue;
            // The block's last column takes what is missing, in the fewest twips that give it.
            const int pixelsPerInch = platform::FormBase::twipsToPixelsX(1440);
            if (pixelsPerInch <= 0)
                return;
            const int last = block.right();
            const int target = platform::FormBase::twipsToPixelsX(columnWidthTwips(last)) + missing;
            // A first estimate, rounded up: 5 pixels missing at 96 per inch give (7200 + 95) / 96
            // = 75 twips more. The two loops then correct it for the rounding in twipsToPixelsX,
            // down while one twip less still reaches the target, up while it falls short.
            int twips = columnWidthTwips(last) + (missing * 1440 + pixelsPerInch - 1) / pixelsPerInch;
            while (twips > 0 && platform::FormBase::twipsToPixelsX(twips - 1) >= target)
                --twips;
            while (platform::FormBase::twipsToPixelsX(twips) < target)
                ++twips;
            setColumnWidthTwips(last, twips);
        }
    }
}

void LedgerGrid::nextRow()
{
    // With 13 rows and row 12 current, a fourteenth row is added before the move, so the new
    // current row exists.
    if (currentRow() + 1 == rowCount())
        setRowCount(rowCount() + 1);
    setCurrentRow(currentRow() + 1);
}

void LedgerGrid::writeStatementRow(const DisplayRow& row)
{
    const int r = currentRow();
    for (int c = 0; c < kDisplayColumns; ++c) {
        setText(r, c, row.cells[size_t(c)]);
        // Columns 0 and 2 get no alignment of their own here and rely on the centring from
        // layoutHeadings.
        if (c == 1 || c >= 3)
            setCellAlignment(r, c, kRight);
        if (c == 3)
            setColumnAlignment(3, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void LedgerGrid::writeBlockHeading(const QString& text)
{
    const int r = currentRow();
    for (int c = 0; c < kDisplayColumns; ++c) {
        // The merge joins only equal neighbours, so the text goes into every cell, not just the
        // first.
        setText(r, c, text);
        setCellForeground(r, c, kBlue);
        setCellBold(r, c, true);
    }
    setMergeCells(true);
    setMergeRow(r, true);
}

void LedgerGrid::writeTotalsRow(const QString& caption, const DisplayTotals& totals)
{
    const int r = currentRow();
    // The totalled columns merge down between data rows; a total equal to the amount above it
    // would join that cell and vanish, drawn white on the row above.
    setRowApart(r, true);
    setText(r, 0, caption);
    setCellBackground(r, 0, kBlue);
    setCellForeground(r, 0, kWhite);
    // Relative to the cell's present size, so writing the same row twice would enlarge the caption
    // twice.
    setCellFontSize(r, 0, cellFontSize(r, 0) + 2);
    for (int c = kFirstTotalColumn; c < kDisplayColumns; ++c) {
        setCellAlignment(r, c, kRight);
        setCellBackground(r, c, kBlue);
        setCellForeground(r, c, kWhite);
        // The totals array starts at the first totalled column: column 24 reads index 0 and column
        // 41 index 17.
        setText(r, c, amountText(totals.totals[size_t(c - kFirstTotalColumn)].value()));
    }
}

// The cursor moves on only after its statement is written and added to the subtotal. totAll is
// touched once, after the loop, so a failure in an earlier row leaves it as it was. An empty
// cursor still gets a subtotal row.
void LedgerGrid::writeBlock(StatementCursor& rs, const RowMaker& makeRow, DisplayTotals& totAll)
{
    DisplayTotals subTot;
    while (!rs.atEnd()) {
        nextRow();
        const std::optional<DisplayRow> row = makeRow(rs.current());
        if (!row)
            throw common::RuntimeError::overflow();
        writeStatementRow(*row);
        if (!subTot.addRow(*row))
            throw common::RuntimeError::overflow();
        rs.moveNext();
    }
    nextRow();
    writeTotalsRow(QStringLiteral("小計"), subTot);
    if (!totAll.addTotals(subTot))
        throw common::RuntimeError::overflow();
    nextRow();
}

void LedgerGrid::finishRows()
{
    // Starts at row 1, so the first heading row keeps its own height.
    setRowHeightsTwips(1, kRowTwips);
}

void LedgerGrid::runGuarded(const QString& place, const std::function<void()>& step)
{
    try {
        step();
    } catch (const common::RuntimeError& e) {
        // This handler keeps the error's number and description; other standard exceptions are
        // reported under number 0.
        reportLedgerFailure(e.number(), e.description(), place);
    } catch (const std::exception& e) {
        reportLedgerFailure(0, QString::fromLocal8Bit(e.what()), place);
    }
    // Reached after success and after a reported failure, so a step may switch drawing off while
    // it fills the grid.
    if (!redraw())
        setRedraw(true);
    show();
}

} // namespace ledger_monthly
