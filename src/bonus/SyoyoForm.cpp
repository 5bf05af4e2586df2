/*
 * Builds the bonus entry screen: makes the fields, lists and buttons, arranges them in nested
 * layouts and hands back pointers to those the screen works with. Two local helpers make a field,
 * store it in the returned struct and return it, so a field can be created right where it is
 * placed. No signals are connected and no values loaded here; inpSyoyo does both afterwards.
 */
#include "SyoyoForm.h"

#include "common/ScreenHelpers.h"
#include "platform/FormBase.h"
#include "platform/FormBuilder.h"
#include "platform/NumberField.h"
#include "platform/TextField.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace bonus {

// inpSyoyo also uses this grey when it switches employment insurance or income tax to computed, so
// those fields then look like the fixed display-only ones.
QColor displayOnlyColour()
{
    return QColor(236, 236, 236);
}

// Call it once per window: the root layout is installed on the window, and Qt lets a widget have
// one layout. The struct holds plain pointers and owns nothing; they are valid no longer than the
// window's controls.
SyoyoControls buildSyoyoForm(QWidget* window)
{
    SyoyoControls c;
    using platform::CharClass;
    using platform::ImeMode;
    using platform::NumberField;
    using platform::TextField;

    // The field pointer is taken by reference, so the assignment fills the struct member itself.
    // Captions go through fromUtf8 because they are Japanese; object names and formats are plain
    // ASCII.
    const auto amount = [window](NumberField*& f, const char* name, const char* caption, double limit,
                                 const char* format, bool displayOnly) {
        f = platform::makeAmountField(window, QString::fromLatin1(name), QString::fromUtf8(caption), limit,
                                      QString::fromLatin1(format));
        // Equal label and entry widths line the amounts up in a column; the two user-named
        // deductions override them further down.
        platform::setLabelAndEntryWidth(f, 170, 130);
        if (displayOnly) {
            platform::setDisplayOnly(f);
            f->setBackgroundColor(displayOnlyColour());
        }
        return f;
    };
    const auto text = [window](TextField*& f, const char* name, const char* label, int maxLength, CharClass cls,
                               ImeMode ime) {
        f = platform::makeTextField(window, QString::fromLatin1(name), QString::fromUtf8(label), maxLength, cls, ime);
        return f;
    };

    auto* root = new QVBoxLayout(window);
    root->addWidget(platform::makeHeading(window, QStringLiteral("Label3"), QStringLiteral("賞与明細登録"), 6));

    // The key: pay year and month, and the employee.
    auto* key = new QGridLayout;
    {
        // The month field's own caption is the 年 that follows the year, so the line reads 支給年月(西暦)
        // 2021 年 04 月分.
        auto* line = new QHBoxLayout;
        line->addWidget(text(c.txtYear, "txtYear", "支給年月(西暦)", 4, CharClass::Digits, ImeMode::Disabled));
        line->addWidget(text(c.txtMonth, "txtMonth", "年", 2, CharClass::Digits, ImeMode::Disabled));
        auto* monthLabel = new QLabel(QStringLiteral("月分"), window);
        monthLabel->setObjectName(QStringLiteral("Label4"));
        line->addWidget(monthLabel);
        line->addStretch();
        platform::limitWidthToCaption(c.txtYear, 70);
        platform::limitWidthToCaption(c.txtMonth, 50);
        key->addLayout(line, 0, 0, 1, 2);
    }
    auto* employeeLabel = new QLabel(QStringLiteral("従業員"), window);
    employeeLabel->setObjectName(QStringLiteral("Label1"));
    c.cmbJyugyoin = new QComboBox(window);
    c.cmbJyugyoin->setObjectName(QStringLiteral("cmbJyugyoin"));
    common::fixEmployeeListWidth(c.cmbJyugyoin);
    key->addWidget(employeeLabel, 1, 0);
    key->addWidget(c.cmbJyugyoin, 1, 1);
    key->setColumnStretch(1, 1);
    root->addLayout(key);

    auto* pay = new QGroupBox(QStringLiteral("支給"), window);
    auto* p = new QVBoxLayout(pay);
    p->addWidget(amount(c.txtQyoSogaku, "txtQyoSogaku", "賞与総額", 9999999, "#,###,##0", false));
    p->addStretch();

    auto* deductions = new QGroupBox(QStringLiteral("控除"), window);
    auto* d = new QGridLayout(deductions);
    // Shared by all deduction rows: the six amounts take rows 0 to 5, the two named deductions 6
    // and 7, and the total row 8. A new row inserted with row++ moves the later ones down by
    // itself.
    int row = 0;
    d->addWidget(amount(c.txtHealth, "txtHealth", "健康保険料", 99999999999, "##,###,###,##0", true), row++, 0, 1, 2);
    d->addWidget(amount(c.txtNenkin, "txtNenkin", "厚生年金保険料", 99999999999, "##,###,###,##0", true), row++, 0, 1, 2);
    // Made as a typed field, like the income tax below. inpSyoyo later makes either one read-only
    // and drops （修正可） from its caption when the employee's switch says it is computed.
    d->addWidget(amount(c.txtKoyoHoken, "txtKoyoHoken", "雇用保険料（修正可）", 9999999, "###,###,##0", false), row++, 0, 1, 2);
    d->addWidget(amount(c.txtSyakaiKei, "txtSyakaiKei", "社会保険料計", 99999999999, "##,###,###,##0", true), row++, 0, 1, 2);
    d->addWidget(amount(c.txtSasiQyoKojo, "txtSasiQyoKojo", "差引控除後の給与額", 99999999999, "##,###,###,##0", true),
                 row++, 0, 1, 2);
    d->addWidget(amount(c.txtSyotoku, "txtSyotoku", "所得税（修正可）", 9999999, "###,###,##0", false), row++, 0, 1, 2);
    // The two other deductions are named by the user: the name field stands as the amount's label.
    for (auto [name, value, nameId, valueId] :
         {std::tuple{&c.txtKojyoNM1, &c.txtKojyo1, "txtKojyoNM1", "txtKojyo1"},
          std::tuple{&c.txtKojyoNM2, &c.txtKojyo2, "txtKojyoNM2", "txtKojyo2"}}) {
        // The tuples carry the addresses of the struct's pointers; with copies of the pointers,
        // the new fields would never reach c. The row is advanced only after the amount is placed,
        // so name and amount share it.
        d->addWidget(text(*name, nameId, "名称変更可→", 12, CharClass::Any, ImeMode::On), row, 0);
        (*name)->setLabelWidth(90);
        // The empty caption gets no width, which puts the entry straight after the name field.
        d->addWidget(amount(*value, valueId, "", 999999, "###,##0", false), row++, 1);
        (*value)->setLabelWidth(0);
        (*value)->setMinimumWidth(130);
    }
    d->addWidget(amount(c.txtKojoKei, "txtKojoKei", "控除計", 99999999999, "##,###,###,##0", true), row++, 0, 1, 2);
    // Neither the employment insurance nor the tax is reached by Tab, typed or not.
    c.txtKoyoHoken->setTabStop(false);
    c.txtSyotoku->setTabStop(false);

    // Both halves have stretch 1 and share the width evenly; the net pay stands under the payment
    // box, with the spare height below it.
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(pay);
    left->addWidget(amount(c.txtSasiSiq, "txtSasiSiq", "差引支給額", 99999999999, "##,###,###,##0", true));
    left->addStretch();
    body->addLayout(left, 1);
    body->addWidget(deductions, 1);
    root->addLayout(body);

    auto* readMe = new QLabel(QStringLiteral("保険料率が正しく設定されているか確認して下さい。"), window);
    readMe->setObjectName(QStringLiteral("lblReadMe"));
    root->addWidget(readMe);

    // The key numbers in these captions are plain text. The keys themselves are handled in
    // inpSyoyo::functionKeyPressed, so a changed number must be changed there too.
    auto* buttons = new QHBoxLayout;
    c.cmdWrite = platform::addCommandButton(buttons, window, QStringLiteral("cmdWrite"), QStringLiteral("[f・1] 登 録"),
                                            QStringLiteral("賞与明細データの登録を行います。"));
    c.cmdDelete = platform::addCommandButton(buttons, window, QStringLiteral("cmdDelete"), QStringLiteral("[f・3] 削 除"),
                                             QStringLiteral("賞与明細データの削除を行います。"));
    c.cmdPrint = platform::addCommandButton(buttons, window, QStringLiteral("cmdPrint"), QStringLiteral("[f・5] 印 刷"),
                                            QStringLiteral("賞与明細データの印刷を行います。"));
    c.cmdCancel = platform::addCommandButton(buttons, window, QStringLiteral("cmdCancel"), QStringLiteral("[f・6] 戻 る"),
                                             QStringLiteral("前の画面に戻ります。"));
    root->addLayout(buttons);

    // The list copies the pointers, so it must come after every control in it has been made. The
    // display-only amounts are left out; employment insurance and income tax keep a place although
    // their tab stop is off.
    const QList<QWidget*> order{c.txtYear,    c.txtMonth,    c.cmbJyugyoin, c.txtQyoSogaku, c.txtKoyoHoken,
                                c.txtSyotoku, c.txtKojyoNM1, c.txtKojyo1,   c.txtKojyoNM2,  c.txtKojyo2,
                                c.cmdWrite,   c.cmdDelete,   c.cmdPrint,    c.cmdCancel};
    platform::setTabOrderChain(order);

    return c;
}

} // namespace bonus
