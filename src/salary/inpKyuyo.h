#pragma once

#include "KyuyoForm.h"
#include "SalaryRules.h"
#include "SalaryStatement.h"

#include "platform/FormBase.h"
#include "platform/SettleGuard.h"

#include <QString>

#include <array>
#include <optional>

namespace salary {

// The monthly salary screen: one employee's statement for one pay month of the current company,
// recalculated as the user moves through the fields, stored (the old row replaced in one
// transaction), reloaded and deleted.
class inpKyuyo : public platform::FormBase {
    Q_OBJECT
public:
    explicit inpKyuyo(QWidget* parent = nullptr);
    ~inpKyuyo() override;

    // The shown employee's switches: "1" when the employment-insurance premium, or the income
    // tax, is computed rather than typed. They decide the two fields' captions and whether the
    // calculation reads the company's rate.
    QString GetKoyohokenSw(const QString& code) const;
    QString GetTaxKubun(const QString& code) const;

    void Form_Load();
    void clear_data(int mode);
    void set_jyugyoin_combo();
    void read_data();
    bool read_meisai_data();
    void set_input_mode();
    void calculate_data();
    bool check_input(const QString& buttonName);

    void cmdWrite_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();

    // The salary slip of the statement shown, as the screen holds it; each raises a printer
    // failure or a figure that is no number to cmdPrint_Click.
    void print_title();
    void print_data();

    // The shown statement's key and kept values.
    QString employeeCode() const;
    QString payMonth() const;
    QString employeeKind() const { return m_employeeKind; }
    qint32 dependantCount() const { return m_dependantCount; }
    QString kehoKbn() const { return m_kehoKbn; }
    // How many times the chain has run (each edit runs it once).
    int calculationCount() const { return m_calculations; }
    // The statement as the register button stores it; empty (after a reported error) when an
    // allowance amount is no number.
    std::optional<SalaryStatement> gatherStatement();

protected:
    bool functionKeyPressed(int number) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void cmbJyugyoin_Click();
    void txtYear_LostFocus();
    void txtMonth_LostFocus();
    void txtBTime_Change();
    // Whether an hourly employee's hours x wage can be computed (always so for other kinds).
    bool hourlyBasicPayComputable() const;
    // Chooses the first employee of the list, as the screen does when it opens.
    void selectFirstEmployee();
    // Runs the leave step of the field with the focus, as leaving it would (the year and month
    // bring up their statement only when they name another one); false when that brought up
    // another statement, so a function key does nothing more.
    bool settleFocusedField();
    // The key the year, month and employee fields name, and whether that is the one shown.
    QString screenKey() const;
    bool keyShown() const;
    void fillStatement(const SalaryStatement& s);
    void get_sonota_teate();
    void get_sonota_kojyo();
    void setPremiumCaptions();
    StatementInput gatherInput(const QString& code) const;

    KyuyoControls c;
    std::array<float, kTimeKinds> m_premiumRate{};
    qint32 m_dependantCount = 0;
    QString m_employeeKind;
    QString m_kehoKbn = QStringLiteral("0");

    // Set while the screen itself fills or clears fields, and while the chain writes them, so
    // that no notification of those changes runs the chain again.
    bool m_quiet = false;
    bool m_calculating = false;
    int m_calculations = 0;
    // A save is allowed only over a statement that was loaded (or cleared for a new one) without
    // a reported error, and whose last recalculation went through.
    bool m_loadSucceeded = false;
    // Whether the last full clear read the company's unit prices and coefficients in full: the
    // time, holiday and call-out pay are worked out from them.
    bool m_companyRead = false;
    bool m_loadFailed = false;
    bool m_calculationFailed = false;
    // The pay month and employee of the statement last loaded.
    QString m_shownKey;
    // Runs the leave steps before a key or a click; told of every other statement brought up.
    platform::SettleGuard m_settle{this};
    bool m_loadRun = false;
    bool m_closing = false;
    // The slip's print origin in twips, set by every print.
    qint16 m_originX = 0;
    qint16 m_originY = 0;
};

} // namespace salary
