/*
 * Reads and replaces an employee's list of allowances or deductions, which live in two tables of
 * almost the same shape. The kind selects the table and decides whether the flag column is read
 * and written. Loading turns rows into items; replacing turns grid rows into column texts and
 * leaves the delete and insert to replaceRows.
 */
#include "OtherItemsRepository.h"

#include "StorageSteps.h"

#include "common/Conversions.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "platform/Database.h"

namespace masters::OtherItemsRepository {
namespace {

// Both names are looked up once, on the first call, and kept for the life of the program, so the
// returned reference stays valid.
const QString& tableOf(OtherItemsKind kind)
{
    static const QString allowances = common::table(QStringLiteral("SONOTA")).name;
    static const QString deductions = common::table(QStringLiteral("SONOTAKOJYO")).name;
    return kind == OtherItemsKind::Allowances ? allowances : deductions;
}

} // namespace

bool load(OtherItemsKind kind, const QString& cid, const QString& code, QList<OtherItem>& out, const QString& place)
{
    // A table name cannot be a bound parameter, so it is joined into the text; the company and
    // employee codes are bound.
    auto rs = common::db().query(QStringLiteral("SELECT * FROM ") + tableOf(kind)
                                     + QStringLiteral(" WHERE CID = ? AND JGICODE = ? ORDER BY SNTCODE"),
                                 {cid, code});
    if (!rs) {
        reportStorageError(common::db().lastError(), place);
        return false;
    }
    // One reader serves the whole loop, so it can report unreadable amounts once rather than per
    // row.
    ListAmountReader amounts(place);
    while (rs->next()) {
        OtherItem item;
        item.line = common::NullToStr(rs->value(QStringLiteral("SNTCODE"))).trimmed().toInt();
        item.name = common::NullToStr(rs->value(QStringLiteral("SNTNAME"))).trimmed();
        if (const std::optional<double> amount = amounts.read(rs->value(QStringLiteral("SNTMONEY"))))
            item.amount = *amount;
        else
            item.amountRead = false;
        if (kind == OtherItemsKind::Allowances)
            item.flagged = common::NullToStr(rs->value(QStringLiteral("KEISANKBN"))).trimmed() == QStringLiteral("1");
        out.append(item);
    }
    return true;
}

bool replaceAll(OtherItemsKind kind, const QString& cid, const QString& code, const QList<ItemRow>& rows,
                const SavePlaces& places)
{
    const QString& tableName = tableOf(kind);
    QList<QStringList> values;
    for (const ItemRow& item : rows) {
        // A skipped row does not renumber the rest: with row 2 blank, rows 1 and 3 are stored as 1
        // and 3.
        if (item.name.trimmed().isEmpty())
            continue;
        WriterRow row(tableName);
        row.set(u"CID", cid)
            .set(u"JGICODE", code)
            .set(u"SNTCODE", QString::number(item.line))
            .set(u"SNTNAME", item.name.trimmed())
            .set(u"SNTMONEY", item.amountText);
        // Only the allowance table is given this column.
        if (kind == OtherItemsKind::Allowances)
            row.set(u"KEISANKBN", item.flagged ? QStringLiteral("1") : QStringLiteral("0"));
        values.append(row.values());
    }
    return replaceRows(tableName, {QStringLiteral("CID"), QStringLiteral("JGICODE")}, {cid, code}, values, places);
}

} // namespace masters::OtherItemsRepository
