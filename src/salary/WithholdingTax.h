#pragma once

#include <QString>

#include <optional>

// Monthly income-tax withholding on the pay after social insurance: an employment-income
// deduction by brackets, 31,667 yen per person (the employee and each dependant), then a rate and
// a subtrahend from rate table A (pay months up to 201212) or rate table B (later months), rounded
// to tens.
namespace salary {

struct IncomeTaxInput {
    QString taxSwitch;            // JYUGYOIN.CALCUTAX: "1" computes, anything else keeps typedTax
    double typedTax = 0;          // the value the tax field holds
    double payAfterInsurance = 0; // x: 差引控除後の給与額
    qint32 dependants = 0;
    QString payMonth;             // year text & month text, compared with "201212" as text
};

// The employment-income deduction D of x (x above 87,000).
qint32 employmentIncomeDeduction(double payAfterInsurance);

// True when the pay month takes rate table A (up to and including 201212, by text comparison).
bool usesRateTableA(const QString& payMonth);

// The tax withheld: never negative when computed; the typed tax (nearest whole yen, halves to
// even) when the switch is not "1". Empty when a figure leaves the 32-bit range.
std::optional<qint32> calculate_syotoku(const IncomeTaxInput& in);

} // namespace salary
