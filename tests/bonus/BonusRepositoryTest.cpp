/*
 * Runs the bonus repository against a test database: it reads premium rates, last month's salary
 * amount, employee defaults and stored bonuses, and it saves and deletes bonuses. Salary and bonus
 * statements share the MEISAI table and differ by SIKYUKBN, so several tests store both kinds and
 * check that only the right one is read or changed. Expected messages are scripted before the call
 * that raises them, and the log is then searched for the place an error was reported under.
 * Failures come from stored values that cannot be read as numbers, from statements made to fail,
 * or from a transaction that is already open.
 */
#include "../masters/MastersScene.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include "common/Log.h"

#include "bonus/BonusRepository.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using masters_test::addRow;
using masters_test::failOn;
using masters_test::kErrorReport;
using masters_test::readValue;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;
namespace repo = bonus::BonusRepository;

const QString kCid = QStringLiteral("51");

// Looks for the place as a substring of all log lines joined together, so it shows that the place
// was logged, but not how often or by which call.
bool logged(const QString& place)
{
    return common::logState().LogLines.join(QLatin1Char('\n')).contains(place);
}

// GoogleTest builds a new fixture object for each test, so no test can rely on rows another one
// stored through its scene.
class BonusRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The company row has to be there first: reading the rates of a company without one is an
        // error, not an empty result.
        scene.addCompany(kCid, QStringLiteral("テスト商事"));
        common::shared().CurrentCid = kCid;
    }

    // A stored statement of the kind ("1" salary, "2" bonus) with the given columns.
    void addStatement(const QString& month, const QString& kind, const QList<QPair<QString, QString>>& values,
                      const QString& code = QStringLiteral("00001"))
    {
        QList<QPair<QString, QString>> row{{QStringLiteral("SIKYUBI"), month}, {QStringLiteral("SIKYUKBN"), kind}};
        row.append(values);
        // A fatal assertion in a helper leaves only the helper. If the insert fails, the test is
        // marked as failed but still runs on without the row.
        ASSERT_TRUE(addRow(QStringLiteral("MEISAI"), kCid, code, row));
    }

    // Only the total varies, so a test can tell which save a stored row came from. The premiums
    // and the tax stay fixed whatever the total is, because the repository stores the figures it
    // is given.
    bonus::BonusStatement statement(double total = 500000)
    {
        bonus::BonusStatement s;
        s.cid = kCid;
        s.payMonth = QStringLiteral("202406");
        s.employeeCode = QStringLiteral("00001");
        s.employeeKind = QStringLiteral("3");
        s.total = total;
        s.health = 25000;
        s.pension = 45750;
        s.employmentInsurance = 1500;
        s.incomeTax = 41000;
        // One named deduction and one without a name or amount, so that loading also covers an
        // unused slot.
        s.deductions = {{{QStringLiteral("財形"), 10000}, {QString(), 0}}};
        s.dependants = 2;
        s.careInsurance = QStringLiteral("1");
        return s;
    }

    // Counts bonus rows of every company, month and employee; salary statements are left out by
    // the SIKYUKBN condition.
    int bonusRows() const
    {
        return readValue(QStringLiteral("SELECT COUNT(*) FROM MEISAI WHERE SIKYUKBN = '2'")).toInt();
    }

    TestDatabase scene;
};

TEST_F(BonusRepositoryTest, RatesAreReadInSinglePrecision)
{
    common::db().execute(QStringLiteral("UPDATE COMPANY SET KEKOHOKEN = 9.87, KEKOHOKEN2 = 11.5, KONEHOKEN = 18.3 "
                                        "WHERE CID = ?"),
                         {kCid});
    ScriptedMessages none;
    bonus::PremiumRates rates;
    EXPECT_TRUE(repo::get_syakaihokenritu(kCid, rates));
    // 9.87 has no exact binary form. As a float it widens to 9.869999885559082, so a rate read in
    // double precision would fail here, while 11.5 is exact in both and could not show the
    // difference.
    EXPECT_EQ(static_cast<double>(rates.health), 9.869999885559082);
    EXPECT_EQ(rates.health2, 11.5f);
    EXPECT_EQ(rates.pension, 18.3f);
}

