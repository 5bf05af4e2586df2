#include "InputRules.h"

#include "CodePage932.h"
#include "Ime.h"
#include "TextCharacters.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>

namespace platform {
namespace {

// Full-width forms of ASCII (U+FF01..U+FF5E) sit at a fixed distance from ASCII; the
// ideographic space stands for the ASCII space.
QChar foldToHalfWidth(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E)
        return QChar(char16_t(u - 0xFEE0));
    if (u == 0x3000)
        return QChar(u' ');
    return c;
}

bool isNumericSign(QChar c)
{
    static const QString signs = QStringLiteral("+-.,/() ");
    return signs.contains(c);
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isKatakanaChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x30A1 && u <= 0x30FA) || u == 0x30FC || u == 0x30FB || u == 0x3000;
}

// Full-width digits and the full-width forms of the numeric signs, which a reading may hold
// (a name with a number in it, a hyphenated name).
bool isFullWidthDigitOrSign(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0xFF10 && u <= 0xFF19)
        return true;
    return u >= 0xFF01 && u <= 0xFF5E && isNumericSign(QChar(char16_t(u - 0xFEE0)));
}

// Half-width digits and numeric signs as their full-width forms (the space is handled apart).
QChar toFullWidthDigitOrSign(QChar c)
{
    if ((c >= u'0' && c <= u'9') || (isNumericSign(c) && c != u' '))
        return QChar(char16_t(c.unicode() + 0xFEE0));
    return c;
}

bool isHiragana(char16_t u)
{
    return u >= 0x3041 && u <= 0x3096;
}

} // namespace

bool isAcceptedChar(QChar c, CharClass cls)
{
    // What the backup's code page cannot hold is refused in every class.
    if (!fitsCodePage932(c))
        return false;
    switch (cls) {
    case CharClass::Any:
        return true;
    case CharClass::Digits:
        return c >= u'0' && c <= u'9';
    case CharClass::DigitsAndSigns:
        return (c >= u'0' && c <= u'9') || isNumericSign(c);
    case CharClass::HalfWidthAlnum:
        return (c >= u'0' && c <= u'9') || isAsciiLetter(c) || (isNumericSign(c) && c != u' ');
    case CharClass::HalfWidthLettersDigits:
        return (c >= u'0' && c <= u'9') || isAsciiLetter(c);
    case CharClass::FullWidthKatakana:
        return isKatakanaChar(c) || isFullWidthDigitOrSign(c);
    }
    return false;
}

QString toFullWidthKatakana(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (isHiragana(u)) {
            out.append(QChar(char16_t(u + 0x60)));
        } else if (u >= 0xFF61 && u <= 0xFF9F) {
            // Half-width katakana; compatibility decomposition gives the full-width letter, and a
            // following half-width (semi-)voiced mark combines with it under NFKC. A pair whose
            // joined letter code page 932 lacks (ﾜﾞ gives ヷ, ｦﾞ gives ヺ) stays the letter and the
            // mark apart, as ワ and ﾞ typed one by one do: the kana is kept, and the class drops
            // only the mark.
            const QString letter = QString(QChar(u)).normalized(QString::NormalizationForm_KC);
            if (i + 1 < text.size() && (text.at(i + 1).unicode() == 0xFF9E || text.at(i + 1).unicode() == 0xFF9F)) {
                const QString mark = QString(text.at(i + 1)).normalized(QString::NormalizationForm_KC);
                const QString joined = (letter + mark).normalized(QString::NormalizationForm_C);
                out.append(joined.size() == 1 && !fitsCodePage932(joined.at(0)) ? letter + mark : joined);
                ++i;
            } else {
                out.append(letter);
            }
        } else {
            out.append(QChar(u));
        }
    }
    return out;
}

QChar voicedKana(QChar kana, QChar mark, CharClass cls)
{
    if (cls != CharClass::FullWidthKatakana)
        return {};
    char16_t combining = 0;
    switch (mark.unicode()) {
    case 0xFF9E: // ﾞ
    case 0x309B: // ゛
    case 0x3099:
        combining = 0x3099;
        break;
    case 0xFF9F: // ﾟ
    case 0x309C: // ゜
    case 0x309A:
        combining = 0x309A;
        break;
    default:
        return {};
    }
    const QString base = toFullWidthKatakana(QString(kana));
    if (base.size() != 1)
        return {};
    // Canonical composition joins a kana and the combining mark exactly where the half-width pair
    // joins under compatibility composition.
    const QString joined = (base + QChar(combining)).normalized(QString::NormalizationForm_C);
    if (joined.size() != 1 || !isAcceptedChar(joined.at(0), cls))
        return {};
    return joined.at(0);
}

