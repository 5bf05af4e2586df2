// The company switch, the preset check, the company list kept in step, and the two sub-menus.
#include "ShellScene.h"

#include "support/ScriptedMessages.h"

#include "shell/InOutMenu.h"
#include "shell/MainMenu.h"
#include "shell/SyokiSetMenu.h"

#include "common/Log.h"
#include "common/SharedState.h"
#include "platform/Database.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <gtest/gtest.h>

using shell_testing::ShellScene;
using testing_support::ScriptedMessages;

namespace {

// Looks the company list up by its object name. findChild returns null when no such child exists,
// and the tests use the result at once, so the name must match the one the menu gives its combo
// box.
QComboBox* companyList(QWidget* w)
{
    return w->findChild<QComboBox*>(QStringLiteral("cmbKaisya"));
}

// Finds a button of a window by object name, searching nested children as well. It returns null
// when the window has none of that name, and callers click or read the result without a check.
QPushButton* button(QWidget* w, const char* name)
{
    return w->findChild<QPushButton*>(QString::fromLatin1(name));
}

// False covers two cases: no window of that name exists, or it exists but is hidden. A test that
// must tell a closed window from a hidden one has to ask platform::existingWindow itself.
bool shown(const char* name)
{
    QWidget* w = platform::existingWindow(QString::fromLatin1(name));
    return w && w->isVisible();
}

// A small window opened over a menu that disables itself must stay above that menu: a click on
// the greyed menu would otherwise raise it over the one window that takes input. The window
// manager hears of the opener only for a dialog.
bool keptAbove(const char* name, QWidget* opener)
{
    QWidget* w = platform::existingWindow(QString::fromLatin1(name));
    // windowHandle() is null until the native window has been created, so both handles are tested
    // before either is used. The transient parent is the link by which the window manager keeps
    // the dialog over its opener.
    return w && w->windowHandle() && opener->windowHandle() && w->windowHandle()->type() == Qt::Dialog
           && w->windowHandle()->transientParent() == opener->windowHandle();
}

// A started program with the three presets (01 to 03) and two set-up companies 51 and 52.
class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            // The inner block ends this message script once the program has started, so a test
            // body can create its own without two being alive at once.
            ScriptedMessages none;
            menu = scene.start();
        }
        // Each company goes in twice: as a row in the database and as an entry in the directory
        // that feeds the list. Codes and names must agree in both places. The list then holds 01,
        // 02, 03, 51, 52 in that order, which the tests rely on for indexes and counts.
        shell_testing::addCompanyRow(QStringLiteral("51"), QStringLiteral("山田商店"));
        shell_testing::addCompanyRow(QStringLiteral("52"), QStringLiteral("鈴木工業"));
        common::CompanyDirectory::instance().append(QStringLiteral("51"), QStringLiteral("山田商店"));
        common::CompanyDirectory::instance().append(QStringLiteral("52"), QStringLiteral("鈴木工業"));
    }

    // Reads the company stored in the database. The tests compare it separately from
    // common::shared().CurrentCid, the copy in memory, because a switch has to update both.
    QString basicCid() { return scene.scalar(QStringLiteral("SELECT CID FROM BASIC")).toString(); }

    ShellScene scene;
    shell::MainMenu* menu = nullptr;
};

TEST_F(MainMenuTest, ChoosingTheCurrentCompanyWritesNothing)
{
    // XX is no company's code and serves as a marker. If choosing 01 again stored anything, BASIC
    // would read 01 afterwards instead of XX.
    scene.exec(QStringLiteral("UPDATE BASIC SET CID = 'XX'"));
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("01"));
    EXPECT_EQ(basicCid(), QStringLiteral("XX"));
    EXPECT_FALSE(shown("InpKaisyaJoho"));
}

TEST_F(MainMenuTest, SwitchStoresTheCompanyAndFollowsItsName)
{
    ScriptedMessages none;
    // Indexes start at zero and the presets take 0 to 2, so index 3 is company 51. This goes
    // through the combo box itself, where other tests ask the directory.
    companyList(menu)->setCurrentIndex(3);
    EXPECT_EQ(common::shared().CurrentCid, QStringLiteral("51"));
    EXPECT_EQ(basicCid(), QStringLiteral("51"));
    EXPECT_EQ(common::shared().CompanyName, QStringLiteral("山田商店"));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(shown("InpKaisyaJoho"));
}

