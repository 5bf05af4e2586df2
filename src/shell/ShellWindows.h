#pragma once

namespace shell {

// Registers the shell's windows by name: MainMenu, SyokiSetMenu, InOutMenu, Password, runBackUp,
// FileDialog.
void registerWindows();

} // namespace shell
