// The bonus window reached the way a user reaches it: the real main menu, the company switch and
// the input/output menu's bonus button.
#include "../shell/ShellScene.h"

#include "support/ScriptedMessages.h"

#include "bonus/BonusWindows.h"
#include "bonus/inpSyoyo.h"
#include "shell/MainMenu.h"

#include "common/SharedState.h"
#include "platform/WindowRegistry.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <gtest/gtest.h>

using shell_testing::ShellScene;
using testing_support::ScriptedMessages;

TEST(BonusShellRoad, TheInputOutputMenuOpensTheBonusWindowAndGetsItBack)
{
    bonus::registerWindows();
    ShellScene scene;
    shell::MainMenu* menu = nullptr;
    {
        ScriptedMessages none;
        menu = scene.start();
    }
    ASSERT_TRUE(menu);
    shell_testing::addCompanyRow(QStringLiteral("51"), QStringLiteral("山田商店"));
    shell_testing::addEmployee(QStringLiteral("51"), QStringLiteral("00001"), QStringLiteral("山田 太郎"));
    common::CompanyDirectory::instance().append(QStringLiteral("51"), QStringLiteral("山田商店"));

    ScriptedMessages none;
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));
    menu->cmdInOutsyori_Click();
    QWidget* inout = platform::existingWindow(QStringLiteral("InOutMenu"));
    ASSERT_TRUE(inout);
    auto* button = inout->findChild<QPushButton*>(QStringLiteral("cmdInpSyoyo"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    button->click();
    auto* form = qobject_cast<bonus::inpSyoyo*>(platform::existingWindow(QStringLiteral("inpSyoyo")));
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(inout->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("賞与明細登録 - 山田商店"));
    EXPECT_EQ(form->findChild<QComboBox*>(QStringLiteral("cmbJyugyoin"))->currentText(),
              QStringLiteral("00001 山田 太郎"));

    // Whatever opener name is recorded, closing shows the input/output menu.
    common::shared().CallerForm = QStringLiteral("MainMenu");
    form->handleFunctionKey(6);
    QCoreApplication::processEvents();
    EXPECT_TRUE(inout->isVisible());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(platform::existingWindow(QStringLiteral("inpSyoyo")), nullptr);
}
