#include "salary/SalaryRules.h"
#include "salary/SalaryStatement.h"
#include "salary/WithholdingTax.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using salary::StatementInput;
using salary::StatementResult;

// A statement with the employment-insurance premium computed at 0.3 % and the tax typed as 0, so
// that each case sets only what it is about.
StatementInput computedPremium(double rate = 0.003)
{
    StatementInput in;
    in.employmentInsuranceSwitch = QStringLiteral("1");
    in.employmentInsuranceRate = salary::toSingle(rate);
    in.incomeTaxSwitch = QStringLiteral("0");
    in.payMonth = QStringLiteral("202004");
    in.premiumRates = {1.25f, 1.35f, 1.5f, 1.6f, 1.5f, 1.75f};
    return in;
}

struct ChainCase {
    const char* name;
    StatementInput in;
    double gross;
    double taxable;
    qint32 premium;
    double net;
};

TEST(SalaryChain, TotalsAndPremiumFollowTheElevenSteps)
{
    std::vector<ChainCase> cases;
    {
        // Officer pay is left out of the premium base.
        StatementInput in = computedPremium();
        in.officerPay = 500000;
        cases.push_back({"OfficerPayHasNoPremium", in, 500000, 500000, 0, 500000});
    }
    {
        // The commuting allowance is in the base but not taxed, and comes back into net pay.
        StatementInput in = computedPremium();
        in.basicPay = 200000;
        in.commuting = 20000;
        in.health = 9800;
        in.pension = 18300;
        in.residentTax = 7000;
        in.otherDeductions = {1000, 0, 0, 0, 500};
        const double social = 9800 + 18300 + 660;
        cases.push_back({"CommutingInBaseNotTaxed", in, 220000, 200000, 660,
                         200000 - social - (7000 + 1500) + 20000});
    }
    {
        StatementInput in = computedPremium();
        in.basicPay = 100500;
        cases.push_back({"HalfYenPremiumGoesUp", in, 100500, 100500, 302, 100500 - 302});
    }
    {
        // 5.5 per thousand of 301,000 (commuting included) is 1,655.5 yen: 1,656.
        StatementInput in = computedPremium(0.0055);
        in.basicPay = 280000;
        in.commuting = 21000;
        cases.push_back({"FourDecimalRate", in, 301000, 280000, 1656, 280000 - 1656 + 21000});
    }
    {
        StatementInput in = computedPremium();
        in.employmentInsuranceSwitch = QStringLiteral("0");
        in.employmentInsurance = 1234;
        in.basicPay = 300000;
        cases.push_back({"TypedPremiumStays", in, 300000, 300000, 1234, 300000 - 1234});
    }
    {
        StatementInput in = computedPremium();
        in.employmentInsuranceSwitch = QString(); // no employee row
        in.employmentInsurance = 77;
        in.basicPay = 1000;
        cases.push_back({"EmptySwitchKeepsTheFieldsPremium", in, 1000, 1000, 77, 1000 - 77});
    }
    {
        StatementInput in = computedPremium();
        in.basicPay = 100000;
        in.otherAllowances[3] = QStringLiteral("12,000");
        in.otherAllowances[8] = QStringLiteral("500");
        cases.push_back({"AllowanceCellsAreAdded", in, 112500, 112500, 338, 112500 - 338});
    }
    {
        // 8 hours at 1,250.5 yen: 10,004 yen deducted.
        StatementInput in = computedPremium();
        in.employmentInsuranceSwitch = QStringLiteral("0");
        in.basicPay = 200000;
        in.wage = 1250.5;
        in.absenceHours = 8;
        cases.push_back({"AbsenceAtTheWage", in, 189996, 189996, 0, 189996});
    }
    {
        StatementInput in = computedPremium();
        in.employmentInsuranceSwitch = QStringLiteral("0");
        in.basicPay = 100000;
        in.yearEndAmount = -3000;
        cases.push_back({"YearEndCollectionLowersNetPay", in, 100000, 100000, 0, 97000});
        in.yearEndAmount = 3000;
        cases.push_back({"YearEndRefundRaisesNetPay", in, 100000, 100000, 0, 103000});
    }
    {
        // Holiday days and call-outs at the company's unit prices.
        StatementInput in = computedPremium();
        in.employmentInsuranceSwitch = QStringLiteral("0");
        in.holidayUnitPrice = 8000;
        in.holidayDays = 2;
        in.callOutUnitPrice = 3000;
        in.callOutCount = 3;
        cases.push_back({"HolidayAndCallOutPay", in, 25000, 25000, 0, 25000});
    }
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StatementResult r = salary::calculate_data(c.in);
        ASSERT_TRUE(r.complete());
        EXPECT_DOUBLE_EQ(r.grossPay, c.gross);
        EXPECT_DOUBLE_EQ(r.taxablePay, c.taxable);
        EXPECT_EQ(r.employmentInsurance, c.premium);
        EXPECT_DOUBLE_EQ(r.netPay, c.net);
        EXPECT_DOUBLE_EQ(r.nonTaxable, c.in.commuting);
        EXPECT_DOUBLE_EQ(r.socialInsurance, c.in.health + c.in.pension + c.premium);
        EXPECT_DOUBLE_EQ(r.payAfterInsurance, r.taxablePay - r.socialInsurance);
    }
}

