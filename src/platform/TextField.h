#pragma once

#include "InputRules.h"
#include "LabelledLineEdit.h"

namespace platform {

// A text entry field: its own label, the characters it accepts, a maximum length counted in
// characters (a full-width character counts one, as the database columns count them, and so does
// a character outside the basic plane that a stored text may hold: one surrogate pair), an
// optional password mask, and the input-method state it takes on entry.
//
// Notifications: textChanged (every change, also the program's setText), textEdited (the user's
// own), entered / left (focus), readingReported (the kana the user typed before converting, once
// per finished conversion, in full-width katakana as the katakana class stores it). Enter and Esc
// are left to the window, which moves the focus.
class TextField : public LabelledLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);
    TextField(const QString& label, CharClass cls, int maxLength, ImeMode ime, QWidget* parent = nullptr);

    void setCharClass(CharClass cls);
    CharClass charClass() const;

    // 0 means no limit of our own.
    void setMaximumLength(int characters);
    int maximumLength() const;

    // A non-null character masks what is typed; the null character shows it plainly. A masked
    // field holds a password, which keeps the characters a code-page-932 trip changes as typed
    // (CodePageForm::AsTyped); every other field takes them in the form a backup gives back.
    void setPasswordChar(QChar mask);
    QChar passwordChar() const { return m_passwordChar; }

    void setImeMode(ImeMode mode);
    ImeMode imeMode() const { return m_ime; }

    // The program's text (a stored value) is shown without the character class, so that nothing
    // loaded is lost, and from its start. Only the characters a code-page-932 trip changes are
    // taken in the form the trip gives back, as a typed text is, so that whatever the field holds
    // survives a backup unchanged. Hides QLineEdit::setText on purpose.
    void setText(const QString& text);

Q_SIGNALS:
    void readingReported(const QString& reading);
    // Typed or pasted characters the field does not take were left out (the field has beeped).
    void inputRefused();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void finishComposition();

    CharClassValidator* m_validator;
    ImeMode m_ime = ImeMode::NoControl;
    QChar m_passwordChar;
    // The reading of the composition in progress: the last pre-edit that was all kana, frozen
    // once the input method shows converted text.
    QString m_kanaPreedit;
    bool m_converted = false;
    bool m_composing = false;
    bool m_committed = false;
    // Whether the field refused the character of the last key typed: a voiced mark typed next
    // belongs to that character, not to the kana before it.
    bool m_lastKeyRefused = false;
    bool m_refusedInKey = false;
};

} // namespace platform
