#include "platform/Database.h"

#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A small database file with one table, made outside the connection under test.
QString makeDatabase(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("Kyuyo.mdb"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE T (CODE TEXT PRIMARY KEY, NAME TEXT, MONEY REAL)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
    return path;
}

} // namespace

TEST(DbConnection, AMissingFileFailsToOpenAndIsNotCreated)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kyuyo.mdb"));
    platform::DbConnection db;
    EXPECT_FALSE(db.open(path));
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_NE(db.lastError().number, 0);
    EXPECT_FALSE(db.lastError().description.isEmpty());
}

TEST(DbConnection, AFileThatIsNotADatabaseFailsToOpen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kyuyo.mdb"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    platform::DbConnection db;
    EXPECT_FALSE(db.open(path));
    EXPECT_FALSE(db.isOpen());
}

TEST(DbConnection, ValuesTravelAsParametersAndReadBackByNameWithoutRegardToCase)
{
    QTemporaryDir dir;
    platform::DbConnection db;
    ASSERT_TRUE(db.open(makeDatabase(dir)));
    const QString hostile = QStringLiteral("x'); DROP TABLE T; --\"");
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {QStringLiteral("A1"), hostile, 12.5}));
    auto rs = db.query(QStringLiteral("SELECT CODE, NAME, MONEY FROM T WHERE CODE = ?"), {QStringLiteral("A1")});
    ASSERT_TRUE(rs.has_value());
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->value(QStringLiteral("name")).toString(), hostile);
    EXPECT_EQ(rs->value(QStringLiteral("Money")).toDouble(), 12.5);
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("A1"));
    EXPECT_FALSE(rs->value(QStringLiteral("NOSUCH")).isValid());
    EXPECT_FALSE(rs->next());
}

TEST(DbConnection, RollbackUndoesAndCommitKeeps)
{
    QTemporaryDir dir;
    platform::DbConnection db;
    ASSERT_TRUE(db.open(makeDatabase(dir)));
    ASSERT_TRUE(db.beginTrans());
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T VALUES ('A', 'a', 1)")));
    ASSERT_TRUE(db.rollbackTrans());
    {
        platform::Transaction t(db);
        ASSERT_TRUE(t.isActive());
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T VALUES ('B', 'b', 2)")));
        // Leaves the scope without commit: rolled back.
    }
    {
        platform::Transaction t(db);
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T VALUES ('C', 'c', 3)")));
        ASSERT_TRUE(t.commit());
    }
    auto rs = db.query(QStringLiteral("SELECT group_concat(CODE) FROM T"));
    ASSERT_TRUE(rs && rs->next());
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("C"));
}

// On a full disk SQLite gives up the transaction itself when the commit fails; the rollback that
// the scope then asks for finds no transaction. Its "no transaction is active" must not replace
// the commit's error: the report names what went wrong.
TEST(DbConnection, FailedCommitKeepsItsOwnErrorOverTheRollbacksAfterIt)
{
    QTemporaryDir dir;
    const QString path = makeDatabase(dir);
    platform::DbConnection db;
    ASSERT_TRUE(db.open(path));
    {
        platform::Transaction t(db);
        ASSERT_TRUE(t.isActive());
        // Small enough to stay in SQLite's page cache until the commit writes it out.
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T VALUES ('A', ?, 1)"), {QString(100000, QLatin1Char('x'))}));
        testing_support::FullDisk full(QFileInfo(path).size() + 16384);
        EXPECT_FALSE(t.commit());
        const QString error = db.lastError().description;
        EXPECT_NE(db.lastError().number, 0);
        EXPECT_FALSE(error.contains(QStringLiteral("rollback"), Qt::CaseInsensitive)) << error.toStdString();
        EXPECT_FALSE(error.contains(QStringLiteral("no transaction"), Qt::CaseInsensitive)) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("disk"), Qt::CaseInsensitive)) << error.toStdString();
    }
    // The error went with its transaction: the connection works on, and nothing was kept.
    EXPECT_FALSE(db.inTransaction());
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T VALUES ('B', 'b', 2)")));
    auto rs = db.query(QStringLiteral("SELECT group_concat(CODE) FROM T"));
    ASSERT_TRUE(rs && rs->next());
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("B"));
}

