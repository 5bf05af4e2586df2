#include "CodeMasterForm.h"

#include "GridFormSteps.h"
#include "GridRules.h"

#include "common/SharedState.h"
#include "platform/FormBase.h"
#include "platform/MessageBox.h"
#include "platform/SheetGrid.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace masters {
namespace {

constexpr int kCodeColumn = 1;
constexpr int kNameColumn = 2;
constexpr int kAmountColumn = 3;


} // namespace

CodeMasterForm::CodeMasterForm(const Design& design, QWidget* parent)
    : FormBase(parent)
    , m_design(design)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(design.caption);

    auto* root = new QVBoxLayout(this);
    auto* band = new QLabel(design.caption, this);
    band->setObjectName(QStringLiteral("lblTitle"));
    QFont bandFont = band->font();
    bandFont.setPointSize(bandFont.pointSize() + 6);
    bandFont.setBold(true);
    band->setFont(bandFont);
    root->addWidget(band);
    root->addWidget(new QLabel(QStringLiteral("◎給与明細入力に進む前に設定してください。"), this));

    m_spGrid = new platform::SheetGrid(this);
    m_spGrid->setObjectName(QStringLiteral("spGrid"));
    // The grid's own Enter and Esc end and cancel cell edits.
    m_spGrid->setProperty("ardoKeepEnter", true);
    m_spGrid->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック")));
    m_spGrid->setColumnCount(3);
    m_spGrid->setRowCount(design.initialRows);
    m_spGrid->setColumnHeader(kCodeColumn, QStringLiteral("コード"));
    m_spGrid->setColumnHeader(kNameColumn, design.nameHeader);
    m_spGrid->setColumnHeader(kAmountColumn, QStringLiteral("支給額"));
    m_spGrid->setColumnKind(kCodeColumn, platform::CellKind::text(1, platform::CharClass::HalfWidthLettersDigits,
                                                                  platform::ImeMode::Off));
    m_spGrid->setColumnKind(kNameColumn, platform::CellKind::text(design.nameLength, platform::CharClass::Any,
                                                                  platform::ImeMode::On));
    m_spGrid->setColumnKind(kAmountColumn, platform::CellKind::number(-999999, 999999, 0));
    m_spGrid->setColumnWidthChars(0, 2.62);
    m_spGrid->setColumnWidthChars(kCodeColumn, 4.87);
    m_spGrid->setColumnWidthChars(kNameColumn, design.nameWidth);
    m_spGrid->setColumnWidthChars(kAmountColumn, 10.25);
    // Room for every column and for the rows (a long list scrolls).
    {
        QTableView* view = m_spGrid->view();
        int width = 0;
        for (int c = 0; c <= m_spGrid->columnCount(); ++c)
            width += m_spGrid->columnWidthPixels(c);
        m_spGrid->setMinimumWidth(width + view->verticalScrollBar()->sizeHint().width() + 8);
        m_spGrid->setMinimumHeight(view->horizontalHeader()->sizeHint().height()
                                   + qMin(design.initialRows, 15) * view->verticalHeader()->defaultSectionSize() + 8);
    }
    root->addWidget(m_spGrid, 1);

    auto* buttons = new QHBoxLayout;
    m_cmdWrite = platform::addCommandButton(buttons, this, QStringLiteral("cmdWrite"),
                                            QStringLiteral("[f・1] 登 録"), design.saveTip);
    m_cmdDelete = platform::addCommandButton(buttons, this, QStringLiteral("cmdDelete"),
                                             QStringLiteral("[f・3] 削 除"), QString());
    m_cmdEnd = platform::addCommandButton(buttons, this, QStringLiteral("cmdEnd"),
                                          QStringLiteral("[f・6] 戻 る"), QStringLiteral("前の画面に戻ります。"));
    root->addLayout(buttons);

    connect(m_spGrid, &platform::SheetGrid::leaveCell, this, &CodeMasterForm::leaveCell);
    connect(m_spGrid, &platform::SheetGrid::editEnded, this, [this](int, int, bool changed) {
        if (changed)
            m_dataChanged = true;
    });
    connect(m_cmdWrite, &QPushButton::clicked, this, &CodeMasterForm::cmdWrite_Click);
    connect(m_cmdDelete, &QPushButton::clicked, this, &CodeMasterForm::cmdDelete_Click);
    connect(m_cmdEnd, &QPushButton::clicked, this, &CodeMasterForm::cmdEnd_Click);
}

void CodeMasterForm::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    if (m_loadRun)
        return;
    m_loadRun = true;
    Form_Load();
}

void CodeMasterForm::Form_Load()
{
    centreOnScreen(kCentreAllowance);
    setCaptionWithCompany(m_design.caption, common::shared().CompanyName);
    m_dataChanged = false;
    read_data();
}

