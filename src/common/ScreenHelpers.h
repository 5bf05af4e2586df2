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

// The key of a pay statement: the pay year and month typed and an employee chosen (the code in
// the first five characters of the list's text).
bool CheckStatementKey(platform::TextField* year, platform::TextField* month, QComboBox* employee,
                       const QString& buttonName);

// Asks whether the statement shown is to be deleted; true when the user answers yes.
bool ConfirmDelete();

} // namespace common
