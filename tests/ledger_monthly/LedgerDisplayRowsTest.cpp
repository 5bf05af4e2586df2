// The cells of the display grid for one statement and the totals of the "小計" and "合計" rows.
#include "ledger_monthly/LedgerDisplayRows.h"

#include "common/RuntimeError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ledger_monthly;

namespace {

LedgerStatement salary()
{
    LedgerStatement s;
    s.JGINAME = QStringLiteral("山田 太郎");
    s.SIKYUBI = QStringLiteral("202006");
    s.SIKYUKBN = QStringLiteral("1");
    s.JGIKBN = QStringLiteral("1");
    s.SYUKINNUM = 20;
    s.KEKINTIME = 7.5;
    s.overtimeHours = {10, 2.5, 0, 0, 0, 0};
    s.STEATENM = {QStringLiteral("皆勤手当"), QString(), QStringLiteral("役職手当")};
    s.SKOJYONM = {QStringLiteral("社宅費")};
    StatementAmounts& a = s.amounts;
    a.KIHONKYU = 300000;
    a.overtime = {25000, 3000, 0, 0, 0, 0};
    a.TUKINTEATE = 12000;
    a.STEATE = {5000, 0, 10000, 0, 0, 0, 0, 0, 0};
    a.KEKINMONEY = 2000;
    a.HEALTH = 15000;
    a.NENKIN = 27450;
    a.KOYOHOKEN = 1050;
    a.TAX = 8000;
    a.SIMIZEI = 12000;
    a.SKOJYO = {20000, 0, 0, 0, 0};
    a.NENTYOMONEY = -3000;
    return s;
}

} // namespace

TEST(LedgerDisplayRows, CellsOfASalaryStatement)
{
    const auto row = displayRow(salary());
    ASSERT_TRUE(row);
    const auto& c = row->cells;
    EXPECT_EQ(c[0], QStringLiteral("山田 太郎"));
    EXPECT_EQ(c[1], QStringLiteral("出20日"));
    EXPECT_EQ(c[2], QStringLiteral("欠7.5h"));
    EXPECT_EQ(c[3], QStringLiteral("300,000"));
    EXPECT_EQ(c[4], QStringLiteral("28,000\n(12.5h)"));
    EXPECT_EQ(c[5], QString()) << "0 shows as an empty cell";
    EXPECT_EQ(c[7], QStringLiteral("12,000"));
    EXPECT_EQ(c[14], QStringLiteral("皆勤手当\n5,000"));
    EXPECT_EQ(c[15], QStringLiteral("\n"));
    EXPECT_EQ(c[16], QStringLiteral("役職手当\n10,000"));
    EXPECT_EQ(c[23], QStringLiteral("2,000"));
    // A = 300,000 + 28,000 + 12,000 + 5,000 + 10,000 - 2,000 = 353,000.
    EXPECT_EQ(c[24], QStringLiteral("353,000"));
    EXPECT_EQ(c[25], QStringLiteral("12,000"));
    EXPECT_EQ(c[26], QStringLiteral("341,000"));
    EXPECT_EQ(c[30], QStringLiteral("43,500"));
    EXPECT_EQ(c[31], QStringLiteral("297,500"));
    EXPECT_EQ(c[34], QStringLiteral("社宅費\n20,000"));
    EXPECT_EQ(c[39], QStringLiteral("40,000"));
    EXPECT_EQ(c[40], QStringLiteral("-3,000"));
    // H = 297,500 - 40,000 + 12,000 - 3,000.
    EXPECT_EQ(c[41], QStringLiteral("266,500"));
    EXPECT_EQ(row->amounts[0], 353000);
    EXPECT_EQ(row->amounts[16], -3000);
    EXPECT_EQ(row->amounts[17], 266500);
}

