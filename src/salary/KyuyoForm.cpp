/*
 * Creates the widgets of the salary screen, stores their pointers in KyuyoControls and lays them
 * out as a top line, three columns and a row of buttons. Number fields go through makeNumber,
 * which joins a Format, a Role and a colour, and the column widths are then measured from the
 * finished fields. Qt parents own the widgets, so the struct's pointers stay good as long as the
 * window and its frames live. statementFields merely collects those pointers and has to run after
 * buildKyuyoForm, since before that they are null.
 */
#include "KyuyoForm.h"

#include "common/ScreenHelpers.h"
#include "platform/FormBase.h"
#include "platform/FormBuilder.h"
#include "platform/InputRules.h"
#include "platform/ListGrid.h"
#include "platform/NumberField.h"
#include "platform/TextField.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace salary {
namespace {

using platform::NumberField;

// Field colours by what the field holds.
const QColor kEditable(255, 255, 255);
const QColor kLoaded(128, 255, 255);     // wage, loaded allowances, unit prices, premium/holiday/call-out pay
const QColor kTotals(128, 255, 128);     // gross, non-taxable, taxable, after insurance, net
const QColor kInsurance(255, 128, 64);   // health, pension, employment insurance, their total
const QColor kDeductions(255, 128, 0);   // income tax, resident tax, other deductions and their total
// Used for txtNentyo alone, which sets it apart from the deductions above it in the same frame.
const QColor kYearEnd(128, 128, 255);
// Marks the rate and the amount of the absence line, while its hours field keeps the system
// colour.
const QColor kAbsence(255, 128, 255);

// Range and display of a number field. The limit holds in both directions, so a field made with
// 999999 runs from -999999 to 999999. The length of the pattern also sets the field's width in
// makeNumber, so a longer pattern widens the field.
struct Format {
    double limit;
    int decimals;
    const char* pattern;
};

constexpr Format kAmount8{99999999, 0, "##,###,##0"};
constexpr Format kAmount6{999999, 0, "###,##0"};
// Eleven digits are more than a 32-bit integer holds; the limit is a double, which represents this
// value exactly.
constexpr Format kAmount11{99999999999, 0, "##,###,###,##0"};
// The limit equals that of kNonTaxable, but the pattern has 11 characters against 9, which makes
// the field two digits wider.
constexpr Format kPremium{9999999, 0, "###,###,##0"};
constexpr Format kNonTaxable{9999999, 0, "#,###,##0"};
constexpr Format kHours{999.99, 2, "###.00"};
constexpr Format kDays{99, 0, "#0"};

// Whether makeNumber leaves the field open for input or hands it to setDisplayOnly.
enum class Role { Typed, Shown };

// Makes one number field as a child of `parent`. An invalid colour, as QColor() gives, and a label
// width of 0 both mean that the field keeps what makeNumberField gave it.
NumberField* makeNumber(QWidget* parent, const QString& name, const QString& caption, const Format& f, Role role,
                        const QColor& colour, int labelWidth = 0)
{
    NumberField* n = platform::makeNumberField(parent, name, caption, -f.limit, f.limit, f.decimals,
                                               QString::fromLatin1(f.pattern));
    if (colour.isValid()) // otherwise the system's window colour
        n->setBackgroundColor(colour);
    // Has to come before the total width is worked out below, which reads the label width back
    // from the field.
    if (labelWidth > 0)
        n->setLabelWidth(labelWidth);
    // As wide as the caption and the widest figure the format shows, no wider.
    const int figure = n->fontMetrics().horizontalAdvance(QString(int(qstrlen(f.pattern)) + 1, QLatin1Char('0'))) + 14;
    // For kAmount6 the pattern has 7 characters, so the figure part is eight zeros of the field's
    // font plus 14 pixels, and the label width is added to that.
    n->setFixedWidth(n->labelWidth() + figure);
    if (role == Role::Shown)
        platform::setDisplayOnly(n);
    return n;
}

// The box comes without a layout; the caller has to give it one before adding fields.
QGroupBox* frame(QWidget* parent, const QString& title)
{
    auto* box = new QGroupBox(title, parent);
    return box;
}

// A frame of one line of figures (the rate, the count typed, the amount they make), tightly
// margined so that the middle column's lines stack closely.
QGroupBox* lineFrame(QWidget* parent, const QString& title)
{
    QGroupBox* box = frame(parent, title);
    // Constructing the layout with the box installs it there, which is how addToLine finds it
    // again through box->layout().
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(4, 2, 4, 2);
    return box;
}

// Appends the fields from left to right in the order given. The box must come from lineFrame or
// have a layout of its own, because layout() is null otherwise.
void addToLine(QGroupBox* box, std::initializer_list<NumberField*> fields)
{
    for (NumberField* f : fields)
        box->layout()->addWidget(f);
}

} // namespace

