// Backup and restore through the backup window, and the compaction of the database.
#include "ShellScene.h"

#include "support/ScriptedMessages.h"

#include "shell/BackupFormat.h"
#include "shell/BackupStore.h"
#include "shell/FileDialog.h"
#include "shell/MainMenu.h"
#include "shell/RunBackUp.h"

#include "common/Log.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "platform/CodePage932.h"
#include "platform/Database.h"
#include "platform/InputRules.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <sys/stat.h>

using shell_testing::ShellScene;
using testing_support::ScriptedMessages;

namespace {

const QStringList kTables{QStringLiteral("COMPANY"), QStringLiteral("FUKAKYU"), QStringLiteral("JYUGYOIN"),
                          QStringLiteral("MEISAI"), QStringLiteral("NENTYO"), QStringLiteral("SIKAKU"),
                          QStringLiteral("SONOTA"), QStringLiteral("SONOTAKOJYO")};

QString fileName(int seq)
{
    return QStringLiteral("T_%1.txt").arg(seq, 3, 10, QLatin1Char('0'));
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The chooser's answer: a folder and OK, or Cancel.
void chooseFolder(const QString& folder)
{
    shell_testing::onNextModal([folder](QWidget* w) {
        auto* chooser = qobject_cast<shell::FileDialog*>(w);
        ASSERT_NE(chooser, nullptr);
        chooser->setFolder(folder);
        chooser->cmdOk_Click();
    });
}

void cancelChooser()
{
    shell_testing::onNextModal([](QWidget* w) { qobject_cast<shell::FileDialog*>(w)->cmdCancle_Click(); });
}

// The program started, company 51 "山田商店" current with two employees and their statements,
// year-end rows and allowance lists, a second company 52 with data of its own, and the backup
// window open from the input/output menu.
class BackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedMessages none;
        menu = scene.start();
        using namespace shell_testing;
        addCompanyRow(QStringLiteral("51"), QStringLiteral("山田商店"), QStringLiteral("丸の内1-1, 山田ビル"));
        for (const char* code : {"00001", "00002"}) {
            const QString c = QString::fromLatin1(code);
            addEmployee(QStringLiteral("51"), c, QStringLiteral("山田 太郎") + c);
            addStatement(QStringLiteral("51"), QStringLiteral("202404"), c, QStringLiteral("1"), 250000);
            addStatement(QStringLiteral("51"), QStringLiteral("202406"), c, QStringLiteral("2"), 400000);
            addYearEnd(QStringLiteral("51"), QStringLiteral("2024"), c);
            addAllowances(QStringLiteral("51"), c);
        }
        addCompanyRow(QStringLiteral("52"), QStringLiteral("鈴木工業"));
        addEmployee(QStringLiteral("52"), QStringLiteral("00001"), QStringLiteral("鈴木 一郎"));
        addStatement(QStringLiteral("52"), QStringLiteral("202404"), QStringLiteral("00001"), QStringLiteral("1"), 300000);
        common::CompanyDirectory::instance().append(QStringLiteral("51"), QStringLiteral("山田商店"));
        common::CompanyDirectory::instance().append(QStringLiteral("52"), QStringLiteral("鈴木工業"));
        common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));
        menu->cmdInOutsyori_Click();
        platform::existingWindow(QStringLiteral("InOutMenu"))->findChild<QPushButton*>(QStringLiteral("cmdBackUp"))->click();
        backup = qobject_cast<shell::RunBackUp*>(platform::existingWindow(QStringLiteral("runBackUp")));
        ASSERT_NE(backup, nullptr);
        ASSERT_TRUE(backup->isVisible());
        ASSERT_FALSE(menu->isVisible());
        ASSERT_TRUE(target.isValid());
    }

    QMap<QString, QStringList> snapshot(const QString& cid)
    {
        QMap<QString, QStringList> s;
        for (const QString& t : kTables)
            s.insert(t, scene.rowsOf(t, cid));
        return s;
    }

    void backUpTo(const QString& folder)
    {
        ScriptedMessages m;
        m.expect(QStringLiteral("バックアップ処理が正しく終了しました。"));
        chooseFolder(folder);
        backup->cmdBackUp_Click();
        ASSERT_TRUE(m.allShown());
    }

    // A restore from folder that ends in message (its completion, or a refusal).
    void restoreFrom(const QString& folder, const QString& message = QStringLiteral("復旧処理が終了しました"))
    {
        ScriptedMessages m;
        m.expect(message);
        chooseFolder(folder);
        backup->cmdLoalBack_Click();
        EXPECT_TRUE(m.allShown());
    }

    // Every file of the set in folder and its manifest, byte for byte: a refused backup leaves them
    // as they were.
    static QMap<QString, QByteArray> setBytes(const QString& folder)
    {
        QMap<QString, QByteArray> bytes;
        for (int seq = 1; seq <= 8; ++seq)
            bytes.insert(fileName(seq), readBytes(folder + QLatin1Char('/') + fileName(seq)));
        bytes.insert(QStringLiteral("T_SET.sha256"), readBytes(folder + QStringLiteral("/T_SET.sha256")));
        return bytes;
    }

    // A set as earlier versions wrote it, without a manifest: damage done to its files reaches the
    // reader, which must refuse it on its own.
    void backUpWithoutManifest(const QString& folder)
    {
        backUpTo(folder);
        ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/T_SET.sha256")));
    }

    ShellScene scene;
    shell::MainMenu* menu = nullptr;
    shell::RunBackUp* backup = nullptr;
    QTemporaryDir target;
};

TEST_F(BackupTest, RoundTripRestoresTheSameRowsAndLeavesOtherCompaniesAlone)
{
    EXPECT_EQ(backup->windowTitle(), QStringLiteral("バックアップ処理 - 山田商店"));
    const auto before51 = snapshot(QStringLiteral("51"));
    const auto before52 = snapshot(QStringLiteral("52"));
    ASSERT_EQ(before51.value(QStringLiteral("NENTYO")).size(), 2);
    backUpTo(target.path());

    // The company is renamed and loses employees and statements meanwhile.
    scene.exec(QStringLiteral("DELETE FROM JYUGYOIN WHERE CID = '51' AND JGICODE = '00002'"));
    scene.exec(QStringLiteral("DELETE FROM MEISAI WHERE CID = '51'"));
    scene.exec(QStringLiteral("UPDATE COMPANY SET COMPANY = '改名後' WHERE CID = '51'"));
    common::CompanyDirectory::instance().rename(QStringLiteral("51"), QStringLiteral("改名後"));
    shell_testing::addEmployee(QStringLiteral("51"), QStringLiteral("00009"), QStringLiteral("新人"));
    ASSERT_EQ(platform::existingWindow(QStringLiteral("InOutMenu"))->windowTitle(), QStringLiteral("入出力処理 - 改名後"));
    ASSERT_EQ(backup->windowTitle(), QStringLiteral("バックアップ処理 - 改名後"));

    ScriptedMessages m;
    m.expect(QStringLiteral("復旧処理が終了しました"));
    chooseFolder(target.path());
    backup->cmdLoalBack_Click();
    EXPECT_TRUE(m.allShown());
    EXPECT_EQ(snapshot(QStringLiteral("51")), before51);
    EXPECT_EQ(snapshot(QStringLiteral("52")), before52);
    // The restored name reaches the list, the captions and the next automatic backup.
    EXPECT_EQ(common::shared().CompanyName, QStringLiteral("山田商店"));
    EXPECT_EQ(backup->windowTitle(), QStringLiteral("バックアップ処理 - 山田商店"));
    EXPECT_EQ(platform::existingWindow(QStringLiteral("InOutMenu"))->windowTitle(), QStringLiteral("入出力処理 - 山田商店"));
    EXPECT_FALSE(backup->findChild<QLabel*>(QStringLiteral("lblMessage"))->isVisible());
}

TEST_F(BackupTest, FilesAreQuotedCp932LinesEndingInCrLf)
{
    scene.exec(QStringLiteral("UPDATE COMPANY SET COMPANY = ? WHERE CID = '51'"), {QStringLiteral("山田\"本舗\"")});
    backUpTo(target.path());
    const QString folder = target.path() + QLatin1Char('/');
    for (int i = 1; i <= 8; ++i)
        ASSERT_TRUE(QFileInfo::exists(folder + fileName(i))) << i;

    const QByteArray company = readBytes(folder + fileName(1));
    platform::Cp932Codec codec;
    QByteArray expected;
    ASSERT_TRUE(codec.encode(QStringLiteral("\"51\",\"山田\"\"本舗\"\"\",\"カブシキガイシャ\",\"100-0001\",\"東京都\","
                                            "\"丸の内1-1, 山田ビル\",\"\",\"03-0000-0000\",\"\",\"代表取締役\",\"山田\","
                                            "\"ヤマダ\",\"8.2\",\"9.39\",\"15.35\",\"0.004\",\"160\",\"0\",\"0\",\"1.25\","
                                            "\"1.35\",\"1.5\",\"1.6\",\"1.5\",\"1.75\",\"2024/04/01\",\"1234567890123\"\r\n"),
                             &expected));
    EXPECT_EQ(company, expected);
    EXPECT_FALSE(company.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";

    // Two employees: two lines, each of 38 quoted fields.
    const QByteArray employees = readBytes(folder + fileName(3));
    EXPECT_EQ(employees.count("\r\n"), 2);
    EXPECT_TRUE(employees.endsWith("\r\n"));
    EXPECT_EQ(employees.split('\n').first().count("\",\""), 37);
    // Personal numbers inside: the files are for their owner only.
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(QFile::permissions(folder + fileName(i)) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                  QFileDevice::Permissions()) << i;
    // No staging folder is left behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden).size(), 0);
}

TEST_F(BackupTest, ManualBackupIntoAnEarlierBackupReplacesItsFiles)
{
    backUpTo(target.path());
    scene.exec(QStringLiteral("DELETE FROM JYUGYOIN WHERE CID = '51' AND JGICODE = '00002'"));
    backUpTo(target.path());
    EXPECT_EQ(readBytes(target.path() + QLatin1Char('/') + fileName(3)).count("\r\n"), 1);
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files).size(), 9) << "the eight files and their manifest";
}

// A crash while the new files are moved into place leaves a mixed set (some new, some old); the
// manifest written with each set tells, and the restore refuses it. A user's folder with a backup
// written without a manifest still restores.
TEST_F(BackupTest, MixedSetIsRefusedWhileASetWithoutManifestRestoresAsBefore)
{
    QTemporaryDir newer;
    backUpTo(target.path());
    scene.exec(QStringLiteral("DELETE FROM JYUGYOIN WHERE CID = '51' AND JGICODE = '00002'"));
    scene.exec(QStringLiteral("DELETE FROM SONOTA WHERE CID = '51' AND JGICODE = '00002'"));
    backUpTo(newer.path());
    const QString manifest = QStringLiteral("/T_SET.sha256");
    // The manifest moves first, then the files: a crash leaves the new manifest over a mix.
    auto mixed = [&](const QString& folder, bool withManifest) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (int i = 1; i <= 8; ++i)
            QFile::copy((i <= 4 ? newer.path() : target.path()) + QLatin1Char('/') + fileName(i),
                        folder + QLatin1Char('/') + fileName(i));
        if (withManifest)
            QFile::copy(newer.path() + manifest, folder + manifest);
    };
    const QString folder = target.path() + QStringLiteral("/mixed");
    const auto before = snapshot(QStringLiteral("51"));

    mixed(folder, true);
    {
        ScriptedMessages m;
        m.expect(QStringLiteral("このフォルダのバックアップファイルは一度のバックアップで揃ったものではありません"
                                "（T_007.txt が T_SET.sha256 の記録と一致しません）ので、復旧処理を中止します。"));
        chooseFolder(folder);
        backup->cmdLoalBack_Click();
        EXPECT_TRUE(m.allShown());
        EXPECT_EQ(snapshot(QStringLiteral("51")), before);
    }
    // A manifest that is no manifest is no proof of a whole set either.
    writeBytes(folder + manifest, "not a list of digests\n");
    {
        ScriptedMessages m;
        m.expect(QStringLiteral("バックアップの組の記録 T_SET.sha256 が読めませんので、復旧処理を中止します。"));
        chooseFolder(folder);
        backup->cmdLoalBack_Click();
        EXPECT_TRUE(m.allShown());
    }
    mixed(folder, false);
    {
        ScriptedMessages m;
        m.expect(QStringLiteral("復旧処理が終了しました"));
        chooseFolder(folder);
        backup->cmdLoalBack_Click();
        EXPECT_TRUE(m.allShown());
    }
}

