/*
 * Adds up one salary statement into the totals of a slip. slipTotals works in stages, each
 * whole-yen result feeding the next: gross pay, pay after commuting and premiums, deductions, and
 * net pay. The sums are exact decimals, so only the rounding that closes a stage can move a yen. A
 * stage without a result leaves the whole answer empty.
 */
#include "SlipTotals.h"

#include "common/ExactDecimal.h"

namespace bonus {
namespace {

using common::ExactDecimal;

// The terms added exactly (the minus ones given negated) and taken to whole yen, ties to even.
std::optional<qint32> wholeYen(std::initializer_list<double> terms)
{
    const std::optional<ExactDecimal> total = ExactDecimal::sum(terms);
    if (!total)
        return std::nullopt;
    return total->toInt32(common::Rounding::HalfEven);
}

// The terms added exactly, as the double nearest to the sum.
std::optional<double> exactSum(std::initializer_list<double> terms)
{
    const std::optional<ExactDecimal> total = ExactDecimal::sum(terms);
    if (!total)
        return std::nullopt;
    return total->toDouble();
}

} // namespace

std::optional<SlipTotals> slipTotals(const salary::SalaryStatement& s)
{
    const auto& pay = s.timePay;
    const auto& a = s.allowances;
    // Ties go to even: a sum of 250000.5 becomes 250000 and 250001.5 becomes 250002.
    const std::optional<qint32> gross =
        wholeYen({s.basicPay, s.officerPay, s.meal, s.commuting, s.qualification, s.housing, s.family, s.extraPay,
                  s.callOutPay, s.holidayPay, pay[0], pay[1], pay[4], pay[5], pay[2], pay[3], a[0].amount,
                  a[1].amount, a[2].amount, a[3].amount, a[4].amount, a[5].amount, a[6].amount, a[7].amount,
                  a[8].amount, -s.absenceDeduction});
    if (!gross)
        return std::nullopt;
    // The commuting allowance is the whole non-taxable amount.
    const std::optional<qint32> after =
        wholeYen({double(*gross), -s.commuting, -s.health, -s.pension, -s.employmentInsurance});
    if (!after)
        return std::nullopt;
    const auto& d = s.deductions;
    const std::optional<qint32> deductions = wholeYen({s.incomeTax, s.residentTax, d[0].amount, d[1].amount,
                                                       d[2].amount, d[3].amount, d[4].amount});
    if (!deductions)
        return std::nullopt;
    const std::optional<qint32> printed =
        wholeYen({double(*deductions), s.health, s.pension, s.employmentInsurance});
    if (!printed)
        return std::nullopt;
    // Commuting was taken out for the taxable amount and is paid all the same, so it comes back
    // here. Gross 300000 with 10000 commuting and 40000 premiums leaves 250000; less 15000
    // deductions plus 10000 gives 245000, which is also gross less the printed 55000.
    const std::optional<qint32> net =
        wholeYen({double(*after), -double(*deductions), s.commuting, s.yearEndAmount});
    if (!net)
        return std::nullopt;
    const std::optional<double> overtimePay = exactSum({pay[0], pay[1], pay[2], pay[3], pay[4], pay[5]});
    const auto& h = s.timeHours;
    const std::optional<double> overtimeHours = exactSum({h[0], h[1], h[2], h[3], h[4], h[5]});
    // These hours are already inside overtimeHours, so the two figures overlap.
    const std::optional<double> lateNight = exactSum({h[2], h[3], h[5]});
    if (!overtimePay || !overtimeHours || !lateNight)
        return std::nullopt;
    return SlipTotals{*gross, *after, *deductions, *printed, *net, *overtimePay, *overtimeHours, *lateNight};
}

} // namespace bonus
