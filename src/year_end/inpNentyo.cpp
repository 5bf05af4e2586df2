#include "inpNentyo.h"
#include "inpNentyoFields.h"
#include "YearEndUnread.h"

#include "common/Conversions.h"
#include "common/Log.h"
#include "common/RuntimeError.h"
#include "common/ScreenHelpers.h"
#include "common/SharedState.h"
#include "platform/InputRules.h"
#include "platform/ListGrid.h"
#include "platform/MessageBox.h"
#include "platform/NumberField.h"
#include "platform/SheetGrid.h"
#include "platform/TextField.h"
#include "platform/WindowRegistry.h"
#include "withholding_slip/SlipPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>

namespace year_end {
namespace {

namespace repo = YearEndRepository;

const QString kCaption = QStringLiteral("年末調整");
const QString kBeyondBands = QStringLiteral(
    "課税給与所得金額が1,805万円を超えるため、年末調整の対象になりません。「しない」を選択してください。");
const QString kNoDecemberStatement = QStringLiteral(
    "12月分の給与明細が登録されていないため、過不足額を給与明細に反映できませんでした。"
    "12月分の給与明細を登録した後、もう一度登録してください。");

// The year as leaving its field shows it; an empty year brings up nothing.
QString normalisedYear(const QString& text)
{
    const QString year = text.trimmed();
    return year.isEmpty() ? text : year.rightJustified(4, QLatin1Char('0'));
}

} // namespace

inpNentyo::inpNentyo(QWidget* parent)
    : FormBase(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    buildNentyoForm(this, m_c);
    connectHandlers();
    // Opened as small as its controls allow, which fits a screen of 1024 x 768 with the frame; the
    // user may widen it.
    resize(minimumSizeHint());
}

inpNentyo::~inpNentyo() = default;

void inpNentyo::connectHandlers()
{
    using platform::NumberField;
    using platform::TextField;

    connect(m_c.cmbJyugyoin, &QComboBox::activated, this, &inpNentyo::cmbJyugyoin_Click);
    m_settle.addKeyField(m_c.txtYear, &normalisedYear, [this] { return m_c.txtYear->text() == m_shownYear; },
                         [this] { txtYear_LostFocus(); });
    for (QRadioButton* o : m_c.opNentyo)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                opNentyo_Click();
        });
    for (QRadioButton* o : m_c.opHaigusya)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                opHaigusya_Click();
        });
    QList<QCheckBox*> boxes{m_c.chkOldHaigusya, m_c.chkTyouseiOn};
    for (QCheckBox* b : m_c.chkSyogaisya)
        boxes.append(b);
    for (QCheckBox* b : boxes)
        connect(b, &QCheckBox::toggled, this, &inpNentyo::calculate_data);

    // Declarations recalculate when left, and while typed as long as the year is adjusted ("しない"
    // clears fields 7, 8 and 16, which must not happen under the user's cursor). While typed, a
    // figure too large to compute is told once the field is left, not at every key.
    QList<NumberField*> declarations(m_c.txtKojyo.begin(), m_c.txtKojyo.end());
    declarations.append(QList<NumberField*>(m_c.txtFuyo.begin(), m_c.txtFuyo.end()));
    declarations.append(QList<NumberField*>(m_c.txtSyogaisya.begin(), m_c.txtSyogaisya.end()));
    for (NumberField* f : declarations) {
        connect(f, &NumberField::left, this, &inpNentyo::calculate_data);
        connect(f, &NumberField::valueEdited, this, [this] {
            if (m_c.opNentyo[0]->isChecked()) {
                const QScopedValueRollback quiet(m_quiet, true);
                calculate_data();
            }
        });
    }
    for (int i = 0; i < 3; ++i) {
        connect(m_c.txtKurikosi[static_cast<size_t>(i)], &NumberField::left, this, [this, i] { txtKurikosi_LostFocus(i); });
        connect(m_c.txtKurikosi[static_cast<size_t>(i)], &NumberField::valueEdited, this, [this, i] {
            const QScopedValueRollback quiet(m_quiet, true);
            txtKurikosi_LostFocus(i);
        });
    }

    connect(m_c.txtsYear, &TextField::left, this, [this] { residenceYearLeft(m_c.txtsYear); });
    connect(m_c.txtsYear2, &TextField::left, this, [this] { residenceYearLeft(m_c.txtsYear2); });
    connect(m_c.txtsMonth, &TextField::left, this, [this] { residenceMonthLeft(m_c.txtsMonth); });
    connect(m_c.txtsMonth2, &TextField::left, this, [this] { residenceMonthLeft(m_c.txtsMonth2); });
    connect(m_c.txtsDay, &TextField::left, this, [this] { residenceDayLeft(m_c.txtsYear, m_c.txtsMonth, m_c.txtsDay); });
    connect(m_c.txtsDay2, &TextField::left, this,
            [this] { residenceDayLeft(m_c.txtsYear2, m_c.txtsMonth2, m_c.txtsDay2); });

    // Enter in the carried-over grid (outside a cell's edit) moves on, as in the other fields.
    m_c.spLastYear->view()->installEventFilter(this);

    connect(m_c.cmdWrite, &QPushButton::clicked, this, &inpNentyo::cmdWrite_Click);
    connect(m_c.cmdDelete, &QPushButton::clicked, this, &inpNentyo::cmdDelete_Click);
    connect(m_c.cmdGetData, &QPushButton::clicked, this, &inpNentyo::cmdGetData_Click);
    connect(m_c.cmdPrint, &QPushButton::clicked, this, &inpNentyo::cmdPrint_Click);
    connect(m_c.cmdCancel, &QPushButton::clicked, this, &inpNentyo::cmdCancel_Click);
    for (QPushButton* b : {m_c.cmdWrite, m_c.cmdDelete, m_c.cmdGetData, m_c.cmdPrint})
        m_settle.guardButton(b);
}

