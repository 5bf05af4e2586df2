/*
 * Wraps a QTableWidget as a sheet with 1-based cells, whose kinds decide how a cell is edited,
 * shown and reported. The kinds live in two hashes by position; applyKind copies what the item
 * needs (flags, alignment, check state) into the table, while the delegate looks the kind up again
 * during an edit. A user's move passes through the selection model, which asks allowMove first and
 * calls cellEntered afterwards; a text edit runs from createEditor through setModelData to
 * editEnded. Ticks arrive by itemChanged instead, so the program's own writes to cell items raise
 * m_settingCells to keep them from being reported.
 */
#include "SheetGrid.h"

#include "CodePage932.h"
#include "FormBase.h"
#include "LabelledLineEdit.h"
#include "NumberFormat.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace platform {

namespace {
// Packs a cell's address with the row in the high 32 bits and the column in the low 32: row 2,
// column 3 gives 2 * 4294967296 + 3 = 8589934595. The casts to quint32 keep a sign from spilling
// into the other half, and setColumnIme relies on the layout to get the column back.
quint64 cellKey(int row, int column)
{
    return (quint64(quint32(row)) << 32) | quint32(column);
}
} // namespace

CellKind CellKind::text(int maxLength, CharClass chars, ImeMode ime)
{
    CellKind k;
    k.type = Type::Text;
    k.maxLength = maxLength;
    k.chars = chars;
    k.ime = ime;
    return k;
}

CellKind CellKind::number(double minimum, double maximum, int decimals)
{
    CellKind k;
    k.type = Type::Number;
    k.minimum = minimum;
    k.maximum = maximum;
    k.decimals = decimals;
    k.ime = ImeMode::Off;
    return k;
}

CellKind CellKind::check()
{
    CellKind k;
    k.type = Type::Check;
    return k;
}

// Asks the grid before the active cell moves, so that a cancelled move changes nothing at all.
class SheetSelectionModel : public QItemSelectionModel {
public:
    SheetSelectionModel(QAbstractItemModel* model, SheetGrid* grid)
        : QItemSelectionModel(model, grid)
        , m_grid(grid)
    {
    }

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        // Only a move between two different valid cells is put to the handler; the first
        // activation, clearing the current cell and setting the same cell again pass straight
        // through.
        const QModelIndex old = currentIndex();
        QModelIndex target = index;
        if (old.isValid() && index.isValid() && old != index && !m_grid->m_programMove) {
            const int row = index.row();
            const int column = index.column();
            if (!m_grid->allowMove(old.row() + 1, old.column() + 1, row + 1, column + 1))
                return;
            // The handler may have added rows; address the cell afresh.
            target = model()->index(row, column);
        }
        QItemSelectionModel::setCurrentIndex(target, command);
        // Runs for program moves too, so the input-method state follows the active cell even when
        // leaveCell was not emitted.
        if (target.isValid() && old != target)
            m_grid->cellEntered(target.row() + 1, target.column() + 1);
    }

private:
    SheetGrid* m_grid;
};

// Editors by cell kind, and the end-of-edit report with its changed flag.
class SheetDelegate : public QStyledItemDelegate {
public:
    explicit SheetDelegate(SheetGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        const CellKind kind = m_grid->cellKind(index.row() + 1, index.column() + 1);
        // A check cell has no editor; its tick is changed through the item's user-checkable flag
        // and reported by onItemChanged.
        if (kind.type == CellKind::Type::Check)
            return nullptr;
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        // The window's Enter / Esc focus moves must not take the keys that end a cell's edit.
        edit->setProperty("ardoKeepEnter", true);
        if (kind.type == CellKind::Type::Text) {
            applyCharClass(edit, kind.chars, kind.maxLength);
        } else {
            auto* validator = new NumberValidator(kind.minimum, kind.maximum, kind.decimals, edit, edit);
            QObject::connect(validator, &NumberValidator::refused, edit, [] { QApplication::beep(); });
            edit->setValidator(validator);
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        applyImeMode(edit, kind.ime);
        Q_UNUSED(option);
        // Remembered so that finishOpenEdit can reach the editor from outside the view; the
        // pointer is mutable because this override is const, and it clears itself when the editor
        // is destroyed.
        m_open = edit;
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!edit)
            return;
        // The cell's own text is shown as it is, past the cell kind's checks, cut to its length in
        // whole characters.
        const CellKind kind = m_grid->cellKind(index.row() + 1, index.column() + 1);
        const QString text = index.data(Qt::EditRole).toString();
        const QValidator* validator = edit->validator();
        edit->setValidator(nullptr);
        // Number cells pass 0 here, since maxLength applies to text cells only.
        edit->setText(fitToEdit(text, kind.type == CellKind::Type::Text ? kind.maxLength : 0, *edit));
        edit->setValidator(validator);
    }

