// Rounding of yen amounts and the number patterns of screens and prints.
//
// Both work on the decimal the double stands for, not on its binary expansion: a double holds
// 15 significant decimal digits faithfully, so the value is first read back as those 15 digits
// and every later step (adding the rounding constants, the four-decimal step, the whole-number
// step, the pattern's decimals) is exact decimal arithmetic on them. Binary noise such as
// 2.4995 being stored as 2.49949999... can then never move a yen.
#include "Conversions.h"

#include "ExactDecimal.h"
#include "RuntimeError.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <string>

namespace common {
namespace {

// The 15 significant digits of |x| as text and the power of ten of the first one, for the number
// patterns, which format any double (far beyond the amounts an ExactDecimal holds):
// |x| = d0.d1d2...d14 x 10^exponent. Zero gives fifteen zeros and exponent 0.
struct DecimalDigits {
    std::string digits; // exactly 15 characters '0'..'9'
    int exponent = 0;
};

DecimalDigits decimalDigits(double x)
{
    // A whole number below 10^15 is exactly its own digits, at most fifteen of them: written out
    // directly, as the conversion below would give them (amounts are whole yen, dozens a page).
    const double magnitude = std::fabs(x);
    if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
        DecimalDigits d;
        auto whole = static_cast<unsigned long long>(magnitude);
        char reversed[16];
        int n = 0;
        for (; whole != 0; whole /= 10)
            reversed[n++] = static_cast<char>('0' + whole % 10);
        d.digits.reserve(15);
        for (int i = n - 1; i >= 0; --i)
            d.digits.push_back(reversed[i]);
        d.digits.append(static_cast<size_t>(15 - n), '0');
        d.exponent = n > 0 ? n - 1 : 0;
        return d;
    }
    const SignificantDigits s = significantDigits(x);
    DecimalDigits d;
    d.digits.assign(15, '0');
    long long rest = s.digits;
    for (int i = 14; rest != 0; --i, rest /= 10)
        d.digits[static_cast<size_t>(i)] = static_cast<char>('0' + rest % 10);
    d.exponent = s.digits == 0 ? 0 : s.exponent;
    return d;
}

// Beyond this, the result cannot fit the 32-bit range whatever the mode.
constexpr double kLargestRounded = 1e13;

} // namespace

qint32 RoundAmount(double value, double rate, int mode)
{
    // The rounding constants: 0.4999 and 0.0005, in ten-thousandths.
    qint64 adjust = 0;
    switch (mode) {
    case 1: adjust = 4999; break;  // rounding up
    case 2: adjust = -4999; break; // rounding down
    case 3: adjust = 5; break;     // half up (at four decimals)
    default: return 0;
    }

    const double x = std::fabs(value) * rate; // the stated double-precision product
    if (!std::isfinite(x) || std::fabs(x) > kLargestRounded)
        throw RuntimeError::overflow();

    // x as the decimal of its 15 significant digits, so binary noise cannot reach a tie below.
    const ExactDecimal s = *ExactDecimal::fromDouble(x)
        + ExactDecimal::fromUnits(Int128(adjust) * powerOfTen(ExactDecimal::kScale - 4));
    // To four decimals with ties to even, then to a whole number with ties to even.
    qint64 whole = s.rounded(4, Rounding::HalfEven).toWhole(Rounding::HalfEven);

    if (whole > std::numeric_limits<qint32>::max() || whole < -qint64(std::numeric_limits<qint32>::max()))
        throw RuntimeError::overflow();
    if (value < 0)
        whole = -whole;
    return static_cast<qint32>(whole);
}

