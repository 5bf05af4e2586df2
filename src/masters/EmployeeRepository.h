#pragma once

#include "EmployeeRules.h"
#include "StorageSteps.h"

#include <QString>
#include <QStringList>
#include <optional>

// The JYUGYOIN row of one employee and what the employee master reads beside it. Failures are
// reported through LogError under the place the caller gives.
// The personal number travels only as a bound value: it never reaches a statement's text, the
// log or a message.
namespace masters::EmployeeRepository {

// The stored record of the code, texts trimmed, missing values as "" or 0; an empty optional
// when there is none. An amount that does not read as a number (a text that is none, an infinite
// one) is given as 0 and its column named in `unreadable`, in the table's order; the first of
// them is reported once, and every other value is still read. False when the row could not be
// read at all (reported, `out` empty).
bool load(const QString& cid, const QString& code, std::optional<EmployeeRecord>& out, QStringList& unreadable,
          const QString& place);

// Whether the company holds an employee of this code; empty after a reported error (`place`).
std::optional<bool> exists(const QString& cid, const QString& code, const QString& place);

// Replaces the stored record of record.code in one transaction: the old row is deleted and the
// new one inserted through WriteJyugyoinTable. On any failure everything is rolled back and the
// old row stays.
bool save(const QString& cid, const EmployeeRecord& record, const SavePlaces& places);

// Deletes the employee's JYUGYOIN, SONOTA and SONOTAKOJYO rows in one transaction (the JYUGYOIN
// row reporting under places.deleteRows, the rest under places.save); statements and year-end
// records stay.
bool remove(const QString& cid, const QString& code, const SavePlaces& places);

// The employee's other allowances flagged KEISANKBN "1", summed in whole yen into `total`. False
// after a reported error, with the total reached so far; when a flagged amount could not be read,
// `unreadLine` is that row's place in code order, the row the list shows it on (from 1), else 0.
bool flaggedOtherAllowances(const QString& cid, const QString& code, qint64& total, int& unreadLine,
                            const QString& place);

// The company's standard monthly hours into `hours` (0 when there is no row). False after a
// reported error, with `hours` 0.
bool standardMonthlyHours(const QString& cid, double& hours, const QString& place);

} // namespace masters::EmployeeRepository
