/*
 * Turns stored values into what the register shows: kind names, narrow text and amounts. The
 * functions keep no state apart from the kana table, which is built at the first toNarrow call and
 * only read afterwards. Unusable input gives an empty or neutral result and no error of its own,
 * so reporting is left to the caller.
 */
#include "RegisterRules.h"

#include "common/Conversions.h"

#include <QHash>
#include <QLocale>
#include <cmath>
#include <limits>

namespace masters {
namespace {

// Full-width katakana (and their voiced forms) to the narrow letters that make them, built from
// the narrow block itself so that the two directions cannot disagree.
const QHash<char16_t, QString>& narrowKana()
{
    static const QHash<char16_t, QString> table = [] {
        QHash<char16_t, QString> t;
        for (char16_t u = 0xFF61; u <= 0xFF9D; ++u) {
            const QString narrow(QChar{u});
            const QString wide = narrow.normalized(QString::NormalizationForm_KC);
            if (wide.size() == 1 && wide.at(0).unicode() != u)
                t.insert(wide.at(0).unicode(), narrow);
            // Each letter is also tried with both voiced marks. ｶ with ﾞ composes to the single
            // character ガ and is entered; ｱ with ﾞ stays two characters and is passed over.
            for (const char16_t mark : {char16_t(0xFF9E), char16_t(0xFF9F)}) {
                const QString pair = narrow + QChar{mark};
                const QString voiced = pair.normalized(QString::NormalizationForm_KC);
                if (voiced.size() == 1)
                    t.insert(voiced.at(0).unicode(), pair);
            }
        }
        // Normalisation turns the narrow marks into combining ones, so the loop cannot yield these
        // two and they are entered by hand.
        t.insert(0x309B, QString(QChar{char16_t(0xFF9E)})); // the spacing voiced marks
        t.insert(0x309C, QString(QChar{char16_t(0xFF9F)}));
        return t;
    }();
    return table;
}

} // namespace

QString kindName(int kind)
{
    static const char* const names[] = {"役員", "正社員", "契約社員", "パート", "アルバイト", "海外正社員",
                                        "海外アルバイト"};
    // The bounds must match the list above: a name added there stays unreachable until the 6 is
    // raised.
    if (kind < 0 || kind > 6)
        return QString();
    return QString::fromUtf8(names[kind]);
}

QString kindNameOfStored(const QString& stored)
{
    const QString text = stored.trimmed();
    // At most four digits keeps toInt well within range. "0001" still names kind 1, while "12"
    // passes this test and gets the empty text from kindName.
    if (text.isEmpty() || text.size() > 4)
        return QString();
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return QString();
    return kindName(text.toInt());
}

QString toNarrow(const QString& text)
{
    const QHash<char16_t, QString>& kana = narrowKana();
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The full-width forms lie exactly 0xFEE0 above ASCII: Ａ is 0xFF21 and becomes 0x41. The
        // ideographic space is outside that range and has its own case.
        if (u >= 0xFF01 && u <= 0xFF5E)
            out.append(QChar{char16_t(u - 0xFEE0)});
        else if (u == 0x3000)
            out.append(u' ');
        else if (const auto it = kana.constFind(u); it != kana.constEnd())
            out.append(*it);
        else
            out.append(c);
    }
    return out;
}

QString registerAmount(const QVariant& value)
{
    return common::FormatFixed(value, QStringLiteral("#,###"), kAmountWidth, QStringLiteral(" "));
}

QString displayAmount(double value)
{
    return common::FormatNumber(value, QStringLiteral("#,###"));
}

std::optional<qint32> toLong(double value)
{
    // NaN would slip through both range comparisons below, and casting it is undefined, so it is
    // turned away here.
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value); // the default mode: halves to even
    // The range is tested after rounding: 2147483647.4 rounds down and fits, 2147483647.5 rounds
    // up to 2147483648 and gives nothing.
    if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(rounded);
}

QString plainAmountText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // The shortest form writes just the digits needed to read the same double back, and 'f' rules
    // out an exponent for large amounts.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace masters