// A commit refused while the transaction stays open (a deferred check): the commit's error is
// reported and the transaction is still rolled back, not left open behind the scope.
TEST(DbConnection, CommitRefusedWithTheTransactionOpenIsRolledBackAndReportsTheRefusal)
{
    QTemporaryDir dir;
    platform::DbConnection db;
    ASSERT_TRUE(db.open(makeDatabase(dir)));
    ASSERT_TRUE(db.execute(QStringLiteral("PRAGMA foreign_keys = ON")));
    ASSERT_TRUE(db.execute(QStringLiteral(
        "CREATE TABLE C (CODE TEXT REFERENCES T(CODE) DEFERRABLE INITIALLY DEFERRED)")));
    {
        platform::Transaction t(db);
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T VALUES ('A', 'a', 1)")));
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO C VALUES ('nobody')")));
        EXPECT_FALSE(t.commit());
        EXPECT_TRUE(db.lastError().description.contains(QStringLiteral("FOREIGN KEY"), Qt::CaseInsensitive))
            << db.lastError().description.toStdString();
    }
    EXPECT_FALSE(db.inTransaction());
    auto rs = db.query(QStringLiteral("SELECT (SELECT count(*) FROM T) + (SELECT count(*) FROM C)"));
    ASSERT_TRUE(rs && rs->next());
    EXPECT_EQ(rs->value(0).toInt(), 0);
    ASSERT_TRUE(db.beginTrans()) << "no transaction was left open";
    ASSERT_TRUE(db.rollbackTrans());
}

TEST(DbConnection, ErrorsCarryANumberAndADescription)
{
    QTemporaryDir dir;
    platform::DbConnection db;
    ASSERT_TRUE(db.open(makeDatabase(dir)));
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T VALUES ('A', 'a', 1)")));
    EXPECT_FALSE(db.execute(QStringLiteral("INSERT INTO T VALUES ('A', 'again', 1)")));
    EXPECT_NE(db.lastError().number, 0);
    EXPECT_FALSE(db.lastError().description.isEmpty());
    EXPECT_FALSE(db.query(QStringLiteral("SELECT * FROM NOSUCH")).has_value());
    EXPECT_NE(db.lastError().number, 0);
    // A statement that failed once can be run again with other values.
    EXPECT_TRUE(db.execute(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {QStringLiteral("B"), QStringLiteral("b"), 2}));
}

TEST(DbConnection, AClosedConnectionRefusesWork)
{
    platform::DbConnection db;
    EXPECT_FALSE(db.execute(QStringLiteral("SELECT 1")));
    EXPECT_FALSE(db.query(QStringLiteral("SELECT 1")).has_value());
    EXPECT_FALSE(db.beginTrans());
    EXPECT_EQ(db.lastError().number, 3704);
}

TEST(DbConnection, RowsAffectedCountsChangedRows)
{
    QTemporaryDir dir;
    platform::DbConnection db;
    ASSERT_TRUE(db.open(makeDatabase(dir)));
    db.execute(QStringLiteral("INSERT INTO T VALUES ('A', 'a', 1)"));
    db.execute(QStringLiteral("INSERT INTO T VALUES ('B', 'b', 1)"));
    int n = -1;
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE T SET MONEY = ? WHERE MONEY = ?"), {5, 1}, &n));
    EXPECT_EQ(n, 2);
}

TEST(DbConnection, ParametersMustMatchThePlaceholdersAndNullStaysApartFromEmpty)
{
    QTemporaryDir dir;
    platform::DbConnection db;
    ASSERT_TRUE(db.open(makeDatabase(dir)));
    EXPECT_FALSE(db.execute(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {QStringLiteral("A")}));
    EXPECT_NE(db.lastError().number, 0);
    EXPECT_FALSE(db.execute(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {QStringLiteral("A"), 1, 2, 3}));
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {QStringLiteral("N"), QString(), QVariant()}));
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {QStringLiteral("E"), QStringLiteral(""), 0.5}));
    auto rs = db.query(QStringLiteral("SELECT CODE, NAME IS NULL, MONEY IS NULL, typeof(MONEY) FROM T ORDER BY CODE"));
    ASSERT_TRUE(rs.has_value());
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("E"));
    EXPECT_EQ(rs->value(1).toInt(), 0);
    EXPECT_EQ(rs->value(3).toString(), QStringLiteral("real"));
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("N"));
    // A null QString is still a text; only the empty QVariant is NULL.
    EXPECT_EQ(rs->value(1).toInt(), 0);
    EXPECT_EQ(rs->value(2).toInt(), 1);
    EXPECT_FALSE(rs->next());
}

