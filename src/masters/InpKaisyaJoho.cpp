#include "InpKaisyaJoho.h"

#include "CompanyRepository.h"
#include "CompanyRules.h"
#include "ReadingCollector.h"
#include "StorageSteps.h"
#include "WindowSize.h"

#include "common/ScreenHelpers.h"
#include "common/SharedState.h"
#include "platform/FormBase.h"
#include "platform/MessageBox.h"
#include "platform/NumberField.h"
#include "platform/TextField.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace masters {
namespace {

const QString kCaption = QStringLiteral("会社情報設定");
const QString kLimitMessage = QStringLiteral("会社情報の登録数は99個までです。これ以上は登録できません。");

struct NumberFieldDesign {
    const char* name;
    const char* caption;
    double minimum;
    double maximum;
    int decimals;
    const char* format;
    double opening;
    bool yen;
};

// The thirteen number fields in tab order (the column order of COMPANY).
const NumberFieldDesign kNumbers[13] = {
    {"txtKekohokenRitu", "健康保険料率(介護２号該当なし)", 0, 99, 3, "", 8.2, false},
    {"txtKekohokenRitu2", "健康保険料率(介護２号該当)", 0, 99, 3, "", 9.39, false},
    {"txtKonehokenRitu", "厚生年金保険料率", 0, 99, 3, "", 15.35, false},
    {"txtKoyohokenRitu", "雇用保険料率", 0, 99, 3, "", 0.004, false},
    {"txtKijyuntime", "月間基準労働時間数", -999.99, 999.99, 2, "", 0, false},
    {"txtKyujituTanka", "休日出勤単価", -999999, 999999, 0, "###,##0", 0, true},
    {"txtKinkyuTanka", "緊急呼出単価", -999999, 999999, 0, "###,##0", 0, true},
    {"txtJKGKesu_0", "時間外手当係数(法定休日以外)", -9.99, 9.99, 2, "", 1.25, false},
    {"txtJKGKesu_1", "時間外手当係数（法定休日）", -9.99, 9.99, 2, "", 1.35, false},
    {"txtJKGKesu_2", "深夜割増手当係数（法定休日以外）", -9.99, 9.99, 2, "", 1.5, false},
    {"txtJKGKesu_3", "深夜割増手当係数（法定休日）", -9.99, 9.99, 2, "", 1.6, false},
    {"txtJKGKesu_4", "月60時間超割増手当係数（平時）", -9.99, 9.99, 2, "", 1.5, false},
    {"txtJKGKesu_5", "月60時間超割増手当係数（深夜）", -9.99, 9.99, 2, "", 1.75, false},
};

QString todayText()
{
    const QDate d = QDate::currentDate();
    return registrationDateText(d.year(), d.month(), d.day());
}

// The hourglass while the company table is written.

} // namespace

InpKaisyaJoho::InpKaisyaJoho(QWidget* parent)
    : FormBase(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    buildForm();
    fixWindowSize(this);
}

InpKaisyaJoho::~InpKaisyaJoho() = default;

