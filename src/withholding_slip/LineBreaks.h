#pragma once

#include <QString>
#include <QStringList>

// Where a free text printed on a fixed pitch goes to the next line. A line takes at most perLine
// characters (a character outside the basic plane counts as one), and no line starts with a
// closing mark (、。，．）」』】 and the like) nor ends with an opening one (（「『【 and the like):
// where the full line would break so, the break moves back to before the last word of the line
// (the name that the mark closes, a bracket with what it holds), or, when the word fills the line,
// back by as many characters as it needs.
namespace withholding_slip {

bool isClosingMark(const QString& character);
bool isOpeningMark(const QString& character);

// The lines of the text, in order; the texts joined give the text again.
QStringList breakLines(const QString& text, int perLine);

} // namespace withholding_slip
