/*
 * Keeps the open state on the widget itself, as Qt's input method attribute, its hints and a
 * property that isImeOpen() reads back.
 */
#include "Ime.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>

namespace platform {

namespace {
QWidget* target(QWidget* widget)
{
    if (!widget)
        return nullptr;
    QWidget* focus = widget->isWindow() ? widget->focusWidget() : widget;
    return focus ? focus : widget;
}
} // namespace

void setImeOpen(QWidget* widget, bool open)
{
    QWidget* w = target(widget);
    if (!w)
        return;
    w->setAttribute(Qt::WA_InputMethodEnabled, open);
    Qt::InputMethodHints hints = w->inputMethodHints();
    // Opening clears both Latin hints, while closing adds only the preference.
    if (open)
        hints &= ~(Qt::ImhPreferLatin | Qt::ImhLatinOnly);
    else
        hints |= Qt::ImhPreferLatin;
    w->setInputMethodHints(hints);
    w->setProperty("ardoImeOpen", open);
    // Without the focus the settings just wait on the widget. When closing, pending pre-edit text
    // is committed before the update turns input off.
    if (w->hasFocus()) {
        if (QInputMethod* im = QGuiApplication::inputMethod()) {
            if (!open)
                im->commit();
            im->update(Qt::ImEnabled | Qt::ImHints);
        }
    }
}

bool isImeOpen(const QWidget* widget)
{
    const QWidget* w = target(const_cast<QWidget*>(widget));
    // A widget never set here has no property and counts as closed.
    return w && w->testAttribute(Qt::WA_InputMethodEnabled) && w->property("ardoImeOpen").toBool();
}

} // namespace platform
