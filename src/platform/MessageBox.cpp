/*
 * Turns a message request into a modal Qt box, and the button pressed in it back into an answer.
 * The two convenience forms fill in a request and pass it to the request form, which gives it to
 * the installed handler or, when there is none, builds the real box. That box comes from a list of
 * choices kept in step with its buttons, so the place of the clicked button gives the answer. The
 * handler is a single slot shared by all callers.
 */
#include "MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QMessageBox>
#include <QPushButton>

namespace platform {
namespace {

// The static is built on first use, so a handler can be set however early the call comes. It is
// returned by reference because setMessageHandler replaces it in place.
MessageHandler& handler()
{
    static MessageHandler h;
    return h;
}

QMessageBox::Icon toQtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Must agree with the first entry of each list in showReal; an answer outside the set would match
// no button there.
MsgAnswer firstButton(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return MsgAnswer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
    case MsgButtons::RetryCancel: return MsgAnswer::Retry;
    }
    return MsgAnswer::Ok;
}

// Qt's box wraps a text wider than about half the screen, and Japanese wraps between any two
// characters ("行いま" / "す。"). Our texts break their own lines: the box is made as wide as the
// longest of them, as far as the screen allows.
void keepLinesWhole(QMessageBox& box, const QString& text)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    // Polishing can give the label another font, so it has to come before the measuring.
    box.ensurePolished();
    const QFontMetrics metrics(label->font());
    int longest = 0;
    // Carriage returns are dropped so that a text with CR LF line ends is measured by its visible
    // characters alone.
    for (const QString& line : QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n')))
        longest = qMax(longest, metrics.horizontalAdvance(line));
    // Qt's own limit of a box's width, less the icon and the margins.
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    // On a screen 1920 wide the limit is min(1440, 1000) = 1000, so the label grows with the
    // longest line up to 880 and a longer line still wraps.
    const int limit = screenWidth <= 1024 ? screenWidth : qMin(screenWidth - 480, 1000);
    label->setMinimumWidth(qMin(longest + metrics.averageCharWidth(), limit - 120));
}

MsgAnswer showReal(const MessageRequest& request)
{
    QMessageBox box(toQtIcon(request.icon), request.title, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    struct Choice { MsgAnswer answer; QString caption; QMessageBox::ButtonRole role; };
    // The order matters: the last entry is the answer for Esc and the fallback at the end.
    std::vector<Choice> choices;
    switch (request.buttons) {
    case MsgButtons::Ok:
        choices = {{MsgAnswer::Ok, QStringLiteral("OK"), QMessageBox::AcceptRole}};
        break;
    case MsgButtons::OkCancel:
        choices = {{MsgAnswer::Ok, QStringLiteral("OK"), QMessageBox::AcceptRole},
                   {MsgAnswer::Cancel, QStringLiteral("キャンセル"), QMessageBox::RejectRole}};
        break;
    case MsgButtons::YesNo:
        choices = {{MsgAnswer::Yes, QStringLiteral("はい"), QMessageBox::YesRole},
                   {MsgAnswer::No, QStringLiteral("いいえ"), QMessageBox::NoRole}};
        break;
    case MsgButtons::YesNoCancel:
        choices = {{MsgAnswer::Yes, QStringLiteral("はい"), QMessageBox::YesRole},
                   {MsgAnswer::No, QStringLiteral("いいえ"), QMessageBox::NoRole},
                   {MsgAnswer::Cancel, QStringLiteral("キャンセル"), QMessageBox::RejectRole}};
        break;
    case MsgButtons::RetryCancel:
        choices = {{MsgAnswer::Retry, QStringLiteral("再試行"), QMessageBox::AcceptRole},
                   {MsgAnswer::Cancel, QStringLiteral("キャンセル"), QMessageBox::RejectRole}};
        break;
    }
    // A default that is not in the set matches no button in the loop, and the choice is then left
    // to Qt.
    const MsgAnswer wanted = request.hasDefault ? request.defaultAnswer : firstButton(request.buttons);
    std::vector<QPushButton*> buttons;
    for (const Choice& c : choices) {
        QPushButton* b = box.addButton(c.caption, c.role);
        buttons.push_back(b);
        if (c.answer == wanted)
            box.setDefaultButton(b);
    }
    // Esc answers Cancel where there is one, else No, else OK, as the platform's boxes do.
    box.setEscapeButton(buttons.back());
    keepLinesWhole(box, request.text);
    box.exec();
    // Buttons and choices were filled in the same order, so one index serves both.
    for (size_t i = 0; i < choices.size(); ++i) {
        if (box.clickedButton() == buttons[i])
            return choices[i].answer;
    }
    return choices.back().answer;
}

} // namespace

MsgAnswer showMessage(const MessageRequest& request)
{
    if (handler())
        return handler()(request);
    return showReal(request);
}

MsgAnswer showMessage(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons)
{
    MessageRequest r;
    r.text = text;
    r.title = title;
    r.icon = icon;
    r.buttons = buttons;
    return showMessage(r);
}

MsgAnswer showMessage(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                      MsgAnswer defaultAnswer)
{
    MessageRequest r;
    r.text = text;
    r.title = title;
    r.icon = icon;
    r.buttons = buttons;
    r.defaultAnswer = defaultAnswer;
    r.hasDefault = true;
    return showMessage(r);
}

MessageHandler setMessageHandler(MessageHandler h)
{
    // The old handler is moved out first because the assignment would destroy it; the slot's
    // content is unspecified until the next line fills it.
    MessageHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

} // namespace platform