TEST_F(BackupTest, CompanyWithoutEmployeesGivesEmptyFilesAndRestoresToNoEmployees)
{
    shell_testing::addCompanyRow(QStringLiteral("53"), QStringLiteral("空の会社"));
    common::CompanyDirectory::instance().append(QStringLiteral("53"), QStringLiteral("空の会社"));
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("53"));
    backUpTo(target.path());
    for (int i : {2, 3, 4, 5, 6, 7, 8})
        EXPECT_EQ(QFileInfo(target.path() + QLatin1Char('/') + fileName(i)).size(), 0) << i;
    shell_testing::addEmployee(QStringLiteral("53"), QStringLiteral("00001"), QStringLiteral("後から"));
    ScriptedMessages m;
    m.expect(QStringLiteral("復旧処理が終了しました"));
    chooseFolder(target.path());
    backup->cmdLoalBack_Click();
    EXPECT_EQ(scene.rowsOf(QStringLiteral("JYUGYOIN"), QStringLiteral("53")).size(), 0);
}

TEST_F(BackupTest, AnotherCompanysFolderIsRefusedWithTheCurrentName)
{
    backUpTo(target.path());
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("52"));
    const auto before = snapshot(QStringLiteral("52"));
    ScriptedMessages m;
    m.expect(QStringLiteral("復旧しようとするデータは現在使用中の鈴木工業のものではありませんので、\n\n復旧処理を中止します。"));
    chooseFolder(target.path());
    backup->cmdLoalBack_Click();
    EXPECT_TRUE(m.allShown());
    EXPECT_EQ(snapshot(QStringLiteral("52")), before);
}

TEST_F(BackupTest, SevenOfEightFilesAreNoBackup)
{
    backUpTo(target.path());
    QFile::remove(target.path() + QLatin1Char('/') + fileName(8));
    // Other files of the folder do not count.
    writeBytes(target.path() + QStringLiteral("/T_009.txt"), QByteArray());
    ScriptedMessages m;
    m.expect(QStringLiteral("データが見つかりませんので、取込処理を中止します。"));
    chooseFolder(target.path());
    backup->cmdLoalBack_Click();
    EXPECT_TRUE(m.allShown());
}

