#pragma once

#include "EmployeeRules.h"
#include "mstJyugyoinUi.h"
#include "mstJyugyoinUnread.h"

#include "common/ReadState.h"
#include "platform/FormBase.h"

#include <QList>
#include <QString>
#include <optional>

namespace platform {
class TextField;
} // namespace platform

namespace masters {

class ReadingCollector;

// The employee master: one employee of the current company at a time, loaded by its code,
// edited, saved (the stored row replaced in one transaction) or deleted. An employee is stored
// only from what the screen read in full: an amount that could not be read shows empty until the
// user types it, and a read that failed otherwise refuses the save.
class mstJyugyoin : public platform::FormBase {
    Q_OBJECT
public:
    explicit mstJyugyoin(QWidget* parent = nullptr);
    ~mstJyugyoin() override;

    // What the other-allowance and other-deduction windows read when they open.
    QString codeText() const;
    QString nameText() const;
    // Recomputes the hourly wage shown here (also called by those windows after they save).
    void calculate_timemoney();

    QString loadedCode() const { return m_loadedCode; }
    bool dataChanged() const { return m_dataChanged; }

    void Form_Load();
    void read_data();
    void clear_data(bool keepCode);
    void set_sikaku_combo();
    void set_fukakyu_combo();
    QString get_sikaku_item(const QString& code) const;
    QString get_kubun_item(const QString& code) const;
    QString get_fukakyu_item(const QString& code) const;
    // The hourly wage's inputs from the database; empty when they could not be read (the read
    // state then names them).
    std::optional<qint64> get_sonota_teate();
    std::optional<double> get_month_time();

    void cmdWrite_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdTeate_Click();
    void cmdKojyo_Click();

protected:
    bool functionKeyPressed(int number) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectControls();
    void txtCode_LostFocus();
    void yearLeft(platform::TextField* year);
    void monthLeft(platform::TextField* month);
    void dayLeft(platform::TextField* year, platform::TextField* month, platform::TextField* day);
    void birthDayLeft();
    void kubunClicked();
    // Runs the leave step of the field that still has the focus (the code field apart), as
    // leaving it would, so a function key saves what a mouse click would.
    void settleFocusedField();
    // The leave step of the focused field, the code field's load included. False when the code
    // shown was neither the one loaded nor one whose read failed: it is loaded now, and a
    // function key does nothing more.
    bool settleFocusedFieldKeepsRecord();
    // True when the code shown is the one loaded, is not stored, or the user agrees to replace
    // the stored employee of that code with what the screen shows.
    bool mayReplaceStoredRecord();
    void fillRecord(const EmployeeRecord& record);
    // Lifts what an earlier read of this source left in the read state, before it is read again.
    void forgetUnread(const QString& source);
    EmployeeRecord gatherRecord() const;
    void markChanged();
    void openOtherWindow(const QString& windowName, const QString& refusal);

    mstJyugyoinUi m_ui;

    ReadingCollector* m_nameReading = nullptr;

    // What the screen shows was read in full, or what of it was not (the code lists read at
    // opening, the employee's amounts, the wage's inputs). Begun afresh with every record shown.
    common::ReadState m_readState;
    // The code lists that could not be read when the window opened; they stand for every record.
    QList<common::UnreadValue> m_listsUnread;
    // The employee's amounts that could not be read, shown empty until typed.
    UnreadAmounts m_unreadAmounts;

    QString m_loadedCode;
    // The code whose last read failed, until a read succeeds or the record is cleared.
    QString m_failedReadCode;
    bool m_dataChanged = false;
    // The last wage calculation gave a quotient too large for the wage field (until a later one
    // does not, the user types a wage, or the record is cleared); and how many have run.
    bool m_wageTooLarge = false;
    int m_wageCalculations = 0;
    bool m_loadRun = false;
    bool m_closing = false;
};

} // namespace masters
