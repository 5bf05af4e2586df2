#pragma once

#include "LedgerRow.h"

#include <QString>
#include <array>
#include <optional>

// The cells of the monthly ledger's display grid for one statement: 42 texts (a line feed starts
// a second line) and the 18 amounts of columns 24 to 41 that the block and grand totals add. The
// individual ledger's display shares them.
namespace ledger_monthly {

constexpr int kDisplayColumns = 42;
constexpr int kFirstTotalColumn = 24;
constexpr int kTotalCount = 18;

struct DisplayRow {
    std::array<QString, kDisplayColumns> cells;
    std::array<double, kTotalCount> amounts{}; // amount i + 1 belongs to column 24 + i
};

// The figures A to H as the display grid forms them, column by column from left to right. Unlike
// the printed ledger, which adds the other allowances 3 to 9 and the other deductions 1 to 5 as
// part sums first, the grid adds every amount it shows on its own: A, D and F are running sums
// taken to whole yen (halves to even) after each addition, so with half yen among the amounts the
// two can differ by a yen.
//   A: basic pay, the overtime amount (its six columns summed exactly, added once), officer's pay,
//      meal, commuting, qualification, housing, family, extra pay, emergency call-out and holiday
//      work allowances, other allowances 1 to 9, then less the absence deduction;
//   B: the commuting allowance taken to whole yen; C = A - B;
//   D: health, pension, employment insurance; E = C - D;
//   F: income tax, resident tax, other deductions 1 to 5;
//   G: the year-end adjustment as stored; H = E - F + B + G taken to whole yen.
struct DisplayFigures {
    qint32 A = 0;
    qint32 B = 0;
    qint32 C = 0;
    qint32 D = 0;
    qint32 E = 0;
    qint32 F = 0;
    double G = 0;
    qint32 H = 0;
    double overtimePay = 0; // the six overtime amounts, as column 4 shows them
};

// The figures of a statement; empty when one leaves the signed 32-bit range or an amount is not
// one (the caller reports it).
std::optional<DisplayFigures> displayFigures(const StatementAmounts& s);

// The row of a statement; empty when a figure overflows 32 bits (the caller reports it).
// currentAttendance is the text column 1 holds before the row is written.
std::optional<DisplayRow> displayRow(const LedgerStatement& s, const QString& currentAttendance = QString());

// The totals of a block of rows ("小計") or of all blocks ("合計"): 18 whole-yen totals, each
// taken to whole yen after every addition.
struct DisplayTotals {
    std::array<YenTotal, kTotalCount> totals{};

    // Adds a row's amounts; false, changing nothing, for an amount that is not one.
    bool addRow(const DisplayRow& row);
    // Adds another block's totals; false, changing nothing, for a total beyond the limit.
    bool addTotals(const DisplayTotals& other);
    void clear();
};

// An amount as the grid shows it: "#,###", empty for 0.
QString amountText(double amount);

} // namespace ledger_monthly
