#pragma once

#include "EmployeeRules.h"

#include <QString>
#include <optional>

// The JYUGYOIN row of one employee and what the employee master reads beside it. Failures are
// reported through LogError with the place of the employee master's procedure that runs them.
// The personal number travels only as a bound value: it never reaches a statement's text, the
// log or a message.
namespace masters::EmployeeRepository {

// The stored record of the code, texts trimmed, missing values as "" or 0; an empty optional
// when there is none. False after a reported error ("mstJyugyoin.read_data").
bool load(const QString& cid, const QString& code, std::optional<EmployeeRecord>& out);

// Whether the company holds an employee of this code; empty after a reported error (`place`).
std::optional<bool> exists(const QString& cid, const QString& code, const QString& place);

// Deletes the JYUGYOIN row inside the caller's transaction ("mstJyugyoin.delete_data").
bool deleteRow(const QString& cid, const QString& code);

// Replaces the stored record of record.code in one transaction: the old row is deleted and the
// new one inserted through WriteJyugyoinTable. On any failure everything is rolled back and the
// old row stays.
bool save(const QString& cid, const EmployeeRecord& record);

// Deletes the employee's JYUGYOIN, SONOTA and SONOTAKOJYO rows in one transaction; statements
// and year-end records stay.
bool remove(const QString& cid, const QString& code);

// The employee's other allowances flagged KEISANKBN "1", summed in whole yen; after a reported
// error ("mstJyugyoin.get_sonota_teate") the total reached so far.
qint64 flaggedOtherAllowances(const QString& cid, const QString& code);

// The company's standard monthly hours; 0 when there is no row or after a reported error
// ("mstJyugyoin.get_month_time").
double standardMonthlyHours(const QString& cid);

} // namespace masters::EmployeeRepository
