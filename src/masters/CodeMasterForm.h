#pragma once

#include "CodeListRepository.h"
#include "GridListForm.h"

#include <QString>

namespace masters {

// The one design of the two code masters (qualification allowances and extra pay by job title):
// the company's list in a grid, edited freely and saved as a whole in one transaction.
class CodeMasterForm : public GridListForm {
    Q_OBJECT
public:
    struct Design {
        CodeListKind kind;
        QString caption;
        QString saveTip;
        int initialRows;
        QString nameHeader;
        double nameWidth;
        int nameLength;
        QString placeWindow; // the window part of the error places ("MstSikaku")
        QString source;      // the list as its refusals name it ("資格マスタ")
    };

    void Form_Load() override;
    void read_data();

    void cmdWrite_Click() override;

protected:
    CodeMasterForm(const Design& design, QWidget* parent);

    void closeEvent(QCloseEvent* event) override;
    QString readSource() const override { return m_design.source; }
    QString amountItem(int row) const override;

private:
    void leaveCell(int row, int column, int newRow, int newColumn, bool* cancel);
    // True when the save went through (the window then closes).
    bool save();

    Design m_design;
};

} // namespace masters
