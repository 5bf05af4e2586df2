#pragma once

#include "salary/PaySlip.h"

#include <QString>
#include <QVariant>

// The bonus slip printed from the bonus screen: the salary slip's frame and most of its captions,
// with the bonus statement's nine amounts, ten payment captions moved one column left and the
// two named deductions where the salary slip has its second and third other deductions.
namespace bonus {

// What the bonus slip shows, as the screen holds it.
struct BonusSlip {
    QString year;
    QString month;
    QString employeeCode;
    QString employeeName;
    QVariant bonus, health, pension, employmentInsurance, incomeTax;
    QString deductionName1, deductionName2;
    QVariant deduction1, deduction2;
    QVariant deductionsTotal; // social insurance included
    QVariant netPay;
    QString company;
};

// The nine amounts, 11 pt.
void printBonusData(salary::SlipWriter& w, const BonusSlip& slip);
// The title, the pay month, the employee, every caption and the company name.
void printBonusTitle(salary::SlipWriter& w, const BonusSlip& slip);

} // namespace bonus
