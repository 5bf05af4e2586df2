#pragma once

#include "LedgerRow.h"

#include <QList>

// Stored statements read front to back, one at a time, as the ledger body reads its result set:
// positioned on the first statement when opened. moveNext may throw common::RuntimeError for a
// stored value that cannot be read (the body reports it like any failure of the run).
namespace ledger_monthly {

class StatementCursor {
public:
    virtual ~StatementCursor() = default;
    virtual bool atEnd() const = 0;
    virtual const LedgerStatement& current() const = 0;
    virtual void moveNext() = 0;
};

// Statements already in memory.
class StatementList : public StatementCursor {
public:
    explicit StatementList(QList<LedgerStatement> statements)
        : m_statements(std::move(statements))
    {
    }
    bool atEnd() const override { return m_index >= m_statements.size(); }
    const LedgerStatement& current() const override { return m_statements.at(m_index); }
    void moveNext() override { ++m_index; }

private:
    QList<LedgerStatement> m_statements;
    qsizetype m_index = 0;
};

} // namespace ledger_monthly
