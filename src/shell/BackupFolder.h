#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A backup set on disk: the staging folder its files are written into first, the step that
// moves them into place, and the manifest that lets a restore tell a whole set from a mixed one.
namespace shell {

// A backup's files are written into a folder of this prefix, beside their place, and moved from
// there.
inline const QString kStagingPrefix = QStringLiteral(".kyuyo_backup_");

// The record of one backup set written beside its eight files: each file's SHA-256 and name, one
// a line, as sha256sum writes them. A folder without one holds a set of an earlier version.
inline const QString kManifestName = QStringLiteral("T_SET.sha256");

class BackupManifest {
public:
    void add(const QString& fileName, const QByteArray& sha256);
    // Writes the manifest into folder (ending in "/"), flushed, readable by its owner only.
    bool write(const QString& folder) const;

private:
    QByteArray m_text;
};

// Whether the named files of folder (ending in "/") are the set its manifest records; true when
// there is no manifest. mismatch receives the first file that does not match, or the manifest's
// own name when it cannot be read as one.
bool matchesManifest(const QString& folder, const QStringList& names, QString* mismatch);

// Removes what interrupted backups left in folder: their staging folders, which hold personal
// data. A folder of that name that holds anything but a backup's files is not ours and stays.
void removeStaleStaging(const QString& folder);

// Replaces target by source in one step: there is never a moment without the file.
bool replaceFile(const QString& source, const QString& target);

// Puts the staged folder in the place of target as a whole.
bool replaceFolder(const QString& staged, const QString& target);

} // namespace shell
