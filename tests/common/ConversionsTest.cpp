/*
 * Checks the number, text, rounding, formatting and date helpers of namespace common against
 * tables of inputs and expected results. Most tests walk a local array of case structs and open a
 * trace with the row's name, so a failure tells which row broke. Error tests catch RuntimeError
 * and compare its number, since one exception class carries type mismatch, overflow and invalid
 * argument alike. Several helpers are also held to each other: the readers must agree on the same
 * text, and FormatFixed must give FormatNumber's figure plus padding. The tests share no state and
 * can run in any order.
 */
#include "common/Conversions.h"
#include "common/RuntimeError.h"

#include <QDate>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

using common::RuntimeError;

namespace {

// ---- Database values as numbers and texts -------------------------------------------------

struct NumCase {
    const char* name;
    QVariant value;
    // Compared with EXPECT_DOUBLE_EQ, which allows a difference of four units in the last place,
    // so a decimal such as 0.004 need not match bit for bit.
    double expected;
};

// The throwing reader and the optional one must give the same figure for the same value. Missing,
// null, empty and blank values all count as zero here, which is different from text that cannot be
// read.
TEST(NullToNum, ReadsMissingEmptyNumbersAndGroupedTexts)
{
    const NumCase cases[] = {
        {"MissingValueIsZero", QVariant(), 0},
        {"NullTextIsZero", QVariant(QMetaType(QMetaType::QString)), 0},
        {"EmptyTextIsZero", QVariant(QString()), 0},
        {"BlankTextIsZero", QVariant(QStringLiteral("   ")), 0},
        {"NumberZero", QVariant(0), 0},
        {"NumberIsItself", QVariant(-12.5), -12.5},
        {"ThousandsSeparatorsAccepted", QVariant(QStringLiteral("1,234")), 1234},
        {"BlanksAroundAccepted", QVariant(QStringLiteral(" 1,234,567 ")), 1234567},
        {"FullWidthBlanksAroundAccepted", QVariant(QStringLiteral("\u3000250\u3000")), 250},
        {"DecimalText", QVariant(QStringLiteral("0.004")), 0.004},
        {"NegativeText", QVariant(QStringLiteral("-3000")), -3000},
        {"LeadingZeros", QVariant(QStringLiteral("007")), 7},
        {"FifteenDigitsExactly", QVariant(QStringLiteral("-999999999999999")), -999999999999999.0},
        {"SixteenDigitsThroughTheDecimalReader", QVariant(QStringLiteral("1234567890123456")), 1234567890123456.0},
        {"LongDecimalText", QVariant(QStringLiteral("1234567.125")), 1234567.125},
    };
    for (const NumCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(common::NullToNum(c.value), c.expected);
        // ASSERT, not EXPECT, because the next line dereferences the optional and an empty one
        // must not be read. A failure here leaves the whole test, so later rows are not tried.
        ASSERT_TRUE(common::TryNullToNum(c.value).has_value());
        EXPECT_DOUBLE_EQ(*common::TryNullToNum(c.value), c.expected);
        // The writers read their texts the same way.
        if (c.value.typeId() == QMetaType::QString) {
            // Only rows holding a QString get here. The null text is among them, and its
            // toString() is a null QString that must also read as zero; QVariant() has no type and
            // is skipped.
            EXPECT_DOUBLE_EQ(common::TextToNum(c.value.toString()), c.expected);
        }
    }
    // Minus zero stays minus zero, as the decimal reader gives it.
    EXPECT_TRUE(std::signbit(common::TextToNum(u"-0")));
}

// An infinite number, stored as a REAL or in any number type, is unreadable as "inf" is, so no
// reader takes it for a figure; the largest finite numbers still read as themselves.
TEST(NullToNum, InfiniteNumberIsATypeMismatchAsItsTextIs)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The float infinity is a case of its own because QVariant keeps it as a float rather than a
    // double, so a check made for the double type alone would let it through. NaN is refused in
    // the same way.
    for (const QVariant& v : {QVariant(inf), QVariant(-inf), QVariant(std::numeric_limits<float>::infinity()),
                              QVariant(std::numeric_limits<double>::quiet_NaN()), QVariant(QStringLiteral("inf")),
                              QVariant(QStringLiteral("-Infinity"))}) {
        SCOPED_TRACE(v.toString().toStdString());
        EXPECT_FALSE(common::TryNullToNum(v).has_value());
        try {
            common::NullToNum(v);
            // Reached only when NullToNum returns normally. Without it the test would pass
            // silently if nothing was thrown.
            ADD_FAILURE() << "no error raised";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), RuntimeError::typeMismatch().number());
        }
    }
    // The neighbours of the refused values: the check must turn away infinities without cutting
    // into the finite range. EXPECT_EQ is used because these must come back exactly.
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(common::NullToNum(QVariant(largest)), largest);
    EXPECT_EQ(common::NullToNum(QVariant(-largest)), -largest);
}

