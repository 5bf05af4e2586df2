#include "mstJyugyoinLists.h"

#include "EmployeeRules.h"

#include "common/SharedState.h"
#include "platform/TextCharacters.h"

#include <QComboBox>
#include <QLineEdit>

namespace masters::employee_lists {
namespace {

// The code an item of a list stands for: the code a code list's item keeps, or the first
// character of a fixed item ("1.正社員"). A code list's item is never read by the start of its
// text, which for a code an earlier version stored longer than one character holds the name too.
QString itemCode(const QComboBox* combo, int index)
{
    const QVariant code = combo->itemData(index);
    return code.isValid() ? code.toString() : platform::firstCharacters(combo->itemText(index), 1);
}

} // namespace

QString listCode(const QComboBox* combo)
{
    const int i = combo->currentIndex();
    if (i >= 0 && combo->itemText(i) == combo->currentText())
        return itemCode(combo, i);
    return platform::firstCharacters(combo->currentText(), 1);
}

void setListText(QComboBox* combo, const QString& text)
{
    const int i = text.isEmpty() ? -1 : combo->findText(text);
    combo->setCurrentIndex(i);
    combo->setEditText(text);
    // An item wider than its list shows from its start, where its code stands.
    if (combo->lineEdit())
        combo->lineEdit()->setCursorPosition(0);
}

QString itemByCode(const QComboBox* combo, const QString& code)
{
    if (code.isEmpty())
        return QString();
    for (int i = 0; i < combo->count(); ++i) {
        if (itemCode(combo, i) == code)
            return combo->itemText(i).trimmed();
    }
    return QString();
}

bool fillCodeList(QComboBox* combo, CodeListKind kind, const QString& place)
{
    QList<CodeEntry> entries;
    const bool ok = CodeListRepository::load(kind, common::shared().CurrentCid, entries, place);
    if (!ok && entries.isEmpty())
        return false;
    combo->clear();
    for (const CodeEntry& e : entries)
        combo->addItem(codeListItemText(e.code, e.name, toWholeYen(e.amount)), e.code);
    if (combo->count() > 0 && !combo->itemText(0).isEmpty())
        setListText(combo, combo->itemText(0).trimmed());
    return ok;
}

} // namespace masters::employee_lists
