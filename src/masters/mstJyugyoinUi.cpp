/*
 * Creates the input controls of the employee window and arranges them in frames. Small helpers
 * each make one control, name it and parent it, and setupUi stores the pointers in the struct's
 * members, through which the window reaches the controls afterwards. The lists of sex and
 * employment kind get their fixed items here, while the two code lists stay empty for
 * fillCodeList. The layouts are nested from the window down to the single rows, and the tab order
 * comes last because it needs the finished pointers.
 */
#include "mstJyugyoinUi.h"

#include "EmployeeRules.h"

#include "platform/FormBase.h"
#include "platform/FormBuilder.h"
#include "platform/InputRules.h"
#include "platform/NumberField.h"
#include "platform/TextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace masters {
namespace {

const QString kCaption = QStringLiteral("従業員マスタ保守");

// These items are added without item data, so itemCode takes the first character of the text as
// the code: "3.パート" stands for "3". Each kind therefore needs a distinct code of one character at
// the start of its text.
const char* const kKinds[] = {"0.役員", "1.正社員", "2.契約社員", "3.パート", "4.アルバイト", "5.海外正社員",
                              "6.海外アルバイト"};

// An editable list accepts text that matches no item; listCode then keeps the first character of
// what was typed.
QComboBox* makeList(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    // Has to come before the connection below: a combo box that is not editable has no line edit,
    // and the lambda uses lineEdit() without a check.
    combo->setEditable(true);
    // Without this, pressing Enter on a typed text would add it to the items, and itemByCode could
    // then find it as if it were a real entry.
    combo->setInsertPolicy(QComboBox::NoInsert);
    platform::applyCharClass(combo, platform::CharClass::Any);
    // A chosen entry shows from its start, where its code stands, however long its name.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo] { combo->lineEdit()->setCursorPosition(0); });
    return combo;
}

// The caption is decoded as UTF-8 because it holds Japanese text; the object name is plain ASCII,
// for which Latin-1 is enough.
QCheckBox* makeCheck(QWidget* parent, const char* name, const char* caption)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Captions for the lists, which are bare combo boxes; the text and amount fields are given their
// caption when they are made.
QLabel* captionLabel(const char* text, QWidget* parent)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

} // namespace

