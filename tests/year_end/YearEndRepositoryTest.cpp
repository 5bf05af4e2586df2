/*
 * Runs the year-end repository against a real test database and checks both what it returns and
 * what it leaves in the tables. Records built in memory go through save and load, while rows
 * inserted column by column show how load treats values that save would not write. Helpers then
 * read single columns back, so a mistake made alike in save and load still shows. The tests share
 * one key and a fixture that rebuilds the database for each of them. A test that expects a
 * December amount has to add that month's salary statement before it saves, because save reports a
 * missing statement instead of creating one.
 */
#include "YearEndScene.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include "common/Log.h"
#include "year_end/YearEndRepository.h"

#include <gtest/gtest.h>

using namespace year_end;
using namespace year_end_test;
namespace repo = year_end::YearEndRepository;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

namespace {

// Company, year and employee code, in that order. The code is the employee that SetUp adds, so a
// test needs no further employee to use this key.
const repo::Key kKey{kCid, QStringLiteral("2024"), QStringLiteral("00001")};

// GoogleTest makes a new fixture object for each test, so rows and refusals set up by one test do
// not reach the next through this member.
class YearEndRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_scene = std::make_unique<TestDatabase>();
        m_scene->addCompany(kCid, QStringLiteral("テスト商事"));
        // The current company is shared state outside the database, so it is set again along with
        // each new scene.
        common::shared().CurrentCid = kCid;
        // When GoogleTest itself runs SetUp, a failed assertion here keeps the test body from
        // running. A test that calls SetUp by hand gets no such stop.
        ASSERT_TRUE(addEmployee(QStringLiteral("00001"), QStringLiteral("山田 太郎")));
    }
    // Resetting an empty pointer does nothing, so a test may call this by hand before GoogleTest
    // calls it at the end.
    void TearDown() override { m_scene.reset(); }

    // Assigning a new database over a live one would construct the new one before destroying the
    // old. A test that restarts its scene therefore calls TearDown before SetUp.
    std::unique_ptr<TestDatabase> m_scene;
};

// A record with a different value in every field, so that no two columns can be swapped unseen.
YearEndRecord fullRecord()
{
    YearEndRecord r;
    Figures& f = r.figures;
    f.salary = {4000001, 100002};
    f.bonus = {1000003, 50004};
    f.previous = {1200005, 20006};
    // Slot k gets 1000 + k yen, so a value read back tells which slot it came from: 1006 in a
    // column means slot 6. Two slots are overwritten below.
    for (int k = 0; k < KojyoCount; ++k)
        f.kojyo[static_cast<size_t>(k)] = Amount::yen(1000 + k);
    // The braces take thousandths of a yen, unlike Amount::yen: 62995700 is 62,995.7 yen. The
    // fraction shows whether the column keeps decimals.
    f.kojyo[TaxAfterCredit] = Amount{62995700};
    // A negative amount, so that the sign has to survive in the record and in the December
    // statement, which receives this same value.
    f.kojyo[Difference] = Amount::yen(-3400);
    f.dependants = {1, 2, 3, 4, 5, 6};
    f.disabled = {7, 8, 9};
    f.singleParent = true;
    // The one flag here that is false; with the others true, both stored values of a flag get
    // exercised.
    f.widow = false;
    f.workingStudent = true;
    f.spousePresent = true;
    f.elderlySpouse = true;
    f.incomeAdjustmentApplies = true;
    f.adjust = true;
    r.carriedTax = Amount::yen(5000);
    r.refundMonths = {QStringLiteral("1月"), QStringLiteral("2月")};
    // With 5,000 yen carried, these refunds leave 2,000 and then 500 yen. The balances are not set
    // here, because load is expected to work them out.
    r.refundAmounts = {Amount::yen(3000), Amount::yen(1500)};
    // A single and a double quote stand in the text because either could break a statement that
    // had values pasted into it.
    r.remarks = {QStringLiteral("摘要'一"), QStringLiteral("摘要\"二"), QStringLiteral("摘要三")};
    r.agedPerson = true;
    r.nationalPension = Amount::yen(198000);
    // The number at the end is the text that the failed-save test searches for in messages and in
    // the log, so changing it here means changing it there too.
    r.spouse = {QStringLiteral("山田 花子"), QStringLiteral("ヤマダ ハナコ"), QStringLiteral("123456789012")};
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        // The loop number ends the name, the reading and the number, so two persons in swapped
        // places are noticed. The first dependant gets 200000000001, which the failed-save test
        // also looks for in the log.
        r.dependantPersons[static_cast<size_t>(i)] = {QStringLiteral("扶養") + n, QStringLiteral("フヨウ") + n,
                                                      QStringLiteral("20000000000") + n};
        r.under16[static_cast<size_t>(i)] = {QStringLiteral("年少") + n, QStringLiteral("ネンショウ") + n,
                                             QStringLiteral("30000000000") + n};
    }
    r.furtherDependants = QStringLiteral("五人目 400000000005");
    r.furtherUnder16 = QStringLiteral("年少五人目");
    r.loanCount = 2;
    r.loanCreditable = Amount::yen(250000);
    r.residenceStart = {DateParts{QStringLiteral("2019"), QStringLiteral("04"), QStringLiteral("01")},
                        DateParts{QStringLiteral("2021"), QStringLiteral("12"), QStringLiteral("31")}};
    // The second category is a single blank, which is stored as empty. It therefore comes back
    // different from what was saved, and the round-trip test compares it with an empty string.
    r.loanCategories = {QStringLiteral("住（特）"), QStringLiteral(" ")};
    r.loanBalances = {Amount::yen(25000000), Amount::yen(3000000)};
    return r;
}

} // namespace

