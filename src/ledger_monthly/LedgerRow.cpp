#include "LedgerRow.h"

#include "common/Conversions.h"

#include <cmath>
#include <limits>

namespace ledger_monthly {
namespace {

constexpr qint64 kUnit = 10000;
// Far beyond any amount a statement holds, and small enough that ten-thousandths stay exact in a
// double's 53 bits.
constexpr double kLargest = 1e11;

bool fits32(qint64 v)
{
    return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
}

// One step of the figures: the exact sum of the parts, taken to whole yen (ties to even). Any
// part that is not an amount, or a result beyond 32 bits, makes the step fail.
class Steps {
public:
    qint32 step(std::initializer_list<double> parts)
    {
        qint64 units = 0;
        for (double p : parts) {
            const std::optional<qint64> u = exactUnits(p);
            if (!u) {
                m_failed = true;
                return 0;
            }
            units += *u;
        }
        const std::optional<qint32> yen = wholeYen(units);
        if (!yen) {
            m_failed = true;
            return 0;
        }
        return *yen;
    }
    bool failed() const { return m_failed; }

private:
    bool m_failed = false;
};

} // namespace

std::optional<qint64> exactUnits(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= kLargest)
        return std::nullopt;
    return std::llround(value * double(kUnit));
}

std::optional<qint32> wholeYen(qint64 units)
{
    qint64 whole = units / kUnit;
    const qint64 rest = units % kUnit;
    const qint64 twice = 2 * (rest < 0 ? -rest : rest);
    if (twice > kUnit || (twice == kUnit && whole % 2 != 0))
        whole += rest < 0 ? -1 : 1;
    if (!fits32(whole))
        return std::nullopt;
    return static_cast<qint32>(whole);
}

double exactSum(std::initializer_list<double> values)
{
    qint64 units = 0;
    for (double v : values)
        units += exactUnits(v).value_or(0);
    return double(units) / double(kUnit);
}

QString amountFigure(double amount, int width)
{
    if (amount != std::trunc(amount) || std::fabs(amount) >= 1e15)
        return common::FormatFixed(amount, QStringLiteral("#,###"), width, QStringLiteral(" "));
    char digits[24];
    qint64 v = static_cast<qint64>(std::fabs(amount));
    int n = 0;
    while (v > 0) {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    }
    QString text;
    text.reserve(std::max(width, n + n / 3 + 1));
    if (amount < 0 && n > 0)
        text.append(u'-');
    for (int i = n - 1; i >= 0; --i) {
        text.append(QLatin1Char(digits[i]));
        if (i > 0 && i % 3 == 0)
            text.append(u',');
    }
    if (text.size() < width)
        text.prepend(QString(width - text.size(), u' '));
    return text;
}

std::optional<LedgerRow> computeLedgerRow(const StatementAmounts& s)
{
    Steps k;
    LedgerRow r;
    const auto& o = s.overtime;
    r.overtimePay = exactSum({o[0], o[1], o[2], o[3], o[4], o[5]});
    qint32 a = k.step({s.KIHONKYU, s.YHOSYU});
    a = k.step({double(a), o[0], o[1], o[2], o[3], o[4], o[5]});
    a = k.step({double(a), s.FOODTEATE, s.TUKINTEATE});
    a = k.step({double(a), s.FAMITEATE, s.HOMETEATE});
    a = k.step({double(a), s.FUKAKYU, s.SIKAKUTEATE});
    a = k.step({double(a), s.KINKYUTEATE, s.KYUJITUTEATE});
    a = k.step({double(a), s.STEATE[0]});
    a = k.step({double(a), s.STEATE[1]});
    const auto& t = s.STEATE;
    r.otherAllowances = k.step({t[2], t[3], t[4]});
    r.otherAllowances = k.step({double(r.otherAllowances), t[5], t[6], t[7], t[8]});
    a = k.step({double(a), double(r.otherAllowances)});
    r.A = k.step({double(a), -s.KEKINMONEY});
    r.B = k.step({s.TUKINTEATE});
    r.C = k.step({double(r.A), -double(r.B)});
    qint32 d = k.step({s.HEALTH});
    d = k.step({double(d), s.NENKIN});
    r.D = k.step({double(d), s.KOYOHOKEN});
    r.E = k.step({double(r.C), -double(r.D)});
    qint32 f = k.step({s.TAX});
    f = k.step({double(f), s.SIMIZEI});
    const auto& q = s.SKOJYO;
    r.otherDeductions = k.step({q[0], q[1], q[2], q[3], q[4]});
    r.F = k.step({double(f), double(r.otherDeductions)});
    r.G = s.NENTYOMONEY;
    r.H = k.step({double(r.E), -double(r.F), double(r.B), s.NENTYOMONEY});
    if (k.failed())
        return std::nullopt;
    return r;
}

bool YenTotal::add(double amount)
{
    const std::optional<qint64> units = exactUnits(amount);
    if (!units)
        return false;
    // The whole yen of the amount added (ties to even, as the sum of a whole total and the
    // amount's fraction).
    const qint64 whole = *units / kUnit;
    const qint64 rest = *units % kUnit;
    qint64 sum = m_value + whole;
    const qint64 twice = 2 * (rest < 0 ? -rest : rest);
    if (twice > kUnit || (twice == kUnit && sum % 2 != 0))
        sum += rest < 0 ? -1 : 1;
    m_value = sum;
    return true;
}

void LedgerTotals::addRow(const LedgerRow& row)
{
    const qint64 figures[6] = {row.A, row.C, row.D, row.E, row.F, row.H};
    for (size_t i = 0; i < 6; ++i)
        values[i + 1] += figures[i];
}

void LedgerTotals::addTotals(const LedgerTotals& other)
{
    for (size_t i = 1; i < values.size(); ++i)
        values[i] += other.values[i];
}

} // namespace ledger_monthly
