// The monthly ledger reached the way a user reaches it: the main menu, the input/output menu's
// "５）月別賃金台帳印刷", and back to that menu when the screen closes.
#include "../shell/ShellScene.h"

#include "support/ScriptedMessages.h"

#include "common/SharedState.h"
#include "ledger_monthly/LedgerMonthlyWindows.h"
#include "ledger_monthly/prtGetuDaityo.h"
#include "platform/WindowRegistry.h"
#include "shell/MainMenu.h"

#include <QCoreApplication>
#include <QPushButton>
#include <gtest/gtest.h>

using shell_testing::ShellScene;
using testing_support::ScriptedMessages;

// Goes by button clicks alone, from the main menu to the input/output menu to the print screen,
// then back by function key 6, checking at each end which of the two windows is visible.
TEST(LedgerMonthlyShellRoads, InputOutputMenuOpensThePrintScreenAndTakesItBack)
{
    ShellScene scene;
    ledger_monthly::registerWindows();
    ScriptedMessages none;
    shell::MainMenu* menu = scene.start();
    ASSERT_TRUE(menu);
    // The company is added as a row and to the directory before it is selected by its code 51; the
    // title checked below ends in its name.
    shell_testing::addCompanyRow(QStringLiteral("51"), QStringLiteral("山田商店"));
    common::CompanyDirectory::instance().append(QStringLiteral("51"), QStringLiteral("山田商店"));
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));

    menu->findChild<QPushButton*>(QStringLiteral("cmdInOutsyori"))->click();
    QWidget* inOut = platform::existingWindow(QStringLiteral("InOutMenu"));
    ASSERT_TRUE(inOut);
    QPushButton* button = inOut->findChild<QPushButton*>(QStringLiteral("cmdPrtTukiDaityo"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    button->click();
    // The cast gives null for a missing window and for one of another class, so the one assertion
    // covers both.
    auto* screen = qobject_cast<ledger_monthly::prtGetuDaityo*>(platform::existingWindow(QStringLiteral("prtGetuDaityo")));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(inOut->isVisible());
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("月別賃金台帳印刷 - 山田商店"));
    screen->handleFunctionKey(6);
    // Runs events still queued after the key, so that the menu's return does not depend on their
    // timing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(inOut->isVisible());
}
