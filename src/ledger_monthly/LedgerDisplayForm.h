#pragma once

#include "LedgerDisplayRows.h"
#include "LedgerGrid.h"

#include "platform/FormBase.h"

#include <functional>

class QComboBox;
class QPushButton;

namespace ledger_monthly {

class WaitingFrame;

// What the two wage ledger display screens (monthly and individual) share: the title, the choice
// of what to show and 戻る on F6 above the ledger grid, the waiting frame, one Form_Load when first
// shown, the view rebuilt from the choice, the all-entries view with its grand total, and leaving
// back to the print screen that opened the screen. Each screen fills the choice, lays out its own
// headings and reads its own statements.
class LedgerDisplayForm : public platform::FormBase {
    Q_OBJECT
public:
    ~LedgerDisplayForm() override;

    virtual void Form_Load() = 0;
    virtual void set_grid_header() = 0;
    void cmdCancel_Click();

protected:
    // caption: the screen's title; printScreen: the window name of the print screen shown again
    // on leaving; choiceWidth (pixels) and gridHeightTwips: the screen's own sizes.
    LedgerDisplayForm(const QString& caption, const QString& printScreen, int choiceWidth, int gridHeightTwips,
                      QWidget* parent);

    LedgerGrid* grid() const { return m_grid; }
    QComboBox* choice() const { return m_cmbSelect; }

    // The view of the chosen entry, under the place of the screen's choice event: the grid hidden
    // while it is written, the headings laid out, then every entry when "全データ一覧" is chosen,
    // otherwise the rows of the one entry through writeEntry.
    void showChoice(const QString& place, const std::function<void()>& writeAll,
                    const std::function<void(const QString& entry)>& writeEntry);
    // The all-entries view: the hourglass and the waiting frame while it is written, every entry
    // of the choice but the last under its heading (headingOf(entry)), then the grand "合計" row.
    void writeAllEntries(const std::function<QString(const QString& entry)>& headingOf,
                         const std::function<void(const QString& entry)>& writeEntry);
    // A block of the statements of the cursor; a failure is reported under the place and the rows
    // written stay.
    void writeStatements(StatementCursor& rs, const LedgerGrid::RowMaker& makeRow, const QString& place);

    bool functionKeyPressed(int number) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_printScreen;
    LedgerGrid* m_grid = nullptr;
    QComboBox* m_cmbSelect = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    WaitingFrame* m_fmMsg = nullptr;
    DisplayTotals m_totAll;
    bool m_loadRun = false;
};

} // namespace ledger_monthly
