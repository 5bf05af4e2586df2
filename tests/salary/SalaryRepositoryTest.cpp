/*
 * Runs the salary repository against a test database and checks three things: the values it
 * returns, the rows it leaves behind and the error reports it shows. A test seeds rows through
 * addRow or plain SQL, sets up a ScriptedMessages object with the reports it expects, and then
 * calls the repository. Results come back as return values, as out parameters or, for failed
 * reads, as a ReadFailure that says what went wrong. The script has to exist before the call under
 * test, and one script's scope ends before the next one starts.
 */
#include "../masters/MastersScene.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include "common/Log.h"

#include "salary/SalaryRepository.h"
#include "salary/SalaryRules.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using masters_test::addRow;
using masters_test::failOn;
using masters_test::kErrorReport;
using masters_test::readValue;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;
namespace repo = salary::SalaryRepository;

// The company that SetUp seeds. Tests use "77" for a company without a row and "52" for a second
// company whose employees must stay out of the results.
const QString kCid = QStringLiteral("51");

// googletest builds a new fixture object for each test and runs SetUp on it, so the company row is
// added anew. Row counts such as one MEISAI row, and the test that renames COMPANY, rely on no
// rows or renamed tables carrying over from another test.
class SalaryRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene.addCompany(kCid, QStringLiteral("テスト商事"));
        // The repository calls below take the company as an argument. The shared current company
        // is set to the same value so that the two agree.
        common::shared().CurrentCid = kCid;
    }

    // An employee with both switches as given.
    void addEmployee(const QString& code, const QString& name, const QString& koyo = QStringLiteral("1"),
                     const QString& tax = QStringLiteral("1"), const QString& retired = QString())
    {
        // A failed ASSERT in a helper leaves the helper but not the test that called it. If this
        // insert fails, the test is marked as failed and still runs on, so later failures in the
        // same test may only be consequences.
        ASSERT_TRUE(addRow(QStringLiteral("JYUGYOIN"), kCid, code,
                           {{QStringLiteral("JGINAME"), name}, {QStringLiteral("KOYOKBN"), koyo},
                            {QStringLiteral("CALCUTAX"), tax}, {QStringLiteral("TAISYABI"), retired}}));
    }

    // Gives a statement whose figures mostly differ from one another, so that two swapped columns
    // show up when it is saved and read back. It also holds a named allowance with amount 0 and a
    // negative year-end amount, which must survive storage as they are.
    salary::SalaryStatement statement(const QString& code = QStringLiteral("00001"))
    {
        salary::SalaryStatement s;
        s.cid = kCid;
        s.payMonth = QStringLiteral("202404");
        s.employeeCode = code;
        s.employeeKind = QStringLiteral("1");
        s.basicPay = 250000;
        s.timeHours = {7.5, 1, 2, 3, 4, 5};
        // 1350.0002 has a fraction well below one yen, so rounding on the way to the database or
        // back would be noticed.
        s.timePay = {9375, 1350.0002, 3, 4, 5, 6};
        s.allowances[0] = {QStringLiteral("役職手当"), 12000};
        s.allowances[1] = {QStringLiteral("皆勤手当"), 0};
        for (int n = 1; n <= 5; ++n)
            s.deductions[n - 1] = {salary::defaultDeductionCaption(n), 0};
        // Must come after the loop, which gives all five deductions their default caption and
        // would overwrite this name.
        s.deductions[0] = {QStringLiteral("社宅"), 15000};
        s.hourlyWage = 1562.5;
        s.employmentInsurance = 750;
        s.incomeTax = 6530;
        s.dependants = 2;
        s.yearEndAmount = -3000;
        s.careInsurance = QStringLiteral("1");
        return s;
    }

    TestDatabase scene;
};

