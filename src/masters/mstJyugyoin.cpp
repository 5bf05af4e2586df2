#include "mstJyugyoin.h"

#include "EmployeeRepository.h"
#include "ReadingCollector.h"
#include "WindowSize.h"
#include "mstJyugyoinLists.h"

#include "common/Conversions.h"
#include "common/SharedState.h"
#include "platform/FormBase.h"
#include "platform/MessageBox.h"
#include "platform/NumberField.h"
#include "platform/TextField.h"
#include "platform/WindowRegistry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace masters {
namespace {

using employee_lists::fillCodeList;
using employee_lists::itemByCode;
using employee_lists::listCode;
using employee_lists::setListText;

const QString kCaption = QStringLiteral("従業員マスタ保守");
const SavePlaces kSavePlaces{QStringLiteral("mstJyugyoin.cmdWrite_Click"), QStringLiteral("mstJyugyoin.delete_data")};
const SavePlaces kDeletePlaces{QStringLiteral("mstJyugyoin.cmdDelete_Click"), QStringLiteral("mstJyugyoin.delete_data")};

// A code list that could not be read in full: an employee's code beyond the rows read would
// show, and be stored, as no code at all.
common::UnreadValue unreadCodeList(const QString& master)
{
    return {master, QString(), common::mendIn(master)};
}

const QString kCompanySource = QStringLiteral("会社情報");
// The caption of KIJYUNTIME on the company screen.
const QString kStandardHoursItem = QStringLiteral("月間基準労働時間数");

} // namespace

mstJyugyoin::mstJyugyoin(QWidget* parent)
    : FormBase(parent)
    , m_unreadAmounts(m_ui, m_readState)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    m_ui.setupUi(this);
    connectControls();
    fixWindowSize(this);
}

mstJyugyoin::~mstJyugyoin() = default;

void mstJyugyoin::connectControls()
{
    using platform::NumberField;
    using platform::TextField;

    // The register print screen comes with the employee register; until then the button rests.
    m_ui.cmdPrint->setEnabled(platform::isWindowRegistered(QStringLiteral("prtJyugyoin")));

    // Every change of a text or amount field marks the record changed, except the code, the
    // officer pay and the personal number.
    for (TextField* t : {m_ui.txtName, m_ui.txtKana, m_ui.txtsYear, m_ui.txtsMonth, m_ui.txtsDay, m_ui.txtTel,
                         m_ui.txtYubin, m_ui.txtAdd1, m_ui.txtAdd2, m_ui.txtSyokumu, m_ui.txtYear, m_ui.txtMonth,
                         m_ui.txtDay, m_ui.txtTYear, m_ui.txtTMonth, m_ui.txtTDay})
        connect(t, &QLineEdit::textChanged, this, &mstJyugyoin::markChanged);
    for (NumberField* n : {m_ui.txtKihonQ, m_ui.txtTukin, m_ui.txtFood, m_ui.txtHome, m_ui.txtFamily, m_ui.txtFuyoman,
                           m_ui.txtTimeMoney, m_ui.txtHealth, m_ui.txtNenkin, m_ui.txtSiminTax})
        connect(n, &NumberField::valueChanged, this, &mstJyugyoin::markChanged);
    m_unreadAmounts.connectFields();

    m_nameReading = new ReadingCollector(m_ui.txtName, m_ui.txtKana, this);

    connect(m_ui.txtCode, &TextField::left, this, &mstJyugyoin::txtCode_LostFocus);
    for (TextField* y : {m_ui.txtsYear, m_ui.txtYear, m_ui.txtTYear})
        connect(y, &TextField::left, this, [this, y] { yearLeft(y); });
    for (TextField* m : {m_ui.txtsMonth, m_ui.txtMonth, m_ui.txtTMonth})
        connect(m, &TextField::left, this, [this, m] { monthLeft(m); });
    connect(m_ui.txtDay, &TextField::left, this, [this] { dayLeft(m_ui.txtYear, m_ui.txtMonth, m_ui.txtDay); });
    connect(m_ui.txtTDay, &TextField::left, this, [this] { dayLeft(m_ui.txtTYear, m_ui.txtTMonth, m_ui.txtTDay); });
    connect(m_ui.txtsDay, &TextField::left, this, &mstJyugyoin::birthDayLeft);
    connect(m_ui.txtKihonQ, &NumberField::left, this, &mstJyugyoin::calculate_timemoney);
    connect(m_ui.txtFood, &NumberField::left, this, &mstJyugyoin::calculate_timemoney);
    connect(m_ui.cmbFukaq, &QComboBox::activated, this, &mstJyugyoin::calculate_timemoney);
    connect(m_ui.cmbKubun, &QComboBox::activated, this, &mstJyugyoin::kubunClicked);
    // A wage the user types is theirs to store, whatever the calculation could not give.
    connect(m_ui.txtTimeMoney, &NumberField::valueEdited, this, [this] { m_wageTooLarge = false; });
    // The field stands empty only while it shows that no wage could be computed; a wage the user
    // empties reads 0 and shows it once the field is left, as every amount field does.
    m_ui.txtTimeMoney->setAllowEmpty(true);
    connect(m_ui.txtTimeMoney, &NumberField::left, this, [this] {
        if (!m_wageTooLarge && m_ui.txtTimeMoney->isEmptyValue()
            && !m_unreadAmounts.isUnread(m_ui.txtTimeMoney))
            m_ui.txtTimeMoney->setValue(0);
    });

    connect(m_ui.cmdWrite, &QPushButton::clicked, this, &mstJyugyoin::cmdWrite_Click);
    connect(m_ui.cmdDelete, &QPushButton::clicked, this, &mstJyugyoin::cmdDelete_Click);
    connect(m_ui.cmdCancel, &QPushButton::clicked, this, &mstJyugyoin::cmdCancel_Click);
    connect(m_ui.cmdTeate, &QPushButton::clicked, this, &mstJyugyoin::cmdTeate_Click);
    connect(m_ui.cmdKojyo, &QPushButton::clicked, this, &mstJyugyoin::cmdKojyo_Click);
    connect(m_ui.cmdPrint, &QPushButton::clicked, this, [this] {
        if (platform::showWindow(QStringLiteral("prtJyugyoin")))
            hide();
    });
}