// A line of another company stops the restore, which names its code the way it names a value: a
// code as long as a field may be would otherwise make a box that runs off the screen.
TEST_F(BackupTest, ForeignCompanyCodeInsideAFileRollsTheRestoreBack)
{
    struct Case {
        const char* name;
        QByteArray code;
        QString shown;
    };
    const Case cases[] = {
        {"AnotherCompany", "52", QStringLiteral("52")},
        {"CodeAsLongAsAField", QByteArray(100'000, '5'), QString(20, QLatin1Char('5')) + QStringLiteral("…")},
        // Each control character is named by its code point, after the cut: the box stays short.
        {"ControlCharactersAsLongAsAField", QByteArray(100'000, '\x1F'),
         QStringLiteral("<U+001F>").repeated(20) + QStringLiteral("…")},
    };
    backUpWithoutManifest(target.path());
    scene.exec(QStringLiteral("DELETE FROM SONOTA WHERE CID = '51'"));
    const auto before51 = snapshot(QStringLiteral("51"));
    const auto before52 = snapshot(QStringLiteral("52"));
    const QString path = target.path() + QLatin1Char('/') + fileName(3);
    const QByteArray intact = readBytes(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second employee's line claims another company.
        QByteArray bytes = intact;
        const int second = bytes.indexOf("\r\n") + 2;
        ASSERT_EQ(bytes.mid(second, 4), QByteArray("\"51\""));
        bytes.replace(second, 4, '"' + c.code + '"');
        writeBytes(path, bytes);

        ScriptedMessages m;
        m.expect(QStringLiteral("T_003.txt の 2 行目は他の会社（会社コード %1）のデータですので、復旧処理を中止します。").arg(c.shown));
        chooseFolder(target.path());
        backup->cmdLoalBack_Click();
        EXPECT_TRUE(m.allShown());
        EXPECT_EQ(snapshot(QStringLiteral("51")), before51) << "nothing of the restore stays";
        EXPECT_EQ(snapshot(QStringLiteral("52")), before52);
    }
}

// A set edited by hand may hold the company code with a blank or a control character beside it.
// The writers trim only ' ' and U+3000, so such a row would be stored under a code of its own,
// which no screen shows and no later restore of the company removes (a second restore would then
// fail on its key). The code is compared in the form the writer stores, in every file: a tab, a
// line end, a NUL or another character the writer keeps is refused, naming the file, the line and
// the characters by their code points, and nothing changes; a space or an ideographic space
// restores under the company's code. A control character that is not beside the company's code
// belongs to another company's code and is named there by its code point: shown as a blank, "51"
// and a NUL read as the company's own code. (T_001.txt is first read as the company's own, by its
// exact first field.)
TEST_F(BackupTest, CompanyCodeWithABlankTheWriterKeepsIsRefusedInEveryFile)
{
    struct Blank {
        const char* name;
        QByteArray code; // in the file, within the quotes
        QString named;   // the characters the refusal names
        QString other;   // the code the refusal names as another company's
        // Both empty: a code that restores.
    };
    const Blank blanks[] = {
        {"TrailingTab", "51\t", QStringLiteral("U+0009"), {}},
        {"TrailingLineFeed", "51\n", QStringLiteral("U+000A"), {}},
        {"TrailingCrLf", "51\r\n", QStringLiteral("U+000D, U+000A"), {}},
        {"TrailingVerticalTab", "51\v", QStringLiteral("U+000B"), {}},
        {"LeadingTab", "\t51", QStringLiteral("U+0009"), {}},
        {"SpaceThenTab", "51 \t", QStringLiteral("U+0009"), {}},
        {"TrailingNul", QByteArray("51\0", 3), QStringLiteral("U+0000"), {}},
        {"LeadingNul", QByteArray("\0" "51", 3), QStringLiteral("U+0000"), {}},
        {"TrailingUnitSeparator", "51\x1F", QStringLiteral("U+001F"), {}},
        {"LeadingUnitSeparator", "\x1F" "51", QStringLiteral("U+001F"), {}},
        {"NulAndTabAmongSpaces", QByteArray(" 51 \0\t ", 7), QStringLiteral("U+0000, U+0009"), {}},
        {"NulInside", QByteArray("5\0" "1", 3), {}, QStringLiteral("5<U+0000>1")},
        {"UnitSeparatorInside", "5\x1F" "1", {}, QStringLiteral("5<U+001F>1")},
        {"UnitSeparatorAfterAnotherCode", "52\x1F", {}, QStringLiteral("52<U+001F>")},
        {"NulBeforeAnotherCode", QByteArray("\0" "52", 3), {}, QStringLiteral("<U+0000>52")},
        {"TrailingSpace", "51 ", {}, {}},
        {"LeadingIdeographicSpace", "\x81\x40" "51", {}, {}},
    };
    backUpWithoutManifest(target.path());
    const auto before = snapshot(QStringLiteral("51"));
    const auto before52 = snapshot(QStringLiteral("52"));
    QMap<int, QByteArray> intact;
    for (int seq = 1; seq <= 8; ++seq)
        intact.insert(seq, readBytes(target.path() + QLatin1Char('/') + fileName(seq)));
    // Rows stored under a code of neither company, such as the company's code with something
    // beside it (LIKE would not see past a NUL).
    const auto rowsOfOtherCodes = [this] {
        int n = 0;
        for (const QString& t : kTables)
            n += scene.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CID <> '51' AND CID <> '52'").arg(t)).toInt();
        return n;
    };
    const int otherCodes = rowsOfOtherCodes();
    for (int seq = 1; seq <= 8; ++seq) {
        for (const Blank& b : blanks) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(fileName(seq), QLatin1String(b.name)).toStdString());
            // The file's last row carries the code with the blank.
            QByteArray bytes = intact.value(seq);
            const int lines = int(bytes.count('\n'));
            const int last = lines > 1 ? int(bytes.lastIndexOf("\r\n", bytes.size() - 3)) + 2 : 0;
            ASSERT_EQ(bytes.mid(last, 4), QByteArray("\"51\""));
            bytes.replace(last, 4, '"' + b.code + '"');
            writeBytes(target.path() + QLatin1Char('/') + fileName(seq), bytes);
            scene.exec(QStringLiteral("DELETE FROM MEISAI WHERE CID = '51'"));
            const auto changed = snapshot(QStringLiteral("51"));
            const QByteArray database = readBytes(scene.databasePath());

            QString message;
            if (seq == 1)
                message = QStringLiteral("復旧しようとするデータは現在使用中の山田商店のものではありませんので、\n\n復旧処理を中止します。");
            else if (!b.named.isEmpty())
                message = QStringLiteral("%1 の %2 行目の会社コードの前後に余分な文字（%3）がありますので、復旧処理を中止します。")
                              .arg(fileName(seq))
                              .arg(lines)
                              .arg(b.named);
            else if (!b.other.isEmpty())
                message = QStringLiteral("%1 の %2 行目は他の会社（会社コード %3）のデータですので、復旧処理を中止します。")
                              .arg(fileName(seq))
                              .arg(lines)
                              .arg(b.other);
            if (!message.isEmpty()) {
                restoreFrom(target.path(), message);
                EXPECT_EQ(snapshot(QStringLiteral("51")), changed) << "nothing of the restore stays";
                EXPECT_EQ(readBytes(scene.databasePath()), database) << "the database file as it was";
            } else {
                restoreFrom(target.path());
                EXPECT_EQ(snapshot(QStringLiteral("51")), before);
            }
            EXPECT_EQ(rowsOfOtherCodes(), otherCodes);
            EXPECT_EQ(snapshot(QStringLiteral("52")), before52);
            writeBytes(target.path() + QLatin1Char('/') + fileName(seq), intact.value(seq));
        }
    }
    // The intact set restores, again and again: no row of a code of its own is left behind.
    for (int i = 0; i < 2; ++i) {
        restoreFrom(target.path());
        EXPECT_EQ(snapshot(QStringLiteral("51")), before);
    }
}

TEST_F(BackupTest, FieldsThatDoNotFillARowAreRefused)
{
    backUpWithoutManifest(target.path());
    const auto before = snapshot(QStringLiteral("51"));
    const QString path = target.path() + QLatin1Char('/') + fileName(7);
    writeBytes(path, readBytes(path) + "\"51\",\"00001\"\r\n");
    scene.exec(QStringLiteral("DELETE FROM MEISAI WHERE CID = '51'"));
    const auto changed = snapshot(QStringLiteral("51"));
    ScriptedMessages m;
    m.expect(QStringLiteral("T_007.txt の 3 行目から項目数が正しくありません"));
    chooseFolder(target.path());
    backup->cmdLoalBack_Click();
    EXPECT_TRUE(m.allShown());
    EXPECT_EQ(snapshot(QStringLiteral("51")), changed);
    EXPECT_NE(changed, before);
}

// A file cut off inside its last field is refused, never restored with the value shortened, and
// the restore is rolled back.
TEST_F(BackupTest, FileCutInsideItsLastFieldIsRefusedAndRolledBack)
{
    backUpWithoutManifest(target.path());
    const QString path = target.path() + QLatin1Char('/') + fileName(3);
    QByteArray bytes = readBytes(path);
    bytes.chop(3); // the closing quote and the line end
    writeBytes(path, bytes);
    scene.exec(QStringLiteral("DELETE FROM MEISAI WHERE CID = '51'"));
    scene.exec(QStringLiteral("UPDATE COMPANY SET COMPANY = '改名後' WHERE CID = '51'"));
    const auto changed = snapshot(QStringLiteral("51"));
    ScriptedMessages m;
    m.expect(QStringLiteral("T_003.txt の 2 行目の項目は引用符が閉じていません（ファイルが途中で切れています）ので、"
                            "復旧処理を中止します。"));
    chooseFolder(target.path());
    backup->cmdLoalBack_Click();
    EXPECT_TRUE(m.allShown());
    EXPECT_EQ(snapshot(QStringLiteral("51")), changed) << "the tables restored before it are rolled back";
}

// A damaged file is refused with its own reason: a file the code page cannot read is no missing
// file, a value no number column can take is named by its file, line and column (once, not as a
// bare type mismatch from the writer and again from the restore), and a file whose fields have
// shifted is no other company's data. Nothing of the restore stays.
TEST_F(BackupTest, DamagedFilesAreRefusedWithTheirRealReason)
{
    // The statements' file: four lines of plain quoted fields without commas inside.
    auto editLine = [](const QByteArray& bytes, int line, const std::function<void(QList<QByteArray>&)>& edit) {
        QList<QByteArray> lines = bytes.split('\n');
        QList<QByteArray> fields = lines[line - 1].chopped(1).split(',');
        edit(fields);
        lines[line - 1] = fields.join(',') + '\r';
        return lines.join('\n');
    };
    struct Case {
        const char* name;
        std::function<QByteArray(const QByteArray&)> damage;
        QString message;
        QStringList logged; // in this order, after the lines already there
    };
    const QString errorBox = QStringLiteral("エラーが発生しました。ログファイルを確認してください。");
    const Case cases[] = {
        {"BytesOutsideTheCodePage",
         [](const QByteArray& b) { return QByteArray(b).insert(b.indexOf('\n') + 1, "\xFF"); }, errorBox,
         {QStringLiteral(" 321 ファイル形式が不正です。T_004.txt の 2 行目に Shift_JIS の文字として読めないバイトがあります。 "
                         "[RunBackUp.write_data_to_table]")}},
        // Named once, by its file, line and column, not twice as a bare type mismatch.
        {"TextInANumberColumn",
         [&](const QByteArray& b) { return editLine(b, 1, [](QList<QByteArray>& f) { f[5] = "\"abc\""; }); },
         QStringLiteral("T_004.txt の 1 行目の項目 BATIME の値「abc」は数値として読めませんので、復旧処理を中止します。"),
         {QStringLiteral(" 13 型が一致しません。T_004.txt の 1 行目 項目: BATIME [RunBackUp.write_data_to_table] Step:1_0")}},
        {"InfinityInANumberColumnOfALaterLine",
         [&](const QByteArray& b) { return editLine(b, 3, [](QList<QByteArray>& f) { f[20] = "\"inf\""; }); },
         QStringLiteral("T_004.txt の 3 行目の項目 TIMEOUT2 の値「inf」は数値として読めませんので、復旧処理を中止します。"),
         {QStringLiteral(" 13 型が一致しません。T_004.txt の 3 行目 項目: TIMEOUT2 [RunBackUp.write_data_to_table] Step:1_0")}},
        {"FieldMissingAtALineEnd",
         [&](const QByteArray& b) { return editLine(b, 1, [](QList<QByteArray>& f) { f.removeLast(); }); },
         QStringLiteral("T_004.txt の 1 行目から項目数が正しくありません（73 項目ずつの行になっていません）"), {}},
    };
    backUpWithoutManifest(target.path());
    const QString path = target.path() + QLatin1Char('/') + fileName(4);
    const QByteArray intact = readBytes(path);
    ASSERT_EQ(intact.count('\n'), 4);
    scene.exec(QStringLiteral("DELETE FROM JYUGYOIN WHERE CID = '51'"));
    const auto changed = snapshot(QStringLiteral("51"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path, c.damage(intact));
        const QStringList logBefore = scene.logLines();
        ScriptedMessages m;
        for (int i = 0; i < std::max<int>(1, c.logged.size()); ++i)
            m.expect(c.message);
        chooseFolder(target.path());
        backup->cmdLoalBack_Click();
        EXPECT_TRUE(m.allShown());
        const QStringList added = scene.logLines().mid(logBefore.size());
        ASSERT_EQ(added.size(), c.logged.size()) << added.join(QLatin1Char('\n')).toStdString();
        for (int i = 0; i < added.size(); ++i)
            EXPECT_TRUE(added[i].contains(c.logged[i])) << added[i].toStdString();
        EXPECT_EQ(snapshot(QStringLiteral("51")), changed);
    }
}

// What a restore holds is measured by the storage of its strings, its reader's text and the row's
// fields, which grows by doubling: up to four times the text they hold.
constexpr qsizetype kStorage = 4;

// Shapes of a damaged file, through the restore itself: a long run of blanks before the rows
// restores them in the memory of a piece or two; a file of nothing but double quotes is refused
// at its first line as too long a field, in the memory of one field; fields each as long as a
// value may be are refused once the row holding them passes a row's limit; a file that ends on
// the first byte of a two-byte character is refused at its last line. Each holds at least what
// it must (a piece, the field up to where it is too long, the row's fields).
TEST_F(BackupTest, DamagedShapesAreReadWithinTheMemoryBound)
{
    constexpr qint64 kPiece = 64 * 1024;
    constexpr qsizetype kLongestField = 2 * shell::kMaxBackupValueChars + 2;
    const QString errorBox = QStringLiteral("エラーが発生しました。ログファイルを確認してください。");
    struct Case {
        const char* name;
        std::function<QByteArray(const QByteArray&)> shape;
        QString message; // the refusal; none for a file that restores
        QString logged;
        bool restored;
        qsizetype leastHeld;
        qsizetype mostHeld;
    };
    backUpWithoutManifest(target.path());
    const QString path = target.path() + QLatin1Char('/') + fileName(4);
    const QByteArray intact = readBytes(path);
    ASSERT_EQ(intact.count('\n'), 4);
    const Case cases[] = {
        {"BlanksBeforeTheRows", [](const QByteArray& b) { return QByteArray(8 << 20, ' ') + b; },
         {}, {}, true, kPiece, kStorage * 2 * kPiece},
        {"DoubledQuotesOnly", [](const QByteArray&) { return QByteArray(8 << 20, '"'); },
         QStringLiteral("T_004.txt の 1 行目の項目が長すぎます（1048576 文字を超えています）ので、復旧処理を中止します。"), {},
         false, kLongestField, kStorage * (kLongestField + 2 * kPiece)},
        {"LongFieldsInOneRow",
         [](const QByteArray&) {
             const QByteArray field = '"' + QByteArray(shell::kMaxBackupValueChars, 'a') + '"';
             return field + ',' + field + ',' + field + "\r\n";
         },
         QStringLiteral("T_004.txt の 1 行目から始まる行が長すぎます（項目の合計が 2097152 文字を超えています）ので、復旧処理を中止します。"),
         {}, false, 3 * shell::kMaxBackupValueChars,
         kStorage * (3 * shell::kMaxBackupValueChars + shell::kMaxBackupValueChars + 2 + 2 * kPiece)},
        {"LoneLeadByteAtTheEnd", [](const QByteArray& b) { return b + "\x82"; }, errorBox,
         QStringLiteral(" 321 ファイル形式が不正です。T_004.txt の 5 行目に Shift_JIS の文字として読めないバイトがあります。 "
                        "[RunBackUp.write_data_to_table]"),
         false, intact.size(), kStorage * 2 * kPiece},
    };
    const auto before = snapshot(QStringLiteral("51"));
    const qint64 earlierPiece = shell::setBackupReadPieceBytes(kPiece);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.exec(QStringLiteral("DELETE FROM MEISAI WHERE CID = '51'"));
        const auto changed = snapshot(QStringLiteral("51"));
        writeBytes(path, c.shape(intact));
        const int logged = c.logged.isEmpty() ? 0 : scene.logCount(c.logged);
        // The restore itself, without the window's checks of the set, so that it tells how much
        // it held.
        qsizetype held = 0;
        ScriptedMessages m;
        if (!c.message.isEmpty())
            m.expect(c.message);
        EXPECT_EQ(shell::restoreBackupFiles(target.path(), QStringLiteral("51"), &held), c.restored);
        EXPECT_TRUE(m.allShown());
        EXPECT_LE(held, c.mostHeld);
        EXPECT_GE(held, c.leastHeld);
        EXPECT_EQ(snapshot(QStringLiteral("51")), c.restored ? before : changed);
        if (!c.logged.isEmpty()) {
            EXPECT_EQ(scene.logCount(c.logged), logged + 1);
        }
    }
    shell::setBackupReadPieceBytes(earlierPiece);
}

// A file whose rows each hold one long field, in the next text column each row: the string of
// each column is reused from row to row, and a long one is let go once its row is inserted, so
// the restore holds about one long field (the reader's and the row's) however many columns have
// held one, not one for each.
TEST_F(BackupTest, LongFieldMovingThroughTheColumnsIsLetGoWithItsRow)
{
    constexpr qint64 kPiece = 64 * 1024;
    constexpr qsizetype kLong = 256 * 1024;
    backUpWithoutManifest(target.path());
    const common::TableDef& t = common::table(u"JYUGYOIN");
    std::vector<int> texts; // the text columns after the company code
    for (int k = 1; k < t.columnCount(); ++k) {
        if (t.columns[size_t(k)].kind == common::ColumnKind::Text)
            texts.push_back(k);
    }
    ASSERT_GE(texts.size(), size_t(20));
    const int codeColumn = t.indexOf(u"JGICODE");
    QByteArray file;
    for (size_t r = 0; r < texts.size(); ++r) {
        for (int k = 0; k < t.columnCount(); ++k) {
            QByteArray value;
            if (k == texts[r])
                value = QByteArray::number(qulonglong(r)) + QByteArray(kLong, 'a'); // a long code is the row's own
            else if (k == 0)
                value = "51";
            else if (k == codeColumn)
                value = QByteArray::number(qulonglong(r)).rightJustified(5, '0');
            else if (t.columns[size_t(k)].kind == common::ColumnKind::Number)
                value = "0";
            file += (k > 0 ? ",\"" : "\"") + value + '"';
        }
        file += "\r\n";
    }
    writeBytes(target.path() + QLatin1Char('/') + fileName(3), file);
    const qint64 earlierPiece = shell::setBackupReadPieceBytes(kPiece);
    qsizetype held = 0;
    ScriptedMessages none;
    EXPECT_TRUE(shell::restoreBackupFiles(target.path(), QStringLiteral("51"), &held));
    shell::setBackupReadPieceBytes(earlierPiece);
    EXPECT_EQ(scene.scalar(QStringLiteral("SELECT COUNT(*) FROM JYUGYOIN WHERE CID = '51' AND LENGTH(%1) > ?")
                               .arg(t.columns[size_t(texts.back())].name),
                           {kLong})
                  .toInt(),
              1);
    EXPECT_EQ(scene.rowsOf(QStringLiteral("JYUGYOIN"), QStringLiteral("51")).size(), qsizetype(texts.size()));
    // The reader's field and the row's, with a piece or two, and the short fields of the row.
    EXPECT_LE(held, kStorage * (2 * kLong + 2 * kPiece) + t.columnCount() * 4096);
    EXPECT_GE(held, kLong);
}