TEST(NullToNum, TextThatIsNoNumberIsATypeMismatch)
{
    // Commas and a sign are accepted only in the right place: "1,234" reads as 1234, but ",5" has
    // no digit before its separator, and "1-2" has its sign inside the figure.
    for (const char* text : {"abc", "12a", "1.2.3", ",5", "-", "--5", "1-2"}) {
        SCOPED_TRACE(text);
        const QVariant v(QString::fromLatin1(text));
        EXPECT_FALSE(common::TryNullToNum(v).has_value());
        EXPECT_FALSE(common::TryTextToNum(v.toString()).has_value());
        // This checks the exception's type only; the error number is checked below, through
        // NullToNum.
        EXPECT_THROW(common::TextToNum(v.toString()), RuntimeError);
        try {
            common::NullToNum(v);
            ADD_FAILURE() << "no error raised";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), RuntimeError::typeMismatch().number());
        }
    }
}

// The writers' quick reading of whole numbers: what it takes is read exactly, and anything else is
// left to TextToNum (empty).
TEST(WholeNumber, TakesOnlyPlainWholeNumbersOfUpToFifteenDigits)
{
    const struct {
        // UTF-16 literals let the table hold full-width digits, which fromLatin1 could not carry.
        const char16_t* text;
        // Empty means that the quick reader declines the text, not that the text is wrong: "1.5"
        // and "1,000" are still numbers to the full reader. The limit of fifteen digits keeps
        // results exact, as a double holds whole numbers exactly up to 2^53, about 9.007e15.
        std::optional<double> expected;
    } cases[] = {
        {u"0", 0.0},
        {u"7", 7.0},
        {u"-7", -7.0},
        {u"305000", 305000.0},
        {u"999999999999999", 999999999999999.0},
        {u"-999999999999999", -999999999999999.0},
        {u"", std::nullopt},
        {u"-", std::nullopt},
        {u"--5", std::nullopt},
        {u"1000000000000000", std::nullopt},
        {u"1.5", std::nullopt},
        {u"1,000", std::nullopt},
        {u" 12", std::nullopt},
        {u"12 ", std::nullopt},
        {u"+3", std::nullopt},
        {u"１２", std::nullopt},
        {u"12a", std::nullopt},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        // Compares two optionals: two empty ones are equal, and an empty one never equals a value,
        // so both the decision to accept and the figure itself are checked.
        EXPECT_EQ(common::WholeNumber(text), c.expected);
        // Whatever it takes, TextToNum reads alike.
        if (c.expected) {
            EXPECT_EQ(common::TextToNum(text), *c.expected);
        }
    }
}

// Blanks around a text are kept, unlike in TrimSpaces, and a whole double is written without a
// decimal point. QString compares null and empty as equal, so these checks do not tell which of
// the two a missing value gives.
TEST(NullToStr, MissingIsEmptyAndOthersKeepTheirText)
{
    EXPECT_EQ(common::NullToStr(QVariant()), QString());
    EXPECT_EQ(common::NullToStr(QVariant(QMetaType(QMetaType::QString))), QString());
    EXPECT_EQ(common::NullToStr(QVariant(QStringLiteral(" 山田 "))), QStringLiteral(" 山田 "));
    EXPECT_EQ(common::NullToStr(QVariant(12)), QStringLiteral("12"));
    EXPECT_EQ(common::NullToStr(QVariant(250000.0)), QStringLiteral("250000"));
    EXPECT_EQ(common::NullToStr(QVariant(1.5)), QStringLiteral("1.5"));
    EXPECT_EQ(common::NullToStr(QVariant(0.004)), QStringLiteral("0.004"));
}

