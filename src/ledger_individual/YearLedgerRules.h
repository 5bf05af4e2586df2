#pragma once

#include "ledger_monthly/LedgerDisplayRows.h"
#include "ledger_monthly/LedgerRow.h"

#include <QList>
#include <QString>
#include <optional>

// The individual wage ledger (withholding book and wage ledger in one): one employee's statements
// of one calendar year. Plain functions on plain data; the figures A to H are the monthly
// ledger's.
namespace ledger_individual {

using ledger_monthly::LedgerStatement;

// The year's first and last pay months (yyyymm) for the text of the year field.
QString firstPayMonth(const QString& year);
QString lastPayMonth(const QString& year);

// The employee master's particulars the ledger shows in its header.
struct EmployeeParticulars {
    QString JGINAME;
    QString NYUSYABI; // date of joining yyyymmdd
    QString JGIKBN;   // employee kind
    QString ADD1;
    QString ADD2;
    QString SEX;
};

// The job title of an employee kind compared as a number, 0 to 4; empty for any other kind (the
// two overseas kinds among them).
QString jobTitle(const QString& kind);

// The particulars line of the display's title row: "　入社年月日：2015年4月1日　職名：正社員　住所：... ...
// 　性別：男"; month and day without leading zeros, 0 for an empty date.
QString particularsLine(const EmployeeParticulars& p);

// A chosen employee as the display's list shows it: the code, one blank and the trimmed name.
QString employeeEntry(const QString& code, const QString& name);
// The list's entries for the chosen employees in order, with "全データ一覧" last when there are two
// or more.
QList<QString> employeeEntries(const QList<QString>& entriesInOrder);

// The display row of a statement of the year: the monthly ledger's cells, with the pay month's
// month in column 0 (a bonus row adds a line feed and "賞与") and columns 1 and 2 empty on bonus
// rows. Empty when a figure overflows.
std::optional<ledger_monthly::DisplayRow> yearDisplayRow(const LedgerStatement& s);

// Where the printed rows go. A page has four bonus rows: the fifth and later bonus statements of
// a year continue on a further page of the same employee, four to a page, so nothing is printed
// over the totals.
constexpr int kBonusRowsPerPage = 4;
// For the bonus statement with the index (0 for the first): the page of the employee it is on
// (0 for the first) and its row there.
struct BonusPlace {
    int page = 0;
    int row = 0;
};
BonusPlace bonusPlace(int index);

} // namespace ledger_individual