void InpKaisyaJoho::buildForm()
{
    using platform::CharClass;
    using platform::ImeMode;
    using platform::TextField;

    auto* root = new QVBoxLayout(this);
    m_label1 = new QLabel(QStringLiteral("会社情報設定"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    QFont headingFont = m_label1->font();
    headingFont.setPointSize(headingFont.pointSize() + 6);
    headingFont.setBold(true);
    m_label1->setFont(headingFont);
    root->addWidget(m_label1);

    auto* choice = new QHBoxLayout;
    m_optHojin = new QRadioButton(QStringLiteral("法人"), this);
    m_optHojin->setObjectName(QStringLiteral("optHojin"));
    m_optKojin = new QRadioButton(QStringLiteral("個人"), this);
    m_optKojin->setObjectName(QStringLiteral("optKojin"));
    m_optHojin->setChecked(true);
    choice->addWidget(m_optHojin);
    choice->addWidget(m_optKojin);
    choice->addStretch();
    root->addLayout(choice);

    auto* body = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    const auto text = [&](TextField*& field, const char* name, const char* label, int maxLength, CharClass cls,
                          ImeMode ime) {
        field = new TextField(QString::fromUtf8(label), cls, maxLength, ime, this);
        field->setObjectName(QString::fromLatin1(name));
        field->setLabelWidth(120);
        field->setMinimumWidth(120 + (maxLength > 20 ? 300 : 160));
        texts->addWidget(field);
        connect(field, &QLineEdit::textChanged, this, &InpKaisyaJoho::markChanged);
    };
    text(m_txtKaisyaName, "txtKaisyaName", "会社名", 60, CharClass::Any, ImeMode::On);
    text(m_txtKaisyaFurigana, "txtKaisyaFurigana", "会社フリガナ", 60, CharClass::Any, ImeMode::On);
    text(m_txtYubin, "txtYubin", "郵便番号", 8, CharClass::DigitsAndSigns, ImeMode::Disabled);
    text(m_txtTodohuken, "txtTodohuken", "都道府県", 10, CharClass::Any, ImeMode::On);
    text(m_txtJyusho1, "txtJyusho1", "住所１", 60, CharClass::Any, ImeMode::On);
    text(m_txtJyusho2, "txtJyusho2", "住所２", 60, CharClass::Any, ImeMode::On);
    text(m_txtTel, "txtTel", "電話番号", 15, CharClass::DigitsAndSigns, ImeMode::Off);
    text(m_txtFax, "txtFax", "ＦＡＸ番号", 15, CharClass::DigitsAndSigns, ImeMode::Off);
    text(m_txtHojinNum, "txtHojinNum", "法人（個人）番号", 13, CharClass::DigitsAndSigns, ImeMode::Off);
    text(m_txtDaihyoYakusyoku, "txtDaihyoYakusyoku", "代表者役職", 40, CharClass::Any, ImeMode::On);
    text(m_txtDaihyoName, "txtDaihyoName", "代表者名", 40, CharClass::Any, ImeMode::On);
    text(m_txtDaihyoFurigana, "txtDaihyoFurigana", "代表者フリガナ", 30, CharClass::Any, ImeMode::On);
    texts->addStretch();
    body->addLayout(texts, 3);

    m_frame4 = new QGroupBox(this);
    m_frame4->setObjectName(QStringLiteral("Frame4"));
    auto* numbers = new QGridLayout(m_frame4);
    for (int i = 0; i < 13; ++i) {
        const NumberFieldDesign& s = kNumbers[i];
        auto* field = new platform::NumberField(QString::fromUtf8(s.caption), s.minimum, s.maximum, s.decimals,
                                                QString::fromLatin1(s.format), m_frame4);
        field->setObjectName(QString::fromLatin1(s.name));
        field->setLabelWidth(230);
        field->setMinimumWidth(230 + 110);
        field->setValue(s.opening);
        numbers->addWidget(field, i, 0);
        if (s.yen)
            numbers->addWidget(new QLabel(QStringLiteral("円"), m_frame4), i, 1);
        connect(field, &platform::NumberField::valueChanged, this, &InpKaisyaJoho::markChanged);
        m_numbers[i] = field;
    }
    body->addWidget(m_frame4, 2);
    root->addLayout(body);

    auto* buttons = new QHBoxLayout;
    m_cmdTouroku = platform::addCommandButton(buttons, this, QStringLiteral("cmdTouroku"),
                                              QStringLiteral("[f・1] 登 録"), QStringLiteral("会社情報を登録します。"));
    m_cmdCancel = platform::addCommandButton(buttons, this, QStringLiteral("cmdCancel"),
                                             QStringLiteral("[f・2] 取 消"), QStringLiteral("会社情報設定を取り消します。"));
    m_cmdDelete = platform::addCommandButton(buttons, this, QStringLiteral("cmdDelete"),
                                             QStringLiteral("[f・3] 削 除"), QStringLiteral("会社情報を削除します。"));
    m_cmdBack = platform::addCommandButton(buttons, this, QStringLiteral("cmdBack"),
                                           QStringLiteral("[f・6] 戻 る"), QStringLiteral("前の画面に戻ります。"));
    root->addLayout(buttons);

    // Tab order: the choice, the text fields, the number fields, the buttons.
    QList<QWidget*> order{m_optHojin, m_optKojin, m_txtKaisyaName, m_txtKaisyaFurigana, m_txtYubin,
                          m_txtTodohuken, m_txtJyusho1, m_txtJyusho2, m_txtTel, m_txtFax, m_txtHojinNum,
                          m_txtDaihyoYakusyoku, m_txtDaihyoName, m_txtDaihyoFurigana};
    for (auto* f : m_numbers)
        order.append(f);
    order << m_cmdTouroku << m_cmdCancel << m_cmdDelete << m_cmdBack;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    m_companyReading = new ReadingCollector(m_txtKaisyaName, m_txtKaisyaFurigana, this);
    m_representativeReading = new ReadingCollector(m_txtDaihyoName, m_txtDaihyoFurigana, this);

    connect(m_optHojin, &QRadioButton::clicked, this, [this] { relabel(true); });
    connect(m_optKojin, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            relabel(false);
    });
    connect(m_cmdTouroku, &QPushButton::clicked, this, &InpKaisyaJoho::cmdTouroku_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &InpKaisyaJoho::cmdCancel_Click);
    connect(m_cmdDelete, &QPushButton::clicked, this, &InpKaisyaJoho::cmdDelete_Click);
    connect(m_cmdBack, &QPushButton::clicked, this, &InpKaisyaJoho::cmdBack_Click);
}

bool InpKaisyaJoho::isEditMode() const
{
    return common::shared().CallerForm != QStringLiteral("MainMenu");
}

void InpKaisyaJoho::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    if (m_loadRun)
        return;
    m_loadRun = true;
    Form_Load();
    if (!m_loaded)
        QTimer::singleShot(0, this, &QWidget::close);
}