    // Compares the editor's text with the cell's and reports the end of the edit whether or not
    // anything changed. With a minimum of 10 and a stored "20", typing "5" puts "20" back, writes
    // nothing and reports changed as false. An empty text skips the range check, so a number cell
    // can be cleared.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!edit)
            return;
        const QString before = index.data(Qt::EditRole).toString();
        QString after = edit->text();
        const CellKind kind = m_grid->cellKind(index.row() + 1, index.column() + 1);
        if (kind.type == CellKind::Type::Number) {
            // A text short of the minimum is no number of the cell: the old one stays.
            const std::optional<double> v = parseNumber(after);
            if (!after.isEmpty() && (!v || *v < kind.minimum || *v > kind.maximum))
                after = before;
        }
        // The texts are compared, not the values, so another spelling of the same number counts as
        // a change.
        const bool changed = after != before;
        if (changed)
            model->setData(index, after, Qt::EditRole);
        // Sent after the model holds the new text, so a handler of editEnded that reads the cell
        // sees the result.
        m_grid->reportEditEnd(index.row() + 1, index.column() + 1, changed);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        // Without this the style would draw its own focus mark inside the frame painted below.
        opt.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, opt, index);
        // The active cell is framed, as in a spreadsheet; there is no selection colour.
        const QAbstractItemView* view = qobject_cast<const QAbstractItemView*>(option.widget);
        if (view && view->currentIndex() == index) {
            painter->save();
            painter->setPen(QPen(option.palette.color(QPalette::Text), 2));
            // The inset of 1 keeps the 2-pixel pen within the cell: in a cell 100 wide the side
            // lines lie at 1 and 99 and cover 0 to 2 and 98 to 100, so neighbouring cells are not
            // painted over.
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
            painter->restore();
        }
    }

    // Ends the edit in progress as Enter would, reporting its end.
    void finishOpenEdit()
    {
        if (!m_open)
            return;
        QWidget* editor = m_open;
        // Cleared before the signals go out, because commitData leads to editEnded, and a handler
        // that calls endEdit again must find no open edit.
        m_open = nullptr;
        // The commit has to come before the close: it makes the view call setModelData while the
        // editor still exists and holds the typed text.
        Q_EMIT commitData(editor);
        Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

private:
    SheetGrid* m_grid;
    mutable QPointer<QWidget> m_open;
};

// Tab and Shift+Tab out of an edit move to the neighbouring cell, through the leave-cell check,
// without opening an editor there: typing starts the next edit, as in a spreadsheet.
class SheetTable : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

protected:
    // Ctrl+V on a cell that is not being edited pastes into it, replacing its text, as a sheet
    // does; the pasted text passes the cell kind's checks and the edit stays open for Enter.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Paste) && state() != EditingState) {
            const QModelIndex index = currentIndex();
            // Check cells lack the editable flag and fall through to the base class. The trigger
            // has to be among those given to setEditTriggers in the grid's constructor, or edit()
            // returns false.
            if (index.isValid() && (index.flags() & Qt::ItemIsEditable) && edit(index, EditKeyPressed, event)) {
                if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(index))) {
                    // With the old text selected, the paste replaces it instead of being inserted
                    // at the cursor.
                    editor->selectAll();
                    editor->paste();
                }
                event->accept();
                return;
            }
        }
        QTableWidget::keyPressEvent(event);
    }

    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem) {
            QTableWidget::closeEditor(editor, hint);
            return;
        }
        // The base class would open an editor in the next cell for these two hints, so it is given
        // NoHint and the move is made here. The delegate has committed the text by then, so
        // editEnded precedes the leaveCell of this move.
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        const QModelIndex next = moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious,
                                            Qt::NoModifier);
        // Going through the selection model is what puts the move to allowMove; if it is
        // cancelled, the edit is closed but the old cell stays active.
        if (next.isValid())
            selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
    }
};

