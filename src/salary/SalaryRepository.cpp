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

QString place(const char* procedure)
{
    return QStringLiteral("InpKyuyo.") + QString::fromLatin1(procedure);
}

// The one employee column of a switch, or nothing when there is no row.
std::optional<QString> employeeSwitch(const QString& cid, const QString& code, const char* column, bool* ok)
{
    *ok = true;
    auto rs = common::db().query(QStringLiteral("SELECT ") + QString::fromLatin1(column) + QStringLiteral(" FROM ")
                                     + tableName("JYUGYOIN") + QStringLiteral(" WHERE CID = ? AND JGICODE = ?"),
                                 {cid, code});
    if (!rs) {
        *ok = false;
        return std::nullopt;
    }
    if (!rs->next())
        return std::nullopt;
    return common::NullToStr(rs->value(0));
}

// Rows of SONOTA or SONOTAKOJYO of the employee in code order.
bool otherItems(const char* table, const QString& cid, const QString& code, bool trimNames, const QString& where,
                QList<NamedAmount>& out)
{
    out.clear();
    auto rs = common::db().query(QStringLiteral("SELECT SNTNAME, SNTMONEY FROM ") + tableName(table)
                                     + QStringLiteral(" WHERE CID = ? AND JGICODE = ? ORDER BY SNTCODE"),
                                 {cid, code});
    if (!rs) {
        reportLastDbError(where);
        return false;
    }
    try {
        while (rs->next()) {
            NamedAmount item;
            item.name = text(*rs, QStringLiteral("SNTNAME"));
            if (trimNames)
                item.name = item.name.trimmed();
            item.amount = number(*rs, QStringLiteral("SNTMONEY"));
            out.append(item);
        }
    } catch (const common::RuntimeError& e) {
        report(e, where);
        return false;
    }
    return true;
}

double codeAmount(const char* table, const char* codeColumn, const char* moneyColumn, const QString& cid,
                  const QString& code, const QString& where, bool* ok)
{
    if (ok)
        *ok = true;
    auto rs = common::db().query(QStringLiteral("SELECT ") + QString::fromLatin1(moneyColumn) + QStringLiteral(" FROM ")
                                     + tableName(table) + QStringLiteral(" WHERE CID = ? AND ")
                                     + QString::fromLatin1(codeColumn) + QStringLiteral(" = ?"),
                                 {cid, code});
    try {
        if (!rs)
            throw lastDbError();
        return rs->next() ? common::NullToNum(rs->value(0)) : 0.0;
    } catch (const common::RuntimeError& e) {
        report(e, where);
        if (ok)
            *ok = false;
        return 0.0;
    }
}

// A read that reports nothing gives its failure to the caller as a number and a description.
bool failWith(const common::RuntimeError& e, int& errorNumber, QString& errorDescription)
{
    errorNumber = e.number();
    errorDescription = e.description();
    return false;
}

// The time columns in the order of the six kinds: hours, then pay.
const char* const kTimeColumns[kTimeKinds][2] = {
    {"TIMEOUT1", "TIMETEATE1"}, {"TIMEOUT2", "TIMETEATE2"},   {"SINYATIME", "SINYATEATE"},
    {"SINYATIME2", "SINYATEATE2"}, {"TIME60", "TIMETEATE60"}, {"SINYATIME60", "SINYATEATE60"},
};

