/*
 * Checks how the code-list and other-items repositories replace a stored list and read it back. A
 * test, or a pass of its loop, builds its own TestDatabase, seeds rows directly or through
 * replaceAll, and then compares what the repository loads, or what plain SQL finds, with the
 * expected rows. Failures are provoked by failOn, which breaks one kind of statement on one table,
 * or by an UPDATE that stores an unreadable amount. The expected error report has to be announced
 * to ScriptedMessages before the call that raises it.
 */
#include "MastersScene.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include "common/Log.h"
#include "masters/CodeListRepository.h"
#include "masters/OtherItemsRepository.h"

#include <gtest/gtest.h>

using namespace masters_test;
using masters::CodeListKind;
using masters::OtherItemsKind;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

namespace {

// The place names a save passes down for its error reports. The failing-delete test looks for the
// deleteRows name in the log, so the names must differ between saves for a report to be traced.
const masters::SavePlaces kSikakuSave{QStringLiteral("MstSikaku.cmdWrite_Click"), QStringLiteral("MstSikaku.delete_data")};
const masters::SavePlaces kFukakyuSave{QStringLiteral("MstFukakyu.cmdWrite_Click"), QStringLiteral("MstFukakyu.delete_data")};
const masters::SavePlaces kTeateSave{QStringLiteral("MstTeate.cmdWrite_Click"), QStringLiteral("MstTeate.delete_data")};

} // namespace

TEST(CodeListRepository, ReplaceAllStoresCodedRowsAndLeavesOtherCompanies)
{
    TestDatabase scene;
    // Company 52's row must survive the save for company 51, while code Q of company 51 must be
    // gone afterwards, because the new list does not hold it.
    ASSERT_TRUE(addRow(QStringLiteral("SIKAKU"), QStringLiteral("52"), QString(), {{QStringLiteral("SIKACODE"), QStringLiteral("Z")}}));
    ASSERT_TRUE(addRow(QStringLiteral("SIKAKU"), QStringLiteral("51"), QString(), {{QStringLiteral("SIKACODE"), QStringLiteral("Q")}}));
    const QList<masters::CodeListRepository::CodeRow> rows{
        {QStringLiteral("B"), QStringLiteral("主任"), QStringLiteral("5000")},
        {QString(), QStringLiteral("名前だけ"), QStringLiteral("100")}, // no code: dropped
        {QStringLiteral("A"), QString(), QStringLiteral("0")},
    };
    ASSERT_TRUE(masters::CodeListRepository::replaceAll(CodeListKind::Qualification, QStringLiteral("51"), rows, kSikakuSave));
    QList<masters::CodeEntry> loaded;
    ASSERT_TRUE(masters::CodeListRepository::load(CodeListKind::Qualification, QStringLiteral("51"), loaded,
                                                  QStringLiteral("MstSikaku.read_data")));
    // Rows come back in code order, A before B, although B was handed over first. A missing name
    // does not drop a row, only a missing code does, and the text "5000" is read back as the
    // number 5000.
    const QList<masters::CodeEntry> expected{{QStringLiteral("A"), QString(), 0}, {QStringLiteral("B"), QStringLiteral("主任"), 5000}};
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(scene.count(QStringLiteral("SIKAKU"), QStringLiteral("52")), 1);
    // The kind selects the table: a save of qualifications leaves the extra-pay table empty.
    EXPECT_EQ(scene.count(QStringLiteral("FUKAKYU")), 0);
}

TEST(CodeListRepository, FailingWriterLeavesTheOldList)
{
    TestDatabase scene;
    ASSERT_TRUE(masters::CodeListRepository::replaceAll(CodeListKind::ExtraPay, QStringLiteral("51"),
                                                        {{QStringLiteral("1"), QStringLiteral("旧"), QStringLiteral("10")}}, kFukakyuSave));
    // Set only after the first save, which has to insert its own row into the same table.
    failOn(QStringLiteral("INSERT"), QStringLiteral("FUKAKYU"));
    ScriptedMessages messages;
    messages.expect(kErrorReport);
    EXPECT_FALSE(masters::CodeListRepository::replaceAll(CodeListKind::ExtraPay, QStringLiteral("51"),
                                                         {{QStringLiteral("2"), QStringLiteral("新"), QStringLiteral("20")}}, kFukakyuSave));
    // The old name is still there, so a replacement whose insert fails takes nothing away:
    // removing the old rows and writing the new ones stand or fall together.
    EXPECT_EQ(readValue(QStringLiteral("SELECT FUKANAME FROM FUKAKYU WHERE CID = '51'")).toString(), QStringLiteral("旧"));
}

