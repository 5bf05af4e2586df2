#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace platform {
class DbConnection;
}

namespace common {

inline const QString kProductName = QStringLiteral("ポルカン給与");
// What every entry screen says when an amount is too large for its calculation to go on.
inline const QString kCannotCalculate =
    QStringLiteral("金額が大きすぎるため、計算できません。入力内容を確認して下さい。");
inline const QString kNoCompany = QStringLiteral("無し");

// A refusal as every screen shows it: exclamation icon, titled with the product name, OK.
void ShowRefusal(const QString& text);

// The program-wide state every window reads.
struct SharedState {
    QString CurrentCid = kNoCompany; // current company code
    QString CallerForm;              // name of the window that opened the current one
    QString DataFolder;              // data folder, with a trailing separator
    int ExitState = 0;               // 0 normal, 1 start-up failure, 2 refused, 3 second instance
    int SelectedCount = 0;           // employees chosen for a display window
    QString CompanyName;             // the shown text of the main menu's company list
};

SharedState& shared();

// The program's one database connection.
platform::DbConnection& db();

// The company list of the main menu, kept in step by the company form: entries in list order.
// The main menu mirrors it in its combo box and performs the company switch when asked to select.
class CompanyDirectory : public QObject {
    Q_OBJECT
public:
    struct Entry {
        QString code;
        QString name;
    };

    static CompanyDirectory& instance();

    const QList<Entry>& entries() const { return m_entries; }
    int indexOf(const QString& code) const;
    QString nameOf(const QString& code) const;

    void setEntries(QList<Entry> entries);
    void append(const QString& code, const QString& name);
    void rename(const QString& code, const QString& name);
    void remove(const QString& code);
    // Asks the main menu to select the entry, which makes that company current.
    void requestSelect(const QString& code);

Q_SIGNALS:
    void entriesChanged();
    void selectRequested(const QString& code);

private:
    QList<Entry> m_entries;
};

} // namespace common