// Employee 00001 has two statements in 2024 and must be listed once, and 00002 qualifies by a
// bonus alone. Employee 00003 has pay just before and just after the year, and 00004 has none, so
// neither may appear.
TEST_F(YearEndRepositoryTest, EmployeeListHoldsThoseWithStatementsOfTheYear)
{
    ASSERT_TRUE(addEmployee(QStringLiteral("00002"), QStringLiteral("賞与のみ")));
    ASSERT_TRUE(addEmployee(QStringLiteral("00003"), QStringLiteral("前年のみ")));
    ASSERT_TRUE(addEmployee(QStringLiteral("00004"), QStringLiteral("明細なし")));
    // The same code in another company: a name lookup that ignored the company could return this
    // name or list the code twice.
    ASSERT_TRUE(addEmployee(QStringLiteral("00001"), QStringLiteral("他社"), QStringLiteral("52")));
    ASSERT_TRUE(addStatement(QStringLiteral("00001"), QStringLiteral("202401"), QStringLiteral("1"), {}));
    ASSERT_TRUE(addStatement(QStringLiteral("00001"), QStringLiteral("202412"), QStringLiteral("1"), {}));
    ASSERT_TRUE(addStatement(QStringLiteral("00002"), QStringLiteral("202407"), QStringLiteral("2"), {}));
    ASSERT_TRUE(addStatement(QStringLiteral("00003"), QStringLiteral("202312"), QStringLiteral("1"), {}));
    ASSERT_TRUE(addStatement(QStringLiteral("00003"), QStringLiteral("202501"), QStringLiteral("1"), {}));

    QList<repo::EmployeeItem> list;
    ASSERT_TRUE(repo::employeesWithStatements(kCid, QStringLiteral("2024"), list));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].code, QStringLiteral("00001"));
    EXPECT_EQ(list[0].name, QStringLiteral("山田 太郎"));
    EXPECT_EQ(list[1].code, QStringLiteral("00002"));
    // The list still holds two entries from the call above, so this also checks that a result
    // replaces the old content instead of being added to it.
    ASSERT_TRUE(repo::employeesWithStatements(kCid, QStringLiteral("1999"), list));
    EXPECT_TRUE(list.isEmpty());
}

