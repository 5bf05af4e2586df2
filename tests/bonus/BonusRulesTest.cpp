#include "bonus/BonusRules.h"
#include "bonus/BonusStatement.h"
#include "bonus/BonusTaxRateTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using bonus::BonusInput;
using bonus::BonusResult;
using bonus::BonusTaxInput;

// A bonus of the given total with health 10 % and pension 18.3 % computed, employment insurance
// computed at 0.3 % and the tax typed as 0, so that each case sets only what it is about.
BonusInput computedPremiums(double total)
{
    BonusInput in;
    in.total = total;
    in.premiumsComputed = true;
    in.careInsurance = QStringLiteral("0");
    in.rates = {10.0f, 11.64f, 18.3f};
    in.employmentInsuranceSwitch = QStringLiteral("1");
    in.employmentInsuranceRate = 0.003f;
    in.incomeTaxSwitch = QStringLiteral("0");
    in.payMonth = QStringLiteral("202406");
    return in;
}

struct HalfPremiumCase {
    const char* name;
    float rate;
    qint32 standard;
    qint32 premium;
};

TEST(BonusPremiums, EmployeeHalfDropsAnExactHalfYenAndRaisesFiftyOneSen)
{
    const std::vector<HalfPremiumCase> cases{
        {"HealthTenPercent", 10.0f, 123000, 6150},           // 6,149.99
        {"PensionSinglePrecisionRate", 18.3f, 123000, 11254}, // 11,254.49
        {"ExactHalfGoesDown", 9.15f, 1002000, 45841},         // half 45,841.50
        {"FiftyOneSenGoesUp", 9.102f, 1000, 46},              // half 45.51
        {"RoundThousandIsExact", 10.0f, 1000, 50},            // 49.99
        {"ZeroRateGivesZero", 0.0f, 500000, 0},
        {"NegativeBaseMirrorsTheMagnitude", 10.0f, -123000, -6150},
        {"NegativeBaseRoundsTheMagnitudeUp", 18.3f, -123000, -11255}, // |−11,254.5095|
    };
    for (const HalfPremiumCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bonus::employeeHalfPremium(c.rate, c.standard), c.premium);
    }
}

TEST(BonusPremiums, StandardBonusTruncatesTowardZeroWithoutALimit)
{
    const std::vector<std::pair<double, qint32>> cases{
        {123456, 123000}, {999, 0}, {1000, 1000}, {9999999, 9999000}, {-123456, -123000}, {-999, 0}, {0, 0},
    };
    for (const auto& [total, standard] : cases) {
        SCOPED_TRACE(total);
        EXPECT_EQ(bonus::standardBonus(total), standard);
    }
}

TEST(BonusPremiums, ComputedWhenTheStartingPremiumsAddUpAboveZero)
{
    EXPECT_TRUE(bonus::premiumsComputed(9800, 0));
    EXPECT_TRUE(bonus::premiumsComputed(0, 18300));
    EXPECT_FALSE(bonus::premiumsComputed(0, 0));
    EXPECT_FALSE(bonus::premiumsComputed(-100, 100));
}

struct ChainCase {
    const char* name;
    BonusInput in;
    double health;
    double pension;
    qint32 employmentInsurance;
    double afterInsurance;
    qint32 incomeTax;
    double net;
};