TEST(CodeListRepository, FailingDeleteIsReportedUnderTheCallersPlaceAndKeepsTheOldList)
{
    TestDatabase scene;
    ASSERT_TRUE(masters::CodeListRepository::replaceAll(CodeListKind::ExtraPay, QStringLiteral("51"),
                                                        {{QStringLiteral("1"), QStringLiteral("旧"), QStringLiteral("10")}}, kFukakyuSave));
    failOn(QStringLiteral("DELETE"), QStringLiteral("FUKAKYU"));
    ScriptedMessages messages;
    messages.expect(kErrorReport);
    EXPECT_FALSE(masters::CodeListRepository::replaceAll(CodeListKind::ExtraPay, QStringLiteral("51"),
                                                         {{QStringLiteral("2"), QStringLiteral("新"), QStringLiteral("20")}}, kFukakyuSave));
    EXPECT_TRUE(messages.allShown());
    // The failed save must end its own transaction. One left open would take in whatever the
    // caller executes next.
    EXPECT_FALSE(common::db().inTransaction());
    EXPECT_TRUE(common::logState().LogLines.join(QLatin1Char('\n')).contains(kFukakyuSave.deleteRows));
    // Joining all names shows a surplus row as well as a lost one: had the new row been added
    // beside the old, the result would hold both names.
    EXPECT_EQ(readValue(QStringLiteral("SELECT GROUP_CONCAT(FUKANAME) FROM FUKAKYU WHERE CID = '51'")).toString(), QStringLiteral("旧"));
}

TEST(OtherItemsRepository, KeepsLineNumbersWithGapsAndTheFlag)
{
    TestDatabase scene;
    const QList<masters::OtherItemsRepository::ItemRow> rows{
        {1, QStringLiteral("住宅補助"), QStringLiteral("3000"), true},
        {2, QStringLiteral("  "), QStringLiteral("999"), true}, // no name: dropped
        {3, QStringLiteral("皆勤"), QStringLiteral("0"), false},
    };
    ASSERT_TRUE(masters::OtherItemsRepository::replaceAll(OtherItemsKind::Allowances, QStringLiteral("51"),
                                                          QStringLiteral("A0001"), rows, kTeateSave));
    EXPECT_EQ(readValue(QStringLiteral("SELECT GROUP_CONCAT(SNTCODE || ':' || KEISANKBN, ',') FROM SONOTA")).toString(),
              QStringLiteral("1:1,3:0"));
    QList<masters::OtherItem> loaded;
    ASSERT_TRUE(masters::OtherItemsRepository::load(OtherItemsKind::Allowances, QStringLiteral("51"), QStringLiteral("A0001"), loaded,
                                                    QStringLiteral("MstTeate.read_data")));
    // An assertion that ends the test, because the checks below index into the list.
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[1].line, 3);
    EXPECT_EQ(loaded[1].name, QStringLiteral("皆勤"));
    EXPECT_TRUE(loaded[0].flagged);
    EXPECT_EQ(loaded[0].amount, 3000.0);
}

TEST(OtherItemsRepository, DeductionsReplaceOnlyThatEmployee)
{
    TestDatabase scene;
    ASSERT_TRUE(addRow(QStringLiteral("SONOTAKOJYO"), QStringLiteral("51"), QStringLiteral("B0001"),
                       {{QStringLiteral("SNTCODE"), QStringLiteral("1")}}));
    ASSERT_TRUE(addRow(QStringLiteral("SONOTAKOJYO"), QStringLiteral("51"), QStringLiteral("A0001"),
                       {{QStringLiteral("SNTCODE"), QStringLiteral("1")}}));
    ASSERT_TRUE(masters::OtherItemsRepository::replaceAll(OtherItemsKind::Deductions, QStringLiteral("51"),
                                                          QStringLiteral("A0001"),
                                                          {{2, QStringLiteral("社宅"), QStringLiteral("10000"), false}}, kTeateSave));
    EXPECT_EQ(countWhere(QStringLiteral("SONOTAKOJYO"), QStringLiteral("51"), QStringLiteral("B0001")), 1);
    EXPECT_EQ(readValue(QStringLiteral("SELECT SNTCODE FROM SONOTAKOJYO WHERE JGICODE = 'A0001'")).toString(), QStringLiteral("2"));
}

namespace {

// Values a read cannot take as an amount: stored infinities, and texts that are no number.
const char* const kUnreadableAmounts[] = {"9e999", "-9e999", "'abc'", "'NaN'"};

} // namespace

