/*
 * Checks the company rules that need no database: choosing the code for a new company, the limit
 * on codes, and the text form of the registration date.
 */
#include "masters/CompanyRules.h"

#include <gtest/gtest.h>

namespace {

// Both ends are included and codes are padded to two digits, so presets(1, 50) runs from "01" to
// "50".
QStringList presets(int from, int to)
{
    QStringList codes;
    for (int n = from; n <= to; ++n)
        codes.append(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    return codes;
}

struct NewCodeCase {
    const char* name;
    QStringList existing;
    QString expected;
};

// With 51 and 53 taken the answer is 52; with 51 to 53 taken, in whatever order, it is 54.
TEST(NewCompanyCode, TakesTheLowestFreeCodeFromFiftyOne)
{
    const QList<NewCodeCase> cases{
        {"EmptyListStartsAt51", {}, "51"},
        {"PresetsAloneGive51", presets(1, 50), "51"},
        {"GapAt52IsFilled", presets(1, 50) + QStringList{"51", "53"}, "52"},
        {"OrderOfTheListDoesNotMatter", presets(1, 50) + QStringList{"53", "52", "51"}, "54"},
        {"FreePresetCodesAreNeverGiven", QStringList{"01", "51"}, "52"},
        {"LastFreeCodeIs99", presets(51, 98), "99"},
        {"AllTakenGives100", presets(51, 99), "100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(masters::newCompanyCode(c.existing), c.expected) << c.name;
}

// "100" is what newCompanyCode gives once 51 to 99 are all taken, so this check is how a caller
// learns that no code is left.
TEST(NewCompanyCode, HundredIsBeyondTheLimit)
{
    EXPECT_TRUE(masters::isBeyondCompanyLimit(QStringLiteral("100")));
    EXPECT_FALSE(masters::isBeyondCompanyLimit(QStringLiteral("99")));
}

TEST(RegistrationDate, IsWrittenWithSlashesAndTwoDigitParts)
{
    EXPECT_EQ(masters::registrationDateText(2024, 4, 1), QStringLiteral("2024/04/01"));
}

} // namespace
