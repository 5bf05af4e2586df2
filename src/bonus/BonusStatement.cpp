#include "BonusStatement.h"

namespace bonus {

QStringList meisaiValues(const BonusStatement& b)
{
    // The salary row's layout with only the bonus's columns filled: a default statement is 0 in
    // every number column and empty in every name.
    salary::SalaryStatement s;
    s.cid = b.cid;
    s.payMonth = b.payMonth;
    s.employeeCode = b.employeeCode;
    s.employeeKind = b.employeeKind;
    s.basicPay = b.total;
    s.health = b.health;
    s.pension = b.pension;
    s.employmentInsurance = b.employmentInsurance;
    s.incomeTax = b.incomeTax;
    for (int n = 0; n < kBonusDeductions; ++n)
        s.deductions[n] = b.deductions[n];
    s.dependants = b.dependants;
    s.careInsurance = b.careInsurance;
    QStringList values = salary::meisaiValues(s);
    values[4] = kBonusKind; // SIKYUKBN
    return values;
}

} // namespace bonus
