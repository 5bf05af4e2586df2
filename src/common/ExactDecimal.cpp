#include "ExactDecimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace common {
namespace {

constexpr std::array<Int128, 39> makePowers()
{
    std::array<Int128, 39> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}
constexpr std::array<Int128, 39> kPowers = makePowers();

// Powers of ten that are exact doubles, for the short decimals.
constexpr double kDoublePowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
constexpr int kShortDecimals = 8;

// Every whole number below 2^53 is an exact double.
constexpr Int128 kExactDoubleLimit = Int128(1) << 53;

} // namespace

Int128 powerOfTen(int n)
{
    return kPowers[static_cast<size_t>(n)];
}

Int128 divideRounded(Int128 value, Int128 unit, Rounding mode)
{
    const bool negative = value < 0;
    const Int128 magnitude = negative ? -value : value;
    Int128 q = magnitude / unit;
    const Int128 r = magnitude % unit;
    bool awayFromZero = false;
    switch (mode) {
    case Rounding::TowardZero:
        break;
    case Rounding::Floor:
        awayFromZero = negative && r != 0;
        break;
    case Rounding::HalfEven:
        awayFromZero = 2 * r > unit || (2 * r == unit && q % 2 != 0);
        break;
    case Rounding::HalfAwayFromZero:
        awayFromZero = 2 * r >= unit;
        break;
    }
    if (awayFromZero)
        ++q;
    return negative ? -q : q;
}

std::optional<ShortDecimal> shortDecimal(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return std::nullopt;
    for (int k = 0; k <= kShortDecimals; ++k) {
        const double scaled = value * kDoublePowers[k];
        if (std::fabs(scaled) >= 1e15)
            return std::nullopt;
        const double n = std::nearbyint(scaled);
        // n and 10^k are exact and the quotient correctly rounded: equal means the value is the
        // double nearest to the decimal n / 10^k.
        if (n / kDoublePowers[k] == value)
            return ShortDecimal{static_cast<long long>(n), k};
    }
    return std::nullopt;
}

namespace {

// The digits of a text "d.ddd...e±XX" as one whole number, and the power of ten of its first digit.
SignificantDigits readScientific(const char* text)
{
    SignificantDigits d{0, 0};
    const char* p = text;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            d.digits = d.digits * 10 + (*p - '0');
    }
    d.exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    return d;
}

} // namespace

SignificantDigits significantDigits(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(value)); // "d.dddddddddddddde±XX"
    return readScientific(text);
}

namespace {

// Trailing zeros moved into the exponent, so that products keep few digits.
ScaledDecimal trimmed(Int128 digits, int exponent, bool negative)
{
    while (digits != 0 && digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    return ScaledDecimal{negative ? -digits : digits, digits == 0 ? 0 : exponent};
}

} // namespace

std::optional<ScaledDecimal> doubleDecimal(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (const std::optional<ShortDecimal> d = shortDecimal(value)) {
        const bool negative = d->digits < 0;
        return trimmed(negative ? -Int128(d->digits) : Int128(d->digits), -d->decimals, negative);
    }
    const SignificantDigits s = significantDigits(value);
    return trimmed(s.digits, s.exponent - 14, value < 0);
}

std::optional<ScaledDecimal> singleDecimal(float value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Seven significant digits of the single's exact value, correctly rounded, as a caption writes it.
    char text[40];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text - 1,
                                                   std::fabs(static_cast<double>(value)),
                                                   std::chars_format::scientific, 6);
    *end.ptr = '\0';
    const SignificantDigits d = readScientific(text); // "d.dddddde±XX": six digits after the point
    return trimmed(d.digits, d.exponent - 6, value < 0);
}

std::optional<qint64> wholeProduct(std::initializer_list<ScaledDecimal> factors, Rounding mode)
{
    Int128 digits = 1;
    int exponent = 0;
    for (const ScaledDecimal& f : factors) {
        if (__builtin_mul_overflow(digits, f.digits, &digits))
            return std::nullopt;
        exponent += f.exponent;
    }
    if (digits == 0)
        return 0;
    const Int128 limit = powerOfTen(15);
    Int128 whole = 0;
    if (exponent >= 0) {
        if (exponent >= 15 || __builtin_mul_overflow(digits, powerOfTen(exponent), &whole))
            return std::nullopt;
    } else if (-exponent <= 38) {
        whole = divideRounded(digits, powerOfTen(-exponent), mode);
    } else {
        // Fewer than 39 digits behind a point 39 or more places to the left: a magnitude below one
        // half, which only flooring a negative value takes away from zero.
        whole = mode == Rounding::Floor && digits < 0 ? -1 : 0;
    }
    if (whole >= limit || whole <= -limit)
        return std::nullopt;
    return static_cast<qint64>(whole);
}

std::optional<ExactDecimal> ExactDecimal::fromDouble(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return std::nullopt;
    if (value == 0)
        return ExactDecimal();
    if (const std::optional<ShortDecimal> d = shortDecimal(value))
        return ExactDecimal(Int128(d->digits) * powerOfTen(kScale - d->decimals));
    const SignificantDigits s = significantDigits(value);
    // value = digits x 10^(exponent - 14) = digits x 10^shift units.
    const int shift = s.exponent - 14 + kScale;
    Int128 units = 0;
    if (shift >= 0)
        units = Int128(s.digits) * powerOfTen(shift);
    else if (shift > -15)
        units = Int128(s.digits) / powerOfTen(-shift);
    return ExactDecimal(value < 0 ? -units : units);
}

std::optional<ExactDecimal> ExactDecimal::sum(std::initializer_list<double> terms)
{
    ExactDecimal total;
    for (double term : terms) {
        const std::optional<ExactDecimal> d = fromDouble(term);
        if (!d)
            return std::nullopt;
        total += *d;
    }
    return total;
}

double ExactDecimal::toDouble() const
{
    // A decimal of few places and at most 15 digits: both parts of n / 10^k are exact doubles and
    // the quotient is correctly rounded.
    for (int k = 0; k <= kShortDecimals; ++k) {
        const Int128 unit = powerOfTen(kScale - k);
        if (m_units % unit != 0)
            continue;
        const Int128 n = m_units / unit;
        if (n < kExactDoubleLimit && n > -kExactDoubleLimit)
            return static_cast<double>(static_cast<long long>(n)) / kDoublePowers[k];
        break;
    }
    // Otherwise through the decimal text, which the reader rounds correctly.
    const bool negative = m_units < 0;
    Int128 magnitude = negative ? -m_units : m_units;
    char digits[48]; // the decimal digits, last first: twenty after the point, at least one before
    int n = 0;
    while (n <= kScale || magnitude > 0) {
        digits[n++] = char('0' + int(magnitude % 10));
        magnitude /= 10;
    }
    char text[56];
    int t = 0;
    if (negative)
        text[t++] = '-';
    for (int i = n - 1; i >= 0; --i) {
        text[t++] = digits[i];
        if (i == kScale)
            text[t++] = '.';
    }
    double value = 0;
    std::from_chars(text, text + t, value); // the C decimal point, whatever the locale
    return value;
}

ExactDecimal ExactDecimal::rounded(int decimals, Rounding mode) const
{
    const Int128 unit = powerOfTen(kScale - decimals);
    return ExactDecimal(divideRounded(m_units, unit, mode) * unit);
}

std::optional<qint32> ExactDecimal::toInt32(Rounding mode) const
{
    const qint64 whole = toWhole(mode);
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(whole);
}

} // namespace common
