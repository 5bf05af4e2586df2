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
    : m_query(std::move(query))
{
}

bool DbRecordset::next()
{
    return m_query.next();
}

int DbRecordset::indexOf(const QString& name) const
{
    if (!m_columnsRead) {
        const QSqlRecord record = m_query.record();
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
    return m_query.value(i);
}

QVariant DbRecordset::value(int index) const
{
    return m_query.value(index);
}

int DbRecordset::fieldCount() const
{
    return m_query.record().count();
}

QString DbRecordset::fieldName(int index) const
{
    return m_query.record().fieldName(index);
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
        setError(3704, QStringLiteral("オブジェクトが閉じている場合は、操作は許可されません。"));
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
    sqlite3* db = isOpen() ? nativeHandle() : nullptr;
    if (!db) {
        setError(3704, QStringLiteral("オブジェクトが閉じている場合は、操作は許可されません。"));
        return false;
    }
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK || !stmt) {
            takeNativeError(db);
            sqlite3_finalize(stmt);
            return false;
        }
        it = m_statements.insert(sql, stmt);
    }
    sqlite3_stmt* stmt = *it;
    const int slots = sqlite3_bind_parameter_count(stmt);
    int rc = SQLITE_OK;
    for (int i = 0; i < params.size() && i < slots && rc == SQLITE_OK; ++i) {
        const QVariant& v = params.at(i);
        // Only an empty QVariant is NULL: a text, even a null QString, is stored as a text, so
        // a text column never holds NULL by accident.
        if (!v.isValid() || (v.isNull() && v.typeId() != QMetaType::QString)) {
            rc = sqlite3_bind_null(stmt, i + 1);
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            rc = sqlite3_bind_blob(stmt, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QString: {
            const QString& t = *static_cast<const QString*>(v.constData());
            rc = sqlite3_bind_text16(stmt, i + 1, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QString t = v.toString();
            rc = sqlite3_bind_text16(stmt, i + 1, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc == SQLITE_OK && params.size() != slots)
        rc = SQLITE_RANGE;
    if (rc == SQLITE_OK) {
        do {
            rc = sqlite3_step(stmt);
        } while (rc == SQLITE_ROW);
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok) {
        if (rc == SQLITE_RANGE)
            setError(SQLITE_RANGE, QStringLiteral("パラメータの数がステートメントと一致しません。"));
        else
            takeNativeError(db);
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (ok && rowsAffected)
        *rowsAffected = sqlite3_changes(db);
    return ok;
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
    for (sqlite3_stmt* stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
    m_statements.clear();
}

std::optional<DbRecordset> DbConnection::query(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!prepare(q, sql, params))
        return std::nullopt;
    if (!q.exec()) {
        takeError(q.lastError(), QStringLiteral("SQL ステートメントを実行できません。"));
        return std::nullopt;
    }
    return DbRecordset(std::move(q));
}

bool DbConnection::beginTrans()
{
    if (!isOpen()) {
        setError(3704, QStringLiteral("オブジェクトが閉じている場合は、操作は許可されません。"));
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
    m_db.rollbackTrans();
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
