#pragma once

#include "ledger_monthly/LedgerRow.h"
#include "platform/RecordingPrinter.h"
#include "support/PrintedTexts.h"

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

// The longest texts the masters take: a name of 20 full-width characters, an allowance or
// deduction name of 12, a company name of 60.
inline QString fullWidth(const QString& pattern, int length)
{
    QString text;
    while (text.size() < length)
        text += pattern;
    return text.left(length);
}
inline QString longestName()
{
    return fullWidth(QStringLiteral("長谷川左衛門次郎兵衛"), 20);
}
inline QString longestItemName()
{
    return fullWidth(QStringLiteral("一級建築施工管理技士手当"), 12);
}
inline QString longestCompanyName()
{
    return fullWidth(QStringLiteral("株式会社山田総合建設工業"), 60);
}

// A salary statement whose every printed figure is as wide as its field lets it be: each amount at the
// far end of its entry field's range with its minus sign (basic and officer's pay -99,999,999,
// the allowances -999,999, premiums and deductions as large as the signed 32-bit figures D, F
// and H still hold), days -99, hours -999.99 in each of the six overtime columns, and the
// longest names. The figures: A -223,999,974, D -2,009,999,997, E 1,787,000,022,
// F 1,989,999,995, G -1,900,000,000, H -2,103,999,972.
inline LedgerStatement widestStatement(const QString& month)
{
    LedgerStatement s;
    s.JGINAME = longestName();
    s.SIKYUBI = month;
    s.SIKYUKBN = QStringLiteral("1");
    s.JGIKBN = QStringLiteral("1");
    s.SYUKINNUM = -99;
    s.KEKINTIME = -999.99;
    s.BATIME = -999.99;
    s.overtimeHours.fill(-999.99);
    for (QString& name : s.STEATENM)
        name = longestItemName();
    for (QString& name : s.SKOJYONM)
        name = longestItemName();
    auto& a = s.amounts;
    a.KIHONKYU = -99999999;
    a.YHOSYU = -99999999;
    a.overtime.fill(-999999);
    for (double* v : {&a.FOODTEATE, &a.TUKINTEATE, &a.FAMITEATE, &a.HOMETEATE, &a.FUKAKYU, &a.SIKAKUTEATE,
                      &a.KYUJITUTEATE, &a.KINKYUTEATE})
        *v = -999999;
    a.STEATE.fill(-999999);
    a.KEKINMONEY = 999999;
    a.HEALTH = -999999999;
    a.NENKIN = -999999999;
    a.KOYOHOKEN = -9999999;
    a.TAX = -9999999;
    a.SIMIZEI = 999999999;
    a.SKOJYO.fill(199999999);
    a.NENTYOMONEY = -1900000000;
    return s;
}

// A bonus statement as wide as the bonus screen's fields let it be: it carries the bonus total,
// the premiums, the tax and two named deductions and nothing else. The figures: A and C
// -9,999,999, D -2,009,999,997, E 1,999,999,998, F -11,999,997, H 2,011,999,995.
inline LedgerStatement widestBonusStatement(const QString& month)
{
    LedgerStatement s;
    s.JGINAME = longestName();
    s.SIKYUBI = month;
    s.SIKYUKBN = QStringLiteral("2");
    s.JGIKBN = QStringLiteral("1");
    s.SKOJYONM[0] = s.SKOJYONM[1] = longestItemName();
    auto& a = s.amounts;
    a.KIHONKYU = -9999999;
    a.HEALTH = -999999999;
    a.NENKIN = -999999999;
    a.KOYOHOKEN = -9999999;
    a.TAX = -9999999;
    a.SKOJYO[0] = a.SKOJYO[1] = -999999;
    return s;
}

// The same statement with every amount of the size rule at -99,999, the widest figure that keeps
// the rule's larger size, and an hourly-paid kind, whose row shows hours worked.
inline LedgerStatement widestSmallStatement(const QString& month)
{
    LedgerStatement s = widestStatement(month);
    s.JGIKBN = QStringLiteral("3");
    auto& a = s.amounts;
    for (double* v : {&a.FOODTEATE, &a.TUKINTEATE, &a.FAMITEATE, &a.HOMETEATE, &a.KYUJITUTEATE, &a.KINKYUTEATE,
                      &a.KEKINMONEY, &a.HEALTH, &a.NENKIN, &a.KOYOHOKEN, &a.TAX, &a.SIMIZEI})
        *v = -99999;
    a.STEATE.fill(0);
    a.STEATE[0] = a.STEATE[1] = a.STEATE[2] = -99999;
    a.SKOJYO.fill(0);
    a.SKOJYO[0] = -99999;
    return s;
}

inline QList<LedgerStatement> repeat(const LedgerStatement& s, int count)
{
    return QList<LedgerStatement>(count, s);
}

using testing_support::pageTexts;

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