// ---- RoundAmount ----------------------------------------------------------------------------

struct RoundCase {
    const char* name;
    double value;
    // Multiplied with value before the rounding constant is applied; 150000 at 0.004 gives 600.
    double rate;
    // 1, 2 and 3 choose the constant; any other mode gives 0.
    int mode;
    qint32 expected;
};

TEST(RoundAmount, FourDecimalsThenWholeYenWithTiesToEven)
{
    const RoundCase cases[] = {
        // Mode 1 adds 0.4999.
        {"UpJustAboveWhole", 1.0001, 1, 1, 2},
        {"UpTieAtTwoPointFiveGoesToEvenTwo", 2.0001, 1, 1, 2},
        {"UpTieAtThreePointFiveGoesToEvenFour", 3.0001, 1, 1, 4},
        {"UpWholeStaysWhole", 2.0, 1, 1, 2},
        {"UpNegativeTakesTheSign", -2.0001, 1, 1, -2},
        // Mode 2 subtracts 0.4999.
        {"DownDropsFraction", 3.9, 1, 2, 3},
        {"DownWholeStaysWhole", 4.0, 1, 2, 4},
        {"DownFourDecimalStepLiftsToThree", 3.49989, 1, 2, 3},
        {"DownSmallAmountIsZero", 0.3, 1, 2, 0},
        // Mode 3 adds 0.0005.
        {"HalfUpAtHalf", 2.5, 1, 3, 3},
        {"HalfUpTieFromConstantGoesToEvenTwo", 2.4995, 1, 3, 2},
        {"HalfUpTieFromConstantGoesToEvenFour", 3.4995, 1, 3, 4},
        {"HalfUpNegative", -1234.5, 1, 3, -1235},
        {"HalfUpInsurancePremium", 150000, 0.004, 3, 600},
        {"HalfUpBelowHalf", 123457, 0.003, 3, 370},
        {"ZeroIsZero", 0, 0.004, 3, 0},
        // Binary error of the product must not move a yen.
        {"ProductOfDecimalRateIsExact", 100000, 1.021, 3, 102100},
        {"ProductJustBelowWholeInBinary", 2624000, 0.7, 2, 1836800},
        // A tie at the fifth decimal is decided on the decimal figure, not on its binary neighbour.
        {"FifthDecimalTieUpToHalfThenEven", 1.49945, 1, 3, 2},     // 1.49995 -> 1.5000 -> 2
        {"FifthDecimalTieStaysAtHalfThenEven", 2.49955, 1, 3, 2},  // 2.50005 -> 2.5000 -> 2
        {"FifthDecimalTieRoundingDown", 1.99985, 1, 2, 2},         // 1.49995 -> 1.5000 -> 2
        {"FifthDecimalTieOfAProduct", 240003, 0.00005, 1, 12},     // 12.50005 -> 12.5000 -> 12
        // Other modes.
        {"ModeFourIsZero", 1234.5, 1, 4, 0},
        {"ModeZeroIsZero", 1234.5, 1, 0, 0},
        {"OtherModeIgnoresSizeOfValue", 1e300, 1, 7, 0},
        // The edges of the 32-bit range.
        {"LargestResult", 2147483647, 1, 2, 2147483647},
        {"LargestNegativeResult", -2147483647, 1, 3, -2147483647},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(common::RoundAmount(c.value, c.rate, c.mode), c.expected);
    }
}

