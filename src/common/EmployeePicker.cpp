#include "EmployeePicker.h"

#include "Conversions.h"
#include "Log.h"
#include "Schema.h"
#include "SharedState.h"
#include "platform/Database.h"
#include "platform/FormBase.h"
#include "platform/ListGrid.h"
#include "platform/MessageBox.h"
#include "platform/SettleGuard.h"
#include "platform/TextField.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace common {

namespace {

constexpr int kMinimumRows = 24; // the header and 23 data rows
constexpr int kCodeWidthTwips = 1100;
constexpr int kNameWidthTwips = 3100;
// Error number given to a refused table name, so that the report reads like a driver error.
constexpr int kRefusedTable = 3078;
// Codes removed by one DELETE of a move: each block takes the smallest of these sizes that holds
// the codes still to go (the largest at most), so a move of a few rows binds a few values and a
// move of thousands reads the table once or twice.
constexpr int kDeleteBlocks[] = {8, 64, 512, 4096};

// The stored name of a picker table; empty for any other name. Only these two names ever reach
// statement text.
QString pickTable(const QString& name)
{
    const TableDef* def = findTable(name);
    if (!def)
        return {};
    if (def->name != QLatin1String("FGLTMP") && def->name != QLatin1String("FGRTMP"))
        return {};
    return def->name;
}

bool refuse(const QString& name)
{
    db().setError(kRefusedTable, QStringLiteral("ピッカー用のテーブルではありません: ") + name);
    return false;
}

} // namespace

QString EmployeePicker::codeHeader()
{
    return QStringLiteral(" 従業員番号");
}

QString EmployeePicker::nameHeader()
{
    return QStringLiteral("　　　　　　　　氏     名");
}

bool FillPickGrid(const QString& tableName, platform::ListGrid& grid, qint32& rowCount)
{
    const QString table = pickTable(tableName);
    if (table.isEmpty())
        return refuse(tableName);
    grid.setRedraw(false);
    grid.setRowCount(kMinimumRows);
    grid.clear();
    grid.setText(0, 0, EmployeePicker::codeHeader());
    grid.setText(0, 1, EmployeePicker::nameHeader());
    qint32 count = 0;
    bool ok = true;
    auto rs = db().query(QStringLiteral("SELECT TMPCODE, TMPNAME FROM ") + table + QStringLiteral(" ORDER BY TMPCODE"));
    if (!rs) {
        ok = false;
    } else {
        while (rs->next()) {
            ++count;
            if (count == grid.rowCount())
                grid.setRowCount(grid.rowCount() + 1);
            for (int i = 0; i < grid.columnCount() && i < 2; ++i)
                grid.setText(count, i, NullToStr(rs->value(i)));
        }
    }
    rowCount = count;
    grid.setRedraw(true);
    return ok;
}

