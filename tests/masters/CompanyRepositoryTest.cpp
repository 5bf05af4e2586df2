/*
 * Runs the company repository against a test database that each test builds for itself. Rows go in
 * through insert or the scene helpers, are sometimes spoiled by raw SQL on the shared common::db()
 * connection, and are then read back through the repository or by direct queries. Expected
 * messages must be scripted before the call that shows them, and failures set up with failOn come
 * after the rows they are to protect. The delete tests check all eight data tables, both after a
 * success and after a rollback.
 */
#include "MastersScene.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include "common/Log.h"
#include "masters/CompanyRepository.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace masters_test;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

namespace {

// Handed to the repository as the place of the call. The unreadable-number test looks for this
// text in the log to see that the report was made there.
const QString kPlace = QStringLiteral("InpKaisyaJoho.set_data_to_form");

// Both delete tests loop over this list, so a table missing here would neither get a row nor be
// checked. COMPANY gets its row from scene.addCompany.
const char* const kDataTables[] = {"COMPANY", "JYUGYOIN", "FUKAKYU", "SIKAKU",
                                   "MEISAI",  "NENTYO",   "SONOTA",  "SONOTAKOJYO"};

// Every data table gets a row for the company, so a delete can be seen in all eight.
void fillAllTables(const QString& cid)
{
    // ASSERT_TRUE returns only from this helper, not from the test that called it. After a failed
    // row the test is marked failed but still runs on.
    for (const char* name : kDataTables) {
        const QString t = QString::fromLatin1(name);
        // The callers have already added the company itself, and the tests expect exactly one row
        // per table.
        if (t == QStringLiteral("COMPANY"))
            continue;
        QList<QPair<QString, QString>> extra;
        if (t == QStringLiteral("MEISAI"))
            extra = {{QStringLiteral("SIKYUBI"), QStringLiteral("202404")}, {QStringLiteral("SIKYUKBN"), QStringLiteral("1")}};
        if (t == QStringLiteral("NENTYO"))
            extra = {{QStringLiteral("SIKYUYEAR"), QStringLiteral("2024")}};
        ASSERT_TRUE(addRow(t, cid, QStringLiteral("A0001"), extra)) << name;
    }
}

} // namespace

TEST(CompanyRepository, InsertedCompanyReadsBackWithEveryColumn)
{
    TestDatabase scene;
    ASSERT_TRUE(masters::CompanyRepository::insert(QStringLiteral("51"), fullCompany()));
    // There are two separate results: the return value says whether the read worked, the optional
    // whether a row was found. Both are asserted, because the lines below dereference the
    // optional.
    std::optional<masters::LoadedCompany> loaded;
    ASSERT_TRUE(masters::CompanyRepository::load(QStringLiteral("51"), loaded, kPlace));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->readInFull());
    const masters::CompanyRecord expected = fullCompany();
    EXPECT_EQ(loaded->record.name, expected.name);
    EXPECT_EQ(loaded->record.corporateNumber, expected.corporateNumber);
    EXPECT_EQ(loaded->record.representativeFurigana, expected.representativeFurigana);
    EXPECT_EQ(loaded->record.numbers, expected.numbers);
    EXPECT_EQ(loaded->record.registeredOn, expected.registeredOn);
    // Columns in their stored places: the corporate number is the last column.
    EXPECT_EQ(readValue(QStringLiteral("SELECT HOJINNUM FROM COMPANY WHERE CID = '51'")).toString(),
              QStringLiteral("1234567890123"));
}

// An unknown code is a successful read that leaves the optional empty, so a caller that tests only
// the return value would go on without a record.
TEST(CompanyRepository, MissingCompanyIsNoRowAndNoError)
{
    TestDatabase scene;
    std::optional<masters::LoadedCompany> loaded;
    EXPECT_TRUE(masters::CompanyRepository::load(QStringLiteral("77"), loaded, kPlace));
    EXPECT_FALSE(loaded);
}