TEST(BonusChain, EveryAmountFollowsTheEightSteps)
{
    std::vector<ChainCase> cases;
    {
        // Premiums on 123,000; employment insurance on the whole 123,456 (369 on 123,000).
        BonusInput in = computedPremiums(123456);
        cases.push_back({"PremiumsOnTheStandardBonus", in, 6150, 11254, 370, 105682, 0, 105682});
    }
    {
        // No previous month: the bonus after insurance itself picks the 4.084 % band of table B.
        BonusInput in = computedPremiums(123456);
        in.incomeTaxSwitch = QStringLiteral("1");
        cases.push_back({"TaxAtTheRateOfTheBonusItself", in, 6150, 11254, 370, 105682, 4316, 123456 - 17774 - 4316});
    }
    {
        BonusInput in = computedPremiums(123456);
        in.careInsurance = QStringLiteral("1");
        cases.push_back({"CareCategoryTwoTakesTheSecondHealthRate", in, 7159, 11254, 370, 123456 - 18783, 0,
                         123456 - 18783});
    }
    {
        // Premiums not computed: the fields keep what they hold and still count.
        BonusInput in = computedPremiums(123456);
        in.premiumsComputed = false;
        in.health = 5000;
        in.pension = 9000;
        cases.push_back({"KeptPremiumsEnterTheTotal", in, 5000, 9000, 370, 123456 - 14370, 0, 123456 - 14370});
    }
    {
        BonusInput in = computedPremiums(300000);
        in.employmentInsuranceSwitch = QStringLiteral("0");
        in.employmentInsurance = 1234;
        in.incomeTaxSwitch = QStringLiteral("0");
        in.incomeTax = 12345;
        in.otherDeductions = {1000, 2000};
        cases.push_back({"TypedPremiumAndTaxStay", in, 15000, 27450, 1234, 300000 - 43684, 12345,
                         300000 - (43684 + 12345 + 3000)});
    }
    {
        // Other deductions above the bonus: the net payment is shown negative.
        BonusInput in;
        in.total = 10000;
        in.otherDeductions = {20000, 10000};
        cases.push_back({"NegativeNetIsNotRefused", in, 0, 0, 0, 10000, 0, -20000});
    }
    {
        // A negative bonus (a correction): every premium takes the sign, the tax finds no band.
        BonusInput in = computedPremiums(-123456);
        in.incomeTaxSwitch = QStringLiteral("1");
        cases.push_back({"NegativeBonus", in, -6150, -11255, -370, -123456 + 17775, 0, -123456 + 17775});
    }
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BonusResult r = bonus::calc_syoyo(c.in);
        ASSERT_TRUE(r.complete());
        EXPECT_EQ(r.health, c.health);
        EXPECT_EQ(r.pension, c.pension);
        EXPECT_EQ(r.employmentInsurance, c.employmentInsurance);
        EXPECT_EQ(r.socialInsurance, c.health + c.pension + c.employmentInsurance);
        EXPECT_EQ(r.afterInsurance, c.afterInsurance);
        EXPECT_EQ(r.incomeTax, c.incomeTax);
        EXPECT_EQ(r.deductionsTotal, c.in.total - c.net);
        EXPECT_EQ(r.netPay, c.net);
    }
}

TEST(BonusChain, AStepBeyondTheRangeStopsTheChain)
{
    BonusInput in = computedPremiums(123456);
    in.rates.health = 3e30f; // a company rate no premium can hold
    const BonusResult r = bonus::calc_syoyo(in);
    EXPECT_FALSE(r.complete());
    EXPECT_EQ(r.steps, 1);
}

struct TaxCase {
    const char* name;
    const char* payMonth;
    qint32 dependants;
    std::optional<qint32> previous;
    double afterInsurance;
    qint32 tax;
};

TEST(BonusTax, RateByTableColumnAndBand)
{
    const std::vector<TaxCase> cases{
        {"BelowTheFirstBound", "202406", 0, 67999, 100000, 0},
        {"FirstBoundInclusiveA", "201212", 0, 68000, 100000, 2000},
        {"FirstBoundInclusiveB", "201301", 0, 68000, 100000, 2042},
        {"StillTheFirstBand", "201212", 0, 78999, 100000, 2000},
        {"SecondBandA", "201212", 0, 79000, 100000, 4000},
        {"SecondBandB", "202406", 0, 79000, 100000, 4084},
        {"MonthOfOneDigitTakesTableB", "20131", 0, 68000, 100000, 2042},
        {"TableBExample", "202406", 0, 300000, 412345, 33680}, // 33,680.34
        {"HalfToEvenDown", "201212", 0, 70000, 125, 2},        // 2.5
        {"HalfToEvenUp", "201212", 0, 70000, 75, 2},           // 1.5
        {"DependantsSelectTheirColumn", "202406", 2, 133000, 100000, 2042},
        {"SixDependantsOwnColumn", "202406", 6, 274999, 100000, 0},
        {"NineDependantsTakeTheLastColumn", "202406", 9, 307999, 100000, 0},
        {"NineDependantsLastColumnBound", "202406", 9, 308000, 100000, 2042},
        {"NegativeDependantsTakeTheLastColumn", "202406", -1, 308000, 100000, 2042},
        {"TopRowOfTableB", "202406", 7, 2000000, 1000000, 408400},
        {"TopRowOfTableA", "201212", 0, 2000000, 1000000, 380000},
        {"NoPreviousMonthBelowTheBands", "202406", 0, std::nullopt, 60000, 0},
        {"NoPreviousMonthUsesTheBonus", "202406", 0, std::nullopt, 500000, 81680}, // 16.336 %
        {"FailedLookupGivesZero", "202406", 0, 0, 500000, 0},
    };
    for (const TaxCase& c : cases) {
        SCOPED_TRACE(c.name);
        BonusTaxInput in;
        in.taxSwitch = QStringLiteral("1");
        in.payMonth = QString::fromLatin1(c.payMonth);
        in.dependants = c.dependants;
        in.previousMonthAmount = c.previous;
        in.afterInsurance = c.afterInsurance;
        EXPECT_EQ(bonus::get_syoyo_tax(in), c.tax);
    }
}

