// ArdoKyuyo: the main menu is the first window; its load step is the start-up and its unload
// step the shutdown.
#include "AppWindows.h"

#include "shell/MainMenu.h"
#include "shell/ProgramEnd.h"

#include "platform/Fonts.h"
#include "platform/WindowRegistry.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ArdoKyuyo"));
    platform::installJapaneseFonts();

    registerEveryWindow();

    auto* menu = platform::windowAs<shell::MainMenu>(QStringLiteral("MainMenu"));
    if (!menu->Form_load())
        return shell::programExitCode();
    menu->show();
    menu->activateWindow();
    if (shell::programEnded())
        return shell::programExitCode();
    const int code = QApplication::exec();
    platform::destroyAllWindows();
    return code;
}