namespace {

// One section of a number pattern: literal text around the digit placeholders.
struct Pattern {
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0; // placeholders from the first "0" to the decimal point
    bool grouping = false;    // "," between integer placeholders
    bool hasPoint = false;
    int decimals = 0;         // placeholders after the point
    int minDecimals = 0;      // up to the last "0" after the point
    bool percent = false;     // "%" shows the value times 100
    bool general = false;     // empty pattern
    bool literalOnly = false; // text without placeholders
};

bool isPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

Pattern parsePattern(const QString& text)
{
    Pattern p;
    p.percent = text.contains(QLatin1Char('%'));
    int first = -1;
    int last = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (isPlaceholder(text[i]) || text[i] == QLatin1Char('.')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        // No digit placeholder: an empty pattern shows the number in its general form, any other
        // text is printed as it stands.
        p.general = text.isEmpty();
        p.literalOnly = !p.general;
        p.prefix = text;
        return p;
    }
    p.prefix = text.left(first);
    p.suffix = text.mid(last + 1);
    const QString core = text.mid(first, last - first + 1);
    const int point = core.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? core : core.left(point);
    const QString decimalPart = point < 0 ? QString() : core.mid(point + 1);
    p.hasPoint = point >= 0;

    int placeholders = 0;
    int firstZero = -1;
    for (QChar c : integerPart) {
        if (isPlaceholder(c)) {
            if (c == QLatin1Char('0') && firstZero < 0)
                firstZero = placeholders;
            ++placeholders;
        } else if (c == QLatin1Char(',') && placeholders > 0) {
            p.grouping = true;
        }
    }
    p.minIntegerDigits = firstZero < 0 ? 0 : placeholders - firstZero;

    for (QChar c : decimalPart) {
        if (isPlaceholder(c)) {
            ++p.decimals;
            if (c == QLatin1Char('0'))
                p.minDecimals = p.decimals;
        }
    }
    return p;
}

// |value| rounded half away from zero to `decimals` places, as integer and fraction digits
// (the integer digits without leading zeros: zero gives "").
void roundedDigits(double value, int decimals, QString* integerDigits, QString* fractionDigits)
{
    const DecimalDigits d = decimalDigits(value);
    // All digits with the point after `pointPos` of them.
    std::string all = d.digits;
    int pointPos = d.exponent + 1;
    if (pointPos <= 0) {
        all.insert(0, static_cast<size_t>(1 - pointPos), '0');
        pointPos = 1;
    }
    if (static_cast<int>(all.size()) < pointPos + decimals)
        all.append(static_cast<size_t>(pointPos + decimals - static_cast<int>(all.size())), '0');

    const size_t keep = static_cast<size_t>(pointPos + decimals);
    const bool roundUp = keep < all.size() && all[keep] >= '5'; // the digits are exact: >= 5 is half or more
    all.resize(keep);
    if (roundUp) {
        int i = static_cast<int>(keep) - 1;
        for (; i >= 0; --i) {
            if (all[static_cast<size_t>(i)] == '9') {
                all[static_cast<size_t>(i)] = '0';
            } else {
                ++all[static_cast<size_t>(i)];
                break;
            }
        }
        if (i < 0) {
            all.insert(0, 1, '1');
            ++pointPos;
        }
    }
    std::string integer = all.substr(0, static_cast<size_t>(pointPos));
    const size_t nonZero = integer.find_first_not_of('0');
    integer = nonZero == std::string::npos ? std::string() : integer.substr(nonZero);
    *integerDigits = QString::fromStdString(integer);
    *fractionDigits = QString::fromStdString(all.substr(static_cast<size_t>(pointPos)));
}

QString formatSection(double value, const Pattern& p, bool withSign)
{
    if (std::isnan(value))
        return {};
    if (std::isinf(value))
        throw RuntimeError::overflow();
    if (p.literalOnly)
        return p.prefix;
    if (p.general)
        return QString::number(value, 'g', 15);
    QString integer;
    QString fraction;
    roundedDigits(p.percent ? value * 100 : value, p.decimals, &integer, &fraction);

    while (integer.size() < p.minIntegerDigits)
        integer.prepend(QLatin1Char('0'));
    if (p.grouping) {
        for (int i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, QLatin1Char(','));
    }
    // "#" after the point prints only significant digits; "0" always prints.
    while (fraction.size() > p.minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);

    const bool allZero = integer.count(QLatin1Char('0')) + integer.count(QLatin1Char(',')) == integer.size()
        && fraction.count(QLatin1Char('0')) == fraction.size();
    QString out = p.prefix + integer;
    if (p.hasPoint)
        out += QLatin1Char('.') + fraction;
    out += p.suffix;
    // A figure that rounds to nothing carries no sign ("-" alone, or "-0", helps nobody).
    if (withSign && value < 0 && !allZero)
        out.prepend(QLatin1Char('-'));
    return out;
}

} // namespace

QString FormatNumber(double value, const QString& pattern)
{
    // Sections: positive;negative;zero. A negative number formatted by its own section
    // takes no minus sign of ours; a missing or empty section falls back to the first.
    const QStringList sections = pattern.split(QLatin1Char(';'));
    if (value == 0 && sections.size() > 2 && !sections[2].isEmpty())
        return formatSection(value, parsePattern(sections[2]), false);
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty())
        return formatSection(value, parsePattern(sections[1]), false);
    return formatSection(value, parsePattern(sections[0]), true);
}

QString FormatFixed(const QVariant& value, const QString& pattern, int width, const QString& pad)
{
    if (pad.isEmpty() || width < 0)
        throw RuntimeError::invalidArgument();
    const QString figure = FormatNumber(NullToNum(value), pattern);
    // An amount is never printed cut: a figure wider than its field is given whole.
    if (figure.size() >= width)
        return figure;
    return QString(width - figure.size(), pad.at(0)) + figure;
}

} // namespace common
