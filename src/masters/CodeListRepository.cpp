/*
 * Reads and replaces one company's code list in either of two tables that differ only in their
 * names. The layout chosen by the list kind supplies the table and column names, so the same
 * statements serve both. loadEveryRow does the reading, load applies a stricter rule on top of it,
 * and replaceAll turns grid rows into writer rows for a full replacement.
 */
#include "CodeListRepository.h"

#include "StorageSteps.h"

#include "common/Conversions.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "platform/Database.h"

namespace masters::CodeListRepository {
namespace {

struct Layout {
    const char* table;
    const char* code;
    const char* name;
    const char* amount;
};

const Layout& layout(CodeListKind kind)
{
    static const Layout qualification{"SIKAKU", "SIKACODE", "SIKANAME", "SIKAMONEY"};
    static const Layout extra{"FUKAKYU", "FUKACODE", "FUKANAME", "FUKAMONEY"};
    return kind == CodeListKind::Qualification ? qualification : extra;
}

} // namespace

bool loadEveryRow(CodeListKind kind, const QString& cid, QList<CodeEntry>& out, const QString& place)
{
    const Layout& l = layout(kind);
    const QString& tableName = common::table(QString::fromLatin1(l.table)).name;
    const QString code = QString::fromLatin1(l.code);
    auto rs = common::db().query(QStringLiteral("SELECT * FROM ") + tableName
                                     + QStringLiteral(" WHERE CID = ? ORDER BY ") + code,
                                 {cid});
    if (!rs) {
        reportStorageError(common::db().lastError(), place);
        return false;
    }
    ListAmountReader amounts(place);
    while (rs->next()) {
        CodeEntry entry{common::NullToStr(rs->value(code)).trimmed(),
                        common::NullToStr(rs->value(QString::fromLatin1(l.name))).trimmed()};
        // An amount that cannot be read leaves the entry at 0 with the flag cleared, and the row
        // is still added.
        if (const std::optional<double> amount = amounts.read(rs->value(QString::fromLatin1(l.amount))))
            entry.amount = *amount;
        else
            entry.amountRead = false;
        out.append(entry);
    }
    return true;
}

bool load(CodeListKind kind, const QString& cid, QList<CodeEntry>& out, const QString& place)
{
    QList<CodeEntry> every;
    if (!loadEveryRow(kind, cid, every, place))
        return false;
    // If the second of three rows has an unreadable amount, out receives the first row only and
    // the result is false. Rows are appended; out is not cleared first.
    for (const CodeEntry& entry : every) {
        if (!entry.amountRead)
            return false;
        out.append(entry);
    }
    return true;
}

bool replaceAll(CodeListKind kind, const QString& cid, const QList<CodeRow>& rows, const SavePlaces& places)
{
    const Layout& l = layout(kind);
    const QString tableName = QString::fromLatin1(l.table);
    QList<QStringList> values;
    for (const CodeRow& row : rows) {
        // Blank grid lines arrive here too and are dropped by this test. The code is stored
        // trimmed, the name as given.
        if (row.code.trimmed().isEmpty())
            continue;
        values.append(WriterRow(tableName)
                          .set(u"CID", cid)
                          .set(QString::fromLatin1(l.code), row.code.trimmed())
                          .set(QString::fromLatin1(l.name), row.name)
                          .set(QString::fromLatin1(l.amount), row.amountText)
                          .values());
    }
    // An empty values list is passed on as well, which is how a company's list is emptied.
    return replaceRows(tableName, {QStringLiteral("CID")}, {cid}, values, places);
}

} // namespace masters::CodeListRepository
