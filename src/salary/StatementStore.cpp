/*
 * Reads columns of MEISAI and employee rows and deletes or replaces one stored statement, all
 * through the shared database connection. Null columns are turned into plain values before callers
 * see them, and RowReader wraps the same conversions so that a bad number is noted rather than
 * thrown. Database failures are turned into a RuntimeError and logged under the caller's place,
 * and the function then returns false.
 */
#include "StatementStore.h"

#include "SalaryRules.h"

#include "common/Conversions.h"
#include "common/Log.h"
#include "common/RuntimeError.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "platform/Database.h"

namespace salary::StatementStore {

const QString& tableName(const char* name)
{
    return common::table(QString::fromLatin1(name)).name;
}

// Takes the error from the shared connection, so call it straight after the statement that failed,
// before another one runs.
common::RuntimeError lastDbError()
{
    const platform::DbError& e = common::db().lastError();
    return {e.number, e.description};
}

void report(const common::RuntimeError& error, const QString& where)
{
    common::logState().CurrentStep = QStringLiteral("1");
    common::LogError(error.number(), error.description(), where);
}

void reportLastDbError(const QString& where)
{
    report(lastDbError(), where);
}

double number(const platform::DbRecordset& rs, const QString& column)
{
    return common::NullToNum(rs.value(column));
}

double number(const platform::DbRecordset& rs, const char* column)
{
    return number(rs, QString::fromLatin1(column));
}

QString text(const platform::DbRecordset& rs, const QString& column)
{
    return common::NullToStr(rs.value(column));
}

QString text(const platform::DbRecordset& rs, const char* column)
{
    return text(rs, QString::fromLatin1(column));
}

qint32 wholeNumber(double value)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. An empty result means the
    // value has no 32-bit form.
    const std::optional<qint32> v = wholeTiesToEven(value);
    if (!v)
        throw common::RuntimeError::overflow();
    return *v;
}

// Only a reference to the recordset is kept, so it must outlive the reader. Noted failures are not
// cleared between rows; use a new reader for each row.
RowReader::RowReader(const platform::DbRecordset& rs)
    : m_rs(rs)
{
}

RowReader::~RowReader() = default;

void RowReader::note(const QString& column, const common::RuntimeError& e)
{
    // The first error is kept for throwIfUnread; later ones add only their column name, once each.
    if (!m_firstNumber) {
        m_firstNumber = e.number();
        m_firstDescription = e.description();
    }
    if (!m_unread.contains(column))
        m_unread.append(column);
}

double RowReader::number(const QString& column)
{
    try {
        return StatementStore::number(m_rs, column);
    } catch (const common::RuntimeError& e) {
        note(column, e);
        // This 0 looks the same as a stored 0 or a null, so callers must check readInFull or call
        // throwIfUnread before relying on it.
        return 0;
    }
}

double RowReader::number(const char* column)
{
    return number(QString::fromLatin1(column));
}

qint32 RowReader::whole(const char* column)
{
    const QString name = QString::fromLatin1(column);
    try {
        // Both a failed conversion and a figure beyond 32 bits end up in the catch below.
        return wholeNumber(StatementStore::number(m_rs, name));
    } catch (const common::RuntimeError& e) {
        note(name, e);
        return 0;
    }
}

QString RowReader::text(const QString& column)
{
    return StatementStore::text(m_rs, column);
}

QString RowReader::text(const char* column)
{
    return StatementStore::text(m_rs, column);
}

void RowReader::throwIfUnread() const
{
    if (m_firstNumber)
        throw common::RuntimeError(*m_firstNumber, m_firstDescription);
}

const QString& statementKey()
{
    // The leading space lets the clause follow a table name directly.
    static const QString where = QStringLiteral(" WHERE CID = ? AND SIKYUBI = ? AND JGICODE = ? AND SIKYUKBN = ?");
    return where;
}

bool activeEmployees(const QString& cid, QList<EmployeeEntry>& out, const QString& where)
{
    out.clear();
    // COALESCE lets a null TAISYABI count as empty, so those employees are listed too.
    auto rs = common::db().query(QStringLiteral("SELECT JGICODE, JGINAME FROM ") + tableName("JYUGYOIN")
                                     + QStringLiteral(" WHERE CID = ? AND COALESCE(TAISYABI, '') = '' ORDER BY JGICODE"),
                                 {cid});
    if (!rs) {
        reportLastDbError(where);
        return false;
    }
    while (rs->next())
        out.append({text(*rs, "JGICODE"), text(*rs, "JGINAME")});
    return true;
}

bool deleteStatement(const QString& cid, const QString& payMonth, const QString& code, const QString& kind,
                     const QString& where)
{
    if (!common::db().execute(QStringLiteral("DELETE FROM ") + tableName("MEISAI") + statementKey(),
                              {cid, payMonth, code, kind})) {
        reportLastDbError(where);
        return false;
    }
    return true;
}

bool replaceStatement(const std::function<bool()>& removeOld, const QStringList& values, const QString& where)
{
    // Opened before the delete, so that a failed insert cannot leave the month without its old
    // statement.
    platform::Transaction tx(common::db());
    if (!tx.isActive()) {
        reportLastDbError(where);
        return false;
    }
    if (!removeOld())
        return false;
    if (!common::WriteMeisaiTable(values, tableName("MEISAI")))
        return false;
    if (!tx.commit()) {
        reportLastDbError(where);
        return false;
    }
    return true;
}

} // namespace salary::StatementStore