TEST_F(MainMenuTest, PresetCompanyOpensTheCompanyFormForSetUp)
{
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("03"));
    // The switch to the preset is stored even though the company still needs setting up.
    // CallerForm then names the settings menu, although the switch was made from the main menu.
    EXPECT_EQ(basicCid(), QStringLiteral("03"));
    EXPECT_EQ(common::shared().CallerForm, QStringLiteral("SyokiSetMenu"));
    EXPECT_TRUE(shown("InpKaisyaJoho"));
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(MainMenuTest, ALateActivationOfTheHiddenMenuKeepsTheCompanyFormInEditMode)
{
    // Choosing from the list's popup: the popup closes after the switch has hidden the menu, and
    // the menu is told it is active once more. The company form must still set up the preset.
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("03"));
    ASSERT_FALSE(menu->isVisible());
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers the activation before it returns. Form_Activate writes MainMenu into
    // CallerForm, so a hidden menu that still acted on this event would replace the SyokiSetMenu
    // the company form depends on.
    QApplication::sendEvent(menu, &activate);
    EXPECT_EQ(common::shared().CallerForm, QStringLiteral("SyokiSetMenu"));
}

TEST_F(MainMenuTest, CompaniesFromFiftyOneNeverOpenTheCompanyForm)
{
    // Whatever this column holds, a switch to 52 must leave the company form closed and the menu
    // on screen.
    scene.exec(QStringLiteral("UPDATE COMPANY SET TOROKUBI = '2000/01/01' WHERE CID = '52'"));
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("52"));
    EXPECT_EQ(basicCid(), QStringLiteral("52"));
    EXPECT_FALSE(shown("InpKaisyaJoho"));
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(MainMenuTest, PresetCompanyIsRefusedByBothWorkButtons)
{
    ScriptedMessages m;
    // Expected messages are queued before the clicks and in the order of the clicks. The two texts
    // differ only in the function they name. No switch is made here, so the preset 01 from the
    // start is still current.
    m.expect(QStringLiteral("初期データが正しく設定されていません。\r\n初期設定メニューで設定し直した後、「入出力処理」を選択して下さい。"));
    m.expect(QStringLiteral("初期データが正しく設定されていません。\r\n初期設定メニューで設定し直した後、「給与明細登録」を選択して下さい。"));
    menu->cmdInOutsyori_Click();
    menu->cmdKyuyo_Click();
    EXPECT_TRUE(m.allShown());
    EXPECT_EQ(m.shown().at(0).title, common::kProductName);
    EXPECT_FALSE(shown("InOutMenu"));
    EXPECT_FALSE(shown("inpKyuyo"));
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(MainMenuTest, SetUpCompanyReachesBothMenusAndTheSalaryWindow)
{
    ScriptedMessages none;
    // A set-up company has to be current first, as the work buttons refuse a preset.
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));
    button(menu, "cmdInOutsyori")->click();
    ASSERT_TRUE(shown("InOutMenu"));
    EXPECT_FALSE(menu->isVisible());
    QWidget* inout = platform::existingWindow(QStringLiteral("InOutMenu"));
    EXPECT_EQ(inout->windowTitle(), QStringLiteral("入出力処理 - 山田商店"));
    button(inout, "cmdBack")->click();
    // Lets queued events run, so that a return to the main menu that passes through the event loop
    // is finished before the check.
    QApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());

    button(menu, "cmdSyokiSet")->click();
    ASSERT_TRUE(shown("SyokiSetMenu"));
    EXPECT_EQ(platform::existingWindow(QStringLiteral("SyokiSetMenu"))->windowTitle(), QStringLiteral("初期設定 - 山田商店"));
    // Leaves through the window's own close rather than its back button; this way out must bring
    // the main menu back too.
    platform::existingWindow(QStringLiteral("SyokiSetMenu"))->close();
    QApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());

    button(menu, "cmdKyuyo")->click();
    EXPECT_TRUE(shown("inpKyuyo"));
    EXPECT_EQ(common::shared().CallerForm, QStringLiteral("MainMenu"));
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(MainMenuTest, CurrentCompanyWithoutRowIsReportedAndNothingOpens)
{
    // The switch comes first, while the row still exists. Deleting it afterwards leaves 51 current
    // with no row behind it, the state under test.
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));
    scene.exec(QStringLiteral("DELETE FROM COMPANY WHERE CID = '51'"));
    ScriptedMessages m;
    m.expect(QStringLiteral("ログファイルを確認してください"));
    menu->cmdKyuyo_Click();
    EXPECT_TRUE(m.allShown());
    EXPECT_FALSE(shown("inpKyuyo"));
    // The message only points to the log, so the log must hold the method and step exactly once.
    EXPECT_EQ(scene.logCount(QStringLiteral("[MainMenu.cmdKyuyo_Click] Step:1")), 1);
}

