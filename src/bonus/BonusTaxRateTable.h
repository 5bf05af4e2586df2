#pragma once

#include <QString>

#include <array>
#include <span>

// The two built-in rate tables of the income tax withheld from a bonus. The rate depends on the
// employee's salary of the previous month after social insurance and on the number of
// dependants: each row holds, per dependants column, the lowest amount (inclusive) from which its
// rate applies, up to the next row's bound; below the first row the rate is 0. Table A serves pay
// months up to 201212, table B (the rates of A times 1.021, the upper bounds moved, one row more)
// every later month.
namespace bonus {

// Columns for 0, 1, ... 6 dependants and the last for 7 or more.
constexpr int kDependantColumns = 8;

struct BonusTaxRate {
    // The rate in thousandths of a percent: 2042 is 2.042 %, so every rate is an exact integer.
    int thousandthsOfPercent = 0;
    std::array<qint32, kDependantColumns> bounds{};
};

using BonusTaxRateTable = std::span<const BonusTaxRate>;

BonusTaxRateTable bonusTaxRateTableA();
BonusTaxRateTable bonusTaxRateTableB();

// Table A when the pay month (year text & month text) compares as text at or below "201212".
// A month not yet brought to two digits ("20131") compares above it and takes table B.
BonusTaxRateTable bonusTaxRateTableFor(const QString& payMonth);

// 0 to 6 dependants select their own column; any other count (7 or more, or a negative one) the
// last.
int dependantColumn(qint32 dependants);

// The rate as the double nearest to its decimal fraction (2.042 % is 0.02042); 0 below the
// column's first bound.
double bonusTaxRate(BonusTaxRateTable table, qint32 dependants, qint32 previousMonthAmount);

} // namespace bonus
