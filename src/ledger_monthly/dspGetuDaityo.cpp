#include "dspGetuDaityo.h"

#include "LedgerGrid.h"
#include "LedgerRepository.h"
#include "WaitingFrame.h"
#include "prtGetuDaityo.h"

#include "common/Log.h"
#include "common/RuntimeError.h"
#include "common/SharedState.h"
#include "platform/LabelledLineEdit.h"
#include "platform/MessageBox.h"
#include "platform/WindowRegistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ledger_monthly {
namespace {

const QString kCaption = QStringLiteral("月別賃金台帳表示");
void report(int number, const QString& description, const QString& place)
{
    common::logState().CurrentStep = QStringLiteral("1");
    common::LogError(number, description, place);
}

} // namespace

dspGetuDaityo::dspGetuDaityo(QWidget* parent)
    : FormBase(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    buildForm();
    connect(m_cmbSelect, &QComboBox::activated, this, &dspGetuDaityo::cmbSelect_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &dspGetuDaityo::cmdCancel_Click);
}

dspGetuDaityo::~dspGetuDaityo() = default;

void dspGetuDaityo::buildForm()
{
    usePaleYellowBackground(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    auto* top = new QHBoxLayout;
    QLabel* title = titleLabel(this, kCaption);
    title->setObjectName(QStringLiteral("Label3"));
    top->addWidget(title);
    top->addSpacing(24);
    m_cmbSelect = new QComboBox(this);
    m_cmbSelect->setObjectName(QStringLiteral("cmbSelect"));
    m_cmbSelect->setEditable(false);
    m_cmbSelect->setMinimumWidth(280);
    top->addWidget(m_cmbSelect);
    top->addStretch();
    m_cmdCancel = platform::addCommandButton(top, this, QStringLiteral("cmdCancel"), QStringLiteral("[f・6] 戻 る"),
                                             QStringLiteral("前の画面に戻ります。"));
    layout->addLayout(top);

    m_grid = new LedgerGrid(this, 13995, 7410);
    layout->addWidget(m_grid, 1);
    m_fmMsg = new WaitingFrame(this);
    resize(twipsToPixelsX(15240), twipsToPixelsY(10485));
}

void dspGetuDaityo::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    if (m_loadRun)
        return;
    m_loadRun = true;
    Form_Load();
    // A range without statements closes the window once it is up, whether or not the window
    // system activates it.
    if (!m_hasData)
        QTimer::singleShot(0, this, &dspGetuDaityo::Form_Activate);
}

void dspGetuDaityo::Form_Load()
{
    centreOnScreen(kCentreAllowance);
    setCaptionWithCompany(kCaption, common::shared().CompanyName);
    m_hasData = true;
    if (auto* print = qobject_cast<prtGetuDaityo*>(platform::existingWindow(QStringLiteral("prtGetuDaityo"))))
        m_period = print->periodFields();
    m_grid->runGuarded(QStringLiteral("dspGetuDaityo.Form_Load"), [this] {
        set_combox();
        cmbSelect_Click();
    });
}

void dspGetuDaityo::set_combox()
{
    const QString start = m_period.year1 + m_period.month1;
    const QString end = m_period.year2 + m_period.month2;
    QList<Period> periods;
    LedgerRepository::Failure failure;
    const bool ok = LedgerRepository::periods(common::shared().CurrentCid, start, end, periods, failure);
    m_cmbSelect->clear();
    if (!ok) {
        // The entries read before the failure stay, none selected.
        for (const Period& p : periods)
            m_cmbSelect->addItem(periodEntry(p));
        m_cmbSelect->setCurrentIndex(-1);
        report(failure.number, failure.description, QStringLiteral("dspGetuDaityo.set_combox"));
        return;
    }
    if (periods.isEmpty()) {
        platform::showMessage(kNothingToShow, common::kProductName, platform::MsgIcon::Exclamation);
        m_hasData = false;
        return;
    }
    for (const QString& entry : periodEntries(periods))
        m_cmbSelect->addItem(entry);
    m_cmbSelect->setCurrentIndex(m_cmbSelect->count() - 1);
}

void dspGetuDaityo::cmbSelect_Click()
{
    m_grid->runGuarded(QStringLiteral("dspGetuDaityo.cmbSelect_Click"), [this] {
        m_grid->setRedraw(false);
        m_grid->hide();
        set_grid_header();
        const QString entry = m_cmbSelect->currentText();
        if (entry.trimmed() == kAllPeriods) {
            display_alldata();
        } else {
            // Without a period (an empty selection) the query finds nothing: the headings and an
            // empty "小計" row.
            const Period p = periodOfEntry(entry).value_or(Period{QString(), QStringLiteral("2")});
            display_singledata(p.month, p.kind);
        }
        m_grid->finishRows();
        m_grid->setRedraw(true);
        m_grid->show();
    });
}

void dspGetuDaityo::set_grid_header()
{
    m_grid->layoutHeadings(QStringLiteral("氏名"), 1100);
}

void dspGetuDaityo::display_singledata(const QString& sikyubi, const QString& kind)
{
    const QString place = QStringLiteral("dspGetuDaityo.display_singledata");
    LedgerRepository::Failure failure;
    std::unique_ptr<StatementCursor> rs = LedgerRepository::openPeriod(common::shared().CurrentCid, sikyubi, kind, failure);
    if (!rs) {
        report(failure.number, failure.description, place);
        return;
    }
    try {
        m_grid->writeBlock(
            *rs, [this](const LedgerStatement& s) { return displayRow(s, m_grid->text(m_grid->currentRow(), 1)); },
            m_totAll);
    } catch (const common::RuntimeError& e) {
        report(e.number(), e.description(), place);
    }
}

void dspGetuDaityo::display_alldata()
{
    BusyScope busy(m_fmMsg);
    m_totAll.clear();
    m_grid->setCurrentRow(2);
    for (int i = 0; i + 1 < m_cmbSelect->count(); ++i) {
        const QString entry = m_cmbSelect->itemText(i);
        m_grid->writeBlockHeading(entry);
        const Period p = periodOfEntry(entry).value_or(Period{QString(), QStringLiteral("2")});
        display_singledata(p.month, p.kind);
    }
    m_grid->writeTotalsRow(QStringLiteral("合計"), m_totAll);
}

void dspGetuDaityo::cmdCancel_Click()
{
    close();
}

void dspGetuDaityo::Form_Activate()
{
    if (!m_hasData && !m_closing) {
        m_closing = true;
        close();
    }
}

bool dspGetuDaityo::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return FormBase::event(event);
}

bool dspGetuDaityo::functionKeyPressed(int number)
{
    if (number != 6)
        return false;
    cmdCancel_Click();
    return true;
}

void dspGetuDaityo::closeEvent(QCloseEvent* event)
{
    FormBase::closeEvent(event);
    platform::setWindowVisible(QStringLiteral("prtGetuDaityo"), true);
    if (QWidget* print = platform::existingWindow(QStringLiteral("prtGetuDaityo")))
        print->activateWindow();
}

} // namespace ledger_monthly
