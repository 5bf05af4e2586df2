#include "BonusRepository.h"

#include "common/RuntimeError.h"
#include "common/SharedState.h"
#include "platform/Database.h"
#include "salary/SalaryRules.h"
#include "salary/StatementStore.h"

namespace bonus::BonusRepository {

using namespace salary::StatementStore;

namespace {

QString place(const char* procedure)
{
    return QStringLiteral("InpSyoyo.") + QString::fromLatin1(procedure);
}

BonusStatement statementOf(const platform::DbRecordset& rs)
{
    BonusStatement b;
    b.cid = text(rs, "CID");
    b.payMonth = text(rs, "SIKYUBI");
    b.employeeCode = text(rs, "JGICODE");
    b.employeeKind = text(rs, "JGIKBN");
    b.total = number(rs, "KIHONKYU");
    b.health = number(rs, "HEALTH");
    b.pension = number(rs, "NENKIN");
    b.employmentInsurance = number(rs, "KOYOHOKEN");
    b.incomeTax = number(rs, "TAX");
    b.deductions[0] = {text(rs, "SKOJYO1NM"), number(rs, "SKOJYO1")};
    b.deductions[1] = {text(rs, "SKOJYO2NM"), number(rs, "SKOJYO2")};
    b.dependants = wholeNumber(number(rs, "FAMINUM"));
    // The care flag read as a number and written back as its text: "1" stays, empty becomes "0".
    b.careInsurance = salary::plainNumberText(number(rs, "KEHOKBN"));
    return b;
}

} // namespace

bool get_syakaihokenritu(const QString& cid, PremiumRates& rates)
{
    try {
        auto rs = common::db().query(QStringLiteral("SELECT KEKOHOKEN, KEKOHOKEN2, KONEHOKEN FROM ")
                                         + tableName("COMPANY") + QStringLiteral(" WHERE CID = ?"),
                                     {cid});
        if (!rs)
            throw lastDbError();
        if (!rs->next())
            throw common::RuntimeError::noCurrentRow();
        PremiumRates read;
        read.health = salary::toSingle(number(*rs, "KEKOHOKEN"));
        read.health2 = salary::toSingle(number(*rs, "KEKOHOKEN2"));
        read.pension = salary::toSingle(number(*rs, "KONEHOKEN"));
        rates = read;
        return true;
    } catch (const common::RuntimeError& e) {
        report(e, place("get_syakaihokenritu"));
        return false;
    }
}

std::optional<qint32> get_zengetu_kyuyo(const QString& cid, const QString& previousMonth, const QString& code)
{
    try {
        auto rs = common::db().query(QStringLiteral("SELECT * FROM ") + tableName("MEISAI") + statementKey(),
                                     {cid, previousMonth, code, salary::kSalaryKind});
        if (!rs)
            throw lastDbError();
        if (!rs->next())
            return std::nullopt;
        PreviousSalary s;
        for (int i = 0; i < PreviousSalary::kPayItems; ++i)
            s.payItems[i] = number(*rs, PreviousSalary::kPayColumns[i]);
        s.absenceDeduction = number(*rs, "KEKINMONEY");
        s.health = number(*rs, "HEALTH");
        s.pension = number(*rs, "NENKIN");
        s.employmentInsurance = number(*rs, "KOYOHOKEN");
        const std::optional<qint32> amount = previousMonthAmount(s);
        if (!amount)
            throw common::RuntimeError::overflow();
        return amount;
    } catch (const common::RuntimeError& e) {
        // The amount is not known: 0, the no-tax band of every table.
        report(e, place("get_zengetu_kyuyo"));
        return 0;
    }
}

bool set_jyugyoin_combo(const QString& cid, QList<salary::SalaryRepository::EmployeeEntry>& out)
{
    return activeEmployees(cid, out, place("set_jyugyoin_combo"));
}

bool read_data(const QString& cid, const QString& code, std::optional<EmployeeDefaults>& out)
{
    out.reset();
    try {
        auto rs = common::db().query(QStringLiteral("SELECT JGIKBN, FAMINUM, KEHOKBN, KOYOKBN, HEALTH, NENKIN FROM ")
                                         + tableName("JYUGYOIN") + QStringLiteral(" WHERE CID = ? AND JGICODE = ?"),
                                     {cid, code});
        if (!rs)
            throw lastDbError();
        if (!rs->next())
            return true;
        EmployeeDefaults d;
        d.employeeKind = text(*rs, "JGIKBN");
        d.dependants = wholeNumber(number(*rs, "FAMINUM"));
        d.careInsurance = text(*rs, "KEHOKBN");
        d.health = number(*rs, "HEALTH");
        d.pension = number(*rs, "NENKIN");
        out = d;
        return true;
    } catch (const common::RuntimeError& e) {
        report(e, place("read_data"));
        return false;
    }
}

bool read_meisai_data(const QString& cid, const QString& payMonth, const QString& code,
                      std::optional<BonusStatement>& out)
{
    out.reset();
    try {
        auto rs = common::db().query(QStringLiteral("SELECT * FROM ") + tableName("MEISAI") + statementKey(),
                                     {cid, payMonth, code, kBonusKind});
        if (!rs)
            throw lastDbError();
        if (rs->next())
            out = statementOf(*rs);
        return true;
    } catch (const common::RuntimeError& e) {
        report(e, place("read_meisai_data"));
        return false;
    }
}

bool delete_data(const QString& cid, const QString& payMonth, const QString& code)
{
    return deleteStatement(cid, payMonth, code, kBonusKind, place("delete_data"));
}

bool save(const BonusStatement& statement, const QString& where)
{
    return replaceStatement(
        [&statement] { return delete_data(statement.cid, statement.payMonth, statement.employeeCode); },
        meisaiValues(statement), where);
}

} // namespace bonus::BonusRepository
