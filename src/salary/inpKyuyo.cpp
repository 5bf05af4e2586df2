#include "inpKyuyo.h"

#include "KyuyoFields.h"
#include "PaySlip.h"
#include "SalaryRepository.h"
#include "StatementSources.h"

#include "common/Conversions.h"
#include "common/Log.h"
#include "common/PrintHelpers.h"
#include "common/RuntimeError.h"
#include "common/ScreenHelpers.h"
#include "common/SharedState.h"
#include "platform/ListGrid.h"
#include "platform/MessageBox.h"
#include "platform/NumberField.h"
#include "platform/Printers.h"
#include "platform/TextField.h"
#include "platform/WindowRegistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QScopedValueRollback>

namespace salary {
namespace {

namespace repo = SalaryRepository;

const QString kCaption = QStringLiteral("給与明細登録");
const QString kWritePlace = QStringLiteral("InpKyuyo.cmdWrite_Click");
const QString kPrintPlace = QStringLiteral("InpKyuyo.cmdPrint_Click");
const QString kPrinterNotReady = QStringLiteral("プリンターを正しく設定した後、印刷ボタンを押して下さい。");

QString cid()
{
    return common::shared().CurrentCid;
}

// The year as leaving its field shows it; an empty year stays empty and brings up nothing.
QString normalisedYear(const QString& text)
{
    return text.isEmpty() ? text : common::FormatNumber(text.toDouble(), QStringLiteral("000#"));
}

} // namespace

inpKyuyo::inpKyuyo(QWidget* parent)
    : FormBase(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    buildKyuyoForm(this, c);

    m_settle.addKeyField(c.txtYear, &normalisedYear, [this] { return keyShown(); }, [this] { txtYear_LostFocus(); });
    m_settle.addKeyField(c.txtMonth, &common::NormalizeMonth, [this] { return keyShown(); },
                         [this] { txtMonth_LostFocus(); });
    connect(c.cmbJyugyoin, &QComboBox::activated, this, &inpKyuyo::cmbJyugyoin_Click);
    QList<platform::NumberField*> recalculateOnLeave{c.txtYHosyu,   c.txtKihonQ,      c.txtTukin,    c.txtQjituDay,
                                                     c.txtYobidasiKai, c.txtKoyoHoken, c.txtSyotoku, c.txtNentyo};
    for (platform::NumberField* f : c.timeHours)
        recalculateOnLeave.append(f);
    for (platform::NumberField* f : recalculateOnLeave)
        connect(f, &platform::NumberField::left, this, &inpKyuyo::calculate_data);
    connect(c.txtBTime, &platform::NumberField::valueChanged, this, &inpKyuyo::txtBTime_Change);
    // The absence hours recalculate as they change.
    connect(c.txtKTSTime, &platform::NumberField::valueChanged, this, &inpKyuyo::calculate_data);
    connect(c.txtKTSTMoney, &platform::NumberField::valueChanged, this, &inpKyuyo::calculate_data);

    connect(c.cmdWrite, &QPushButton::clicked, this, &inpKyuyo::cmdWrite_Click);
    connect(c.cmdDelete, &QPushButton::clicked, this, &inpKyuyo::cmdDelete_Click);
    connect(c.cmdPrint, &QPushButton::clicked, this, &inpKyuyo::cmdPrint_Click);
    connect(c.cmdCancel, &QPushButton::clicked, this, &inpKyuyo::cmdCancel_Click);
    for (QPushButton* b : {c.cmdWrite, c.cmdDelete, c.cmdPrint})
        m_settle.guardButton(b);
    resize(sizeHint());
}

inpKyuyo::~inpKyuyo() = default;

void inpKyuyo::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    if (m_loadRun)
        return;
    m_loadRun = true;
    Form_Load();
}

void inpKyuyo::Form_Load()
{
    centreOnScreen(kCentreAllowance);
    setCaptionWithCompany(kCaption, common::shared().CompanyName);
    // The screen is cleared before the list chooses its first employee, so that employee is shown
    // with their statement or master defaults, never with the cleared zeros.
    clear_data(0);
    set_jyugyoin_combo();
}

QString inpKyuyo::employeeCode() const
{
    return common::listedEmployeeCode(c.cmbJyugyoin);
}

QString inpKyuyo::payMonth() const
{
    return c.txtYear->text() + c.txtMonth->text();
}

QString inpKyuyo::GetKoyohokenSw(const QString& code) const
{
    return repo::GetKoyohokenSw(cid(), code);
}