TEST_F(BonusRepositoryTest, AMissingCompanyIsReportedAndTheRatesStay)
{
    // Three different starting values, so that a rate overwritten by the failed read would show.
    bonus::PremiumRates rates{1, 2, 3};
    ScriptedMessages m;
    m.expect(kErrorReport);
    EXPECT_FALSE(repo::get_syakaihokenritu(QStringLiteral("77"), rates));
    EXPECT_TRUE(m.allShown());
    EXPECT_EQ(rates.health, 1.0f);
    EXPECT_EQ(rates.pension, 3.0f);
    EXPECT_TRUE(logged(QStringLiteral("InpSyoyo.get_syakaihokenritu")));
}

TEST_F(BonusRepositoryTest, PreviousMonthSumsThePayWithCommutingLessThePremiums)
{
    // December's salary statement, read for a January bonus across the year boundary.
    addStatement(QStringLiteral("202312"), QStringLiteral("1"),
                 {{QStringLiteral("KIHONKYU"), QStringLiteral("250000")},
                  {QStringLiteral("TUKINTEATE"), QStringLiteral("10000")},
                  {QStringLiteral("TIMETEATE60"), QStringLiteral("1000.5")},
                  {QStringLiteral("STEATE9"), QStringLiteral("5000")},
                  {QStringLiteral("KEKINMONEY"), QStringLiteral("2000")},
                  {QStringLiteral("HEALTH"), QStringLiteral("12000")},
                  {QStringLiteral("NENKIN"), QStringLiteral("22000")},
                  {QStringLiteral("KOYOHOKEN"), QStringLiteral("800")},
                  // None of these lowers the amount.
                  {QStringLiteral("TAX"), QStringLiteral("6000")},
                  {QStringLiteral("SIMIZEI"), QStringLiteral("9000")},
                  {QStringLiteral("SKOJYO1"), QStringLiteral("3000")},
                  {QStringLiteral("NENTYOMONEY"), QStringLiteral("-4000")}});
    // A bonus of the previous month is no salary.
    addStatement(QStringLiteral("202312"), QStringLiteral("2"), {{QStringLiteral("KIHONKYU"), QStringLiteral("900000")}});
    ScriptedMessages none;
    // January 2024 gives 202312. The pay there is 250,000 + 10,000 + 1,000.5 + 5,000 less the
    // 2,000 of KEKINMONEY, which is 264,000.5; the premiums are 12,000 + 22,000 + 800 = 34,800,
    // leaving 229,200 after rounding.
    const QString previous = bonus::previousPayMonth(QStringLiteral("2024"), QStringLiteral("01"));
    // 264,000.5 to even is 264,000.
    EXPECT_EQ(repo::get_zengetu_kyuyo(kCid, previous, QStringLiteral("00001")), 264000 - 34800);
    // No statement for the month or for the employee gives no value, not 0. The tax rules depend
    // on the difference: without an amount the bonus itself picks the rate, while an amount of 0
    // gives no tax.
    EXPECT_EQ(repo::get_zengetu_kyuyo(kCid, QStringLiteral("202401"), QStringLiteral("00001")), std::nullopt);
    EXPECT_EQ(repo::get_zengetu_kyuyo(kCid, previous, QStringLiteral("00002")), std::nullopt);
}

TEST_F(BonusRepositoryTest, AnUnreadablePreviousMonthIsReportedAndCountsZero)
{
    addStatement(QStringLiteral("202405"), QStringLiteral("1"), {{QStringLiteral("KIHONKYU"), QStringLiteral("300000")}});
    // The row is stored with readable values first and spoilt afterwards. KIHONKYU stays readable,
    // yet one bad column is enough to turn the whole amount into 0 instead of a partial sum.
    common::db().execute(QStringLiteral("UPDATE MEISAI SET YHOSYU = 'x'"));
    ScriptedMessages m;
    m.expect(kErrorReport);
    EXPECT_EQ(repo::get_zengetu_kyuyo(kCid, QStringLiteral("202405"), QStringLiteral("00001")), 0);
    EXPECT_TRUE(m.allShown());
    EXPECT_TRUE(logged(QStringLiteral("InpSyoyo.get_zengetu_kyuyo")));
}