TEST(SalaryChain, NineEmptyAllowanceCellsAddNothing)
{
    StatementInput in = computedPremium();
    in.basicPay = 150000;
    EXPECT_DOUBLE_EQ(salary::calculate_data(in).grossPay, 150000);
}

// Each amount the chain computes from hours, days or counts is whole yen where it is computed:
// pay half up (away from zero below zero), the absence deduction with its fraction dropped.
struct WholeYenCase {
    const char* name;
    double hours; // or days, or a count
    double price; // the wage or the unit price
    float coefficient;
    double pay;       // the time pay at the coefficient
    double deduction; // hours x price as the absence deduction
    double countPay;  // days or a count x price as holiday or call-out pay
};

TEST(SalaryChain, TimePayIsWholeYenWhereItIsComputed)
{
    const WholeYenCase cases[] = {
        {"OvertimeHalfGoesUp", 10, 1313, 1.25f, 16413, 13130, 13130},          // 16,412.5
        {"QuarterBelowHalfDropped", 3, 1313, 1.25f, 4924, 3939, 3939},         // 4,923.75
        {"LateNightQuarterDropped", 1, 1313, 0.25f, 328, 1313, 1313},          // 328.25
        {"SixtyHoursHalfGoesUp", 1, 1313, 1.5f, 1970, 1313, 1313},             // 1,969.5
        // 656.5: deducted 656, paid 657 as half a day or half a call-out.
        {"HalfAnHourAbsent", 0.5, 1313, 1.0f, 657, 656, 657},
        {"NegativeHalfAwayFromZero", -1, 1, 0.5f, -1, -1, -1},                 // -0.5; -1 x 1 whole
        {"NegativeAbsenceTowardZero", -0.5, 1313, 1.0f, -657, -656, -657},     // -656.5
        // 0.57 x 1,250 is 712.5, which the double product holds as 712.4999999999999.
        {"BinaryNoiseBelowTheHalf", 0.57, 1250, 1.0f, 713, 712, 713},
        // 1.14 x 1,250 is 1,425, held as 1,424.9999999999998: nothing to drop.
        {"BinaryNoiseBelowAWholeYen", 1.14, 1250, 1.0f, 1425, 1425, 1425},
        // The coefficient 1.15 as its single shows it: 15,099.5 to 15,100, where the single's
        // binary value (1.1499999762) would give 15,099.49969.
        {"CoefficientAsItsCaptionShows", 10, 1313, 1.15f, 15100, 13130, 13130},
        {"ZeroHours", 0, 1313, 1.25f, 0, 0, 0},
    };
    for (const WholeYenCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(salary::wholeYenPay(c.hours, c.price, c.coefficient), c.pay);
        EXPECT_EQ(salary::wholeYenDeduction(c.hours, c.price), c.deduction);

        StatementInput in = computedPremium();
        in.wage = c.price;
        in.premiumRates = {c.coefficient, c.coefficient, c.coefficient, c.coefficient, c.coefficient, c.coefficient};
        in.timeHours = {c.hours, c.hours, c.hours, c.hours, c.hours, c.hours};
        in.absenceHours = c.hours;
        in.holidayDays = c.hours;
        in.holidayUnitPrice = c.price;
        in.callOutCount = c.hours;
        in.callOutUnitPrice = c.price;
        const StatementResult r = salary::calculate_data(in);
        ASSERT_TRUE(r.complete());
        for (double pay : r.timePay)
            EXPECT_EQ(pay, c.pay);
        EXPECT_EQ(r.absenceDeduction, c.deduction);
        EXPECT_EQ(salary::wholeYenPay(c.hours, c.price), c.countPay);
        EXPECT_EQ(r.holidayPay, c.countPay);
        EXPECT_EQ(r.callOutPay, c.countPay);
        // The gross pay is the sum of the amounts as shown.
        EXPECT_EQ(r.grossPay, 6 * c.pay + 2 * c.countPay - c.deduction);
    }
}

