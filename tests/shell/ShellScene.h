#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <functional>

class QWidget;

namespace shell {
class MainMenu;
}

namespace shell_testing {

// Thrown by the log-failure path instead of ending the test program.
struct LogFailureEnded {
    int code;
};

// A clean desktop for one start of the program: its own data location and configuration folder
// (XDG_DATA_HOME and XDG_CONFIG_HOME), no connection, no log, an empty company list, and a
// program end that is only recorded. The template Kyuyo.mdb lies beside the test program, where
// the program looks for it.
class ShellScene {
public:
    ShellScene();
    ~ShellScene();

    QString dataHome() const;     // $XDG_DATA_HOME
    QString configHome() const;   // $XDG_CONFIG_HOME
    QString kyuyoFolder() const;  // <data>/Ardo/Kyuyo/
    QString databasePath() const; // <data>/Ardo/Kyuyo/Kyuyo.mdb

    // Makes the data folder with the template database, as an earlier run left it, and runs
    // statements on it before the start.
    void prepareDatabase(const QStringList& statements = {}, const QVariantList& params = {});

    // Creates the main menu and runs its load step; shows it when the start succeeds, as the
    // program does.
    shell::MainMenu* start(bool* started = nullptr);

    int endCount() const { return m_endCount; }
    int endCode() const { return m_endCode; }
    // The log's lines (decoded), oldest first.
    QStringList logLines() const;
    int logCount(const QString& messagePart) const;

    // Statements on the program's connection.
    void exec(const QString& sql, const QVariantList& params = {});
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Every row of a table of one company, each row's values joined, sorted: to compare states.
    QStringList rowsOf(const QString& table, const QString& cid);

    // Registers a simple stand-in for a window of another subsystem.
    static void registerStandIn(const QString& name);

private:
    QTemporaryDir m_dir;
    QByteArray m_oldData;
    QByteArray m_oldConfig;
    int m_endCount = 0;
    int m_endCode = -1;
};

// Runs action on the next modal dialog of type T as soon as it is shown.
void onNextModal(const std::function<void(QWidget*)>& action);

// Adds one company, employee, statements and year-end rows through the writers.
void addCompanyRow(const QString& cid, const QString& name, const QString& address = QString());
void addEmployee(const QString& cid, const QString& code, const QString& name);
void addStatement(const QString& cid, const QString& month, const QString& code, const QString& kind, qint64 basePay);
void addYearEnd(const QString& cid, const QString& year, const QString& code);
void addAllowances(const QString& cid, const QString& code);

} // namespace shell_testing