void mstJyugyoin::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    if (m_loadRun)
        return;
    m_loadRun = true;
    Form_Load();
}

void mstJyugyoin::Form_Load()
{
    centreOnScreen(kCentreAllowance);
    setCaptionWithCompany(kCaption, common::shared().CompanyName);
    m_listsUnread.clear();
    set_sikaku_combo();
    set_fukakyu_combo();
    clear_data(false);
    m_ui.txtCode->setFocus();
}

QString mstJyugyoin::codeText() const
{
    return m_ui.txtCode->text();
}

QString mstJyugyoin::nameText() const
{
    return m_ui.txtName->text();
}

void mstJyugyoin::markChanged()
{
    m_dataChanged = true;
}

void mstJyugyoin::txtCode_LostFocus()
{
    if (m_closing)
        return;
    if (!m_ui.txtCode->text().trimmed().isEmpty())
        m_ui.txtCode->setText(normalizeEmployeeCode(m_ui.txtCode->text()));
    if (m_ui.txtCode->text() != m_loadedCode)
        read_data();
}

void mstJyugyoin::yearLeft(platform::TextField* year)
{
    year->setText(normalizeYearText(year->text()));
}

void mstJyugyoin::monthLeft(platform::TextField* month)
{
    month->setText(common::NormalizeMonth(month->text()));
}

void mstJyugyoin::dayLeft(platform::TextField* year, platform::TextField* month, platform::TextField* day)
{
    if (!day->text().isEmpty())
        day->setText(common::ClampDay(year->text(), month->text(), day->text()));
}

