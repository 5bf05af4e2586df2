#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include "common/Log.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "platform/Database.h"

#include <QFile>
#include <gtest/gtest.h>

using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

namespace {

const QString kErrorReport = QStringLiteral("エラーが発生しました。ログファイルを確認してください。");

QStringList sikakuRow(const QString& cid, const QString& code, const QString& name, const QString& money)
{
    return {QString(), cid, code, name, money};
}

QVariant readValue(const QString& sql, const QVariantList& params = {})
{
    auto rs = common::db().query(sql, params);
    if (!rs || !rs->next())
        return QVariant(QStringLiteral("<no row>"));
    return rs->value(0);
}

QString logText()
{
    QFile f(common::logState().LogPath);
    f.open(QIODevice::ReadOnly);
    return QString::fromLatin1(f.readAll());
}

} // namespace

TEST(TableWriters, TextsAreTrimmedOfAsciiAndIdeographicSpacesAndNumbersReadFromText)
{
    TestDatabase scene;
    ASSERT_TRUE(common::WriteSikakuTable(sikakuRow(QStringLiteral(" 51 "), QStringLiteral("\u3000A1 "),
                                                   QStringLiteral("   "), QStringLiteral(" 12.5 ")),
                                         QStringLiteral("SIKAKU")));
    auto rs = common::db().query(QStringLiteral("SELECT CID, SIKACODE, SIKANAME, SIKAMONEY FROM SIKAKU"));
    ASSERT_TRUE(rs && rs->next());
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("51"));
    EXPECT_EQ(rs->value(1).toString(), QStringLiteral("A1"));
    // A text of spaces only is an empty text, never a null.
    EXPECT_FALSE(rs->value(2).isNull());
    EXPECT_EQ(rs->value(2).toString(), QString());
    EXPECT_DOUBLE_EQ(rs->value(3).toDouble(), 12.5);
}

TEST(TableWriters, UnsetTextsOfAnEmptyRowAreStoredAsEmptyTextsNotNulls)
{
    TestDatabase scene;
    QStringList values = common::emptyRow(QStringLiteral("COMPANY"));
    values[1] = QStringLiteral("60");
    ASSERT_TRUE(common::WriteCompanyTable(values, QStringLiteral("COMPANY")));
    auto rs = common::db().query(QStringLiteral("SELECT COMPANY, TOROKUBI, HOJINNUM, KEKOHOKEN FROM COMPANY WHERE CID = '60'"));
    ASSERT_TRUE(rs && rs->next());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(rs->value(i).isNull()) << i;
        EXPECT_EQ(rs->value(i).toString(), QString()) << i;
    }
    EXPECT_FALSE(rs->value(3).isNull());
    EXPECT_EQ(rs->value(3).toDouble(), 0.0);
}

TEST(TableWriters, EmptyNumberTextIsZeroAndQuotesAreStoredUnchanged)
{
    TestDatabase scene;
    const QString tricky = QStringLiteral("O'Neil \"特別\" '); DROP TABLE SIKAKU; --");
    ASSERT_TRUE(common::WriteSikakuTable(sikakuRow(QStringLiteral("51"), QStringLiteral("01"), tricky, QString()),
                                         QStringLiteral("SIKAKU")));
    EXPECT_EQ(readValue(QStringLiteral("SELECT SIKANAME FROM SIKAKU")).toString(), tricky);
    EXPECT_EQ(readValue(QStringLiteral("SELECT SIKAMONEY FROM SIKAKU")).toDouble(), 0.0);
    EXPECT_EQ(readValue(QStringLiteral("SELECT typeof(SIKAMONEY) FROM SIKAKU")).toString(), QStringLiteral("real"));
}

TEST(TableWriters, LettersInANumberColumnAreReportedAndTheCallersRollbackKeepsTheOldRows)
{
    TestDatabase scene;
    ASSERT_TRUE(common::WriteSikakuTable(sikakuRow("51", "01", "old", "1000"), "SIKAKU"));

    ScriptedMessages messages;
    messages.expect(kErrorReport);
    ASSERT_TRUE(common::db().beginTrans());
    ASSERT_TRUE(common::db().execute(QStringLiteral("DELETE FROM SIKAKU WHERE CID = ?"), {QStringLiteral("51")}));
    EXPECT_FALSE(common::WriteSikakuTable(sikakuRow("51", "01", "new", "12a"), "SIKAKU"));
    ASSERT_TRUE(common::db().rollbackTrans());

    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(readValue(QStringLiteral("SELECT SIKANAME FROM SIKAKU WHERE CID = '51'")).toString(),
              QStringLiteral("old"));
    EXPECT_TRUE(logText().contains("[Publish.WriteSikakuTable] Step:1_0")) << logText().toStdString();
    EXPECT_EQ(common::logState().CurrentStep, QStringLiteral("0"));
}

TEST(TableWriters, TooFewValuesIsAnIndexErrorAndInsertsNothing)
{
    TestDatabase scene;
    ScriptedMessages messages;
    messages.expect(kErrorReport);
    // Elements 0 to 5: the writer of SONOTA needs elements 1 to 6.
    const QStringList values{QString(), "51", "A0001", "1", "手当", "100"};
    EXPECT_FALSE(common::WriteSonotaTable(values, QStringLiteral("SONOTA")));
    EXPECT_EQ(scene.count(QStringLiteral("SONOTA")), 0);
    EXPECT_TRUE(logText().contains(" 9 ")) << logText().toStdString();
    EXPECT_TRUE(logText().contains("[Publish.WriteSonotaTable]"));
}

