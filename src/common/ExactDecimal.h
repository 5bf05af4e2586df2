#pragma once

#include <QtGlobal>

#include <compare>
#include <initializer_list>
#include <optional>

// The one reading of an amount held in a double (a stored REAL column, a number field, a
// double-precision product): the decimal of its 15 significant digits, which is the figure the
// user and the tables mean (0.05105 x 10,000 is exactly 510.5, a stored 2524.5000445842743 is
// 2524.50004458427 and no tie). Sums of such decimals are exact, and a rounding happens only where
// a rule calls for one, with its mode named there. Plain arithmetic: no widgets, no database.
namespace common {

using Int128 = __int128;

// How a rounding treats what lies beyond the last digit it keeps.
enum class Rounding {
    TowardZero,       // dropped: 2.7 gives 2, -2.7 gives -2
    Floor,            // toward minus infinity: -2.1 gives -3
    HalfEven,         // to the nearest, a tie to the even neighbour: 2.5 gives 2, 3.5 gives 4
    HalfAwayFromZero, // to the nearest, a tie away from zero: 2.5 gives 3, -2.5 gives -3
};

// value / unit as a whole number, rounded by the mode; unit must be positive.
Int128 divideRounded(Int128 value, Int128 unit, Rounding mode);

// 10^n for 0 <= n <= 38.
Int128 powerOfTen(int n);

// The shortest decimal n / 10^k (k up to 8, n of at most 15 digits) that the double is the nearest
// double to, found without formatting. It is the same decimal as the 15 significant digits give,
// found at once for the whole yen and few decimals most amounts have. Empty when there is none.
struct ShortDecimal {
    long long digits; // n, with the value's sign
    int decimals;     // k
};
std::optional<ShortDecimal> shortDecimal(double value);

// The 15 significant digits of |value| (finite) as one whole number d0d1...d14, its first digit
// not zero unless the value is, and the power of ten of that first digit:
// |value| = digits x 10^(exponent - 14). Zero gives 0 and exponent 0.
struct SignificantDigits {
    long long digits;
    int exponent;
};
SignificantDigits significantDigits(double value);

// A decimal as digits x 10^exponent: one factor of an exact product.
struct ScaledDecimal {
    Int128 digits;
    int exponent;
};
// The decimal a double stands for, its 15 significant digits (0.1 is 1 x 10^-1); empty when the
// value is not finite.
std::optional<ScaledDecimal> doubleDecimal(double value);
// The decimal a single-precision value stands for: its 7 significant digits, the figure it was
// given as and is shown as (1.15f is 1.15, not the 1.14999997... the binary single holds).
std::optional<ScaledDecimal> singleDecimal(float value);
// The exact product of the factors as a whole number, rounded by the mode; empty when the product
// does not fit the digits of 128 bits or its whole number is not below 10^15 in magnitude.
std::optional<qint64> wholeProduct(std::initializer_list<ScaledDecimal> factors, Rounding mode);

// An exact decimal: a signed count of units of 10^-20, so its magnitude stays below 1.7 x 10^18.
// Any amount below 10^15 read from a double fits with its fifteen significant digits, and a sum of
// a thousand of them stays exact.
class ExactDecimal {
public:
    static constexpr int kScale = 20;

    constexpr ExactDecimal() = default;
    static constexpr ExactDecimal fromUnits(Int128 units) { return ExactDecimal(units); }
    static ExactDecimal whole(qint64 n) { return ExactDecimal(Int128(n) * unitsPerWhole()); }
    // The decimal of the double's 15 significant digits (digits below 10^-20, which only values
    // under 10^-5 have, are dropped). Empty when the value is not finite or not below 10^15.
    static std::optional<ExactDecimal> fromDouble(double value);
    // The doubles read and added exactly; empty when a term cannot be read.
    static std::optional<ExactDecimal> sum(std::initializer_list<double> terms);

    static Int128 unitsPerWhole() { return powerOfTen(kScale); }

    constexpr Int128 units() const { return m_units; }
    // The double nearest to the decimal.
    double toDouble() const;
    // Rounded to a multiple of 10^-decimals (0 to kScale) by the mode.
    ExactDecimal rounded(int decimals, Rounding mode) const;
    // The whole number by the mode (any the decimal can hold fits 64 bits).
    qint64 toWhole(Rounding mode) const
    {
        return static_cast<qint64>(divideRounded(m_units, unitsPerWhole(), mode));
    }
    // The same, empty beyond the signed 32-bit range.
    std::optional<qint32> toInt32(Rounding mode) const;

    constexpr ExactDecimal operator-() const { return ExactDecimal(-m_units); }
    constexpr ExactDecimal& operator+=(ExactDecimal other)
    {
        m_units += other.m_units;
        return *this;
    }
    constexpr ExactDecimal& operator-=(ExactDecimal other)
    {
        m_units -= other.m_units;
        return *this;
    }
    friend constexpr ExactDecimal operator+(ExactDecimal a, ExactDecimal b) { return a += b; }
    friend constexpr ExactDecimal operator-(ExactDecimal a, ExactDecimal b) { return a -= b; }
    friend constexpr bool operator==(ExactDecimal a, ExactDecimal b) { return a.m_units == b.m_units; }
    friend constexpr std::strong_ordering operator<=>(ExactDecimal a, ExactDecimal b)
    {
        return a.m_units <=> b.m_units;
    }

private:
    constexpr explicit ExactDecimal(Int128 units) : m_units(units) {}

    Int128 m_units = 0;
};

} // namespace common