// The readers a bonus rests on say which values they could not read, after one report each, so
// that the screen can name them: the company's rates, last month's salary (whose amount beyond
// the 32-bit range names the statement as a whole), the bonus and the employee's row.
TEST_F(BonusRepositoryTest, ReadersNameWhatTheyCouldNotRead)
{
    ASSERT_TRUE(addRow(QStringLiteral("JYUGYOIN"), kCid, QStringLiteral("00001"), {{QStringLiteral("JGINAME"), QStringLiteral("山田")}}));
    addStatement(QStringLiteral("202405"), QStringLiteral("1"), {{QStringLiteral("KIHONKYU"), QStringLiteral("300000")}});
    addStatement(QStringLiteral("202404"), QStringLiteral("1"), {{QStringLiteral("KIHONKYU"), QStringLiteral("1e300")}});
    addStatement(QStringLiteral("202406"), QStringLiteral("2"), {{QStringLiteral("KIHONKYU"), QStringLiteral("500000")}});
    // 9e999 is larger than a double can hold and 'x' is no number, so both kinds of unreadable
    // value occur. The salary of 202404 is left out of these updates: its columns can be read, and
    // only its size makes it fail.
    for (const char* sql : {"UPDATE COMPANY SET KEKOHOKEN2 = 9e999, KONEHOKEN = 'x'",
                            "UPDATE MEISAI SET HEALTH = 'x', KOYOHOKEN = -9e999 WHERE SIKYUBI = '202405'",
                            "UPDATE MEISAI SET TAX = 9e999, FAMINUM = 'x' WHERE SIKYUKBN = '2'",
                            "UPDATE JYUGYOIN SET NENKIN = 9e999"})
        ASSERT_TRUE(common::db().execute(QString::fromLatin1(sql)));
    bonus::PremiumRates rates{1, 2, 3};
    // Each case wraps one reader and starts from a fresh ReadFailure, so the loop below can put
    // the same checks to all of them.
    const struct {
        const char* reader;
        std::function<repo::ReadFailure()> read;
        bool rowAsAWhole;
        QStringList columns;
    } cases[] = {
        {"get_syakaihokenritu", [&] { repo::ReadFailure f; EXPECT_FALSE(repo::get_syakaihokenritu(kCid, rates, &f)); return f; },
         false, {QStringLiteral("KEKOHOKEN2"), QStringLiteral("KONEHOKEN")}},
        {"get_zengetu_kyuyo", [] {
             repo::ReadFailure f;
             // The amount is 0 on failure, which a real salary could also give; only the
             // ReadFailure tells the two apart.
             EXPECT_EQ(repo::get_zengetu_kyuyo(kCid, QStringLiteral("202405"), QStringLiteral("00001"), &f), 0);
             return f;
         }, false, {QStringLiteral("HEALTH"), QStringLiteral("KOYOHOKEN")}},
        {"get_zengetu_kyuyo beyond the range", [] {
             repo::ReadFailure f;
             // 1e300 is a finite double and reads without trouble, but the amount does not fit 32
             // bits. No single column is to blame, so the list of columns stays empty.
             EXPECT_EQ(repo::get_zengetu_kyuyo(kCid, QStringLiteral("202404"), QStringLiteral("00001"), &f), 0);
             return f;
         }, true, {}},
        {"read_meisai_data", [] {
             repo::ReadFailure f;
             std::optional<bonus::BonusStatement> b;
             // The false result matters here: a bonus that does not exist also leaves the
             // statement empty, but returns true.
             EXPECT_FALSE(repo::read_meisai_data(kCid, QStringLiteral("202406"), QStringLiteral("00001"), b, &f));
             EXPECT_FALSE(b);
             return f;
         }, false, {QStringLiteral("TAX"), QStringLiteral("FAMINUM")}},
        {"read_data", [] {
             repo::ReadFailure f;
             std::optional<repo::EmployeeDefaults> d;
             EXPECT_FALSE(repo::read_data(kCid, QStringLiteral("00001"), d, &f));
             return f;
         }, false, {QStringLiteral("NENKIN")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reader);
        // A new script for each reader, so a reader that finds two bad columns must still show one
        // message, not one per column.
        ScriptedMessages m;
        m.expect(kErrorReport);
        const repo::ReadFailure f = c.read();
        EXPECT_TRUE(m.allShown());
        EXPECT_EQ(m.shown().size(), 1);
        EXPECT_TRUE(f.failed);
        // The query itself ran; it was the values it returned that could not be read.
        EXPECT_FALSE(f.queryFailed);
        // The lists are compared in order, so a reader has to name its columns in the sequence
        // given in the case.
        EXPECT_EQ(f.columns, c.columns) << f.columns.join(u' ').toStdString();
        EXPECT_EQ(f.columns.isEmpty(), c.rowAsAWhole);
    }
    EXPECT_EQ(rates.health2, 2.0f); // the rates stay as they were
    // Ordinary rows are read in full and say nothing.
    ScriptedMessages none;
    repo::ReadFailure f;
    // No statement is stored for 202403. That is an ordinary answer, so f must stay unset.
    EXPECT_EQ(repo::get_zengetu_kyuyo(kCid, QStringLiteral("202403"), QStringLiteral("00001"), &f), std::nullopt);
    EXPECT_FALSE(f.failed);
}

TEST_F(BonusRepositoryTest, DefaultsOfTheEmployeeMaster)
{
    ASSERT_TRUE(addRow(QStringLiteral("JYUGYOIN"), kCid, QStringLiteral("00001"),
                       {{QStringLiteral("JGINAME"), QStringLiteral("山田")}, {QStringLiteral("JGIKBN"), QStringLiteral("3")},
                        {QStringLiteral("FAMINUM"), QStringLiteral("2")}, {QStringLiteral("KEHOKBN"), QStringLiteral("1")},
                        {QStringLiteral("HEALTH"), QStringLiteral("9800")}}));
    // This employee has a TAISYABI date, and the list read by set_jyugyoin_combo below leaves the
    // row out.
    ASSERT_TRUE(addRow(QStringLiteral("JYUGYOIN"), kCid, QStringLiteral("00002"),
                       {{QStringLiteral("JGINAME"), QStringLiteral("退職")},
                        {QStringLiteral("TAISYABI"), QStringLiteral("20240331")}}));
    ScriptedMessages none;
    std::optional<repo::EmployeeDefaults> d;
    ASSERT_TRUE(repo::read_data(kCid, QStringLiteral("00001"), d));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->employeeKind, QStringLiteral("3"));
    EXPECT_EQ(d->dependants, 2);
    EXPECT_EQ(d->careInsurance, QStringLiteral("1"));
    EXPECT_EQ(d->health, 9800);
    // NENKIN was not given when the row was added, and the default comes back as 0 without a
    // report.
    EXPECT_EQ(d->pension, 0);
    // d still holds the first employee here. An unknown code counts as a successful read, but it
    // has to clear the old value.
    ASSERT_TRUE(repo::read_data(kCid, QStringLiteral("00009"), d));
    EXPECT_FALSE(d);

    QList<salary::SalaryRepository::EmployeeEntry> list;
    ASSERT_TRUE(repo::set_jyugyoin_combo(kCid, list));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].code, QStringLiteral("00001"));
}