// A run binds straight into the kept statement: one given up half way, one started while another
// is open and one outliving its connection must leave nothing behind for the next run.
TEST(DbConnection, RunsGivenUpOrOverlappingLeaveTheStatementClean)
{
    QTemporaryDir dir;
    const QString path = makeDatabase(dir);
    platform::DbConnection db;
    ASSERT_TRUE(db.open(path));
    const QString insert = QStringLiteral("INSERT INTO T VALUES (?, ?, ?)");
    {
        platform::DbRun halfWay = db.startRun(insert);
        halfWay.addText(u"H");
        halfWay.addText(u"half");
    }
    {
        platform::DbRun first = db.startRun(insert);
        first.addText(u"A");
        platform::DbRun second = db.startRun(insert);
        EXPECT_EQ(db.lastError().number, 21); // SQLITE_MISUSE
        second.addText(u"B");
        second.addText(u"b");
        second.addNumber(2);
        EXPECT_FALSE(second.execute());
        first.addText(u"a");
        first.addNumber(1);
        EXPECT_TRUE(first.execute());
    }
    {
        // Too few values fail with the count's message and bind nothing for the next run.
        platform::DbRun shortRun = db.startRun(insert);
        shortRun.addText(u"C");
        EXPECT_FALSE(shortRun.execute());
        EXPECT_EQ(db.lastError().description, QStringLiteral("パラメータの数がステートメントと一致しません。"));
    }
    {
        platform::DbRun orphan = db.startRun(insert);
        orphan.addText(u"O");
        db.close();
        EXPECT_FALSE(orphan.execute());
        EXPECT_EQ(db.lastError().number, 3704);
    }
    ASSERT_TRUE(db.open(path));
    auto rs = db.query(QStringLiteral("SELECT CODE, NAME, MONEY FROM T ORDER BY CODE"));
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("A"));
    EXPECT_EQ(rs->value(1).toString(), QStringLiteral("a"));
    EXPECT_EQ(rs->value(2).toDouble(), 1.0);
    EXPECT_FALSE(rs->next());
}

// Texts reach SQLite as UTF-8 through the connection's buffer for a run: characters outside the
// basic plane, a lone surrogate, a row of long texts, a text longer than the whole buffer, and each
// statement found again after another ran and after the connection was reopened.
TEST(DbConnection, TextsOfEveryKindAndLengthReadBackAsStored)
{
    QTemporaryDir dir;
    const QString path = makeDatabase(dir);
    platform::DbConnection db;
    ASSERT_TRUE(db.open(path));
    const QString insert = QStringLiteral("INSERT INTO T VALUES (?, ?, ?)");
    const QString update = QStringLiteral("UPDATE T SET MONEY = ? WHERE CODE = ?");
    const QString supplementary = QStringLiteral("𠮷野家 é ü");
    const QString loneSurrogate = QString(QChar(0xD842)) + QStringLiteral("x");
    const QString longText = QString(3000, QChar(0x3042));
    const QString veryLongText = QString(7000, QChar(0x3044)) + supplementary;
    ASSERT_TRUE(db.execute(insert, {QStringLiteral("S"), supplementary, 1}));
    ASSERT_TRUE(db.execute(update, {2, QStringLiteral("S")}));
    ASSERT_TRUE(db.execute(insert, {QStringLiteral("L"), loneSurrogate, 3}));
    {
        platform::DbRun run = db.startRun(insert);
        run.addText(QStringLiteral("長").repeated(700));
        run.addText(longText);
        run.addNumber(4.5);
        ASSERT_TRUE(run.execute());
    }
    {
        // Longer than the connection's buffer for one run's texts.
        platform::DbRun run = db.startRun(insert);
        run.addText(u"V");
        run.addText(veryLongText);
        run.addNumber(5);
        ASSERT_TRUE(run.execute());
    }
    {
        platform::DbRun run = db.startRun(insert);
        run.addText(u"Z");
        run.addText(u"");
        run.addInteger(7);
        ASSERT_TRUE(run.execute());
    }
    db.close();
    ASSERT_TRUE(db.open(path));
    ASSERT_TRUE(db.execute(insert, {QStringLiteral("R"), QStringLiteral("再"), 8}));

    auto rs = db.query(QStringLiteral("SELECT CODE, NAME, MONEY, typeof(NAME) FROM T ORDER BY CODE"));
    ASSERT_TRUE(rs);
    QStringList codes;
    QHash<QString, QString> names;
    QHash<QString, double> money;
    while (rs->next()) {
        const QString code = rs->value(0).toString();
        codes << code;
        names.insert(code, rs->value(1).toString());
        money.insert(code, rs->value(2).toDouble());
        EXPECT_EQ(rs->value(3).toString(), QStringLiteral("text")) << qPrintable(code);
    }
    const QString longCode = QStringLiteral("長").repeated(700);
    EXPECT_EQ(codes, (QStringList{QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("V"),
                                  QStringLiteral("Z"), longCode}));
    EXPECT_EQ(names.value(QStringLiteral("S")), supplementary);
    EXPECT_EQ(money.value(QStringLiteral("S")), 2.0);
    EXPECT_EQ(names.value(QStringLiteral("L")), QString(QChar(QChar::ReplacementCharacter)) + QStringLiteral("x"));
    EXPECT_EQ(names.value(longCode), longText);
    EXPECT_EQ(money.value(longCode), 4.5);
    EXPECT_EQ(names.value(QStringLiteral("V")), veryLongText);
    EXPECT_EQ(money.value(QStringLiteral("V")), 5.0);
    EXPECT_EQ(names.value(QStringLiteral("Z")), QString());
    EXPECT_EQ(money.value(QStringLiteral("Z")), 7.0);
    EXPECT_EQ(names.value(QStringLiteral("R")), QStringLiteral("再"));
}

