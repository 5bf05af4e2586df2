#pragma once

#include "ledger_monthly/LedgerDisplayForm.h"

#include <memory>

namespace ledger_individual {

namespace YearLedgerRepository {
class YearStatements;
}

// "源泉徴収簿兼賃金台帳表示": the year of the employees chosen on the print screen, shown in the
// ledger grid one employee at a time or all of them one after another, each under a title row of
// the employee's particulars, with a grand-total row. The year and the chosen list are read from
// the print screen when the window loads; leaving shows the print screen again.
class dspKojinDaityo : public ledger_monthly::LedgerDisplayForm {
    Q_OBJECT
public:
    explicit dspKojinDaityo(QWidget* parent = nullptr);
    ~dspKojinDaityo() override;

    void Form_Load() override;
    void set_grid_header() override;
    void set_combox();
    void display_alldata();
    QString get_title_data(const QString& code);
    void display_singledata(const QString& entry);
    void cmbSelect_Click();

private:
    QString m_year;
    QList<QString> m_chosen; // the entries of the chosen employees, in list order
    // Their codes, in the same order: an entry's code is not cut from its text, since a code an
    // earlier version stored shorter than five characters is followed there by the name.
    QList<QString> m_chosenCodes;
    std::unique_ptr<YearLedgerRepository::YearStatements> m_statements;

    QString codeOfEntry(const QString& entry) const;
};

} // namespace ledger_individual