TEST_F(MainMenuTest, CompanyListFollowsTheCompanyForm)
{
    common::CompanyDirectory& dir = common::CompanyDirectory::instance();
    dir.requestSelect(QStringLiteral("51"));
    // Renaming the current company has to reach the list's text and the shared name while the
    // current code stays 51.
    dir.rename(QStringLiteral("51"), QStringLiteral("山田商店本店"));
    EXPECT_EQ(companyList(menu)->currentText(), QStringLiteral("山田商店本店"));
    EXPECT_EQ(common::shared().CompanyName, QStringLiteral("山田商店本店"));
    EXPECT_EQ(common::shared().CurrentCid, QStringLiteral("51"));
    dir.append(QStringLiteral("53"), QStringLiteral("新会社"));
    // Three presets, 51 and 52 from SetUp, and the new 53 make six.
    EXPECT_EQ(companyList(menu)->count(), 6);
    EXPECT_EQ(common::shared().CurrentCid, QStringLiteral("51")) << "appending does not switch";
    // Deleting the current company selects the first entry, which is the switch.
    dir.remove(QStringLiteral("51"));
    // Removal and selection are two separate calls. With 51 gone the first entry is 01, so this
    // request is a real switch that updates the database, the shared code and the shared name.
    dir.requestSelect(dir.entries().first().code);
    EXPECT_EQ(common::shared().CurrentCid, QStringLiteral("01"));
    EXPECT_EQ(basicCid(), QStringLiteral("01"));
    EXPECT_EQ(common::shared().CompanyName, QStringLiteral("一般の事業"));
}

TEST_F(MainMenuTest, WindowsNotBuiltYetAreShownDisabledWithTheirTooltips)
{
    ScriptedMessages none;
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));
    menu->cmdInOutsyori_Click();
    QWidget* inout = platform::existingWindow(QStringLiteral("InOutMenu"));
    ASSERT_NE(inout, nullptr);
    QPushButton* bonus = button(inout, "cmdInpSyoyo");
    EXPECT_EQ(bonus->text(), QStringLiteral("２）賞与明細登録"));
    EXPECT_EQ(bonus->toolTip(), QStringLiteral("賞与データを入力します。"));
    EXPECT_FALSE(bonus->isEnabled());
    EXPECT_TRUE(button(inout, "cmdInpKyuyo")->isEnabled());
    EXPECT_TRUE(button(inout, "cmdBackUp")->isEnabled());
}

TEST_F(MainMenuTest, PrinterChoiceDisablesTheMenuAndSalaryRecordsItsOpener)
{
    ScriptedMessages none;
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));
    menu->cmdInOutsyori_Click();
    auto* inout = qobject_cast<shell::InOutMenu*>(platform::existingWindow(QStringLiteral("InOutMenu")));
    ASSERT_NE(inout, nullptr);
    button(inout, "cmdSetPrinter")->click();
    EXPECT_TRUE(inout->isVisible());
    // Unlike the salary window, which hides the menu, the printer choice leaves it visible but
    // disabled.
    EXPECT_FALSE(inout->isEnabled());
    EXPECT_TRUE(shown("SetUsePrinter"));
    EXPECT_TRUE(keptAbove("SetUsePrinter", inout));
    // The printer window is still open, so the menu is enabled by hand. click() does nothing on a
    // button whose window is disabled.
    inout->setEnabled(true);
    button(inout, "cmdInpKyuyo")->click();
    EXPECT_EQ(common::shared().CallerForm, QStringLiteral("InOutMenu"));
    EXPECT_FALSE(inout->isVisible());
}

