#include "BonusRules.h"

#include "BonusTaxRateTable.h"

#include "common/Conversions.h"
#include "common/ExactDecimal.h"
#include "common/RuntimeError.h"
#include "salary/SalaryRules.h"

#include <cmath>
#include <limits>

namespace bonus {

const std::array<const char*, PreviousSalary::kPayItems> PreviousSalary::kPayColumns{
    "KIHONKYU",    "YHOSYU",      "FOODTEATE",  "TUKINTEATE",  "SIKAKUTEATE", "HOMETEATE",    "FAMITEATE",
    "FUKAKYU",     "KINKYUTEATE", "KYUJITUTEATE", "TIMETEATE1", "TIMETEATE2", "SINYATEATE",   "SINYATEATE2",
    "TIMETEATE60", "SINYATEATE60", "STEATE1",   "STEATE2",     "STEATE3",     "STEATE4",      "STEATE5",
    "STEATE6",     "STEATE7",     "STEATE8",    "STEATE9"};

std::optional<qint32> standardBonus(double total)
{
    if (!std::isfinite(total))
        return std::nullopt;
    // A quotient by 1,000 that is a whole number is exact and any other stays clear of the whole
    // numbers around it, so the truncation sees the thousands the total really holds.
    const double base = std::trunc(total / 1000) * 1000;
    if (base > std::numeric_limits<qint32>::max() || base < std::numeric_limits<qint32>::min())
        return std::nullopt;
    return static_cast<qint32>(base);
}

std::optional<qint32> employeeHalfPremium(float ratePercent, qint32 standard)
{
    const double value = static_cast<double>(ratePercent) * standard / 100 / 2 - 0.01;
    try {
        return common::RoundAmount(value, 1, 3);
    } catch (const common::RuntimeError&) {
        return std::nullopt;
    }
}

bool premiumsComputed(double health, double pension)
{
    return health + pension > 0;
}

QString previousPayMonth(const QString& yearText, const QString& monthText)
{
    // The texts' numeric values; a text that is no number counts 0.
    const auto numeric = [](const QString& text) { return common::TryNullToNum(text).value_or(0.0); };
    if (monthText == QStringLiteral("01"))
        return QString::number(static_cast<qint64>(numeric(yearText)) - 1) + QStringLiteral("12");
    const qint64 month = static_cast<qint64>(numeric(monthText)) - 1;
    const QString digits = QStringLiteral("%1").arg(std::llabs(month), 2, 10, QLatin1Char('0'));
    return yearText + (month < 0 ? QStringLiteral("-") + digits : digits);
}

std::optional<qint32> previousMonthAmount(const PreviousSalary& s)
{
    // Each stored amount is read as the decimal it stands for and the sums are exact, so the two
    // roundings to whole yen (halves to even) see a half yen where the statement holds one.
    common::ExactDecimal pay;
    for (double item : s.payItems) {
        const std::optional<common::ExactDecimal> d = common::ExactDecimal::fromDouble(item);
        if (!d)
            return std::nullopt;
        pay += *d;
    }
    const std::optional<common::ExactDecimal> absence = common::ExactDecimal::fromDouble(s.absenceDeduction);
    if (!absence)
        return std::nullopt;
    const std::optional<qint32> total = (pay - *absence).toInt32(common::Rounding::HalfEven);
    if (!total)
        return std::nullopt;
    const std::optional<common::ExactDecimal> premiums =
        common::ExactDecimal::sum({s.health, s.pension, s.employmentInsurance});
    if (!premiums)
        return std::nullopt;
    return (common::ExactDecimal::whole(*total) - *premiums).toInt32(common::Rounding::HalfEven);
}

std::optional<qint32> get_syoyo_tax(const BonusTaxInput& in)
{
    if (in.taxSwitch != QStringLiteral("1"))
        return salary::wholeTiesToEven(in.typedTax);
    qint32 previous = 0;
    if (in.previousMonthAmount) {
        previous = *in.previousMonthAmount;
    } else {
        const std::optional<qint32> fallback = salary::wholeTiesToEven(in.afterInsurance);
        if (!fallback)
            return std::nullopt;
        previous = *fallback;
    }
    const double rate = bonusTaxRate(bonusTaxRateTableFor(in.payMonth), in.dependants, previous);
    if (rate == 0)
        return 0;
    // No truncation to whole yen before the rounding: 2.5 gives 2, 1.5 gives 2.
    return salary::wholeTiesToEven(in.afterInsurance * rate);
}

BonusResult calc_syoyo(const BonusInput& in)
{
    BonusResult r;

    // 1. The premium base.
    const std::optional<qint32> standard = standardBonus(in.total);
    if (!standard)
        return r;
    r.standardBonus = *standard;
    r.steps = 1;

    // 2. Health and pension, or the premiums the fields hold.
    r.health = in.health;
    r.pension = in.pension;
    if (in.premiumsComputed) {
        const float healthRate = in.careInsurance == QStringLiteral("1") ? in.rates.health2 : in.rates.health;
        const std::optional<qint32> health = employeeHalfPremium(healthRate, r.standardBonus);
        const std::optional<qint32> pension = employeeHalfPremium(in.rates.pension, r.standardBonus);
        if (!health || !pension)
            return r;
        r.health = *health;
        r.pension = *pension;
    }
    r.steps = 2;

    // 3. Employment insurance on the whole bonus, not on the premium base.
    const std::optional<qint32> amount = salary::wholeTiesToEven(in.total);
    if (!amount)
        return r;
    const std::optional<qint32> premium = salary::CalculateKoyohoken(
        in.employmentInsuranceSwitch, *amount, in.employmentInsurance, in.employmentInsuranceRate);
    if (!premium)
        return r;
    r.employmentInsurance = *premium;
    r.steps = 3;

    // 4, 5.
    r.socialInsurance = r.health + r.pension + r.employmentInsurance;
    r.afterInsurance = in.total - r.socialInsurance;
    r.steps = 5;

    // 6.
    BonusTaxInput tax;
    tax.taxSwitch = in.incomeTaxSwitch;
    tax.typedTax = in.incomeTax;
    tax.afterInsurance = r.afterInsurance;
    tax.dependants = in.dependants;
    tax.payMonth = in.payMonth;
    tax.previousMonthAmount = in.previousMonthAmount;
    const std::optional<qint32> incomeTax = get_syoyo_tax(tax);
    if (!incomeTax)
        return r;
    r.incomeTax = *incomeTax;
    r.steps = 6;

    // 7. On a bonus the deductions total takes social insurance in.
    r.deductionsTotal = r.socialInsurance + r.incomeTax + in.otherDeductions[0] + in.otherDeductions[1];
    r.steps = 7;

    // 8. Shown as it comes out, negative too.
    r.netPay = in.total - r.deductionsTotal;
    r.steps = 8;
    return r;
}

} // namespace bonus