// The totals follow the pay month of the year: commuting, resident tax, other deductions and the
// year-end amount written back into December are in none of them; absence is subtracted.
TEST_F(YearEndRepositoryTest, StatementTotalsSumTheYearsSalaryAndBonus)
{
    const Columns salary{{QStringLiteral("KIHONKYU"), QStringLiteral("300000")},
                         {QStringLiteral("YHOSYU"), QStringLiteral("1")},
                         {QStringLiteral("STEATE9"), QStringLiteral("5000")},
                         {QStringLiteral("SINYATEATE60"), QStringLiteral("700")},
                         {QStringLiteral("TUKINTEATE"), QStringLiteral("12000")},
                         {QStringLiteral("SIMIZEI"), QStringLiteral("9000")},
                         {QStringLiteral("SKOJYO1"), QStringLiteral("800")},
                         {QStringLiteral("KEKINMONEY"), QStringLiteral("10000")},
                         {QStringLiteral("HEALTH"), QStringLiteral("15000")},
                         {QStringLiteral("NENKIN"), QStringLiteral("27000")},
                         {QStringLiteral("KOYOHOKEN"), QStringLiteral("900")},
                         {QStringLiteral("TAX"), QStringLiteral("7000")}};
    ASSERT_TRUE(addStatement(QStringLiteral("00001"), QStringLiteral("202401"), QStringLiteral("1"), salary));
    Columns december = salary;
    // December repeats the salary columns and adds a year-end amount. If that amount were counted,
    // the pay would come out 33,333 yen too high.
    december.append({QStringLiteral("NENTYOMONEY"), QStringLiteral("33333")});
    ASSERT_TRUE(addStatement(QStringLiteral("00001"), QStringLiteral("202412"), QStringLiteral("1"), december));
    // The months on either side of the year carry the same amounts, so a year limit that let one
    // in would add another 295,701 yen to the pay.
    ASSERT_TRUE(addStatement(QStringLiteral("00001"), QStringLiteral("202312"), QStringLiteral("1"), salary));
    ASSERT_TRUE(addStatement(QStringLiteral("00001"), QStringLiteral("202501"), QStringLiteral("1"), salary));
    ASSERT_TRUE(addStatement(QStringLiteral("00001"), QStringLiteral("202407"), QStringLiteral("2"),
                             {{QStringLiteral("KIHONKYU"), QStringLiteral("500000")},
                              {QStringLiteral("HEALTH"), QStringLiteral("25000")},
                              {QStringLiteral("TAX"), QStringLiteral("20000")}}));

    StatementTotals t;
    ASSERT_TRUE(repo::statementTotals(kKey, t));
    // One month is 300,000 + 1 + 5,000 + 700 - 10,000 = 295,701 yen, and the two months of the
    // year make 591,402.
    EXPECT_EQ(t.salary.pay, 2 * (300000 + 1 + 5000 + 700 - 10000));
    EXPECT_EQ(t.salary.tax, 14000);
    EXPECT_EQ(t.bonus.pay, 500000);
    EXPECT_EQ(t.bonus.tax, 20000);
    // Health, pension and employment insurance come to 15,000 + 27,000 + 900 = 42,900 yen a month.
    // Salary and bonus share this one total: 85,800 + 25,000 = 110,800.
    EXPECT_EQ(t.socialInsurance, 2 * 42900 + 25000);

    StatementTotals none;
    // An employee without statements is no failure: the call succeeds and the totals are zero.
    ASSERT_TRUE(repo::statementTotals({kCid, QStringLiteral("2024"), QStringLiteral("00009")}, none));
    EXPECT_EQ(none.salary.pay, 0);
    EXPECT_EQ(none.socialInsurance, 0);
}

// Stored holiday pay of 2,722 yen x hours x the single-precision 1.35 carries digits far past the
// thousandth; read whole and summed exactly, the year is 28,124,113.5012..., shown 28,124,114.
TEST_F(YearEndRepositoryTest, StoredTimeAmountsEnterTheTotalsWithEveryDigit)
{
    // The hours add up to 34.17, including months with none, and give 125,564.5012 yen of holiday
    // pay for the year.
    const double hours[12] = {4.75, 7.5, 3, 0.17, 2, 1.25, 4.75, 0.25, 0, 3, 0, 7.5};
    for (int m = 0; m < 12; ++m) {
        const QString month = QStringLiteral("2024") + QString::number(m + 1).rightJustified(2, QLatin1Char('0'));
        // The float 1.35 is slightly more than 1.35, and that excess decides the result. Rounding
        // each month to the thousandth would drop it, leaving 28,124,113.499 and a total one yen
        // lower. Seventeen significant digits are written below because that many bring a double
        // back exactly.
        const double holidayPay = 2722 * hours[m] * double(1.35f);
        // December's base pay is 5 yen higher than the other months', so the base pay of the year
        // is 11 x 2,333,212 + 2,333,217 = 27,998,549 yen.
        ASSERT_TRUE(addStatement(QStringLiteral("00001"), month, QStringLiteral("1"),
                                 {{QStringLiteral("KIHONKYU"), QString::number(m == 11 ? 2333217 : 2333212)},
                                  {QStringLiteral("KYUJITUTEATE"), QString::number(holidayPay, 'g', 17)}}));
    }
    StatementTotals t;
    ASSERT_TRUE(repo::statementTotals(kKey, t));
    EXPECT_EQ(t.salary.pay, 28124114);
}

