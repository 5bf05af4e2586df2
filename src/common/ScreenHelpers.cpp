/*
 * Small helpers the entry screens share: switching the input method, emptying a window's fields,
 * keeping an employee list, and checking or confirming before a button acts. An employee list
 * entry carries its code and full name as item data, written by addEmployeeEntry and read back by
 * the two listed functions, so the visible text is for display only. CheckStatementKey turns three
 * fields into KeyPart values and leaves the messages and focus to CheckKeyParts.
 */
#include "ScreenHelpers.h"

#include "SharedState.h"

#include "platform/Ime.h"
#include "platform/MessageBox.h"
#include "platform/NumberField.h"
#include "platform/TextCharacters.h"
#include "platform/TextField.h"

#include <QComboBox>
#include <QFontMetrics>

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
    // The search goes through all levels of children, so fields inside frames are reached too; the
    // window itself is not in the result.
    const auto widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (auto* text = qobject_cast<platform::TextField*>(w)) {
            text->setText(QString());
        } else if (auto* number = qobject_cast<platform::NumberField*>(w)) {
            number->setValue(0.0);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // A blank first item leaves the combo box as it is, with its present choice.
            if (combo->count() == 0 || combo->itemText(0).trimmed().isEmpty())
                continue;
            combo->setCurrentIndex(0);
            // When item 0 is already current, selecting it again does not replace text typed over
            // it, so the text is set as well.
            if (combo->isEditable())
                combo->setEditText(combo->itemText(0));
        }
    }
}

namespace {
// addItem keeps the code under Qt::UserRole, so the name needs a role of its own.
constexpr int kEmployeeNameRole = Qt::UserRole + 1;
// As many characters as the employee master's name field takes.
constexpr qsizetype kListedNameCharacters = 20;
}

void addEmployeeEntry(QComboBox* list, const QString& code, const QString& name)
{
    // A stored name longer than the name field takes (only a database changed outside the
    // program holds one) is shown cut, so that the open list stays the width of its names.
    list->addItem(code + QLatin1Char(' ') + platform::shortenedText(name, kListedNameCharacters), code);
    // The uncut name is stored, so listedEmployeeName gives it back whole even when the entry
    // shows it shortened.
    list->setItemData(list->count() - 1, name, kEmployeeNameRole);
}

QString listedEmployeeCode(const QComboBox* list)
{
    return list->currentIndex() < 0 ? QString() : list->currentData().toString();
}

QString listedEmployeeName(const QComboBox* list)
{
    return list->currentIndex() < 0 ? QString() : list->currentData(kEmployeeNameRole).toString();
}

void fixEmployeeListWidth(QComboBox* list)
{
    const QFontMetrics metrics(list->font());
    const int longest
        = metrics.horizontalAdvance(QStringLiteral("00000 ") + QString(kListedNameCharacters, QChar(0x56FD)));
    // The list counts its width in widths of an "X".
    const int perCharacter = qMax(1, metrics.horizontalAdvance(QLatin1Char('X')));
    // Rounded up so the last character still fits: 301 pixels at 9 per "X" gives 309 / 9 = 34,
    // where plain division would give 33, or 297 pixels.
    list->setMinimumContentsLength((longest + perCharacter - 1) / perCharacter);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

bool CheckKeyParts(std::initializer_list<KeyPart> parts, const QString& buttonName)
{
    bool ok = true;
    for (const KeyPart& part : parts) {
        if (!part.missing)
            continue;
        platform::showMessage(part.doFirst + QStringLiteral("、「") + buttonName + QStringLiteral("」ボタンを押して下さい。"),
                              kProductName, platform::MsgIcon::Exclamation);
        // Focus is set after the message returns, and the loop goes on: with month and employee
        // missing, two messages appear and the employee list ends up focused.
        part.field->setFocus();
        ok = false;
    }
    return ok;
}

bool CheckStatementKey(platform::TextField* year, platform::TextField* month, QComboBox* employee,
                       const QString& buttonName)
{
    // Only presence is tested, with blanks counting as missing; whether the month is a possible
    // one is not checked here.
    return CheckKeyParts({{year->text().trimmed().isEmpty(), QStringLiteral("支給年を入力した後"), year},
                          {month->text().trimmed().isEmpty(), QStringLiteral("支給月を入力した後"), month},
                          {listedEmployeeCode(employee).trimmed().isEmpty(), QStringLiteral("従業員を決めた後"), employee}},
                         buttonName);
}

bool ConfirmDelete()
{
    return platform::showMessage(QStringLiteral("選択されたデータを削除してもよろしいですか？"), QStringLiteral("確認"),
                                 platform::MsgIcon::Exclamation, platform::MsgButtons::YesNo)
        == platform::MsgAnswer::Yes;
}

} // namespace common
