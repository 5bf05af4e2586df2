#include "BonusRepository.h"

#include "common/Conversions.h"
#include "common/Log.h"
#include "common/RuntimeError.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "platform/Database.h"
#include "salary/SalaryRules.h"

namespace bonus::BonusRepository {
namespace {

const QString& tableName(const char* name)
{
    return common::table(QString::fromLatin1(name)).name;
}

QString place(const char* procedure)
{
    return QStringLiteral("InpSyoyo.") + QString::fromLatin1(procedure);
}

void report(const common::RuntimeError& e, const QString& where)
{
    common::logState().CurrentStep = QStringLiteral("1");
    common::LogError(e.number(), e.description(), where);
}

common::RuntimeError dbError()
{
    const platform::DbError& e = common::db().lastError();
    return {e.number, e.description};
}

// Reading a field of a result that has no current row, as the database driver reports it.
common::RuntimeError noRow()
{
    return {3021, QStringLiteral("BOF と EOF のいずれかが True になっているか、または現在のレコードが削除されています。"
                                 "要求された操作には、現在のレコードが必要です。")};
}

// CLng of a stored number: a figure beyond the 32-bit range is an overflow.
qint32 wholeNumber(double value)
{
    const std::optional<qint32> v = salary::wholeTiesToEven(value);
    if (!v)
        throw common::RuntimeError::overflow();
    return *v;
}

double number(const platform::DbRecordset& rs, const char* column)
{
    return common::NullToNum(rs.value(QString::fromLatin1(column)));
}

QString text(const platform::DbRecordset& rs, const char* column)
{
    return common::NullToStr(rs.value(QString::fromLatin1(column)));
}

const QString& statementKey()
{
    static const QString where = QStringLiteral(" WHERE CID = ? AND SIKYUBI = ? AND JGICODE = ? AND SIKYUKBN = ?");
    return where;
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
            throw dbError();
        if (!rs->next())
            throw noRow();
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
            throw dbError();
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
    out.clear();
    auto rs = common::db().query(QStringLiteral("SELECT JGICODE, JGINAME FROM ") + tableName("JYUGYOIN")
                                     + QStringLiteral(" WHERE CID = ? AND COALESCE(TAISYABI, '') = '' ORDER BY JGICODE"),
                                 {cid});
    if (!rs) {
        report(dbError(), place("set_jyugyoin_combo"));
        return false;
    }
    while (rs->next())
        out.append({text(*rs, "JGICODE"), text(*rs, "JGINAME")});
    return true;
}

bool read_data(const QString& cid, const QString& code, std::optional<EmployeeDefaults>& out)
{
    out.reset();
    try {
        auto rs = common::db().query(QStringLiteral("SELECT JGIKBN, FAMINUM, KEHOKBN, KOYOKBN, HEALTH, NENKIN FROM ")
                                         + tableName("JYUGYOIN") + QStringLiteral(" WHERE CID = ? AND JGICODE = ?"),
                                     {cid, code});
        if (!rs)
            throw dbError();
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
            throw dbError();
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
    if (!common::db().execute(QStringLiteral("DELETE FROM ") + tableName("MEISAI") + statementKey(),
                              {cid, payMonth, code, kBonusKind})) {
        report(dbError(), place("delete_data"));
        return false;
    }
    return true;
}

bool save(const BonusStatement& statement, const QString& where)
{
    platform::DbConnection& conn = common::db();
    platform::Transaction tx(conn);
    if (!tx.isActive()) {
        report(dbError(), where);
        return false;
    }
    if (!delete_data(statement.cid, statement.payMonth, statement.employeeCode))
        return false;
    if (!common::WriteMeisaiTable(meisaiValues(statement), tableName("MEISAI")))
        return false;
    if (!tx.commit()) {
        report(dbError(), where);
        return false;
    }
    return true;
}

} // namespace bonus::BonusRepository
