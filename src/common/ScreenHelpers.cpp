#include "ScreenHelpers.h"

#include "platform/Ime.h"
#include "platform/NumberField.h"
#include "platform/TextField.h"

#include <QComboBox>

namespace common {

void ImeOn(QWidget* window)
{
    platform::setImeOpen(window, true);
}

void ImeOff(QWidget* window)
{
    platform::setImeOpen(window, false);
}

void ClearControls(QWidget* window)
{
    if (!window)
        return;
    const auto widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (auto* text = qobject_cast<platform::TextField*>(w)) {
            text->setText(QString());
        } else if (auto* number = qobject_cast<platform::NumberField*>(w)) {
            number->setValue(0.0);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (combo->count() == 0 || combo->itemText(0).trimmed().isEmpty())
                continue;
            combo->setCurrentIndex(0);
            if (combo->isEditable())
                combo->setEditText(combo->itemText(0));
        }
    }
}

} // namespace common
