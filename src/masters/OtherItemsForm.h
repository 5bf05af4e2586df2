#pragma once

#include "OtherItemsRepository.h"

#include "platform/FormBase.h"

#include <QString>

class QLabel;
class QPushButton;

namespace platform {
class SheetGrid;
}

namespace masters {

// The one design of the other-allowance and other-deduction windows: one employee's list (the
// employee the employee master shows) in a fixed grid, saved as a whole in one transaction, after
// which the employee master recomputes its hourly wage.
class OtherItemsForm : public platform::FormBase {
    Q_OBJECT
public:
    struct Design {
        OtherItemsKind kind;
        QString caption;
        QString saveTip;
        int rows;
        QString nameHeader;
        QString amountHeader;
        QString placeWindow; // the window part of the error places (both windows: "MstTeate")
    };

    bool dataChanged() const { return m_dataChanged; }
    platform::SheetGrid* grid() const { return m_spGrid; }
    QString employeeCode() const;

    void Form_Load();
    void read_data();
    bool check_code(const QString& text, int row);

    void cmdWrite_Click();
    void cmdDelete_Click();
    void cmdEnd_Click();

protected:
    OtherItemsForm(const Design& design, QWidget* parent);

    bool functionKeyPressed(int number) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool hasFlag() const { return m_design.kind == OtherItemsKind::Allowances; }
    int lastColumn() const { return hasFlag() ? 3 : 2; }
    void leaveCell(int row, int column, int newRow, int newColumn, bool* cancel);
    bool save();

    Design m_design;
    QLabel* m_lblJgiCode = nullptr;
    QLabel* m_lblJgiName = nullptr;
    platform::SheetGrid* m_spGrid = nullptr;
    QPushButton* m_cmdWrite = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdEnd = nullptr;
    bool m_dataChanged = false;
    bool m_loadRun = false;
};

} // namespace masters
