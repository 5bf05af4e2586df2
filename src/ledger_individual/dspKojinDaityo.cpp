#include "dspKojinDaityo.h"

#include "YearLedgerRepository.h"
#include "YearLedgerRules.h"
#include "prtKojinDaityo.h"

#include "common/EmployeePicker.h"
#include "common/Log.h"
#include "common/RuntimeError.h"
#include "common/SharedState.h"
#include "ledger_monthly/LedgerGrid.h"
#include "ledger_monthly/LedgerPeriod.h"
#include "ledger_monthly/WaitingFrame.h"
#include "platform/ListGrid.h"
#include "platform/WindowRegistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledger_individual {
namespace {

const QString kCaption = QStringLiteral("源泉徴収簿兼賃金台帳表示");

void report(int number, const QString& description, const QString& place)
{
    common::logState().CurrentStep = QStringLiteral("1");
    common::LogError(number, description, place);
}

} // namespace

dspKojinDaityo::dspKojinDaityo(QWidget* parent)
    : FormBase(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    buildForm();
    connect(m_cmbSelect, &QComboBox::activated, this, &dspKojinDaityo::cmbSelect_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &dspKojinDaityo::cmdCancel_Click);
}

dspKojinDaityo::~dspKojinDaityo() = default;

void dspKojinDaityo::buildForm()
{
    ledger_monthly::usePaleYellowBackground(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    auto* top = new QHBoxLayout;
    QLabel* title = ledger_monthly::titleLabel(this, kCaption);
    title->setObjectName(QStringLiteral("Label3"));
    top->addWidget(title);
    top->addSpacing(24);
    m_cmbSelect = new QComboBox(this);
    m_cmbSelect->setObjectName(QStringLiteral("cmbSelect"));
    m_cmbSelect->setEditable(false);
    m_cmbSelect->setMinimumWidth(240);
    top->addWidget(m_cmbSelect);
    top->addStretch();
    m_cmdCancel = platform::addCommandButton(top, this, QStringLiteral("cmdCancel"), QStringLiteral("[f・6] 戻 る"),
                                             QStringLiteral("前の画面に戻ります。"));
    layout->addLayout(top);
    m_grid = new ledger_monthly::LedgerGrid(this, 13995, 7530);
    layout->addWidget(m_grid, 1);
    m_fmMsg = new ledger_monthly::WaitingFrame(this);
    resize(twipsToPixelsX(15240), twipsToPixelsY(10485));
}

void dspKojinDaityo::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    if (m_loadRun)
        return;
    m_loadRun = true;
    Form_Load();
}

void dspKojinDaityo::Form_Load()
{
    centreOnScreen(kCentreAllowance);
    m_chosen.clear();
    if (auto* print = qobject_cast<prtKojinDaityo*>(platform::existingWindow(QStringLiteral("prtKojinDaityo")))) {
        m_year = print->yearText();
        const QList<common::PickedEmployee> chosen = print->picker()->chosen();
        const int count = std::min<int>(common::shared().SelectedCount, int(chosen.size()));
        for (int i = 0; i < count; ++i)
            m_chosen.append(employeeEntry(chosen.at(i).code, chosen.at(i).name));
    }
    setWindowTitle(kCaption + QStringLiteral(" - ") + common::shared().CompanyName + QStringLiteral(" - ") + m_year
                   + QStringLiteral("年度"));
    m_grid->runGuarded(QStringLiteral("dspKojinDaityo.Form_Load"), [this] {
        set_combox();
        cmbSelect_Click();
    });
}

void dspKojinDaityo::set_combox()
{
    m_cmbSelect->clear();
    for (const QString& entry : employeeEntries(m_chosen))
        m_cmbSelect->addItem(entry);
    m_cmbSelect->setCurrentIndex(m_cmbSelect->count() - 1);
}

void dspKojinDaityo::cmbSelect_Click()
{
    m_grid->runGuarded(QStringLiteral("dspKojinDaityo.cmbSelect_Click"), [this] {
        m_grid->setRedraw(false);
        m_grid->hide();
        set_grid_header();
        const QString entry = m_cmbSelect->currentText();
        if (entry.trimmed() == ledger_monthly::kAllPeriods)
            display_alldata();
        else
            display_singledata(entry);
        m_grid->finishRows();
        m_grid->setRedraw(true);
        m_grid->show();
    });
}

void dspKojinDaityo::set_grid_header()
{
    m_grid->layoutHeadings(QStringLiteral("月別"), 600);
}

void dspKojinDaityo::display_alldata()
{
    ledger_monthly::BusyScope busy(m_fmMsg);
    m_totAll.clear();
    m_grid->setCurrentRow(2);
    for (int i = 0; i + 1 < m_cmbSelect->count(); ++i) {
        const QString entry = m_cmbSelect->itemText(i);
        m_grid->writeBlockHeading(entry + get_title_data(codeOfEntry(entry)));
        display_singledata(entry);
    }
    m_grid->writeTotalsRow(QStringLiteral("合計"), m_totAll);
}

QString dspKojinDaityo::get_title_data(const QString& code)
{
    std::optional<EmployeeParticulars> particulars;
    YearLedgerRepository::Failure failure;
    if (!YearLedgerRepository::particulars(common::shared().CurrentCid, code, particulars, failure)) {
        report(failure.number, failure.description, QStringLiteral("dspKojinDaityo.get_title_data"));
        return {};
    }
    return particulars ? particularsLine(*particulars) : QString();
}

void dspKojinDaityo::display_singledata(const QString& entry)
{
    const QString place = QStringLiteral("dspKojinDaityo.display_singledata");
    YearLedgerRepository::Failure failure;
    if (!m_statements)
        m_statements = std::make_unique<YearLedgerRepository::YearStatements>(common::shared().CurrentCid, m_year);
    std::unique_ptr<ledger_monthly::StatementCursor> rs = m_statements->yearStatements(codeOfEntry(entry), failure);
    if (!rs) {
        report(failure.number, failure.description, place);
        return;
    }
    try {
        m_grid->writeBlock(*rs, yearDisplayRow, m_totAll);
    } catch (const common::RuntimeError& e) {
        report(e.number(), e.description(), place);
    }
}

void dspKojinDaityo::cmdCancel_Click()
{
    close();
}

bool dspKojinDaityo::functionKeyPressed(int number)
{
    if (number != 6)
        return false;
    cmdCancel_Click();
    return true;
}

void dspKojinDaityo::closeEvent(QCloseEvent* event)
{
    FormBase::closeEvent(event);
    platform::setWindowVisible(QStringLiteral("prtKojinDaityo"), true);
    if (QWidget* print = platform::existingWindow(QStringLiteral("prtKojinDaityo")))
        print->activateWindow();
}

} // namespace ledger_individual
