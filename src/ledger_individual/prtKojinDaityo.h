#pragma once

#include "YearLedgerPrint.h"

#include "platform/FormBase.h"
#include "platform/SettleGuard.h"

#include <memory>

class QPushButton;

namespace common {
class EmployeePicker;
}
namespace platform {
class TextField;
}
namespace ledger_monthly {
class WaitingFrame;
}

namespace ledger_individual {

// "個人別賃金台帳印刷": a year, the employees with statements in it chosen on the picker, and their
// yearly ledgers printed one employee after another in one job, on B4 where the current printer
// offers it and on A4 otherwise ("[f・5] 印 刷"), or shown on screen ("[f・2] 表 示", dspKojinDaityo,
// which reads the year and the chosen list of this screen).
class prtKojinDaityo : public platform::FormBase {
    Q_OBJECT
public:
    explicit prtKojinDaityo(QWidget* parent = nullptr);
    ~prtKojinDaityo() override;

    // The year field's text and the chosen list, as the display screen reads them.
    QString yearText() const;
    common::EmployeePicker* picker() const { return m_picker; }

    void Form_Load();
    void read_data();
    void set_move_buttons(bool enabled);
    void cmdPrint_Click();
    void cmdDisplay_Click();
    void cmdCancel_Click();

    // The page parts of the run in progress, on A4 and on B4.
    void print_frame();
    void print_frame_b4();
    void print_headings();
    void print_headings_b4();
    bool print_data(const QString& code, LedgerTotals& YearTotals, LedgerTotals& KindTotals);
    bool print_data_b4(const QString& code, LedgerTotals& YearTotals, LedgerTotals& KindTotals);

    // The origin and page counter of the last run (0 before the first).
    qint16 OriginX() const { return m_run ? m_run->OriginX : 0; }
    qint16 OriginY() const { return m_run ? m_run->OriginY : 0; }
    qint16 PageNo() const { return m_run ? m_run->PageNo : 0; }

protected:
    bool functionKeyPressed(int number) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void txtYear_LostFocus();
    // Runs the leave step of the field with the focus, as leaving it would (the year reads the
    // candidates again only when it names another year); false when that moved a range of
    // employees to the chosen list, so the key does nothing more. Another year empties the choice
    // and the key goes on, so that the print or display says nothing is chosen.
    bool settleFocusedField();
    void runPrint(const QString& year);

    platform::TextField* m_txtYear = nullptr;
    common::EmployeePicker* m_picker = nullptr;
    QPushButton* m_cmdDisplay = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    ledger_monthly::WaitingFrame* m_fmMsg = nullptr;
    std::unique_ptr<LedgerSource> m_source;
    std::unique_ptr<YearLedgerRun> m_run;
    QString m_listedYear;
    bool m_loadRun = false;
    platform::SettleGuard m_settle{this};
};

} // namespace ledger_individual
