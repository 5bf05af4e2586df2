/*
 * Runs the employee repository against a fresh test database in each test: saving, loading and
 * deleting an employee, and reading the two inputs of the hourly wage. Most tests save the sample
 * record first, then spoil a row with raw SQL or make a statement fail with failOn, and look at
 * the return value, the output arguments, the messages, the log and the rows left behind. That
 * order matters, since a failure set up too early would hit the preparation itself. A failing save
 * or delete must leave the earlier rows as they were.
 */
#include "MastersScene.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include "common/Log.h"
#include "masters/EmployeeRepository.h"

#include <gtest/gtest.h>

using namespace masters_test;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

namespace {

const QString kCid = QStringLiteral("51");
// The place handed to the reading calls; the test with spoiled amounts expects to find it in the
// log.
const QString kRead = QStringLiteral("mstJyugyoin.read_data");
const masters::SavePlaces kSave{QStringLiteral("mstJyugyoin.cmdWrite_Click"), QStringLiteral("mstJyugyoin.delete_data")};
// When remove fails, the log is expected to hold the save member of these places, which is why
// delete calls need a set of their own.
const masters::SavePlaces kRemove{QStringLiteral("mstJyugyoin.cmdDelete_Click"), QStringLiteral("mstJyugyoin.delete_data")};

// The amounts are nonzero, so a column that is not written or read cannot pass as 0. Health 9000,
// pension 16000 and resident tax 6000 differ, so a swap between them would show when whole records
// are compared. The flags are a mix of true and false for the same reason.
masters::EmployeeRecord sampleEmployee()
{
    masters::EmployeeRecord r;
    r.code = QStringLiteral("A0001");
    r.name = QStringLiteral("山田 花子");
    r.kana = QStringLiteral("ヤマダ ハナコ");
    r.sex = QStringLiteral("女");
    // Dates are held as three texts, and the leading zeros must come back too.
    r.birthday = {QStringLiteral("1980"), QStringLiteral("04"), QStringLiteral("01")};
    r.zip = QStringLiteral("100-0001");
    r.address1 = QStringLiteral("東京都千代田区");
    r.address2 = QStringLiteral("1-1");
    r.tel = QStringLiteral("03-0000-0000");
    r.kind = QStringLiteral("3");
    r.duties = QStringLiteral("事務");
    r.joined = {QStringLiteral("2010"), QStringLiteral("10"), QStringLiteral("15")};
    r.left = {QStringLiteral("2024"), QStringLiteral("03"), QStringLiteral("31")};
    r.basicPay = 180000;
    r.officerPay = 1;
    r.mealAllowance = 3000;
    r.commuting = 15000;
    r.qualificationCode = QStringLiteral("2");
    r.housing = 20000;
    r.familyAllowance = 5000;
    r.extraPayCode = QStringLiteral("C");
    r.health = 9000;
    r.pension = 16000;
    r.residentTax = 6000;
    r.hourlyWage = 1150;
    r.dependants = 1;
    r.spouse = true;
    r.child1 = true;
    r.child2 = false;
    r.foreigner = true;
    r.careInsured = true;
    r.employmentInsuranceCalculated = false;
    r.incomeTaxCalculated = false;
    // The failed-insert test searches the log and the messages for exactly these digits; a change
    // here has to be made there as well.
    r.myNumber = QStringLiteral("987654321098");
    return r;
}

} // namespace

TEST(EmployeeRepository, SavedRecordLoadsBackFieldForField)
{
    TestDatabase scene;
    scene.addCompany(kCid, QStringLiteral("会社"));
    ASSERT_TRUE(masters::EmployeeRepository::save(kCid, sampleEmployee(), kSave));
    std::optional<masters::EmployeeRecord> loaded;
    // Filled beforehand to prove that load empties the list; otherwise names from an earlier row
    // would be taken for faults in this one.
    QStringList unreadable{QStringLiteral("left over")};
    ASSERT_TRUE(masters::EmployeeRepository::load(kCid, QStringLiteral("A0001"), loaded, unreadable, kRead));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, sampleEmployee());
    EXPECT_TRUE(unreadable.isEmpty());
}

