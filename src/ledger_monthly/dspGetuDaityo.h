#pragma once

#include "LedgerDisplayForm.h"
#include "LedgerPeriod.h"

namespace ledger_monthly {

// "月別賃金台帳表示": the monthly wage ledger on screen, one period (a pay month with one kind of
// statement) at a time or all periods of the range one after another with a grand-total row.
// The range is read from the print screen's fields when the window loads; leaving shows the
// print screen again.
class dspGetuDaityo : public LedgerDisplayForm {
    Q_OBJECT
public:
    explicit dspGetuDaityo(QWidget* parent = nullptr);
    ~dspGetuDaityo() override;

    void Form_Load() override;
    void set_grid_header() override;
    void set_combox();
    void display_alldata();
    void display_singledata(const QString& sikyubi, const QString& kind);
    void cmbSelect_Click();

    bool hasData() const { return m_hasData; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Activate();

    PeriodFields m_period;
    bool m_hasData = true;
    bool m_closeQueued = false;
    bool m_closing = false;
};

} // namespace ledger_monthly
