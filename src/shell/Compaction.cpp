#include "Compaction.h"

#include "common/Log.h"
#include "common/SharedState.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace shell {
namespace {

void showError(const QString& text)
{
    platform::showMessage(text, QStringLiteral("エラー"), platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
}

bool vacuumInto(const QString& source, const QString& destination)
{
    const QString name = QStringLiteral("ardo_compaction");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        QString path = QFileInfo(source).absoluteFilePath();
        path.replace(QLatin1Char('%'), QLatin1String("%25")).replace(QLatin1Char('?'), QLatin1String("%3f"))
            .replace(QLatin1Char('#'), QLatin1String("%23"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        db.setDatabaseName(QStringLiteral("file:%1?mode=rw").arg(path));
        if (QFileInfo(source).isFile() && db.open()) {
            QSqlQuery q(db);
            ok = q.prepare(QStringLiteral("VACUUM INTO ?"));
            if (ok) {
                q.addBindValue(QFileInfo(destination).absoluteFilePath());
                ok = q.exec();
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

bool CompactDB(const QString& source, const QString& destination)
{
    // The copy holds the whole database: its owner's alone from its first byte, also when the
    // program is killed before it takes the database's name.
    platform::OwnerOnlyCreation ownerOnly;
    if (!vacuumInto(source, destination)) {
        showError(QStringLiteral("DBの圧縮中にエラーが発生しました(CompactDB)。"));
        return false;
    }
    QFile::setPermissions(destination, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool RenameFile(const QString& path, const QString& newName)
{
    const QString target = QFileInfo(path).absoluteDir().filePath(newName);
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) != 0) {
        showError(QStringLiteral("ファイル名の変更中にエラーが発生しました(RenameFile)。"));
        return false;
    }
    return true;
}

bool compactDatabase()
{
    platform::DbConnection& conn = common::db();
    const QString file = conn.filePath();
    if (file.isEmpty()) {
        showError(QStringLiteral("DBの圧縮中にエラーが発生しました(CompactDB)。"));
        return false;
    }
    const QString folder = QFileInfo(file).absolutePath() + QLatin1Char('/');
    const QString source = file;
    const QString copy = folder + QStringLiteral("bak_") + QFileInfo(file).fileName();
    conn.close();

    // A copy left by an interrupted run is never the only copy of the data (the rename below is
    // atomic), so it is cleared rather than blocking every later compaction.
    if (QFileInfo::exists(copy))
        QFile::remove(copy);
    bool ok = CompactDB(source, copy) && RenameFile(copy, QFileInfo(file).fileName());
    if (!ok && QFileInfo(copy).isFile())
        QFile::remove(copy);

    // Opened again in every case (on the file the data source led to): after a failure on the
    // intact file, so the program goes on.
    if (!conn.open(file)) {
        common::logState().CurrentStep = QStringLiteral("1");
        common::LogError(conn.lastError().number, conn.lastError().description, QStringLiteral("RunBackUp.cmdCompact_Click"));
        return false;
    }
    return ok;
}

} // namespace shell