SalaryStatement statementOf(const platform::DbRecordset& rs)
{
    SalaryStatement s;
    s.cid = text(rs, QStringLiteral("CID"));
    s.payMonth = text(rs, QStringLiteral("SIKYUBI"));
    s.employeeCode = text(rs, QStringLiteral("JGICODE"));
    s.employeeKind = text(rs, QStringLiteral("JGIKBN"));
    s.hoursWorked = number(rs, "BATIME");
    s.basicPay = number(rs, "KIHONKYU");
    s.officerPay = number(rs, "YHOSYU");
    s.meal = number(rs, "FOODTEATE");
    s.commuting = number(rs, "TUKINTEATE");
    s.qualification = number(rs, "SIKAKUTEATE");
    s.housing = number(rs, "HOMETEATE");
    s.family = number(rs, "FAMITEATE");
    s.extraPay = number(rs, "FUKAKYU");
    s.callOutCount = number(rs, "KINKYUNUM");
    s.callOutPay = number(rs, "KINKYUTEATE");
    s.holidayDays = number(rs, "KYUJITUNUM");
    s.holidayPay = number(rs, "KYUJITUTEATE");
    for (int k = 0; k < kTimeKinds; ++k) {
        s.timeHours[k] = number(rs, kTimeColumns[k][0]);
        s.timePay[k] = number(rs, kTimeColumns[k][1]);
    }
    for (int n = 1; n <= kOtherAllowances; ++n) {
        s.allowances[n - 1].name = text(rs, QStringLiteral("STEATE%1NM").arg(n)).trimmed();
        s.allowances[n - 1].amount = number(rs, QStringLiteral("STEATE%1").arg(n));
    }
    s.absenceHours = number(rs, "KEKINTIME");
    s.absenceDeduction = number(rs, "KEKINMONEY");
    s.hourlyWage = number(rs, "TIMEMONEY");
    s.health = number(rs, "HEALTH");
    s.pension = number(rs, "NENKIN");
    s.employmentInsurance = number(rs, "KOYOHOKEN");
    s.incomeTax = number(rs, "TAX");
    s.residentTax = number(rs, "SIMIZEI");
    for (int n = 1; n <= kOtherDeductions; ++n) {
        // The name as stored, not trimmed: an empty name is an empty caption.
        s.deductions[n - 1].name = text(rs, QStringLiteral("SKOJYO%1NM").arg(n));
        s.deductions[n - 1].amount = number(rs, QStringLiteral("SKOJYO%1").arg(n));
    }
    s.workDays = number(rs, "SYUKINNUM");
    s.paidLeaveDays = number(rs, "YUKYUNUM");
    s.nonWorkCount = number(rs, "KEKINDAY");
    s.nonWorkHours = number(rs, "KEKINDAYTIME");
    s.dependants = wholeNumber(number(rs, "FAMINUM"));
    s.yearEndAmount = number(rs, "NENTYOMONEY");
    // The care flag read as a number and written back as its text: "1" stays, empty becomes "0".
    s.careInsurance = plainNumberText(common::NullToNum(rs.value(QStringLiteral("KEHOKBN"))));
    return s;
}

} // namespace

QString GetKoyohokenSw(const QString& cid, const QString& code)
{
    bool ok = true;
    const std::optional<QString> sw = employeeSwitch(cid, code, "KOYOKBN", &ok);
    if (!ok) {
        reportLastDbError(place("GetKoyohokenSw"));
        return QString();
    }
    if (!sw) {
        report(common::RuntimeError::noCurrentRow(), place("GetKoyohokenSw"));
        return QString();
    }
    return *sw;
}

QString GetTaxKubun(const QString& cid, const QString& code)
{
    bool ok = true;
    const std::optional<QString> sw = employeeSwitch(cid, code, "CALCUTAX", &ok);
    if (!ok) {
        reportLastDbError(place("GetTaxKubun"));
        return QStringLiteral("0");
    }
    return sw.value_or(QStringLiteral("0"));
}

float get_koyohokenritu(const QString& cid)
{
    const QString where = place("get_koyohokenritu");
    auto rs = common::db().query(QStringLiteral("SELECT KOYOHOKENRITU FROM ") + tableName("COMPANY")
                                     + QStringLiteral(" WHERE CID = ?"),
                                 {cid});
    if (!rs) {
        reportLastDbError(where);
        return 0;
    }
    if (!rs->next()) {
        report(common::RuntimeError::noCurrentRow(), where);
        return 0;
    }
    try {
        return toSingle(common::NullToNum(rs->value(0)));
    } catch (const common::RuntimeError& e) {
        report(e, where);
        return 0;
    }
}

CompanyPrices get_kaisya_kihon(const QString& cid, std::array<float, kTimeKinds>& rates)
{
    const QString where = place("get_kaisya_kihon");
    auto rs = common::db().query(QStringLiteral("SELECT KYUJITUTANKA, KINKYUTANKA, JKGNOMAL, JKGHOTEQ, JKGNOMALSINYA, "
                                                "JKGHOTESINYA, JKGNOMAL60, JKGSINYA60 FROM ")
                                     + tableName("COMPANY") + QStringLiteral(" WHERE CID = ?"),
                                 {cid});
    if (!rs) {
        reportLastDbError(where);
        return {};
    }
    if (!rs->next()) {
        report(common::RuntimeError::noCurrentRow(), where);
        return {};
    }
    try {
        CompanyPrices prices;
        prices.holidayUnitPrice = wholeNumber(number(*rs, QStringLiteral("KYUJITUTANKA")));
        prices.callOutUnitPrice = wholeNumber(number(*rs, QStringLiteral("KINKYUTANKA")));
        std::array<float, kTimeKinds> read{};
        for (int k = 0; k < kTimeKinds; ++k) {
            read[k] = toSingle(common::NullToNum(rs->value(2 + k)));
            if (!std::isfinite(read[k]))
                throw common::RuntimeError::overflow();
        }
        rates = read;
        prices.read = true;
        return prices;
    } catch (const common::RuntimeError& e) {
        report(e, where);
        return {};
    }
}

