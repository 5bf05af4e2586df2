#pragma once

#include "ledger_monthly/LedgerRow.h"
#include "platform/RecordingPrinter.h"

#include <QList>
#include <algorithm>
#include <QString>

// Statements of the ledger in a few words, and what a recorded run printed where.
namespace ledger_test {

using ledger_monthly::LedgerStatement;
using Op = platform::RecordingPrinter::Op;

// A statement of a pay month: salary ("1") or bonus ("2"), with basic pay and tax.
inline LedgerStatement statement(const QString& month, const QString& kind = QStringLiteral("1"),
                                 double basicPay = 300000, double tax = 7000, const QString& name = QStringLiteral("山田 太郎"))
{
    LedgerStatement s;
    s.JGINAME = name;
    s.SIKYUBI = month;
    s.SIKYUKBN = kind;
    s.JGIKBN = QStringLiteral("1");
    s.amounts.KIHONKYU = basicPay;
    s.amounts.TAX = tax;
    if (kind == QLatin1String("1"))
        s.SYUKINNUM = 20;
    return s;
}

inline QList<LedgerStatement> repeat(const LedgerStatement& s, int count)
{
    return QList<LedgerStatement>(count, s);
}

// The texts drawn on one page of the first document.
inline QList<Op> pageTexts(const platform::RecordingPrinter& p, int page)
{
    QList<Op> out;
    for (const Op& op : p.texts())
        if (op.page == page)
            out.append(op);
    return out;
}

inline int pageCount(const platform::RecordingPrinter& p)
{
    int pages = 0;
    for (const Op& op : p.ops())
        pages = std::max(pages, op.page);
    return pages;
}

// The texts of a page whose top is at y.
inline QStringList textsAtY(const platform::RecordingPrinter& p, int page, double y)
{
    QStringList out;
    for (const Op& op : pageTexts(p, page))
        if (op.y1 == y)
            out.append(op.text.trimmed());
    return out;
}

} // namespace ledger_test
