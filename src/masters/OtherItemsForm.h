#pragma once

#include "GridListForm.h"
#include "OtherItemsRepository.h"

#include <QString>

class QLabel;

namespace masters {

// The one design of the other-allowance and other-deduction windows: one employee's list (the
// employee the employee master shows) in a fixed grid, saved as a whole in one transaction, after
// which the employee master recomputes its hourly wage.
class OtherItemsForm : public GridListForm {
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
        QString source;      // the list as its refusals name it, before the employee code ("その他手当")
    };

    QString employeeCode() const;

    void Form_Load() override;
    void read_data();

    void cmdWrite_Click() override;

protected:
    OtherItemsForm(const Design& design, QWidget* parent);

    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    QString readSource() const override;
    QString amountItem(int row) const override;

private:
    bool hasFlag() const { return m_design.kind == OtherItemsKind::Allowances; }
    void leaveCell(int row, int column, int newRow, int newColumn, bool* cancel);
    bool save();

    Design m_design;
    QLabel* m_lblJgiCode = nullptr;
    QLabel* m_lblJgiName = nullptr;
};

} // namespace masters
