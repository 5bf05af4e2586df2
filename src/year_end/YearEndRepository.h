#pragma once

#include "YearEndRecord.h"

#include <QList>
#include <QString>
#include <optional>

// The year-end record (NENTYO), the pay statements it is summed from (MEISAI) and the December
// statement it writes its difference into. Every failure is reported through LogError with the
// place of the year-end screen's procedure that runs it. Names and personal numbers travel only
// as bound values: they never reach a statement's text, the log or a message.
namespace year_end::YearEndRepository {

struct Key {
    QString cid;
    QString year; // four digits
    QString code; // employee code
};

struct EmployeeItem {
    QString code;
    QString name;
};

// The employees of the company with at least one pay statement (salary or bonus) in the year,
// ordered by code. After a reported error ("InpNentyo.set_jyugyoin_combo") the list holds what
// was read so far and the result is false.
bool employeesWithStatements(const QString& cid, const QString& year, QList<EmployeeItem>& out);

// The statement whose value could not be read: its pay month (yyyymm) and kind. The month is
// empty when the statements could not be read at all.
struct UnreadStatement {
    QString month;
    bool bonus = false;
};

// The year totals of the employee's salary and bonus statements ("InpNentyo.read_meisai_data").
// After a reported error the result is false and unread, when given, names the statement whose
// value could not be read.
bool statementTotals(const Key& key, StatementTotals& out, UnreadStatement* unread = nullptr);

// The stored record of the key, as the screen shows it after a load: a spouse's names only with
// a spouse to deduct, the social insurance from pay with the previous employer's added, the
// remaining balances of the carried-over tax. An empty optional when there is none. False after
// a reported error under the given place; unreadColumn, when given, then names the column whose
// value could not be read (empty when the record could not be read at all).
bool load(const Key& key, std::optional<YearEndRecord>& out, const QString& place, QString* unreadColumn = nullptr);

// Deletes the record of the key ("InpNentyo.delete_data").
bool deleteRecord(const Key& key);

struct SaveOutcome {
    bool saved = false;
    // Whether the December salary statement of the year was there to take the difference.
    bool decemberStatementFound = false;
};

// Replaces the stored record of the key by this one and writes its difference into the year's
// December salary statement, all in one transaction: on any failure everything is rolled back and
// the old record and the December amount stay as they were.
SaveOutcome save(const Key& key, const YearEndRecord& record);

// The 96 column values of the record as the table writer takes them (element 0 unused).
QStringList writerValues(const Key& key, const YearEndRecord& record);

} // namespace year_end::YearEndRepository
