#pragma once

#include <QMap>
#include <QString>

// The data-source registry: the place where the data source "Ardo Kyuyo" is registered with the
// attributes that lead to the database file (DBQ, Database, UID). It lives in the user's
// configuration folder ($XDG_CONFIG_HOME/Ardo/datasources.ini). The connection opens only
// through a registered data source, so an unregistered one makes the first attempt fail and the
// start-up's registration road repair it. Passwords are never written here.
namespace shell {

QString dataSourceRegistryPath();

// Registers (or re-registers) a data source. Attributes are "KEY=value" pairs; a PWD attribute
// is dropped. False when the registry cannot be written.
bool registerDataSourceEntry(const QString& name, const QString& driver, const QMap<QString, QString>& attributes);

// The attributes of a registered data source; empty when not registered.
QMap<QString, QString> dataSourceAttributes(const QString& name);

// Parses a connection string ("Data Source=...; User ID=...; Password=...;") into its parts,
// keys in lower case.
QMap<QString, QString> parseConnectionString(const QString& connection);

} // namespace shell
