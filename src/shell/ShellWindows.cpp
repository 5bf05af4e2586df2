/*
 * Binds the names of six windows to functions that create them, so that other code reaches a
 * window by name through the platform registry; each is created without a parent, and only when
 * its function is called.
 */
#include "ShellWindows.h"

#include "FileDialog.h"
#include "InOutMenu.h"
#include "MainMenu.h"
#include "Password.h"
#include "RunBackUp.h"
#include "SyokiSetMenu.h"

#include "platform/WindowRegistry.h"

namespace shell {

void registerWindows()
{
    platform::registerWindow(QStringLiteral("MainMenu"), [] { return new MainMenu; });
    platform::registerWindow(QStringLiteral("SyokiSetMenu"), [] { return new SyokiSetMenu; });
    platform::registerWindow(QStringLiteral("InOutMenu"), [] { return new InOutMenu; });
    platform::registerWindow(QStringLiteral("Password"), [] { return new Password; });
    platform::registerWindow(QStringLiteral("runBackUp"), [] { return new RunBackUp; });
    platform::registerWindow(QStringLiteral("FileDialog"), [] { return new FileDialog; });
}

} // namespace shell
