/*
 * Runs the statements on BASIC and COMPANY over the shared connection common::db(). When a
 * statement fails, fail() hands the connection's last error to the caller. A query that works but
 * finds no row is handled apart: readBasic() makes it an error of its own, readRegistrationDate()
 * reports it through found.
 */
#include "BasicRepository.h"

namespace shell {
namespace {

bool fail(platform::DbError* error)
{
    // error may be null when the caller wants no details. The result is false in every case, so
    // callers can return it directly or put it after ||.
    if (error)
        *error = common::db().lastError();
    return false;
}

} // namespace

platform::DbError noCurrentRecord()
{
    return {3021, QStringLiteral("BOF と EOF のいずれかが True になっているか、または現在のレコードが削除されています。"
                                 "要求された操作には、現在のレコードが必要です。")};
}

bool readBasic(BasicRow* row, platform::DbError* error)
{
    auto rs = common::db().query(QStringLiteral("Select PASSWORD, CID From BASIC"));
    if (!rs)
        return fail(error);
    if (!rs->next()) {
        if (error)
            *error = noCurrentRecord();
        return false;
    }
    // Taken untrimmed, unlike the CID: blanks in a password count.
    row->password = rs->value(0).toString();
    row->cid = rs->value(1).toString().trimmed();
    return true;
}

bool storeCurrentCompany(const QString& cid, platform::DbError* error)
{
    return common::db().execute(QStringLiteral("UPDATE BASIC SET CID = ?"), {cid}) || fail(error);
}

bool storePasswordValue(const QString& stored, platform::DbError* error)
{
    // No password is the empty text, as the template holds it, never NULL.
    const QString value = stored.isNull() ? QStringLiteral("") : stored;
    return common::db().execute(QStringLiteral("UPDATE BASIC SET PASSWORD = ?"), {value}) || fail(error);
}

bool readCompanyList(QList<common::CompanyDirectory::Entry>* entries, platform::DbError* error)
{
    auto rs = common::db().query(QStringLiteral("SELECT COMPANY, CID FROM COMPANY ORDER BY CID"));
    if (!rs)
        return fail(error);
    // Cleared only once the query has succeeded, so a failed one leaves the caller's list as it
    // was.
    entries->clear();
    while (rs->next())
        entries->append({rs->value(1).toString().trimmed(), rs->value(0).toString().trimmed()});
    return true;
}

bool readRegistrationDate(const QString& cid, QString* date, bool* found, platform::DbError* error)
{
    // found tells a missing row from an empty date, as both give an empty text.
    auto rs = common::db().query(QStringLiteral("SELECT TOROKUBI FROM COMPANY WHERE CID = ?"), {cid});
    if (!rs)
        return fail(error);
    *found = rs->next();
    *date = *found ? rs->value(0).toString().trimmed() : QString();
    return true;
}

} // namespace shell
