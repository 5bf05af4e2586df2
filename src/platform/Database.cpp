#include "Database.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlRecord>

#include <sqlite3.h>

namespace platform {
namespace {

// Driver errors without a native number get one of ours, so the report always shows a number.
constexpr int kGenericDbError = -2147467259;
constexpr int kMissingFileError = -2147467259;

int nativeNumber(const QSqlError& e)
{
    bool ok = false;
    const int n = e.nativeErrorCode().toInt(&ok);
    return ok && n != 0 ? n : kGenericDbError;
}

} // namespace

DbRecordset::DbRecordset(QSqlQuery query)
    : m_query(std::make_shared<QSqlQuery>(std::move(query)))
{
}

DbRecordset::DbRecordset(std::shared_ptr<QSqlQuery> query, std::shared_ptr<void> lease)
    : m_query(std::move(query))
    , m_lease(std::move(lease))
{
}

bool DbRecordset::next()
{
    return m_query->next();
}

int DbRecordset::indexOf(const QString& name) const
{
    if (!m_columnsRead) {
        const QSqlRecord record = m_query->record();
        for (int i = record.count() - 1; i >= 0; --i)
            m_columns.insert(record.fieldName(i).toUpper(), i); // the first of equal names wins
        m_columnsRead = true;
    }
    // Names compare without regard to case.
    auto it = m_columns.constFind(name);
    if (it == m_columns.constEnd())
        it = m_columns.constFind(name.toUpper());
    return it == m_columns.constEnd() ? -1 : *it;
}

QVariant DbRecordset::value(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        return {};
    return m_query->value(i);
}

QVariant DbRecordset::value(int index) const
{
    return m_query->value(index);
}

int DbRecordset::fieldCount() const
{
    return m_query->record().count();
}

QString DbRecordset::fieldName(int index) const
{
    return m_query->record().fieldName(index);
}

namespace {

// The connection's buffer for the texts of one run; a row of the widest table fits many times.
constexpr qsizetype kRunTextSize = 16 * 1024;

// UTF-16 to UTF-8, at most three bytes for each UTF-16 unit; returns the end of what was written.
// An unpaired surrogate becomes U+FFFD, as Qt's own conversion makes it.
char* writeUtf8(QStringView text, char* to)
{
    auto* out = reinterpret_cast<unsigned char*>(to);
    const char16_t* in = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = in[i];
        if (c < 0x80) {
            *out++ = static_cast<unsigned char>(c);
            continue;
        }
        if (c < 0x800) {
            *out++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
            continue;
        }
        if (QChar::isSurrogate(c)) {
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) {
                c = QChar::surrogateToUcs4(char16_t(c), in[++i]);
                *out++ = static_cast<unsigned char>(0xF0 | (c >> 18));
                *out++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
                *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
                *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
                continue;
            }
            c = QChar::ReplacementCharacter;
        }
        *out++ = static_cast<unsigned char>(0xE0 | (c >> 12));
        *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    }
    return reinterpret_cast<char*>(out);
}

} // namespace

DbRun::DbRun(DbConnection& conn, sqlite3_stmt* stmt)
    : m_conn(conn)
    , m_stmt(stmt)
    , m_rc(stmt ? SQLITE_OK : SQLITE_MISUSE)
{
    // Made in place by startRun (never copied or moved), so the connection may know it by address.
    if (m_stmt)
        m_conn.m_run = this;
}

DbRun::~DbRun()
{
    // A run given up half way (a value the caller could not read) leaves nothing bound that
    // points into the buffer.
    if (m_stmt && m_conn.m_run == this)
        finish(false);
}

void DbRun::finish(bool ok)
{
    sqlite3_reset(m_stmt);
    // What stays bound after a good run points into the buffer; no run steps before binding every
    // placeholder anew, and a run that failed forgets its values at once.
    if (!ok)
        sqlite3_clear_bindings(m_stmt);
    m_conn.m_run = nullptr;
    m_stmt = nullptr;
}

void DbRun::addNull()
{
    if (m_rc == SQLITE_OK)
        m_rc = sqlite3_bind_null(m_stmt, m_next);
    ++m_next;
}

void DbRun::addNumber(double value)
{
    if (m_rc == SQLITE_OK)
        m_rc = sqlite3_bind_double(m_stmt, m_next, value);
    ++m_next;
}

void DbRun::addInteger(qint64 value)
{
    if (m_rc == SQLITE_OK)
        m_rc = sqlite3_bind_int64(m_stmt, m_next, value);
    ++m_next;
}

void DbRun::addText(QStringView text)
{
    if (m_rc == SQLITE_OK) {
        // Into the connection's buffer when the text surely fits, else into a buffer of its own,
        // which SQLite frees when it is done with it.
        const qsizetype most = 3 * text.size();
        const qsizetype used = m_conn.m_runTextUsed;
        const bool inBuffer = used + most <= kRunTextSize;
        char* start = inBuffer ? m_conn.m_runText.get() + used
                               : static_cast<char*>(sqlite3_malloc64(sqlite3_uint64(most) + 1));
        if (!start) {
            m_rc = SQLITE_NOMEM;
        } else {
            const qsizetype size = writeUtf8(text, start) - start;
            if (inBuffer) {
                m_conn.m_runTextUsed = used + size;
                m_rc = sqlite3_bind_text(m_stmt, m_next, start, int(size), SQLITE_STATIC);
            } else {
                m_rc = sqlite3_bind_text64(m_stmt, m_next, start, sqlite3_uint64(size), sqlite3_free, SQLITE_UTF8);
            }
        }
    }
    ++m_next;
}