TEST(BonusTax, ATypedTaxStaysWhateverTheTablesSay)
{
    BonusTaxInput in;
    in.taxSwitch = QStringLiteral("0");
    in.previousMonthAmount = 2000000;
    in.afterInsurance = 1000000;
    in.payMonth = QStringLiteral("202406");
    in.typedTax = 12345;
    EXPECT_EQ(bonus::get_syoyo_tax(in), 12345);
    in.typedTax = 0;
    EXPECT_EQ(bonus::get_syoyo_tax(in), 0);
    in.taxSwitch = QString();
    in.typedTax = 100.5;
    EXPECT_EQ(bonus::get_syoyo_tax(in), 100);
}

TEST(BonusTax, EveryColumnOfBothTablesRisesAndTheRatesAreTheDecimalOnes)
{
    for (const bonus::BonusTaxRateTable table : {bonus::bonusTaxRateTableA(), bonus::bonusTaxRateTableB()}) {
        for (size_t row = 1; row < table.size(); ++row) {
            EXPECT_GT(table[row].thousandthsOfPercent, table[row - 1].thousandthsOfPercent);
            for (int col = 0; col < bonus::kDependantColumns; ++col)
                EXPECT_GT(table[row].bounds[col], table[row - 1].bounds[col]) << row << " " << col;
        }
        for (const bonus::BonusTaxRate& r : table) {
            for (int col = 1; col < bonus::kDependantColumns; ++col)
                EXPECT_GE(r.bounds[col], r.bounds[col - 1]);
        }
    }
    EXPECT_EQ(bonus::bonusTaxRateTableA().size(), 18u);
    EXPECT_EQ(bonus::bonusTaxRateTableB().size(), 19u);
    EXPECT_EQ(bonus::bonusTaxRate(bonus::bonusTaxRateTableB(), 0, 68000), 0.02042);
    EXPECT_EQ(bonus::bonusTaxRate(bonus::bonusTaxRateTableB(), 0, 300000), 0.08168);
    EXPECT_EQ(bonus::bonusTaxRate(bonus::bonusTaxRateTableA(), 3, 1012000), 0.30);
}

TEST(BonusPreviousMonth, JanuaryReadsDecemberOfTheYearBefore)
{
    const std::vector<std::tuple<const char*, const char*, const char*>> cases{
        {"2021", "01", "202012"}, {"2000", "01", "199912"}, {"2024", "05", "202404"},
        {"2024", "12", "202411"}, {"2024", "10", "202409"},
    };
    for (const auto& [year, month, previous] : cases) {
        SCOPED_TRACE(month);
        EXPECT_EQ(bonus::previousPayMonth(QString::fromLatin1(year), QString::fromLatin1(month)),
                  QString::fromLatin1(previous));
    }
}