void mstJyugyoin::birthDayLeft()
{
    if (m_ui.txtsDay->text().trimmed().isEmpty()) {
        m_ui.lblNenrei->setText(QStringLiteral("日"));
        return;
    }
    m_ui.txtsDay->setText(common::ClampDay(m_ui.txtsYear->text(), m_ui.txtsMonth->text(), m_ui.txtsDay->text()));
    m_ui.lblNenrei->setText(ageLabelText({m_ui.txtsYear->text(), m_ui.txtsMonth->text(), m_ui.txtsDay->text()},
                                      QDate::currentDate()));
}

void mstJyugyoin::kubunClicked()
{
    // Officer pay that could not be read stays open to be typed, whatever the kind.
    m_ui.txtYHosyu->setEnabled(listCode(m_ui.cmbKubun) == QStringLiteral("0")
                               || m_unreadAmounts.isUnread(m_ui.txtYHosyu));
}

void mstJyugyoin::settleFocusedField()
{
    QWidget* focus = focusWidget();
    if (focus == m_ui.txtsYear || focus == m_ui.txtYear || focus == m_ui.txtTYear) {
        yearLeft(static_cast<platform::TextField*>(focus));
    } else if (focus == m_ui.txtsMonth || focus == m_ui.txtMonth || focus == m_ui.txtTMonth) {
        monthLeft(static_cast<platform::TextField*>(focus));
    } else if (focus == m_ui.txtDay) {
        dayLeft(m_ui.txtYear, m_ui.txtMonth, m_ui.txtDay);
    } else if (focus == m_ui.txtTDay) {
        dayLeft(m_ui.txtTYear, m_ui.txtTMonth, m_ui.txtTDay);
    } else if (focus == m_ui.txtsDay) {
        birthDayLeft();
    } else if (focus == m_ui.txtKihonQ || focus == m_ui.txtFood) {
        calculate_timemoney();
    }
}

bool mstJyugyoin::settleFocusedFieldKeepsRecord()
{
    settleFocusedField();
    const QString code = normalizeEmployeeCode(m_ui.txtCode->text());
    // A read that failed has been reported; it is tried again only when the field is left.
    if (code == m_loadedCode || code == m_failedReadCode)
        return true;
    // A code typed without leaving its field is loaded as leaving would load it; that changes
    // the record shown, so the key does nothing more.
    txtCode_LostFocus();
    return false;
}

bool mstJyugyoin::mayReplaceStoredRecord()
{
    const QString code = m_ui.txtCode->text();
    if (code == m_loadedCode)
        return true;
    const std::optional<bool> stored =
        EmployeeRepository::exists(common::shared().CurrentCid, code, QStringLiteral("mstJyugyoin.cmdWrite_Click"));
    if (!stored)
        return false;
    if (!*stored)
        return true;
    return platform::showMessage(
               QStringLiteral("従業員番号[ ") + code + QStringLiteral(" ]は登録済みです。置き換えてもよろしいですか？"),
               QStringLiteral("確認"), platform::MsgIcon::Exclamation, platform::MsgButtons::YesNo,
               platform::MsgAnswer::No)
        == platform::MsgAnswer::Yes;
}

