#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// A scene for tests that touch data: a temporary data folder (XDG_DATA_HOME points into it), a
// fresh template database Kyuyo.mdb in it, opened as the program's connection, the shared state
// reset (DataFolder set, no company) and, when asked, the ring log opened in that folder.
class TestDatabase {
public:
    explicit TestDatabase(bool openLog = true);
    ~TestDatabase();

    QString folder() const;       // the data folder, with a trailing separator
    QString databasePath() const;

    // Adds a company row with the default rates, set up (TOROKUBI not the preset date).
    void addCompany(const QString& cid, const QString& name);
    // Adds that company and makes it the current one, as the main menu's company switch leaves it
    // for the windows opened next.
    void addCurrentCompany(const QString& cid, const QString& name);
    // Counts rows of a table, optionally of one company.
    int count(const QString& table, const QString& cid = QString()) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldXdg;
};

} // namespace testing_support
