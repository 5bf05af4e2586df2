#pragma once

#include "SalaryRules.h"

#include <QString>
#include <QStringList>

#include <array>

// One monthly salary statement as it is stored: the MEISAI row of SIKYUKBN "1", every column
// taken from the salary screen's fields and kept values. Totals are not part of it; every reader
// derives them.
namespace salary {

struct NamedAmount {
    QString name;
    double amount = 0;
};

struct SalaryStatement {
    QString cid;
    QString payMonth;     // SIKYUBI: year text & month text
    QString employeeCode; // JGICODE
    QString employeeKind; // JGIKBN
    double hoursWorked = 0; // BATIME
    double basicPay = 0;    // KIHONKYU
    double officerPay = 0;  // YHOSYU
    double meal = 0;        // FOODTEATE
    double commuting = 0;   // TUKINTEATE
    double qualification = 0; // SIKAKUTEATE
    double housing = 0;     // HOMETEATE
    double family = 0;      // FAMITEATE
    double extraPay = 0;    // FUKAKYU
    double callOutCount = 0; // KINKYUNUM
    double callOutPay = 0;   // KINKYUTEATE
    double holidayDays = 0;  // KYUJITUNUM
    double holidayPay = 0;   // KYUJITUTEATE
    // TIMEOUT1/TIMETEATE1, TIMEOUT2/TIMETEATE2, SINYATIME/SINYATEATE, SINYATIME2/SINYATEATE2,
    // TIME60/TIMETEATE60, SINYATIME60/SINYATEATE60.
    std::array<double, kTimeKinds> timeHours{};
    std::array<double, kTimeKinds> timePay{};
    std::array<NamedAmount, kOtherAllowances> allowances; // STEATEnNM, STEATEn
    double absenceHours = 0;     // KEKINTIME
    double absenceDeduction = 0; // KEKINMONEY
    double hourlyWage = 0;       // TIMEMONEY
    double health = 0;
    double pension = 0;          // NENKIN
    double employmentInsurance = 0; // KOYOHOKEN
    double incomeTax = 0;        // TAX
    double residentTax = 0;      // SIMIZEI
    std::array<NamedAmount, kOtherDeductions> deductions; // SKOJYOnNM, SKOJYOn
    double workDays = 0;      // SYUKINNUM
    double paidLeaveDays = 0; // YUKYUNUM
    double nonWorkCount = 0;  // KEKINDAY
    double nonWorkHours = 0;  // KEKINDAYTIME
    qint32 dependants = 0;    // FAMINUM
    double yearEndAmount = 0; // NENTYOMONEY
    QString careInsurance = QStringLiteral("0"); // KEHOKBN
};

// The statement kind of a salary row.
inline const QString kSalaryKind = QStringLiteral("1");

// A number as plain decimal text: no grouping, a leading minus when negative, up to 15
// significant digits and no trailing zeros (one and a half gives "1.5", 0 gives "0").
QString plainNumberText(double value);

// The 73 values of the row for WriteMeisaiTable: element 0 unused, elements 1 to 73 in the
// column order of MEISAI.
QStringList meisaiValues(const SalaryStatement& statement);

// The default caption of other deduction n (1 to 5): "その他控除１" to "その他控除５".
QString defaultDeductionCaption(int n);

} // namespace salary
