#pragma once

#include "LedgerDisplayRows.h"
#include "LedgerPeriod.h"

#include "platform/FormBase.h"

class QComboBox;
class QPushButton;

namespace ledger_monthly {

class LedgerGrid;
class WaitingFrame;

// "月別賃金台帳表示": the monthly wage ledger on screen, one period (a pay month with one kind of
// statement) at a time or all periods of the range one after another with a grand-total row.
// The range is read from the print screen's fields when the window loads; leaving shows the
// print screen again.
class dspGetuDaityo : public platform::FormBase {
    Q_OBJECT
public:
    explicit dspGetuDaityo(QWidget* parent = nullptr);
    ~dspGetuDaityo() override;

    void Form_Load();
    void set_grid_header();
    void set_combox();
    void display_alldata();
    void display_singledata(const QString& sikyubi, const QString& kind);
    void cmbSelect_Click();
    void cmdCancel_Click();

    bool hasData() const { return m_hasData; }

protected:
    bool functionKeyPressed(int number) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void Form_Activate();

    LedgerGrid* m_grid = nullptr;
    QComboBox* m_cmbSelect = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    WaitingFrame* m_fmMsg = nullptr;
    PeriodFields m_period;
    DisplayTotals m_totAll;
    bool m_hasData = true;
    bool m_loadRun = false;
    bool m_closing = false;
};

} // namespace ledger_monthly
