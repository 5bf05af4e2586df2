#pragma once

#include "platform/FormBase.h"
#include "platform/SettleGuard.h"
#include "salary/SalaryStatement.h"

#include <QString>

#include <QHash>
#include <optional>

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

namespace bonus {

// The slip batch print: the salary or bonus slips of one pay month for the employees chosen in
// the picker, one page each, read from the stored statements, in one print job.
class prtKyuyoSyoyo : public platform::FormBase {
    Q_OBJECT
public:
    explicit prtKyuyoSyoyo(QWidget* parent = nullptr);
    ~prtKyuyoSyoyo() override;

    void Form_Load();
    // Rebuilds both lists for the pay month and kind chosen.
    void read_data();
    void cmdPrint_Click();
    // One slip's title and captions, and its figures, from the stored statement; each reports
    // its own failure and returns, so the run goes on with the next employee.
    void print_title(const QString& code, const QString& name, qint16 x, qint16 y);
    void print_data(const QString& code);

    common::EmployeePicker* picker() const { return m_picker; }

protected:
    bool functionKeyPressed(int number) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString payMonth() const;
    QString kind() const;
    void txtYear_LostFocus();
    void txtMonth_LostFocus();
    // Runs the leave step of the field with the focus, as leaving it would (the year and month
    // read the lists again only when they name another month); false when that moved a range of
    // employees to the chosen list, so the key does nothing more. Another month empties the
    // choice and the key goes on, so that the print says nothing is chosen.
    bool settleFocusedField();

    QRadioButton* m_optKyuyo = nullptr;
    QRadioButton* m_optSyoyo = nullptr;
    platform::TextField* m_txtYear = nullptr;
    platform::TextField* m_txtMonth = nullptr;
    common::EmployeePicker* m_picker = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QFrame* m_fmMsg = nullptr;
    QLabel* m_lbMsg = nullptr;

    qint16 m_originX = 0;
    qint16 m_originY = 0;
    // The pay month and kind the candidates were read for: a print asks for these statements.
    QString m_listedMonth;
    QString m_listedKind;
    platform::SettleGuard m_settle{this};
    // The statement of the slip being printed, read once by print_title for print_data too.
    QString m_readCode;
    std::optional<salary::SalaryStatement> m_readStatement;
    bool m_statementRead = false;
    // The run's statements, read once before its first slip; empty when that read failed, and
    // each slip then reads its own as before.
    std::optional<QHash<QString, salary::SalaryStatement>> m_runStatements;
    bool m_loadRun = false;
    bool m_closing = false;
};

} // namespace bonus
