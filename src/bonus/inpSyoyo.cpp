#include "inpSyoyo.h"

#include "BonusRepository.h"
#include "SyoyoForm.h"

#include "common/Conversions.h"
#include "common/Log.h"
#include "common/PrintHelpers.h"
#include "common/ScreenHelpers.h"
#include "common/SharedState.h"
#include "platform/NumberField.h"
#include "platform/FormBase.h"
#include "platform/TextField.h"
#include "platform/WindowRegistry.h"
#include "salary/SalaryRepository.h"
#include "salary/StatementSources.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QScopedValueRollback>

namespace bonus {

using salary::ReadFailure;
namespace {

const QString kCaption = QStringLiteral("賞与明細登録");
const QString kPlace = QStringLiteral("InpSyoyo.cmdWrite_Click");
const QString kEmploymentInsurance = QStringLiteral("雇用保険料");
const QString kIncomeTax = QStringLiteral("所得税");
const QString kTypedSuffix = QStringLiteral("（修正可）");

// A field takes a computed amount only when it changes, so a field being typed into keeps its
// cursor and its text.
void showAmount(platform::NumberField* field, double value)
{
    if (field->value() != value || field->isEmptyValue())
        field->setValue(value);
}

// The year as leaving its field shows it: four digits when it is a number.
QString normalisedYear(const QString& text)
{
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    return ok ? QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')) : text;
}

void setComputed(platform::NumberField* field, bool computed, const QString& caption)
{
    field->setReadOnly(computed);
    field->setBackgroundColor(computed ? displayOnlyColour() : QColor(Qt::white));
    field->setCaption(computed ? caption : caption + kTypedSuffix);
}

} // namespace

inpSyoyo::inpSyoyo(QWidget* parent)
    : FormBase(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    buildForm();
    // A size of its own, so that it keeps its width whatever state it opens in.
    resize(sizeHint().expandedTo(minimumSizeHint()));
}

inpSyoyo::~inpSyoyo() = default;

void inpSyoyo::buildForm()
{
    c = buildSyoyoForm(this);
    using platform::NumberField;
    using platform::TextField;

    // The user's own edits recalculate; the chain's own writes into these fields do not.
    for (NumberField* f : {c.txtQyoSogaku, c.txtKoyoHoken, c.txtSyotoku})
        connect(f, &NumberField::valueEdited, this, &inpSyoyo::calc_syoyo);
    for (NumberField* f : {c.txtKojyo1, c.txtKojyo2})
        connect(f, &NumberField::left, this, [this] {
            if (!m_closing)
                calc_syoyo();
        });
    const auto keyShown = [this] { return shownKey() == m_loadedKey; };
    m_settle.addKeyField(c.txtYear, &normalisedYear, keyShown, [this] { txtYear_LostFocus(); });
    m_settle.addKeyField(c.txtMonth, &common::NormalizeMonth, keyShown, [this] { txtMonth_LostFocus(); });
    connect(c.cmbJyugyoin, &QComboBox::activated, this, &inpSyoyo::loadStatement);

    connect(c.cmdWrite, &QPushButton::clicked, this, &inpSyoyo::cmdWrite_Click);
    connect(c.cmdDelete, &QPushButton::clicked, this, &inpSyoyo::cmdDelete_Click);
    connect(c.cmdPrint, &QPushButton::clicked, this, &inpSyoyo::cmdPrint_Click);
    connect(c.cmdCancel, &QPushButton::clicked, this, &inpSyoyo::cmdCancel_Click);
    for (QPushButton* b : {c.cmdWrite, c.cmdDelete, c.cmdPrint})
        m_settle.guardButton(b);
}

void inpSyoyo::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    if (m_loadRun)
        return;
    m_loadRun = true;
    Form_Load();
}

void inpSyoyo::Form_Load()
{
    centreOnScreen(kCentreAllowance);
    setCaptionWithCompany(kCaption, common::shared().CompanyName);
    const bool listed = set_jyugyoin_combo();
    clear_data(0);
    get_syakaihokenritu();
    // The first employee is brought up only now, on a cleared screen and with the company's
    // rates read, so that what shows is that employee's statement with its own kind, dependants
    // and premiums.
    if (listed) {
        loadStatement();
    } else {
        // A list that could not be read shows no statement that was loaded: nothing is stored
        // until an employee is chosen and brought up.
        beginLoad();
        salary::markUnread(m_readState, ReadFailure::query(), salary::employeeListSource(), nullptr, QString());
    }
    c.cmbJyugyoin->setFocus();
}

QString inpSyoyo::employeeCode() const
{
    return common::listedEmployeeCode(c.cmbJyugyoin);
}

QString inpSyoyo::payMonth() const
{
    return c.txtYear->text() + c.txtMonth->text();
}

