#include "BackupFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QMap>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdio.h>

namespace shell {
namespace {

// The SHA-256 of a file, read in pieces; empty when it cannot be read.
QByteArray fileDigest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return hash.addData(&file) ? hash.result().toHex() : QByteArray();
}

bool isBackupFileName(const QString& name)
{
    static const QRegularExpression ours(QStringLiteral("^T_\\d{3}\\.txt$"));
    return ours.match(name).hasMatch() || name == kManifestName;
}

} // namespace

void BackupManifest::add(const QString& fileName, const QByteArray& sha256)
{
    m_text += sha256.toHex() + "  " + fileName.toLatin1() + '\n';
}

bool BackupManifest::write(const QString& folder) const
{
    QFile file(folder + kManifestName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file.write(m_text) == m_text.size() && file.flush();
}

bool matchesManifest(const QString& folder, const QStringList& names, QString* mismatch)
{
    QFile file(folder + kManifestName);
    if (!file.exists())
        return true;
    *mismatch = kManifestName;
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
        return false;
    static const QRegularExpression line(QStringLiteral("^([0-9a-f]{64}) [ *](\\S+)$"));
    QMap<QString, QByteArray> recorded;
    for (const QByteArray& l : file.readAll().split('\n')) {
        const QString text = QString::fromLatin1(l).trimmed();
        if (text.isEmpty())
            continue;
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch())
            return false;
        recorded.insert(m.captured(2), m.captured(1).toLatin1());
    }
    for (const QString& name : names) {
        if (!recorded.contains(name))
            return false;
    }
    for (const QString& name : names) {
        if (fileDigest(folder + name) != recorded.value(name)) {
            *mismatch = name;
            return false;
        }
    }
    return true;
}

void removeStaleStaging(const QString& folder)
{
    const QDir dir(folder);
    const QStringList found = dir.entryList({kStagingPrefix + QLatin1Char('*')},
                                            QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : found) {
        QDir staging(dir.filePath(name));
        bool onlyBackupFiles = true;
        for (const QFileInfo& entry :
             staging.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (!entry.isFile() || entry.isSymLink() || !isBackupFileName(entry.fileName())) {
                onlyBackupFiles = false;
                break;
            }
        }
        if (onlyBackupFiles)
            staging.removeRecursively();
    }
}

bool replaceFile(const QString& source, const QString& target)
{
    return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0;
}

// Where the file system can swap two folders in one step, there is never a moment without a
// complete set; the old set then lies in the staging folder, which goes with it. Elsewhere the
// old folder is moved aside first, under a staging name, so a crash leaves it to be cleared.
bool replaceFolder(const QString& staged, const QString& target)
{
    const QByteArray from = QFile::encodeName(staged);
    const QByteArray to = QFile::encodeName(target);
    if (!QFileInfo::exists(target))
        return std::rename(from.constData(), to.constData()) == 0;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    const QString aside = staged + QStringLiteral(".old");
    const QByteArray asideName = QFile::encodeName(aside);
    if (std::rename(to.constData(), asideName.constData()) != 0)
        return false;
    if (std::rename(from.constData(), to.constData()) != 0) {
        std::rename(asideName.constData(), to.constData());
        return false;
    }
    QDir(aside).removeRecursively();
    return true;
}

} // namespace shell
