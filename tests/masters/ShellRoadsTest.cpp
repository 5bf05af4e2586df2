// The masters reached the way a user reaches them: through the real main menu and the
// initial-settings menu, with the company list and the company switch of the shell.
#include "../shell/ShellRoads.h"
#include "MastersScene.h"
#include "WindowTestHelpers.h"

#include "support/ScriptedMessages.h"

#include "masters/InpKaisyaJoho.h"
#include "masters/MastersWindows.h"
#include "masters/mstJyugyoin.h"
#include "masters/prtJyugyoin.h"
#include "common/EmployeePicker.h"
#include "platform/ListGrid.h"
#include "shell/MainMenu.h"

#include "common/SharedState.h"
#include "platform/WindowRegistry.h"

#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace masters_test;
using platform::MsgAnswer;
using shell_testing::ShellScene;
using testing_support::ScriptedMessages;

namespace {

// False both for a window that does not exist and for one that exists but is hidden, so a negative
// check does not tell the two apart.
bool shown(const char* name)
{
    QWidget* w = platform::existingWindow(QString::fromLatin1(name));
    return w && w->isVisible();
}

// Finds a window and does not open one. The result is null if the name is unknown or the window is
// of another type, so callers check it before use.
template <typename T>
T* openWindow(const char* name)
{
    return qobject_cast<T*>(platform::existingWindow(QString::fromLatin1(name)));
}

// Google Test builds a new fixture for each test, so each begins with its own scene and main menu,
// and a company switched or deleted in one does not show in another.
class ShellRoadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        masters::registerWindows(); // the real windows in place of the scene's stand-ins
        ScriptedMessages none;
        menu = scene.start();
        ASSERT_TRUE(menu);
        // Company 51 is added after the start, next to those the scene brings; the tests that need
        // a company ready for use select it.
        shell_testing::addListedCompany(QStringLiteral("51"), QStringLiteral("山田商店"));
    }

    ShellScene scene;
    shell::MainMenu* menu = nullptr;
};

} // namespace

TEST_F(ShellRoadsTest, PresetCompanyIsSetUpThroughTheCompanyFormAndLeadsToTheMenu)
{
    ScriptedMessages none;
    // Selecting this company does not lead straight to the settings menu: the company form comes
    // up first, with the stored row in it.
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("03"));
    auto* form = openWindow<masters::InpKaisyaJoho>("InpKaisyaJoho");
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(textField(form, "txtKaisyaName")->text().isEmpty()); // edit mode shows the row
    form->handleFunctionKey(1);
    // Saving stamps the row with today's date in the form yyyy/MM/dd. The test checks it in the
    // table, not on the form, to show that the save reached the database.
    EXPECT_EQ(scene.scalar(QStringLiteral("SELECT TOROKUBI FROM COMPANY WHERE CID = '03'")).toString(),
              QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    // Leaving the form goes forward to the settings menu instead of back to the main menu, because
    // the form was opened by choosing a company.
    form->handleFunctionKey(6);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown("SyokiSetMenu"));
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(ShellRoadsTest, NewCompanyJoinsTheMainMenusListWithoutBecomingCurrent)
{
    ScriptedMessages none;
    menu->findChild<QPushButton*>(QStringLiteral("cmdNewKaisyaJoho"))->click();
    auto* form = openWindow<masters::InpKaisyaJoho>("InpKaisyaJoho");
    ASSERT_TRUE(form);
    // The current company is noted before the save, since the point of the test is that saving a
    // new one does not switch to it.
    const QString current = common::shared().CurrentCid;
    textField(form, "txtKaisyaName")->setText(QStringLiteral("新設"));
    form->handleFunctionKey(1);
    auto* list = menu->findChild<QComboBox*>(QStringLiteral("cmbKaisya"));
    // The open menu's list takes up the new company at its end without being opened again.
    EXPECT_EQ(list->itemText(list->count() - 1), QStringLiteral("新設"));
    EXPECT_EQ(common::shared().CurrentCid, current);
    form->handleFunctionKey(6);
    QCoreApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(ShellRoadsTest, DeleteMakesTheFirstCompanyCurrentAndRetitlesTheMenu)
{
    ScriptedMessages m;
    // The first company's name holds a yen sign as the code page stores it (U+005C): the menu's
    // title shows it as ¥, as every working window's title does.
    const QString first = QStringLiteral("家計簿\\01");
    scene.exec(QStringLiteral("UPDATE COMPANY SET COMPANY = ? WHERE CID = '01'"), {first});
    // The name is held twice, in the table and in the directory's entries in memory, so both are
    // changed here; otherwise the title and the list would still go by the old name.
    common::CompanyDirectory::instance().rename(QStringLiteral("01"), first);
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));
    menu->findChild<QPushButton*>(QStringLiteral("cmdSyokiSet"))->click();
    QWidget* syoki = platform::existingWindow(QStringLiteral("SyokiSetMenu"));
    ASSERT_TRUE(syoki);
    syoki->findChild<QPushButton*>(QStringLiteral("cmdKaisyaJoho"))->click();
    auto* form = openWindow<masters::InpKaisyaJoho>("InpKaisyaJoho");
    ASSERT_TRUE(form);
    // The answer Ok is what lets the delete go ahead; the form then closes by itself, with no F6
    // from the test.
    m.expect(QStringLiteral("会社情報を削除し、編集を終了します。"), MsgAnswer::Ok);
    form->handleFunctionKey(3);
    EXPECT_TRUE(m.allShown());
    QCoreApplication::processEvents();
    EXPECT_EQ(common::shared().CurrentCid, QStringLiteral("01"));
    // The switch to company 01 must also be in BASIC, not only in the shared state, so that the
    // stored current company does not point to the deleted row.
    EXPECT_EQ(scene.scalar(QStringLiteral("SELECT CID FROM BASIC")).toString(), QStringLiteral("01"));
    EXPECT_EQ(scene.scalar(QStringLiteral("SELECT COUNT(*) FROM COMPANY WHERE CID = '51'")).toInt(), 0);
    EXPECT_TRUE(shown("SyokiSetMenu"));
    // The entry keeps the backslash as stored, and only the title below turns it into ¥. Changing
    // the entry itself would make it differ from the table.
    ASSERT_EQ(common::CompanyDirectory::instance().entries().first().name, first);
    EXPECT_EQ(syoki->windowTitle(), QStringLiteral("初期設定 - 家計簿¥01"));
    EXPECT_FALSE(shown("InpKaisyaJoho"));
}

