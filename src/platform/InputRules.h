#pragma once

#include <QPointer>
#include <QString>
#include <QValidator>

class QComboBox;
class QLineEdit;
class QWidget;

namespace platform {

// The characters an entry field (or a grid's text cell) accepts. No class takes a character that
// code page 932 cannot hold (the backup files are written in it). Every class first takes the few
// characters that share their place in the code page with another in the form a backup and
// restore gives back (the wave dash 〜 as ～, the minus sign − as －, and the others
// codePage932Returning() names), so that a stored text comes back from a backup unchanged; the
// class then converts that form like any other character. Half-width classes also take the
// full-width forms of their characters and store them half-width (− thus becomes "-"); the
// katakana class takes hiragana and half-width katakana and stores full-width katakana (a voiced
// or semi-voiced mark joining the kana in front of it), and takes half-width digits and signs and
// stores them full-width.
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

// Whether an entry takes the characters a code-page-932 trip changes in the form the trip gives
// back (every entry whose text is stored, and so backed up) or as typed. Only a password keeps
// them as typed: it is compared with the hash of the password set earlier and is never backed up,
// and "−" taken as "-" would make a password typed as before stop matching the stored one.
enum class CodePageForm {
    Returning,
    AsTyped,
};

// The text as the class stores it (the code-page-932 form taken, width folded, kana converted)
// with every character the class does not take removed.
QString normalizeForClass(const QString& text, CharClass cls, CodePageForm form = CodePageForm::Returning);
// True when the class removes some character of the text (a refused key, not a width folded nor a
// character taken in the form a backup gives back).
bool dropsCharacters(const QString& text, CharClass cls, CodePageForm form = CodePageForm::Returning);
// Whether the class holds the character as it stands (after its conversion).
bool isAcceptedChar(QChar c, CharClass cls);

// Hiragana and half-width katakana as full-width katakana; other characters unchanged. A
// half-width voiced or semi-voiced mark joins the half-width kana in front of it, unless code page
// 932 lacks the joined letter (ﾜﾞ, ｦﾞ): the kana and the mark then stay apart, the mark as the
// combining one, which no class takes.
QString toFullWidthKatakana(const QString& text);
// The one voiced or semi-voiced character that a kana and a mark right after it make in the class
// (ス or ｽ and ﾞ make ズ; the mark typed half-width, full-width ゛゜ or combining), as the class
// joins a half-width kana and its mark that come together. A null character when the class
// converts no kana, the second is no such mark, the kana takes no such mark, or the class does
// not hold the result (ワ and ﾞ make ヷ, which the code page lacks).
QChar voicedKana(QChar kana, QChar mark, CharClass cls);
// True when every character is kana (hiragana, katakana, the long vowel mark) and the text is not
// empty: the shape of an input-method pre-edit before conversion.
bool isKanaOnly(const QString& text);

// Applies a CharClass, and the field's length, to what the user types or pastes into a line edit.
// Only the inserted part is checked: text the program put there (a stored value the class would
// not take) stays as it is when the user edits around it; only a voiced mark that an edit puts
// right after a kana joins that kana (voicedKana()). Set the program's text with the
// validator detached. The length is applied after the class: the edit's own limit would cut a
// paste before its refused characters were removed ("♡２０２４" into a year of four would keep
// "202"), so an edit under this validator keeps no limit of its own.
class CharClassValidator : public QValidator {
    Q_OBJECT
public:
    // With an edit, the validator follows its text to tell what an edit inserted; without one,
    // the whole input is checked.
    CharClassValidator(CharClass cls, QLineEdit* edit, QObject* parent = nullptr);
    // On the text of an editable list, which it follows the same way; a text equal to one of the
    // list's entries is left as it is.
    CharClassValidator(CharClass cls, QComboBox* list, QObject* parent = nullptr);
    explicit CharClassValidator(CharClass cls, QObject* parent = nullptr);
    void setCharClass(CharClass cls) { m_class = cls; }
    CharClass charClass() const { return m_class; }
    void setCodePageForm(CodePageForm form) { m_form = form; }
    CodePageForm codePageForm() const { return m_form; }
    // Characters the whole text may hold; 0 means no limit. What an edit inserts beyond it is cut
    // from the end of the insertion, after the class has removed what it refuses. A character
    // outside the basic plane (a surrogate pair, which only a stored text holds: the code page
    // has none) counts one, and the text kept around an insertion is never cut inside one.
    void setMaximumLength(int characters) { m_maxLength = characters > 0 ? characters : 0; }
    int maximumLength() const { return m_maxLength; }
    State validate(QString& input, int& pos) const override;

Q_SIGNALS:
    // An edit held characters the class does not take; they were left out (the field beeps).
    void refused();

private:
    CharClass m_class;
    CodePageForm m_form = CodePageForm::Returning;
    int m_maxLength = 0;
    bool m_follows = false;
    QString m_before; // the edit's text before the change under validation
    QPointer<QComboBox> m_list;
};

// Puts a class and a length (0: none) on a plain line edit (a grid cell's editor): what the class
// leaves out of an edit beeps, as in a text field.
CharClassValidator* applyCharClass(QLineEdit* edit, CharClass cls, int maxLength = 0);
// The same on the text of an editable list (nothing, and nullptr, for a list that is not
// editable). What the user types or pastes follows the class; an entry chosen from the list shows
// exactly as the list holds it, since it is the program's own text (such as "1 主任 ¥5,000",
// whose yen sign the class would take as "\").
CharClassValidator* applyCharClass(QComboBox* list, CharClass cls, int maxLength = 0);

// The first `characters` characters of a text the program shows in an edit (all of them for 0),
// and no more than the edit itself holds: its own limit counts UTF-16 units, and setText() would
// cut there in half a surrogate pair. A pair at either cut is kept or left out whole.
QString fitToEdit(const QString& text, int characters, const QLineEdit& edit);

// Shows a text the program sets (a stored value) in an editable list, choosing its entry when the
// list has one, as a text field shows it: the whole text in the form a backup gives back, cut only
// to the list's length. The class applies to what the user types or pastes around it, never to the
// stored value, of which nothing is lost on loading.
void setListText(QComboBox* list, const QString& text);

// Brings the input method of a widget into the field's mode (called when the field gets the focus).
void applyImeMode(QWidget* widget, ImeMode mode);

} // namespace platform
