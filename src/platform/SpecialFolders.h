#pragma once

#include <QString>

namespace platform {

// The desktop's shared data location ($XDG_DATA_HOME or ~/.local/share), created when missing.
// Empty when it cannot be obtained or created.
QString commonAppDataFolder();

// The folder of the running program.
QString programFolder();

// While one lives, every file and folder the program creates is readable by its owner only from
// the moment it exists (the process's file-creation mask), not only once its mode is set
// afterwards: a program killed in between leaves nothing readable by others. For the data folder
// and the backups, which hold personal data.
class OwnerOnlyCreation {
public:
    OwnerOnlyCreation();
    ~OwnerOnlyCreation();
    OwnerOnlyCreation(const OwnerOnlyCreation&) = delete;
    OwnerOnlyCreation& operator=(const OwnerOnlyCreation&) = delete;

private:
    unsigned m_saved;
};

} // namespace platform
