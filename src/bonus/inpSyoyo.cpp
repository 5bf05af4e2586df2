#include "inpSyoyo.h"

#include "BonusRepository.h"

#include "common/Conversions.h"
#include "common/Log.h"
#include "common/PrintHelpers.h"
#include "common/SharedState.h"
#include "platform/MessageBox.h"
#include "platform/NumberField.h"
#include "platform/FormBase.h"
#include "platform/TextField.h"
#include "platform/WindowRegistry.h"
#include "salary/SalaryRepository.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <tuple>

namespace bonus {
namespace {

const QString kCaption = QStringLiteral("賞与明細登録");
const QString kPlace = QStringLiteral("InpSyoyo.cmdWrite_Click");
const QString kEmploymentInsurance = QStringLiteral("雇用保険料");
const QString kIncomeTax = QStringLiteral("所得税");
const QString kTypedSuffix = QStringLiteral("（修正可）");
// Shown when the statement of the key could not be brought up: the screen holds no statement
// that may replace the stored one.
const QString kLoadFailed = QStringLiteral("明細データの読み込みに失敗したため、登録できません。");

// Display-only amounts keep a grey ground, apart from the fields the user types into.
const QColor kDisplayOnly(236, 236, 236);

void refuse(const QString& text)
{
    platform::showMessage(text, common::kProductName, platform::MsgIcon::Exclamation);
}

// A field takes a computed amount only when it changes, so a field being typed into keeps its
// cursor and its text.
void showAmount(platform::NumberField* field, double value)
{
    if (field->value() != value || field->isEmptyValue())
        field->setValue(value);
}

void setComputed(platform::NumberField* field, bool computed, const QString& caption)
{
    field->setReadOnly(computed);
    field->setBackgroundColor(computed ? kDisplayOnly : QColor(Qt::white));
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
    using platform::CharClass;
    using platform::ImeMode;
    using platform::NumberField;
    using platform::TextField;

    const auto amount = [this](NumberField*& f, const char* name, const char* caption, double limit,
                               const char* format, bool displayOnly) {
        f = new NumberField(QString::fromUtf8(caption), -limit, limit, 0, QString::fromLatin1(format), this);
        f->setObjectName(QString::fromLatin1(name));
        f->setLabelWidth(170);
        f->setMinimumWidth(170 + 130);
        if (displayOnly) {
            f->setReadOnly(true);
            f->setTabStop(false);
            f->setBackgroundColor(kDisplayOnly);
        }
        return f;
    };
    const auto text = [this](TextField*& f, const char* name, const char* label, int maxLength, CharClass cls,
                             ImeMode ime) {
        f = new TextField(QString::fromUtf8(label), cls, maxLength, ime, this);
        f->setObjectName(QString::fromLatin1(name));
        return f;
    };

    auto* root = new QVBoxLayout(this);
    auto* title = new QLabel(kCaption, this);
    title->setObjectName(QStringLiteral("Label3"));
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    root->addWidget(title);

    // The key: pay year and month, and the employee.
    auto* key = new QGridLayout;
    {
        auto* line = new QHBoxLayout;
        line->addWidget(text(m_txtYear, "txtYear", "支給年月(西暦)", 4, CharClass::Digits, ImeMode::Disabled));
        line->addWidget(text(m_txtMonth, "txtMonth", "年", 2, CharClass::Digits, ImeMode::Disabled));
        auto* monthLabel = new QLabel(QStringLiteral("月分"), this);
        monthLabel->setObjectName(QStringLiteral("Label4"));
        line->addWidget(monthLabel);
        line->addStretch();
        m_txtYear->setMaximumWidth(m_txtYear->fontMetrics().horizontalAdvance(m_txtYear->label()) + 70);
        m_txtMonth->setMaximumWidth(m_txtMonth->fontMetrics().horizontalAdvance(m_txtMonth->label()) + 50);
        key->addLayout(line, 0, 0, 1, 2);
    }
    auto* employeeLabel = new QLabel(QStringLiteral("従業員"), this);
    employeeLabel->setObjectName(QStringLiteral("Label1"));
    m_cmbJyugyoin = new QComboBox(this);
    m_cmbJyugyoin->setObjectName(QStringLiteral("cmbJyugyoin"));
    m_cmbJyugyoin->setMinimumContentsLength(22);
    key->addWidget(employeeLabel, 1, 0);
    key->addWidget(m_cmbJyugyoin, 1, 1);
    key->setColumnStretch(1, 1);
    root->addLayout(key);

    auto* pay = new QGroupBox(QStringLiteral("支給"), this);
    auto* p = new QVBoxLayout(pay);
    p->addWidget(amount(m_txtQyoSogaku, "txtQyoSogaku", "賞与総額", 9999999, "#,###,##0", false));
    p->addStretch();

    auto* deductions = new QGroupBox(QStringLiteral("控除"), this);
    auto* d = new QGridLayout(deductions);
    int row = 0;
    d->addWidget(amount(m_txtHealth, "txtHealth", "健康保険料", 99999999999, "##,###,###,##0", true), row++, 0, 1, 2);
    d->addWidget(amount(m_txtNenkin, "txtNenkin", "厚生年金保険料", 99999999999, "##,###,###,##0", true), row++, 0, 1, 2);
    d->addWidget(amount(m_txtKoyoHoken, "txtKoyoHoken", "雇用保険料（修正可）", 9999999, "###,###,##0", false), row++, 0, 1, 2);
    d->addWidget(amount(m_txtSyakaiKei, "txtSyakaiKei", "社会保険料計", 99999999999, "##,###,###,##0", true), row++, 0, 1, 2);
    d->addWidget(amount(m_txtSasiQyoKojo, "txtSasiQyoKojo", "差引控除後の給与額", 99999999999, "##,###,###,##0", true),
                 row++, 0, 1, 2);
    d->addWidget(amount(m_txtSyotoku, "txtSyotoku", "所得税（修正可）", 9999999, "###,###,##0", false), row++, 0, 1, 2);
    // The two other deductions are named by the user: the name field stands as the amount's label.
    for (auto [name, value, nameId, valueId] :
         {std::tuple{&m_txtKojyoNM1, &m_txtKojyo1, "txtKojyoNM1", "txtKojyo1"},
          std::tuple{&m_txtKojyoNM2, &m_txtKojyo2, "txtKojyoNM2", "txtKojyo2"}}) {
        d->addWidget(text(*name, nameId, "名称変更可→", 12, CharClass::Any, ImeMode::On), row, 0);
        (*name)->setLabelWidth(90);
        d->addWidget(amount(*value, valueId, "", 999999, "###,##0", false), row++, 1);
        (*value)->setLabelWidth(0);
        (*value)->setMinimumWidth(130);
    }
    d->addWidget(amount(m_txtKojoKei, "txtKojoKei", "控除計", 99999999999, "##,###,###,##0", true), row++, 0, 1, 2);
    // Neither the employment insurance nor the tax is reached by Tab, typed or not.
    m_txtKoyoHoken->setTabStop(false);
    m_txtSyotoku->setTabStop(false);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(pay);
    left->addWidget(amount(m_txtSasiSiq, "txtSasiSiq", "差引支給額", 99999999999, "##,###,###,##0", true));
    left->addStretch();
    body->addLayout(left, 1);
    body->addWidget(deductions, 1);
    root->addLayout(body);

    auto* readMe = new QLabel(QStringLiteral("保険料率が正しく設定されているか確認して下さい。"), this);
    readMe->setObjectName(QStringLiteral("lblReadMe"));
    root->addWidget(readMe);

    auto* buttons = new QHBoxLayout;
    m_cmdWrite = platform::addCommandButton(buttons, this, QStringLiteral("cmdWrite"), QStringLiteral("[f・1] 登 録"),
                                            QStringLiteral("賞与明細データの登録を行います。"));
    m_cmdDelete = platform::addCommandButton(buttons, this, QStringLiteral("cmdDelete"), QStringLiteral("[f・3] 削 除"),
                                             QStringLiteral("賞与明細データの削除を行います。"));
    m_cmdPrint = platform::addCommandButton(buttons, this, QStringLiteral("cmdPrint"), QStringLiteral("[f・5] 印 刷"),
                                            QStringLiteral("賞与明細データの印刷を行います。"));
    m_cmdCancel = platform::addCommandButton(buttons, this, QStringLiteral("cmdCancel"), QStringLiteral("[f・6] 戻 る"),
                                             QStringLiteral("前の画面に戻ります。"));
    root->addLayout(buttons);

    const QList<QWidget*> order{m_txtYear,    m_txtMonth,    m_cmbJyugyoin, m_txtQyoSogaku, m_txtKoyoHoken,
                                m_txtSyotoku, m_txtKojyoNM1, m_txtKojyo1,   m_txtKojyoNM2,  m_txtKojyo2,
                                m_cmdWrite,   m_cmdDelete,   m_cmdPrint,    m_cmdCancel};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The user's own edits recalculate; the chain's own writes into these fields do not.
    for (NumberField* f : {m_txtQyoSogaku, m_txtKoyoHoken, m_txtSyotoku})
        connect(f, &NumberField::valueEdited, this, &inpSyoyo::calc_syoyo);
    for (NumberField* f : {m_txtKojyo1, m_txtKojyo2})
        connect(f, &NumberField::left, this, [this] {
            if (!m_closing)
                calc_syoyo();
        });
    connect(m_txtYear, &TextField::left, this, &inpSyoyo::txtYear_LostFocus);
    connect(m_txtMonth, &TextField::left, this, &inpSyoyo::txtMonth_LostFocus);
    connect(m_cmbJyugyoin, &QComboBox::activated, this, &inpSyoyo::loadWhenKeyChanged);

    connect(m_cmdWrite, &QPushButton::clicked, this, &inpSyoyo::cmdWrite_Click);
    connect(m_cmdDelete, &QPushButton::clicked, this, &inpSyoyo::cmdDelete_Click);
    connect(m_cmdPrint, &QPushButton::clicked, this, &inpSyoyo::cmdPrint_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &inpSyoyo::cmdCancel_Click);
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
    set_jyugyoin_combo();
    clear_data(0);
    get_syakaihokenritu();
    // The first employee is brought up only now, on a cleared screen and with the company's
    // rates read, so that what shows is that employee's statement with its own kind, dependants
    // and premiums.
    loadStatement();
    m_cmbJyugyoin->setFocus();
}

QString inpSyoyo::employeeCode() const
{
    return m_cmbJyugyoin->currentText().left(5);
}

QString inpSyoyo::payMonth() const
{
    return m_txtYear->text() + m_txtMonth->text();
}

QString inpSyoyo::shownKey() const
{
    return payMonth() + QLatin1Char('\t') + employeeCode();
}

void inpSyoyo::set_jyugyoin_combo()
{
    m_cmbJyugyoin->clear();
    QList<salary::SalaryRepository::EmployeeEntry> entries;
    BonusRepository::set_jyugyoin_combo(common::shared().CurrentCid, entries);
    for (const auto& e : entries)
        m_cmbJyugyoin->addItem(e.code + QLatin1Char(' ') + e.name.trimmed());
    selectFirstEmployee();
}

void inpSyoyo::selectFirstEmployee()
{
    m_cmbJyugyoin->setCurrentIndex(m_cmbJyugyoin->count() > 0 ? 0 : -1);
}

void inpSyoyo::clear_data(int flag)
{
    if (flag == 0) {
        const QDate today = QDate::currentDate();
        m_txtYear->setText(QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0')));
        m_txtMonth->setText(QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')));
        m_jgiKbn.clear();
        m_famiNum = 0;
        m_kehoKbn = QStringLiteral("0");
    }
    for (platform::NumberField* f : {m_txtQyoSogaku, m_txtHealth, m_txtNenkin, m_txtKoyoHoken, m_txtSyakaiKei,
                                     m_txtSasiQyoKojo, m_txtSyotoku, m_txtKojoKei, m_txtSasiSiq, m_txtKojyo1,
                                     m_txtKojyo2})
        f->setValue(0);
    m_txtKojyoNM1->setText(salary::defaultDeductionCaption(1));
    m_txtKojyoNM2->setText(salary::defaultDeductionCaption(2));
}

void inpSyoyo::get_syakaihokenritu()
{
    BonusRepository::get_syakaihokenritu(common::shared().CurrentCid, m_rates);
}

void inpSyoyo::loadStatement()
{
    ++m_loadCount;
    m_loadFailed = false;
    m_loadedKey = shownKey();
    if (!read_meisai_data())
        read_data();
}

void inpSyoyo::loadWhenKeyChanged()
{
    // Only another key replaces what is on screen (or a retry after a failed load): passing
    // through the key fields keeps the amounts typed so far.
    if (shownKey() != m_loadedKey || m_loadFailed)
        loadStatement();
}

bool inpSyoyo::read_meisai_data()
{
    clear_data(1);
    std::optional<BonusStatement> stored;
    if (!BonusRepository::read_meisai_data(common::shared().CurrentCid, payMonth(), employeeCode(), stored)) {
        m_loadFailed = true;
        return false;
    }
    if (!stored)
        return false;
    m_jgiKbn = stored->employeeKind;
    m_txtQyoSogaku->setValue(stored->total);
    m_txtHealth->setValue(stored->health);
    m_txtNenkin->setValue(stored->pension);
    m_txtKoyoHoken->setValue(stored->employmentInsurance);
    m_txtSyotoku->setValue(stored->incomeTax);
    m_txtKojyo1->setValue(stored->deductions[0].amount);
    m_txtKojyo2->setValue(stored->deductions[1].amount);
    m_txtKojyoNM1->setText(stored->deductions[0].name);
    m_txtKojyoNM2->setText(stored->deductions[1].name);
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
    if (!BonusRepository::read_data(common::shared().CurrentCid, employeeCode(), defaults)) {
        m_loadFailed = true;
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

void inpSyoyo::set_input_mode()
{
    const QString& cid = common::shared().CurrentCid;
    const QString code = employeeCode();
    setComputed(m_txtKoyoHoken, salary::SalaryRepository::GetKoyohokenSw(cid, code) == QStringLiteral("1"),
                kEmploymentInsurance);
    setComputed(m_txtSyotoku, salary::SalaryRepository::GetTaxKubun(cid, code) == QStringLiteral("1"), kIncomeTax);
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
    in.total = m_txtQyoSogaku->value();
    in.health = m_txtHealth->value();
    in.pension = m_txtNenkin->value();
    in.employmentInsurance = m_txtKoyoHoken->value();
    in.incomeTax = m_txtSyotoku->value();
    in.otherDeductions = {m_txtKojyo1->value(), m_txtKojyo2->value()};
    in.premiumsComputed = m_hokenCalc;
    in.careInsurance = m_kehoKbn;
    in.rates = m_rates;
    in.employmentInsuranceSwitch = salary::SalaryRepository::GetKoyohokenSw(cid, code);
    if (in.employmentInsuranceSwitch == QStringLiteral("1"))
        in.employmentInsuranceRate = salary::SalaryRepository::get_koyohokenritu(cid);
    in.incomeTaxSwitch = salary::SalaryRepository::GetTaxKubun(cid, code);
    in.dependants = m_famiNum;
    in.payMonth = payMonth();
    if (in.incomeTaxSwitch == QStringLiteral("1"))
        in.previousMonthAmount = BonusRepository::get_zengetu_kyuyo(
            cid, previousPayMonth(m_txtYear->text(), m_txtMonth->text()), code);

    const BonusResult r = bonus::calc_syoyo(in);
    if (r.steps >= 2) {
        showAmount(m_txtHealth, r.health);
        showAmount(m_txtNenkin, r.pension);
    }
    if (r.steps >= 3)
        showAmount(m_txtKoyoHoken, r.employmentInsurance);
    if (r.steps >= 5) {
        showAmount(m_txtSyakaiKei, r.socialInsurance);
        showAmount(m_txtSasiQyoKojo, r.afterInsurance);
    }
    if (r.steps >= 6)
        showAmount(m_txtSyotoku, r.incomeTax);
    if (r.steps >= 7)
        showAmount(m_txtKojoKei, r.deductionsTotal);
    if (r.steps >= 8)
        showAmount(m_txtSasiSiq, r.netPay);
}

void inpSyoyo::txtYear_LostFocus()
{
    if (m_closing || m_txtYear->text().isEmpty())
        return;
    bool ok = false;
    const int year = m_txtYear->text().trimmed().toInt(&ok);
    if (ok)
        m_txtYear->setText(QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')));
    loadWhenKeyChanged();
}

void inpSyoyo::txtMonth_LostFocus()
{
    if (m_closing)
        return;
    m_txtMonth->setText(common::NormalizeMonth(m_txtMonth->text()));
    loadWhenKeyChanged();
}

bool inpSyoyo::settleFocusedField()
{
    const int loads = m_loadCount;
    QWidget* focus = focusWidget();
    if (focus == m_txtYear)
        txtYear_LostFocus();
    else if (focus == m_txtMonth)
        txtMonth_LostFocus();
    else if (focus == m_txtKojyo1 || focus == m_txtKojyo2)
        calc_syoyo();
    return m_loadCount != loads;
}

bool inpSyoyo::check_input(const QString& buttonName)
{
    bool ok = true;
    if (m_txtYear->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("支給年を入力した後、「") + buttonName + QStringLiteral("」ボタンを押して下さい。"));
        m_txtYear->setFocus();
        ok = false;
    }
    if (m_txtMonth->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("支給月を入力した後、「") + buttonName + QStringLiteral("」ボタンを押して下さい。"));
        m_txtMonth->setFocus();
        ok = false;
    }
    if (employeeCode().trimmed().isEmpty()) {
        refuse(QStringLiteral("従業員を決めた後、「") + buttonName + QStringLiteral("」ボタンを押して下さい。"));
        m_cmbJyugyoin->setFocus();
        ok = false;
    }
    return ok;
}

BonusStatement inpSyoyo::gatherStatement() const
{
    BonusStatement s;
    s.cid = common::shared().CurrentCid;
    s.payMonth = payMonth();
    s.employeeCode = employeeCode();
    s.employeeKind = m_jgiKbn;
    s.total = m_txtQyoSogaku->value();
    s.health = m_txtHealth->value();
    s.pension = m_txtNenkin->value();
    s.employmentInsurance = m_txtKoyoHoken->value();
    s.incomeTax = m_txtSyotoku->value();
    s.deductions[0] = {m_txtKojyoNM1->text(), m_txtKojyo1->value()};
    s.deductions[1] = {m_txtKojyoNM2->text(), m_txtKojyo2->value()};
    s.dependants = m_famiNum;
    s.careInsurance = m_kehoKbn;
    return s;
}

void inpSyoyo::cmdWrite_Click()
{
    if (!check_input(QStringLiteral("登録")))
        return;
    if (m_loadFailed) {
        refuse(kLoadFailed);
        m_cmbJyugyoin->setFocus();
        return;
    }
    m_cmdWrite->setEnabled(false);
    bool saved = false;
    {
        platform::WaitCursor wait;
        saved = BonusRepository::save(gatherStatement(), kPlace);
    }
    m_cmdWrite->setEnabled(true);
    if (saved)
        m_cmbJyugyoin->setFocus();
}

bool inpSyoyo::delete_data()
{
    return BonusRepository::delete_data(common::shared().CurrentCid, payMonth(), employeeCode());
}

void inpSyoyo::cmdDelete_Click()
{
    if (!check_input(QStringLiteral("削除")))
        return;
    if (platform::showMessage(QStringLiteral("選択されたデータを削除してもよろしいですか？"), QStringLiteral("確認"),
                              platform::MsgIcon::Exclamation, platform::MsgButtons::YesNo)
        != platform::MsgAnswer::Yes)
        return;
    delete_data();
    clear_data(0);
    selectFirstEmployee();
    // The screen now shows the first employee of the current month, as at opening.
    loadStatement();
    m_cmbJyugyoin->setFocus();
}

void inpSyoyo::cmdPrint_Click()
{
    if (!check_input(QStringLiteral("印刷")))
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
        refuse(QStringLiteral("プリンターを正しく設定した後、印刷ボタンを押して下さい(cmdPrint_Click)。"));
        common::logState().CurrentStep = QStringLiteral("1");
        common::LogError(failure->number, failure->description, QStringLiteral("InpSyoyo.cmdPrint_Click"));
        return;
    }
    m_cmbJyugyoin->setFocus();
}

BonusSlip inpSyoyo::slipOnScreen() const
{
    return {m_txtYear->text(),           m_txtMonth->text(),      m_cmbJyugyoin->currentText(),
            m_txtQyoSogaku->value(),     m_txtHealth->value(),    m_txtNenkin->value(),
            m_txtKoyoHoken->value(),     m_txtSyotoku->value(),   m_txtKojyoNM1->text(),
            m_txtKojyoNM2->text(),       m_txtKojyo1->value(),    m_txtKojyo2->value(),
            m_txtKojoKei->value(),       m_txtSasiSiq->value(),   common::shared().CompanyName};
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
    case 1: button = m_cmdWrite; break;
    case 3: button = m_cmdDelete; break;
    case 5: button = m_cmdPrint; break;
    case 6: cmdCancel_Click(); return true;
    default: return false;
    }
    if (!button->isEnabled())
        return true;
    // The field with the focus is left first; when that brought up another statement, the key
    // has done its work.
    if (settleFocusedField())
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