// A backup file is read in pieces: fields, line ends and two-byte characters that fall across
// pieces restore as they were written.
TEST_F(BackupTest, FilesReadInSmallPiecesRestoreTheSameRows)
{
    scene.exec(QStringLiteral("UPDATE JYUGYOIN SET JGINAME = ? WHERE CID = '51' AND JGICODE = '00002'"),
               {QStringLiteral("山田 \"花子\"\r\n二行目, ソ表")});
    backUpTo(target.path());
    const auto before = snapshot(QStringLiteral("51"));
    for (const char* table : {"JYUGYOIN", "MEISAI", "NENTYO", "SONOTA"})
        scene.exec(QStringLiteral("DELETE FROM %1 WHERE CID = '51'").arg(QLatin1String(table)));
    for (const qint64 piece : {1, 2, 7}) {
        SCOPED_TRACE(piece);
        const qint64 earlier = shell::setBackupReadPieceBytes(piece);
        ScriptedMessages m;
        m.expect(QStringLiteral("復旧処理が終了しました"));
        chooseFolder(target.path());
        backup->cmdLoalBack_Click();
        shell::setBackupReadPieceBytes(earlier);
        EXPECT_TRUE(m.allShown());
        EXPECT_EQ(snapshot(QStringLiteral("51")), before);
    }
}

// A backup file has no size limit: a file is read in pieces and held one field at a time. One of
// any size that is no backup (here a sparse file of zeros beyond 512 MB, which takes no disk
// space) is refused at its first field longer than any value, without reading it whole, and
// nothing of the company changes.
TEST_F(BackupTest, LargeFileOfNoBackupIsRefusedAtItsFirstOverlongField)
{
    backUpWithoutManifest(target.path());
    QFile big(target.path() + QLatin1Char('/') + fileName(5));
    ASSERT_TRUE(big.resize(qint64(512) * 1024 * 1024 + 1));
    const auto before = snapshot(QStringLiteral("51"));
    scene.exec(QStringLiteral("DELETE FROM MEISAI WHERE CID = '51'"));
    const auto changed = snapshot(QStringLiteral("51"));
    ScriptedMessages m;
    m.expect(QStringLiteral("T_005.txt の 3 行目の項目が長すぎます（1048576 文字を超えています）ので、復旧処理を中止します。"));
    chooseFolder(target.path());
    backup->cmdLoalBack_Click();
    EXPECT_TRUE(m.allShown());
    EXPECT_EQ(m.shown().size(), 1);
    EXPECT_EQ(snapshot(QStringLiteral("51")), changed);
    EXPECT_NE(changed, before);
}

// Ends the test program with a message when the scope has not finished in time: a restore that
// opened a FIFO would wait for a writer for ever, and one that read /dev/zero would never stop.
class Deadline {
public:
    explicit Deadline(int seconds)
        : m_watch([this, seconds] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_finished.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_done; })) {
                std::fprintf(stderr, "Deadline: still running after %d s (a backup file that is no regular "
                                     "file was opened or read)\n", seconds);
                std::_Exit(1);
            }
        })
    {
    }
    ~Deadline()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_finished.notify_all();
        m_watch.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    std::thread m_watch;
};

// A device, a link to one, a FIFO or a folder under a backup file's name would read as an empty
// file (the company's statements deleted and the restore reporting success) or for ever.
// Each is refused by name before it is opened, by the set's check and by the restore itself, and
// nothing of the company changes.
TEST_F(BackupTest, FileThatIsNoRegularFileIsRefusedUnopened)
{
    struct Case {
        const char* name;
        QString file;
        std::function<bool(const QString& path)> make;
    };
    const auto linkToZero = [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); };
    const auto fifo = [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; };
    const auto folder = [](const QString& path) { return QDir().mkdir(path); };
    const auto danglingLink = [](const QString& path) { return QFile::link(path + QStringLiteral(".gone"), path); };
    const Case cases[] = {
        {"StatementsLinkedToDevZero", fileName(4), linkToZero},
        {"StatementsAsAFifo", fileName(4), fifo},
        {"EmployeesAsAFolder", fileName(3), folder},
        {"ManifestLinkedToDevZero", QStringLiteral("T_SET.sha256"), linkToZero},
        {"ManifestAsAFifo", QStringLiteral("T_SET.sha256"), fifo},
        {"ManifestLinkLeadingNowhere", QStringLiteral("T_SET.sha256"), danglingLink},
    };
    backUpTo(target.path());
    const QString set = target.path() + QStringLiteral("/set");
    const auto before = snapshot(QStringLiteral("51"));
    const QString refusal = QStringLiteral("は通常のファイルではありませんので、復旧処理を中止します。");
    for (const Case& c : cases) {
        for (bool withManifest : {true, false}) {
            const bool manifestCase = c.file.endsWith(QStringLiteral(".sha256"));
            if (manifestCase && !withManifest)
                continue;
            SCOPED_TRACE(std::string(c.name) + (withManifest ? " with manifest" : " without manifest"));
            QDir(set).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(set));
            for (const QString& name : QDir(target.path()).entryList(QDir::Files))
                ASSERT_TRUE(QFile::copy(target.path() + QLatin1Char('/') + name, set + QLatin1Char('/') + name));
            if (!withManifest) {
                ASSERT_TRUE(QFile::remove(set + QStringLiteral("/T_SET.sha256")));
            }
            ASSERT_TRUE(QFile::remove(set + QLatin1Char('/') + c.file) || !QFileInfo::exists(set + QLatin1Char('/') + c.file));
            ASSERT_TRUE(c.make(set + QLatin1Char('/') + c.file));

            Deadline deadline(20);
            {
                ScriptedMessages m;
                m.expect(c.file + QLatin1Char(' ') + refusal);
                EXPECT_FALSE(shell::checkBackupSet(set));
                EXPECT_TRUE(m.allShown());
            }
            if (!manifestCase) {
                // The restore does not rely on the check before it.
                ScriptedMessages m;
                m.expect(c.file + QLatin1Char(' ') + refusal);
                EXPECT_FALSE(shell::restoreBackupFiles(set, QStringLiteral("51")));
                EXPECT_TRUE(m.allShown());
                EXPECT_EQ(snapshot(QStringLiteral("51")), before);
            }
            // Through the window: the chooser lists regular files and links, so a FIFO or a folder
            // leaves seven files, which are no backup.
            int listed = 0;
            shell_testing::onNextModal([&](QWidget* w) {
                auto* chooser = qobject_cast<shell::FileDialog*>(w);
                ASSERT_NE(chooser, nullptr);
                chooser->setFolder(set);
                listed = chooser->fileCount();
                chooser->cmdOk_Click();
            });
            ScriptedMessages m;
            m.expect(QString());
            backup->cmdLoalBack_Click();
            EXPECT_TRUE(m.allShown());
            ASSERT_EQ(m.shownTexts().size(), 1);
            if (listed == 8)
                EXPECT_EQ(m.shownTexts().first(), c.file + QLatin1Char(' ') + refusal);
            else
                EXPECT_EQ(m.shownTexts().first(), QStringLiteral("データが見つかりませんので、取込処理を中止します。"));
            EXPECT_EQ(snapshot(QStringLiteral("51")), before);
        }
    }
}

// A link to a regular file is read as that file: a set kept through links restores.
TEST_F(BackupTest, LinkToARegularFileRestoresAsTheFile)
{
    backUpTo(target.path());
    QTemporaryDir elsewhere;
    const QString moved = elsewhere.path() + QLatin1Char('/') + fileName(4);
    ASSERT_TRUE(QFile::rename(target.path() + QLatin1Char('/') + fileName(4), moved));
    ASSERT_TRUE(QFile::link(moved, target.path() + QLatin1Char('/') + fileName(4)));
    const auto before = snapshot(QStringLiteral("51"));
    scene.exec(QStringLiteral("DELETE FROM MEISAI WHERE CID = '51'"));
    ScriptedMessages m;
    m.expect(QStringLiteral("復旧処理が終了しました"));
    chooseFolder(target.path());
    backup->cmdLoalBack_Click();
    EXPECT_TRUE(m.allShown());
    EXPECT_EQ(snapshot(QStringLiteral("51")), before);
}

TEST_F(BackupTest, CancelledChooserChangesAndShowsNothing)
{
    ScriptedMessages none;
    cancelChooser();
    backup->cmdBackUp_Click();
    EXPECT_TRUE(QDir(target.path()).isEmpty());
    const auto before = snapshot(QStringLiteral("51"));
    cancelChooser();
    backup->cmdLoalBack_Click();
    EXPECT_EQ(snapshot(QStringLiteral("51")), before);
    EXPECT_TRUE(none.shown().isEmpty());
}

TEST_F(BackupTest, ChooserShowsOnlyTheEightBackupFiles)
{
    backUpTo(target.path());
    writeBytes(target.path() + QStringLiteral("/memo.txt"), "x");
    QStringList listed;
    shell_testing::onNextModal([&](QWidget* w) {
        auto* chooser = qobject_cast<shell::FileDialog*>(w);
        chooser->setFolder(target.path());
        listed = chooser->fileNames();
        chooser->cmdCancle_Click();
    });
    ScriptedMessages none;
    backup->cmdLoalBack_Click();
    QStringList expected;
    for (int i = 1; i <= 8; ++i)
        expected << fileName(i);
    EXPECT_EQ(listed, expected);
}

TEST_F(BackupTest, CharacterOutsideTheCodePageStopsTheBackupAndKeepsTheEarlierSet)
{
    backUpTo(target.path());
    const QByteArray earlier = readBytes(target.path() + QLatin1Char('/') + fileName(3));
    scene.exec(QStringLiteral("UPDATE JYUGYOIN SET JGINAME = ? WHERE CID = '51' AND JGICODE = '00002'"),
               {QStringLiteral("𠮷田 花子")});
    ScriptedMessages m;
    m.expect(QStringLiteral("バックアップできない文字「𠮷」が含まれていますので、バックアップ処理を中止します。\r\n"
                            "テーブル: JYUGYOIN\r\n行: CID=51, JGICODE=00002\r\n項目: JGINAME"));
    chooseFolder(target.path());
    backup->cmdBackUp_Click();
    EXPECT_TRUE(m.allShown());
    EXPECT_EQ(m.shown().size(), 1);
    // The reason is in the log too, where the automatic backup at the exit leaves it.
    EXPECT_EQ(scene.logCount(QStringLiteral(" 5 バックアップできない文字 (U+20BB7) が含まれています。テーブル: JYUGYOIN "
                                            "行: CID=51, JGICODE=00002 項目: JGINAME [publish.write_data_to_text] Step:1_0")),
              1);
    EXPECT_EQ(readBytes(target.path() + QLatin1Char('/') + fileName(3)), earlier);
    EXPECT_EQ(QDir(target.path()).entryList(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden).size(), 0);
}

