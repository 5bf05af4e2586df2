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
const QString kRead = QStringLiteral("mstJyugyoin.read_data");
const masters::SavePlaces kSave{QStringLiteral("mstJyugyoin.cmdWrite_Click"), QStringLiteral("mstJyugyoin.delete_data")};
const masters::SavePlaces kRemove{QStringLiteral("mstJyugyoin.cmdDelete_Click"), QStringLiteral("mstJyugyoin.delete_data")};

masters::EmployeeRecord sampleEmployee()
{
    masters::EmployeeRecord r;
    r.code = QStringLiteral("A0001");
    r.name = QStringLiteral("山田 花子");
    r.kana = QStringLiteral("ヤマダ ハナコ");
    r.sex = QStringLiteral("女");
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
    ASSERT_TRUE(masters::EmployeeRepository::load(kCid, QStringLiteral("A0001"), loaded, kRead));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, sampleEmployee());
}

TEST(EmployeeRepository, SavingTheSameCodeAgainReplacesTheRow)
{
    TestDatabase scene;
    masters::EmployeeRecord r = sampleEmployee();
    ASSERT_TRUE(masters::EmployeeRepository::save(kCid, r, kSave));
    r.basicPay = 250000;
    ASSERT_TRUE(masters::EmployeeRepository::save(kCid, r, kSave));
    EXPECT_EQ(countWhere(QStringLiteral("JYUGYOIN"), kCid, QStringLiteral("A0001")), 1);
    EXPECT_EQ(readValue(QStringLiteral("SELECT KIHONKYU FROM JYUGYOIN")).toDouble(), 250000.0);
}

TEST(EmployeeRepository, FailedInsertKeepsTheOldRecordAndNeverLogsThePersonalNumber)
{
    TestDatabase scene;
    ASSERT_TRUE(masters::EmployeeRepository::save(kCid, sampleEmployee(), kSave));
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
    EXPECT_TRUE(log.contains(QStringLiteral("WriteJyugyoinTable")));
    EXPECT_FALSE(log.contains(QStringLiteral("987654321098")));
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
    ASSERT_TRUE(addRow(QStringLiteral("SONOTA"), QStringLiteral("52"), code));
    ASSERT_TRUE(masters::EmployeeRepository::remove(kCid, code, kRemove));
    EXPECT_EQ(countWhere(QStringLiteral("JYUGYOIN"), kCid, code), 0);
    EXPECT_EQ(countWhere(QStringLiteral("SONOTA"), kCid, code), 0);
    EXPECT_EQ(countWhere(QStringLiteral("SONOTAKOJYO"), kCid, code), 0);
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
    EXPECT_EQ(countWhere(QStringLiteral("JYUGYOIN"), kCid, code), 1);
    EXPECT_EQ(countWhere(QStringLiteral("SONOTA"), kCid, code), 1);
}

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
    EXPECT_EQ(masters::EmployeeRepository::flaggedOtherAllowances(kCid, code, kRead), 3000);
    EXPECT_EQ(masters::EmployeeRepository::standardMonthlyHours(kCid, kRead), 160.0);
    EXPECT_EQ(masters::EmployeeRepository::standardMonthlyHours(QStringLiteral("98"), kRead), 0.0);
}
