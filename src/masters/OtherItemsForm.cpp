/*
 * Shows and saves one employee's list of named amounts in a grid, for either of two kinds chosen
 * by the design passed in. On load it copies the code and name from the open employee master into
 * two labels, then reads the list stored for that code. Saving settles the grid's keys, gathers
 * all rows and hands them to the repository, which replaces the stored list. A successful write
 * also has the master recalculate its hourly wage before the form closes, and closing shows the
 * master again.
 */
#include "OtherItemsForm.h"

#include "GridFormSteps.h"
#include "GridRules.h"
#include "mstJyugyoin.h"

#include "common/ScreenHelpers.h"
#include "common/SharedState.h"
#include "platform/SheetGrid.h"
#include "platform/WindowRegistry.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace masters {
namespace {

// Grid columns count from 1 for data; column 0 is the row header.
constexpr int kNameColumn = 1;
constexpr int kAmountColumn = 2;
constexpr int kFlagColumn = 3;

// Gives null when the window does not exist or is of another type, so each caller tests the result
// before using it.
mstJyugyoin* employeeMaster()
{
    return qobject_cast<mstJyugyoin*>(platform::existingWindow(QStringLiteral("mstJyugyoin")));
}

} // namespace

OtherItemsForm::OtherItemsForm(const Design& design, QWidget* parent)
    : GridListForm(design.caption, parent)
    , m_design(design)
{
    auto* who = new QGridLayout;
    m_lblJgiCode = new QLabel(this);
    m_lblJgiCode->setObjectName(QStringLiteral("lblJgiCode"));
    m_lblJgiName = new QLabel(this);
    m_lblJgiName->setObjectName(QStringLiteral("lblJgiName"));
    who->addWidget(new QLabel(QStringLiteral("従業員番号"), this), 0, 0);
    who->addWidget(m_lblJgiCode, 0, 1);
    who->addWidget(new QLabel(QStringLiteral("氏　　　　 名"), this), 1, 0);
    who->addWidget(m_lblJgiName, 1, 1);
    who->setColumnStretch(1, 1);
    rootLayout()->addLayout(who);

    // The last column depends on the kind: allowances have a third column for the flag, deductions
    // end at the amount. Code that touches the flag column must therefore check hasFlag() first.
    platform::SheetGrid* grid = makeGrid(hasFlag() ? kFlagColumn : kAmountColumn, design.rows, kNameColumn, kAmountColumn);
    grid->setColumnHeader(kNameColumn, design.nameHeader);
    grid->setColumnHeader(kAmountColumn, design.amountHeader);
    grid->setColumnKind(kNameColumn, platform::CellKind::text(12, platform::CharClass::Any, platform::ImeMode::On));
    grid->setColumnKind(kAmountColumn, platform::CellKind::number(-999999, 999999, 0));
    grid->setColumnWidthChars(0, 2.62);
    grid->setColumnWidthChars(kNameColumn, 20.87);
    grid->setColumnWidthChars(kAmountColumn, 10.25);
    if (hasFlag()) {
        grid->setColumnHeader(kFlagColumn, QStringLiteral("時間割賃金の計算対象"));
        grid->setColumnKind(kFlagColumn, platform::CellKind::check());
        grid->setColumnIme(kFlagColumn, platform::ImeMode::Off);
        grid->setColumnWidthChars(kFlagColumn, 16.37);
    }
    addGridAndButtons(design.rows, design.saveTip);

    connect(grid, &platform::SheetGrid::leaveCell, this, &OtherItemsForm::leaveCell);
}

// The label is the only place the form keeps the code, and both reading and saving take their key
// from it. It is empty until Form_Load finds the employee master.
QString OtherItemsForm::employeeCode() const
{
    return m_lblJgiCode->text();
}

void OtherItemsForm::changeEvent(QEvent* event)
{
    FormBase::changeEvent(event);
    // Qt sends this event on losing activation as well as on gaining it, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        common::ImeOn(this);
}

