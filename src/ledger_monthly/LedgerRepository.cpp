/*
 * Builds the SELECT statements over MEISAI and JYUGYOIN and gives the rows out one at a time as
 * LedgerStatement values, or as plain lists of months and periods. The three functions that open
 * statements share one select list and one private cursor, which reads the columns by position in
 * the order the list names them. Each query runs on the shared connection, with company, months,
 * kind and code as bound values and only table names joined into the text. A query that cannot be
 * opened gives a null pointer or false, with the connection's last error in failure.
 */
#include "LedgerRepository.h"

#include "common/Conversions.h"
#include "common/RuntimeError.h"
#include "common/Schema.h"
#include "common/SharedState.h"

#include <QStringList>

namespace ledger_monthly::LedgerRepository {
namespace {

// Where each selected column goes. The statement's columns are selected once, in this order, and
// read by position.
using Setter = void (*)(LedgerStatement&, const QVariant&);

double num(const QVariant& v)
{
    return common::NullToNum(v);
}

QString text(const QVariant& v)
{
    return common::NullToStr(v);
}

// One fixed column: its name in MEISAI and the function that stores its value. The lambdas below
// capture nothing, so they convert to plain function pointers.
struct Column {
    const char* name;
    Setter set;
};

// The member is pasted into the lambda body, so it may be a nested path such as amounts.TAX or
// overtimeHours[0].
#define LEDGER_TEXT(col, member) {col, [](LedgerStatement& s, const QVariant& v) { s.member = text(v); }}
#define LEDGER_NUM(col, member) {col, [](LedgerStatement& s, const QVariant& v) { s.member = num(v); }}

// Both selectList and Cursor::moveNext walk this table, so a column added, moved or removed here
// changes the query and the reading together. The overtime hours and amounts use matching
// elements: TIMEOUT2 goes to overtimeHours[3] and its amount TIMETEATE2 to overtime[3].
const Column kColumns[] = {
    LEDGER_TEXT("SIKYUBI", SIKYUBI),
    LEDGER_TEXT("SIKYUKBN", SIKYUKBN),
    LEDGER_TEXT("JGIKBN", JGIKBN),
    LEDGER_NUM("SYUKINNUM", SYUKINNUM),
    LEDGER_NUM("KEKINTIME", KEKINTIME),
    LEDGER_NUM("BATIME", BATIME),
    LEDGER_NUM("TIMEOUT1", overtimeHours[0]),
    LEDGER_NUM("SINYATIME", overtimeHours[1]),
    LEDGER_NUM("SINYATIME2", overtimeHours[2]),
    LEDGER_NUM("TIMEOUT2", overtimeHours[3]),
    LEDGER_NUM("TIME60", overtimeHours[4]),
    LEDGER_NUM("SINYATIME60", overtimeHours[5]),
    LEDGER_NUM("KIHONKYU", amounts.KIHONKYU),
    LEDGER_NUM("YHOSYU", amounts.YHOSYU),
    LEDGER_NUM("TIMETEATE1", amounts.overtime[0]),
    LEDGER_NUM("SINYATEATE", amounts.overtime[1]),
    LEDGER_NUM("SINYATEATE2", amounts.overtime[2]),
    LEDGER_NUM("TIMETEATE2", amounts.overtime[3]),
    LEDGER_NUM("TIMETEATE60", amounts.overtime[4]),
    LEDGER_NUM("SINYATEATE60", amounts.overtime[5]),
    LEDGER_NUM("FOODTEATE", amounts.FOODTEATE),
    LEDGER_NUM("TUKINTEATE", amounts.TUKINTEATE),
    LEDGER_NUM("FAMITEATE", amounts.FAMITEATE),
    LEDGER_NUM("HOMETEATE", amounts.HOMETEATE),
    LEDGER_NUM("FUKAKYU", amounts.FUKAKYU),
    LEDGER_NUM("SIKAKUTEATE", amounts.SIKAKUTEATE),
    LEDGER_NUM("KYUJITUTEATE", amounts.KYUJITUTEATE),
    LEDGER_NUM("KINKYUTEATE", amounts.KINKYUTEATE),
    LEDGER_NUM("KEKINMONEY", amounts.KEKINMONEY),
    LEDGER_NUM("HEALTH", amounts.HEALTH),
    LEDGER_NUM("NENKIN", amounts.NENKIN),
    LEDGER_NUM("KOYOHOKEN", amounts.KOYOHOKEN),
    LEDGER_NUM("TAX", amounts.TAX),
    LEDGER_NUM("SIMIZEI", amounts.SIMIZEI),
    LEDGER_NUM("NENTYOMONEY", amounts.NENTYOMONEY),
};

#undef LEDGER_TEXT
#undef LEDGER_NUM

// JGINAME, the fixed columns, then the nine other allowances and the five other deductions as
// name and amount pairs.
QString selectList()
{
    // JGINAME takes position 0 and the 35 fixed columns positions 1 to 35. The allowance pairs
    // then start at 36 and the deduction pairs at 54, 64 columns in all.
    QStringList list{QStringLiteral("J.JGINAME")};
    for (const Column& c : kColumns)
        list.append(QStringLiteral("M.") + QString::fromLatin1(c.name));
    // Name before amount, as moveNext reads them: i = 3 gives M.STEATE3NM and then M.STEATE3.
    for (int i = 1; i <= 9; ++i)
        list << QStringLiteral("M.STEATE%1NM").arg(i) << QStringLiteral("M.STEATE%1").arg(i);
    for (int i = 1; i <= 5; ++i)
        list << QStringLiteral("M.SKOJYO%1NM").arg(i) << QStringLiteral("M.SKOJYO%1").arg(i);
    return list.join(QStringLiteral(", "));
}

// The inner join drops a statement without a JYUGYOIN row. It matches company as well as code, so
// a code used in two companies does not pick up the other's name. openEmployee needs those dropped
// rows and therefore writes its own join.
QString fromJoined()
{
    return QStringLiteral(" FROM ") + common::table(u"MEISAI").name + QStringLiteral(" M INNER JOIN ")
        + common::table(u"JYUGYOIN").name + QStringLiteral(" J ON M.CID = J.CID AND M.JGICODE = J.JGICODE");
}

// Keeps the recordset and the one statement decoded from it. A new cursor stands before the first
// row, so open must call moveNext once before anyone reads current.
class Cursor : public StatementCursor {
public:
    explicit Cursor(platform::DbRecordset rs)
        : m_rs(std::move(rs))
    {
    }
    bool atEnd() const override { return m_atEnd; }
    const LedgerStatement& current() const override { return m_current; }
    void moveNext() override
    {
        // Once the end is reached the recordset is not asked again, so further calls do nothing.
        if (m_atEnd)
            return;
        // At the end m_current is left alone, so it still holds the last statement; readers must
        // test atEnd first.
        if (!m_rs.next()) {
            m_atEnd = true;
            return;
        }
        // The row is decoded into a local value and moved into m_current only when complete. A
        // conversion that throws halfway therefore leaves the previous statement whole.
        LedgerStatement s;
        // The single running position for the whole row; the reads below must stay in the order of
        // selectList, or every later column lands in the wrong member.
        int i = 0;
        s.JGINAME = text(m_rs.value(i++));
        for (const Column& c : kColumns)
            c.set(s, m_rs.value(i++));
        for (size_t n = 0; n < 9; ++n) {
            s.STEATENM[n] = text(m_rs.value(i++));
            s.amounts.STEATE[n] = num(m_rs.value(i++));
        }
        for (size_t n = 0; n < 5; ++n) {
            s.SKOJYONM[n] = text(m_rs.value(i++));
            s.amounts.SKOJYO[n] = num(m_rs.value(i++));
        }
        m_current = std::move(s);
    }

private:
    platform::DbRecordset m_rs;
    LedgerStatement m_current;
    bool m_atEnd = false;
};

// Runs the query and reads its first row, so the caller receives a cursor already positioned. A
// result without rows is no failure: it gives a cursor that is at its end.
std::unique_ptr<StatementCursor> open(const QString& sql, const QVariantList& params, Failure& failure)
{
    platform::DbConnection& conn = common::db();
    std::optional<platform::DbRecordset> rs = conn.query(sql, params);
    if (!rs) {
        failure = conn.lastError();
        return nullptr;
    }
    auto cursor = std::make_unique<Cursor>(std::move(*rs));
    // A first row that cannot be converted is reported through failure, like a failed query. For
    // later rows the error leaves moveNext as an exception and reaches the code that reads the
    // cursor.
    try {
        cursor->moveNext();
    } catch (const common::RuntimeError& e) {
        failure = {e.number(), e.description()};
        return nullptr;
    }
    return cursor;
}

} // namespace

// The bound values follow the question marks: company, start, end. Comparing as text gives
// calendar order because yyyymm has a fixed width: 202312 sorts before 202401.
std::unique_ptr<StatementCursor> openLedger(const QString& cid, const QString& start, const QString& end,
                                            Failure& failure)
{
    return open(QStringLiteral("SELECT ") + selectList() + fromJoined()
                    + QStringLiteral(" WHERE M.CID = ? AND M.SIKYUBI BETWEEN ? AND ?"
                                     " ORDER BY M.SIKYUKBN, M.SIKYUBI, M.JGICODE"),
                {cid, start, end}, failure);
}

std::unique_ptr<StatementCursor> openPeriod(const QString& cid, const QString& month, const QString& kind,
                                            Failure& failure)
{
    return open(QStringLiteral("SELECT ") + selectList() + fromJoined()
                    + QStringLiteral(" WHERE M.CID = ? AND M.SIKYUBI = ? AND M.SIKYUKBN = ? ORDER BY M.JGICODE"),
                {cid, month, kind}, failure);
}

// Reads MEISAI without the join, so a month is listed even if none of its statements has a
// JYUGYOIN row. The function periods below does leave such a month out.
bool payMonths(const QString& cid, const QString& start, const QString& end, QStringList& out, Failure& failure)
{
    out.clear();
    platform::DbConnection& conn = common::db();
    std::optional<platform::DbRecordset> rs
        = conn.query(QStringLiteral("SELECT DISTINCT SIKYUBI FROM ") + common::table(u"MEISAI").name
                         + QStringLiteral(" WHERE CID = ? AND SIKYUBI BETWEEN ? AND ? ORDER BY SIKYUBI"),
                     {cid, start, end});
    if (!rs) {
        failure = conn.lastError();
        return false;
    }
    while (rs->next())
        out.append(common::NullToStr(rs->value(0)));
    return true;
}

std::unique_ptr<StatementCursor> openEmployee(const QString& cid, const QString& code, const QStringList& months,
                                              const QString& kind, Failure& failure)
{
    // An empty IN list is not valid SQL, so no months means an empty list in memory, already at
    // its end, and failure stays untouched.
    if (months.isEmpty())
        return std::make_unique<StatementList>(QList<LedgerStatement>{});
    // The three fixed values come first because their marks stand before the IN list. Two months
    // give the marks "?, ?" and five bound values.
    QVariantList params{cid, code, kind};
    QStringList marks;
    for (const QString& m : months) {
        params.append(m);
        marks.append(QStringLiteral("?"));
    }
    return open(QStringLiteral("SELECT ") + selectList() + QStringLiteral(" FROM ") + common::table(u"MEISAI").name
                    + QStringLiteral(" M LEFT JOIN ") + common::table(u"JYUGYOIN").name
                    + QStringLiteral(" J ON M.CID = J.CID AND M.JGICODE = J.JGICODE"
                                     " WHERE M.CID = ? AND M.JGICODE = ? AND M.SIKYUKBN = ? AND M.SIKYUBI IN (")
                    + marks.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY M.SIKYUBI"),
                params, failure);
}

// Uses the same inner join as openPeriod, so a period listed here has at least one statement that
// openPeriod can return.
bool periods(const QString& cid, const QString& start, const QString& end, QList<Period>& out, Failure& failure)
{
    out.clear();
    platform::DbConnection& conn = common::db();
    std::optional<platform::DbRecordset> rs
        = conn.query(QStringLiteral("SELECT DISTINCT M.SIKYUKBN, M.SIKYUBI") + fromJoined()
                         + QStringLiteral(" WHERE M.CID = ? AND M.SIKYUBI BETWEEN ? AND ?"
                                          " ORDER BY M.SIKYUKBN, M.SIKYUBI"),
                     {cid, start, end});
    if (!rs) {
        failure = conn.lastError();
        return false;
    }
    // The columns are selected in sort order, kind first, while Period takes the month first;
    // hence value 1 before value 0.
    while (rs->next())
        out.append({common::NullToStr(rs->value(1)), common::NullToStr(rs->value(0))});
    return true;
}

} // namespace ledger_monthly::LedgerRepository