TEST(TableWriters, ValuesAboveTheColumnCountAreIgnored)
{
    TestDatabase scene;
    QStringList values = common::emptyRow(QStringLiteral("NENTYO"));
    values[1] = "51";
    values[2] = "2024";
    values[3] = "A0001";
    while (values.size() < 101)
        values.append(QStringLiteral("not a number"));
    EXPECT_TRUE(common::WriteNentyoTable(values, QStringLiteral("NENTYO")));
    EXPECT_EQ(scene.count(QStringLiteral("NENTYO")), 1);
}

TEST(TableWriters, RegistrationDateIsNormalisedAndThePresetDateKept)
{
    struct Case {
        const char* given;
        const char* stored;
    };
    const Case cases[] = {
        {"2024/04/01", "2024/04/01"},
        {"20240401", "2024/04/01"},
        {"2000/01/01", "2000/01/01"},
        {"2020/02/30", "2020/02/29"},
    };
    for (const Case& c : cases) {
        TestDatabase scene;
        QStringList values = common::emptyRow(QStringLiteral("COMPANY"));
        values[1] = QStringLiteral("60");
        values[2] = QStringLiteral("テスト株式会社");
        values[26] = QString::fromLatin1(c.given);
        ASSERT_TRUE(common::WriteCompanyTable(values, QStringLiteral("COMPANY"))) << c.given;
        EXPECT_EQ(readValue(QStringLiteral("SELECT TOROKUBI FROM COMPANY WHERE CID = '60'")).toString(),
                  QString::fromLatin1(c.stored))
            << c.given;
    }
}

TEST(TableWriters, EveryWriterInsertsAFullRowInColumnOrder)
{
    TestDatabase scene;
    for (const char* name : {"COMPANY", "JYUGYOIN", "SIKAKU", "FUKAKYU", "SONOTA", "SONOTAKOJYO", "MEISAI", "NENTYO"}) {
        const QString tableName = QString::fromLatin1(name);
        const common::TableDef& def = common::table(tableName);
        QStringList values = common::emptyRow(tableName);
        for (int k = 1; k <= def.columnCount(); ++k) {
            values[k] = def.columns[k - 1].kind == common::ColumnKind::Text ? QStringLiteral("t%1").arg(k)
                                                                             : QString::number(k * 10 + 0.5);
        }
        values[1] = QStringLiteral("77");
        if (tableName == QLatin1String("COMPANY"))
            values[26] = QStringLiteral("2024/01/02");
        auto writer = common::writerFor(tableName);
        ASSERT_NE(writer, nullptr) << name;
        ASSERT_TRUE(writer(values, tableName)) << name;

        auto rs = common::db().query(QStringLiteral("SELECT * FROM ") + def.name + QStringLiteral(" WHERE CID = '77'"));
        ASSERT_TRUE(rs && rs->next()) << name;
        ASSERT_EQ(rs->fieldCount(), def.columnCount()) << name;
        for (int k = 1; k <= def.columnCount(); ++k) {
            EXPECT_EQ(rs->fieldName(k - 1).toUpper(), def.columns[k - 1].name.toUpper()) << name << k;
            if (def.columns[k - 1].kind == common::ColumnKind::Number)
                EXPECT_DOUBLE_EQ(rs->value(k - 1).toDouble(), k * 10 + 0.5) << name << k;
            else
                EXPECT_EQ(rs->value(k - 1).toString(), values[k]) << name << k;
        }
    }
}

TEST(TableWriters, AnotherTablesNameIsRefusedAndNeverReachesTheStatement)
{
    TestDatabase scene;
    ScriptedMessages messages;
    messages.expect(kErrorReport).expect(kErrorReport);
    EXPECT_FALSE(common::WriteSikakuTable(sikakuRow("51", "01", "x", "1"), QStringLiteral("FUKAKYU")));
    EXPECT_FALSE(common::WriteSikakuTable(sikakuRow("51", "01", "x", "1"),
                                          QStringLiteral("SIKAKU VALUES ('1','2','3',4); --")));
    EXPECT_EQ(scene.count(QStringLiteral("SIKAKU")), 0);
    EXPECT_EQ(scene.count(QStringLiteral("FUKAKYU")), 0);
    EXPECT_TRUE(messages.allShown());
}

TEST(TableWriters, NoOpenConnectionIsReportedNotCrashed)
{
    TestDatabase scene;
    common::db().close();
    ScriptedMessages messages;
    messages.expect(kErrorReport);
    EXPECT_FALSE(common::WriteSikakuTable(sikakuRow("51", "01", "x", "1"), QStringLiteral("SIKAKU")));
}

TEST(TableWriters, ADuplicateKeyIsRefusedByTheDatabaseAndReported)
{
    TestDatabase scene;
    ScriptedMessages messages;
    messages.expect(kErrorReport);
    ASSERT_TRUE(common::WriteSikakuTable(sikakuRow("51", "01", "a", "1"), "SIKAKU"));
    EXPECT_FALSE(common::WriteSikakuTable(sikakuRow("51", "01", "b", "2"), "SIKAKU"));
    EXPECT_EQ(scene.count(QStringLiteral("SIKAKU")), 1);
}

TEST(TableWriters, WriterForKnowsOnlyTheEightDataTables)
{
    EXPECT_EQ(common::writerFor(QStringLiteral("meisai")), &common::WriteMeisaiTable);
    EXPECT_EQ(common::writerFor(QStringLiteral("BASIC")), nullptr);
    EXPECT_EQ(common::writerFor(QStringLiteral("FGLTMP")), nullptr);
    EXPECT_EQ(common::writerFor(QStringLiteral("NOSUCH")), nullptr);
}
