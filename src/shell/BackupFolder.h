#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QCryptographicHash;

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

// A backup file as found on disk, looked at before it is opened: only a regular file (or a link
// to one) is a backup file. A device or a FIFO under a backup file's name would read as empty
// (wiping the company's rows on a restore), read for ever (/dev/zero), or block the open itself.
enum class BackupFileKind { Missing, Regular, NotRegular };
struct BackupFileState {
    BackupFileKind kind = BackupFileKind::Missing;
    qint64 size = 0;  // of a regular file
};
BackupFileState inspectBackupFile(const QString& path);

// A backup file opened for reading after the same look, and looked at again once open (it may
// have been replaced meanwhile); never more than the size seen then is read.
class BackupFileReader {
public:
    enum class Status { Open, Missing, NotRegular, TooLarge, Failed };
    BackupFileReader(const QString& path, qint64 maxBytes);
    ~BackupFileReader();
    BackupFileReader(const BackupFileReader&) = delete;
    BackupFileReader& operator=(const BackupFileReader&) = delete;

    Status status() const { return m_status; }
    qint64 size() const { return m_size; }
    // The system's reason when the open or a read failed.
    const QString& errorString() const { return m_error; }
    // Reads the file whole as its size was seen; false on a read error or a file that shrank.
    bool readAll(QByteArray* bytes);
    // Feeds the file in pieces, as far as its size seen, to the hash.
    bool addTo(QCryptographicHash* hash);
    // The next piece of at most pieceBytes, never beyond the size seen; empty at the end. False
    // on a read error or a file that shrank.
    bool readNext(QByteArray* piece, qint64 pieceBytes);

private:
    bool readPiece(char* into, qint64 length);

    Status m_status = Status::Failed;
    int m_fd = -1;
    qint64 m_size = 0;
    qint64 m_read = 0;
    QString m_error;
};

// Removes what interrupted backups left in folder: their staging folders, which hold personal
// data. A folder of that name that holds anything but a backup's files is not ours and stays.
void removeStaleStaging(const QString& folder);

// Replaces target by source in one step: there is never a moment without the file.
bool replaceFile(const QString& source, const QString& target);

// Puts the staged folder in the place of target as a whole.
bool replaceFolder(const QString& staged, const QString& target);

} // namespace shell