void InpKaisyaJoho::changeEvent(QEvent* event)
{
    FormBase::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_loadRun && !m_loaded)
        QTimer::singleShot(0, this, &QWidget::close);
}

void InpKaisyaJoho::Form_Load()
{
    centreOnScreen(kCentreAllowanceSmall);
    m_loaded = false;
    if (common::shared().CallerForm != QStringLiteral("SyokiSetMenu")) {
        m_label1->setText(QStringLiteral("会社情報新規登録"));
        relabel(true);
        lock_input();
        m_cmdDelete->setEnabled(false);
    } else if (!set_data_to_form()) {
        return;
    }
    setEditButtons(false);
    m_loaded = true;
}

bool InpKaisyaJoho::set_data_to_form()
{
    std::optional<CompanyRecord> record;
    if (!CompanyRepository::load(common::shared().CurrentCid, record, QStringLiteral("InpKaisyaJoho.set_data_to_form")))
        return false;
    if (!record)
        return true;
    m_txtKaisyaName->setText(record->name);
    m_txtKaisyaFurigana->setText(record->furigana);
    m_txtYubin->setText(record->zip);
    m_txtTodohuken->setText(record->prefecture);
    m_txtJyusho1->setText(record->address1);
    m_txtJyusho2->setText(record->address2);
    m_txtTel->setText(record->tel);
    m_txtFax->setText(record->fax);
    m_txtHojinNum->setText(record->corporateNumber);
    m_txtDaihyoYakusyoku->setText(record->title);
    m_txtDaihyoName->setText(record->representative);
    m_txtDaihyoFurigana->setText(record->representativeFurigana);
    for (size_t i = 0; i < m_numbers.size(); ++i)
        m_numbers[i]->setValue(record->numbers[i]);
    return true;
}