SheetGrid::SheetGrid(QWidget* parent)
    : QWidget(parent)
    , m_table(new SheetTable(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    setFocusProxy(m_table);
    setFocusPolicy(Qt::StrongFocus);

    // The selection model has to be in place before any cell becomes active, since the leaveCell
    // check and the input-method switch both hang on its setCurrentIndex.
    m_table->setSelectionModel(new SheetSelectionModel(m_table->model(), this));
    m_delegate = new SheetDelegate(this);
    m_table->setItemDelegate(m_delegate);
    // Turns off selection only; the current cell still moves and serves as the active cell.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                             | QAbstractItemView::EditKeyPressed);
    m_table->setTabKeyNavigation(true);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->verticalHeader()->setHighlightSections(false);
    m_table->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; "
                                          "border: 1px solid gray; padding: 1px; }")
                               .arg(captionColour().name()));
    connect(m_table, &QTableWidget::itemChanged, this, &SheetGrid::onItemChanged);
}

SheetGrid::~SheetGrid() = default;

QTableView* SheetGrid::view() const
{
    return m_table;
}

// Gives each added row its items at once, with the kinds already registered for those positions. A
// negative count is taken as 0, and shrinking leaves the registered kinds in their hashes.
void SheetGrid::setRowCount(int rows)
{
    const int old = m_table->rowCount();
    // Rows without a header text of their own show their number, as a sheet does.
    m_table->setRowCount(qMax(0, rows));
    for (int r = old + 1; r <= rows; ++r)
        for (int c = 1; c <= columnCount(); ++c)
            applyKind(r, c);
}

int SheetGrid::rowCount() const
{
    return m_table->rowCount();
}

void SheetGrid::setColumnCount(int columns)
{
    const int old = m_table->columnCount();
    m_table->setColumnCount(qMax(0, columns));
    // Every column gets a header item here because setText and text use horizontalHeaderItem
    // without a null test. This loop counts from 0 and the next from 1: growing from 2 to 4
    // columns makes header items 2 and 3, which are sheet columns 3 and 4.
    for (int c = old; c < columns; ++c)
        m_table->setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    for (int c = old + 1; c <= columns; ++c)
        for (int r = 1; r <= rowCount(); ++r)
            applyKind(r, c);
}

int SheetGrid::columnCount() const
{
    return m_table->columnCount();
}

QTableWidgetItem* SheetGrid::item(int row, int column) const
{
    if (row < 1 || column < 1 || row > rowCount() || column > columnCount())
        return nullptr;
    return m_table->item(row - 1, column - 1);
}

// Returns the cell's item, creating it with its kind applied if the table has none there. The
// result is null only for an address outside the data cells, headers included.
QTableWidgetItem* SheetGrid::ensureItem(int row, int column)
{
    QTableWidgetItem* it = item(row, column);
    if (!it && row >= 1 && column >= 1 && row <= rowCount() && column <= columnCount()) {
        ++m_settingCells;
        it = new QTableWidgetItem;
        m_table->setItem(row - 1, column - 1, it);
        --m_settingCells;
        applyKind(row, column);
    }
    return it;
}

// Routes by address: row 0 to the column headers, column 0 to the row headers, the rest to the
// cells. The corner (0, 0) and addresses outside the sheet are ignored.
void SheetGrid::setText(int row, int column, const QString& text)
{
    if (row == 0 && column >= 1 && column <= columnCount()) {
        m_table->horizontalHeaderItem(column - 1)->setText(text);
        return;
    }
    if (column == 0 && row >= 1 && row <= rowCount()) {
        if (!m_table->verticalHeaderItem(row - 1))
            m_table->setVerticalHeaderItem(row - 1, new QTableWidgetItem);
        m_table->verticalHeaderItem(row - 1)->setText(text);
        return;
    }
    QTableWidgetItem* it = ensureItem(row, column);
    if (!it)
        return;
    ++m_settingCells;
    // A check cell is ticked by "1" with or without surrounding spaces; any other text, the empty
    // one included, unticks it.
    if (cellKind(row, column).type == CellKind::Type::Check)
        it->setCheckState(text.trimmed() == QStringLiteral("1") ? Qt::Checked : Qt::Unchecked);
    else
        it->setText(toCodePage932Returning(text));
    --m_settingCells;
}