TEST_F(MainMenuTest, XKeyLeavesEitherMenuButShiftXDoesNot)
{
    ScriptedMessages none;
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));
    for (const char* name : {"SyokiSetMenu", "InOutMenu"}) {
        // The main menu is hidden first, so that seeing it at the end of the round proves the X
        // key brought it back.
        menu->hide();
        ASSERT_TRUE(platform::showWindow(QString::fromLatin1(name)));
        QWidget* w = platform::existingWindow(QString::fromLatin1(name));
        QKeyEvent shiftX(QEvent::KeyPress, Qt::Key_X, Qt::ShiftModifier, QStringLiteral("X"));
        QApplication::sendEvent(w, &shiftX);
        EXPECT_TRUE(w->isVisible()) << name;
        // Hidden behind a window it opened, the menu takes no X.
        QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        w->hide();
        QApplication::sendEvent(w, &x);
        QApplication::processEvents();
        // Checks that the window is still the same object before w is used again; had the hidden
        // menu taken the X and been destroyed, w would dangle.
        ASSERT_EQ(platform::existingWindow(QString::fromLatin1(name)), w) << name;
        EXPECT_FALSE(menu->isVisible()) << name;
        w->show();
        QApplication::sendEvent(w, &x);
        QApplication::processEvents();
        EXPECT_FALSE(shown(name)) << name;
        EXPECT_TRUE(menu->isVisible()) << name;
    }
}

// Sends Enter to a button that has the focus in its active window.
void pressEnterOn(QPushButton* b)
{
    // A button gets keyboard focus only once its window is active, so activation comes before
    // setFocus.
    b->window()->activateWindow();
    QApplication::setActiveWindow(b->window());
    b->setFocus(Qt::TabFocusReason);
    // Key_Return is the main Enter key; the keypad's is Key_Enter. Outside a dialog a QPushButton
    // answers it only if made default or auto-default, or if the program handles the key itself.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(b, &enter);
    QApplication::processEvents();
}

// Enter presses the focused button, a menu button as well as a function-key button.
TEST_F(MainMenuTest, EnterPressesTheFocusedButtonOfEachMenu)
{
    ScriptedMessages none;
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));
    menu->show();
    pressEnterOn(button(menu, "cmdSyokiSet"));
    ASSERT_TRUE(shown("SyokiSetMenu"));
    EXPECT_FALSE(menu->isVisible());
    QWidget* settings = platform::existingWindow(QStringLiteral("SyokiSetMenu"));
    pressEnterOn(button(settings, "cmdPassword"));
    EXPECT_TRUE(shown("Password"));
    platform::existingWindow(QStringLiteral("Password"))->close();
    QApplication::processEvents();
    // Closing the password window must enable the menu again. A disabled window's button would
    // ignore the Enter sent next.
    ASSERT_TRUE(settings->isEnabled());
    pressEnterOn(button(settings, "cmdBack"));
    EXPECT_FALSE(shown("SyokiSetMenu"));
    EXPECT_TRUE(menu->isVisible());
    pressEnterOn(button(menu, "cmdInOutsyori"));
    ASSERT_TRUE(shown("InOutMenu"));
    pressEnterOn(button(platform::existingWindow(QStringLiteral("InOutMenu")), "cmdBack"));
    EXPECT_FALSE(shown("InOutMenu"));
    EXPECT_TRUE(menu->isVisible());
}

// No empty band: the settings menu's heading stands close above its buttons, the read-me text of
// the input/output menu keeps clear of its frame, and the password heading takes no tall band.
TEST_F(MainMenuTest, MenusAndThePasswordWindowShowNoEmptyBands)
{
    ScriptedMessages none;
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));
    for (const char* name : {"SyokiSetMenu", "InOutMenu"}) {
        menu->hide();
        ASSERT_TRUE(platform::showWindow(QString::fromLatin1(name)));
        QWidget* w = platform::existingWindow(QString::fromLatin1(name));
        QApplication::processEvents();
        for (const char* labelName : {"lblHeading", "lblProduct"}) {
            auto* label = w->findChild<QLabel*>(QString::fromLatin1(labelName));
            ASSERT_NE(label, nullptr) << labelName;
            // Two pixels of slack are allowed: with a size hint of 20, a height of 22 passes and
            // 23 fails.
            EXPECT_LE(label->height(), label->sizeHint().height() + 2) << name << " " << labelName;
        }
        auto* readMe = w->findChild<QLabel*>(QStringLiteral("lblReadMe"));
        EXPECT_GE(readMe->margin(), 4) << name;
        // heightForWidth gives the height the wrapped text needs at the label's present width. If
        // that is 48, a label 47 high would cut the last line.
        EXPECT_GE(readMe->height(), readMe->heightForWidth(readMe->width())) << name << ": the text is cut";
        w->close();
        QApplication::processEvents();
    }
    ASSERT_TRUE(platform::showWindow(QStringLiteral("SyokiSetMenu")));
    QWidget* settings = platform::existingWindow(QStringLiteral("SyokiSetMenu"));
    button(settings, "cmdPassword")->click();
    QWidget* password = platform::existingWindow(QStringLiteral("Password"));
    ASSERT_NE(password, nullptr);
    QApplication::processEvents();
    auto* heading = password->findChild<QLabel*>(QStringLiteral("lblTital"));
    EXPECT_LE(heading->height(), heading->sizeHint().height() + 2);
}