void DbRun::addBytes(const QByteArray& bytes)
{
    if (m_rc == SQLITE_OK)
        m_rc = sqlite3_bind_blob64(m_stmt, m_next, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    ++m_next;
}

void DbRun::add(const QVariant& v)
{
    // Only an empty QVariant is NULL: a text, even a null QString, is stored as a text, so a text
    // column never holds NULL by accident.
    if (!v.isValid() || (v.isNull() && v.typeId() != QMetaType::QString)) {
        addNull();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        addNumber(v.toDouble());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Bool:
        addInteger(v.toLongLong());
        break;
    case QMetaType::QByteArray:
        addBytes(v.toByteArray());
        break;
    case QMetaType::QString:
        addText(*static_cast<const QString*>(v.constData()));
        break;
    default:
        addText(v.toString());
        break;
    }
}

bool DbRun::execute(int* rowsAffected)
{
    // A run that could not start has its error on the connection already.
    if (!m_stmt)
        return false;
    if (m_conn.m_run != this) {
        // The connection was closed under the run; its statement is gone.
        m_stmt = nullptr;
        m_conn.setClosedError();
        return false;
    }
    if (m_next - 1 != sqlite3_bind_parameter_count(m_stmt)) {
        finish(false);
        m_conn.setError(SQLITE_RANGE, QStringLiteral("パラメータの数がステートメントと一致しません。"));
        return false;
    }
    int rc = m_rc;
    if (rc == SQLITE_OK) {
        do {
            rc = sqlite3_step(m_stmt);
        } while (rc == SQLITE_ROW);
    }
    const bool ok = rc == SQLITE_DONE;
    sqlite3* native = m_conn.m_native;
    if (!ok)
        m_conn.takeNativeError(native);
    finish(ok);
    if (ok && rowsAffected)
        *rowsAffected = sqlite3_changes(native);
    return ok;
}

DbConnection::DbConnection()
{
    static QAtomicInt counter;
    m_name = QStringLiteral("ardo_db_%1").arg(counter.fetchAndAddRelaxed(1));
}

DbConnection::~DbConnection()
{
    close();
}

bool DbConnection::open(const QString& filePath)
{
    close();
    m_lastError = {};
    if (!QFileInfo(filePath).isFile()) {
        setError(kMissingFileError,
                 QStringLiteral("データベース ファイル '%1' が見つかりません。").arg(filePath));
        return false;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        // mode=rw never creates the file, even if it vanished since the check above.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=3000"));
        QString path = QFileInfo(filePath).absoluteFilePath();
        path.replace(QLatin1Char('%'), QLatin1String("%25")).replace(QLatin1Char('?'), QLatin1String("%3f"))
            .replace(QLatin1Char('#'), QLatin1String("%23"));
        db.setDatabaseName(QStringLiteral("file:%1?mode=rw").arg(path));
        if (!db.open()) {
            takeError(db.lastError(), QStringLiteral("データベースを開けません。"));
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            return false;
        }
    }
    m_filePath = filePath;
    m_native = nativeHandle();
    // A file that is not a database opens without complaint; the first read tells.
    auto check = query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (!check) {
        const DbError keep = m_lastError;
        close();
        m_lastError = keep;
        return false;
    }
    return true;
}

void DbConnection::close()
{
    finalizeStatements();
    m_native = nullptr;
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (m_inTransaction)
            db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_inTransaction = false;
    m_filePath.clear();
}

bool DbConnection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase DbConnection::handle() const
{
    return QSqlDatabase::database(m_name, false);
}

bool DbConnection::prepare(QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    if (!isOpen()) {
        setClosedError();
        return false;
    }
    if (!q.prepare(sql)) {
        takeError(q.lastError(), QStringLiteral("SQL ステートメントを準備できません。"));
        return false;
    }
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params.at(i));
    return true;
}

bool DbConnection::execute(const QString& sql, const QVariantList& params, int* rowsAffected)
{
    DbRun run = startRun(sql);
    for (const QVariant& v : params)
        run.add(v);
    return run.execute(rowsAffected);
}

sqlite3_stmt* DbConnection::statement(const QString& sql)
{
    if (m_lastStatement && sql.constData() == m_lastSql.constData() && sql.size() == m_lastSql.size())
        return m_lastStatement;
    auto it = m_statements.constFind(sql);
    if (it != m_statements.constEnd()) {
        m_lastSql = sql;
        m_lastStatement = *it;
        return *it;
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_native, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK || !stmt) {
        takeNativeError(m_native);
        sqlite3_finalize(stmt);
        return nullptr;
    }
    m_statements.insert(sql, stmt);
    m_lastSql = sql;
    m_lastStatement = stmt;
    return stmt;
}

