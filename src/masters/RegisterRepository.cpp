/*
 * Reads employee rows, their other allowances and deductions, and the amounts of codes over the
 * shared connection, either one employee at a time or for a whole run through RegisterBatch. The
 * SELECT, the reading of a row and the lookup by column name all follow the column order of the
 * table's description. The single reads report a failure at once under the caller's place, while a
 * batch load just returns false. Items from either path fit packEntries, so numbering and errors
 * come out the same.
 */
#include "RegisterRepository.h"

#include "RegisterRules.h"

#include "common/Conversions.h"
#include "common/Log.h"
#include "common/RuntimeError.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "platform/Database.h"

#include <QHash>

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

// Gives false in every case, so a reader can report and fail in one return statement. Call it
// straight after the failed query, since it asks the shared connection for its latest error.
bool reportLastError(const QString& place)
{
    report(common::db().lastError(), place);
    return false;
}

const common::TableDef& employees()
{
    return common::table(u"JYUGYOIN");
}

// The employee columns named one by one, read by position: a register of a thousand employees
// reads them a thousand times, and asking the result for its field names each time cost more
// than the reading.
const QString& selectEmployees()
{
    // Built on the first call and kept. The names stand in the order of the table's description,
    // which is what lets readRow fetch by position.
    static const QString sql = [] {
        QStringList names;
        for (const common::ColumnDef& c : employees().columns)
            names.append(c.name);
        return QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + employees().name;
    }();
    return sql;
}

RegisterRow readRow(const platform::DbRecordset& rs)
{
    // Value i belongs to column i of the description. A change to the SELECT's column list must be
    // matched here and in RegisterRow::value, or values land under the wrong names.
    std::vector<QVariant> values;
    const int n = employees().columnCount();
    values.reserve(n);
    for (int i = 0; i < n; ++i)
        values.push_back(rs.value(i));
    return RegisterRow(std::move(values));
}

} // namespace

QString candidateSelect(bool inServiceOnly)
{
    // A retirement date that is null and one stored as empty text both count as still in service,
    // hence the IFNULL.
    return inServiceOnly
        ? QStringLiteral("SELECT JGICODE, JGINAME FROM JYUGYOIN WHERE CID = ? AND IFNULL(TAISYABI, '') = '' "
                         "ORDER BY JGICODE")
        : QStringLiteral("SELECT JGICODE, JGINAME FROM JYUGYOIN WHERE CID = ? ORDER BY JGICODE");
}

QVariant RegisterRow::value(const char* column) const
{
    // The name-to-position map is built once and shared by all rows, so a lookup costs one hash
    // search however many columns the table has.
    static const QHash<QString, int> positions = [] {
        QHash<QString, int> p;
        const common::TableDef& t = employees();
        for (int i = 0; i < t.columnCount(); ++i)
            p.insert(t.columns[size_t(i)].name, i);
        return p;
    }();
    const int i = positions.value(QString::fromLatin1(column), -1);
    // An unknown name gives -1 and fails the first test; the size test covers a row built with
    // fewer values than the table has columns.
    return i >= 0 && size_t(i) < m_values.size() ? m_values[size_t(i)] : QVariant();
}

QString RegisterRow::text(const char* column) const
{
    return common::NullToStr(value(column));
}

bool loadEmployee(const QString& cid, const QString& code, std::optional<RegisterRow>& out, const QString& place)
{
    // Cleared first, so after a failed query the caller never sees the row of an earlier call.
    // True with an empty `out` means the query worked and found nobody.
    out.reset();
    auto rs = common::db().query(selectEmployees() + QStringLiteral(" WHERE CID = ? AND JGICODE = ?"), {cid, code});
    if (!rs)
        return reportLastError(place);
    if (rs->next())
        out = readRow(*rs);
    return true;
}

namespace {

// The codes in order, in parts small enough for one statement's parameters, each with its
// placeholders "?, ?, ...".
QList<QPair<QStringList, QString>> codeParts(const QStringList& codes)
{
    // Sorting before cutting keeps the parts in ascending order. Duplicates must go, because a
    // code repeated across two parts would have its rows read twice. With 1200 different codes the
    // parts hold 500, 500 and 200; with no codes there are no parts, and so no query.
    QStringList sorted = codes;
    sorted.sort(Qt::CaseSensitive);
    sorted.removeDuplicates();
    QList<QPair<QStringList, QString>> parts;
    for (qsizetype first = 0; first < sorted.size(); first += kCodesPerQuery) {
        const QStringList part = sorted.mid(first, kCodesPerQuery);
        QStringList marks;
        for (qsizetype i = 0; i < part.size(); ++i)
            marks.append(QStringLiteral("?"));
        parts.append({part, marks.join(u',')});
    }
    return parts;
}

QVariantList paramsOf(const QString& cid, const QStringList& codes)
{
    // The company code goes first because CID = ? comes before the IN list in the statements that
    // use these parameters.
    QVariantList params{cid};
    for (const QString& code : codes)
        params.append(code);
    return params;
}

// Leaves the error unreported: loadEmployees reports it, and RegisterBatch::load passes the
// failure on silently. `out` is appended to, not cleared.
bool readEmployees(const QString& cid, const QStringList& codes, QList<RegisterRow>& out)
{
    // The parts follow each other in code order, so the rows come out in code order.
    for (const auto& [part, marks] : codeParts(codes)) {
        auto rs = common::db().query(selectEmployees() + QStringLiteral(" WHERE CID = ? AND JGICODE IN (") + marks
                                         + QStringLiteral(") ORDER BY JGICODE"),
                                     paramsOf(cid, part));
        if (!rs)
            return false;
        while (rs->next())
            out.append(readRow(*rs));
    }
    return true;
}

const QString& itemTable(OtherItemsKind kind)
{
    return tableName(kind == OtherItemsKind::Allowances ? "SONOTA" : "SONOTAKOJYO");
}

} // namespace

