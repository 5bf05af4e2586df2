#include "RegisterRepository.h"

#include "RegisterRules.h"

#include "common/Conversions.h"
#include "common/Log.h"
#include "common/RuntimeError.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "platform/Database.h"

namespace masters::RegisterRepository {
namespace {

// SQLite takes up to 32766 parameters in one statement; the company code takes one.
constexpr int kCodesPerQuery = 500;

const QString& tableName(const char* name)
{
    return common::table(QString::fromLatin1(name)).name;
}

void report(const platform::DbError& error, const QString& place)
{
    common::logState().CurrentStep = QStringLiteral("1");
    common::LogError(error.number, error.description, place);
}

bool reportLastError(const QString& place)
{
    report(common::db().lastError(), place);
    return false;
}

RegisterRow readRow(const platform::DbRecordset& rs)
{
    RegisterRow row;
    for (int i = 0; i < rs.fieldCount(); ++i)
        row.set(rs.fieldName(i).toUpper(), rs.value(i));
    return row;
}

} // namespace

QString RegisterRow::text(const char* column) const
{
    return common::NullToStr(value(column));
}

bool loadEmployee(const QString& cid, const QString& code, std::optional<RegisterRow>& out, const QString& place)
{
    out.reset();
    auto rs = common::db().query(QStringLiteral("SELECT * FROM ") + tableName("JYUGYOIN")
                                     + QStringLiteral(" WHERE CID = ? AND JGICODE = ?"),
                                 {cid, code});
    if (!rs)
        return reportLastError(place);
    if (rs->next())
        out = readRow(*rs);
    return true;
}

bool loadEmployees(const QString& cid, const QStringList& codes, QList<RegisterRow>& out, const QString& place)
{
    QStringList sorted = codes;
    sorted.sort(Qt::CaseSensitive);
    sorted.removeDuplicates();
    for (qsizetype first = 0; first < sorted.size(); first += kCodesPerQuery) {
        const QStringList part = sorted.mid(first, kCodesPerQuery);
        QVariantList params{cid};
        QStringList marks;
        for (const QString& code : part) {
            params.append(code);
            marks.append(QStringLiteral("?"));
        }
        // The parts follow each other in code order, so the rows come out in code order.
        auto rs = common::db().query(QStringLiteral("SELECT * FROM ") + tableName("JYUGYOIN")
                                         + QStringLiteral(" WHERE CID = ? AND JGICODE IN (") + marks.join(u',')
                                         + QStringLiteral(") ORDER BY JGICODE"),
                                     params);
        if (!rs)
            return reportLastError(place);
        while (rs->next())
            out.append(readRow(*rs));
    }
    return true;
}

bool loadEntries(OtherItemsKind kind, const QString& cid, const QString& code, Entries& out, const QString& place)
{
    out = Entries{};
    const QString& table = tableName(kind == OtherItemsKind::Allowances ? "SONOTA" : "SONOTAKOJYO");
    auto rs = common::db().query(QStringLiteral("SELECT SNTNAME, SNTMONEY FROM ") + table
                                     + QStringLiteral(" WHERE CID = ? AND JGICODE = ? ORDER BY SNTCODE"),
                                 {cid, code});
    if (!rs)
        return reportLastError(place);
    try {
        while (rs->next()) {
            const int entry = out.count + 1;
            if (entry >= Entries::kSize)
                throw common::RuntimeError::subscriptOutOfRange();
            const std::optional<qint32> amount = toLong(common::NullToNum(rs->value(1)));
            if (!amount)
                throw common::RuntimeError::overflow();
            out.names[entry] = common::TrimSpaces(common::NullToStr(rs->value(0)));
            out.amounts[entry] = *amount;
            out.count = entry;
        }
    } catch (const common::RuntimeError& e) {
        report({e.number(), e.description()}, place);
        return false;
    }
    return true;
}

bool codeAmount(CodeAmount which, const QString& cid, const QString& code, std::optional<double>& out,
                const QString& place)
{
    out.reset();
    const bool qualification = which == CodeAmount::Qualification;
    const QString sql = qualification
        ? QStringLiteral("SELECT SIKAMONEY FROM ") + tableName("SIKAKU") + QStringLiteral(" WHERE CID = ? AND SIKACODE = ?")
        : QStringLiteral("SELECT FUKAMONEY FROM ") + tableName("FUKAKYU") + QStringLiteral(" WHERE CID = ? AND FUKACODE = ?");
    auto rs = common::db().query(sql, {cid, code});
    if (!rs)
        return reportLastError(place);
    try {
        if (rs->next())
            out = common::NullToNum(rs->value(0));
    } catch (const common::RuntimeError& e) {
        report({e.number(), e.description()}, place);
        return false;
    }
    return true;
}

} // namespace masters::RegisterRepository
