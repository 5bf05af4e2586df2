/*
 * Builds the company form in one pass: heading, radio buttons, text fields, the framed number
 * fields, then the command buttons. Each control is created on the window or on the frame, placed
 * in a layout and kept in a member pointer, so other code reaches it through the struct. The
 * number fields come from a constant table, the text fields from a local helper called once per
 * field. The tab order is chained last, because it reads the pointers that the earlier steps fill
 * in.
 */
#include "InpKaisyaJohoUi.h"

#include "platform/FormBase.h"
#include "platform/FormBuilder.h"
#include "platform/NumberField.h"
#include "platform/TextField.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace masters {
namespace {

// One row of the table that drives the number fields. The strings are plain char pointers, so
// setupUi converts them as it reads them: name and format as Latin-1, caption as UTF-8, since the
// captions hold Japanese text.
struct NumberFieldDesign {
    const char* name;
    const char* caption;
    double minimum;
    double maximum;
    int decimals;
    const char* format;
    // Set with setValue once the field exists, so it should lie between minimum and maximum and
    // need no more than the given decimals.
    double opening;
    // True puts a 円 label in the second grid column beside the field; the other rows leave that
    // column empty.
    bool yen;
};

// The thirteen number fields in tab order (the column order of COMPANY).
const NumberFieldDesign kNumbers[13] = {
    {"txtKekohokenRitu", "健康保険料率(介護２号該当なし)", 0, 99, 3, "", 8.2, false},
    {"txtKekohokenRitu2", "健康保険料率(介護２号該当)", 0, 99, 3, "", 9.39, false},
    {"txtKonehokenRitu", "厚生年金保険料率", 0, 99, 3, "", 15.35, false},
    // Four decimals: the workers' rate of 5.5 per thousand is 0.0055.
    {"txtKoyohokenRitu", "雇用保険料率", 0, 99, 4, "", 0.004, false},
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

} // namespace

// Must run before anything uses the member pointers, which are null until then. Every control is
// assigned here, and textFields() is called near the end, so a new text field has to be created
// above that point.
void InpKaisyaJohoUi::setupUi(QWidget* window)
{
    using platform::CharClass;
    using platform::ImeMode;
    using platform::TextField;

    auto* root = new QVBoxLayout(window);
    label1 = platform::makeHeading(window, QStringLiteral("Label1"), QStringLiteral("会社情報設定"), 6);
    root->addWidget(label1);

    auto* choice = new QHBoxLayout;
    optHojin = new QRadioButton(QStringLiteral("法人"), window);
    optHojin->setObjectName(QStringLiteral("optHojin"));
    optKojin = new QRadioButton(QStringLiteral("個人"), window);
    optKojin->setObjectName(QStringLiteral("optKojin"));
    // The two buttons share one parent, so Qt makes them exclusive: checking one clears the other.
    // Starting with 法人 checked means one of them is always chosen.
    optHojin->setChecked(true);
    choice->addWidget(optHojin);
    choice->addWidget(optKojin);
    choice->addStretch();
    root->addLayout(choice);

    auto* body = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    // Takes the member pointer by reference, so the call itself stores the new field in the
    // struct. The fields appear in the column in the order of the calls, which should match the
    // order in textFields() or the Tab key will jump about.
    const auto text = [&](TextField*& field, const char* name, const char* label, int maxLength, CharClass cls,
                          ImeMode ime) {
        field = platform::makeTextField(window, QString::fromLatin1(name), QString::fromUtf8(label), maxLength, cls, ime);
        // The entry width follows the permitted length: 60 characters for the company name gives
        // 300, while 8 for the postcode gives 160. A length of exactly 20 would still get 160.
        platform::setLabelAndEntryWidth(field, 120, maxLength > 20 ? 300 : 160);
        texts->addWidget(field);
    };
    text(txtKaisyaName, "txtKaisyaName", "会社名", 60, CharClass::Any, ImeMode::On);
    text(txtKaisyaFurigana, "txtKaisyaFurigana", "会社フリガナ", 60, CharClass::Any, ImeMode::On);
    text(txtYubin, "txtYubin", "郵便番号", 8, CharClass::DigitsAndSigns, ImeMode::Disabled);
    text(txtTodohuken, "txtTodohuken", "都道府県", 10, CharClass::Any, ImeMode::On);
    text(txtJyusho1, "txtJyusho1", "住所１", 60, CharClass::Any, ImeMode::On);
    text(txtJyusho2, "txtJyusho2", "住所２", 60, CharClass::Any, ImeMode::On);
    text(txtTel, "txtTel", "電話番号", 15, CharClass::DigitsAndSigns, ImeMode::Off);
    text(txtFax, "txtFax", "ＦＡＸ番号", 15, CharClass::DigitsAndSigns, ImeMode::Off);
    text(txtHojinNum, "txtHojinNum", "法人（個人）番号", 13, CharClass::DigitsAndSigns, ImeMode::Off);
    text(txtDaihyoYakusyoku, "txtDaihyoYakusyoku", "代表者役職", 40, CharClass::Any, ImeMode::On);
    text(txtDaihyoName, "txtDaihyoName", "代表者名", 40, CharClass::Any, ImeMode::On);
    text(txtDaihyoFurigana, "txtDaihyoFurigana", "代表者フリガナ", 30, CharClass::Any, ImeMode::On);
    // The stretch takes up spare height below the last field, so the fields stay together at the
    // top when the frame beside them is taller.
    texts->addStretch();
    // Stretch factors 3 here and 2 for the frame share the width between the two halves in that
    // ratio.
    body->addLayout(texts, 3);

    frame4 = new QGroupBox(window);
    frame4->setObjectName(QStringLiteral("Frame4"));
    auto* grid = new QGridLayout(frame4);
    // One index serves as table row, grid row and slot in numbers. Adding a field therefore means
    // changing the table size, this bound and the array size in the header together.
    for (int i = 0; i < 13; ++i) {
        const NumberFieldDesign& s = kNumbers[i];
        platform::NumberField* field =
            platform::makeNumberField(frame4, QString::fromLatin1(s.name), QString::fromUtf8(s.caption), s.minimum,
                                      s.maximum, s.decimals, QString::fromLatin1(s.format));
        platform::setLabelAndEntryWidth(field, 230, 110);
        field->setValue(s.opening);
        grid->addWidget(field, i, 0);
        // Only the two unit prices, txtKyujituTanka and txtKinkyuTanka, have this set; they are
        // also the rows with a grouped format.
        if (s.yen)
            grid->addWidget(new QLabel(QStringLiteral("円"), frame4), i, 1);
        // Callers find a number field by position alone, so reordering the table changes which
        // field each slot means: slot 3 is txtKoyohokenRitu, slot 7 is txtJKGKesu_0.
        numbers[i] = field;
    }
    body->addWidget(frame4, 2);
    root->addLayout(body);

    auto* buttons = new QHBoxLayout;
    cmdTouroku = platform::addCommandButton(buttons, window, QStringLiteral("cmdTouroku"),
                                            QStringLiteral("[f・1] 登 録"), QStringLiteral("会社情報を登録します。"));
    cmdCancel = platform::addCommandButton(buttons, window, QStringLiteral("cmdCancel"),
                                           QStringLiteral("[f・2] 取 消"), QStringLiteral("会社情報設定を取り消します。"));
    cmdDelete = platform::addCommandButton(buttons, window, QStringLiteral("cmdDelete"),
                                           QStringLiteral("[f・3] 削 除"), QStringLiteral("会社情報を削除します。"));
    cmdBack = platform::addCommandButton(buttons, window, QStringLiteral("cmdBack"),
                                         QStringLiteral("[f・6] 戻 る"), QStringLiteral("前の画面に戻ります。"));
    root->addLayout(buttons);

    // Tab order: the choice, the text fields, the number fields, the buttons.
    QList<QWidget*> order{optHojin, optKojin};
    // Safe to call only now that all twelve members are set; earlier the list would carry null
    // pointers into the chain.
    for (auto* f : textFields())
        order.append(f);
    for (auto* f : numbers)
        order.append(f);
    order << cmdTouroku << cmdCancel << cmdDelete << cmdBack;
    // The chain holds 2 + 12 + 13 + 4 = 31 widgets.
    platform::setTabOrderChain(order);
}

// Builds a fresh array of the current pointers at each call. A copy taken before setupUi holds
// nulls and does not update later.
std::array<platform::TextField*, 12> InpKaisyaJohoUi::textFields() const
{
    return {txtKaisyaName, txtKaisyaFurigana, txtYubin,   txtTodohuken,       txtJyusho1,    txtJyusho2,
            txtTel,        txtFax,            txtHojinNum, txtDaihyoYakusyoku, txtDaihyoName, txtDaihyoFurigana};
}

} // namespace masters
