/*
 * Reads the payer and one employee with two parameterised queries keyed by company. A failed query
 * throws RuntimeError, while a missing row is a normal outcome: the payer's record stays as it
 * was, and the employee comes back as an empty optional. Columns are fetched by position, so each
 * SELECT list and the indexes that read it must change together.
 */
#include "SlipRepository.h"

#include "common/Conversions.h"
#include "common/RuntimeError.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "platform/Database.h"

namespace withholding_slip::SlipRepository {
namespace {

const QString& tableName(const char* name)
{
    return common::table(QString::fromLatin1(name)).name;
}

// Call it straight after the failed query, before another statement can replace the last error.
[[noreturn]] void raiseLastError()
{
    const platform::DbError& e = common::db().lastError();
    throw common::RuntimeError(e.number, e.description);
}

} // namespace

void readPayer(const QString& cid, GensenData& data)
{
    auto rs = common::db().query(QStringLiteral("SELECT ZIP, COMPANY, ADRS1, ADRS2, TEL, HOJINNUM FROM ")
                                     + tableName("COMPANY") + QStringLiteral(" WHERE CID = ?"),
                                 {cid});
    if (!rs)
        raiseLastError();
    if (!rs->next())
        return;
    // Payer texts are trimmed here; the employee's are passed on with their blanks.
    const auto text = [&rs](int column) { return common::NullToStr(rs->value(column)).trimmed(); };
    data[element::PayerZip] = text(0);
    data[element::PayerName] = text(1);
    data[element::PayerAddress1] = text(2);
    data[element::PayerAddress2] = text(3);
    data[element::PayerTel] = text(4);
    data[element::PayerNumber] = text(5);
}

std::optional<Particulars> readParticulars(const QString& cid, const QString& code)
{
    auto rs = common::db().query(QStringLiteral("SELECT JGICODE, ZIP, ADD1, ADD2, MYNUMBER, JGIKBN, JGIKANA, JGINAME, "
                                                "GAIJINKBN, TAISYABI, NYUSYABI, BIRTHDAY FROM ")
                                     + tableName("JYUGYOIN") + QStringLiteral(" WHERE CID = ? AND JGICODE = ?"),
                                 {cid, code});
    if (!rs)
        raiseLastError();
    if (!rs->next())
        return std::nullopt;
    const auto text = [&rs](int column) { return common::NullToStr(rs->value(column)); };
    // Filled by position: text(9) is TAISYABI and goes to the tenth member, so reordering
    // Particulars would shift values without a compile error.
    return Particulars{text(0), text(1), text(2), text(3), text(4),  text(5),
                       text(6), text(7), text(8), text(9), text(10), text(11)};
}

} // namespace withholding_slip::SlipRepository