bool MovePickRows(platform::ListGrid& grid, const QString& fromTable, const QString& toTable, qint32 maxRow)
{
    const QString from = pickTable(fromTable);
    const QString to = pickTable(toTable);
    if (from.isEmpty())
        return refuse(fromTable);
    if (to.isEmpty() || to == from)
        return refuse(toTable);
    int first = qMin(grid.currentRow(), grid.selectionEndRow());
    int last = qMax(grid.currentRow(), grid.selectionEndRow());
    if (last > maxRow)
        last = maxRow;
    first = qMax(first, 1); // never the header row
    struct Moved {
        QString code;
        QString name;
    };
    QList<Moved> moved;
    for (int row = first; row <= last; ++row) {
        QString code = TrimSpaces(grid.text(row, 0));
        if (!code.isEmpty())
            moved.append({std::move(code), TrimSpaces(grid.text(row, 1))});
    }
    if (moved.isEmpty())
        return true;
    // One transaction for the whole move: a commit per row cost two disk syncs each, and a move
    // that fails half-way leaves both tables as they were.
    platform::Transaction transaction(db());
    if (!transaction.isActive())
        return false;
    const QString ins = QStringLiteral("INSERT INTO ") + to + QStringLiteral(" (TMPCODE, TMPNAME) VALUES (?, ?)");
    for (const Moved& m : std::as_const(moved)) {
        if (!db().execute(ins, {m.code, m.name}))
            return false;
    }
    // The picker tables have no index, so every DELETE reads the whole table: the codes leave in
    // blocks, one pass over the table a block instead of one an employee. A block that is not
    // full repeats its last code, so that only a few statements of set sizes are ever prepared.
    for (qsizetype start = 0; start < moved.size();) {
        const qsizetype remaining = moved.size() - start;
        int block = 0;
        for (const int size : kDeleteBlocks) {
            block = size;
            if (size >= remaining)
                break;
        }
        QString del = QStringLiteral("DELETE FROM ") + from + QStringLiteral(" WHERE TMPCODE IN (?");
        for (int i = 1; i < block; ++i)
            del += QStringLiteral(",?");
        del += QLatin1Char(')');
        platform::DbRun run = db().startRun(del);
        for (qsizetype i = start; i < start + block; ++i)
            run.addText(moved.at(qMin(i, moved.size() - 1)).code);
        if (!run.execute())
            return false;
        start += block;
    }
    return transaction.commit();
}

EmployeePicker::EmployeePicker(const QString& windowName, RangeInput rangeInput, QWidget* parent,
                               const RangeCaptions& captions)
    : QWidget(parent)
    , m_windowName(windowName)
    , m_gdLeft(new platform::ListGrid(this))
    , m_gdRight(new platform::ListGrid(this))
    , m_cmdToRight(new QPushButton(QStringLiteral("==>"), this))
    , m_cmdToLeft(new QPushButton(QStringLiteral("<=="), this))
    , m_txtStartNo(new platform::TextField(this))
    , m_txtEndNo(new platform::TextField(this))
    , m_lblBefore(new QLabel(captions.beforeStart, this))
    , m_lblBetween(new QLabel(captions.between, this))
    , m_lblMade(new QLabel(captions.afterEnd, this))
    , m_range(new QHBoxLayout)
{
    m_gdLeft->setObjectName(QStringLiteral("gdLeft"));
    m_gdRight->setObjectName(QStringLiteral("gdRight"));
    m_cmdToRight->setObjectName(QStringLiteral("cmdTORIGHT"));
    m_cmdToLeft->setObjectName(QStringLiteral("cmdTOLEFT"));
    m_txtStartNo->setObjectName(QStringLiteral("txtStartNo"));
    m_txtEndNo->setObjectName(QStringLiteral("txtEndNo"));
    setupGrid(m_gdLeft);
    setupGrid(m_gdRight);
    for (platform::TextField* field : {m_txtStartNo, m_txtEndNo}) {
        if (rangeInput == RangeInput::EmployeeCode) {
            field->setCharClass(platform::CharClass::HalfWidthAlnum);
            field->setMaximumLength(5);
            field->setImeMode(platform::ImeMode::Disabled);
        }
        field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMM")));
    }

    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdToRight);
    buttons->addSpacing(12);
    buttons->addWidget(m_cmdToLeft);
    buttons->addStretch();
    m_lblBefore->setObjectName(QStringLiteral("lblRangeBefore"));
    m_lblBetween->setObjectName(QStringLiteral("lblRangeBetween"));
    m_lblMade->setObjectName(QStringLiteral("lblRangeAfter"));
    m_range->addWidget(m_lblBefore);
    m_range->addWidget(m_txtStartNo);
    m_range->addWidget(m_lblBetween);
    m_range->addWidget(m_txtEndNo);
    m_range->addWidget(m_lblMade);
    m_range->addStretch();
    for (QLabel* caption : {m_lblBefore, m_lblBetween, m_lblMade})
        caption->setVisible(!caption->text().isEmpty());
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_range, 0, 0, 1, 3);
    layout->addWidget(m_gdLeft, 1, 0);
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(m_gdRight, 1, 2);
    setTabOrder(m_txtStartNo, m_txtEndNo);
    setTabOrder(m_txtEndNo, m_gdLeft);
    setTabOrder(m_gdLeft, m_cmdToRight);
    setTabOrder(m_cmdToRight, m_cmdToLeft);
    setTabOrder(m_cmdToLeft, m_gdRight);

    connect(m_cmdToRight, &QPushButton::clicked, this, &EmployeePicker::cmdTORIGHT_Click);
    connect(m_cmdToLeft, &QPushButton::clicked, this, &EmployeePicker::cmdTOLEFT_Click);
    connect(m_gdLeft, &platform::ListGrid::selectionChanged, this, &EmployeePicker::gdLeft_SelChange);
    connect(m_gdRight, &platform::ListGrid::selectionChanged, this, &EmployeePicker::gdRight_SelChange);
    connect(m_txtStartNo, &platform::TextField::left, this, &EmployeePicker::txtStartNo_LostFocus);
    connect(m_txtEndNo, &platform::TextField::left, this, &EmployeePicker::txtEndNo_LostFocus);

    set_move_buttons(false);
}

