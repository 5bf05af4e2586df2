// The slip print window reached the way a user reaches it: the main menu, the input/output menu's
// "７）源泉徴収票印刷", and back to that menu when the window closes.
#include "../shell/ShellRoads.h"

#include "support/ScriptedMessages.h"

#include "common/EmployeePicker.h"
#include "common/SharedState.h"
#include "platform/WindowRegistry.h"
#include "shell/MainMenu.h"
#include "withholding_slip/WithholdingWindows.h"
#include "withholding_slip/prtGensen.h"

#include <QCoreApplication>
#include <QDate>
#include <gtest/gtest.h>

using shell_testing::ShellScene;
using testing_support::ScriptedMessages;

// Drives the real menus against a prepared database: a company is added and selected, one employee
// gets a year-end row, and the slip window is opened through the input/output menu. The window's
// title and list then show that it picked up both the selected company and the stored rows.
TEST(WithholdingShellRoads, InputOutputMenuOpensTheSlipWindowAndTakesItBack)
{
    ShellScene scene;
    withholding_slip::registerWindows();
    ScriptedMessages none;
    shell::MainMenu* menu = scene.start();
    ASSERT_TRUE(menu);
    shell_testing::addListedCompany(QStringLiteral("51"), QStringLiteral("山田商店"));
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));
    const QString year = QString::number(QDate::currentDate().year());
    scene.exec(QStringLiteral("INSERT INTO JYUGYOIN (CID, JGICODE, JGINAME) VALUES ('51', '00007', '山田 太郎')"));
    // Shares its company and employee code with the JYUGYOIN row; the year is today's, so the test
    // doesn't depend on when it runs.
    scene.exec(QStringLiteral("INSERT INTO NENTYO (CID, SIKYUYEAR, JGICODE) VALUES ('51', ?, '00007')"), {year});

    QWidget* inOut = nullptr;
    QWidget* opened = nullptr;
    // A fatal failure inside a helper ends only the helper, so this macro stops the test before
    // the pointers are used.
    ASSERT_NO_FATAL_FAILURE(shell_testing::openThroughInOutMenu(menu, QStringLiteral("cmdPrtGensen"), QStringLiteral("prtGensen"),
                                                                inOut, opened));
    auto* window = qobject_cast<withholding_slip::prtGensen*>(opened);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("源泉徴収票印刷 - 山田商店"));
    EXPECT_EQ(window->picker()->leftCount(), 1);
    window->handleFunctionKey(6);
    // Lets events still queued by the key run before the menu's visibility is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(inOut->isVisible());
}