void inpNentyo::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    if (m_loadRun)
        return;
    m_loadRun = true;
    Form_Load();
}

void inpNentyo::Form_Load()
{
    centreOnScreen(kCentreAllowance);
    setCaptionWithCompany(kCaption, common::shared().CompanyName);
    m_c.opYousi[1]->setChecked(true);
    m_c.SSTab1->setCurrentIndex(0);
    m_c.txtYear->setText(QDate::currentDate().toString(QStringLiteral("yyyy")));
    m_shownYear = m_c.txtYear->text();
    m_shownCode.clear();
    // The category lists are filled before the first employee is loaded, so that a stored
    // category shows on the first load.
    set_jyutaku_combo(m_c.cmbJyutakuKariFlag1);
    set_jyutaku_combo(m_c.cmbJyutakuKariFlag2);
    clear_data();
    set_jyugyoin_combo();
}

YearEndRepository::Key inpNentyo::key() const
{
    return {common::shared().CurrentCid, m_shownYear, m_shownCode};
}

QString inpNentyo::listedCode() const
{
    return common::listedEmployeeCode(m_c.cmbJyugyoin);
}

void inpNentyo::set_jyugyoin_combo()
{
    // The list of a new year: what was unread of the last one no longer stands (after a failed
    // list the list is empty, and every button asks for an employee).
    m_readState.reset();
    QList<repo::EmployeeItem> employees;
    const bool ok = repo::employeesWithStatements(common::shared().CurrentCid, m_c.txtYear->text(), employees);
    m_c.cmbJyugyoin->clear();
    for (const repo::EmployeeItem& e : employees)
        common::addEmployeeEntry(m_c.cmbJyugyoin, e.code, e.name);
    if (!ok)
        return;
    if (m_c.cmbJyugyoin->count() == 0) {
        // A year without pay statements has no one to show: the previous year's figures go.
        clear_data();
        return;
    }
    m_shownCode.clear();
    m_c.cmbJyugyoin->setCurrentIndex(0);
    cmbJyugyoin_Click();
}

void inpNentyo::set_jyutaku_combo(QComboBox* combo)
{
    combo->clear();
    for (const QString& item : loanCategoryItems())
        combo->addItem(item);
    platform::setListText(combo, loanCategoryItems()[0].trimmed());
}

void inpNentyo::cmbJyugyoin_Click()
{
    // Choosing the shown employee again reads them again when something could not be read.
    if (listedCode() == m_shownCode && m_readState.readInFull())
        return;
    m_settle.shownChanged();
    m_readState.reset();
    bool found = false;
    read_nentyo_data(found);
    if (!found) {
        clear_data();
        read_meisai_data();
    }
}

void inpNentyo::txtYear_LostFocus()
{
    const QString year = normalisedYear(m_c.txtYear->text());
    if (year.trimmed().isEmpty())
        return;
    m_c.txtYear->setText(year);
    if (year == m_shownYear)
        return;
    m_shownYear = year;
    m_settle.shownChanged();
    set_jyugyoin_combo();
}

