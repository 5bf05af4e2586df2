/*
 * Copies salary figures between the controls of a window and the plain structs used for
 * calculating, storing and printing. fieldInputs gathers what a calculation takes and
 * showStatementResult puts its outcome back into the same controls; showStoredStatement and
 * fieldStatement are the two directions for a stored statement, and slipFigures reads the figures
 * for the slip. The controls hold all the state, so a function that reads them sees whatever the
 * last write or the user left there.
 */
#include "KyuyoFields.h"

#include "common/Conversions.h"
#include "platform/ListGrid.h"
#include "platform/NumberField.h"

namespace salary {

// Employment insurance and income tax are inputs here although showStatementResult also writes
// them, so a call made after it reads the figures it put there.
StatementInput fieldInputs(const KyuyoControls& c)
{
    StatementInput in;
    in.basicPay = c.txtKihonQ->value();
    in.officerPay = c.txtYHosyu->value();
    in.meal = c.txtFood->value();
    in.commuting = c.txtTukin->value();
    in.qualification = c.txtSikaku->value();
    in.housing = c.txtHome->value();
    in.family = c.txtFamily->value();
    in.extraPay = c.txtFukaQ->value();
    // Only the first wage field is read, here and in fieldStatement; showStoredStatement gives
    // them all the same wage.
    in.wage = c.txtJiq[0]->value();
    for (int k = 0; k < kTimeKinds; ++k)
        in.timeHours[k] = c.timeHours[k]->value();
    in.holidayUnitPrice = c.txtQ->value();
    in.holidayDays = c.txtQjituDay->value();
    in.callOutUnitPrice = c.txtY->value();
    in.callOutCount = c.txtYobidasiKai->value();
    in.absenceHours = c.txtKTSTime->value();
    // Grid rows count from 1 and the array from 0, so row 1 fills element 0; row 0 is not read.
    // The amount goes on as the cell's text, without a number check at this point.
    for (int n = 1; n <= kOtherAllowances; ++n)
        in.otherAllowances[n - 1] = c.flxTeate->text(n, 1);
    in.health = c.txtHealth->value();
    in.pension = c.txtNenkin->value();
    in.employmentInsurance = c.txtKoyoHoken->value();
    in.incomeTax = c.txtSyotoku->value();
    in.residentTax = c.txtSiminTax->value();
    for (int n = 0; n < kOtherDeductions; ++n)
        in.otherDeductions[n] = c.txtKojyo[n]->value();
    in.yearEndAmount = c.txtNentyo->value();
    return in;
}

// r.steps tells how far the calculation came, and a group of fields is written only once its step
// is reached. A result with steps = 6 fills everything down to employment insurance and leaves the
// social insurance total, income tax and net pay showing their earlier figures. Steps 4 and 7 add
// no field of their own.
void showStatementResult(KyuyoControls& c, const StatementResult& r)
{
    if (r.steps >= 1) {
        for (int k = 0; k < kTimeKinds; ++k)
            c.timePay[k]->setValue(r.timePay[k]);
    }
    if (r.steps >= 2) {
        c.txtQjitu->setValue(r.holidayPay);
        c.txtYobidasi->setValue(r.callOutPay);
        c.txtKTSTMoney->setValue(r.absenceDeduction);
    }
    if (r.steps >= 3)
        c.txtQyoSogaku->setValue(r.grossPay);
    if (r.steps >= 5) {
        c.txtHikazeigaku->setValue(r.nonTaxable);
        c.txtKazeiQyo->setValue(r.taxablePay);
    }
    if (r.steps >= 6)
        c.txtKoyoHoken->setValue(r.employmentInsurance);
    if (r.steps >= 8) {
        c.txtSyakaiKei->setValue(r.socialInsurance);
        c.txtSasiQyoKojo->setValue(r.payAfterInsurance);
    }
    if (r.steps >= 9)
        c.txtSyotoku->setValue(r.incomeTax);
    if (r.steps >= 10)
        c.txtKojoKei->setValue(r.deductionsTotal);
    if (r.steps >= 11)
        c.txtSasiSiq->setValue(r.netPay);
}

// Fills the stored items only. The totals (gross, taxable and net pay, social insurance,
// deductions) and the holiday and call-out unit prices are not set here, so they need filling
// separately before slipFigures or fieldInputs reads them.
void showStoredStatement(KyuyoControls& c, const SalaryStatement& s)
{
    c.txtBTime->setValue(s.hoursWorked);
    c.txtKihonQ->setValue(s.basicPay);
    c.txtYHosyu->setValue(s.officerPay);
    c.txtFood->setValue(s.meal);
    c.txtTukin->setValue(s.commuting);
    c.txtSikaku->setValue(s.qualification);
    c.txtHome->setValue(s.housing);
    c.txtFamily->setValue(s.family);
    c.txtFukaQ->setValue(s.extraPay);
    c.txtYobidasiKai->setValue(s.callOutCount);
    c.txtYobidasi->setValue(s.callOutPay);
    c.txtQjituDay->setValue(s.holidayDays);
    c.txtQjitu->setValue(s.holidayPay);
    for (int k = 0; k < kTimeKinds; ++k) {
        c.timeHours[k]->setValue(s.timeHours[k]);
        c.timePay[k]->setValue(s.timePay[k]);
    }
    c.txtKTSTime->setValue(s.absenceHours);
    c.txtKTSTMoney->setValue(s.absenceDeduction);
    for (platform::NumberField* wage : c.txtJiq)
        wage->setValue(s.hourlyWage);
    c.txtHealth->setValue(s.health);
    c.txtNenkin->setValue(s.pension);
    c.txtKoyoHoken->setValue(s.employmentInsurance);
    c.txtSyotoku->setValue(s.incomeTax);
    c.txtSiminTax->setValue(s.residentTax);
    for (int n = 0; n < kOtherDeductions; ++n) {
        // The caption carries the deduction's name, and fieldStatement reads it back from there,
        // so changing a caption changes the name in the next statement read.
        c.txtKojyo[n]->setCaption(s.deductions[n].name);
        c.txtKojyo[n]->setValue(s.deductions[n].amount);
    }
    c.txtKinmuDay->setValue(s.workDays);
    c.txtYuQDay->setValue(s.paidLeaveDays);
    c.txtFusyunum->setValue(s.nonWorkCount);
    c.txtFusyutime->setValue(s.nonWorkHours);
    c.txtNentyo->setValue(s.yearEndAmount);
    for (int n = 1; n <= kOtherAllowances; ++n) {
        c.flxTeate->setText(n, 0, s.allowances[n - 1].name);
        // The grid holds the amount as formatted text, which fieldStatement has to parse again.
        c.flxTeate->setText(n, 1, common::FormatNumber(s.allowances[n - 1].amount, QStringLiteral("#,###")));
    }
}

// Reads back the items showStoredStatement shows, so an item added to one needs adding to the
// other. The result is empty as soon as one allowance amount cannot be read as a number; a caller
// never gets a partly filled statement and must check before using it.
std::optional<SalaryStatement> fieldStatement(const KyuyoControls& c)
{
    SalaryStatement s;
    s.hoursWorked = c.txtBTime->value();
    s.basicPay = c.txtKihonQ->value();
    s.officerPay = c.txtYHosyu->value();
    s.meal = c.txtFood->value();
    s.commuting = c.txtTukin->value();
    s.qualification = c.txtSikaku->value();
    s.housing = c.txtHome->value();
    s.family = c.txtFamily->value();
    s.extraPay = c.txtFukaQ->value();
    s.callOutCount = c.txtYobidasiKai->value();
    s.callOutPay = c.txtYobidasi->value();
    s.holidayDays = c.txtQjituDay->value();
    s.holidayPay = c.txtQjitu->value();
    for (int k = 0; k < kTimeKinds; ++k) {
        s.timeHours[k] = c.timeHours[k]->value();
        s.timePay[k] = c.timePay[k]->value();
    }
    for (int n = 1; n <= kOtherAllowances; ++n) {
        // The amount cell as shown ("1,234"; empty is 0).
        const std::optional<double> amount = common::TryNullToNum(c.flxTeate->text(n, 1));
        if (!amount)
            return std::nullopt;
        s.allowances[n - 1] = {c.flxTeate->text(n, 0), *amount};
    }
    s.absenceHours = c.txtKTSTime->value();
    s.absenceDeduction = c.txtKTSTMoney->value();
    s.hourlyWage = c.txtJiq[0]->value();
    s.health = c.txtHealth->value();
    s.pension = c.txtNenkin->value();
    s.employmentInsurance = c.txtKoyoHoken->value();
    s.incomeTax = c.txtSyotoku->value();
    s.residentTax = c.txtSiminTax->value();
    for (int n = 0; n < kOtherDeductions; ++n)
        s.deductions[n] = {c.txtKojyo[n]->caption(), c.txtKojyo[n]->value()};
    s.workDays = c.txtKinmuDay->value();
    s.paidLeaveDays = c.txtYuQDay->value();
    s.nonWorkCount = c.txtFusyunum->value();
    s.nonWorkHours = c.txtFusyutime->value();
    s.yearEndAmount = c.txtNentyo->value();
    return s;
}

// Takes the totals as the fields show them and does not recalculate them, so the gross pay, social
// insurance, deductions and net pay fields must be up to date before the call.
SalarySlipFigures slipFigures(const KyuyoControls& c, bool hourly)
{
    SalarySlipFigures f;
    f.basicPay = c.txtKihonQ->value();
    f.officerPay = c.txtYHosyu->value();
    f.commuting = c.txtTukin->value();
    f.meal = c.txtFood->value();
    f.housing = c.txtHome->value();
    f.family = c.txtFamily->value();
    f.qualification = c.txtSikaku->value();
    f.extraPay = c.txtFukaQ->value();
    const auto h = [&c](int k) { return c.timeHours[k]->value(); };
    const auto pay = [&c](int k) { return c.timePay[k]->value(); };
    // The six time kinds are listed by hand, not looped over kTimeKinds: a further kind would have
    // to be added here and in overtimeHours below.
    f.overtimePay = slipSum({pay(0), pay(1), pay(2), pay(3), pay(4), pay(5)});
    f.holidayPay = c.txtQjitu->value();
    f.callOutPay = c.txtYobidasi->value();
    // Unlike in fieldStatement, the cell's text is passed on unparsed, so an unreadable amount
    // does not stop the slip.
    for (int n = 1; n <= kOtherAllowances; ++n)
        f.allowances[n - 1] = c.flxTeate->text(n, 1);
    f.absenceDeduction = c.txtKTSTMoney->value();
    f.grossPay = c.txtQyoSogaku->value();
    f.health = c.txtHealth->value();
    f.pension = c.txtNenkin->value();
    f.employmentInsurance = c.txtKoyoHoken->value();
    f.incomeTax = c.txtSyotoku->value();
    f.residentTax = c.txtSiminTax->value();
    for (int n = 0; n < kOtherDeductions; ++n)
        f.otherDeductions[n] = c.txtKojyo[n]->value();
    // Every deduction: the screen's deductions total leaves social insurance out.
    f.printedDeductions = slipSum({c.txtSyakaiKei->value(), c.txtKojoKei->value()});
    f.yearEndAmount = c.txtNentyo->value();
    f.netPay = c.txtSasiSiq->value();

    f.workDays = c.txtKinmuDay->value();
    f.paidLeaveDays = c.txtYuQDay->value();
    // One slip figure serves two meanings: with 160 hours worked and 3 hours of absence it is 160
    // when hourly is true and 3 otherwise.
    f.hours = hourly ? c.txtBTime->value() : c.txtKTSTime->value();
    f.nonWorkCount = c.txtFusyunum->value();
    f.nonWorkHours = c.txtFusyutime->value();
    // Kinds 2, 3 and 5 go into this figure and into lateNightHours as well, so the late-night
    // hours are a part of these hours and must not be added to them.
    f.overtimeHours = slipSum({h(0), h(1), h(2), h(3), h(4), h(5)});
    // Late-night work on ordinary days, on holidays and beyond sixty hours.
    f.lateNightHours = slipSum({h(2), h(3), h(5)});
    f.holidayDays = c.txtQjituDay->value();
    f.callOuts = c.txtYobidasiKai->value();
    return f;
}

} // namespace salary
