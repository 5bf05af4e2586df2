/*
 * Converts between numbers and text and judges number text while it is being typed. Formatting
 * rounds on decimal digits and then applies the counts of "0" and "#" in the pattern; parsing
 * folds full-width characters and skips separators. The validator's judge looks at one text by
 * itself, and validate adds what depends on the edit: it compares the new text with the last one
 * seen in the followed line edit to find the inserted part. The remembered text and the place of a
 * refused point are renewed by the edit's textChanged signal.
 */
#include "NumberFormat.h"

#include <QLineEdit>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Rounds the decimal digits of |value| (shortest round-trip form) half away from zero to
// `decimals` places; returns integer digits and fraction digits.
void roundDecimal(double value, int decimals, QString& intPart, QString& fracPart)
{
    // Working on the shortest digits avoids binary surprises: 1.005 to 2 places gives "1.01",
    // although the stored double lies slightly below 1.005.
    const QString s = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    qsizetype dot = s.indexOf(u'.');
    QString ip = dot < 0 ? s : s.left(dot);
    QString fp = dot < 0 ? QString() : s.mid(dot + 1);
    if (fp.size() > decimals) {
        const bool up = fp.at(decimals) >= u'5';
        fp.truncate(decimals);
        if (up) {
            // Integer and fraction digits are joined so that a carry can cross the point: 9.995 to
            // 2 places makes "999" into "000".
            QString digits = ip + fp;
            int i = int(digits.size()) - 1;
            while (i >= 0) {
                if (digits[i] == u'9') {
                    digits[i] = u'0';
                    --i;
                } else {
                    digits[i] = QChar(digits[i].unicode() + 1);
                    break;
                }
            }
            // All digits were 9, so the number gains one: "000" becomes "1000", which splits into
            // "10" and "00".
            if (i < 0)
                digits.prepend(u'1');
            ip = digits.left(digits.size() - decimals);
            fp = digits.right(decimals);
        }
    }
    while (fp.size() < decimals)
        fp.append(u'0');
    // Drop leading zeros of the integer part; the pattern decides how many to show.
    while (ip.size() > 1 && ip.startsWith(u'0'))
        ip.remove(0, 1);
    // A zero integer part is handed back empty, so that a pattern without "0" before the point
    // shows .5 as ".5".
    if (ip == QStringLiteral("0"))
        ip.clear();
    intPart = ip;
    fracPart = fp;
}

} // namespace

QString formatNumber(double value, const QString& pattern)
{
    const qsizetype dot = pattern.indexOf(u'.');
    const QString intPattern = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPattern = dot < 0 ? QString() : pattern.mid(dot + 1);
    // Only the presence of a comma counts, not its place; groups are always three digits from the
    // right.
    const bool grouping = intPattern.contains(u',');
    const int minInt = int(intPattern.count(u'0'));
    const int fixedFrac = int(fracPattern.count(u'0'));
    const int maxFrac = fixedFrac + int(fracPattern.count(u'#'));

    QString ip;
    QString fp;
    roundDecimal(value, maxFrac, ip, fp);
    // Digits that came from "#" go when they are trailing zeros: with "0.##", 12.50 becomes "12.5"
    // and 12.00 becomes "12" without a point.
    while (fp.size() > fixedFrac && fp.endsWith(u'0'))
        fp.chop(1);
    while (ip.size() < minInt)
        ip.prepend(u'0');
    // Tested on the rounded digits, so that -0.004 with "0.00" gives "0.00" and no minus. It must
    // come before the grouping, since a comma would count as a digit other than 0.
    const bool isZero = !std::any_of(ip.begin(), ip.end(), [](QChar c) { return c != u'0'; })
        && !std::any_of(fp.begin(), fp.end(), [](QChar c) { return c != u'0'; });
    if (grouping) {
        for (qsizetype i = ip.size() - 3; i > 0; i -= 3)
            ip.insert(i, u',');
    }
    QString out = ip;
    if (!fp.isEmpty())
        out += u'.' + fp;
    if (value < 0 && !isZero && !out.isEmpty())
        out.prepend(u'-');
    return out;
}

std::optional<double> parseNumber(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        char16_t u = c.unicode();
        // Full-width forms lie 0xFEE0 above their ASCII counterparts: 0xFF11 becomes 0x31, the
        // digit 1. Folding first lets a full-width comma be skipped as well.
        if (u >= 0xFF01 && u <= 0xFF5E)
            u = char16_t(u - 0xFEE0);
        if (u == u',' || u == u' ' || u == 0x3000)
            continue;
        s.append(QChar(u));
    }
    if (s.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The C locale reads "." as the decimal point whatever the system's language.
    const double v = QLocale::c().toDouble(s, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

NumberValidator::NumberValidator(double minimum, double maximum, int decimals, QObject* parent)
    : QValidator(parent)
    , m_min(minimum)
    , m_max(maximum)
    , m_decimals(decimals)
{
}

NumberValidator::NumberValidator(double minimum, double maximum, int decimals, QLineEdit* edit, QObject* parent)
    : NumberValidator(minimum, maximum, decimals, parent)
{
    // Without an edit to follow, validate only judges the text and never emits refused.
    if (!edit)
        return;
    m_follows = true;
    m_before = edit->text();
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        // An accepted edit changes the text, so it also ends the refusal of digits after a point.
        m_before = text;
        m_refusedPointAt = -1;
    });
}