TEST_F(YearEndRepositoryTest, EveryColumnTravelsThroughSaveAndLoad)
{
    // Gives save a December salary statement to write the difference into; without it the outcome
    // below would report none found.
    ASSERT_TRUE(addStatement(QStringLiteral("00001"), QStringLiteral("202412"), QStringLiteral("1"), {}));
    const YearEndRecord saved = fullRecord();
    const repo::SaveOutcome outcome = repo::save(kKey, saved);
    ASSERT_TRUE(outcome.saved);
    EXPECT_TRUE(outcome.decemberStatementFound);

    std::optional<YearEndRecord> loaded;
    // The last argument is the place under which a failed read would be reported.
    ASSERT_TRUE(repo::load(kKey, loaded, QStringLiteral("test")));
    ASSERT_TRUE(loaded.has_value());
    const YearEndRecord& r = *loaded;
    const Figures& f = r.figures;
    EXPECT_EQ(f.salary.pay, 4000001);
    EXPECT_EQ(f.salary.tax, 100002);
    EXPECT_EQ(f.bonus.pay, 1000003);
    EXPECT_EQ(f.bonus.tax, 50004);
    EXPECT_EQ(f.previous.pay, 1200005);
    EXPECT_EQ(f.previous.tax, 20006);
    // Compares with the saved record, not with 1000 + k, because two slots hold other values. The
    // field number in the message names the slot that differs.
    for (int k = 0; k < KojyoCount; ++k)
        EXPECT_EQ(f.kojyo[static_cast<size_t>(k)], saved.figures.kojyo[static_cast<size_t>(k)]) << "field " << k;
    EXPECT_EQ(f.dependants, saved.figures.dependants);
    EXPECT_EQ(f.disabled, saved.figures.disabled);
    EXPECT_TRUE(f.singleParent);
    EXPECT_FALSE(f.widow);
    EXPECT_TRUE(f.workingStudent);
    EXPECT_TRUE(f.spousePresent);
    EXPECT_TRUE(f.elderlySpouse);
    EXPECT_TRUE(f.incomeAdjustmentApplies);
    EXPECT_TRUE(f.adjust);
    EXPECT_EQ(r.carriedTax, Amount::yen(5000));
    EXPECT_EQ(r.refundMonths, saved.refundMonths);
    EXPECT_EQ(r.refundAmounts, saved.refundAmounts);
    // Carried tax less the first refund is 5,000 - 3,000 = 2,000 yen, and the second refund of
    // 1,500 leaves 500.
    EXPECT_EQ(r.balances[0], Amount::yen(2000));
    EXPECT_EQ(r.balances[1], Amount::yen(500));
    EXPECT_EQ(r.remarks, saved.remarks) << "quotes are stored as typed";
    EXPECT_TRUE(r.agedPerson);
    EXPECT_EQ(r.nationalPension, Amount::yen(198000));
    EXPECT_EQ(r.spouse.name, saved.spouse.name);
    EXPECT_EQ(r.spouse.kana, saved.spouse.kana);
    EXPECT_EQ(r.spouse.number, saved.spouse.number);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r.dependantPersons[i].name, saved.dependantPersons[i].name);
        EXPECT_EQ(r.dependantPersons[i].kana, saved.dependantPersons[i].kana);
        EXPECT_EQ(r.dependantPersons[i].number, saved.dependantPersons[i].number);
        EXPECT_EQ(r.under16[i].name, saved.under16[i].name);
        EXPECT_EQ(r.under16[i].kana, saved.under16[i].kana);
        EXPECT_EQ(r.under16[i].number, saved.under16[i].number);
    }
    EXPECT_EQ(r.furtherDependants, saved.furtherDependants);
    EXPECT_EQ(r.furtherUnder16, saved.furtherUnder16);
    EXPECT_EQ(r.loanCount, 2);
    EXPECT_EQ(r.loanCreditable, Amount::yen(250000));
    EXPECT_EQ(r.residenceStart[0].year, QStringLiteral("2019"));
    EXPECT_EQ(r.residenceStart[0].month, QStringLiteral("04"));
    EXPECT_EQ(r.residenceStart[1].day, QStringLiteral("31"));
    EXPECT_EQ(r.loanCategories[0], QStringLiteral("住（特）"));
    EXPECT_EQ(r.loanCategories[1], QString());
    EXPECT_EQ(r.loanBalances, saved.loanBalances);

    // As stored: flags as the numbers 1 and 0, the previous employer's insurance 0, dates as
    // yyyymmdd, the blank category empty, the surtaxed tax with its decimals.
    const QString y = kKey.year;
    const QString c = kKey.code;
    EXPECT_EQ(nentyo(QStringLiteral("HAIGUKBN"), y, c), QVariant(1.0));
    EXPECT_EQ(nentyo(QStringLiteral("SINGNAM"), y, c), QVariant(0.0));
    EXPECT_EQ(nentyo(QStringLiteral("MAEHOKEN"), y, c), QVariant(0.0));
    EXPECT_EQ(nentyo(QStringLiteral("RESTARTDATE"), y, c).toString(), QStringLiteral("20190401"));
    EXPECT_EQ(nentyo(QStringLiteral("JYUTAKUKARIFLAG2"), y, c).toString(), QString());
    // The 62995700 thousandths set in fullRecord appear in the column as yen.
    EXPECT_EQ(nentyo(QStringLiteral("CALYEARTAX"), y, c), QVariant(62995.7));
    // 1006 is the starting value of slot 6, which no later line of fullRecord replaces.
    EXPECT_EQ(nentyo(QStringLiteral("HOKEN1"), y, c), QVariant(1006.0));
    EXPECT_EQ(decemberAmount(y, c), QVariant(-3400.0));
}

