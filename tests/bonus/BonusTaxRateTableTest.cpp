#include "bonus/BonusTaxRateTable.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

// The two rate tables cell by cell against the tables as published: a bound typed one row or one
// column off moves the rate for every employee whose previous month falls between the two values,
// which the spot checks of the tax rules would not notice.
namespace {

struct PrintedRow {
    double rate;              // as a decimal fraction, so the literal is the double nearest to it
    int thousandthsOfPercent; // the same rate as the table stores it
    std::array<qint32, bonus::kDependantColumns> bounds;
};

// Table A: the rate as a decimal fraction, then the bounds for 0 to 6 and 7 or more dependants.
const std::vector<PrintedRow> kPrintedA{
    {0.02, 2000, {68000, 94000, 133000, 171000, 210000, 243000, 275000, 308000}},
    {0.04, 4000, {79000, 243000, 269000, 295000, 300000, 300000, 333000, 372000}},
    {0.06, 6000, {252000, 282000, 312000, 345000, 378000, 406000, 431000, 456000}},
    {0.08, 8000, {300000, 338000, 369000, 398000, 424000, 450000, 476000, 502000}},
    {0.1, 10000, {334000, 365000, 393000, 417000, 444000, 472000, 499000, 527000}},
    {0.12, 12000, {363000, 394000, 420000, 445000, 470000, 496000, 525000, 553000}},
    {0.14, 14000, {395000, 422000, 450000, 477000, 504000, 531000, 559000, 588000}},
    {0.16, 16000, {426000, 455000, 484000, 513000, 543000, 574000, 604000, 632000}},
    {0.18, 18000, {550000, 550000, 550000, 557000, 592000, 622000, 652000, 683000}},
    {0.2, 20000, {668000, 689000, 710000, 730000, 751000, 771000, 792000, 812000}},
    {0.22, 22000, {714000, 738000, 762000, 786000, 810000, 834000, 859000, 884000}},
    {0.24, 24000, {750000, 775000, 801000, 826000, 852000, 879000, 905000, 932000}},
    {0.26, 26000, {791000, 817000, 844000, 872000, 901000, 929000, 957000, 985000}},
    {0.28, 28000, {847000, 876000, 905000, 934000, 963000, 992000, 1021000, 1050000}},
    {0.3, 30000, {917000, 949000, 980000, 1012000, 1043000, 1074000, 1106000, 1137000}},
    {0.32, 32000, {1280000, 1304000, 1328000, 1352000, 1377000, 1401000, 1425000, 1449000}},
    {0.35, 35000, {1482000, 1510000, 1538000, 1566000, 1594000, 1622000, 1651000, 1679000}},
    {0.38, 38000, {1761000, 1794000, 1828000, 1861000, 1894000, 1928000, 1961000, 1994000}},
};

// Table B: the rate as a decimal fraction, then the bounds for 0 to 6 and 7 or more dependants.
const std::vector<PrintedRow> kPrintedB{
    {0.02042, 2042, {68000, 94000, 133000, 171000, 210000, 243000, 275000, 308000}},
    {0.04084, 4084, {79000, 243000, 269000, 295000, 300000, 300000, 333000, 372000}},
    {0.06126, 6126, {252000, 282000, 312000, 345000, 378000, 406000, 431000, 456000}},
    {0.08168, 8168, {300000, 338000, 369000, 398000, 424000, 450000, 476000, 502000}},
    {0.1021, 10210, {334000, 365000, 393000, 417000, 444000, 472000, 499000, 527000}},
    {0.12252, 12252, {363000, 394000, 420000, 445000, 470000, 496000, 525000, 553000}},
    {0.14294, 14294, {395000, 422000, 450000, 477000, 504000, 531000, 559000, 588000}},
    {0.16336, 16336, {426000, 455000, 484000, 513000, 543000, 574000, 604000, 632000}},
    {0.18378, 18378, {550000, 550000, 550000, 557000, 592000, 622000, 652000, 683000}},
    {0.2042, 20420, {668000, 689000, 710000, 730000, 751000, 771000, 792000, 812000}},
    {0.22462, 22462, {714000, 738000, 762000, 786000, 810000, 834000, 859000, 884000}},
    {0.24504, 24504, {750000, 775000, 801000, 826000, 852000, 879000, 902000, 925000}},
    {0.26546, 26546, {791000, 817000, 844000, 872000, 898000, 922000, 947000, 971000}},
    {0.28588, 28588, {847000, 876000, 901000, 925000, 949000, 973000, 997000, 1021000}},
    {0.3063, 30630, {910000, 936000, 962000, 987000, 1013000, 1038000, 1064000, 1089000}},
    {0.32672, 32672, {997000, 1003000, 1031000, 1058000, 1086000, 1113000, 1140000, 1168000}},
    {0.35735, 35735, {1337000, 1362000, 1386000, 1410000, 1435000, 1459000, 1484000, 1508000}},
    {0.38798, 38798, {1551000, 1579000, 1607000, 1636000, 1664000, 1692000, 1720000, 1749000}},
    {0.4084, 40840, {1735000, 1767000, 1799000, 1830000, 1862000, 1894000, 1925000, 1957000}},
};

struct TableCase {
    const char* name;
    bonus::BonusTaxRateTable table;
    const std::vector<PrintedRow>& printed;
};

// Each table the program holds beside the one published.
std::vector<TableCase> tableCases()
{
    return {{"A", bonus::bonusTaxRateTableA(), kPrintedA}, {"B", bonus::bonusTaxRateTableB(), kPrintedB}};
}

} // namespace

TEST(BonusTaxRateTable, EveryCellIsThePublishedOne)
{
    for (const TableCase& c : tableCases()) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.table.size(), c.printed.size());
        for (size_t row = 0; row < c.printed.size(); ++row) {
            const PrintedRow& want = c.printed[row];
            EXPECT_EQ(c.table[row].thousandthsOfPercent, want.thousandthsOfPercent) << "row " << row;
            for (int col = 0; col < bonus::kDependantColumns; ++col)
                EXPECT_EQ(c.table[row].bounds[col], want.bounds[col]) << "row " << row << ", column " << col;
        }
    }
}

// Each bound read through the lookup: the row's rate from the bound itself, the row below's (or
// none) one yen under it, in every column (the last one reached with seven dependants).
TEST(BonusTaxRateTable, EachBoundStartsItsRowsRateInItsColumn)
{
    for (const TableCase& c : tableCases()) {
        SCOPED_TRACE(c.name);
        for (size_t row = 0; row < c.printed.size(); ++row) {
            const double below = row == 0 ? 0.0 : c.printed[row - 1].rate;
            for (int col = 0; col < bonus::kDependantColumns; ++col) {
                const qint32 bound = c.printed[row].bounds[col];
                EXPECT_EQ(bonus::bonusTaxRate(c.table, col, bound), c.printed[row].rate)
                    << "row " << row << ", column " << col;
                EXPECT_EQ(bonus::bonusTaxRate(c.table, col, bound - 1), below) << "row " << row << ", column " << col;
            }
        }
    }
}
