#pragma once

#include "platform/FormBase.h"
#include "platform/SettleGuard.h"

class QCheckBox;
class QFrame;
class QPushButton;

namespace common {
class EmployeePicker;
}

namespace masters {

// The employee register print window: the employees of the current company are chosen on the
// picker, then printed as the register (A4 landscape) or shown on screen (dspJyugyoin).
class prtJyugyoin : public platform::FormBase {
    Q_OBJECT
public:
    explicit prtJyugyoin(QWidget* parent = nullptr);

    // The chosen list the print and the display read.
    common::EmployeePicker* picker() const { return m_picker; }

    void Form_Load();
    void read_data();
    void chkAll_Click();
    void cmdDisplay_Click();
    void cmdPrint_Click();

protected:
    bool functionKeyPressed(int number) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The waiting frame over the window, drawn at once: the run does not return to the event loop.
    void showWaiting(bool on);

    QCheckBox* m_chkAll = nullptr;
    common::EmployeePicker* m_picker = nullptr;
    QPushButton* m_cmdDisplay = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QFrame* m_fmMsg = nullptr;
    bool m_loadRun = false;
    // Runs the range field's leave step before a key or a click; told when it moved employees.
    platform::SettleGuard m_settle{this};
};

} // namespace masters