TEST(LedgerDisplayRows, AttendanceAndOvertimeHours)
{
    const struct {
        const char* name;
        const char* kind;
        double absence, worked;
        std::array<double, 6> overtime;
        double days;
        QString hours, overtimeLine, daysCell;
    } cases[] = {
        {"AbsenceOfAMonthlyEmployee", "2", 8, 100, {}, 21, QStringLiteral("欠8.0h"), QStringLiteral("(      h)"),
         QStringLiteral("出21日")},
        {"HoursWorkedOfAPartTimer", "3", 8, 96.25, {3, 0, 0, 0, 0, 1}, 12, QStringLiteral("出96.25h"),
         QStringLiteral("(4h)"), QStringLiteral("出12日")},
        {"NoHoursShowTheLetterAndBlanks", "6", 5, 0, {}, 0, QStringLiteral("出    h"), QStringLiteral("(      h)"),
         QStringLiteral("出  日")},
        {"HalfAnHourWithoutLeadingZero", "0", 0.5, 0, {0.5, 0, 0, 0, 0, 0}, 9, QStringLiteral("欠.5h"),
         QStringLiteral("(0.5h)"), QStringLiteral("出 9日")},
    };
    for (const auto& c : cases) {
        LedgerStatement s;
        s.JGIKBN = QString::fromLatin1(c.kind);
        s.KEKINTIME = c.absence;
        s.BATIME = c.worked;
        s.overtimeHours = c.overtime;
        s.SYUKINNUM = c.days;
        s.amounts.overtime = {1000, 0, 0, 0, 0, 0};
        const auto row = displayRow(s);
        ASSERT_TRUE(row) << c.name;
        EXPECT_EQ(row->cells[2], c.hours) << c.name;
        EXPECT_EQ(row->cells[4], QStringLiteral("1,000\n") + c.overtimeLine) << c.name;
        EXPECT_EQ(row->cells[1], c.daysCell) << c.name;
    }
}

TEST(LedgerDisplayRows, TotalsAddEveryAmountColumn)
{
    const auto a = displayRow(salary());
    LedgerStatement other = salary();
    other.amounts.KIHONKYU = 200000;
    other.amounts.NENTYOMONEY = 0;
    const auto b = displayRow(other);
    ASSERT_TRUE(a && b);
    DisplayTotals sub;
    ASSERT_TRUE(sub.addRow(*a));
    ASSERT_TRUE(sub.addRow(*b));
    EXPECT_EQ(sub.totals[0].value(), 353000 + 253000);
    EXPECT_EQ(sub.totals[16].value(), -3000);
    EXPECT_EQ(sub.totals[17].value(), 266500 + 169500);

    DisplayTotals all;
    ASSERT_TRUE(all.addTotals(sub));
    ASSERT_TRUE(all.addTotals(sub));
    EXPECT_EQ(all.totals[0].value(), 2 * (353000 + 253000));
    // A block that would carry one total beyond what the ledger counts is refused as a whole:
    // the columns before that one keep their totals too.
    DisplayTotals full = all;
    ASSERT_TRUE(full.totals[17].addWhole(YenTotal::kLimit - full.totals[17].value()));
    const DisplayTotals kept = full;
    EXPECT_FALSE(full.addTotals(sub));
    for (int i = 0; i < kTotalCount; ++i)
        EXPECT_EQ(full.totals[size_t(i)].value(), kept.totals[size_t(i)].value()) << i;

    // Past 2^31 yen the totals run on.
    DisplayRow large;
    large.amounts.fill(2147000000);
    DisplayTotals year;
    ASSERT_TRUE(year.addRow(large));
    ASSERT_TRUE(year.addRow(large));
    EXPECT_EQ(year.totals[5].value(), 4294000000LL);
    EXPECT_EQ(amountText(double(year.totals[5].value())), QStringLiteral("4,294,000,000"));
}

namespace {

// A salary with half yen in the columns the grid adds one by one.
struct HalfYenCase {
    const char* name;
    StatementAmounts amounts;
    qint32 A, B, C, D, E, F, H;
    qint32 printedA, printedF; // the printed ledger's figures, summed by parts
};

StatementAmounts withDeductions()
{
    StatementAmounts a;
    a.KIHONKYU = 300000;
    a.TUKINTEATE = 10000;
    a.HEALTH = 15000;
    a.TAX = 24130;
    a.SIMIZEI = 0;
    a.SKOJYO = {0, 0, 200.5, 10800, 600.5};
    return a;
}

StatementAmounts withAllowances()
{
    StatementAmounts a;
    a.KIHONKYU = 243675;
    a.STEATE = {0, 0, 8600, 1800.5, 7900, 2800, 1100.5, 0, 0};
    return a;
}

StatementAmounts withHalfYenElsewhere()
{
    StatementAmounts a;
    a.KIHONKYU = 1000;
    // The overtime amount is one addition: 100.5 + 200.5 = 301, no rounding between them.
    a.overtime = {100.5, 200.5, 0, 0, 0, 0};
    a.TUKINTEATE = 500.5;     // A 1,801.5 -> 1,802; B 500.5 -> 500
    a.KEKINMONEY = 0.5;       // A 1,801.5 -> 1,802 again
    a.HEALTH = 10.5;          // 10.5 -> 10
    a.NENKIN = 20.5;          // 30.5 -> 30
    a.KOYOHOKEN = 1.5;        // 31.5 -> 32
    a.NENTYOMONEY = 1.5;      // 1,270 + 1.5 -> 1,272
    return a;
}

} // namespace