// A number column that holds no number (an infinite one included, as a hand-edited database may
// hold it) costs the row nothing else: every other value is read, the unreadable ones are marked,
// and the row is reported once. An empty or missing number still reads as 0, unmarked.
TEST(CompanyRepository, UnreadableNumbersAreMarkedAndTheRestIsRead)
{
    // Positions in record.numbers and unreadNumbers, which follow the order of
    // companyNumberColumns(). If a column moves there, these must move with it.
    const int rate = 3;         // KOYOHOKENRITU
    const int holidayPrice = 5; // KYUJITUTANKA
    const int overtime = 7;     // JKGNOMAL
    const int lateNight60 = 12; // JKGSINYA60
    // 9e999 is beyond the range of a double and so stands for infinity. An empty unread list means
    // that no message and no log entry are expected.
    const struct {
        const char* name;
        const char* set; // the SET clause of the hand edit
        std::vector<int> unread;
    } cases[] = {
        {"PlusInfinity", "KOYOHOKENRITU = 9e999", {rate}},
        {"MinusInfinity", "KOYOHOKENRITU = -9e999", {rate}},
        {"Text", "KYUJITUTANKA = 'abc'", {holidayPrice}},
        {"NaNText", "JKGNOMAL = 'NaN'", {overtime}},
        {"TwoAtOnce", "KOYOHOKENRITU = 9e999, JKGSINYA60 = 'abc'", {rate, lateNight60}},
        {"EmptyAndMissingReadAsZero", "KYUJITUTANKA = '', JKGNOMAL = NULL", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new database for each case keeps the edits from adding up. The last case expects
        // kPlace nowhere in the log, so lines logged by earlier cases must be gone by then.
        TestDatabase scene;
        ASSERT_TRUE(masters::CompanyRepository::insert(QStringLiteral("51"), fullCompany()));
        ASSERT_TRUE(common::db().execute(QStringLiteral("UPDATE COMPANY SET ") + QString::fromLatin1(c.set)
                                         + QStringLiteral(" WHERE CID = '51'")));
        std::optional<masters::LoadedCompany> loaded;
        {
            ScriptedMessages m;
            if (!c.unread.empty())
                m.expect(kErrorReport);
            ASSERT_TRUE(masters::CompanyRepository::load(QStringLiteral("51"), loaded, kPlace));
            EXPECT_TRUE(m.allShown());
            // One message per row, not per column: TwoAtOnce spoils two numbers and still expects
            // a single report.
            EXPECT_EQ(m.shown().size(), c.unread.empty() ? 0 : 1);
        }
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->readInFull(), c.unread.empty());
        EXPECT_EQ(common::logState().LogLines.join(u'\n').contains(kPlace), !c.unread.empty());
        const masters::CompanyRecord expected = fullCompany();
        EXPECT_EQ(loaded->record.name, expected.name);
        EXPECT_EQ(loaded->record.corporateNumber, expected.corporateNumber);
        EXPECT_EQ(loaded->record.registeredOn, expected.registeredOn);
        const QString set = QString::fromLatin1(c.set);
        for (int i = 0; i < 13; ++i) {
            // For TwoAtOnce this is true at 3 and 12 only. In the last case it is false
            // throughout, although columns 5 and 7 were edited.
            const bool unread = std::find(c.unread.begin(), c.unread.end(), i) != c.unread.end();
            EXPECT_EQ(loaded->unreadNumbers[i], unread) << i;
            // Unread values stand as 0, as do the empty ones; the others as stored.
            const bool edited = set.contains(masters::companyNumberColumns()[i] + QStringLiteral(" ="));
            // An edited column reads 0 whether it was unreadable or just empty, so only
            // unreadNumbers tells the two apart.
            EXPECT_EQ(loaded->record.numbers[i], edited ? 0.0 : expected.numbers[i]) << i;
        }
    }
}