TEST(SalaryChain, HourlyBasicPayIsWholeYen)
{
    EXPECT_EQ(salary::hourlyBasicPay(80.5, 1313), 105697); // 105,696.5
    EXPECT_EQ(salary::hourlyBasicPay(90.5, 1313), 118827); // 118,826.5
    EXPECT_EQ(salary::hourlyBasicPay(0.57, 1250), 713);    // 712.5 held below the half
    EXPECT_EQ(salary::hourlyBasicPay(120, 1000), 120000);
    EXPECT_EQ(salary::hourlyBasicPay(-0.5, 1), -1);
    // A basic pay stored while it kept its fraction is read as the pay that was made.
    EXPECT_EQ(salary::storedHourlyBasicPay(118826.5), 118827);
    EXPECT_EQ(salary::storedHourlyBasicPay(105696.25), 105696);
    EXPECT_EQ(salary::storedHourlyBasicPay(118827), 118827);
}

TEST(SalaryChain, ShownItemsAddUpToTheGrossPay)
{
    // 10 h at 1.25, 1 h at 0.25 and 1 h at 1.5 on a wage of 1,313, on 220,000: the items show
    // 16,413 + 328 + 1,970, and the gross pay is their sum, 238,711.
    StatementInput in = computedPremium();
    in.premiumRates = {1.25f, 1.35f, 0.25f, 1.6f, 1.5f, 1.75f};
    in.basicPay = 220000;
    in.wage = 1313;
    in.timeHours = {10, 0, 1, 0, 1, 0};
    in.absenceHours = 0.5;
    const StatementResult r = salary::calculate_data(in);
    ASSERT_TRUE(r.complete());
    EXPECT_EQ(r.timePay[0], 16413);
    EXPECT_EQ(r.timePay[2], 328);
    EXPECT_EQ(r.timePay[4], 1970);
    EXPECT_EQ(r.absenceDeduction, 656);
    EXPECT_EQ(r.grossPay, 220000 + 16413 + 328 + 1970 - 656);
    // The premium base and the tax work from the same whole yen.
    EXPECT_EQ(r.employmentInsurance, 714); // 238,055 x 0.003 = 714.165
}

TEST(SalaryChain, ATimeAmountBeyondAnyYenStopsTheChain)
{
    StatementInput in = computedPremium();
    in.wage = 1e14;
    in.timeHours = {999.99, 0, 0, 0, 0, 0};
    EXPECT_EQ(salary::calculate_data(in).steps, 0);
    in.timeHours = {0, 0, 0, 0, 0, 0};
    in.absenceHours = std::numeric_limits<double>::infinity();
    EXPECT_EQ(salary::calculate_data(in).steps, 1);
}

TEST(SalaryChain, AnAllowanceCellThatIsNoNumberStopsBeforeGrossPay)
{
    StatementInput in = computedPremium();
    in.otherAllowances[0] = QStringLiteral("abc");
    const StatementResult r = salary::calculate_data(in);
    EXPECT_EQ(r.steps, 2);
    EXPECT_FALSE(r.complete());
}