TEST(BonusPreviousMonth, PayWithCommutingLessThePremiumsOnly)
{
    bonus::PreviousSalary s;
    s.payItems[0] = 250000; // KIHONKYU
    s.payItems[3] = 10000;  // TUKINTEATE: part of the amount
    s.payItems[10] = 9375.4; // TIMETEATE1, not rounded on the statement
    s.payItems[11] = 0.2;
    s.payItems[16] = 12000; // STEATE1
    s.absenceDeduction = 3000.1;
    s.health = 12000;
    s.pension = 22000;
    s.employmentInsurance = 835;
    // 278,375.5 rounds to 278,376 (halves to even), then less the three premiums.
    EXPECT_EQ(bonus::previousMonthAmount(s), 278376 - 34835);
    s.payItems[10] = 9374.4; // 278,374.5 goes to 278,374
    EXPECT_EQ(bonus::previousMonthAmount(s), 278374 - 34835);
}

// Stored amounts whose plain double sum lands off a half yen that the decimals they stand for
// make exactly: 2,524.5000445842743 stands for 2,524.50004458427, and the few trillionths it holds
// beyond that add up, in a plain double sum, to a figure past the half.
TEST(BonusPreviousMonth, StoredAmountsAddAsTheDecimalsTheyStandFor)
{
    static constexpr double kNoisy = 2524.5000445842743;
    struct Case {
        const char* name;
        std::vector<std::pair<int, double>> pay; // item index, stored amount
        double absence;
        std::array<double, 3> premiums; // health, pension, employment insurance
        qint32 expected;
    };
    const std::vector<Case> cases{
        // 2 x 2,524.50004458427 - 0.50008916854 is 5,048.5, to 5,048 (the doubles give 5,049).
        {"PayItemsMakeAnExactHalf", {{0, kNoisy}, {16, kNoisy}}, 0.50008916854, {}, 5048},
        // Twenty-five such items less 0.00111460675 are 63,112.5, to 63,112 (the doubles 63,113).
        {"EveryPayItemTakesPart",
         [] {
             std::vector<std::pair<int, double>> all;
             for (int k = 0; k < bonus::PreviousSalary::kPayItems; ++k)
                 all.emplace_back(k, kNoisy);
             return all;
         }(),
         0.00111460675, {}, 63112},
        // The second rounding: 5,997 less two such premiums and 0.49991083146 is 947.5, to 948
        // (the doubles give 947).
        {"PremiumsMakeAnExactHalf", {{0, 5997}}, 0, {kNoisy, kNoisy, 0.49991083146}, 948},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bonus::PreviousSalary s;
        for (const auto& [index, amount] : c.pay)
            s.payItems[static_cast<size_t>(index)] = amount;
        s.absenceDeduction = c.absence;
        s.health = c.premiums[0];
        s.pension = c.premiums[1];
        s.employmentInsurance = c.premiums[2];
        EXPECT_EQ(bonus::previousMonthAmount(s), c.expected);
    }
}

TEST(BonusRow, SeventyThreeValuesWithOnlyTheBonusColumnsFilled)
{
    bonus::BonusStatement b;
    b.cid = QStringLiteral("51");
    b.payMonth = QStringLiteral("202406");
    b.employeeCode = QStringLiteral("00001");
    b.employeeKind = QStringLiteral("1");
    b.total = 500000;
    b.health = 25000;
    b.pension = 45750;
    b.employmentInsurance = 1500;
    b.incomeTax = 41000;
    b.deductions = {{{QStringLiteral("財形"), 10000}, {QStringLiteral("その他控除２"), 0}}};
    b.dependants = 2;
    b.careInsurance = QStringLiteral("1");
    const QStringList v = bonus::meisaiValues(b);
    ASSERT_EQ(v.size(), 74);
    QStringList expected(74, QStringLiteral("0"));
    expected[0] = QString();
    expected[1] = QStringLiteral("51");
    expected[2] = QStringLiteral("202406");
    expected[3] = QStringLiteral("00001");
    expected[4] = QStringLiteral("2");
    expected[5] = QStringLiteral("1");
    expected[7] = QStringLiteral("500000");
    for (int name = 31; name <= 47; name += 2)
        expected[name] = QString();
    expected[52] = QStringLiteral("25000");
    expected[53] = QStringLiteral("45750");
    expected[54] = QStringLiteral("1500");
    expected[55] = QStringLiteral("41000");
    expected[57] = QStringLiteral("財形");
    expected[58] = QStringLiteral("10000");
    expected[59] = QStringLiteral("その他控除２");
    for (int name = 61; name <= 65; name += 2)
        expected[name] = QString();
    expected[71] = QStringLiteral("2");
    expected[73] = QStringLiteral("1");
    EXPECT_EQ(v, expected);
}

} // namespace