void mstJyugyoin::clear_data(bool keepCode)
{
    if (!keepCode) {
        m_ui.txtCode->setText(QString());
        m_loadedCode.clear();
        m_failedReadCode.clear();
    }
    // The screen shows a record afresh: only the code lists it opened with may stand unread.
    m_readState.reset();
    for (const common::UnreadValue& v : m_listsUnread)
        m_readState.markUnread(v);
    m_unreadAmounts.clear();
    for (platform::TextField* t :
         {m_ui.txtName, m_ui.txtKana, m_ui.txtTel, m_ui.txtYubin, m_ui.txtAdd1, m_ui.txtAdd2, m_ui.txtSyokumu,
          m_ui.txtMyNumber, m_ui.txtsYear, m_ui.txtsMonth, m_ui.txtsDay, m_ui.txtYear, m_ui.txtMonth, m_ui.txtDay,
          m_ui.txtTYear, m_ui.txtTMonth, m_ui.txtTDay})
        t->setText(QString());
    m_ui.lblNenrei->setText(QStringLiteral("日"));
    m_ui.cmbSeibetu->setCurrentIndex(0);
    m_ui.cmbKubun->setCurrentIndex(1);
    m_ui.cmbSikaku->setCurrentIndex(m_ui.cmbSikaku->count() > 0 ? 0 : -1);
    if (m_ui.cmbSikaku->count() == 0)
        m_ui.cmbSikaku->setEditText(QString());
    m_ui.cmbFukaq->setCurrentIndex(m_ui.cmbFukaq->count() > 0 ? 0 : -1);
    if (m_ui.cmbFukaq->count() == 0)
        m_ui.cmbFukaq->setEditText(QString());
    for (platform::NumberField* n :
         {m_ui.txtKihonQ, m_ui.txtYHosyu, m_ui.txtFood, m_ui.txtTukin, m_ui.txtHome, m_ui.txtFamily, m_ui.txtFuyoman,
          m_ui.txtTimeMoney, m_ui.txtHealth, m_ui.txtNenkin, m_ui.txtSiminTax})
        n->setValue(0);
    for (QCheckBox* c : {m_ui.chkFamily1, m_ui.chkFamily2, m_ui.chkFamily3, m_ui.chkGaijin, m_ui.chkKaigoHoken})
        c->setChecked(false);
    m_ui.chkKoyohoken->setChecked(true);
    m_ui.chkTax->setChecked(true);
    // Officer pay is open for officers only, from the start as after a click on the kind.
    kubunClicked();
    m_dataChanged = false;
    m_wageTooLarge = false;
}

void mstJyugyoin::read_data()
{
    clear_data(true);
    const QString code = m_ui.txtCode->text();
    m_unreadAmounts.setEmployee(code);
    std::optional<EmployeeRecord> record;
    QStringList unreadable;
    if (!EmployeeRepository::load(common::shared().CurrentCid, code, record, unreadable,
                                  QStringLiteral("mstJyugyoin.read_data"))) {
        m_failedReadCode = code;
        // Nothing of the employee was read: the screen holds nothing that may be stored over it.
        m_readState.markUnread({m_unreadAmounts.source(), QString(), common::kMendByReopening});
        return;
    }
    m_failedReadCode.clear();
    QString notice;
    if (record) {
        fillRecord(*record);
        notice = m_unreadAmounts.showEmpty(unreadable);
        // Officer pay that could not be read is open to be typed.
        kubunClicked();
    }
    // Found or not, the screen now holds this code: a save can only replace the record shown,
    // and coming back to an earlier code loads it again.
    m_loadedCode = m_ui.txtCode->text();
    m_dataChanged = false;
    if (!notice.isEmpty())
        common::ShowRefusal(notice);
}

void mstJyugyoin::forgetUnread(const QString& source)
{
    const QList<common::UnreadValue> unread = m_readState.unread();
    for (const common::UnreadValue& v : unread) {
        if (v.source == source)
            m_readState.markMended(v.source, v.item);
    }
}

