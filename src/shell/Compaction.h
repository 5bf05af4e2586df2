#pragma once

#include <QString>

// Compaction of the database file: a compacted copy is written beside it and then takes the
// file's name in one atomic rename, so there is never a moment without Kyuyo.mdb.
namespace shell {

// Writes a compacted copy of the database at source to destination (which must not exist).
// Shows "DBの圧縮中にエラーが発生しました(CompactDB)。" on failure.
bool CompactDB(const QString& source, const QString& destination);

// Gives the file at path the new name in the same folder, replacing a file of that name in one
// step. Shows "ファイル名の変更中にエラーが発生しました(RenameFile)。" on failure.
bool RenameFile(const QString& path, const QString& newName);

// The whole compaction of the open database: close the connection, compact into
// bak_Kyuyo.mdb, rename it over Kyuyo.mdb, open the connection again. After a failure the
// connection is opened again on the intact file. True when compacted.
bool compactDatabase();

} // namespace shell
