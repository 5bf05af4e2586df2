/*
 * Turns a message box into a failure of the running QtTest test, quoting its title and text.
 */
#include "ScriptedMessages.h"

#include <QtTest>

namespace testing_support {

void reportUnexpectedMessage(const platform::MessageRequest& request)
{
    const QByteArray text = ("unexpected message box: [" + request.title + "] " + request.text).toUtf8();
    QTest::qFail(text.constData(), __FILE__, __LINE__);
}

} // namespace testing_support
