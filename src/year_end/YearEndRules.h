#pragma once

#include "common/ExactDecimal.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

// The year-end adjustment's arithmetic: the year's pay totals from the pay statements and the
// annual tax, as plain functions on a plain record of the screen's figures. Every step is exact:
// stored amounts are the exact decimals they stand for, yen are whole 64-bit integers, the
// screen's figures with decimals (the tax with the 2.1 % surtax, at most three decimals) are kept
// in thousandths of a yen, and each rounding names its mode where it happens.
namespace year_end {

// An amount of yen to three decimals, exactly (thousandths of a yen).
struct Amount {
    qint64 milli = 0;

    static constexpr Amount yen(qint64 wholeYen) { return Amount{wholeYen * 1000}; }
    // The whole yen of the amount, any fraction dropped toward zero.
    constexpr qint64 truncatedYen() const { return milli / 1000; }
    constexpr bool isWhole() const { return milli % 1000 == 0; }
    // The amount a shown double stands for (read as the decimal of its 15 significant digits, so
    // binary noise never moves it), to the nearest thousandth with ties to even. Empty for a value
    // that is not finite or not below 10^15.
    static std::optional<Amount> fromDouble(double value);
    // An exact decimal to the nearest thousandth, ties to even.
    static Amount fromExact(common::ExactDecimal exact);
    double toDouble() const;

    friend constexpr Amount operator+(Amount a, Amount b) { return Amount{a.milli + b.milli}; }
    friend constexpr Amount operator-(Amount a, Amount b) { return Amount{a.milli - b.milli}; }
    friend constexpr bool operator==(Amount a, Amount b) = default;
    friend constexpr auto operator<=>(Amount a, Amount b) = default;
};

// The amount as plain decimal text: no separators, a leading minus, no trailing zeros ("62995.7").
QString decimalText(Amount amount);

// Whole yen from an amount, a half going to the even neighbour.
qint64 wholeYenHalfEven(Amount amount);
// Whole yen from an amount, a half going away from zero (how a total is shown "#,###").
qint64 wholeYenHalfAway(Amount amount);

// ---- Year pay totals from the pay statements ----

// The columns of one pay statement that the year totals read, each the exact decimal its stored
// double stands for: a time amount such as 13500.0002384186 keeps every digit into the sum.
struct StatementAmounts {
    bool bonus = false;                          // SIKYUKBN "2"; otherwise a salary statement ("1")
    std::vector<common::ExactDecimal> payItems;  // KIHONKYU ... SINYATEATE60, STEATE1 to STEATE9
    common::ExactDecimal absence;                // KEKINMONEY, subtracted from the pay
    common::ExactDecimal health, pension, employment; // HEALTH, NENKIN, KOYOHOKEN
    common::ExactDecimal tax;                    // TAX withheld
};

struct PayAndTax {
    qint64 pay = 0;
    qint64 tax = 0;
};

// The year's salary and bonus rows of the totals and the social insurance withheld from pay.
struct StatementTotals {
    PayAndTax salary;
    PayAndTax bonus;
    qint64 socialInsurance = 0;
};

// Sums the statements exactly: pay = every pay item less the absence deduction, summed and shown
// as whole yen (a half away from zero); the social insurance of the salary statements taken to
// whole yen, the bonus statements' added and the sum taken to whole yen again (halves to even).
// The commuting allowance, resident tax, other deductions and the year-end amount are not among the columns.
StatementTotals sumStatements(const std::vector<StatementAmounts>& statements);

// ---- The annual tax ----

// Indexes of the 23 amount fields of the year-end screen (txtKojyo).
enum Kojyo : int {
    SpouseIncome = 0,
    OldPension = 1,
    OldLongTermDamage = 2,
    OldLife = 3,
    Earthquake = 4,
    PayAfterDeduction = 5,
    SocialFromPay = 6,
    SocialDeclared = 7,
    MutualAid = 8,
    LifeDeduction = 9,
    EarthquakeDeduction = 10,
    SpouseDeduction = 11,
    PersonalDeductions = 12,
    TotalDeductions = 13,
    TaxableIncome = 14,
    ComputedTax = 15,
    HousingCredit = 16,
    TaxAfterCredit = 17,
    FinalTax = 18,
    Difference = 19,
    NewLife = 20,
    NewPension = 21,
    MedicalCare = 22,
    KojyoCount = 23
};

// The figures of one employee's adjustment as the screen holds them.
struct Figures {
    PayAndTax salary;   // totals grid row 1
    PayAndTax bonus;    // row 2
    PayAndTax previous; // row 3: the previous employer
    PayAndTax total;    // row 4, written by the totals step

