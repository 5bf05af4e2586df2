/*
 * Shows the year statements of the chosen employees in the ledger grid. Form_Load copies the year
 * and the chosen list from the open print window, fills the selection list and draws the current
 * entry. Later choices arrive in cmbSelect_Click, which offers the base form one routine for all
 * employees and one for a single employee; the first reuses the second for its rows. Entries and
 * codes are parallel lists, so both must be filled in step.
 */
#include "dspKojinDaityo.h"

#include "YearLedgerRepository.h"
#include "YearLedgerRules.h"
#include "prtKojinDaityo.h"

#include "common/EmployeePicker.h"
#include "common/SharedState.h"
#include "ledger_monthly/LedgerReport.h"
#include "platform/WindowRegistry.h"

#include <QComboBox>

namespace ledger_individual {
namespace {

const QString kCaption = QStringLiteral("源泉徴収簿兼賃金台帳表示");

} // namespace

dspKojinDaityo::dspKojinDaityo(QWidget* parent)
    : LedgerDisplayForm(kCaption, QStringLiteral("prtKojinDaityo"), 240, 7530, parent)
{
    // The activated signal fires on a user's choice and not when code sets the index, so Form_Load
    // has to call the handler itself after set_combox.
    connect(choice(), &QComboBox::activated, this, &dspKojinDaityo::cmbSelect_Click);
}

dspKojinDaityo::~dspKojinDaityo() = default;

void dspKojinDaityo::Form_Load()
{
    centreOnScreen(kCentreAllowance);
    m_chosen.clear();
    m_chosenCodes.clear();
    if (auto* print = qobject_cast<prtKojinDaityo*>(platform::existingWindow(QStringLiteral("prtKojinDaityo")))) {
        m_year = print->yearText();
        const QList<common::PickedEmployee> chosen = print->picker()->chosen();
        // The print screen stores SelectedCount just before it opens this window. Taking the
        // smaller number keeps at() in range: a count of 5 with 3 chosen gives 3.
        const int count = std::min<int>(common::shared().SelectedCount, int(chosen.size()));
        for (int i = 0; i < count; ++i) {
            m_chosen.append(employeeEntry(chosen.at(i).code, chosen.at(i).name));
            m_chosenCodes.append(chosen.at(i).code);
        }
    }
    setCaptionWithCompany(kCaption, common::shared().CompanyName, QStringLiteral(" - ") + m_year + QStringLiteral("年度"));
    grid()->runGuarded(QStringLiteral("dspKojinDaityo.Form_Load"), [this] {
        set_combox();
        cmbSelect_Click();
    });
}

QString dspKojinDaityo::codeOfEntry(const QString& entry) const
{
    // An entry not in the list, such as the all-data one, gives an empty code; of two equal texts
    // the first counts.
    const qsizetype i = m_chosen.indexOf(entry);
    return i < 0 ? QString() : m_chosenCodes.at(i);
}

void dspKojinDaityo::set_combox()
{
    choice()->clear();
    for (const QString& entry : employeeEntries(m_chosen))
        choice()->addItem(entry);
    // With an empty list this is 0 - 1 = -1, which Qt takes as no selection.
    choice()->setCurrentIndex(choice()->count() - 1);
}

void dspKojinDaityo::cmbSelect_Click()
{
    showChoice(QStringLiteral("dspKojinDaityo.cmbSelect_Click"), [this] { display_alldata(); },
               [this](const QString& entry) { display_singledata(entry); });
}

void dspKojinDaityo::set_grid_header()
{
    grid()->layoutHeadings(QStringLiteral("月別"), 600);
}

void dspKojinDaityo::display_alldata()
{
    writeAllEntries([this](const QString& entry) { return entry + get_title_data(codeOfEntry(entry)); },
                    [this](const QString& entry) { display_singledata(entry); });
}

QString dspKojinDaityo::get_title_data(const QString& code)
{
    std::optional<EmployeeParticulars> particulars;
    YearLedgerRepository::Failure failure;
    if (!YearLedgerRepository::particulars(common::shared().CurrentCid, code, particulars, failure)) {
        ledger_monthly::reportLedgerFailure(failure.number, failure.description,
                                            QStringLiteral("dspKojinDaityo.get_title_data"));
        return {};
    }
    // An employee without a master record adds nothing, so the title row then keeps just the code
    // and name.
    return particulars ? particularsLine(*particulars) : QString();
}

void dspKojinDaityo::display_singledata(const QString& entry)
{
    const QString place = QStringLiteral("dspKojinDaityo.display_singledata");
    YearLedgerRepository::Failure failure;
    // Created once and kept, so the pay months found for the first employee serve the others too.
    // The cursor below refers to this object, so it must not be replaced while rows are being
    // read.
    if (!m_statements)
        m_statements = std::make_unique<YearLedgerRepository::YearStatements>(common::shared().CurrentCid, m_year);
    std::unique_ptr<ledger_monthly::StatementCursor> rs = m_statements->yearStatements(codeOfEntry(entry), failure);
    if (!rs) {
        ledger_monthly::reportLedgerFailure(failure.number, failure.description, place);
        return;
    }
    writeStatements(*rs, yearDisplayRow, place);
}

} // namespace ledger_individual
