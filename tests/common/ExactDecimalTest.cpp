// The one reading of an amount held in a double: the decimal of its 15 significant digits, exact
// sums, and roundings that name their mode.
#include "common/ExactDecimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

using common::ExactDecimal;
using common::Int128;
using common::Rounding;

namespace {

// A decimal text ("-2524.50004458427") as units of 10^-20, for the expected values.
Int128 unitsOf(const std::string& text)
{
    const bool negative = !text.empty() && text[0] == '-';
    Int128 units = 0;
    int decimals = -1;
    for (size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        if (text[i] == '.') {
            decimals = 0;
            continue;
        }
        units = units * 10 + (text[i] - '0');
        if (decimals >= 0)
            ++decimals;
    }
    units *= common::powerOfTen(ExactDecimal::kScale - std::max(decimals, 0));
    return negative ? -units : units;
}

ExactDecimal dec(const std::string& text)
{
    return ExactDecimal::fromUnits(unitsOf(text));
}

std::string text(Int128 v)
{
    if (v == 0)
        return "0";
    const bool negative = v < 0;
    std::string s;
    for (Int128 m = negative ? -v : v; m > 0; m /= 10)
        s.insert(s.begin(), char('0' + int(m % 10)));
    return negative ? "-" + s : s;
}

} // namespace

TEST(ExactDecimal, ReadsTheFifteenSignificantDigitsOfADouble)
{
    const struct {
        const char* name;
        double value;
        const char* decimal;
    } cases[] = {
        {"WholeYen", 250000, "250000"},
        {"Zero", 0, "0"},
        {"MinusZeroIsZero", -0.0, "0"},
        {"TenthsWithBinaryNoise", 0.1 + 0.2, "0.3"},
        {"RateTimesPay", 0.05105 * 10000, "510.5"},
        // Hours x wage x a single-precision coefficient: the digits past the tenth place are real,
        // not noise, and they keep the amount off the tie a coarser reading would make of it.
        {"SinglePrecisionCoefficientProduct", 1870.0 * double(1.35f), "2524.50004458427"},
        {"SinglePrecisionTenThousand", 10000.0 * double(1.35f), "13500.0002384186"},
        {"NegativeKeepsItsSign", -1234.5, "-1234.5"},
        {"NegativeNoisyProduct", -1870.0 * double(1.35f), "-2524.50004458427"},
        {"FifteenDigitsWhole", 999999999999999.0, "999999999999999"},
        {"LargeWithDecimals", 123456789012.345, "123456789012.345"},
        {"SmallFraction", 0.000123456789012345, "0.000123456789012345"},
        {"DigitsBelowTenToTheMinusTwentyDropped", 1.23456789012345e-16, "0.00000000000000012345"},
        {"NearestDoubleOfSixteenDigitsReadsFifteen", 0.1234567890123456, "0.123456789012346"},
    };
    for (const auto& c : cases) {
        const std::optional<ExactDecimal> d = ExactDecimal::fromDouble(c.value);
        ASSERT_TRUE(d) << c.name;
        EXPECT_EQ(text(d->units()), text(unitsOf(c.decimal))) << c.name;
    }
}

