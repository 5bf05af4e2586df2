#include "year_end/YearEndRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace year_end;
using common::ExactDecimal;

namespace year_end {
// Amounts in failure messages, as decimal yen.
void PrintTo(Amount a, std::ostream* os)
{
    *os << decimalText(a).toStdString();
}
} // namespace year_end

namespace {

// An adjusted year with the given pay total in the salary row and nothing else declared.
Figures withPay(qint64 pay, qint64 tax = 0)
{
    Figures f;
    f.salary = {pay, tax};
    calc_kyuyo_syotoku(f);
    return f;
}

qint64 yen(const Figures& f, Kojyo k)
{
    const Amount a = f.kojyo[static_cast<size_t>(k)];
    EXPECT_TRUE(a.isWhole()) << "field " << k << " holds a fraction";
    return a.truncatedYen();
}

void put(Figures& f, Kojyo k, qint64 value)
{
    f.kojyo[static_cast<size_t>(k)] = Amount::yen(value);
}

struct PayCase {
    const char* name;
    qint64 pay;
    qint64 step;
    qint64 afterDeduction;
};

} // namespace

// The employment-income deduction: table steps and bands, with the edges of every band.
TEST(EmploymentIncomeDeduction, StepsAndBands)
{
    const PayCase cases[] = {
        {"BelowTheMinimumGivesNothing", 550999, 550999, 0},
        {"FirstYenAboveTheMinimum", 551000, 551000, 1000},
        {"LastYenOfTheFlatDeduction", 1618999, 1618999, 1068999},
        {"ThousandBelow1620000TakenAs1619000", 1619999, 1619000, 1069000},
        {"StepOf2000", 1623999, 1622000, 1072000},
        {"FirstStepOf2000", 1621999, 1620000, 1070000},
        {"StepOf4000", 1627999, 1624000, 1074000},
        {"SixtyPercentBand", 1799999, 1796000, 1177600},
        {"SeventyPercentBandStart", 1800000, 1800000, 1180000},
        // 0.7 x 2,624,000 is 1,836,799.99... in binary floating point: no yen may be lost.
        {"SeventyPercentExactProduct", 2627999, 2624000, 1756800},
        {"EightyPercentBand", 3600000, 3600000, 2440000},
        {"LastStepOf4000", 6599999, 6596000, 4836800},
        {"NinetyPercentBandStart", 6600000, 6600000, 4840000},
        {"NinetyPercentRoundedDown", 6600001, 6600001, 4840000},
        {"NinetyPercentNineTenthsRoundedDown", 6600009, 6600009, 4840008},
        {"DeductionReachesItsCap", 8500000, 8500000, 6550000},
        {"CappedDeduction", 20000000, 20000000, 18050000},
        {"NoPay", 0, 0, 0},
        {"AbsenceAboveThePay", -5000, -5000, 0},
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(employmentTableStep(c.pay), c.step);
        EXPECT_EQ(payAfterEmploymentDeduction(c.pay), c.afterDeduction);
        EXPECT_EQ(yen(withPay(c.pay), PayAfterDeduction), c.afterDeduction);
    }
}

// Every step of the 0.7 band against the exact product 7 x A / 10.
TEST(EmploymentIncomeDeduction, SeventyPercentBandLosesNoYenOnAnyStep)
{
    for (qint64 a = 1800000; a < 3600000; a += 4000)
        ASSERT_EQ(payAfterEmploymentDeduction(a), a / 10 * 7 - 80000) << a;
}

TEST(EmploymentIncomeDeduction, TotalsRowAddsTheThreeRowsWhateverTheOption)
{
    Figures f;
    f.salary = {3000000, 60000};
    f.bonus = {1000000, 40000};
    f.previous = {1200000, 20000};
    f.adjust = false;
    put(f, PayAfterDeduction, 777);
    calc_kyuyo_syotoku(f);
    EXPECT_EQ(f.total.pay, 5200000);
    EXPECT_EQ(f.total.tax, 120000);
    EXPECT_EQ(yen(f, PayAfterDeduction), 777) << "not adjusted: the totals step leaves field 5";
    calculate_data(f);
    EXPECT_EQ(yen(f, PayAfterDeduction), 0) << "and the calculation clears it";
}

