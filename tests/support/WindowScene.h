#pragma once

#include "platform/NumberField.h"
#include "platform/TextField.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

// Helpers of the window tests that drive a real window headless.
namespace testing_support {

// A window's control of the type and name; the test stops when there is none.
template <typename T>
T* control(QWidget* window, const char* name)
{
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

inline platform::TextField* textField(QWidget* window, const char* name)
{
    return control<platform::TextField>(window, name);
}

inline platform::NumberField* numberField(QWidget* window, const char* name)
{
    return control<platform::NumberField>(window, name);
}

// Shows a window as the user finds it: shown, activated and, where the platform allows, active
// (a window that never becomes active is only warned about, as headless platforms may refuse).
template <typename Window>
Window* showActive(Window* window)
{
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("window not active");
    return window;
}

// The user puts the focus in a line field and types over its text; an empty text is typed as a
// delete of the selection. The focus stays in the field.
inline void typeOver(QLineEdit* field, const QString& text)
{
    field->setFocus();
    QCoreApplication::processEvents();
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

// Types each character of a text as a key of its own, as a keyboard or an input method without a
// pre-edit does, whatever its script (QTest::keyClicks types Latin-1 only). Each key goes to the
// widget given, or without one to the widget that has the focus at that key (a grid opens its
// cell's editor on the first).
inline void typeCharacters(QWidget* widget, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget ? widget : QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
}

// Counts the activations of a window for as long as it lives, as the window system makes a window
// active (a click on it, or a request to the window system).
class ActivationSpy : public QObject {
public:
    ActivationSpy(QWidget* w, int* count)
        : m_count(count)
    {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate)
            ++*m_count;
        return false;
    }

private:
    int* m_count;
};

} // namespace testing_support