// Every character the screens take, in the form they take it (a few characters share their place
// in the code page with another, and the screens take them as that one), comes back from a
// backup and restore unchanged, in a text column of every backed-up table that has one.
TEST_F(BackupTest, EveryCharacterTheScreensTakeComesBackUnchanged)
{
    QString every;
    for (char32_t u = 1; u < 0x10000; ++u) {
        const QChar c{char16_t(u)};
        if (platform::isAcceptedChar(c, platform::CharClass::Any))
            every.append(platform::codePage932Returning(c));
    }
    ASSERT_GT(every.size(), 7000);
    for (const char* seven : {"〜", "−", "‖", "¢", "£", "¬", "—"})
        EXPECT_FALSE(every.contains(QString::fromUtf8(seven))) << seven; // taken in another form
    for (const QChar back : QStringLiteral("～－∥￠￡￢―"))
        EXPECT_TRUE(every.contains(back)) << int(back.unicode());
    // A value is stored trimmed: the blanks stand inside it, as a screen's text would have them.
    const QString value = QStringLiteral("始") + every + QStringLiteral("終");
    scene.exec(QStringLiteral("UPDATE COMPANY SET ADRS1 = ? WHERE CID = '51'"), {value});
    scene.exec(QStringLiteral("UPDATE JYUGYOIN SET JGINAME = ? WHERE CID = '51' AND JGICODE = '00002'"), {value});
    scene.exec(QStringLiteral("UPDATE NENTYO SET TEKIYO1 = ? WHERE CID = '51' AND JGICODE = '00001'"), {value});
    const auto before = snapshot(QStringLiteral("51"));
    const int changedNamed = scene.logCount(QStringLiteral("コードページ932で別の文字になる文字"));
    backUpTo(target.path());
    EXPECT_EQ(scene.logCount(QStringLiteral("コードページ932で別の文字になる文字")), changedNamed);
    for (const QString& t : kTables)
        scene.exec(QStringLiteral("DELETE FROM %1 WHERE CID = '51'").arg(t));
    restoreFrom(target.path());
    EXPECT_EQ(snapshot(QStringLiteral("51")), before);
}

// A value stored before the screens took these characters in their returning form, or written
// outside the program, is backed up in that form and the backup still succeeds (the automatic
// one at the exit must keep working); the log names the table, the row and the column.
TEST_F(BackupTest, CharacterThatComesBackAsAnotherIsBackedUpAndNamedInTheLog)
{
    struct Case {
        const char* stored;
        const char* restored;
        const char* named;
    };
    const Case cases[] = {
        {"山田〜−太郎", "山田～－太郎", "U+301C→U+FF5E, U+2212→U+FF0D"},
        {"‖", "∥", "U+2016→U+2225"},
        {"¢£¬", "￠￡￢", "U+00A2→U+FFE0, U+00A3→U+FFE1, U+00AC→U+FFE2"},
        {"A—B", "A―B", "U+2014→U+2015"},
        {"¥‾", "\\~", "U+00A5→U+005C, U+203E→U+007E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        scene.exec(QStringLiteral("UPDATE JYUGYOIN SET JGINAME = ? WHERE CID = '51' AND JGICODE = '00002'"),
                   {QString::fromUtf8(c.stored)});
        const QString line = QStringLiteral(" 0 コードページ932で別の文字になる文字 (%1) を書き出しました。件数: 1 項目: JYUGYOIN.JGINAME 1 件 "
                                            "最初: テーブル: JYUGYOIN 項目: JGINAME 行: CID=51, JGICODE=00002 [publish.write_data_to_text]")
                                 .arg(QString::fromUtf8(c.named));
        const int named = scene.logCount(line);
        backUpTo(target.path());
        EXPECT_EQ(scene.logCount(line), named + 1);
        restoreFrom(target.path());
        auto rs = common::db().query(QStringLiteral("SELECT JGINAME FROM JYUGYOIN WHERE CID = '51' AND JGICODE = '00002'"));
        ASSERT_TRUE(rs && rs->next());
        EXPECT_EQ(rs->value(0).toString(), QString::fromUtf8(c.restored));
    }
}

// A number the restore would refuse, or read back as another number, stops the backup before the
// earlier set is touched, naming the table, the row and the column, so that every set a backup
// writes restores: an infinite number (which would be written "inf"), and what a number column
// holds only when the database was changed outside the program.
TEST_F(BackupTest, NumberColumnValueTheRestoreCannotReadBackStopsTheBackup)
{
    struct Case {
        const char* name;
        QVariant stored;
        QString shown;
        QString logged = {}; // the log's code page writes "?" for what it cannot hold; shown when empty
    };
    const Case cases[] = {
        {"Infinity", std::numeric_limits<double>::infinity(), QStringLiteral("inf")},
        {"MinusInfinity", -std::numeric_limits<double>::infinity(), QStringLiteral("-inf")},
        {"Letters", QStringLiteral("abc"), QStringLiteral("abc")},
        {"NaNAsText", QStringLiteral("NaN"), QStringLiteral("NaN")},
        {"InfinityAsText", QStringLiteral("inf"), QStringLiteral("inf")},
        {"FullWidthDigits", QStringLiteral("１２３"), QStringLiteral("１２３")},
        {"LongText", QString(30, QChar(u'x')), QString(20, QChar(u'x')) + QStringLiteral("…")},
        {"PairAtTheCut", QString(19, QChar(u'x')) + QStringLiteral("𠮷yy"), QString(19, QChar(u'x')) + QStringLiteral("𠮷…"),
         QString(19, QChar(u'x')) + QStringLiteral("?…")},
        {"LineEnds", QStringLiteral("1\r\n2"), QStringLiteral("1  2")},
        {"Blob", QByteArray("\x00\xFF\x10", 3), QStringLiteral("バイナリデータ 3 バイト")},
        // The minus sign reads as a number, but the file holds it as the full-width hyphen-minus,
        // which the restore refuses.
        {"MinusSign", QStringLiteral("−5"), QStringLiteral("−5"), QStringLiteral("－5")},
        {"MinusSignInAGroupedAmount", QStringLiteral(" −1,234.5 "), QStringLiteral(" −1,234.5 "), QStringLiteral(" －1,234.5 ")},
    };
    backUpTo(target.path());
    const auto earlier = setBytes(target.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.exec(QStringLiteral("UPDATE MEISAI SET KIHONKYU = ? WHERE CID = '51' AND JGICODE = '00002' "
                                  "AND SIKYUBI = '202404'"),
                   {c.stored});
        const QString logged = QStringLiteral(" 6 数値として書き出せない値 (%1) が含まれています。テーブル: MEISAI "
                                              "行: CID=51, SIKYUBI=202404, JGICODE=00002, SIKYUKBN=1 項目: KIHONKYU")
                                   .arg(c.logged.isEmpty() ? c.shown : c.logged);
        const int loggedBefore = scene.logCount(logged);
        ScriptedMessages m;
        m.expect(QStringLiteral("数値として書き出せない値「%1」が含まれていますので、バックアップ処理を中止します。\r\n"
                                "テーブル: MEISAI\r\n行: CID=51, SIKYUBI=202404, JGICODE=00002, SIKYUKBN=1\r\n"
                                "項目: KIHONKYU")
                     .arg(c.shown));
        chooseFolder(target.path());
        backup->cmdBackUp_Click();
        EXPECT_TRUE(m.allShown());
        EXPECT_EQ(m.shown().size(), 1);
        EXPECT_EQ(scene.logCount(logged), loggedBefore + 1);
        EXPECT_EQ(setBytes(target.path()), earlier);
        EXPECT_EQ(QDir(target.path()).entryList(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden).size(), 0);
    }
    // A number column value written as text that reads as the same number still backs up, and
    // the restore takes it back.
    scene.exec(QStringLiteral("UPDATE MEISAI SET KIHONKYU = ' 1,234 ' WHERE CID = '51' AND JGICODE = '00002' "
                              "AND SIKYUBI = '202404'"));
    backUpTo(target.path());
    restoreFrom(target.path());
    EXPECT_EQ(scene.scalar(QStringLiteral("SELECT KIHONKYU FROM MEISAI WHERE CID = '51' AND JGICODE = '00002' "
                                          "AND SIKYUBI = '202404' AND SIKYUKBN = '1'"))
                  .toDouble(),
              1234.0);
}

