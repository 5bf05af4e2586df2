/*
 * Reads and writes the salary data with parameterised SQL on the connection that common::db()
 * gives, and turns the rows into typed values. Some readers report a failure themselves and
 * describe it in an optional ReadFailure; the two stored-statement readers only hand back an error
 * number and description. Stored MEISAI rows pass through one mapping, statementOf, whichever
 * reader fetched them. Where a RowReader is used, unreadable columns are collected first and
 * turned into one failure afterwards, so the values may be used only once that check has passed. A
 * ReadFailure is written only on failure, so the caller should hand in a fresh one.
 */
#include "SalaryRepository.h"
#include "StatementStore.h"

#include "common/Conversions.h"
#include "common/RuntimeError.h"
#include "common/SharedState.h"
#include "platform/Database.h"

#include <cmath>

namespace salary::SalaryRepository {

using namespace StatementStore;

namespace {

// The prefix is fixed here, so a call from another screen is logged under the same place as one
// from the salary screen.
QString place(const char* procedure)
{
    return QStringLiteral("InpKyuyo.") + QString::fromLatin1(procedure);
}

// The one employee column of a switch, or nothing when there is no row.
std::optional<QString> employeeSwitch(const QString& cid, const QString& code, const char* column, bool* ok)
{
    *ok = true;
    // A placeholder can stand only for a value, so the column name is joined into the text. It
    // must stay one of the literals the callers pass, while the company and employee codes are
    // bound.
    auto rs = common::db().query(QStringLiteral("SELECT ") + QString::fromLatin1(column) + QStringLiteral(" FROM ")
                                     + tableName("JYUGYOIN") + QStringLiteral(" WHERE CID = ? AND JGICODE = ?"),
                                 {cid, code});
    // Both a failed query and a missing row return nothing, and `ok` is what tells them apart. The
    // failure is left unreported here because each caller logs it under its own place.
    if (!rs) {
        *ok = false;
        return std::nullopt;
    }
    if (!rs->next())
        return std::nullopt;
    // A row that exists gives a value even when its column is empty, so the callers' handling of a
    // missing row does not apply to it.
    return common::NullToStr(rs->value(0));
}

// Rows of SONOTA or SONOTAKOJYO of the employee in code order.
bool otherItems(const char* table, const QString& cid, const QString& code, bool trimNames, const QString& where,
                QList<NamedAmount>& out, ReadFailure* failure)
{
    // Emptied before the query, so that a failure cannot leave the previous employee's items in
    // the list.
    out.clear();
    auto rs = common::db().query(QStringLiteral("SELECT SNTCODE, SNTNAME, SNTMONEY FROM ") + tableName(table)
                                     + QStringLiteral(" WHERE CID = ? AND JGICODE = ? ORDER BY SNTCODE"),
                                 {cid, code});
    if (!rs) {
        reportLastDbError(where);
        if (failure)
            *failure = ReadFailure::query();
        return false;
    }
    try {
        while (rs->next()) {
            NamedAmount item;
            item.name = text(*rs, QStringLiteral("SNTNAME"));
            if (trimNames)
                item.name = item.name.trimmed();
            // The inner handler only notes which row failed and passes the error on; the outer one
            // reports it, so it is logged once. With two items already in the list, a failure in
            // the next row is noted as "3".
            try {
                item.amount = number(*rs, QStringLiteral("SNTMONEY"));
            } catch (const common::RuntimeError&) {
                // The row is named by its place in code order, as the employee's list and this
                // screen show it (stored codes may have gaps).
                if (failure)
                    *failure = {true, false, {QString::number(out.size() + 1)}};
                throw;
            }
            // Appended only after the amount was read, so the list holds complete items and its
            // size gives the place of the next row.
            out.append(item);
        }
    } catch (const common::RuntimeError& e) {
        report(e, where);
        return false;
    }
    return true;
}

// Shared lookup for tables that hold one amount per company and code. The result 0 can mean a
// stored zero, no row, a failed query or an unreadable amount; only the last two are reported and
// set `failure`, so a caller that must tell them apart has to pass one.
double codeAmount(const char* table, const char* codeColumn, const char* moneyColumn, const QString& cid,
                  const QString& code, const QString& where, ReadFailure* failure)
{
    auto rs = common::db().query(QStringLiteral("SELECT ") + QString::fromLatin1(moneyColumn) + QStringLiteral(" FROM ")
                                     + tableName(table) + QStringLiteral(" WHERE CID = ? AND ")
                                     + QString::fromLatin1(codeColumn) + QStringLiteral(" = ?"),
                                 {cid, code});
    if (!rs) {
        reportLastDbError(where);
        if (failure)
            *failure = ReadFailure::query();
        return 0.0;
    }
    try {
        return rs->next() ? common::NullToNum(rs->value(0)) : 0.0;
    } catch (const common::RuntimeError& e) {
        report(e, where);
        // The code's amount is the one value read.
        if (failure)
            *failure = {true, false, {code}};
        return 0.0;
    }
}

// A read that reports nothing gives its failure to the caller as a number and a description.
bool failWith(const common::RuntimeError& e, int& errorNumber, QString& errorDescription)
{
    // Returning the constant false lets a reader fill both outputs and fail in a single return
    // statement.
    errorNumber = e.number();
    errorDescription = e.description();
    return false;
}

// The time columns in the order of the six kinds: hours, then pay.
const char* const kTimeColumns[kTimeKinds][2] = {
    {"TIMEOUT1", "TIMETEATE1"}, {"TIMEOUT2", "TIMETEATE2"},   {"SINYATIME", "SINYATEATE"},
    {"SINYATIME2", "SINYATEATE2"}, {"TIME60", "TIMETEATE60"}, {"SINYATIME60", "SINYATEATE60"},
};

// Every column read, each that cannot be read noted in `r`.
SalaryStatement statementOf(RowReader& r);

// The stored statement of the key and kind; a row with a column that cannot be read gives
// nothing, its columns in unreadColumns and the first failure in the error.
bool readStatement(const QString& cid, const QString& payMonth, const QString& code, const QString& kind,
                   std::optional<SalaryStatement>& out, int& errorNumber, QString& errorDescription,
                   QStringList* unreadColumns)
{
    // With the output emptied first, a true result and an empty `out` together mean that the query
    // worked and found no row.
    out.reset();
    // The four values are bound by position, so their order must match the key condition that
    // statementKey() supplies.
    auto rs = common::db().query(QStringLiteral("SELECT * FROM ") + tableName("MEISAI") + statementKey(),
                                 {cid, payMonth, code, kind});
    if (!rs)
        return failWith(lastDbError(), errorNumber, errorDescription);
    if (!rs->next())
        return true;
    RowReader r(*rs);
    // The statement is built before it is known to be complete. It reaches `out` only after
    // throwIfUnread has passed, so a partly read row is not handed on.
    const SalaryStatement s = statementOf(r);
    try {
        r.throwIfUnread();
    } catch (const common::RuntimeError& e) {
        // Filled only when columns failed, not when the query did. read_meisai_data relies on this
        // difference to choose the kind of failure it names.
        if (unreadColumns)
            *unreadColumns = r.unreadColumns();
        return failWith(e, errorNumber, errorDescription);
    }
    out = s;
    return true;
}

// Columns are looked up by name, so their order in the table does not matter to the SELECT *. An
// unreadable column does not stop the mapping; the caller must call throwIfUnread on the same
// reader before trusting the result.
SalaryStatement statementOf(RowReader& r)
{
    SalaryStatement s;
    s.cid = r.text("CID");
    s.payMonth = r.text("SIKYUBI");
    s.employeeCode = r.text("JGICODE");
    s.employeeKind = r.text("JGIKBN");
    s.hoursWorked = r.number("BATIME");
    s.basicPay = r.number("KIHONKYU");
    s.officerPay = r.number("YHOSYU");
    s.meal = r.number("FOODTEATE");
    s.commuting = r.number("TUKINTEATE");
    s.qualification = r.number("SIKAKUTEATE");
    s.housing = r.number("HOMETEATE");
    s.family = r.number("FAMITEATE");
    s.extraPay = r.number("FUKAKYU");
    s.callOutCount = r.number("KINKYUNUM");
    s.callOutPay = r.number("KINKYUTEATE");
    s.holidayDays = r.number("KYUJITUNUM");
    s.holidayPay = r.number("KYUJITUTEATE");
    // One index serves the hours and the pay of a kind: k = 2 reads SINYATIME into timeHours[2]
    // and SINYATEATE into timePay[2]. Reordering kTimeColumns would therefore shift the figures to
    // other kinds.
    for (int k = 0; k < kTimeKinds; ++k) {
        s.timeHours[k] = r.number(kTimeColumns[k][0]);
        s.timePay[k] = r.number(kTimeColumns[k][1]);
    }
    // The columns count from 1 and the array from 0: n = 1 reads STEATE1NM and STEATE1 into
    // allowances[0]. The names are trimmed just as get_sonota_teate trims those from the
    // employee's list.
    for (int n = 1; n <= kOtherAllowances; ++n) {
        s.allowances[n - 1].name = r.text(QStringLiteral("STEATE%1NM").arg(n)).trimmed();
        s.allowances[n - 1].amount = r.number(QStringLiteral("STEATE%1").arg(n));
    }
    s.absenceHours = r.number("KEKINTIME");
    s.absenceDeduction = r.number("KEKINMONEY");
    s.hourlyWage = r.number("TIMEMONEY");
    s.health = r.number("HEALTH");
    s.pension = r.number("NENKIN");
    s.employmentInsurance = r.number("KOYOHOKEN");
    s.incomeTax = r.number("TAX");
    s.residentTax = r.number("SIMIZEI");
    for (int n = 1; n <= kOtherDeductions; ++n) {
        // The name as stored, not trimmed: an empty name is an empty caption.
        s.deductions[n - 1].name = r.text(QStringLiteral("SKOJYO%1NM").arg(n));
        s.deductions[n - 1].amount = r.number(QStringLiteral("SKOJYO%1").arg(n));
    }
    s.workDays = r.number("SYUKINNUM");
    s.paidLeaveDays = r.number("YUKYUNUM");
    s.nonWorkCount = r.number("KEKINDAY");
    s.nonWorkHours = r.number("KEKINDAYTIME");
    s.dependants = r.whole("FAMINUM");
    s.yearEndAmount = r.number("NENTYOMONEY");
    // The care flag read as a number and written back as its text: "1" stays, empty becomes "0".
    s.careInsurance = plainNumberText(r.number("KEHOKBN"));
    return s;
}

} // namespace

QString GetKoyohokenSw(const QString& cid, const QString& code, ReadFailure* failure)
{
    bool ok = true;
    const std::optional<QString> sw = employeeSwitch(cid, code, "KOYOKBN", &ok);
    if (!ok) {
        reportLastDbError(place("GetKoyohokenSw"));
        if (failure)
            *failure = ReadFailure::query();
        return QString();
    }
    // Unlike GetTaxKubun, a missing employee row counts as an error here. The returned text is
    // empty just as after a failed query, so the ReadFailure carries the difference.
    if (!sw) {
        report(common::RuntimeError::noCurrentRow(), place("GetKoyohokenSw"));
        if (failure)
            *failure = ReadFailure::row();
        return QString();
    }
    return *sw;
}

QString GetTaxKubun(const QString& cid, const QString& code, ReadFailure* failure)
{
    bool ok = true;
    const std::optional<QString> sw = employeeSwitch(cid, code, "CALCUTAX", &ok);
    if (!ok) {
        reportLastDbError(place("GetTaxKubun"));
        if (failure)
            *failure = ReadFailure::query();
        return QStringLiteral("0");
    }
    // The "0" replaces only a missing row; a value found in the row is returned as it was read.
    return sw.value_or(QStringLiteral("0"));
}

float get_koyohokenritu(const QString& cid, ReadFailure* failure)
{
    const QString where = place("get_koyohokenritu");
    // Every failing path below leaves through this helper, which reports once, names what failed
    // and supplies the 0 to return.
    const auto fail = [&](const common::RuntimeError& e, const ReadFailure& what) {
        report(e, where);
        if (failure)
            *failure = what;
        return 0.0f;
    };
    auto rs = common::db().query(QStringLiteral("SELECT KOYOHOKENRITU FROM ") + tableName("COMPANY")
                                     + QStringLiteral(" WHERE CID = ?"),
                                 {cid});
    if (!rs)
        return fail(lastDbError(), ReadFailure::query());
    if (!rs->next())
        return fail(common::RuntimeError::noCurrentRow(), ReadFailure::row());
    try {
        // The narrowing result is not tested for being finite, whereas get_kaisya_kihon refuses
        // such a coefficient.
        return toSingle(common::NullToNum(rs->value(0)));
    } catch (const common::RuntimeError& e) {
        return fail(e, {true, false, {QStringLiteral("KOYOHOKENRITU")}});
    }
}

CompanyPrices get_kaisya_kihon(const QString& cid, std::array<float, kTimeKinds>& rates)
{
    const QString where = place("get_kaisya_kihon");
    auto rs = common::db().query(QStringLiteral("SELECT KYUJITUTANKA, KINKYUTANKA, JKGNOMAL, JKGHOTEQ, JKGNOMALSINYA, "
                                                "JKGHOTESINYA, JKGNOMAL60, JKGSINYA60 FROM ")
                                     + tableName("COMPANY") + QStringLiteral(" WHERE CID = ?"),
                                 {cid});
    // Prepared once for all the failing returns: prices 0 and readInFull false by default. The
    // failure starts as a failed query and is replaced further down when the row or some columns
    // are the cause.
    CompanyPrices failed;
    failed.failure = ReadFailure::query();
    if (!rs) {
        reportLastDbError(where);
        return failed;
    }
    if (!rs->next()) {
        report(common::RuntimeError::noCurrentRow(), where);
        failed.failure = ReadFailure::row();
        return failed;
    }
    // Every value is read, so that each one that cannot be is named; the failure is reported once.
    RowReader r(*rs);
    CompanyPrices prices;
    prices.holidayUnitPrice = r.whole("KYUJITUTANKA");
    prices.callOutUnitPrice = r.whole("KINKYUTANKA");
    static const char* const kCoefficients[kTimeKinds] = {"JKGNOMAL",     "JKGHOTEQ",   "JKGNOMALSINYA",
                                                          "JKGHOTESINYA", "JKGNOMAL60", "JKGSINYA60"};
    // The coefficients go into a local array first, so the caller's `rates` stay untouched unless
    // every value turns out usable.
    std::array<float, kTimeKinds> read{};
    QStringList beyondASingle;
    for (int k = 0; k < kTimeKinds; ++k) {
        // A value can be readable as a double and still not fit a single: 1e39 exceeds the single
        // maximum of about 3.4e38 and becomes infinite. The reader does not count such a column as
        // unread, so it is kept in a list of its own.
        read[k] = toSingle(r.number(kCoefficients[k]));
        if (!std::isfinite(read[k]))
            beyondASingle.append(QString::fromLatin1(kCoefficients[k]));
    }
    if (!r.readInFull() || !beyondASingle.isEmpty()) {
        // If a column was unread, throwIfUnread throws its error. If it returns, a coefficient
        // beyond a single is the only cause left, and the overflow error is thrown instead. Both
        // end in the one handler, giving a single report.
        try {
            r.throwIfUnread();
            throw common::RuntimeError::overflow();
        } catch (const common::RuntimeError& e) {
            report(e, where);
        }
        // Named in the row's order.
        failed.failure = {true, false, {}};
        // The two prices come first because the SELECT lists them first. They are read as whole
        // numbers and not narrowed, so only the unread list matters for them.
        for (const char* column : {"KYUJITUTANKA", "KINKYUTANKA"}) {
            if (r.unreadColumns().contains(QString::fromLatin1(column)))
                failed.failure.columns.append(QString::fromLatin1(column));
        }
        // Both lists are checked in one pass to keep the order: with JKGNOMAL too large and
        // JKGHOTEQ unread, the failure names JKGNOMAL and then JKGHOTEQ. A name found in both
        // lists is still added once.
        for (const char* column : kCoefficients) {
            const QString name = QString::fromLatin1(column);
            if (r.unreadColumns().contains(name) || beyondASingle.contains(name))
                failed.failure.columns.append(name);
        }
        return failed;
    }
    // The only place where the caller's array changes, after all eight values have passed.
    rates = read;
    prices.readInFull = true;
    return prices;
}

bool set_jyugyoin_combo(const QString& cid, QList<EmployeeEntry>& out)
{
    // The query and its reporting are left to the shared activeEmployees; only the place is
    // particular to this screen.
    return activeEmployees(cid, out, place("set_jyugyoin_combo"));
}

bool read_data(const QString& cid, const QString& code, std::optional<EmployeeDefaults>& out, ReadFailure* failure)
{
    const QString where = place("read_data");
    out.reset();
    auto rs = common::db().query(QStringLiteral("SELECT * FROM ") + tableName("JYUGYOIN")
                                     + QStringLiteral(" WHERE CID = ? AND JGICODE = ?"),
                                 {cid, code});
    if (!rs) {
        reportLastDbError(where);
        if (failure)
            *failure = ReadFailure::query();
        return false;
    }
    // An unknown employee is not an error: the result is true and `out` stays empty, so the caller
    // has to test both.
    if (!rs->next())
        return true;
    RowReader r(*rs);
    // All columns are read before the check below, so one failure can list several columns while
    // the log receives one report. The defaults are dropped in that case and `out` remains empty.
    EmployeeDefaults d;
    d.basicPay = r.number("KIHONKYU");
    d.officerPay = r.number("YHOSYU");
    d.meal = r.number("FOODTEATE");
    d.commuting = r.number("TUKINTEATE");
    d.qualificationCode = r.text("SIKACODE");
    d.housing = r.number("HOMETEATE");
    d.family = r.number("FAMITEATE");
    d.extraPayCode = r.text("FUKACODE");
    d.health = r.number("HEALTH");
    d.pension = r.number("NENKIN");
    d.residentTax = r.number("SIMIZEI");
    d.employeeKind = r.text("JGIKBN");
    d.dependants = r.whole("FAMINUM");
    d.careInsurance = r.text("KEHOKBN");
    d.hourlyWage = r.number("TIMEMONEY");
    try {
        r.throwIfUnread();
    } catch (const common::RuntimeError& e) {
        report(e, where);
        if (failure)
            *failure = {true, false, r.unreadColumns()};
        return false;
    }
    out = d;
    return true;
}

double get_sikaku(const QString& cid, const QString& code, ReadFailure* failure)
{
    // `code` is the qualification code, such as read_data gives in qualificationCode, not the
    // employee's code.
    return codeAmount("SIKAKU", "SIKACODE", "SIKAMONEY", cid, code, place("get_sikaku"), failure);
}

double get_fukakyu(const QString& cid, const QString& code, ReadFailure* failure)
{
    // Here `code` is the extra-pay code, the one read_data gives in extraPayCode.
    return codeAmount("FUKAKYU", "FUKACODE", "FUKAMONEY", cid, code, place("get_fukakyu"), failure);
}

bool get_sonota_teate(const QString& cid, const QString& code, QList<NamedAmount>& out, ReadFailure* failure)
{
    // The `true` asks for trimmed names; get_sonota_kojyo passes false to keep them as stored.
    return otherItems("SONOTA", cid, code, true, place("get_sonota_teate"), out, failure);
}

bool get_sonota_kojyo(const QString& cid, const QString& code, QList<NamedAmount>& out, ReadFailure* failure)
{
    return otherItems("SONOTAKOJYO", cid, code, false, place("get_sonota_kojyo"), out, failure);
}

bool read_meisai_data(const QString& cid, const QString& payMonth, const QString& code,
                      std::optional<SalaryStatement>& out, ReadFailure* failure)
{
    int errorNumber = 0;
    QString errorDescription;
    QStringList unreadColumns;
    // Fixing the kind to kSalaryKind keeps a bonus row of the same month and employee from being
    // read as the salary.
    if (readStatement(cid, payMonth, code, kSalaryKind, out, errorNumber, errorDescription, &unreadColumns))
        return true;
    report({errorNumber, errorDescription}, place("read_meisai_data"));
    // An empty column list means that the query itself failed, since readStatement fills the list
    // only when a row was found but could not be read in full.
    if (failure)
        *failure = unreadColumns.isEmpty() ? ReadFailure::query() : ReadFailure{true, false, unreadColumns};
    return false;
}

bool readStoredStatement(const QString& cid, const QString& payMonth, const QString& code, const QString& kind,
                         std::optional<SalaryStatement>& out, int& errorNumber, QString& errorDescription)
{
    // No column list is asked for: this caller receives only the number and description of the
    // first failure.
    return readStatement(cid, payMonth, code, kind, out, errorNumber, errorDescription, nullptr);
}

bool readStoredStatements(const QString& cid, const QString& payMonth, const QString& kind,
                          QHash<QString, SalaryStatement>& out, int& errorNumber, QString& errorDescription)
{
    out.clear();
    auto rs = common::db().query(QStringLiteral("SELECT * FROM ") + tableName("MEISAI")
                                     + QStringLiteral(" WHERE CID = ? AND SIKYUBI = ? AND SIKYUKBN = ?"),
                                 {cid, payMonth, kind});
    if (!rs)
        return failWith(lastDbError(), errorNumber, errorDescription);
    try {
        while (rs->next()) {
            // Each row gets its own reader, so unread columns do not carry over from one employee
            // to the next. The check comes before the insert, which keeps incomplete statements
            // out of the table.
            RowReader r(*rs);
            const SalaryStatement s = statementOf(r);
            r.throwIfUnread();
            // Inserting under a code already present replaces the earlier entry, so the result
            // holds one statement per employee code.
            out.insert(rs->value(QStringLiteral("JGICODE")).toString(), s);
        }
        return true;
    } catch (const common::RuntimeError& e) {
        // One unreadable row discards the whole batch, including the statements already read, so a
        // caller never receives part of a month as if it were complete.
        out.clear();
        return failWith(e, errorNumber, errorDescription);
    }
}

bool delete_data(const QString& cid, const QString& payMonth, const QString& code)
{
    // The kind is part of the key, so a bonus statement for the same month and employee is left in
    // place.
    return deleteStatement(cid, payMonth, code, kSalaryKind, place("delete_data"));
}

bool save(const SalaryStatement& statement, const QString& where)
{
    // The deletion is passed as a function so that replaceStatement can run it inside its
    // transaction. It takes its key from the same statement as the new values, so the row removed
    // is the one being rewritten. meisaiValues is an argument and is therefore evaluated before
    // replaceStatement starts, when nothing has been deleted yet. A failed deletion is reported
    // under delete_data's own place, not under `where`.
    return replaceStatement(
        [&statement] { return delete_data(statement.cid, statement.payMonth, statement.employeeCode); },
        meisaiValues(statement), where);
}

} // namespace salary::SalaryRepository