bool set_jyugyoin_combo(const QString& cid, QList<EmployeeEntry>& out)
{
    return activeEmployees(cid, out, place("set_jyugyoin_combo"));
}

bool read_data(const QString& cid, const QString& code, std::optional<EmployeeDefaults>& out)
{
    const QString where = place("read_data");
    out.reset();
    auto rs = common::db().query(QStringLiteral("SELECT * FROM ") + tableName("JYUGYOIN")
                                     + QStringLiteral(" WHERE CID = ? AND JGICODE = ?"),
                                 {cid, code});
    if (!rs) {
        reportLastDbError(where);
        return false;
    }
    if (!rs->next())
        return true;
    try {
        EmployeeDefaults d;
        d.basicPay = number(*rs, "KIHONKYU");
        d.officerPay = number(*rs, "YHOSYU");
        d.meal = number(*rs, "FOODTEATE");
        d.commuting = number(*rs, "TUKINTEATE");
        d.qualificationCode = text(*rs, QStringLiteral("SIKACODE"));
        d.housing = number(*rs, "HOMETEATE");
        d.family = number(*rs, "FAMITEATE");
        d.extraPayCode = text(*rs, QStringLiteral("FUKACODE"));
        d.health = number(*rs, "HEALTH");
        d.pension = number(*rs, "NENKIN");
        d.residentTax = number(*rs, "SIMIZEI");
        d.employeeKind = text(*rs, QStringLiteral("JGIKBN"));
        d.dependants = wholeNumber(number(*rs, "FAMINUM"));
        d.careInsurance = text(*rs, QStringLiteral("KEHOKBN"));
        d.hourlyWage = number(*rs, "TIMEMONEY");
        out = d;
        return true;
    } catch (const common::RuntimeError& e) {
        report(e, where);
        return false;
    }
}

double get_sikaku(const QString& cid, const QString& code, bool* ok)
{
    return codeAmount("SIKAKU", "SIKACODE", "SIKAMONEY", cid, code, place("get_sikaku"), ok);
}

double get_fukakyu(const QString& cid, const QString& code, bool* ok)
{
    return codeAmount("FUKAKYU", "FUKACODE", "FUKAMONEY", cid, code, place("get_fukakyu"), ok);
}

bool get_sonota_teate(const QString& cid, const QString& code, QList<NamedAmount>& out)
{
    return otherItems("SONOTA", cid, code, true, place("get_sonota_teate"), out);
}

bool get_sonota_kojyo(const QString& cid, const QString& code, QList<NamedAmount>& out)
{
    return otherItems("SONOTAKOJYO", cid, code, false, place("get_sonota_kojyo"), out);
}

bool read_meisai_data(const QString& cid, const QString& payMonth, const QString& code,
                      std::optional<SalaryStatement>& out)
{
    int errorNumber = 0;
    QString errorDescription;
    if (readStoredStatement(cid, payMonth, code, kSalaryKind, out, errorNumber, errorDescription))
        return true;
    report({errorNumber, errorDescription}, place("read_meisai_data"));
    return false;
}

bool readStoredStatement(const QString& cid, const QString& payMonth, const QString& code, const QString& kind,
                         std::optional<SalaryStatement>& out, int& errorNumber, QString& errorDescription)
{
    out.reset();
    auto rs = common::db().query(QStringLiteral("SELECT * FROM ") + tableName("MEISAI") + statementKey(),
                                 {cid, payMonth, code, kind});
    if (!rs)
        return failWith(lastDbError(), errorNumber, errorDescription);
    if (!rs->next())
        return true;
    try {
        out = statementOf(*rs);
        return true;
    } catch (const common::RuntimeError& e) {
        return failWith(e, errorNumber, errorDescription);
    }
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
        while (rs->next())
            out.insert(rs->value(QStringLiteral("JGICODE")).toString(), statementOf(*rs));
        return true;
    } catch (const common::RuntimeError& e) {
        out.clear();
        return failWith(e, errorNumber, errorDescription);
    }
}

bool delete_data(const QString& cid, const QString& payMonth, const QString& code)
{
    return deleteStatement(cid, payMonth, code, kSalaryKind, place("delete_data"));
}

bool save(const SalaryStatement& statement, const QString& where)
{
    return replaceStatement(
        [&statement] { return delete_data(statement.cid, statement.payMonth, statement.employeeCode); },
        meisaiValues(statement), where);
}

} // namespace salary::SalaryRepository