TEST_F(SalaryRepositoryTest, SwitchesFailDifferentlyForAMissingEmployee)
{
    addEmployee(QStringLiteral("00001"), QStringLiteral("山田"), QStringLiteral("1"), QStringLiteral("0"));
    {
        ScriptedMessages none;
        EXPECT_EQ(repo::GetKoyohokenSw(kCid, QStringLiteral("00001")), QStringLiteral("1"));
        // This employee has the tax switch "0" stored, which is also what a missing employee
        // gives. A caller cannot tell the two apart from the value.
        EXPECT_EQ(repo::GetTaxKubun(kCid, QStringLiteral("00001")), QStringLiteral("0"));
        // No row: the tax switch quietly gives "0".
        EXPECT_EQ(repo::GetTaxKubun(kCid, QStringLiteral("99999")), QStringLiteral("0"));
    }
    ScriptedMessages m;
    m.expect(kErrorReport);
    // The empty string is neither "1" nor "0", so a missing employee stays distinguishable here,
    // unlike with the tax switch.
    EXPECT_EQ(repo::GetKoyohokenSw(kCid, QStringLiteral("99999")), QString());
    EXPECT_TRUE(m.allShown());
    // The lines are joined first because contains on a string list matches whole entries, while
    // here the name is only part of a line.
    EXPECT_TRUE(common::logState().LogLines.join(QLatin1Char('\n')).contains(QStringLiteral("InpKyuyo.GetKoyohokenSw")));
}

TEST_F(SalaryRepositoryTest, CompanyPricesRatesAndCoefficients)
{
    common::db().execute(QStringLiteral("UPDATE COMPANY SET KYUJITUTANKA = 8000.5, KINKYUTANKA = 3001.5 WHERE CID = ?"),
                         {kCid});
    ScriptedMessages none;
    std::array<float, salary::kTimeKinds> rates{};
    const repo::CompanyPrices p = repo::get_kaisya_kihon(kCid, rates);
    // 8000.5 lies between 8000 and 8001, and 3001.5 between 3001 and 3002. The even neighbour is
    // below in the first case and above in the second, so rounding halves up would fail on the
    // first and rounding them down on the second.
    EXPECT_EQ(p.holidayUnitPrice, 8000); // halves to even
    EXPECT_EQ(p.callOutUnitPrice, 3002);
    // The UPDATE touches only the two prices, so these coefficients come from the company row as
    // it was seeded. They are compared exactly, as singles.
    const std::array<float, salary::kTimeKinds> expected{1.25f, 1.35f, 1.5f, 1.6f, 1.5f, 1.75f};
    EXPECT_EQ(rates, expected);
    EXPECT_EQ(repo::get_koyohokenritu(kCid), 0.004f);
}

TEST_F(SalaryRepositoryTest, FourDecimalRateGivesTheComputedPremium)
{
    // The company form stores the workers' 5.5 per thousand as it was typed.
    ASSERT_TRUE(common::db().execute(QStringLiteral("UPDATE COMPANY SET KOYOHOKENRITU = ? WHERE CID = ?"),
                                     {0.0055, kCid}));
    ScriptedMessages none;
    // A rate cut to three decimals would be 0.005 or 0.006 and give 1,505 or 1,806 yen on 301,000,
    // far from the 1,656 expected below.
    const float rate = repo::get_koyohokenritu(kCid);
    EXPECT_EQ(rate, 0.0055f);
    // 301,000 x 0.0055 is 1,655.5: half a yen goes up.
    EXPECT_EQ(salary::CalculateKoyohoken(QStringLiteral("1"), 301000, 0, rate), 1656);
    EXPECT_EQ(salary::CalculateKoyohoken(QStringLiteral("1"), 300000, 0, rate), 1650);
}

TEST_F(SalaryRepositoryTest, AMissingCompanyIsReportedAndKeepsTheCoefficients)
{
    // 2 is none of the seeded coefficients, so any value written by the failing reader would show.
    std::array<float, salary::kTimeKinds> rates{2, 2, 2, 2, 2, 2};
    ScriptedMessages m;
    // Two reports, because the price reader and the rate reader each look up the company and each
    // report that it is missing.
    m.expect(kErrorReport).expect(kErrorReport);
    const repo::CompanyPrices p = repo::get_kaisya_kihon(QStringLiteral("77"), rates);
    EXPECT_EQ(p.holidayUnitPrice, 0);
    EXPECT_EQ(rates[0], 2.0f);
    EXPECT_EQ(repo::get_koyohokenritu(QStringLiteral("77")), 0.0f);
    EXPECT_TRUE(m.allShown());
}

