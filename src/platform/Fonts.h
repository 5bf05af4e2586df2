#pragma once

#include <QString>

namespace platform {

// The face of the windows' texts, as the grids and the password fields have always named it.
inline const QString kWindowFontFamily = QStringLiteral("ＭＳ Ｐゴシック");

// Maps the Japanese font names the screens and prints use (ＭＳ 明朝, ＭＳ ゴシック, ...) to the IPA
// faces installed on the machine.
void installJapaneseFontSubstitutes();

// The substitutes above, and kWindowFontFamily for every text of every window at the size the
// desktop gives: fields, lists and their drop-downs, labels, buttons, message boxes, tooltips and
// the grids that name no face of their own. The Japanese faces draw U+005C, which the code page
// keeps for a yen sign, as ¥; so a stored text looks the same in a field, in a grid and on paper.
// Needs the QApplication; a widget that sets a face of its own keeps it.
void installJapaneseFonts();

} // namespace platform
