#pragma once

#include "BonusRules.h"

#include "salary/SalaryStatement.h"

#include <QString>
#include <QStringList>

#include <array>

// One bonus statement as it is stored: the MEISAI row of SIKYUKBN "2". The bonus total is kept in
// KIHONKYU; the premiums, the tax, the two named deductions and what the statement records of the
// employee fill their own columns; every other number column is 0 and every other name empty.
namespace bonus {

inline const QString kBonusKind = QStringLiteral("2");

struct BonusStatement {
    QString cid;
    QString payMonth;     // SIKYUBI: year text & month text
    QString employeeCode; // JGICODE
    QString employeeKind; // JGIKBN
    double total = 0;     // KIHONKYU
    double health = 0;
    double pension = 0;   // NENKIN
    double employmentInsurance = 0; // KOYOHOKEN
    double incomeTax = 0; // TAX
    std::array<salary::NamedAmount, kBonusDeductions> deductions; // SKOJYO1NM/SKOJYO1, SKOJYO2NM/SKOJYO2
    qint32 dependants = 0; // FAMINUM
    QString careInsurance = QStringLiteral("0"); // KEHOKBN
};

// The 73 values for WriteMeisaiTable: element 0 unused, elements 1 to 73 in the column order of
// MEISAI (the salary statement's order, which is the table's).
QStringList meisaiValues(const BonusStatement& statement);

} // namespace bonus
