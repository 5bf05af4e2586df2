#pragma once

#include "platform/SheetGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

namespace testing_support {

// The room a caption takes in a grid's column header: its width in the header's own font, inside
// the header section's border and padding (one pixel each, on either side).
inline int headerCaptionRoom(const platform::SheetGrid& grid, int column)
{
    const QHeaderView* header = grid.view()->horizontalHeader();
    return QFontMetrics(header->font()).horizontalAdvance(grid.text(0, column)) + 4;
}

// True when the column header shows its caption whole rather than cut at the right.
inline bool headerCaptionFits(const platform::SheetGrid& grid, int column)
{
    return headerCaptionRoom(grid, column) <= grid.columnWidthPixels(column);
}

} // namespace testing_support