// Meant to run once per window. The members are null until it has run, and a second call would
// meet a layout already installed and point the members at a second set of controls.
void mstJyugyoinUi::setupUi(QWidget* window)
{
    using platform::CharClass;
    using platform::ImeMode;
    using platform::NumberField;
    using platform::TextField;

    // Stores the new field in the member passed by reference and also returns it, so that making a
    // field and placing it fit in one call. The narrower width applies to years (4 digits) and to
    // months and days (2), but not to the code field, which takes 5 alphanumeric characters.
    const auto text = [](TextField*& f, const QString& name, const char* label, int maxLength, CharClass cls,
                         ImeMode ime, QWidget* parent) {
        f = platform::makeTextField(parent, name, QString::fromUtf8(label), maxLength, cls, ime);
        // Date parts are as wide as their few digits.
        if (maxLength <= 4 && cls == CharClass::Digits)
            platform::limitWidthToCaption(f, 70);
        return f;
    };
    // Works like the text helper. The limit and the format have to agree: 99999999 fills the eight
    // digit places of "##,###,##0", and 999999 the six of "###,##0".
    const auto amount = [](NumberField*& f, const char* name, const char* caption, double limit, const char* format,
                           QWidget* parent) {
        f = platform::makeAmountField(parent, QString::fromLatin1(name), QString::fromUtf8(caption), limit,
                                      QString::fromLatin1(format));
        // One width for captions and one for entries keeps the amounts aligned in a column,
        // although each field is a separate widget.
        platform::setLabelAndEntryWidth(f, 110, 100);
        return f;
    };

    auto* root = new QVBoxLayout(window);
    root->addWidget(platform::makeHeading(window, QStringLiteral("Label7"), kCaption, 6));

    // 基本情報: personal and employment data.
    auto* basic = new QGroupBox(QStringLiteral("基本情報"), window);
    auto* b = new QGridLayout(basic);
    // The next free grid row. A row holding two widgets uses it unchanged for the first and
    // advances it with the second.
    int row = 0;
    // A date on one row: the year after its caption, the month after 年, the day after 月, then
    // the label 日, which the birth date also uses for the age.
    const auto dateLine = [&](TextField*& year, TextField*& month, TextField*& day, const QString& prefix,
                              const char* caption) {
        auto* line = new QHBoxLayout;
        // The object name is the prefix plus the part, so "txtT" gives "txtTYear", the same as the
        // member's name.
        line->addWidget(text(year, prefix + QStringLiteral("Year"), caption, 4, CharClass::Digits, ImeMode::Disabled, basic));
        line->addWidget(text(month, prefix + QStringLiteral("Month"), "年", 2, CharClass::Digits, ImeMode::Disabled, basic));
        line->addWidget(text(day, prefix + QStringLiteral("Day"), "月", 2, CharClass::Digits, ImeMode::Disabled, basic));
        auto* dayLabel = new QLabel(QStringLiteral("日"), basic);
        line->addWidget(dayLabel);
        line->addStretch();
        // The row counter is captured by reference, so each date takes a row of its own and the
        // fields added afterwards continue below it.
        b->addLayout(line, row++, 0, 1, 4);
        return dayLabel;
    };
    b->addWidget(text(txtCode, "txtCode", "従業員番号", 5, CharClass::HalfWidthAlnum, ImeMode::Disabled, basic), row++, 0, 1, 4);
    b->addWidget(text(txtName, "txtName", "氏名(漢字)", 20, CharClass::Any, ImeMode::On, basic), row++, 0, 1, 4);
    b->addWidget(text(txtKana, "txtKana", "氏名(カナ)", 20, CharClass::FullWidthKatakana, ImeMode::On, basic), row++, 0, 1, 4);
    cmbSeibetu = makeList(basic, "cmbSeibetu");
    cmbSeibetu->addItems({QStringLiteral("男"), QStringLiteral("女")});
    b->addWidget(captionLabel("性別", basic), row, 0);
    b->addWidget(cmbSeibetu, row++, 1);
    lblNenrei = dateLine(txtsYear, txtsMonth, txtsDay, QStringLiteral("txts"), "生年月日");
    lblNenrei->setObjectName(QStringLiteral("lblNenrei"));
    // Spans columns 0 to 2 and leaves column 3 of the same row to the check box.
    b->addWidget(text(txtMyNumber, "txtMyNumber", "個人番号", 12, CharClass::Digits, ImeMode::Off, basic), row, 0, 1, 3);
    chkGaijin = makeCheck(basic, "chkGaijin", "外国人");
    b->addWidget(chkGaijin, row++, 3);
    b->addWidget(text(txtTel, "txtTel", "自宅電話", 15, CharClass::DigitsAndSigns, ImeMode::Off, basic), row++, 0, 1, 4);
    b->addWidget(text(txtYubin, "txtYubin", "郵便番号", 8, CharClass::DigitsAndSigns, ImeMode::Disabled, basic), row++, 0, 1, 4);
    b->addWidget(text(txtAdd1, "txtAdd1", "自宅住所１", 70, CharClass::Any, ImeMode::On, basic), row++, 0, 1, 4);
    b->addWidget(text(txtAdd2, "txtAdd2", "自宅住所２", 70, CharClass::Any, ImeMode::On, basic), row++, 0, 1, 4);
    cmbKubun = makeList(basic, "cmbKubun");
    for (const char* kind : kKinds)
        cmbKubun->addItem(QString::fromUtf8(kind));
    b->addWidget(captionLabel("在籍区分", basic), row, 0);
    b->addWidget(cmbKubun, row++, 1);
    b->addWidget(text(txtSyokumu, "txtSyokumu", "職務内容", 20, CharClass::Any, ImeMode::On, basic), row++, 0, 1, 4);
    // The returned day label is not kept for this date or the next; only the birth date's label
    // has a member.
    dateLine(txtYear, txtMonth, txtDay, QStringLiteral("txt"), "入社年月日");
    dateLine(txtTYear, txtTMonth, txtTDay, QStringLiteral("txtT"), "退社年月日");
    {
        auto* line = new QHBoxLayout;
        chkKoyohoken = makeCheck(basic, "chkKoyohoken", "雇用保険料計算");
        chkTax = makeCheck(basic, "chkTax", "所得税計算");
        chkKaigoHoken = makeCheck(basic, "chkKaigoHoken", "介護保険第２号被保険者");
        line->addWidget(chkKoyohoken);
        line->addWidget(chkTax);
        line->addWidget(chkKaigoHoken);
        line->addStretch();
        b->addLayout(line, row++, 0, 1, 4);
    }

    // 賃金情報, 家族手当 and 控除.
    auto* pay = new QGroupBox(QStringLiteral("賃金情報"), window);
    auto* p = new QVBoxLayout(pay);
    p->addWidget(amount(txtKihonQ, "txtKihonQ", "基本給", 99999999, "##,###,##0", pay));
    p->addWidget(amount(txtYHosyu, "txtYHosyu", "役員報酬", 99999999, "##,###,##0", pay));
    p->addWidget(amount(txtTukin, "txtTukin", "通勤手当", 999999, "###,##0", pay));
    p->addWidget(amount(txtFood, "txtFood", "食事手当", 999999, "###,##0", pay));
    p->addWidget(amount(txtHome, "txtHome", "住宅手当", 999999, "###,##0", pay));
    auto* family = new QGroupBox(QStringLiteral("家族手当"), pay);
    auto* f = new QGridLayout(family);
    chkFamily1 = makeCheck(family, "chkFamily1", "配偶者");
    chkFamily2 = makeCheck(family, "chkFamily2", "第一子");
    chkFamily3 = makeCheck(family, "chkFamily3", "第二子");
    f->addWidget(chkFamily1, 0, 0);
    f->addWidget(chkFamily2, 0, 1);
    f->addWidget(chkFamily3, 0, 2);
    f->addWidget(amount(txtFamily, "txtFamily", "手当額", 999999, "###,##0", family), 1, 0, 1, 3);
    p->addWidget(family);
    // A head count made with the amount helper, limited to two digits.
    p->addWidget(amount(txtFuyoman, "txtFuyoman", "扶養家族人数", 99, "#0", pay));
    cmbSikaku = makeList(pay, "cmbSikaku");
    cmbFukaq = makeList(pay, "cmbFukaq");
    // The code lists show an item of a ten-character name and the largest amount whole, whatever
    // their items hold: a longer name shows cut from its end (whole in the drop-down), and never
    // widens the window past the screen.
    const QFontMetrics metrics(cmbSikaku->font());
    // A sample in the form of the lists' items: a one-character code, ten full-width characters
    // for the name, and a six-digit amount. Measuring it in the list's own font makes the width
    // follow the font in use.
    const int item = metrics.horizontalAdvance(QStringLiteral("0 ") + QString(10, QChar(0x56FD)) + QStringLiteral(" ¥999,999"));
    for (QComboBox* codeList : {cmbSikaku, cmbFukaq}) {
        // Converts the sample's pixel width to a count of X characters, rounded up so that the
        // last part is not cut: with a sample of 205 and an X of 10, (205 + 9) / 10 gives 21,
        // where plain division would give 20. qMax prevents a division by zero if the font reports
        // no width for X.
        codeList->setMinimumContentsLength((item + metrics.horizontalAdvance(QLatin1Char('X')) - 1)
                                           / qMax(1, metrics.horizontalAdvance(QLatin1Char('X'))));
        codeList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    {
        auto* g = new QGridLayout;
        g->addWidget(captionLabel("資格手当", pay), 0, 0);
        g->addWidget(cmbSikaku, 0, 1);
        g->addWidget(captionLabel("付加給", pay), 1, 0);
        g->addWidget(cmbFukaq, 1, 1);
        p->addLayout(g);
    }
    cmdTeate = new QPushButton(QStringLiteral("その他手当設定"), pay);
    cmdTeate->setObjectName(QStringLiteral("cmdTeate"));
    cmdTeate->setToolTip(QStringLiteral("その他手当の設定を行います。"));
    p->addWidget(cmdTeate);
    // The limit is a named constant, unlike the literal limits of the other amounts. The window
    // keeps a flag for a calculated wage that is too large for this field.
    p->addWidget(amount(txtTimeMoney, "txtTimeMoney", "時間割賃金", kLargestHourlyWage, "###,##0", pay));
    p->addStretch();

    auto* deductions = new QGroupBox(QStringLiteral("控除"), window);
    auto* d = new QVBoxLayout(deductions);
    d->addWidget(amount(txtHealth, "txtHealth", "健康保険料", 999999, "###,##0", deductions));
    d->addWidget(amount(txtNenkin, "txtNenkin", "厚生年金保険料", 999999, "###,##0", deductions));
    d->addWidget(amount(txtSiminTax, "txtSiminTax", "市町村民税", 999999, "###,##0", deductions));
    cmdKojyo = new QPushButton(QStringLiteral("その他控除設定"), deductions);
    cmdKojyo->setObjectName(QStringLiteral("cmdKojyo"));
    cmdKojyo->setToolTip(QStringLiteral("その他控除の設定を行います。"));
    d->addWidget(cmdKojyo);
    d->addStretch();

    auto* body = new QHBoxLayout;
    // The stretch factors 3 and 2 share the width between the personal data and the pay column,
    // about 600 to 400 of 1000 pixels where the minimum sizes allow it.
    body->addWidget(basic, 3);
    auto* right = new QVBoxLayout;
    right->addWidget(pay);
    right->addWidget(deductions);
    body->addLayout(right, 2);
    root->addLayout(body);

    auto* buttons = new QHBoxLayout;
    // The captions name function keys as text only; the key numbers the window handles in
    // functionKeyPressed have to match them.
    cmdWrite = platform::addCommandButton(buttons, window, QStringLiteral("cmdWrite"),
                                            QStringLiteral("[f・1] 登 録"), QStringLiteral("従業員情報の登録を行います。"));
    cmdDelete = platform::addCommandButton(buttons, window, QStringLiteral("cmdDelete"),
                                             QStringLiteral("[f・3] 削 除"), QStringLiteral("従業員情報の削除を行います。"));
    cmdPrint = platform::addCommandButton(buttons, window, QStringLiteral("cmdPrint"),
                                            QStringLiteral("[f・5] 印 刷"), QStringLiteral("従業員情報の印刷を行います。"));
    cmdCancel = platform::addCommandButton(buttons, window, QStringLiteral("cmdCancel"),
                                             QStringLiteral("[f・6] 戻 る"), QStringLiteral("前の画面に戻ります。"));
    root->addLayout(buttons);
    // Esc on these two buttons does nothing (Enter still presses them).
    cmdTeate->setProperty("ardoKeepEnter", true);
    cmdKojyo->setProperty("ardoKeepEnter", true);
    // Qt turns this on by itself only for buttons inside a QDialog, so it is set explicitly here.
    cmdTeate->setAutoDefault(true);
    cmdKojyo->setAutoDefault(true);

    // Follows the screen down the left frame, then the right column, then the buttons. A new input
    // control has to be added at its place here as well as in the layout; the age label is left
    // out because it takes no input.
    const QList<QWidget*> order{
        txtCode,    txtName,    txtKana,     cmbSeibetu,   txtsYear,      txtsMonth,   txtsDay,
        txtMyNumber, chkGaijin, txtTel,      txtYubin,     txtAdd1,       txtAdd2,     cmbKubun,
        txtSyokumu, txtYear,    txtMonth,    txtDay,       txtTYear,      txtTMonth,   txtTDay,
        chkKoyohoken, chkTax,   chkKaigoHoken, txtKihonQ,  txtYHosyu,     txtTukin,    txtFood,
        txtHome,    chkFamily1, chkFamily2,  chkFamily3,   txtFamily,     txtFuyoman,  cmbSikaku,
        cmbFukaq,   cmdTeate,   txtTimeMoney, txtHealth,   txtNenkin,     txtSiminTax, cmdKojyo,
        cmdWrite,   cmdDelete,  cmdPrint,    cmdCancel};
    platform::setTabOrderChain(order);
}

} // namespace masters