TEST(RoundAmount, ResultBeyondThirtyTwoBitsIsAnOverflow)
{
    // The last column is not read here, as no result is expected. The modes must stay within 1 to
    // 3, since other modes return 0 whatever the size. The first row shows that the rounded figure
    // is what counts: 2147483647.6 + 0.0005 rounds to 2147483648, one above the largest qint32.
    // NaN is reported as an overflow here, though NullToNum calls it a type mismatch.
    const RoundCase cases[] = {
        {"JustAboveRange", 2147483647.6, 1, 3, 0},
        {"LargeProduct", 3e9, 1, 1, 0},
        {"NegativeBeyondRange", -3e9, 1, 2, 0},
        {"HugeValue", 1e300, 10, 3, 0},
        {"NotANumber", std::numeric_limits<double>::quiet_NaN(), 1, 3, 0},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            common::RoundAmount(c.value, c.rate, c.mode);
            ADD_FAILURE() << "no overflow raised";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), RuntimeError::overflow().number());
        }
    }
}

// ---- FormatFixed ----------------------------------------------------------------------------

struct FormatCase {
    const char* name;
    QVariant value;
    const char* pattern;
    // A minimum, not a limit: a longer figure is returned whole and pushes past the field.
    int width;
    // Only the first character fills the field, so "*-" pads with asterisks alone. It must not be
    // empty.
    const char* pad;
    QString expected;
};

// A # prints a digit only where the figure has one, while a 0 always prints. So zero is blank
// under "#,###", ".0" under "##.0#" and "0" under "#0". Rounding comes before the sign and the
// digits are chosen: -0.4 becomes zero and leaves no minus sign, and 9.996 becomes 10.00, whose
// last zero is dropped by the # to give "10.0". With sixteen digits, 1234567890123456 is rounded
// to fifteen significant ones and ends in 460.
TEST(FormatFixed, PatternsRightAlignedInTheField)
{
    const FormatCase cases[] = {
        {"ZeroIsBlankUnderGrouping", 0, "#,###", 9, " ", QStringLiteral("         ")},
        {"MissingValueIsBlank", QVariant(), "#,###", 9, " ", QStringLiteral("         ")},
        {"FillsTheFieldExactly", 1234567, "#,###", 9, " ", QStringLiteral("1,234,567")},
        {"NegativeWithSignInFront", -1234, "#,###", 9, " ", QStringLiteral("   -1,234")},
        {"WiderFigureIsGivenWhole", 1234567890, "#,###", 9, " ", QStringLiteral("1,234,567,890")},
        {"WiderNegativeFigureIsGivenWhole", -12345678, "#,###", 9, " ", QStringLiteral("-12,345,678")},
        {"HalfRoundsAwayFromZero", 2.5, "#,###", 4, " ", QStringLiteral("   3")},
        {"NegativeHalfRoundsAwayFromZero", -2.5, "#,###", 4, " ", QStringLiteral("  -3")},
        {"NegativeBelowHalfPrintsNoLoneSign", -0.4, "#,###", 4, " ", QStringLiteral("    ")},
        {"TwoDigitsZeroIsBlank", 0, "##", 2, " ", QStringLiteral("  ")},
        {"FiveDigitsNoGrouping", 12345, "#####", 6, " ", QStringLiteral(" 12345")},
        {"DigitsBeyondPlaceholdersAllPrint", 1234567, "##", 3, " ", QStringLiteral("1234567")},
        {"DecimalZeroKeepsItsZero", 0, "##.0#", 5, " ", QStringLiteral("   .0")},
        {"DecimalWhole", 7, "##.0#", 5, " ", QStringLiteral("  7.0")},
        {"DecimalTwoPlaces", 7.25, "##.0#", 5, " ", QStringLiteral(" 7.25")},
        {"DecimalHalfReadAsDecimal", 7.255, "##.0#", 5, " ", QStringLiteral(" 7.26")},
        {"DecimalCarryIntoWhole", 9.996, "##.0#", 5, " ", QStringLiteral(" 10.0")},
        {"ZeroPlaceholderPrintsZero", 0, "##,###,##0", 10, " ", QStringLiteral("         0")},
        {"LongGroupingPattern", 12345678, "##,###,##0", 10, " ", QStringLiteral("12,345,678")},
        {"HashZeroPrintsZero", 0, "#0", 3, " ", QStringLiteral("  0")},
        {"LeadingZeroPattern", 7, "0#", 2, " ", QStringLiteral("07")},
        {"OtherPadCharacter", 1234, "#,###", 9, "*-", QStringLiteral("****1,234")},
        {"TextValueThroughNullToNum", QStringLiteral("1,234"), "#,###", 6, " ", QStringLiteral(" 1,234")},
        {"ZeroWidthGivesTheFigure", 12, "##", 0, " ", QStringLiteral("12")},
        // Whole numbers up to fifteen digits are exact; beyond, fifteen significant digits count.
        {"RoundNumberKeepsItsZeros", 100000, "#,###", 9, " ", QStringLiteral("  100,000")},
        {"NegativeZeroIsBlank", -0.0, "#,###", 4, " ", QStringLiteral("    ")},
        {"FifteenDigitWholeNumberExact", 999999999999999.0, "#,###", 9, " ",
         QStringLiteral("999,999,999,999,999")},
        {"SixteenDigitWholeNumberToFifteenDigits", 1234567890123456.0, "#,###", 9, " ",
         QStringLiteral("1,234,567,890,123,460")},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(common::FormatFixed(c.value, QString::fromLatin1(c.pattern), c.width, QString::fromLatin1(c.pad)),
                  c.expected);
    }
}

