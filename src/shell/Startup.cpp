#include "Startup.h"

#include "DataSourceDialog.h"
#include "DataSourceRegistry.h"
#include "ShellSettings.h"

#include "common/Log.h"
#include "common/SharedState.h"
#include "platform/Database.h"
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <memory>

namespace shell {
namespace {

const QString kDriverName = QStringLiteral("Microsoft Access Driver (*.mdb)");
const QString kDatabaseFile = QStringLiteral("Kyuyo.mdb");

std::unique_ptr<QLockFile>& instanceLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

QString withSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

constexpr QFileDevice::Permissions kOwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Makes the Kyuyo folder and copies the template into it; on failure the folder goes again.
bool makeKyuyoFolder(const QString& kyuyo)
{
    if (!QDir().mkdir(kyuyo))
        return false;
    const QString from = templateDatabasePath();
    const QString to = withSeparator(kyuyo) + kDatabaseFile;
    if (from.isEmpty() || !QFile::copy(from, to)) {
        QDir(kyuyo).removeRecursively();
        return false;
    }
    // The copy takes the template's mode (world-readable, or read-only when it was installed
    // that way); the database is its owner's alone.
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool writeRegistration(const QString& databasePath)
{
    QMap<QString, QString> attributes;
    attributes.insert(QStringLiteral("DBQ"), databasePath);
    attributes.insert(QStringLiteral("Database"), dataSourceName());
    attributes.insert(QStringLiteral("UID"), QStringLiteral("Ardo"));
    return registerDataSourceEntry(dataSourceName(), kDriverName, attributes);
}

} // namespace

QString templateDatabasePath()
{
    const QString dir = platform::programFolder();
    const QStringList candidates{
        QDir(dir).filePath(kDatabaseFile),
        QDir(dir).filePath(QStringLiteral("../share/ardokyuyo/") + kDatabaseFile),
    };
    for (const QString& c : candidates) {
        if (QFileInfo(c).isFile())
            return QDir::cleanPath(c);
    }
    return {};
}

QString PrepareDataFolder()
{
    const QString base = platform::commonAppDataFolder();
    if (base.isEmpty())
        return {};
    // Everything the program makes in the data folder holds personal data: its folders and files
    // are created for their owner only.
    platform::OwnerOnlyCreation ownerOnly;
    QString folder = QDir(base).filePath(QStringLiteral("Ardo"));
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkdir(folder))
            return {};
        folder = QDir(folder).filePath(QStringLiteral("Kyuyo"));
        if (!makeKyuyoFolder(folder))
            return {};
    } else {
        folder = QDir(folder).filePath(QStringLiteral("Kyuyo"));
        // When both folders exist nothing is copied, whether or not the database is there.
        if (!QFileInfo(folder).isDir() && !makeKyuyoFolder(folder))
            return {};
    }
    // A data folder an earlier version made readable by others is closed at every start.
    if ((QFile::permissions(folder) & ~kOwnerFolder) != QFileDevice::Permissions())
        QFile::setPermissions(folder, kOwnerFolder);
    common::shared().DataFolder = withSeparator(folder);
    return folder;
}

bool RegisterDataSource(bool silent)
{
    QString databasePath = common::shared().DataFolder + kDatabaseFile;
    if (!silent) {
        DataSourceDialog dialog(dataSourceName(), databasePath);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        databasePath = dialog.databasePath();
    }
    return writeRegistration(databasePath);
}

bool openConnection(const QString& connection)
{
    platform::DbConnection& conn = common::db();
    const QMap<QString, QString> parts = parseConnectionString(connection);
    const QString source = parts.value(QStringLiteral("data source"));
    const QMap<QString, QString> attributes = dataSourceAttributes(source);
    const QString file = attributes.value(QStringLiteral("DBQ"));
    if (source.isEmpty() || file.isEmpty()) {
        conn.close();
        conn.setError(-2147467259,
                      QStringLiteral("[Microsoft][ODBC Driver Manager] データ ソース名および指定された既定の"
                                     "ドライバーが見つかりません。"));
        return false;
    }
    return conn.open(file);
}

bool connectDatabase(platform::DbError* error)
{
    platform::DbConnection& conn = common::db();
    for (int retry = 1;; ++retry) {
        common::logState().CurrentStep = QStringLiteral("5");
        if (conn.isOpen() || openConnection(connectionString()))
            return true;
        *error = conn.lastError();
        if (retry == 1)
            RegisterDataSource(true); // its result is not looked at: the next attempt tells
        else if (retry >= 3 || !RegisterDataSource(false))
            return false;
    }
}

bool acquireInstanceLock(const QString& dataFolder)
{
    platform::OwnerOnlyCreation ownerOnly;
    auto lock = std::make_unique<QLockFile>(withSeparator(dataFolder) + QStringLiteral("kyuyo.lock"));
    // Held for the whole run; only a lock whose process has gone counts as stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    instanceLock() = std::move(lock);
    return true;
}

void releaseInstanceLock()
{
    if (instanceLock()) {
        instanceLock()->unlock();
        instanceLock().reset();
    }
}

} // namespace shell
