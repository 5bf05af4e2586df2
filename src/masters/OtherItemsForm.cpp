#include "OtherItemsForm.h"

#include "GridFormSteps.h"
#include "GridRules.h"
#include "mstJyugyoin.h"

#include "common/ScreenHelpers.h"
#include "common/SharedState.h"
#include "platform/FormBase.h"
#include "platform/MessageBox.h"
#include "platform/SheetGrid.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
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

constexpr int kNameColumn = 1;
constexpr int kAmountColumn = 2;
constexpr int kFlagColumn = 3;


mstJyugyoin* employeeMaster()
{
    return qobject_cast<mstJyugyoin*>(platform::existingWindow(QStringLiteral("mstJyugyoin")));
}

} // namespace

OtherItemsForm::OtherItemsForm(const Design& design, QWidget* parent)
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

    auto* who = new QGridLayout;
    m_lblJgiCode = new QLabel(this);
    m_lblJgiCode->setObjectName(QStringLiteral("lblJgiCode"));
    m_lblJgiName = new QLabel(this);
    m_lblJgiName->setObjectName(QStringLiteral("lblJgiName"));
    who->addWidget(new QLabel(QStringLiteral("従業員番号"), this), 0, 0);
    who->addWidget(m_lblJgiCode, 0, 1);
    who->addWidget(new QLabel(QStringLiteral("氏　　　　 名"), this), 1, 0);
    who->addWidget(m_lblJgiName, 1, 1);
    who->setColumnStretch(1, 1);
    root->addLayout(who);

    m_spGrid = new platform::SheetGrid(this);
    m_spGrid->setObjectName(QStringLiteral("spGrid"));
    m_spGrid->setProperty("ardoKeepEnter", true);
    m_spGrid->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック")));
    m_spGrid->setColumnCount(lastColumn());
    m_spGrid->setRowCount(design.rows);
    m_spGrid->setColumnHeader(kNameColumn, design.nameHeader);
    m_spGrid->setColumnHeader(kAmountColumn, design.amountHeader);
    m_spGrid->setColumnKind(kNameColumn, platform::CellKind::text(12, platform::CharClass::Any, platform::ImeMode::On));
    m_spGrid->setColumnKind(kAmountColumn, platform::CellKind::number(-999999, 999999, 0));
    m_spGrid->setColumnWidthChars(0, 2.62);
    m_spGrid->setColumnWidthChars(kNameColumn, 20.87);
    m_spGrid->setColumnWidthChars(kAmountColumn, 10.25);
    if (hasFlag()) {
        m_spGrid->setColumnHeader(kFlagColumn, QStringLiteral("時間割賃金の計算対象"));
        m_spGrid->setColumnKind(kFlagColumn, platform::CellKind::check());
        m_spGrid->setColumnIme(kFlagColumn, platform::ImeMode::Off);
        m_spGrid->setColumnWidthChars(kFlagColumn, 16.37);
    }
    // Room for every column and for the rows (a long list scrolls).
    {
        QTableView* view = m_spGrid->view();
        int width = 0;
        for (int c = 0; c <= m_spGrid->columnCount(); ++c)
            width += m_spGrid->columnWidthPixels(c);
        m_spGrid->setMinimumWidth(width + view->verticalScrollBar()->sizeHint().width() + 8);
        m_spGrid->setMinimumHeight(view->horizontalHeader()->sizeHint().height()
                                   + design.rows * view->verticalHeader()->defaultSectionSize() + 8);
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

    connect(m_spGrid, &platform::SheetGrid::leaveCell, this, &OtherItemsForm::leaveCell);
    connect(m_spGrid, &platform::SheetGrid::editEnded, this, [this](int, int, bool changed) {
        if (changed)
            m_dataChanged = true;
    });
    connect(m_cmdWrite, &QPushButton::clicked, this, &OtherItemsForm::cmdWrite_Click);
    connect(m_cmdDelete, &QPushButton::clicked, this, &OtherItemsForm::cmdDelete_Click);
    connect(m_cmdEnd, &QPushButton::clicked, this, &OtherItemsForm::cmdEnd_Click);
}

QString OtherItemsForm::employeeCode() const
{
    return m_lblJgiCode->text();
}

void OtherItemsForm::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    if (m_loadRun)
        return;
    m_loadRun = true;
    Form_Load();
}

void OtherItemsForm::changeEvent(QEvent* event)
{
    FormBase::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        common::ImeOn(this);
}

void OtherItemsForm::Form_Load()
{
    centreOnScreen(kCentreAllowance);
    setCaptionWithCompany(m_design.caption, common::shared().CompanyName);
    if (const mstJyugyoin* master = employeeMaster()) {
        m_lblJgiCode->setText(master->codeText());
        m_lblJgiName->setText(master->nameText());
    }
    m_dataChanged = false;
    read_data();
}