void mstJyugyoin::fillRecord(const EmployeeRecord& r)
{
    m_ui.txtCode->setText(r.code);
    m_ui.txtName->setText(r.name);
    m_ui.txtKana->setText(r.kana);
    m_ui.txtYubin->setText(r.zip);
    m_ui.txtAdd1->setText(r.address1);
    m_ui.txtAdd2->setText(r.address2);
    m_ui.txtTel->setText(r.tel);
    m_ui.txtSyokumu->setText(r.duties);
    m_ui.txtMyNumber->setText(r.myNumber);
    setListText(m_ui.cmbSeibetu, r.sex);
    setListText(m_ui.cmbKubun, get_kubun_item(r.kind));
    setListText(m_ui.cmbSikaku, get_sikaku_item(r.qualificationCode));
    setListText(m_ui.cmbFukaq, get_fukakyu_item(r.extraPayCode));
    m_ui.txtYear->setText(r.joined.year);
    m_ui.txtMonth->setText(r.joined.month);
    m_ui.txtDay->setText(r.joined.day);
    m_ui.txtTYear->setText(r.left.year);
    m_ui.txtTMonth->setText(r.left.month);
    m_ui.txtTDay->setText(r.left.day);
    m_ui.txtsYear->setText(r.birthday.year);
    m_ui.txtsMonth->setText(r.birthday.month);
    m_ui.txtsDay->setText(r.birthday.day);
    birthDayLeft();
    m_ui.txtKihonQ->setValue(r.basicPay);
    m_ui.txtYHosyu->setValue(r.officerPay);
    m_ui.txtFood->setValue(r.mealAllowance);
    m_ui.txtTukin->setValue(r.commuting);
    m_ui.txtHome->setValue(r.housing);
    m_ui.txtHealth->setValue(r.health);
    m_ui.txtNenkin->setValue(r.pension);
    m_ui.txtSiminTax->setValue(r.residentTax);
    m_ui.txtFuyoman->setValue(r.dependants);
    m_ui.txtFamily->setValue(r.familyAllowance);
    m_ui.txtTimeMoney->setValue(r.hourlyWage);
    m_ui.chkFamily1->setChecked(r.spouse);
    m_ui.chkFamily2->setChecked(r.child1);
    m_ui.chkFamily3->setChecked(r.child2);
    m_ui.chkGaijin->setChecked(r.foreigner);
    m_ui.chkKaigoHoken->setChecked(r.careInsured);
    m_ui.chkKoyohoken->setChecked(r.employmentInsuranceCalculated);
    m_ui.chkTax->setChecked(r.incomeTaxCalculated);
    kubunClicked();
}

EmployeeRecord mstJyugyoin::gatherRecord() const
{
    EmployeeRecord r;
    r.code = m_ui.txtCode->text();
    r.name = m_ui.txtName->text();
    r.kana = m_ui.txtKana->text();
    r.sex = m_ui.cmbSeibetu->currentText();
    r.birthday = {m_ui.txtsYear->text(), m_ui.txtsMonth->text(), m_ui.txtsDay->text()};
    r.zip = m_ui.txtYubin->text();
    r.address1 = m_ui.txtAdd1->text();
    r.address2 = m_ui.txtAdd2->text();
    r.tel = m_ui.txtTel->text();
    r.kind = listCode(m_ui.cmbKubun);
    r.duties = m_ui.txtSyokumu->text();
    r.joined = {m_ui.txtYear->text(), m_ui.txtMonth->text(), m_ui.txtDay->text()};
    r.left = {m_ui.txtTYear->text(), m_ui.txtTMonth->text(), m_ui.txtTDay->text()};
    r.basicPay = m_ui.txtKihonQ->value();
    r.officerPay = m_ui.txtYHosyu->value();
    r.mealAllowance = m_ui.txtFood->value();
    r.commuting = m_ui.txtTukin->value();
    r.qualificationCode = listCode(m_ui.cmbSikaku);
    r.housing = m_ui.txtHome->value();
    r.familyAllowance = m_ui.txtFamily->value();
    r.extraPayCode = listCode(m_ui.cmbFukaq);
    r.health = m_ui.txtHealth->value();
    r.pension = m_ui.txtNenkin->value();
    r.residentTax = m_ui.txtSiminTax->value();
    r.hourlyWage = m_ui.txtTimeMoney->value();
    r.dependants = m_ui.txtFuyoman->value();
    r.spouse = m_ui.chkFamily1->isChecked();
    r.child1 = m_ui.chkFamily2->isChecked();
    r.child2 = m_ui.chkFamily3->isChecked();
    r.foreigner = m_ui.chkGaijin->isChecked();
    r.careInsured = m_ui.chkKaigoHoken->isChecked();
    r.employmentInsuranceCalculated = m_ui.chkKoyohoken->isChecked();
    r.incomeTaxCalculated = m_ui.chkTax->isChecked();
    r.myNumber = m_ui.txtMyNumber->text();
    return r;
}

void mstJyugyoin::set_sikaku_combo()
{
    if (!fillCodeList(m_ui.cmbSikaku, CodeListKind::Qualification, QStringLiteral("mstJyugyoin.set_sikaku_combo")))
        m_listsUnread.append(unreadCodeList(QStringLiteral("資格マスタ")));
}