bool loadEmployees(const QString& cid, const QStringList& codes, QList<RegisterRow>& out, const QString& place)
{
    return readEmployees(cid, codes, out) || reportLastError(place);
}

bool loadEntries(OtherItemsKind kind, const QString& cid, const QString& code, Entries& out, const QString& place)
{
    // Emptied before the query, so a failed read leaves no entries of the employee handled before.
    out = Entries{};
    auto rs = common::db().query(QStringLiteral("SELECT SNTNAME, SNTMONEY FROM ") + itemTable(kind)
                                     + QStringLiteral(" WHERE CID = ? AND JGICODE = ? ORDER BY SNTCODE"),
                                 {cid, code});
    if (!rs)
        return reportLastError(place);
    QList<ItemRow> rows;
    while (rs->next())
        rows.append({rs->value(0), rs->value(1)});
    return packEntries(rows, out, place);
}

bool packEntries(const QList<ItemRow>& rows, Entries& out, const QString& place)
{
    out = Entries{};
    try {
        for (const ItemRow& row : rows) {
            const int entry = out.count + 1;
            // Entries start at 1, so with kSize 10 the ninth row fills entry 9 and a tenth row
            // stops here, before anything is written past the arrays.
            if (entry >= Entries::kSize)
                throw common::RuntimeError::subscriptOutOfRange();
            const std::optional<qint32> amount = toLong(common::NullToNum(row.amount));
            if (!amount)
                throw common::RuntimeError::overflow();
            out.names[entry] = common::TrimSpaces(common::NullToStr(row.name));
            out.amounts[entry] = *amount;
            // Raised last, once name and amount are both in place, so a row that throws is not
            // counted and 1 to count stays valid after a failure.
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
    // An empty `out` with true means the code has no row; with false it means the query or the
    // conversion failed. The caller needs the return value to tell the two apart.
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
        // A stored value that cannot be converted arrives here as an exception and is turned into
        // the same report and false as a failed query.
        report({e.number(), e.description()}, place);
        return false;
    }
    return true;
}

// Fills the employees first, then both item lists, then the two amount lists, and stops at the
// first failure. What was read until then stays in the batch, so after false the batch must not be
// used. Nothing is cleared at the start, so load a batch only once: a second load would append the
// same items again.
bool RegisterBatch::load(const QString& cid, const QStringList& codes)
{
    QList<RegisterRow> rows;
    if (!readEmployees(cid, codes, rows))
        return false;
    for (RegisterRow& row : rows) {
        // The code is taken out before the row is moved into the hash, as the moved-from row can
        // no longer be relied on for its text.
        const QString code = row.text("JGICODE");
        m_employees.insert(code, std::move(row));
    }
    for (const OtherItemsKind kind : {OtherItemsKind::Allowances, OtherItemsKind::Deductions}) {
        QHash<QString, QList<ItemRow>>& items = kind == OtherItemsKind::Allowances ? m_allowances : m_deductions;
        for (const auto& [part, marks] : codeParts(codes)) {
            auto rs = common::db().query(QStringLiteral("SELECT JGICODE, SNTNAME, SNTMONEY FROM ") + itemTable(kind)
                                             + QStringLiteral(" WHERE CID = ? AND JGICODE IN (") + marks
                                             + QStringLiteral(") ORDER BY JGICODE, SNTCODE"),
                                         paramsOf(cid, part));
            if (!rs)
                return false;
            // Rows arrive in SNTCODE order within an employee and are appended, so each list
            // already has the order in which packEntries numbers it.
            while (rs->next())
                items[common::NullToStr(rs->value(0))].append({rs->value(1), rs->value(2)});
        }
    }
    const struct {
        const char* sql;
        QHash<QString, double>* amounts;
    } lists[] = {
        {"SELECT SIKACODE, SIKAMONEY FROM SIKAKU WHERE CID = ?", &m_qualifications},
        {"SELECT FUKACODE, FUKAMONEY FROM FUKAKYU WHERE CID = ?", &m_extraPay},
    };
    try {
        for (const auto& list : lists) {
            // These lists are read whole for the company, without regard to which codes the chosen
            // employees use, so one statement each is enough.
            auto rs = common::db().query(QString::fromLatin1(list.sql), {cid});
            if (!rs)
                return false;
            while (rs->next()) {
                const QString code = common::NullToStr(rs->value(0));
                if (!list.amounts->contains(code)) // the first row of a code, as a lookup finds it
                    list.amounts->insert(code, common::NullToNum(rs->value(1)));
            }
        }
    } catch (const common::RuntimeError&) {
        return false; // a value that is no number: each lookup reports it on its own
    }
    return true;
}

const RegisterRow* RegisterBatch::employee(const QString& code) const
{
    // The pointer leads into the batch's own hash, so it holds only while the batch lives and is
    // not loaded further.
    const auto it = m_employees.constFind(code);
    return it == m_employees.constEnd() ? nullptr : &*it;
}

QList<ItemRow> RegisterBatch::items(OtherItemsKind kind, const QString& code) const
{
    // An employee without items gives an empty list, which packEntries turns into a count of 0.
    return (kind == OtherItemsKind::Allowances ? m_allowances : m_deductions).value(code);
}

std::optional<double> RegisterBatch::amount(CodeAmount which, const QString& code) const
{
    const QHash<QString, double>& amounts = which == CodeAmount::Qualification ? m_qualifications : m_extraPay;
    // Searched with constFind and not value(), so that a code whose amount is 0 stays distinct
    // from a code that is not listed.
    const auto it = amounts.constFind(code);
    if (it == amounts.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace masters::RegisterRepository
