// The salary screen reached the way a user reaches it: from the main menu's salary button and from
// the input/output menu, each road leading back to the menu that opened it.
#include "../shell/ShellRoads.h"

#include "support/ScriptedMessages.h"

#include "common/SharedState.h"
#include "platform/WindowRegistry.h"
#include "salary/SalaryWindows.h"
#include "salary/inpKyuyo.h"
#include "shell/MainMenu.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <gtest/gtest.h>

using shell_testing::ShellScene;
using testing_support::ScriptedMessages;

namespace {

// A window that was never created and one that exists but is hidden both give false, so a negative
// check passes in either case.
bool shown(const char* name)
{
    QWidget* w = platform::existingWindow(QString::fromLatin1(name));
    return w && w->isVisible();
}

// Gives null when the window has no push button of that object name; the window itself must not be
// null.
QPushButton* button(QWidget* window, const char* name)
{
    return window->findChild<QPushButton*>(QString::fromLatin1(name));
}

class SalaryRoadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        salary::registerWindows();
        ScriptedMessages none;
        menu = scene.start();
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use menu
        // unchecked.
        ASSERT_TRUE(menu);
        shell_testing::addListedCompany(QStringLiteral("51"), QStringLiteral("山田商店"));
        shell_testing::addEmployee(QStringLiteral("51"), QStringLiteral("00001"), QStringLiteral("山田 太郎"));
        common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));
    }

    ShellScene scene;
    shell::MainMenu* menu = nullptr;
};

TEST_F(SalaryRoadsTest, MainMenuOpensTheScreenAndGetsItBack)
{
    ScriptedMessages none;
    QPushButton* kyuyo = button(menu, "cmdKyuyo");
    ASSERT_TRUE(kyuyo);
    EXPECT_TRUE(kyuyo->isEnabled());
    kyuyo->click();
    // The cast gives null for a missing window and for one of another class, so the next assertion
    // covers both.
    auto* form = qobject_cast<salary::inpKyuyo*>(platform::existingWindow(QStringLiteral("inpKyuyo")));
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("給与明細登録 - 山田商店"));
    // The entry is the employee's code and name from SetUp joined by a space: 00001 and 山田 太郎.
    EXPECT_EQ(form->findChild<QComboBox*>(QStringLiteral("cmbJyugyoin"))->currentText(), QStringLiteral("00001 山田 太郎"));
    form->handleFunctionKey(6);
    QCoreApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(shown("inpKyuyo"));
    // The way back must not pass through the input/output menu, which did not open this screen.
    EXPECT_FALSE(shown("InOutMenu"));
}

TEST_F(SalaryRoadsTest, InputOutputMenuOpensTheScreenAndGetsItBack)
{
    ScriptedMessages none;
    QWidget* inout = nullptr;
    QWidget* form = nullptr;
    // A fatal failure inside the helper returns only from the helper; this wrapper ends the test
    // too, before inout or form is used while still null.
    ASSERT_NO_FATAL_FAILURE(shell_testing::openThroughInOutMenu(menu, QStringLiteral("cmdInpKyuyo"), QStringLiteral("inpKyuyo"),
                                                                inout, form));
    EXPECT_EQ(common::shared().CallerForm, QStringLiteral("InOutMenu"));
    form->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(inout->isVisible());
    // Closing goes back one step only, so the main menu stays hidden behind the input/output menu.
    EXPECT_FALSE(menu->isVisible());
}

} // namespace
