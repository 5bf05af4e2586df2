/*
 * Checks the rules for keys and amounts typed into a grid, calling free functions on plain string
 * lists so that no window or database takes part. A row is named by its zero-based index, and
 * std::nullopt stands for nothing found or for text that is no amount. The save check is
 * table-driven: each case carries the cells given and the two results expected.
 */
#include "masters/GridRules.h"

#include <gtest/gtest.h>

namespace {

TEST(GridKeys, OtherRowWithTheSameTextIsFoundCaseSensitively)
{
    const QStringList cells{"A", "", "B", "a"};
    // The third argument is the row to leave out: from row 2 the "A" in row 0 is found, while from
    // row 0 itself no other "A" remains.
    EXPECT_EQ(masters::findOtherRowWith(cells, QStringLiteral("A"), 2), 0);
    EXPECT_EQ(masters::findOtherRowWith(cells, QStringLiteral("A"), 0), std::nullopt);
    EXPECT_EQ(masters::findOtherRowWith(cells, QStringLiteral("b"), 1), std::nullopt);
    EXPECT_EQ(masters::findOtherRowWith(cells, QString(), 0), std::nullopt) << "empty is never a duplicate";
}

struct SaveCheckCase {
    const char* name;
    QStringList cells;
    QStringList normalised;
    std::optional<QString> duplicate;
};

TEST(GridKeys, SaveUpperCasesAndFindsDuplicatesLeftByAnUnfinishedEdit)
{
    // Duplicates are judged after upper-casing, so "a" in row 2 collides with "A" in row 0. The
    // single space is neither trimmed nor taken for a repeat of the empty cells.
    const SaveCheckCase cases[] = {
        {"DistinctCodes", {"A", "B", "", "1"}, {"A", "B", "", "1"}, std::nullopt},
        {"LowerCaseIsUpperCased", {"a", "b"}, {"A", "B"}, std::nullopt},
        {"LowerCaseDuplicateOfUpper", {"A", "", "a"}, {"A", "", "A"}, QStringLiteral("A")},
        {"EmptyRowsAreNoDuplicates", {"", "", " "}, {"", "", " "}, std::nullopt},
        {"JapaneseNamesCompareExactly", {"住宅", "住宅"}, {"住宅", "住宅"}, QStringLiteral("住宅")},
    };
    for (const auto& c : cases) {
        const masters::KeyCheck r = masters::checkKeysForSave(c.cells);
        EXPECT_EQ(r.normalised, c.normalised) << c.name;
        EXPECT_EQ(r.duplicate, c.duplicate) << c.name;
    }
}

TEST(GridKeys, SaveNamesTheLaterRowOfADuplicate)
{
    // Upper-cased, row 3 repeats row 0, and the later index is reported.
    EXPECT_EQ(masters::checkKeysForSave({"A", "B", "", "a"}).duplicateRow, 3);
    EXPECT_EQ(masters::checkKeysForSave({"A", "B"}).duplicateRow, std::nullopt);
}

TEST(GridKeys, CodesOfLettersAndDigitsOnly)
{
    EXPECT_EQ(masters::findCodeNotLettersOrDigits({"A", "1", "", " ", "z"}), std::nullopt);
    // The first offending row wins: "-" at 1, not "+" at 2.
    EXPECT_EQ(masters::findCodeNotLettersOrDigits({"A", "-", "+"}), 1);
    EXPECT_EQ(masters::findCodeNotLettersOrDigits({"Ａ"}), 0) << "a full-width letter stored by an earlier version";
    EXPECT_EQ(masters::codeCharactersMessage(QStringLiteral("-")), QStringLiteral("コード[ - ]は英数字で入力してください。"));
}

TEST(GridKeys, DuplicateMessageNamesTheCode)
{
    EXPECT_EQ(masters::duplicateCodeMessage(QStringLiteral("A")), QStringLiteral("同じコード[ A ]が既に存在しています。"));
}

TEST(GridAmount, EmptyIsZeroAndTextIsRefused)
{
    EXPECT_EQ(masters::gridAmountText(QString()), QStringLiteral("0"));
    EXPECT_EQ(masters::gridAmountText(QStringLiteral("5,000")), QStringLiteral("5000"));
    EXPECT_EQ(masters::gridAmountText(QStringLiteral("-300")), QStringLiteral("-300"));
    EXPECT_EQ(masters::gridAmountText(QStringLiteral("abc")), std::nullopt);
}

} // namespace