// A number field added to the screen has to be listed here too, or clearing the statement passes
// it by. The pointers are copied as they stand at the time of the call.
QList<platform::NumberField*> statementFields(const KyuyoControls& c)
{
    QList<NumberField*> all{c.txtKihonQ,     c.txtYHosyu,   c.txtBTime,      c.txtFood,       c.txtHome,
                            c.txtFamily,     c.txtSikaku,   c.txtFukaQ,      c.txtTukin,      c.txtQjituDay,
                            c.txtQjitu,      c.txtYobidasiKai, c.txtYobidasi, c.txtKTSTime,   c.txtKTSTMoney,
                            c.txtKinmuDay,   c.txtYuQDay,   c.txtFusyunum,   c.txtFusyutime,  c.txtHealth,
                            c.txtNenkin,     c.txtKoyoHoken, c.txtSyotoku,   c.txtSiminTax,   c.txtNentyo,
                            c.txtQyoSogaku,  c.txtHikazeigaku, c.txtKazeiQyo, c.txtSyakaiKei, c.txtSasiQyoKojo,
                            c.txtKojoKei,    c.txtSasiSiq};
    // All eight wages: 0 of the basic pay line, 1 to 6 of the time pay lines and 7 of the absence
    // line.
    for (NumberField* f : c.txtJiq)
        all.append(f);
    for (int k = 0; k < kTimeKinds; ++k)
        all << c.timeHours[k] << c.timePay[k];
    for (NumberField* f : c.txtKojyo)
        all.append(f);
    return all;
}

