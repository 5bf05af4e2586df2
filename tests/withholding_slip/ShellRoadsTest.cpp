// The slip print window reached the way a user reaches it: the main menu, the input/output menu's
// "７）源泉徴収票印刷", and back to that menu when the window closes.
#include "../shell/ShellScene.h"

#include "support/ScriptedMessages.h"

#include "common/EmployeePicker.h"
#include "common/SharedState.h"
#include "platform/WindowRegistry.h"
#include "shell/MainMenu.h"
#include "withholding_slip/WithholdingWindows.h"
#include "withholding_slip/prtGensen.h"

#include <QCoreApplication>
#include <QDate>
#include <QPushButton>
#include <gtest/gtest.h>

using shell_testing::ShellScene;
using testing_support::ScriptedMessages;

TEST(WithholdingShellRoads, InputOutputMenuOpensTheSlipWindowAndTakesItBack)
{
    ShellScene scene;
    withholding_slip::registerWindows();
    ScriptedMessages none;
    shell::MainMenu* menu = scene.start();
    ASSERT_TRUE(menu);
    shell_testing::addCompanyRow(QStringLiteral("51"), QStringLiteral("山田商店"));
    common::CompanyDirectory::instance().append(QStringLiteral("51"), QStringLiteral("山田商店"));
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));
    const QString year = QString::number(QDate::currentDate().year());
    scene.exec(QStringLiteral("INSERT INTO JYUGYOIN (CID, JGICODE, JGINAME) VALUES ('51', '00007', '山田 太郎')"));
    scene.exec(QStringLiteral("INSERT INTO NENTYO (CID, SIKYUYEAR, JGICODE) VALUES ('51', ?, '00007')"), {year});

    menu->findChild<QPushButton*>(QStringLiteral("cmdInOutsyori"))->click();
    QWidget* inOut = platform::existingWindow(QStringLiteral("InOutMenu"));
    ASSERT_TRUE(inOut);
    QPushButton* button = inOut->findChild<QPushButton*>(QStringLiteral("cmdPrtGensen"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    button->click();
    auto* window = qobject_cast<withholding_slip::prtGensen*>(platform::existingWindow(QStringLiteral("prtGensen")));
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(inOut->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("源泉徴収票印刷 - 山田商店"));
    EXPECT_EQ(window->picker()->leftCount(), 1);
    window->handleFunctionKey(6);
    QCoreApplication::processEvents();
    EXPECT_TRUE(inOut->isVisible());
}
