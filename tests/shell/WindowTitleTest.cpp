// The company name in every working window's title. The desktop draws a title in its own face,
// which shows U+005C, the code page's yen sign, as a backslash; so the title holds ¥ (U+00A5),
// as the windows and the prints show the name. The stored name and every other use keep U+005C.
#include "ShellRoads.h"

#include "AppWindows.h"

#include "common/SharedState.h"
#include "platform/WindowRegistry.h"
#include "shell/MainMenu.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QPointer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using shell_testing::AnswerEveryMessage;
using shell_testing::ShellScene;

// A yen sign as the code page stores it, and a "[*]", which Qt would take in a title for its mark
// of a changed document.
const QString kStoredName = QStringLiteral("有限会社[*]アルド\\工務店");
const QString kTitleName = QStringLiteral("有限会社[*]アルド¥工務店");

// The windows whose caption carries no company name.
const QStringList kWithoutCompany{QStringLiteral("MainMenu"), QStringLiteral("InpKaisyaJoho"),
                                  QStringLiteral("SetUsePrinter"), QStringLiteral("FileDialog")};

TEST(WindowTitles, EveryWorkingWindowShowsTheStoredYenSignAsYen)
{
    ShellScene scene;
    AnswerEveryMessage answer;
    registerEveryWindow();
    shell::MainMenu* menu = scene.start();
    ASSERT_TRUE(menu);
    const QString year = QString::number(QDate::currentDate().year());
    shell_testing::addListedCompany(QStringLiteral("51"), kStoredName);
    shell_testing::addEmployee(QStringLiteral("51"), QStringLiteral("00001"), QStringLiteral("山田 太郎"));
    shell_testing::addStatement(QStringLiteral("51"), year + QStringLiteral("04"), QStringLiteral("00001"),
                                QStringLiteral("1"), 300000);
    shell_testing::addYearEnd(QStringLiteral("51"), year, QStringLiteral("00001"));
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));
    QCoreApplication::processEvents();
    ASSERT_EQ(common::shared().CompanyName, kStoredName);

    int withCompany = 0;
    for (const QString& name : platform::registeredWindowNames()) {
        SCOPED_TRACE(name.toStdString());
        QPointer<QWidget> w = platform::window(name);
        ASSERT_TRUE(w);
        w->show();
        QCoreApplication::processEvents();
        if (!w)
            continue; // a window that closed itself on showing was checked by its own tests
        // The title Qt hands the desktop, as well as the widget's own.
        const QString shown = w->windowHandle() ? w->windowHandle()->title() : QString();
        EXPECT_FALSE(w->windowTitle().contains(QChar(0x005C))) << qPrintable(w->windowTitle());
        EXPECT_FALSE(shown.contains(QChar(0x005C))) << qPrintable(shown);
        if (!kWithoutCompany.contains(name)) {
            ++withCompany;
            EXPECT_TRUE(shown.contains(QStringLiteral(" - ") + kTitleName)) << qPrintable(shown);
        }
        w->hide();
        QCoreApplication::processEvents();
    }
    EXPECT_GE(withCompany, 20);

    // Only the titles: the name stays as stored, in the database, the shared state and the main
    // menu's list.
    EXPECT_EQ(common::shared().CompanyName, kStoredName);
    EXPECT_EQ(scene.scalar(QStringLiteral("SELECT COMPANY FROM COMPANY WHERE CID = '51'")).toString(), kStoredName);
    EXPECT_EQ(menu->findChild<QComboBox*>(QStringLiteral("cmbKaisya"))->currentText(), kStoredName);
}

} // namespace
