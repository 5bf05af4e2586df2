#pragma once

#include "common/SharedState.h"
#include "platform/Database.h"

#include <QList>
#include <QString>

// The shell's statements: table BASIC (the start-up password and the last chosen company) and
// the reads of COMPANY the main menu needs. Each function gives false on failure with the
// driver's number and text in error, for the caller's error report.
namespace shell {

struct BasicRow {
    QString password; // as stored: a hash, a plain value of an earlier version, or empty
    QString cid;      // trimmed
};

// The one row of BASIC; a table without rows is an error (no current record).
bool readBasic(BasicRow* row, platform::DbError* error);
// Both are single updates of the one row.
bool storeCurrentCompany(const QString& cid, platform::DbError* error);
bool storePasswordValue(const QString& stored, platform::DbError* error);

// The companies in code order, names trimmed.
bool readCompanyList(QList<common::CompanyDirectory::Entry>* entries, platform::DbError* error);
// The registration date (TOROKUBI, trimmed) of a company; found is false when it has no row.
bool readRegistrationDate(const QString& cid, QString* date, bool* found, platform::DbError* error);

// The error of a read that needed a current record and found none.
platform::DbError noCurrentRecord();

} // namespace shell
