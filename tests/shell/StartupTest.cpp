// The start-up road of the main menu with a temporary data location, and the shutdown.
#include "ShellScene.h"

#include "support/ScriptedMessages.h"

#include "shell/DataSourceDialog.h"
#include "shell/DataSourceRegistry.h"
#include "shell/MainMenu.h"
#include "shell/ShellSettings.h"

#include "common/Log.h"
#include "common/SharedState.h"
#include "platform/Database.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <gtest/gtest.h>

#include <sys/stat.h>

using shell_testing::ShellScene;
using testing_support::ScriptedMessages;

namespace {

// findChild searches the whole widget tree by object name and gives null when nothing matches. The
// callers use the result straight away, so renaming a button in the menu crashes these tests
// instead of failing an expectation.
QPushButton* button(QWidget* w, const char* name)
{
    return w->findChild<QPushButton*>(QString::fromLatin1(name));
}

// The list's rows are expected in company code order, so a row number can stand for a code: with
// the template's companies, row 0 is 01 and row 2 is 03.
QComboBox* companyList(QWidget* w)
{
    return w->findChild<QComboBox*>(QStringLiteral("cmbKaisya"));
}

// Makes the data folder and its database ourselves, as an earlier run left them.
void prepareEarlierRun(const ShellScene& scene, const QString& templatePath)
{
    // The folder has to come first: QFile::copy makes no missing folders, and it does not
    // overwrite a file that is already there.
    QDir().mkpath(scene.kyuyoFolder());
    QFile::copy(templatePath, scene.databasePath());
}

// applicationDirPath needs a living application object, so call this from a test body and not from
// a static initialiser.
QString templatePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Kyuyo.mdb");
}

TEST(Startup, FirstRunMakesFoldersCopiesTemplateAndRegistersSilently)
{
    ShellScene scene;
    ScriptedMessages none;
    // The flag begins at the opposite of the expected result, here and in the failure tests, so a
    // start that never sets it cannot pass by chance.
    bool started = false;
    shell::MainMenu* menu = scene.start(&started);
    ASSERT_TRUE(started);
    EXPECT_TRUE(QFileInfo(scene.databasePath()).isFile());
    // The comparison is on the exact text, so DataFolder must keep its closing slash; paths such
    // as the log's are made by appending a file name directly.
    EXPECT_EQ(common::shared().DataFolder, scene.kyuyoFolder());
    EXPECT_EQ(common::shared().ExitState, 0);
    EXPECT_TRUE(common::db().isOpen());
    // The first attempt failed on the unregistered data source; the silent registration fixed it.
    const auto attributes = shell::dataSourceAttributes(QStringLiteral("Ardo Kyuyo"));
    EXPECT_EQ(attributes.value(QStringLiteral("DBQ")), scene.databasePath());
    EXPECT_EQ(attributes.value(QStringLiteral("UID")), QStringLiteral("Ardo"));
    // The database password never reaches the registry.
    QFile reg(shell::dataSourceRegistryPath());
    // An assertion and not an expectation: a file that failed to open would read as empty, and the
    // check for absent text would then pass without proving anything.
    ASSERT_TRUE(reg.open(QIODevice::ReadOnly));
    EXPECT_FALSE(reg.readAll().contains("Qvxa20570413"));
    // Exactly one start record, although opening the database took two attempts.
    EXPECT_EQ(scene.logCount(QStringLiteral("プログラム起動 [From_Load] Step:3_0")), 1);
    // The template's presets: the first in code order is current.
    EXPECT_EQ(common::shared().CurrentCid, QStringLiteral("01"));
    EXPECT_EQ(companyList(menu)->count(), 3);
    // The name in the shared state and the one on screen must agree, because the backup folder is
    // named after the shared one.
    EXPECT_EQ(common::shared().CompanyName, companyList(menu)->currentText());
    EXPECT_EQ(menu->findChild<QLabel*>(QStringLiteral("lblReadMe"))->text(), shell::MainMenu::readMeText());
    EXPECT_TRUE(none.shown().isEmpty());
}

// True when any group or other bit is set, write and execute included, whatever the name says:
// 0640 gives true through its group read bit, 0600 gives false.
bool readableByOthers(const QString& path)
{
    return (QFile::permissions(path)
            & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
               | QFileDevice::WriteOther | QFileDevice::ExeOther))
        != QFileDevice::Permissions();
}

