#include "Conversions.h"

#include "RuntimeError.h"

#include <QDate>
#include <QLocale>
#include <charconv>
#include <cmath>
#include <optional>

namespace common {
namespace {

// The numeric value of the leading number of a text, as the date fields read it: blanks are
// skipped, no number reads as 0.
double leadingNumber(const QString& text)
{
    QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('+') || t[end] == QLatin1Char('-')))
        ++end;
    bool dot = false;
    while (end < t.size()) {
        const QChar c = t[end];
        if (c.isDigit() && c.unicode() < 128) {
            ++end;
        } else if (c == QLatin1Char('.') && !dot) {
            dot = true;
            ++end;
        } else if (c == QLatin1Char(' ')) {
            t.remove(end, 1);
        } else {
            break;
        }
    }
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    return ok ? v : 0.0;
}

// Plain decimal text ("-1234.5": an optional minus, digits, an optional point with digits) read
// directly; stored values and backup files hold numbers in this form, and the locale's reader,
// needed for grouped or signed forms, is many times slower. Empty when the text is not plain.
std::optional<double> plainDecimal(QStringView text)
{
    const qsizetype n = text.size();
    if (n == 0 || n > 40)
        return std::nullopt;
    if (const std::optional<double> whole = WholeNumber(text))
        return whole;
    const char16_t* p = text.utf16();
    char buf[48];
    int digits = 0;
    bool point = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        const bool digit = c >= u'0' && c <= u'9';
        const bool firstPoint = c == u'.' && !point && digits > 0 && i + 1 < n;
        const bool leadingMinus = c == u'-' && i == 0 && n > 1;
        if (!digit && !firstPoint && !leadingMinus)
            return std::nullopt;
        digits += digit ? 1 : 0;
        point = point || firstPoint;
        buf[i] = static_cast<char>(c);
    }
    double v = 0.0;
    const auto r = std::from_chars(buf, buf + n, v);
    if (r.ec != std::errc() || r.ptr != buf + n)
        return std::nullopt;
    return v;
}

} // namespace

std::optional<double> TryTextToNum(QStringView value)
{
    if (const std::optional<double> plain = plainDecimal(value))
        return plain;
    const QStringView text = TrimmedSpaces(value);
    if (text.isEmpty())
        return 0.0;
    if (const std::optional<double> plain = plainDecimal(text))
        return plain;
    // The Japanese locale reads "." as the decimal point and "," as the thousands separator.
    const QLocale c = QLocale::c();
    bool ok = false;
    double v = c.toDouble(text, &ok);
    if (!ok) {
        // Grouping in any place ("1,2345") is accepted, as the platform's conversion does.
        QString plain = text.toString();
        plain.remove(QLatin1Char(','));
        v = c.toDouble(plain, &ok);
        if (!ok || text.startsWith(QLatin1Char(',')))
            return std::nullopt;
    }
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

double TextToNum(QStringView text)
{
    if (const std::optional<double> whole = WholeNumber(text))
        return *whole;
    const std::optional<double> v = TryTextToNum(text);
    if (!v)
        throw RuntimeError::typeMismatch();
    return *v;
}

std::optional<double> TryNullToNum(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return 0.0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Bool: {
        // An infinite stored number is as unreadable as its text form ("inf" reads as no number).
        const double v = value.toDouble();
        if (!std::isfinite(v))
            return std::nullopt;
        return v;
    }
    default:
        break;
    }
    return TryTextToNum(value.toString());
}

double NullToNum(const QVariant& value)
{
    const std::optional<double> v = TryNullToNum(value);
    if (!v)
        throw RuntimeError::typeMismatch();
    return *v;
}

QString NullToStr(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        // Whole numbers print without a decimal part, fractions with up to 15 significant digits.
        if (std::floor(d) == d && std::fabs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 15);
    }
    return value.toString();
}

QString NormalizeMonth(const QString& month)
{
    if (month.isEmpty())
        return {};
    const double v = leadingNumber(month);
    if (v < 1)
        return QStringLiteral("01");
    if (v > 12)
        return QStringLiteral("12");
    // "0#": whole months print with two digits (a fraction rounds like the platform's format).
    const int m = static_cast<int>(std::llround(v));
    return QStringLiteral("%1").arg(qBound(1, m, 12), 2, 10, QLatin1Char('0'));
}

bool IsLeapYear(int year)
{
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

QString ClampDay(const QString& year, const QString& month, const QString& day)
{
    QString d = day;
    if (leadingNumber(day) < 1) {
        d = QStringLiteral("01");
    } else {
        const double m = leadingNumber(month);
        int last = 30;
        if (m == 1 || m == 3 || m == 5 || m == 7 || m == 8 || m == 10 || m == 12) {
            last = 31;
        } else if (m == 2) {
            // The year rounds to a whole number with ties to even; empty reads as 0 (a leap year).
            const int y = static_cast<int>(std::nearbyint(leadingNumber(year)));
            last = IsLeapYear(y) ? 29 : 28;
        }
        if (leadingNumber(day) > last)
            d = QString::number(last);
    }
    return (QStringLiteral("00") + d).right(2);
}

QString NormalizeDate(const QString& date)
{
    QString digits;
    for (QChar c : date) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    if (digits.size() < 5)
        return {};
    QString year;
    QString month;
    QString day;
    if (digits.size() <= 6) {
        year = QString::number(QDate::currentDate().year()).left(2) + digits.mid(0, 2);
        month = digits.mid(2, 2);
        day = digits.mid(4, 2);
    } else {
        year = digits.mid(0, 4);
        month = digits.mid(4, 2);
        day = digits.mid(6, 2);
    }
    month = NormalizeMonth(month);
    day = ClampDay(year, month, day);
    return year + QLatin1Char('/') + month + QLatin1Char('/') + day;
}

QStringView TrimmedSpaces(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == QLatin1Char(' ') || text[begin] == QChar(0x3000)))
        ++begin;
    while (end > begin && (text[end - 1] == QLatin1Char(' ') || text[end - 1] == QChar(0x3000)))
        --end;
    return text.sliced(begin, end - begin);
}

QString TrimSpaces(const QString& text)
{
    const QStringView trimmed = TrimmedSpaces(text);
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

} // namespace common