void EmployeePicker::settleBefore(platform::SettleGuard& settle, const QList<QAbstractButton*>& buttons)
{
    for (QAbstractButton* button : buttons)
        settle.guardButton(button);
    connect(this, &EmployeePicker::rangeMoved, &settle, &platform::SettleGuard::shownChanged);
}

void EmployeePicker::addBeforeRange(QWidget* widget)
{
    m_range->insertWidget(0, widget);
}

void EmployeePicker::setupGrid(platform::ListGrid* grid)
{
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPointSize(9);
    grid->setFont(f);
    grid->setColumnCount(2);
    grid->setRowCount(kMinimumRows);
    grid->setFixedRows(1);
    grid->setFixedColumns(0);
    grid->setSelectionMode(platform::ListGrid::SelectionMode::ByRow);
    grid->setColumnWidthTwips(0, kCodeWidthTwips);
    grid->setColumnWidthTwips(1, kNameWidthTwips);
    grid->setColumnAlignment(0, Qt::AlignLeft | Qt::AlignBottom);
    grid->setColumnAlignment(1, Qt::AlignLeft | Qt::AlignBottom);
    grid->setText(0, 0, codeHeader());
    grid->setText(0, 1, nameHeader());
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int width = platform::FormBase::twipsToPixelsX(kCodeWidthTwips + kNameWidthTwips)
        + grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth();
    grid->setMinimumWidth(width);
}

bool EmployeePicker::read_data(const QString& candidateSelect, const QVariantList& params)
{
    const QString left = pickTable(QStringLiteral("FGLTMP"));
    const QString right = pickTable(QStringLiteral("FGRTMP"));
    // Emptied and filled in one transaction: one disk sync instead of three, and a load that fails
    // leaves both tables holding the lists the grids still show.
    bool ok = false;
    {
        platform::Transaction transaction(db());
        ok = transaction.isActive() && db().execute(QStringLiteral("DELETE FROM ") + left)
            && db().execute(QStringLiteral("DELETE FROM ") + right)
            && db().execute(QStringLiteral("INSERT INTO ") + left + QStringLiteral(" (TMPCODE, TMPNAME) ")
                                + candidateSelect,
                            params)
            && transaction.commit();
    }
    ok = ok && fillBoth();
    if (!ok)
        reportFailure(QStringLiteral("read_data"));
    set_move_buttons(false);
    Q_EMIT listsChanged();
    return ok;
}

void EmployeePicker::reportFailure(const QString& proc)
{
    const platform::DbError error = db().lastError();
    logState().CurrentStep = QStringLiteral("1");
    LogError(error.number, error.description, m_windowName + QLatin1Char('.') + proc);
}

void EmployeePicker::set_move_buttons(bool enabled)
{
    m_gdLeft->setCurrentCell(0, 0);
    m_gdRight->setCurrentCell(0, 0);
    m_cmdToRight->setEnabled(enabled);
    m_cmdToLeft->setEnabled(enabled);
}

