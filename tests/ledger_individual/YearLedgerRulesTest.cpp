// The individual ledger's rules: the particulars line, the list entries, the display row of a
// statement of the year and where bonus rows go.
#include "ledger_individual/YearLedgerRules.h"

#include <gtest/gtest.h>

using namespace ledger_individual;

TEST(YearLedgerRules, ParticularsLine)
{
    const struct {
        const char* name;
        EmployeeParticulars p;
        QString line;
    } cases[] = {
        {"hire date without leading zeros",
         {QStringLiteral("山田"), QStringLiteral("20150401"), QStringLiteral("1"), QStringLiteral("東京都"),
          QStringLiteral("1-2-3"), QStringLiteral("男")},
         QStringLiteral("　入社年月日：2015年4月1日　職名：正社員　住所：東京都 1-2-3　性別：男")},
        {"empty hire date gives 0 for month and day",
         {QString(), QString(), QStringLiteral("4"), QString(), QString(), QStringLiteral("女")},
         QStringLiteral("　入社年月日：年0月0日　職名：アルバイト　住所： 　性別：女")},
        {"overseas kind has no job title",
         {QString(), QStringLiteral("19991231"), QStringLiteral("5"), QStringLiteral("A"), QString(), QString()},
         QStringLiteral("　入社年月日：1999年12月31日　住所：A 　性別：")},
        // A stored date holding a character beyond the basic plane: the year keeps it whole, and
        // month and day are read from whole characters.
        {"pair ending the year",
         {QString(), QStringLiteral("201𠮷0401"), QStringLiteral("5"), QString(), QString(), QString()},
         QStringLiteral("　入社年月日：201𠮷年4月1日　住所： 　性別：")},
        {"pair in the month",
         {QString(), QStringLiteral("20151𠮷01"), QStringLiteral("5"), QString(), QString(), QString()},
         QStringLiteral("　入社年月日：2015年1月1日　住所： 　性別：")},
        {"pair starting the day",
         {QString(), QStringLiteral("201512𠮷1"), QStringLiteral("5"), QString(), QString(), QString()},
         QStringLiteral("　入社年月日：2015年12月0日　住所： 　性別：")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(particularsLine(c.p), c.line) << c.name;
}

TEST(YearLedgerRules, JobTitleByKindAsANumber)
{
    EXPECT_EQ(jobTitle(QStringLiteral("0")), QStringLiteral("役員"));
    EXPECT_EQ(jobTitle(QStringLiteral("2")), QStringLiteral("契約社員"));
    EXPECT_EQ(jobTitle(QStringLiteral("3")), QStringLiteral("パート"));
    EXPECT_EQ(jobTitle(QStringLiteral("6")), QString());
    EXPECT_EQ(jobTitle(QString()), QString());
    // A restored kind text may hold any number: one beyond the kinds names none.
    EXPECT_EQ(jobTitle(QStringLiteral("1e300")), QString());
    EXPECT_EQ(jobTitle(QStringLiteral("-1e17")), QString());
    EXPECT_EQ(jobTitle(QStringLiteral("9.3e18")), QString());
}

// A statement of the year with a figure no row can hold gives no row; nothing crashes.
TEST(YearLedgerRules, ExtremeStoredFiguresGiveNoRow)
{
    for (const double v : {1e300, -1e300, 1e17, -1e17, 9.3e18, 1.7976931348623157e308}) {
        LedgerStatement s;
        s.SIKYUBI = QStringLiteral("202402");
        s.SIKYUKBN = QStringLiteral("2");
        s.amounts.TAX = v;
        EXPECT_FALSE(yearDisplayRow(s).has_value()) << v;
        s.amounts.TAX = 0;
        s.BATIME = v;
        EXPECT_TRUE(yearDisplayRow(s).has_value()) << v;
    }
}

TEST(YearLedgerRules, EntriesTrimTheNameAndAddTheAllEntryFromTwo)
{
    EXPECT_EQ(employeeEntry(QStringLiteral("A0001"), QStringLiteral("  山田 太郎　")), QStringLiteral("A0001 山田 太郎"));
    EXPECT_EQ(employeeEntries({QStringLiteral("A0001 x")}), QList<QString>{QStringLiteral("A0001 x")});
    EXPECT_EQ(employeeEntries({QStringLiteral("A0001 x"), QStringLiteral("A0002 y")}).last(), QStringLiteral("全データ一覧"));
}

TEST(YearLedgerRules, DisplayRowShowsTheMonthAndBlanksAttendanceOnBonusRows)
{
    LedgerStatement salary;
    salary.SIKYUBI = QStringLiteral("202003");
    salary.SIKYUKBN = QStringLiteral("1");
    salary.JGIKBN = QStringLiteral("3");
    salary.SYUKINNUM = 5;
    salary.BATIME = 7.5;
    salary.amounts.KIHONKYU = 100000;
    salary.amounts.NENTYOMONEY = -3000;
    const auto s = yearDisplayRow(salary);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->cells[0], QStringLiteral("03"));
    EXPECT_EQ(s->cells[1], QStringLiteral("出 5日"));
    EXPECT_EQ(s->cells[2], QStringLiteral("出7.5h"));
    EXPECT_EQ(s->cells[40], QStringLiteral("-3,000"));
    EXPECT_EQ(s->cells[41], QStringLiteral("97,000"));

    LedgerStatement bonus = salary;
    bonus.SIKYUBI = QStringLiteral("202007");
    bonus.SIKYUKBN = QStringLiteral("2");
    const auto b = yearDisplayRow(bonus);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->cells[0], QStringLiteral("07\n賞与"));
    EXPECT_EQ(b->cells[1], QString());
    EXPECT_EQ(b->cells[2], QString());
    EXPECT_EQ(b->cells[3], QStringLiteral("100,000"));
}

