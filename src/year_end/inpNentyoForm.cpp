/*
 * Creates the controls of the year-end window, lays them out and stores a pointer to each one the
 * rest of the screen needs in NentyoControls. buildNentyoForm runs once from top to bottom:
 * heading and choices, the totals grid beside the amount fields, the four tab pages, the command
 * buttons, and last the tab order. Small factories (amount, count, option, check) give each
 * control its object name, caption and limits, and the page builders fill the same struct as they
 * go. The tab order comes last because it reads those pointers back. The widgets belong to their
 * Qt parents, so the struct owns nothing. No figures are read or calculated here.
 */
#include "inpNentyoForm.h"

#include "common/ScreenHelpers.h"
#include "platform/FormBase.h"
#include "platform/FormBuilder.h"
#include "platform/InputRules.h"
#include "platform/ListGrid.h"
#include "platform/NumberField.h"
#include "platform/SheetGrid.h"
#include "platform/TextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace year_end {
namespace {

using platform::CellKind;
using platform::CharClass;
using platform::ImeMode;
using platform::NumberField;
using platform::SheetGrid;
using platform::TextField;

// Indexed by the same constants as txtKojyo, so the position in this table decides which caption a
// field gets: entry 6, 社会保険料(給与等から), is the caption of the field named "txtKojyo(6)". A new
// constant needs its caption at the same position. With too few entries the array still compiles
// and its tail is filled with null pointers.
const char* const kKojyoLabels[KojyoCount] = {
    "配偶者の合計所得金額",   "旧個人年金保険料",     "旧長期損害保険料",         "旧生命保険料",
    "損害保険料(地震)",       "控除後の給与等の金額", "社会保険料(給与等から)",   "社会保険料(申告により)",
    "小規模企業共済等掛金",   "生命保険料控除額",     "地震保険料控除額",         "配偶者特別控除額",
    "配・扶・基・障の合計控除額", "所得控除額の合計額", "差引課税給与所得金額",   "算出年税額",
    "住宅借入金等特別控除額", "年調年税額、マイナスの場合は0", "確定年税額",     "差引超過額／不足額",
    "新生命保険料",           "新個人年金保険料",     "介護医療保険料",
};

// The result fields, overwritten by every calculation (and field 6, filled from the statements).
// A sheet grid as large as its cells, without scroll bars (measured before it is shown, from the
// widths set on it and the default row height).
void fitToCells(SheetGrid* g)
{
    // Call this after the column widths, the row count and the visibility of the headers are set,
    // because the size is fixed from what they are now. A later change to any of them would leave
    // a gap or cut cells off, and with both scroll bars off the user could not reach the hidden
    // part.
    QTableView* v = g->view();
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* rows = v->verticalHeader();
    // At least 22 pixels, more when the font needs it: a font 14 pixels high gives max(22, 20) =
    // 22, one 19 pixels high gives 25.
    rows->setDefaultSectionSize(qMax(22, v->fontMetrics().height() + 6));
    const QHeaderView* columns = v->horizontalHeader();
    int width = 2 * v->frameWidth() + 2;
    // A row header that was given a maximum width counts with that width. QWIDGETSIZE_MAX is Qt's
    // value for "no maximum", and then the size hint is used instead.
    if (!rows->isHidden())
        width += rows->maximumWidth() < QWIDGETSIZE_MAX ? rows->maximumWidth() : rows->sizeHint().width();
    for (int c = 0; c < g->columnCount(); ++c)
        width += v->columnWidth(c);
    // Counts each row at the default height, so it holds only while no row is given a height of
    // its own. Five rows of 22 pixels with a frame of 1 come to 2 + 2 + 110 = 114, before the
    // column header is added.
    int height = 2 * v->frameWidth() + 2 + g->rowCount() * rows->defaultSectionSize();
    if (!columns->isHidden())
        height += columns->sizeHint().height();
    g->setFixedSize(width, height);
}

// Decides which amount fields get the result colour and lose their tab stop or their editing.
bool isResult(int k)
{
    // The two ranges rely on the numeric order of the constants, so a constant inserted inside one
    // of them becomes a result field without further notice. The gap between them is wanted: in
    // the order of kKojyoLabels, 住宅借入金等特別控除額 (entry 16) stands between 算出年税額 (15) and 年調年税額 (17),
    // and it is an input that the tab order includes.
    return k == PayAfterDeduction || k == SocialFromPay || (k >= LifeDeduction && k <= ComputedTax)
        || (k >= TaxAfterCredit && k <= Difference);
}

// Gives the object name of one element of a control array: arrayName("txtFuyo", 2) is
// "txtFuyo(2)". Controls are looked up by this exact text, so the form of the name must not
// change.
QString arrayName(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(index);
}

// Room for an amount of up to "-99,999,999" beside a field's caption.
constexpr int kFigureWidth = 88;

// Room kept between a caption's last letter and the edge of its area: the desktop may draw the
// glyphs a pixel or two wider than the font's advances say, and a letter against the edge is cut.
constexpr int kCaptionClearance = 4;

// The width a field's caption takes in the font of the parent's fields: its text (or its glyphs,
// where they reach beyond the advance) with the area's padding and the clearance.
int fittedCaptionWidth(QWidget* parent, const char* caption)
{
    // A throwaway field with the same parent is measured, so that it has the font the real fields
    // will have. It lives on the stack and its destructor takes it out of the parent again, so
    // nothing of it stays on the screen.
    NumberField probe(QString::fromUtf8(caption), 0, 0, 0, QString(), parent);
    const QFontMetrics fm = probe.fontMetrics();
    const QString text = probe.label();
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. If the glyphs reach
    // 102 pixels and the advance is 100, the caption area becomes labelWidth() + 2 + 4. Glyphs
    // that end before the advance add nothing, because of the qMax with 0.
    const int glyphs = fm.boundingRect(text).right() + 1;
    return probe.labelWidth() + qMax(0, glyphs - fm.horizontalAdvance(text)) + kCaptionClearance;
}

// Base of the numeric fields on this screen. The limit applies on both sides of zero, so 99 allows
// -99 to 99. The maximum width set here, labelWidth + 120, is only a starting value: count and the
// housing page replace it with a narrower one afterwards.
NumberField* amount(QWidget* parent, const QString& name, const char* caption, double limit, const char* format,
                    int labelWidth)
{
    auto* f = platform::makeAmountField(parent, name, QString::fromUtf8(caption), limit, QString::fromLatin1(format));
    platform::setLabelAndEntryWidth(f, labelWidth, 95);
    f->setMaximumWidth(labelWidth + 120);
    return f;
}

// A count field "#0" from -99 to 99 with its "人" after it.
QWidget* count(QWidget* parent, NumberField*& field, const QString& name, const char* caption)
{
    // The field is a child of this box and is handed back through the reference, while the caller
    // places the box in its layout. The widths set below narrow the field from the 110 + 120 that
    // amount allowed to between 150 and 160 pixels, so that "人" stands right after the figure.
    auto* box = new QWidget(parent);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    field = amount(box, name, caption, 99, "#0", 110);
    field->setMinimumWidth(110 + 40);
    field->setMaximumWidth(110 + 50);
    line->addWidget(field);
    line->addWidget(new QLabel(QStringLiteral("人"), box));
    line->addStretch();
    return box;
}

// Radio buttons exclude each other among the children of one parent. Each pair on this screen
// therefore needs a group box of its own as parent; with the window as common parent, choosing a
// paper would clear the adjustment choice.
QRadioButton* option(QWidget* parent, const QString& name, const char* caption)
{
    auto* b = new QRadioButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    return b;
}

// Unlike the radio buttons, check boxes are independent of each other and can share a parent.
QCheckBox* check(QWidget* parent, const QString& name, const char* caption)
{
    auto* b = new QCheckBox(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    return b;
}

// The person grids: rows 1 to 4 one person each (name, kana, personal number), row 5 one cell
// across the three columns for free text about further persons.
SheetGrid* personGrid(QWidget* parent, const char* name, const char* firstRows, const char* lastRow,
                      int freeTextLength)
{
    // Columns and rows count from 1 for the cells, and column 0 in the width calls is the row
    // header. The two callers differ only in name, row captions and the length allowed for the
    // free text.
    auto* g = new SheetGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setColumnCount(3);
    g->setRowCount(5);
    g->setColumnHeader(1, QStringLiteral("氏名（漢字）"));
    g->setColumnHeader(2, QStringLiteral("氏名（カナ）"));
    g->setColumnHeader(3, QStringLiteral("個人番号"));
    const QStringList digits{QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３"), QStringLiteral("４")};
    // The headers of rows 1 to 4 are the common caption plus a full-width digit, so "控除対象扶養親族"
    // becomes "控除対象扶養親族１" in row 1.
    for (int r = 1; r <= 4; ++r)
        g->setRowHeader(r, QString::fromUtf8(firstRows) + digits[r - 1]);
    g->setRowHeader(5, QString::fromUtf8(lastRow));
    g->setColumnKind(1, CellKind::text(20, CharClass::Any, ImeMode::On));
    g->setColumnKind(2, CellKind::text(20, CharClass::Any, ImeMode::On));
    // Personal numbers are kept as text restricted to 12 digits, not as a number, so that a
    // leading zero is not lost.
    g->setColumnKind(3, CellKind::text(12, CharClass::Digits, ImeMode::Off));
    // Row 5 needs a rule of its own, since the 20 characters of column 1 would be too short for
    // several persons. The span then joins columns 1 to 3 of that row, which makes cell (5, 1) the
    // only one used there.
    g->setCellKind(5, 1, CellKind::text(freeTextLength, CharClass::Any, ImeMode::On));
    g->setCellSpan(5, 1, 1, 3);
    g->setColumnWidthChars(0, 26);
    g->setColumnWidthChars(1, 20);
    g->setColumnWidthChars(2, 20);
    g->setColumnWidthChars(3, 15);
    fitToCells(g);
    return g;
}

// Only element 0 of txtKurikosi is the amount carried over from last year. Elements 1 and 2 are
// the previous employer's pay and tax and sit in the other column of the page, so code that loops
// over the array mixes two different kinds of figure.
QWidget* buildTab0(QWidget* tabs, NentyoControls& c)
{
    auto* page = new QWidget(tabs);
    auto* grid = new QGridLayout(page);

    auto* carried = new QVBoxLayout;
    c.txtKurikosi[0] = amount(page, arrayName("txtKurikosi", 0), "前年の年末調整に基づき繰り越した過不足税額",
                              9999999, "#,###,##0", 280);
    carried->addWidget(c.txtKurikosi[0]);
    carried->addWidget(new QLabel(QStringLiteral("同上の税額につき還付又は徴収した月区分"), page));
    c.spLastYear = new SheetGrid(page);
    c.spLastYear->setObjectName(QStringLiteral("spLastYear"));
    c.spLastYear->setColumnCount(3);
    c.spLastYear->setRowCount(2);
    c.spLastYear->setColumnHeader(1, QStringLiteral("月別"));
    c.spLastYear->setColumnHeader(2, QStringLiteral("還付又は徴収した税額"));
    c.spLastYear->setColumnHeader(3, QStringLiteral("差引残高"));
    c.spLastYear->setColumnKind(1, CellKind::text(10));
    c.spLastYear->setColumnKind(2, CellKind::number(-9999999, 9999999));
    c.spLastYear->setColumnKind(3, CellKind::number(-999999, 999999));
    c.spLastYear->setColumnWidthChars(0, 4);
    c.spLastYear->setColumnWidthChars(1, 10);
    c.spLastYear->setColumnWidthChars(2, 20);
    c.spLastYear->setColumnWidthChars(3, 12);
    // Must come before fitToCells, which adds up the column widths as they stand.
    c.spLastYear->fitColumnToHeader(2, 1);
    fitToCells(c.spLastYear);
    carried->addWidget(c.spLastYear);
    c.txtKKMNenkin = amount(page, QStringLiteral("txtKKMNenkin"), "国民年金保険料等の金額", 9999999, "#,###,##0", 170);
    carried->addWidget(c.txtKKMNenkin, 0, Qt::AlignLeft);
    carried->addStretch();
    grid->addLayout(carried, 0, 0);

    // The previous employer above the remarks: two columns fit a screen of 1024 pixels.
    auto* right = new QVBoxLayout;
    auto* previous = new QGroupBox(QStringLiteral("前職"), page);
    auto* p = new QHBoxLayout(previous);
    c.txtKurikosi[1] = amount(previous, arrayName("txtKurikosi", 1), "給与等合計", 99999999, "##,###,##0", 100);
    c.txtKurikosi[2] = amount(previous, arrayName("txtKurikosi", 2), "所得税合計", 99999999, "##,###,##0", 100);
    p->addWidget(c.txtKurikosi[1]);
    p->addWidget(c.txtKurikosi[2]);
    right->addWidget(previous);

    const char* const captions[] = {"摘要１", "摘要２", "摘要３"};
    for (int i = 0; i < 3; ++i) {
        auto* remark = platform::makeTextField(page, arrayName("txtTekiyo", i), QString::fromUtf8(captions[i]), 50,
                                               CharClass::Any, ImeMode::On);
        remark->setMinimumWidth(330);
        right->addWidget(remark);
        c.txtTekiyo[static_cast<size_t>(i)] = remark;
    }
    c.cmdGetData = new QPushButton(QStringLiteral("[f・2] 前年度データ取込"), page);
    c.cmdGetData->setObjectName(QStringLiteral("cmdGetData"));
    c.cmdGetData->setToolTip(QStringLiteral("前年度の摘要・扶養・住宅データの取り込みを行います。"));
    // Qt turns autoDefault on by itself only for buttons inside a QDialog. Set here, it lets Enter
    // press this button when it has the focus.
    c.cmdGetData->setAutoDefault(true);
    right->addWidget(c.cmdGetData, 0, Qt::AlignLeft);
    right->addStretch();
    grid->addLayout(right, 0, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

// The indexes of txtFuyo, txtSyogaisya and chkSyogaisya are tied to their captions only by the
// calls below. Swapping two captions without their indexes would put a count under the wrong
// heading.
QWidget* buildTab1(QWidget* tabs, NentyoControls& c)
{
    auto* page = new QWidget(tabs);
    auto* row = new QHBoxLayout(page);

    auto* dependants = new QVBoxLayout;
    dependants->addWidget(count(page, c.txtFuyo[0], arrayName("txtFuyo", 0), "一般扶養親族"));
    dependants->addWidget(count(page, c.txtFuyo[1], arrayName("txtFuyo", 1), "特定扶養親族"));
    auto* elderly = new QGroupBox(QStringLiteral("老人"), page);
    auto* e = new QVBoxLayout(elderly);
    e->addWidget(count(elderly, c.txtFuyo[2], arrayName("txtFuyo", 2), "同居老親等"));
    e->addWidget(count(elderly, c.txtFuyo[3], arrayName("txtFuyo", 3), "その他"));
    dependants->addWidget(elderly);
    dependants->addWidget(count(page, c.txtFuyo[4], arrayName("txtFuyo", 4), "年少扶養親族"));
    dependants->addWidget(count(page, c.txtFuyo[5], arrayName("txtFuyo", 5), "非居住者親族"));
    dependants->addStretch();
    row->addLayout(dependants);

    auto* spouse = new QGroupBox(QStringLiteral("配偶者"), page);
    auto* s = new QGridLayout(spouse);
    c.opHaigusya[0] = option(spouse, arrayName("opHaigusya", 0), "有り");
    c.opHaigusya[1] = option(spouse, arrayName("opHaigusya", 1), "無し");
    c.chkOldHaigusya = check(spouse, QStringLiteral("chkOldHaigusya"), "老人配偶者");
    s->addWidget(c.opHaigusya[0], 0, 0);
    s->addWidget(c.opHaigusya[1], 0, 1);
    s->addWidget(c.chkOldHaigusya, 0, 2);
    c.spHaigusya = new SheetGrid(spouse);
    c.spHaigusya->setObjectName(QStringLiteral("spHaigusya"));
    c.spHaigusya->setColumnCount(1);
    c.spHaigusya->setRowCount(3);
    c.spHaigusya->setRowHeader(1, QStringLiteral("配偶者氏名（漢字）"));
    c.spHaigusya->setRowHeader(2, QStringLiteral("配偶者氏名（カナ）"));
    c.spHaigusya->setRowHeader(3, QStringLiteral("配偶者個人番号"));
    // This grid is turned on its side compared with the person grids: one column, with name, kana
    // and number below each other. The rules therefore go to single cells and not to columns.
    c.spHaigusya->setCellKind(1, 1, CellKind::text(20, CharClass::Any, ImeMode::On));
    c.spHaigusya->setCellKind(2, 1, CellKind::text(20, CharClass::Any, ImeMode::On));
    c.spHaigusya->setCellKind(3, 1, CellKind::text(12, CharClass::Digits, ImeMode::Off));
    // Hidden before fitToCells runs, so that its height is not counted. The row headers already
    // name each cell.
    c.spHaigusya->view()->horizontalHeader()->setVisible(false);
    c.spHaigusya->setColumnWidthChars(0, 20);
    c.spHaigusya->setColumnWidthChars(1, 22);
    fitToCells(c.spHaigusya);
    s->addWidget(c.spHaigusya, 1, 0, 1, 3);
    row->addWidget(spouse, 0, Qt::AlignTop);

    auto* disabled = new QGroupBox(QStringLiteral("障害者・その他"), page);
    auto* d = new QGridLayout(disabled);
    d->addWidget(count(disabled, c.txtSyogaisya[0], arrayName("txtSyogaisya", 0), "一般の障害者"), 0, 0);
    d->addWidget(count(disabled, c.txtSyogaisya[1], arrayName("txtSyogaisya", 1), "特別障害者"), 1, 0);
    d->addWidget(count(disabled, c.txtSyogaisya[2], arrayName("txtSyogaisya", 2), "同居特別障害者"), 2, 0);
    const char* const boxes[] = {"老年者", "ひとり親", "寡婦", "勤労学生"};
    // The boxes take rows 0 to 3 of the second column, beside the three counts in rows 0 to 2. Row
    // 4 is then free for the wider box that spans both columns.
    for (int i = 0; i < 4; ++i) {
        c.chkSyogaisya[static_cast<size_t>(i)] = check(disabled, arrayName("chkSyogaisya", i), boxes[i]);
        d->addWidget(c.chkSyogaisya[static_cast<size_t>(i)], i, 1);
    }
    c.chkTyouseiOn = check(disabled, QStringLiteral("chkTyouseiOn"), "所得金額調整控除適用");
    c.chkTyouseiOn->setToolTip(QStringLiteral("給与の収入金額が850万円を超えて、且つ本人又は配偶者又は扶養親族が特別障害者であり、"
                                              "又は年齢23歳未満の扶養親族を有する。"));
    d->addWidget(c.chkTyouseiOn, 4, 0, 1, 2);
    row->addWidget(disabled, 0, Qt::AlignTop);
    row->addStretch();
    return page;
}

// The free text in the last row may be 260 characters long in the upper grid and 160 in the lower
// one.
QWidget* buildTab2(QWidget* tabs, NentyoControls& c)
{
    auto* page = new QWidget(tabs);
    auto* column = new QVBoxLayout(page);
    c.spFuyo = personGrid(page, "spFuyo", "控除対象扶養親族", "５人目以後扶養親族", 260);
    c.spFuyo16 = personGrid(page, "spFuyo16", "１６歳未満の扶養親族", "5人目以後16歳未満扶養親族", 160);
    column->addWidget(c.spFuyo);
    column->addWidget(c.spFuyo16);
    return page;
}

// Builds one date from three text fields in which the unit after a field is the caption of the
// next one: the month field is captioned "年", the day field "月", and a plain label adds the
// closing "日". The suffix keeps the object names of the two dates apart: "" gives "txtsYear", "2"
// gives "txtsYear2".
QWidget* dateLine(QWidget* parent, const char* caption, TextField*& year, TextField*& month, TextField*& day,
                  const char* suffix)
{
    auto* box = new QWidget(parent);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    const QString tail = QString::fromLatin1(suffix);
    year = platform::makeTextField(box, QStringLiteral("txtsYear") + tail, QString::fromUtf8(caption), 4,
                                   CharClass::Digits, ImeMode::Disabled);
    year->setLabelWidth(200);
    year->setMaximumWidth(200 + 50);
    month = platform::makeTextField(box, QStringLiteral("txtsMonth") + tail, QStringLiteral("年"), 2, CharClass::Digits,
                                    ImeMode::Disabled);
    month->setMaximumWidth(60);
    day = platform::makeTextField(box, QStringLiteral("txtsDay") + tail, QStringLiteral("月"), 2, CharClass::Digits,
                                  ImeMode::Disabled);
    day->setMaximumWidth(60);
    line->addWidget(year);
    line->addWidget(month);
    line->addWidget(day);
    line->addWidget(new QLabel(QStringLiteral("日"), box));
    line->addStretch();
    return box;
}

QWidget* buildTab3(QWidget* tabs, NentyoControls& c)
{
    auto* page = new QWidget(tabs);
    auto* grid = new QGridLayout(page);
    c.txtJutakuKariNum = amount(page, QStringLiteral("txtJutakuKariNum"), "住宅借入金等特別控除適用数", 99, "#0", 200);
    c.txtJutakuKariNum->setMaximumWidth(200 + 50);
    c.txtJyutakuKariKin =
        amount(page, QStringLiteral("txtJyutakuKariKin"), "住宅借入金等特別控除可能額", 99999999, "##,###,##0", 200);
    c.txtJyutakuKariKin->setMaximumWidth(200 + 110);
    grid->addWidget(c.txtJutakuKariNum, 0, 0);
    grid->addWidget(c.txtJyutakuKariKin, 0, 1);
    grid->addWidget(dateLine(page, "居住開始年月日（１回目）", c.txtsYear, c.txtsMonth, c.txtsDay, ""), 1, 0);
    grid->addWidget(dateLine(page, "居住開始年月日（２回目）", c.txtsYear2, c.txtsMonth2, c.txtsDay2, "2"), 1, 1);
    // Makes a combo box that also takes free text. NoInsert keeps what the user types from being
    // added to the list when Enter is pressed. The list itself is left empty here.
    const auto category = [page](const char* name) {
        auto* combo = new QComboBox(page);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        // A typed category is stored and backed up like any text: nothing the backup's code page
        // cannot hold, and its shared characters in the form a restore gives back.
        platform::applyCharClass(combo, CharClass::Any);
        combo->setMinimumWidth(110);
        return combo;
    };
    c.cmbJyutakuKariFlag1 = category("cmbJyutakuKariFlag1");
    c.cmbJyutakuKariFlag2 = category("cmbJyutakuKariFlag2");
    // The field was created with the page as parent; adding it to this box's layout moves it into
    // the box.
    const auto labelled = [page](const char* caption, QWidget* field) {
        auto* box = new QWidget(page);
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(new QLabel(QString::fromUtf8(caption), box));
        line->addWidget(field);
        line->addStretch();
        return box;
    };
    grid->addWidget(labelled("住宅借入金等特別控除区分（１回目）", c.cmbJyutakuKariFlag1), 2, 0);
    grid->addWidget(labelled("住宅借入金等特別控除区分（２回目）", c.cmbJyutakuKariFlag2), 2, 1);
    c.txtJyutakuKariZan1 =
        amount(page, QStringLiteral("txtJyutakuKariZan1"), "住宅借入金等年末残高（１回目）", 99999999, "##,###,##0", 200);
    c.txtJyutakuKariZan2 =
        amount(page, QStringLiteral("txtJyutakuKariZan2"), "住宅借入金等年末残高（２回目）", 99999999, "##,###,##0", 200);
    c.txtJyutakuKariZan1->setMaximumWidth(200 + 110);
    c.txtJyutakuKariZan2->setMaximumWidth(200 + 110);
    grid->addWidget(c.txtJyutakuKariZan1, 3, 0);
    grid->addWidget(c.txtJyutakuKariZan2, 3, 1);
    // Row 4 holds no widget and takes the spare height, which keeps the fields together at the top
    // of the page.
    grid->setRowStretch(4, 1);
    return page;
}

} // namespace

QColor resultColour()
{
    return QColor(128, 255, 255);
}

// Meant to be called once for a window: a widget takes only one top-level layout, and a second
// call would also overwrite the pointers in the struct.
void buildNentyoForm(QWidget* window, NentyoControls& c)
{
    auto* root = new QVBoxLayout(window);
    root->setContentsMargins(6, 6, 6, 6);
    auto* title = platform::makeHeading(window, QStringLiteral("lblTitle"),
                                        QStringLiteral("年末調整（年調は１２月分の給料を計算した後に行って下さい）"), 4);
    // Dark text on the caption yellow every label of the window takes, as the other titles.
    title->setContentsMargins(8, 4, 8, 4);
    root->addWidget(title);

    // Paper choice, year, employee and the adjustment choice.
    auto* top = new QHBoxLayout;
    auto* paper = new QGroupBox(QStringLiteral("源泉徴収票印刷用紙選択"), window);
    auto* pl = new QHBoxLayout(paper);
    c.opYousi[0] = option(paper, arrayName("opYousi", 0), "原紙");
    c.opYousi[1] = option(paper, arrayName("opYousi", 1), "普通紙");
    pl->addWidget(c.opYousi[0]);
    pl->addWidget(c.opYousi[1]);
    top->addWidget(paper);
    c.txtYear = platform::makeTextField(window, QStringLiteral("txtYear"), QStringLiteral("支給年(西暦)"), 4,
                                        CharClass::Digits, ImeMode::Disabled);
    c.txtYear->setMaximumWidth(c.txtYear->labelWidth() + 60);
    top->addWidget(c.txtYear);
    // The two captions of the line are as tall as the fields beside them, not the whole line.
    top->addWidget(new QLabel(QStringLiteral("年"), window), 0, Qt::AlignVCenter);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("従業員"), window), 0, Qt::AlignVCenter);
    c.cmbJyugyoin = new QComboBox(window);
    c.cmbJyugyoin->setObjectName(QStringLiteral("cmbJyugyoin"));
    common::fixEmployeeListWidth(c.cmbJyugyoin);
    top->addWidget(c.cmbJyugyoin);
    auto* adjust = new QGroupBox(QStringLiteral("年末調整"), window);
    auto* al = new QHBoxLayout(adjust);
    c.opNentyo[0] = option(adjust, arrayName("opNentyo", 0), "する");
    c.opNentyo[1] = option(adjust, arrayName("opNentyo", 1), "しない");
    al->addWidget(c.opNentyo[0]);
    al->addWidget(c.opNentyo[1]);
    top->addWidget(adjust);
    top->addStretch();
    root->addLayout(top);

    // The result block: the totals grid and the 23 amount fields.
    auto* result = new QHBoxLayout;
    // Row 0 and column 0 are headings, so the figures sit in rows 1 to 4 (salary, bonus, previous
    // employer, sum) and columns 1 (pay) and 2 (tax).
    c.flxNentyo = new platform::ListGrid(window);
    c.flxNentyo->setObjectName(QStringLiteral("flxNentyo"));
    c.flxNentyo->setRowCount(5);
    c.flxNentyo->setColumnCount(3);
    c.flxNentyo->setFixedRows(1);
    c.flxNentyo->setFixedColumns(1);
    c.flxNentyo->setColumnWidthTwips(0, 1150);
    c.flxNentyo->setColumnWidthTwips(1, 1015);
    c.flxNentyo->setColumnWidthTwips(2, 1015);
    c.flxNentyo->setColumnAlignment(0, Qt::AlignCenter);
    c.flxNentyo->setColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    c.flxNentyo->setColumnAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    c.flxNentyo->setText(0, 1, QStringLiteral("金　額　　"));
    c.flxNentyo->setText(0, 2, QStringLiteral("税　額　　"));
    const char* const rowHeads[] = {"給料・手当等", "賞　与　等", "前　　職", "計"};
    for (int r = 1; r <= 4; ++r) {
        c.flxNentyo->setText(r, 0, QString::fromUtf8(rowHeads[r - 1]));
        for (int col = 1; col <= 2; ++col)
            c.flxNentyo->setCellBackground(r, col, resultColour());
    }
    // The grid only shows totals, so it has no highlighted cell and takes no focus; Tab passes it
    // by.
    c.flxNentyo->setHighlight(false);
    c.flxNentyo->setFocusPolicy(Qt::NoFocus);
    c.flxNentyo->setRowHeightsTwips(0, 330);
    c.flxNentyo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.flxNentyo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Repeats the column widths and the row height set above, so a change to one of them has to be
    // made here as well. At 15 twips a pixel, 1150 + 2 x 1015 = 3180 twips are 212 pixels wide and
    // 5 x 330 = 1650 are 110 high, plus the frame and 2 spare pixels.
    c.flxNentyo->setFixedSize(platform::FormBase::twipsToPixelsX(1150 + 2 * 1015) + 2 * c.flxNentyo->frameWidth() + 2,
                              platform::FormBase::twipsToPixelsY(5 * 330) + 2 * c.flxNentyo->frameWidth() + 2);
    result->addWidget(c.flxNentyo, 0, Qt::AlignTop);

    auto* amounts = new QGroupBox(QStringLiteral("年末調整"), window);
    auto* ag = new QGridLayout(amounts);
    ag->setVerticalSpacing(2);
    // Places the fields by constant, with -1 for an empty place: 3 x 8 places less one are the 23
    // captions of kKojyoLabels. A constant left out here gets no field, and its pointer in
    // txtKojyo stays null for the code that uses it.
    ag->setHorizontalSpacing(4);
    // Three columns: the premiums declared, the deductions, the tax.
    const int layout[3][8] = {
        {SpouseIncome, NewLife, OldLife, NewPension, OldPension, MedicalCare, OldLongTermDamage, Earthquake},
        {PayAfterDeduction, SocialFromPay, SocialDeclared, MutualAid, LifeDeduction, EarthquakeDeduction,
         SpouseDeduction, PersonalDeductions},
        {TotalDeductions, TaxableIncome, ComputedTax, HousingCredit, TaxAfterCredit, FinalTax, Difference, -1},
    };
    // Each column's captions as wide as its longest one needs in the window's font, and the figures
    // no wider than "-99,999,999": the block then leaves room for the totals grid on a screen of
    // 1024 pixels.
    for (int col = 0; col < 3; ++col) {
        // The first pass finds the widest caption of the column and the second builds the fields
        // with it. The width has to be known before the first field is made, otherwise the entry
        // boxes of a column would not line up.
        int captionWidth = 0;
        for (int r = 0; r < 8; ++r) {
            if (layout[col][r] >= 0)
                captionWidth = qMax(captionWidth, fittedCaptionWidth(amounts, kKojyoLabels[layout[col][r]]));
        }
        for (int r = 0; r < 8; ++r) {
            const int k = layout[col][r];
            if (k < 0)
                continue;
            // The field is named by its constant, not by its place in the grid, so the layout can
            // be rearranged without changing the names other code looks up. With a caption width
            // of 150 the field is between 238 and 270 pixels wide.
            auto* f = amount(amounts, arrayName("txtKojyo", k), kKojyoLabels[k], 99999999, "##,###,##0",
                             captionWidth);
            f->setMinimumWidth(captionWidth + kFigureWidth);
            // Twelve fields of the layout are results. The other eleven are exactly those listed
            // for the tab order below, so a field that changes sides has to be changed in both
            // places.
            if (isResult(k)) {
                f->setBackgroundColor(resultColour());
                // Field 6 takes a correction by a click; the others are the calculation's alone.
                if (k == SocialFromPay)
                    f->setTabStop(false);
                else
                    platform::setDisplayOnly(f);
            }
            c.txtKojyo[static_cast<size_t>(k)] = f;
            ag->addWidget(f, r, col);
        }
    }
    // The tax with the surtax keeps its decimals.
    c.txtKojyo[TaxAfterCredit]->setDecimals(3);
    // Has to go with the decimals: the whole-yen format given by amount would hide them. The #
    // places show a digit only where there is one, so 12345.5 appears as "12,345.5" and 12345 has
    // no trailing zeros.
    c.txtKojyo[TaxAfterCredit]->setDisplayFormat(QStringLiteral("##,###,##0.###"));
    // Column 3 is empty and takes the spare width, so the three columns of fields stay side by
    // side at their own size.
    ag->setColumnStretch(3, 1);
    result->addWidget(amounts, 1);
    root->addLayout(result);

    // Each page builder also fills its part of the struct, so all four must have run before the
    // tab order is put together.
    c.SSTab1 = new QTabWidget(window);
    c.SSTab1->setObjectName(QStringLiteral("SSTab1"));
    c.SSTab1->addTab(buildTab0(c.SSTab1, c), QStringLiteral("前年度／前職／摘要"));
    c.SSTab1->addTab(buildTab1(c.SSTab1, c), QStringLiteral("扶養控除などの申告"));
    c.SSTab1->addTab(buildTab2(c.SSTab1, c), QStringLiteral("扶養親族の個人番号"));
    c.SSTab1->addTab(buildTab3(c.SSTab1, c), QStringLiteral("住宅借入金等関連"));
    root->addWidget(c.SSTab1, 1);

    auto* buttons = new QHBoxLayout;
    c.cmdWrite = platform::addCommandButton(buttons, window, QStringLiteral("cmdWrite"), QStringLiteral("[f・1] 登 録"),
                                            QStringLiteral("年調データの登録を行います。"));
    c.cmdDelete = platform::addCommandButton(buttons, window, QStringLiteral("cmdDelete"),
                                             QStringLiteral("[f・3] 削 除"), QStringLiteral("年調データの削除を行います。"));
    c.cmdPrint = platform::addCommandButton(buttons, window, QStringLiteral("cmdPrint"), QStringLiteral("[f・5] 印刷"),
                                            QStringLiteral("源泉徴収票の印刷を行います。"));
    c.cmdCancel = platform::addCommandButton(buttons, window, QStringLiteral("cmdCancel"),
                                             QStringLiteral("[f・6] 戻 る"), QStringLiteral("前の画面に戻ります。"));
    // Esc on the save and delete buttons does nothing; Enter still presses them.
    c.cmdWrite->setProperty("ardoKeepEnter", true);
    c.cmdDelete->setProperty("ardoKeepEnter", true);
    root->addLayout(buttons);

    // Tab order: the input fields of the result block in their own order, result fields left out.
    QList<QWidget*> order{c.opYousi[0], c.opYousi[1], c.txtYear, c.cmbJyugyoin, c.opNentyo[0], c.opNentyo[1]};
    // HousingCredit stands among the results in the third column but is entered by the user, so it
    // closes the list of inputs.
    for (int k : {SpouseIncome, NewLife, OldLife, NewPension, OldPension, MedicalCare, OldLongTermDamage, Earthquake,
                  SocialDeclared, MutualAid, HousingCredit})
        order.append(c.txtKojyo[static_cast<size_t>(k)]);
    // The fields of all four pages are in one chain. Qt passes over widgets that are not visible,
    // so Tab goes only through the page that is open and then on to the buttons.
    order.append({c.SSTab1, c.txtKurikosi[0], c.spLastYear, c.txtKurikosi[1], c.txtKurikosi[2], c.txtKKMNenkin,
                  c.txtTekiyo[0], c.txtTekiyo[1], c.txtTekiyo[2], c.cmdGetData});
    for (auto* f : c.txtFuyo)
        order.append(f);
    order.append({c.opHaigusya[0], c.opHaigusya[1], c.chkOldHaigusya, c.spHaigusya});
    for (auto* f : c.txtSyogaisya)
        order.append(f);
    for (auto* b : c.chkSyogaisya)
        order.append(b);
    order.append({c.chkTyouseiOn, c.spFuyo, c.spFuyo16, c.txtJutakuKariNum, c.txtJyutakuKariKin, c.txtsYear,
                  c.txtsMonth, c.txtsDay, c.txtsYear2, c.txtsMonth2, c.txtsDay2, c.cmbJyutakuKariFlag1,
                  c.cmbJyutakuKariFlag2, c.txtJyutakuKariZan1, c.txtJyutakuKariZan2, c.cmdWrite, c.cmdDelete,
                  c.cmdPrint, c.cmdCancel});
    // Every pointer in the list must be set by now, so a control added to it has to be created
    // further up.
    platform::setTabOrderChain(order);
}

} // namespace year_end