// The list's own window reads every row: an unreadable amount is marked in its row, and the error
// is reported once for the whole read, however many rows hold one.
TEST(CodeListRepository, EveryRowIsReadAndEachUnreadableAmountMarked)
{
    for (const char* bad : kUnreadableAmounts) {
        SCOPED_TRACE(bad);
        // Built inside the loop, so that each unreadable value meets four fresh rows with the
        // amounts 10, 20, 30 and 40.
        TestDatabase scene;
        for (int i = 1; i <= 4; ++i)
            ASSERT_TRUE(addRow(QStringLiteral("SIKAKU"), QStringLiteral("51"), QString(),
                               {{QStringLiteral("SIKACODE"), QString::number(i)}, {QStringLiteral("SIKAMONEY"), QString::number(i * 10)}}));
        // The value is spliced in as SQL source, not bound: 9e999 is a numeric literal beyond the
        // range of a double, while the entries with their own quotes become text. Rows 2 and 3 are
        // spoilt, with a good row on either side.
        ASSERT_TRUE(common::db().execute(
            QStringLiteral("UPDATE SIKAKU SET SIKAMONEY = %1 WHERE SIKACODE IN ('2', '3')").arg(QString::fromLatin1(bad))));
        ScriptedMessages messages;
        messages.expect(kErrorReport);
        QList<masters::CodeEntry> loaded;
        // Succeeds in spite of the bad rows, so a caller must look at each entry's mark and not
        // only at the result.
        EXPECT_TRUE(masters::CodeListRepository::loadEveryRow(CodeListKind::Qualification, QStringLiteral("51"), loaded,
                                                              QStringLiteral("MstSikaku.read_data")));
        EXPECT_EQ(messages.shownTexts(), QStringList{kErrorReport});
        // One line for two bad rows. The count also relies on the log not carrying lines over from
        // the previous pass.
        EXPECT_EQ(common::logState().LogLines.filter(QStringLiteral("MstSikaku.read_data")).size(), 1);
        // The trailing false marks an amount that could not be read, and its value is then 0. Row
        // 4 with 40 shows that reading went on past the bad rows.
        const QList<masters::CodeEntry> expected{{QStringLiteral("1"), QString(), 10},
                                                 {QStringLiteral("2"), QString(), 0, false},
                                                 {QStringLiteral("3"), QString(), 0, false},
                                                 {QStringLiteral("4"), QString(), 40}};
        EXPECT_EQ(loaded, expected);
    }
}

// The employee master's list of codes reads as before: up to the row whose amount is unreadable.
TEST(CodeListRepository, TheEmployeeMastersReadStopsAtAnUnreadableAmount)
{
    TestDatabase scene;
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(addRow(QStringLiteral("FUKAKYU"), QStringLiteral("51"), QString(),
                           {{QStringLiteral("FUKACODE"), QString::number(i)}, {QStringLiteral("FUKAMONEY"), QString::number(i)}}));
    ASSERT_TRUE(common::db().execute(QStringLiteral("UPDATE FUKAKYU SET FUKAMONEY = 9e999 WHERE FUKACODE = '2'")));
    ScriptedMessages messages;
    messages.expect(kErrorReport);
    QList<masters::CodeEntry> loaded;
    // Unlike loadEveryRow, this read returns false at the bad row, yet the entries read before it
    // stay in the list.
    EXPECT_FALSE(masters::CodeListRepository::load(CodeListKind::ExtraPay, QStringLiteral("51"), loaded,
                                                   QStringLiteral("MstJyugyoin.set_fukakyu_combo")));
    EXPECT_TRUE(messages.allShown());
    // Row 3 holds a good amount but is missing, since the read ended at row 2.
    const QList<masters::CodeEntry> expected{{QStringLiteral("1"), QString(), 1}};
    EXPECT_EQ(loaded, expected);
}

TEST(OtherItemsRepository, EveryRowIsReadAndEachUnreadableAmountMarked)
{
    for (const char* bad : kUnreadableAmounts) {
        SCOPED_TRACE(bad);
        TestDatabase scene;
        for (int i = 1; i <= 3; ++i)
            ASSERT_TRUE(addRow(QStringLiteral("SONOTA"), QStringLiteral("51"), QStringLiteral("A0001"),
                               {{QStringLiteral("SNTCODE"), QString::number(i)}, {QStringLiteral("SNTNAME"), QString::number(i)},
                                {QStringLiteral("SNTMONEY"), QStringLiteral("100")}, {QStringLiteral("KEISANKBN"), QStringLiteral("1")}}));
        ASSERT_TRUE(common::db().execute(
            QStringLiteral("UPDATE SONOTA SET SNTMONEY = %1 WHERE SNTCODE <> '2'").arg(QString::fromLatin1(bad))));
        ScriptedMessages messages;
        messages.expect(kErrorReport);
        QList<masters::OtherItem> loaded;
        // For other items, load itself reads every row and succeeds, where the code list's load
        // stops.
        EXPECT_TRUE(masters::OtherItemsRepository::load(OtherItemsKind::Allowances, QStringLiteral("51"), QStringLiteral("A0001"),
                                                        loaded, QStringLiteral("MstTeate.read_data")));
        EXPECT_EQ(messages.shownTexts(), QStringList{kErrorReport});
        ASSERT_EQ(loaded.size(), 3);
        for (const masters::OtherItem& item : loaded) {
            const bool readable = item.line == 2;
            EXPECT_EQ(item.amountRead, readable) << item.line;
            // An unreadable amount is given as 0, which a stored 0 would be too; amountRead tells
            // the two apart.
            EXPECT_EQ(item.amount, readable ? 100.0 : 0.0) << item.line;
            EXPECT_TRUE(item.flagged) << item.line; // the rest of the row is read as ever
        }
    }
}
