#include "TextField.h"

#include "CodePage932.h"
#include "TextCharacters.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QProxyStyle>

#include <utility>

namespace platform {
namespace {

// Qt takes the mask character from the style; this style answers with the field's own.
class MaskStyle : public QProxyStyle {
public:
    explicit MaskStyle(QChar mask)
        : m_mask(mask)
    {
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return m_mask.unicode();
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar m_mask;
};

bool hasConvertedText(const QString& preedit)
{
    // A pre-edit still being typed holds kana and romaji not yet turned into kana ("かn");
    // anything else (kanji, symbols) means the input method has converted.
    for (QChar c : preedit) {
        if (c.unicode() < 128)
            continue;
        if (!isKanaOnly(QString(c)))
            return true;
    }
    return false;
}

} // namespace

TextField::TextField(QWidget* parent)
    : LabelledLineEdit(parent)
    , m_validator(new CharClassValidator(CharClass::Any, this, this))
{
    setValidator(m_validator);
    connect(m_validator, &CharClassValidator::refused, this, [this] {
        m_refusedInKey = true;
        QApplication::beep();
        Q_EMIT inputRefused();
    });
    // Only the key right after a refused one belongs to it: a move of the cursor ends that.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { m_lastKeyRefused = false; });
}

TextField::TextField(const QString& label, CharClass cls, int maxLength, ImeMode ime, QWidget* parent)
    : TextField(parent)
{
    setLabel(label);
    setCharClass(cls);
    setMaximumLength(maxLength);
    setImeMode(ime);
}

void TextField::setCharClass(CharClass cls)
{
    m_validator->setCharClass(cls);
}

CharClass TextField::charClass() const
{
    return m_validator->charClass();
}

void TextField::setMaximumLength(int characters)
{
    // The validator keeps the limit, after the class: QLineEdit's own would cut a paste first.
    m_validator->setMaximumLength(characters);
}

int TextField::maximumLength() const
{
    return m_validator->maximumLength();
}

void TextField::setPasswordChar(QChar mask)
{
    m_passwordChar = mask;
    m_validator->setCodePageForm(mask.isNull() ? CodePageForm::Returning : CodePageForm::AsTyped);
    if (mask.isNull()) {
        setEchoMode(QLineEdit::Normal);
        return;
    }
    auto* style = new MaskStyle(mask);
    style->setParent(this);
    setStyle(style);
    setEchoMode(QLineEdit::Password);
}

void TextField::setText(const QString& text)
{
    setValidator(nullptr);
    // The form a backup gives back changes no length (one UTF-16 unit for one).
    const QString shown =
        m_validator->codePageForm() == CodePageForm::Returning ? toCodePage932Returning(text) : text;
    // A stored value is cut to the field's length in whole characters, as typing counts it.
    QLineEdit::setText(fitToEdit(shown, maximumLength(), *this));
    setValidator(m_validator);
    // A value longer than the field shows from its start (the cursor would scroll to its end).
    setCursorPosition(0);
}

void TextField::setImeMode(ImeMode mode)
{
    m_ime = mode;
    if (mode == ImeMode::Disabled)
        setAttribute(Qt::WA_InputMethodEnabled, false);
    else if (mode == ImeMode::On)
        setAttribute(Qt::WA_InputMethodEnabled, true);
    if (hasFocus())
        applyImeMode(this, mode);
}

void TextField::focusInEvent(QFocusEvent* event)
{
    applyImeMode(this, m_ime);
    m_lastKeyRefused = false;
    LabelledLineEdit::focusInEvent(event);
}

void TextField::keyPressEvent(QKeyEvent* event)
{
    // A full field takes no typed or pasted character, and the text stays as it is without an
    // edit: the windows that mark themselves changed on every edit must not see one here.
    const int limit = maximumLength();
    const bool inserts = event->matches(QKeySequence::Paste)
        || (!event->text().isEmpty() && event->text().at(0).isPrint()
            && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)));
    // A voiced mark that joins the kana before the cursor makes no text longer.
    const int at = cursorPosition();
    const bool joinsKana = event->text().size() == 1 && at > 0
        && !voicedKana(text().at(at - 1), event->text().at(0), charClass()).isNull();
    const bool refusedBefore = std::exchange(m_lastKeyRefused, false);
    // The mark typed after a kana the field refused (ｶ then ﾞ into a full field) goes with it:
    // joined to the kana before, it would change a letter the user never meant to change.
    if (joinsKana && refusedBefore) {
        event->accept();
        m_lastKeyRefused = true;
        return;
    }
    if (limit > 0 && inserts && !joinsKana && !isReadOnly() && !hasSelectedText()
        && characterCount(text()) >= limit) {
        event->accept();
        m_lastKeyRefused = true;
        return;
    }
    m_refusedInKey = false;
    LabelledLineEdit::keyPressEvent(event);
    m_lastKeyRefused = inserts && m_refusedInKey;
}

void TextField::inputMethodEvent(QInputMethodEvent* event)
{
    const QString preedit = event->preeditString();
    const QString commit = event->commitString();
    if (!preedit.isEmpty()) {
        m_composing = true;
        if (!m_converted) {
            if (isKanaOnly(preedit))
                m_kanaPreedit = preedit;
            else if (hasConvertedText(preedit))
                m_converted = true;
        }
    }
    if (!commit.isEmpty() && !m_converted && m_kanaPreedit.isEmpty() && isKanaOnly(commit))
        m_kanaPreedit = commit; // kana committed as typed, without a visible pre-edit
    if (!commit.isEmpty()) {
        m_converted = true; // whatever remains of the pre-edit belongs to this same reading
        m_committed = true;
    }
    LabelledLineEdit::inputMethodEvent(event);
    if (preedit.isEmpty() && (m_composing || !commit.isEmpty()))
        finishComposition();
}

void TextField::finishComposition()
{
    const QString reading = m_kanaPreedit;
    const bool committed = m_committed;
    m_kanaPreedit.clear();
    m_converted = false;
    m_composing = false;
    m_committed = false;
    // A composition the user cancelled commits nothing and has no reading.
    if (!committed || reading.isEmpty())
        return;
    // The reading goes to a katakana field as the program's text, which the class does not
    // filter: it is reported as that class stores it, a mark joining its kana or left out.
    Q_EMIT readingReported(normalizeForClass(reading, CharClass::FullWidthKatakana));
}

} // namespace platform
