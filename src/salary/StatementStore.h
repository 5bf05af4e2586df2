#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace common {
class RuntimeError;
}
namespace platform {
class DbRecordset;
}

// The steps the salary and bonus repositories share: reading a column of a row, the error of the
// last statement, the list of employees still employed, and the delete and the replace of one
// MEISAI statement row. Each repository reports a failure under its own screen's place, which the
// steps here take as an argument.
namespace salary::StatementStore {

// The stored name of one of the twelve tables.
const QString& tableName(const char* name);

// The last database failure as an error to report or throw.
common::RuntimeError lastDbError();
// Logs the error under the place (the step counter at "1").
void report(const common::RuntimeError& error, const QString& where);
void reportLastDbError(const QString& where);

// A column of the current row: a null number reads as 0, a null text as the empty text.
double number(const platform::DbRecordset& rs, const QString& column);
double number(const platform::DbRecordset& rs, const char* column);
QString text(const platform::DbRecordset& rs, const QString& column);
QString text(const platform::DbRecordset& rs, const char* column);
// CLng of a stored number (halves to even): a figure beyond the 32-bit range throws an overflow.
qint32 wholeNumber(double value);

// Reads the columns of one row, noting each that cannot be read (read as 0 or the empty text)
// instead of stopping at the first, so that a reader can name every value it could not read.
class RowReader {
public:
    explicit RowReader(const platform::DbRecordset& rs);
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    double number(const QString& column);
    double number(const char* column);
    // CLng of a stored number (halves to even).
    qint32 whole(const char* column);
    QString text(const QString& column);
    QString text(const char* column);

    bool readInFull() const { return m_unread.isEmpty(); }
    const QStringList& unreadColumns() const { return m_unread; }
    // Throws the first failure met, for the readers that give a row whole or not at all.
    void throwIfUnread() const;

private:
    void note(const QString& column, const common::RuntimeError& e);

    const platform::DbRecordset& m_rs;
    QStringList m_unread;
    std::optional<int> m_firstNumber;
    QString m_firstDescription;
};

// The WHERE clause of one statement row: CID, SIKYUBI, JGICODE and SIKYUKBN, in that order.
const QString& statementKey();

struct EmployeeEntry {
    QString code;
    QString name;
};

// The company's employees still employed (empty TAISYABI), by code. False after a failure
// reported under `where`, with the entries read until then.
bool activeEmployees(const QString& cid, QList<EmployeeEntry>& out, const QString& where);

// Deletes the statement row of the key and kind (true also when there was none), inside the
// caller's transaction if there is one. False after a failure reported under `where`.
bool deleteStatement(const QString& cid, const QString& payMonth, const QString& code, const QString& kind,
                     const QString& where);

// Replaces a stored statement in one transaction: removeOld deletes the old row (reporting its
// own failure), the row's values are inserted through WriteMeisaiTable, then all is committed. On
// any failure all is rolled back and the failure has been reported exactly once: by removeOld, by
// the writer, or under `where` for the transaction itself.
bool replaceStatement(const std::function<bool()>& removeOld, const QStringList& values, const QString& where);

} // namespace salary::StatementStore
