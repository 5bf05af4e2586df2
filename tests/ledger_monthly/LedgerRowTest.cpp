// The ledger figures A to H of one statement: the definition both wage ledgers share, exact to
// the yen, with halves to even and no silent wrap beyond 32 bits.
#include "ledger_monthly/LedgerRow.h"

#include "common/Conversions.h"

#include <gtest/gtest.h>

#include <limits>

using ledger_monthly::computeLedgerRow;
using ledger_monthly::LedgerRow;
using ledger_monthly::LedgerTotals;
using ledger_monthly::StatementAmounts;
using ledger_monthly::YenTotal;

namespace {

// A salary statement with every column that enters a figure set to a distinct amount.
StatementAmounts everyColumn()
{
    StatementAmounts s;
    s.KIHONKYU = 250000;
    s.YHOSYU = 30000;
    s.overtime = {10000, 2000, 300, 4000, 500, 60};  // 16,860
    s.FOODTEATE = 5000;
    s.TUKINTEATE = 12000;
    s.FAMITEATE = 8000;
    s.HOMETEATE = 15000;
    s.FUKAKYU = 7000;
    s.SIKAKUTEATE = 6000;
    s.KYUJITUTEATE = 9000;
    s.KINKYUTEATE = 3000;
    s.STEATE = {1000, 2000, 100, 200, 300, 400, 500, 600, 700};  // 3 to 9: 2,800
    s.KEKINMONEY = 4500;
    s.HEALTH = 14000;
    s.NENKIN = 25620;
    s.KOYOHOKEN = 1100;
    s.TAX = 8420;
    s.SIMIZEI = 12000;
    s.SKOJYO = {1000, 500, 0, 0, 250};
    return s;
}

struct Expected {
    qint32 A, B, C, D, E, F, H;
    qint32 otherAllowances, otherDeductions;
};

} // namespace