    std::array<Amount, KojyoCount> kojyo{};

    // txtFuyo: general, specific, elderly parents living together, other elderly, under 16,
    // non-resident relatives.
    std::array<qint64, 6> dependants{};
    // txtSyogaisya: ordinary, special, special living together.
    std::array<qint64, 3> disabled{};
    bool singleParent = false;
    bool widow = false;
    bool workingStudent = false;
    bool spousePresent = false;
    bool elderlySpouse = false;
    bool incomeAdjustmentApplies = false; // chkTyouseiOn
    bool adjust = true;                   // "する"
};

// The employment-income deduction's table step of the pay: 1,619,000 for the whole thousand
// below 1,620,000, the step of 2,000 up to 1,623,999 and of 4,000 up to 6,599,999.
qint64 employmentTableStep(qint64 pay);
// The pay after the employment-income deduction (0.6, 0.7 and 0.8 bands truncated, the 0.9 band
// rounded down to whole yen).
qint64 payAfterEmploymentDeduction(qint64 pay);

// The totals row (rows 1 to 3 summed) and, when the year is adjusted, the pay after the
// employment-income deduction.
void calc_kyuyo_syotoku(Figures& f);
// The income-amount adjustment deduction: 0 unless ticked and the pay total is above 8,500,000.
qint64 calc_tyousei_kojyo(const Figures& f);
// The spouse deduction or the special spouse deduction, by the pay total and the spouse's income.
qint64 get_haigusya_kojyo(const Figures& f);
// The chain from the insurance deductions to the difference to refund or collect; with "しない"
// it clears the pay after the deduction and fields 7 to 19 instead. False when the amounts are too
// large to compute: a result from the personal deductions (field 12) to the difference (field 19)
// would reach kLargestAmountYen either way, which no amount field or stored column holds (counts of
// persons restored from a backup can make the personal deductions that large). Those results are
// then 0, never what an earlier calculation left; the housing-loan credit (field 16) is the
// user's and stays.
bool calculate_data(Figures& f);

// The steps of the insurance deductions, each on one premium.
qint64 oldLifeStep(qint64 premium);
qint64 newLifeStep(qint64 premium);
// Old and new contracts of one kind together: at most 40,000, unless the old contracts alone
// give more.
qint64 combinedLife(qint64 oldAmount, qint64 newAmount);
qint64 oldLongTermDamageStep(qint64 premium);

// The annual tax on a taxable amount by the bands (0 above the last band).
qint64 computedTax(qint64 taxable);
// The tax after the housing-loan credit with the 2.1 % surtax, never below 0.
Amount taxWithSurtax(qint64 computed, qint64 housingCredit);
// The final annual tax: the surtaxed amount rounded down to a multiple of 100 yen.
qint64 finalTax(Amount taxAfterCredit);

// Amounts of the screen and the record lie below this many yen (what Amount::fromDouble reads);
// a figure the chain would work out at or beyond it is none it can give.
constexpr qint64 kLargestAmountYen = 1000000000000000;

// The highest taxable amount the adjustment's tax bands cover.
constexpr qint64 kLastTaxBand = 18050000;
// True when the year is adjusted and the taxable amount lies above the bands: the tax cannot be
// computed by the adjustment, and the employee's year is not adjusted.
bool beyondTaxBands(const Figures& f);

} // namespace year_end
