// The individual ledger reached the way a user reaches it: the main menu, the input/output
// menu's "４）個人別賃金台帳印刷", and back to that menu when the screen closes.
#include "../shell/ShellRoads.h"

#include "support/ScriptedMessages.h"

#include "common/SharedState.h"
#include "ledger_individual/LedgerIndividualWindows.h"
#include "ledger_individual/prtKojinDaityo.h"
#include "platform/WindowRegistry.h"
#include "shell/MainMenu.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using shell_testing::ShellScene;
using testing_support::ScriptedMessages;

TEST(LedgerIndividualShellRoads, InputOutputMenuOpensThePrintScreenAndTakesItBack)
{
    ShellScene scene;
    // Registered before the menu starts, so that the screen can be opened by its name from there.
    ledger_individual::registerWindows();
    ScriptedMessages none;
    shell::MainMenu* menu = scene.start();
    ASSERT_TRUE(menu);
    shell_testing::addListedCompany(QStringLiteral("51"), QStringLiteral("山田商店"));
    // Selected before the screen opens, since its title has to end with this company's name.
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));

    QWidget* inOut = nullptr;
    QWidget* opened = nullptr;
    // A fatal assertion inside the helper leaves only the helper; the wrapper ends this test as
    // well, before inOut and opened are used while still null.
    ASSERT_NO_FATAL_FAILURE(shell_testing::openThroughInOutMenu(menu, QStringLiteral("cmdPrtKojinDaityo"), QStringLiteral("prtKojinDaityo"),
                                                                inOut, opened));
    auto* screen = qobject_cast<ledger_individual::prtKojinDaityo*>(opened);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("個人別賃金台帳印刷 - 山田商店"));
    // Key 6 closes the screen. Pending events are processed before the check, so that work queued
    // by the closing is done by then.
    screen->handleFunctionKey(6);
    QCoreApplication::processEvents();
    EXPECT_TRUE(inOut->isVisible());
}
