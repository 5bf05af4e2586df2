#pragma once

#include <QString>

#include <array>
#include <optional>

// The monthly salary statement's arithmetic: the recalculation chain of the salary screen, the
// employment-insurance premium and the helpers both share with the bonus statement. Plain
// functions on plain data; the screen gathers its fields into a StatementInput, runs the chain and
// shows the StatementResult.
//
// Amounts are doubles because they live in the screen's number fields and the stored statement
// keeps exactly what the fields hold. Every amount the chain computes is whole yen where it is
// computed: pay from hours, days or counts is rounded half up (away from zero for a negative
// amount), the absence deduction has its fraction dropped, and the premium base, the premium and
// the income tax round by their own rules. So each field shows what it holds, the shown items add
// up to the shown totals, and every slip, ledger and year total reads the same whole yen. Every
// rounding works on the decimal the values stand for (a double's 15 significant digits, a
// single's 7), so binary noise never moves a yen.
namespace salary {

// The six kinds of time pay, in the order of the company's coefficients JKGNOMAL, JKGHOTEQ,
// JKGNOMALSINYA, JKGHOTESINYA, JKGNOMAL60, JKGSINYA60.
constexpr int kTimeKinds = 6;
constexpr int kOtherAllowances = 9;
constexpr int kOtherDeductions = 5;

// A coefficient or rate as the statement keeps it: in single precision.
float toSingle(double value);

// The value to the nearest whole number, halves to the even neighbour, on its 15 significant
// digits; empty beyond the signed 32-bit range.
std::optional<qint32> wholeTiesToEven(double value);

// The caption beside an hours field: "×" & the coefficient (up to seven significant digits, no
// trailing zeros, as the time pay reads it) & "×時間数".
QString premiumCaption(float coefficient);

// Employee kinds above "2" by text comparison ("3" to "6") are paid by the hour.
bool isHourlyKind(const QString& employeeKind);

// Pay the chain computes from hours, days or counts, in whole yen: 50 sen and more up, less
// dropped, a negative amount away from zero (each kind of pay rounded once a month, as labour
// practice allows). The product is exact on the decimals the factors stand for, a coefficient
// taken as the seven digits its single precision holds (the figure its caption shows). Empty when
// a factor is no finite number or the amount is not below 10^15 yen.
std::optional<double> wholeYenPay(double count, double unitPrice);
std::optional<double> wholeYenPay(double hours, double wage, float coefficient);

// The absence deduction, hours x wage in whole yen with the fraction dropped (toward zero), so
// that no more is deducted than the time absent. Empty as above.
std::optional<double> wholeYenDeduction(double hours, double wage);

// Basic pay of hourly staff: hours worked x hourly wage, as pay in whole yen.
std::optional<double> hourlyBasicPay(double hours, double wage);

// A stored basic pay of hourly staff in whole yen as the pay rule rounds it: a statement saved
// while the product kept its fraction (118,826.5) shows and stores what was paid (118,827).
std::optional<double> storedHourlyBasicPay(double stored);

// The employment-insurance premium. Switch "1": RoundAmount(amount x rate, 1, 3), the product in
// double precision from the single-precision rate; any other switch keeps the typed premium, as
// the nearest whole yen (halves to even). Empty when the result leaves the 32-bit range.
std::optional<qint32> CalculateKoyohoken(const QString& sw, qint32 amount, double typedPremium, float rate);

// Everything the chain reads: the screen's input fields, its kept values and the employee's two
// switches with the rate, read when the chain runs.
struct StatementInput {
    double basicPay = 0;   // txtKihonQ
    double officerPay = 0; // txtYHosyu
    double meal = 0;       // txtFood
    double commuting = 0;  // txtTukin
    double qualification = 0;
    double housing = 0;
    double family = 0;
    double extraPay = 0;   // txtFukaQ
    double wage = 0;       // txtJiq(0), the hourly wage
    std::array<double, kTimeKinds> timeHours{};
    std::array<float, kTimeKinds> premiumRates{};
    double holidayUnitPrice = 0; // txtQ
    double holidayDays = 0;      // txtQjituDay
    double callOutUnitPrice = 0; // txtY
    double callOutCount = 0;     // txtYobidasiKai
    double absenceHours = 0;     // txtKTSTime
    // The amount column of the other-allowance grid, as its cells show it ("12,000", "").
    std::array<QString, kOtherAllowances> otherAllowances;
    double health = 0;
    double pension = 0;
    double employmentInsurance = 0; // the premium the field holds (kept when typed)
    double incomeTax = 0;           // the tax the field holds (kept when typed)
    double residentTax = 0;
    std::array<double, kOtherDeductions> otherDeductions{};
    double yearEndAmount = 0;       // txtNentyo: a refund positive, a collection negative

    QString employmentInsuranceSwitch; // JYUGYOIN.KOYOKBN, "1" computed
    float employmentInsuranceRate = 0; // COMPANY.KOYOHOKENRITU, a fraction
    QString incomeTaxSwitch;           // JYUGYOIN.CALCUTAX, "1" computed
    qint32 dependants = 0;
    QString payMonth; // the year text followed by the month text
};

// How far the chain got: every step up to `steps` has its result; a chain that stopped early
// (a time amount beyond 10^15 yen, an allowance cell that is no number, a premium base or tax
// beyond the 32-bit range) leaves the later results unset.
struct StatementResult {
    int steps = 0;
    std::array<double, kTimeKinds> timePay{}; // step 1, whole yen
    double holidayPay = 0;                    // step 2, whole yen
    double callOutPay = 0;
    double absenceDeduction = 0;
    double grossPay = 0;   // step 3, 給与総額
    double nonTaxable = 0; // step 4, 非課税額
    double taxablePay = 0; // step 5, 課税分給与額
    qint32 employmentInsurance = 0; // step 6
    double socialInsurance = 0;     // step 7, 社会保険料計
    double payAfterInsurance = 0;   // step 8, 差引控除後の給与額
    qint32 incomeTax = 0;           // step 9
    double deductionsTotal = 0;     // step 10, 控除計
    double netPay = 0;              // step 11, 差引支給額

    bool complete() const { return steps == 11; }
};

// The eleven steps of the recalculation, in order.
StatementResult calculate_data(const StatementInput& in);

} // namespace salary