CompanyRecord InpKaisyaJoho::gatherRecord() const
{
    CompanyRecord r;
    r.name = m_txtKaisyaName->text();
    r.furigana = m_txtKaisyaFurigana->text();
    r.zip = m_txtYubin->text();
    r.prefecture = m_txtTodohuken->text();
    r.address1 = m_txtJyusho1->text();
    r.address2 = m_txtJyusho2->text();
    r.tel = m_txtTel->text();
    r.fax = m_txtFax->text();
    r.title = m_txtDaihyoYakusyoku->text();
    r.representative = m_txtDaihyoName->text();
    r.representativeFurigana = m_txtDaihyoFurigana->text();
    r.corporateNumber = m_txtHojinNum->text();
    for (size_t i = 0; i < m_numbers.size(); ++i)
        r.numbers[i] = m_numbers[i]->value();
    r.registeredOn = todayText();
    return r;
}

bool InpKaisyaJoho::update_data()
{
    const QString cid = common::shared().CurrentCid;
    const CompanyRecord record = gatherRecord();
    if (!CompanyRepository::update(cid, record, QStringLiteral("InpKaisyaJoho.update_data")))
        return false;
    const QString shown = record.name.trimmed();
    common::CompanyDirectory::instance().rename(cid, shown);
    common::shared().CompanyName = shown;
    return true;
}

bool InpKaisyaJoho::kaisha_num_check()
{
    const std::optional<int> n = CompanyRepository::count(QStringLiteral("InpKaisyaJoho.kaisha_num_check"));
    if (!n)
        return false;
    if (*n >= kCompanyLimit) {
        platform::showMessage(kLimitMessage, QStringLiteral("警告"), platform::MsgIcon::Exclamation);
        return false;
    }
    return true;
}

void InpKaisyaJoho::lock_input()
{
    if (kaisha_num_check())
        return;
    for (auto* f : {m_txtKaisyaName, m_txtKaisyaFurigana, m_txtYubin, m_txtTodohuken, m_txtJyusho1, m_txtJyusho2,
                    m_txtTel, m_txtFax, m_txtHojinNum, m_txtDaihyoYakusyoku, m_txtDaihyoName, m_txtDaihyoFurigana})
        f->setEnabled(false);
    m_frame4->setEnabled(false);
    m_cmdBack->setFocus();
    // During the load the window is not on screen yet; the focus goes there once it is.
    QTimer::singleShot(0, m_cmdBack, [this] { m_cmdBack->setFocus(); });
}

void InpKaisyaJoho::clear_data()
{
    common::ClearControls(this);
    setEditButtons(false);
    m_optKojin->setChecked(true);
    m_txtKaisyaName->setFocus();
}

bool InpKaisyaJoho::check_input()
{
    if (!m_txtKaisyaName->text().trimmed().isEmpty())
        return false;
    platform::showMessage(m_optHojin->isChecked() ? QStringLiteral("会社名が入力されていません。")
                                                  : QStringLiteral("屋号又は氏名が入力されていません。"),
                          common::kProductName, platform::MsgIcon::Exclamation);
    m_txtKaisyaName->setFocus();
    return true;
}

QString InpKaisyaJoho::get_new_cid() const
{
    QStringList codes;
    for (const auto& e : common::CompanyDirectory::instance().entries())
        codes.append(e.code);
    return newCompanyCode(codes);
}

void InpKaisyaJoho::cmdTouroku_Click()
{
    if (check_input())
        return;
    if (isEditMode()) {
        update_data();
        return;
    }
    const QString code = get_new_cid();
    if (isBeyondCompanyLimit(code)) {
        platform::showMessage(kLimitMessage, QStringLiteral("警告"), platform::MsgIcon::Exclamation);
        return;
    }
    const CompanyRecord record = gatherRecord();
    bool inserted = false;
    {
        platform::WaitCursor wait;
        inserted = CompanyRepository::insert(code, record);
    }
    if (!inserted)
        return;
    // The list shows the name as typed; the table holds it trimmed.
    common::CompanyDirectory::instance().append(code, record.name);
    clear_data();
}

void InpKaisyaJoho::cmdCancel_Click()
{
    if (isEditMode()) {
        set_data_to_form();
    } else {
        clear_data();
        lock_input();
    }
    setEditButtons(false);
}

