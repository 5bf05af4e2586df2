/*
 * Answers message boxes from a queue that expect() fills, so that no test waits for a user. A box
 * that doesn't match goes to the reporter held in g_reporter, which installFailingMessageHandler()
 * sets, and gets a default answer. Each object keeps the handler it displaced and puts it back, so
 * nested objects must end in reverse order.
 */
#include "ScriptedMessages.h"

#include <QStringList>

namespace testing_support {
namespace {

platform::MsgAnswer lastButton(platform::MsgButtons buttons)
{
    switch (buttons) {
    case platform::MsgButtons::Ok: return platform::MsgAnswer::Ok;
    case platform::MsgButtons::OkCancel:
    case platform::MsgButtons::RetryCancel:
    case platform::MsgButtons::YesNoCancel: return platform::MsgAnswer::Cancel;
    case platform::MsgButtons::YesNo: return platform::MsgAnswer::No;
    }
    return platform::MsgAnswer::Ok;
}

// Shared by the default handler and the scripted ones; while it is null, an unexpected box is
// still answered but fails nothing.
UnexpectedMessageReporter g_reporter = nullptr;

void reportUnexpectedMessage(const platform::MessageRequest& request)
{
    if (g_reporter)
        g_reporter(request);
}

} // namespace

ScriptedMessages::ScriptedMessages()
{
    m_previous = platform::setMessageHandler(
        [this](const platform::MessageRequest& r) { return answer(r); });
}

ScriptedMessages::~ScriptedMessages()
{
    platform::setMessageHandler(std::move(m_previous));
}

ScriptedMessages& ScriptedMessages::expect(const QString& textPart, platform::MsgAnswer answer)
{
    m_expected.append({textPart, answer});
    return *this;
}

QStringList ScriptedMessages::shownTexts() const
{
    QStringList texts;
    for (const auto& r : m_shown)
        texts.append(r.text);
    return texts;
}

platform::MsgAnswer ScriptedMessages::answer(const platform::MessageRequest& request)
{
    m_shown.append(request);
    // Only the front entry is tried, so order matters: with "A" then "B" expected, a box "B" is
    // reported and both entries stay pending.
    if (!m_expected.isEmpty()
        && (m_expected.front().textPart.isEmpty() || request.text.contains(m_expected.front().textPart))) {
        return m_expected.takeFirst().answer;
    }
    reportUnexpectedMessage(request);
    return lastButton(request.buttons);
}

void installFailingMessageHandler(UnexpectedMessageReporter reporter)
{
    g_reporter = reporter;
    platform::setMessageHandler([](const platform::MessageRequest& r) {
        reportUnexpectedMessage(r);
        return lastButton(r.buttons);
    });
}

} // namespace testing_support
