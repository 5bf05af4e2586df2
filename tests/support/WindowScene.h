#pragma once

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

// Helpers of the window tests that drive a real window headless.
namespace testing_support {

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

} // namespace testing_support
