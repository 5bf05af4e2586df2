/*
 * Keeps each data source as one group of an INI file and splits connection strings into their
 * parts. Writing and reading both take the file's place from dataSourceRegistryPath, so they meet
 * on the same entry; no state is held between calls.
 */
#include "DataSourceRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace shell {

QString dataSourceRegistryPath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("Ardo/datasources.ini"));
}

bool registerDataSourceEntry(const QString& name, const QString& driver, const QMap<QString, QString>& attributes)
{
    const QString path = dataSourceRegistryPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(name);
    // An empty key removes the whole group, so attributes of an earlier registration do not
    // outlive this one.
    s.remove(QString());
    s.setValue(QStringLiteral("Driver"), driver);
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        if (it.key().compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0)
            continue;
        s.setValue(it.key(), it.value());
    }
    s.endGroup();
    // Written out now, because status can report a failed write only after the attempt.
    s.sync();
    return s.status() == QSettings::NoError;
}

QMap<QString, QString> dataSourceAttributes(const QString& name)
{
    QMap<QString, QString> out;
    const QString path = dataSourceRegistryPath();
    if (!QFileInfo::exists(path))
        return out;
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(name);
    for (const QString& key : s.childKeys())
        out.insert(key, s.value(key).toString());
    s.endGroup();
    return out;
}

QMap<QString, QString> parseConnectionString(const QString& connection)
{
    QMap<QString, QString> out;
    // Only the first = divides, so "User ID=a=b;" gives "user id" with "a=b"; the empty piece
    // after the last semicolon has no = and is skipped.
    for (const QString& part : connection.split(QLatin1Char(';'))) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        out.insert(part.left(eq).trimmed().toLower(), part.mid(eq + 1).trimmed());
    }
    return out;
}

} // namespace shell
