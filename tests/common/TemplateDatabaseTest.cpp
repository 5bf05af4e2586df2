/*
 * Compares the fixed table list of common/Schema.h with the database a test starts from: tables,
 * column order, rows and keys. Tests that run SQL first construct a TestDatabase and then go
 * through common::db(), so the scene has to be alive before the first query. Tests that read only
 * common::table and common::findTable need no scene. The expected values are literals here, so a
 * change of schema has to be made in both places.
 */
#include "support/TestDatabase.h"

#include "common/Schema.h"
#include "common/SharedState.h"
#include "platform/Database.h"

#include <gtest/gtest.h>

using testing_support::TestDatabase;

namespace {

// One table's expected shape. firstAndLast is read only through front() and back(), so its two
// names pin both ends of the column order.
struct Expected {
    const char* table;
    int columns;
    std::vector<const char*> firstAndLast;
};

} // namespace

TEST(TemplateDatabase, HoldsTheTwelveTablesWithTheirColumnsInStoredOrder)
{
    TestDatabase scene;
    const Expected expected[] = {
        {"COMPANY", 27, {"CID", "HOJINNUM"}},    {"BASIC", 2, {"PASSWORD", "CID"}},
        {"JYUGYOIN", 38, {"CID", "MYNUMBER"}},   {"SIKAKU", 4, {"CID", "SIKAMONEY"}},
        {"FUKAKYU", 4, {"CID", "FUKAMONEY"}},    {"SONOTA", 6, {"CID", "KEISANKBN"}},
        {"SONOTAKOJYO", 5, {"CID", "SNTMONEY"}}, {"MEISAI", 73, {"CID", "KEHOKBN"}},
        {"NENTYO", 96, {"CID", "TYOUSEISW"}},    {"BACKUP", 4, {"SEQNO", "KEISIKI"}},
        {"FGLTMP", 2, {"TMPCODE", "TMPNAME"}},   {"FGRTMP", 2, {"TMPCODE", "TMPNAME"}},
    };
    // Without this, an extra table in the schema would go unnoticed, since the loop walks just the
    // names listed here.
    ASSERT_EQ(common::allTables().size(), std::size(expected));
    for (const Expected& e : expected) {
        const common::TableDef& def = common::table(QString::fromLatin1(e.table));
        EXPECT_EQ(def.columnCount(), e.columns) << e.table;
        auto rs = common::db().query(QStringLiteral("SELECT * FROM ") + def.name);
        ASSERT_TRUE(rs.has_value()) << e.table;
        // A wrong count ends the whole test, because the reads below use positions up to e.columns
        // - 1; for MEISAI with 73 columns that is field 72.
        ASSERT_EQ(rs->fieldCount(), e.columns) << e.table;
        EXPECT_EQ(rs->fieldName(0), QString::fromLatin1(e.firstAndLast.front())) << e.table;
        EXPECT_EQ(rs->fieldName(e.columns - 1), QString::fromLatin1(e.firstAndLast.back())) << e.table;
        // Field i of SELECT * has to be column i of the definition, so that an index found in the
        // definition also fits a row read from the table.
        for (int i = 0; i < e.columns; ++i)
            EXPECT_EQ(rs->fieldName(i), def.columns[i].name) << e.table << i;
    }
}

TEST(TemplateDatabase, SpotChecksOfStoredColumnPositions)
{
    // Positions that later readers and the backup rely on (1-based as documented).
    struct Pos {
        const char* table;
        int position;
        const char* column;
    };
    const Pos positions[] = {
        {"COMPANY", 26, "TOROKUBI"},   {"JYUGYOIN", 29, "TIMEMONEY"},  {"MEISAI", 31, "STEATE1NM"},
        {"MEISAI", 48, "STEATE9"},     {"MEISAI", 55, "TAX"},          {"MEISAI", 66, "SKOJYO5"},
        {"MEISAI", 72, "NENTYOMONEY"}, {"NENTYO", 25, "kyuryo"},       {"NENTYO", 48, "SASIHIKI"},
        {"NENTYO", 55, "SEMEHOKEN_NEW"}, {"NENTYO", 70, "FAMINAME1"},  {"NENTYO", 81, "FAMIMYNUM4"},
        {"NENTYO", 82, "FAMI5"},       {"NENTYO", 83, "NESYONAME1"},   {"NENTYO", 95, "NESYO5"},
    };
    for (const Pos& p : positions) {
        const common::TableDef& def = common::table(QString::fromLatin1(p.table));
        // Positions count from 1 and columns from 0: TAX at 55 in MEISAI is columns[54], the same
        // index the Schema test below expects from indexOf.
        EXPECT_EQ(def.columns[p.position - 1].name, QString::fromLatin1(p.column)) << p.table << p.position;
    }
}

