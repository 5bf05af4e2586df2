#pragma once

#include <QString>

#include <array>
#include <optional>

// The bonus statement's arithmetic: the standard bonus, the health and pension premiums on it,
// employment insurance on the whole bonus (the salary statement's rule), the income tax at the
// bonus rate chosen from the previous month's salary, the deductions and the net payment. Plain
// functions on plain data: the bonus screen gathers its fields, its kept values and what the
// readers found into a BonusInput and shows the BonusResult.
//
// Amounts are the doubles of the screen's whole-yen fields; every rounding to whole yen works on
// the decimal the double stands for, so binary noise never moves a yen.
namespace bonus {

constexpr int kBonusDeductions = 2;

// The company's premium rates in percent, kept in single precision as read.
struct PremiumRates {
    float health = 0;  // KEKOHOKEN
    float health2 = 0; // KEKOHOKEN2, for employees of care-insurance category 2
    float pension = 0; // KONEHOKEN
};

// The premium base: the bonus total truncated toward zero to the thousand, without an upper
// limit (a negative total gives a negative base). Empty beyond the 32-bit range.
std::optional<qint32> standardBonus(double total);

// The employee's half of a premium: RoundAmount(rate x base / 100 / 2 - 0.01, 1, 3), in that
// order, the rate widened from single precision. The 0.01 keeps an exact half yen (0.50) down
// while 0.51 goes up. Empty beyond the 32-bit range.
std::optional<qint32> employeeHalfPremium(float ratePercent, qint32 standard);

// Whether health and pension premiums are computed for a statement: they are when the premiums it
// starts from (the employee master's monthly ones for a new statement, the stored ones for a
// loaded statement) add up to more than 0.
bool premiumsComputed(double health, double pension);

// The pay month before the bonus's, as the key of the salary statement it reads: a month "01"
// gives December of the year before (the year's value less one, in plain digits), any other month
// the same year text and the month's value less one in two digits.
QString previousPayMonth(const QString& yearText, const QString& monthText);

// The stored salary statement of the previous month as the bonus rate reads it.
struct PreviousSalary {
    // KIHONKYU, YHOSYU, FOODTEATE, TUKINTEATE, SIKAKUTEATE, HOMETEATE, FAMITEATE, FUKAKYU,
    // KINKYUTEATE, KYUJITUTEATE, TIMETEATE1, TIMETEATE2, SINYATEATE, SINYATEATE2, TIMETEATE60,
    // SINYATEATE60, STEATE1 to STEATE9: added in this order.
    static constexpr int kPayItems = 25;
    static const std::array<const char*, kPayItems> kPayColumns;
    std::array<double, kPayItems> payItems{};
    double absenceDeduction = 0; // KEKINMONEY
    double health = 0;
    double pension = 0;
    double employmentInsurance = 0;
};

// The previous month's pay less its absence deduction, to whole yen (halves to even), less the
// three premiums only, to whole yen again; every stored amount is read as the decimal it stands
// for and added exactly. The commuting allowance is part of it; income tax,
// resident tax, other deductions and the year-end amount are not. Empty beyond the 32-bit range.
std::optional<qint32> previousMonthAmount(const PreviousSalary& salary);

struct BonusTaxInput {
    QString taxSwitch;              // JYUGYOIN.CALCUTAX: "1" computes, anything else keeps typedTax
    double typedTax = 0;            // the value the tax field holds
    double afterInsurance = 0;      // the bonus after social insurance
    qint32 dependants = 0;
    QString payMonth;               // year text & month text
    // The previous month's salary after social insurance; empty when there is no salary statement
    // of that month, and the bonus after social insurance stands in for it.
    std::optional<qint32> previousMonthAmount;
};

// The tax withheld: the bonus after social insurance times the rate of the table, column and band,
// to whole yen with halves to even; the typed tax (whole yen, halves to even) when the switch is
// not "1". Empty beyond the 32-bit range.
std::optional<qint32> get_syoyo_tax(const BonusTaxInput& in);

// Everything the recalculation reads.
struct BonusInput {
    double total = 0;               // txtQyoSogaku, 賞与総額
    double health = 0;              // txtHealth: kept when the premiums are not computed
    double pension = 0;             // txtNenkin: likewise
    double employmentInsurance = 0; // txtKoyoHoken: kept when typed
    double incomeTax = 0;           // txtSyotoku: kept when typed
    std::array<double, kBonusDeductions> otherDeductions{};
    bool premiumsComputed = false;  // HokenCalc
    QString careInsurance;          // KehoKbn: "1" takes the category-2 health rate
    PremiumRates rates;
    QString employmentInsuranceSwitch; // JYUGYOIN.KOYOKBN, "1" computed
    float employmentInsuranceRate = 0; // COMPANY.KOYOHOKENRITU, a fraction
    QString incomeTaxSwitch;           // JYUGYOIN.CALCUTAX, "1" computed
    qint32 dependants = 0;             // FamiNum
    QString payMonth;                  // year text & month text
    std::optional<qint32> previousMonthAmount; // see BonusTaxInput
};

// How far the chain got: a step that left the 32-bit range stops it and leaves the later results
// unset.
struct BonusResult {
    int steps = 0;
    qint32 standardBonus = 0;       // step 1, neither shown nor stored
    double health = 0;              // step 2
    double pension = 0;
    qint32 employmentInsurance = 0; // step 3
    double socialInsurance = 0;     // step 4, 社会保険料計
    double afterInsurance = 0;      // step 5, 差引控除後の給与額
    qint32 incomeTax = 0;           // step 6
    double deductionsTotal = 0;     // step 7, 控除計: social insurance included
    double netPay = 0;              // step 8, 差引支給額

    bool complete() const { return steps == 8; }
};

// The eight steps of the recalculation, in order.
BonusResult calc_syoyo(const BonusInput& in);

} // namespace bonus