TEST(SalaryChain, APremiumBaseBeyondThirtyTwoBitsStopsTheChain)
{
    StatementInput in = computedPremium();
    in.wage = 999999;
    in.timeHours = {999.99, 999.99, 0, 0, 0, 0};
    const StatementResult r = salary::calculate_data(in);
    EXPECT_EQ(r.steps, 5);
    EXPECT_GT(r.grossPay, 2147483647.0);
}

struct PremiumCase {
    const char* name;
    const char* sw;
    qint32 amount;
    double typed;
    double rate;
    qint32 expected;
};

TEST(EmploymentInsurance, RoundsHalfUpOnTheSinglePrecisionRate)
{
    const PremiumCase cases[] = {
        {"Computed", "1", 220000, 0, 0.003, 660},
        {"HalfYenUp", "1", 100500, 0, 0.003, 302},
        {"JustBelowHalfDown", "1", 100499, 0, 0.003, 301},
        {"FourPerMille", "1", 150000, 0, 0.004, 600},
        // The workers' 5.5 per thousand, a rate of four decimals.
        {"FivePointFivePerMille", "1", 300000, 0, 0.0055, 1650},
        {"FivePointFivePerMilleHalfYenUp", "1", 301000, 0, 0.0055, 1656},
        {"FivePointFivePerMilleJustBelowHalf", "1", 300999, 0, 0.0055, 1655},
        {"NegativeBaseKeepsItsSign", "1", -100500, 0, 0.003, -302},
        // 17,333,833 x 0.003 is 52,001.499; the single-precision rate adds 0.00045, which the
        // four-decimal step turns into a half, and the half goes to the even 52,002.
        {"RateHeldInSinglePrecision", "1", 17333833, 0, 0.003, 52002},
        {"TypedKept", "0", 220000, 1234, 0.003, 1234},
        {"TypedHalfToEven", "0", 220000, 1234.5, 0.003, 1234},
        {"TypedHalfToEvenUp", "", 220000, 1235.5, 0.003, 1236},
    };
    for (const PremiumCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<qint32> premium = salary::CalculateKoyohoken(QString::fromLatin1(c.sw), c.amount, c.typed,
                                                                         salary::toSingle(c.rate));
        ASSERT_TRUE(premium.has_value());
        EXPECT_EQ(*premium, c.expected);
    }
}

struct TaxCase {
    const char* name;
    double x;
    qint32 dependants;
    const char* payMonth;
    qint32 expected;
};

TEST(WithholdingTax, BracketsRatesAndTensFromTheTables)
{
    const TaxCase cases[] = {
        {"AtThresholdNoTax", 87000, 0, "202004", 0},
        {"JustAboveThreshold", 87001, 0, "202004", 60},
        {"FortyPercentBracketRoundsUp", 135416, 0, "202004", 2530},
        {"TableB", 300000, 0, "202004", 8380},
        {"TableAUpToDecember2012", 300000, 0, "201212", 8210},
        {"TableBFromJanuary2013", 300000, 0, "201301", 8380},
        {"TwoDependants", 300000, 2, "202004", 5110},
        {"MillionNoDependants", 1000000, 0, "202004", 130990},
        {"LastBracketOfTableB", 4000000, 1, "201301", 1312580},
        {"NegativeIsZero", 100000, 5, "202004", 0},
        // An empty year gives a two-character month that sorts below 201212: table A.
        {"EmptyYearTakesTableA", 300000, 0, "12", 8210},
        // 90,000 x 0.05105 is exactly 4,594.5: the half goes to the even 4,594, so 4,590, where
        // rounding the half up would give 4,600.
        {"TieInTheRateStepGoesToEven", 195239, 0, "202004", 4590},
        // 163,295 x 0.1 - 8,125 is exactly 8,204.5: to the even 8,204, so 8,200.
        {"TieInTableA", 299946, 0, "201212", 8200},
        // Half a yen above the threshold is taxed: y = 1,166.5, 59.55 to 60.
        {"FractionalPayJustAboveThreshold", 87000.5, 0, "202004", 60},
    };
    for (const TaxCase& c : cases) {
        SCOPED_TRACE(c.name);
        salary::IncomeTaxInput in;
        in.taxSwitch = QStringLiteral("1");
        in.payAfterInsurance = c.x;
        in.dependants = c.dependants;
        in.payMonth = QString::fromLatin1(c.payMonth);
        const std::optional<qint32> tax = salary::calculate_syotoku(in);
        ASSERT_TRUE(tax.has_value());
        EXPECT_EQ(*tax, c.expected);
    }
}

