#include "OtherItemsRepository.h"


#include "common/Conversions.h"
#include "common/Log.h"
#include "common/RuntimeError.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "platform/Database.h"

namespace masters::OtherItemsRepository {
namespace {

// Both windows report under the allowance window's places.
const QString kReadPlace = QStringLiteral("MstTeate.read_data");
const QString kDeletePlace = QStringLiteral("MstTeate.delete_data");
const QString kSavePlace = QStringLiteral("MstTeate.cmdWrite_Click");

const QString& tableOf(OtherItemsKind kind)
{
    static const QString allowances = common::table(QStringLiteral("SONOTA")).name;
    static const QString deductions = common::table(QStringLiteral("SONOTAKOJYO")).name;
    return kind == OtherItemsKind::Allowances ? allowances : deductions;
}

void report(const platform::DbError& error, const QString& place)
{
    common::logState().CurrentStep = QStringLiteral("1");
    common::LogError(error.number, error.description, place);
}

} // namespace

bool load(OtherItemsKind kind, const QString& cid, const QString& code, QList<OtherItem>& out)
{
    auto rs = common::db().query(QStringLiteral("SELECT * FROM ") + tableOf(kind)
                                     + QStringLiteral(" WHERE CID = ? AND JGICODE = ? ORDER BY SNTCODE"),
                                 {cid, code});
    if (!rs) {
        report(common::db().lastError(), kReadPlace);
        return false;
    }
    try {
        while (rs->next()) {
            OtherItem item;
            item.line = common::NullToStr(rs->value(QStringLiteral("SNTCODE"))).trimmed().toInt();
            item.name = common::NullToStr(rs->value(QStringLiteral("SNTNAME"))).trimmed();
            item.amount = common::NullToNum(rs->value(QStringLiteral("SNTMONEY")));
            if (kind == OtherItemsKind::Allowances)
                item.flagged = common::NullToStr(rs->value(QStringLiteral("KEISANKBN"))).trimmed() == QStringLiteral("1");
            out.append(item);
        }
    } catch (const common::RuntimeError& e) {
        report({e.number(), e.description()}, kReadPlace);
        return false;
    }
    return true;
}

bool replaceAll(OtherItemsKind kind, const QString& cid, const QString& code, const QList<ItemRow>& rows)
{
    const QString& tableName = tableOf(kind);
    platform::DbConnection& conn = common::db();
    platform::Transaction tx(conn);
    if (!tx.isActive()) {
        report(conn.lastError(), kSavePlace);
        return false;
    }
    if (!conn.execute(QStringLiteral("DELETE FROM ") + tableName + QStringLiteral(" WHERE CID = ? AND JGICODE = ?"),
                      {cid, code})) {
        report(conn.lastError(), kDeletePlace);
        return false;
    }
    for (const ItemRow& row : rows) {
        if (row.name.trimmed().isEmpty())
            continue;
        QStringList values = common::emptyRow(tableName);
        values[1] = cid;
        values[2] = code;
        values[3] = QString::number(row.line);
        values[4] = row.name.trimmed();
        values[5] = row.amountText;
        bool ok = false;
        if (kind == OtherItemsKind::Allowances) {
            values[6] = row.flagged ? QStringLiteral("1") : QStringLiteral("0");
            ok = common::WriteSonotaTable(values, tableName);
        } else {
            ok = common::WriteSonotaKojyoTable(values, tableName);
        }
        if (!ok)
            return false;
    }
    if (!tx.commit()) {
        report(conn.lastError(), kSavePlace);
        return false;
    }
    return true;
}

} // namespace masters::OtherItemsRepository
