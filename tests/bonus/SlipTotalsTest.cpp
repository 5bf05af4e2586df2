/*
 * Checks the totals worked out from a salary statement held in memory: gross pay, printed
 * deductions, net pay, overtime pay and hours. A table of cases covers the yen amounts, each case
 * filling a fresh statement that is then totalled and compared. Two further tests cover the
 * decimal overtime figures and the refusal of a total too large for 32 bits, which comes back as
 * an empty optional.
 */
#include "bonus/SlipTotals.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using salary::SalaryStatement;

struct TotalsCase {
    const char* name;
    std::function<void(SalaryStatement&)> fill;
    qint32 gross;
    // The year-end amount is not part of this figure: a collection of 3000 leaves it 0 and shows
    // only in the net.
    qint32 printedDeductions;
    qint32 net;
};

// The totals of a stored statement are formed from the exact decimals of their columns and taken
// to whole yen with ties to even; commuting leaves the taxable pay and comes back in the net pay.
TEST(SlipTotals, DerivedFromTheColumnsWithTiesToEven)
{
    const std::vector<TotalsCase> cases{
        {"BasicLessAbsence", [](SalaryStatement& s) { s.basicPay = 200000; s.absenceDeduction = 5000; }, 195000, 0,
         195000},
        {"CommutingComesBackInNetPay",
         [](SalaryStatement& s) {
             s.basicPay = 200000;
             s.absenceDeduction = 5000;
             s.commuting = 10000;
             s.health = 10000;
             // Printed deductions are 10000 + 18300 + 600 + 3000 + 5000 = 36900; the absence is
             // already taken off the gross, so it is not counted again.
             s.pension = 18300;
             s.employmentInsurance = 600;
             s.incomeTax = 3000;
             s.residentTax = 5000;
         },
         205000, 36900, 205000 - 36900},
        {"HalfYenGoesToEvenDown", [](SalaryStatement& s) { s.basicPay = 300000; s.timePay[0] = 0.5; }, 300000, 0, 300000},
        {"HalfYenGoesToEvenUp", [](SalaryStatement& s) { s.basicPay = 300001; s.timePay[2] = 0.5; }, 300002, 0, 300002},
        // 0.15 + 0.35 is exactly a half, though neither is a binary fraction.
        {"DecimalsAddExactly", [](SalaryStatement& s) { s.basicPay = 1000; s.timePay[0] = 0.15; s.timePay[1] = 0.35; },
         1000, 0, 1000},
        {"YearEndCollectionLowersNet", [](SalaryStatement& s) { s.basicPay = 200000; s.yearEndAmount = -3000; }, 200000,
         0, 197000},
        {"BonusRowGrossIsTheBonus",
         [](SalaryStatement& s) {
             s.basicPay = 500000;
             s.health = 25000;
             s.pension = 45750;
             s.employmentInsurance = 1500;
             s.incomeTax = 20000;
             s.deductions[0].amount = 3000;
         },
         500000, 95250, 500000 - 95250},
    };
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.name);
        SalaryStatement s;
        c.fill(s);
        const std::optional<bonus::SlipTotals> t = bonus::slipTotals(s);
        // Stops the whole test on an empty result, since the lines below dereference it.
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->grossPay, c.gross);
        EXPECT_EQ(t->printedDeductions, c.printedDeductions);
        EXPECT_EQ(t->netPay, c.net);
    }
}

TEST(SlipTotals, OvertimeKeepsItsDecimalsAndHoursAddUp)
{
    SalaryStatement s;
    s.timePay = {11718.75, 0, 100.1, 0, 0.2, 0};
    s.timeHours = {10, 0, 2.5, 0.1, 0.2, 0.25};
    const auto t = bonus::slipTotals(s);
    ASSERT_TRUE(t.has_value());
    // Compared exactly, so a sum carrying binary rounding error would fail.
    EXPECT_EQ(t->overtimePay, 11819.05);
    EXPECT_EQ(t->overtimeHours, 13.05);
    // Entries 2, 3 and 5 of the hours: 2.5 + 0.1 + 0.25.
    EXPECT_EQ(t->lateNightHours, 2.85);
}

TEST(SlipTotals, ATotalBeyondThirtyTwoBitsIsRefused)
{
    SalaryStatement s;
    s.basicPay = 2147483647;
    s.meal = 1;
    EXPECT_FALSE(bonus::slipTotals(s).has_value());
    // Without the extra yen the sum is 2147483647, the largest value that still fits.
    s.meal = 0;
    EXPECT_TRUE(bonus::slipTotals(s).has_value());
}

} // namespace