bool isKanaOnly(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool kana = isHiragana(u) || (u >= 0x30A1 && u <= 0x30FA) || u == 0x30FC
            || u == 0x309B || u == 0x309C || (u >= 0xFF66 && u <= 0xFF9F);
        if (!kana)
            return false;
    }
    return true;
}

namespace {

// The text in the widths and kana the class stores, nothing removed yet. The form a backup gives
// back comes first, so that the class judges the character the record will hold: − is taken as
// －, which a half-width class then folds to "-" and the katakana class keeps.
QString convertForClass(const QString& text, CharClass cls, CodePageForm form)
{
    QString source = form == CodePageForm::Returning ? toCodePage932Returning(text) : text;
    if (cls == CharClass::Any)
        return source;
    if (cls == CharClass::FullWidthKatakana) {
        source = toFullWidthKatakana(source);
        // A mark the conversion left apart (after a hiragana, or full-width ゛゜) joins the kana
        // in front of it as a half-width pair does.
        qsizetype kept = 0;
        for (qsizetype i = 0; i < source.size(); ++i) {
            const QChar joined = kept > 0 ? voicedKana(source.at(kept - 1), source.at(i), cls) : QChar();
            if (!joined.isNull())
                source[kept - 1] = joined;
            else
                source[kept++] = source.at(i);
        }
        source.truncate(kept);
        source.replace(QChar(u' '), QChar(0x3000));
        for (QChar& c : source)
            c = toFullWidthDigitOrSign(c);
    } else {
        for (QChar& c : source)
            c = foldToHalfWidth(c);
    }
    return source;
}

} // namespace

bool dropsCharacters(const QString& text, CharClass cls, CodePageForm form)
{
    const QString converted = convertForClass(text, cls, form);
    return !std::all_of(converted.begin(), converted.end(), [cls](QChar c) { return isAcceptedChar(c, cls); });
}

QString normalizeForClass(const QString& text, CharClass cls, CodePageForm form)
{
    const QString source = convertForClass(text, cls, form);
    QString out;
    out.reserve(source.size());
    for (QChar c : source) {
        if (isAcceptedChar(c, cls))
            out.append(c);
    }
    return out;
}

CharClassValidator::CharClassValidator(CharClass cls, QObject* parent)
    : QValidator(parent)
    , m_class(cls)
{
}

CharClassValidator::CharClassValidator(CharClass cls, QLineEdit* edit, QObject* parent)
    : QValidator(parent)
    , m_class(cls)
    , m_follows(edit != nullptr)
{
    if (edit) {
        m_before = edit->text();
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
    }
}

CharClassValidator::CharClassValidator(CharClass cls, QComboBox* list, QObject* parent)
    : CharClassValidator(cls, list->lineEdit(), parent)
{
    m_list = list;
}