void InpKaisyaJoho::cmdDelete_Click()
{
    const QString cid = common::shared().CurrentCid;
    if (cid == QStringLiteral("01")) {
        platform::showMessage(QStringLiteral("家計簿は削除できません"), common::kProductName,
                              platform::MsgIcon::Exclamation);
        return;
    }
    platform::MessageRequest ask;
    ask.text = QStringLiteral("会社情報を削除し、編集を終了します。よろしいですか？");
    ask.title = common::kProductName;
    ask.icon = platform::MsgIcon::Exclamation;
    ask.buttons = platform::MsgButtons::OkCancel;
    ask.defaultAnswer = platform::MsgAnswer::Cancel;
    ask.hasDefault = true;
    if (platform::showMessage(ask) != platform::MsgAnswer::Ok)
        return;
    {
        std::optional<platform::DbError> failure;
        {
            platform::WaitCursor wait;
            failure = CompanyRepository::remove(cid);
        }
        // Rolled back, and the normal pointer is back before the error box shows.
        if (failure) {
            reportStorageError(*failure, QStringLiteral("InpKaisyaJoho.cmdDelete_Click"));
            return;
        }
        platform::WaitCursor wait;
        auto& directory = common::CompanyDirectory::instance();
        directory.remove(cid);
        QString firstName;
        if (!directory.entries().isEmpty()) {
            // Selecting the first entry is the company switch: the main menu makes it current.
            const common::CompanyDirectory::Entry first = directory.entries().first();
            firstName = first.name;
            directory.requestSelect(first.code);
        } else {
            // Nothing left to switch to: the deleted company must not stay current, and the
            // committed delete is no failure.
            common::shared().CurrentCid = common::kNoCompany;
            common::shared().CompanyName.clear();
        }
        if (QWidget* menu = platform::existingWindow(QStringLiteral("SyokiSetMenu")))
            menu->setWindowTitle(QStringLiteral("初期設定 - ") + firstName);
    }
    close();
}

void InpKaisyaJoho::cmdBack_Click()
{
    close();
}

void InpKaisyaJoho::relabel(bool corporation)
{
    m_txtKaisyaName->setLabel(corporation ? QStringLiteral("会社名") : QStringLiteral("屋号又は氏名"));
    m_txtKaisyaFurigana->setLabel(corporation ? QStringLiteral("会社フリガナ") : QStringLiteral("フリガナ"));
    m_txtDaihyoName->setLabel(corporation ? QStringLiteral("代表者名") : QStringLiteral("氏名"));
    m_txtDaihyoFurigana->setLabel(corporation ? QStringLiteral("代表者フリガナ") : QStringLiteral("氏名フリガナ"));
    m_txtDaihyoYakusyoku->setLabel(corporation ? QStringLiteral("代表者役職") : QStringLiteral("業種名"));
    setEditButtons(true);
}

void InpKaisyaJoho::markChanged()
{
    setEditButtons(true);
}

void InpKaisyaJoho::setEditButtons(bool enabled)
{
    m_cmdTouroku->setEnabled(enabled);
    m_cmdCancel->setEnabled(enabled);
}

bool InpKaisyaJoho::functionKeyPressed(int number)
{
    // Each key acts directly, also while its button is disabled.
    switch (number) {
    case 1: cmdTouroku_Click(); return true;
    case 2: cmdCancel_Click(); return true;
    case 3:
        if (common::shared().CallerForm == QStringLiteral("SyokiSetMenu"))
            cmdDelete_Click();
        return true;
    case 6: cmdBack_Click(); return true;
    default: return false;
    }
}

void InpKaisyaJoho::closeEvent(QCloseEvent* event)
{
    FormBase::closeEvent(event);
    if (m_closing)
        return;
    m_closing = true;
    platform::showWindow(isEditMode() ? QStringLiteral("SyokiSetMenu") : QStringLiteral("MainMenu"));
}

} // namespace masters
