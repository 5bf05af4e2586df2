#pragma once

#include "platform/ListGrid.h"

#include <QFont>
#include <QFontMetrics>
#include <QStringList>

// What the display grid of the wage ledgers shows of its headings.
namespace ledger_grid_checks {

// The heading cells of the grid's fixed rows whose caption does not show whole: a line of the
// caption wider than the cell's text room (2 pixels inside either edge), which the grid would draw
// smaller or cut, or the caption's lines taller than the cell, as "row,column caption" joined
// by "; "; empty when every heading shows whole. A merged caption is checked once, across its
// block.
inline QString brokenHeadings(const platform::ListGrid& grid)
{
    QStringList broken;
    for (int r = 0; r < grid.fixedRows(); ++r) {
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QRect block = grid.mergedBlock(r, c);
            const QString caption = grid.text(r, c);
            if (block.x() != c || block.y() != r || caption.isEmpty())
                continue;
            int width = 0;
            for (int k = block.left(); k <= block.right(); ++k)
                width += grid.cellRect(r, k).width();
            int height = 0;
            for (int k = block.top(); k <= block.bottom(); ++k)
                height += grid.cellRect(k, c).height();
            QFont f = grid.font();
            f.setPointSizeF(grid.cellFontSize(r, c));
            f.setBold(grid.cellBold(r, c));
            const QFontMetrics metrics(f);
            const QRect room(0, 0, width - 4, 10000);
            const QStringList lines = caption.split(QLatin1Char('\n'));
            bool whole = metrics.boundingRect(room, Qt::TextWordWrap, caption).height() <= height - 2;
            for (const QString& line : lines)
                whole = whole && metrics.boundingRect(room, Qt::TextWordWrap, line).height() == metrics.height();
            if (!whole)
                broken.append(QStringLiteral("%1,%2 %3").arg(r).arg(c).arg(QString(caption).replace(QLatin1Char('\n'), QLatin1Char('/'))));
        }
    }
    return broken.join(QStringLiteral("; "));
}

// The last row below the headings whose first column reads caption ("小計", "合計"); -1 when none.
inline int rowCaptioned(const platform::ListGrid& grid, const QString& caption)
{
    int found = -1;
    for (int r = grid.fixedRows(); r < grid.rowCount(); ++r)
        if (grid.text(r, 0) == caption)
            found = r;
    return found;
}

} // namespace ledger_grid_checks