// Saving again replaces the one row and the December amount; a bonus statement of December and
// other employees' statements keep theirs.
TEST_F(YearEndRepositoryTest, SaveReplacesTheRecordAndWritesDecember)
{
    ASSERT_TRUE(addEmployee(QStringLiteral("00002"), QStringLiteral("同僚")));
    ASSERT_TRUE(addStatement(QStringLiteral("00001"), QStringLiteral("202412"), QStringLiteral("1"), {}));
    // The bonus statement starts with an amount of its own, 7, so an update that matched the month
    // but not the kind of pay would be seen.
    ASSERT_TRUE(addStatement(QStringLiteral("00001"), QStringLiteral("202412"), QStringLiteral("2"),
                             {{QStringLiteral("NENTYOMONEY"), QStringLiteral("7")}}));
    ASSERT_TRUE(addStatement(QStringLiteral("00001"), QStringLiteral("202411"), QStringLiteral("1"), {}));
    ASSERT_TRUE(addStatement(QStringLiteral("00002"), QStringLiteral("202412"), QStringLiteral("1"), {}));
    YearEndRecord r = fullRecord();
    ASSERT_TRUE(repo::save(kKey, r).saved);
    // Both the amount and a remark change, so the second save has to show in the employee's record
    // and in the December statement.
    r.figures.kojyo[Difference] = Amount::yen(12345);
    r.remarks[0] = QStringLiteral("二回目");
    ASSERT_TRUE(repo::save(kKey, r).saved);
    EXPECT_EQ(nentyoRows(kKey.year, kKey.code), 1);
    EXPECT_EQ(nentyo(QStringLiteral("TEKIYO1"), kKey.year, kKey.code).toString(), QStringLiteral("二回目"));
    EXPECT_EQ(decemberAmount(kKey.year, kKey.code), QVariant(12345.0));
    EXPECT_EQ(decemberAmount(kKey.year, kKey.code, QStringLiteral("2")), QVariant(7.0));
    // The pay month alone is enough to find the row, since the scene has a single November
    // statement.
    EXPECT_EQ(readValue(QStringLiteral("SELECT NENTYOMONEY FROM MEISAI WHERE SIKYUBI = '202411'")), QVariant(0.0));
    EXPECT_EQ(decemberAmount(kKey.year, QStringLiteral("00002")), QVariant(0.0));
}

