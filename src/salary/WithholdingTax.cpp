#include "WithholdingTax.h"

#include "SalaryRules.h"

#include "common/Conversions.h"
#include "common/ExactDecimal.h"
#include "common/RuntimeError.h"

#include <limits>

namespace salary {
namespace {

using common::ExactDecimal;
using common::Int128;
using common::Rounding;

// One bracket of a rate table: below `bound` (whole yen; 0 for the last bracket), the rate in
// hundred-thousandths and the subtrahend in yen.
struct Bracket {
    qint64 bound;
    qint64 rate;
    qint64 subtrahend;
};

constexpr Bracket kTableA[] = {
    {162500, 5000, 0},      {275000, 10000, 8125},   {579166, 20000, 35625},
    {750000, 23000, 53000}, {1500000, 33000, 128000}, {0, 40000, 233000},
};

constexpr Bracket kTableB[] = {
    {162500, 5105, 0},        {275000, 10210, 8296},     {579166, 20420, 36374}, {750000, 23483, 54113},
    {1500000, 33693, 130688}, {3333333, 40840, 237893},  {0, 45945, 408061},
};

constexpr qint64 kThreshold = 87000;    // x up to this pays no tax
constexpr qint64 kPersonDeduction = 31667;
constexpr qint64 kRateScale = 100000;

bool fitsLong(Int128 v)
{
    return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
}

qint32 roundUp(double value)
{
    return common::RoundAmount(value, 1, 1);
}

} // namespace

bool usesRateTableA(const QString& payMonth)
{
    return QString::compare(payMonth, QStringLiteral("201212")) <= 0;
}

qint32 employmentIncomeDeduction(double x)
{
    if (x < 135416)
        return 54167;
    if (x < 149999)
        return roundUp(x * 0.4);
    if (x < 299999)
        return roundUp(x * 0.3 + 15000);
    if (x < 549999)
        return roundUp(x * 0.2 + 45000);
    if (x < 833333)
        return roundUp(x * 0.1 + 100000);
    if (x < 999999)
        return roundUp(x * 0.05 + 141667);
    return 191667;
}

std::optional<qint32> calculate_syotoku(const IncomeTaxInput& in)
{
    if (in.taxSwitch != QStringLiteral("1"))
        return wholeTiesToEven(in.typedTax);

    const double x = in.payAfterInsurance;
    if (x <= kThreshold)
        return 0;
    // A tax beyond the 32-bit range comes long before x reaches this.
    const std::optional<ExactDecimal> exactX = ExactDecimal::fromDouble(x);
    if (!exactX || *exactX > ExactDecimal::whole(100000000000LL))
        return std::nullopt;

    const Int128 total = Int128(employmentIncomeDeduction(x)) + Int128(kPersonDeduction) * (Int128(in.dependants) + 1);
    if (!fitsLong(total))
        return std::nullopt;
    // y = x - T, exactly as the decimal x stands for.
    const Int128 y = (*exactX - ExactDecimal::whole(static_cast<qint64>(total))).units();

    const bool tableA = usesRateTableA(in.payMonth);
    const Bracket* bracket = tableA ? kTableA : kTableB;
    const Bracket* last = bracket + (tableA ? std::size(kTableA) : std::size(kTableB)) - 1;
    while (bracket != last && !(y < ExactDecimal::whole(bracket->bound).units()))
        ++bracket;

    // CLng(y x rate - subtrahend): the product exact, halves to the even neighbour.
    const ExactDecimal product = ExactDecimal::fromUnits(y * bracket->rate / kRateScale)
        - ExactDecimal::whole(bracket->subtrahend);
    const Int128 tax = product.toWhole(Rounding::HalfEven);
    if (!fitsLong(tax))
        return std::nullopt;

    // To tens: a remainder of 5 yen or more goes up.
    qint32 rounded = 0;
    try {
        rounded = common::RoundAmount(static_cast<double>(tax), 0.1, 3);
    } catch (const common::RuntimeError&) {
        return std::nullopt;
    }
    const qint64 tens = qint64(rounded) * 10;
    if (tens > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return tens < 0 ? 0 : static_cast<qint32>(tens);
}

} // namespace salary
