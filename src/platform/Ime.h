#pragma once

class QWidget;

namespace platform {

// Opens or closes the Japanese input method for the window's focused field (or the given widget
// when it has no focused child). Failures are ignored.
void setImeOpen(QWidget* widget, bool open);
bool isImeOpen(const QWidget* widget);

} // namespace platform