TEST(TemplateDatabase, HoldsTheBasicRowTheBackupListAndThePresetCompanies)
{
    TestDatabase scene;
    EXPECT_EQ(scene.count(QStringLiteral("BASIC")), 1);
    auto basic = common::db().query(QStringLiteral("SELECT PASSWORD, CID FROM BASIC"));
    ASSERT_TRUE(basic && basic->next());
    EXPECT_EQ(basic->value(QStringLiteral("password")).toString(), QString());
    EXPECT_EQ(basic->value(QStringLiteral("cid")).toString(), QString());

    auto backup = common::db().query(QStringLiteral("SELECT SEQNO, TEXTNAME, FLPNO, KEISIKI FROM BACKUP ORDER BY SEQNO"));
    ASSERT_TRUE(backup.has_value());
    // The list in SEQNO order, alphabetical by table: row 1 is T_001 for COMPANY with 27 in FLPNO,
    // row 4 is T_004 for MEISAI with 73.
    const char* order[] = {"COMPANY", "FUKAKYU", "JYUGYOIN", "MEISAI", "NENTYO", "SIKAKU", "SONOTA", "SONOTAKOJYO"};
    int seq = 0;
    while (backup->next()) {
        EXPECT_EQ(backup->value(0).toInt(), seq + 1);
        EXPECT_EQ(backup->value(1).toString(), QStringLiteral("T_%1").arg(seq + 1, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(backup->value(3).toString(), QString::fromLatin1(order[seq]));
        EXPECT_EQ(backup->value(2).toInt(), common::table(QString::fromLatin1(order[seq])).columnCount());
        ++seq;
    }
    // Catches a list that ends early, which the loop alone would pass.
    EXPECT_EQ(seq, 8);

    auto presets = common::db().query(QStringLiteral("SELECT CID, COMPANY, TOROKUBI, KOYOHOKENRITU FROM COMPANY ORDER BY CID"));
    ASSERT_TRUE(presets.has_value());
    QStringList codes;
    while (presets->next()) {
        codes << presets->value(0).toString();
        // Codes compare as text, which agrees with their numeric order because they have two
        // digits: "03" is below "51".
        EXPECT_LT(presets->value(0).toString(), QStringLiteral("51"));
        EXPECT_EQ(presets->value(2).toString(), QStringLiteral("2000/01/01"));
        EXPECT_DOUBLE_EQ(presets->value(3).toDouble(), 0.004);
    }
    EXPECT_EQ(codes, (QStringList{"01", "02", "03"}));
}

TEST(TemplateDatabase, KeysRefuseASecondRowWithTheSameKey)
{
    TestDatabase scene;
    // The preset company 01 already holds this key, so the insert has to fail.
    EXPECT_FALSE(common::db().execute(QStringLiteral("INSERT INTO COMPANY (CID) VALUES ('01')")));
    EXPECT_TRUE(common::db().execute(QStringLiteral("INSERT INTO FGLTMP VALUES ('A0001','x')")));
    // FGLTMP has no unique key: the very same row is taken twice.
    EXPECT_TRUE(common::db().execute(QStringLiteral("INSERT INTO FGLTMP VALUES ('A0001','x')")));
}

TEST(Schema, FindsTablesWithoutRegardToCaseAndOnlyFromTheFixedList)
{
    ASSERT_NE(common::findTable(u"meisai"), nullptr);
    EXPECT_EQ(common::findTable(u"meisai")->name, QStringLiteral("MEISAI"));
    // The whole name has to match, so a listed name or a longer text with SQL behind it finds
    // nothing unless it equals an entry.
    EXPECT_EQ(common::findTable(u"MEISAI; DROP TABLE BASIC"), nullptr);
    EXPECT_EQ(common::table(u"MEISAI").indexOf(u"tax"), 54);
    // The column is stored as kyuryo at position 25 and is found here in capitals at index 24.
    EXPECT_EQ(common::table(u"NENTYO").indexOf(u"KYURYO"), 24);
}
