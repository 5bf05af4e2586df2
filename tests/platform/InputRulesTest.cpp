#include "platform/CodePage932.h"
#include "platform/InputRules.h"
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

using platform::CharClass;

namespace {

struct ClassCase {
    const char* name;
    CharClass cls;
    const char* typed;
    const char* stored;
};

// What each character class keeps of a typed text, and how it folds widths and kana.
const ClassCase kClassCases[] = {
    {"DigitsDropLettersAndSigns", CharClass::Digits, "1a2-3.", "123"},
    {"DigitsFoldFullWidth", CharClass::Digits, "１２３", "123"},
    {"DigitsAndSignsKeepPostcode", CharClass::DigitsAndSigns, "123-4567", "123-4567"},
    {"DigitsAndSignsKeepTelephone", CharClass::DigitsAndSigns, "(03) 1234-5678", "(03) 1234-5678"},
    {"DigitsAndSignsDropLetters", CharClass::DigitsAndSigns, "03-ab12", "03-12"},
    {"AlnumKeepsCodes", CharClass::HalfWidthAlnum, "a0#1Z", "a01Z"},
    {"AlnumKeepsNumberSigns", CharClass::HalfWidthAlnum, "A-1.2", "A-1.2"},
    {"AlnumFoldsFullWidthLetters", CharClass::HalfWidthAlnum, "ＡＢ１", "AB1"},
    {"AlnumDropsKanjiAndSpace", CharClass::HalfWidthAlnum, "A 漢1", "A1"},
    {"LettersDigitsKeepCodes", CharClass::HalfWidthLettersDigits, "aZ09", "aZ09"},
    {"LettersDigitsDropSigns", CharClass::HalfWidthLettersDigits, "A-1.2+", "A12"},
    {"LettersDigitsFoldFullWidth", CharClass::HalfWidthLettersDigits, "ａ１－", "a1"},
    {"KatakanaFromHiragana", CharClass::FullWidthKatakana, "やまだ　たろう", "ヤマダ　タロウ"},
    {"KatakanaFromHalfWidthWithVoicedMark", CharClass::FullWidthKatakana, "ﾀﾞｲｽｹ", "ダイスケ"},
    {"KatakanaFromHalfWidthWithSemiVoicedMark", CharClass::FullWidthKatakana, "ﾊﾟｰﾃｨｰ", "パーティー"},
    // A mark in any of its forms joins the kana in front of it as a half-width pair joins.
    {"KatakanaJoinsAHalfWidthMarkAfterHiragana", CharClass::FullWidthKatakana, "すﾞきﾞ", "ズギ"},
    {"KatakanaJoinsFullWidthMarks", CharClass::FullWidthKatakana, "ス゛ハ゜ウ゛", "ズパヴ"},
    {"KatakanaJoinsCombiningMarks", CharClass::FullWidthKatakana, "ス\u3099ハ\u309A", "ズパ"},
    // A mark no kana in front of it takes is left out, the kana kept.
    {"KatakanaDropsAMarkTheKanaCannotTake", CharClass::FullWidthKatakana, "ア゛ガﾞカﾟ゛ー゛", "アガカー"},
    {"KatakanaDropsAMarkAtTheStart", CharClass::FullWidthKatakana, "ﾞス", "ス"},
    {"KatakanaDropsAMarkWhoseJoinTheCodePageLacks", CharClass::FullWidthKatakana, "ワ゛ヲﾞ", "ワヲ"},
    // A half-width pair as well: ﾜﾞ would join to ヷ, which the code page lacks, and lose its ワ.
    {"KatakanaKeepsTheKanaOfAHalfWidthPairTheCodePageCannotJoin", CharClass::FullWidthKatakana, "ｽｽﾞｷﾜﾞﾀﾞｦﾞ", "スズキワダヲ"},
    {"KatakanaKeepsWiAndWeBesideAMarkInAnyForm", CharClass::FullWidthKatakana, "ヰ゛ゑﾞヱ\u3099", "ヰヱヱ"},
    {"KatakanaJoinsAHalfWidthVuTheCodePageHolds", CharClass::FullWidthKatakana, "ｳﾞｧ", "ヴァ"},
    {"KatakanaKeepsLongVowel", CharClass::FullWidthKatakana, "コーヒー", "コーヒー"},
    {"KatakanaDropsKanjiAndLatin", CharClass::FullWidthKatakana, "山田ヤマダabc", "ヤマダ"},
    {"KatakanaKeepsFullWidthDigitsAndSigns", CharClass::FullWidthKatakana, "ヤマダ１２－（３）", "ヤマダ１２－（３）"},
    {"KatakanaWidensDigitsAndSigns", CharClass::FullWidthKatakana, "ﾔﾏﾀﾞ12-3", "ヤマダ１２－３"},
    {"KatakanaDropsOtherFullWidthSigns", CharClass::FullWidthKatakana, "ア＃！Ａ", "ア"},
    {"AnyKeepsEverythingTheCodePageHolds", CharClass::Any, "山田 a-1～①㈱ｱ", "山田 a-1～①㈱ｱ"},
    // A character the backup's code page cannot hold is never stored, so every backup can write
    // what the fields took.
    {"AnyDropsWhatTheCodePageCannotHold", CharClass::Any, "山田♡花子", "山田花子"},
    {"AnyDropsCharactersBeyondTheBasicPlane", CharClass::Any, "𠮷田", "田"},
    {"KatakanaDropsLettersTheCodePageLacks", CharClass::FullWidthKatakana, "ヴァヷ", "ヴァ"},
    // Held as typed, these would come back from a backup and restore as other characters.
    {"AnyTakesTheFormABackupGivesBack", CharClass::Any, "山田〜−太郎", "山田～－太郎"},
    {"AnyTakesEveryCharacterThatSharesItsPlace", CharClass::Any, "〜−‖¢£¬—¥‾", "～－∥￠￡￢―\\~"},
    {"AlnumTakesTheMinusSignAsHyphen", CharClass::HalfWidthAlnum, "A−1", "A-1"},
    {"DigitsAndSignsTakeTheMinusSignAsHyphen", CharClass::DigitsAndSigns, "03−1234−5678", "03-1234-5678"},
    {"KatakanaKeepsTheMinusSignFullWidth", CharClass::FullWidthKatakana, "ヤマダ−タロウ", "ヤマダ－タロウ"},
    {"DigitsDropTheSharedCharactersTheyDoNotHold", CharClass::Digits, "1〜2¥3−", "123"},
    {"LettersDigitsDropTheMinusSign", CharClass::HalfWidthLettersDigits, "A−1", "A1"},
};

class CharClassTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(CharClassTest, KeepsOnlyItsCharacters)
{
    const ClassCase& c = GetParam();
    EXPECT_EQ(platform::normalizeForClass(QString::fromUtf8(c.typed), c.cls), QString::fromUtf8(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Classes, CharClassTest, ::testing::ValuesIn(kClassCases),
                         [](const auto& info) { return std::string(info.param.name); });

const CharClass kAllClasses[] = {CharClass::Any,
                                  CharClass::Digits,
                                  CharClass::DigitsAndSigns,
                                  CharClass::HalfWidthAlnum,
                                  CharClass::HalfWidthLettersDigits,
                                  CharClass::FullWidthKatakana};

// Whatever is typed, every class stores a text that a backup and restore gives back unchanged:
// each character the code page holds and in the form the trip gives back.
TEST(CharClassTest, EveryClassStoresOnlyWhatABackupGivesBackUnchanged)
{
    for (CharClass cls : kAllClasses) {
        for (char32_t u = 1; u <= 0xFFFF; ++u) {
            const QString stored = platform::normalizeForClass(QString(QChar(char16_t(u))), cls);
            bool fits = true;
            for (QChar c : stored)
                fits = fits && platform::fitsCodePage932(c);
            EXPECT_TRUE(fits && !platform::changesInCodePage932(stored))
                << "class " << int(cls) << " U+" << std::hex << unsigned(u);
        }
    }
}

// A character taken in the form a backup gives back is no refusal (the field does not beep); one
// the class does not hold in that form is.
TEST(CharClassTest, TheReturningFormIsNoRefusal)
{
    const QString shared = QStringLiteral("〜−‖¢£¬—¥‾");
    EXPECT_FALSE(platform::dropsCharacters(shared, CharClass::Any));
    EXPECT_FALSE(platform::dropsCharacters(QStringLiteral("03−1234"), CharClass::DigitsAndSigns));
    EXPECT_FALSE(platform::dropsCharacters(QStringLiteral("ヤマダ−"), CharClass::FullWidthKatakana));
    EXPECT_TRUE(platform::dropsCharacters(QStringLiteral("12〜"), CharClass::Digits));
    // A password keeps them as typed: the class judges the character itself, as it always did.
    EXPECT_EQ(platform::normalizeForClass(QStringLiteral("AB−1"), CharClass::HalfWidthAlnum, platform::CodePageForm::AsTyped),
              QStringLiteral("AB1"));
    EXPECT_TRUE(platform::dropsCharacters(QStringLiteral("AB−1"), CharClass::HalfWidthAlnum, platform::CodePageForm::AsTyped));
    EXPECT_EQ(platform::normalizeForClass(shared, CharClass::Any, platform::CodePageForm::AsTyped), shared);
}

TEST(CharClassValidatorTest, KeepsTheCursorBehindTheSameCharacters)
{
    platform::CharClassValidator v(CharClass::Digits);
    QString text = QStringLiteral("12x34");
    int pos = 3; // after the refused x
    EXPECT_EQ(v.validate(text, pos), QValidator::Acceptable);
    EXPECT_EQ(text, QStringLiteral("1234"));
    EXPECT_EQ(pos, 2);
}

// The voiced character a kana and a mark typed after it make, or none.
TEST(KanaTest, VoicedKanaJoinsOnlyWhatTheClassHolds)
{
    const struct {
        const char* name;
        char16_t kana;
        char16_t mark;
        CharClass cls;
        char16_t joined; // 0: none
    } cases[] = {
        {"HalfWidthMarkAfterKatakana", u'ス', 0xFF9E, CharClass::FullWidthKatakana, u'ズ'},
        {"HalfWidthPair", u'ｽ', 0xFF9E, CharClass::FullWidthKatakana, u'ズ'},
        {"FullWidthMarkAfterHiragana", u'す', 0x309B, CharClass::FullWidthKatakana, u'ズ'},
        {"CombiningMark", u'ス', 0x3099, CharClass::FullWidthKatakana, u'ズ'},
        {"SemiVoicedHalfWidth", u'ハ', 0xFF9F, CharClass::FullWidthKatakana, u'パ'},
        {"SemiVoicedFullWidth", u'ホ', 0x309C, CharClass::FullWidthKatakana, u'ポ'},
        {"SemiVoicedCombining", u'ﾍ', 0x309A, CharClass::FullWidthKatakana, u'ペ'},
        {"Vu", u'ウ', 0xFF9E, CharClass::FullWidthKatakana, u'ヴ'},
        {"VowelTakesNone", u'ア', 0xFF9E, CharClass::FullWidthKatakana, 0},
        {"VoicedTakesNoMore", u'ガ', 0xFF9E, CharClass::FullWidthKatakana, 0},
        {"KaTakesNoSemiVoicedMark", u'カ', 0xFF9F, CharClass::FullWidthKatakana, 0},
        {"LongVowelMarkTakesNone", u'ー', 0x309B, CharClass::FullWidthKatakana, 0},
        {"CodePageLacksVa", u'ワ', 0xFF9E, CharClass::FullWidthKatakana, 0},
        {"NoMark", u'ス', u'ス', CharClass::FullWidthKatakana, 0},
        // A class that keeps texts as typed joins nothing: "ｽﾞ" stays two characters there.
        {"AnyKeepsThePair", u'ｽ', 0xFF9E, CharClass::Any, 0},
        {"DigitsJoinNothing", u'ス', 0xFF9E, CharClass::Digits, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::voicedKana(QChar(c.kana), QChar(c.mark), c.cls), QChar(c.joined));
    }
}

// A half-width pair whose joined letter the code page lacks stays the kana and the mark, which the
// class then leaves out as a refused character (the field beeps, as for ﾞ typed after ワ).
TEST(KanaTest, AHalfWidthPairTheCodePageCannotJoinStaysApart)
{
    EXPECT_EQ(platform::toFullWidthKatakana(QStringLiteral("ﾜﾞｽﾞｦﾞｳﾞﾊﾟ")), QStringLiteral("ワ\u3099ズヲ\u3099ヴパ"));
    EXPECT_TRUE(platform::dropsCharacters(QStringLiteral("ﾜﾞ"), CharClass::FullWidthKatakana));
    EXPECT_FALSE(platform::dropsCharacters(QStringLiteral("ｳﾞ"), CharClass::FullWidthKatakana));
}

TEST(KanaTest, PreeditShapes)
{
    EXPECT_TRUE(platform::isKanaOnly(QStringLiteral("やまだ")));
    EXPECT_TRUE(platform::isKanaOnly(QStringLiteral("ヤマダー")));
    EXPECT_FALSE(platform::isKanaOnly(QStringLiteral("やまd")));
    EXPECT_FALSE(platform::isKanaOnly(QStringLiteral("山田")));
    EXPECT_FALSE(platform::isKanaOnly(QString()));
}

struct FormatCase {
    const char* name;
    double value;
    const char* pattern;
    const char* shown;
};

const FormatCase kFormatCases[] = {
    {"GroupedAmount", 1234567, "##,###,##0", "1,234,567"},
    {"GroupedZeroShowsZero", 0, "##,###,##0", "0"},
    {"GroupedNegative", -99999999, "##,###,##0", "-99,999,999"},
    {"PlainWhole", 1234567, "#0", "1234567"},
    {"PlainZero", 0, "#0", "0"},
    {"HashOnlyZeroIsEmpty", 0, "#,###", ""},
    {"HashOnlyNegative", -1500, "#,###", "-1,500"},
    {"FixedDecimalsPad", 8.2, "#0.000", "8.200"},
    {"TieRoundsAwayFromZero", 2.5, "#0", "3"},
    {"NegativeTieRoundsAwayFromZero", -2.5, "#0", "-3"},
    {"BinaryNoiseDoesNotMoveTheCent", 1.005, "#,##0.00", "1.01"},
    {"CarryIntoNewGroup", 999999.995, "#,##0.00", "1,000,000.00"},
    {"OptionalDecimalsDropTrailingZeros", 12.5, "0.##", "12.5"},
    {"OptionalDecimalsWhole", 10, "0.##", "10"},
    {"NegativeRoundingToZeroHasNoSign", -0.004, "#0.00", "0.00"},
    {"LeadingZerosByPattern", 7, "000", "007"},
};

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, ShowsByPattern)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(platform::formatNumber(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Patterns, FormatNumberTest, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseNumberTest, ReadsSeparatorsAndFullWidthDigits)
{
    EXPECT_EQ(platform::parseNumber(QStringLiteral("1,234,567")), 1234567.0);
    EXPECT_EQ(platform::parseNumber(QStringLiteral("－１２.５")), -12.5);
    EXPECT_FALSE(platform::parseNumber(QString()).has_value());
    EXPECT_FALSE(platform::parseNumber(QStringLiteral("12a")).has_value());
}

struct ValidatorCase {
    const char* name;
    double min;
    double max;
    int decimals;
    const char* text;
    QValidator::State state;
};

const ValidatorCase kValidatorCases[] = {
    {"InRange", 0, 99, 3, "15.35", QValidator::Acceptable},
    {"AboveMaximumRefused", 0, 99, 3, "100", QValidator::Invalid},
    {"TooManyDecimalsRefused", 0, 99, 3, "8.2001", QValidator::Invalid},
    {"PointRefusedWithoutDecimals", -999999, 999999, 0, "12.", QValidator::Invalid},
    {"MinusRefusedWhenNoNegatives", 0, 99, 3, "-1", QValidator::Invalid},
    {"MinusAloneOnTheWay", -9.99, 9.99, 2, "-", QValidator::Intermediate},
    {"BelowNegativeMinimumRefused", -9.99, 9.99, 2, "-10", QValidator::Invalid},
    {"ShortOfPositiveMinimumOnTheWay", 5, 50, 0, "1", QValidator::Intermediate},
    {"LettersRefused", -999999, 999999, 0, "12a", QValidator::Invalid},
    {"FullWidthDigitsAccepted", -999999, 999999, 0, "１２３", QValidator::Acceptable},
    {"EmptyOnTheWay", 0, 99, 0, "", QValidator::Intermediate},
};

class NumberValidatorTest : public ::testing::TestWithParam<ValidatorCase> {};

TEST_P(NumberValidatorTest, JudgesTheTypedText)
{
    const ValidatorCase& c = GetParam();
    platform::NumberValidator v(c.min, c.max, c.decimals);
    QString text = QString::fromUtf8(c.text);
    int pos = int(text.size());
    EXPECT_EQ(v.validate(text, pos), c.state);
}

INSTANTIATE_TEST_SUITE_P(Typing, NumberValidatorTest, ::testing::ValuesIn(kValidatorCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
