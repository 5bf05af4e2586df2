#pragma once

#include "YearLedgerRules.h"

#include "ledger_monthly/StatementCursor.h"
#include "platform/Database.h"

#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

// What the individual wage ledger reads: the candidates of a year, an employee's particulars and
// statements. Read-only; the company, the codes and the months travel as bound values.
namespace ledger_individual::YearLedgerRepository {

using Failure = platform::DbError;

// The picker's candidate query: every employee of the company with a salary or bonus statement
// between the two pay months, once, by code; its parameters in candidateParams.
QString candidateSelect();
QVariantList candidateParams(const QString& cid, const QString& start, const QString& end);

// The employee's particulars; out stays empty when the company has no such employee. False after
// a failure, given in failure.
bool particulars(const QString& cid, const QString& code, std::optional<EmployeeParticulars>& out, Failure& failure);

// The statements of a company's year. The pay months of the year that hold statements are read
// once, when first needed; each employee's statements are then found by their key.
class YearStatements {
public:
    YearStatements(QString cid, QString year);

    // The employee's statements of one kind ("1" salary, "2" bonus) in the year, by pay month.
    std::unique_ptr<ledger_monthly::StatementCursor> statements(const QString& code, const QString& kind,
                                                                Failure& failure);
    // As the display lists them: the salary statements by pay month, then the bonus statements.
    // The bonus statements are read once the salary statements are through; a failure then is
    // thrown by moveNext as a common::RuntimeError.
    std::unique_ptr<ledger_monthly::StatementCursor> yearStatements(const QString& code, Failure& failure);

private:
    QString m_cid;
    QString m_year;
    std::optional<QStringList> m_months;
};

} // namespace ledger_individual::YearLedgerRepository
