#pragma once

#include "LedgerReport.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <span>

// The drawing steps the two printed wage ledgers (monthly and individual) share. Each ledger keeps
// its own positions as data in its own file; these steps take the places, texts and origin as
// arguments and know nothing of either form. Draws on the program's current printer.
namespace ledger_monthly {

enum class Paper { A4, B4 };

inline const QString kLedgerFont = QStringLiteral("ＭＳ 明朝");

// A distance of the A4 form on the paper: B4 repeats A4 at 1.25 times (truncated).
inline qint64 onPaper(qint64 a4, Paper paper)
{
    return paper == Paper::B4 ? a4 * 5 / 4 : a4;
}

// Where a text of a form stands: its top-left corner and font size on A4 and on B4, each given
// by the form rather than scaled, since the B4 places do not all follow the 1.25 rule.
struct FormPlace {
    int a4x, a4y, a4pt;
    int b4x, b4y, b4pt;
};

// A circle around a letter: centre and radius on A4 and on B4.
struct FormCircle {
    int a4x, a4y, a4r;
    int b4x, b4y, b4r;
};

// A caption of a form and the circles drawn right after it (indexes into the form's circles,
// -1 for none; the first -1 ends the list).
struct FormCaption {
    const char* text;
    FormPlace place;
    int circles[5];
};

// The origin of a print run and its paper: every place of a form is an offset from the origin.
struct FormOrigin {
    qint64 x = 0;
    qint64 y = 0;
    Paper paper = Paper::A4;
};

// The text in the ledger font at its place on the origin's paper.
void printPlaced(const QString& text, const FormPlace& place, const FormOrigin& origin);

// The text at its place as printPlaced prints it, kept left of a right edge (an offset from the
// origin, A4 and B4): a text that would run past it prints whole in a smaller size of the same
// font, on the same baseline.
void printPlacedWithin(const QString& text, const FormPlace& place, const FormOrigin& origin, int a4Right,
                       int b4Right);

// An x of a form on A4 and on B4, an offset from the origin.
struct FormX {
    int a4, b4;
};

// A row label with a blank that the row's figure is printed into (the day count between "出" and
// "日"). The text before the blank prints at the label's place. The unit after it stands where it
// stands in the whole label, unless it would end past the rule that closes the label's cell: then
// it moves left to end on the rule, in the label's size, but no further than the end of the
// figure's field; where that leaves too little room it prints whole in a smaller size of the same
// font there, on the same baseline.
void printLabelAroundFigure(const QString& label, const FormPlace& place, const FormOrigin& origin,
                            FormX figureEnd, FormX rule);

// Each caption in order, its circles drawn right after it.
void printCaptions(std::span<const FormCaption> captions, std::span<const FormCircle> circles,
                   const FormOrigin& origin);

// Runs a step of a print run: a failure inside it (a print error or a runtime error) is reported
// under the place through reportLedgerFailure, and what was printed stays. True when the
// step ran through.
bool runReported(const QString& place, const std::function<void()>& step);

} // namespace ledger_monthly