TEST(LedgerRow, FiguresFollowTheDefinition)
{
    const struct {
        const char* name;
        StatementAmounts statement;
        Expected expected;
    } cases[] = {
        // 250,000 + 30,000 + 16,860 + 17,000 + 23,000 + 13,000 + 12,000 + 3,000 + 2,800 - 4,500.
        {"EveryColumnOfASalaryStatement", everyColumn(),
         {363160, 12000, 351160, 40720, 310440, 22170, 300270, 2800, 1750}},
        // Columns the writers store as 0 (and a missing value, read as 0) give blanks everywhere.
        {"EmptyStatement", StatementAmounts{}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // A bonus statement holds its total in KIHONKYU: it enters A, C, E and H like pay.
        {"BonusTotalInBasicPay",
         [] {
             StatementAmounts s;
             s.KIHONKYU = 500000;
             s.HEALTH = 24900;
             s.NENKIN = 45750;
             s.KOYOHOKEN = 1500;
             s.TAX = 40000;
             s.SKOJYO = {5000, 0, 0, 0, 0};
             return s;
         }(),
         {500000, 0, 500000, 72150, 427850, 45000, 382850, 0, 5000}},
        // A negative year-end amount (tax collected in December) lowers the net pay only.
        {"NegativeYearEndAmount",
         [] {
             StatementAmounts s = everyColumn();
             s.NENTYOMONEY = -12345;
             return s;
         }(),
         {363160, 12000, 351160, 40720, 310440, 22170, 300270 - 12345, 2800, 1750}},
        // Deductions beyond the pay give a negative E and H.
        {"DeductionsBeyondThePay",
         [] {
             StatementAmounts s;
             s.KIHONKYU = 10000;
             s.HEALTH = 14000;
             s.TAX = 3000;
             return s;
         }(),
         {10000, 0, 10000, 14000, -4000, 3000, -7000, 0, 0}},
        // Each step goes to whole yen with halves to the even neighbour: 100,000.5 is 100,000 and
        // the commuting allowance of 0.5 is 0 as B but counts in A's step (100,000 + 0.5 + 1 =
        // 100,001.5, so 100,002).
        {"HalvesGoToTheEvenYen",
         [] {
             StatementAmounts s;
             s.KIHONKYU = 100000.5;
             s.FOODTEATE = 1;
             s.TUKINTEATE = 0.5;
             return s;
         }(),
         {100002, 0, 100002, 0, 100002, 0, 100002, 0, 0}},
        // Overtime and holiday pay of 1,870 yen x 1 h x 1.35 are stored as 2524.5000445842743 (the
        // coefficient is single precision): a little over the half, so both steps go up, 593,298 +
        // 2,524.50004 to 595,823 and that + 2,524.50004 to 598,348. Amounts taken to the
        // ten-thousandth are ties, and the steps go to the even 595,822 and 598,346.
        {"TimeAmountsJustOverTheHalfGoUp",
         [] {
             StatementAmounts s;
             s.KIHONKYU = 593298;
             s.overtime = {1870 * 1.0 * double(1.35f), 0, 0, 0, 0, 0};
             s.KYUJITUTEATE = 1870 * 1.0 * double(1.35f);
             return s;
         }(),
         {598348, 0, 598348, 0, 598348, 0, 598348, 0, 0}},
        // Decimal parts add up exactly: 0.1 + 0.2 + 0.2 is 0.5, which goes to the even 0 (summed in
        // doubles it is 0.5000000000000001 and would round to 1).
        {"DecimalPartsSumExactly",
         [] {
             StatementAmounts s;
             s.STEATE = {0, 0, 0.1, 0.2, 0.2, 0, 0, 0, 0};
             return s;
         }(),
         {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const std::optional<LedgerRow> row = computeLedgerRow(c.statement);
        ASSERT_TRUE(row) << c.name;
        EXPECT_EQ(row->A, c.expected.A) << c.name;
        EXPECT_EQ(row->B, c.expected.B) << c.name;
        EXPECT_EQ(row->C, c.expected.C) << c.name;
        EXPECT_EQ(row->D, c.expected.D) << c.name;
        EXPECT_EQ(row->E, c.expected.E) << c.name;
        EXPECT_EQ(row->F, c.expected.F) << c.name;
        EXPECT_EQ(row->H, c.expected.H) << c.name;
        EXPECT_EQ(row->G, c.statement.NENTYOMONEY) << c.name;
        EXPECT_EQ(row->otherAllowances, c.expected.otherAllowances) << c.name;
        EXPECT_EQ(row->otherDeductions, c.expected.otherDeductions) << c.name;
    }
}

TEST(LedgerRow, FigureBeyond32BitsIsRefusedNeverWrapped)
{
    StatementAmounts pay;
    pay.KIHONKYU = std::numeric_limits<qint32>::max();
    pay.YHOSYU = 1;
    EXPECT_FALSE(computeLedgerRow(pay));

    StatementAmounts net;
    net.KIHONKYU = 2000000000;
    net.NENTYOMONEY = 500000000;
    EXPECT_FALSE(computeLedgerRow(net)) << "H of 2,500,000,000";

    StatementAmounts largest;
    largest.KIHONKYU = std::numeric_limits<qint32>::max();
    const auto row = computeLedgerRow(largest);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->H, std::numeric_limits<qint32>::max());
}

// A year of a large company passes 2^31 yen: the totals run on in 64 bits.
TEST(LedgerRow, TotalsRunBeyond32Bits)
{
    LedgerTotals t;
    LedgerRow big;
    big.A = 2000000000;
    big.H = -5;
    t.addRow(big);
    t.addRow(big);
    EXPECT_EQ(t.values[1], 4000000000LL);
    EXPECT_EQ(t.values[6], -10);
    LedgerTotals all;
    all.addTotals(t);
    all.addTotals(t);
    EXPECT_EQ(all.values[1], 8000000000LL);

    const struct {
        const char* name;
        qint64 start;
        double amount;
        qint64 total;
    } cases[] = {
        {"WholeYen", 2147483000, 1000, 2147484000},
        {"HalfToEvenDown", 2147483000, 0.5, 2147483000},
        {"HalfToEvenUp", 3, 0.5, 4},
        {"NegativeHalf", 5, -0.5, 4},
        {"BelowHalf", -3, 0.3, -3},
        // A stored time amount just over the half (2524.50004458427) is no tie.
        {"JustOverAHalfGoesUp", 2, 1870 * double(1.35f), 2527},
    };
    for (const auto& c : cases) {
        YenTotal y;
        ASSERT_TRUE(y.addWhole(c.start)) << c.name;
        ASSERT_TRUE(y.add(c.amount)) << c.name;
        EXPECT_EQ(y.value(), c.total) << c.name;
    }
}

// A running total takes any amount an exact decimal reads (below 10^15 yen); a thousand and more
// of the largest would carry it past what its exact sum can hold. A total beyond 10^18 yen is
// refused, leaving the total as it was, however it is reached.
TEST(LedgerRow, TotalBeyondWhatTheLedgerCountsIsRefused)
{
    const double largest = 999999999999999.0; // the largest whole amount an exact decimal reads
    for (const double sign : {1.0, -1.0}) {
        YenTotal y;
        int added = 0;
        while (added < 3000 && y.add(sign * largest))
            ++added;
        EXPECT_EQ(added, 1000) << sign;
        EXPECT_EQ(y.value(), qint64(sign) * 999999999999999000LL) << sign;
        EXPECT_FALSE(y.add(sign * largest));
        EXPECT_TRUE(y.add(-sign * largest)) << "a total coming back stays counted";
        // Totals added together are held to the same bound.
        YenTotal all;
        EXPECT_TRUE(all.addWhole(y.value()));
        EXPECT_FALSE(all.addWhole(y.value()));
        EXPECT_EQ(all.value(), y.value());
        EXPECT_FALSE(all.addWhole(std::numeric_limits<qint64>::max()));
        EXPECT_FALSE(all.addWhole(std::numeric_limits<qint64>::min()));
    }
    for (const double v : {1e300, -1e300, 1e17, -1e17, 9.3e18, std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::lowest()}) {
        YenTotal y;
        EXPECT_FALSE(y.add(v)) << v;
        EXPECT_EQ(y.value(), 0);
    }
    YenTotal tiny;
    EXPECT_TRUE(tiny.add(1e-300));
    EXPECT_EQ(tiny.value(), 0);
}

// The ledgers' amount text is FormatFixed's "#,###" text, formed directly for whole yen.
TEST(LedgerRow, AmountFigureIsTheFixedFormat)
{
    const double values[] = {0, 1, -1, 999, 1000, -1000, 99999, 100000, -100000, 1234567, -12345678,
                             2147483647, 4294000000.0, 0.5, 1.5, -2.5, 1234.56, 999999999999.0};
    for (double v : values) {
        for (int width : {0, 6, 9, 10}) {
            EXPECT_EQ(ledger_monthly::amountFigure(v, width),
                      common::FormatFixed(v, QStringLiteral("#,###"), width, QStringLiteral(" ")))
                << v << " in " << width;
        }
    }
}