bool inpNentyo::check_input(const QString& buttonName)
{
    // The screen must hold an employee. One whose data could not be read in full is held all the
    // same: the buttons that store or print then say what could not be read.
    return common::CheckKeyParts(
        {{m_c.txtYear->text().trimmed().isEmpty(), QStringLiteral("支給年を入力した後"), m_c.txtYear},
         {listedCode().trimmed().isEmpty() || m_shownCode.isEmpty(), QStringLiteral("従業員を決めた後"), m_c.cmbJyugyoin}},
        buttonName);
}

void inpNentyo::clear_data()
{
    // The option and box changes recalculate on their way; the screen is not done until the end.
    const QScopedValueRollback quiet(m_quiet, true);
    for (auto* f : m_c.txtKurikosi)
        f->setValue(0);
    for (int r = 1; r <= 2; ++r) {
        m_c.spLastYear->setText(r, 1, QString());
        m_c.spLastYear->setText(r, 2, QStringLiteral("0"));
        m_c.spLastYear->setText(r, 3, QStringLiteral("0"));
    }
    for (auto* t : m_c.txtTekiyo)
        t->setText(QString());
    for (auto* f : m_c.txtFuyo)
        f->setValue(0);
    for (platform::SheetGrid* g : {m_c.spFuyo, m_c.spFuyo16})
        for (int r = 1; r <= 5; ++r)
            for (int col = 1; col <= 3; ++col)
                g->setText(r, col, QString());
    m_c.opHaigusya[1]->setChecked(true);
    for (int r = 1; r <= 3; ++r)
        m_c.spHaigusya->setText(r, 1, QString());
    m_c.chkOldHaigusya->setChecked(false);
    for (auto* f : m_c.txtSyogaisya)
        f->setValue(0);
    for (auto* b : m_c.chkSyogaisya)
        b->setChecked(false);
    for (int r = 1; r <= 4; ++r)
        for (int col = 1; col <= 2; ++col)
            m_c.flxNentyo->setText(r, col, QStringLiteral("0"));
    for (auto* f : m_c.txtKojyo)
        f->setValue(0);
    m_shownCode.clear();
    m_c.opNentyo[0]->setChecked(true);
    m_c.txtKKMNenkin->setValue(0);
    for (platform::TextField* t : {m_c.txtsYear, m_c.txtsMonth, m_c.txtsDay, m_c.txtsYear2, m_c.txtsMonth2, m_c.txtsDay2})
        t->setText(QString());
    m_c.txtJutakuKariNum->setValue(0);
    m_c.txtJyutakuKariKin->setValue(0);
    platform::setListText(m_c.cmbJyutakuKariFlag1, loanCategoryItems()[0]);
    platform::setListText(m_c.cmbJyutakuKariFlag2, loanCategoryItems()[0]);
    m_c.txtJyutakuKariZan1->setValue(0);
    m_c.txtJyutakuKariZan2->setValue(0);
    m_c.chkTyouseiOn->setChecked(false);
}

void inpNentyo::opHaigusya_Click()
{
    {
        // Unticking the elderly spouse recalculates too; the click's own calculation follows.
        const QScopedValueRollback quiet(m_quiet, true);
        m_fields.applySpouseOption();
    }
    calculate_data();
}

void inpNentyo::opNentyo_Click()
{
    // After "しない" has cleared the pay after the deduction, "する" brings it back before the chain
    // works from it.
    calc_kyuyo_syotoku();
    calculate_data();
}

void inpNentyo::txtKurikosi_LostFocus(int index)
{
    if (index == 1 || index == 2) {
        m_c.flxNentyo->setText(3, index, totalsText(wholeYenOf(m_c.txtKurikosi[static_cast<size_t>(index)])));
        calc_kyuyo_syotoku();
    }
    calculate_data();
}

void inpNentyo::residenceYearLeft(platform::TextField* year)
{
    if (!year->text().trimmed().isEmpty())
        year->setText(year->text().trimmed().rightJustified(4, QLatin1Char('0')));
}

void inpNentyo::residenceMonthLeft(platform::TextField* month)
{
    month->setText(common::NormalizeMonth(month->text()));
}

