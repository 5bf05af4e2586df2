// ArdoKyuyo: the main menu is the first window; its load step is the start-up and its unload
// step the shutdown.
#include "shell/MainMenu.h"
#include "shell/ProgramEnd.h"
#include "shell/ShellWindows.h"

#include "platform/Fonts.h"
#include "platform/WindowRegistry.h"

#if __has_include("masters/MastersWindows.h")
#include "masters/MastersWindows.h"
#define ARDO_HAVE_MASTERS 1
#endif

#include <QApplication>
#include <QSqlDatabase>

int main(int argc, char** argv)
{
    // The connection registry of Qt SQL must outlive the program's one connection, which is a
    // function-local static: touching it first orders their destruction at exit.
    QSqlDatabase::connectionNames();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ArdoKyuyo"));
    platform::installJapaneseFontSubstitutes();

    shell::registerWindows();
#ifdef ARDO_HAVE_MASTERS
    masters::registerWindows();
#endif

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
