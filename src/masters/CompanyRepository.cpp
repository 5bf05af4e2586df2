/*
 * Loads, counts, inserts, updates and deletes companies in the database. The numeric settings
 * travel as an array whose positions follow companyNumberColumns, and load, insert and update all
 * go through that list, so names and values stay paired. Reading tolerates unreadable numbers by
 * marking them, while the delete runs over several tables in one transaction. Apart from remove,
 * failures are reported on the way and the caller only learns that the step failed.
 */
#include "CompanyRepository.h"

#include "EmployeeRules.h"
#include "StorageSteps.h"

#include "common/Conversions.h"
#include "common/RuntimeError.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "platform/Database.h"


namespace masters {
namespace {

const QString& companyTable()
{
    // Looked up on the first call and kept for the rest of the program.
    static const QString name = common::table(QStringLiteral("COMPANY")).name;
    return name;
}

} // namespace

const std::array<QString, 13>& companyNumberColumns()
{
    // The order is a contract: index 5 means KYUJITUTANKA in load, insert and update alike. Moving
    // a name changes the meaning of that index for whoever fills or reads CompanyRecord::numbers.
    static const std::array<QString, 13> columns{
        QStringLiteral("KEKOHOKEN"),     QStringLiteral("KEKOHOKEN2"),   QStringLiteral("KONEHOKEN"),
        QStringLiteral("KOYOHOKENRITU"), QStringLiteral("KIJYUNTIME"),   QStringLiteral("KYUJITUTANKA"),
        QStringLiteral("KINKYUTANKA"),   QStringLiteral("JKGNOMAL"),     QStringLiteral("JKGHOTEQ"),
        QStringLiteral("JKGNOMALSINYA"), QStringLiteral("JKGHOTESINYA"), QStringLiteral("JKGNOMAL60"),
        QStringLiteral("JKGSINYA60"),
    };
    return columns;
}

bool LoadedCompany::readInFull() const
{
    for (bool unread : unreadNumbers) {
        if (unread)
            return false;
    }
    return true;
}

namespace CompanyRepository {

bool load(const QString& cid, std::optional<LoadedCompany>& out, const QString& place)
{
    // Cleared first, so a failed query cannot leave an earlier company in out.
    out.reset();
    auto rs = common::db().query(QStringLiteral("SELECT * FROM ") + companyTable() + QStringLiteral(" WHERE CID = ?"),
                                 {cid});
    if (!rs) {
        reportStorageError(common::db().lastError(), place);
        return false;
    }
    // No such company is not an error: the result is true and out stays empty, so callers have to
    // test both.
    if (!rs->next())
        return true;
    const auto text = [&](const char* column) {
        return common::NullToStr(rs->value(QString::fromLatin1(column))).trimmed();
    };
    LoadedCompany loaded;
    CompanyRecord& r = loaded.record;
    r.name = text("COMPANY");
    r.furigana = text("CFKN");
    r.zip = text("ZIP");
    r.prefecture = text("ADRSTDHK");
    r.address1 = text("ADRS1");
    r.address2 = text("ADRS2");
    r.tel = text("TEL");
    r.fax = text("FAX");
    r.title = text("TYAKU");
    r.representative = text("TNAME");
    r.representativeFurigana = text("TFKN");
    r.corporateNumber = text("HOJINNUM");
    r.registeredOn = text("TOROKUBI");
    for (size_t i = 0; i < r.numbers.size(); ++i) {
        // If only KYUJITUTANKA holds no number, numbers[5] becomes 0 and unreadNumbers[5] true,
        // while the other twelve keep their values.
        const std::optional<double> v = common::TryNullToNum(rs->value(companyNumberColumns()[i]));
        loaded.unreadNumbers[i] = !v;
        r.numbers[i] = v.value_or(0.0);
    }
    // One report for the row, however many of its values could not be read.
    if (!loaded.readInFull())
        reportStorageError(common::RuntimeError::typeMismatch(), place);
    // The result is true even with marked numbers. A caller must look at unreadNumbers before
    // taking a 0 as stored, or saving the record would write that 0 over the old value.
    out = loaded;
    return true;
}

std::optional<int> count(const QString& place)
{
    auto rs = common::db().query(QStringLiteral("SELECT COUNT(*) FROM ") + companyTable());
    // COUNT(*) yields one row even for an empty table, so a missing row is treated as a failure
    // like a failed query.
    if (!rs || !rs->next()) {
        reportStorageError(common::db().lastError(), place);
        return std::nullopt;
    }
    return rs->value(0).toInt();
}

bool insert(const QString& cid, const CompanyRecord& r)
{
    WriterRow row(companyTable());
    row.set(u"CID", cid)
        .set(u"COMPANY", r.name)
        .set(u"CFKN", r.furigana)
        .set(u"ZIP", r.zip)
        .set(u"ADRSTDHK", r.prefecture)
        .set(u"ADRS1", r.address1)
        .set(u"ADRS2", r.address2)
        .set(u"TEL", r.tel)
        .set(u"FAX", r.fax)
        .set(u"TYAKU", r.title)
        .set(u"TNAME", r.representative)
        .set(u"TFKN", r.representativeFurigana)
        .set(u"TOROKUBI", r.registeredOn)
        .set(u"HOJINNUM", r.corporateNumber);
    // The writer row takes texts, so the numbers are converted here; update binds them as doubles
    // instead.
    for (size_t i = 0; i < r.numbers.size(); ++i)
        row.set(companyNumberColumns()[i], storedNumberText(r.numbers[i]));
    return common::WriteCompanyTable(row.values(), companyTable());
}

bool update(const QString& cid, const CompanyRecord& r, const QString& place)
{
    // The placeholders are matched by position, so the column order here and the order of params
    // must change together. There are 27: eleven texts, thirteen numbers, then the registration
    // date, the corporate number and the CID.
    QString sql = QStringLiteral("UPDATE ") + companyTable()
        + QStringLiteral(" SET CFKN = ?, COMPANY = ?, ZIP = ?, ADRSTDHK = ?, ADRS1 = ?, ADRS2 = ?, TEL = ?,"
                         " TFKN = ?, FAX = ?, TNAME = ?, TYAKU = ?");
    QVariantList params{r.furigana, r.name,   r.zip,  r.prefecture,     r.address1, r.address2,
                        r.tel,      r.representativeFurigana, r.fax, r.representative, r.title};
    // Each pass adds one column and its value, which keeps the two lists in step.
    for (size_t i = 0; i < r.numbers.size(); ++i) {
        sql += QStringLiteral(", ") + companyNumberColumns()[i] + QStringLiteral(" = ?");
        params.append(r.numbers[i]);
    }
    sql += QStringLiteral(", TOROKUBI = ?, HOJINNUM = ? WHERE CID = ?");
    params << r.registeredOn << r.corporateNumber << cid;
    if (!common::db().execute(sql, params)) {
        reportStorageError(common::db().lastError(), place);
        return false;
    }
    return true;
}

std::optional<platform::DbError> remove(const QString& cid)
{
    platform::DbConnection& conn = common::db();
    platform::Transaction tx(conn);
    // Without an active transaction nothing is deleted, since a failure halfway could then not be
    // undone.
    if (!tx.isActive())
        return conn.lastError();
    // This order, the company row first: a failure anywhere rolls every table back.
    for (const char* name : {"COMPANY", "JYUGYOIN", "FUKAKYU", "SIKAKU", "MEISAI", "NENTYO", "SONOTA",
                             "SONOTAKOJYO"}) {
        const QString& tableName = common::table(QString::fromLatin1(name)).name;
        if (!conn.execute(QStringLiteral("DELETE FROM ") + tableName + QStringLiteral(" WHERE CID = ?"), {cid})) {
            // Copied before the rollback, which works on the same connection and could replace its
            // last error.
            const platform::DbError error = conn.lastError();
            tx.rollback();
            return error;
        }
    }
    if (!tx.commit())
        return conn.lastError();
    // An empty optional means success here, the reverse of the bool results above.
    return std::nullopt;
}

} // namespace CompanyRepository
} // namespace masters