// The grid adds column by column, each addition taken to whole yen with halves to even; the
// printed ledger sums the other allowances 3 to 9 and the other deductions 1 to 5 first, and so
// differs by a yen here.
TEST(LedgerDisplayRows, FiguresAddColumnByColumnWithHalvesToEven)
{
    const HalfYenCase cases[] = {
        // F: 24,130 -> 24,330.5 -> 24,330 -> 35,130 -> 35,730.5 -> 35,730 (printed: 24,130 + 11,601).
        // A 310,000, C 300,000, D 15,000, E 285,000; H = 285,000 - 35,730 + 10,000.
        {"other deductions one by one", withDeductions(), 310000, 10000, 300000, 15000, 285000, 35730, 259270, 310000,
         35731},
        // A: 252,275 -> 254,075.5 -> 254,076 -> 261,976 -> 264,776 -> 265,876.5 -> 265,876
        // (printed: 243,675 + 22,200).
        {"other allowances one by one", withAllowances(), 265876, 0, 265876, 0, 265876, 0, 265876, 265875, 0},
        // C = 1,802 - 500; E = 1,302 - 32; H = 1,270 - 0 + 500 + 1.5 = 1,771.5 -> 1,772.
        {"overtime summed once, commuting, absence, insurance and adjustment", withHalfYenElsewhere(), 1802, 500, 1302,
         32, 1270, 0, 1772, 1802, 0},
    };
    for (const HalfYenCase& c : cases) {
        const std::optional<DisplayFigures> f = displayFigures(c.amounts);
        ASSERT_TRUE(f) << c.name;
        EXPECT_EQ(f->A, c.A) << c.name;
        EXPECT_EQ(f->B, c.B) << c.name;
        EXPECT_EQ(f->C, c.C) << c.name;
        EXPECT_EQ(f->D, c.D) << c.name;
        EXPECT_EQ(f->E, c.E) << c.name;
        EXPECT_EQ(f->F, c.F) << c.name;
        EXPECT_EQ(f->H, c.H) << c.name;
        // The printed ledger keeps its own figures.
        const std::optional<LedgerRow> printed = computeLedgerRow(c.amounts);
        ASSERT_TRUE(printed) << c.name;
        EXPECT_EQ(printed->A, c.printedA) << c.name;
        EXPECT_EQ(printed->F, c.printedF) << c.name;

        // The row shows the grid's figures, and its amounts are what the totals add.
        LedgerStatement s;
        s.amounts = c.amounts;
        const std::optional<DisplayRow> row = displayRow(s);
        ASSERT_TRUE(row) << c.name;
        EXPECT_EQ(row->cells[24], amountText(c.A)) << c.name;
        EXPECT_EQ(row->cells[26], amountText(c.C)) << c.name;
        EXPECT_EQ(row->cells[30], amountText(c.D)) << c.name;
        EXPECT_EQ(row->cells[31], amountText(c.E)) << c.name;
        EXPECT_EQ(row->cells[39], amountText(c.F)) << c.name;
        EXPECT_EQ(row->cells[41], amountText(c.H)) << c.name;
        EXPECT_EQ(row->amounts[0], c.A) << c.name;
        EXPECT_EQ(row->amounts[15], c.F) << c.name;
        EXPECT_EQ(row->amounts[17], c.H) << c.name;
    }
    LedgerStatement deductions;
    deductions.amounts = withDeductions();
    EXPECT_EQ(displayRow(deductions)->cells[39], QStringLiteral("35,730"));
    EXPECT_EQ(displayRow(deductions)->cells[41], QStringLiteral("259,270"));
    LedgerStatement allowances;
    allowances.amounts = withAllowances();
    EXPECT_EQ(displayRow(allowances)->cells[24], QStringLiteral("265,876"));
}