// A row edited outside the program may hold amounts that are no number. Each is named, reads 0,
// and is reported once for the row; every other value comes back as stored.
TEST(EmployeeRepository, AmountsThatAreNoNumberAreNamedAndTheRestIsRead)
{
    TestDatabase scene;
    ASSERT_TRUE(masters::EmployeeRepository::save(kCid, sampleEmployee(), kSave));
    // Infinity, the text NaN, minus infinity and plain text are the four ways in which an amount
    // can fail to be a usable number here.
    ASSERT_TRUE(common::db().execute(
        QStringLiteral("UPDATE JYUGYOIN SET KIHONKYU = 9e999, SIMIZEI = 'NaN', TIMEMONEY = -9e999, FAMINUM = 'abc'")));
    std::optional<masters::EmployeeRecord> loaded;
    QStringList unreadable;
    ScriptedMessages messages;
    messages.expect(kErrorReport);
    ASSERT_TRUE(masters::EmployeeRepository::load(kCid, QStringLiteral("A0001"), loaded, unreadable, kRead));
    EXPECT_TRUE(messages.allShown());
    // Four spoiled amounts still give one message, because the report is made for the row and not
    // for each column.
    EXPECT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(common::logState().LogLines.join(QLatin1Char('\n')).contains(kRead));
    // List equality also compares positions, so the names must come in this order and without
    // repeats.
    EXPECT_EQ(unreadable, QStringList({QStringLiteral("KIHONKYU"), QStringLiteral("SIMIZEI"), QStringLiteral("TIMEMONEY"),
                                       QStringLiteral("FAMINUM")}));
    ASSERT_TRUE(loaded);
    masters::EmployeeRecord expected = sampleEmployee();
    // The four spoiled columns land in these four fields. The comparison of the whole record then
    // shows that nothing else was lost.
    expected.basicPay = 0;
    expected.residentTax = 0;
    expected.hourlyWage = 0;
    expected.dependants = 0;
    EXPECT_EQ(*loaded, expected);
}

TEST(EmployeeRepository, ARowThatCannotBeReachedIsNoRecord)
{
    TestDatabase scene;
    ASSERT_TRUE(masters::EmployeeRepository::save(kCid, sampleEmployee(), kSave));
    // With the table renamed the query itself fails, which is a different thing from finding no
    // row: load must report it and return false.
    ASSERT_TRUE(common::db().execute(QStringLiteral("ALTER TABLE JYUGYOIN RENAME TO JYUGYOIN_GONE")));
    // Starts with a record so that the check at the end proves load clears it; a caller must not
    // be left with the previous employee after a failed read.
    std::optional<masters::EmployeeRecord> loaded = sampleEmployee();
    QStringList unreadable;
    ScriptedMessages messages;
    messages.expect(kErrorReport);
    EXPECT_FALSE(masters::EmployeeRepository::load(kCid, QStringLiteral("A0001"), loaded, unreadable, kRead));
    EXPECT_TRUE(messages.allShown());
    EXPECT_FALSE(loaded);
}

TEST(EmployeeRepository, SavingTheSameCodeAgainReplacesTheRow)
{
    TestDatabase scene;
    masters::EmployeeRecord r = sampleEmployee();
    ASSERT_TRUE(masters::EmployeeRepository::save(kCid, r, kSave));
    // Differs from the 180000 saved first, so the value read back tells which of the two saves the
    // row comes from.
    r.basicPay = 250000;
    ASSERT_TRUE(masters::EmployeeRepository::save(kCid, r, kSave));
    EXPECT_EQ(countWhere(QStringLiteral("JYUGYOIN"), kCid, QStringLiteral("A0001")), 1);
    EXPECT_EQ(readValue(QStringLiteral("SELECT KIHONKYU FROM JYUGYOIN")).toDouble(), 250000.0);
}

// A save deletes the old row and then inserts the new one, so both steps have to share a
// transaction. Without it, a refused insert would leave the employee with no row at all.
TEST(EmployeeRepository, FailedInsertKeepsTheOldRecordAndNeverLogsThePersonalNumber)
{
    TestDatabase scene;
    ASSERT_TRUE(masters::EmployeeRepository::save(kCid, sampleEmployee(), kSave));
    // Set only after the first save, which needs its own insert to succeed.
    failOn(QStringLiteral("INSERT"), QStringLiteral("JYUGYOIN"));
    masters::EmployeeRecord changed = sampleEmployee();
    changed.basicPay = 999;
    ScriptedMessages messages;
    messages.expect(kErrorReport);
    EXPECT_FALSE(masters::EmployeeRepository::save(kCid, changed, kSave));
    EXPECT_TRUE(messages.allShown());
    EXPECT_FALSE(common::db().inTransaction());
    // The delete that ran before the failed insert came back with the rollback.
    EXPECT_EQ(readValue(QStringLiteral("SELECT KIHONKYU FROM JYUGYOIN")).toDouble(), 180000.0);
    const QString log = common::logState().LogLines.join(QLatin1Char('\n'));
    // Shows that the failed write really was logged. Without this, the next check would also pass
    // on an empty log.
    EXPECT_TRUE(log.contains(QStringLiteral("WriteJyugyoinTable")));
    EXPECT_FALSE(log.contains(QStringLiteral("987654321098")));
    // The personal number must stay out of the text shown to the user as well as out of the log.
    for (const auto& shown : messages.shown())
        EXPECT_FALSE(shown.text.contains(QStringLiteral("987654321098")));
}