void CodeMasterForm::read_data()
{
    QList<CodeEntry> entries;
    CodeListRepository::load(m_design.kind, common::shared().CurrentCid, entries,
                             m_design.placeWindow + QStringLiteral(".read_data"));
    // Rows read before a failure stay in the grid.
    int k = 0;
    for (const CodeEntry& e : entries) {
        ++k;
        if (k >= m_spGrid->rowCount())
            m_spGrid->setRowCount(m_spGrid->rowCount() + 1);
        m_spGrid->setText(k, kCodeColumn, e.code);
        m_spGrid->setText(k, kNameColumn, e.name);
        m_spGrid->setText(k, kAmountColumn, QString::number(e.amount, 'f', QLocale::FloatingPointShortest));
    }
}

bool CodeMasterForm::check_code(const QString& code, int row)
{
    QStringList codes;
    for (int i = 1; i <= m_spGrid->rowCount(); ++i)
        codes.append(m_spGrid->text(i, kCodeColumn));
    if (!findOtherRowWith(codes, code, row - 1))
        return true;
    platform::showMessage(duplicateCodeMessage(code), common::kProductName, platform::MsgIcon::Exclamation);
    return false;
}

void CodeMasterForm::leaveCell(int row, int column, int, int, bool* cancel)
{
    if (column == kCodeColumn) {
        const QString upper = m_spGrid->text(row, column).toUpper();
        m_spGrid->setText(row, column, upper);
        if (!check_code(upper, row)) {
            *cancel = true;
            return;
        }
    }
    if (row + 1 >= m_spGrid->rowCount())
        m_spGrid->setRowCount(m_spGrid->rowCount() + 1);
}

bool CodeMasterForm::save()
{
    // A cell still being edited ends its edit (and keeps the text) when it loses the focus.
    m_cmdWrite->setFocus();
    // Leaving a cell checks its code, but a function key or a click saves without leaving it:
    // the same checks run here before anything is written.
    QStringList codes;
    for (int i = 1; i <= m_spGrid->rowCount(); ++i)
        codes.append(m_spGrid->text(i, kCodeColumn));
    const KeyCheck check = checkKeysForSave(codes);
    for (int i = 1; i <= m_spGrid->rowCount(); ++i) {
        if (check.normalised[i - 1] != codes[i - 1])
            m_spGrid->setText(i, kCodeColumn, check.normalised[i - 1]);
    }
    if (check.duplicate) {
        platform::showMessage(duplicateCodeMessage(*check.duplicate), common::kProductName,
                              platform::MsgIcon::Exclamation);
        showCodeCell(*check.duplicateRow + 1);
        return false;
    }
    if (const std::optional<int> bad = findCodeNotLettersOrDigits(check.normalised)) {
        platform::showMessage(codeCharactersMessage(check.normalised[*bad].trimmed()), common::kProductName,
                              platform::MsgIcon::Exclamation);
        showCodeCell(*bad + 1);
        return false;
    }
    QList<CodeListRepository::CodeRow> rows;
    for (int i = 1; i <= m_spGrid->rowCount(); ++i) {
        const QString amount = m_spGrid->text(i, kAmountColumn);
        // Text that is no number goes on as it is, so the writer refuses it and reports.
        rows.append({m_spGrid->text(i, kCodeColumn), m_spGrid->text(i, kNameColumn),
                     gridAmountText(amount).value_or(amount)});
    }
    platform::WaitCursor wait;
    return CodeListRepository::replaceAll(m_design.kind, common::shared().CurrentCid, rows,
                                         listSavePlaces(m_design.placeWindow));
}

void CodeMasterForm::showCodeCell(int row)
{
    m_spGrid->setActiveCell(row, kCodeColumn);
    m_spGrid->setFocus();
}

void CodeMasterForm::cmdWrite_Click()
{
    if (save())
        close();
}

void CodeMasterForm::cmdDelete_Click()
{
    // A cell still being edited ends its edit before rows move.
    m_cmdDelete->setFocus();
    if (confirmRowDelete()) {
        m_dataChanged = true;
        m_spGrid->setRedraw(false);
        shiftRowsUp(*m_spGrid, m_spGrid->activeRow(), kCodeColumn, kAmountColumn);
        const int last = m_spGrid->rowCount();
        for (int c = kCodeColumn; c <= kAmountColumn; ++c)
            m_spGrid->setText(last, c, QString());
        m_spGrid->setRedraw(true);
    }
    m_cmdDelete->setFocus();
}

void CodeMasterForm::cmdEnd_Click()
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

bool CodeMasterForm::functionKeyPressed(int number)
{
    switch (number) {
    case 1: cmdWrite_Click(); return true;
    case 3: cmdDelete_Click(); return true;
    case 6: cmdEnd_Click(); return true;
    default: return false;
    }
}

void CodeMasterForm::closeEvent(QCloseEvent* event)
{
    FormBase::closeEvent(event);
    platform::showWindow(QStringLiteral("SyokiSetMenu"));
}

} // namespace masters
