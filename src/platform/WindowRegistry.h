#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace platform {

// Windows find each other by name (the names the opener state holds), so a subsystem need not
// include another's headers to open or show its window. One instance per name at a time; a
// window that deletes itself on close is made anew on its next use.
using WindowFactory = std::function<QWidget*()>;

void registerWindow(const QString& name, WindowFactory factory);
bool isWindowRegistered(const QString& name);
// Every registered name, sorted (a check over all windows).
QStringList registeredWindowNames();

// The window's instance, made on first use; nullptr when the name is not registered.
QWidget* window(const QString& name);
// The instance when one exists, without making it.
QWidget* existingWindow(const QString& name);
// Shows (and makes when needed) the window; false when the name is not registered.
bool showWindow(const QString& name);
// Shows (and makes when needed) a small window for an opener that waits, disabled, until it
// closes. The window stays above its opener: otherwise a click on the greyed opener brings that
// to the front and buries the one window that takes input, and the program looks frozen. For the
// same reason it takes the keyboard back when the greyed opener is made active. The small window
// stays modeless and is closed as any other; whoever it hands control back to
// enables the opener again. False, with the opener left as it is, when the name is not registered.
bool showWindowOver(const QString& name, QWidget* opener);
// Shows or hides, enables or disables an existing window; nothing when there is none.
void setWindowVisible(const QString& name, bool visible);
void setWindowEnabled(const QString& name, bool enabled);

template <typename T>
T* windowAs(const QString& name)
{
    return qobject_cast<T*>(window(name));
}

// Closes and deletes every open window (tests, and the end of the program).
void destroyAllWindows();

} // namespace platform
