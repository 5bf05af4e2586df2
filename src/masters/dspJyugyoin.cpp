/*
 * Builds the employee register on screen: a wide grid with two heading rows and one row for each
 * employee record read. The first show runs Form_Load, which lays out the headings and then reads
 * and writes the records. That order matters, because set_grid_header resets m_row, the row cursor
 * that display_data advances and setCell writes at. The codes to read come from the picker of the
 * print window, which has to exist while the records load. Other allowances and deductions take
 * further reads for each employee.
 */
#include "dspJyugyoin.h"

#include "RegisterRepository.h"
#include "RegisterRules.h"
#include "RegisterTitle.h"
#include "prtJyugyoin.h"

#include "common/Conversions.h"
#include "common/EmployeePicker.h"
#include "common/Log.h"
#include "common/RuntimeError.h"
#include "common/SharedState.h"
#include "platform/ListGrid.h"
#include "platform/WindowRegistry.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

namespace masters {
namespace {

const QString kCaption = QStringLiteral("従業員名簿表示");
constexpr int kColumns = 44;
constexpr int kHeaderRows = 2;
constexpr int kInitialRows = 13; // the two header rows and eleven blank rows
constexpr int kDataRowTwips = 450;
// The nine allowance columns run from 18 to 26, directly before the health insurance column 27.
constexpr int kAllowanceColumn = 18;
// The five deduction columns run from 30 to 34, directly before the hourly wage column 35.
constexpr int kDeductionColumn = 30;

struct Column {
    const char* caption0;
    const char* caption1; // nullptr: the same as row 0
    int width;            // twips; 0 keeps the grid's default
};

// An entry's position is its grid column. writeRow addresses columns by plain numbers, so
// inserting or moving an entry means renumbering its setCell calls, the two first-column constants
// and kUnmergedColumn.
constexpr Column kLayout[kColumns] = {
    {"従業員番号", nullptr, 1000},      {"氏名（カナ）", "氏名（漢字）", 1500}, {"性別", nullptr, 500},
    {"生年月日", nullptr, 1000},        {"郵便番号", nullptr, 0},              {"自宅住所", nullptr, 3000},
    {"電話番号", nullptr, 1300},        {"在籍区分", nullptr, 0},              {"職務内容", nullptr, 0},
    {"入社年月日", "退社年月日", 1000}, {"基本給", nullptr, 0},                {"役員報酬", nullptr, 0},
    {"食事手当", nullptr, 0},           {"通勤手当", nullptr, 0},              {"資格手当", nullptr, 0},
    {"住宅手当", nullptr, 0},           {"家族手当", nullptr, 0},              {"付加給", nullptr, 0},
    {"その他手当1", nullptr, 0},        {"その他手当2", nullptr, 0},           {"その他手当3", nullptr, 0},
    {"その他手当4", nullptr, 0},        {"その他手当5", nullptr, 0},           {"その他手当6", nullptr, 0},
    {"その他手当7", nullptr, 0},        {"その他手当8", nullptr, 0},           {"その他手当9", nullptr, 0},
    {"健康保険料", nullptr, 0},         {"厚生年金保険料", nullptr, 0},        {"市町村民税", nullptr, 0},
    {"その他控除1", nullptr, 0},        {"その他控除2", nullptr, 0},           {"その他控除3", nullptr, 0},
    {"その他控除4", nullptr, 0},        {"その他控除5", nullptr, 0},           {"時間割賃金", nullptr, 0},
    {"扶養家族数", nullptr, 700},       {"配偶者", nullptr, 700},              {"第一子", nullptr, 700},
    {"第二子", nullptr, 700},           {"外国人", nullptr, 700},              {"健康保険区分", nullptr, 1300},
    {"雇用保険料計算", nullptr, 0},     {"所得税計算", nullptr, 700},
};

// The column whose two lines are the entry and the retirement date never merges down: an equal
// pair of dates in two rows belongs to two employees.
constexpr int kUnmergedColumn = 9;

// The place is passed in because helpers log under the operation they serve: writeRow reports as
// display_data, sikakuTeate as Get_Sikaku_Teate.
void report(const common::RuntimeError& e, const QString& place)
{
    common::logState().CurrentStep = QStringLiteral("1");
    common::LogError(e.number(), e.description(), place);
}

} // namespace

dspJyugyoin::dspJyugyoin(QWidget* parent)
    : FormBase(parent)
{
    // Closing deletes the object, so it must be created with new, and a pointer kept to it must
    // not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    auto* root = new QVBoxLayout(this);
    root->addWidget(makeRegisterTitle(this, kCaption));

    m_grdDisplay = new platform::ListGrid(this);
    m_grdDisplay->setObjectName(QStringLiteral("grdDisplay"));
    QFont gridFont(QStringLiteral("ＭＳ Ｐゴシック"));
    gridFont.setPointSize(9);
    m_grdDisplay->setFont(gridFont);
    m_grdDisplay->setColumnCount(kColumns);
    m_grdDisplay->setRowCount(kInitialRows);
    m_grdDisplay->setFixedRows(kHeaderRows);
    m_grdDisplay->setFixedColumns(0);
    m_grdDisplay->setMinimumSize(FormBase::twipsToPixelsX(14000), FormBase::twipsToPixelsY(7000));
    root->addWidget(m_grdDisplay, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cmdCancel = platform::addCommandButton(buttons, this, QStringLiteral("cmdCancel"), QStringLiteral("[f・6] 戻 る"),
                                             QStringLiteral("前の画面に戻ります。"));
    root->addLayout(buttons);
    // The button and function key 6 both go through close(), so closeEvent runs for either.
    connect(m_cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

// codeAmount tells a failed read (false) from a code without a row (true with no amount); only the
// second goes on to fukakyuText.
QString dspJyugyoin::Get_Fukakyu(const QString& code)
{
    std::optional<double> amount;
    if (!RegisterRepository::codeAmount(RegisterRepository::CodeAmount::ExtraPay, common::shared().CurrentCid, code,
                                        amount, QStringLiteral("dspJyugyoin.Get_Fukakyu")))
        return QString();
    return fukakyuText(amount);
}

QString dspJyugyoin::fukakyuText(const std::optional<double>& amount)
{
    return amount ? plainAmountText(*amount) : QStringLiteral("0");
}

QString dspJyugyoin::Get_Zaiseki(qint16 kind)
{
    return kindName(kind);
}

qint32 dspJyugyoin::Get_Sikaku_Teate(const QString& code)
{
    std::optional<double> amount;
    if (!RegisterRepository::codeAmount(RegisterRepository::CodeAmount::Qualification, common::shared().CurrentCid,
                                        code, amount, QStringLiteral("dspJyugyoin.Get_Sikaku_Teate")))
        return 0;
    return sikakuTeate(amount);
}

qint32 dspJyugyoin::sikakuTeate(const std::optional<double>& amount)
{
    if (!amount)
        return 0;
    // An amount beyond 32 bits, such as 3000000000, has no whole value here. The error object is
    // made only for its number and text; nothing is thrown to the caller.
    const std::optional<qint32> whole = toLong(*amount);
    if (!whole) {
        report(common::RuntimeError::overflow(), QStringLiteral("dspJyugyoin.Get_Sikaku_Teate"));
        return 0;
    }
    return *whole;
}

void dspJyugyoin::showEvent(QShowEvent* event)
{
    // The grid is filled before the window is first drawn.
    if (!m_loadRun) {
        // Show events come again whenever a hidden window reappears. The flag is set before the
        // load, so a show event raised during it cannot start a second fill.
        m_loadRun = true;
        Form_Load();
    }
    FormBase::showEvent(event);
}

void dspJyugyoin::Form_Load()
{
    setCaptionWithCompany(kCaption, common::shared().CompanyName);
    set_grid_header();
    display_data();
    // As wide as the register, within the screen.
    int gridWidth = 0;
    // Summed after display_data, because that call may have widened columns.
    for (int c = 0; c < kColumns; ++c)
        gridWidth += twipsToPixelsX(m_grdDisplay->columnWidthTwips(c));
    // The width stops at nine tenths of the screen: 1728 pixels where 1920 are available. Without
    // a screen the size stays as it was.
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        resize(std::min(gridWidth + 40, s->availableGeometry().width() * 9 / 10), height());
    // Centred last, so the position suits the final width.
    centreOnScreen(kCentreAllowance);
}

void dspJyugyoin::set_grid_header()
{
    platform::ListGrid& g = *m_grdDisplay;
    g.setRedraw(false);
    // Back to thirteen rows, so that rows added by an earlier fill do not remain.
    g.setRowCount(kInitialRows);
    g.clear();
    for (int c = 0; c < kColumns; ++c)
        g.setColumnAlignment(c, Qt::AlignCenter);
    for (int c = 0; c < kColumns; ++c) {
        g.setText(0, c, QString::fromUtf8(kLayout[c].caption0));
        // A column without a second caption repeats the first one, and the column merge below then
        // joins its two heading cells into one.
        g.setText(1, c, QString::fromUtf8(kLayout[c].caption1 ? kLayout[c].caption1 : kLayout[c].caption0));
        if (kLayout[c].width > 0)
            g.setColumnWidthTwips(c, kLayout[c].width);
    }
    g.setMergeCells(true);
    for (int c = 0; c < kColumns; ++c)
        g.setMergeColumn(c, c != kUnmergedColumn);
    g.setMergeRow(0, true);
    // Row 1 is the second heading row. display_data advances the cursor before writing, so the
    // first employee lands in row 2.
    m_row = 1;
    g.setRedraw(true);
}

QStringList dspJyugyoin::chosenCodes() const
{
    QStringList codes;
    // The cast gives null both when no such window exists and when it is of another type; the list
    // is then empty.
    auto* print = qobject_cast<prtJyugyoin*>(platform::existingWindow(QStringLiteral("prtJyugyoin")));
    if (!print)
        return codes;
    const platform::ListGrid* chosen = print->picker()->gdRight();
    // Row 0 of the picker's list is not an employee, hence the minus one. A count of 5 against a
    // list of 4 rows reads rows 1 to 3, and an empty list reads none.
    const int count = std::min(common::shared().SelectedCount, chosen->rowCount() - 1);
    for (int row = 1; row <= count; ++row)
        codes.append(chosen->text(row, 0));
    return codes;
}

void dspJyugyoin::display_data()
{
    QList<RegisterRepository::RegisterRow> rows;
    // A failure is reported; the rows read before it are shown.
    RegisterRepository::loadEmployees(common::shared().CurrentCid, chosenCodes(), rows,
                                      QStringLiteral("dspJyugyoin.display_data"));
    platform::ListGrid& g = *m_grdDisplay;
    g.setRedraw(false);
    for (const RegisterRepository::RegisterRow& row : rows) {
        // Grows the grid only when the last row is in use. Eleven employees fill rows 2 to 12 of
        // the initial thirteen; the twelfth finds m_row at 12 and adds row 13.
        if (m_row == g.rowCount() - 1)
            g.setRowCount(g.rowCount() + 1);
        // Advanced before writing, so a row that fails partway keeps its place and the next
        // employee starts below it.
        ++m_row;
        writeRow(row);
    }
    // Set after the loop because the rows added in it need this height too.
    g.setRowHeightsTwips(kHeaderRows, kDataRowTwips);
    widenColumnsToTheirText();
    g.setRedraw(true);
}

void dspJyugyoin::widenColumnsToTheirText()
{
    platform::ListGrid& g = *m_grdDisplay;
    const QFontMetrics metrics(g.font());
    // An inch is 1440 twips, so 96 dpi gives 15 twips per pixel. The lower bound of 1 prevents a
    // division by zero.
    const double twipsPerPixel = 1440.0 / std::max(1.0, double(g.logicalDpiX()));
    for (int c = 0; c < kColumns; ++c) {
        int widest = 0;
        // Cells can hold two stacked lines, so each line is measured by itself; the heading rows
        // count as well.
        for (int r = 0; r < g.rowCount(); ++r)
            for (const QString& line : g.text(r, c).split(u'\n'))
                widest = std::max(widest, metrics.horizontalAdvance(line));
        // A text 90 pixels wide at 96 dpi needs (90 + 10) * 15 = 1500 twips. Rounding up keeps the
        // last pixel, and a column already that wide is left alone.
        const int needed = int(std::ceil((widest + 10) * twipsPerPixel));
        if (needed > g.columnWidthTwips(c))
            g.setColumnWidthTwips(c, needed);
    }
}

void dspJyugyoin::setCell(int column, const QString& text, Qt::Alignment horizontal)
{
    m_grdDisplay->setText(m_row, column, text);
    // Centring is already set for whole columns in set_grid_header, so only other alignments are
    // set per cell.
    if (horizontal != Qt::AlignHCenter)
        m_grdDisplay->setCellAlignment(m_row, column, horizontal | Qt::AlignVCenter);
}

void dspJyugyoin::writeRow(const RegisterRepository::RegisterRow& row)
{
    const auto text = [&row](const char* column) { return row.text(column); };
    const auto amount = [&row](const char* column) { return displayAmount(common::NullToNum(row.value(column))); };
    // Only a stored text of exactly "1" counts as on; an empty or different text shows the off
    // wording.
    const auto mark = [&row](const char* column, const char* on, const char* off) {
        return QString::fromUtf8(row.text(column) == QStringLiteral("1") ? on : off);
    };
    const QString code = text("JGICODE");
    try {
        setCell(0, code);
        setCell(1, text("JGIKANA") + u'\n' + text("JGINAME"));
        setCell(2, text("SEX"));
        setCell(3, common::NormalizeDate(text("BIRTHDAY")));
        setCell(4, text("ZIP"));
        setCell(5, text("ADD1") + u'\n' + text("ADD2"), Qt::AlignLeft);
        setCell(6, text("TELNO"));
        setCell(7, kindNameOfStored(text("JGIKBN")));
        setCell(8, text("SYOKUMU"));
        setCell(9, common::NormalizeDate(text("NYUSYABI")) + u'\n' + common::NormalizeDate(text("TAISYABI")));
        setCell(10, amount("KIHONKYU"), Qt::AlignRight);
        setCell(11, amount("YHOSYU"), Qt::AlignRight);
        setCell(12, amount("FOODTEATE"), Qt::AlignRight);
        setCell(13, amount("TUKINTEATE"), Qt::AlignRight);
        setCell(14, displayAmount(Get_Sikaku_Teate(text("SIKACODE"))), Qt::AlignRight);
        setCell(15, amount("HOMETEATE"), Qt::AlignRight);
        setCell(16, amount("FAMITEATE"), Qt::AlignRight);
        setCell(17, displayAmount(common::NullToNum(Get_Fukakyu(text("FUKACODE")))), Qt::AlignRight);
        // A false result does not stop the row: the columns after it are still written.
        display_sonota_teate(code);
        setCell(27, amount("HEALTH"), Qt::AlignRight);
        setCell(28, amount("NENKIN"), Qt::AlignRight);
        setCell(29, amount("SIMIZEI"), Qt::AlignRight);
        display_sonota_kojyo(code);
        setCell(35, amount("TIMEMONEY"), Qt::AlignRight);
        // A head count, not money, so it is formatted apart from the amounts.
        setCell(36, common::FormatNumber(common::NullToNum(row.value("FAMINUM")), QStringLiteral("0")),
                Qt::AlignRight);
        setCell(37, mark("HAIGUKBN", "有", ""));
        setCell(38, mark("CHILD1", "有", ""));
        setCell(39, mark("CHILD2", "有", ""));
        setCell(40, mark("GAIJINKBN", "Yes", ""));
        setCell(41, mark("KEHOKBN", "介護保険第２号被保険者", "一般"));
        setCell(42, mark("KOYOKBN", "する", "しない"));
        setCell(43, mark("CALCUTAX", "する", "しない"));
    } catch (const common::RuntimeError& e) {
        // A value that cannot be read leaves the rest of this row blank; the others still show.
        report(e, QStringLiteral("dspJyugyoin.display_data"));
    }
}

bool dspJyugyoin::display_sonota_teate(const QString& code)
{
    return displayEntries(OtherItemsKind::Allowances, code, kAllowanceColumn,
                          QStringLiteral("dspJyugyoin.display_sonota_teate"));
}

bool dspJyugyoin::display_sonota_kojyo(const QString& code)
{
    return displayEntries(OtherItemsKind::Deductions, code, kDeductionColumn,
                          QStringLiteral("dspJyugyoin.display_sonota_kojyo"));
}

bool dspJyugyoin::displayEntries(OtherItemsKind kind, const QString& code, int firstColumn, const QString& place)
{
    RegisterRepository::Entries entries;
    const bool ok = RegisterRepository::loadEntries(kind, common::shared().CurrentCid, code, entries, place);
    // Only as many columns as the list has: 9 allowances, 5 deductions.
    const int columns = kind == OtherItemsKind::Allowances ? 9 : 5;
    // Entries are numbered from 1: the third deduction goes to column 30 + 3 - 1 = 32. The cap
    // keeps a longer list from overwriting the fixed columns behind it. Entries read before a
    // failure are still shown.
    for (int k = 1; k <= std::min(entries.count, columns); ++k)
        setCell(firstColumn + k - 1, entries.names[k] + u'\n' + displayAmount(entries.amounts[k]), Qt::AlignRight);
    return ok;
}

bool dspJyugyoin::functionKeyPressed(int number)
{
    if (number != 6)
        return false;
    // Delete-on-close removes the window later, from the event loop, so the object still exists
    // when this method returns.
    close();
    return true;
}

void dspJyugyoin::closeEvent(QCloseEvent* event)
{
    FormBase::closeEvent(event);
    // The print window comes back with the same choice.
    platform::setWindowVisible(QStringLiteral("prtJyugyoin"), true);
}

} // namespace masters
