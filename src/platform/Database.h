#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// What went wrong in a database call: the driver's number and text, for the error report.
struct DbError {
    int number = 0;
    QString description;
};

// A forward-only, read-only result. Fields are read by name (without regard to case) or by index.
class DbRecordset {
public:
    explicit DbRecordset(QSqlQuery query);
    // A recordset on a statement the connection keeps for reuse: the lease is held by the
    // recordset and its copies, and the last of them to go frees the statement.
    DbRecordset(std::shared_ptr<QSqlQuery> query, std::shared_ptr<void> lease);

    // Moves to the next row; false past the last one.
    bool next();
    QVariant value(const QString& name) const;
    QVariant value(int index) const;
    int fieldCount() const;
    QString fieldName(int index) const;

private:
    int indexOf(const QString& name) const;

    std::shared_ptr<QSqlQuery> m_query;
    std::shared_ptr<void> m_lease;
    // Column positions by upper-case name, read once: a row read column by column by name would
    // otherwise copy the whole record for every value.
    mutable QHash<QString, int> m_columns;
    mutable bool m_columnsRead = false;
};

class DbConnection;

// One run of a statement that changes rows. Values are given in placeholder order and go
// straight into the prepared statement, typed as SQLite stores them: a text (an empty or null one
// too) is always a text, never NULL. Texts are converted to UTF-8 into the connection's own
// buffer, so a row of the widest table is bound without a single allocation; the table writers
// run hundreds of thousands of rows this way. One run at a time per connection: a run started
// while another is open fails (see lastError()). A run left without execute() forgets its values.
class DbRun {
public:
    ~DbRun();
    DbRun(const DbRun&) = delete;
    DbRun& operator=(const DbRun&) = delete;

    void addNull();
    void addNumber(double value);
    void addInteger(qint64 value);
    void addText(QStringView text);
    void addBytes(const QByteArray& bytes);
    // An empty QVariant is NULL, a QString (a null one too) a text, numbers and bytes as such,
    // anything else its text.
    void add(const QVariant& value);

    // Runs the statement once. False (see the connection's lastError()) when it could not be
    // prepared, the number of values differs from its placeholders, a value was refused or the
    // run failed. rowsAffected receives the count of changed rows.
    bool execute(int* rowsAffected = nullptr);

private:
    friend class DbConnection;
    // Without a statement (a run that could not start) every value is refused.
    DbRun(DbConnection& conn, sqlite3_stmt* stmt);
    void finish(bool ok);

    DbConnection& m_conn;
    sqlite3_stmt* m_stmt;
    // The placeholder the next value fills, and SQLite's answer to the first refused value.
    int m_next = 1;
    int m_rc;
};

// The program's one database connection, on an SQLite file. Values always travel as bound
// parameters; statement text never holds user input.
class DbConnection {
public:
    DbConnection();
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // Opens an existing database file; a missing file is an error, never an empty new database.
    bool open(const QString& filePath);
    void close();
    bool isOpen() const;
    QString filePath() const { return m_filePath; }

    // Runs a statement that returns no rows; params fill its placeholders in order and must
    // match their number. An empty QVariant binds NULL; any QString (a null one too) binds a
    // text. rowsAffected receives the count of changed rows.
    bool execute(const QString& sql, const QVariantList& params = {}, int* rowsAffected = nullptr);
    // Starts a run of a statement that returns no rows, its values to be given one by one.
    DbRun startRun(const QString& sql);
    // Runs a query; empty on error (see lastError()).
    std::optional<DbRecordset> query(const QString& sql, const QVariantList& params = {});

    bool beginTrans();
    bool commitTrans();
    bool rollbackTrans();
    bool inTransaction() const { return m_inTransaction; }

    const DbError& lastError() const { return m_lastError; }
    // Sets the error that a caller detected itself (for example a refused value) so that the
    // report reads like a driver error.
    void setError(int number, const QString& description);

    QSqlDatabase handle() const;

private:
    friend class DbRun;
    bool prepare(QSqlQuery& q, const QString& sql, const QVariantList& params);
    void takeError(const QSqlError& error, const QString& fallback);
    // A call on a connection that is not open, or a run whose connection was closed under it.
    void setClosedError();
    sqlite3* nativeHandle() const;
    sqlite3_stmt* statement(const QString& sql);
    void takeNativeError(sqlite3* db);
    void finalizeStatements();

    QString m_name;
    QString m_filePath;
    // Statements that change rows run on SQLite's own interface of the same connection, each
    // prepared once and reused: the writers and the restore run them hundreds of thousands of
    // times, and the per-value work of the Qt layer was most of their cost.
    QHash<QString, sqlite3_stmt*> m_statements;
    // The statement run last, found again without a look-up: a writer runs one statement row
    // after row. The text is held so that its buffer cannot be reused for another text.
    QString m_lastSql;
    sqlite3_stmt* m_lastStatement = nullptr;
    // Queries, each prepared once per text and reused while no open recordset reads from it
    // (a second recordset of the same text meanwhile gets a statement of its own).
    struct CachedQuery {
        std::shared_ptr<QSqlQuery> query;
        std::weak_ptr<void> inUse;
        qsizetype parameters = 0;
    };
    QHash<QString, CachedQuery> m_queries;
    // The run open on this connection, if any, and the UTF-8 of its texts: the buffer never moves
    // while a run has texts bound in it (a text that does not fit gets its own copy).
    DbRun* m_run = nullptr;
    std::unique_ptr<char[]> m_runText;
    qsizetype m_runTextUsed = 0;
    // SQLite's handle under the Qt connection, taken once at opening.
    sqlite3* m_native = nullptr;
    DbError m_lastError;
    bool m_inTransaction = false;
};

// Begins a transaction; rolls it back on destruction unless commit() succeeded.
class Transaction {
public:
    explicit Transaction(DbConnection& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isActive() const { return m_active; }
    bool commit();
    void rollback();

private:
    DbConnection& m_db;
    bool m_active = false;
};

} // namespace platform
