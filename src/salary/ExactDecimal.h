#pragma once

#include <initializer_list>
#include <optional>

// The decimal a double stands for, as an exact count of small units, so that a rounding to whole
// yen sees the figures the user and the tables mean (0.05105 x 10,000 is exactly 510.5) rather
// than the nearest binary fraction.
namespace salary::exact {

using Int128 = __int128;

// Units of 10^-20: the fifteen significant digits of any amount the statement holds fit.
constexpr int kScale = 20;
Int128 unitsPerWhole();

// |value| below 10^15 as its 15 significant digits in units; empty beyond that or when not finite.
std::optional<Int128> toUnits(double value);

// The shortest decimal n / 10^k (k up to 8, n of at most 15 digits) that the double is the
// nearest double to, found without formatting: most amounts are whole or have a few decimals.
// Empty when there is none; the caller then reads the 15 significant digits.
struct ShortDecimal {
    long long digits; // n, with the value's sign
    int decimals;     // k
};
std::optional<ShortDecimal> shortDecimal(double value);

// A count of units to whole numbers, halves to the even neighbour.
Int128 wholeTiesToEven(Int128 units);

// The double nearest to the decimal the units stand for.
double toDouble(Int128 units);

// The decimals the doubles stand for, added exactly, as the double nearest to the sum: a column
// of amounts with decimals adds up to the figure the user means, never to one a binary fraction
// pushed across a half. Empty when a term is beyond 10^15.
std::optional<double> sum(std::initializer_list<double> terms);

} // namespace salary::exact
