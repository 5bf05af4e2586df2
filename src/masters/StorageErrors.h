#pragma once

#include <QString>

namespace common {
class RuntimeError;
}
namespace platform {
struct DbError;
}

namespace masters {

// The error report of a failed storage step: the step marker is set and LogError logs the error
// and shows its box under `place`, the procedure of the window that ran the step.
void reportStorageError(const platform::DbError& error, const QString& place);
void reportStorageError(const common::RuntimeError& error, const QString& place);

} // namespace masters