void OtherItemsForm::Form_Load()
{
    centreOnScreen(kCentreAllowance);
    setCaptionWithCompany(m_design.caption, common::shared().CompanyName);
    // The labels must be filled before read_data(), which uses the code label as its key.
    if (const mstJyugyoin* master = employeeMaster()) {
        m_lblJgiCode->setText(master->codeText());
        m_lblJgiName->setText(master->nameText());
    }
    setDataChanged(false);
    read_data();
}

void OtherItemsForm::read_data()
{
    platform::SheetGrid* spGrid = grid();
    // Filling the grid, and the marks for unread amounts or an unread list, all happen between
    // beginRead() and endRead().
    beginRead();
    QList<OtherItem> items;
    const bool listRead = OtherItemsRepository::load(m_design.kind, common::shared().CurrentCid, employeeCode(), items,
                                                     m_design.placeWindow + QStringLiteral(".read_data"));
    // Stored line numbers may have gaps; the list closes up from the first row.
    int k = 0;
    for (const OtherItem& item : items) {
        // k counts every item, shown or not. In a grid of 9 rows the tenth item makes k 10 and is
        // not shown, but the loop goes on so that later unreadable amounts are still noticed.
        if (++k > spGrid->rowCount()) {
            // A list longer than the grid shows its first rows; one of the rest whose amount was
            // reported unreadable leaves the list not read in full.
            if (!item.amountRead)
                markAmountPastTheGridUnread(k);
            continue;
        }
        spGrid->setText(k, kNameColumn, item.name);
        if (hasFlag())
            spGrid->setChecked(k, kFlagColumn, item.flagged);
        showStoredAmount(k, item.amount, item.amountRead);
    }
    // When the load fails no items were added, so without this mark the empty grid would look like
    // an employee with no entries.
    if (!listRead)
        markListUnread();
    endRead();
}

QString OtherItemsForm::readSource() const
{
    return m_design.source + QStringLiteral("（") + employeeCode() + QStringLiteral("）");
}

QString OtherItemsForm::amountItem(int row) const
{
    // The rows are numbered on screen; an entry is stored under its row.
    return common::rowAmountItem(row);
}

void OtherItemsForm::leaveCell(int row, int column, int, int, bool* cancel)
{
    // Only leaving the name column is checked, as the name is the row's key; a name that does not
    // settle cancels the move.
    if (column == kNameColumn && !settleKeyCell(row))
        *cancel = true;
}

// Returns false as soon as one step refuses, before anything is written. The keys are settled
// before the rows are gathered, so the rows reflect the settled grid.
bool OtherItemsForm::save()
{
    if (!mayStore())
        return false;
    if (!settleKeysForSave())
        return false;
    platform::SheetGrid* spGrid = grid();
    QList<OtherItemsRepository::ItemRow> rows;
    // Blank rows are passed on too; the repository drops those without a name. The row number i
    // travels with each entry and becomes its stored line.
    for (int i = 1; i <= spGrid->rowCount(); ++i) {
        const QString amount = spGrid->text(i, kAmountColumn);
        // If the cell's text cannot be turned into an amount, the text itself is passed on
        // unchanged.
        rows.append({i, spGrid->text(i, kNameColumn), gridAmountText(amount).value_or(amount),
                     hasFlag() && spGrid->isChecked(i, kFlagColumn)});
    }
    platform::WaitCursor wait;
    return OtherItemsRepository::replaceAll(m_design.kind, common::shared().CurrentCid, employeeCode(), rows,
                                           listSavePlaces(m_design.placeWindow));
}

void OtherItemsForm::cmdWrite_Click()
{
    // A failed save leaves the form open with the user's entries still in the grid.
    if (!save())
        return;
    // Both lists recompute the hourly wage the employee master shows; it is stored with the
    // employee's next save.
    if (mstJyugyoin* master = employeeMaster())
        master->calculate_timemoney();
    close();
}

// Runs for a close after a save and for one without, so the employee master comes back to view
// either way.
void OtherItemsForm::closeEvent(QCloseEvent* event)
{
    FormBase::closeEvent(event);
    if (QWidget* master = platform::existingWindow(QStringLiteral("mstJyugyoin")))
        master->show();
}

} // namespace masters