// Two rows whose stored keys differ may be written with the same key: the code page gives a few
// characters back as others, and the writers store texts trimmed. The restore would then fail on
// the table's key after the earlier set had been replaced, so the backup stops first and names
// both rows, in every backed-up table with a key beside the company code. The two rows may draw
// alike (〜 and ～, a trailing blank, a missing code and an empty one, keys that part only after
// the characters shown), so each is named with where its key parts from the other's, in a text
// as short for a key of a million characters as for one of two.
TEST_F(BackupTest, RowsWrittenWithTheSameKeyStopTheBackup)
{
    struct Row {
        const char* table;
        QStringList columns;
        QVariantList values;
    };
    struct Case {
        const char* name;
        std::vector<Row> added;
        const char* table;
        QString first;  // the two rows as the box names them, in either order
        QString second;
        QString changes; // as the log names them
    };
    const auto sikaku = [](const QVariant& code) {
        return Row{"SIKAKU", {"CID", "SIKACODE", "SIKANAME", "SIKAMONEY"}, {QStringLiteral("51"), code, QStringLiteral("資格"), 1000.0}};
    };
    const QString longCode(1'000'000, QChar(u'K'));
    const QString longShown = QString(20, QChar(u'K')) + QStringLiteral("…");
    const Case cases[] = {
        {"WaveDashAndFullWidthTilde", {sikaku(QStringLiteral("〜1")), sikaku(QStringLiteral("～1"))}, "SIKAKU",
         QStringLiteral("CID=51, SIKACODE=〜1（SIKACODE の 1 文字目: U+301C）"),
         QStringLiteral("CID=51, SIKACODE=～1（SIKACODE の 1 文字目: U+FF5E）"), QStringLiteral(" (U+301C→U+FF5E)")},
        {"MissingAndEmptyCode", {sikaku(QVariant()), sikaku(QString())}, "SIKAKU",
         QStringLiteral("CID=51, SIKACODE=（SIKACODE: NULL）"), QStringLiteral("CID=51, SIKACODE=（SIKACODE: 空の文字列）"), {}},
        {"MissingAndBlankCode", {sikaku(QVariant()), sikaku(QStringLiteral(" "))}, "SIKAKU",
         QStringLiteral("CID=51, SIKACODE=（SIKACODE: NULL）"), QStringLiteral("CID=51, SIKACODE= （SIKACODE の 1 文字目: U+0020）"), {}},
        {"TrailingBlank", {sikaku(QStringLiteral("1")), sikaku(QStringLiteral("1 "))}, "SIKAKU",
         QStringLiteral("CID=51, SIKACODE=1（SIKACODE の 2 文字目: なし）"),
         QStringLiteral("CID=51, SIKACODE=1 （SIKACODE の 2 文字目: U+0020）"), {}},
        {"PartingAfterTheCharactersShown",
         {sikaku(QString(25, QChar(u'A')) + QStringLiteral("〜")), sikaku(QString(25, QChar(u'A')) + QStringLiteral("～"))}, "SIKAKU",
         QStringLiteral("CID=51, SIKACODE=%1…（SIKACODE の 26 文字目: U+301C）").arg(QString(20, QChar(u'A'))),
         QStringLiteral("CID=51, SIKACODE=%1…（SIKACODE の 26 文字目: U+FF5E）").arg(QString(20, QChar(u'A'))),
         QStringLiteral(" (U+301C→U+FF5E)")},
        {"PartingAfterAMillionCharacters",
         {sikaku(longCode + QStringLiteral("ア〜")), sikaku(longCode + QStringLiteral("ア～"))}, "SIKAKU",
         QStringLiteral("CID=51, SIKACODE=%1（SIKACODE の 1000002 文字目: U+301C）").arg(longShown),
         QStringLiteral("CID=51, SIKACODE=%1（SIKACODE の 1000002 文字目: U+FF5E）").arg(longShown), QStringLiteral(" (U+301C→U+FF5E)")},
        {"MinusSignAndFullWidthHyphen",
         {Row{"FUKAKYU", {"CID", "FUKACODE"}, {QStringLiteral("51"), QStringLiteral("−1")}},
          Row{"FUKAKYU", {"CID", "FUKACODE"}, {QStringLiteral("51"), QStringLiteral("－1")}}},
         "FUKAKYU", QStringLiteral("CID=51, FUKACODE=−1（FUKACODE の 1 文字目: U+2212）"),
         QStringLiteral("CID=51, FUKACODE=－1（FUKACODE の 1 文字目: U+FF0D）"), QStringLiteral(" (U+2212→U+FF0D)")},
        {"YenSignAndBackslash",
         {Row{"JYUGYOIN", {"CID", "JGICODE"}, {QStringLiteral("51"), QStringLiteral("¥0001")}},
          Row{"JYUGYOIN", {"CID", "JGICODE"}, {QStringLiteral("51"), QStringLiteral("\\0001")}}},
         "JYUGYOIN", QStringLiteral("CID=51, JGICODE=¥0001（JGICODE の 1 文字目: U+00A5）"),
         QStringLiteral("CID=51, JGICODE=\\0001（JGICODE の 1 文字目: U+005C）"), QStringLiteral(" (U+00A5→U+005C)")},
        {"DoubleVerticalLines",
         {Row{"SONOTA", {"CID", "JGICODE", "SNTCODE"}, {QStringLiteral("51"), QStringLiteral("00001"), QStringLiteral("‖1")}},
          Row{"SONOTA", {"CID", "JGICODE", "SNTCODE"}, {QStringLiteral("51"), QStringLiteral("00001"), QStringLiteral("∥1")}}},
         "SONOTA", QStringLiteral("CID=51, JGICODE=00001, SNTCODE=‖1（SNTCODE の 1 文字目: U+2016）"),
         QStringLiteral("CID=51, JGICODE=00001, SNTCODE=∥1（SNTCODE の 1 文字目: U+2225）"), QStringLiteral(" (U+2016→U+2225)")},
        {"EmDashAndHorizontalBarInTheEmployee",
         {Row{"SONOTAKOJYO", {"CID", "JGICODE", "SNTCODE"}, {QStringLiteral("51"), QStringLiteral("0001—"), QStringLiteral("1")}},
          Row{"SONOTAKOJYO", {"CID", "JGICODE", "SNTCODE"}, {QStringLiteral("51"), QStringLiteral("0001―"), QStringLiteral("1")}}},
         "SONOTAKOJYO", QStringLiteral("CID=51, JGICODE=0001—, SNTCODE=1（JGICODE の 5 文字目: U+2014）"),
         QStringLiteral("CID=51, JGICODE=0001―, SNTCODE=1（JGICODE の 5 文字目: U+2015）"), QStringLiteral(" (U+2014→U+2015)")},
        {"TrailingBlankBesideAStoredStatement",
         {Row{"MEISAI", {"CID", "SIKYUBI", "JGICODE", "SIKYUKBN"},
              {QStringLiteral("51"), QStringLiteral("202404 "), QStringLiteral("00001"), QStringLiteral("1")}}},
         "MEISAI", QStringLiteral("CID=51, SIKYUBI=202404, JGICODE=00001, SIKYUKBN=1（SIKYUBI の 7 文字目: なし）"),
         QStringLiteral("CID=51, SIKYUBI=202404 , JGICODE=00001, SIKYUKBN=1（SIKYUBI の 7 文字目: U+0020）"), {}},
        {"IdeographicSpaceBesideAStoredYearEnd",
         {Row{"NENTYO", {"CID", "SIKYUYEAR", "JGICODE"}, {QStringLiteral("51"), QStringLiteral("　2024"), QStringLiteral("00002")}}},
         "NENTYO", QStringLiteral("CID=51, SIKYUYEAR=2024, JGICODE=00002（SIKYUYEAR の 1 文字目: U+0032）"),
         QStringLiteral("CID=51, SIKYUYEAR=　2024, JGICODE=00002（SIKYUYEAR の 1 文字目: U+3000）"), {}},
    };
    const auto insert = [this](const Row& r) {
        QStringList marks;
        for (qsizetype i = 0; i < r.columns.size(); ++i)
            marks << QStringLiteral("?");
        scene.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(QLatin1String(r.table), r.columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                   r.values);
    };
    const auto remove = [this](const Row& r) {
        QStringList where;
        for (const QString& c : r.columns)
            where << c + QStringLiteral(" IS ?");
        scene.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(r.table), where.join(QStringLiteral(" AND "))), r.values);
    };
    backUpTo(target.path());
    const auto earlier = setBytes(target.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Row& r : c.added)
            insert(r);
        const QString table = QLatin1String(c.table);
        const QString logged = QStringLiteral(" 3022 バックアップファイルで同じキーになる行が含まれています%1。テーブル: %2 行: ")
                                   .arg(c.changes, table);
        const int loggedBefore = scene.logCount(logged);
        ScriptedMessages m;
        m.expect(QStringLiteral("バックアップファイルで同じキーになる行が含まれていますので、バックアップ処理を中止します。\r\n"
                                "テーブル: %1\r\n行: ")
                     .arg(table));
        chooseFolder(target.path());
        backup->cmdBackUp_Click();
        EXPECT_TRUE(m.allShown());
        ASSERT_EQ(m.shown().size(), 1);
        const QString box = m.shown().first().text;
        EXPECT_TRUE(box.endsWith(QStringLiteral("\r\n行: ") + c.first + QStringLiteral("\r\n行: ") + c.second)
                    || box.endsWith(QStringLiteral("\r\n行: ") + c.second + QStringLiteral("\r\n行: ") + c.first))
            << box.toStdString();
        EXPECT_LT(box.size(), 250);
        EXPECT_EQ(scene.logCount(logged), loggedBefore + 1);
        EXPECT_EQ(setBytes(target.path()), earlier);
        EXPECT_EQ(QDir(target.path()).entryList(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden).size(), 0);
        for (const Row& r : c.added)
            remove(r);
    }
    // Rows whose keys stay apart in the file back up, and come back in the file's form.
    insert(sikaku(QStringLiteral("〜1")));
    insert(sikaku(QStringLiteral("～2")));
    backUpTo(target.path());
    scene.exec(QStringLiteral("DELETE FROM SIKAKU WHERE CID = '51'"));
    restoreFrom(target.path());
    const QStringList restored = scene.rowsOf(QStringLiteral("SIKAKU"), QStringLiteral("51"));
    EXPECT_TRUE(restored.contains(QStringLiteral("51|～1|資格|1000"))) << restored.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(restored.contains(QStringLiteral("51|～2|資格|1000"))) << restored.join(QLatin1Char(' ')).toStdString();
}

// The log of values the code page gives back as others takes one line a backup: the characters,
// the count, the columns with their counts as far as a bounded line takes them and a count of the
// rest, and the first place; it carries the step like every other line.
TEST_F(BackupTest, ChangedTextIsLoggedInOneBoundedLineABackup)
{
    scene.exec(QStringLiteral("UPDATE JYUGYOIN SET JGINAME = ? WHERE CID = '51' AND JGICODE = '00001'"), {QStringLiteral("山田〜")});
    scene.exec(QStringLiteral("UPDATE JYUGYOIN SET JGINAME = ? WHERE CID = '51' AND JGICODE = '00002'"), {QStringLiteral("−田〜")});
    // Twelve columns of the first year-end row, in their stored order; two of them also in the
    // second row.
    const QStringList nentyo{"TKMONTH1", "TKMONTH2", "TEKIYO1", "TEKIYO2", "RESTARTDATE", "TEKIYO3",
                             "RESTARTDATE2", "HAIGUSYANAME", "HAIGUSYANAMEKN", "FAMINAME1", "FAMINAMEKN1", "FAMINAME2"};
    for (const QString& column : nentyo)
        scene.exec(QStringLiteral("UPDATE NENTYO SET %1 = '¢' WHERE CID = '51' AND JGICODE = '00001'").arg(column));
    scene.exec(QStringLiteral("UPDATE NENTYO SET TEKIYO1 = '¢', FAMINAME2 = '¢' WHERE CID = '51' AND JGICODE = '00002'"));

    const QString part = QStringLiteral("コードページ932で別の文字になる文字");
    const int before = scene.logCount(part);
    backUpTo(target.path());
    EXPECT_EQ(scene.logCount(part), before + 1);
    // The first ten columns fit the line's room for them.
    QStringList named{QStringLiteral("JYUGYOIN.JGINAME 2 件")};
    for (qsizetype i = 0; i < 9; ++i)
        named << QStringLiteral("NENTYO.%1 %2 件").arg(nentyo[i]).arg(nentyo[i] == QLatin1String("TEKIYO1") ? 2 : 1);
    EXPECT_EQ(scene.logCount(QStringLiteral(" 0 コードページ932で別の文字になる文字 (U+301C→U+FF5E, U+2212→U+FF0D, U+00A2→U+FFE0) "
                                            "を書き出しました。件数: 16 項目: %1, ほか 3 項目 4 件 最初: テーブル: JYUGYOIN 項目: JGINAME "
                                            "行: CID=51, JGICODE=00001 [publish.write_data_to_text] Step:6_0")
                                 .arg(named.join(QStringLiteral(", ")))),
              1);

    // Every text column of both year-end rows: the line stays as short.
    const common::TableDef& t = common::table(u"NENTYO");
    for (const common::ColumnDef& c : t.columns) {
        if (c.kind == common::ColumnKind::Text && std::find(t.key.begin(), t.key.end(), c.name) == t.key.end())
            scene.exec(QStringLiteral("UPDATE NENTYO SET %1 = '¢' WHERE CID = '51'").arg(c.name));
    }
    const QString log = scene.kyuyoFolder() + QStringLiteral("kyuyo.log");
    const qint64 size = QFileInfo(log).size();
    backUpTo(target.path());
    EXPECT_EQ(scene.logCount(part), before + 2);
    const QString last = scene.logLines().last();
    EXPECT_TRUE(last.contains(part)) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral(" 項目 "))) << last.toStdString();
    EXPECT_LT(last.size(), 500) << last.toStdString();
    EXPECT_LT(QFileInfo(log).size() - size, 800);
}

