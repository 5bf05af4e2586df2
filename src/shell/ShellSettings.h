#pragma once

#include <QString>

// The two settings kept outside the database, in the user's configuration folder
// ($XDG_CONFIG_HOME/Ardo/Kyuyo.conf, an INI file an administrator may edit):
//   [Database] Password       the database password (default "Qvxa20570413")
//   [Database] DataSource     the data-source name (default "Ardo Kyuyo")
//   [Product]  HomePage       the product web page the main menu's link opens
// The database password is read here only; it never reaches the log or the data-source registry.
namespace shell {

QString settingsFilePath();

QString databasePassword();
QString dataSourceName();
QString homePageUrl();

// The connection string as the connection step builds it:
// "Data Source=<name>; User ID=Ardo; Password=<password>;"
QString connectionString();

} // namespace shell