QString inpSyoyo::shownKey() const
{
    return payMonth() + QLatin1Char('\t') + employeeCode();
}

bool inpSyoyo::set_jyugyoin_combo()
{
    c.cmbJyugyoin->clear();
    QList<salary::SalaryRepository::EmployeeEntry> entries;
    const bool ok = BonusRepository::set_jyugyoin_combo(common::shared().CurrentCid, entries);
    for (const auto& e : entries)
        common::addEmployeeEntry(c.cmbJyugyoin, e.code, e.name.trimmed());
    selectFirstEmployee();
    return ok;
}

void inpSyoyo::selectFirstEmployee()
{
    c.cmbJyugyoin->setCurrentIndex(c.cmbJyugyoin->count() > 0 ? 0 : -1);
}

void inpSyoyo::clear_data(int flag)
{
    if (flag == 0) {
        const QDate today = QDate::currentDate();
        c.txtYear->setText(QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0')));
        c.txtMonth->setText(QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')));
        m_jgiKbn.clear();
        m_famiNum = 0;
        m_kehoKbn = QStringLiteral("0");
    }
    for (platform::NumberField* f : {c.txtQyoSogaku, c.txtHealth, c.txtNenkin, c.txtKoyoHoken, c.txtSyakaiKei,
                                     c.txtSasiQyoKojo, c.txtSyotoku, c.txtKojoKei, c.txtSasiSiq, c.txtKojyo1,
                                     c.txtKojyo2})
        f->setValue(0);
    c.txtKojyoNM1->setText(salary::defaultDeductionCaption(1));
    c.txtKojyoNM2->setText(salary::defaultDeductionCaption(2));
    m_calculationFailed = false;
}

void inpSyoyo::get_syakaihokenritu()
{
    m_ratesFailure = {};
    BonusRepository::get_syakaihokenritu(common::shared().CurrentCid, m_rates, &m_ratesFailure);
}

void inpSyoyo::beginLoad()
{
    m_readState.reset();
    // The company's rates were read at opening and stay as read.
    salary::markCompanyUnread(m_readState, m_ratesFailure);
}

void inpSyoyo::loadStatement()
{
    beginLoad();
    // A reload of the statement shown is no change, nor is a key with a part left empty: it
    // names no statement, and the key's own check says what is missing.
    if (shownKey() != m_loadedKey && !c.txtYear->text().trimmed().isEmpty() && !c.txtMonth->text().trimmed().isEmpty()
        && !employeeCode().trimmed().isEmpty())
        m_settle.shownChanged();
    m_loadedKey = shownKey();
    if (!read_meisai_data())
        read_data();
}

bool inpSyoyo::read_meisai_data()
{
    clear_data(1);
    std::optional<BonusStatement> stored;
    ReadFailure failure;
    if (!BonusRepository::read_meisai_data(common::shared().CurrentCid, payMonth(), employeeCode(), stored,
                                           &failure)) {
        // The employee's defaults come up over it; the statement on file is what was not read.
        salary::markUnread(m_readState, failure, salary::bonusStatementSource(payMonth()), &salary::bonusStatementItem,
                           common::kMendByDeletingStatement);
        return false;
    }
    if (!stored)
        return false;
    m_jgiKbn = stored->employeeKind;
    c.txtQyoSogaku->setValue(stored->total);
    c.txtHealth->setValue(stored->health);
    c.txtNenkin->setValue(stored->pension);
    c.txtKoyoHoken->setValue(stored->employmentInsurance);
    c.txtSyotoku->setValue(stored->incomeTax);
    c.txtKojyo1->setValue(stored->deductions[0].amount);
    c.txtKojyo2->setValue(stored->deductions[1].amount);
    c.txtKojyoNM1->setText(stored->deductions[0].name);
    c.txtKojyoNM2->setText(stored->deductions[1].name);
    m_famiNum = stored->dependants;
    m_kehoKbn = stored->careInsurance;
    m_hokenCalc = premiumsComputed(stored->health, stored->pension);
    // Recalculated at once with today's rates and switches: computed premiums and tax are
    // replaced on screen, not in the database.
    set_input_mode();
    calc_syoyo();
    return true;
}

void inpSyoyo::read_data()
{
    clear_data(1);
    std::optional<BonusRepository::EmployeeDefaults> defaults;
    ReadFailure failure;
    if (!BonusRepository::read_data(common::shared().CurrentCid, employeeCode(), defaults, &failure)) {
        salary::markEmployeeUnread(m_readState, failure, employeeCode());
        return;
    }
    if (!defaults)
        return;
    m_jgiKbn = defaults->employeeKind;
    m_famiNum = defaults->dependants;
    m_kehoKbn = defaults->careInsurance;
    set_input_mode();
    // A bonus's premiums are computed only for employees who pay monthly ones. Nothing is
    // calculated until the bonus total is typed.
    m_hokenCalc = premiumsComputed(defaults->health, defaults->pension);
}

QString inpSyoyo::readKoyohokenSw(const QString& code)
{
    ReadFailure failure;
    const QString sw = salary::SalaryRepository::GetKoyohokenSw(common::shared().CurrentCid, code, &failure);
    salary::markEmployeeUnread(m_readState, failure, code);
    return sw;
}

QString inpSyoyo::readTaxKubun(const QString& code)
{
    ReadFailure failure;
    const QString t = salary::SalaryRepository::GetTaxKubun(common::shared().CurrentCid, code, &failure);
    salary::markEmployeeUnread(m_readState, failure, code);
    return t;
}

void inpSyoyo::set_input_mode()
{
    const QString code = employeeCode();
    setComputed(c.txtKoyoHoken, readKoyohokenSw(code) == QStringLiteral("1"), kEmploymentInsurance);
    setComputed(c.txtSyotoku, readTaxKubun(code) == QStringLiteral("1"), kIncomeTax);
}

void inpSyoyo::calc_syoyo()
{
    // The chain writes fields whose edits run it: one edit runs it once.
    if (m_calculating)
        return;
    // Without an employee there is nothing to calculate (and no switch to read).
    const QString code = employeeCode();
    if (code.trimmed().isEmpty())
        return;
    const QScopedValueRollback guard(m_calculating, true);
    const QString& cid = common::shared().CurrentCid;

    BonusInput in;
    in.total = c.txtQyoSogaku->value();
    in.health = c.txtHealth->value();
    in.pension = c.txtNenkin->value();
    in.employmentInsurance = c.txtKoyoHoken->value();
    in.incomeTax = c.txtSyotoku->value();
    in.otherDeductions = {c.txtKojyo1->value(), c.txtKojyo2->value()};
    in.premiumsComputed = m_hokenCalc;
    in.careInsurance = m_kehoKbn;
    in.rates = m_rates;
    in.employmentInsuranceSwitch = readKoyohokenSw(code);
    if (in.employmentInsuranceSwitch == QStringLiteral("1")) {
        ReadFailure failure;
        in.employmentInsuranceRate = salary::SalaryRepository::get_koyohokenritu(cid, &failure);
        salary::markCompanyUnread(m_readState, failure);
    }
    in.incomeTaxSwitch = readTaxKubun(code);
    in.dependants = m_famiNum;
    in.payMonth = payMonth();
    if (in.incomeTaxSwitch == QStringLiteral("1")) {
        // The rate's band comes from last month's salary: one that cannot be read gives no tax.
        const QString previous = previousPayMonth(c.txtYear->text(), c.txtMonth->text());
        ReadFailure failure;
        in.previousMonthAmount = BonusRepository::get_zengetu_kyuyo(cid, previous, code, &failure);
        salary::markUnread(m_readState, failure, salary::salaryStatementSource(previous),
                           &salary::salaryStatementItem, salary::kMendPreviousSalary);
    }

    const BonusResult r = bonus::calc_syoyo(in);
    m_calculationFailed = !r.complete();
    if (r.steps >= 2) {
        showAmount(c.txtHealth, r.health);
        showAmount(c.txtNenkin, r.pension);
    }
    if (r.steps >= 3)
        showAmount(c.txtKoyoHoken, r.employmentInsurance);
    if (r.steps >= 5) {
        showAmount(c.txtSyakaiKei, r.socialInsurance);
        showAmount(c.txtSasiQyoKojo, r.afterInsurance);
    }
    if (r.steps >= 6)
        showAmount(c.txtSyotoku, r.incomeTax);
    if (r.steps >= 7)
        showAmount(c.txtKojoKei, r.deductionsTotal);
    if (r.steps >= 8)
        showAmount(c.txtSasiSiq, r.netPay);
    if (m_calculationFailed)
        common::ShowRefusal(common::kCannotCalculate);
}

void inpSyoyo::txtYear_LostFocus()
{
    if (m_closing || c.txtYear->text().isEmpty())
        return;
    c.txtYear->setText(normalisedYear(c.txtYear->text()));
    loadStatement();
}

void inpSyoyo::txtMonth_LostFocus()
{
    if (m_closing)
        return;
    c.txtMonth->setText(common::NormalizeMonth(c.txtMonth->text()));
    loadStatement();
}

bool inpSyoyo::settleFocusedField()
{
    return m_settle.settleFocusedField();
}

bool inpSyoyo::check_input(const QString& buttonName)
{
    return common::CheckStatementKey(c.txtYear, c.txtMonth, c.cmbJyugyoin, buttonName);
}

BonusStatement inpSyoyo::gatherStatement() const
{
    BonusStatement s;
    s.cid = common::shared().CurrentCid;
    s.payMonth = payMonth();
    s.employeeCode = employeeCode();
    s.employeeKind = m_jgiKbn;
    s.total = c.txtQyoSogaku->value();
    s.health = c.txtHealth->value();
    s.pension = c.txtNenkin->value();
    s.employmentInsurance = c.txtKoyoHoken->value();
    s.incomeTax = c.txtSyotoku->value();
    s.deductions[0] = {c.txtKojyoNM1->text(), c.txtKojyo1->value()};
    s.deductions[1] = {c.txtKojyoNM2->text(), c.txtKojyo2->value()};
    s.dependants = m_famiNum;
    s.careInsurance = m_kehoKbn;
    return s;
}

bool inpSyoyo::readAndCalculated(const QString& refusal)
{
    // What was not read in full is neither stored over the statement on file nor printed as the
    // month's slip; it says what to mend.
    if (!m_readState.readInFull()) {
        common::ShowRefusal(refusal);
        c.cmbJyugyoin->setFocus();
        return false;
    }
    if (m_calculationFailed) {
        common::ShowRefusal(common::kCannotCalculate);
        return false;
    }
    return true;
}

void inpSyoyo::cmdWrite_Click()
{
    if (!check_input(QStringLiteral("登録")))
        return;
    if (!readAndCalculated(m_readState.refusalToStore()))
        return;
    c.cmdWrite->setEnabled(false);
    bool saved = false;
    {
        platform::WaitCursor wait;
        saved = BonusRepository::save(gatherStatement(), kPlace);
    }
    c.cmdWrite->setEnabled(true);
    if (saved)
        c.cmbJyugyoin->setFocus();
}

bool inpSyoyo::delete_data()
{
    return BonusRepository::delete_data(common::shared().CurrentCid, payMonth(), employeeCode());
}

void inpSyoyo::cmdDelete_Click()
{
    if (!check_input(QStringLiteral("削除")))
        return;
    if (!common::ConfirmDelete())
        return;
    delete_data();
    clear_data(0);
    selectFirstEmployee();
    // The screen now shows the first employee of the current month, as at opening.
    loadStatement();
    c.cmbJyugyoin->setFocus();
}

void inpSyoyo::cmdPrint_Click()
{
    if (!check_input(QStringLiteral("印刷")))
        return;
    if (!readAndCalculated(m_readState.refusalToPrint()))
        return;
    std::optional<common::PrintFailure> failure;
    {
        platform::WaitCursor wait;
        failure = salary::printSlip([this] {
            m_originX = salary::kSlipOriginX;
            m_originY = salary::kSlipOriginY;
            print_data();
            salary::print_frame(m_originX, m_originY);
            print_title();
        });
    }
    if (failure) {
        common::ShowRefusal(QStringLiteral("プリンターを正しく設定した後、印刷ボタンを押して下さい(cmdPrint_Click)。"));
        common::logState().CurrentStep = QStringLiteral("1");
        common::LogError(failure->number, failure->description, QStringLiteral("InpSyoyo.cmdPrint_Click"));
        return;
    }
    c.cmbJyugyoin->setFocus();
}

BonusSlip inpSyoyo::slipOnScreen() const
{
    return {c.txtYear->text(),           c.txtMonth->text(),      employeeCode(),
            common::listedEmployeeName(c.cmbJyugyoin),
            c.txtQyoSogaku->value(),     c.txtHealth->value(),    c.txtNenkin->value(),
            c.txtKoyoHoken->value(),     c.txtSyotoku->value(),   c.txtKojyoNM1->text(),
            c.txtKojyoNM2->text(),       c.txtKojyo1->value(),    c.txtKojyo2->value(),
            c.txtKojoKei->value(),       c.txtSasiSiq->value(),   common::shared().CompanyName};
}

void inpSyoyo::print_data()
{
    salary::SlipWriter w(m_originX, m_originY);
    printBonusData(w, slipOnScreen());
}

void inpSyoyo::print_title()
{
    salary::SlipWriter w(m_originX, m_originY);
    printBonusTitle(w, slipOnScreen());
}

void inpSyoyo::cmdCancel_Click()
{
    close();
}

bool inpSyoyo::functionKeyPressed(int number)
{
    QPushButton* button = nullptr;
    switch (number) {
    case 1: button = c.cmdWrite; break;
    case 3: button = c.cmdDelete; break;
    case 5: button = c.cmdPrint; break;
    case 6: cmdCancel_Click(); return true;
    default: return false;
    }
    if (!button->isEnabled())
        return true;
    // The field with the focus is left first; when that brought up another statement, the key
    // has done its work.
    if (!settleFocusedField())
        return true;
    button->click();
    return true;
}

void inpSyoyo::closeEvent(QCloseEvent* event)
{
    m_closing = true;
    FormBase::closeEvent(event);
    platform::showWindow(QStringLiteral("InOutMenu"));
}

} // namespace bonus
