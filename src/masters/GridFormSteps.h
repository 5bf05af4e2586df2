#pragma once

#include "StorageSteps.h"

#include "platform/MessageBox.h"
#include "platform/SheetGrid.h"

#include <QString>

namespace masters {

// Steps the code masters and the other-allowance and deduction lists share.

// Where a list's save reports: its save button and its delete step ("MstSikaku.cmdWrite_Click",
// "MstSikaku.delete_data").
inline SavePlaces listSavePlaces(const QString& window)
{
    return {window + QStringLiteral(".cmdWrite_Click"), window + QStringLiteral(".delete_data")};
}

// "選択された行を削除してもよろしいですか？": true when the user answers Yes.
inline bool confirmRowDelete()
{
    return platform::showMessage(QStringLiteral("選択された行を削除してもよろしいですか？"), QStringLiteral("確認"),
                                 platform::MsgIcon::Exclamation, platform::MsgButtons::YesNo)
        == platform::MsgAnswer::Yes;
}

// Moves the lines below `row` up by one over the given columns; the last line is left for the
// caller to blank.
inline void shiftRowsUp(platform::SheetGrid& grid, int row, int firstColumn, int lastColumn)
{
    const int last = grid.rowCount();
    for (int r = qMax(1, row) + 1; r <= last; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c)
            grid.setText(r - 1, c, grid.text(r, c));
    }
}

// The question on leaving a changed list: Yes saves, No leaves without saving, Cancel stays.
inline platform::MsgAnswer askSaveChangedList()
{
    return platform::showMessage(QStringLiteral("データは変更されています。保存しますか？"), QStringLiteral("確認"),
                                 platform::MsgIcon::Exclamation, platform::MsgButtons::YesNoCancel);
}

} // namespace masters
