/*
 * Adds employee rows to the JYUGYOIN table through the ledger scene's addRow, and takes over
 * addStatement and kCid so that a test finds employees and statements in one namespace.
 */
#pragma once

#include "ledger_monthly/LedgerDbScene.h"

// Employees with their particulars for the individual ledger's screens.
namespace kojin_db {

using ledger_db::addStatement;
using ledger_db::kCid;

// The employee goes under the company kCid with two fixed address lines; hired is passed on as
// given, with no check of its form. The result is that of addRow, so a test can assert on it.
inline bool addEmployee(const QString& code, const QString& name, const QString& hired, const QString& kind,
                        const QString& sex = QStringLiteral("男"))
{
    return ledger_db::addRow(QStringLiteral("JYUGYOIN"), {{QStringLiteral("CID"), kCid},
                                                          {QStringLiteral("JGICODE"), code},
                                                          {QStringLiteral("JGINAME"), name},
                                                          {QStringLiteral("NYUSYABI"), hired},
                                                          {QStringLiteral("JGIKBN"), kind},
                                                          {QStringLiteral("ADD1"), QStringLiteral("東京都千代田区")},
                                                          {QStringLiteral("ADD2"), QStringLiteral("1-2-3")},
                                                          {QStringLiteral("SEX"), sex}});
}

} // namespace kojin_db