// Each reader reads every value of its row, reports a failure once, and says which values it
// could not read (in the row's order), so that the screen can name each one; a database that does
// not answer, and a missing row, are said as such.
TEST_F(SalaryRepositoryTest, ReadersNameEveryValueTheyCouldNotReadAfterOneReport)
{
    addEmployee(QStringLiteral("00001"), QStringLiteral("山田"));
    ASSERT_TRUE(addRow(QStringLiteral("SIKAKU"), kCid, QString(), {{QStringLiteral("SIKACODE"), QStringLiteral("05")}}));
    // Codes 1 and 3 leave a gap, so that a row's position differs from its code. The reader names
    // the bad row by position counted from 1, hence "2" for code 3.
    for (const char* code : {"1", "3"})
        ASSERT_TRUE(addRow(QStringLiteral("SONOTA"), kCid, QStringLiteral("00001"),
                           {{QStringLiteral("SNTCODE"), QString::fromLatin1(code)}}));
    ASSERT_TRUE(addRow(QStringLiteral("MEISAI"), kCid, QStringLiteral("00001"),
                       {{QStringLiteral("SIKYUBI"), QStringLiteral("202404")}, {QStringLiteral("SIKYUKBN"), QStringLiteral("1")}}));
    // The values are unreadable in different ways: 'x' and 'y' are not numbers, 1e300 is too large
    // for a single, 9e999 is too large for a double, and 1e14 and 1e20 do not fit in 32 bits.
    // KINKYUTANKA is left alone and must not appear among the failed columns.
    for (const char* sql :
         {"UPDATE COMPANY SET KYUJITUTANKA = 1e14, JKGHOTEQ = 1e300, JKGNOMAL60 = 'x', KOYOHOKENRITU = 9e999",
          "UPDATE JYUGYOIN SET KIHONKYU = -9e999, FAMINUM = 1e20", "UPDATE SIKAKU SET SIKAMONEY = 'x'",
          "UPDATE SONOTA SET SNTMONEY = 9e999 WHERE SNTCODE = '3'",
          "UPDATE MEISAI SET TIMEOUT1 = 9e999, KEKINMONEY = 'x', KEHOKBN = 'y'"})
        ASSERT_TRUE(common::db().execute(QString::fromLatin1(sql)));
    const auto failed = [](const QStringList& columns) { return salary::ReadFailure{true, false, columns}; };
    // The column lists are compared position by position, so naming the right columns in the wrong
    // order counts as a difference.
    const auto same = [](const salary::ReadFailure& a, const salary::ReadFailure& b) {
        return a.failed == b.failed && a.queryFailed == b.queryFailed && a.columns == b.columns;
    };
    std::array<float, salary::kTimeKinds> rates{2, 2, 2, 2, 2, 2};
    // The readers are stored as functions and run in the loop below, not while the table is built.
    // That way each call finds its own message script already in place.
    const struct {
        const char* reader;
        std::function<salary::ReadFailure()> read;
        salary::ReadFailure expected;
    } cases[] = {
        {"get_kaisya_kihon", [&] { return repo::get_kaisya_kihon(kCid, rates).failure; },
         failed({QStringLiteral("KYUJITUTANKA"), QStringLiteral("JKGHOTEQ"), QStringLiteral("JKGNOMAL60")})},
        {"get_kaisya_kihon of no company", [&] { return repo::get_kaisya_kihon(QStringLiteral("77"), rates).failure; },
         salary::ReadFailure::row()},
        {"get_koyohokenritu", [] { salary::ReadFailure f; repo::get_koyohokenritu(kCid, &f); return f; },
         failed({QStringLiteral("KOYOHOKENRITU")})},
        {"read_data", [] {
             // The optional must stay empty after a failure: a partly read employee is not handed
             // out with zeros in place of the bad values.
             salary::ReadFailure f;
             std::optional<repo::EmployeeDefaults> d;
             EXPECT_FALSE(repo::read_data(kCid, QStringLiteral("00001"), d, &f));
             EXPECT_FALSE(d);
             return f;
         }, failed({QStringLiteral("KIHONKYU"), QStringLiteral("FAMINUM")})},
        {"get_sikaku", [] { salary::ReadFailure f; repo::get_sikaku(kCid, QStringLiteral("05"), &f); return f; },
         failed({QStringLiteral("05")})},
        {"get_sonota_teate", [] {
             salary::ReadFailure f;
             QList<salary::NamedAmount> items;
             EXPECT_FALSE(repo::get_sonota_teate(kCid, QStringLiteral("00001"), items, &f));
             return f;
         }, failed({QStringLiteral("2")})}, // code 3 is the second row
        {"read_meisai_data", [] {
             salary::ReadFailure f;
             std::optional<salary::SalaryStatement> s;
             EXPECT_FALSE(repo::read_meisai_data(kCid, QStringLiteral("202404"), QStringLiteral("00001"), s, &f));
             EXPECT_FALSE(s);
             return f;
         }, failed({QStringLiteral("TIMEOUT1"), QStringLiteral("KEKINMONEY"), QStringLiteral("KEHOKBN")})},
        {"GetKoyohokenSw of no employee",
         [] { salary::ReadFailure f; repo::GetKoyohokenSw(kCid, QStringLiteral("99999"), &f); return f; },
         salary::ReadFailure::row()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reader);
        // A new script for each reader. The size check catches a second report, for example one
        // per bad column: get_kaisya_kihon has three of them here and may still report just once.
        ScriptedMessages m;
        m.expect(kErrorReport);
        const salary::ReadFailure f = c.read();
        EXPECT_TRUE(m.allShown());
        EXPECT_EQ(m.shown().size(), 1);
        EXPECT_TRUE(same(f, c.expected)) << f.columns.join(u' ').toStdString();
    }
    // The coefficients stay as they were.
    EXPECT_EQ(rates[0], 2.0f);
    // A database that does not answer: nothing of the row is known.
    common::db().execute(QStringLiteral("ALTER TABLE COMPANY RENAME TO COMPANY_GONE"));
    // With the table renamed the query itself fails, so query() is expected. row() stands for a
    // query that ran and found nothing. This step comes last because the cases above need COMPANY.
    ScriptedMessages m;
    m.expect(kErrorReport);
    salary::ReadFailure f;
    repo::get_koyohokenritu(kCid, &f);
    EXPECT_TRUE(same(f, salary::ReadFailure::query()));
    EXPECT_TRUE(m.allShown());
}

