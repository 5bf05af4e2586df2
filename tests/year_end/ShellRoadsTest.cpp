// The year-end screen reached the way a user reaches it: the main menu, the input/output menu's
// "６）年末調整", and back to that menu when the screen closes.
#include "../shell/ShellScene.h"

#include "support/ScriptedMessages.h"

#include "common/SharedState.h"
#include "platform/WindowRegistry.h"
#include "shell/MainMenu.h"
#include "year_end/YearEndWindows.h"
#include "year_end/inpNentyo.h"

#include <QCoreApplication>
#include <QDate>
#include <QPushButton>
#include <gtest/gtest.h>

using shell_testing::ShellScene;
using testing_support::ScriptedMessages;

TEST(YearEndShellRoads, InputOutputMenuOpensTheYearEndScreenAndTakesItBack)
{
    ShellScene scene;
    year_end::registerWindows();
    ScriptedMessages none;
    shell::MainMenu* menu = scene.start();
    ASSERT_TRUE(menu);
    shell_testing::addCompanyRow(QStringLiteral("51"), QStringLiteral("山田商店"));
    common::CompanyDirectory::instance().append(QStringLiteral("51"), QStringLiteral("山田商店"));
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));
    const QString year = QString::number(QDate::currentDate().year());
    scene.exec(QStringLiteral("INSERT INTO JYUGYOIN (CID, JGICODE, JGINAME) VALUES ('51', '00007', '山田 太郎')"));
    scene.exec(QStringLiteral("INSERT INTO MEISAI (CID, SIKYUBI, JGICODE, SIKYUKBN, KIHONKYU) VALUES ('51', ?, '00007', '1', 300000)"),
               {year + QStringLiteral("12")});

    menu->findChild<QPushButton*>(QStringLiteral("cmdInOutsyori"))->click();
    QWidget* inOut = platform::existingWindow(QStringLiteral("InOutMenu"));
    ASSERT_TRUE(inOut);
    QPushButton* button = inOut->findChild<QPushButton*>(QStringLiteral("cmdInpNentyo"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    button->click();
    auto* screen = qobject_cast<year_end::inpNentyo*>(platform::existingWindow(QStringLiteral("inpNentyo")));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(inOut->isVisible());
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("年末調整 - 山田商店"));
    EXPECT_EQ(screen->ShownCode(), QStringLiteral("00007"));
    screen->handleFunctionKey(6);
    QCoreApplication::processEvents();
    EXPECT_TRUE(inOut->isVisible());
}
