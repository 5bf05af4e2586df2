#pragma once

#include "common/ReadState.h"

#include <QString>

// How the year-end screen names what it could not read, and how the user mends it: the year's
// statements, one statement, the stored year-end record or one of its values.
namespace year_end {

// The year's statements as a whole (the database did not answer): reopening the screen reads them
// again.
common::UnreadValue unreadStatementsOfYear(const QString& year);

// One statement (pay month yyyymm) with a value that cannot be read: deleted and entered again on
// the salary or bonus screen.
common::UnreadValue unreadStatement(const QString& month, bool bonus);

// The stored year-end record of the year and employee. With the caption of the field whose stored
// value cannot be read, the record is deleted and entered again; without one (the record could not
// be read at all) the screen is opened again.
common::UnreadValue unreadRecord(const QString& year, const QString& code, const QString& item);

} // namespace year_end
