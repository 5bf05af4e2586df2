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

struct PartCase {
    const char* name;
    QString text;
    qsizetype from;
    qsizetype n;
    QString part;
};

// A stored value longer than its field shows as its first characters and "…"; one that fits, or
// holds exactly that many characters, shows whole, and a pair at the cut is never halved.
TEST(TextCharacters, ShortenedTextEndsInTheMarkOnlyWhenCut)
{
    const FirstCase cases[] = {
        {"Empty", QString(), 3, QString()},
        {"Fits", QStringLiteral("鈴木"), 3, QStringLiteral("鈴木")},
        {"ExactlyTheCount", QStringLiteral("a𠮷b"), 3, QStringLiteral("a𠮷b")},
        {"CutAfterAPair", QStringLiteral("a𠮷bc"), 2, QStringLiteral("a𠮷…")},
        {"CutBeforeAPair", QStringLiteral("ab𠮷"), 2, QStringLiteral("ab…")},
        {"NoCharacters", QStringLiteral("ab"), 0, QStringLiteral("…")},
    };
    for (const FirstCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::shortenedText(c.text, c.n), c.first);
    }
}

// A part cut at fixed character places (a date's year, month and day) holds whole characters:
// a pair at any place of the cut is one of the part's characters or none of them, and the parts
// laid side by side give the text back.
TEST(TextCharacters, MiddleCharactersCountWholeCharacters)
{
    const PartCase cases[] = {
        {"PlainDigits", QStringLiteral("20150401"), 4, 2, QStringLiteral("04")},
        {"PairBeforeThePart", QStringLiteral("𠮷0150401"), 4, 2, QStringLiteral("04")},
        {"PairStartsThePart", QStringLiteral("2015𠮷401"), 4, 2, QStringLiteral("𠮷4")},
        {"PairEndsThePart", QStringLiteral("20150𠮷01"), 4, 2, QStringLiteral("0𠮷")},
        {"PairAfterThePart", QStringLiteral("201504𠮷1"), 4, 2, QStringLiteral("04")},
        {"TwoPairsAreThePart", QStringLiteral("2015𠮷𩸽01"), 4, 2, QStringLiteral("𠮷𩸽")},
        {"ToTheEnd", QStringLiteral("2015𠮷401"), 4, -1, QStringLiteral("𠮷401")},
        {"PastTheEnd", QStringLiteral("2015"), 4, 2, QString()},
        {"ShortText", QStringLiteral("20150"), 4, 2, QStringLiteral("0")},
        {"NoCharacters", QStringLiteral("a𠮷b"), 1, 0, QString()},
        {"LoneHighAlone", units({QChar(u'a'), kHigh, QChar(u'b')}), 1, 1, QString(kHigh)},
    };
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::middleCharacters(c.text, c.from, c.n), c.part);
    }
    // Year, month and day of a date with pairs at every place lay the date out again.
    for (qsizetype at = 0; at < 8; ++at) {
        QStringList chars = platform::splitCharacters(QStringLiteral("20150401"));
        chars[at] = kPair;
        const QString date = chars.join(QString());
        SCOPED_TRACE(date.toStdString());
        const QString year = platform::firstCharacters(date, 4);
        const QString month = platform::middleCharacters(date, 4, 2);
        const QString day = platform::middleCharacters(date, 6, 2);
        EXPECT_EQ(year + month + day, date);
        EXPECT_EQ(platform::characterCount(year), 4);
        EXPECT_EQ(platform::characterCount(month), 2);
        EXPECT_EQ(platform::characterCount(day), 2);
        EXPECT_EQ(platform::lastCharacters(date, 2), day);
    }
}

// The last n characters start on a whole character: a cut that falls inside a pair keeps the
// whole pair.
TEST(TextCharacters, LastCharactersNeverStartWithHalfAPair)
{
    const FirstCase cases[] = {
        {"EmptyText", QString(), 3, QString()},
        {"NoCharacters", QStringLiteral("a𠮷b"), 0, QString()},
        {"NegativeCount", QStringLiteral("a𠮷b"), -1, QString()},
        {"AfterThePair", QStringLiteral("a𠮷b"), 1, QStringLiteral("b")},
        {"CutOnThePair", QStringLiteral("a𠮷b"), 2, QStringLiteral("𠮷b")},
        {"PairAtTheEnd", QStringLiteral("1234𠮷"), 3, QStringLiteral("34𠮷")},
        {"MoreThanTheText", QStringLiteral("a𠮷b"), 10, QStringLiteral("a𠮷b")},
        {"LoneLowTakenAlone", units({QChar(u'a'), kLow, QChar(u'b')}), 2, units({kLow, QChar(u'b')})},
        {"PairBeforeALoneLow", units({kHigh, kLow, kLow}), 2, units({kHigh, kLow, kLow})},
    };
    for (const FirstCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::lastCharacters(c.text, c.n), c.first);
        EXPECT_EQ(platform::lastCharactersSize(c.text, c.n), c.first.size());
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
