#pragma once

#include "CodeListRepository.h"

#include <QString>

class QComboBox;

// The employee master's lists: the code each item stands for, the text a record's code shows,
// and the company's code lists made into items.
namespace masters::employee_lists {

// What the record keeps of the kind and code lists: the code of the item shown, or the first
// character of a text the user typed.
QString listCode(const QComboBox* combo);

// Shows the text in the list, choosing the item of that text when there is one.
void setListText(QComboBox* combo, const QString& text);

// The trimmed text of the item that stands for the code; empty when none does.
QString itemByCode(const QComboBox* combo, const QString& code);

// The company's codes of one list as "code name ¥amount" items, the first one chosen. A list
// whose read failed with nothing read keeps what it showed. False when the read failed (reported
// under `place`).
bool fillCodeList(QComboBox* combo, CodeListKind kind, const QString& place);

} // namespace masters::employee_lists