// The "小計" and "合計" rows add the rows' figures, and each amount column on its own, after every
// addition to whole yen.
TEST(LedgerDisplayRows, SubtotalAndTotalFollowTheRowsFigures)
{
    LedgerStatement deductions;
    deductions.amounts = withDeductions();
    LedgerStatement allowances;
    allowances.amounts = withAllowances();
    const auto d = displayRow(deductions);
    const auto a = displayRow(allowances);
    ASSERT_TRUE(d && a);
    DisplayTotals sub;
    ASSERT_TRUE(sub.addRow(*d));
    ASSERT_TRUE(sub.addRow(*a));
    ASSERT_TRUE(sub.addRow(*d));
    const struct {
        int column;
        qint64 total;
    } subtotals[] = {
        {24, 310000 + 265876 + 310000},
        {26, 300000 + 265876 + 300000},
        {36, 400},   // 200.5 -> 200, then 400.5 -> 400
        {38, 1200},  // 600.5 -> 600, then 1,200.5 -> 1,200
        {39, 2 * 35730},
        {41, 259270 + 265876 + 259270},
    };
    for (const auto& t : subtotals)
        EXPECT_EQ(sub.totals[size_t(t.column - kFirstTotalColumn)].value(), t.total) << t.column;

    DisplayTotals all;
    ASSERT_TRUE(all.addTotals(sub));
    DisplayTotals second;
    ASSERT_TRUE(second.addRow(*d));
    ASSERT_TRUE(all.addTotals(second));
    EXPECT_EQ(all.totals[size_t(39 - kFirstTotalColumn)].value(), 3 * 35730);
    EXPECT_EQ(all.totals[size_t(38 - kFirstTotalColumn)].value(), 1200 + 600);
    EXPECT_EQ(amountText(double(all.totals[size_t(39 - kFirstTotalColumn)].value())), QStringLiteral("107,190"));
}

// A figure beyond 32 bits, or an amount that is no number, gives no row.
TEST(LedgerDisplayRows, FigureBeyondThirtyTwoBitsGivesNoRow)
{
    StatementAmounts a;
    a.KIHONKYU = 2147483647;
    EXPECT_TRUE(displayFigures(a));
    a.YHOSYU = 1;
    EXPECT_FALSE(displayFigures(a));
    StatementAmounts deductions;
    deductions.TAX = -2147483648.0;
    deductions.SIMIZEI = -1;
    EXPECT_FALSE(displayFigures(deductions));
    StatementAmounts notANumber;
    notANumber.HEALTH = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(displayFigures(notANumber));
}

// A restored statement may hold any finite figure in any column. Attendance figures show as the
// numbers they are or are an overflow; an amount no row figure can hold gives no row; nothing
// crashes.
TEST(LedgerDisplayRows, ExtremeStoredFiguresShowOrGiveNoRow)
{
    const double extremes[] = {1e300, -1e300, 1e17, -1e17, 9.3e18, std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::lowest(), 1e-300};
    for (const double v : extremes) {
        SCOPED_TRACE(v);
        LedgerStatement attendance;
        attendance.SIKYUKBN = QStringLiteral("1");
        attendance.SYUKINNUM = v;
        attendance.BATIME = v;
        attendance.KEKINTIME = v;
        attendance.overtimeHours = {v, v, 0, 0, 0, v};
        // The hours are shown in single precision: beyond it they are an overflow, which the
        // screens report (and leave the block out).
        if (std::fabs(v) > std::numeric_limits<float>::max()) {
            EXPECT_THROW(displayRow(attendance), common::RuntimeError);
        } else {
            const std::optional<DisplayRow> row = displayRow(attendance);
            ASSERT_TRUE(row.has_value());
            EXPECT_FALSE(row->cells[1].isEmpty());
            EXPECT_FALSE(row->cells[2].isEmpty());
        }

        using Set = void (*)(StatementAmounts&, double);
        const Set amounts[] = {
            [](StatementAmounts& a, double x) { a.KIHONKYU = x; },
            [](StatementAmounts& a, double x) { a.overtime[3] = x; },
            [](StatementAmounts& a, double x) { a.STEATE[8] = x; },
            [](StatementAmounts& a, double x) { a.KEKINMONEY = x; },
            [](StatementAmounts& a, double x) { a.HEALTH = x; },
            [](StatementAmounts& a, double x) { a.SKOJYO[4] = x; },
            [](StatementAmounts& a, double x) { a.NENTYOMONEY = x; },
        };
        for (const Set set : amounts) {
            LedgerStatement s;
            s.SIKYUKBN = QStringLiteral("1");
            set(s.amounts, v);
            EXPECT_EQ(displayRow(s).has_value(), std::fabs(v) < 1);
            EXPECT_EQ(computeLedgerRow(s.amounts).has_value(), std::fabs(v) < 1);
        }
    }
}