void NumberValidator::setRange(double minimum, double maximum)
{
    m_min = minimum;
    m_max = maximum;
}

void NumberValidator::setDecimals(int decimals)
{
    m_decimals = decimals;
}

QValidator::State NumberValidator::judge(QString& input, int& pos) const
{
    // Full-width digits and signs typed through the input method count as their ASCII forms;
    // separators are shown by the display format, never typed.
    QString s;
    int newPos = pos;
    for (int i = 0; i < input.size(); ++i) {
        char16_t u = input.at(i).unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            u = char16_t(u - 0xFEE0);
        if (u == 0x30FC || u == 0x2212)
            u = u'-';
        // The cursor moves back by one for each separator removed in front of it: "1,234" with the
        // cursor at 5 becomes "1234" with it at 4.
        if (u == u',' || u == u' ') {
            if (i < pos)
                --newPos;
            continue;
        }
        s.append(QChar(u));
    }
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // isDigit is also true for the digits of other scripts, hence the ASCII limit.
        if (c.isDigit() && c.unicode() < 128)
            continue;
        if (c == u'-' && i == 0 && m_min < 0)
            continue;
        if (c == u'.' && m_decimals > 0 && s.indexOf(u'.') == i)
            continue;
        return Invalid;
    }
    const qsizetype dot = s.indexOf(u'.');
    if (dot >= 0 && s.size() - dot - 1 > m_decimals)
        return Invalid;
    input = s;
    pos = qBound(0, newPos, int(s.size()));
    if (s.isEmpty() || s == QStringLiteral("-") || s == QStringLiteral(".") || s == QStringLiteral("-."))
        return Intermediate;
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    if (!ok)
        return Intermediate;
    // With 10 to 500, "5" is Intermediate because it may become "50", while "501" is Invalid. With
    // -500 to -10, "-5" lies above the maximum but may still become "-50".
    if (v > m_max || v < m_min) {
        // A value beyond the far end can never come back into range by typing more digits.
        if ((v > m_max && v >= 0) || (v < m_min && v <= 0))
            return Invalid;
        return Intermediate;
    }
    return Acceptable;
}

QValidator::State NumberValidator::validate(QString& input, int& pos) const
{
    // A check of the text already there is no edit: it must neither signal a refusal nor touch the
    // remembered point.
    if (!m_follows || input == m_before)
        return judge(input, pos);
    // The inserted part lies between the text kept in front and the text kept behind.
    const QString& old = m_before;
    qsizetype head = 0;
    qsizetype tail = 0;
    while (head < old.size() && head < input.size() && old.at(head) == input.at(head))
        ++head;
    // The tail stops where the head ended, so no character counts twice: "123" to "1293" has a
    // head of 2, a tail of 1 and "9" inserted. This is done before judge, which may rewrite the
    // input.
    while (tail < old.size() - head && tail < input.size() - head
           && old.at(old.size() - 1 - tail) == input.at(input.size() - 1 - tail))
        ++tail;
    const QString inserted = input.mid(head, input.size() - tail - head);
    const auto folded = [](QChar c) {
        const char16_t u = c.unicode();
        return u >= 0xFF01 && u <= 0xFF5E ? QChar(char16_t(u - 0xFEE0)) : c;
    };
    const bool digitsOnly = !inserted.isEmpty() && std::all_of(inserted.begin(), inserted.end(), [&](QChar c) {
        const QChar f = folded(c);
        return f >= u'0' && f <= u'9';
    });
    const bool pointOnly = inserted.size() == 1 && folded(inserted.at(0)) == u'.';

    State state = judge(input, pos);
    if (state != Invalid) {
        // With no decimals, typing "12.5" has its point refused at 2; the "5" then arrives at 2
        // and is refused too, or the field would read 125.
        if (m_refusedPointAt >= 0 && digitsOnly && head == m_refusedPointAt)
            state = Invalid; // the fraction of a refused point must not run into the integer part
        else if (inserted.size() > 1 && state != Acceptable)
            state = Invalid; // pasted text is a whole value in range or nothing
    }
    if (state == Invalid) {
        if (pointOnly && m_decimals == 0)
            m_refusedPointAt = head;
        else if (!(digitsOnly && head == m_refusedPointAt))
            m_refusedPointAt = -1;
        Q_EMIT const_cast<NumberValidator*>(this)->refused();
    }
    return state;
}

} // namespace platform