// Four bonus rows fit the page; the fifth opens the employee's next page.
TEST(YearLedgerRules, BonusRowsFourToAPage)
{
    const struct {
        int index, page, row;
    } places[] = {{0, 0, 0}, {3, 0, 3}, {4, 1, 0}, {5, 1, 1}, {8, 2, 0}};
    for (const auto& p : places) {
        EXPECT_EQ(bonusPlace(p.index).page, p.page) << p.index;
        EXPECT_EQ(bonusPlace(p.index).row, p.row) << p.index;
    }
}

// The year's rows add column by column like the monthly display: F of other deductions 1 to 5
// with half yen is 35,730 where the printed ledger's part sum gives 35,731, A of other allowances
// 3 to 9 is 265,876 where the printed ledger gives 265,875, and the employee's "小計" follows.
TEST(YearLedgerRules, DisplayRowsAddColumnByColumn)
{
    LedgerStatement march;
    march.SIKYUBI = QStringLiteral("202003");
    march.SIKYUKBN = QStringLiteral("1");
    march.JGIKBN = QStringLiteral("1");
    march.amounts.KIHONKYU = 300000;
    march.amounts.TAX = 24130;
    march.amounts.SKOJYO = {0, 0, 200.5, 10800, 600.5};
    LedgerStatement bonus;
    bonus.SIKYUBI = QStringLiteral("202007");
    bonus.SIKYUKBN = QStringLiteral("2");
    bonus.amounts.KIHONKYU = 243675;
    bonus.amounts.STEATE = {0, 0, 8600, 1800.5, 7900, 2800, 1100.5, 0, 0};

    const struct {
        const char* name;
        const LedgerStatement& statement;
        QString A, F, H;
    } cases[] = {
        {"salary with other deductions", march, QStringLiteral("300,000"), QStringLiteral("35,730"),
         QStringLiteral("264,270")},
        {"bonus with other allowances", bonus, QStringLiteral("265,876"), QString(), QStringLiteral("265,876")},
    };
    ledger_monthly::DisplayTotals subTot;
    for (const auto& c : cases) {
        const auto row = yearDisplayRow(c.statement);
        ASSERT_TRUE(row) << c.name;
        EXPECT_EQ(row->cells[24], c.A) << c.name;
        EXPECT_EQ(row->cells[39], c.F) << c.name;
        EXPECT_EQ(row->cells[41], c.H) << c.name;
        ASSERT_TRUE(subTot.addRow(*row)) << c.name;
    }
    const auto total = [&](int column) { return subTot.totals[size_t(column - ledger_monthly::kFirstTotalColumn)].value(); };
    EXPECT_EQ(total(24), 300000 + 265876);
    EXPECT_EQ(total(39), 35730);
    EXPECT_EQ(total(41), 264270 + 265876);
}