void mstJyugyoin::set_fukakyu_combo()
{
    if (!fillCodeList(m_ui.cmbFukaq, CodeListKind::ExtraPay, QStringLiteral("mstJyugyoin.set_fukakyu_combo")))
        m_listsUnread.append(unreadCodeList(QStringLiteral("付加給マスタ")));
}

QString mstJyugyoin::get_sikaku_item(const QString& code) const
{
    return itemByCode(m_ui.cmbSikaku, code);
}

QString mstJyugyoin::get_kubun_item(const QString& code) const
{
    return itemByCode(m_ui.cmbKubun, code);
}

QString mstJyugyoin::get_fukakyu_item(const QString& code) const
{
    return itemByCode(m_ui.cmbFukaq, code);
}

std::optional<qint64> mstJyugyoin::get_sonota_teate()
{
    const QString source = QStringLiteral("その他手当（") + m_ui.txtCode->text() + QStringLiteral("）");
    forgetUnread(source);
    qint64 total = 0;
    int unreadLine = 0;
    if (EmployeeRepository::flaggedOtherAllowances(common::shared().CurrentCid, m_ui.txtCode->text(), total, unreadLine,
                                                   QStringLiteral("mstJyugyoin.get_sonota_teate")))
        return total;
    if (unreadLine > 0)
        m_readState.markUnread({source, common::rowAmountItem(unreadLine),
                                QStringLiteral("その他手当設定で入力し直してから、登録して下さい。")});
    else
        m_readState.markUnread({source, QString(), common::kMendByReopening});
    return std::nullopt;
}

std::optional<double> mstJyugyoin::get_month_time()
{
    m_readState.markMended(kCompanySource, kStandardHoursItem);
    double hours = 0;
    if (EmployeeRepository::standardMonthlyHours(common::shared().CurrentCid, hours,
                                                 QStringLiteral("mstJyugyoin.get_month_time")))
        return hours;
    m_readState.markUnread({kCompanySource, kStandardHoursItem, common::kMendInCompanyInformation});
    return std::nullopt;
}

void mstJyugyoin::calculate_timemoney()
{
    // Closing the window moves the focus out of the pay fields; that is no edit to calculate.
    if (m_closing)
        return;
    // A wage is worked out only from what was read or typed: a part shown empty because it could
    // not be read, or a read of the database that fails, leaves the wage shown as it is.
    if (m_unreadAmounts.isUnread(m_ui.txtKihonQ) || m_unreadAmounts.isUnread(m_ui.txtFood))
        return;
    HourlyWageBase base;
    base.basicPay = toWholeYen(m_ui.txtKihonQ->value());
    base.mealAllowance = toWholeYen(m_ui.txtFood->value());
    base.extraPay = amountAfterYenSign(m_ui.cmbFukaq->currentText());
    const std::optional<qint64> other = get_sonota_teate();
    const std::optional<double> hours = get_month_time();
    if (!other || !hours)
        return;
    base.otherAllowances = *other;
    const HourlyWageResult result = hourlyWage(base, *hours);
    ++m_wageCalculations;
    m_wageTooLarge = result.outcome == HourlyWageResult::Outcome::TooLarge;
    switch (result.outcome) {
    case HourlyWageResult::Outcome::Wage:
        m_ui.txtTimeMoney->setValue(static_cast<double>(result.wage));
        // Worked out from what was read, it stands for a stored wage that could not be read.
        m_unreadAmounts.filled(m_ui.txtTimeMoney);
        break;
    case HourlyWageResult::Outcome::NoHours:
        break;
    case HourlyWageResult::Outcome::TooLarge:
        // The field shows no wage: the one shown before would pass for the result. The save
        // waits until a later calculation is not too large or the user types the wage.
        m_ui.txtTimeMoney->clearValue();
        common::ShowRefusal(common::kCannotCalculate);
        break;
    }
}