DbRun DbConnection::startRun(const QString& sql)
{
    if (!m_native) {
        setClosedError();
        return DbRun(*this, nullptr);
    }
    if (m_run) {
        setError(SQLITE_MISUSE, QStringLiteral("前のステートメントの実行が終わっていません。"));
        return DbRun(*this, nullptr);
    }
    sqlite3_stmt* stmt = statement(sql);
    if (!stmt)
        return DbRun(*this, nullptr);
    if (!m_runText)
        m_runText = std::make_unique<char[]>(kRunTextSize);
    m_runTextUsed = 0;
    return DbRun(*this, stmt);
}

sqlite3* DbConnection::nativeHandle() const
{
    const QSqlDatabase db = handle();
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

void DbConnection::takeNativeError(sqlite3* db)
{
    const int code = sqlite3_errcode(db);
    m_lastError.number = code != 0 ? code : kGenericDbError;
    m_lastError.description = QString::fromUtf8(sqlite3_errmsg(db));
}

void DbConnection::finalizeStatements()
{
    // A recordset still open keeps its own statement alive; the connection only lets go of it.
    m_queries.clear();
    m_run = nullptr;
    m_lastStatement = nullptr;
    m_lastSql.clear();
    for (sqlite3_stmt* stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
    m_statements.clear();
}

std::optional<DbRecordset> DbConnection::query(const QString& sql, const QVariantList& params)
{
    if (!isOpen()) {
        setClosedError();
        return std::nullopt;
    }
    // The kept statement serves when no recordset reads from it and it has as many placeholders
    // bound as this call fills, so that every value of the last run is replaced. Otherwise a
    // fresh statement is prepared and kept in its place; a recordset on the old one reads on.
    std::shared_ptr<QSqlQuery> q;
    auto it = m_queries.find(sql);
    if (it != m_queries.end() && it->inUse.expired() && it->parameters == params.size()) {
        q = it->query;
        for (int i = 0; i < params.size(); ++i)
            q->bindValue(i, params.at(i));
    } else {
        q = std::make_shared<QSqlQuery>(handle());
        q->setForwardOnly(true);
        if (!prepare(*q, sql, params))
            return std::nullopt;
        it = m_queries.insert(sql, CachedQuery{q, {}, params.size()});
    }
    // While a recordset (or a copy of it) lives, the statement is in use; the last one to go
    // resets it, so that no finished read holds the database.
    std::shared_ptr<void> lease(nullptr, [q](void*) { q->finish(); });
    it->inUse = lease;
    if (!q->exec()) {
        takeError(q->lastError(), QStringLiteral("SQL ステートメントを実行できません。"));
        return std::nullopt;
    }
    return DbRecordset(std::move(q), std::move(lease));
}

bool DbConnection::beginTrans()
{
    if (!isOpen()) {
        setClosedError();
        return false;
    }
    QSqlDatabase db = handle();
    if (!db.transaction()) {
        takeError(db.lastError(), QStringLiteral("トランザクションを開始できません。"));
        return false;
    }
    m_inTransaction = true;
    return true;
}

bool DbConnection::commitTrans()
{
    QSqlDatabase db = handle();
    if (!m_inTransaction || !db.commit()) {
        takeError(db.lastError(), QStringLiteral("トランザクションをコミットできません。"));
        return false;
    }
    m_inTransaction = false;
    return true;
}

bool DbConnection::rollbackTrans()
{
    QSqlDatabase db = handle();
    if (!m_inTransaction)
        return false;
    m_inTransaction = false;
    // A failed write (a full disk, an I/O error) can make SQLite roll the transaction back by
    // itself; there is nothing left to undo, and asking would only bury the error that caused it.
    if (m_native && sqlite3_get_autocommit(m_native))
        return true;
    if (!db.rollback()) {
        takeError(db.lastError(), QStringLiteral("トランザクションをロールバックできません。"));
        return false;
    }
    return true;
}

void DbConnection::setError(int number, const QString& description)
{
    m_lastError.number = number;
    m_lastError.description = description;
}

void DbConnection::setClosedError()
{
    setError(3704, QStringLiteral("オブジェクトが閉じている場合は、操作は許可されません。"));
}

void DbConnection::takeError(const QSqlError& error, const QString& fallback)
{
    m_lastError.number = nativeNumber(error);
    QString text = error.text().trimmed();
    m_lastError.description = text.isEmpty() ? fallback : text;
}

Transaction::Transaction(DbConnection& db)
    : m_db(db)
{
    m_active = m_db.beginTrans();
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    if (m_db.commitTrans())
        return true;
    // The commit's own error is the one to report, whatever the rollback after it says.
    const DbError commitError = m_db.lastError();
    m_db.rollbackTrans();
    m_db.setError(commitError.number, commitError.description);
    return false;
}

void Transaction::rollback()
{
    if (m_active) {
        m_active = false;
        m_db.rollbackTrans();
    }
}

} // namespace platform
