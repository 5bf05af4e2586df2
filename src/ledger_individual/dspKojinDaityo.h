#pragma once

#include "ledger_monthly/LedgerDisplayRows.h"

#include "platform/FormBase.h"

#include <memory>

class QComboBox;
class QPushButton;

namespace ledger_monthly {
class LedgerGrid;
class WaitingFrame;
}

namespace ledger_individual {

namespace YearLedgerRepository {
class YearStatements;
}

// "源泉徴収簿兼賃金台帳表示": the year of the employees chosen on the print screen, shown in the
// ledger grid one employee at a time or all of them one after another, each under a title row of
// the employee's particulars, with a grand-total row. The year and the chosen list are read from
// the print screen when the window loads; leaving shows the print screen again.
class dspKojinDaityo : public platform::FormBase {
    Q_OBJECT
public:
    explicit dspKojinDaityo(QWidget* parent = nullptr);
    ~dspKojinDaityo() override;

    void Form_Load();
    void set_grid_header();
    void set_combox();
    void display_alldata();
    QString get_title_data(const QString& code);
    void display_singledata(const QString& entry);
    void cmbSelect_Click();
    void cmdCancel_Click();

protected:
    bool functionKeyPressed(int number) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();

    ledger_monthly::LedgerGrid* m_grid = nullptr;
    QComboBox* m_cmbSelect = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    ledger_monthly::WaitingFrame* m_fmMsg = nullptr;
    QString m_year;
    QList<QString> m_chosen; // the entries of the chosen employees, in list order
    ledger_monthly::DisplayTotals m_totAll;
    std::unique_ptr<YearLedgerRepository::YearStatements> m_statements;
    bool m_loadRun = false;
};

} // namespace ledger_individual
