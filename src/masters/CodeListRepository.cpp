#include "CodeListRepository.h"


#include "common/Conversions.h"
#include "common/Log.h"
#include "common/RuntimeError.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "platform/Database.h"

namespace masters::CodeListRepository {
namespace {

struct Layout {
    const char* table;
    const char* code;
    const char* name;
    const char* amount;
    const char* window; // the error places' window part
};

const Layout& layout(CodeListKind kind)
{
    static const Layout qualification{"SIKAKU", "SIKACODE", "SIKANAME", "SIKAMONEY", "MstSikaku"};
    static const Layout extra{"FUKAKYU", "FUKACODE", "FUKANAME", "FUKAMONEY", "MstFukakyu"};
    return kind == CodeListKind::Qualification ? qualification : extra;
}

void report(const platform::DbError& error, const QString& place)
{
    common::logState().CurrentStep = QStringLiteral("1");
    common::LogError(error.number, error.description, place);
}

} // namespace

bool load(CodeListKind kind, const QString& cid, QList<CodeEntry>& out, const QString& place)
{
    const Layout& l = layout(kind);
    const QString& tableName = common::table(QString::fromLatin1(l.table)).name;
    const QString code = QString::fromLatin1(l.code);
    auto rs = common::db().query(QStringLiteral("SELECT * FROM ") + tableName
                                     + QStringLiteral(" WHERE CID = ? ORDER BY ") + code,
                                 {cid});
    if (!rs) {
        report(common::db().lastError(), place);
        return false;
    }
    try {
        while (rs->next()) {
            out.append({common::NullToStr(rs->value(code)).trimmed(),
                        common::NullToStr(rs->value(QString::fromLatin1(l.name))).trimmed(),
                        common::NullToNum(rs->value(QString::fromLatin1(l.amount)))});
        }
    } catch (const common::RuntimeError& e) {
        report({e.number(), e.description()}, place);
        return false;
    }
    return true;
}

bool replaceAll(CodeListKind kind, const QString& cid, const QList<CodeRow>& rows)
{
    const Layout& l = layout(kind);
    const QString& tableName = common::table(QString::fromLatin1(l.table)).name;
    const QString window = QString::fromLatin1(l.window);
    const auto writer = kind == CodeListKind::Qualification ? &common::WriteSikakuTable : &common::WriteFukakyuTable;
    platform::DbConnection& conn = common::db();
    platform::Transaction tx(conn);
    if (!tx.isActive()) {
        report(conn.lastError(), window + QStringLiteral(".cmdWrite_Click"));
        return false;
    }
    if (!conn.execute(QStringLiteral("DELETE FROM ") + tableName + QStringLiteral(" WHERE CID = ?"), {cid})) {
        report(conn.lastError(), window + QStringLiteral(".delete_data"));
        return false;
    }
    for (const CodeRow& row : rows) {
        if (row.code.trimmed().isEmpty())
            continue;
        QStringList values = common::emptyRow(tableName);
        values[1] = cid;
        values[2] = row.code.trimmed();
        values[3] = row.name;
        values[4] = row.amountText;
        if (!writer(values, tableName))
            return false;
    }
    if (!tx.commit()) {
        report(conn.lastError(), window + QStringLiteral(".cmdWrite_Click"));
        return false;
    }
    return true;
}

} // namespace masters::CodeListRepository