// The data folder holds the payroll and the log that names people: whatever the process's usual
// file-creation mask, nothing in it is open to other users, from its creation on.
TEST(Startup, DataFolderAndEverythingInItAreTheOwnersAlone)
{
    // With this mask a file asked for as 0666 becomes 0644 and a folder asked for as 0777 becomes
    // 0755. The program must therefore narrow the rights itself; a strict mask in the tester's own
    // shell would hide a failure to do so.
    const mode_t saved = ::umask(022);
    ShellScene scene;
    ScriptedMessages none;
    ASSERT_NE(scene.start(), nullptr);
    const QString kyuyo = scene.kyuyoFolder();
    for (const QString& path : {scene.dataHome() + QStringLiteral("/Ardo"), kyuyo, scene.databasePath(),
                                kyuyo + QStringLiteral("kyuyo.log"), kyuyo + QStringLiteral("kyuyo.lock")}) {
        // Existence is asserted first, so that a path that was never made cannot count as closed
        // to others.
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_FALSE(readableByOthers(path)) << path.toStdString();
    }
    ::umask(saved);
}

// A data folder and a log that an earlier version left readable by others are closed.
TEST(Startup, EarlierOpenDataFolderAndLogAreClosed)
{
    ShellScene scene;
    // The folder has to exist before the start, so that this covers tightening what is already
    // there and not the rights given at creation.
    scene.prepareDatabase();
    const QString log = scene.kyuyoFolder() + QStringLiteral("kyuyo.log");
    QFile f(log);
    // Opening for writing creates an empty log, which gives the chmod below a file to work on.
    // chmod sets the exact mode, so the process's mask plays no part here.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ::chmod(QFile::encodeName(scene.kyuyoFolder()).constData(), 0755);
    ::chmod(QFile::encodeName(log).constData(), 0644);
    ScriptedMessages none;
    ASSERT_NE(scene.start(), nullptr);
    EXPECT_FALSE(readableByOthers(scene.kyuyoFolder()));
    EXPECT_FALSE(readableByOthers(log));
}