TEST_F(SalaryRepositoryTest, EmployeeListHoldsTheEmployedInCodeOrder)
{
    // Inserted out of code order, so that the order of the list must come from the reader.
    addEmployee(QStringLiteral("00003"), QStringLiteral("佐藤"));
    addEmployee(QStringLiteral("00001"), QStringLiteral("山田"));
    addEmployee(QStringLiteral("00002"), QStringLiteral("退職"), QStringLiteral("1"), QStringLiteral("1"),
                QStringLiteral("20240331"));
    // Code 00000 would sort to the front if the reader did not filter by company.
    ASSERT_TRUE(addRow(QStringLiteral("JYUGYOIN"), QStringLiteral("52"), QStringLiteral("00000")));
    ScriptedMessages none;
    QList<repo::EmployeeEntry> list;
    ASSERT_TRUE(repo::set_jyugyoin_combo(kCid, list));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].code, QStringLiteral("00001"));
    EXPECT_EQ(list[1].name, QStringLiteral("佐藤"));
}

TEST_F(SalaryRepositoryTest, MasterDefaultsCodesAndOtherItems)
{
    ASSERT_TRUE(addRow(QStringLiteral("JYUGYOIN"), kCid, QStringLiteral("00001"),
                       {{QStringLiteral("KIHONKYU"), QStringLiteral("200000")}, {QStringLiteral("SIKACODE"), QStringLiteral("2")},
                        {QStringLiteral("FUKACODE"), QStringLiteral("B")}, {QStringLiteral("JGIKBN"), QStringLiteral("3")},
                        {QStringLiteral("FAMINUM"), QStringLiteral("2.5")}, {QStringLiteral("TIMEMONEY"), QStringLiteral("1250")}}));
    ASSERT_TRUE(addRow(QStringLiteral("SIKAKU"), kCid, QString(),
                       {{QStringLiteral("SIKACODE"), QStringLiteral("2")}, {QStringLiteral("SIKAMONEY"), QStringLiteral("10000")}}));
    ASSERT_TRUE(addRow(QStringLiteral("FUKAKYU"), kCid, QString(),
                       {{QStringLiteral("FUKACODE"), QStringLiteral("B")}, {QStringLiteral("FUKAMONEY"), QStringLiteral("30000")}}));
    for (const char* code : {"3", "1"})
        ASSERT_TRUE(addRow(QStringLiteral("SONOTA"), kCid, QStringLiteral("00001"),
                           {{QStringLiteral("SNTCODE"), QString::fromLatin1(code)},
                            {QStringLiteral("SNTNAME"), QStringLiteral("手当") + QString::fromLatin1(code)},
                            {QStringLiteral("SNTMONEY"), QStringLiteral("1000")}}));
    // Six rows, one more than the five deductions that statement() fills, show that the reader
    // does not cut the list. Code 2 has no name and must keep its place with the name empty.
    // Amounts are code x 100, so items[4] is code 5 with 500.
    for (int code = 1; code <= 6; ++code)
        ASSERT_TRUE(addRow(QStringLiteral("SONOTAKOJYO"), kCid, QStringLiteral("00001"),
                           {{QStringLiteral("SNTCODE"), QString::number(code)},
                            {QStringLiteral("SNTNAME"), code == 2 ? QString() : QStringLiteral("控除%1").arg(code)},
                            {QStringLiteral("SNTMONEY"), QString::number(code * 100)}}));
    ScriptedMessages none;
    std::optional<repo::EmployeeDefaults> d;
    ASSERT_TRUE(repo::read_data(kCid, QStringLiteral("00001"), d));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->basicPay, 200000);
    EXPECT_EQ(d->employeeKind, QStringLiteral("3"));
    EXPECT_EQ(d->dependants, 2); // 2.5 to the even 2
    EXPECT_EQ(d->hourlyWage, 1250);
    EXPECT_EQ(repo::get_sikaku(kCid, d->qualificationCode), 10000);
    EXPECT_EQ(repo::get_fukakyu(kCid, d->extraPayCode), 30000);
    // An empty code is an ordinary case: it gives 0 and no report is expected.
    EXPECT_EQ(repo::get_sikaku(kCid, QString()), 0);
    std::optional<repo::EmployeeDefaults> none2;
    // A missing employee is a successful read with an empty optional, so a caller has to check
    // both the return value and the optional.
    ASSERT_TRUE(repo::read_data(kCid, QStringLiteral("99999"), none2));
    EXPECT_FALSE(none2);

    QList<salary::NamedAmount> items;
    ASSERT_TRUE(repo::get_sonota_teate(kCid, QStringLiteral("00001"), items));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].name, QStringLiteral("手当1")); // packed in code order
    EXPECT_EQ(items[1].name, QStringLiteral("手当3"));
    // The list still holds the two allowances from above. A size of 6, not 8, shows that the
    // reader replaces the contents instead of appending.
    ASSERT_TRUE(repo::get_sonota_kojyo(kCid, QStringLiteral("00001"), items));
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[1].name, QString());
    EXPECT_EQ(items[4].amount, 500);
}