TEST(WithholdingTax, EmploymentIncomeDeductionBrackets)
{
    const struct {
        double x;
        qint32 d;
    } cases[] = {{100000, 54167}, {135415, 54167}, {135416, 54167}, {140000, 56000}, {149999, 60000},
                 {300000, 105000}, {549999, 155000}, {600000, 160000}, {833333, 183334}, {999999, 191667}};
    for (const auto& c : cases)
        EXPECT_EQ(salary::employmentIncomeDeduction(c.x), c.d) << c.x;
}

TEST(WithholdingTax, TypedTaxIsKeptWhenNotComputed)
{
    for (const char* sw : {"0", "", "2"}) {
        salary::IncomeTaxInput in;
        in.taxSwitch = QString::fromLatin1(sw);
        in.typedTax = 12345;
        in.payAfterInsurance = 500000;
        EXPECT_EQ(salary::calculate_syotoku(in), 12345) << sw;
    }
}

TEST(WithholdingTax, PayBeyondThe32BitRangeGivesNoTax)
{
    salary::IncomeTaxInput in;
    in.taxSwitch = QStringLiteral("1");
    in.payAfterInsurance = 9e9;
    in.payMonth = QStringLiteral("202004");
    EXPECT_FALSE(salary::calculate_syotoku(in).has_value());
}

TEST(SalaryHelpers, CaptionsKindsAndWholeYen)
{
    EXPECT_EQ(salary::premiumCaption(1.25f), QStringLiteral("×1.25×時間数"));
    EXPECT_EQ(salary::premiumCaption(1.5f), QStringLiteral("×1.5×時間数"));
    EXPECT_EQ(salary::premiumCaption(salary::toSingle(1.35)), QStringLiteral("×1.35×時間数"));
    EXPECT_EQ(salary::premiumCaption(1.0f), QStringLiteral("×1×時間数"));
    // The caption and the time pay read a coefficient alike, as its seven significant digits:
    // 1.0078125 lies exactly half-way between 1.007812 and 1.007813 and goes to the even one.
    const struct {
        float coefficient;
        const char* caption;
        double pay; // 1,000 h x 1,000 yen x the coefficient as the caption shows it
    } readings[] = {
        {1.0078125f, "×1.007812×時間数", 1007812},
        {1.0234375f, "×1.023438×時間数", 1023438}, // a tie that goes up to the even digit
        {0.0078125f, "×0.0078125×時間数", 7813},   // 7,812.5: half a yen up
        {2.0f / 3.0f, "×0.6666667×時間数", 666667}, // 666,666.7
        {1.15f, "×1.15×時間数", 1150000},
    };
    for (const auto& r : readings) {
        SCOPED_TRACE(r.caption);
        EXPECT_EQ(salary::premiumCaption(r.coefficient), QString::fromUtf8(r.caption));
        EXPECT_EQ(salary::wholeYenPay(1000, 1000, r.coefficient), r.pay);
    }

    for (const char* k : {"3", "4", "5", "6"})
        EXPECT_TRUE(salary::isHourlyKind(QString::fromLatin1(k))) << k;
    for (const char* k : {"0", "1", "2", ""})
        EXPECT_FALSE(salary::isHourlyKind(QString::fromLatin1(k))) << k;

    EXPECT_EQ(salary::wholeTiesToEven(2.5), 2);
    EXPECT_EQ(salary::wholeTiesToEven(3.5), 4);
    EXPECT_EQ(salary::wholeTiesToEven(-2.5), -2);
    EXPECT_EQ(salary::wholeTiesToEven(0.1 + 0.2 + 1.2), 2); // 1.5 in decimal, to even
    EXPECT_EQ(salary::wholeTiesToEven(2147483647.4), 2147483647);
    EXPECT_FALSE(salary::wholeTiesToEven(2147483647.5).has_value());
}