TEST(ExactDecimal, RefusesWhatIsNoAmount)
{
    for (double v : {1e15, -1e15, 1e300, std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(ExactDecimal::fromDouble(v)) << v;
    }
    EXPECT_FALSE(ExactDecimal::sum({1, 2, std::numeric_limits<double>::quiet_NaN()}));
    EXPECT_TRUE(ExactDecimal::fromDouble(999999999999999.9));
}

TEST(ExactDecimal, SumsExactly)
{
    const struct {
        const char* name;
        std::initializer_list<double> terms;
        const char* sum;
    } cases[] = {
        {"Nothing", {}, "0"},
        {"TenthsAddUpToTheDecimal", {0.1, 0.2, 0.2}, "0.5"},
        {"MinusTermsCancel", {100000.5, -0.5, 1e-5, -1e-5}, "100000"},
        // Twelve months of an overtime amount carry their fraction into the total whole.
        {"NoisyProductsKeepEveryDigit",
         {13500.00023841858, 13500.00023841858, 13500.00023841858, 13500.00023841858},
         "54000.0009536744"},
        {"LargeAndSmall", {999999999999999.0, 0.000000000000001}, "999999999999999.000000000000001"},
        {"Negatives", {-2524.5000445842743, -0.49995541573}, "-2525"},
    };
    for (const auto& c : cases) {
        const std::optional<ExactDecimal> s = ExactDecimal::sum(c.terms);
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(text(s->units()), text(unitsOf(c.sum))) << c.name;
    }
    // Operators agree with the sum; a thousand of the largest amounts stay exact.
    ExactDecimal total;
    for (int i = 0; i < 1000; ++i)
        total += *ExactDecimal::fromDouble(999999999999999.0);
    EXPECT_EQ(total.toWhole(Rounding::TowardZero), Int128(999999999999999LL) * 1000);
    EXPECT_EQ(dec("1.25") - dec("0.75"), dec("0.5"));
    EXPECT_EQ(-dec("3.5"), dec("-3.5"));
    EXPECT_LT(dec("-0.00000000000000000001"), ExactDecimal());
}

TEST(ExactDecimal, RoundsToWholeNumbersByTheNamedMode)
{
    const struct {
        const char* value;
        qint64 towardZero, floor, halfEven, halfAway;
    } cases[] = {
        {"2.5", 2, 2, 2, 3},
        {"3.5", 3, 3, 4, 4},
        {"-2.5", -2, -3, -2, -3},
        {"-3.5", -3, -4, -4, -4},
        {"2.49999999999999", 2, 2, 2, 2},
        {"2.50000000000001", 2, 2, 3, 3},
        {"2524.50004458427", 2524, 2524, 2525, 2525},
        {"-2524.50004458427", -2524, -2525, -2525, -2525},
        {"0.7", 0, 0, 1, 1},
        {"-0.7", 0, -1, -1, -1},
        {"-0.00000000000000000001", 0, -1, 0, 0},
        {"7", 7, 7, 7, 7},
        {"-7", -7, -7, -7, -7},
        {"0", 0, 0, 0, 0},
        {"999999999999998.5", 999999999999998, 999999999999998, 999999999999998, 999999999999999},
    };
    for (const auto& c : cases) {
        const ExactDecimal d = dec(c.value);
        EXPECT_EQ(d.toWhole(Rounding::TowardZero), c.towardZero) << c.value;
        EXPECT_EQ(d.toWhole(Rounding::Floor), c.floor) << c.value;
        EXPECT_EQ(d.toWhole(Rounding::HalfEven), c.halfEven) << c.value;
        EXPECT_EQ(d.toWhole(Rounding::HalfAwayFromZero), c.halfAway) << c.value;
    }
}

TEST(ExactDecimal, RoundsToDecimalPlacesAndScaledUnits)
{
    const struct {
        const char* value;
        int decimals;
        Rounding mode;
        const char* rounded;
    } cases[] = {
        {"2.49995", 4, Rounding::HalfEven, "2.5"},
        {"2.49985", 4, Rounding::HalfEven, "2.4998"},
        {"-2.49985", 4, Rounding::HalfAwayFromZero, "-2.4999"},
        {"62995.7004", 3, Rounding::HalfEven, "62995.7"},
        {"1.0005", 3, Rounding::HalfEven, "1"},
        {"1.0015", 3, Rounding::HalfEven, "1.002"},
        {"-1.0001", 3, Rounding::Floor, "-1.001"},
        {"1.9999", 0, Rounding::TowardZero, "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dec(c.value).rounded(c.decimals, c.mode), dec(c.rounded)) << c.value << " to " << c.decimals;

    // The same modes on any scaled count: tens of yen, thousandths.
    EXPECT_EQ(common::divideRounded(125, 10, Rounding::HalfEven), 12);
    EXPECT_EQ(common::divideRounded(135, 10, Rounding::HalfEven), 14);
    EXPECT_EQ(common::divideRounded(-1, 100000, Rounding::Floor), -1);
    EXPECT_EQ(common::divideRounded(-100000, 100000, Rounding::Floor), -1);
    EXPECT_EQ(common::divideRounded(-1500, 1000, Rounding::HalfAwayFromZero), -2);
    EXPECT_EQ(common::divideRounded(-1500, 1000, Rounding::TowardZero), -1);
}

TEST(ExactDecimal, NarrowsOnlyWithinRange)
{
    EXPECT_EQ(dec("2147483647.4").toInt32(Rounding::HalfEven), 2147483647);
    EXPECT_FALSE(dec("2147483647.5").toInt32(Rounding::HalfEven));
    EXPECT_EQ(dec("-2147483648.5").toInt32(Rounding::HalfEven), std::numeric_limits<qint32>::min());
    EXPECT_FALSE(dec("-2147483648.5").toInt32(Rounding::HalfAwayFromZero));
    // Every whole number an exact decimal holds fits 64 bits.
    EXPECT_EQ(dec("-1700000000000000000.5").toWhole(Rounding::Floor), -1700000000000000001LL);
}

TEST(ExactDecimal, BackToTheNearestDouble)
{
    const double values[] = {0, 1, -1, 0.5, 0.1, 62995.7, -1234.5, 2524.5000445842743, 13500.00023841858,
                             999999999999999.0, 123456789012.345, 0.000123456789012345, -9007199254740.993};
    for (double v : values) {
        const std::optional<ExactDecimal> d = ExactDecimal::fromDouble(v);
        ASSERT_TRUE(d) << v;
        // A double read as its fifteen digits goes back to the double nearest those digits.
        char digits[40];
        std::snprintf(digits, sizeof digits, "%.14e", v);
        EXPECT_EQ(d->toDouble(), std::strtod(digits, nullptr)) << v;
    }
    // A sum beyond the short forms: more than 15 digits, and whole numbers beyond 2^53.
    EXPECT_EQ(dec("54000.0009536744").toDouble(), 54000.0009536744);
    EXPECT_EQ(dec("9007199254740993").toDouble(), 9007199254740992.0);
    EXPECT_EQ(dec("-0.30000000000000001").toDouble(), -0.3);
}

TEST(ShortDecimal, FindsTheShortestDecimalWithoutFormatting)
{
    const struct {
        double value;
        long long digits;
        int decimals;
    } cases[] = {
        {250000, 250000, 0}, {0.3, 3, 1}, {-1234.5, -12345, 1}, {62995.7, 629957, 1}, {0.00000001, 1, 8},
    };
    for (const auto& c : cases) {
        const std::optional<common::ShortDecimal> d = common::shortDecimal(c.value);
        ASSERT_TRUE(d) << c.value;
        EXPECT_EQ(d->digits, c.digits) << c.value;
        EXPECT_EQ(d->decimals, c.decimals) << c.value;
    }
    // Too many decimals, or too many digits: the caller reads the fifteen significant digits
    // (0.1 + 0.2 is not the double nearest to 0.3; its fifteen digits are 0.3 all the same).
    EXPECT_FALSE(common::shortDecimal(0.1 + 0.2));
    EXPECT_FALSE(common::shortDecimal(2524.5000445842743));
    EXPECT_FALSE(common::shortDecimal(0.000000001));
    EXPECT_FALSE(common::shortDecimal(1e15));
}

TEST(WholeProduct, MultipliesTheDecimalsTheValuesStandFor)
{
    using common::doubleDecimal;
    using common::singleDecimal;
    using common::wholeProduct;
    const auto d = [](double v) { return *doubleDecimal(v); };
    const auto f = [](float v) { return *singleDecimal(v); };
    // 0.57 x 1,250 is 712.5; the double product is 712.4999999999999.
    EXPECT_EQ(wholeProduct({d(0.57), d(1250)}, Rounding::HalfAwayFromZero), 713);
    EXPECT_EQ(wholeProduct({d(0.57), d(1250)}, Rounding::HalfEven), 712);
    EXPECT_EQ(wholeProduct({d(-0.57), d(1250)}, Rounding::HalfAwayFromZero), -713);
    // 1.14 x 1,250 is 1,425 whole, the double product 1,424.9999999999998.
    EXPECT_EQ(wholeProduct({d(1.14), d(1250)}, Rounding::TowardZero), 1425);
    // A single is the seven digits it holds: 1.15f is 1.15, 1.35f is 1.35, 0.1f is 0.1.
    EXPECT_EQ(wholeProduct({d(10), d(1313), f(1.15f)}, Rounding::HalfAwayFromZero), 15100);
    EXPECT_EQ(wholeProduct({d(10), d(1000), f(1.35f)}, Rounding::TowardZero), 13500);
    EXPECT_EQ(wholeProduct({d(5), f(0.1f)}, Rounding::HalfAwayFromZero), 1); // 0.5
    EXPECT_EQ(wholeProduct({d(-1), f(-1.5f)}, Rounding::HalfEven), 2);
    // A single given more digits than it holds is its seven digits: 1.23456789 is 1.234568.
    EXPECT_EQ(wholeProduct({d(1e6), f(1.23456789f)}, Rounding::TowardZero), 1234568);
    // Fifteen significant digits of each factor, with no digit lost in the product.
    EXPECT_EQ(wholeProduct({d(0.123456789012345), d(999999999.999999), f(9.99f)}, Rounding::TowardZero),
              1233333322);
    // Far below a yen, and zero.
    EXPECT_EQ(wholeProduct({d(1e-200), d(1e-200)}, Rounding::HalfAwayFromZero), 0);
    EXPECT_EQ(wholeProduct({d(-1e-200), d(1e-200)}, Rounding::Floor), -1);
    EXPECT_EQ(wholeProduct({d(0), d(1e300)}, Rounding::HalfEven), 0);
    // Not below 10^15, or beyond what the digits hold: no whole number.
    EXPECT_FALSE(wholeProduct({d(1e300), d(1e300)}, Rounding::HalfEven));
    EXPECT_FALSE(wholeProduct({d(1e14), d(10)}, Rounding::HalfEven));
    // A product of few digits at a small power of ten reaches 10^15 in the last step alone:
    // 2 x 10^14 x 5 is 10 x 10^14, and a half rounded up to 10^15 is past it too.
    EXPECT_FALSE(wholeProduct({d(2e14), d(5)}, Rounding::HalfEven));
    EXPECT_FALSE(wholeProduct({d(-2e14), d(5)}, Rounding::HalfEven));
    EXPECT_EQ(wholeProduct({d(2e14), d(4.99999999999999)}, Rounding::HalfEven), 999999999999998);
    const common::ScaledDecimal largestOdd{Int128(1999999999999999), 0};
    EXPECT_FALSE(wholeProduct({largestOdd, d(0.5)}, Rounding::HalfAwayFromZero)); // 999,999,999,999,999.5
    EXPECT_EQ(wholeProduct({largestOdd, d(0.5)}, Rounding::TowardZero), 999999999999999);
    EXPECT_EQ(wholeProduct({d(99999999999999.9), d(1)}, Rounding::HalfAwayFromZero), 100000000000000);
    EXPECT_FALSE(doubleDecimal(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(singleDecimal(std::numeric_limits<float>::quiet_NaN()));
}