TEST(EmployeeRepository, DeleteTakesAllowancesAndDeductionsButKeepsStatements)
{
    TestDatabase scene;
    const QString code = QStringLiteral("A0001");
    ASSERT_TRUE(masters::EmployeeRepository::save(kCid, sampleEmployee(), kSave));
    ASSERT_TRUE(addRow(QStringLiteral("SONOTA"), kCid, code, {{QStringLiteral("SNTCODE"), QStringLiteral("1")}}));
    ASSERT_TRUE(addRow(QStringLiteral("SONOTAKOJYO"), kCid, code, {{QStringLiteral("SNTCODE"), QStringLiteral("1")}}));
    ASSERT_TRUE(addRow(QStringLiteral("MEISAI"), kCid, code, {{QStringLiteral("SIKYUBI"), QStringLiteral("202404")}}));
    ASSERT_TRUE(addRow(QStringLiteral("NENTYO"), kCid, code, {{QStringLiteral("SIKYUYEAR"), QStringLiteral("2024")}}));
    // The same employee code in another company. Its row must survive, which shows that remove
    // goes by company and code together.
    ASSERT_TRUE(addRow(QStringLiteral("SONOTA"), QStringLiteral("52"), code));
    ASSERT_TRUE(masters::EmployeeRepository::remove(kCid, code, kRemove));
    EXPECT_EQ(countWhere(QStringLiteral("JYUGYOIN"), kCid, code), 0);
    EXPECT_EQ(countWhere(QStringLiteral("SONOTA"), kCid, code), 0);
    EXPECT_EQ(countWhere(QStringLiteral("SONOTAKOJYO"), kCid, code), 0);
    // Statements and year-end rows stay after the employee is gone, so code that reads them cannot
    // count on finding a matching JYUGYOIN row.
    EXPECT_EQ(countWhere(QStringLiteral("MEISAI"), kCid, code), 1);
    EXPECT_EQ(countWhere(QStringLiteral("NENTYO"), kCid, code), 1);
    EXPECT_EQ(countWhere(QStringLiteral("SONOTA"), QStringLiteral("52"), code), 1);
}

TEST(EmployeeRepository, FailedDeleteKeepsEverything)
{
    TestDatabase scene;
    const QString code = QStringLiteral("A0001");
    ASSERT_TRUE(masters::EmployeeRepository::save(kCid, sampleEmployee(), kSave));
    ASSERT_TRUE(addRow(QStringLiteral("SONOTA"), kCid, code, {{QStringLiteral("SNTCODE"), QStringLiteral("1")}}));
    ASSERT_TRUE(addRow(QStringLiteral("SONOTAKOJYO"), kCid, code, {{QStringLiteral("SNTCODE"), QStringLiteral("1")}}));
    // The last of the three deletes refuses (a trigger fires only on a row it would delete).
    failOn(QStringLiteral("DELETE"), QStringLiteral("SONOTAKOJYO"));
    ScriptedMessages messages;
    messages.expect(kErrorReport);
    EXPECT_FALSE(masters::EmployeeRepository::remove(kCid, code, kRemove));
    EXPECT_TRUE(common::logState().LogLines.join(QLatin1Char('\n')).contains(kRemove.save));
    // These rows were deleted before the third delete refused, so finding them again proves the
    // rollback.
    EXPECT_EQ(countWhere(QStringLiteral("JYUGYOIN"), kCid, code), 1);
    EXPECT_EQ(countWhere(QStringLiteral("SONOTA"), kCid, code), 1);
}

