#pragma once

#include <QString>

namespace platform {

// The desktop's shared data location ($XDG_DATA_HOME or ~/.local/share), created when missing.
// Empty when it cannot be obtained or created.
QString commonAppDataFolder();

// The folder of the running program.
QString programFolder();

} // namespace platform