// Meant for a window that has no layout yet: Qt refuses a second one, and a repeated call would
// overwrite the pointers in `c` while the earlier widgets stayed in the window.
void buildKyuyoForm(QWidget* w, KyuyoControls& c)
{
    // Captions are read as UTF-8, so this source has to stay saved in that encoding; object names
    // are plain Latin-1.
    const auto S = [](const char* text) { return QString::fromUtf8(text); };
    const auto N = [](const char* name) { return QString::fromLatin1(name); };

    auto* root = new QVBoxLayout(w);
    root->setSpacing(4);
    // Narrow margins: the three columns then fit a screen of 1024 pixels with the frame.
    root->setContentsMargins(6, 6, 6, 6);

    // Pay month and employee.
    auto* top = new QHBoxLayout;
    c.txtYear = platform::makeTextField(w, N("txtYear"), S("支給年月(西暦)"), 4, platform::CharClass::Digits,
                                       platform::ImeMode::Disabled);
    c.txtYear->setFixedWidth(c.txtYear->labelWidth() + 60);
    // The caption 年 stands before the month but belongs to the year on its left: the line reads as
    // the year, 年, the month and then 月分 from the label after it.
    c.txtMonth = platform::makeTextField(w, N("txtMonth"), S("年"), 2, platform::CharClass::Digits, platform::ImeMode::Disabled);
    c.txtMonth->setFixedWidth(c.txtMonth->labelWidth() + 40);
    auto* label4 = new QLabel(S("月分"), w);
    label4->setObjectName(N("Label4"));
    c.cmbJyugyoin = new QComboBox(w);
    c.cmbJyugyoin->setObjectName(N("cmbJyugyoin"));
    // The employee can be picked from the list but not typed.
    c.cmbJyugyoin->setEditable(false);
    common::fixEmployeeListWidth(c.cmbJyugyoin);
    top->addWidget(c.txtYear);
    top->addWidget(c.txtMonth);
    top->addWidget(label4);
    top->addSpacing(24);
    top->addWidget(new QLabel(S("従業員"), w));
    top->addWidget(c.cmbJyugyoin);
    top->addStretch();
    root->addLayout(top);

    auto* body = new QHBoxLayout;
    body->setSpacing(4);
    root->addLayout(body);

    // Left: pay items, attendance and the other allowances.
    auto* pay = frame(w, S("支給"));
    auto* p = new QGridLayout(pay);
    p->setVerticalSpacing(2);
    // One label width for the left column, so that the figures start at the same place in the pay
    // and attendance frames.
    const int lw = 110;
    c.txtYHosyu = makeNumber(pay, N("txtYHosyu"), S("役員報酬"), kAmount8, Role::Typed, kEditable, lw);
    c.txtJiq[0] = makeNumber(pay, N("txtJiq0"), S("時間割賃金"), kAmount6, Role::Shown, kLoaded, lw);
    // No colour is passed, so the hours keep the system's window colour; the narrower label lets
    // the field stand beside the wage.
    c.txtBTime = makeNumber(pay, N("txtBTime"), S("×時間数"), kHours, Role::Typed, QColor(), 60);
    c.txtKihonQ = makeNumber(pay, N("txtKihonQ"), S(kBasicPayCaption), kAmount8, Role::Typed, kEditable, lw);
    c.txtFood = makeNumber(pay, N("txtFood"), S("食事手当"), kAmount6, Role::Shown, kLoaded, lw);
    c.txtHome = makeNumber(pay, N("txtHome"), S("住宅手当"), kAmount6, Role::Shown, kLoaded, lw);
    c.txtFamily = makeNumber(pay, N("txtFamily"), S("家族手当"), kAmount6, Role::Shown, kLoaded, lw);
    c.txtSikaku = makeNumber(pay, N("txtSikaku"), S("資格手当"), kAmount6, Role::Shown, kLoaded, lw);
    c.txtFukaQ = makeNumber(pay, N("txtFukaQ"), S("付加給"), kAmount6, Role::Shown, kLoaded, lw);
    c.txtTukin = makeNumber(pay, N("txtTukin"), S("通勤手当"), kAmount6, Role::Typed, kEditable, lw);
    // The row number moves on after the last field of a row. The wage leaves it unchanged, so the
    // hours land beside it in row 1, with the basic pay they lead to across both columns of row 2.
    int row = 0;
    p->addWidget(c.txtYHosyu, row++, 0, 1, 2);
    p->addWidget(c.txtJiq[0], row, 0);
    p->addWidget(c.txtBTime, row++, 1);
    p->addWidget(c.txtKihonQ, row++, 0, 1, 2);
    for (NumberField* f : {c.txtFood, c.txtHome, c.txtFamily, c.txtSikaku, c.txtFukaQ, c.txtTukin})
        p->addWidget(f, row++, 0, 1, 2);
    c.flxTeate = new platform::ListGrid(pay);
    c.flxTeate->setObjectName(N("flxTeate"));
    // One heading row and nine rows below it, as many as the allowances the pay slip prints.
    c.flxTeate->setRowCount(10);
    c.flxTeate->setColumnCount(2);
    c.flxTeate->setFixedRows(1);
    c.flxTeate->setFixedColumns(0);
    // The column widths of 1800 and 1750 twips and the row height of 270 are repeated in the fixed
    // size below and have to be changed together with it.
    c.flxTeate->setColumnWidthTwips(0, 1800);
    c.flxTeate->setColumnWidthTwips(1, 1750);
    c.flxTeate->setColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    c.flxTeate->setHighlight(false);
    // The grid takes no focus, so neither the Tab key nor a click moves the focus into it.
    c.flxTeate->setFocusPolicy(Qt::NoFocus);
    c.flxTeate->setRowHeightsTwips(0, 270);
    // As large as its cells: no empty band beside or below them, and no scroll bars.
    c.flxTeate->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.flxTeate->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Two columns make 3550 twips and ten rows 2700; the grid's own frame on both sides and 2
    // spare pixels are added after the conversion. With the scroll bars off, a size too small
    // would cut off cells with no way to reach them.
    c.flxTeate->setFixedSize(platform::FormBase::twipsToPixelsX(1800 + 1750) + 2 * c.flxTeate->frameWidth() + 2,
                             platform::FormBase::twipsToPixelsY(10 * 270) + 2 * c.flxTeate->frameWidth() + 2);
    p->addWidget(new QLabel(S("その他手当"), pay), row++, 0, 1, 2);
    p->addWidget(c.flxTeate, row++, 0, 1, 2);
    // By now `row` is 11, one past the grid. That empty row takes up the spare height, so the
    // fields stay together at the top.
    p->setRowStretch(row, 1);

    auto* attendance = frame(w, S("勤怠"));
    auto* a = new QGridLayout(attendance);
    c.txtKinmuDay = makeNumber(attendance, N("txtKinmuDay"), S("出勤日数"), kDays, Role::Typed, kEditable, lw);
    c.txtYuQDay = makeNumber(attendance, N("txtYuQDay"), S("有給休暇取得日数"), kDays, Role::Typed, kEditable, lw);
    auto* fusyu = frame(attendance, S("不就労"));
    auto* fl = new QHBoxLayout(fusyu);
    // These two have no label width set, so each is as narrow as its own caption allows and both
    // fit on one line of the inner frame.
    c.txtFusyunum = makeNumber(fusyu, N("txtFusyunum"), S("回数"), kDays, Role::Typed, kEditable);
    c.txtFusyutime = makeNumber(fusyu, N("txtFusyutime"), S("時間数"), kHours, Role::Typed, kEditable);
    fl->addWidget(c.txtFusyunum);
    fl->addWidget(c.txtFusyutime);
    a->addWidget(c.txtKinmuDay, 0, 0);
    a->addWidget(c.txtYuQDay, 1, 0);
    a->addWidget(fusyu, 2, 0);

    // The left column is as wide as the hourly wage line needs, shown or not, so that switching
    // between monthly and hourly staff never moves the columns beside it.
    const int leftWidth = qMax(pay->sizeHint().width(), attendance->sizeHint().width());
    // Both hints were taken after the last field had gone into its frame; a field added to either
    // frame further down would not be counted in this width.
    pay->setFixedWidth(leftWidth);
    attendance->setFixedWidth(leftWidth);
    auto* left = new QVBoxLayout;
    // Attendance was built second but stands on top. The pay frame takes the remaining height of
    // the column.
    left->addWidget(attendance);
    left->addWidget(pay, 1);
    body->addLayout(left);

    // Middle: time pay, holiday work, call-outs and absence.
    auto* middle = new QVBoxLayout;
    // The three tables run in the order of timeHours and timePay, so an entry moved in one has to
    // move in the others. Index 0, for example, joins the first title with txtGTime and
    // txtGTMoney, and index 5 the last with txtSYTime60 and txtSYMoney60.
    const char* const timeFrames[kTimeKinds] = {"時間外手当（法定休日以外）", "時間外手当（法定休日）",
                                                "深夜割増手当（法定休日以外）", "深夜割増手当（法定休日）",
                                                "月60時間超割増手当（平時）", "月60時間超割増手当（深夜）"};
    const char* const hourNames[kTimeKinds] = {"txtGTime", "txtHTime", "txtJTime", "txtSHTime", "txtGTime60", "txtSYTime60"};
    const char* const payNames[kTimeKinds] = {"txtGTMoney", "txtHTMoney", "txtJTMoney", "txtSHMoney", "txtGTMoney60", "txtSYMoney60"};
    for (int k = 0; k < kTimeKinds; ++k) {
        auto* box = lineFrame(w, S(timeFrames[k]));
        // The wages are shifted by one because txtJiq[0] belongs to the basic pay line: kind 0
        // uses txtJiq1 and kind 5 uses txtJiq6.
        c.txtJiq[k + 1] = makeNumber(box, N("txtJiq%1").arg(k + 1), QString(), kAmount6, Role::Shown, kLoaded);
        // The factor in the caption is text and nothing is multiplied here. The fixed label width
        // keeps the six hours fields equally wide.
        c.timeHours[k] = makeNumber(box, N(hourNames[k]), S("×1.25×時間数"), kHours, Role::Typed, QColor(), 92);
        c.timePay[k] = makeNumber(box, N(payNames[k]), S("="), kAmount6, Role::Shown, kLoaded);
        addToLine(box, {c.txtJiq[k + 1], c.timeHours[k], c.timePay[k]});
        middle->addWidget(box);
    }
    auto* holiday = lineFrame(w, S("休日出勤手当"));
    c.txtQjituDay = makeNumber(holiday, N("txtQjituDay"), S("休日出勤"), kDays, Role::Typed, kEditable);
    // The unit price is left out of statementFields, so clearing the statement does not touch it;
    // the same goes for txtY in the next line.
    c.txtQ = makeNumber(holiday, N("txtQ"), S("日×"), kAmount6, Role::Shown, kLoaded);
    c.txtQjitu = makeNumber(holiday, N("txtQjitu"), S("="), kAmount6, Role::Shown, kLoaded);
    addToLine(holiday, {c.txtQjituDay, c.txtQ, c.txtQjitu});
    middle->addWidget(holiday);
    auto* callOut = lineFrame(w, S("緊急呼出手当"));
    c.txtYobidasiKai = makeNumber(callOut, N("txtYobidasiKai"), S("緊急呼出"), kDays, Role::Typed, QColor());
    c.txtY = makeNumber(callOut, N("txtY"), S("回×"), kAmount6, Role::Shown, kLoaded);
    c.txtYobidasi = makeNumber(callOut, N("txtYobidasi"), S("="), kAmount6, Role::Shown, kLoaded);
    addToLine(callOut, {c.txtYobidasiKai, c.txtY, c.txtYobidasi});
    middle->addWidget(callOut);
    auto* absence = lineFrame(w, S("欠勤・遅刻・早退"));
    // The last of the eight wages, after the six taken by the time pay lines.
    c.txtJiq[7] = makeNumber(absence, N("txtJiq7"), QString(), kAmount6, Role::Shown, kAbsence);
    c.txtKTSTime = makeNumber(absence, N("txtKTSTime"), S("×時間数"), kHours, Role::Typed, QColor(), 60);
    c.txtKTSTMoney = makeNumber(absence, N("txtKTSTMoney"), S("="), kAmount6, Role::Shown, kAbsence);
    addToLine(absence, {c.txtJiq[7], c.txtKTSTime, c.txtKTSTMoney});
    middle->addWidget(absence);
    middle->addStretch();
    body->addLayout(middle);

    // Right: deductions and totals.
    auto* right = new QVBoxLayout;
    auto* ded = frame(w, S("控除"));
    auto* d = new QVBoxLayout(ded);
    d->setSpacing(2);
    d->setContentsMargins(6, 6, 6, 6);
    const int dw = 150;
    c.txtHealth = makeNumber(ded, N("txtHealth"), S("健康保険料"), kAmount11, Role::Shown, kInsurance, dw);
    c.txtNenkin = makeNumber(ded, N("txtNenkin"), S("厚生年金保険料"), kAmount11, Role::Shown, kInsurance, dw);
    // This caption and that of the income tax are constants in the header, so other code can put
    // back the same text after changing it.
    c.txtKoyoHoken = makeNumber(ded, N("txtKoyoHoken"), S(kKoyoHokenCaption), kPremium, Role::Shown, kInsurance, dw);
    c.txtSyakaiKei = makeNumber(ded, N("txtSyakaiKei"), S("社会保険料計"), kAmount11, Role::Shown, kInsurance, dw);
    c.txtSyotoku = makeNumber(ded, N("txtSyotoku"), S(kSyotokuCaption), kPremium, Role::Shown, kDeductions, dw);
    c.txtSiminTax = makeNumber(ded, N("txtSiminTax"), S("市町村民税"), kAmount11, Role::Shown, kDeductions, dw);
    for (NumberField* f : {c.txtHealth, c.txtNenkin, c.txtKoyoHoken, c.txtSyakaiKei, c.txtSyotoku, c.txtSiminTax})
        d->addWidget(f);
    // Counts from 1 for the names and captions, and from 0 in the array. The digit is the
    // full-width one: n = 1 gives U+FF11, １. This holds up to 9, since the character after ９ is no
    // digit.
    for (int n = 1; n <= kOtherDeductions; ++n) {
        c.txtKojyo[n - 1] = makeNumber(ded, N("txtKojyo%1").arg(n), S("その他控除") + QChar(0xFF10 + n), kAmount11,
                                       Role::Shown, kDeductions, dw);
        d->addWidget(c.txtKojyo[n - 1]);
    }
    c.txtKojoKei = makeNumber(ded, N("txtKojoKei"), S("控除計"), kAmount11, Role::Shown, kDeductions, dw);
    c.txtNentyo = makeNumber(ded, N("txtNentyo"), S("年調還付／徴収額"), kAmount11, Role::Shown, kYearEnd, dw);
    d->addWidget(c.txtKojoKei);
    d->addWidget(c.txtNentyo);
    right->addWidget(ded);

    auto* totals = frame(w, S("合計"));
    auto* t = new QVBoxLayout(totals);
    t->setSpacing(2);
    t->setContentsMargins(6, 6, 6, 6);
    c.txtQyoSogaku = makeNumber(totals, N("txtQyoSogaku"), S("給与総額"), kAmount11, Role::Shown, kTotals, dw);
    c.txtHikazeigaku = makeNumber(totals, N("txtHikazeigaku"), S("非課税額"), kNonTaxable, Role::Shown, kTotals, dw);
    c.txtKazeiQyo = makeNumber(totals, N("txtKazeiQyo"), S("課税分給与額"), kAmount11, Role::Shown, kTotals, dw);
    c.txtSasiQyoKojo = makeNumber(totals, N("txtSasiQyoKojo"), S("差引控除後の給与額"), kAmount11, Role::Shown, kTotals, dw);
    c.txtSasiSiq = makeNumber(totals, N("txtSasiSiq"), S("差引支給額"), kAmount11, Role::Shown, kTotals, dw);
    for (NumberField* f : {c.txtQyoSogaku, c.txtHikazeigaku, c.txtKazeiQyo, c.txtSasiQyoKojo, c.txtSasiSiq})
        t->addWidget(f);
    right->addWidget(totals);
    right->addStretch();
    // The deductions and totals line up as one column of figures.
    int widest = 0;
    // Runs after both frames are complete. The widths can be read although the window is not yet
    // shown, because makeNumber has fixed them. With the same label width, kAmount11 decides: its
    // 14-character pattern gives 15 digits of width, against 12 for kPremium and 10 for
    // kNonTaxable.
    for (NumberField* f : ded->findChildren<NumberField*>() + totals->findChildren<NumberField*>())
        widest = qMax(widest, f->width());
    for (NumberField* f : ded->findChildren<NumberField*>() + totals->findChildren<NumberField*>())
        f->setFixedWidth(widest);
    body->addLayout(right);

    auto* buttons = new QHBoxLayout;
    c.cmdWrite = platform::addCommandButton(buttons, w, N("cmdWrite"), S("[f・1] 登 録"), S("給与データの登録を行います。"));
    c.cmdDelete = platform::addCommandButton(buttons, w, N("cmdDelete"), S("[f・3] 削 除"), S("給与データの削除を行います。"));
    c.cmdPrint = platform::addCommandButton(buttons, w, N("cmdPrint"), S("[f・5] 印 刷"), S("給与明細を印刷します。"));
    c.cmdCancel = platform::addCommandButton(buttons, w, N("cmdCancel"), S("[f・6] 戻 る"), S("前の画面に戻ります。"));
    root->addLayout(buttons);

    // The tab order of the editable fields; the two switch fields follow without being tab stops.
    c.txtKoyoHoken->setTabStop(false);
    // Both fields keep their place in the chain below, so turning the tab stop on later is enough
    // to have them reached between the absence hours and the buttons.
    c.txtSyotoku->setTabStop(false);
    // This order differs from the screen: the hours, officers' pay and basic pay come before the
    // attendance frame that stands above them, and the commuting allowance follows attendance. A
    // new typed field needs a place here.
    const QList<QWidget*> order{c.txtYear,     c.txtMonth,       c.cmbJyugyoin,  c.txtBTime,       c.txtYHosyu,
                                c.txtKihonQ,   c.txtKinmuDay,    c.txtYuQDay,    c.txtFusyunum,    c.txtFusyutime,
                                c.txtTukin,    c.timeHours[0],   c.timeHours[1], c.timeHours[2],   c.timeHours[3],
                                c.timeHours[4], c.timeHours[5],  c.txtQjituDay,  c.txtYobidasiKai, c.txtKTSTime,
                                c.txtKoyoHoken, c.txtSyotoku,    c.cmdWrite,     c.cmdDelete,      c.cmdPrint,
                                c.cmdCancel};
    platform::setTabOrderChain(order);
}

} // namespace salary
