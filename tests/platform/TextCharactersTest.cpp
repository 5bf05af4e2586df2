#include "platform/TextCharacters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 𠮷 (U+20BB7) is the pair D842 DFB7; a lone half is a text that is not valid UTF-16, which a
// stored value or a pasted text may still hold.
const QChar kHigh(0xD842);
const QChar kLow(0xDFB7);
const QString kPair = QStringLiteral("𠮷");

QString units(std::initializer_list<QChar> chars)
{
    QString text;
    for (QChar c : chars)
        text.append(c);
    return text;
}

struct WalkCase {
    const char* name;
    QString text;
    QStringList characters;
};

// Counting and splitting agree: a pair is one character, every other code unit one of its own.
TEST(TextCharacters, CountAndSplitTakeAPairAsOneCharacter)
{
    const WalkCase cases[] = {
        {"Empty", QString(), {}},
        {"PlainText", QStringLiteral("給与a"), {QStringLiteral("給"), QStringLiteral("与"), QStringLiteral("a")}},
        {"PairAlone", kPair, {kPair}},
        {"PairBetweenOthers", QStringLiteral("a𠮷b"), {QStringLiteral("a"), kPair, QStringLiteral("b")}},
        {"TwoPairsSideBySide", QStringLiteral("𠮷𩸽"), {kPair, QStringLiteral("𩸽")}},
        {"LoneHighAtTheEnd", QStringLiteral("a") + kHigh, {QStringLiteral("a"), QString(kHigh)}},
        {"LoneHighBeforeAnotherCharacter", units({kHigh, QChar(u'a')}), {QString(kHigh), QStringLiteral("a")}},
        {"LoneLowAtTheStart", units({kLow, QChar(u'a')}), {QString(kLow), QStringLiteral("a")}},
        {"HalvesTheWrongWayRound", units({kLow, kHigh}), {QString(kLow), QString(kHigh)}},
        {"LoneHighBeforeAPair", units({kHigh, kHigh, kLow}), {QString(kHigh), kPair}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::characterCount(c.text), c.characters.size());
        EXPECT_EQ(platform::splitCharacters(c.text), c.characters);
        // Walking forward and walking back step over the same characters.
        qsizetype end = c.text.size();
        for (qsizetype k = c.characters.size() - 1; k >= 0; --k) {
            const qsizetype size = platform::characterSizeBefore(c.text, end);
            ASSERT_EQ(c.text.mid(end - size, size), c.characters[k]) << "character " << k;
            end -= size;
        }
        EXPECT_EQ(end, 0);
        EXPECT_EQ(platform::characterSizeBefore(c.text, 0), 0);
        EXPECT_EQ(platform::characterSizeAt(c.text, c.text.size()), 0);
    }
}

struct FirstCase {
    const char* name;
    QString text;
    qsizetype n;
    QString first;
};

// The first n characters end on a whole character: a cut that falls inside a pair keeps the
// whole pair.
TEST(TextCharacters, FirstCharactersNeverEndInHalfAPair)
{
    const QString longName = QString(19, QChar(u'株')) + kPair + QStringLiteral("田");
    const FirstCase cases[] = {
        {"EmptyText", QString(), 3, QString()},
        {"NoCharacters", QStringLiteral("a𠮷b"), 0, QString()},
        {"NegativeCount", QStringLiteral("a𠮷b"), -1, QString()},
        {"BeforeThePair", QStringLiteral("a𠮷b"), 1, QStringLiteral("a")},
        {"CutOnThePair", QStringLiteral("a𠮷b"), 2, QStringLiteral("a𠮷")},
        {"AfterThePair", QStringLiteral("a𠮷b"), 3, QStringLiteral("a𠮷b")},
        {"MoreThanTheText", QStringLiteral("a𠮷b"), 10, QStringLiteral("a𠮷b")},
        {"TwentyOfAName", longName, 20, QString(19, QChar(u'株')) + kPair},
        {"LoneHighTakenAlone", units({QChar(u'a'), kHigh, QChar(u'b')}), 2, units({QChar(u'a'), kHigh})},
        {"PairAfterALoneHigh", units({kHigh, kHigh, kLow}), 2, units({kHigh, kHigh, kLow})},
    };
    for (const FirstCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::firstCharacters(c.text, c.n), c.first);
        EXPECT_EQ(platform::firstCharactersSize(c.text, c.n), c.first.size());
    }
}

struct BytesCase {
    const char* name;
    QString text;
    qsizetype maxBytes;
    QString kept;
};

// A name cut to a limit in bytes (a file name, a print server's job name) keeps the longest
// beginning of whole characters whose UTF-8 form fits: one byte for ASCII, two for Latin
// letters with marks, three for kana and kanji, four for a pair; a lone half counts as the
// replacement character's three.
TEST(TextCharacters, BeginningWithinBytesKeepsWholeCharacters)
{
    const QString mixed = QStringLiteral("aé給𠮷b");  // 1 + 2 + 3 + 4 + 1 bytes
    const BytesCase cases[] = {
        {"Empty", QString(), 10, QString()},
        {"NoRoom", mixed, 0, QString()},
        {"ExactlyTheAscii", mixed, 1, QStringLiteral("a")},
        {"HalfOfTheTwoByteLetter", mixed, 2, QStringLiteral("a")},
        {"UpToTheTwoByteLetter", mixed, 3, QStringLiteral("aé")},
        {"KanjiNeedsThree", mixed, 5, QStringLiteral("aé")},
        {"UpToTheKanji", mixed, 6, QStringLiteral("aé給")},
        {"PairNeedsFour", mixed, 9, QStringLiteral("aé給")},
        {"UpToThePair", mixed, 10, QStringLiteral("aé給𠮷")},
        {"Whole", mixed, 11, mixed},
        {"MoreThanTheText", mixed, 255, mixed},
        {"LoneHighCountsThree", units({QChar(u'a'), kHigh, QChar(u'b')}), 4, units({QChar(u'a'), kHigh})},
        {"LoneHighDoesNotFitInTwo", units({QChar(u'a'), kHigh, QChar(u'b')}), 3, QStringLiteral("a")},
        {"KanjiTo255", QString(100000, QChar(u'株')), 255, QString(85, QChar(u'株'))},
        {"PairsTo255", kPair.repeated(50000), 255, kPair.repeated(63)},
    };
    for (const BytesCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype size = platform::firstCharactersSizeInUtf8(c.text, c.maxBytes);
        EXPECT_EQ(c.text.first(size), c.kept);
        EXPECT_LE(c.kept.toUtf8().size(), c.maxBytes);
    }
}

} // namespace
