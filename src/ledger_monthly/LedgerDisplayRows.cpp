/*
 * Turns one statement into the grid's texts and the amounts that are totalled. displayRow first
 * has displayFigures compute A to H, then formats the cells and fills one amounts array that
 * serves both the cells from column 24 on and DisplayTotals. Failure travels as an empty optional
 * or false, and the totals then stay as they were.
 */
#include "LedgerDisplayRows.h"

#include "common/Conversions.h"

#include <algorithm>

namespace ledger_monthly {
namespace {

// An empty name still leaves the line feed in place, so the amount stays on the second line.
QString withName(const QString& name, double amount)
{
    return name + QLatin1Char('\n') + amountText(amount);
}

} // namespace

QString amountText(double amount)
{
    return amountFigure(amount, 0);
}

std::optional<DisplayFigures> displayFigures(const StatementAmounts& s)
{
    // One object carries out every rounding step and is asked about failure once, at the end;
    // until then the figures are provisional.
    WholeYenSteps y;
    DisplayFigures f;
    const auto& o = s.overtime;
    f.overtimePay = exactSum({o[0], o[1], o[2], o[3], o[4], o[5]});
    // In the order of the grid's columns 3 to 23, one addition a column.
    qint32 a = y.step({s.KIHONKYU});
    // The six overtime amounts go in as one step because rounding each would change A: with 200000
    // and six amounts of 0.5 the single step gives 200003, while six steps would each fall back to
    // 200000.
    a = y.step({double(a), o[0], o[1], o[2], o[3], o[4], o[5]});
    for (double amount : {s.YHOSYU, s.FOODTEATE, s.TUKINTEATE, s.SIKAKUTEATE, s.HOMETEATE, s.FAMITEATE, s.FUKAKYU,
                          s.KINKYUTEATE, s.KYUJITUTEATE})
        a = y.step({double(a), amount});
    for (double amount : s.STEATE)
        a = y.step({double(a), amount});
    f.A = y.step({double(a), -s.KEKINMONEY});
    // B is rounded alone, whereas A took the same allowance into a running sum, so C can be a yen
    // off. Basic pay 200001 and commuting 100.5 alone give A = 200102 (from 200101.5), B = 100 and
    // C = 200002.
    f.B = y.step({s.TUKINTEATE});
    f.C = y.step({double(f.A), -double(f.B)});
    qint32 d = 0;
    for (double amount : {s.HEALTH, s.NENKIN, s.KOYOHOKEN})
        d = y.step({double(d), amount});
    f.D = d;
    f.E = y.step({double(f.C), -double(f.D)});
    qint32 deductions = y.step({s.TAX});
    deductions = y.step({double(deductions), s.SIMIZEI});
    for (double amount : s.SKOJYO)
        deductions = y.step({double(deductions), amount});
    f.F = deductions;
    f.G = s.NENTYOMONEY;
    const qint32 afterDeductions = y.step({double(f.E), -double(f.F)});
    const qint32 beforeAdjustment = y.step({double(afterDeductions), double(f.B)});
    // G enters unrounded and only the result is rounded: 230000 with an adjustment of -5000.5
    // gives 224999.5, which becomes 225000.
    f.H = y.step({double(beforeAdjustment), s.NENTYOMONEY});
    if (y.failed())
        return std::nullopt;
    return f;
}

std::optional<DisplayRow> displayRow(const LedgerStatement& s, const QString& currentAttendance)
{
    const std::optional<DisplayFigures> figures = displayFigures(s.amounts);
    if (!figures)
        return std::nullopt;
    const DisplayFigures& f = *figures;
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
    // Each value is tested, not the sum, so the blank form appears only when all the hours are
    // zero.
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
    // The order is fixed by the columns: index i lands in column 24 + i, and the totals use the
    // same index. SKOJYO[0] at index 10 falls in column 34, where the named deductions begin, and
    // H at index 17 in column 41.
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
    // The additions go into a copy that replaces the totals only after all have succeeded, so a
    // failure at the tenth amount does not leave nine already added.
    DisplayTotals sum = *this;
    for (int i = 0; i < kTotalCount; ++i) {
        if (!sum.totals[size_t(i)].add(row.amounts[size_t(i)]))
            return false;
    }
    *this = sum;
    return true;
}

bool DisplayTotals::addTotals(const DisplayTotals& other)
{
    DisplayTotals sum = *this;
    for (int i = 0; i < kTotalCount; ++i) {
        // The other block's totals are already whole yen, so they are added with addWhole instead
        // of the add used for row amounts.
        if (!sum.totals[size_t(i)].addWhole(other.totals[size_t(i)].value()))
            return false;
    }
    *this = sum;
    return true;
}

void DisplayTotals::clear()
{
    for (YenTotal& t : totals)
        t.clear();
}

} // namespace ledger_monthly