TEST_F(SalaryRepositoryTest, SavedStatementReadsBackColumnForColumn)
{
    ScriptedMessages none;
    const salary::SalaryStatement s = statement();
    ASSERT_TRUE(repo::save(s, QStringLiteral("InpKyuyo.cmdWrite_Click")));
    std::optional<salary::SalaryStatement> back;
    ASSERT_TRUE(repo::read_meisai_data(kCid, s.payMonth, s.employeeCode, back));
    ASSERT_TRUE(back);
    // Comparing the two value lists covers each column that is written, without naming the fields
    // one by one. The lists hold text, so the next check reads one stored number directly.
    EXPECT_EQ(salary::meisaiValues(*back), salary::meisaiValues(s));
    EXPECT_EQ(readValue(QStringLiteral("SELECT TIMETEATE2 FROM MEISAI")).toDouble(), 1350.0002);

    // Saving again replaces the row.
    salary::SalaryStatement again = s;
    again.basicPay = 260000;
    ASSERT_TRUE(repo::save(again, QStringLiteral("InpKyuyo.cmdWrite_Click")));
    EXPECT_EQ(scene.count(QStringLiteral("MEISAI")), 1);
    EXPECT_EQ(readValue(QStringLiteral("SELECT KIHONKYU FROM MEISAI")).toDouble(), 260000);
}

