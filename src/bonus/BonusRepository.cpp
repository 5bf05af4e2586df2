/*
 * Moves bonus data between the database and the plain structures the bonus arithmetic works on.
 * The readers share one path: query, step to the row, read the columns through a RowReader, then
 * let throwIfUnread turn unread columns into a single exception. Results reach the caller only
 * after that check, so a half-read row is not handed out. Failures go through fail, which reports
 * them and fills the caller's ReadFailure. Saving deletes and inserts under the key the statement
 * itself carries.
 */
#include "BonusRepository.h"

#include "common/RuntimeError.h"
#include "common/SharedState.h"
#include "platform/Database.h"
#include "salary/SalaryRules.h"
#include "salary/StatementStore.h"

namespace bonus::BonusRepository {

using namespace salary::StatementStore;
using salary::ReadFailure;

namespace {

QString place(const char* procedure)
{
    return QStringLiteral("InpSyoyo.") + QString::fromLatin1(procedure);
}

// Every column read, each that cannot be read noted in `r`.
BonusStatement statementOf(RowReader& r)
{
    BonusStatement b;
    b.cid = r.text("CID");
    b.payMonth = r.text("SIKYUBI");
    b.employeeCode = r.text("JGICODE");
    b.employeeKind = r.text("JGIKBN");
    b.total = r.number("KIHONKYU");
    b.health = r.number("HEALTH");
    b.pension = r.number("NENKIN");
    b.employmentInsurance = r.number("KOYOHOKEN");
    b.incomeTax = r.number("TAX");
    b.deductions[0] = {r.text("SKOJYO1NM"), r.number("SKOJYO1")};
    b.deductions[1] = {r.text("SKOJYO2NM"), r.number("SKOJYO2")};
    b.dependants = r.whole("FAMINUM");
    // The care flag read as a number and written back as its text: "1" stays, empty becomes "0".
    b.careInsurance = salary::plainNumberText(r.number("KEHOKBN"));
    return b;
}

// Reports a failure under the place and says in `failure` what was not read.
void fail(const common::RuntimeError& e, const char* procedure, ReadFailure* failure, const ReadFailure& what)
{
    // The report is made whether or not the caller passed a ReadFailure; the pointer only adds the
    // detail a screen can show.
    report(e, place(procedure));
    if (failure)
        *failure = what;
}

} // namespace

bool get_syakaihokenritu(const QString& cid, PremiumRates& rates, ReadFailure* failure)
{
    auto rs = common::db().query(QStringLiteral("SELECT KEKOHOKEN, KEKOHOKEN2, KONEHOKEN FROM ") + tableName("COMPANY")
                                     + QStringLiteral(" WHERE CID = ?"),
                                 {cid});
    if (!rs) {
        fail(lastDbError(), "get_syakaihokenritu", failure, ReadFailure::query());
        return false;
    }
    // A missing company is a failure here, unlike a missing employee or statement in the readers
    // below: without rates no premium can be computed.
    if (!rs->next()) {
        fail(common::RuntimeError::noCurrentRow(), "get_syakaihokenritu", failure, ReadFailure::row());
        return false;
    }
    // Every rate is read, so that each one that cannot be is named; the failure is reported once.
    RowReader r(*rs);
    PremiumRates read;
    // Narrowed to the single precision PremiumRates holds; employeeHalfPremium widens the rate
    // again before multiplying.
    read.health = salary::toSingle(r.number("KEKOHOKEN"));
    read.health2 = salary::toSingle(r.number("KEKOHOKEN2"));
    read.pension = salary::toSingle(r.number("KONEHOKEN"));
    try {
        r.throwIfUnread();
    } catch (const common::RuntimeError& e) {
        fail(e, "get_syakaihokenritu", failure, {true, false, r.unreadColumns()});
        return false;
    }
    // Assigned only once all three columns have been read, so the caller's rates are never a mix
    // of old and new.
    rates = read;
    return true;
}

std::optional<qint32> get_zengetu_kyuyo(const QString& cid, const QString& previousMonth, const QString& code,
                                        ReadFailure* failure)
{
    // The amount is not known after a failure: 0, the no-tax band of every table.
    auto rs = common::db().query(QStringLiteral("SELECT * FROM ") + tableName("MEISAI") + statementKey(),
                                 {cid, previousMonth, code, salary::kSalaryKind});
    if (!rs) {
        fail(lastDbError(), "get_zengetu_kyuyo", failure, ReadFailure::query());
        return 0;
    }
    // Empty and 0 mean different things to get_syoyo_tax: empty makes the bonus after insurance
    // stand in for the salary, while 0 is looked up as an amount.
    if (!rs->next())
        return std::nullopt;
    RowReader r(*rs);
    // payItems is filled in the order of kPayColumns, so a pay column added there is read here
    // without further change.
    PreviousSalary s;
    for (int i = 0; i < PreviousSalary::kPayItems; ++i)
        s.payItems[i] = r.number(PreviousSalary::kPayColumns[i]);
    s.absenceDeduction = r.number("KEKINMONEY");
    s.health = r.number("HEALTH");
    s.pension = r.number("NENKIN");
    s.employmentInsurance = r.number("KOYOHOKEN");
    try {
        r.throwIfUnread();
    } catch (const common::RuntimeError& e) {
        fail(e, "get_zengetu_kyuyo", failure, {true, false, r.unreadColumns()});
        return 0;
    }
    // Rounded twice, halves to even: pay of 300001.5 with no absence becomes 300002, and less
    // premiums of 40000.5 gives 260001.5, so 260002, where one rounding at the end would give
    // 260001.
    const std::optional<qint32> amount = previousMonthAmount(s);
    if (!amount) {
        // Every column read, but their sum is beyond what the rate takes: the statement as a whole.
        fail(common::RuntimeError::overflow(), "get_zengetu_kyuyo", failure, ReadFailure::row());
        return 0;
    }
    return amount;
}

bool set_jyugyoin_combo(const QString& cid, QList<salary::SalaryRepository::EmployeeEntry>& out)
{
    return activeEmployees(cid, out, place("set_jyugyoin_combo"));
}

bool read_data(const QString& cid, const QString& code, std::optional<EmployeeDefaults>& out, ReadFailure* failure)
{
    // Cleared first so that an earlier employee's defaults cannot survive. The caller must look at
    // both results: true with an empty out means no such employee, false means the read failed.
    out.reset();
    auto rs = common::db().query(QStringLiteral("SELECT JGIKBN, FAMINUM, KEHOKBN, KOYOKBN, HEALTH, NENKIN FROM ")
                                     + tableName("JYUGYOIN") + QStringLiteral(" WHERE CID = ? AND JGICODE = ?"),
                                 {cid, code});
    if (!rs) {
        fail(lastDbError(), "read_data", failure, ReadFailure::query());
        return false;
    }
    if (!rs->next())
        return true;
    RowReader r(*rs);
    EmployeeDefaults d;
    d.employeeKind = r.text("JGIKBN");
    d.dependants = r.whole("FAMINUM");
    // Kept as the stored text, whereas statementOf turns the same flag into a number's text; an
    // empty flag stays empty here and becomes "0" there.
    d.careInsurance = r.text("KEHOKBN");
    d.health = r.number("HEALTH");
    d.pension = r.number("NENKIN");
    try {
        r.throwIfUnread();
    } catch (const common::RuntimeError& e) {
        fail(e, "read_data", failure, {true, false, r.unreadColumns()});
        return false;
    }
    out = d;
    return true;
}

bool read_meisai_data(const QString& cid, const QString& payMonth, const QString& code,
                      std::optional<BonusStatement>& out, ReadFailure* failure)
{
    out.reset();
    // The kind is part of the key: an employee can have a salary row and a bonus row for the same
    // pay month, and only the bonus row is wanted.
    auto rs = common::db().query(QStringLiteral("SELECT * FROM ") + tableName("MEISAI") + statementKey(),
                                 {cid, payMonth, code, kBonusKind});
    if (!rs) {
        fail(lastDbError(), "read_meisai_data", failure, ReadFailure::query());
        return false;
    }
    if (!rs->next())
        return true;
    RowReader r(*rs);
    // Provisional until throwIfUnread has passed, as unread columns do not stop statementOf.
    const BonusStatement b = statementOf(r);
    try {
        r.throwIfUnread();
    } catch (const common::RuntimeError& e) {
        fail(e, "read_meisai_data", failure, {true, false, r.unreadColumns()});
        return false;
    }
    out = b;
    return true;
}

bool delete_data(const QString& cid, const QString& payMonth, const QString& code)
{
    // The same four key values as in read_meisai_data, so the row removed is the one that reader
    // would load.
    return deleteStatement(cid, payMonth, code, kBonusKind, place("delete_data"));
}

bool save(const BonusStatement& statement, const QString& where)
{
    // The new row's values are built before replaceStatement is entered, thus before the old row
    // is deleted. The lambda holds the statement by reference, which is enough while the call
    // lasts.
    return replaceStatement(
        [&statement] { return delete_data(statement.cid, statement.payMonth, statement.employeeCode); },
        meisaiValues(statement), where);
}

} // namespace bonus::BonusRepository
