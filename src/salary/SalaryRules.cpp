#include "SalaryRules.h"

#include "WithholdingTax.h"

#include "common/Conversions.h"
#include "common/ExactDecimal.h"
#include "common/RuntimeError.h"

#include <cmath>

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
    // The coefficient as the time pay reads it (singleDecimal): its seven significant digits, so
    // the caption shows the figure that is paid (1.35f is "1.35"; 1.0078125f, a tie, is "1.007812").
    double shown = static_cast<double>(coefficient); // not finite: nothing to read
    if (const std::optional<common::ScaledDecimal> d = common::singleDecimal(coefficient)) {
        // At most seven digits: the nearest double writes them back at seven digits.
        shown = QStringLiteral("%1e%2").arg(static_cast<qint64>(d->digits)).arg(d->exponent).toDouble();
    }
    return QStringLiteral("×") + QString::number(shown, 'g', 7) + QStringLiteral("×時間数");
}

bool isHourlyKind(const QString& employeeKind)
{
    return QString::compare(employeeKind, QStringLiteral("2")) > 0;
}

namespace {

std::optional<double> asYen(std::optional<qint64> yen)
{
    if (!yen)
        return std::nullopt;
    return static_cast<double>(*yen); // below 10^15: exact
}

std::optional<double> productOfTwo(double a, double b, common::Rounding mode)
{
    const std::optional<common::ScaledDecimal> x = common::doubleDecimal(a);
    const std::optional<common::ScaledDecimal> y = common::doubleDecimal(b);
    if (!x || !y)
        return std::nullopt;
    return asYen(common::wholeProduct({*x, *y}, mode));
}

} // namespace

std::optional<double> wholeYenPay(double count, double unitPrice)
{
    return productOfTwo(count, unitPrice, common::Rounding::HalfAwayFromZero);
}

std::optional<double> wholeYenPay(double hours, double wage, float coefficient)
{
    // Most kinds of time pay have no hours in a month.
    if (hours == 0 && std::isfinite(wage) && std::isfinite(coefficient))
        return 0.0;
    const std::optional<common::ScaledDecimal> h = common::doubleDecimal(hours);
    const std::optional<common::ScaledDecimal> w = common::doubleDecimal(wage);
    const std::optional<common::ScaledDecimal> c = common::singleDecimal(coefficient);
    if (!h || !w || !c)
        return std::nullopt;
    return asYen(common::wholeProduct({*h, *w, *c}, common::Rounding::HalfAwayFromZero));
}

std::optional<double> wholeYenDeduction(double hours, double wage)
{
    return productOfTwo(hours, wage, common::Rounding::TowardZero);
}

std::optional<double> hourlyBasicPay(double hours, double wage)
{
    return wholeYenPay(hours, wage);
}

std::optional<double> storedHourlyBasicPay(double stored)
{
    return wholeYenPay(stored, 1);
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

    // 1. Time pay: hours x wage x coefficient, each kind in whole yen.
    for (int k = 0; k < kTimeKinds; ++k) {
        const std::optional<double> pay = wholeYenPay(in.timeHours[k], in.wage, in.premiumRates[k]);
        if (!pay)
            return r;
        r.timePay[k] = *pay;
    }
    r.steps = 1;

    // 2. Holiday work and call-outs at the unit prices, and the absence deduction (no
    // coefficient, the fraction dropped), each in whole yen.
    const std::optional<double> holiday = wholeYenPay(in.holidayDays, in.holidayUnitPrice);
    const std::optional<double> callOut = wholeYenPay(in.callOutCount, in.callOutUnitPrice);
    const std::optional<double> absence = wholeYenDeduction(in.absenceHours, in.wage);
    if (!holiday || !callOut || !absence)
        return r;
    r.holidayPay = *holiday;
    r.callOutPay = *callOut;
    r.absenceDeduction = *absence;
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
