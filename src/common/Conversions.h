#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// Value conversions, rounding and date normalisation shared by every screen, print and writer.
// These are plain functions on plain data: no widgets, no database.
namespace common {

// A missing value or an empty text reads as 0; a number as itself; a text through the
// locale-aware conversion (blanks around it and thousands separators accepted).
// Throws RuntimeError::typeMismatch() for a text that is not a number, and for a number that is
// not finite (a stored infinity reads as no number, as its text does).
double NullToNum(const QVariant& value);
// The same, without the exception: empty when the text is not a number.
std::optional<double> TryNullToNum(const QVariant& value);
// A text read as NullToNum reads it, with and without the exception.
double TextToNum(QStringView text);
std::optional<double> TryTextToNum(QStringView text);

// A whole number of up to 15 digits with an optional minus (most stored values): exact as a
// double and read at once, where the writers convert hundreds of thousands of values. Empty for
// any other text.
inline std::optional<double> WholeNumber(QStringView text)
{
    const qsizetype n = text.size();
    const char16_t* p = text.utf16();
    const qsizetype first = n > 1 && p[0] == u'-' ? 1 : 0;
    if (n == 0 || n - first > 15)
        return std::nullopt;
    qint64 whole = 0;
    for (qsizetype i = first; i < n; ++i) {
        const unsigned digit = unsigned(p[i]) - u'0';
        if (digit > 9)
            return std::nullopt;
        whole = whole * 10 + digit;
    }
    const double v = static_cast<double>(whole);
    return first ? -v : v;
}

// A missing value reads as the empty text; anything else as its text form.
QString NullToStr(const QVariant& value);

// |value| x rate rounded to a whole number by the mode (1 up, 2 down, 3 half up, with the
// constants 0.4999 and 0.0005), taken to four decimals and then to a whole number, both with ties
// to even; the result carries the sign of value. Any other mode gives 0. Throws
// RuntimeError::overflow() beyond the signed 32-bit range.
qint32 RoundAmount(double value, double rate, int mode);

// The value (through NullToNum) formatted with a number pattern ("#,###", "##", "#####", "##.0#",
// "##,###,##0", ...), right-aligned in width characters padded with the first character of pad.
// A figure wider than the field is returned whole (never cut). Throws RuntimeError for an empty
// pad, a negative width or a value that is not a number.
QString FormatFixed(const QVariant& value, const QString& pattern, int width, const QString& pad);

// The number formatted with the pattern alone (no padding).
QString FormatNumber(double value, const QString& pattern);

// "" stays ""; otherwise "01" to "12".
QString NormalizeMonth(const QString& month);
// The day kept within 1 and the length of the month, as two digits.
QString ClampDay(const QString& year, const QString& month, const QString& day);
bool IsLeapYear(int year);
// The digits of the text as yyyy/mm/dd; "" for fewer than five digits.
QString NormalizeDate(const QString& date);

// Trims ASCII spaces and ideographic (full-width) spaces at both ends.
QString TrimSpaces(const QString& text);
// The same, as a view into the text.
QStringView TrimmedSpaces(QStringView text);

} // namespace common