TEST_F(BonusRepositoryTest, SaveLoadAndDeleteKeepTheSalaryStatementBeside)
{
    // Same company, month and employee as the bonus saved next, so SIKYUKBN alone keeps the two
    // statements apart.
    addStatement(QStringLiteral("202406"), QStringLiteral("1"), {{QStringLiteral("KIHONKYU"), QStringLiteral("250000")}});
    ScriptedMessages none;
    ASSERT_TRUE(repo::save(statement(), QStringLiteral("InpSyoyo.cmdWrite_Click")));
    // Saving again replaces the row.
    ASSERT_TRUE(repo::save(statement(600000), QStringLiteral("InpSyoyo.cmdWrite_Click")));
    EXPECT_EQ(bonusRows(), 1);
    // One bonus and one salary. A save that only inserted would leave three rows, and one that
    // replaced without regard to the kind would leave one.
    EXPECT_EQ(scene.count(QStringLiteral("MEISAI"), kCid), 2);

    std::optional<bonus::BonusStatement> loaded;
    ASSERT_TRUE(repo::read_meisai_data(kCid, QStringLiteral("202406"), QStringLiteral("00001"), loaded));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->total, 600000);
    EXPECT_EQ(loaded->employeeKind, QStringLiteral("3"));
    EXPECT_EQ(loaded->health, 25000);
    EXPECT_EQ(loaded->incomeTax, 41000);
    EXPECT_EQ(loaded->deductions[0].name, QStringLiteral("財形"));
    EXPECT_EQ(loaded->deductions[0].amount, 10000);
    EXPECT_EQ(loaded->deductions[1].name, QString());
    EXPECT_EQ(loaded->dependants, 2);
    EXPECT_EQ(loaded->careInsurance, QStringLiteral("1"));

    ASSERT_TRUE(repo::delete_data(kCid, QStringLiteral("202406"), QStringLiteral("00001")));
    EXPECT_EQ(bonusRows(), 0);
    EXPECT_EQ(scene.count(QStringLiteral("MEISAI"), kCid), 1);
    // Deleting what is not there is no error.
    EXPECT_TRUE(repo::delete_data(kCid, QStringLiteral("202406"), QStringLiteral("00001")));
    // loaded still holds the statement read before the delete, so this also checks that a missing
    // row clears it.
    ASSERT_TRUE(repo::read_meisai_data(kCid, QStringLiteral("202406"), QStringLiteral("00001"), loaded));
    EXPECT_FALSE(loaded);
}

