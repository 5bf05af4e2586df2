/*
 * Holds what the whole program shares: the state record, the one database connection and the
 * company directory, each made on first use and reached through a function. Changes to the
 * directory go through its methods, which alter the list first and signal afterwards, so a
 * directly connected slot already reads the new entries.
 */
#include "SharedState.h"

#include "platform/Database.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>

namespace common {

void ShowRefusal(const QString& text)
{
    platform::showMessage(text, kProductName, platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
}

SharedState& shared()
{
    static SharedState s;
    return s;
}

platform::DbConnection& db()
{
    // Made once and never destroyed: Qt SQL's connection registry may be gone before
    // function-local statics are, so the connection is closed when the application object ends
    // instead of at program exit.
    static platform::DbConnection* connection = [] {
        auto* c = new platform::DbConnection;
        // The routine runs when the application object is destroyed; by then the static is set, so
        // calling db() inside it only fetches the connection.
        qAddPostRoutine([] { db().close(); });
        return c;
    }();
    return *connection;
}

CompanyDirectory& CompanyDirectory::instance()
{
    static CompanyDirectory d;
    return d;
}

int CompanyDirectory::indexOf(const QString& code) const
{
    // The first match wins, so codes have to be unique for rename and remove to reach the intended
    // entry.
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].code == code)
            return i;
    }
    return -1;
}

QString CompanyDirectory::nameOf(const QString& code) const
{
    const int i = indexOf(code);
    return i < 0 ? QString() : m_entries[i].name;
}

void CompanyDirectory::setEntries(QList<Entry> entries)
{
    m_entries = std::move(entries);
    Q_EMIT entriesChanged();
}

void CompanyDirectory::append(const QString& code, const QString& name)
{
    m_entries.append({code, name});
    Q_EMIT entriesChanged();
}

void CompanyDirectory::rename(const QString& code, const QString& name)
{
    const int i = indexOf(code);
    // An unknown code changes nothing and sends no signal.
    if (i < 0)
        return;
    m_entries[i].name = name;
    Q_EMIT entriesChanged();
}

void CompanyDirectory::remove(const QString& code)
{
    const int i = indexOf(code);
    if (i < 0)
        return;
    m_entries.removeAt(i);
    Q_EMIT entriesChanged();
}

void CompanyDirectory::requestSelect(const QString& code)
{
    Q_EMIT selectRequested(code);
}

} // namespace common
