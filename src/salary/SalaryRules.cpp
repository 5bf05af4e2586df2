#include "SalaryRules.h"

#include "WithholdingTax.h"

#include "common/Conversions.h"
#include "common/ExactDecimal.h"
#include "common/RuntimeError.h"

namespace salary {

float toSingle(double value)
{
    return static_cast<float>(value);
}

std::optional<qint32> wholeTiesToEven(double value)
{
    const std::optional<common::ExactDecimal> exact = common::ExactDecimal::fromDouble(value);
    if (!exact)
        return std::nullopt;
    return exact->toInt32(common::Rounding::HalfEven);
}

QString premiumCaption(float coefficient)
{
    // A single-precision value written with the seven digits it holds: 1.35f is "1.35".
    return QStringLiteral("×") + QString::number(static_cast<double>(coefficient), 'g', 7)
        + QStringLiteral("×時間数");
}

bool isHourlyKind(const QString& employeeKind)
{
    return QString::compare(employeeKind, QStringLiteral("2")) > 0;
}

double hourlyBasicPay(double hours, double wage)
{
    return hours * wage;
}

std::optional<qint32> CalculateKoyohoken(const QString& sw, qint32 amount, double typedPremium, float rate)
{
    if (sw != QStringLiteral("1"))
        return wholeTiesToEven(typedPremium);
    try {
        // Half a yen and more goes up: 100,500 x 0.003 = 301.5 gives 302.
        return common::RoundAmount(static_cast<double>(amount) * static_cast<double>(rate), 1, 3);
    } catch (const common::RuntimeError&) {
        return std::nullopt;
    }
}

StatementResult calculate_data(const StatementInput& in)
{
    StatementResult r;

    // 1. Time pay: hours x wage x coefficient, the product in double precision, not rounded.
    for (int k = 0; k < kTimeKinds; ++k)
        r.timePay[k] = in.timeHours[k] * in.wage * static_cast<double>(in.premiumRates[k]);
    r.steps = 1;

    // 2. Holiday work, call-outs and the absence deduction (no coefficient), not rounded.
    r.holidayPay = in.holidayUnitPrice * in.holidayDays;
    r.callOutPay = in.callOutUnitPrice * in.callOutCount;
    r.absenceDeduction = in.absenceHours * in.wage;
    r.steps = 2;

    // 3. Gross pay, in the order the items are added, then the nine allowance cells.
    double gross = in.basicPay + in.officerPay + in.meal + in.commuting + in.qualification + in.housing + in.family
        + in.extraPay;
    for (double t : r.timePay)
        gross += t;
    gross = gross + r.holidayPay + r.callOutPay - r.absenceDeduction;
    for (const QString& cell : in.otherAllowances) {
        const std::optional<double> amount = common::TryNullToNum(cell);
        if (!amount)
            return r;
        gross = gross + *amount;
    }
    r.grossPay = gross;
    r.steps = 3;

    // 4, 5. The whole commuting allowance is non-taxable, with no upper limit.
    r.nonTaxable = in.commuting;
    r.taxablePay = r.grossPay - r.nonTaxable;
    r.steps = 5;

    // 6. Employment insurance on gross pay without officer pay, taken to whole yen first.
    const std::optional<qint32> base = wholeTiesToEven(r.grossPay - in.officerPay);
    if (!base)
        return r;
    const std::optional<qint32> premium =
        CalculateKoyohoken(in.employmentInsuranceSwitch, *base, in.employmentInsurance, in.employmentInsuranceRate);
    if (!premium)
        return r;
    r.employmentInsurance = *premium;
    r.steps = 6;

    // 7, 8.
    r.socialInsurance = in.health + in.pension + r.employmentInsurance;
    r.payAfterInsurance = r.taxablePay - r.socialInsurance;
    r.steps = 8;

    // 9.
    IncomeTaxInput tax;
    tax.taxSwitch = in.incomeTaxSwitch;
    tax.typedTax = in.incomeTax;
    tax.payAfterInsurance = r.payAfterInsurance;
    tax.dependants = in.dependants;
    tax.payMonth = in.payMonth;
    const std::optional<qint32> incomeTax = calculate_syotoku(tax);
    if (!incomeTax)
        return r;
    r.incomeTax = *incomeTax;
    r.steps = 9;

    // 10. Social insurance is not part of the deductions total.
    double deductions = r.incomeTax + in.residentTax;
    for (double d : in.otherDeductions)
        deductions += d;
    r.deductionsTotal = deductions;
    r.steps = 10;

    // 11. The non-taxable amount comes back in, and the year-end amount is added.
    r.netPay = r.payAfterInsurance - r.deductionsTotal + r.nonTaxable + in.yearEndAmount;
    r.steps = 11;
    return r;
}

} // namespace salary
