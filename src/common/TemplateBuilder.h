#pragma once

#include <QString>

namespace common {

// Writes the delivered database Kyuyo.mdb: the twelve tables from the one table description, the
// BASIC row, the eight BACKUP rows and the preset companies. Only the build (and test fixtures)
// make tables; the program itself never does. Fails when the file already exists.
bool buildTemplateDatabase(const QString& path, QString* error = nullptr);

} // namespace common
