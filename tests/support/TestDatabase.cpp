/*
 * Points the process-wide shared state, connection and log at a folder that lives as long as the
 * object. The constructor prepares the folder, environment, shared state, database and log in that
 * order, and throws when the folder or the database fails. Since all of these are global, only one
 * scene should exist at a time.
 */
#include "TestDatabase.h"

#include "common/Log.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TemplateBuilder.h"
#include "platform/Database.h"

#include <QDir>
#include <stdexcept>

namespace testing_support {

TestDatabase::TestDatabase(bool openLog)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    m_oldXdg = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QDir(m_dir.path()).filePath(QStringLiteral("xdg")).toLocal8Bit());
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    // Must come before DataFolder is set, as the assignment replaces the whole state.
    common::shared() = common::SharedState{};
    common::shared().DataFolder = folder();
    QString error;
    if (!common::buildTemplateDatabase(databasePath(), &error))
        throw std::runtime_error(error.toStdString());
    if (!common::db().open(databasePath()))
        throw std::runtime_error(common::db().lastError().description.toStdString());
    common::logState() = common::LogState{};
    if (openLog)
        common::pbc2_LogOpen(999, QStringLiteral("kyuyo.log"));
}

TestDatabase::~TestDatabase()
{
    // Closed here because m_dir, which holds the database file, is destroyed only after this body.
    common::db().close();
    common::logState() = common::LogState{};
    // Null means the variable was not set before, so it is removed rather than left empty.
    if (m_oldXdg.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", m_oldXdg);
}

QString TestDatabase::folder() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("data")) + QDir::separator();
}

QString TestDatabase::databasePath() const
{
    return folder() + QStringLiteral("Kyuyo.mdb");
}

void TestDatabase::addCompany(const QString& cid, const QString& name)
{
    // The INSERT names no columns, so these 27 values are bound by position; a change to COMPANY's
    // columns must be followed here and in the placeholders.
    const QVariantList row{cid,  name, QString(), QString(), QString(), QString(), QString(),
                           QString(), QString(), QString(), QString(), QString(), 8.2, 9.39, 15.35,
                           0.004, 160.0, 0.0, 0.0, 1.25, 1.35, 1.5, 1.6, 1.5, 1.75,
                           QStringLiteral("2024/04/01"), QString()};
    if (!common::db().execute(QStringLiteral("INSERT INTO COMPANY VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                              row))
        throw std::runtime_error(common::db().lastError().description.toStdString());
}

void TestDatabase::addCurrentCompany(const QString& cid, const QString& name)
{
    addCompany(cid, name);
    common::shared().CurrentCid = cid;
    common::shared().CompanyName = name;
}

int TestDatabase::count(const QString& tableName, const QString& cid) const
{
    const common::TableDef& t = common::table(tableName);
    auto rs = cid.isEmpty()
        ? common::db().query(QStringLiteral("SELECT COUNT(*) FROM ") + t.name)
        : common::db().query(QStringLiteral("SELECT COUNT(*) FROM ") + t.name + QStringLiteral(" WHERE CID = ?"),
                             {cid});
    // A failed query gives -1, which keeps it apart from the 0 of a table without matching rows.
    if (!rs || !rs->next())
        return -1;
    return rs->value(0).toInt();
}

} // namespace testing_support
