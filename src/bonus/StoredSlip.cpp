/*
 * Prints a stored salary or bonus statement on the salary slip's layout, captions and names in one
 * function and figures in the other. Both write through the SlipWriter the caller hands in and
 * keep nothing between calls. Columns of the row go out as stored, while the totals come from
 * slipTotals, which derives them afresh.
 */
#include "StoredSlip.h"

#include "SlipTotals.h"

#include "common/RuntimeError.h"
#include "salary/SalaryRules.h"

namespace bonus {

void printStoredTitle(salary::SlipWriter& w, const StoredSlipHeading& h,
                      const std::optional<salary::SalaryStatement>& statement)
{
    salary::printSlipHeader(w, {h.salary ? QStringLiteral("給 与 明 細 書") : QStringLiteral("賞 与 明 細 書"), h.period,
                                h.code, h.name});
    salary::printPaymentCaptions(w);
    // Without a statement the page keeps what it has so far.
    if (!statement)
        return;
    // Names and amounts are paired by index alone: allowances[n] gives its name here and its
    // amount in printStoredData, so both loops must keep the same order.
    std::array<QString, 9> allowanceNames;
    for (int n = 0; n < 9; ++n)
        allowanceNames[n] = statement->allowances[n].name;
    salary::printAllowanceNames(w, allowanceNames);
    salary::printPaymentTotalCaptions(w);
    salary::printDeductionCaptions(w);
    std::array<QString, 5> deductionNames;
    for (int n = 0; n < 5; ++n)
        deductionNames[n] = statement->deductions[n].name;
    salary::printDeductionNames(w, deductionNames);
    salary::printTotalCaptions(w);
    salary::printAttendanceCaptions(w, salary::hoursCaption(salary::isHourlyKind(statement->employeeKind)));
    salary::printCompanyLine(w, h.company);
}

void printStoredData(salary::SlipWriter& w, bool salaryKind, const salary::SalaryStatement& s)
{
    // The totals are formed before the first figure is written, so an overflow throws with none of
    // the figures on the page.
    const std::optional<SlipTotals> t = slipTotals(s);
    if (!t)
        throw common::RuntimeError::overflow();
    salary::SalarySlipFigures f;
    // A bonus row keeps its bonus in the basic-pay column; the bonus shows as gross pay alone.
    f.printBasicPay = salaryKind;
    f.basicPay = s.basicPay;
    f.officerPay = s.officerPay;
    f.commuting = s.commuting;
    f.meal = s.meal;
    f.housing = s.housing;
    f.family = s.family;
    f.qualification = s.qualification;
    f.extraPay = s.extraPay;
    f.overtimePay = t->overtimePay;
    f.holidayPay = s.holidayPay;
    f.callOutPay = s.callOutPay;
    for (int n = 0; n < 9; ++n)
        f.allowances[n] = s.allowances[n].amount;
    f.absenceDeduction = s.absenceDeduction;
    f.grossPay = t->grossPay;
    f.health = s.health;
    f.pension = s.pension;
    f.employmentInsurance = s.employmentInsurance;
    f.incomeTax = s.incomeTax;
    f.residentTax = s.residentTax;
    for (int n = 0; n < 5; ++n)
        f.otherDeductions[n] = s.deductions[n].amount;
    f.printedDeductions = t->printedDeductions;
    f.yearEndAmount = s.yearEndAmount;
    f.netPay = t->netPay;
    f.workDays = s.workDays;
    f.paidLeaveDays = s.paidLeaveDays;
    // This choice must match the hoursCaption call in printStoredTitle: an hourly kind shows hours
    // worked, any other kind its absence hours, under a caption picked by the same test.
    f.hours = salary::isHourlyKind(s.employeeKind) ? s.hoursWorked : s.absenceHours;
    f.nonWorkCount = s.nonWorkCount;
    f.nonWorkHours = s.nonWorkHours;
    f.overtimeHours = t->overtimeHours;
    f.lateNightHours = t->lateNightHours;
    f.holidayDays = s.holidayDays;
    f.callOuts = s.callOutCount;
    // The third attendance caption stands with the captions here.
    salary::printSalaryFigures(w, f, QString());
}

} // namespace bonus
