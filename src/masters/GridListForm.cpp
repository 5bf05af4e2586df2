#include "GridListForm.h"

#include "GridFormSteps.h"
#include "GridRules.h"
#include "WindowSize.h"

#include "common/ReadState.h"
#include "common/SharedState.h"
#include "platform/FormBuilder.h"
#include "platform/MessageBox.h"
#include "platform/SheetGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace masters {

GridListForm::GridListForm(const QString& caption, QWidget* parent)
    : FormBase(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);

    m_root = new QVBoxLayout(this);
    m_root->addWidget(platform::makeHeading(this, QStringLiteral("lblTitle"), caption, 6));
    m_root->addWidget(new QLabel(QStringLiteral("◎給与明細入力に進む前に設定してください。"), this));
}

platform::SheetGrid* GridListForm::makeGrid(int columns, int rows, int keyColumn, int amountColumn)
{
    m_keyColumn = keyColumn;
    m_amountColumn = amountColumn;
    m_spGrid = new platform::SheetGrid(this);
    m_spGrid->setObjectName(QStringLiteral("spGrid"));
    // The grid's own Enter and Esc end and cancel cell edits.
    m_spGrid->setProperty("ardoKeepEnter", true);
    m_spGrid->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック")));
    m_spGrid->setColumnCount(columns);
    m_spGrid->setRowCount(rows);
    return m_spGrid;
}

void GridListForm::addGridAndButtons(int rowsShown, const QString& saveTip)
{
    QTableView* view = m_spGrid->view();
    int width = 0;
    for (int c = 0; c <= m_spGrid->columnCount(); ++c)
        width += m_spGrid->columnWidthPixels(c);
    m_spGrid->setMinimumWidth(width + view->verticalScrollBar()->sizeHint().width() + 8);
    m_spGrid->setMinimumHeight(view->horizontalHeader()->sizeHint().height()
                               + rowsShown * view->verticalHeader()->defaultSectionSize() + 8);
    m_root->addWidget(m_spGrid, 1);

    auto* buttons = new QHBoxLayout;
    m_cmdWrite = platform::addCommandButton(buttons, this, QStringLiteral("cmdWrite"),
                                            QStringLiteral("[f・1] 登 録"), saveTip);
    m_cmdDelete = platform::addCommandButton(buttons, this, QStringLiteral("cmdDelete"),
                                             QStringLiteral("[f・3] 削 除"), QString());
    m_cmdEnd = platform::addCommandButton(buttons, this, QStringLiteral("cmdEnd"),
                                          QStringLiteral("[f・6] 戻 る"), QStringLiteral("前の画面に戻ります。"));
    m_root->addLayout(buttons);

    connect(m_spGrid, &platform::SheetGrid::editEnded, this, [this](int row, int column, bool changed) {
        if (changed)
            m_dataChanged = true;
        if (column == m_amountColumn && m_amountsShownEmpty.contains(row))
            refreshAmountItem(m_amountsShownEmpty.value(row));
    });
    connect(m_cmdWrite, &QPushButton::clicked, this, &GridListForm::cmdWrite_Click);
    connect(m_cmdDelete, &QPushButton::clicked, this, &GridListForm::cmdDelete_Click);
    connect(m_cmdEnd, &QPushButton::clicked, this, &GridListForm::cmdEnd_Click);
    // The window has its size before it is first shown, so that its native window is made at that
    // size: a box its load shows while it is being shown would otherwise leave it at the toolkit's
    // default width, wider than its grid.
    fixWindowSize(this);
}

void GridListForm::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    if (m_loadRun)
        return;
    m_loadRun = true;
    Form_Load();
}

QStringList GridListForm::keyTexts() const
{
    QStringList keys;
    for (int i = 1; i <= m_spGrid->rowCount(); ++i)
        keys.append(m_spGrid->text(i, m_keyColumn));
    return keys;
}

bool GridListForm::check_code(const QString& key, int row)
{
    if (!findOtherRowWith(keyTexts(), key, row - 1))
        return true;
    platform::showMessage(duplicateCodeMessage(key), common::kProductName, platform::MsgIcon::Exclamation);
    return false;
}

bool GridListForm::settleKeyCell(int row)
{
    const QString upper = m_spGrid->text(row, m_keyColumn).toUpper();
    m_spGrid->setText(row, m_keyColumn, upper);
    return check_code(upper, row);
}

std::optional<QStringList> GridListForm::settleKeysForSave()
{
    // A cell still being edited ends its edit (and keeps the text) when it loses the focus.
    m_cmdWrite->setFocus();
    const QStringList keys = keyTexts();
    const KeyCheck check = checkKeysForSave(keys);
    for (int i = 1; i <= m_spGrid->rowCount(); ++i) {
        if (check.normalised[i - 1] != keys[i - 1])
            m_spGrid->setText(i, m_keyColumn, check.normalised[i - 1]);
    }
    if (check.duplicate) {
        platform::showMessage(duplicateCodeMessage(*check.duplicate), common::kProductName,
                              platform::MsgIcon::Exclamation);
        showKeyCell(*check.duplicateRow + 1);
        return std::nullopt;
    }
    return check.normalised;
}

