#pragma once

#include "platform/MessageBox.h"

#include <QList>
#include <QString>

namespace testing_support {

// Scripts the answers of the program's message boxes. Each expected box gives a piece of its text
// and the answer; a box that was not expected fails the running test and is answered with the
// last button of its set (Cancel, No or OK). Installed for the lifetime of the object.
class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();

    // Expects a box whose text contains textPart (any box when empty) and answers it.
    ScriptedMessages& expect(const QString& textPart,
                             platform::MsgAnswer answer = platform::MsgAnswer::Ok);

    // Every box shown while installed, in order.
    const QList<platform::MessageRequest>& shown() const { return m_shown; }
    QStringList shownTexts() const;
    // True when every expected box was shown.
    bool allShown() const { return m_expected.isEmpty(); }
    int pending() const { return static_cast<int>(m_expected.size()); }

private:
    platform::MsgAnswer answer(const platform::MessageRequest& request);

    struct Expected {
        QString textPart;
        platform::MsgAnswer answer;
    };
    QList<Expected> m_expected;
    QList<platform::MessageRequest> m_shown;
    platform::MessageHandler m_previous;
};

// Reports a failure to the running test framework (GoogleTest or QtTest).
using UnexpectedMessageReporter = void (*)(const platform::MessageRequest& request);

// Installs the default handler: any box that was not scripted fails the test through reporter.
void installFailingMessageHandler(UnexpectedMessageReporter reporter);

} // namespace testing_support
