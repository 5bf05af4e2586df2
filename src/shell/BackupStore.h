#pragma once

#include <QString>

// Backup and restore of one company's rows of the eight data tables, without any window: the
// files T_001.txt to T_008.txt (see BackupFormat.h) in one folder. Each procedure reports its own
// failure (error report or a message) and returns false.
namespace shell {

// The automatic backup's folder: DataFolder + "Data/" + the company's folder name + "/",
// created (owner-only) when missing. Empty when it cannot be created (reported).
QString automaticBackupFolder(const QString& companyName);

// Where a backup goes: a folder of the user's, where only the set's files are replaced and
// everything else stays as it is, or a folder the program owns, replaced as a whole.
enum class BackupTarget { UserFolder, OwnFolder };

// Writes the company's eight files and their manifest into folder. They are written into a
// temporary folder first and moved into place only when all eight are complete, so a failed
// backup leaves the earlier set as it was. Files are readable by their owner only.
bool writeBackupFiles(const QString& folder, const QString& cid, BackupTarget kind = BackupTarget::UserFolder);

// A restore reads each backup file in pieces of this many bytes (a mebibyte unless set), so a
// file of any size is read in bounded memory. Tests make the pieces small, so that fields, line
// ends and two-byte characters fall across them. Returns the size set before.
qint64 setBackupReadPieceBytes(qint64 bytes);

// Whether the folder's eight files can be restored as one backup; shows its own message when not.
bool checkBackupSet(const QString& folder);

// True when the folder's T_001.txt is the backup of company cid. Shows its own message when the
// file cannot be read.
bool check_company(const QString& folder, const QString& cid);

// Replaces the company's rows of the eight tables by the folder's files in one transaction.
// Every row must belong to cid; a file whose fields do not make whole rows is refused. After a
// restore that renamed the company, the company list follows. peakChars, when given, receives the
// most text the restore held at once over the files it read, in characters of storage: its
// reader's text (BackupFieldReader::peakChars()) and the capacity of the row's field strings.
bool restoreBackupFiles(const QString& folder, const QString& cid, qsizetype* peakChars = nullptr);

} // namespace shell
