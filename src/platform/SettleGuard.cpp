#include "SettleGuard.h"

#include "LabelledLineEdit.h"
#include "TextField.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <utility>

namespace platform {
namespace {

// The focus leaves for another window (a message box) or a popup and comes back.
bool comesBack(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

SettleGuard::SettleGuard(QWidget* window)
    : m_window(window)
{
}

SettleGuard::~SettleGuard() = default;

void SettleGuard::addKeyField(TextField* field, std::function<QString(const QString&)> normalise,
                              std::function<bool()> namesShown, std::function<void()> leave)
{
    m_keyFields.append({field, std::move(normalise), std::move(namesShown), std::move(leave)});
    field->installEventFilter(this);
    connect(field, &LabelledLineEdit::left, this, [this, field] {
        if (const KeyField* key = keyFieldOf(field))
            leaveKeyField(*key);
    });
}

void SettleGuard::guardButton(QAbstractButton* button)
{
    m_buttons.append(button);
    button->installEventFilter(this);
}

void SettleGuard::shownChanged()
{
    const quint64 before = m_generation++;
    // While a leave step runs, the focus already names the widget it is moving to. When that is a
    // guarded button the focus has not reached yet, the press that moved it must not act on what
    // the move brought up.
    QWidget* focus = QApplication::focusWidget();
    if (!m_transitButton && isGuarded(focus) && focus != m_focusedButton) {
        m_transitButton = static_cast<QAbstractButton*>(focus);
        m_transitGeneration = before;
    }
}

bool SettleGuard::settleFocusedField()
{
    QWidget* focus = m_window ? m_window->focusWidget() : nullptr;
    const quint64 before = m_generation;
    if (const KeyField* key = keyFieldOf(focus))
        settleKeyField(*key);
    else if (auto* field = qobject_cast<LabelledLineEdit*>(focus))
        Q_EMIT field->left(); // its own leave step, whatever the window connected to it
    return m_generation == before;
}

const SettleGuard::KeyField* SettleGuard::keyFieldOf(const QObject* widget) const
{
    if (!widget)
        return nullptr;
    for (const KeyField& key : m_keyFields) {
        if (key.field == widget)
            return &key;
    }
    return nullptr;
}

bool SettleGuard::isGuarded(const QObject* widget) const
{
    if (!widget)
        return false;
    for (const QPointer<QAbstractButton>& button : m_buttons) {
        if (button == widget)
            return true;
    }
    return false;
}

void SettleGuard::leaveKeyField(const KeyField& key)
{
    // Left for a guarded button by a mouse press: the click obeys the key's rule, so the same
    // record is not brought up again over the edits on the screen.
    if (std::exchange(m_leavingForClick, false))
        settleKeyField(key);
    else
        key.leave();
}

void SettleGuard::settleKeyField(const KeyField& key)
{
    TextField* field = key.field;
    if (!field)
        return;
    const QString normal = key.normalise(field->text());
    if (normal != field->text())
        field->setText(normal);
    if (!key.namesShown())
        key.leave();
}

bool SettleGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusOut:
        if (keyFieldOf(watched)) {
            // The focus already names where it goes.
            m_leavingForClick = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason
                && isGuarded(QApplication::focusWidget());
        } else if (isGuarded(watched)) {
            m_focusedButton = nullptr;
            // A message box shown by the leave step takes the focus for a moment and gives it back.
            if (!comesBack(static_cast<QFocusEvent*>(event)->reason()))
                m_transitButton = nullptr;
        }
        break;
    case QEvent::FocusIn:
        if (isGuarded(watched)) {
            auto* button = static_cast<QAbstractButton*>(watched);
            m_focusedButton = button;
            // Only a mouse press delivers a click straight after the move; the focus brought by
            // Tab or Enter shows the user what the leave step brought up before any click.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (m_transitButton != button || (reason != Qt::MouseFocusReason && !comesBack(reason)))
                m_transitButton = nullptr;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (isGuarded(watched) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            auto* button = static_cast<QAbstractButton*>(watched);
            m_pressedButton = button;
            m_pressGeneration = m_transitButton == button ? m_transitGeneration : m_generation;
            m_transitButton = nullptr;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (isGuarded(watched) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
            && m_pressedButton == watched) {
            m_pressedButton = nullptr;
            if (m_pressGeneration != m_generation) {
                // The button comes up as after any release, but says nothing of a click.
                auto* button = static_cast<QAbstractButton*>(watched);
                const QSignalBlocker silent(button);
                static_cast<QObject*>(button)->event(event);
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
