// The stored statements as the ledger reads them: the order of the print, the company and the
// range, the employees that must exist, missing values and values that are no number.
#include "LedgerDbScene.h"
#include "support/TestDatabase.h"

#include "ledger_monthly/LedgerRepository.h"

#include <gtest/gtest.h>

using namespace ledger_db;
using namespace ledger_monthly;
namespace repo = ledger_monthly::LedgerRepository;

namespace {

class LedgerRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(addEmployee(QStringLiteral("00001"), QStringLiteral("山田 太郎")));
        ASSERT_TRUE(addEmployee(QStringLiteral("00002"), QStringLiteral("鈴木 花子")));
    }

    // Pay month, kind and code of every statement the cursor gives.
    static QStringList keys(StatementCursor& rs)
    {
        QStringList out;
        for (; !rs.atEnd(); rs.moveNext())
            out.append(rs.current().SIKYUBI + u'/' + rs.current().SIKYUKBN + u'/' + rs.current().JGINAME);
        return out;
    }

    testing_support::TestDatabase m_db;
};

} // namespace

TEST_F(LedgerRepositoryTest, LedgerListsSalaryBeforeBonusThenByMonthAndCode)
{
    ASSERT_TRUE(addStatement(QStringLiteral("00002"), QStringLiteral("202007"), QStringLiteral("2"), QStringLiteral("500000")));
    ASSERT_TRUE(addStatement(QStringLiteral("00002"), QStringLiteral("202007"), QStringLiteral("1"), QStringLiteral("200000")));
    ASSERT_TRUE(addStatement(QStringLiteral("00001"), QStringLiteral("202007"), QStringLiteral("1"), QStringLiteral("300000")));
    ASSERT_TRUE(addStatement(QStringLiteral("00001"), QStringLiteral("202006"), QStringLiteral("1"), QStringLiteral("300000")));
    // Outside the range, another company, and an employee no longer in the master.
    ASSERT_TRUE(addStatement(QStringLiteral("00001"), QStringLiteral("202008"), QStringLiteral("1"), QStringLiteral("300000")));
    ASSERT_TRUE(addEmployee(QStringLiteral("00001"), QStringLiteral("他社 次郎"), QStringLiteral("52")));
    ASSERT_TRUE(addStatement(QStringLiteral("00001"), QStringLiteral("202007"), QStringLiteral("1"), QStringLiteral("1"), {},
                             QStringLiteral("52")));
    ASSERT_TRUE(addStatement(QStringLiteral("00009"), QStringLiteral("202007"), QStringLiteral("1"), QStringLiteral("1")));

    repo::Failure failure;
    auto rs = repo::openLedger(kCid, QStringLiteral("202006"), QStringLiteral("202007"), failure);
    ASSERT_TRUE(rs);
    EXPECT_EQ(keys(*rs), (QStringList{"202006/1/山田 太郎", "202007/1/山田 太郎", "202007/1/鈴木 花子", "202007/2/鈴木 花子"}));

    auto july = repo::openPeriod(kCid, QStringLiteral("202007"), QStringLiteral("1"), failure);
    ASSERT_TRUE(july);
    EXPECT_EQ(keys(*july), (QStringList{"202007/1/山田 太郎", "202007/1/鈴木 花子"}));

    QList<Period> periods;
    ASSERT_TRUE(repo::periods(kCid, QStringLiteral("202006"), QStringLiteral("202012"), periods, failure));
    EXPECT_EQ(periods, (QList<Period>{{"202006", "1"}, {"202007", "1"}, {"202008", "1"}, {"202007", "2"}}));
}

// Rows the program writes never lack a value, but a row from elsewhere may: a missing amount or
// hour reads as 0 and a missing name as empty text.
TEST_F(LedgerRepositoryTest, MissingValuesReadAsZero)
{
    ASSERT_TRUE(common::db().execute(
        QStringLiteral("INSERT INTO MEISAI (CID, SIKYUBI, JGICODE, SIKYUKBN, KIHONKYU) VALUES (?, ?, ?, ?, ?)"),
        {kCid, QStringLiteral("202006"), QStringLiteral("00001"), QStringLiteral("1"), 250000.0}));
    repo::Failure failure;
    auto rs = repo::openLedger(kCid, QStringLiteral("202006"), QStringLiteral("202006"), failure);
    ASSERT_TRUE(rs);
    ASSERT_FALSE(rs->atEnd());
    const LedgerStatement& s = rs->current();
    EXPECT_EQ(s.amounts.KIHONKYU, 250000);
    EXPECT_EQ(s.amounts.YHOSYU, 0);
    EXPECT_EQ(s.amounts.STEATE[8], 0);
    EXPECT_EQ(s.amounts.NENTYOMONEY, 0);
    EXPECT_EQ(s.BATIME, 0);
    EXPECT_EQ(s.STEATENM[0], QString());
    EXPECT_EQ(s.JGIKBN, QString());
    const auto row = computeLedgerRow(s.amounts);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->H, 250000);
}

TEST_F(LedgerRepositoryTest, ValueThatIsNoNumberIsAFailureOfTheRead)
{
    ASSERT_TRUE(addStatement(QStringLiteral("00001"), QStringLiteral("202006"), QStringLiteral("1"), QStringLiteral("1")));
    ASSERT_TRUE(common::db().execute(QStringLiteral("UPDATE MEISAI SET HEALTH = 'abc'")));
    repo::Failure failure;
    EXPECT_FALSE(repo::openLedger(kCid, QStringLiteral("202006"), QStringLiteral("202006"), failure));
    EXPECT_EQ(failure.number, 13);
}