// The adjustment deduction: (pay - 8,500,000) x 0.1 with halves to even, 150,000 above 10,000,000.
TEST(IncomeAdjustmentDeduction, TiesGoToEvenAndTheCapHolds)
{
    struct Case {
        const char* name;
        qint64 pay;
        bool ticked;
        qint64 expected;
    };
    const Case cases[] = {
        {"AtTheThreshold", 8500000, true, 0},
        {"HalfRoundsDownToEven", 8500005, true, 0},
        {"OneAndAHalfRoundsUpToEven", 8500015, true, 2},
        {"TwoAndAHalfRoundsDownToEven", 8500025, true, 2},
        {"AboveAHalf", 8500006, true, 1},
        {"Middle", 9000000, true, 50000},
        {"AtTenMillion", 10000000, true, 150000},
        {"AboveTenMillion", 12000000, true, 150000},
        {"NotTicked", 12000000, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figures f = withPay(c.pay);
        f.incomeAdjustmentApplies = c.ticked;
        EXPECT_EQ(calc_tyousei_kojyo(f), c.expected);
    }
}

// The spouse deduction by the pay total (not income) and the spouse's income, every limit inclusive.
TEST(SpouseDeduction, TableEdges)
{
    struct Case {
        const char* name;
        qint64 pay;
        qint64 spouseIncome;
        bool elderly;
        qint64 expected;
    };
    const Case cases[] = {
        {"OrdinaryAtTheIncomeLimit", 9000000, 480000, false, 380000},
        {"OrdinaryElderly", 9000000, 480000, true, 480000},
        {"OrdinaryOneYenAbovePayLimit", 9000001, 480000, false, 260000},
        {"OrdinaryElderlySecondColumn", 9500000, 0, true, 320000},
        {"OrdinaryThirdColumn", 10000000, 0, false, 130000},
        {"OrdinaryElderlyThirdColumn", 10000000, 0, true, 160000},
        {"OrdinaryAboveTenMillion", 10000001, 0, true, 0},
        {"SpecialFirstRow", 9000000, 480001, false, 380000},
        {"SpecialElderlyPlaysNoPart", 9000000, 480001, true, 380000},
        {"SpecialRowLimitInclusive", 9000000, 1000000, false, 360000},
        {"SpecialNextRow", 9000000, 1000001, false, 310000},
        {"SpecialSecondColumn", 9500000, 1150000, false, 140000},
        {"SpecialThirdColumn", 10000000, 1200000, false, 60000},
        {"SpecialLastRow", 9000000, 1330000, false, 30000},
        {"SpecialAboveTheTable", 9000000, 1330001, false, 0},
        {"SpecialAboveTenMillion", 10000001, 500000, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figures f = withPay(c.pay);
        f.spousePresent = true;
        f.elderlySpouse = c.elderly;
        put(f, SpouseIncome, c.spouseIncome);
        EXPECT_EQ(get_haigusya_kojyo(f), c.expected);
        f.spousePresent = false;
        EXPECT_EQ(get_haigusya_kojyo(f), 0) << "no spouse, no deduction";
    }
}

TEST(InsuranceDeductions, LifeSteps)
{
    struct Case {
        const char* name;
        qint64 premium;
        qint64 oldStep;
        qint64 newStep;
    };
    const Case cases[] = {
        {"Small", 20000, 20000, 20000},
        {"NewFirstStepEdge", 20001, 20001, 20000},
        {"OldFirstStepEdge", 25000, 25000, 22500},
        {"OldHalfDropsTheFraction", 25001, 25000, 22500},
        {"NewSecondStepEdge", 40000, 32500, 30000},
        {"NewQuarterDropsTheFraction", 40003, 32501, 30000},
        {"OldSecondStepEdge", 50000, 37500, 32500},
        {"NewThirdStepEdge", 80000, 45000, 40000},
        {"OldThirdStepEdge", 100000, 50000, 40000},
        {"AboveEveryStep", 120000, 50000, 40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(oldLifeStep(c.premium), c.oldStep);
        EXPECT_EQ(newLifeStep(c.premium), c.newStep);
    }
    EXPECT_EQ(combinedLife(40000, 25000), 40000);
    EXPECT_EQ(combinedLife(50000, 0), 50000) << "old contracts alone above the combined limit";
    EXPECT_EQ(combinedLife(10000, 20000), 30000);
}

TEST(InsuranceDeductions, LifeAndEarthquakeFields)
{
    struct Case {
        const char* name;
        qint64 oldLife, newLife, care, oldPension, newPension;
        qint64 life;
    };
    const Case lifeCases[] = {
        {"OldAndNewCombined", 60000, 30000, 0, 0, 0, 40000},
        {"OldAloneAboveTheLimit", 120000, 0, 0, 0, 0, 50000},
        {"ThreeKindsWithoutAnOverallCap", 60000, 0, 90000, 120000, 0, 130000},
        {"EveryKindAtItsMost", 120000, 0, 90000, 120000, 0, 140000},
        {"PensionOldAndNew", 0, 0, 0, 30000, 30000, 40000},
    };
    for (const Case& c : lifeCases) {
        SCOPED_TRACE(c.name);
        Figures f = withPay(5000000);
        put(f, OldLife, c.oldLife);
        put(f, NewLife, c.newLife);
        put(f, MedicalCare, c.care);
        put(f, OldPension, c.oldPension);
        put(f, NewPension, c.newPension);
        calculate_data(f);
        EXPECT_EQ(yen(f, LifeDeduction), c.life);
    }

    struct DamageCase {
        const char* name;
        qint64 longTerm, earthquake, deduction;
    };
    const DamageCase damageCases[] = {
        {"LongTermItself", 10000, 0, 10000},
        {"LongTermHalfPlus5000", 15001, 0, 12500},
        {"LongTermCap", 20001, 0, 15000},
        {"SumCappedAt50000", 20000, 45000, 50000},
        {"EarthquakeAtItsLimitAdded", 0, 50000, 50000},
        {"EarthquakeAboveTheLimitReplaces", 20000, 50001, 50000},
        {"BothSmall", 4000, 6000, 10000},
    };
    for (const DamageCase& c : damageCases) {
        SCOPED_TRACE(c.name);
        Figures f = withPay(5000000);
        put(f, OldLongTermDamage, c.longTerm);
        put(f, Earthquake, c.earthquake);
        calculate_data(f);
        EXPECT_EQ(yen(f, EarthquakeDeduction), c.deduction);
    }
}

// Field 12: the spouse amount, 380,000 a head (disabled persons counted again besides the
// dependants), the basic deduction and the additions of each kind.
TEST(PersonalDeductions, HeadsAndAdditions)
{
    struct Case {
        const char* name;
        std::array<qint64, 6> dependants;
        std::array<qint64, 3> disabled;
        bool singleParent, widow, student;
        qint64 expected;
    };
    const Case cases[] = {
        {"BasicOnly", {}, {}, false, false, false, 480000},
        {"DependantAlsoDisabledCountsTwice", {1, 0, 0, 0, 0, 0}, {1, 0, 0}, false, false, false,
         760000 + 480000 + 270000},
        {"SpecificDependant", {0, 1, 0, 0, 0, 0}, {}, false, false, false, 630000 + 480000},
        {"ElderlyParentLivingTogether", {0, 0, 1, 0, 0, 0}, {}, false, false, false, 580000 + 480000},
        {"OtherElderly", {0, 0, 0, 1, 0, 0}, {}, false, false, false, 480000 + 480000},
        {"UnderSixteenAndNonResidentNotCounted", {0, 0, 0, 0, 3, 2}, {}, false, false, false, 480000},
        {"SpeciallyDisabled", {}, {0, 1, 0}, false, false, false, 380000 + 400000 + 480000},
        {"SpeciallyDisabledLivingTogether", {}, {0, 0, 1}, false, false, false, 380000 + 750000 + 480000},
        {"StatusBoxes", {}, {}, true, true, true, 480000 + 350000 + 270000 + 270000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figures f = withPay(5000000);
        f.dependants = c.dependants;
        f.disabled = c.disabled;
        f.singleParent = c.singleParent;
        f.widow = c.widow;
        f.workingStudent = c.student;
        calculate_data(f);
        EXPECT_EQ(yen(f, PersonalDeductions), c.expected);
    }
    Figures f = withPay(5000000);
    f.spousePresent = true;
    calculate_data(f);
    EXPECT_EQ(yen(f, SpouseDeduction), 380000);
    EXPECT_EQ(yen(f, PersonalDeductions), 380000 + 480000) << "the spouse amount is part of field 12";
}

TEST(AnnualTax, BandEdges)
{
    struct Case {
        const char* name;
        qint64 taxable;
        qint64 tax;
    };
    const Case cases[] = {
        {"FivePercentTop", 1950000, 97500},
        {"TenPercentFirst", 1951000, 97600},
        {"TenPercentTop", 3300000, 232500},
        {"TwentyPercentFirst", 3301000, 232700},
        {"TwentyPercentTop", 6950000, 962500},
        {"TwentyThreePercentFirst", 6951000, 962730},
        {"TwentyThreePercentTop", 9000000, 1434000},
        {"ThirtyThreePercentTop", 18000000, 4404000},
        {"FortyPercentTop", 18050000, 4424000},
        {"BeyondTheBands", 18051000, 0},
        {"Negative", -1000, -50},
        {"Zero", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(computedTax(c.taxable), c.tax);
    }
}

// The 2.1 % surtax is kept with its decimals and the final tax is rounded down to the hundred
// from the exact product: in double precision 100,000 x 1.021 is 102,099.99...
TEST(AnnualTax, SurtaxAndRoundingToTheHundred)
{
    struct Case {
        const char* name;
        qint64 computed;
        qint64 credit;
        qint64 surtaxMilli;
        qint64 final;
    };
    const Case cases[] = {
        {"ExactHundredThousand", 100000, 0, 102100000, 102100},
        {"DecimalsKept", 61700, 0, 62995700, 62900},
        {"CreditSubtracted", 161700, 100000, 62995700, 62900},
        {"CreditLargerThanTheTax", 50000, 60000, 0, 0},
        {"CreditEqualToTheTax", 50000, 50000, 0, 0},
        {"SevenHundredThousand", 700000, 0, 714700000, 714700},
        {"NegativeComputedTax", -50, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Amount surtaxed = taxWithSurtax(c.computed, c.credit);
        EXPECT_EQ(surtaxed.milli, c.surtaxMilli);
        EXPECT_EQ(finalTax(surtaxed), c.final);
    }
    // Every hundred up to 3,000,000 against the exact product.
    for (qint64 base = 0; base <= 3000000; base += 100)
        ASSERT_EQ(finalTax(taxWithSurtax(base, 0)), base * 1021 / 100000 * 100) << base;
    EXPECT_DOUBLE_EQ(Amount{62995700}.toDouble(), 62995.7);
}

// The whole chain, worked through once: pay 5,000,000 and tax withheld 150,000.
TEST(Calculation, WorkedChain)
{
    Figures f = withPay(4000000, 100000);
    f.bonus = {1000000, 50000};
    calc_kyuyo_syotoku(f);
    put(f, SocialFromPay, 700000);
    put(f, OldLife, 60000);
    put(f, NewLife, 30000);
    put(f, Earthquake, 20000);
    f.dependants[0] = 1;
    f.spousePresent = true;
    put(f, SpouseIncome, 1000000);
    EXPECT_TRUE(calculate_data(f));
    EXPECT_EQ(yen(f, PayAfterDeduction), 3560000);  // 0.8 x 5,000,000 - 440,000
    EXPECT_EQ(yen(f, LifeDeduction), 40000);
    EXPECT_EQ(yen(f, EarthquakeDeduction), 20000);
    EXPECT_EQ(yen(f, SpouseDeduction), 360000);
    EXPECT_EQ(yen(f, PersonalDeductions), 360000 + 380000 + 480000);
    EXPECT_EQ(yen(f, TotalDeductions), 700000 + 40000 + 20000 + 1220000);
    EXPECT_EQ(yen(f, TaxableIncome), 1580000);
    EXPECT_EQ(yen(f, ComputedTax), 79000);
    EXPECT_EQ(f.kojyo[TaxAfterCredit].milli, 79000 * 1021); // 80,659.0
    EXPECT_EQ(yen(f, FinalTax), 80600);
    EXPECT_EQ(yen(f, Difference), 150000 - 80600);
    EXPECT_FALSE(beyondTaxBands(f));
}

TEST(Calculation, NegativeTaxableAmountGivesNoTax)
{
    // 1,500 yen more deductions than income: -1,000 to the thousand toward zero.
    Figures f = withPay(1000000, 30000);
    const qint64 after = yen(f, PayAfterDeduction); // 450,000
    put(f, SocialFromPay, after - 480000 + 1500);
    calculate_data(f);
    EXPECT_EQ(yen(f, TaxableIncome), -1000);
    EXPECT_EQ(yen(f, ComputedTax), -50);
    EXPECT_EQ(f.kojyo[TaxAfterCredit].milli, 0);
    EXPECT_EQ(yen(f, FinalTax), 0);
    EXPECT_EQ(yen(f, Difference), 30000) << "all withheld tax is refunded";
}

TEST(Calculation, AdjustmentDeductionLowersTheTaxableAmount)
{
    Figures f = withPay(9000000);
    calculate_data(f);
    const qint64 without = yen(f, TaxableIncome);
    f.incomeAdjustmentApplies = true;
    calculate_data(f);
    EXPECT_EQ(yen(f, TaxableIncome), without - 50000);
}

// Above the last band the bands give 0 and the whole withheld tax would come back: the figures
// mark the year as beyond the bands, so that it is not stored as adjusted.
TEST(Calculation, BeyondTheBandsIsMarked)
{
    Figures f = withPay(21000000, 3000000);
    calculate_data(f);
    EXPECT_EQ(yen(f, TaxableIncome), 21000000 - 1950000 - 480000);
    EXPECT_EQ(yen(f, ComputedTax), 0);
    EXPECT_TRUE(beyondTaxBands(f));
    f.adjust = false;
    calculate_data(f);
    EXPECT_FALSE(beyondTaxBands(f)) << "a year not adjusted is no refusal";

    Figures edge = withPay(20480000);
    calculate_data(edge);
    EXPECT_EQ(yen(edge, TaxableIncome), 18050000);
    EXPECT_FALSE(beyondTaxBands(edge));
    EXPECT_EQ(yen(edge, ComputedTax), 4424000);
}

// "しない" clears field 5 and fields 7 to 19, its three inputs among them; the other inputs stay.
TEST(Calculation, NotAdjustedClearsItsFields)
{
    Figures f = withPay(5000000, 100000);
    for (int i = 0; i < KojyoCount; ++i)
        f.kojyo[static_cast<size_t>(i)] = Amount::yen(1000 + i);
    f.adjust = false;
    calculate_data(f);
    for (int i = 0; i < KojyoCount; ++i) {
        const bool cleared = i == PayAfterDeduction || (i >= SocialDeclared && i <= Difference);
        EXPECT_EQ(yen(f, static_cast<Kojyo>(i)), cleared ? 0 : 1000 + i) << "field " << i;
    }
}

// Year totals: commuting is not among the pay items the statements hand over, absence is
// subtracted, and December's year-end amount is not a column of the sum at all.
TEST(StatementTotals, SalaryAndBonusSums)
{
    const auto statement = [](bool bonus, std::vector<qint64> items, qint64 absence, qint64 social, qint64 tax) {
        StatementAmounts s;
        s.bonus = bonus;
        for (qint64 i : items)
            s.payItems.push_back(ExactDecimal::whole(i));
        s.absence = ExactDecimal::whole(absence);
        s.health = ExactDecimal::whole(social);
        s.pension = ExactDecimal::whole(social);
        s.employment = ExactDecimal::whole(1);
        s.tax = ExactDecimal::whole(tax);
        return s;
    };
    const std::vector<StatementAmounts> year{
        statement(false, {300000, 10000, 5000}, 0, 15000, 8000),
        statement(false, {300000, 10000}, 20000, 15000, 7000),
        statement(true, {500000}, 0, 25000, 20000),
    };
    const StatementTotals t = sumStatements(year);
    EXPECT_EQ(t.salary.pay, 315000 + 310000 - 20000);
    EXPECT_EQ(t.salary.tax, 15000);
    EXPECT_EQ(t.bonus.pay, 500000);
    EXPECT_EQ(t.bonus.tax, 20000);
    EXPECT_EQ(t.socialInsurance, 30001 + 30001 + 50001);

    const StatementTotals none = sumStatements({});
    EXPECT_EQ(none.salary.pay, 0);
    EXPECT_EQ(none.bonus.tax, 0);
    EXPECT_EQ(none.socialInsurance, 0);
}

TEST(StatementTotals, FractionsOfAYen)
{
    StatementAmounts a;
    a.payItems = {*ExactDecimal::fromDouble(100.25), *ExactDecimal::fromDouble(0.25)};
    a.health = *ExactDecimal::fromDouble(0.5);
    StatementAmounts b;
    b.bonus = true;
    b.health = *ExactDecimal::fromDouble(1.5);
    const StatementTotals t = sumStatements({a, b});
    EXPECT_EQ(t.salary.pay, 101) << "100.5 shown to the yen, a half away from zero";
    // Salary insurance 0.5 -> 0 (half to even), plus the bonus's 1.5 -> 1.5 -> 2.
    EXPECT_EQ(t.socialInsurance, 2);
}

// Holiday pay is hours x wage x a single-precision coefficient, so the stored amounts carry real
// digits far past the thousandth (2,722 x 4.75 h x 1.35 is stored as 17454.825308263302). Their
// exact sum over the year is 28,124,113.5012..., shown as 28,124,114; amounts taken to the
// thousandth first lose 0.0022 on the way and show 28,124,113.
TEST(StatementTotals, TimeAmountsKeepEveryDigitIntoTheYear)
{
    const double coefficient = double(1.35f);
    const double hours[12] = {4.75, 7.5, 3, 0.17, 2, 1.25, 4.75, 0.25, 0, 3, 0, 7.5};
    std::vector<StatementAmounts> year;
    for (int m = 0; m < 12; ++m) {
        StatementAmounts s;
        s.payItems.push_back(ExactDecimal::whole(m == 11 ? 2333217 : 2333212)); // KIHONKYU
        s.payItems.push_back(*ExactDecimal::fromDouble(2722 * hours[m] * coefficient)); // KYUJITUTEATE
        s.tax = ExactDecimal::whole(180000);
        year.push_back(s);
    }
    const StatementTotals t = sumStatements(year);
    EXPECT_EQ(t.salary.pay, 28124114);
    EXPECT_EQ(t.salary.tax, 12 * 180000);
}

TEST(Amounts, FromDoubleReadsTheDecimalTheDoubleStandsFor)
{
    EXPECT_EQ(Amount::fromDouble(0.1 + 0.2)->milli, 300);
    EXPECT_EQ(Amount::fromDouble(62995.7)->milli, 62995700);
    EXPECT_EQ(Amount::fromDouble(-1234.5)->milli, -1234500);
    EXPECT_EQ(Amount::fromDouble(99999999)->milli, 99999999000);
    EXPECT_FALSE(Amount::fromDouble(1e300).has_value());
    EXPECT_EQ(wholeYenHalfEven(Amount{100500}), 100);
    EXPECT_EQ(wholeYenHalfEven(Amount{101500}), 102);
    EXPECT_EQ(wholeYenHalfEven(Amount{-101500}), -102);
    EXPECT_EQ(wholeYenHalfAway(Amount{100500}), 101);
}

// A restored record may hold any finite figure in any column; the screen and the record read each
// amount and count below 10^15 (beyond, they read 0). At the ends of that range no step of the
// chain may overflow: counts of persons whose deductions no field can hold make the chain too
// large to compute; amounts at the ends are worked out exactly where the results still fit.
TEST(Calculation, FiguresAtTheEndsOfWhatTheRecordHoldsNeverOverflow)
{
    constexpr qint64 kBig = 999999999999999; // the largest whole figure the record reads
    struct Case {
        const char* name;
        std::array<qint64, 6> dependants;
        std::array<qint64, 3> disabled;
        bool computes;
    };
    const Case cases[] = {
        {"HugeDependants", {kBig, kBig, kBig, kBig, 0, 0}, {}, false},
        {"HugeDisabled", {}, {kBig, kBig, kBig}, false},
        {"NegativeHugeCounts", {-kBig, -kBig, -kBig, -kBig, 0, 0}, {-kBig, -kBig, -kBig}, false},
        {"CountsJustWithin", {1000000000, 0, 0, 0, 0, 0}, {}, true},
        {"UnderSixteenNotCounted", {0, 0, 0, 0, kBig, kBig}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figures f = withPay(5000000);
        f.dependants = c.dependants;
        f.disabled = c.disabled;
        EXPECT_EQ(calculate_data(f), c.computes);
    }
    {
        Figures f = withPay(5000000);
        f.dependants = {1000000000, 0, 0, 0, 0, 0};
        EXPECT_TRUE(calculate_data(f));
        EXPECT_EQ(yen(f, PersonalDeductions), 380000 * qint64(1000000000) + 480000);
        EXPECT_EQ(yen(f, FinalTax), 0);
    }

    // Pay, tax and every declared amount at either end: the totals are exact, and deductions of
    // three times the end are too large to compute.
    for (const qint64 end : {kBig, -kBig}) {
        SCOPED_TRACE(end);
        Figures f;
        f.salary = {end, end};
        f.bonus = {end, end};
        f.previous = {end, end};
        calc_kyuyo_syotoku(f);
        EXPECT_EQ(f.total.pay, 3 * end);
        for (int k : {SpouseIncome, OldPension, OldLongTermDamage, OldLife, Earthquake, SocialFromPay,
                      SocialDeclared, MutualAid, HousingCredit, NewLife, NewPension, MedicalCare})
            put(f, static_cast<Kojyo>(k), end);
        f.spousePresent = true;
        f.incomeAdjustmentApplies = true;
        EXPECT_FALSE(calculate_data(f));
        EXPECT_EQ(yen(f, TotalDeductions), 0);
        EXPECT_EQ(yen(f, Difference), 0);
        // The same figures read from doubles the record could hold.
        EXPECT_EQ(Amount::fromDouble(static_cast<double>(end))->truncatedYen(), end);
    }
}

// No amount field or stored column holds 10^15 yen. A result of the chain from the personal
// deductions (field 12) to the difference (field 19) that would reach it either way makes the
// amounts too large to compute. The personal deductions reached it from counts of persons in a
// restored record; the chain then stopped and left the earlier figures in fields 12 to 19, where
// a save could store them. Now those results are 0 and the rule says so; the housing-loan credit
// (field 16) is the user's and stays.
TEST(Calculation, AResultOfTenToTheFifteenYenIsTooLargeToCompute)
{
    constexpr qint64 kLimit = kLargestAmountYen;
    static_assert(kLimit == 1000000000000000);
    struct Case {
        const char* name;
        void (*setUp)(Figures&);
        bool computes;
    };
    const Case cases[] = {
        // 480,000 + 380,000 x 2,631,578,942 heads + 400,000 x 2 = 999,999,999,990,000.
        {"PersonalDeductionsJustBelow",
         [](Figures& f) {
             f.dependants[0] = 2631578939;
             f.disabled = {0, 2, 1};
         },
         true},
        // 480,000 + 380,000 x 2,631,578,944 heads + 400,000 x 2 = 10^15.
        {"PersonalDeductionsAtTheLimit",
         [](Figures& f) {
             f.dependants[0] = 2631578942;
             f.disabled = {0, 2, 0};
         },
         false},
        {"PersonalDeductionsFarBelowZero", [](Figures& f) { f.dependants[0] = -2631578949; }, false},
        // Field 13 adds the social insurance to the basic deduction of 480,000.
        {"TotalDeductionsJustBelow", [](Figures& f) { put(f, SocialFromPay, kLimit - 480001); }, true},
        {"TotalDeductionsAtTheLimit", [](Figures& f) { put(f, SocialFromPay, kLimit - 480000); }, false},
        // The same, with the pay after deduction to match, so that the taxable income stays near zero
        // and field 13 alone passes the limit.
        {"TotalDeductionsAloneAtTheLimit",
         [](Figures& f) {
             put(f, SocialFromPay, kLimit - 480000);
             put(f, PayAfterDeduction, kLimit - 1);
         },
         false},
        {"TotalDeductionsAtTheNegativeLimit",
         [](Figures& f) {
             put(f, SocialFromPay, -(kLimit - 1));
             put(f, SocialDeclared, -480001);
         },
         false},
        // Field 14 = field 5 - field 13, to the thousand.
        {"TaxableJustBelow",
         [](Figures& f) {
             put(f, PayAfterDeduction, 500000000000000);
             put(f, SocialFromPay, -500000000000000 - 480000 + 1);
         },
         true},
        {"TaxableAtTheLimit",
         [](Figures& f) {
             put(f, PayAfterDeduction, 500000000000000);
             put(f, SocialFromPay, -500000000000000 - 480000);
         },
         false},
        // Field 17 = (field 15 - field 16) x 1.021; a negative credit raises it. Field 15 is
        // -24,000 here (5 % of a taxable -480,000).
        {"TaxAfterCreditJustBelow", [](Figures& f) { put(f, HousingCredit, -979431929504901); }, true},
        {"TaxAfterCreditAtTheLimit", [](Figures& f) { put(f, HousingCredit, -979431929504902); }, false},
        // The same, with the tax withheld to match, so that the difference stays small and field 17
        // alone passes the limit.
        {"TaxAfterCreditAloneAtTheLimit",
         [](Figures& f) {
             put(f, HousingCredit, -979431929504902);
             f.total.tax = kLimit - 1;
         },
         false},
        // Field 19 = the tax withheld - field 18.
        {"DifferenceJustBelow", [](Figures& f) { f.total.tax = kLimit - 1; }, true},
        {"DifferenceAtTheLimit", [](Figures& f) { f.total.tax = kLimit; }, false},
        {"DifferenceAtTheNegativeLimit", [](Figures& f) { f.total.tax = -kLimit; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figures f = withPay(0);
        for (int k = PersonalDeductions; k <= Difference; ++k)
            put(f, static_cast<Kojyo>(k), 777); // what an earlier calculation left
        c.setUp(f);
        const Amount credit = f.kojyo[HousingCredit];
        EXPECT_EQ(calculate_data(f), c.computes);
        EXPECT_EQ(f.kojyo[HousingCredit], credit);
        for (int k = PersonalDeductions; k <= Difference; ++k) {
            if (k == HousingCredit)
                continue;
            const Amount a = f.kojyo[static_cast<size_t>(k)];
            if (c.computes) {
                EXPECT_NE(a, Amount::yen(777)) << "field " << k;
                EXPECT_LT(a, Amount::yen(kLimit)) << "field " << k;
                EXPECT_GT(a, Amount::yen(-kLimit)) << "field " << k;
            } else {
                EXPECT_EQ(a, Amount{}) << "field " << k;
            }
        }
    }
    // The edges just below are worked out to the yen.
    Figures f = withPay(0);
    f.dependants[0] = 2631578939;
    f.disabled = {0, 2, 1};
    ASSERT_TRUE(calculate_data(f));
    EXPECT_EQ(yen(f, PersonalDeductions), kLimit - 10000);
    Figures credit = withPay(0);
    put(credit, HousingCredit, -979431929504901);
    ASSERT_TRUE(calculate_data(credit));
    EXPECT_EQ(yen(credit, ComputedTax), -24000);
    EXPECT_EQ(credit.kojyo[TaxAfterCredit].milli, 979431929480901 * 1021); // 999,999,999,999,999.921
    EXPECT_EQ(yen(credit, FinalTax), kLimit - 100);
}