TEST(Startup, SettingsNameTheDataSourceAndTheProductPage)
{
    ShellScene scene;
    QDir().mkpath(scene.configHome() + QStringLiteral("/Ardo"));
    {
        // The inner block matters: QSettings writes its values out at the latest when it is
        // destroyed, so the file is complete before the start reads it.
        QSettings settings(scene.configHome() + QStringLiteral("/Ardo/Kyuyo.conf"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Database/DataSource"), QStringLiteral("Ardo Kyuyo Test"));
        settings.setValue(QStringLiteral("Database/Password"), QStringLiteral("S3cret-Value"));
        settings.setValue(QStringLiteral("Product/HomePage"), QStringLiteral("https://example.org/kyuyo"));
    }
    ScriptedMessages none;
    bool started = false;
    shell::MainMenu* menu = scene.start(&started);
    ASSERT_TRUE(started);
    // The configured name takes the place of the default one: the registration appears under it,
    // and the next check finds none under the usual name.
    EXPECT_EQ(shell::dataSourceAttributes(QStringLiteral("Ardo Kyuyo Test")).value(QStringLiteral("DBQ")),
              scene.databasePath());
    EXPECT_TRUE(shell::dataSourceAttributes(QStringLiteral("Ardo Kyuyo")).isEmpty());
    // Shows that the configured password was really taken up. Without this, its absence from the
    // registry and the log below would prove little.
    EXPECT_TRUE(shell::connectionString().contains(QStringLiteral("Password=S3cret-Value;")));
    EXPECT_TRUE(menu->findChild<QLabel*>(QStringLiteral("lblHomePageLink"))->text().contains(QStringLiteral("https://example.org/kyuyo")));
    // The database password stays out of the registry and the log.
    QFile reg(shell::dataSourceRegistryPath());
    ASSERT_TRUE(reg.open(QIODevice::ReadOnly));
    EXPECT_FALSE(reg.readAll().contains("S3cret-Value"));
    EXPECT_FALSE(scene.logLines().join(QString()).contains(QStringLiteral("S3cret-Value")));
}

TEST(Startup, SecondRunCopiesNothing)
{
    ShellScene scene;
    prepareEarlierRun(scene, templatePath());
    {
        // A connection of the test's own, apart from the program's. Its block ends before the
        // start, so the two do not overlap.
        platform::DbConnection direct;
        ASSERT_TRUE(direct.open(scene.databasePath()));
        // The changed name serves as a marker: copying the template over the database again would
        // bring back the template's name for company 02.
        ASSERT_TRUE(direct.execute(QStringLiteral("UPDATE COMPANY SET COMPANY = ? WHERE CID = '02'"), {QStringLiteral("変更済み")}));
    }
    ScriptedMessages none;
    bool started = false;
    scene.start(&started);
    ASSERT_TRUE(started);
    EXPECT_EQ(common::CompanyDirectory::instance().nameOf(QStringLiteral("02")), QStringLiteral("変更済み"));
}

// Whether the template is copied depends on the Kyuyo folder, not on Ardo or the database file.
// Here Kyuyo is missing, so the copy is made; the next test has the folder without the database
// and expects no copy.
TEST(Startup, ArdoWithoutKyuyoMakesOnlyKyuyoAndCopies)
{
    ShellScene scene;
    QDir().mkpath(scene.dataHome() + QStringLiteral("/Ardo"));
    QFile marker(scene.dataHome() + QStringLiteral("/Ardo/other.txt"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    ScriptedMessages none;
    bool started = false;
    scene.start(&started);
    ASSERT_TRUE(started);
    EXPECT_TRUE(QFileInfo(scene.databasePath()).isFile());
    EXPECT_TRUE(QFileInfo::exists(scene.dataHome() + QStringLiteral("/Ardo/other.txt")));
}

TEST(Startup, RemovedDatabaseEndsWithDbOpenErrorAfterBothRegistrations)
{
    ShellScene scene;
    QDir().mkpath(scene.kyuyoFolder()); // both folders, no database: nothing is copied
    ScriptedMessages m;
    m.expect(QStringLiteral("データベースのオープン中にエラーが発生したので"));
    m.expect(QStringLiteral("エラーが発生しました。ログファイルを確認してください。"));
    bool dialogShown = false;
    // This must be set up before the start, because the dialog runs inside start(), which does not
    // return until the dialog is closed. Capturing locals by reference works for the same reason.
    shell_testing::onNextModal([&](QWidget* w) {
        auto* dialog = qobject_cast<shell::DataSourceDialog*>(w);
        // Inside a lambda the assertion leaves just the lambda, not the test. The flag is set
        // after it, so a dialog of another type also fails the dialogShown check below.
        ASSERT_NE(dialog, nullptr);
        dialogShown = true;
        EXPECT_EQ(dialog->databasePath(), scene.databasePath());
        dialog->accept(); // the user confirms; the file is still missing
    });
    bool started = true;
    scene.start(&started);
    EXPECT_FALSE(started);
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(m.allShown());
    EXPECT_EQ(m.shown().at(0).title, QStringLiteral("DB Openエラー"));
    EXPECT_FALSE(QFileInfo::exists(scene.databasePath()));
    EXPECT_EQ(common::shared().ExitState, 1);
    // Two messages are shown, but the program end is recorded once.
    EXPECT_EQ(scene.endCount(), 1);
    EXPECT_EQ(scene.logCount(QStringLiteral("[MainMenu.Form_load]")), 1);
    EXPECT_EQ(scene.logCount(QStringLiteral("プログラム終了")), 1);
    // Data is where the shutdown puts its backup. A start that failed must not create it.
    EXPECT_FALSE(QFileInfo::exists(scene.kyuyoFolder() + QStringLiteral("Data")));
}

// Cancelling leads to the same two messages and the single end as confirming a path that does not
// work.
TEST(Startup, CancelledRegistrationDialogFailsAtOnce)
{
    ShellScene scene;
    QDir().mkpath(scene.kyuyoFolder());
    ScriptedMessages m;
    m.expect(QStringLiteral("データベースのオープン中にエラーが発生したので"));
    m.expect(QStringLiteral("ログファイルを確認してください"));
    shell_testing::onNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    bool started = true;
    scene.start(&started);
    EXPECT_FALSE(started);
    EXPECT_TRUE(m.allShown());
    EXPECT_EQ(scene.endCount(), 1);
}

TEST(Startup, DialogCanLeadToAnotherDatabaseFile)
{
    ShellScene scene;
    QDir().mkpath(scene.kyuyoFolder());
    // The file lies outside the Kyuyo folder. Making that folder first also made the data location
    // that this copy needs. As the folder exists, no template is copied, so the usual path stays
    // empty and the chosen file is the one that can be opened.
    const QString elsewhere = scene.dataHome() + QStringLiteral("/moved.mdb");
    ASSERT_TRUE(QFile::copy(templatePath(), elsewhere));
    ScriptedMessages none;
    shell_testing::onNextModal([&](QWidget* w) {
        auto* dialog = qobject_cast<shell::DataSourceDialog*>(w);
        dialog->setDatabasePath(elsewhere);
        dialog->accept();
    });
    bool started = false;
    scene.start(&started);
    EXPECT_TRUE(started);
    EXPECT_EQ(common::db().filePath(), elsewhere);
}

TEST(Startup, SecondInstanceIsRefusedWithStartAndEndRecords)
{
    ShellScene scene;
    prepareEarlierRun(scene, templatePath());
    // The test plays the first instance: it holds the lock file that the program uses, and keeps
    // it until the object is destroyed at the end of the test.
    QLockFile running(scene.kyuyoFolder() + QStringLiteral("kyuyo.lock"));
    // A timeout of 0 means one attempt without waiting.
    ASSERT_TRUE(running.tryLock(0));
    ScriptedMessages m;
    m.expect(QStringLiteral("このアプリケーションはすでに開かれています。"));
    bool started = true;
    scene.start(&started);
    EXPECT_FALSE(started);
    EXPECT_TRUE(m.allShown());
    EXPECT_EQ(m.shown().at(0).title, common::kProductName);
    // The exit states these tests fix: 0 for a normal run, 1 when the data folder or the database
    // cannot be had, 2 when the company data refuses the start, 3 for a second instance.
    EXPECT_EQ(common::shared().ExitState, 3);
    EXPECT_EQ(scene.endCode(), 3);
    EXPECT_FALSE(common::db().isOpen()) << "refused before the database is touched";
    EXPECT_EQ(scene.logCount(QStringLiteral("プログラム起動")), 1);
    EXPECT_EQ(scene.logCount(QStringLiteral("プログラム終了")), 1);
    EXPECT_FALSE(QFileInfo::exists(scene.kyuyoFolder() + QStringLiteral("Data")));
}

TEST(Startup, LockLeftByAKilledProcessDoesNotBlock)
{
    ShellScene scene;
    prepareEarlierRun(scene, templatePath());
    // What QLockFile leaves behind when its process is killed: a process id that no longer runs.
    QFile lock(scene.kyuyoFolder() + QStringLiteral("kyuyo.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The three lines are process id, program name and host name. The host must be this machine's:
    // QLockFile can judge whether a process still runs on its own host, while for another host it
    // has just the file's age to go by.
    lock.write("999999\n" + QCoreApplication::applicationName().toUtf8() + "\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    // Closing writes the buffered text out, so the start finds the full contents and not an empty
    // lock file.
    lock.close();
    ScriptedMessages none;
    bool started = false;
    scene.start(&started);
    EXPECT_TRUE(started);
}

TEST(Startup, DataFolderFailureEndsWithStartingErrorAndNoLog)
{
    ShellScene scene;
    // The data location is a file, so no folder can be made in it.
    QFile blocker(scene.dataHome());
    // A plain file now occupies the path of the data location, so making Ardo beneath it must
    // fail.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ScriptedMessages m;
    m.expect(QStringLiteral("システム起動中にエラーが発生したので、システムを立ち上げることができませんでした。"));
    bool started = true;
    // With no data folder there is no place for the log. The program must skip logging here, since
    // a failed log write would end in the LogFailureEnded exception.
    EXPECT_NO_THROW(scene.start(&started)); // no log-failure ending either
    EXPECT_FALSE(started);
    EXPECT_TRUE(m.allShown());
    // One message, where a failed database open shows two: there is no log file to refer the user
    // to.
    EXPECT_EQ(m.shown().size(), 1);
    EXPECT_EQ(m.shown().at(0).title, QStringLiteral("Startingエラー"));
    EXPECT_EQ(common::shared().ExitState, 1);
    EXPECT_FALSE(common::db().isOpen()) << "the template beside the program is never opened";
    EXPECT_FALSE(QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/kyuyo.log")));
    EXPECT_EQ(scene.endCount(), 1);
}

TEST(Startup, BlankBasicCidTakesTheFirstCompanyAndSetOneIsKept)
{
    {
        ShellScene scene;
        ScriptedMessages none;
        scene.start();
        EXPECT_EQ(common::shared().CurrentCid, QStringLiteral("01"));
        // Start-up itself writes nothing to BASIC.
        EXPECT_EQ(scene.scalar(QStringLiteral("SELECT CID FROM BASIC")).toString(), QString());
    }
    {
        // A new scene brings a fresh data location, so nothing from the first start can decide
        // which company is chosen here.
        ShellScene scene;
        prepareEarlierRun(scene, templatePath());
        {
            platform::DbConnection direct;
            ASSERT_TRUE(direct.open(scene.databasePath()));
            ASSERT_TRUE(direct.execute(QStringLiteral("UPDATE BASIC SET CID = '03'")));
        }
        ScriptedMessages none;
        shell::MainMenu* menu = scene.start();
        EXPECT_EQ(common::shared().CurrentCid, QStringLiteral("03"));
        // Rows count from 0, so 01, 02 and 03 are at 0, 1 and 2. A selection left at the default
        // would show 0.
        EXPECT_EQ(companyList(menu)->currentIndex(), 2);
        EXPECT_EQ(common::shared().CompanyName, QStringLiteral("建設の事業"));
        EXPECT_EQ(platform::existingWindow(QStringLiteral("InpKaisyaJoho")), nullptr) << "no switch at start-up";
    }
}

// An empty company table is a valid state and the start succeeds; the buttons that need a company
// are disabled instead.
TEST(Startup, NoCompanyAtAllLeavesOnlyTheNewCompanyButton)
{
    ShellScene scene;
    prepareEarlierRun(scene, templatePath());
    {
        platform::DbConnection direct;
        ASSERT_TRUE(direct.open(scene.databasePath()));
        ASSERT_TRUE(direct.execute(QStringLiteral("DELETE FROM COMPANY")));
    }
    ScriptedMessages none;
    bool started = false;
    shell::MainMenu* menu = scene.start(&started);
    ASSERT_TRUE(started);
    EXPECT_EQ(common::shared().CurrentCid, common::kNoCompany);
    EXPECT_EQ(companyList(menu)->count(), 0);
    EXPECT_TRUE(button(menu, "cmdNewKaisyaJoho")->isEnabled());
    EXPECT_FALSE(button(menu, "cmdSyokiSet")->isEnabled());
    EXPECT_FALSE(button(menu, "cmdInOutsyori")->isEnabled());
    EXPECT_FALSE(button(menu, "cmdKyuyo")->isEnabled());
    EXPECT_TRUE(button(menu, "cmdEnd")->isEnabled());
}

// A missing BASIC row is not the same as a blank CID: a blank one falls back to the first company,
// while a missing row stops the start with exit state 2.
TEST(Startup, BasicWithoutRowsRefusesTheStart)
{
    ShellScene scene;
    prepareEarlierRun(scene, templatePath());
    {
        platform::DbConnection direct;
        ASSERT_TRUE(direct.open(scene.databasePath()));
        ASSERT_TRUE(direct.execute(QStringLiteral("DELETE FROM BASIC")));
    }
    ScriptedMessages m;
    m.expect(QStringLiteral("会社情報マスタのアクセス中にエラーが発生したので"));
    m.expect(QStringLiteral("ログファイルを確認してください"));
    bool started = true;
    scene.start(&started);
    EXPECT_FALSE(started);
    EXPECT_TRUE(m.allShown());
    EXPECT_EQ(common::shared().ExitState, 2);
    EXPECT_EQ(scene.logCount(QStringLiteral("[MainMenu.set_start] Step:6")), 1);
    EXPECT_EQ(scene.logCount(QStringLiteral("プログラム終了")), 1);
    EXPECT_FALSE(QFileInfo::exists(scene.kyuyoFolder() + QStringLiteral("Data"))) << "no backup after a refused start";
}

TEST(Shutdown, NormalRunBacksUpThenWritesOneEndRecord)
{
    ShellScene scene;
    ScriptedMessages none;
    shell::MainMenu* menu = scene.start();
    // Taken before the click, so that the expected folder does not depend on what the shutdown
    // leaves in the shared state.
    const QString name = common::shared().CompanyName;
    button(menu, "cmdEnd")->click();
    EXPECT_EQ(scene.endCount(), 1);
    EXPECT_EQ(scene.endCode(), 0);
    EXPECT_FALSE(common::db().isOpen());
    const QString folder = scene.kyuyoFolder() + QStringLiteral("Data/") + name + QLatin1Char('/');
    // The number is padded with zeros to three places: 1 gives T_001.txt and 8 gives T_008.txt.
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("T_%1.txt").arg(i, 3, 10, QLatin1Char('0')))) << i;
    const QStringList lines = scene.logLines();
    ASSERT_FALSE(lines.isEmpty());
    // The end record must be the very last line, so whatever the backup logs has to be written
    // before it.
    EXPECT_TRUE(lines.last().contains(QStringLiteral("プログラム終了 [Form_Unload] Step:1_0")));
    EXPECT_EQ(scene.logCount(QStringLiteral("プログラム終了")), 1);
    // A second close does not run the shutdown again.
    menu->Form_Unload();
    EXPECT_EQ(scene.endCount(), 1);
    EXPECT_TRUE(none.shown().isEmpty()) << "the automatic backup shows no completion message";
}

TEST(Shutdown, F6EndsTheProgramButShiftF6DoesNot)
{
    ShellScene scene;
    ScriptedMessages none;
    shell::MainMenu* menu = scene.start();
    // The key goes to a child and not to the menu itself, because that is where a user's key press
    // arrives; the menu has to catch it from there.
    QWidget* focus = button(menu, "cmdEnd");
    focus->setFocus();
    QKeyEvent shiftF6(QEvent::KeyPress, Qt::Key_F6, Qt::ShiftModifier);
    // sendEvent delivers at once and returns after handling, so the count can be checked on the
    // next line.
    QApplication::sendEvent(focus, &shiftF6);
    EXPECT_EQ(scene.endCount(), 0);
    menu->activateWindow();
    QApplication::processEvents();
    QKeyEvent f6(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
    // A headless platform may give no widget the focus, even after activation; the menu itself
    // then receives the key.
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : menu, &f6);
    EXPECT_EQ(scene.endCount(), 1);
}

TEST(Shutdown, TwoExitsOverwriteTheSameBackup)
{
    ShellScene scene;
    ScriptedMessages none;
    shell::MainMenu* menu = scene.start();
    const QString folder = scene.kyuyoFolder() + QStringLiteral("Data/") + common::shared().CompanyName + QLatin1Char('/');
    menu->cmdEnd_Click();
    QFile first(folder + QStringLiteral("T_001.txt"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    // Read now, because the second exit replaces the file.
    const QByteArray before = first.readAll();
    first.close();
    // The program owns the folder and replaces it as a whole, so nothing of the earlier one mixes
    // with the new set.
    QFile stray(folder + QStringLiteral("T_009.txt"));
    // One number past the eight files of a set, so a backup that merely overwrote its own files
    // would leave it behind.
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    // The menu has already run its shutdown, so the second start needs a new one. The old pointer
    // is not to be used after this, hence the new assignment below.
    platform::destroyAllWindows();
    menu = scene.start();
    menu->cmdEnd_Click();
    QFile second(folder + QStringLiteral("T_001.txt"));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    // Equal bytes mean that the exported file holds nothing that varies between runs, such as a
    // time of writing.
    EXPECT_EQ(second.readAll(), before);
    QStringList expected;
    for (int i = 1; i <= 8; ++i)
        expected << QStringLiteral("T_%1.txt").arg(i, 3, 10, QLatin1Char('0'));
    // Appended last to match sorting by name, where digits come before letters: T_008.txt, then
    // T_SET.sha256.
    expected << QStringLiteral("T_SET.sha256");
    // Comparing the whole list catches a missing file as well as an extra one, hidden files
    // included.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden).size(), 0);
    // No staging folder is left beside it either.
    EXPECT_EQ(QDir(scene.kyuyoFolder() + QStringLiteral("Data")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{common::shared().CompanyName});
}

} // namespace