QString SheetGrid::text(int row, int column) const
{
    if (row == 0 && column >= 1 && column <= columnCount())
        return m_table->horizontalHeaderItem(column - 1)->text();
    if (column == 0 && row >= 1 && row <= rowCount()) {
        const QTableWidgetItem* header = m_table->verticalHeaderItem(row - 1);
        // Matches what the view shows for a row whose header was not set: its 1-based number.
        return header ? header->text() : QString::number(row);
    }
    const QTableWidgetItem* it = item(row, column);
    if (cellKind(row, column).type == CellKind::Type::Check)
        return it && it->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    return it ? it->text() : QString();
}

void SheetGrid::setChecked(int row, int column, bool checked)
{
    setText(row, column, checked ? QStringLiteral("1") : QStringLiteral("0"));
}

bool SheetGrid::isChecked(int row, int column) const
{
    const QTableWidgetItem* it = item(row, column);
    return it && it->checkState() == Qt::Checked;
}

void SheetGrid::setColumnKind(int column, const CellKind& kind)
{
    m_columnKinds.insert(column, kind);
    for (int r = 1; r <= rowCount(); ++r)
        applyKind(r, column);
}

void SheetGrid::setCellKind(int row, int column, const CellKind& kind)
{
    m_cellKinds.insert(cellKey(row, column), kind);
    applyKind(row, column);
}

// A cell's own kind wins over its column's, and a position with neither gets the defaults of
// CellKind, a text cell without a length limit.
CellKind SheetGrid::cellKind(int row, int column) const
{
    if (auto it = m_cellKinds.constFind(cellKey(row, column)); it != m_cellKinds.constEnd())
        return *it;
    return m_columnKinds.value(column, CellKind{});
}

// Changes the mode in the column's kind and in the cells of that column that have a kind of their
// own, which would otherwise hide it. The items need no refresh, as the mode is read when a cell
// is entered or an editor is created.
void SheetGrid::setColumnIme(int column, ImeMode mode)
{
    CellKind k = m_columnKinds.value(column, CellKind{});
    k.ime = mode;
    m_columnKinds.insert(column, k);
    for (auto it = m_cellKinds.begin(); it != m_cellKinds.end(); ++it)
        if (int(it.key() & 0xffffffffu) == column)
            it->ime = mode;
}

// Brings the item in line with the kind in force at its position, creating it if needed. It may
// run again on a filled cell: text stays in text and number cells, and an existing tick stays in a
// check cell.
void SheetGrid::applyKind(int row, int column)
{
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        ++m_settingCells;
        it = new QTableWidgetItem;
        m_table->setItem(row - 1, column - 1, it);
        --m_settingCells;
    }
    const CellKind kind = cellKind(row, column);
    ++m_settingCells;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (kind.type == CellKind::Type::Check) {
        flags |= Qt::ItemIsUserCheckable;
        // The box is drawn only when the role holds a value, so a cell that has just become a
        // check cell starts unticked, while one that already has a state keeps it.
        if (it->data(Qt::CheckStateRole).isNull())
            it->setCheckState(Qt::Unchecked);
        it->setText(QString());
    } else {
        flags |= Qt::ItemIsEditable;
        // An empty value removes the box left from an earlier check kind.
        it->setData(Qt::CheckStateRole, QVariant());
        it->setTextAlignment(kind.type == CellKind::Type::Number ? (Qt::AlignRight | Qt::AlignVCenter)
                                                                 : (Qt::AlignLeft | Qt::AlignVCenter));
    }
    it->setFlags(flags);
    --m_settingCells;
}

void SheetGrid::setCellSpan(int row, int column, int rowSpan, int columnSpan)
{
    if (row < 1 || column < 1)
        return;
    m_table->setSpan(row - 1, column - 1, qMax(1, rowSpan), qMax(1, columnSpan));
}