// The automatic backup runs at every exit, and values the code page changes stay until their
// records are saved again: 120 exits' backups of a company with such values in 150 rows and in
// every text column of its year-end records keep the ring's earlier start, end and error records,
// each backup adding one line with the step of the exit.
TEST_F(BackupTest, ManyBackupsKeepTheLogsEarlierRecords)
{
    for (int i = 0; i < 150; ++i) {
        scene.exec(QStringLiteral("INSERT INTO SIKAKU VALUES ('51', ?, ?, 1000)"),
                   {QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("資格〜%1").arg(i)});
    }
    const common::TableDef& t = common::table(u"NENTYO");
    int changed = 150;
    for (const common::ColumnDef& c : t.columns) {
        if (c.kind == common::ColumnKind::Text && std::find(t.key.begin(), t.key.end(), c.name) == t.key.end()) {
            scene.exec(QStringLiteral("UPDATE NENTYO SET %1 = '¢' WHERE CID = '51'").arg(c.name));
            changed += 2;
        }
    }
    const QString start = QStringLiteral(" 0 プログラム起動 [From_Load]");
    const QString end = QStringLiteral(" 0 プログラム終了 [Form_Unload]");
    const QString error = QStringLiteral(" 3021 カレント レコードがありません。 [MainMenu.cmdKyuyo_Click]");
    common::pbc2_LogSet(common::LogRecord{common::logTimestamp(), QStringLiteral("0"), QStringLiteral("プログラム終了"),
                                          QStringLiteral("Form_Unload"), QStringLiteral("1"), 0});
    common::LogErrorLine(3021, QStringLiteral("カレント レコードがありません。"), QStringLiteral("MainMenu.cmdKyuyo_Click"));
    for (const QString& record : {start, end, error})
        ASSERT_EQ(scene.logCount(record), 1) << record.toStdString();
    const QString folder = shell::automaticBackupFolder(QStringLiteral("山田商店"));
    ASSERT_FALSE(folder.isEmpty());
    for (int i = 0; i < 120; ++i) {
        common::logState().CurrentStep = QStringLiteral("1"); // as the exit sets it
        ASSERT_TRUE(shell::writeBackupFiles(folder, QStringLiteral("51"), shell::BackupTarget::OwnFolder));
    }
    for (const QString& record : {start, end, error})
        EXPECT_EQ(scene.logCount(record), 1) << record.toStdString();
    int lines = 0;
    for (const QString& line : scene.logLines()) {
        if (line.contains(QStringLiteral("コードページ932で別の文字になる文字"))) {
            ++lines;
            EXPECT_TRUE(line.contains(QStringLiteral("件数: %1 項目: ").arg(changed))) << line.toStdString();
            EXPECT_TRUE(line.endsWith(QStringLiteral(" 最初: テーブル: NENTYO 項目: TKMONTH1 行: CID=51, SIKYUYEAR=2024, "
                                                     "JGICODE=00001 [publish.write_data_to_text] Step:1_0"))
                        || line.endsWith(QStringLiteral(" 最初: テーブル: NENTYO 項目: TKMONTH1 行: CID=51, SIKYUYEAR=2024, "
                                                        "JGICODE=00002 [publish.write_data_to_text] Step:1_0")))
                << line.toStdString();
        }
    }
    EXPECT_EQ(lines, 120);
}

// A key is named in a refusal and in the log the way a value is: its first 20 characters (a pair
// never cut in two), line ends as blanks. A key far longer than any code would otherwise make a
// box that runs off the screen and a log line of megabytes.
TEST_F(BackupTest, KeysAreNamedCutInRefusalsAndInTheLog)
{
    struct Case {
        const char* name;
        QString code;   // JGICODE of the second employee
        QString column; // the column the refusal names
        QString message;
        QString logged;
        QString shownCode;
        QString loggedCode = {}; // the log's code page writes "?" for what it cannot hold; shownCode when empty
    };
    const QString longest(shell::kMaxBackupValueChars + 1, QChar(u'K'));
    const Case cases[] = {
        {"KeyLongerThanAnyValue", longest, QStringLiteral("JGICODE"), QStringLiteral("長すぎる値（1048577 文字）が含まれています"),
         QStringLiteral(" 7 長すぎる値 (1048577 文字) が含まれています。"), QString(20, QChar(u'K')) + QStringLiteral("…")},
        {"LineEndsInAKey", QStringLiteral("0\r\n2"), QStringLiteral("KIHONKYU"),
         QStringLiteral("数値として書き出せない値「abc」が含まれています"), QStringLiteral(" 6 数値として書き出せない値 (abc) が含まれています。"),
         QStringLiteral("0  2")},
        {"PairAtTheCut", QString(19, QChar(u'x')) + QStringLiteral("𠮷yy"), QStringLiteral("KIHONKYU"),
         QStringLiteral("数値として書き出せない値「abc」が含まれています"), QStringLiteral(" 6 数値として書き出せない値 (abc) が含まれています。"),
         QString(19, QChar(u'x')) + QStringLiteral("𠮷…"), QString(19, QChar(u'x')) + QStringLiteral("?…")},
    };
    backUpTo(target.path());
    const auto earlier = setBytes(target.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.exec(QStringLiteral("UPDATE JYUGYOIN SET JGICODE = ?, KIHONKYU = ? WHERE CID = '51' AND JGINAME LIKE '%00002'"),
                   {c.code, c.column == QLatin1String("KIHONKYU") ? QVariant(QStringLiteral("abc")) : QVariant(250000.0)});
        const QString logged = c.logged + QStringLiteral("テーブル: JYUGYOIN 行: CID=51, JGICODE=%1 項目: %2 [publish.write_data_to_text]")
                                              .arg(c.loggedCode.isEmpty() ? c.shownCode : c.loggedCode, c.column);
        const int loggedBefore = scene.logCount(logged);
        const qint64 logSize = QFileInfo(scene.kyuyoFolder() + QStringLiteral("kyuyo.log")).size();
        ScriptedMessages m;
        m.expect(c.message + QStringLiteral("ので、バックアップ処理を中止します。\r\nテーブル: JYUGYOIN\r\n行: CID=51, JGICODE=%1\r\n項目: %2")
                                 .arg(c.shownCode, c.column));
        chooseFolder(target.path());
        backup->cmdBackUp_Click();
        EXPECT_TRUE(m.allShown());
        EXPECT_EQ(m.shown().size(), 1);
        EXPECT_EQ(scene.logCount(logged), loggedBefore + 1);
        EXPECT_LT(QFileInfo(scene.kyuyoFolder() + QStringLiteral("kyuyo.log")).size() - logSize, 400);
        EXPECT_EQ(setBytes(target.path()), earlier);
    }
}

