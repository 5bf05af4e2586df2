// How the backup and the restore name what the user cannot see: rows whose keys draw alike and
// blanks beside a company code.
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

// The writers trim ' ' and U+3000; any other blank around a code is kept with it, and named.
TEST(CompanyCode, BlanksTheWritersKeepAreNamedOnce)
{
    struct Case {
        const char* name;
        QString code;
        QStringList named;
    };
    const Case cases[] = {
        {"TrailingTab", QStringLiteral("51\t"), {QStringLiteral("U+0009")}},
        {"LeadingTab", QStringLiteral("\t51"), {QStringLiteral("U+0009")}},
        {"CrLfInTheirOrder", QStringLiteral("51\r\n"), {QStringLiteral("U+000D"), QStringLiteral("U+000A")}},
        {"LeadingBeforeTrailing", QStringLiteral("\v51\f"), {QStringLiteral("U+000B"), QStringLiteral("U+000C")}},
        {"SpacesAroundATab", QStringLiteral(" 51 \t "), {QStringLiteral("U+0009")}},
        {"NoBreakSpace", QStringLiteral("51\u00A0"), {QStringLiteral("U+00A0")}},
        {"ATabInside", QStringLiteral("5\t1"), {}},
        {"SpaceAndIdeographicSpace", QStringLiteral(" 51　"), {}},
        {"LongRunNamedOnce", QStringLiteral("51") + QString(100'000, QLatin1Char('\t')), {QStringLiteral("U+0009")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shell::blanksKeptAround(c.code), c.named);
    }
}

} // namespace
