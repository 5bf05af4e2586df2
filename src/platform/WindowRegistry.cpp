#include "WindowRegistry.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace platform {
namespace {

struct Entry {
    WindowFactory factory;
    QPointer<QWidget> instance;
};

QHash<QString, Entry>& entries()
{
    static QHash<QString, Entry> e;
    return e;
}

// A click on the greyed opener makes it the active window: it stays behind the small window, yet
// takes the keyboard, and keys typed then reach no window until the user clicks back. So when
// the opener becomes active while it waits, the small window (or a message box it shows) takes
// the keyboard back. Lives as long as the small window.
class KeyboardStaysOver : public QObject {
public:
    KeyboardStaysOver(QWidget* window, QWidget* opener)
        : QObject(window)
        , m_window(window)
        , m_opener(opener)
    {
        opener->installEventFilter(this);
    }
    ~KeyboardStaysOver() override
    {
        if (m_opener)
            m_opener->removeEventFilter(this);
    }

    QWidget* opener() const { return m_opener; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_opener && event->type() == QEvent::WindowActivate && !m_opener->isEnabled()
            && m_window->isVisible()) {
            // After the activation has run its course, not inside it.
            QTimer::singleShot(0, m_window, [window = m_window, opener = m_opener] {
                if (!window->isVisible() || !opener || opener->isEnabled())
                    return;
                QWidget* target = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : window;
                target->raise();
                target->activateWindow();
            });
        }
        return false;
    }

private:
    QWidget* m_window;
    QPointer<QWidget> m_opener;
};

} // namespace

void registerWindow(const QString& name, WindowFactory factory)
{
    entries()[name].factory = std::move(factory);
}

bool isWindowRegistered(const QString& name)
{
    return entries().contains(name) && entries().value(name).factory;
}

QStringList registeredWindowNames()
{
    QStringList names;
    for (auto it = entries().cbegin(); it != entries().cend(); ++it) {
        if (it->factory)
            names.append(it.key());
    }
    names.sort();
    return names;
}

QWidget* window(const QString& name)
{
    auto it = entries().find(name);
    if (it == entries().end() || !it->factory)
        return nullptr;
    if (!it->instance) {
        QWidget* w = it->factory();
        if (w)
            w->setObjectName(name);
        it->instance = w;
    }
    return it->instance;
}

QWidget* existingWindow(const QString& name)
{
    auto it = entries().find(name);
    return it == entries().end() ? nullptr : it->instance.data();
}

bool showWindow(const QString& name)
{
    QWidget* w = window(name);
    if (!w)
        return false;
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}

bool showWindowOver(const QString& name, QWidget* opener)
{
    QWidget* w = window(name);
    if (!w)
        return false;
    QWidget* owner = opener->window();
    if (owner != w && !w->isVisible()) {
        // The window manager keeps a dialog above the window it is transient for. X passes the
        // hint on for dialogs only, when the window is mapped; changing the type remakes the
        // native window, so it comes first.
        if (w->windowType() != Qt::Dialog)
            w->setWindowFlags((w->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
        owner->winId();
        w->winId();
        w->windowHandle()->setTransientParent(owner->windowHandle());
        bool watched = false;
        for (const QObject* child : w->children()) {
            const auto* k = dynamic_cast<const KeyboardStaysOver*>(child);
            watched = watched || (k && k->opener() == owner);
        }
        if (!watched)
            new KeyboardStaysOver(w, owner);
    }
    w->show();
    w->raise();
    w->activateWindow();
    opener->setEnabled(false);
    return true;
}

void setWindowVisible(const QString& name, bool visible)
{
    if (QWidget* w = existingWindow(name))
        w->setVisible(visible);
}

void setWindowEnabled(const QString& name, bool enabled)
{
    if (QWidget* w = existingWindow(name))
        w->setEnabled(enabled);
}

void destroyAllWindows()
{
    for (auto it = entries().begin(); it != entries().end(); ++it) {
        if (it->instance) {
            QWidget* w = it->instance;
            it->instance = nullptr;
            w->hide();
            delete w;
        }
    }
}

} // namespace platform
