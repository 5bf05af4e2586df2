#pragma once

#include "GensenData.h"

#include "platform/FormBase.h"
#include "platform/SettleGuard.h"

#include <QString>
#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace common {
class EmployeePicker;
}
namespace platform {
class TextField;
}

namespace withholding_slip {

// The withholding-tax slips of the current company for one year: the employees with a year-end
// record for the year are the candidates; the chosen ones are printed in code order, four copies
// each on plain paper or one page each on the preprinted form, in one print job.
class prtGensen : public platform::FormBase {
    Q_OBJECT
public:
    explicit prtGensen(QWidget* parent = nullptr);
    ~prtGensen() override;

    void Form_Load();
    // Rebuilds both lists for the year in the year field; the chosen list comes back empty.
    void read_data();
    void set_move_buttons(bool enabled);
    void cmdPrint_Click();

    platform::TextField* txtYear() const { return m_txtYear; }
    QRadioButton* opYousi(int index) const { return m_opYousi.at(static_cast<size_t>(index)); }
    common::EmployeePicker* picker() const { return m_picker; }
    QPushButton* cmdPrint() const { return m_cmdPrint; }
    QFrame* fmMsg() const { return m_fmMsg; }

protected:
    bool functionKeyPressed(int number) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void txtYear_LostFocus();
    // The chosen employee's slip record from the stored year-end record; false (reported) when
    // it cannot be read or is not there.
    bool set_gensen_data(const QString& code, GensenData& data);
    // Before F5 or F6 acts: the leave step of the focused field (the year reads the candidates
    // again only when it names another year). False when it moved employees into the chosen list,
    // so that the key does not act on a list the user has not seen. Another year empties the
    // choice and the key goes on, so that the print says nothing is chosen.
    bool settleFocusedField();

    platform::TextField* m_txtYear;
    std::array<QRadioButton*, 2> m_opYousi{};
    common::EmployeePicker* m_picker;
    QPushButton* m_cmdPrint;
    QPushButton* m_cmdCancel;
    QFrame* m_fmMsg;
    QLabel* m_lbMsg;
    bool m_loadRun = false;
    // The year the candidates were read for.
    QString m_listedYear;
    platform::SettleGuard m_settle{this};
};

} // namespace withholding_slip
