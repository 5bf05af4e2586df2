#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;
class QWidget;

namespace platform {

// The characters an entry field (or a grid's text cell) accepts. No class takes a character that
// code page 932 cannot hold (the backup files are written in it). Half-width classes also take the
// full-width forms of their characters and store them half-width; the katakana class takes
// hiragana and half-width katakana and stores full-width katakana, and takes half-width digits
// and signs and stores them full-width.
enum class CharClass {
    Any,                // every character code page 932 holds
    Digits,             // 0-9
    DigitsAndSigns,     // 0-9 and the numeric signs + - . , / ( ) and space (postcodes, telephone)
    HalfWidthAlnum,     // A-Z a-z 0-9 and the numeric signs (codes)
    HalfWidthLettersDigits, // A-Z a-z 0-9 only (one-character list codes)
    FullWidthKatakana,  // full-width katakana, the long vowel mark, middle dot, the ideographic space,
                        // full-width digits and numeric signs
};

// The state of the Japanese input method a field takes when it receives the focus.
enum class ImeMode {
    NoControl, // leaves the input method as it is
    On,
    Off,
    Disabled,  // the field takes no input-method text at all
};

// The text as the class stores it (width folded, kana converted) with every character the class
// does not take removed.
QString normalizeForClass(const QString& text, CharClass cls);
// True when the class removes some character of the text (a refused key, not a width folded).
bool dropsCharacters(const QString& text, CharClass cls);
bool isAcceptedChar(QChar c, CharClass cls);

// Hiragana and half-width katakana as full-width katakana; other characters unchanged.
QString toFullWidthKatakana(const QString& text);
// True when every character is kana (hiragana, katakana, the long vowel mark) and the text is not
// empty: the shape of an input-method pre-edit before conversion.
bool isKanaOnly(const QString& text);

// Applies a CharClass, and the field's length, to what the user types or pastes into a line edit.
// Only the inserted part is checked: text the program put there (a stored value the class would
// not take) stays as it is when the user edits around it. Set the program's text with the
// validator detached. The length is applied after the class: the edit's own limit would cut a
// paste before its refused characters were removed ("♡２０２４" into a year of four would keep
// "202"), so an edit under this validator keeps no limit of its own.
class CharClassValidator : public QValidator {
    Q_OBJECT
public:
    // With an edit, the validator follows its text to tell what an edit inserted; without one,
    // the whole input is checked.
    CharClassValidator(CharClass cls, QLineEdit* edit, QObject* parent = nullptr);
    explicit CharClassValidator(CharClass cls, QObject* parent = nullptr);
    void setCharClass(CharClass cls) { m_class = cls; }
    CharClass charClass() const { return m_class; }
    // Characters the whole text may hold; 0 means no limit. What an edit inserts beyond it is cut
    // from the end of the insertion, after the class has removed what it refuses.
    void setMaximumLength(int characters) { m_maxLength = characters > 0 ? characters : 0; }
    int maximumLength() const { return m_maxLength; }
    State validate(QString& input, int& pos) const override;

Q_SIGNALS:
    // An edit held characters the class does not take; they were left out (the field beeps).
    void refused();

private:
    CharClass m_class;
    int m_maxLength = 0;
    bool m_follows = false;
    QString m_before; // the edit's text before the change under validation
};

// Puts a class and a length (0: none) on a plain line edit (a grid cell's editor, the text of an
// editable list): what the class leaves out of an edit beeps, as in a text field.
CharClassValidator* applyCharClass(QLineEdit* edit, CharClass cls, int maxLength = 0);

// Brings the input method of a widget into the field's mode (called when the field gets the focus).
void applyImeMode(QWidget* widget, ImeMode mode);

} // namespace platform
