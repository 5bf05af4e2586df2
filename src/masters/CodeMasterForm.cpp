/*
 * Shows one company's code list in a grid and saves the whole grid back in place of the stored
 * list. The Design given by the derived window settles the list kind, texts and sizes; the steps
 * are the same for each. Form_Load fills the grid through read_data, leaveCell checks codes and
 * adds rows while the user types, and save repeats the checks over all rows before anything is
 * written. The window closes after a successful save and stays open with its contents otherwise.
 */
#include "CodeMasterForm.h"

#include "GridFormSteps.h"
#include "GridRules.h"

#include "common/SharedState.h"
#include "platform/MessageBox.h"
#include "platform/SheetGrid.h"
#include "platform/WindowRegistry.h"

#include <QCloseEvent>

namespace masters {
namespace {

constexpr int kCodeColumn = 1;
constexpr int kNameColumn = 2;
constexpr int kAmountColumn = 3;

} // namespace

CodeMasterForm::CodeMasterForm(const Design& design, QWidget* parent)
    : GridListForm(design.caption, parent)
    , m_design(design)
{
    platform::SheetGrid* grid = makeGrid(3, design.initialRows, kCodeColumn, kAmountColumn);
    grid->setColumnHeader(kCodeColumn, QStringLiteral("コード"));
    grid->setColumnHeader(kNameColumn, design.nameHeader);
    grid->setColumnHeader(kAmountColumn, QStringLiteral("支給額"));
    // A code is a single half-width letter or digit, and an amount a whole number from -999999 to
    // 999999.
    grid->setColumnKind(kCodeColumn, platform::CellKind::text(1, platform::CharClass::HalfWidthLettersDigits,
                                                              platform::ImeMode::Off));
    grid->setColumnKind(kNameColumn, platform::CellKind::text(design.nameLength, platform::CharClass::Any,
                                                              platform::ImeMode::On));
    grid->setColumnKind(kAmountColumn, platform::CellKind::number(-999999, 999999, 0));
    grid->setColumnWidthChars(0, 2.62);
    grid->setColumnWidthChars(kCodeColumn, 4.87);
    grid->setColumnWidthChars(kNameColumn, design.nameWidth);
    grid->setColumnWidthChars(kAmountColumn, 10.25);
    // Three full-width letters are wider than 4.87 digits in a proportional font.
    grid->fitColumnToHeader(kCodeColumn, kNameColumn);
    // At most 15 rows are asked for here, even when the design starts with more.
    addGridAndButtons(qMin(design.initialRows, 15), design.saveTip);

    connect(grid, &platform::SheetGrid::leaveCell, this, &CodeMasterForm::leaveCell);
}

void CodeMasterForm::Form_Load()
{
    centreOnScreen(kCentreAllowance);
    setCaptionWithCompany(m_design.caption, common::shared().CompanyName);
    setDataChanged(false);
    read_data();
}

void CodeMasterForm::read_data()
{
    platform::SheetGrid* spGrid = grid();
    beginRead();
    QList<CodeEntry> entries;
    const bool listRead = CodeListRepository::loadEveryRow(m_design.kind, common::shared().CurrentCid, entries,
                                                           m_design.placeWindow + QStringLiteral(".read_data"));
    int k = 0;
    for (const CodeEntry& e : entries) {
        ++k;
        // Growing already when k reaches the row count keeps a blank row below the last entry:
        // with 20 rows, the 20th entry raises the count to 21.
        if (k >= spGrid->rowCount())
            spGrid->setRowCount(spGrid->rowCount() + 1);
        spGrid->setText(k, kCodeColumn, e.code);
        spGrid->setText(k, kNameColumn, e.name);
        showStoredAmount(k, e.amount, e.amountRead);
    }
    // False means the query itself failed, which must be told apart from a company whose list is
    // simply empty. A row with an unreadable amount does not lead here.
    if (!listRead)
        markListUnread();
    endRead();
}

QString CodeMasterForm::amountItem(int row) const
{
    // A row is known by its code; a stored row without one, by where it stands.
    const QString code = grid()->text(row, kCodeColumn).trimmed();
    return code.isEmpty() ? common::rowAmountItem(row) : common::codeAmountItem(code);
}

void CodeMasterForm::leaveCell(int row, int column, int, int, bool* cancel)
{
    // Only the code column is checked. Setting cancel refuses the move, and returning at once
    // means a refused move adds no row.
    if (column == kCodeColumn && !settleKeyCell(row)) {
        *cancel = true;
        return;
    }
    // With 20 rows, leaving row 19 or row 20 adds a 21st, so there is room to go on typing.
    if (row + 1 >= grid()->rowCount())
        grid()->setRowCount(grid()->rowCount() + 1);
}

bool CodeMasterForm::save()
{
    if (!mayStore())
        return false;
    // An empty optional ends the save before anything is written; the codes it returns are in row
    // order.
    const std::optional<QStringList> codes = settleKeysForSave();
    if (!codes)
        return false;
    if (const std::optional<int> bad = findCodeNotLettersOrDigits(*codes)) {
        platform::showMessage(codeCharactersMessage((*codes)[*bad].trimmed()), common::kProductName,
                              platform::MsgIcon::Exclamation);
        // bad counts from 0 and grid rows from 1, so index 4 is row 5.
        showKeyCell(*bad + 1);
        return false;
    }
    platform::SheetGrid* spGrid = grid();
    QList<CodeListRepository::CodeRow> rows;
    // Blank rows are handed over too; replaceAll leaves out those without a code.
    for (int i = 1; i <= spGrid->rowCount(); ++i) {
        const QString amount = spGrid->text(i, kAmountColumn);
        // Text that is no number goes on as it is, so the writer refuses it and reports.
        rows.append({spGrid->text(i, kCodeColumn), spGrid->text(i, kNameColumn),
                     gridAmountText(amount).value_or(amount)});
    }
    // Created after the checks, so their message boxes do not appear under the wait cursor; it
    // lasts until the write has returned.
    platform::WaitCursor wait;
    return CodeListRepository::replaceAll(m_design.kind, common::shared().CurrentCid, rows,
                                         listSavePlaces(m_design.placeWindow));
}

void CodeMasterForm::cmdWrite_Click()
{
    if (save())
        close();
}

void CodeMasterForm::closeEvent(QCloseEvent* event)
{
    FormBase::closeEvent(event);
    platform::showWindow(QStringLiteral("SyokiSetMenu"));
}

} // namespace masters
