#pragma once

#include "BonusRules.h"
#include "BonusStatement.h"
#include "SyoyoForm.h"
#include "SyoyoSlip.h"

#include "common/ReadState.h"
#include "platform/FormBase.h"
#include "platform/SettleGuard.h"
#include "salary/StatementSources.h"

#include <QString>

namespace bonus {

// The bonus statement window: one employee's bonus of one pay month of the current company,
// recalculated on every edit, saved (the stored row replaced in one transaction) or deleted.
class inpSyoyo : public platform::FormBase {
    Q_OBJECT
public:
    explicit inpSyoyo(QWidget* parent = nullptr);
    ~inpSyoyo() override;

    void Form_Load();
    // False when the list could not be read.
    bool set_jyugyoin_combo();
    // 0: also the current year and month, and the statement's kind, dependants and care flag
    // reset; any flag: the amounts and the deduction names.
    void clear_data(int flag);
    void read_data();
    bool read_meisai_data();
    void set_input_mode();
    bool check_input(const QString& buttonName);
    bool delete_data();
    void calc_syoyo();
    void get_syakaihokenritu();

    void cmdWrite_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();

    // The bonus slip of the statement on screen; each raises a printer failure or a figure that
    // is no number to cmdPrint_Click.
    void print_data();
    void print_title();

    // The statement on screen, as a save would store it.
    BonusStatement gatherStatement() const;

protected:
    bool functionKeyPressed(int number) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    // The first five characters of the employee list's text, and the year and month texts.
    QString employeeCode() const;
    QString payMonth() const;
    QString shownKey() const;
    // Brings up the statement of the key shown: the stored bonus, else the employee's defaults.
    void loadStatement();
    // A new load of what the screen shows begins: nothing unread but the company's rates.
    void beginLoad();
    // The employee's switches, each failure to read them marked in the screen's state.
    QString readKoyohokenSw(const QString& code);
    QString readTaxKubun(const QString& code);
    // Whether the statement shown was read in full and its amounts worked out; if not, shows the
    // refusal (or that it cannot be calculated) and gives false.
    bool readAndCalculated(const QString& refusal);
    void txtYear_LostFocus();
    void txtMonth_LostFocus();
    // Runs the leave step of the field that has the focus, as leaving it would (the year and
    // month bring up their statement only when they name another one); false when that brought up
    // another statement, so a function key does nothing more.
    bool settleFocusedField();
    void selectFirstEmployee();
    BonusSlip slipOnScreen() const;

    SyoyoControls c;

    // What the statement records of the employee, and whether its premiums are computed.
    QString m_jgiKbn;
    QString m_kehoKbn = QStringLiteral("0");
    qint32 m_famiNum = 0;
    bool m_hokenCalc = false;
    PremiumRates m_rates;

    // What the last reading of the company's rates, at opening, could not read.
    salary::ReadFailure m_ratesFailure;

    // The key (pay month and employee) of the statement on screen, and what of it, its employee,
    // the company's rates and last month's salary could not be read: such a statement is neither
    // stored over the one on file nor printed, nor is one whose amounts could not be worked out.
    QString m_loadedKey;
    common::ReadState m_readState;
    bool m_calculationFailed = false;
    // Runs the leave steps before a key or a click; told of every other statement brought up.
    platform::SettleGuard m_settle{this};
    bool m_calculating = false;
    bool m_loadRun = false;
    bool m_closing = false;
    // The slip's print origin in twips, set by every print.
    qint16 m_originX = 0;
    qint16 m_originY = 0;
};

} // namespace bonus