QString inpKyuyo::GetTaxKubun(const QString& code) const
{
    return repo::GetTaxKubun(cid(), code);
}

void inpKyuyo::clear_data(int mode)
{
    const QScopedValueRollback quiet(m_quiet, true);
    if (mode == 0) {
        const QDate today = QDate::currentDate();
        c.txtYear->setText(QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0')));
        c.txtMonth->setText(QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')));
        m_employeeKind.clear();
        m_dependantCount = 0;
        m_kehoKbn = QStringLiteral("0");
        const repo::CompanyPrices prices = repo::get_kaisya_kihon(cid(), m_premiumRate);
        c.txtQ->setValue(prices.holidayUnitPrice);
        c.txtY->setValue(prices.callOutUnitPrice);
        setPremiumCaptions();
        m_companyFailure = prices.failure;
        // What is shown now is today's month and the company's prices, read afresh.
        beginLoad();
    }
    for (platform::NumberField* f : statementFields(c))
        f->setValue(0);
    c.flxTeate->clear();
    c.flxTeate->setText(0, 0, QStringLiteral("　　手当名称"));
    c.flxTeate->setText(0, 1, QStringLiteral("　手当金額"));
    // The amount column's heading is centred, not set against the grid's edge as the figures are.
    c.flxTeate->setCellAlignment(0, 1, Qt::AlignCenter);
    for (int n = 1; n <= kOtherDeductions; ++n)
        c.txtKojyo[n - 1]->setCaption(defaultDeductionCaption(n));
    m_calculationFailed = false;
}

void inpKyuyo::setPremiumCaptions()
{
    for (int k = 0; k < kTimeKinds; ++k)
        c.timeHours[k]->setCaption(premiumCaption(m_premiumRate[k]));
}

void inpKyuyo::set_jyugyoin_combo()
{
    c.cmbJyugyoin->clear();
    QList<repo::EmployeeEntry> list;
    const bool ok = repo::set_jyugyoin_combo(cid(), list);
    for (const repo::EmployeeEntry& e : list)
        common::addEmployeeEntry(c.cmbJyugyoin, e.code, e.name);
    if (ok && c.cmbJyugyoin->count() > 0) {
        selectFirstEmployee();
    } else if (!ok) {
        // The list shows an employee whose statement was never loaded: nothing is stored under
        // it until one is chosen and loaded.
        markUnread(m_readState, ReadFailure::query(), employeeListSource(), nullptr, QString());
    }
}

void inpKyuyo::beginLoad()
{
    m_readState.reset();
    // The company's prices and coefficients were read at the last full clear and stay as read.
    markCompanyUnread(m_readState, m_companyFailure);
}

void inpKyuyo::selectFirstEmployee()
{
    c.cmbJyugyoin->setCurrentIndex(0);
    cmbJyugyoin_Click();
}

QString inpKyuyo::screenKey() const
{
    return payMonth() + employeeCode();
}

bool inpKyuyo::keyShown() const
{
    return screenKey() == m_shownKey;
}

void inpKyuyo::cmbJyugyoin_Click()
{
    // A reload of the statement shown is no change, nor is a key with a part left empty: it
    // names no statement, and the key's own check says what is missing.
    if (!keyShown() && !c.txtYear->text().trimmed().isEmpty() && !c.txtMonth->text().trimmed().isEmpty()
        && !employeeCode().trimmed().isEmpty())
        m_settle.shownChanged();
    m_shownKey = screenKey();
    beginLoad();
    if (!read_meisai_data())
        read_data();
}

void inpKyuyo::txtYear_LostFocus()
{
    if (m_closing || c.txtYear->text().isEmpty())
        return;
    c.txtYear->setText(normalisedYear(c.txtYear->text()));
    cmbJyugyoin_Click();
}

void inpKyuyo::txtMonth_LostFocus()
{
    if (m_closing)
        return;
    c.txtMonth->setText(common::NormalizeMonth(c.txtMonth->text()));
    cmbJyugyoin_Click();
}

void inpKyuyo::txtBTime_Change()
{
    // Hours whose pay cannot be computed leave the basic pay as it was; the chain says so.
    if (const std::optional<double> pay = hourlyBasicPay(c.txtBTime->value(), c.txtJiq[0]->value()))
        c.txtKihonQ->setValue(*pay);
    calculate_data();
}

bool inpKyuyo::hourlyBasicPayComputable() const
{
    return !isHourlyKind(m_employeeKind) || hourlyBasicPay(c.txtBTime->value(), c.txtJiq[0]->value()).has_value();
}

bool inpKyuyo::read_meisai_data()
{
    {
        const QScopedValueRollback quiet(m_quiet, true);
        clear_data(1);
        std::optional<SalaryStatement> stored;
        ReadFailure failure;
        if (!repo::read_meisai_data(cid(), payMonth(), employeeCode(), stored, &failure)) {
            // The master defaults come up over it; the statement on file is what was not read.
            markUnread(m_readState, failure, salaryStatementSource(payMonth()), &salaryStatementItem,
                       common::kMendByDeletingStatement);
            return false;
        }
        if (!stored)
            return false;
        fillStatement(*stored);
        set_input_mode();
    }
    calculate_data();
    return true;
}

void inpKyuyo::fillStatement(const SalaryStatement& s)
{
    m_employeeKind = s.employeeKind;
    showStoredStatement(c, s);
    // An hourly basic pay saved while the product kept its fraction shows, and is saved again, as
    // the whole yen that was paid.
    if (isHourlyKind(m_employeeKind)) {
        if (const std::optional<double> pay = storedHourlyBasicPay(s.basicPay))
            c.txtKihonQ->setValue(*pay);
    }
    m_dependantCount = s.dependants;
    m_kehoKbn = s.careInsurance;
}

void inpKyuyo::read_data()
{
    {
        const QScopedValueRollback quiet(m_quiet, true);
        clear_data(1);
        const QString code = employeeCode();
        std::optional<repo::EmployeeDefaults> d;
        ReadFailure failure;
        if (!repo::read_data(cid(), code, d, &failure)) {
            markEmployeeUnread(m_readState, failure, code);
            return;
        }
        if (!d)
            return;
        c.txtKihonQ->setValue(d->basicPay);
        c.txtYHosyu->setValue(d->officerPay);
        c.txtFood->setValue(d->meal);
        c.txtTukin->setValue(d->commuting);
        ReadFailure sikaku;
        c.txtSikaku->setValue(repo::get_sikaku(cid(), d->qualificationCode, &sikaku));
        markUnread(m_readState, sikaku, qualificationSource(), &codeAmountItem, common::mendIn(qualificationSource()));
        c.txtHome->setValue(d->housing);
        c.txtFamily->setValue(d->family);
        ReadFailure fukakyu;
        c.txtFukaQ->setValue(repo::get_fukakyu(cid(), d->extraPayCode, &fukakyu));
        markUnread(m_readState, fukakyu, extraPaySource(), &codeAmountItem, common::mendIn(extraPaySource()));
        c.txtHealth->setValue(d->health);
        c.txtNenkin->setValue(d->pension);
        c.txtSiminTax->setValue(d->residentTax);
        get_sonota_teate();
        get_sonota_kojyo();
        m_employeeKind = d->employeeKind;
        m_dependantCount = d->dependants;
        m_kehoKbn = d->careInsurance;
        for (platform::NumberField* wage : c.txtJiq)
            wage->setValue(d->hourlyWage);
        set_input_mode();
    }
    calculate_data();
}

void inpKyuyo::get_sonota_teate()
{
    QList<NamedAmount> items;
    ReadFailure failure;
    if (!repo::get_sonota_teate(cid(), employeeCode(), items, &failure))
        markUnread(m_readState, failure, otherAllowancesSource(employeeCode()), &lineAmountItem,
                   mendInOtherAllowances());
    // The k-th allowance in code order goes to row k; the master keeps at most nine.
    for (int k = 1; k <= items.size() && k <= kOtherAllowances; ++k) {
        c.flxTeate->setText(k, 0, items[k - 1].name);
        c.flxTeate->setText(k, 1, common::FormatNumber(items[k - 1].amount, QStringLiteral("#,###")));
    }
}

void inpKyuyo::get_sonota_kojyo()
{
    QList<NamedAmount> items;
    ReadFailure failure;
    if (!repo::get_sonota_kojyo(cid(), employeeCode(), items, &failure))
        markUnread(m_readState, failure, otherDeductionsSource(employeeCode()), &lineAmountItem,
                   mendInOtherDeductions());
    for (int k = 1; k <= items.size() && k <= kOtherDeductions; ++k) {
        c.txtKojyo[k - 1]->setCaption(items[k - 1].name);
        c.txtKojyo[k - 1]->setValue(items[k - 1].amount);
    }
}

void inpKyuyo::set_input_mode()
{
    const bool officer = m_employeeKind == QStringLiteral("0");
    const bool hourly = isHourlyKind(m_employeeKind);
    c.txtJiq[0]->setVisible(hourly);
    c.txtBTime->setVisible(hourly);
    c.txtYHosyu->setVisible(officer);
    c.txtKihonQ->setCaption(QString::fromUtf8(hourly ? kHourlyBasicPayCaption : kBasicPayCaption));

    const QString code = employeeCode();
    const bool premiumComputed = readKoyohokenSw(code) == QStringLiteral("1");
    c.txtKoyoHoken->setReadOnly(premiumComputed);
    c.txtKoyoHoken->setCaption(QString::fromUtf8(kKoyoHokenCaption)
                               + (premiumComputed ? QString() : QString::fromUtf8(kTypedSuffix)));
    const bool taxComputed = readTaxKubun(code) == QStringLiteral("1");
    c.txtSyotoku->setReadOnly(taxComputed);
    c.txtSyotoku->setCaption(QString::fromUtf8(kSyotokuCaption) + (taxComputed ? QString() : QString::fromUtf8(kTypedSuffix)));
}

QString inpKyuyo::readKoyohokenSw(const QString& code)
{
    ReadFailure failure;
    const QString sw = repo::GetKoyohokenSw(cid(), code, &failure);
    markEmployeeUnread(m_readState, failure, code);
    return sw;
}

QString inpKyuyo::readTaxKubun(const QString& code)
{
    ReadFailure failure;
    const QString t = repo::GetTaxKubun(cid(), code, &failure);
    markEmployeeUnread(m_readState, failure, code);
    return t;
}

StatementInput inpKyuyo::gatherInput(const QString& code)
{
    StatementInput in = fieldInputs(c);
    in.premiumRates = m_premiumRate;
    in.employmentInsuranceSwitch = readKoyohokenSw(code);
    if (in.employmentInsuranceSwitch == QStringLiteral("1")) {
        // Read afresh at every computed premium: a rate that cannot be read gives no premium.
        ReadFailure failure;
        in.employmentInsuranceRate = repo::get_koyohokenritu(cid(), &failure);
        markCompanyUnread(m_readState, failure);
    }
    in.incomeTaxSwitch = readTaxKubun(code);
    in.dependants = m_dependantCount;
    in.payMonth = payMonth();
    return in;
}

void inpKyuyo::calculate_data()
{
    // The chain's own writes, and the screen's fills, notify fields that recalculate: one edit
    // runs the chain once. Without an employee there is nothing to calculate.
    if (m_quiet || m_calculating)
        return;
    const QString code = employeeCode();
    if (code.trimmed().isEmpty())
        return;
    const QScopedValueRollback guard(m_calculating, true);
    ++m_calculations;
    // Only a wage far beyond any the master takes gets here, typed hours or stored ones alike:
    // while hours x wage cannot be computed, the basic pay shown is not theirs, and nothing is
    // shown or saved as if calculated.
    if (!hourlyBasicPayComputable()) {
        m_calculationFailed = true;
        common::ShowRefusal(common::kCannotCalculate);
        return;
    }
    const StatementResult result = salary::calculate_data(gatherInput(code));
    showStatementResult(c, result);
    m_calculationFailed = !result.complete();
    if (m_calculationFailed)
        common::ShowRefusal(common::kCannotCalculate);
}


bool inpKyuyo::check_input(const QString& buttonName)
{
    return common::CheckStatementKey(c.txtYear, c.txtMonth, c.cmbJyugyoin, buttonName);
}

std::optional<SalaryStatement> inpKyuyo::gatherStatement()
{
    std::optional<SalaryStatement> s = fieldStatement(c);
    if (!s) {
        const common::RuntimeError e = common::RuntimeError::typeMismatch();
        common::logState().CurrentStep = QStringLiteral("1");
        common::LogError(e.number(), e.description(), kWritePlace);
        return std::nullopt;
    }
    s->cid = cid();
    s->payMonth = payMonth();
    s->employeeCode = employeeCode();
    s->employeeKind = m_employeeKind;
    s->dependants = m_dependantCount;
    s->careInsurance = m_kehoKbn;
    return s;
}

bool inpKyuyo::settleFocusedField()
{
    return m_settle.settleFocusedField();
}

void inpKyuyo::cmdWrite_Click()
{
    const int runs = m_calculations;
    if (!settleFocusedField())
        return;
    if (!check_input(QStringLiteral("登録")))
        return;
    if (!readAndCalculated(runs, m_readState.refusalToStore()))
        return;
    c.cmdWrite->setEnabled(false);
    const std::optional<SalaryStatement> statement = gatherStatement();
    const bool saved = statement && repo::save(*statement, kWritePlace);
    c.cmdWrite->setEnabled(true);
    if (saved)
        c.cmbJyugyoin->setFocus();
}

void inpKyuyo::cmdDelete_Click()
{
    if (!settleFocusedField())
        return;
    if (!check_input(QStringLiteral("削除")))
        return;
    if (!common::ConfirmDelete())
        return;
    // A single delete on its own; the screen is cleared whatever it gave.
    repo::delete_data(cid(), payMonth(), employeeCode());
    clear_data(0);
    if (c.cmbJyugyoin->count() > 0)
        selectFirstEmployee();
    c.cmbJyugyoin->setFocus();
}

bool inpKyuyo::readAndCalculated(int runsBefore, const QString& refusal)
{
    // What was not read in full is neither stored over the statement on file nor printed as the
    // month's slip; it says what to mend.
    if (!m_readState.readInFull()) {
        common::ShowRefusal(refusal);
        return false;
    }
    if (m_calculationFailed) {
        // The recalculation of the field just left has said so already.
        if (runsBefore == m_calculations)
            common::ShowRefusal(common::kCannotCalculate);
        return false;
    }
    return true;
}

void inpKyuyo::cmdPrint_Click()
{
    const int runs = m_calculations;
    if (!settleFocusedField())
        return;
    if (!check_input(QStringLiteral("印刷")))
        return;
    if (!readAndCalculated(runs, m_readState.refusalToPrint()))
        return;
    std::optional<common::PrintFailure> failure;
    {
        platform::WaitCursor wait;
        failure = printSlip([this] {
            m_originX = kSlipOriginX;
            m_originY = kSlipOriginY;
            print_title();
            print_frame(m_originX, m_originY);
            print_data();
        });
    }
    if (failure) {
        platform::showMessage(kPrinterNotReady, common::kProductName, platform::MsgIcon::Exclamation);
        common::logState().CurrentStep = QStringLiteral("1");
        common::LogError(failure->number, failure->description, kPrintPlace);
        return;
    }
    c.cmbJyugyoin->setFocus();
}

void inpKyuyo::print_title()
{
    SlipWriter w(m_originX, m_originY);
    printSlipHeader(w, {QStringLiteral("給 与 明 細 書"),
                        c.txtYear->text() + QStringLiteral("年") + c.txtMonth->text() + QStringLiteral("月"),
                        employeeCode(), common::listedEmployeeName(c.cmbJyugyoin).trimmed()});
    printPaymentCaptions(w);
    std::array<QString, kOtherAllowances> allowanceNames;
    for (int n = 1; n <= kOtherAllowances; ++n)
        allowanceNames[n - 1] = c.flxTeate->text(n, 0);
    printAllowanceNames(w, allowanceNames);
    printPaymentTotalCaptions(w);
    printDeductionCaptions(w);
    std::array<QString, kOtherDeductions> deductionNames;
    for (int n = 0; n < kOtherDeductions; ++n)
        deductionNames[n] = c.txtKojyo[n]->caption();
    printDeductionNames(w, deductionNames);
    printTotalCaptions(w);
    // The third attendance caption goes with the figures: it depends on the employee's kind.
    printAttendanceCaptions(w, QString());
    printCompanyLine(w, common::shared().CompanyName);
}

void inpKyuyo::print_data()
{
    const bool hourly = isHourlyKind(m_employeeKind);
    SlipWriter w(m_originX, m_originY);
    printSalaryFigures(w, slipFigures(c, hourly), hoursCaption(hourly));
}

void inpKyuyo::cmdCancel_Click()
{
    close();
}

bool inpKyuyo::functionKeyPressed(int number)
{
    switch (number) {
    case 1: cmdWrite_Click(); return true;
    case 3: cmdDelete_Click(); return true;
    case 5:
        if (c.cmdPrint->isEnabled())
            c.cmdPrint->click();
        return true;
    case 6: cmdCancel_Click(); return true;
    default: return false;
    }
}

void inpKyuyo::closeEvent(QCloseEvent* event)
{
    // Closing asks nothing and stores nothing; the menu that opened the screen comes back.
    m_closing = true;
    FormBase::closeEvent(event);
    platform::showWindow(common::shared().CallerForm == QStringLiteral("MainMenu") ? QStringLiteral("MainMenu")
                                                                                  : QStringLiteral("InOutMenu"));
}

} // namespace salary
