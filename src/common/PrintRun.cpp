#include "PrintRun.h"

#include "Log.h"
#include "SharedState.h"

#include "platform/FormBase.h"
#include "platform/MessageBox.h"
#include "platform/Printers.h"

#include <QWidget>

namespace common {
namespace {

// The waiting frame for the length of a scope, however the scope ends.
class WaitingShown {
public:
    explicit WaitingShown(const std::function<void(bool)>& show)
        : m_show(show)
    {
        if (m_show)
            m_show(true);
    }
    ~WaitingShown()
    {
        if (m_show)
            m_show(false);
    }
    WaitingShown(const WaitingShown&) = delete;
    WaitingShown& operator=(const WaitingShown&) = delete;

private:
    const std::function<void(bool)>& m_show;
};

} // namespace

void ReportPrintFailure(const PrintFailure& failure, const QString& place)
{
    logState().CurrentStep = QStringLiteral("1");
    LogError(failure.number, failure.description, place);
}

std::optional<PrintFailure> RunPrintDocument(const PrintRunScreen& screen, const std::function<void()>& steps)
{
    std::optional<PrintFailure> failure;
    {
        platform::WaitCursor wait;
        WaitingShown waiting(screen.showWaiting);
        failure = CatchPrintFailure(steps);
        if (failure)
            platform::currentPrinter().abortDoc();
    }
    if (failure) {
        if (!screen.message.isEmpty())
            platform::showMessage(screen.message, kProductName, platform::MsgIcon::Exclamation);
        ReportPrintFailure(*failure, screen.place);
    }
    return failure;
}

void ShowFrameOverWindow(QWidget* frame, bool shown)
{
    QWidget* window = frame->parentWidget();
    if (shown) {
        frame->adjustSize();
        if (window)
            frame->move((window->width() - frame->width()) / 2, (window->height() - frame->height()) / 2);
        frame->raise();
    }
    frame->setVisible(shown);
    frame->repaint();
    if (!shown && window)
        window->repaint();
}

} // namespace common
