/*
 * Turns the stored amounts of a statement into the whole-yen figures A to H, formats amounts for
 * showing and adds up totals. Sums are formed as exact decimals, and computeLedgerRow passes its
 * running figures through one WholeYenSteps object whose failure mark is tested at the end.
 * YenTotal checks every addition against its limit, while LedgerTotals adds plain 64-bit figures
 * element by element.
 */
#include "LedgerRow.h"

#include "common/Conversions.h"
#include "common/ExactDecimal.h"

#include <cmath>

namespace ledger_monthly {

using common::ExactDecimal;
using common::Rounding;

// Ties go to the even yen: parts adding up to 100.5 give 100, and 101.5 gives 102. The failure
// mark is never reset, so a later good step cannot hide an earlier bad one.
qint32 WholeYenSteps::step(std::initializer_list<double> parts)
{
    const std::optional<ExactDecimal> sum = ExactDecimal::sum(parts);
    const std::optional<qint32> yen = sum ? sum->toInt32(Rounding::HalfEven) : std::nullopt;
    if (!yen) {
        m_failed = true;
        return 0;
    }
    return *yen;
}

// Unlike a step, this does not round to whole yen: 0.1 and 0.2 give 0.3.
double exactSum(std::initializer_list<double> values)
{
    ExactDecimal sum;
    for (double v : values)
        sum += ExactDecimal::fromDouble(v).value_or(ExactDecimal());
    return sum.toDouble();
}

QString amountFigure(double amount, int width)
{
    // A value that is not a number differs from itself and so also takes this way, as do
    // infinities. What passes on is whole and has at most 15 digits, which makes the cast and the
    // digit buffer sufficient.
    if (amount != std::trunc(amount) || std::fabs(amount) >= 1e15)
        return common::FormatFixed(amount, QStringLiteral("#,###"), width, QStringLiteral(" "));
    char digits[24];
    qint64 v = static_cast<qint64>(std::fabs(amount));
    // The digits are collected from the last to the first. Zero yields none, so the result is
    // blanks only.
    int n = 0;
    while (v > 0) {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    }
    QString text;
    text.reserve(std::max(width, n + n / 3 + 1));
    if (amount < 0 && n > 0)
        text.append(u'-');
    // A comma follows each digit that has a multiple of three digits after it. 1234567 becomes
    // "1,234,567", and a width of 12 then puts three blanks before it.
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
    WholeYenSteps k;
    LedgerRow r;
    const auto& o = s.overtime;
    r.overtimePay = exactSum({o[0], o[1], o[2], o[3], o[4], o[5]});
    // The grouping of the steps is part of the result, because each one rounds. Basic pay 100.5
    // gives 100, and overtime of 0.5 added next gives 100 again, whereas one sum over both would
    // give 101.
    qint32 a = k.step({s.KIHONKYU, s.YHOSYU});
    a = k.step({double(a), o[0], o[1], o[2], o[3], o[4], o[5]});
    a = k.step({double(a), s.FOODTEATE, s.TUKINTEATE});
    a = k.step({double(a), s.FAMITEATE, s.HOMETEATE});
    a = k.step({double(a), s.FUKAKYU, s.SIKAKUTEATE});
    a = k.step({double(a), s.KINKYUTEATE, s.KYUJITUTEATE});
    a = k.step({double(a), s.STEATE[0]});
    a = k.step({double(a), s.STEATE[1]});
    const auto& t = s.STEATE;
    // Allowances 1 and 2 went into the running pay singly; 3 to 9 are summed apart because the row
    // shows them as one figure.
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
    // B is added back because C had left it out. With E 250000, F 20000, B 10000 and an adjustment
    // of 5000, H is 245000. The adjustment enters unrounded, so its fraction is rounded with the
    // whole sum.
    r.H = k.step({double(r.E), -double(r.F), double(r.B), s.NENTYOMONEY});
    if (k.failed())
        return std::nullopt;
    return r;
}

bool YenTotal::add(double amount)
{
    const std::optional<ExactDecimal> exact = ExactDecimal::fromDouble(amount);
    if (!exact)
        return false;
    // The total and the amount added exactly, then to whole yen with ties to even. The total is
    // held within the limit, so its decimal and the sum stay within 128 bits.
    const qint64 sum = (ExactDecimal::whole(m_value) + *exact).toWhole(Rounding::HalfEven);
    if (sum > kLimit || sum < -kLimit)
        return false;
    m_value = sum;
    return true;
}

// The sum is formed in 128 bits because any 64-bit value may arrive, and adding it to a total near
// the limit could overflow before the test.
bool YenTotal::addWhole(qint64 yen)
{
    const common::Int128 sum = common::Int128(m_value) + yen;
    if (sum > kLimit || sum < -kLimit)
        return false;
    m_value = static_cast<qint64>(sum);
    return true;
}

// B and G are not totalled, so the elements do not follow the letters: C goes to element 2 and H
// to element 6.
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
