#pragma once

// main() of a QtTest program: headless, Japanese fonts mapped, and message boxes that fail the
// test unless scripted.
#include "ScriptedMessages.h"

#include "platform/Fonts.h"

#include <QApplication>
#include <QtTest>

#define ARDO_QTEST_MAIN(TestClass)                                  \
    int main(int argc, char** argv)                                 \
    {                                                               \
        qputenv("QT_QPA_PLATFORM", "offscreen");                    \
        QApplication app(argc, argv);                               \
        platform::installJapaneseFontSubstitutes();                 \
        testing_support::installFailingMessageHandler();            \
        TestClass tc;                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                  \
        return QTest::qExec(&tc, argc, argv);                       \
    }
