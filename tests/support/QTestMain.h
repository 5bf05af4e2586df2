#pragma once

// main() of a QtTest program: headless, the windows' Japanese fonts as the program sets them, and
// message boxes that fail the test unless scripted.
#include "ScriptedMessages.h"

#include "platform/Fonts.h"

#include <QApplication>
#include <QtTest>

namespace testing_support {
inline void reportToQTest(const platform::MessageRequest& request)
{
    const QByteArray text = ("unexpected message box: [" + request.title + "] " + request.text).toUtf8();
    QTest::qFail(text.constData(), __FILE__, __LINE__);
}
} // namespace testing_support

#define ARDO_QTEST_MAIN(TestClass)                                  \
    int main(int argc, char** argv)                                 \
    {                                                               \
        qputenv("QT_QPA_PLATFORM", "offscreen");                    \
        QApplication app(argc, argv);                               \
        platform::installJapaneseFonts();                           \
        testing_support::installFailingMessageHandler(&testing_support::reportToQTest);            \
        TestClass tc;                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                  \
        return QTest::qExec(&tc, argc, argv);                       \
    }
