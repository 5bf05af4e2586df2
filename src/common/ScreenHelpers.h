#pragma once

class QWidget;

namespace common {

// Opens / closes the Japanese input method of the window's focused field (or of the widget
// itself). Failures are ignored.
void ImeOn(QWidget* window);
void ImeOff(QWidget* window);

// Blanks every entry field of the window: text fields become empty, number fields 0, and a
// combo box whose first item is not blank shows that first item; anything else is left alone.
void ClearControls(QWidget* window);

} // namespace common