void GridListForm::showKeyCell(int row)
{
    m_spGrid->setActiveCell(row, m_keyColumn);
    m_spGrid->setFocus();
}

void GridListForm::beginRead()
{
    m_readState.reset();
    m_amountsShownEmpty.clear();
}

void GridListForm::showStoredAmount(int row, double amount, bool read)
{
    if (read)
        m_spGrid->setText(row, m_amountColumn, QString::number(amount, 'f', QLocale::FloatingPointShortest));
    else
        markAmountUnread(row);
}

void GridListForm::markAmountUnread(int row)
{
    const QString item = amountItem(row);
    m_spGrid->setText(row, m_amountColumn, QString());
    m_amountsShownEmpty.insert(row, item);
    m_readState.markUnread({readSource(), item, common::kMendByTyping});
}

void GridListForm::markAmountPastTheGridUnread(int row)
{
    m_readState.markUnread({readSource(), amountItem(row),
                            QStringLiteral("この画面に表示できるのは%1行目までです。").arg(m_spGrid->rowCount())});
}

void GridListForm::markListUnread()
{
    m_readState.markUnread({readSource(), QString(), common::kMendByReopening});
}

void GridListForm::endRead()
{
    if (!m_amountsShownEmpty.isEmpty())
        common::ShowRefusal(m_readState.shownEmptyNotice());
}

void GridListForm::refreshAmountItem(const QString& item)
{
    // The state follows the cells: an item stands in the way while a row it names still shows
    // its amount empty, and is mended once each such row holds a typed amount.
    for (auto it = m_amountsShownEmpty.cbegin(); it != m_amountsShownEmpty.cend(); ++it) {
        if (it.value() == item && m_spGrid->text(it.key(), m_amountColumn).isEmpty()) {
            m_readState.markUnread({readSource(), item, common::kMendByTyping});
            return;
        }
    }
    m_readState.markMended(readSource(), item);
}

void GridListForm::amountRowDeleted(int row)
{
    // The deleted row was read and shown; deleting it is the user's choice of what the list
    // holds, as for any other row. The rows below moved up, and are named by where they stand
    // now (a code list names its rows by code, which moved with them).
    QStringList changed;
    if (m_amountsShownEmpty.contains(row))
        changed.append(m_amountsShownEmpty.take(row));
    QMap<int, QString> moved;
    for (auto it = m_amountsShownEmpty.cbegin(); it != m_amountsShownEmpty.cend(); ++it) {
        if (it.key() < row) {
            moved.insert(it.key(), it.value());
            continue;
        }
        const QString item = amountItem(it.key() - 1);
        moved.insert(it.key() - 1, item);
        if (item != it.value())
            changed << it.value() << item;
    }
    m_amountsShownEmpty = moved;
    for (const QString& item : std::as_const(changed))
        refreshAmountItem(item);
}

bool GridListForm::mayStore()
{
    // A cell still being edited ends its edit (and keeps the text) when it loses the focus.
    m_cmdWrite->setFocus();
    if (m_readState.readInFull())
        return true;
    common::ShowRefusal(m_readState.refusalToStore());
    for (auto it = m_amountsShownEmpty.cbegin(); it != m_amountsShownEmpty.cend(); ++it) {
        if (m_spGrid->text(it.key(), m_amountColumn).isEmpty()) {
            m_spGrid->setActiveCell(it.key(), m_amountColumn);
            m_spGrid->setFocus();
            break;
        }
    }
    return false;
}

void GridListForm::cmdDelete_Click()
{
    // A cell still being edited ends its edit before rows move.
    m_cmdDelete->setFocus();
    if (confirmRowDelete()) {
        m_dataChanged = true;
        m_spGrid->setRedraw(false);
        const int columns = m_spGrid->columnCount();
        const int deleted = qMax(1, m_spGrid->activeRow());
        shiftRowsUp(*m_spGrid, deleted, 1, columns);
        // Blank text also clears a check cell.
        const int last = m_spGrid->rowCount();
        for (int c = 1; c <= columns; ++c)
            m_spGrid->setText(last, c, QString());
        m_spGrid->setRedraw(true);
        amountRowDeleted(deleted);
    }
    m_cmdDelete->setFocus();
}

void GridListForm::cmdEnd_Click()
{
    // An edit still open counts as a change once it ends.
    m_cmdEnd->setFocus();
    if (!m_dataChanged) {
        close();
        return;
    }
    switch (askSaveChangedList()) {
    case platform::MsgAnswer::Yes: cmdWrite_Click(); break;
    case platform::MsgAnswer::No: close(); break;
    default: break;
    }
}

bool GridListForm::functionKeyPressed(int number)
{
    switch (number) {
    case 1: cmdWrite_Click(); return true;
    case 3: cmdDelete_Click(); return true;
    case 6: cmdEnd_Click(); return true;
    default: return false;
    }
}

} // namespace masters
