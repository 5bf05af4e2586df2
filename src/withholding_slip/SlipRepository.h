#pragma once

#include "GensenData.h"

#include <QString>
#include <optional>

// What the withholding-tax slip reads besides the year-end record: the payer's particulars from
// the company row and the employee's from the employee master. Each read throws
// common::RuntimeError with the database's number and text when it fails, so the print run's
// handler reports it; the personal numbers travel only as values read, never into a statement.
namespace withholding_slip::SlipRepository {

// Writes elements 1 to 5 and 76 (postal code, the two address lines, name, telephone, corporate
// number), each trimmed, from the company's row; a company without a row leaves them as they are.
void readPayer(const QString& cid, GensenData& data);

// The employee's particulars the slip prints beside the record, as stored.
struct Particulars {
    QString code;
    QString zip;
    QString address1;
    QString address2;
    QString myNumber;
    QString kind;     // JGIKBN
    QString kana;
    QString name;
    QString foreigner; // GAIJINKBN
    QString leaveDate; // yyyymmdd, empty while employed
    QString hireDate;
    QString birthday;
};

// The employee's particulars; empty when the company has no such employee.
std::optional<Particulars> readParticulars(const QString& cid, const QString& code);

} // namespace withholding_slip::SlipRepository