TEST_F(SalaryRepositoryTest, BonusRowOfTheSameMonthIsNeitherReadNorReplacedNorDeleted)
{
    ScriptedMessages none;
    // This row matches the salary statement in company, month and employee and differs in SIKYUKBN
    // alone. Reading, replacing and deleting must therefore all filter on that column.
    ASSERT_TRUE(addRow(QStringLiteral("MEISAI"), kCid, QStringLiteral("00001"),
                       {{QStringLiteral("SIKYUBI"), QStringLiteral("202404")}, {QStringLiteral("SIKYUKBN"), QStringLiteral("2")},
                        {QStringLiteral("KIHONKYU"), QStringLiteral("500000")}}));
    std::optional<salary::SalaryStatement> back;
    ASSERT_TRUE(repo::read_meisai_data(kCid, QStringLiteral("202404"), QStringLiteral("00001"), back));
    EXPECT_FALSE(back);
    ASSERT_TRUE(repo::save(statement(), QStringLiteral("InpKyuyo.cmdWrite_Click")));
    EXPECT_EQ(scene.count(QStringLiteral("MEISAI")), 2);
    ASSERT_TRUE(repo::delete_data(kCid, QStringLiteral("202404"), QStringLiteral("00001")));
    ASSERT_TRUE(repo::delete_data(kCid, QStringLiteral("202404"), QStringLiteral("00001"))); // none left: still true
    EXPECT_EQ(readValue(QStringLiteral("SELECT SIKYUKBN FROM MEISAI")).toString(), QStringLiteral("2"));
}

TEST_F(SalaryRepositoryTest, EmptyColumnsReadAsZeroAndEmptyNamesStayEmpty)
{
    ScriptedMessages none;
    // Written as plain SQL so that the row gets just these five values and the other columns are
    // left out.
    common::db().execute(QStringLiteral("INSERT INTO MEISAI (CID, SIKYUBI, JGICODE, SIKYUKBN, KIHONKYU) "
                                        "VALUES (?, '202404', '00001', '1', 1000)"),
                         {kCid});
    std::optional<salary::SalaryStatement> back;
    ASSERT_TRUE(repo::read_meisai_data(kCid, QStringLiteral("202404"), QStringLiteral("00001"), back));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->basicPay, 1000);
    EXPECT_EQ(back->timeHours[1], 0);
    EXPECT_EQ(back->yearEndAmount, 0);
    // The name stays empty and is not replaced by the default caption, while the care insurance
    // flag below becomes "0" and not an empty string.
    EXPECT_EQ(back->deductions[0].name, QString());
    EXPECT_EQ(back->careInsurance, QStringLiteral("0"));
}

// A failed insert leaves the earlier statement in place and is reported once, by the writer.
TEST_F(SalaryRepositoryTest, FailedSaveRollsBackAndReportsOnce)
{
    {
        ScriptedMessages none;
        ASSERT_TRUE(repo::save(statement(), QStringLiteral("InpKyuyo.cmdWrite_Click")));
    }
    // Set after the first save, which has to succeed so that there is an earlier statement to
    // lose.
    failOn(QStringLiteral("INSERT"), QStringLiteral("MEISAI"));
    salary::SalaryStatement changed = statement();
    changed.basicPay = 1;
    {
        ScriptedMessages m;
        m.expect(kErrorReport);
        EXPECT_FALSE(repo::save(changed, QStringLiteral("InpKyuyo.cmdWrite_Click")));
        EXPECT_TRUE(m.allShown());
        EXPECT_EQ(m.shown().size(), 1);
    }
    // Saving replaces the row, so removing the old one and inserting the new one must stand or
    // fall together. 250000 is the first save's pay; 1 would mean the failed save got through, and
    // no row would mean the deletion was kept.
    EXPECT_EQ(readValue(QStringLiteral("SELECT KIHONKYU FROM MEISAI")).toDouble(), 250000);

    failOn(QStringLiteral("DELETE"), QStringLiteral("MEISAI"));
    ScriptedMessages m;
    m.expect(kErrorReport);
    EXPECT_FALSE(repo::save(changed, QStringLiteral("InpKyuyo.cmdWrite_Click")));
    EXPECT_EQ(m.shown().size(), 1);
    // The failed deletion is logged under delete_data, although save was given the name of the
    // write button's handler.
    EXPECT_TRUE(common::logState().LogLines.join(QLatin1Char('\n')).contains(QStringLiteral("InpKyuyo.delete_data")));
    EXPECT_EQ(scene.count(QStringLiteral("MEISAI")), 1);
}

} // namespace
