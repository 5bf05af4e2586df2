#include "SpecialFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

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

} // namespace platform
