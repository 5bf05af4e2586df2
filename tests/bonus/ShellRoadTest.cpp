// The bonus window and the slip batch print reached the way a user reaches them: the real main
// menu, the company switch and the input/output menu's buttons.
#include "../shell/ShellRoads.h"

#include "support/ScriptedMessages.h"

#include "bonus/BonusWindows.h"
#include "bonus/inpSyoyo.h"
#include "bonus/prtKyuyoSyoyo.h"
#include "common/EmployeePicker.h"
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
    shell_testing::addListedCompany(QStringLiteral("51"), QStringLiteral("山田商店"));
    shell_testing::addEmployee(QStringLiteral("51"), QStringLiteral("00001"), QStringLiteral("山田 太郎"));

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

    // The slip batch print behind the third button, on the candidates of the current month.
    auto* slips = inout->findChild<QPushButton*>(QStringLiteral("cmdPrtKyoyoSyoyo"));
    ASSERT_TRUE(slips);
    EXPECT_TRUE(slips->isEnabled());
    slips->click();
    auto* batch = qobject_cast<bonus::prtKyuyoSyoyo*>(platform::existingWindow(QStringLiteral("prtKyuyoSyoyo")));
    ASSERT_TRUE(batch);
    EXPECT_TRUE(batch->isVisible());
    EXPECT_FALSE(inout->isVisible());
    EXPECT_EQ(batch->windowTitle(), QStringLiteral("給与・賞与明細票印刷 - 山田商店"));
    EXPECT_EQ(batch->picker()->leftCount(), 0); // nobody has a statement of this month yet
    batch->handleFunctionKey(6);
    QCoreApplication::processEvents();
    EXPECT_TRUE(inout->isVisible());
    EXPECT_EQ(platform::existingWindow(QStringLiteral("prtKyuyoSyoyo")), nullptr);
}