QList<PickedEmployee> EmployeePicker::chosen() const
{
    QList<PickedEmployee> out;
    for (int row = 1; row <= m_rightCount; ++row)
        out.append({m_gdRight->text(row, 0), m_gdRight->text(row, 1)});
    return out;
}

void EmployeePicker::move(platform::ListGrid* grid, const QString& from, const QString& to, qint32 maxRow,
                          const QString& proc)
{
    // A failed move is reported, and the lists are read back all the same so that they show what
    // the tables hold.
    if (!MovePickRows(*grid, from, to, maxRow))
        reportFailure(proc);
    if (!fillBoth())
        reportFailure(proc);
    set_move_buttons(false);
    Q_EMIT listsChanged();
}

bool EmployeePicker::fillBoth()
{
    const bool left = FillPickGrid(QStringLiteral("FGLTMP"), *m_gdLeft, m_leftCount);
    return left && FillPickGrid(QStringLiteral("FGRTMP"), *m_gdRight, m_rightCount);
}

void EmployeePicker::cmdTORIGHT_Click()
{
    move(m_gdLeft, QStringLiteral("FGLTMP"), QStringLiteral("FGRTMP"), m_leftCount, QStringLiteral("cmdTORIGHT_Click"));
}

void EmployeePicker::cmdTOLEFT_Click()
{
    move(m_gdRight, QStringLiteral("FGRTMP"), QStringLiteral("FGLTMP"), m_rightCount, QStringLiteral("cmdTOLEFT_Click"));
}

// A button moves something only when its selection starts on a filled row; the header row or
// the blank rows below the list leave it disabled.
void EmployeePicker::gdLeft_SelChange()
{
    const int first = qMin(m_gdLeft->currentRow(), m_gdLeft->selectionEndRow());
    m_cmdToRight->setEnabled(first >= 1 && first <= m_leftCount);
}

void EmployeePicker::gdRight_SelChange()
{
    const int first = qMin(m_gdRight->currentRow(), m_gdRight->selectionEndRow());
    m_cmdToLeft->setEnabled(first >= 1 && first <= m_rightCount);
}

void EmployeePicker::txtStartNo_LostFocus()
{
    if (!TrimSpaces(m_txtStartNo->text()).isEmpty())
        m_txtStartNo->setText(m_txtStartNo->text().toUpper());
}

void EmployeePicker::txtEndNo_LostFocus()
{
    if (TrimSpaces(m_txtEndNo->text()).isEmpty())
        return;
    const QString end = m_txtEndNo->text().toUpper();
    m_txtEndNo->setText(end);
    const QString start = m_txtStartNo->text();
    if (QString::compare(start, end, Qt::CaseSensitive) > 0) {
        platform::showMessage(QStringLiteral("従業員番号の入力に誤りがあります。　再入力して下さい。"), kProductName,
                              platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
        // The focus is on its way elsewhere; bring it back once that move is done.
        QPointer<platform::TextField> field = m_txtEndNo;
        QTimer::singleShot(0, this, [field] {
            if (field)
                field->setFocus(Qt::OtherFocusReason);
        });
        return;
    }
    int startRow = 0;
    for (int row = 1; row <= m_leftCount; ++row) {
        if (QString::compare(TrimSpaces(m_gdLeft->text(row, 0)), start, Qt::CaseSensitive) >= 0) {
            startRow = row;
            break;
        }
    }
    int endRow = 0;
    for (int row = m_leftCount; row >= 1; --row) {
        if (QString::compare(TrimSpaces(m_gdLeft->text(row, 0)), end, Qt::CaseSensitive) <= 0) {
            endRow = row;
            break;
        }
    }
    if (startRow == 0 || endRow == 0 || startRow > endRow)
        return;
    m_gdLeft->setCurrentCell(startRow, 0);
    m_gdLeft->setSelectionEnd(endRow, 0);
    cmdTORIGHT_Click();
    Q_EMIT rangeMoved();
}

} // namespace common
