/*
 * Reads the year ledger's data: an employee's master record through the shared connection, the
 * statements through the monthly ledger's repository. For the candidates it supplies only the
 * query text and its values. YearStatements looks up the pay months on the first request and
 * reuses them for later employees. Its yearStatements chains a salary and a bonus cursor in
 * SalaryThenBonus, which calls back into the same YearStatements for the second query, so that
 * object must outlive the cursor it hands out.
 */
#include "YearLedgerRepository.h"

#include "ledger_monthly/LedgerRepository.h"

#include "common/Conversions.h"
#include "common/RuntimeError.h"
#include "common/SharedState.h"

namespace ledger_individual::YearLedgerRepository {
namespace {

// The salary statements, then the bonus statements, the second query opened when the first is
// through.
class SalaryThenBonus : public ledger_monthly::StatementCursor {
public:
    SalaryThenBonus(std::unique_ptr<StatementCursor> salary, YearStatements& year, QString code)
        : m_current(std::move(salary))
        , m_statements(year)
        , m_code(std::move(code))
    {
    }
    // Moves on to the bonus statements when no salary statement is left; false after a failure.
    bool settle(Failure& failure)
    {
        // Nothing happens while the current cursor still has rows, or once the bonus query has
        // been tried.
        if (m_bonusOpened || !m_current->atEnd())
            return true;
        // Set before the query, so that a failed one is not repeated by the next settle; the
        // finished salary cursor then stays in place.
        m_bonusOpened = true;
        std::unique_ptr<StatementCursor> bonus = m_statements.statements(m_code, QStringLiteral("2"), failure);
        if (!bonus)
            return false;
        m_current = std::move(bonus);
        return true;
    }
    bool atEnd() const override { return m_current->atEnd(); }
    const ledger_monthly::LedgerStatement& current() const override { return m_current->current(); }
    void moveNext() override
    {
        // Settling after each step keeps atEnd from turning true between the two kinds. This
        // override has no failure argument, so a failed bonus query leaves as an exception.
        m_current->moveNext();
        Failure failure;
        if (!settle(failure))
            throw common::RuntimeError(failure.number, failure.description);
    }

private:
    std::unique_ptr<StatementCursor> m_current;
    YearStatements& m_statements;
    QString m_code;
    bool m_bonusOpened = false;
};

} // namespace

QString candidateSelect()
{
    // The join gives a row per statement, which GROUP BY folds to one per employee. It matches on
    // the code alone, so the company is bound for both tables.
    return QStringLiteral("SELECT J.JGICODE, J.JGINAME FROM JYUGYOIN J INNER JOIN MEISAI M ON J.JGICODE = M.JGICODE"
                          " WHERE J.CID = ? AND M.CID = ? AND M.SIKYUBI BETWEEN ? AND ?"
                          " GROUP BY J.JGICODE, J.JGINAME ORDER BY J.JGICODE");
}

QVariantList candidateParams(const QString& cid, const QString& start, const QString& end)
{
    // One value per placeholder, in the order of the query: J.CID, M.CID and the two inclusive
    // ends of BETWEEN.
    return {cid, cid, start, end};
}

bool particulars(const QString& cid, const QString& code, std::optional<EmployeeParticulars>& out, Failure& failure)
{
    out.reset();
    platform::DbConnection& conn = common::db();
    std::optional<platform::DbRecordset> rs
        = conn.query(QStringLiteral("SELECT JGINAME, NYUSYABI, JGIKBN, ADD1, ADD2, SEX FROM JYUGYOIN"
                                    " WHERE CID = ? AND JGICODE = ?"),
                     {cid, code});
    if (!rs) {
        failure = conn.lastError();
        return false;
    }
    if (!rs->next())
        return true;
    EmployeeParticulars p;
    // The indexes follow the order of the SELECT list and must change with it.
    p.JGINAME = common::NullToStr(rs->value(0));
    p.NYUSYABI = common::NullToStr(rs->value(1));
    p.JGIKBN = common::NullToStr(rs->value(2));
    p.ADD1 = common::NullToStr(rs->value(3));
    p.ADD2 = common::NullToStr(rs->value(4));
    p.SEX = common::NullToStr(rs->value(5));
    out = p;
    return true;
}

YearStatements::YearStatements(QString cid, QString year)
    : m_cid(std::move(cid))
    , m_year(std::move(year))
{
}

std::unique_ptr<ledger_monthly::StatementCursor> YearStatements::statements(const QString& code, const QString& kind,
                                                                            Failure& failure)
{
    // Only a successful lookup is kept; after a failure m_months stays unset and the next call
    // tries again. For 2015 the range is 201501 to 201512.
    if (!m_months) {
        QStringList months;
        if (!ledger_monthly::LedgerRepository::payMonths(m_cid, firstPayMonth(m_year), lastPayMonth(m_year), months,
                                                         failure))
            return nullptr;
        m_months = months;
    }
    return ledger_monthly::LedgerRepository::openEmployee(m_cid, code, *m_months, kind, failure);
}

std::unique_ptr<ledger_monthly::StatementCursor> YearStatements::yearStatements(const QString& code, Failure& failure)
{
    std::unique_ptr<ledger_monthly::StatementCursor> salary = statements(code, QStringLiteral("1"), failure);
    if (!salary)
        return nullptr;
    auto both = std::make_unique<SalaryThenBonus>(std::move(salary), *this, code);
    // Settled before the first use, so that an employee without salary statements starts on the
    // bonus ones.
    if (!both->settle(failure))
        return nullptr;
    return both;
}

} // namespace ledger_individual::YearLedgerRepository
