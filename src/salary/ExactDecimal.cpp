#include "ExactDecimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace salary::exact {
namespace {

Int128 tenTo(int n)
{
    Int128 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

} // namespace

std::optional<ShortDecimal> shortDecimal(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return std::nullopt;
    for (int k = 0; k <= 8; ++k) {
        const double scaled = value * kPowers[k];
        if (std::fabs(scaled) >= 1e15)
            return std::nullopt;
        // For 0.05105, k = 0 to 4 fail the test below, and k = 5 gives n = 5105, as 5105 / 10^5 is
        // that double.
        const double n = std::nearbyint(scaled);
        // n / 10^k is correctly rounded: equal means the value is the double nearest that decimal.
        if (n / kPowers[k] == value)
            return ShortDecimal{static_cast<long long>(n), k};
    }
    return std::nullopt;
}

Int128 unitsPerWhole()
{
    static const Int128 unit = tenTo(kScale);
    return unit;
}

std::optional<Int128> toUnits(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return std::nullopt;
    if (value == 0)
        return Int128(0);
    if (const std::optional<ShortDecimal> d = shortDecimal(value))
        return Int128(d->digits) * tenTo(kScale - d->decimals);
    // "d.dddddddddddddde±XX": fifteen significant digits and the power of ten of the first.
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
    long long mantissa = 0;
    const char* p = text;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            mantissa = mantissa * 10 + (*p - '0');
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // For 1/3 the text is 3.33333333333333e-01: mantissa 333333333333333, exponent -1, shift 5, so
    // units are 0.333333333333333 x 10^20.
    const int shift = exponent - 14 + kScale;
    Int128 units = 0;
    if (shift >= 0)
        units = Int128(mantissa) * tenTo(shift);
    else if (shift > -19)
        units = Int128(mantissa) / tenTo(-shift); // below 10^-20: no rounding can see it
    return value < 0 ? -units : units;
}

Int128 wholeTiesToEven(Int128 units)
{
    const Int128 one = unitsPerWhole();
    const bool negative = units < 0;
    const Int128 magnitude = negative ? -units : units;
    Int128 whole = magnitude / one;
    const Int128 rest = magnitude % one;
    // An exact half goes to the even side: 510.5 gives 510 and 511.5 gives 512. The sign is put
    // back afterwards, so negative amounts mirror positive ones.
    if (2 * rest > one || (2 * rest == one && whole % 2 != 0))
        ++whole;
    return negative ? -whole : whole;
}

double toDouble(Int128 units)
{
    const bool negative = units < 0;
    Int128 magnitude = negative ? -units : units;
    // The decimal digits, last first: twenty after the point and at least one before it.
    char digits[64];
    int n = 0;
    // The first condition pads to 21 digits, so an amount below 1 still has a zero before its
    // point.
    while (n <= kScale || magnitude > 0) {
        digits[n++] = char('0' + int(magnitude % 10));
        magnitude /= 10;
    }
    char text[72];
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

std::optional<double> sum(std::initializer_list<double> terms)
{
    Int128 total = 0;
    for (double term : terms) {
        const std::optional<Int128> units = toUnits(term);
        if (!units)
            return std::nullopt;
        // A term stays below 10^35 units and Int128 holds about 1.7 x 10^38, so a thousand terms
        // still fit.
        total += *units;
    }
    return toDouble(total);
}

} // namespace salary::exact