// Long keys of values the code page changes: the log grows by one short line, however long and
// many the keys.
TEST_F(BackupTest, LongKeysOfChangedValuesKeepTheLogSmall)
{
    for (int i = 0; i < 30; ++i) {
        scene.exec(QStringLiteral("INSERT INTO SONOTA VALUES ('51', '00001', ?, ?, 100, '1')"),
                   {QString(100'000, QChar(u'〜')) + QString::number(i), QStringLiteral("手当〜")});
    }
    const QString log = scene.kyuyoFolder() + QStringLiteral("kyuyo.log");
    const qint64 before = QFileInfo(log).size();
    backUpTo(target.path());
    EXPECT_LT(QFileInfo(log).size() - before, 400);
    EXPECT_EQ(scene.logCount(QStringLiteral("件数: 60 項目: SONOTA.SNTCODE 30 件, SONOTA.SNTNAME 30 件 最初: テーブル: SONOTA "
                                            "項目: SNTCODE 行: CID=51, JGICODE=00001, SNTCODE=")
                             + QString(20, QChar(u'～')) + QStringLiteral("… [")),
              1);
}

// A restore holds one row's fields until the row is complete, so a backup writes no value longer
// than kMaxBackupValueChars and no row whose fields pass kMaxBackupRowChars together. Beyond
// either, the backup stops before the earlier set is touched and names the table, the row and the
// column to shorten (the row's longest); at both limits, the row comes back unchanged.
TEST_F(BackupTest, ValueOrRowLongerThanARestoreHoldsStopsTheBackup)
{
    const QString update = QStringLiteral("UPDATE JYUGYOIN SET JGINAME = ?, ADD1 = ? WHERE CID = '51' AND JGICODE = '00002'");
    // What the row's other fields write, so that the two long ones can end exactly on the limit.
    scene.exec(update, {QString(), QString()});
    qsizetype others = 0;
    {
        auto rs = common::db().query(QStringLiteral("SELECT * FROM JYUGYOIN WHERE CID = '51' AND JGICODE = '00002'"));
        ASSERT_TRUE(rs && rs->next());
        for (int i = 0; i < rs->fieldCount(); ++i)
            others += shell::backupValueText(rs->value(i)).size();
    }
    ASSERT_GT(others, 0);
    const qsizetype longest = shell::kMaxBackupValueChars;
    const qsizetype rest = shell::kMaxBackupRowChars - longest - others; // ADD1 at the row's limit
    ASSERT_GT(rest, 0);
    ASSERT_LE(rest, longest);
    const QString row = QStringLiteral("CID=51, JGICODE=00002");
    struct Case {
        const char* name;
        qsizetype nameChars;
        qsizetype addressChars;
        QString message; // empty: the backup succeeds
        QString logged;
        const char* column;
    };
    const Case cases[] = {
        {"ValueBeyondTheLongest", longest + 1, 0, QStringLiteral("長すぎる値（1048577 文字）"),
         QStringLiteral("長すぎる値 (1048577 文字) が含まれています。"), "JGINAME"},
        {"RowBeyondItsLimit", longest, rest + 1, QStringLiteral("長すぎる行（項目の合計が 2097152 文字を超えています）"),
         QStringLiteral("長すぎる行 (項目の合計が 2097152 文字を超えています) が含まれています。"), "JGINAME"},
        {"BothAtTheirLimits", longest, rest, {}, {}, nullptr},
    };
    backUpTo(target.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.exec(update, {QString(c.nameChars, QChar(u'名')), QString(c.addressChars, QChar(u'a'))});
        if (c.message.isEmpty()) {
            const auto before = snapshot(QStringLiteral("51"));
            backUpTo(target.path());
            scene.exec(update, {QString(), QString()});
            restoreFrom(target.path());
            EXPECT_EQ(snapshot(QStringLiteral("51")), before);
            continue;
        }
        const QByteArray earlier = readBytes(target.path() + QLatin1Char('/') + fileName(3));
        const QString logged = QStringLiteral(" 7 %1テーブル: JYUGYOIN 行: %2 項目: %3 [publish.write_data_to_text]")
                                   .arg(c.logged, row, QLatin1String(c.column));
        const int loggedBefore = scene.logCount(logged);
        ScriptedMessages m;
        m.expect(QStringLiteral("%1が含まれていますので、バックアップ処理を中止します。\r\nテーブル: JYUGYOIN\r\n行: %2\r\n項目: %3")
                     .arg(c.message, row, QLatin1String(c.column)));
        chooseFolder(target.path());
        backup->cmdBackUp_Click();
        EXPECT_TRUE(m.allShown());
        EXPECT_EQ(m.shown().size(), 1);
        EXPECT_EQ(scene.logCount(logged), loggedBefore + 1);
        EXPECT_EQ(readBytes(target.path() + QLatin1Char('/') + fileName(3)), earlier);
    }
}

TEST_F(BackupTest, TamperedBackupListNeverChoosesAnotherTable)
{
    scene.exec(QStringLiteral("UPDATE BACKUP SET KEISIKI = 'BASIC' WHERE SEQNO = 2"));
    ScriptedMessages m;
    m.expect(QStringLiteral("ログファイルを確認してください"));
    chooseFolder(target.path());
    backup->cmdBackUp_Click();
    EXPECT_TRUE(m.allShown());
    EXPECT_EQ(scene.logCount(QStringLiteral("BACKUP テーブルの内容が正しくありません (SEQNO 2)")), 1);
    EXPECT_TRUE(QDir(target.path()).isEmpty());
}

TEST_F(BackupTest, AutomaticBackupFolderStaysUnderData)
{
    common::CompanyDirectory::instance().rename(QStringLiteral("51"), QStringLiteral("../../evil"));
    // Back at the main menu, as at the exit.
    backup->close();
    platform::existingWindow(QStringLiteral("InOutMenu"))->close();
    QApplication::processEvents();
    ASSERT_TRUE(menu->isVisible());
    ScriptedMessages none;
    ASSERT_TRUE(shell::RunBackUp::BackUpData(menu, QString()));
    const QString folder = scene.kyuyoFolder() + QStringLiteral("Data/") + QStringLiteral("___.._evil");
    EXPECT_TRUE(QFileInfo::exists(folder + QLatin1Char('/') + fileName(1)));
    EXPECT_EQ(QFile::permissions(folder) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    EXPECT_FALSE(QFileInfo::exists(scene.dataHome() + QStringLiteral("/Ardo/evil")));
}

// A backup killed before its files are moved leaves its staging folder, full of personal data.
// The next backup into the same place removes it; a folder of that name holding anything else is
// not the program's and stays.
TEST_F(BackupTest, NextBackupRemovesStagingFoldersOfInterruptedOnes)
{
    auto leaveStaging = [](const QString& parent, const QString& name, const QString& file) {
        ASSERT_TRUE(QDir(parent).mkpath(name));
        writeBytes(parent + QLatin1Char('/') + name + QLatin1Char('/') + file, "\"51\",\"個人データ\"\r\n");
    };
    leaveStaging(target.path(), QStringLiteral(".kyuyo_backup_a1B2c3"), fileName(3));
    leaveStaging(target.path(), QStringLiteral(".kyuyo_backup_notours"), QStringLiteral("memo.doc"));
    const QString data = scene.kyuyoFolder() + QStringLiteral("Data");
    leaveStaging(data, QStringLiteral(".kyuyo_backup_x9Y8z7"), fileName(1));
    leaveStaging(data, QStringLiteral(".kyuyo_backup_x9Y8z7.old"), QStringLiteral("T_SET.sha256"));

    backUpTo(target.path());
    EXPECT_EQ(QDir(target.path()).entryList(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral(".kyuyo_backup_notours")});

    backup->close();
    platform::existingWindow(QStringLiteral("InOutMenu"))->close();
    QApplication::processEvents();
    ScriptedMessages none;
    ASSERT_TRUE(shell::RunBackUp::BackUpData(menu, QString()));
    EXPECT_EQ(QDir(data).entryList(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("山田商店")});
}

TEST_F(BackupTest, CompactionReplacesTheFileAndKeepsWorking)
{
    const auto before = snapshot(QStringLiteral("51"));
    // A database an earlier version left readable by others: the compacted one is not.
    QFile::setPermissions(scene.databasePath(), QFile::permissions(scene.databasePath()) | QFileDevice::ReadOther);
    ScriptedMessages m;
    m.expect(QStringLiteral("DB最適化処理を行ないます。\r\nまず、データのパックアップを取ってください。\r\nデータのバックアップは取りましたか？"),
             platform::MsgAnswer::Yes);
    m.expect(QStringLiteral("DB最適化処理が正しく終了しました。"));
    backup->cmdCompact_Click();
    EXPECT_TRUE(m.allShown());
    EXPECT_EQ(m.shown().at(0).icon, platform::MsgIcon::Question);
    EXPECT_TRUE(common::db().isOpen());
    EXPECT_EQ(common::db().filePath(), scene.databasePath());
    EXPECT_FALSE(QFileInfo::exists(scene.kyuyoFolder() + QStringLiteral("bak_Kyuyo.mdb")));
    EXPECT_EQ(snapshot(QStringLiteral("51")), before);
    EXPECT_TRUE(QFileInfo::exists(scene.kyuyoFolder() + QStringLiteral("kyuyo.log")));
    EXPECT_EQ(QFile::permissions(scene.databasePath()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

TEST_F(BackupTest, CompactionAnsweredNoChangesNothing)
{
    ScriptedMessages m;
    m.expect(QStringLiteral("DB最適化処理を行ないます。"), platform::MsgAnswer::No);
    const QDateTime modified = QFileInfo(scene.databasePath()).lastModified();
    backup->cmdCompact_Click();
    EXPECT_TRUE(m.allShown());
    EXPECT_EQ(m.shown().size(), 1);
    EXPECT_TRUE(common::db().isOpen());
    EXPECT_EQ(QFileInfo(scene.databasePath()).lastModified(), modified);
}

TEST_F(BackupTest, FailedCompactionLeavesTheProgramWorkingOnTheIntactFile)
{
    const auto before = snapshot(QStringLiteral("51"));
    // The copy's place is taken by a folder that cannot be cleared.
    QDir().mkpath(scene.kyuyoFolder() + QStringLiteral("bak_Kyuyo.mdb/inside"));
    ScriptedMessages m;
    m.expect(QStringLiteral("DB最適化処理を行ないます。"), platform::MsgAnswer::Yes);
    m.expect(QStringLiteral("DBの圧縮中にエラーが発生しました(CompactDB)。"));
    backup->cmdCompact_Click();
    EXPECT_TRUE(m.allShown());
    EXPECT_EQ(m.shown().at(1).title, QStringLiteral("エラー"));
    ASSERT_TRUE(common::db().isOpen());
    EXPECT_EQ(snapshot(QStringLiteral("51")), before);
    // And the program goes on: a backup still works.
    backUpTo(target.path());
}

TEST_F(BackupTest, CopyLeftByAnInterruptedCompactionDoesNotBlockTheNext)
{
    writeBytes(scene.kyuyoFolder() + QStringLiteral("bak_Kyuyo.mdb"), "left over");
    ScriptedMessages m;
    m.expect(QStringLiteral("DB最適化処理を行ないます。"), platform::MsgAnswer::Yes);
    m.expect(QStringLiteral("DB最適化処理が正しく終了しました。"));
    backup->cmdCompact_Click();
    EXPECT_TRUE(m.allShown());
    EXPECT_FALSE(QFileInfo::exists(scene.kyuyoFolder() + QStringLiteral("bak_Kyuyo.mdb")));
}

// The backup window sees every key first: Enter moves on from a button instead of pressing it.
TEST_F(BackupTest, EnterMovesOnFromTheButtons)
{
    ScriptedMessages none;
    bool chooserOpened = false;
    shell_testing::onNextModal([&chooserOpened](QWidget* w) {
        chooserOpened = true;
        qobject_cast<shell::FileDialog*>(w)->cmdCancle_Click();
    });
    auto* first = backup->findChild<QPushButton*>(QStringLiteral("cmdBackUp"));
    backup->activateWindow();
    QApplication::setActiveWindow(backup);
    first->setFocus(Qt::TabFocusReason);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(first, &enter);
    QApplication::processEvents();
    EXPECT_FALSE(chooserOpened);
    EXPECT_EQ(QApplication::focusWidget(), backup->findChild<QPushButton*>(QStringLiteral("cmdLoalBack")));
}

// The help button is a small square, not half the window wide, and the reminder keeps to its
// line without wrapping inside a word.
TEST_F(BackupTest, HelpButtonIsASmallSquareAndTheReminderFitsItsLine)
{
    QApplication::processEvents();
    auto* help = backup->findChild<QPushButton*>(QStringLiteral("cmdQuestion"));
    EXPECT_LE(help->width(), help->height() + 2);
    EXPECT_LT(help->width(), backup->width() / 8);
    auto* reminder = backup->findChild<QLabel*>(QStringLiteral("lblReadMe"));
    const QString firstLine = reminder->text().section(QStringLiteral("\r\n"), 0, 0);
    EXPECT_LE(reminder->fontMetrics().horizontalAdvance(firstLine), reminder->contentsRect().width() - 2 * reminder->margin());
}

TEST_F(BackupTest, BackButtonReturnsToTheInputOutputMenu)
{
    backup->findChild<QPushButton*>(QStringLiteral("cmdBack"))->click();
    QApplication::processEvents();
    EXPECT_EQ(platform::existingWindow(QStringLiteral("runBackUp")), nullptr);
    EXPECT_TRUE(platform::existingWindow(QStringLiteral("InOutMenu"))->isVisible());
}

} // namespace

// The box offers Retry and Cancel.
TEST(FolderChooser, UnreadableDriveOffersRetryUntilCancelledAndGoesBack)
{
    QTemporaryDir root;
    shell::FileDialog chooser;
    chooser.setFolder(root.path());
    auto* drives = chooser.findChild<QComboBox*>(QStringLiteral("DriveList"));
    ASSERT_NE(drives, nullptr);
    const QString previousDrive = drives->currentText();
    drives->addItem(root.filePath(QStringLiteral("not-mounted")));
    const int missing = drives->count() - 1;
    ScriptedMessages m;
    m.expect(QStringLiteral("選択されたドライブにアクセスすることができません。"), platform::MsgAnswer::Retry);
    m.expect(QStringLiteral("選択されたドライブにアクセスすることができません。"), platform::MsgAnswer::Cancel);
    drives->setCurrentIndex(missing);
    Q_EMIT drives->activated(missing);
    EXPECT_TRUE(m.allShown());
    ASSERT_EQ(m.shown().size(), 2);
    EXPECT_EQ(m.shown().at(0).buttons, platform::MsgButtons::RetryCancel);
    EXPECT_EQ(m.shown().at(0).icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(m.shown().at(0).title, common::kProductName);
    EXPECT_EQ(QDir(chooser.folderPath()).absolutePath(), QDir(root.path()).absolutePath());
    EXPECT_EQ(drives->currentText(), previousDrive);
}

// The chooser sees every key first: Enter moves the focus on, from its buttons as well.
TEST(FolderChooser, EnterMovesOnFromTheButtons)
{
    shell::FileDialog chooser;
    chooser.show();
    chooser.activateWindow();
    QApplication::setActiveWindow(&chooser);
    auto* ok = chooser.findChild<QPushButton*>(QStringLiteral("cmdOk"));
    ok->setFocus(Qt::TabFocusReason);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(ok, &enter);
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_TRUE(chooser.Result.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), chooser.findChild<QPushButton*>(QStringLiteral("cmdCancle")));
    chooser.hide();
}

TEST(FolderChooser, TheFolderMovedToWithTheKeyboardIsTheOneOkTakes)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("first"));
    QDir(root.path()).mkpath(QStringLiteral("second"));
    shell::FileDialog chooser;
    chooser.setFolder(root.filePath(QStringLiteral("first")));
    auto* dirs = chooser.findChild<QAbstractItemView*>(QStringLiteral("DirList"));
    ASSERT_NE(dirs, nullptr);
    auto* model = qobject_cast<QFileSystemModel*>(dirs->model());
    ASSERT_NE(model, nullptr);
    // What the arrow keys do: the cursor moves to another folder without a click.
    dirs->selectionModel()->setCurrentIndex(model->index(root.filePath(QStringLiteral("second"))),
                                            QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(QDir(chooser.folderPath()).absolutePath(), QDir(root.filePath(QStringLiteral("second"))).absolutePath());
}
