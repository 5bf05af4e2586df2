#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Rules shared by the grid masters (the two code lists and the other allowances and deductions).
namespace masters {

// The refusal of a key cell that another row already holds.
QString duplicateCodeMessage(const QString& code);

// The row (0-based in `cells`) other than `row` whose cell is not empty and equals `text`
// exactly (case-sensitive); empty when there is none. An empty text is never a duplicate.
std::optional<int> findOtherRowWith(const QStringList& cells, const QString& text, int row);

// What the save checks before it writes: every key cell as leaving it would make it (upper-cased),
// and the first key that two rows share. Leaving a cell runs the same check, but a function key
// pressed during an edit saves without leaving the cell, so the save checks again.
struct KeyCheck {
    QStringList normalised;           // the cells, upper-cased
    std::optional<QString> duplicate; // the first key held by two rows
    std::optional<int> duplicateRow;  // the later of those two rows (0-based in `cells`)
};
KeyCheck checkKeysForSave(const QStringList& cells);

// The code lists take half-width letters and digits only. The first row (0-based) whose trimmed
// code holds anything else (a sign, a full-width letter): the cells refuse such keys, but a code
// can also come back from the database, stored there by an earlier version.
std::optional<int> findCodeNotLettersOrDigits(const QStringList& codes);
QString codeCharactersMessage(const QString& code);

// The amount of a grid cell as the writer's decimal text (empty counts as 0); empty when the
// cell holds something that is not a number.
std::optional<QString> gridAmountText(const QString& cellText);

} // namespace masters