TEST_F(BonusRepositoryTest, AnEmptyCareFlagLoadsAsZero)
{
    addStatement(QStringLiteral("202406"), QStringLiteral("2"), {{QStringLiteral("KEHOKBN"), QString()}});
    ScriptedMessages none;
    std::optional<bonus::BonusStatement> loaded;
    ASSERT_TRUE(repo::read_meisai_data(kCid, QStringLiteral("202406"), QStringLiteral("00001"), loaded));
    ASSERT_TRUE(loaded);
    // The flag decides which health rate the premium uses, so an empty column is turned into the
    // definite value "0".
    EXPECT_EQ(loaded->careInsurance, QStringLiteral("0"));
}

TEST_F(BonusRepositoryTest, AFailedSaveKeepsTheStoredStatementAndReportsOnce)
{
    ScriptedMessages none;
    ASSERT_TRUE(repo::save(statement(), QStringLiteral("InpSyoyo.cmdWrite_Click")));
    // Saving replaces the stored row, so an insert that fails after the old row is removed would
    // lose the statement unless the removal is undone.
    failOn(QStringLiteral("INSERT"), QStringLiteral("MEISAI"));
    {
        ScriptedMessages m;
        m.expect(kErrorReport);
        EXPECT_FALSE(repo::save(statement(700000), QStringLiteral("InpSyoyo.cmdWrite_Click")));
        EXPECT_TRUE(m.allShown());
    }
    // KIHONKYU holds the bonus total: 500,000 is from the first save, 700,000 would be from the
    // failed one.
    EXPECT_EQ(readValue(QStringLiteral("SELECT KIHONKYU FROM MEISAI WHERE SIKYUKBN = '2'")).toDouble(), 500000);
    // A transaction left open here would keep the next save from beginning at all.
    EXPECT_FALSE(common::db().inTransaction());

    failOn(QStringLiteral("DELETE"), QStringLiteral("MEISAI"));
    ScriptedMessages m;
    m.expect(kErrorReport);
    EXPECT_FALSE(repo::save(statement(700000), QStringLiteral("InpSyoyo.cmdWrite_Click")));
    EXPECT_TRUE(m.allShown());
    // When the delete inside save fails, the report carries the delete's own place, not the one
    // passed to save, and the single scripted message shows that save adds no second report.
    EXPECT_TRUE(logged(QStringLiteral("InpSyoyo.delete_data")));
    EXPECT_EQ(bonusRows(), 1);
}

TEST_F(BonusRepositoryTest, ASaveThatCannotBeginIsReportedUnderItsPlace)
{
    ScriptedMessages m;
    m.expect(kErrorReport);
    ASSERT_TRUE(common::db().beginTrans()); // someone else's transaction is open
    // save needs a transaction of its own and does not join one already open, so it gives up
    // before anything is stored.
    EXPECT_FALSE(repo::save(statement(), QStringLiteral("InpSyoyo.cmdWrite_Click")));
    // The test opened this transaction, so the test ends it.
    common::db().rollbackTrans();
    EXPECT_TRUE(m.allShown());
    // Nothing further down had reported yet, so the failure is logged under the place the caller
    // passed in.
    EXPECT_TRUE(logged(QStringLiteral("InpSyoyo.cmdWrite_Click")));
    EXPECT_EQ(bonusRows(), 0);
}

} // namespace
