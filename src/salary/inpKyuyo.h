#pragma once

#include "KyuyoForm.h"
#include "SalaryRules.h"
#include "SalaryStatement.h"
#include "StatementSources.h"

#include "common/ReadState.h"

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
    // A new load of what the screen shows begins: nothing unread but the company's values.
    void beginLoad();
    // The employee's switches, each failure to read them marked in the screen's state.
    QString readKoyohokenSw(const QString& code);
    QString readTaxKubun(const QString& code);
    StatementInput gatherInput(const QString& code);
    // Whether the statement shown was read in full and its last calculation went through; if not,
    // shows the refusal (or the calculation's own message, unless the chain run since runsBefore
    // has shown it) and gives false.
    bool readAndCalculated(int runsBefore, const QString& refusal);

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
    // What the screen could not read of what it shows: the statement, the employee's master and
    // switches, the company's prices, coefficients and rate. A save and a print ask it.
    common::ReadState m_readState;
    // What the last full clear could not read of the company's unit prices and coefficients: the
    // time, holiday and call-out pay are worked out from them until the next full clear.
    ReadFailure m_companyFailure;
    // Whether the last recalculation went through: a statement that could not be calculated is
    // neither stored nor printed.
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
