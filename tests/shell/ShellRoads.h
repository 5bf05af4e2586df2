#pragma once

// Roads through the real menus of the shell, shared by the subsystems' road tests.
#include "ShellScene.h"

#include "common/SharedState.h"
#include "platform/MessageBox.h"
#include "platform/WindowRegistry.h"
#include "shell/MainMenu.h"

#include <QPushButton>
#include <QString>
#include <gtest/gtest.h>

namespace shell_testing {

// For a check over every window, whose own messages (a list with nothing to show, and the like)
// are no concern: every message box is answered OK while it lives.
struct AnswerEveryMessage {
    platform::MessageHandler previous =
        platform::setMessageHandler([](const platform::MessageRequest&) { return platform::MsgAnswer::Ok; });
    ~AnswerEveryMessage() { platform::setMessageHandler(previous); }
};

// A company of the user's own, stored and listed in the main menu's company switch (not chosen).
inline void addListedCompany(const QString& cid, const QString& name)
{
    addCompanyRow(cid, name);
    common::CompanyDirectory::instance().append(cid, name);
}

// The road a user takes to a window of the input/output menu: the main menu's "入出力処理" opens
// the menu, whose button (enabled) opens the window in the menu's place. Gives back both windows;
// wrap the call in ASSERT_NO_FATAL_FAILURE, as a missing window ends the road.
inline void openThroughInOutMenu(shell::MainMenu* menu, const QString& buttonName, const QString& windowName,
                                 QWidget*& inOut, QWidget*& window)
{
    menu->findChild<QPushButton*>(QStringLiteral("cmdInOutsyori"))->click();
    inOut = platform::existingWindow(QStringLiteral("InOutMenu"));
    ASSERT_TRUE(inOut);
    QPushButton* button = inOut->findChild<QPushButton*>(buttonName);
    ASSERT_TRUE(button) << qPrintable(buttonName);
    EXPECT_TRUE(button->isEnabled());
    button->click();
    window = platform::existingWindow(windowName);
    ASSERT_TRUE(window) << qPrintable(windowName);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(inOut->isVisible());
}

} // namespace shell_testing
