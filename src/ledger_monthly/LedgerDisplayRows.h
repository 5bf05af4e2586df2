#pragma once

#include "LedgerRow.h"

#include <QString>
#include <array>
#include <optional>

// The cells of the monthly ledger's display grid for one statement: 42 texts (a line feed starts
// a second line) and the 18 amounts of columns 24 to 41 that the block and grand totals add.
namespace ledger_monthly {

constexpr int kDisplayColumns = 42;
constexpr int kFirstTotalColumn = 24;
constexpr int kTotalCount = 18;

struct DisplayRow {
    std::array<QString, kDisplayColumns> cells;
    std::array<double, kTotalCount> amounts{}; // amount i + 1 belongs to column 24 + i
};

// The row of a statement; empty when a figure overflows 32 bits (the caller reports it).
// currentAttendance is the text column 1 holds before the row is written.
std::optional<DisplayRow> displayRow(const LedgerStatement& s, const QString& currentAttendance = QString());

// The totals of a block of rows ("小計") or of all blocks ("合計"): 18 whole-yen totals, each
// taken to whole yen after every addition.
struct DisplayTotals {
    std::array<YenTotal, kTotalCount> totals{};

    // Adds a row's amounts; false, changing nothing, for an amount that is not one.
    bool addRow(const DisplayRow& row);
    void addTotals(const DisplayTotals& other);
    void clear();
};

// An amount as the grid shows it: "#,###", empty for 0.
QString amountText(double amount);

} // namespace ledger_monthly
