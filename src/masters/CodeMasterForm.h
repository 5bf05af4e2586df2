#pragma once

#include "CodeListRepository.h"

#include "platform/FormBase.h"

#include <QString>

class QPushButton;

namespace platform {
class SheetGrid;
}

namespace masters {

// The one design of the two code masters (qualification allowances and extra pay by job title):
// the company's list in a grid, edited freely and saved as a whole in one transaction.
class CodeMasterForm : public platform::FormBase {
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
    };

    bool dataChanged() const { return m_dataChanged; }
    platform::SheetGrid* grid() const { return m_spGrid; }

    void Form_Load();
    void read_data();
    bool check_code(const QString& code, int row);

    void cmdWrite_Click();
    void cmdDelete_Click();
    void cmdEnd_Click();

protected:
    CodeMasterForm(const Design& design, QWidget* parent);

    bool functionKeyPressed(int number) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void leaveCell(int row, int column, int newRow, int newColumn, bool* cancel);
    // True when the save went through (the window then closes).
    bool save();
    // Makes the code cell of a row the active cell and gives the grid the focus, where a refused
    // save sends the user.
    void showCodeCell(int row);

    Design m_design;
    platform::SheetGrid* m_spGrid = nullptr;
    QPushButton* m_cmdWrite = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdEnd = nullptr;
    bool m_dataChanged = false;
    bool m_loadRun = false;
};

} // namespace masters
