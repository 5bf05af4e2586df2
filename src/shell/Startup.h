#pragma once

#include <QString>

namespace platform {
struct DbError;
}

// The pieces of start-up that are not the main menu's own: the data folder, the data-source
// registration, the connection through the data source and the single-instance lock.
namespace shell {

// Where the template Kyuyo.mdb lies: beside the program, or in an installed layout
// (<prefix>/bin/ArdoKyuyo with <prefix>/share/ardokyuyo/Kyuyo.mdb). Empty when not found.
QString templateDatabasePath();

// Creates <data location>/Ardo/Kyuyo when needed and copies the template database into it when
// the Kyuyo folder is made; sets DataFolder (with a trailing separator). Returns the folder
// without the separator, or empty when the data location cannot be obtained or the folder
// cannot be prepared. A Kyuyo folder made here is removed again when the copy fails, so the next
// start tries the copy afresh instead of meeting a folder without a database.
QString PrepareDataFolder();

// Registers the data source with DBQ = DataFolder + "Kyuyo.mdb". Silent registration writes the
// registry; otherwise a small dialog names the database file and lets the user confirm it or
// pick another. False when the user cancels or the registry cannot be written.
bool RegisterDataSource(bool silent);

// Opens common::db() through the connection string: the data source must be registered and its
// DBQ must name an existing database. On failure db().lastError() tells why.
bool openConnection(const QString& connection);

// The connection step of start-up: at most three attempts, as configured, after a silent
// registration of the data source, and after a registration the user confirms. False when the
// database stays closed; error then holds the last attempt's error.
bool connectDatabase(platform::DbError* error);

// The previous-instance test: a lock file in the data folder. A lock left behind by a process
// that no longer runs does not count.
bool acquireInstanceLock(const QString& dataFolder);
void releaseInstanceLock();

} // namespace shell
