#pragma once

#include "EmployeeRules.h"
#include "StorageSteps.h"

#include <QString>
#include <optional>

// The JYUGYOIN row of one employee and what the employee master reads beside it. Failures are
// reported through LogError under the place the caller gives.
// The personal number travels only as a bound value: it never reaches a statement's text, the
// log or a message.
namespace masters::EmployeeRepository {

// The stored record of the code, texts trimmed, missing values as "" or 0; an empty optional
// when there is none. False after a reported error.
bool load(const QString& cid, const QString& code, std::optional<EmployeeRecord>& out, const QString& place);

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

// The employee's other allowances flagged KEISANKBN "1", summed in whole yen; after a reported
// error the total reached so far.
qint64 flaggedOtherAllowances(const QString& cid, const QString& code, const QString& place);

// The company's standard monthly hours; 0 when there is no row or after a reported error.
double standardMonthlyHours(const QString& cid, const QString& place);

} // namespace masters::EmployeeRepository
