/*
 * Reads, checks, replaces and deletes employee rows through the shared connection from
 * common::db(), and reads the two other figures the hourly wage needs. Keys and values are bound,
 * while table names are joined into the SQL text. Failures are reported here, so callers only act
 * on the result. A missing row is not a failure: load and standardMonthlyHours still return true
 * for it. save leaves its transaction to replaceRows, while remove runs its own over three tables.
 */
#include "EmployeeRepository.h"

#include "common/Conversions.h"
#include "common/RuntimeError.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "platform/Database.h"

namespace masters::EmployeeRepository {
namespace {

// A table name cannot be a bound parameter, so it becomes part of the statement; the callers here
// pass literals only, never input.
const QString& tableName(const char* name)
{
    return common::table(QString::fromLatin1(name)).name;
}

// Runs inside the transaction that remove has opened. It stands apart from the loop there because
// its failure is reported under a different place.
bool deleteRow(const QString& cid, const QString& code, const QString& place)
{
    if (!common::db().execute(QStringLiteral("DELETE FROM ") + tableName("JYUGYOIN")
                                  + QStringLiteral(" WHERE CID = ? AND JGICODE = ?"),
                              {cid, code})) {
        reportStorageError(common::db().lastError(), place);
        return false;
    }
    return true;
}

// The row of the employee's other allowances that holds `line`, counted in code order from 1 as the
// list shows them (stored codes may have gaps); 0 when that cannot be told. The stored value is
// bound as it was read, so it compares as the list's ordering does.
int rowInCodeOrder(const QString& cid, const QString& code, const QVariant& line)
{
    auto rs = common::db().query(QStringLiteral("SELECT COUNT(*) FROM ") + tableName("SONOTA")
                                     + QStringLiteral(" WHERE CID = ? AND JGICODE = ? AND SNTCODE <= ?"),
                                 {cid, code, line});
    if (!rs || !rs->next())
        return 0;
    return rs->value(0).toInt();
}

} // namespace

bool load(const QString& cid, const QString& code, std::optional<EmployeeRecord>& out, QStringList& unreadable,
          const QString& place)
{
    // Both outputs are cleared first, so nothing from an earlier call survives a failed query or a
    // missing row.
    out.reset();
    unreadable.clear();
    auto rs = common::db().query(QStringLiteral("SELECT * FROM ") + tableName("JYUGYOIN")
                                     + QStringLiteral(" WHERE CID = ? AND JGICODE = ?"),
                                 {cid, code});
    if (!rs) {
        reportStorageError(common::db().lastError(), place);
        return false;
    }
    // No such employee: success with `out` empty, which is how a caller tells it from a failed
    // read.
    if (!rs->next())
        return true;
    // These helpers read the row that rs stands on, so they work only after next() has succeeded.
    const auto text = [&](const char* column) {
        return common::NullToStr(rs->value(QString::fromLatin1(column))).trimmed();
    };
    // Numbers as stored, fractions and all: a save with no edit writes them back unchanged. One
    // that is no number is named, and the rest of the row is read all the same.
    const auto yen = [&](const char* column) {
        const QString name = QString::fromLatin1(column);
        const std::optional<double> v = common::TryNullToNum(rs->value(name));
        if (!v)
            unreadable.append(name);
        return v.value_or(0.0);
    };
    // Flags read as the integers 1 (ticked) or 0; any other text counts as not ticked.
    const auto tick = [&](const char* column) { return text(column) == QStringLiteral("1"); };
    EmployeeRecord r;
    r.code = text("JGICODE");
    r.name = text("JGINAME");
    r.kana = text("JGIKANA");
    r.sex = text("SEX");
    // The date goes in untrimmed because splitStoredDate cuts by position: "19980401" gives 1998,
    // 04 and 01, and trimming a leading blank first would shift the parts.
    r.birthday = splitStoredDate(common::NullToStr(rs->value(QStringLiteral("BIRTHDAY"))));
    r.zip = text("ZIP");
    r.address1 = text("ADD1");
    r.address2 = text("ADD2");
    r.tel = text("TELNO");
    r.kind = text("JGIKBN");
    r.duties = text("SYOKUMU");
    r.joined = splitStoredDate(common::NullToStr(rs->value(QStringLiteral("NYUSYABI"))));
    r.left = splitStoredDate(common::NullToStr(rs->value(QStringLiteral("TAISYABI"))));
    // The order of the yen calls sets the order of the names in `unreadable`, so a new amount
    // belongs at its column's place.
    r.basicPay = yen("KIHONKYU");
    r.officerPay = yen("YHOSYU");
    r.mealAllowance = yen("FOODTEATE");
    r.commuting = yen("TUKINTEATE");
    r.qualificationCode = text("SIKACODE");
    r.housing = yen("HOMETEATE");
    r.familyAllowance = yen("FAMITEATE");
    r.extraPayCode = text("FUKACODE");
    r.health = yen("HEALTH");
    r.pension = yen("NENKIN");
    r.residentTax = yen("SIMIZEI");
    r.hourlyWage = yen("TIMEMONEY");
    r.dependants = yen("FAMINUM");
    r.spouse = tick("HAIGUKBN");
    r.child1 = tick("CHILD1");
    r.child2 = tick("CHILD2");
    r.foreigner = tick("GAIJINKBN");
    r.careInsured = tick("KEHOKBN");
    r.employmentInsuranceCalculated = tick("KOYOKBN");
    r.incomeTaxCalculated = tick("CALCUTAX");
    r.myNumber = text("MYNUMBER");
    // One report for the load, as the conversion of the first such value gives it.
    if (!unreadable.isEmpty())
        reportStorageError(common::RuntimeError::typeMismatch(), place);
    // Also reached when amounts were unreadable. They stand as 0 in the record, so a caller must
    // look at `unreadable` before saving, or that 0 replaces the stored figure.
    out = r;
    return true;
}

std::optional<bool> exists(const QString& cid, const QString& code, const QString& place)
{
    auto rs = common::db().query(QStringLiteral("SELECT COUNT(*) FROM ") + tableName("JYUGYOIN")
                                     + QStringLiteral(" WHERE CID = ? AND JGICODE = ?"),
                                 {cid, code});
    // COUNT(*) gives one row even when nothing matches, so a result without a row is an error and
    // not a "no".
    if (!rs || !rs->next()) {
        reportStorageError(common::db().lastError(), place);
        return std::nullopt;
    }
    return rs->value(0).toInt() > 0;
}

bool save(const QString& cid, const EmployeeRecord& record, const SavePlaces& places)
{
    // CID and JGICODE together pick the row to replace; the inner list holds the single new row.
    return replaceRows(tableName("JYUGYOIN"), {QStringLiteral("CID"), QStringLiteral("JGICODE")}, {cid, record.code},
                       {employeeWriterValues(cid, record)}, places);
}

bool remove(const QString& cid, const QString& code, const SavePlaces& places)
{
    platform::DbConnection& conn = common::db();
    platform::Transaction tx(conn);
    if (!tx.isActive()) {
        reportStorageError(conn.lastError(), places.save);
        return false;
    }
    if (!deleteRow(cid, code, places.deleteRows))
        return false;
    // These rows go in the same transaction as the employee's, so none stay behind for an employee
    // who is gone.
    for (const char* name : {"SONOTA", "SONOTAKOJYO"}) {
        if (!conn.execute(QStringLiteral("DELETE FROM ") + tableName(name)
                              + QStringLiteral(" WHERE CID = ? AND JGICODE = ?"),
                          {cid, code})) {
            // Copied before the rollback, which uses the same connection and could replace its
            // last error.
            const platform::DbError error = conn.lastError();
            tx.rollback();
            reportStorageError(error, places.save);
            return false;
        }
    }
    if (!tx.commit()) {
        reportStorageError(conn.lastError(), places.save);
        return false;
    }
    return true;
}

bool flaggedOtherAllowances(const QString& cid, const QString& code, qint64& total, int& unreadLine,
                            const QString& place)
{
    // Set before the query, so a failed query leaves `unreadLine` at 0 and only an unreadable
    // amount makes it positive.
    total = 0;
    unreadLine = 0;
    auto rs = common::db().query(QStringLiteral("SELECT SNTCODE, SNTMONEY, KEISANKBN FROM ") + tableName("SONOTA")
                                     + QStringLiteral(" WHERE CID = ? AND JGICODE = ?"),
                                 {cid, code});
    if (!rs) {
        reportStorageError(common::db().lastError(), place);
        return false;
    }
    while (rs->next()) {
        // The flag is tested before the amount is read, so an unreadable amount in an unflagged
        // row does no harm.
        if (common::NullToStr(rs->value(QStringLiteral("KEISANKBN"))).trimmed() != QStringLiteral("1"))
            continue;
        // Rounding after each amount shows with fractions: two amounts of 0.5 total 0, where one
        // rounding at the end would give 1.
        const std::optional<double> amount = common::TryNullToNum(rs->value(QStringLiteral("SNTMONEY")));
        if (!amount) {
            reportStorageError(common::RuntimeError::typeMismatch(), place);
            unreadLine = rowInCodeOrder(cid, code, rs->value(QStringLiteral("SNTCODE")));
            return false;
        }
        // The running sum is taken to a whole yen (ties to even) after each amount.
        total = toWholeYen(static_cast<double>(total) + *amount);
    }
    return true;
}

bool standardMonthlyHours(const QString& cid, double& hours, const QString& place)
{
    hours = 0;
    auto rs = common::db().query(QStringLiteral("SELECT KIJYUNTIME FROM ") + tableName("COMPANY")
                                     + QStringLiteral(" WHERE CID = ?"),
                                 {cid});
    if (!rs) {
        reportStorageError(common::db().lastError(), place);
        return false;
    }
    // A company without a row gives 0 hours, which hourlyWage answers with NoHours, so the shown
    // wage stays.
    if (!rs->next())
        return true;
    const std::optional<double> stored = common::TryNullToNum(rs->value(QStringLiteral("KIJYUNTIME")));
    if (!stored) {
        reportStorageError(common::RuntimeError::typeMismatch(), place);
        return false;
    }
    // Passed on unrounded; hourlyWage does the rounding to hundredths itself.
    hours = *stored;
    return true;
}

} // namespace masters::EmployeeRepository
