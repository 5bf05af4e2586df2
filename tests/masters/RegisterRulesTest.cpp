// What the employee register makes of stored values: kind names, the narrow reading, amounts.
#include "masters/RegisterRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The name is looked up from the number in the stored text. Blanks around it and a leading zero do
// no harm, so " 3 " and "03" both give パート, while a full-width １, a text such as "1.正社員" and a
// number outside 0 to 6 give an empty name instead of an error.
TEST(RegisterRules, KindNameOfEveryStoredKind)
{
    const struct {
        const char* stored;
        const char* name;
    } cases[] = {
        {"0", "役員"},         {"1", "正社員"},     {"2", "契約社員"}, {"3", "パート"},
        {"4", "アルバイト"},   {"5", "海外正社員"}, {"6", "海外アルバイト"},
        {"7", ""},             {"", ""},             {" ", ""},          {"X", ""},
        {"1.正社員", ""},      {"-1", ""},           {"１", ""},         {"99999", ""},
        {" 3 ", "パート"},     {"03", "パート"},
    };
    // The stored text goes into the failure message, because the loop goes on after a failed row
    // and the line number alone would not tell which row it was.
    for (const auto& c : cases)
        EXPECT_EQ(masters::kindNameOfStored(QString::fromUtf8(c.stored)), QString::fromUtf8(c.name)) << c.stored;
    // The number form keeps the same lower bound: -1 is answered with an empty name, not used as
    // an index.
    EXPECT_EQ(masters::kindName(-1), QString());
    EXPECT_EQ(masters::kindName(4), QStringLiteral("アルバイト"));
}

TEST(RegisterRules, ReadingInNarrowCharacters)
{
    const struct {
        const char* name;
        const char* text;
        const char* narrow;
    } cases[] = {
        {"Katakana", "ヤマダ　タロウ", "ﾔﾏﾀﾞ ﾀﾛｳ"},
        {"SemiVoicedAndLongVowel", "パーティー", "ﾊﾟｰﾃｨｰ"},
        {"Vu", "ヴィ", "ｳﾞｨ"},
        {"FullWidthLettersAndDigits", "ＡＢＣ１２３－", "ABC123-"},
        {"AlreadyNarrow", "ﾀﾛｳ abc", "ﾀﾛｳ abc"},
        {"KanjiAndHiraganaStay", "山田たろう", "山田たろう"},
        {"Empty", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(masters::toNarrow(QString::fromUtf8(c.text)), QString::fromUtf8(c.narrow)) << c.name;
}

// The two texts differ in padding. The print pads to nine characters on the left, so 250,000 gets
// two blanks before it and zero becomes nine blanks; the screen text has no padding and is empty
// for zero. A figure longer than nine characters is not cut.
TEST(RegisterRules, AmountsOfThePrintAndTheScreen)
{
    const struct {
        const char* name;
        QVariant value;
        const char* printed;
        const char* shown;
    } cases[] = {
        {"Zero", 0.0, "         ", ""},
        {"Missing", QVariant(), "         ", ""},
        {"Grouped", 250000.0, "  250,000", "250,000"},
        {"Negative", -1234.0, "   -1,234", "-1,234"},
        {"HourlyWageWithDecimals", 1875.5, "    1,876", "1,876"},
        {"NineCharacters", 1234567.0, "1,234,567", "1,234,567"},
        {"LongerFigureStaysWhole", 1234567890.0, "1,234,567,890", "1,234,567,890"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(masters::registerAmount(c.value), QString::fromUtf8(c.printed)) << c.name;
        EXPECT_EQ(masters::displayAmount(c.value.toDouble()), QString::fromUtf8(c.shown)) << c.name;
    }
}

TEST(RegisterRules, WholeAmountsHalvesToEvenWithinThirtyTwoBits)
{
    // Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding up would
    // give 3 and 4. The range rows sit on both sides of the 32-bit limit: 2147483647 is kept and
    // 2147483648 has no whole amount.
    const struct {
        const char* name;
        double value;
        std::optional<qint32> whole;
    } cases[] = {
        {"Whole", 10000.0, 10000},           {"HalfDownToEven", 2.5, 2},
        {"HalfUpToEven", 3.5, 4},            {"NegativeHalf", -2.5, -2},
        {"Largest", 2147483647.0, 2147483647}, {"BeyondTheRange", 2147483648.0, std::nullopt},
        {"BelowTheRange", -2147483649.0, std::nullopt},
        // A restored amount may be any finite figure: beyond 32 bits it is no whole amount.
        {"Huge", 1e300, std::nullopt},       {"HugeNegative", -1e300, std::nullopt},
        {"Beyond64Bits", 9.3e18, std::nullopt}, {"Largest double", std::numeric_limits<double>::max(), std::nullopt},
        {"Lowest double", std::numeric_limits<double>::lowest(), std::nullopt},
        {"Tiny", 1e-300, 0},
    };
    // The comparison is between optionals, so "no whole amount" is distinct from 0: 1e-300 must
    // give a real 0, while 1e300 must give no value.
    for (const auto& c : cases)
        EXPECT_EQ(masters::toLong(c.value), c.whole) << c.name;
    // These figures have no 32-bit whole amount, yet both texts must still show something; the
    // formatting may not depend on toLong succeeding.
    for (const double v : {1e300, -1e17, std::numeric_limits<double>::lowest()}) {
        EXPECT_FALSE(masters::registerAmount(v).isEmpty()) << v;
        EXPECT_FALSE(masters::displayAmount(v).isEmpty()) << v;
    }
    EXPECT_EQ(masters::displayAmount(-1e17), QStringLiteral("-100,000,000,000,000,000"));
    // The plain text has neither grouping nor padding and keeps a fraction: 12000 stays "12000"
    // and 12.5 stays "12.5".
    EXPECT_EQ(masters::plainAmountText(5000), QStringLiteral("5000"));
    EXPECT_EQ(masters::plainAmountText(12000), QStringLiteral("12000"));
    EXPECT_EQ(masters::plainAmountText(12.5), QStringLiteral("12.5"));
}

} // namespace
