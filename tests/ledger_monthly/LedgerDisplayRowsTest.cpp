// The cells of the display grid for one statement and the totals of the "小計" and "合計" rows.
#include "ledger_monthly/LedgerDisplayRows.h"

#include <gtest/gtest.h>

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
    all.addTotals(sub);
    all.addTotals(sub);
    EXPECT_EQ(all.totals[0].value(), 2 * (353000 + 253000));

    // Past 2^31 yen the totals run on.
    DisplayRow large;
    large.amounts.fill(2147000000);
    DisplayTotals year;
    ASSERT_TRUE(year.addRow(large));
    ASSERT_TRUE(year.addRow(large));
    EXPECT_EQ(year.totals[5].value(), 4294000000LL);
    EXPECT_EQ(amountText(double(year.totals[5].value())), QStringLiteral("4,294,000,000"));
}
