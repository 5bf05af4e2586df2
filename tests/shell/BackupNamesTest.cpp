// How the backup and the restore name what the user cannot see: rows whose keys draw alike, blanks
// beside a company code, and the values written in the form the code page gives back.
#include "shell/BackupNames.h"

#include <gtest/gtest.h>

namespace {

// Two rows a restore would insert with the same key are told apart by the first place where their
// stored keys part, counted in whole characters, or by the kind of value where the texts are the
// same.
TEST(KeysPart, EachRowIsNamedByWhereItsKeyParts)
{
    struct Case {
        const char* name;
        QStringList columns;
        QVariantList a;
        QVariantList b;
        QString namedA;
        QString namedB;
    };
    const QStringList code{QStringLiteral("SIKACODE")};
    const QStringList allowance{QStringLiteral("CID"), QStringLiteral("JGICODE"), QStringLiteral("SNTCODE")};
    const QString empty = QStringLiteral("");
    const Case cases[] = {
        {"WaveDashAndFullWidthTilde", code, {QStringLiteral("〜1")}, {QStringLiteral("～1")},
         QStringLiteral("SIKACODE の 1 文字目: U+301C"), QStringLiteral("SIKACODE の 1 文字目: U+FF5E")},
        {"TrailingBlank", code, {QStringLiteral("1")}, {QStringLiteral("1 ")}, QStringLiteral("SIKACODE の 2 文字目: なし"),
         QStringLiteral("SIKACODE の 2 文字目: U+0020")},
        {"LeadingIdeographicSpace", code, {QStringLiteral("　1")}, {QStringLiteral("1")},
         QStringLiteral("SIKACODE の 1 文字目: U+3000"), QStringLiteral("SIKACODE の 1 文字目: U+0031")},
        {"MissingAndEmpty", code, {QVariant()}, {empty}, QStringLiteral("SIKACODE: NULL"), QStringLiteral("SIKACODE: 空の文字列")},
        {"EmptyAndMissing", code, {empty}, {QVariant()}, QStringLiteral("SIKACODE: 空の文字列"), QStringLiteral("SIKACODE: NULL")},
        {"MissingAndBlank", code, {QVariant()}, {QStringLiteral(" ")}, QStringLiteral("SIKACODE: NULL"),
         QStringLiteral("SIKACODE の 1 文字目: U+0020")},
        {"PartingInTheLastColumn", allowance, {QStringLiteral("51"), QStringLiteral("00001"), QStringLiteral("‖1")},
         {QStringLiteral("51"), QStringLiteral("00001"), QStringLiteral("∥1")}, QStringLiteral("SNTCODE の 1 文字目: U+2016"),
         QStringLiteral("SNTCODE の 1 文字目: U+2225")},
        {"PairBeforeThePlaceIsOneCharacter", code, {QStringLiteral("𠮷〜")}, {QStringLiteral("𠮷～")},
         QStringLiteral("SIKACODE の 2 文字目: U+301C"), QStringLiteral("SIKACODE の 2 文字目: U+FF5E")},
        {"PairsPartingAreNamedWhole", code, {QStringLiteral("𠮷")}, {QStringLiteral("𩸽")},
         QStringLiteral("SIKACODE の 1 文字目: U+20BB7"), QStringLiteral("SIKACODE の 1 文字目: U+29E3D")},
        {"NumberAndTextOfTheSameDigits", code, {1.0}, {QStringLiteral("1")}, QStringLiteral("SIKACODE: 数値"),
         QStringLiteral("SIKACODE: 文字列")},
        {"BlobAndTextOfTheSameBytes", code, {QByteArray("1")}, {QStringLiteral("1")}, QStringLiteral("SIKACODE: バイナリデータ"),
         QStringLiteral("SIKACODE: 文字列")},
        {"SameKeys", allowance, {QStringLiteral("51"), QStringLiteral("00001"), QStringLiteral("1")},
         {QStringLiteral("51"), QStringLiteral("00001"), QStringLiteral("1")}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [a, b] = shell::whereKeysPart(c.columns, c.a, c.b);
        EXPECT_EQ(a, c.namedA);
        EXPECT_EQ(b, c.namedB);
    }
}

// However long the keys, the place is a number and a code point.
TEST(KeysPart, LongKeysAreNamedAsShortly)
{
    const QString head(1'000'000, QChar(u'K'));
    const auto [a, b] = shell::whereKeysPart({QStringLiteral("SIKACODE")}, {head + QStringLiteral("〜")},
                                             {head + QStringLiteral("〜") + QString(1'000, QChar(u' '))});
    EXPECT_EQ(a, QStringLiteral("SIKACODE の 1000002 文字目: なし"));
    EXPECT_EQ(b, QStringLiteral("SIKACODE の 1000002 文字目: U+0020"));
}

// The writers trim ' ' and U+3000; any other blank or control character around a code is kept
// with it, and named.
TEST(CompanyCode, BlanksAndControlCharactersTheWritersKeepAreNamedOnce)
{
    struct Case {
        const char* name;
        QString code;
        QStringList named;
        QString seen; // the code without them
    };
    const QChar nul(0);
    const Case cases[] = {
        {"TrailingTab", QStringLiteral("51\t"), {QStringLiteral("U+0009")}, QStringLiteral("51")},
        {"LeadingTab", QStringLiteral("\t51"), {QStringLiteral("U+0009")}, QStringLiteral("51")},
        {"CrLfInTheirOrder", QStringLiteral("51\r\n"), {QStringLiteral("U+000D"), QStringLiteral("U+000A")}, QStringLiteral("51")},
        {"LeadingBeforeTrailing", QStringLiteral("\v51\f"), {QStringLiteral("U+000B"), QStringLiteral("U+000C")}, QStringLiteral("51")},
        {"SpacesAroundATab", QStringLiteral(" 51 \t "), {QStringLiteral("U+0009")}, QStringLiteral("51")},
        {"NoBreakSpace", QStringLiteral("51\u00A0"), {QStringLiteral("U+00A0")}, QStringLiteral("51")},
        {"TrailingNul", QStringLiteral("51") + nul, {QStringLiteral("U+0000")}, QStringLiteral("51")},
        {"LeadingUnitSeparator", QStringLiteral("\u001F51"), {QStringLiteral("U+001F")}, QStringLiteral("51")},
        {"ControlsAmongBlanks", QStringLiteral(" \u007F\t51　") + nul + QStringLiteral(" \u0085"),
         {QStringLiteral("U+007F"), QStringLiteral("U+0009"), QStringLiteral("U+0000"), QStringLiteral("U+0085")},
         QStringLiteral("51")},
        {"OnlyControls", QStringLiteral("\u0001\u0002\u0001"), {QStringLiteral("U+0001"), QStringLiteral("U+0002")}, QString()},
        {"ATabInside", QStringLiteral("5\t1"), {}, QStringLiteral("5\t1")},
        {"ANulInside", QStringLiteral("5") + nul + QStringLiteral("1"), {}, QStringLiteral("5") + nul + QStringLiteral("1")},
        {"SpaceAndIdeographicSpace", QStringLiteral(" 51　"), {}, QStringLiteral("51")},
        {"LongRunNamedOnce", QStringLiteral("51") + QString(100'000, QLatin1Char('\t')), {QStringLiteral("U+0009")}, QStringLiteral("51")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shell::unseenKeptAround(c.code), c.named);
        EXPECT_EQ(shell::codeWithoutUnseenAround(c.code), c.seen);
    }
}

shell::ChangedValues changedIn(int columns, qint64 each)
{
    shell::ChangedValues v;
    for (int i = 0; i < columns; ++i)
        v.columns.append({QStringLiteral("NENTYO"), QStringLiteral("FAMINAME%1").arg(i + 1), each});
    v.changes = {QStringLiteral("U+00A2→U+FFE0")};
    v.firstTable = QStringLiteral("NENTYO");
    v.firstColumn = QStringLiteral("FAMINAME1");
    v.firstRow = QStringLiteral("CID=51, SIKYUYEAR=2024, JGICODE=00001");
    return v;
}

// One line a backup: the characters, the count, each column with its count as far as the line's
// room for them goes and a count of the rest, and the first place.
TEST(ChangedValuesLine, NamesTheColumnsThatFitAndCountsTheRest)
{
    shell::ChangedValues one = changedIn(1, 3);
    one.firstRow = QStringLiteral("CID=51, SIKACODE=%1%2"); // a key of its own, taken as it is
    EXPECT_EQ(shell::changedValuesLine(one),
              QStringLiteral("コードページ932で別の文字になる文字 (U+00A2→U+FFE0) を書き出しました。件数: 3 項目: NENTYO.FAMINAME1 3 件 "
                             "最初: テーブル: NENTYO 項目: FAMINAME1 行: CID=51, SIKACODE=%1%2"));

    // "NENTYO.FAMINAMEn 2 件" takes 20 characters for n below 10, 21 from 10 on, each after the
    // first 2 more for ", ": ten fit in 240 (20 + 8 * 22 + 23 = 219), an eleventh would make 242.
    const QString many = shell::changedValuesLine(changedIn(800, 2));
    EXPECT_TRUE(many.contains(QStringLiteral("件数: 1600 項目: NENTYO.FAMINAME1 2 件, ")));
    EXPECT_TRUE(many.contains(QStringLiteral(", NENTYO.FAMINAME10 2 件, ほか 790 項目 1580 件 最初: "))) << many.toStdString();
    EXPECT_FALSE(many.contains(QStringLiteral("FAMINAME11 ")));
    EXPECT_LT(many.size(), 500);
}

TEST(ChangedValuesLine, StaysShortWhateverItNames)
{
    shell::ChangedValues v = changedIn(1, 1);
    v.columns = {{QStringLiteral("NENTYO"), QString(10'000, QLatin1Char('C')), 1}, {QStringLiteral("NENTYO"), QStringLiteral("A"), 4}};
    v.changes.clear();
    for (char16_t c = 0x100; c < 0x400; ++c) // 768 changes of 13 characters: ten fit in 160
        v.changes << QStringLiteral("U+%1→U+FF5E").arg(int(c), 4, 16, QLatin1Char('0'));
    const QString line = shell::changedValuesLine(v);
    EXPECT_TRUE(line.contains(QStringLiteral("件数: 5 項目: ほか 2 項目 5 件 最初: "))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral(", ほか 758 種) を書き出しました。"))) << line.toStdString();
    EXPECT_LT(line.size(), 500);
}

} // namespace
