#include "LedgerDisplayRows.h"

#include "common/Conversions.h"

#include <algorithm>

namespace ledger_monthly {
namespace {


QString withName(const QString& name, double amount)
{
    return name + QLatin1Char('\n') + amountText(amount);
}

} // namespace

QString amountText(double amount)
{
    return amountFigure(amount, 0);
}

std::optional<DisplayRow> displayRow(const LedgerStatement& s, const QString& currentAttendance)
{
    const std::optional<LedgerRow> figures = computeLedgerRow(s.amounts);
    if (!figures)
        return std::nullopt;
    const LedgerRow& f = *figures;
    const StatementAmounts& a = s.amounts;
    DisplayRow row;
    auto& c = row.cells;
    c[0] = s.JGINAME;
    c[1] = currentAttendance + QStringLiteral("出") + common::FormatFixed(s.SYUKINNUM, QStringLiteral("##"), 2, QStringLiteral(" "))
        + QStringLiteral("日");
    // Hours are held in single precision, as the attendance fields keep them.
    const float hours = static_cast<float>(s.showsAbsence() ? s.KEKINTIME : s.BATIME);
    c[2] = (s.showsAbsence() ? QStringLiteral("欠") : QStringLiteral("出"))
        + (hours == 0.0f ? QStringLiteral("    h") : common::FormatNumber(hours, QStringLiteral("##.0#")) + QStringLiteral("h"));
    c[3] = amountText(a.KIHONKYU);
    const auto& h = s.overtimeHours;
    const bool anyHours = std::any_of(h.begin(), h.end(), [](double v) { return v != 0.0; });
    c[4] = amountText(f.overtimePay) + QLatin1Char('\n')
        + (anyHours ? QStringLiteral("(") + common::FormatNumber(exactSum({h[0], h[1], h[2], h[3], h[4], h[5]}), QString())
                          + QStringLiteral("h)")
                    : QStringLiteral("(      h)"));
    c[5] = amountText(a.YHOSYU);
    c[6] = amountText(a.FOODTEATE);
    c[7] = amountText(a.TUKINTEATE);
    c[8] = amountText(a.SIKAKUTEATE);
    c[9] = amountText(a.HOMETEATE);
    c[10] = amountText(a.FAMITEATE);
    c[11] = amountText(a.FUKAKYU);
    c[12] = amountText(a.KINKYUTEATE);
    c[13] = amountText(a.KYUJITUTEATE);
    for (int n = 0; n < 9; ++n)
        c[size_t(14 + n)] = withName(s.STEATENM[size_t(n)], a.STEATE[size_t(n)]);
    c[23] = amountText(a.KEKINMONEY);
    const std::array<double, kTotalCount> amounts = {
        double(f.A), double(f.B), double(f.C), a.HEALTH, a.NENKIN, a.KOYOHOKEN, double(f.D), double(f.E),
        a.TAX, a.SIMIZEI, a.SKOJYO[0], a.SKOJYO[1], a.SKOJYO[2], a.SKOJYO[3], a.SKOJYO[4],
        double(f.F), f.G, double(f.H)};
    row.amounts = amounts;
    for (int i = 0; i < kTotalCount; ++i) {
        const int column = kFirstTotalColumn + i;
        if (column >= 34 && column <= 38)
            c[size_t(column)] = withName(s.SKOJYONM[size_t(column - 34)], amounts[size_t(i)]);
        else
            c[size_t(column)] = amountText(amounts[size_t(i)]);
    }
    return row;
}

bool DisplayTotals::addRow(const DisplayRow& row)
{
    DisplayTotals sum = *this;
    for (int i = 0; i < kTotalCount; ++i) {
        if (!sum.totals[size_t(i)].add(row.amounts[size_t(i)]))
            return false;
    }
    *this = sum;
    return true;
}

void DisplayTotals::addTotals(const DisplayTotals& other)
{
    for (int i = 0; i < kTotalCount; ++i)
        totals[size_t(i)].addWhole(other.totals[size_t(i)].value());
}

void DisplayTotals::clear()
{
    for (YenTotal& t : totals)
        t.clear();
}

} // namespace ledger_monthly
