/*
 * Finds the user's data folder, creating it if missing, and the program's folder, and limits new
 * files to their owner while an OwnerOnlyCreation lives.
 */
#include "SpecialFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <sys/stat.h>

namespace platform {

QString commonAppDataFolder()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (path.isEmpty() || !QDir().mkpath(path))
        return {};
    return QDir::toNativeSeparators(path);
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

// The mask is process-wide, so other threads are affected; mode 0666 becomes 0600.
OwnerOnlyCreation::OwnerOnlyCreation()
    : m_saved(::umask(077))
{
}

OwnerOnlyCreation::~OwnerOnlyCreation()
{
    ::umask(static_cast<mode_t>(m_saved));
}

} // namespace platform