TEST_F(MainMenuTest, SettingsMenuPasswordButtonDisablesTheMenu)
{
    ScriptedMessages none;
    platform::showWindow(QStringLiteral("SyokiSetMenu"));
    auto* settings = platform::existingWindow(QStringLiteral("SyokiSetMenu"));
    button(settings, "cmdPassword")->click();
    EXPECT_EQ(common::shared().CallerForm, QStringLiteral("SyokiSetMenu"));
    EXPECT_TRUE(shown("Password"));
    EXPECT_FALSE(settings->isEnabled());
    EXPECT_TRUE(settings->isVisible());
    EXPECT_TRUE(keptAbove("Password", settings));
    EXPECT_EQ(platform::existingWindow(QStringLiteral("Password"))->windowTitle(), QStringLiteral("パスワード設定"));
    // The disabled menu takes no X key while the password window is open.
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(settings, &x);
    // Runs queued events first, so a close set off by the key would have taken effect before the
    // windows are checked.
    QApplication::processEvents();
    EXPECT_TRUE(shown("SyokiSetMenu"));
    EXPECT_TRUE(shown("Password"));
}

// With no browser to start, the link says so in a message. The desktop's opener is played by a
// script that records the address and ends with the status of each case.
TEST_F(MainMenuTest, ProductPageLinkSaysSoWhenNoBrowserStarts)
{
    // status is the script's exit code, and reported says whether that code must lead to the
    // message.
    struct Case {
        int status;
        bool reported;
    };
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QByteArray oldPath = qgetenv("PATH");
    const QString marker = bin.filePath(QStringLiteral("opened"));
    for (const Case c : {Case{3, true}, Case{0, false}}) {
        // A marker left by the first case would make the second look as if its script had already
        // run.
        QFile::remove(marker);
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // For the first case the last line becomes "exit 3". The marker path stands in single
        // quotes so that a space in it does not split it, and $1 is the address handed to the
        // opener.
        script.write(QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\nexit %2\n").arg(marker).arg(c.status).toUtf8());
        script.close();
        // The script needs the execute bit to be started, and it is closed beforehand because
        // Linux refuses to run a file still open for writing.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // With only the temporary directory in PATH, the name xdg-open can resolve to nothing but
        // this script. The script still runs, as /bin/sh is an absolute path and echo is built
        // into the shell.
        qputenv("PATH", bin.path().toUtf8());
        ScriptedMessages m;
        if (c.reported)
            m.expect(QStringLiteral("ブラウザを起動できませんでした。"));
        menu->lblHomePageLink_Click();
        qputenv("PATH", oldPath);
        QElapsedTimer waited;
        waited.start();
        // Waits until the script has run and the expected message has appeared, for ten seconds at
        // most. Events must be processed meanwhile, since the outcome arrives through the event
        // loop.
        while (!(QFileInfo::exists(marker) && m.allShown()) && waited.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        // The end of the opener arrives just after its last write.
        QElapsedTimer after;
        after.start();
        // The extra half second also gives an unwanted message time to appear in the case with
        // status 0, where the count must stay 0.
        while (after.elapsed() < 500)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(QFileInfo::exists(marker)) << c.status;
        EXPECT_TRUE(m.allShown()) << c.status;
        EXPECT_EQ(m.shown().size(), c.reported ? 1 : 0) << c.status;
    }
}

TEST_F(MainMenuTest, ActivationRecordsTheOpenerAndEndsARefusedRun)
{
    // Starts from another opener's name, so that finding MainMenu afterwards proves the activation
    // wrote it.
    common::shared().CallerForm = QStringLiteral("SyokiSetMenu");
    menu->Form_Activate();
    EXPECT_EQ(common::shared().CallerForm, QStringLiteral("MainMenu"));
    EXPECT_EQ(scene.endCount(), 0);
    // The first activation ended nothing; with ExitState at 2 the same call ends the program once
    // and logs the end.
    common::shared().ExitState = 2;
    menu->Form_Activate();
    EXPECT_EQ(scene.endCount(), 1);
    EXPECT_EQ(scene.logCount(QStringLiteral("プログラム終了")), 1);
    EXPECT_EQ(common::logState().LogSeq, 2) << "start and end records only";
}

} // namespace
