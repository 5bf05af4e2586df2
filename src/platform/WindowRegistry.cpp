#include "WindowRegistry.h"

#include <QHash>
#include <QPointer>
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