// Of the three allowances only the first counts: 3000 is flagged and belongs to A0001, 2000 is not
// flagged, and 7000 belongs to B0001. The total is therefore 3000, not 5000 or 10000.
TEST(EmployeeRepository, FlaggedAllowancesAndStandardHours)
{
    TestDatabase scene;
    scene.addCompany(kCid, QStringLiteral("会社")); // 160 standard hours
    const QString code = QStringLiteral("A0001");
    ASSERT_TRUE(addRow(QStringLiteral("SONOTA"), kCid, code,
                       {{QStringLiteral("SNTCODE"), QStringLiteral("1")}, {QStringLiteral("SNTMONEY"), QStringLiteral("3000")},
                        {QStringLiteral("KEISANKBN"), QStringLiteral("1")}}));
    ASSERT_TRUE(addRow(QStringLiteral("SONOTA"), kCid, code,
                       {{QStringLiteral("SNTCODE"), QStringLiteral("2")}, {QStringLiteral("SNTMONEY"), QStringLiteral("2000")},
                        {QStringLiteral("KEISANKBN"), QStringLiteral("0")}}));
    ASSERT_TRUE(addRow(QStringLiteral("SONOTA"), kCid, QStringLiteral("B0001"),
                       {{QStringLiteral("SNTCODE"), QStringLiteral("1")}, {QStringLiteral("SNTMONEY"), QStringLiteral("7000")},
                        {QStringLiteral("KEISANKBN"), QStringLiteral("1")}}));
    // The outputs start at -1, so a 0 found afterwards must have been written by the call.
    qint64 total = -1;
    int unreadLine = -1;
    EXPECT_TRUE(masters::EmployeeRepository::flaggedOtherAllowances(kCid, code, total, unreadLine, kRead));
    EXPECT_EQ(total, 3000);
    EXPECT_EQ(unreadLine, 0);
    double hours = -1;
    EXPECT_TRUE(masters::EmployeeRepository::standardMonthlyHours(kCid, hours, kRead));
    EXPECT_EQ(hours, 160.0);
    hours = -1;
    // No company 98 is added here, yet the call succeeds and gives 0 hours. A caller that divides
    // by the hours has to allow for that.
    EXPECT_TRUE(masters::EmployeeRepository::standardMonthlyHours(QStringLiteral("98"), hours, kRead));
    EXPECT_EQ(hours, 0.0);
}

// The hourly wage's inputs say when they could not be read, so that no wage is worked out from
// them: a flagged amount that is no number names its row as the list shows it, codes with gaps
// closed up (an unflagged one does not count), and
// standard hours that are no number read as a failure, never as 0 hours.
TEST(EmployeeRepository, WageInputsThatAreNoNumberAreFailures)
{
    TestDatabase scene;
    scene.addCompany(kCid, QStringLiteral("会社"));
    const QString code = QStringLiteral("A0001");
    // Adds one allowance row for the employee; the arguments are its code, its amount and whether
    // it is flagged.
    const auto allowance = [&](const char* line, const char* amount, const char* flag) {
        return addRow(QStringLiteral("SONOTA"), kCid, code,
                      {{QStringLiteral("SNTCODE"), QString::fromLatin1(line)},
                       {QStringLiteral("SNTMONEY"), QString::fromLatin1(amount)},
                       {QStringLiteral("KEISANKBN"), QString::fromLatin1(flag)}});
    };
    ASSERT_TRUE(allowance("1", "3000", "1"));
    ASSERT_TRUE(allowance("2", "2000", "0"));
    ASSERT_TRUE(allowance("7", "1000", "1"));
    // Spoils the unflagged row only. The sum is still 3000 + 1000 = 4000, with no message, as that
    // row is not part of it.
    ASSERT_TRUE(common::db().execute(QStringLiteral("UPDATE SONOTA SET SNTMONEY = 'x' WHERE SNTCODE = '2'")));
    qint64 total = 0;
    int unreadLine = 0;
    ScriptedMessages none;
    EXPECT_TRUE(masters::EmployeeRepository::flaggedOtherAllowances(kCid, code, total, unreadLine, kRead));
    EXPECT_EQ(total, 4000);
    EXPECT_TRUE(none.shown().isEmpty());

    // Now a flagged amount is spoiled, so the sum cannot be trusted and the call must fail instead
    // of returning the remaining 3000 as if it were complete.
    ASSERT_TRUE(common::db().execute(QStringLiteral("UPDATE SONOTA SET SNTMONEY = 9e999 WHERE SNTCODE = '7'")));
    ScriptedMessages messages;
    // One report is expected for the allowances and a second for the standard hours further down,
    // so allShown is checked only at the very end.
    messages.expect(kErrorReport);
    messages.expect(kErrorReport);
    EXPECT_FALSE(masters::EmployeeRepository::flaggedOtherAllowances(kCid, code, total, unreadLine, kRead));
    EXPECT_EQ(unreadLine, 3); // code 7, the third row the list shows

    ASSERT_TRUE(common::db().execute(QStringLiteral("UPDATE COMPANY SET KIJYUNTIME = 'NaN'")));
    double hours = -1;
    EXPECT_FALSE(masters::EmployeeRepository::standardMonthlyHours(kCid, hours, kRead));
    // The hours are 0 here just as for a company without a row, so only the return value tells an
    // unreadable number from a missing one.
    EXPECT_EQ(hours, 0.0);
    EXPECT_TRUE(messages.allShown());
}