TEST(DbConnection, ChangesAreSeenByQueriesAndSurviveReopening)
{
    QTemporaryDir dir;
    const QString path = makeDatabase(dir);
    {
        platform::DbConnection db;
        ASSERT_TRUE(db.open(path));
        ASSERT_TRUE(db.beginTrans());
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {QStringLiteral("A"), QStringLiteral("日本語"), 1.25}));
        auto inside = db.query(QStringLiteral("SELECT NAME FROM T WHERE CODE = ?"), {QStringLiteral("A")});
        ASSERT_TRUE(inside && inside->next());
        EXPECT_EQ(inside->value(0).toString(), QStringLiteral("日本語"));
        ASSERT_TRUE(db.commitTrans());
        db.close();
        ASSERT_TRUE(db.open(path));
        EXPECT_TRUE(db.execute(QStringLiteral("UPDATE T SET MONEY = ? WHERE CODE = ?"), {2.5, QStringLiteral("A")}));
    }
    platform::DbConnection again;
    ASSERT_TRUE(again.open(path));
    auto rs = again.query(QStringLiteral("SELECT MONEY FROM T WHERE CODE = 'A'"));
    ASSERT_TRUE(rs && rs->next());
    EXPECT_EQ(rs->value(0).toDouble(), 2.5);
}

// A query run again reuses its statement, but never under a recordset that is still reading from
// it: a nested read of the same text (a row of one employee while another's rows are walked)
// gets its own rows, and the outer one reads on where it was.
TEST(DbConnection, TwoOpenRecordsetsOfOneQueryReadTheirOwnRows)
{
    QTemporaryDir dir;
    platform::DbConnection db;
    ASSERT_TRUE(db.open(makeDatabase(dir)));
    for (const char* code : {"A", "B", "C"})
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"),
                               {QString::fromLatin1(code), QStringLiteral("n") + QString::fromLatin1(code), 1.0}));
    const QString sql = QStringLiteral("SELECT CODE FROM T WHERE CODE >= ? ORDER BY CODE");

    auto outer = db.query(sql, {QStringLiteral("A")});
    ASSERT_TRUE(outer.has_value());
    ASSERT_TRUE(outer->next());
    EXPECT_EQ(outer->value(0).toString(), QStringLiteral("A"));
    {
        auto inner = db.query(sql, {QStringLiteral("C")});
        ASSERT_TRUE(inner.has_value());
        ASSERT_TRUE(inner->next());
        EXPECT_EQ(inner->value(0).toString(), QStringLiteral("C"));
        EXPECT_FALSE(inner->next());
        // A copy keeps the statement taken while the first recordset goes.
        auto copy = db.query(sql, {QStringLiteral("B")});
        ASSERT_TRUE(copy.has_value());
        platform::DbRecordset kept = *copy;
        copy.reset();
        auto other = db.query(sql, {QStringLiteral("C")});
        ASSERT_TRUE(other.has_value());
        ASSERT_TRUE(kept.next());
        EXPECT_EQ(kept.value(0).toString(), QStringLiteral("B"));
    }
    ASSERT_TRUE(outer->next());
    EXPECT_EQ(outer->value(0).toString(), QStringLiteral("B"));
    ASSERT_TRUE(outer->next());
    EXPECT_EQ(outer->value(0).toString(), QStringLiteral("C"));
    EXPECT_FALSE(outer->next());
    outer.reset();

    // Run again once every recordset is gone: fresh values, from the first row, and the
    // finished reads hold nothing that keeps a write out.
    for (int run = 0; run < 2; ++run) {
        auto again = db.query(sql, {QStringLiteral("B")});
        ASSERT_TRUE(again.has_value());
        ASSERT_TRUE(again->next());
        EXPECT_EQ(again->value(0).toString(), QStringLiteral("B"));
    }
    ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM T WHERE CODE = ?"), {QStringLiteral("B")}));
    auto after = db.query(sql, {QStringLiteral("B")});
    ASSERT_TRUE(after.has_value());
    ASSERT_TRUE(after->next());
    EXPECT_EQ(after->value(0).toString(), QStringLiteral("C"));
    after.reset();
    ASSERT_TRUE(db.execute(QStringLiteral("DROP TABLE T")));
}