TEST(FormatFixed, BadArgumentsRaiseToTheCaller)
{
    // Returns the number of the raised error, or 0 when the call returns normally. Both return
    // statements must have the same type, so this compiles only while number() gives an int. Other
    // exception types pass through and fail the test.
    auto errorOf = [](auto call) {
        try {
            call();
        } catch (const RuntimeError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(errorOf([] { common::FormatFixed(1, QStringLiteral("#,###"), 9, QString()); }),
              RuntimeError::invalidArgument().number());
    // Zero is still a valid width, as the table above shows; only a negative one is refused.
    EXPECT_EQ(errorOf([] { common::FormatFixed(1, QStringLiteral("#,###"), -1, QStringLiteral(" ")); }),
              RuntimeError::invalidArgument().number());
    // Unreadable text gives the same error as NullToNum does and is not printed as a blank field,
    // unlike a missing value.
    EXPECT_EQ(errorOf([] { common::FormatFixed(QStringLiteral("abc"), QStringLiteral("#,###"), 9, QStringLiteral(" ")); }),
              RuntimeError::typeMismatch().number());
}

TEST(FormatNumber, SectionsAndLiteralText)
{
    EXPECT_EQ(common::FormatNumber(1500, QStringLiteral("#,##0円")), QStringLiteral("1,500円"));
    // The second section formats the size of a negative number without adding a minus sign, so the
    // pattern must bring its own mark. A third section, as in the next check, takes over for zero.
    EXPECT_EQ(common::FormatNumber(-1500, QStringLiteral("#,##0;△#,##0")), QStringLiteral("△1,500"));
    EXPECT_EQ(common::FormatNumber(0, QStringLiteral("#,##0;△#,##0;-")), QStringLiteral("-"));
    // The double nearest to 1.005 lies slightly below it, so rounding the binary value would give
    // 1.00. The expected 1.01 needs the half to be decided on the decimal figure.
    EXPECT_EQ(common::FormatNumber(1.005, QStringLiteral("0.00")), QStringLiteral("1.01"));
    EXPECT_EQ(common::FormatNumber(0.5, QStringLiteral("##.0#")), QStringLiteral(".5"));
    EXPECT_EQ(common::FormatNumber(1234.5, QStringLiteral("#,##0.00")), QStringLiteral("1,234.50"));
    // The percent sign multiplies by 100 before rounding: 0.0125 becomes 1.25, and the half goes
    // away from zero to 1.3.
    EXPECT_EQ(common::FormatNumber(0.0125, QStringLiteral("0.0%")), QStringLiteral("1.3%"));
    EXPECT_EQ(common::FormatNumber(-2.5, QString()), QStringLiteral("-2.5"));
}

// ---- Month, day and date normalisation --------------------------------------------------------

struct TextCase {
    const char* name;
    // Both columns are QString rather than char pointers, so rows can hold full-width characters
    // and texts built at run time, such as the current century.
    QString input;
    QString expected;
};

// Screens and prints format stored figures of any size: every pattern they use writes any
// finite double whole, never cut and never crashing.
TEST(FormatFixed, AnyFiniteFigureIsWrittenWhole)
{
    // 9.3e18 lies just above the largest signed 64-bit integer, about 9.22e18, so figures from
    // there on cannot pass through a qint64. The tiny values test the other end, where most
    // patterns round to zero.
    const double extremes[] = {1e300, -1e300, 1e17, -1e17, 9.3e18, std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::lowest(), 1e-300, -1e-300,
                               std::numeric_limits<double>::denorm_min()};
    const char* const patterns[] = {"#,###", "##", "#####", "##.0#", "##,###,##0", "#,##0.00", "0.0", ""};
    for (const double v : extremes) {
        for (const char* pattern : patterns) {
            SCOPED_TRACE(std::string(pattern) + " " + std::to_string(v));
            const QString text = common::FormatFixed(v, QString::fromLatin1(pattern), 10, QStringLiteral(" "));
            EXPECT_GE(text.size(), 10);
            // Works on a copy, because remove() changes the string in place and text is needed
            // again below.
            const QString digits = QString(text).remove(QLatin1Char(',')).remove(QLatin1Char('-')).trimmed();
            // 1e17 is a 1 followed by 17 zeros, hence at least 18 digits once commas and sign are
            // gone. The empty pattern is left out, because *pattern is then the terminating zero.
            if (std::fabs(v) >= 1e17 && *pattern) {
                EXPECT_GE(digits.size(), 18) << text.toStdString();
            }
            // Trimming takes off the padding that only FormatFixed adds. For a tiny value under
            // "#,###" both sides end up empty.
            EXPECT_EQ(common::FormatNumber(v, QString::fromLatin1(pattern)).trimmed(), text.trimmed());
        }
    }
    EXPECT_EQ(common::FormatNumber(1e17, QStringLiteral("#,###")), QStringLiteral("100,000,000,000,000,000"));
    EXPECT_EQ(common::FormatNumber(-9.3e18, QStringLiteral("#,###")), QStringLiteral("-9,300,000,000,000,000,000"));
}

// The text is read as a number and then held within 1 to 12, so 0 becomes 01 and 13 becomes 12.
// Unreadable text counts as 0 and ends as 01 without an error; only an empty input stays empty.
TEST(NormalizeMonth, TwoDigitsBetweenOneAndTwelve)
{
    const TextCase cases[] = {
        {"EmptyStaysEmpty", QString(), QString()},
        {"ZeroBecomesJanuary", QStringLiteral("0"), QStringLiteral("01")},
        {"ThirteenBecomesDecember", QStringLiteral("13"), QStringLiteral("12")},
        {"OneDigitGetsLeadingZero", QStringLiteral("7"), QStringLiteral("07")},
        {"ExtraLeadingZerosDropped", QStringLiteral("007"), QStringLiteral("07")},
        {"TwoDigitsKept", QStringLiteral("11"), QStringLiteral("11")},
        {"BlanksIgnored", QStringLiteral(" 7"), QStringLiteral("07")},
        {"NoNumberReadsAsZero", QStringLiteral("ab"), QStringLiteral("01")},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(common::NormalizeMonth(c.input), c.expected);
    }
}

TEST(ClampDay, DayKeptWithinTheMonth)
{
    struct Case {
        const char* name;
        const char* year;
        // Any month that is not a whole number from 1 to 12 counts as having thirty days, so "0",
        // "13" and "1.5" all cut day 31 to 30 and raise no error.
        const char* month;
        const char* day;
        const char* expected;
    };
    // A day above the month's length comes down to its last day, and an empty or zero day goes up
    // to 01. An empty year behaves as year 0, which IsLeapYear accepts, so February then keeps 29
    // days.
    const Case cases[] = {
        {"EmptyDayIsFirst", "2020", "05", "", "01"},
        {"ZeroDayIsFirst", "2020", "05", "0", "01"},
        {"LeapFebruary", "2020", "2", "30", "29"},
        {"CommonFebruary", "2021", "2", "29", "28"},
        {"CenturyIsNoLeapYear", "1900", "02", "29", "28"},
        {"ThirtyDayMonth", "2020", "4", "31", "30"},
        {"ThirtyOneDayMonth", "2020", "12", "31", "31"},
        {"MonthThirteenHasThirtyDays", "2020", "13", "31", "30"},
        {"MonthZeroHasThirtyDays", "2020", "0", "31", "30"},
        {"FractionalMonthHasThirtyDays", "2020", "1.5", "31", "30"},
        {"OneDigitDayPadded", "2020", "05", "5", "05"},
        {"EmptyYearIsALeapYear", "", "2", "30", "29"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(common::ClampDay(QString::fromLatin1(c.year), QString::fromLatin1(c.month), QString::fromLatin1(c.day)),
                  QString::fromLatin1(c.expected));
    }
}

// A year divisible by 4 is a leap year, except that a century must be divisible by 400: 1900 fails
// and 2000 passes. Year 0 passes too, and the empty-year row of ClampDay agrees with it.
TEST(IsLeapYear, GregorianRule)
{
    EXPECT_FALSE(common::IsLeapYear(1900));
    EXPECT_TRUE(common::IsLeapYear(2000));
    EXPECT_TRUE(common::IsLeapYear(2024));
    EXPECT_FALSE(common::IsLeapYear(2023));
    EXPECT_TRUE(common::IsLeapYear(0));
}

TEST(NormalizeDate, DigitsReadByPosition)
{
    // Six digits take the century of today's year.
    const QString century = QString::number(QDate::currentDate().year()).left(2);
    // Everything but ASCII digits is dropped first, then the year, the month and the day are cut
    // off by position and brought into range. Separators therefore do not mark the parts:
    // "2020/2/30" becomes 2020230, read as year 2020, month 23 and day 0, which ends as
    // 2020/12/01. Five digits work likewise: 20117 is year 20, month 11, day 7. Too few digits
    // give an empty text, not an error.
    const TextCase cases[] = {
        {"EightDigits", QStringLiteral("20201117"), QStringLiteral("2020/11/17")},
        {"WithSlashes", QStringLiteral("2020/11/17"), QStringLiteral("2020/11/17")},
        {"OtherSeparatorsAndBlanks", QStringLiteral(" 2020-11.17 "), QStringLiteral("2020/11/17")},
        {"FourDigitsAreNoDate", QStringLiteral("2020"), QString()},
        {"EmptyIsNoDate", QString(), QString()},
        {"SixDigitsTakeTodaysCentury", QStringLiteral("201117"), century + QStringLiteral("20/11/17")},
        {"FiveDigitsDayIsTheFifthDigit", QStringLiteral("20117"), century + QStringLiteral("20/11/07")},
        {"DayBeyondLeapFebruary", QStringLiteral("20200230"), QStringLiteral("2020/02/29")},
        {"MonthAndDayBeyondRange", QStringLiteral("20201345"), QStringLiteral("2020/12/31")},
        {"MonthZero", QStringLiteral("20200015"), QStringLiteral("2020/01/15")},
        {"OneDigitMonthReadByPosition", QStringLiteral("2020/2/30"), QStringLiteral("2020/12/01")},
        {"NineDigitsUseTheFirstEight", QStringLiteral("202011179"), QStringLiteral("2020/11/17")},
        {"FullWidthDigitsAreDropped", QStringLiteral("２０２０／１１／１７"), QString()},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(common::NormalizeDate(c.input), c.expected);
    }
}

TEST(TrimSpaces, HalfAndFullWidthBlanksAtBothEnds)
{
    // Mixed runs of U+0020 and U+3000 go from both ends, but the full-width blank between the two
    // names must stay.
    EXPECT_EQ(common::TrimSpaces(QStringLiteral(" \u3000山田\u3000太郎 \u3000")), QStringLiteral("山田\u3000太郎"));
    EXPECT_EQ(common::TrimSpaces(QStringLiteral("   ")), QString());
}

} // namespace
