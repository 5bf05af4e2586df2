// The year-end screen reached the way a user reaches it: the main menu, the input/output menu's
// "６）年末調整", and back to that menu when the screen closes.
#include "../shell/ShellRoads.h"

#include "support/ScriptedMessages.h"

#include "common/SharedState.h"
#include "platform/WindowRegistry.h"
#include "shell/MainMenu.h"
#include "year_end/YearEndWindows.h"
#include "year_end/inpNentyo.h"

#include <QCoreApplication>
#include <QDate>
#include <gtest/gtest.h>

using shell_testing::ShellScene;
using testing_support::ScriptedMessages;

// The road runs from the main menu through the input/output menu to the screen and back by
// function key 6. The employee's code is never typed, so the screen has to find 00007 by itself.
TEST(YearEndShellRoads, InputOutputMenuOpensTheYearEndScreenAndTakesItBack)
{
    ShellScene scene;
    year_end::registerWindows();
    ScriptedMessages none;
    shell::MainMenu* menu = scene.start();
    ASSERT_TRUE(menu);
    shell_testing::addListedCompany(QStringLiteral("51"), QStringLiteral("山田商店"));
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));
    const QString year = QString::number(QDate::currentDate().year());
    scene.exec(QStringLiteral("INSERT INTO JYUGYOIN (CID, JGICODE, JGINAME) VALUES ('51', '00007', '山田 太郎')"));
    // The pay month is built from today's date, so the statement falls in the current year
    // whenever the test runs; in 2024 it would be 202412.
    scene.exec(QStringLiteral("INSERT INTO MEISAI (CID, SIKYUBI, JGICODE, SIKYUKBN, KIHONKYU) VALUES ('51', ?, '00007', '1', 300000)"),
               {year + QStringLiteral("12")});

    QWidget* inOut = nullptr;
    QWidget* opened = nullptr;
    // A fatal assertion inside a helper returns from the helper alone. This wrapper ends the test
    // as well, before the two pointers the helper was to fill are used.
    ASSERT_NO_FATAL_FAILURE(shell_testing::openThroughInOutMenu(menu, QStringLiteral("cmdInpNentyo"), QStringLiteral("inpNentyo"),
                                                                inOut, opened));
    auto* screen = qobject_cast<year_end::inpNentyo*>(opened);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("年末調整 - 山田商店"));
    EXPECT_EQ(screen->ShownCode(), QStringLiteral("00007"));
    screen->handleFunctionKey(6);
    // Lets pending window events run before the menu's visibility is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(inOut->isVisible());
}
