#pragma once

#include "platform/NumberField.h"
#include "platform/TextField.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>

// Finding a window's controls by their names and typing a conversion through the input method.
namespace masters_test {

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

// The user types kana and converts them: the field receives the pre-edit, then the commit.
inline void convert(QWidget* field, const QString& kana, const QString& converted)
{
    QInputMethodEvent preedit(kana, {});
    QCoreApplication::sendEvent(field, &preedit);
    QInputMethodEvent commit(QString(), {});
    commit.setCommitString(converted);
    QCoreApplication::sendEvent(field, &commit);
}

// Gives a field the focus and takes it away again, as the user does with Tab.
inline void enterAndLeave(QWidget* field, QWidget* next)
{
    field->setFocus();
    QCoreApplication::processEvents();
    next->setFocus();
    QCoreApplication::processEvents();
}

} // namespace masters_test
