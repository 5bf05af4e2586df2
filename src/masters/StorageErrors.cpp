/*
 * Gives failed storage steps one path to the log: a runtime error is repacked as a database error,
 * so both kinds set the step marker alike.
 */
#include "StorageErrors.h"

#include "common/Log.h"
#include "common/RuntimeError.h"
#include "platform/Database.h"

namespace masters {

void reportStorageError(const platform::DbError& error, const QString& place)
{
    common::logState().CurrentStep = QStringLiteral("1");
    common::LogError(error.number, error.description, place);
}

void reportStorageError(const common::RuntimeError& error, const QString& place)
{
    reportStorageError(platform::DbError{error.number(), error.description()}, place);
}

} // namespace masters
