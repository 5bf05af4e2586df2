#pragma once

#include "support/WindowScene.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>

// Finding a window's controls by their names and typing a conversion through the input method.
namespace masters_test {

using testing_support::control;
using testing_support::numberField;
using testing_support::textField;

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