TEST_F(ShellRoadsTest, EmployeeMasterAndItsListsReturnToTheirOpeners)
{
    ScriptedMessages none;
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));
    menu->findChild<QPushButton*>(QStringLiteral("cmdSyokiSet"))->click();
    QWidget* syoki = platform::existingWindow(QStringLiteral("SyokiSetMenu"));
    ASSERT_TRUE(syoki);
    syoki->findChild<QPushButton*>(QStringLiteral("cmdJyugyoin"))->click();
    auto* master = openWindow<masters::mstJyugyoin>("mstJyugyoin");
    ASSERT_TRUE(master);
    EXPECT_FALSE(syoki->isVisible());
    EXPECT_EQ(master->windowTitle(), QStringLiteral("従業員マスタ保守 - 山田商店"));
    textField(master, "txtCode")->setText(QStringLiteral("A0001"));
    // The allowances window needs an employee code, which is why one is typed first; the master is
    // hidden while that window is open.
    master->cmdTeate_Click();
    EXPECT_TRUE(shown("mstTeate"));
    EXPECT_FALSE(master->isVisible());
    platform::existingWindow(QStringLiteral("mstTeate"))->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(master->isVisible());
    // The code is still there, so the master was hidden and shown again, not created anew; the
    // user goes on with the same employee.
    EXPECT_EQ(textField(master, "txtCode")->text(), QStringLiteral("A0001"));
    master->handleFunctionKey(6);
    QCoreApplication::processEvents();
    EXPECT_TRUE(syoki->isVisible());
}

// The employee register from the employee master: choose, display, back, and back to the master.
TEST_F(ShellRoadsTest, RegisterOpensFromTheEmployeeMasterAndEachWindowReturnsToItsOpener)
{
    ScriptedMessages none;
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));
    // The employee must be stored before the print window opens, since its candidates are read
    // from the table at that point.
    ASSERT_TRUE(addRow(QStringLiteral("JYUGYOIN"), QStringLiteral("51"), QStringLiteral("A0001"),
                       {{QStringLiteral("JGINAME"), QStringLiteral("山田　太郎")}}));
    menu->findChild<QPushButton*>(QStringLiteral("cmdSyokiSet"))->click();
    platform::existingWindow(QStringLiteral("SyokiSetMenu"))->findChild<QPushButton*>(QStringLiteral("cmdJyugyoin"))->click();
    auto* master = openWindow<masters::mstJyugyoin>("mstJyugyoin");
    ASSERT_TRUE(master);
    master->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    auto* print = openWindow<masters::prtJyugyoin>("prtJyugyoin");
    ASSERT_TRUE(print);
    EXPECT_FALSE(master->isVisible());
    EXPECT_EQ(print->windowTitle(), QStringLiteral("従業員名簿印刷 - 山田商店"));
    ASSERT_EQ(print->picker()->leftCount(), 1);
    // With one candidate, setting the current cell is enough to mark the row; no selection end is
    // needed.
    print->picker()->gdLeft()->setCurrentCell(1, 0);
    print->picker()->cmdTORIGHT()->click();
    print->handleFunctionKey(2);
    EXPECT_TRUE(shown("dspJyugyoin"));
    EXPECT_FALSE(print->isVisible());
    // The display is left by its close box here and the print window by F6 below, so both ways out
    // must lead back to the window's opener.
    platform::existingWindow(QStringLiteral("dspJyugyoin"))->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(print->isVisible());
    print->handleFunctionKey(6);
    QCoreApplication::processEvents();
    EXPECT_TRUE(master->isVisible());
}
