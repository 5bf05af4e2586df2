#include "mstJyugyoin.h"

#include "CodeListRepository.h"
#include "EmployeeRepository.h"
#include "ReadingCollector.h"
#include "WindowSize.h"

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
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace masters {
namespace {

const QString kCaption = QStringLiteral("従業員マスタ保守");

const char* const kKinds[] = {"0.役員", "1.正社員", "2.契約社員", "3.パート", "4.アルバイト", "5.海外正社員",
                              "6.海外アルバイト"};

// The first character of a list's text: what the record keeps of the kind and code lists.
QString firstChar(const QComboBox* combo)
{
    return combo->currentText().left(1);
}

void setListText(QComboBox* combo, const QString& text)
{
    const int i = text.isEmpty() ? -1 : combo->findText(text);
    combo->setCurrentIndex(i);
    combo->setEditText(text);
}

QString itemByCode(const QComboBox* combo, const QString& code)
{
    if (code.isEmpty())
        return QString();
    for (int i = 0; i < combo->count(); ++i) {
        const QString item = combo->itemText(i);
        if (item.left(1) == code)
            return item.trimmed();
    }
    return QString();
}

QComboBox* makeList(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    platform::applyCharClass(combo->lineEdit(), platform::CharClass::Any);
    // A chosen entry shows from its start, where its code stands, however long its name.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo] { combo->lineEdit()->setCursorPosition(0); });
    return combo;
}

QCheckBox* makeCheck(QWidget* parent, const char* name, const char* caption)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLabel* captionLabel(const char* text, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    return label;
}

} // namespace

mstJyugyoin::mstJyugyoin(QWidget* parent)
    : FormBase(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    buildForm();
    fixWindowSize(this);
}

mstJyugyoin::~mstJyugyoin() = default;

void mstJyugyoin::buildForm()
{
    using platform::CharClass;
    using platform::ImeMode;
    using platform::NumberField;
    using platform::TextField;

    const auto text = [this](TextField*& f, const char* name, const char* label, int maxLength, CharClass cls,
                             ImeMode ime, QWidget* parent) {
        f = new TextField(QString::fromUtf8(label), cls, maxLength, ime, parent);
        f->setObjectName(QString::fromLatin1(name));
        // Date parts are as wide as their few digits.
        if (maxLength <= 4 && cls == CharClass::Digits)
            f->setMaximumWidth(f->fontMetrics().horizontalAdvance(QString::fromUtf8(label)) + 70);
        return f;
    };
    const auto amount = [](NumberField*& f, const char* name, const char* caption, double limit, const char* format,
                           QWidget* parent) {
        f = new NumberField(QString::fromUtf8(caption), -limit, limit, 0, QString::fromLatin1(format), parent);
        f->setObjectName(QString::fromLatin1(name));
        f->setLabelWidth(110);
        f->setMinimumWidth(110 + 100);
        return f;
    };

    auto* root = new QVBoxLayout(this);
    auto* title = new QLabel(kCaption, this);
    title->setObjectName(QStringLiteral("Label7"));
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    root->addWidget(title);

    // 基本情報: personal and employment data.
    auto* basic = new QGroupBox(QStringLiteral("基本情報"), this);
    auto* b = new QGridLayout(basic);
    int row = 0;
    b->addWidget(text(m_txtCode, "txtCode", "従業員番号", 5, CharClass::HalfWidthAlnum, ImeMode::Disabled, basic), row++, 0, 1, 4);
    b->addWidget(text(m_txtName, "txtName", "氏名(漢字)", 20, CharClass::Any, ImeMode::On, basic), row++, 0, 1, 4);
    b->addWidget(text(m_txtKana, "txtKana", "氏名(カナ)", 20, CharClass::FullWidthKatakana, ImeMode::On, basic), row++, 0, 1, 4);
    m_cmbSeibetu = makeList(basic, "cmbSeibetu");
    m_cmbSeibetu->addItems({QStringLiteral("男"), QStringLiteral("女")});
    b->addWidget(captionLabel("性別", basic), row, 0);
    b->addWidget(m_cmbSeibetu, row++, 1);
    {
        auto* line = new QHBoxLayout;
        line->addWidget(text(m_txtsYear, "txtsYear", "生年月日", 4, CharClass::Digits, ImeMode::Disabled, basic));
        line->addWidget(text(m_txtsMonth, "txtsMonth", "年", 2, CharClass::Digits, ImeMode::Disabled, basic));
        line->addWidget(text(m_txtsDay, "txtsDay", "月", 2, CharClass::Digits, ImeMode::Disabled, basic));
        m_lblNenrei = new QLabel(QStringLiteral("日"), basic);
        m_lblNenrei->setObjectName(QStringLiteral("lblNenrei"));
        line->addWidget(m_lblNenrei);
        line->addStretch();
        b->addLayout(line, row++, 0, 1, 4);
    }
    b->addWidget(text(m_txtMyNumber, "txtMyNumber", "個人番号", 12, CharClass::Digits, ImeMode::Off, basic), row, 0, 1, 3);
    m_chkGaijin = makeCheck(basic, "chkGaijin", "外国人");
    b->addWidget(m_chkGaijin, row++, 3);
    b->addWidget(text(m_txtTel, "txtTel", "自宅電話", 15, CharClass::DigitsAndSigns, ImeMode::Off, basic), row++, 0, 1, 4);
    b->addWidget(text(m_txtYubin, "txtYubin", "郵便番号", 8, CharClass::DigitsAndSigns, ImeMode::Disabled, basic), row++, 0, 1, 4);
    b->addWidget(text(m_txtAdd1, "txtAdd1", "自宅住所１", 70, CharClass::Any, ImeMode::On, basic), row++, 0, 1, 4);
    b->addWidget(text(m_txtAdd2, "txtAdd2", "自宅住所２", 70, CharClass::Any, ImeMode::On, basic), row++, 0, 1, 4);
    m_cmbKubun = makeList(basic, "cmbKubun");
    for (const char* kind : kKinds)
        m_cmbKubun->addItem(QString::fromUtf8(kind));
    b->addWidget(captionLabel("在籍区分", basic), row, 0);
    b->addWidget(m_cmbKubun, row++, 1);
    b->addWidget(text(m_txtSyokumu, "txtSyokumu", "職務内容", 20, CharClass::Any, ImeMode::On, basic), row++, 0, 1, 4);
    {
        auto* line = new QHBoxLayout;
        line->addWidget(text(m_txtYear, "txtYear", "入社年月日", 4, CharClass::Digits, ImeMode::Disabled, basic));
        line->addWidget(text(m_txtMonth, "txtMonth", "年", 2, CharClass::Digits, ImeMode::Disabled, basic));
        line->addWidget(text(m_txtDay, "txtDay", "月", 2, CharClass::Digits, ImeMode::Disabled, basic));
        line->addWidget(new QLabel(QStringLiteral("日"), basic));
        line->addStretch();
        b->addLayout(line, row++, 0, 1, 4);
    }
    {
        auto* line = new QHBoxLayout;
        line->addWidget(text(m_txtTYear, "txtTYear", "退社年月日", 4, CharClass::Digits, ImeMode::Disabled, basic));
        line->addWidget(text(m_txtTMonth, "txtTMonth", "年", 2, CharClass::Digits, ImeMode::Disabled, basic));
        line->addWidget(text(m_txtTDay, "txtTDay", "月", 2, CharClass::Digits, ImeMode::Disabled, basic));
        line->addWidget(new QLabel(QStringLiteral("日"), basic));
        line->addStretch();
        b->addLayout(line, row++, 0, 1, 4);
    }
    {
        auto* line = new QHBoxLayout;
        m_chkKoyohoken = makeCheck(basic, "chkKoyohoken", "雇用保険料計算");
        m_chkTax = makeCheck(basic, "chkTax", "所得税計算");
        m_chkKaigoHoken = makeCheck(basic, "chkKaigoHoken", "介護保険第２号被保険者");
        line->addWidget(m_chkKoyohoken);
        line->addWidget(m_chkTax);
        line->addWidget(m_chkKaigoHoken);
        line->addStretch();
        b->addLayout(line, row++, 0, 1, 4);
    }

    // 賃金情報, 家族手当 and 控除.
    auto* pay = new QGroupBox(QStringLiteral("賃金情報"), this);
    auto* p = new QVBoxLayout(pay);
    p->addWidget(amount(m_txtKihonQ, "txtKihonQ", "基本給", 99999999, "##,###,##0", pay));
    p->addWidget(amount(m_txtYHosyu, "txtYHosyu", "役員報酬", 99999999, "##,###,##0", pay));
    p->addWidget(amount(m_txtTukin, "txtTukin", "通勤手当", 999999, "###,##0", pay));
    p->addWidget(amount(m_txtFood, "txtFood", "食事手当", 999999, "###,##0", pay));
    p->addWidget(amount(m_txtHome, "txtHome", "住宅手当", 999999, "###,##0", pay));
    auto* family = new QGroupBox(QStringLiteral("家族手当"), pay);
    auto* f = new QGridLayout(family);
    m_chkFamily1 = makeCheck(family, "chkFamily1", "配偶者");
    m_chkFamily2 = makeCheck(family, "chkFamily2", "第一子");
    m_chkFamily3 = makeCheck(family, "chkFamily3", "第二子");
    f->addWidget(m_chkFamily1, 0, 0);
    f->addWidget(m_chkFamily2, 0, 1);
    f->addWidget(m_chkFamily3, 0, 2);
    f->addWidget(amount(m_txtFamily, "txtFamily", "手当額", 999999, "###,##0", family), 1, 0, 1, 3);
    p->addWidget(family);
    p->addWidget(amount(m_txtFuyoman, "txtFuyoman", "扶養家族人数", 99, "#0", pay));
    m_cmbSikaku = makeList(pay, "cmbSikaku");
    m_cmbFukaq = makeList(pay, "cmbFukaq");
    {
        auto* g = new QGridLayout;
        g->addWidget(captionLabel("資格手当", pay), 0, 0);
        g->addWidget(m_cmbSikaku, 0, 1);
        g->addWidget(captionLabel("付加給", pay), 1, 0);
        g->addWidget(m_cmbFukaq, 1, 1);
        p->addLayout(g);
    }
    m_cmdTeate = new QPushButton(QStringLiteral("その他手当設定"), pay);
    m_cmdTeate->setObjectName(QStringLiteral("cmdTeate"));
    m_cmdTeate->setToolTip(QStringLiteral("その他手当の設定を行います。"));
    p->addWidget(m_cmdTeate);
    p->addWidget(amount(m_txtTimeMoney, "txtTimeMoney", "時間割賃金", 999999, "###,##0", pay));
    p->addStretch();

    auto* deductions = new QGroupBox(QStringLiteral("控除"), this);
    auto* d = new QVBoxLayout(deductions);
    d->addWidget(amount(m_txtHealth, "txtHealth", "健康保険料", 999999, "###,##0", deductions));
    d->addWidget(amount(m_txtNenkin, "txtNenkin", "厚生年金保険料", 999999, "###,##0", deductions));
    d->addWidget(amount(m_txtSiminTax, "txtSiminTax", "市町村民税", 999999, "###,##0", deductions));
    m_cmdKojyo = new QPushButton(QStringLiteral("その他控除設定"), deductions);
    m_cmdKojyo->setObjectName(QStringLiteral("cmdKojyo"));
    m_cmdKojyo->setToolTip(QStringLiteral("その他控除の設定を行います。"));
    d->addWidget(m_cmdKojyo);
    d->addStretch();

    auto* body = new QHBoxLayout;
    body->addWidget(basic, 3);
    auto* right = new QVBoxLayout;
    right->addWidget(pay);
    right->addWidget(deductions);
    body->addLayout(right, 2);
    root->addLayout(body);

    auto* buttons = new QHBoxLayout;
    m_cmdWrite = platform::addCommandButton(buttons, this, QStringLiteral("cmdWrite"),
                                            QStringLiteral("[f・1] 登 録"), QStringLiteral("従業員情報の登録を行います。"));
    m_cmdDelete = platform::addCommandButton(buttons, this, QStringLiteral("cmdDelete"),
                                             QStringLiteral("[f・3] 削 除"), QStringLiteral("従業員情報の削除を行います。"));
    m_cmdPrint = platform::addCommandButton(buttons, this, QStringLiteral("cmdPrint"),
                                            QStringLiteral("[f・5] 印 刷"), QStringLiteral("従業員情報の印刷を行います。"));
    m_cmdCancel = platform::addCommandButton(buttons, this, QStringLiteral("cmdCancel"),
                                             QStringLiteral("[f・6] 戻 る"), QStringLiteral("前の画面に戻ります。"));
    root->addLayout(buttons);
    // The register print screen comes with the employee register; until then the button rests.
    m_cmdPrint->setEnabled(platform::isWindowRegistered(QStringLiteral("prtJyugyoin")));
    // Esc on these two buttons does nothing (Enter still presses them).
    m_cmdTeate->setProperty("ardoKeepEnter", true);
    m_cmdKojyo->setProperty("ardoKeepEnter", true);
    m_cmdTeate->setAutoDefault(true);
    m_cmdKojyo->setAutoDefault(true);

    const QList<QWidget*> order{
        m_txtCode,    m_txtName,    m_txtKana,     m_cmbSeibetu,   m_txtsYear,      m_txtsMonth,   m_txtsDay,
        m_txtMyNumber, m_chkGaijin, m_txtTel,      m_txtYubin,     m_txtAdd1,       m_txtAdd2,     m_cmbKubun,
        m_txtSyokumu, m_txtYear,    m_txtMonth,    m_txtDay,       m_txtTYear,      m_txtTMonth,   m_txtTDay,
        m_chkKoyohoken, m_chkTax,   m_chkKaigoHoken, m_txtKihonQ,  m_txtYHosyu,     m_txtTukin,    m_txtFood,
        m_txtHome,    m_chkFamily1, m_chkFamily2,  m_chkFamily3,   m_txtFamily,     m_txtFuyoman,  m_cmbSikaku,
        m_cmbFukaq,   m_cmdTeate,   m_txtTimeMoney, m_txtHealth,   m_txtNenkin,     m_txtSiminTax, m_cmdKojyo,
        m_cmdWrite,   m_cmdDelete,  m_cmdPrint,    m_cmdCancel};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Every change of a text or amount field marks the record changed, except the code, the
    // officer pay and the personal number.
    for (TextField* t : {m_txtName, m_txtKana, m_txtsYear, m_txtsMonth, m_txtsDay, m_txtTel, m_txtYubin, m_txtAdd1,
                         m_txtAdd2, m_txtSyokumu, m_txtYear, m_txtMonth, m_txtDay, m_txtTYear, m_txtTMonth, m_txtTDay})
        connect(t, &QLineEdit::textChanged, this, &mstJyugyoin::markChanged);
    for (NumberField* n : {m_txtKihonQ, m_txtTukin, m_txtFood, m_txtHome, m_txtFamily, m_txtFuyoman, m_txtTimeMoney,
                           m_txtHealth, m_txtNenkin, m_txtSiminTax})
        connect(n, &NumberField::valueChanged, this, &mstJyugyoin::markChanged);

    m_nameReading = new ReadingCollector(m_txtName, m_txtKana, this);

    connect(m_txtCode, &TextField::left, this, &mstJyugyoin::txtCode_LostFocus);
    for (TextField* y : {m_txtsYear, m_txtYear, m_txtTYear})
        connect(y, &TextField::left, this, [this, y] { yearLeft(y); });
    for (TextField* m : {m_txtsMonth, m_txtMonth, m_txtTMonth})
        connect(m, &TextField::left, this, [this, m] { monthLeft(m); });
    connect(m_txtDay, &TextField::left, this, [this] { dayLeft(m_txtYear, m_txtMonth, m_txtDay); });
    connect(m_txtTDay, &TextField::left, this, [this] { dayLeft(m_txtTYear, m_txtTMonth, m_txtTDay); });
    connect(m_txtsDay, &TextField::left, this, &mstJyugyoin::birthDayLeft);
    connect(m_txtKihonQ, &NumberField::left, this, &mstJyugyoin::calculate_timemoney);
    connect(m_txtFood, &NumberField::left, this, &mstJyugyoin::calculate_timemoney);
    connect(m_cmbFukaq, &QComboBox::activated, this, &mstJyugyoin::calculate_timemoney);
    connect(m_cmbKubun, &QComboBox::activated, this, &mstJyugyoin::kubunClicked);

    connect(m_cmdWrite, &QPushButton::clicked, this, &mstJyugyoin::cmdWrite_Click);
    connect(m_cmdDelete, &QPushButton::clicked, this, &mstJyugyoin::cmdDelete_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &mstJyugyoin::cmdCancel_Click);
    connect(m_cmdTeate, &QPushButton::clicked, this, &mstJyugyoin::cmdTeate_Click);
    connect(m_cmdKojyo, &QPushButton::clicked, this, &mstJyugyoin::cmdKojyo_Click);
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] {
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
    set_sikaku_combo();
    set_fukakyu_combo();
    clear_data(false);
    m_txtCode->setFocus();
}

QString mstJyugyoin::codeText() const
{
    return m_txtCode->text();
}

QString mstJyugyoin::nameText() const
{
    return m_txtName->text();
}

void mstJyugyoin::markChanged()
{
    m_dataChanged = true;
}

void mstJyugyoin::txtCode_LostFocus()
{
    if (m_closing)
        return;
    if (!m_txtCode->text().trimmed().isEmpty())
        m_txtCode->setText(normalizeEmployeeCode(m_txtCode->text()));
    if (m_txtCode->text() != m_loadedCode)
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
    if (m_txtsDay->text().trimmed().isEmpty()) {
        m_lblNenrei->setText(QStringLiteral("日"));
        return;
    }
    m_txtsDay->setText(common::ClampDay(m_txtsYear->text(), m_txtsMonth->text(), m_txtsDay->text()));
    m_lblNenrei->setText(ageLabelText({m_txtsYear->text(), m_txtsMonth->text(), m_txtsDay->text()},
                                      QDate::currentDate()));
}

void mstJyugyoin::kubunClicked()
{
    m_txtYHosyu->setEnabled(firstChar(m_cmbKubun) == QStringLiteral("0"));
}

void mstJyugyoin::settleFocusedField()
{
    QWidget* focus = focusWidget();
    if (focus == m_txtsYear || focus == m_txtYear || focus == m_txtTYear) {
        yearLeft(static_cast<platform::TextField*>(focus));
    } else if (focus == m_txtsMonth || focus == m_txtMonth || focus == m_txtTMonth) {
        monthLeft(static_cast<platform::TextField*>(focus));
    } else if (focus == m_txtDay) {
        dayLeft(m_txtYear, m_txtMonth, m_txtDay);
    } else if (focus == m_txtTDay) {
        dayLeft(m_txtTYear, m_txtTMonth, m_txtTDay);
    } else if (focus == m_txtsDay) {
        birthDayLeft();
    } else if (focus == m_txtKihonQ || focus == m_txtFood) {
        calculate_timemoney();
    }
}

bool mstJyugyoin::holdsRecordOfCode()
{
    settleFocusedField();
    // The code field's whole leave step, load included, whether or not it has the focus: a code
    // typed over the record shown (a function key reaches the window without the field being
    // left) brings up its own record, or the empty one, before anything is saved or deleted
    // under it. After a load that failed the screen holds something else, and nothing is written.
    txtCode_LostFocus();
    return m_txtCode->text() == m_loadedCode;
}

void mstJyugyoin::clear_data(bool keepCode)
{
    if (!keepCode) {
        m_txtCode->setText(QString());
        m_loadedCode.clear();
    }
    for (platform::TextField* t : {m_txtName, m_txtKana, m_txtTel, m_txtYubin, m_txtAdd1, m_txtAdd2, m_txtSyokumu,
                                   m_txtMyNumber, m_txtsYear, m_txtsMonth, m_txtsDay, m_txtYear, m_txtMonth,
                                   m_txtDay, m_txtTYear, m_txtTMonth, m_txtTDay})
        t->setText(QString());
    m_lblNenrei->setText(QStringLiteral("日"));
    m_cmbSeibetu->setCurrentIndex(0);
    m_cmbKubun->setCurrentIndex(1);
    m_cmbSikaku->setCurrentIndex(m_cmbSikaku->count() > 0 ? 0 : -1);
    if (m_cmbSikaku->count() == 0)
        m_cmbSikaku->setEditText(QString());
    m_cmbFukaq->setCurrentIndex(m_cmbFukaq->count() > 0 ? 0 : -1);
    if (m_cmbFukaq->count() == 0)
        m_cmbFukaq->setEditText(QString());
    for (platform::NumberField* n : {m_txtKihonQ, m_txtYHosyu, m_txtFood, m_txtTukin, m_txtHome, m_txtFamily,
                                     m_txtFuyoman, m_txtTimeMoney, m_txtHealth, m_txtNenkin, m_txtSiminTax})
        n->setValue(0);
    for (QCheckBox* c : {m_chkFamily1, m_chkFamily2, m_chkFamily3, m_chkGaijin, m_chkKaigoHoken})
        c->setChecked(false);
    m_chkKoyohoken->setChecked(true);
    m_chkTax->setChecked(true);
    // Officer pay is open for officers only, from the start as after a click on the kind.
    kubunClicked();
    m_dataChanged = false;
}

void mstJyugyoin::read_data()
{
    clear_data(true);
    const QString code = m_txtCode->text();
    std::optional<EmployeeRecord> record;
    if (!EmployeeRepository::load(common::shared().CurrentCid, code, record))
        return;
    if (record)
        fillRecord(*record);
    // Found or not, the screen now holds this code: a save can only replace the record shown,
    // and coming back to an earlier code loads it again.
    m_loadedCode = m_txtCode->text();
    m_dataChanged = false;
}

void mstJyugyoin::fillRecord(const EmployeeRecord& r)
{
    m_txtCode->setText(r.code);
    m_txtName->setText(r.name);
    m_txtKana->setText(r.kana);
    m_txtYubin->setText(r.zip);
    m_txtAdd1->setText(r.address1);
    m_txtAdd2->setText(r.address2);
    m_txtTel->setText(r.tel);
    m_txtSyokumu->setText(r.duties);
    m_txtMyNumber->setText(r.myNumber);
    setListText(m_cmbSeibetu, r.sex);
    setListText(m_cmbKubun, get_kubun_item(r.kind));
    setListText(m_cmbSikaku, get_sikaku_item(r.qualificationCode));
    setListText(m_cmbFukaq, get_fukakyu_item(r.extraPayCode));
    m_txtYear->setText(r.joined.year);
    m_txtMonth->setText(r.joined.month);
    m_txtDay->setText(r.joined.day);
    m_txtTYear->setText(r.left.year);
    m_txtTMonth->setText(r.left.month);
    m_txtTDay->setText(r.left.day);
    m_txtsYear->setText(r.birthday.year);
    m_txtsMonth->setText(r.birthday.month);
    m_txtsDay->setText(r.birthday.day);
    birthDayLeft();
    m_txtKihonQ->setValue(static_cast<double>(r.basicPay));
    m_txtYHosyu->setValue(static_cast<double>(r.officerPay));
    m_txtFood->setValue(static_cast<double>(r.mealAllowance));
    m_txtTukin->setValue(static_cast<double>(r.commuting));
    m_txtHome->setValue(static_cast<double>(r.housing));
    m_txtHealth->setValue(static_cast<double>(r.health));
    m_txtNenkin->setValue(static_cast<double>(r.pension));
    m_txtSiminTax->setValue(static_cast<double>(r.residentTax));
    m_txtFuyoman->setValue(static_cast<double>(r.dependants));
    m_txtFamily->setValue(static_cast<double>(r.familyAllowance));
    m_txtTimeMoney->setValue(static_cast<double>(r.hourlyWage));
    m_chkFamily1->setChecked(r.spouse);
    m_chkFamily2->setChecked(r.child1);
    m_chkFamily3->setChecked(r.child2);
    m_chkGaijin->setChecked(r.foreigner);
    m_chkKaigoHoken->setChecked(r.careInsured);
    m_chkKoyohoken->setChecked(r.employmentInsuranceCalculated);
    m_chkTax->setChecked(r.incomeTaxCalculated);
    kubunClicked();
}

EmployeeRecord mstJyugyoin::gatherRecord() const
{
    EmployeeRecord r;
    r.code = m_txtCode->text();
    r.name = m_txtName->text();
    r.kana = m_txtKana->text();
    r.sex = m_cmbSeibetu->currentText();
    r.birthday = {m_txtsYear->text(), m_txtsMonth->text(), m_txtsDay->text()};
    r.zip = m_txtYubin->text();
    r.address1 = m_txtAdd1->text();
    r.address2 = m_txtAdd2->text();
    r.tel = m_txtTel->text();
    r.kind = firstChar(m_cmbKubun);
    r.duties = m_txtSyokumu->text();
    r.joined = {m_txtYear->text(), m_txtMonth->text(), m_txtDay->text()};
    r.left = {m_txtTYear->text(), m_txtTMonth->text(), m_txtTDay->text()};
    r.basicPay = toWholeYen(m_txtKihonQ->value());
    r.officerPay = toWholeYen(m_txtYHosyu->value());
    r.mealAllowance = toWholeYen(m_txtFood->value());
    r.commuting = toWholeYen(m_txtTukin->value());
    r.qualificationCode = firstChar(m_cmbSikaku);
    r.housing = toWholeYen(m_txtHome->value());
    r.familyAllowance = toWholeYen(m_txtFamily->value());
    r.extraPayCode = firstChar(m_cmbFukaq);
    r.health = toWholeYen(m_txtHealth->value());
    r.pension = toWholeYen(m_txtNenkin->value());
    r.residentTax = toWholeYen(m_txtSiminTax->value());
    r.hourlyWage = toWholeYen(m_txtTimeMoney->value());
    r.dependants = toWholeYen(m_txtFuyoman->value());
    r.spouse = m_chkFamily1->isChecked();
    r.child1 = m_chkFamily2->isChecked();
    r.child2 = m_chkFamily3->isChecked();
    r.foreigner = m_chkGaijin->isChecked();
    r.careInsured = m_chkKaigoHoken->isChecked();
    r.employmentInsuranceCalculated = m_chkKoyohoken->isChecked();
    r.incomeTaxCalculated = m_chkTax->isChecked();
    r.myNumber = m_txtMyNumber->text();
    return r;
}

void mstJyugyoin::set_sikaku_combo()
{
    QList<CodeEntry> entries;
    const bool ok = CodeListRepository::load(CodeListKind::Qualification, common::shared().CurrentCid, entries,
                                             QStringLiteral("mstJyugyoin.set_sikaku_combo"));
    if (!ok && entries.isEmpty())
        return;
    m_cmbSikaku->clear();
    for (const CodeEntry& e : entries)
        m_cmbSikaku->addItem(codeListItemText(e.code, e.name, toWholeYen(e.amount)));
    if (m_cmbSikaku->count() > 0 && !m_cmbSikaku->itemText(0).isEmpty())
        setListText(m_cmbSikaku, m_cmbSikaku->itemText(0).trimmed());
}

void mstJyugyoin::set_fukakyu_combo()
{
    QList<CodeEntry> entries;
    const bool ok = CodeListRepository::load(CodeListKind::ExtraPay, common::shared().CurrentCid, entries,
                                             QStringLiteral("mstJyugyoin.set_fukakyu_combo"));
    if (!ok && entries.isEmpty())
        return;
    m_cmbFukaq->clear();
    for (const CodeEntry& e : entries)
        m_cmbFukaq->addItem(codeListItemText(e.code, e.name, toWholeYen(e.amount)));
    if (m_cmbFukaq->count() > 0 && !m_cmbFukaq->itemText(0).isEmpty())
        setListText(m_cmbFukaq, m_cmbFukaq->itemText(0).trimmed());
}

QString mstJyugyoin::get_sikaku_item(const QString& code) const
{
    return itemByCode(m_cmbSikaku, code);
}

QString mstJyugyoin::get_kubun_item(const QString& code) const
{
    return itemByCode(m_cmbKubun, code);
}

QString mstJyugyoin::get_fukakyu_item(const QString& code) const
{
    return itemByCode(m_cmbFukaq, code);
}

qint64 mstJyugyoin::get_sonota_teate() const
{
    return EmployeeRepository::flaggedOtherAllowances(common::shared().CurrentCid, m_txtCode->text());
}

double mstJyugyoin::get_month_time() const
{
    return EmployeeRepository::standardMonthlyHours(common::shared().CurrentCid);
}

void mstJyugyoin::calculate_timemoney()
{
    HourlyWageBase base;
    base.basicPay = toWholeYen(m_txtKihonQ->value());
    base.mealAllowance = toWholeYen(m_txtFood->value());
    base.extraPay = amountAfterYenSign(m_cmbFukaq->currentText());
    base.otherAllowances = get_sonota_teate();
    const std::optional<qint64> wage = hourlyWage(base, get_month_time());
    if (!wage)
        return;
    // The field holds at most what its range allows; a wider quotient stops at its limit.
    m_txtTimeMoney->setValue(qBound(m_txtTimeMoney->minimum(), static_cast<double>(*wage), m_txtTimeMoney->maximum()));
}

void mstJyugyoin::cmdWrite_Click()
{
    if (m_txtCode->text().trimmed().isEmpty()) {
        platform::showMessage(QStringLiteral("従業員番号を入力してください。"), common::kProductName,
                              platform::MsgIcon::Exclamation);
        m_txtCode->setFocus();
        return;
    }
    // F1 can reach the window while a code typed over a record on screen was never left: that
    // code's record (or the empty one for a new code) is brought up first and the save waits for
    // the next F1, so nothing is stored that the user has not seen. A code typed into a screen
    // that held no record is saved at once, and a click on the button leaves the field before it
    // arrives here, so it saves at once too.
    const bool codeRetyped =
        !m_loadedCode.isEmpty() && normalizeEmployeeCode(m_txtCode->text()) != m_loadedCode;
    if (!holdsRecordOfCode() || codeRetyped)
        return;
    if (!EmployeeRepository::save(common::shared().CurrentCid, gatherRecord()))
        return;
    clear_data(false);
    m_txtCode->setFocus();
}

void mstJyugyoin::cmdDelete_Click()
{
    if (m_txtCode->text().trimmed().isEmpty()) {
        platform::showMessage(QStringLiteral("従業員番号を入力した後、削除ボタンを押して下さい。"), common::kProductName,
                              platform::MsgIcon::Exclamation);
        m_txtCode->setFocus();
        return;
    }
    // The question is asked over the record that will go.
    if (!holdsRecordOfCode())
        return;
    if (platform::showMessage(QStringLiteral("選択されたデータを削除してもよろしいですか？"), QStringLiteral("確認"),
                              platform::MsgIcon::Exclamation, platform::MsgButtons::YesNo)
        != platform::MsgAnswer::Yes)
        return;
    m_txtCode->setText(normalizeEmployeeCode(m_txtCode->text()));
    if (!EmployeeRepository::remove(common::shared().CurrentCid, m_txtCode->text()))
        return;
    clear_data(false);
    m_txtCode->setFocus();
}

void mstJyugyoin::cmdCancel_Click()
{
    if (m_dataChanged) {
        platform::MessageRequest ask;
        ask.text = QStringLiteral("データが変更されましたが、終了しても宜しいですか？");
        ask.title = common::kProductName;
        ask.icon = platform::MsgIcon::Exclamation;
        ask.buttons = platform::MsgButtons::OkCancel;
        ask.defaultAnswer = platform::MsgAnswer::Cancel;
        ask.hasDefault = true;
        if (platform::showMessage(ask) != platform::MsgAnswer::Ok)
            return;
    }
    close();
}

void mstJyugyoin::openOtherWindow(const QString& windowName, const QString& refusal)
{
    if (m_txtCode->text().trimmed().isEmpty()) {
        platform::showMessage(refusal, common::kProductName, platform::MsgIcon::Exclamation);
        m_txtCode->setFocus();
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