TEST(CompanyRepository, UpdateRewritesInPlaceWithTextsAsTyped)
{
    TestDatabase scene;
    ASSERT_TRUE(masters::CompanyRepository::insert(QStringLiteral("51"), fullCompany()));
    masters::CompanyRecord changed = fullCompany();
    // The spaces at both ends must survive, which shows that update does not trim.
    changed.name = QStringLiteral(" 新社名 ");
    // Position 4 is the KIJYUNTIME column, read back below.
    changed.numbers[4] = 160;
    changed.registeredOn = QStringLiteral("2025/01/02");
    ASSERT_TRUE(masters::CompanyRepository::update(QStringLiteral("51"), changed, kPlace));
    // Still one row: the update neither adds a second one nor loses the first.
    EXPECT_EQ(scene.count(QStringLiteral("COMPANY"), QStringLiteral("51")), 1);
    EXPECT_EQ(readValue(QStringLiteral("SELECT COMPANY FROM COMPANY WHERE CID = '51'")).toString(), QStringLiteral(" 新社名 "));
    EXPECT_EQ(readValue(QStringLiteral("SELECT KIJYUNTIME FROM COMPANY WHERE CID = '51'")).toDouble(), 160.0);
    EXPECT_EQ(readValue(QStringLiteral("SELECT TOROKUBI FROM COMPANY WHERE CID = '51'")).toString(), QStringLiteral("2025/01/02"));
}

TEST(CompanyRepository, CountIncludesThePresets)
{
    TestDatabase scene;
    // Counted before the company is added, so the test does not depend on how many presets there
    // are.
    const int presets = scene.count(QStringLiteral("COMPANY"));
    scene.addCompany(QStringLiteral("51"), QStringLiteral("A"));
    EXPECT_EQ(masters::CompanyRepository::count(kPlace), presets + 1);
}

TEST(CompanyRepository, DeleteEmptiesAllEightTablesForThatCompanyOnly)
{
    TestDatabase scene;
    scene.addCompany(QStringLiteral("51"), QStringLiteral("消す会社"));
    // The second company is filled the same way, so a delete that forgot the company condition
    // would show up as 0 rows for 52.
    scene.addCompany(QStringLiteral("52"), QStringLiteral("残る会社"));
    fillAllTables(QStringLiteral("51"));
    fillAllTables(QStringLiteral("52"));
    // Here an empty result means success, the reverse of the bool that load and update return.
    ASSERT_FALSE(masters::CompanyRepository::remove(QStringLiteral("51")).has_value());
    for (const char* name : kDataTables) {
        EXPECT_EQ(scene.count(QString::fromLatin1(name), QStringLiteral("51")), 0) << name;
        EXPECT_EQ(scene.count(QString::fromLatin1(name), QStringLiteral("52")), 1) << name;
    }
}

TEST(CompanyRepository, FailingDeleteRollsEveryTableBack)
{
    TestDatabase scene;
    scene.addCompany(QStringLiteral("51"), QStringLiteral("会社"));
    fillAllTables(QStringLiteral("51"));
    // The sixth table refuses: the five deletes before it must come back.
    failOn(QStringLiteral("DELETE"), QStringLiteral("NENTYO"));
    // The failure comes back unreported, the transaction already rolled back.
    ScriptedMessages none;
    const std::optional<platform::DbError> failure = masters::CompanyRepository::remove(QStringLiteral("51"));
    ASSERT_TRUE(failure.has_value());
    // The text shows that the failure is the one set up by failOn and not some other error.
    EXPECT_TRUE(failure->description.contains(QStringLiteral("refused for the test")));
    EXPECT_TRUE(none.shown().isEmpty());
    // remove has to end its own transaction on failure too; one left open would draw later
    // statements into it.
    EXPECT_FALSE(common::db().inTransaction());
    for (const char* name : kDataTables)
        EXPECT_EQ(scene.count(QString::fromLatin1(name), QStringLiteral("51")), 1) << name;
}
