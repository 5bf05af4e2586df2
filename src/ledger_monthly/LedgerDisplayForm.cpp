/*
 * Builds the window the ledger display screens share and drives it from first show to closing. The
 * first show event leads to Form_Load, and showChoice then rewrites the grid through one of two
 * callbacks. The grand total depends on call order: writeAllEntries clears m_totAll, each
 * writeStatements call hands it to the grid's writeBlock, and the closing totals row reads it.
 */
#include "LedgerDisplayForm.h"

#include "LedgerPeriod.h"
#include "LedgerReport.h"
#include "WaitingFrame.h"

#include "common/RuntimeError.h"
#include "platform/WindowRegistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledger_monthly {

LedgerDisplayForm::LedgerDisplayForm(const QString& caption, const QString& printScreen, int choiceWidth,
                                     int gridHeightTwips, QWidget* parent)
    : FormBase(parent)
    , m_printScreen(printScreen)
{
    // Closing the form also deletes it, so it must be created with new, and a plain pointer to it
    // must not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    usePaleYellowBackground(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    auto* top = new QHBoxLayout;
    QLabel* title = titleLabel(this, caption);
    title->setObjectName(QStringLiteral("Label3"));
    top->addWidget(title);
    top->addSpacing(24);
    m_cmbSelect = new QComboBox(this);
    m_cmbSelect->setObjectName(QStringLiteral("cmbSelect"));
    m_cmbSelect->setEditable(false);
    m_cmbSelect->setMinimumWidth(choiceWidth);
    top->addWidget(m_cmbSelect);
    top->addStretch();
    m_cmdCancel = platform::addCommandButton(top, this, QStringLiteral("cmdCancel"), QStringLiteral("[f・6] 戻 る"),
                                             QStringLiteral("前の画面に戻ります。"));
    layout->addLayout(top);
    m_grid = new LedgerGrid(this, 13995, gridHeightTwips);
    layout->addWidget(m_grid, 1);
    m_fmMsg = new WaitingFrame(this);
    resize(twipsToPixelsX(15240), twipsToPixelsY(10485));
    connect(m_cmdCancel, &QPushButton::clicked, this, &LedgerDisplayForm::cmdCancel_Click);
}

LedgerDisplayForm::~LedgerDisplayForm() = default;

void LedgerDisplayForm::showChoice(const QString& place, const std::function<void()>& writeAll,
                                   const std::function<void(const QString& entry)>& writeEntry)
{
    m_grid->runGuarded(place, [&] {
        m_grid->setRedraw(false);
        m_grid->hide();
        set_grid_header();
        // Only the comparison trims the entry; writeEntry receives the text exactly as the choice
        // holds it.
        const QString entry = m_cmbSelect->currentText();
        if (entry.trimmed() == kAllPeriods)
            writeAll();
        else
            writeEntry(entry);
        m_grid->finishRows();
        m_grid->setRedraw(true);
        m_grid->show();
    });
}

void LedgerDisplayForm::writeAllEntries(const std::function<QString(const QString& entry)>& headingOf,
                                        const std::function<void(const QString& entry)>& writeEntry)
{
    BusyScope busy(m_fmMsg);
    // m_totAll outlives a single view, so without this clear a second all-entries view would add
    // to the sums of the first.
    m_totAll.clear();
    m_grid->setCurrentRow(2);
    // The bound leaves out the last entry: with 4 entries, indexes 0 to 2 are written. With one
    // entry or none the loop does nothing and just the totals row follows.
    for (int i = 0; i + 1 < m_cmbSelect->count(); ++i) {
        const QString entry = m_cmbSelect->itemText(i);
        m_grid->writeBlockHeading(headingOf(entry));
        writeEntry(entry);
    }
    m_grid->writeTotalsRow(QStringLiteral("合計"), m_totAll);
}

void LedgerDisplayForm::writeStatements(StatementCursor& rs, const LedgerGrid::RowMaker& makeRow, const QString& place)
{
    // Because the failure is caught here, a loop that calls this for several entries carries on
    // with the next one. Exceptions of other types pass through to the caller.
    try {
        m_grid->writeBlock(rs, makeRow, m_totAll);
    } catch (const common::RuntimeError& e) {
        reportLedgerFailure(e.number(), e.description(), place);
    }
}

void LedgerDisplayForm::cmdCancel_Click()
{
    close();
}

bool LedgerDisplayForm::functionKeyPressed(int number)
{
    if (number != 6)
        return false;
    cmdCancel_Click();
    return true;
}

void LedgerDisplayForm::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    // Qt sends a show event each time the window is shown again, so the flag keeps the load to the
    // first. It is set before Form_Load so that a show event raised during the load cannot start a
    // second one.
    if (m_loadRun)
        return;
    m_loadRun = true;
    Form_Load();
}

void LedgerDisplayForm::closeEvent(QCloseEvent* event)
{
    // The button, F6 and the window frame's close all arrive here, so each way out brings the
    // print screen back. That window may not exist, hence the null test before it is activated.
    FormBase::closeEvent(event);
    platform::setWindowVisible(m_printScreen, true);
    if (QWidget* print = platform::existingWindow(m_printScreen))
        print->activateWindow();
}

} // namespace ledger_monthly
