/*
 * Shows the stored wage statements on screen, for one period or for all periods of the range taken
 * from the open print screen. Loading copies that range, fills the selection list and then
 * displays the selected entry; choosing another entry later runs the same display. If the range
 * holds no statements, m_hasData turns false and the window closes itself once it is shown or
 * activated.
 */
#include "dspGetuDaityo.h"

#include "LedgerRepository.h"
#include "prtGetuDaityo.h"

#include "common/SharedState.h"
#include "platform/MessageBox.h"
#include "platform/WindowRegistry.h"

#include <QComboBox>
#include <QEvent>
#include <QTimer>

namespace ledger_monthly {
namespace {

const QString kCaption = QStringLiteral("月別賃金台帳表示");

// The period of an entry; without one (an empty selection) the query finds nothing: the headings
// and an empty "小計" row.
Period periodOrNone(const QString& entry)
{
    return periodOfEntry(entry).value_or(Period{QString(), QStringLiteral("2")});
}

} // namespace

dspGetuDaityo::dspGetuDaityo(QWidget* parent)
    : LedgerDisplayForm(kCaption, QStringLiteral("prtGetuDaityo"), 280, 7410, parent)
{
    connect(choice(), &QComboBox::activated, this, &dspGetuDaityo::cmbSelect_Click);
}

dspGetuDaityo::~dspGetuDaityo() = default;

void dspGetuDaityo::showEvent(QShowEvent* event)
{
    LedgerDisplayForm::showEvent(event);
    // A range without statements closes the window once it is up, whether or not the window
    // system activates it.
    if (!m_hasData && !m_closeQueued) {
        // The flag keeps a second show event from queuing another close. The zero timer lets the
        // current event finish first, and with this as its context the call is dropped if the
        // window is gone by then.
        m_closeQueued = true;
        QTimer::singleShot(0, this, &dspGetuDaityo::Form_Activate);
    }
}

void dspGetuDaityo::Form_Load()
{
    centreOnScreen(kCentreAllowance);
    setCaptionWithCompany(kCaption, common::shared().CompanyName);
    // Assumed true until set_combox finds the range empty. A failed query leaves it true, so the
    // window then stays open.
    m_hasData = true;
    // Without an open print screen m_period keeps the value it had.
    if (auto* print = qobject_cast<prtGetuDaityo*>(platform::existingWindow(QStringLiteral("prtGetuDaityo"))))
        m_period = print->periodFields();
    // The list must be filled first, because the display works from the entry selected in it.
    grid()->runGuarded(QStringLiteral("dspGetuDaityo.Form_Load"), [this] {
        set_combox();
        cmbSelect_Click();
    });
}

void dspGetuDaityo::set_combox()
{
    // Year and month are joined as text into the form of SIKYUBI: "2024" and "04" give "202404".
    const QString start = m_period.year1 + m_period.month1;
    const QString end = m_period.year2 + m_period.month2;
    QList<Period> periods;
    LedgerRepository::Failure failure;
    const bool ok = LedgerRepository::periods(common::shared().CurrentCid, start, end, periods, failure);
    choice()->clear();
    if (!ok) {
        // The entries read before the failure stay, none selected.
        for (const Period& p : periods)
            choice()->addItem(periodEntry(p));
        choice()->setCurrentIndex(-1);
        reportLedgerFailure(failure.number, failure.description, QStringLiteral("dspGetuDaityo.set_combox"));
        return;
    }
    // Only the mark is set here; closing is left to showEvent and Form_Activate, since the window
    // is still loading.
    if (periods.isEmpty()) {
        platform::showMessage(kNothingToShow, common::kProductName, platform::MsgIcon::Exclamation);
        m_hasData = false;
        return;
    }
    for (const QString& entry : periodEntries(periods))
        choice()->addItem(entry);
    // The last entry is preselected, and Form_Load displays it straight afterwards.
    choice()->setCurrentIndex(choice()->count() - 1);
}

// Hands showChoice two ways to fill the grid, one for all entries and one for a single entry,
// which is turned back into its month and kind.
void dspGetuDaityo::cmbSelect_Click()
{
    showChoice(QStringLiteral("dspGetuDaityo.cmbSelect_Click"), [this] { display_alldata(); },
               [this](const QString& entry) {
                   const Period p = periodOrNone(entry);
                   display_singledata(p.month, p.kind);
               });
}

void dspGetuDaityo::set_grid_header()
{
    grid()->layoutHeadings(QStringLiteral("氏名"), 1100);
}

// Used for a single choice and, entry by entry, by display_alldata. A query that fails is reported
// here and adds no rows; a period without statements still goes through writeStatements with a
// cursor at its end.
void dspGetuDaityo::display_singledata(const QString& sikyubi, const QString& kind)
{
    const QString place = QStringLiteral("dspGetuDaityo.display_singledata");
    LedgerRepository::Failure failure;
    std::unique_ptr<StatementCursor> rs = LedgerRepository::openPeriod(common::shared().CurrentCid, sikyubi, kind, failure);
    if (!rs) {
        reportLedgerFailure(failure.number, failure.description, place);
        return;
    }
    // Column 1 of the grid's current row is read anew for each statement, at the moment its row is
    // formed.
    writeStatements(
        *rs, [this](const LedgerStatement& s) { return displayRow(s, grid()->text(grid()->currentRow(), 1)); }, place);
}

// Each entry runs its own query through display_singledata, so the statements of different periods
// are never held in one result.
void dspGetuDaityo::display_alldata()
{
    writeAllEntries([](const QString& entry) { return entry; },
                    [this](const QString& entry) {
                        const Period p = periodOrNone(entry);
                        display_singledata(p.month, p.kind);
                    });
}

// Reached both from the timer in showEvent and from window activation, in either order. m_closing
// is set before close, so that an activation arriving during the closing does not start it again.
void dspGetuDaityo::Form_Activate()
{
    if (!m_hasData && !m_closing) {
        m_closing = true;
        close();
    }
}

// The activation is only observed: the event still goes on to the base form.
bool dspGetuDaityo::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return LedgerDisplayForm::event(event);
}

} // namespace ledger_monthly