void SheetGrid::setColumnWidthChars(int column, double characters)
{
    // Measured by the digit 0: at 7 pixels a digit, 8.5 characters make 59.5, rounded to 60.
    const int pixels = qRound(characters * m_table->fontMetrics().horizontalAdvance(QLatin1Char('0')));
    if (column == 0)
        m_table->verticalHeader()->setFixedWidth(pixels);
    else if (column <= columnCount())
        m_table->setColumnWidth(column - 1, pixels);
}

void SheetGrid::setColumnWidthTwips(int column, int twips)
{
    const int pixels = FormBase::twipsToPixelsX(twips);
    if (column == 0)
        m_table->verticalHeader()->setFixedWidth(pixels);
    else if (column <= columnCount())
        m_table->setColumnWidth(column - 1, pixels);
}

int SheetGrid::columnWidthPixels(int column) const
{
    if (column == 0)
        return m_table->verticalHeader()->width();
    return m_table->columnWidth(column - 1);
}

// Example: a column 50 wide whose caption needs 80 lacks 30. A donor 100 wide whose own caption
// needs 85 can spare 15, so it shrinks to 85 while the column still grows to 80, and the sheet
// becomes 15 wider. With 30 or more to spare the total stays the same.
void SheetGrid::fitColumnToHeader(int column, int donorColumn)
{
    if (column < 1 || column > columnCount())
        return;
    QHeaderView* header = m_table->horizontalHeader();
    header->ensurePolished(); // the header's style sheet (border and padding) counts in its need
    const int extra = header->sectionSizeHint(column - 1) - m_table->columnWidth(column - 1);
    if (extra <= 0)
        return;
    if (donorColumn >= 1 && donorColumn <= columnCount() && donorColumn != column) {
        const int donor = m_table->columnWidth(donorColumn - 1);
        const int spare = qMax(0, donor - header->sectionSizeHint(donorColumn - 1));
        m_table->setColumnWidth(donorColumn - 1, donor - qMin(extra, spare));
    }
    m_table->setColumnWidth(column - 1, m_table->columnWidth(column - 1) + extra);
}

void SheetGrid::setActiveCell(int row, int column)
{
    if (row < 1 || column < 1 || row > rowCount() || column > columnCount())
        return;
    // Makes the selection model skip allowMove, so no handler can refuse this move.
    m_programMove = true;
    m_table->setCurrentCell(row - 1, column - 1);
    m_programMove = false;
}

int SheetGrid::activeRow() const
{
    const int r = m_table->currentRow();
    // Qt gives -1 when no cell is current, which becomes 0 here, a number no data row has.
    return r < 0 ? 0 : r + 1;
}

int SheetGrid::activeColumn() const
{
    const int c = m_table->currentColumn();
    return c < 0 ? 0 : c + 1;
}

void SheetGrid::endEdit()
{
    m_delegate->finishOpenEdit();
}

void SheetGrid::setRedraw(bool on)
{
    m_redraw = on;
    m_table->setUpdatesEnabled(on);
    if (on)
        m_table->viewport()->update();
}

// Asks the handlers of leaveCell and returns true when the move may go on, which is also the
// answer when nobody is connected. The flag is a local variable, so handlers must be connected
// directly: the answer is read as soon as the signal returns.
bool SheetGrid::allowMove(int fromRow, int fromColumn, int toRow, int toColumn)
{
    bool cancel = false;
    Q_EMIT leaveCell(fromRow, fromColumn, toRow, toColumn, &cancel);
    return !cancel;
}

void SheetGrid::cellEntered(int row, int column)
{
    // Set on the table because it has the focus until typing opens an editor; createEditor then
    // applies the mode to the editor itself.
    applyImeMode(m_table, cellKind(row, column).ime);
}

void SheetGrid::onItemChanged(QTableWidgetItem* it)
{
    // A counter above zero means that the program is writing the item, so nothing is reported.
    if (m_settingCells > 0 || !it)
        return;
    const int row = it->row() + 1;
    const int column = it->column() + 1;
    // Text edits report through the delegate; a tick by the user is an edit of its own.
    if (cellKind(row, column).type == CellKind::Type::Check)
        Q_EMIT editEnded(row, column, true);
}

} // namespace platform
