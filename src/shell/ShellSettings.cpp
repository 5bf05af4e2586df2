#include "ShellSettings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace shell {
namespace {

const QString kDefaultDatabasePassword = QStringLiteral("Qvxa20570413");
const QString kDefaultDataSource = QStringLiteral("Ardo Kyuyo");
const QString kDefaultHomePage = QStringLiteral("https://www.example.jp/ardokyuyo/");

QString readSetting(const QString& key, const QString& fallback)
{
    // A fresh QSettings each time: the configuration folder may change under the tests, and
    // these are read a few times per run at most.
    QSettings s(settingsFilePath(), QSettings::IniFormat);
    const QString v = s.value(key).toString();
    return v.isEmpty() ? fallback : v;
}

} // namespace

QString settingsFilePath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("Ardo/Kyuyo.conf"));
}

QString databasePassword()
{
    return readSetting(QStringLiteral("Database/Password"), kDefaultDatabasePassword);
}

QString dataSourceName()
{
    return readSetting(QStringLiteral("Database/DataSource"), kDefaultDataSource);
}

QString homePageUrl()
{
    return readSetting(QStringLiteral("Product/HomePage"), kDefaultHomePage);
}

QString connectionString()
{
    return QStringLiteral("Data Source=") + dataSourceName() + QStringLiteral("; User ID=Ardo; Password=")
        + databasePassword() + QLatin1Char(';');
}

} // namespace shell
