#pragma once

#include "LedgerPeriod.h"
#include "LedgerPrint.h"

#include "platform/FormBase.h"

#include <memory>

class QPushButton;

namespace platform {
class TextField;
}

namespace ledger_monthly {

class StatementCursor;
class WaitingFrame;

// "月別賃金台帳印刷": the range of pay months of the monthly wage ledger, printed on B4 where the
// current printer offers it and on A4 otherwise ("[f・5] 印 刷"), or shown on screen ("[f・2] 表 示",
// dspGetuDaityo, which reads the period fields of this screen).
class prtGetuDaityo : public platform::FormBase {
    Q_OBJECT
public:
    explicit prtGetuDaityo(QWidget* parent = nullptr);
    ~prtGetuDaityo() override;

    // The four period fields as they stand (the display screen reads them when it loads).
    PeriodFields periodFields() const;

    void Form_Load();
    bool check_input();
    void cmdPrint_Click();
    void cmdDisplay_Click();
    void cmdCancel_Click();

    // The page parts of the run in progress, on A4 and on B4.
    void print_frame();
    void print_frame_b4();
    void print_headings(const QString& sikyubi);
    void print_headings_b4(const QString& sikyubi);
    bool print_data(StatementCursor& rs, QString& sikyubi);
    bool print_data_b4(StatementCursor& rs, QString& sikyubi);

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
    void txtYear_LostFocus(platform::TextField* year);
    void txtMonth_LostFocus(platform::TextField* month);
    // Before a function key acts: the leave step of the focused period field, so that the key
    // acts on the normalised text.
    void settleFocusedField();
    void runPrint();

    platform::TextField* m_txtYear1 = nullptr;
    platform::TextField* m_txtMonth1 = nullptr;
    platform::TextField* m_txtYear2 = nullptr;
    platform::TextField* m_txtMonth2 = nullptr;
    QPushButton* m_cmdDisplay = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    WaitingFrame* m_fmMsg = nullptr;
    std::unique_ptr<LedgerPrintRun> m_run;
    bool m_loadRun = false;
};

} // namespace ledger_monthly