void OtherItemsForm::read_data()
{
    QList<OtherItem> items;
    OtherItemsRepository::load(m_design.kind, common::shared().CurrentCid, employeeCode(), items,
                               m_design.placeWindow + QStringLiteral(".read_data"));
    // Stored line numbers may have gaps; the list closes up from the first row.
    int k = 0;
    for (const OtherItem& item : items) {
        if (++k > m_spGrid->rowCount())
            break;
        m_spGrid->setText(k, kNameColumn, item.name);
        m_spGrid->setText(k, kAmountColumn, QString::number(item.amount, 'f', QLocale::FloatingPointShortest));
        if (hasFlag())
            m_spGrid->setChecked(k, kFlagColumn, item.flagged);
    }
}

bool OtherItemsForm::check_code(const QString& text, int row)
{
    QStringList names;
    for (int i = 1; i <= m_spGrid->rowCount(); ++i)
        names.append(m_spGrid->text(i, kNameColumn));
    if (!findOtherRowWith(names, text, row - 1))
        return true;
    platform::showMessage(duplicateCodeMessage(text), common::kProductName, platform::MsgIcon::Exclamation);
    return false;
}

void OtherItemsForm::leaveCell(int row, int column, int, int, bool* cancel)
{
    if (column != kNameColumn)
        return;
    const QString upper = m_spGrid->text(row, column).toUpper();
    m_spGrid->setText(row, column, upper);
    if (!check_code(upper, row))
        *cancel = true;
}

bool OtherItemsForm::save()
{
    // A cell still being edited ends its edit when it loses the focus; then the checks of
    // leaving a cell run over every name, since a function key saves without leaving it.
    m_cmdWrite->setFocus();
    QStringList names;
    for (int i = 1; i <= m_spGrid->rowCount(); ++i)
        names.append(m_spGrid->text(i, kNameColumn));
    const KeyCheck check = checkKeysForSave(names);
    for (int i = 1; i <= m_spGrid->rowCount(); ++i) {
        if (check.normalised[i - 1] != names[i - 1])
            m_spGrid->setText(i, kNameColumn, check.normalised[i - 1]);
    }
    if (check.duplicate) {
        platform::showMessage(duplicateCodeMessage(*check.duplicate), common::kProductName,
                              platform::MsgIcon::Exclamation);
        // The user is sent to the offending cell.
        m_spGrid->setActiveCell(*check.duplicateRow + 1, kNameColumn);
        m_spGrid->setFocus();
        return false;
    }
    QList<OtherItemsRepository::ItemRow> rows;
    for (int i = 1; i <= m_spGrid->rowCount(); ++i) {
        const QString amount = m_spGrid->text(i, kAmountColumn);
        rows.append({i, m_spGrid->text(i, kNameColumn), gridAmountText(amount).value_or(amount),
                     hasFlag() && m_spGrid->isChecked(i, kFlagColumn)});
    }
    platform::WaitCursor wait;
    return OtherItemsRepository::replaceAll(m_design.kind, common::shared().CurrentCid, employeeCode(), rows,
                                           listSavePlaces(m_design.placeWindow));
}

void OtherItemsForm::cmdWrite_Click()
{
    if (!save())
        return;
    // Both lists recompute the hourly wage the employee master shows; it is stored with the
    // employee's next save.
    if (mstJyugyoin* master = employeeMaster())
        master->calculate_timemoney();
    close();
}

void OtherItemsForm::cmdDelete_Click()
{
    // A cell still being edited ends its edit before rows move.
    m_cmdDelete->setFocus();
    if (confirmRowDelete()) {
        m_dataChanged = true;
        m_spGrid->setRedraw(false);
        shiftRowsUp(*m_spGrid, m_spGrid->activeRow(), kNameColumn, lastColumn());
        const int last = m_spGrid->rowCount();
        m_spGrid->setText(last, kNameColumn, QString());
        m_spGrid->setText(last, kAmountColumn, QString());
        if (hasFlag())
            m_spGrid->setChecked(last, kFlagColumn, false);
        m_spGrid->setRedraw(true);
    }
    m_cmdDelete->setFocus();
}

void OtherItemsForm::cmdEnd_Click()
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

bool OtherItemsForm::functionKeyPressed(int number)
{
    switch (number) {
    case 1: cmdWrite_Click(); return true;
    case 3: cmdDelete_Click(); return true;
    case 6: cmdEnd_Click(); return true;
    default: return false;
    }
}

void OtherItemsForm::closeEvent(QCloseEvent* event)
{
    FormBase::closeEvent(event);
    if (QWidget* master = platform::existingWindow(QStringLiteral("mstJyugyoin")))
        master->show();
}

} // namespace masters
