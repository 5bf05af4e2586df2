#include "YearEndRules.h"

#include <cmath>

namespace year_end {
namespace {

using common::ExactDecimal;
using common::Rounding;

qint64 divide(qint64 value, qint64 unit, Rounding mode)
{
    return static_cast<qint64>(common::divideRounded(value, unit, mode));
}

// Thousandths of a yen in units of the exact decimals.
common::Int128 unitsPerMilli()
{
    return common::powerOfTen(ExactDecimal::kScale - 3);
}

} // namespace

std::optional<Amount> Amount::fromDouble(double value)
{
    // Whole yen, by far the most common, are exact in a double: no digits to read.
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return Amount::yen(static_cast<qint64>(value));
    const std::optional<ExactDecimal> exact = ExactDecimal::fromDouble(value);
    if (!exact)
        return std::nullopt;
    return fromExact(*exact);
}

Amount Amount::fromExact(ExactDecimal exact)
{
    // The screen's figures and the record's columns hold at most three decimals: the rounding
    // changes none of them.
    return Amount{static_cast<qint64>(exact.rounded(3, Rounding::HalfEven).units() / unitsPerMilli())};
}

double Amount::toDouble() const
{
    // Both operands are exact doubles and the division is correctly rounded: the result is the
    // double nearest to the decimal amount.
    return static_cast<double>(milli) / 1000.0;
}

QString decimalText(Amount amount)
{
    const qint64 magnitude = amount.milli < 0 ? -amount.milli : amount.milli;
    QString text = QString::number(magnitude / 1000);
    if (const qint64 fraction = magnitude % 1000; fraction != 0) {
        QString digits = QString::number(fraction).rightJustified(3, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return amount.milli < 0 ? QLatin1Char('-') + text : text;
}

qint64 wholeYenHalfEven(Amount amount)
{
    return divide(amount.milli, 1000, Rounding::HalfEven);
}

qint64 wholeYenHalfAway(Amount amount)
{
    return divide(amount.milli, 1000, Rounding::HalfAwayFromZero);
}

StatementTotals sumStatements(const std::vector<StatementAmounts>& statements)
{
    ExactDecimal pay[2];
    ExactDecimal tax[2];
    ExactDecimal insurance[2];
    for (const StatementAmounts& s : statements) {
        const int k = s.bonus ? 1 : 0;
        for (const ExactDecimal& item : s.payItems)
            pay[k] += item;
        pay[k] -= s.absence;
        tax[k] += s.tax;
        insurance[k] += s.health + s.pension + s.employment;
    }
    StatementTotals t;
    // The cells show the sums "#,###": to whole yen, a half away from zero.
    t.salary = {pay[0].toWhole(Rounding::HalfAwayFromZero), tax[0].toWhole(Rounding::HalfAwayFromZero)};
    t.bonus = {pay[1].toWhole(Rounding::HalfAwayFromZero), tax[1].toWhole(Rounding::HalfAwayFromZero)};
    // The salary's insurance to whole yen, the bonuses' added and the sum to whole yen again.
    const qint64 salaryInsurance = insurance[0].toWhole(Rounding::HalfEven);
    t.socialInsurance = (ExactDecimal::whole(salaryInsurance) + insurance[1]).toWhole(Rounding::HalfEven);
    return t;
}

qint64 employmentTableStep(qint64 pay)
{
    if (pay <= 1618999 || pay >= 6600000)
        return pay;
    if (pay <= 1619999)
        return 1619000;
    if (pay <= 1623999)
        return pay - (pay - 1620000) % 2000;
    return pay - (pay - 1624000) % 4000;
}

qint64 payAfterEmploymentDeduction(qint64 pay)
{
    const qint64 a = employmentTableStep(pay);
    // a x 0.6, 0.7, 0.8 with the fraction dropped toward zero (the steps are positive here).
    const auto tenths = [a](qint64 rate) { return a * rate / 10; };
    if (a <= 550999)
        return 0;
    if (a <= 1618999)
        return a - 550000;
    if (a <= 1619999)
        return tenths(6) + 97600;
    if (a <= 1621999)
        return tenths(6) + 98000;
    if (a <= 1623999)
        return tenths(6) + 98800;
    if (a <= 1627999)
        return tenths(6) + 99600;
    if (a <= 1799999)
        return tenths(6) + 100000;
    if (a <= 3599999)
        return tenths(7) - 80000;
    if (a <= 6599999)
        return tenths(8) - 440000;
    if (a <= 8499999)
        // 0.9 x a - 1,100,000 has at most one decimal; rounded down to whole yen.
        return divide(9 * a - 11000000, 10, Rounding::Floor);
    return a - 1950000;
}

void calc_kyuyo_syotoku(Figures& f)
{
    f.total.pay = f.salary.pay + f.bonus.pay + f.previous.pay;
    f.total.tax = f.salary.tax + f.bonus.tax + f.previous.tax;
    if (!f.adjust)
        return;
    f.kojyo[PayAfterDeduction] = Amount::yen(payAfterEmploymentDeduction(f.total.pay));
}

qint64 calc_tyousei_kojyo(const Figures& f)
{
    const qint64 pay = f.total.pay;
    if (!f.incomeAdjustmentApplies || pay <= 8500000)
        return 0;
    if (pay > 10000000)
        return 150000;
    // (pay - 8,500,000) x 0.1 to the nearest yen, a half to the even neighbour.
    return divide(pay - 8500000, 10, Rounding::HalfEven);
}

qint64 get_haigusya_kojyo(const Figures& f)
{
    if (!f.spousePresent)
        return 0;
    const qint64 pay = f.total.pay;
    const Amount income = f.kojyo[SpouseIncome];
    if (pay > 10000000)
        return 0;
    const int column = pay <= 9000000 ? 0 : (pay <= 9500000 ? 1 : 2);
    if (income <= Amount::yen(480000)) {
        static constexpr qint64 ordinary[3] = {380000, 260000, 130000};
        static constexpr qint64 elderly[3] = {480000, 320000, 160000};
        return f.elderlySpouse ? elderly[column] : ordinary[column];
    }
    struct Row {
        qint64 limit;
        qint64 amounts[3];
    };
    static constexpr Row special[] = {
        {950000, {380000, 260000, 130000}},  {1000000, {360000, 240000, 120000}},
        {1050000, {310000, 210000, 110000}}, {1100000, {260000, 180000, 90000}},
        {1150000, {210000, 140000, 70000}},  {1200000, {160000, 110000, 60000}},
        {1250000, {110000, 80000, 40000}},   {1300000, {60000, 40000, 20000}},
        {1330000, {30000, 20000, 10000}},
    };
    for (const Row& row : special) {
        if (income <= Amount::yen(row.limit))
            return row.amounts[column];
    }
    return 0;
}

qint64 oldLifeStep(qint64 premium)
{
    if (premium <= 25000)
        return premium;
    if (premium <= 50000)
        return premium / 2 + 12500;
    if (premium <= 100000)
        return premium / 4 + 25000;
    return 50000;
}

qint64 newLifeStep(qint64 premium)
{
    if (premium <= 20000)
        return premium;
    if (premium <= 40000)
        return premium / 2 + 10000;
    if (premium <= 80000)
        return premium / 4 + 20000;
    return 40000;
}

qint64 combinedLife(qint64 oldAmount, qint64 newAmount)
{
    qint64 combined = oldAmount + newAmount <= 40000 ? oldAmount + newAmount : 40000;
    if (oldAmount > combined)
        combined = oldAmount;
    return combined;
}

qint64 oldLongTermDamageStep(qint64 premium)
{
    if (premium <= 10000)
        return premium;
    if (premium <= 20000)
        return premium / 2 + 5000;
    return 15000;
}

qint64 computedTax(qint64 taxable)
{
    // taxable x rate - constant, in hundredths of the rate; the chain's taxable amounts are
    // multiples of 1,000, so every product is whole yen.
    const auto band = [taxable](qint64 ratePercent, qint64 constant) {
        return taxable * ratePercent / 100 - constant;
    };
    if (taxable <= 1950000)
        return band(5, 0);
    if (taxable <= 3300000)
        return band(10, 97500);
    if (taxable <= 6950000)
        return band(20, 427500);
    if (taxable <= 9000000)
        return band(23, 636000);
    if (taxable <= 18000000)
        return band(33, 1536000);
    if (taxable <= kLastTaxBand)
        return band(40, 2796000);
    return 0;
}

Amount taxWithSurtax(qint64 computed, qint64 housingCredit)
{
    const qint64 base = computed - housingCredit;
    if (base < 0)
        return Amount{};
    // base x 1.021 yen = base x 1,021 thousandths, exactly.
    return Amount{base * 1021};
}

qint64 finalTax(Amount taxAfterCredit)
{
    return divide(taxAfterCredit.milli, 100000, Rounding::Floor) * 100;
}

bool calculate_data(Figures& f)
{
    auto& k = f.kojyo;
    if (!f.adjust) {
        k[PayAfterDeduction] = Amount{};
        for (int i = SocialDeclared; i <= Difference; ++i)
            k[static_cast<size_t>(i)] = Amount{};
        return true;
    }
    const auto yen = [&k](Kojyo i) { return k[static_cast<size_t>(i)].truncatedYen(); };
    const auto set = [&k](Kojyo i, qint64 value) { k[static_cast<size_t>(i)] = Amount::yen(value); };
    // The results from the personal deductions on, cleared when one of them is too large.
    const auto tooLarge = [&k] {
        for (int i = PersonalDeductions; i <= Difference; ++i) {
            if (i != HousingCredit)
                k[static_cast<size_t>(i)] = Amount{};
        }
        return false;
    };
    const auto holdsYen = [](qint64 v) { return v > -kLargestAmountYen && v < kLargestAmountYen; };
    const auto holds = [](Amount a) {
        constexpr qint64 kLargestMilli = kLargestAmountYen * 1000;
        return a.milli > -kLargestMilli && a.milli < kLargestMilli;
    };

    qint64 life = combinedLife(oldLifeStep(yen(OldLife)), newLifeStep(yen(NewLife)));
    life += newLifeStep(yen(MedicalCare));
    life += combinedLife(oldLifeStep(yen(OldPension)), newLifeStep(yen(NewPension)));
    set(LifeDeduction, life);

    qint64 damage = oldLongTermDamageStep(yen(OldLongTermDamage));
    if (yen(Earthquake) <= 50000)
        damage += yen(Earthquake);
    else
        damage = 50000;
    set(EarthquakeDeduction, qMin<qint64>(damage, 50000));

    const qint64 spouse = get_haigusya_kojyo(f);
    set(SpouseDeduction, spouse);

    const auto& dep = f.dependants;
    const auto& dis = f.disabled;
    // Worked in 128 bits: a restored record may hold any count of persons (up to 10^15), and
    // 380,000 yen a head of such counts lies far beyond 64 bits.
    using Wide = common::Int128;
    // Disabled persons count here besides any count they have among the dependants.
    const Wide heads = Wide(dep[0]) + dep[1] + dep[2] + dep[3] + dis[0] + dis[1] + dis[2];
    Wide personal = spouse + 380000 * heads + 480000;
    personal += 250000 * Wide(dep[1]) + 200000 * Wide(dep[2]) + 100000 * Wide(dep[3]);
    personal += 270000 * Wide(dis[0]) + 400000 * Wide(dis[1]) + 750000 * Wide(dis[2]);
    if (f.singleParent)
        personal += 350000;
    if (f.widow)
        personal += 270000;
    if (f.workingStudent)
        personal += 270000;
    if (personal >= kLargestAmountYen || personal <= -kLargestAmountYen)
        return tooLarge();
    set(PersonalDeductions, static_cast<qint64>(personal));

    // Every amount read lies below 10^15 yen (10^18 thousandths), so neither these six nor the
    // steps below come near the 64-bit range; each result is checked against what a field holds.
    const Amount totalDeductions = k[SocialFromPay] + k[SocialDeclared] + k[MutualAid] + k[LifeDeduction]
        + k[EarthquakeDeduction] + k[PersonalDeductions];
    if (!holds(totalDeductions))
        return tooLarge();
    k[TotalDeductions] = totalDeductions;

    // To the thousand, toward zero: it may be negative when the deductions exceed the income.
    const Amount beforeRounding = k[PayAfterDeduction] - totalDeductions - Amount::yen(calc_tyousei_kojyo(f));
    const qint64 taxable = beforeRounding.milli / 1000000 * 1000;
    if (!holdsYen(taxable))
        return tooLarge();
    set(TaxableIncome, taxable);

    const qint64 computed = computedTax(taxable);
    set(ComputedTax, computed);
    const Amount afterCredit = taxWithSurtax(computed, yen(HousingCredit));
    if (!holds(afterCredit))
        return tooLarge();
    k[TaxAfterCredit] = afterCredit;
    const qint64 final = finalTax(afterCredit);
    set(FinalTax, final);
    const qint64 difference = f.total.tax - final;
    if (!holdsYen(difference))
        return tooLarge();
    set(Difference, difference);
    return true;
}

bool beyondTaxBands(const Figures& f)
{
    return f.adjust && f.kojyo[TaxableIncome] > Amount::yen(kLastTaxBand);
}

} // namespace year_end