// A stored bonus, the company's rates or the previous month's statement may hold any finite
// double. No such figure may crash the chain or overflow: a total the premium base or the
// rounding cannot take stops the chain, a rate beyond every premium stops it at the premiums, and
// the figures that only enter the last sums are carried as doubles.
TEST(BonusChain, ExtremeFiguresInAnyInputNeverOverflow)
{
    const double extremes[] = {1e300, -1e300, 1e17, -1e17, 9.3e18, std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::lowest(), 1e-300, -1e-300};
    using Set = void (*)(BonusInput&, double);
    struct Input {
        const char* name;
        Set set;
        int reached; // the steps done for a figure beyond whole yen (8: the chain goes on to the end)
    };
    const Input inputs[] = {
        {"total", [](BonusInput& in, double v) { in.total = v; }, 0},
        {"healthRate", [](BonusInput& in, double v) { in.rates.health = static_cast<float>(v); }, 1},
        {"pensionRate", [](BonusInput& in, double v) { in.rates.pension = static_cast<float>(v); }, 1},
        {"employmentRate", [](BonusInput& in, double v) { in.employmentInsuranceRate = static_cast<float>(v); }, 2},
        {"keptHealth", [](BonusInput& in, double v) {
             in.premiumsComputed = false;
             in.health = v;
         }, 8},
        {"typedPremium", [](BonusInput& in, double v) {
             in.employmentInsuranceSwitch = QStringLiteral("0");
             in.employmentInsurance = v;
         }, 2},
        {"typedTax", [](BonusInput& in, double v) { in.incomeTax = v; }, 5},
        {"otherDeduction", [](BonusInput& in, double v) { in.otherDeductions[1] = v; }, 8},
    };
    for (const Input& input : inputs) {
        for (const double v : extremes) {
            SCOPED_TRACE(std::string(input.name) + " = " + std::to_string(v));
            BonusInput in = computedPremiums(500000);
            input.set(in, v);
            const BonusResult r = bonus::calc_syoyo(in);
            // A figure below a yen is an ordinary one: all eight steps. Every other extreme is
            // 10^17 or more: the chain stops at the step that cannot take it, or goes on to the
            // end where the figure only enters the last sums.
            EXPECT_EQ(r.steps, std::fabs(v) < 1 ? 8 : input.reached);
        }
    }
    // The income tax at the ends: a previous month's amount and dependants at either end of 32
    // bits, and pay after insurance the rounding cannot take.
    for (const qint32 edge : {std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min()}) {
        BonusTaxInput tax;
        tax.taxSwitch = QStringLiteral("1");
        tax.afterInsurance = 500000;
        tax.dependants = edge;
        tax.previousMonthAmount = edge;
        tax.payMonth = QStringLiteral("202406");
        EXPECT_TRUE(bonus::get_syoyo_tax(tax).has_value()) << edge;
    }
    for (const double v : extremes) {
        BonusTaxInput tax;
        tax.taxSwitch = QStringLiteral("1");
        tax.afterInsurance = v;
        tax.payMonth = QStringLiteral("202406");
        EXPECT_EQ(bonus::get_syoyo_tax(tax).has_value(), std::fabs(v) < 1e9) << v;
    }
    // The previous month's statement at the extremes gives no amount, never a wrapped one.
    for (const double v : extremes) {
        bonus::PreviousSalary s;
        s.payItems[0] = 300000;
        s.payItems[24] = v;
        EXPECT_EQ(bonus::previousMonthAmount(s).has_value(), std::fabs(v) < 1) << v;
        bonus::PreviousSalary p;
        p.payItems[0] = 300000;
        p.pension = v;
        EXPECT_EQ(bonus::previousMonthAmount(p).has_value(), std::fabs(v) < 1) << v;
    }
}
