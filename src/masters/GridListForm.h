#pragma once

#include "common/ReadState.h"
#include "platform/FormBase.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class QPushButton;
class QVBoxLayout;

namespace platform {
class SheetGrid;
}

namespace masters {

// What the grid masters (the code lists and the other allowances and deductions) share: the
// heading and the note above the grid, the grid sized to its columns and the rows it shows, the
// buttons 登録 / 削除 / 戻る on F1 / F3 / F6, the change flag, one Form_Load when first shown,
// the key cell checks, the delete of a row, the question on leaving a changed list, and what the
// list could not read. Each list lays out its own columns and reads and writes its own table.
//
// A list never stores over rows it did not read: an amount that could not be read is shown empty
// and named, and the save is refused until the user types it (or deletes its row, which is the
// user's own choice of what the list holds); a list that could not be read at all is never saved.
class GridListForm : public platform::FormBase {
    Q_OBJECT
public:
    bool dataChanged() const { return m_dataChanged; }
    platform::SheetGrid* grid() const { return m_spGrid; }
    const common::ReadState& readState() const { return m_readState; }

    virtual void Form_Load() = 0;
    // The refusal of a key that another row holds; true when `key` stands in no other row.
    bool check_code(const QString& key, int row);

    virtual void cmdWrite_Click() = 0;
    void cmdDelete_Click();
    void cmdEnd_Click();

protected:
    // Builds the heading and the note; the list adds what stands between them and the grid, then
    // calls makeGrid and addGridAndButtons.
    GridListForm(const QString& caption, QWidget* parent);

    QVBoxLayout* rootLayout() const { return m_root; }
    // The grid with the look every list shares; `keyColumn` holds the key the list keeps unique,
    // `amountColumn` the amount a row may have stored as something unreadable.
    platform::SheetGrid* makeGrid(int columns, int rows, int keyColumn, int amountColumn);
    // Makes the grid wide enough for every column and high enough for `rowsShown` rows (a longer
    // list scrolls), places it, and adds the buttons under it.
    void addGridAndButtons(int rowsShown, const QString& saveTip);

    void setDataChanged(bool changed) { m_dataChanged = changed; }

    // What a load could not read. A load begins with beginRead; each row whose amount could not
    // be read is filled (its key and name) and then marked, its amount cell left empty; a list
    // that could not be read at all is marked as a whole; endRead shows, once, which amounts are
    // shown empty.
    void beginRead();
    // Shows a row's stored amount as the list writes it, or, when it could not be read, marks it.
    void showStoredAmount(int row, double amount, bool read);
    void markAmountUnread(int row);
    // A stored row past the grid's last cannot be shown, so its amount cannot be typed here: it
    // is named, and the list is not stored, so the row is kept as it is.
    void markAmountPastTheGridUnread(int row);
    void markListUnread();
    void endRead();
    // The list as the user knows it ("資格マスタ", "その他手当（00001）") and how a row's amount
    // is named in it ("コード5の金額", "3行目の金額").
    virtual QString readSource() const = 0;
    virtual QString amountItem(int row) const = 0;
    // The first check of a save: an open edit ends, then the save is refused with its reason
    // while the list is not read in full, the first amount shown empty made the active cell.
    bool mayStore();
    // Upper-cases the key cell of `row` as leaving it does, then checks it.
    bool settleKeyCell(int row);
    // The checks of leaving a cell, run over every key before a save (a function key saves
    // without leaving the cell): the keys as they are to be saved, or nothing once a duplicate
    // has been reported and its cell made active.
    std::optional<QStringList> settleKeysForSave();
    // Makes the key cell of a row the active cell and gives the grid the focus, where a refused
    // save sends the user.
    void showKeyCell(int row);

    bool functionKeyPressed(int number) override;
    void showEvent(QShowEvent* event) override;

private:
    // The texts of the key column, rows 1 to the last.
    QStringList keyTexts() const;
    // Brings the state of one item in line with the amount cells it names: once typed, an
    // amount no longer stands in the way.
    void refreshAmountItem(const QString& item);
    // The rows below a deleted one moved up: their amounts shown empty move with them.
    void amountRowDeleted(int row);

    QVBoxLayout* m_root = nullptr;
    platform::SheetGrid* m_spGrid = nullptr;
    QPushButton* m_cmdWrite = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdEnd = nullptr;
    int m_keyColumn = 1;
    int m_amountColumn = 2;
    common::ReadState m_readState;
    // The rows whose stored amount could not be read, with the item naming each.
    QMap<int, QString> m_amountsShownEmpty;
    bool m_dataChanged = false;
    bool m_loadRun = false;
};

} // namespace masters