// A missing December statement does not undo the save, unlike an update that the database refuses.
// The record stays, and the second member of the outcome carries the news to the caller.
TEST_F(YearEndRepositoryTest, WithoutADecemberStatementTheRecordIsSavedAndTheCallerIsTold)
{
    const repo::SaveOutcome outcome = repo::save(kKey, fullRecord());
    EXPECT_TRUE(outcome.saved);
    EXPECT_FALSE(outcome.decemberStatementFound);
    EXPECT_EQ(nentyoRows(kKey.year, kKey.code), 1);
}

// Any failure inside the save rolls back all three steps, and the personal numbers of the record
// reach neither the log nor the message.
TEST_F(YearEndRepositoryTest, FailedSaveLeavesTheOldRecordAndDecemberAmount)
{
    // The statement kind and the table tell failOn what to refuse; the place is the text that the
    // log must then contain.
    struct Case {
        const char* name;
        const char* what;
        const char* table;
        const char* place;
    };
    const Case cases[] = {
        {"InsertRefused", "INSERT", "NENTYO", "Publish.WriteNentyoTable"},
        {"DecemberUpdateRefused", "UPDATE", "MEISAI", "InpNentyo.write_meisai_data"},
        {"DeleteRefused", "DELETE", "NENTYO", "InpNentyo.delete_data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a database without the previous case's rows and refusal, so the fixture
        // is taken down and set up again by hand.
        TearDown();
        SetUp();
        ASSERT_TRUE(addStatement(QStringLiteral("00001"), QStringLiteral("202412"), QStringLiteral("1"), {}));
        YearEndRecord first = fullRecord();
        first.figures.kojyo[Difference] = Amount::yen(500);
        // This save has to succeed, so it comes before failOn. It leaves the record and the 500
        // yen that must still be there after the refused save.
        ASSERT_TRUE(repo::save(kKey, first).saved);

        failOn(QString::fromLatin1(c.what), QString::fromLatin1(c.table));
        YearEndRecord second = fullRecord();
        second.remarks[0] = QStringLiteral("失敗");
        // 900 against the first save's 500, and a different remark, make it clear which of the two
        // saves the tables hold.
        second.figures.kojyo[Difference] = Amount::yen(900);
        {
            ScriptedMessages messages;
            messages.expect(kErrorReport);
            EXPECT_FALSE(repo::save(kKey, second).saved);
            EXPECT_TRUE(messages.allShown());
            // Goes through the shown messages themselves, because the expected text alone would
            // not reveal a number added to it.
            for (const auto& shown : messages.shown())
                EXPECT_FALSE(shown.text.contains(QStringLiteral("123456789012")));
        }
        // One row means that the old record was neither lost nor joined by a second one; the
        // remark and the amount below show that it is still the first.
        EXPECT_EQ(nentyoRows(kKey.year, kKey.code), 1);
        EXPECT_EQ(nentyo(QStringLiteral("TEKIYO1"), kKey.year, kKey.code).toString(), first.remarks[0]);
        EXPECT_EQ(decemberAmount(kKey.year, kKey.code), QVariant(500.0));
        const QString log = common::logState().LogLines.join(QLatin1Char('\n'));
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.place)));
        EXPECT_FALSE(log.contains(QStringLiteral("123456789012")));
        // The first dependant's number, which reaches the record by another field than the
        // spouse's number checked above.
        EXPECT_FALSE(log.contains(QStringLiteral("200000000001")));
    }
}

