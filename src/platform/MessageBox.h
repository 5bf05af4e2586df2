#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace platform {

enum class MsgIcon { None, Information, Exclamation, Question, Critical };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

struct MessageRequest {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    // The button that Enter presses; when unset, the first button of the set.
    MsgAnswer defaultAnswer = MsgAnswer::Ok;
    bool hasDefault = false;
};

// Every message box of the program goes through here. The box is modal and its buttons are
// labelled in Japanese (はい, いいえ, 再試行, キャンセル, OK).
MsgAnswer showMessage(const MessageRequest& request);

MsgAnswer showMessage(const QString& text, const QString& title, MsgIcon icon = MsgIcon::None,
                      MsgButtons buttons = MsgButtons::Ok);

MsgAnswer showMessage(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                      MsgAnswer defaultAnswer);

// Replaces the real message box, for tests that script the answers. Returns the previous handler;
// an empty handler restores the real box.
using MessageHandler = std::function<MsgAnswer(const MessageRequest&)>;
MessageHandler setMessageHandler(MessageHandler handler);

} // namespace platform
