#include "platform/CodePage932.h"

#include <gtest/gtest.h>

#include <map>

using platform::codePage932Returning;
using platform::fitsCodePage932;

namespace {

struct SharedPlace {
    const char* name;
    char16_t typed;
    char16_t returned;
};

// The characters that share their place in code page 932 with another and come back from a
// backup and restore as that one.
const SharedPlace kSharedPlaces[] = {
    {"WaveDashAsFullWidthTilde", 0x301C, 0xFF5E},
    {"MinusSignAsFullWidthHyphenMinus", 0x2212, 0xFF0D},
    {"DoubleVerticalLineAsParallelTo", 0x2016, 0x2225},
    {"CentSignAsFullWidth", 0x00A2, 0xFFE0},
    {"PoundSignAsFullWidth", 0x00A3, 0xFFE1},
    {"NotSignAsFullWidth", 0x00AC, 0xFFE2},
    {"EmDashAsHorizontalBar", 0x2014, 0x2015},
    {"YenSignAsBackslash", 0x00A5, 0x005C},
    {"OverlineAsTilde", 0x203E, 0x007E},
};

class SharedPlaceTest : public ::testing::TestWithParam<SharedPlace> {};

TEST_P(SharedPlaceTest, ComesBackAsTheCharacterItSharesItsPlaceWith)
{
    const SharedPlace& c = GetParam();
    EXPECT_TRUE(fitsCodePage932(QChar(c.typed)));
    EXPECT_EQ(codePage932Returning(QChar(c.typed)), QChar(c.returned));
    EXPECT_EQ(codePage932Returning(QChar(c.returned)), QChar(c.returned));
}

INSTANTIATE_TEST_SUITE_P(CodePage932, SharedPlaceTest, ::testing::ValuesIn(kSharedPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

// Every character the code page holds comes back as one it holds too and that comes back as
// itself, so the form a backup gives back is stable: taking it twice changes nothing, and a text
// in that form survives any number of backups. The characters that change are exactly the ones
// above; a character the code page has no place for is left as it is (the entry refuses it).
TEST(CodePage932Test, ReturningFormIsStableOverTheBasicPlane)
{
    std::map<char16_t, char16_t> changed;
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
        const QChar c{char16_t(u)};
        const QChar back = codePage932Returning(c);
        if (!fitsCodePage932(c)) {
            EXPECT_EQ(back, c) << std::hex << unsigned(u);
            continue;
        }
        EXPECT_TRUE(fitsCodePage932(back)) << std::hex << unsigned(u);
        EXPECT_EQ(codePage932Returning(back), back) << std::hex << unsigned(u);
        if (back != c)
            changed.emplace(char16_t(u), back.unicode());
    }
    std::map<char16_t, char16_t> expected;
    for (const SharedPlace& c : kSharedPlaces)
        expected.emplace(c.typed, c.returned);
    EXPECT_EQ(changed, expected);
}

TEST(CodePage932Test, TextComesBackWithItsSharedCharactersReplaced)
{
    const QString typed = QStringLiteral("山田〜−太郎 ¥100");
    EXPECT_TRUE(platform::changesInCodePage932(typed));
    const QString back = platform::toCodePage932Returning(typed);
    EXPECT_EQ(back, QStringLiteral("山田～－太郎 \\100"));
    EXPECT_FALSE(platform::changesInCodePage932(back));
    EXPECT_EQ(platform::toCodePage932Returning(back), back);
    // A character outside the code page stays for the entry to refuse; half of a pair as well.
    EXPECT_EQ(platform::toCodePage932Returning(QStringLiteral("♡𠮷")), QStringLiteral("♡𠮷"));
}

TEST(Cp932Codec, EncodesJapaneseAndRefusesWhatItCannotHold)
{
    platform::Cp932Codec codec;
    QByteArray out;
    ASSERT_TRUE(codec.encode(QStringLiteral("給与"), &out));
    EXPECT_EQ(out, QByteArray("\x8b\x8b\x97\x5e"));
    QString back;
    ASSERT_TRUE(codec.decode(out, &back));
    EXPECT_EQ(back, QStringLiteral("給与"));
    // A character outside the code page is refused, never silently replaced.
    EXPECT_FALSE(codec.encode(QStringLiteral("𠮷野家"), &out));
    EXPECT_FALSE(codec.encode(QStringLiteral("😀"), &out));
    // A second byte in the ASCII range belongs to its character ("ソ" and "表" end in the
    // backslash byte), and ASCII around Japanese stays as it is.
    ASSERT_TRUE(codec.decode(QByteArray("\"\x83\x5c\x95\x5c\",\"12\"\r\n"), &back));
    EXPECT_EQ(back, QStringLiteral("\"ソ表\",\"12\"\r\n"));
    ASSERT_TRUE(codec.decode(QByteArray("\xb1\xb2"), &back));
    EXPECT_EQ(back, QStringLiteral("ｱｲ"));
    qsizetype badAt = -1;
    EXPECT_FALSE(codec.decode(QByteArray("ab\x83"), &back, &badAt)) << "a lead byte without its second byte";
    EXPECT_EQ(badAt, 2);
    EXPECT_FALSE(codec.decode(QByteArray("ab\r\n\xFF"), &back, &badAt)) << "no character of the code page";
    EXPECT_EQ(badAt, 4);
    // Decoded in pieces, a piece may end between the two bytes of a character: the lead byte is
    // left for the next piece.
    qsizetype unfinished = -1;
    ASSERT_TRUE(codec.decode(QByteArray("ab\x8b"), &back, &badAt, &unfinished));
    EXPECT_EQ(back, QStringLiteral("ab"));
    EXPECT_EQ(unfinished, 1);
    ASSERT_TRUE(codec.decode(QByteArray("\x8b\x8b\x97\x5e"), &back, &badAt, &unfinished));
    EXPECT_EQ(back, QStringLiteral("給与"));
    EXPECT_EQ(unfinished, 0);
    // The Windows variant: the circled digit and the wave dash as Windows writes them.
    ASSERT_TRUE(codec.encode(QStringLiteral("①～"), &out));
    EXPECT_EQ(out, QByteArray("\x87\x40\x81\x60"));
}

// Each character the code page has no place for is one "?", a character beyond the basic plane
// (a pair) and half of one alike, and everything else is written as the code page holds it.
TEST(Cp932Codec, WritesWhatItCannotHoldAsOneQuestionMarkEach)
{
    const struct {
        const char* name;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"Fits", QStringLiteral("山田 ～①"), QByteArray("\x8e\x52\x93\x63 \x81\x60\x87\x40")},
        {"LatinLetter", QStringLiteral("Straße"), QByteArray("Stra?e")},
        {"PairIsOneCharacter", QStringLiteral("𠮷田"), QByteArray("?\x93\x63")},
        {"TwoPairs", QStringLiteral("a😀😀b"), QByteArray("a??b")},
        {"LoneHalves", QString(QChar(0xDFB7)) + QStringLiteral("田") + QChar(0xD842), QByteArray("?\x93\x63?")},
        {"Empty", QString(), QByteArray()},
    };
    platform::Cp932Codec codec;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codec.encodeReplacingMissing(c.text), c.bytes);
    }
}

} // namespace