// Load follows the stored choices: only HAIGUKBN 1 is a spouse (names loaded only then), only
// NETYOKBN 1 is "する"; the insurance from pay is HOKEN1 + MAEHOKEN; a short date is cut by the
// same positions, its day only from the seventh and eighth characters.
TEST_F(YearEndRepositoryTest, LoadReadsTheStoredChoicesAsTheScreenShowsThem)
{
    // The three texts go into the columns as they stand, and the remaining members are what load
    // should make of them.
    struct Case {
        const char* name;
        const char* haigukbn;
        const char* netyokbn;
        const char* restart;
        bool spouse;
        bool adjust;
        DateParts date;
    };
    // Spouse and adjustment vary independently, and the value 2 appears once in each column to
    // show that being non-zero is not enough. The dates have eight, no, four and six characters,
    // so the missing parts must come back empty.
    const Case cases[] = {
        {"SpouseAndAdjusted", "1", "1", "20200105", true, true, {"2020", "01", "05"}},
        {"NoSpouseNamesNotLoaded", "0", "1", "", false, true, {"", "", ""}},
        {"OtherSpouseValue", "2", "0", "2020", false, false, {"2020", "", ""}},
        {"OtherAdjustValue", "1", "2", "202001", true, false, {"2020", "01", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case runs this on an empty table, so deleting a record that does not exist has
        // to succeed too.
        ASSERT_TRUE(repo::deleteRecord(kKey));
        // The row is inserted directly because save writes its flags as 1 or 0 and the previous
        // employer's insurance as 0, so it could not produce these values.
        ASSERT_TRUE(addRow(QStringLiteral("NENTYO"),
                           {{QStringLiteral("CID"), kCid},
                            {QStringLiteral("SIKYUYEAR"), kKey.year},
                            {QStringLiteral("JGICODE"), kKey.code},
                            {QStringLiteral("HAIGUKBN"), QString::fromLatin1(c.haigukbn)},
                            {QStringLiteral("NETYOKBN"), QString::fromLatin1(c.netyokbn)},
                            {QStringLiteral("RESTARTDATE"), QString::fromLatin1(c.restart)},
                            {QStringLiteral("HAIGUSYANAME"), QStringLiteral("配偶者")},
                            {QStringLiteral("HAIGUSYAMYNUM"), QStringLiteral("123456789012")},
                            {QStringLiteral("HOKEN1"), QStringLiteral("700000")},
                            {QStringLiteral("MAEHOKEN"), QStringLiteral("50000")},
                            {QStringLiteral("kyuryo"), QStringLiteral("100.5")},
                            {QStringLiteral("TKMONEY1"), QStringLiteral("100.5")},
                            {QStringLiteral("JYUTAKUKARIFLAG1"), QStringLiteral(" 増 ")}}));
        std::optional<YearEndRecord> r;
        ASSERT_TRUE(repo::load(kKey, r, QStringLiteral("test")));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->figures.spousePresent, c.spouse);
        // The name and number are stored in all four cases. When the choice is not 1 they must
        // stay out of the record although the columns are filled.
        EXPECT_EQ(r->spouse.name, c.spouse ? QStringLiteral("配偶者") : QString());
        EXPECT_EQ(r->spouse.number, c.spouse ? QStringLiteral("123456789012") : QString());
        EXPECT_EQ(r->figures.adjust, c.adjust);
        EXPECT_EQ(r->residenceStart[0].year, c.date.year);
        EXPECT_EQ(r->residenceStart[0].month, c.date.month);
        EXPECT_EQ(r->residenceStart[0].day, c.date.day);
        // 700,000 from HOKEN1 and 50,000 from MAEHOKEN.
        EXPECT_EQ(r->figures.kojyo[SocialFromPay], Amount::yen(750000));
        // The two columns hold the same 100.5, but pay is rounded to whole yen, half upwards,
        // while the refund amount below keeps its fraction.
        EXPECT_EQ(r->figures.salary.pay, 101) << "a total shows as whole yen";
        EXPECT_EQ(r->refundAmounts[0], *Amount::fromDouble(100.5)) << "the carry-over cell shows the number";
        // The blanks around the stored category are removed.
        EXPECT_EQ(r->loanCategories[0], QStringLiteral("増"));
    }
}

// A residence date saved with its day (or month) left empty is stored short. Loading it and
// saving it again without an edit must store the same text: taking the day from the text's last
// two characters turned "202203" into "20220303", a day nobody entered. The places count whole
// characters: a date edited outside the program with a character outside the basic plane (a
// surrogate pair) splits without half of one, and comes back unchanged.
TEST_F(YearEndRepositoryTest, ResidenceDateSurvivesLoadAndSaveUnchanged)
{
    // One character that takes two QChar units in a QString, so positions counted in units and in
    // characters differ after it.
    const QString k = QStringLiteral("𠮷");
    // Year, month and day are characters 1 to 4, 5 to 6 and 7 to 8. With the pair in fifth place
    // the text has nine units but eight characters: the month is the pair and "3", and the day is
    // "15". Cutting by units would take the pair alone as the month and "31" as the day. In the
    // last case all eight characters are pairs.
    const struct {
        QString stored;
        DateParts shown;
    } cases[] = {
        {"20220315", {"2022", "03", "15"}},
        {"202203", {"2022", "03", ""}},
        {"2022031", {"2022", "03", "1"}},
        {"2022", {"2022", "", ""}},
        {"", {"", "", ""}},
        {"202" + k + "0315", {"202" + k, "03", "15"}},
        {"2022" + k + "315", {"2022", k + "3", "15"}},
        {"20220" + k + "15", {"2022", "0" + k, "15"}},
        {"202203" + k + "5", {"2022", "03", k + "5"}},
        {"2022031" + k, {"2022", "03", "1" + k}},
        {k + k + k + k + k + k + k + k, {k + k + k + k, k + k, k + k}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        ASSERT_TRUE(repo::deleteRecord(kKey));
        ASSERT_TRUE(addRow(QStringLiteral("NENTYO"), {{QStringLiteral("CID"), kCid},
                                                      {QStringLiteral("SIKYUYEAR"), kKey.year},
                                                      {QStringLiteral("JGICODE"), kKey.code},
                                                      {QStringLiteral("RESTARTDATE"), c.stored},
                                                      {QStringLiteral("RESTARTDATE2"), c.stored}}));
        std::optional<YearEndRecord> r;
        ASSERT_TRUE(repo::load(kKey, r, QStringLiteral("test")));
        ASSERT_TRUE(r.has_value());
        // Both date columns hold the same text, so one loop covers the first and the second date.
        for (const DateParts& d : r->residenceStart) {
            EXPECT_EQ(d.year, c.shown.year);
            EXPECT_EQ(d.month, c.shown.month);
            EXPECT_EQ(d.day, c.shown.day);
        }
        // The loaded record goes back unedited, so the parts have to be joined without padding:
        // "2022", "03" and "1" must give "2022031" again, not "20220301". There is no December
        // statement here, which is why the test looks at the saved flag alone.
        ASSERT_TRUE(repo::save(kKey, *r).saved);
        EXPECT_EQ(nentyo(QStringLiteral("RESTARTDATE"), kKey.year, kKey.code).toString(), c.stored);
        EXPECT_EQ(nentyo(QStringLiteral("RESTARTDATE2"), kKey.year, kKey.code).toString(), c.stored);
    }
}

// Load has two answers that leave the record empty: true when there is no row, and false when
// reading failed. A caller has to check the return value first to tell them apart.
TEST_F(YearEndRepositoryTest, MissingRecordAndFailedLoad)
{
    std::optional<YearEndRecord> r;
    ASSERT_TRUE(repo::load(kKey, r, QStringLiteral("test")));
    EXPECT_FALSE(r.has_value());

    // A number column holding a text that is no number: reported under the caller's place.
    ASSERT_TRUE(common::db().execute(
        QStringLiteral("INSERT INTO NENTYO (CID, SIKYUYEAR, JGICODE, MAETEX) VALUES (?, ?, ?, ?)"),
        {kCid, kKey.year, kKey.code, QStringLiteral("abc")}));
    ScriptedMessages messages;
    messages.expect(kErrorReport);
    EXPECT_FALSE(repo::load(kKey, r, QStringLiteral("InpNentyo.read_nentyo_data")));
    EXPECT_FALSE(r.has_value());
    // The place passed to load must appear in the log, so that the entry points to the caller and
    // not just to the repository.
    EXPECT_TRUE(common::logState().LogLines.join(QLatin1Char('\n')).contains(QStringLiteral("InpNentyo.read_nentyo_data")));
}