TEST(StoredRow, NumbersArePlainDecimalText)
{
    EXPECT_EQ(salary::plainNumberText(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(salary::plainNumberText(0), QStringLiteral("0"));
    EXPECT_EQ(salary::plainNumberText(-1234), QStringLiteral("-1234"));
    EXPECT_EQ(salary::plainNumberText(1234567890123.0), QStringLiteral("1234567890123"));
    EXPECT_EQ(salary::plainNumberText(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(salary::plainNumberText(0.00001), QStringLiteral("0.00001"));
    EXPECT_EQ(salary::plainNumberText(10 * 1000 * static_cast<double>(1.35f)), QStringLiteral("13500.0002384186"));
}

TEST(StoredRow, SeventyThreeValuesInColumnOrder)
{
    salary::SalaryStatement s;
    s.cid = QStringLiteral("51");
    s.payMonth = QStringLiteral("202404");
    s.employeeCode = QStringLiteral("00001");
    s.employeeKind = QStringLiteral("3");
    s.hoursWorked = 120;
    s.basicPay = 120000;
    s.timeHours[0] = 7.5;
    s.timePay[0] = 9375;
    s.allowances[0] = {QStringLiteral("役職手当"), 12000};
    s.absenceHours = 2;
    s.hourlyWage = 1000;
    s.deductions[0] = {QStringLiteral("社宅"), 15000};
    for (int n = 2; n <= 5; ++n)
        s.deductions[n - 1].name = salary::defaultDeductionCaption(n);
    s.dependants = 2;
    s.yearEndAmount = -3000;
    s.careInsurance = QStringLiteral("1");
    const QStringList v = salary::meisaiValues(s);
    ASSERT_EQ(v.size(), 74);
    EXPECT_EQ(v.mid(1, 7), QStringList({"51", "202404", "00001", "1", "3", "120", "120000"}));
    EXPECT_EQ(v[19], QStringLiteral("7.5"));
    EXPECT_EQ(v[20], QStringLiteral("9375"));
    EXPECT_EQ(v[31], QStringLiteral("役職手当"));
    EXPECT_EQ(v[32], QStringLiteral("12000"));
    EXPECT_EQ(v[33], QString());
    EXPECT_EQ(v[34], QStringLiteral("0"));
    EXPECT_EQ(v[49], QStringLiteral("2"));
    EXPECT_EQ(v[51], QStringLiteral("1000"));
    EXPECT_EQ(v[57], QStringLiteral("社宅"));
    EXPECT_EQ(v[58], QStringLiteral("15000"));
    EXPECT_EQ(v[59], QStringLiteral("その他控除２"));
    EXPECT_EQ(v[65], QStringLiteral("その他控除５"));
    EXPECT_EQ(v[71], QStringLiteral("2"));
    EXPECT_EQ(v[72], QStringLiteral("-3000"));
    EXPECT_EQ(v[73], QStringLiteral("1"));
}

} // namespace

// A stored statement, a company's rates or an employee's master may hold any finite double. No
// such figure in any input of the chain may crash it or overflow: one the rounding to whole yen
// cannot take stops the chain before its premium (the later results stay unset), one that only
// enters later sums is carried as a double, and the tax refuses a pay it cannot count.
TEST(SalaryChain, ExtremeFiguresInAnyInputNeverOverflow)
{
    const double extremes[] = {1e300, -1e300, 1e17, -1e17, 9.3e18, std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::lowest(), 1e-300, -1e-300};
    using Set = void (*)(StatementInput&, double);
    struct Input {
        const char* name;
        Set set;
        bool entersGross; // a figure in gross pay: beyond whole yen it stops the chain
    };
    const Input inputs[] = {
        {"basicPay", [](StatementInput& in, double v) { in.basicPay = v; }, true},
        {"officerPay", [](StatementInput& in, double v) { in.officerPay = v; }, false},
        {"commuting", [](StatementInput& in, double v) { in.commuting = v; }, true},
        {"extraPay", [](StatementInput& in, double v) { in.extraPay = v; }, true},
        {"wage", [](StatementInput& in, double v) { in.wage = v; }, true},
        {"timeHours", [](StatementInput& in, double v) { in.timeHours[0] = v; }, true},
        {"premiumRate", [](StatementInput& in, double v) { in.premiumRates[5] = salary::toSingle(v); }, true},
        {"holidayUnitPrice", [](StatementInput& in, double v) { in.holidayUnitPrice = v; }, true},
        {"holidayDays", [](StatementInput& in, double v) { in.holidayDays = v; }, true},
        {"callOutCount", [](StatementInput& in, double v) { in.callOutCount = v; }, true},
        {"absenceHours", [](StatementInput& in, double v) { in.absenceHours = v; }, true},
        {"allowanceCell", [](StatementInput& in, double v) { in.otherAllowances[3] = QString::number(v, 'g', 17); },
         true},
        {"employmentInsuranceRate",
         [](StatementInput& in, double v) { in.employmentInsuranceRate = salary::toSingle(v); }, false},
        {"health", [](StatementInput& in, double v) { in.health = v; }, false},
        {"residentTax", [](StatementInput& in, double v) { in.residentTax = v; }, false},
        {"otherDeduction", [](StatementInput& in, double v) { in.otherDeductions[4] = v; }, false},
        {"yearEndAmount", [](StatementInput& in, double v) { in.yearEndAmount = v; }, false},
        {"typedPremium", [](StatementInput& in, double v) {
             in.employmentInsuranceSwitch = QStringLiteral("0");
             in.employmentInsurance = v;
         }, false},
    };
    for (const Input& input : inputs) {
        for (const double v : extremes) {
            SCOPED_TRACE(std::string(input.name) + " = " + std::to_string(v));
            StatementInput in = computedPremium();
            in.basicPay = 300000;
            in.wage = 1800;
            in.timeHours = {1, 1, 1, 1, 1, 1};
            in.holidayUnitPrice = 10000;
            in.holidayDays = 1;
            in.callOutUnitPrice = 3000;
            in.callOutCount = 1;
            in.incomeTaxSwitch = QStringLiteral("1");
            in.dependants = 2;
            input.set(in, v);
            const StatementResult r = salary::calculate_data(in);
            EXPECT_LE(r.steps, 11);
            if (std::fabs(v) < 1) {
                EXPECT_TRUE(r.complete());
            } else if (input.entersGross) {
                EXPECT_LT(r.steps, 6);
            }
        }
    }
    // The dependants at the ends of their 32 bits: the tax is counted or refused, never wrapped.
    for (const qint32 dependants : {std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min()}) {
        salary::IncomeTaxInput tax;
        tax.taxSwitch = QStringLiteral("1");
        tax.payAfterInsurance = 300000;
        tax.dependants = dependants;
        tax.payMonth = QStringLiteral("202004");
        EXPECT_FALSE(salary::calculate_syotoku(tax).has_value()) << dependants;
    }
    // The pay after insurance at every extreme: a tax, or none, never a wrapped one.
    for (const double v : extremes) {
        salary::IncomeTaxInput tax;
        tax.taxSwitch = QStringLiteral("1");
        tax.payAfterInsurance = v;
        tax.payMonth = QStringLiteral("202004");
        const std::optional<qint32> t = salary::calculate_syotoku(tax);
        if (std::fabs(v) >= 1e15)
            EXPECT_EQ(t, v < 0 ? std::optional<qint32>(0) : std::nullopt) << v;
        else
            EXPECT_EQ(t, 0) << v;
        tax.taxSwitch = QStringLiteral("0");
        tax.typedTax = v;
        EXPECT_EQ(salary::calculate_syotoku(tax), std::fabs(v) < 1 ? std::optional<qint32>(0) : std::nullopt) << v;
    }
}
