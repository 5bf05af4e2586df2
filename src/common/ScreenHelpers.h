#pragma once

#include <QString>

#include <initializer_list>

class QComboBox;
class QWidget;

namespace platform {
class TextField;
}

namespace common {

// Opens / closes the Japanese input method of the window's focused field (or of the widget
// itself). Failures are ignored.
void ImeOn(QWidget* window);
void ImeOff(QWidget* window);

// Blanks every entry field of the window: text fields become empty, number fields 0, and a
// combo box whose first item is not blank shows that first item; anything else is left alone.
void ClearControls(QWidget* window);

// One part of the key a button acts on (a year, a month, an employee), checked before it acts.
struct KeyPart {
    bool missing;
    // What the user does first, as the message says it: "支給年を入力した後".
    QString doFirst;
    // The field that takes the focus when the part is missing.
    QWidget* field;
};

// Each missing part, in order, says what to do first ("<doFirst>、「<button>」ボタンを押して下さい。")
// and takes the focus to its field, so the last missing part holds it. True when none is missing.
bool CheckKeyParts(std::initializer_list<KeyPart> parts, const QString& buttonName);

// The employee list of a statement screen (salary, bonus, year-end): each entry reads
// "code name" and keeps the code and the name it was made from. The code is taken from the entry,
// never cut from its text: an earlier version stored a code typed shorter than five characters as
// it was, and the first five characters of such an entry hold the start of the name.
void addEmployeeEntry(QComboBox* list, const QString& code, const QString& name);
// The chosen entry's code and name; empty when no entry is chosen.
QString listedEmployeeCode(const QComboBox* list);
QString listedEmployeeName(const QComboBox* list);
// Gives the list the width of the longest entry the employee master makes (a five-character code,
// a blank and a name of 20 full-width characters), whatever the entries hold: a longer stored name
// shows cut, and never widens the list across its row or squeezes the fields beside it.
void fixEmployeeListWidth(QComboBox* list);

// The key of a pay statement: the pay year and month typed and an employee chosen.
bool CheckStatementKey(platform::TextField* year, platform::TextField* month, QComboBox* employee,
                       const QString& buttonName);

// Asks whether the statement shown is to be deleted; true when the user answers yes.
bool ConfirmDelete();

} // namespace common
