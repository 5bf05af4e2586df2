// Every window of the program fits a screen of 1024 x 768 with its frame: the main menu tells the
// user that such a screen is enough. The windows open on a screen of that size, each with the
// data a user would have, and none is squeezed below what its layout needs (which would cut a
// control) to get there.
#include "ShellRoads.h"

#include "AppWindows.h"

#include "common/SharedState.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/WindowRegistry.h"
#include "shell/MainMenu.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLayout>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using shell_testing::ShellScene;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// The window manager's frame around the client area, generous for the common desktops: borders
// of 4 pixels a side, and a title bar of 32 above the top border.
constexpr int kFrameWidth = 2 * 4;
constexpr int kFrameHeight = 32 + 2 * 4;

// Controls of the window that lie (partly) outside it, by name.
QStringList controlsOutside(QWidget* window)
{
    QStringList outside;
    const QRect area = window->rect();
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(window) || child->isWindow() || child->objectName().isEmpty())
            continue;
        const QRect r(child->mapTo(window, QPoint(0, 0)), child->size());
        if (!area.contains(r))
            outside.append(child->objectName());
    }
    return outside;
}

TEST(WindowSizes, EveryRegisteredWindowFitsTheSmallestScreenWithItsFrame)
{
    ShellScene scene;
    registerEveryWindow();
    // The windows' own messages (a list with nothing to show, and the like) are no concern here.
    const platform::MessageHandler previous =
        platform::setMessageHandler([](const platform::MessageRequest&) { return platform::MsgAnswer::Ok; });
    shell::MainMenu* menu = scene.start();
    ASSERT_TRUE(menu);
    const QString year = QString::number(QDate::currentDate().year());
    shell_testing::addListedCompany(QStringLiteral("51"), QStringLiteral("株式会社　山田商店"));
    shell_testing::addEmployee(QStringLiteral("51"), QStringLiteral("00001"), QStringLiteral("山田 太郎"));
    shell_testing::addStatement(QStringLiteral("51"), year + QStringLiteral("04"), QStringLiteral("00001"),
                                QStringLiteral("1"), 300000);
    shell_testing::addYearEnd(QStringLiteral("51"), year, QStringLiteral("00001"));
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));
    QCoreApplication::processEvents();

    const QStringList names = platform::registeredWindowNames();
    ASSERT_TRUE(names.contains(QStringLiteral("inpNentyo")));
    ASSERT_TRUE(names.contains(QStringLiteral("MainMenu")));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QWidget* w = platform::window(name);
        ASSERT_TRUE(w);
        w->show();
        QCoreApplication::processEvents();
        const QSize framed = w->size() + QSize(kFrameWidth, kFrameHeight);
        EXPECT_LE(framed.width(), kScreenWidth) << w->width() << " x " << w->height();
        EXPECT_LE(framed.height(), kScreenHeight) << w->width() << " x " << w->height();
        if (w->layout()) {
            const QSize needed = w->minimumSizeHint();
            EXPECT_GE(w->width(), needed.width());
            EXPECT_GE(w->height(), needed.height());
        }
        EXPECT_EQ(controlsOutside(w), QStringList());
        w->hide();
        QCoreApplication::processEvents();
    }
    platform::setMessageHandler(previous);
}

} // namespace

// The screen the program must fit: the headless platform takes its size from a file.
int main(int argc, char** argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(QStringLiteral("{ \"screens\": [ { \"name\": \"small\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2,"
                              " \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1 } ] }")
                   .arg(kScreenWidth)
                   .arg(kScreenHeight)
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", (QStringLiteral("offscreen:configfile=") + config).toLocal8Bit());
    QApplication app(argc, argv);
    platform::installJapaneseFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