QValidator::State CharClassValidator::validate(QString& input, int& pos) const
{
    if (m_list && m_list->findText(input, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        return Acceptable;
    // The inserted part is what lies between the text kept in front and the text kept behind.
    qsizetype head = 0;
    qsizetype tail = 0;
    if (m_follows) {
        const QString& old = m_before;
        while (head < old.size() && head < input.size() && old.at(head) == input.at(head))
            ++head;
        // Two characters outside the basic plane may share a half (𠮷 and 𠮟 their first): what is
        // kept in front and behind ends and starts on a whole character, in the old text and in
        // the new, so that no half of a pair stays without the other.
        if (characterSizeAt(old, head - 1) == 2 || characterSizeAt(input, head - 1) == 2)
            --head;
        while (tail < old.size() - head && tail < input.size() - head
               && old.at(old.size() - 1 - tail) == input.at(input.size() - 1 - tail))
            ++tail;
        if (characterSizeAt(old, old.size() - tail - 1) == 2 || characterSizeAt(input, input.size() - tail - 1) == 2)
            --tail;
    }
    // A voiced or semi-voiced mark typed right after a kana joins it, as the two join when they
    // come together: ス, then ﾞ, make ズ. The kana is the text kept in front, which the mark
    // changes in place; the text is one character shorter, never longer.
    if (m_follows && head > 0 && head < input.size() - tail) {
        const QChar joined = voicedKana(input.at(head - 1), input.at(head), m_class);
        if (!joined.isNull()) {
            input[head - 1] = joined;
            input.remove(head, 1);
            if (pos > head)
                --pos;
        }
    }
    const qsizetype end = input.size() - tail;
    const qsizetype cursor = qBound<qsizetype>(head, pos, end);
    // Keep the cursor behind the same characters: normalise the part before it separately.
    QString beforeCursor = normalizeForClass(input.mid(head, cursor - head), m_class, m_form);
    QString afterCursor = normalizeForClass(input.mid(cursor, end - cursor), m_class, m_form);
    // Only now the length: the insertion keeps as many of its taken characters as the text kept
    // in front and behind leaves room for, from its start. A full field takes nothing, and says
    // nothing about what it would have refused. The length counts characters, a stored pair in
    // the kept text as one.
    const QStringView whole(input);
    const qsizetype room = m_maxLength > 0
        ? qMax<qsizetype>(0, m_maxLength - characterCount(whole.first(head)) - characterCount(whole.last(tail)))
        : end - head;
    if (input != m_before && room > 0 && dropsCharacters(input.mid(head, end - head), m_class, m_form))
        Q_EMIT const_cast<CharClassValidator*>(this)->refused();
    if (m_maxLength > 0) {
        const qsizetype beforeCount = characterCount(beforeCursor);
        if (beforeCount > room) {
            beforeCursor = firstCharacters(beforeCursor, room);
            afterCursor.clear();
        } else {
            afterCursor = firstCharacters(afterCursor, room - beforeCount);
        }
    }
    const QString kept = input.left(head) + beforeCursor;
    if (pos >= cursor && pos <= end && pos > head)
        pos = int(kept.size());
    else if (pos > end)
        pos -= int((end - head) - (beforeCursor.size() + afterCursor.size()));
    input = kept + afterCursor + input.right(tail);
    return Acceptable;
}

CharClassValidator* applyCharClass(QLineEdit* edit, CharClass cls, int maxLength)
{
    auto* validator = new CharClassValidator(cls, edit, edit);
    validator->setMaximumLength(maxLength);
    QObject::connect(validator, &CharClassValidator::refused, edit, [] { QApplication::beep(); });
    edit->setValidator(validator);
    return validator;
}

CharClassValidator* applyCharClass(QComboBox* list, CharClass cls, int maxLength)
{
    if (!list->lineEdit())
        return nullptr;
    auto* validator = new CharClassValidator(cls, list, list->lineEdit());
    validator->setMaximumLength(maxLength);
    QObject::connect(validator, &CharClassValidator::refused, list, [] { QApplication::beep(); });
    list->lineEdit()->setValidator(validator);
    return validator;
}

QString fitToEdit(const QString& text, int characters, const QLineEdit& edit)
{
    qsizetype size = characters > 0 ? firstCharactersSize(text, characters) : text.size();
    if (size > edit.maxLength()) {
        size = edit.maxLength();
        if (characterSizeAt(text, size - 1) == 2)
            --size;
    }
    return text.left(size);
}

void setListText(QComboBox* list, const QString& text)
{
    QLineEdit* edit = list->lineEdit();
    if (!edit) {
        list->setCurrentIndex(list->findText(text));
        return;
    }
    // The list's validator would treat the text as typed: it is taken off while the text is set.
    QPointer<const QValidator> validator = edit->validator();
    const auto* rules = qobject_cast<const CharClassValidator*>(validator.data());
    const QString shown = fitToEdit(
        rules && rules->codePageForm() == CodePageForm::AsTyped ? text : toCodePage932Returning(text),
        rules ? rules->maximumLength() : 0, *edit);
    edit->setValidator(nullptr);
    list->setCurrentIndex(list->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive));
    list->setEditText(shown);
    edit->setValidator(validator);
    // A value longer than the list shows from its start.
    edit->setCursorPosition(0);
}

void applyImeMode(QWidget* widget, ImeMode mode)
{
    if (!widget)
        return;
    switch (mode) {
    case ImeMode::NoControl:
        break;
    case ImeMode::On:
        setImeOpen(widget, true);
        break;
    case ImeMode::Off:
        setImeOpen(widget, false);
        break;
    case ImeMode::Disabled:
        setImeOpen(widget, false);
        widget->setAttribute(Qt::WA_InputMethodEnabled, false);
        break;
    }
}

} // namespace platform