void mstJyugyoin::cmdWrite_Click()
{
    if (m_ui.txtCode->text().trimmed().isEmpty()) {
        platform::showMessage(QStringLiteral("従業員番号を入力してください。"), common::kProductName,
                              platform::MsgIcon::Exclamation);
        m_ui.txtCode->setFocus();
        return;
    }
    // F1 saves without leaving the code field: the code is not loaded, and what the screen shows
    // is stored under the code as leaving would normalise it. Only when that code belongs to a
    // stored employee other than the one the screen loaded is the user asked first.
    const int runs = m_wageCalculations;
    settleFocusedField();
    // A wage too large for its field is stored neither cut to the field's limit nor as it stood
    // before the calculation.
    if (m_wageTooLarge) {
        // The recalculation of the field just left has said so already.
        if (runs == m_wageCalculations)
            common::ShowRefusal(common::kCannotCalculate);
        return;
    }
    // Nothing is stored over the employee from a screen that did not read it in full.
    if (!m_readState.readInFull()) {
        common::ShowRefusal(m_readState.refusalToStore());
        return;
    }
    m_ui.txtCode->setText(normalizeEmployeeCode(m_ui.txtCode->text()));
    if (!mayReplaceStoredRecord())
        return;
    if (!EmployeeRepository::save(common::shared().CurrentCid, gatherRecord(), kSavePlaces))
        return;
    clear_data(false);
    m_ui.txtCode->setFocus();
}

void mstJyugyoin::cmdDelete_Click()
{
    if (m_ui.txtCode->text().trimmed().isEmpty()) {
        platform::showMessage(QStringLiteral("従業員番号を入力した後、削除ボタンを押して下さい。"), common::kProductName,
                              platform::MsgIcon::Exclamation);
        m_ui.txtCode->setFocus();
        return;
    }
    // The question is asked over the record that will go: a code typed without leaving its
    // field is loaded first, and then the key does nothing more.
    if (!settleFocusedFieldKeepsRecord())
        return;
    if (platform::showMessage(QStringLiteral("選択されたデータを削除してもよろしいですか？"), QStringLiteral("確認"),
                              platform::MsgIcon::Exclamation, platform::MsgButtons::YesNo)
        != platform::MsgAnswer::Yes)
        return;
    m_ui.txtCode->setText(normalizeEmployeeCode(m_ui.txtCode->text()));
    if (!EmployeeRepository::remove(common::shared().CurrentCid, m_ui.txtCode->text(), kDeletePlaces))
        return;
    clear_data(false);
    m_ui.txtCode->setFocus();
}

void mstJyugyoin::cmdCancel_Click()
{
    if (m_dataChanged) {
        if (platform::showMessage(QStringLiteral("データが変更されましたが、終了しても宜しいですか？"), common::kProductName,
                                  platform::MsgIcon::Exclamation, platform::MsgButtons::OkCancel,
                                  platform::MsgAnswer::Cancel)
            != platform::MsgAnswer::Ok)
            return;
    }
    close();
}

void mstJyugyoin::openOtherWindow(const QString& windowName, const QString& refusal)
{
    if (m_ui.txtCode->text().trimmed().isEmpty()) {
        platform::showMessage(refusal, common::kProductName, platform::MsgIcon::Exclamation);
        m_ui.txtCode->setFocus();
        return;
    }
    if (platform::showWindow(windowName))
        hide();
}

void mstJyugyoin::cmdTeate_Click()
{
    openOtherWindow(QStringLiteral("mstTeate"), QStringLiteral("従業員番号を入力した後、その他手当を設定して下さい。"));
}

void mstJyugyoin::cmdKojyo_Click()
{
    openOtherWindow(QStringLiteral("mstKojyo"), QStringLiteral("従業員番号を入力した後、その他控除を設定して下さい。"));
}

bool mstJyugyoin::functionKeyPressed(int number)
{
    switch (number) {
    case 1: cmdWrite_Click(); return true;
    case 3: cmdDelete_Click(); return true;
    case 6: cmdCancel_Click(); return true;
    default: return false;
    }
}

void mstJyugyoin::closeEvent(QCloseEvent* event)
{
    m_closing = true;
    FormBase::closeEvent(event);
    platform::showWindow(QStringLiteral("SyokiSetMenu"));
}

} // namespace masters