void inpNentyo::residenceDayLeft(platform::TextField* year, platform::TextField* month, platform::TextField* day)
{
    if (!day->text().trimmed().isEmpty())
        day->setText(common::ClampDay(year->text(), month->text(), day->text()));
}

bool inpNentyo::eventFilter(QObject* watched, QEvent* event)
{
    // Only the grid itself: a cell's editor ends its edit with Enter and keeps the grid.
    if (watched == m_c.spLastYear->view() && event->type() == QEvent::KeyPress
        && QApplication::focusWidget() == m_c.spLastYear->view()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            moveFocus(true);
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

bool inpNentyo::settleFocusedField()
{
    QWidget* focus = focusWidget();
    if (!focus)
        return true;
    // A cell being edited holds the focus in its editor, inside the grid's view.
    for (platform::SheetGrid* g : {m_c.spLastYear, m_c.spHaigusya, m_c.spFuyo, m_c.spFuyo16}) {
        if (g->view()->isAncestorOf(focus))
            g->endEdit();
    }
    // The field's own leave step, connected to its leaving; the year brings up another list only
    // when it names another year.
    return m_settle.settleFocusedField();
}

// ---- Year totals and the calculation ----

void inpNentyo::read_meisai_data()
{
    const QString code = listedCode();
    StatementTotals totals;
    repo::UnreadStatement unread;
    if (!repo::statementTotals({common::shared().CurrentCid, m_shownYear, code}, totals, &unread)) {
        // The screen stands for this employee, so that F1 and F5 say what could not be read.
        m_shownCode = code;
        m_readState.markUnread(unread.month.isEmpty() ? unreadStatementsOfYear(m_shownYear)
                                                      : unreadStatement(unread.month, unread.bonus));
        return;
    }
    m_shownCode = code;
    m_fields.setTotalsRow(1, totals.salary);
    m_fields.setTotalsRow(2, totals.bonus);
    calc_kyuyo_syotoku();
    m_c.txtKojyo[SocialFromPay]->setValue(static_cast<double>(totals.socialInsurance));
    calculate_data();
}

void inpNentyo::calc_kyuyo_syotoku()
{
    Figures f = m_fields.figures();
    year_end::calc_kyuyo_syotoku(f);
    m_fields.setTotalsRow(4, f.total);
    if (f.adjust)
        m_c.txtKojyo[PayAfterDeduction]->setValue(f.kojyo[PayAfterDeduction].toDouble());
}

void inpNentyo::calculate_data()
{
    Figures f = m_fields.figures();
    const bool computed = year_end::calculate_data(f);
    // Too large to compute: the results show 0, not the figures of an earlier calculation.
    m_fields.showResults(f, !f.adjust);
    if (!computed && !m_quiet) {
        ++m_cannotCalculateTold;
        common::ShowRefusal(common::kCannotCalculate);
    }
}

bool inpNentyo::calculationComputes() const
{
    Figures f = m_fields.figures();
    return year_end::calculate_data(f);
}

// ---- The stored record ----

bool inpNentyo::read_nentyo_data(bool& found)
{
    found = false;
    const QString code = listedCode();
    std::optional<YearEndRecord> record;
    QString unreadColumn;
    if (!repo::load({common::shared().CurrentCid, m_shownYear, code}, record,
                    QStringLiteral("InpNentyo.read_nentyo_data"), &unreadColumn)) {
        // The callers show the statements' totals; the stored record must not be replaced by them.
        m_readState.markUnread(unreadRecord(m_shownYear, code, m_fields.columnCaption(unreadColumn)));
        return false;
    }
    if (!record)
        return false;
    m_shownCode = code;
    {
        // Filling the fields recalculates on its way; the record's own calculation follows.
        const QScopedValueRollback quiet(m_quiet, true);
        m_fields.showRecord(*record);
        calc_kyuyo_syotoku();
    }
    calculate_data();
    found = true;
    return true;
}

bool inpNentyo::read_zennendo_data()
{
    const YearEndRepository::Key previous{common::shared().CurrentCid, QString::number(m_shownYear.toInt() - 1),
                                          m_shownCode};
    std::optional<YearEndRecord> record;
    if (!repo::load(previous, record, QStringLiteral("InpNentyo.read_zennendo_data")) || !record)
        return false;
    {
        const QScopedValueRollback quiet(m_quiet, true);
        m_fields.showCarriedDeclarations(*record);
        calc_kyuyo_syotoku();
    }
    calculate_data();
    return true;
}

bool inpNentyo::delete_data()
{
    return repo::deleteRecord(key());
}

// ---- The buttons ----

void inpNentyo::cmdWrite_Click()
{
    const int told = m_cannotCalculateTold;
    if (!settleFocusedField())
        return;
    if (!check_input(QStringLiteral("登録")))
        return;
    if (!m_readState.readInFull()) {
        common::ShowRefusal(m_readState.refusalToStore());
        return;
    }
    // Amounts too large to compute leave no result to store or to write into December.
    if (!calculationComputes()) {
        // The recalculation of the field just left has said so already.
        if (told == m_cannotCalculateTold)
            common::ShowRefusal(common::kCannotCalculate);
        return;
    }
    // Above the tax bands the adjustment cannot compute the tax: storing the bands' 0 would refund
    // every yen withheld. The user chooses "しない" for such a year.
    if (beyondTaxBands(m_fields.figures())) {
        platform::showMessage(kBeyondBands, common::kProductName, platform::MsgIcon::Exclamation);
        return;
    }
    const std::optional<YearEndRecord> record = m_fields.record();
    if (!record) {
        const common::RuntimeError e = common::RuntimeError::typeMismatch();
        common::logState().CurrentStep = QStringLiteral("1");
        common::LogError(e.number(), e.description(), QStringLiteral("InpNentyo.write_nentyo_data"));
        return;
    }
    repo::SaveOutcome outcome;
    {
        platform::WaitCursor wait;
        outcome = repo::save(key(), *record);
    }
    if (!outcome.saved)
        return;
    m_c.cmbJyugyoin->setFocus();
    if (!outcome.decemberStatementFound && record->figures.kojyo[Difference] != Amount{})
        platform::showMessage(kNoDecemberStatement, common::kProductName, platform::MsgIcon::Exclamation);
}

void inpNentyo::cmdDelete_Click()
{
    if (!settleFocusedField())
        return;
    if (!check_input(QStringLiteral("削除")))
        return;
    if (!common::ConfirmDelete())
        return;
    delete_data();
    clear_data();
    m_c.cmbJyugyoin->setCurrentIndex(0);
    m_c.cmbJyugyoin->setFocus();
    // The list shows its first employee: the screen holds that employee's data, not blanks that a
    // save would store under them.
    cmbJyugyoin_Click();
}

void inpNentyo::cmdGetData_Click()
{
    if (!settleFocusedField())
        return;
    if (!check_input(QStringLiteral("前年度データ取込")))
        return;
    read_zennendo_data();
}

void inpNentyo::cmdPrint_Click()
{
    if (!settleFocusedField())
        return;
    if (!check_input(QStringLiteral("印刷")))
        return;
    if (!m_readState.readInFull()) {
        common::ShowRefusal(m_readState.refusalToPrint());
        return;
    }
    // The slip shows the screen as it stands, saved or not; the remarks keep the blanks typed.
    const std::optional<YearEndRecord> record = m_fields.record();
    const QString place = QStringLiteral("inpNentyo.cmdPrint_Click");
    const auto paper = m_c.opYousi[0]->isChecked() ? withholding_slip::SlipPaper::Preprinted
                                                   : withholding_slip::SlipPaper::Plain;
    platform::WaitCursor wait;
    withholding_slip::printSlips(
        paper, m_shownYear, {m_shownCode},
        [&record, &place](const QString&, withholding_slip::GensenData& data) {
            if (!record) {
                const common::RuntimeError e = common::RuntimeError::typeMismatch();
                common::logState().CurrentStep = QStringLiteral("1");
                common::LogError(e.number(), e.description(), place);
                return false;
            }
            withholding_slip::set_gensen_data(*record, data);
            return true;
        },
        place);
}

void inpNentyo::cmdCancel_Click()
{
    close();
}

bool inpNentyo::functionKeyPressed(int number)
{
    switch (number) {
    case 1: cmdWrite_Click(); return true;
    case 2: cmdGetData_Click(); return true;
    case 3: cmdDelete_Click(); return true;
    case 5:
        if (m_c.cmdPrint->isEnabled())
            cmdPrint_Click();
        return true;
    case 6: cmdCancel_Click(); return true;
    default: return false;
    }
}

void inpNentyo::closeEvent(QCloseEvent* event)
{
    FormBase::closeEvent(event);
    platform::showWindow(QStringLiteral("InOutMenu"));
}

} // namespace year_end
