#pragma once

#include "PrintHelpers.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The road every print screen walks around its document. What differs from screen to screen (the
// place its failures are reported under, its own message, its waiting frame, the steps of its
// document) comes in as arguments.
namespace common {

// The error report of a print step that failed: CurrentStep "1", then LogError with the failure's
// number and description under place ("prtJyugyoin.cmdPrint_Click" and the like).
void ReportPrintFailure(const PrintFailure& failure, const QString& place);

// What a print screen hands RunPrintDocument.
struct PrintRunScreen {
    // Where a failure of the document is reported.
    QString place;
    // The screen's own message, shown (exclamation, OK) before the report; empty for none.
    QString message;
    // Shows (true) or hides (false) the screen's waiting frame at once: the run does not return
    // to the event loop.
    std::function<void(bool shown)> showWaiting;
};

// The hourglass and the screen's waiting frame for the length of steps. Should a step raise a
// run-time error or a printer error, the document is dropped whole (never left half-printed as if
// complete); then the frame and the hourglass go, and only then the screen's message and the
// report follow, so that the window stands as before while the user reads them. Any other
// exception passes through, with the frame and the hourglass gone. Gives the failure, nothing when
// the steps ran through.
std::optional<PrintFailure> RunPrintDocument(const PrintRunScreen& screen, const std::function<void()>& steps);

// A waiting frame that stands over its window's middle, outside the layout: shown, it is sized to
// its contents, centred, raised and drawn at once; hidden, the window is drawn again at once.
void ShowFrameOverWindow(QWidget* frame, bool shown);

} // namespace common
