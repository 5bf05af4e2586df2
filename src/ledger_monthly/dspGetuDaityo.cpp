#include "dspGetuDaityo.h"

#include "LedgerRepository.h"
#include "WaitingFrame.h"
#include "prtGetuDaityo.h"

#include "common/Log.h"
#include "common/RuntimeError.h"
#include "common/SharedState.h"
#include "platform/LabelledLineEdit.h"
#include "platform/ListGrid.h"
#include "platform/MessageBox.h"
#include "platform/WindowRegistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ledger_monthly {
namespace {

const QString kCaption = QStringLiteral("月別賃金台帳表示");
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);
constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr int kLayoutRows = 13;
constexpr int kRowTwips = 450;

void report(int number, const QString& description, const QString& place)
{
    common::logState().CurrentStep = QStringLiteral("1");
    common::LogError(number, description, place);
}

// The two heading rows; a line feed shows a caption on two lines.
QStringList headingRow0()
{
    QStringList r{QStringLiteral("氏名"), QStringLiteral("出勤日数"), QStringLiteral("出／欠勤時間数")};
    for (int c = 3; c <= 24; ++c)
        r << QStringLiteral("給与の内訳");
    r << QStringLiteral("非課税額") << QStringLiteral("課税分\n給与額");
    for (int c = 27; c <= 30; ++c)
        r << QStringLiteral("社会保険控除額");
    r << QStringLiteral("差引控除後の給与額");
    for (int c = 32; c <= 40; ++c)
        r << QStringLiteral("所得税・市町村税および一般控除額");
    r << QStringLiteral("差引支給額");
    return r;
}

QStringList headingRow1()
{
    QStringList r{QStringLiteral("氏名"),     QStringLiteral("出勤日数"), QStringLiteral("出／欠勤時間数"),
                  QStringLiteral("基本給"),   QStringLiteral("時間外手当\n(時間数)"), QStringLiteral("役員報酬"),
                  QStringLiteral("食事手当"), QStringLiteral("通勤手当"), QStringLiteral("資格手当"),
                  QStringLiteral("住宅手当"), QStringLiteral("家族手当"), QStringLiteral("付加給"),
                  QStringLiteral("緊急呼出手当"), QStringLiteral("休日出勤手当")};
    for (int n = 1; n <= 9; ++n)
        r << QStringLiteral("その他手当%1").arg(n);
    r << QStringLiteral("遅欠控除") << QStringLiteral("給与総額") << QStringLiteral("非課税額")
      << QStringLiteral("課税分\n給与額") << QStringLiteral("健 保") << QStringLiteral("厚保及び\n基金掛金")
      << QStringLiteral("雇 保") << QStringLiteral("社保計") << QStringLiteral("差引控除後の給与額")
      << QStringLiteral("所得税") << QStringLiteral("市町村民税");
    const QString fullWidth[] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３"), QStringLiteral("４"),
                                 QStringLiteral("５")};
    for (const QString& n : fullWidth)
        r << QStringLiteral("その他控除") + n;
    r << QStringLiteral("控除計") << QStringLiteral("年末調整") << QStringLiteral("差引支給額");
    return r;
}

} // namespace

dspGetuDaityo::dspGetuDaityo(QWidget* parent)
    : FormBase(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    buildForm();
    connect(m_cmbSelect, &QComboBox::activated, this, &dspGetuDaityo::cmbSelect_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &dspGetuDaityo::cmdCancel_Click);
}

dspGetuDaityo::~dspGetuDaityo() = default;

void dspGetuDaityo::buildForm()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::captionColour());
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    auto* top = new QHBoxLayout;
    auto* title = new QLabel(kCaption, this);
    title->setObjectName(QStringLiteral("Label3"));
    QFont titleFont(QStringLiteral("ＭＳ 明朝"));
    titleFont.setPointSizeF(21.75);
    titleFont.setBold(true);
    title->setFont(titleFont);
    top->addWidget(title);
    top->addSpacing(24);
    m_cmbSelect = new QComboBox(this);
    m_cmbSelect->setObjectName(QStringLiteral("cmbSelect"));
    m_cmbSelect->setEditable(false);
    m_cmbSelect->setMinimumWidth(280);
    top->addWidget(m_cmbSelect);
    top->addStretch();
    m_cmdCancel = platform::addCommandButton(top, this, QStringLiteral("cmdCancel"), QStringLiteral("[f・6] 戻 る"),
                                             QStringLiteral("前の画面に戻ります。"));
    layout->addLayout(top);

    m_grid = new platform::ListGrid(this);
    m_grid->setObjectName(QStringLiteral("grdDisplay"));
    QFont gridFont(QStringLiteral("ＭＳ Ｐゴシック"));
    gridFont.setPointSizeF(9);
    m_grid->setFont(gridFont);
    m_grid->setColumnCount(kDisplayColumns);
    m_grid->setRowCount(kLayoutRows);
    m_grid->setFixedRows(2);
    m_grid->setFixedColumns(0);
    m_grid->setFixedBackground(platform::captionColour());
    m_grid->setMinimumSize(twipsToPixelsX(13995), twipsToPixelsY(7410));
    layout->addWidget(m_grid, 1);
    m_fmMsg = new WaitingFrame(this);
    resize(twipsToPixelsX(15240), twipsToPixelsY(10485));
}

void dspGetuDaityo::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    if (m_loadRun)
        return;
    m_loadRun = true;
    Form_Load();
    // A range without statements closes the window once it is up, whether or not the window
    // system activates it.
    if (!m_hasData)
        QTimer::singleShot(0, this, &dspGetuDaityo::Form_Activate);
}

void dspGetuDaityo::Form_Load()
{
    centreOnScreen(kCentreAllowance);
    setCaptionWithCompany(kCaption, common::shared().CompanyName);
    m_hasData = true;
    if (auto* print = qobject_cast<prtGetuDaityo*>(platform::existingWindow(QStringLiteral("prtGetuDaityo"))))
        m_period = print->periodFields();
    guarded(QStringLiteral("dspGetuDaityo.Form_Load"), [this] {
        set_combox();
        cmbSelect_Click();
    });
}

void dspGetuDaityo::set_combox()
{
    const QString start = m_period.year1 + m_period.month1;
    const QString end = m_period.year2 + m_period.month2;
    QList<Period> periods;
    LedgerRepository::Failure failure;
    const bool ok = LedgerRepository::periods(common::shared().CurrentCid, start, end, periods, failure);
    m_cmbSelect->clear();
    if (!ok) {
        // The entries read before the failure stay, none selected.
        for (const Period& p : periods)
            m_cmbSelect->addItem(periodEntry(p));
        m_cmbSelect->setCurrentIndex(-1);
        report(failure.number, failure.description, QStringLiteral("dspGetuDaityo.set_combox"));
        return;
    }
    if (periods.isEmpty()) {
        platform::showMessage(kNothingToShow, common::kProductName, platform::MsgIcon::Exclamation);
        m_hasData = false;
        return;
    }
    for (const QString& entry : periodEntries(periods))
        m_cmbSelect->addItem(entry);
    m_cmbSelect->setCurrentIndex(m_cmbSelect->count() - 1);
}

void dspGetuDaityo::cmbSelect_Click()
{
    guarded(QStringLiteral("dspGetuDaityo.cmbSelect_Click"), [this] {
        m_grid->setRedraw(false);
        m_grid->hide();
        set_grid_header();
        const QString entry = m_cmbSelect->currentText();
        if (entry.trimmed() == kAllPeriods) {
            display_alldata();
        } else {
            // Without a period (an empty selection) the query finds nothing: the headings and an
            // empty "小計" row.
            const Period p = periodOfEntry(entry).value_or(Period{QString(), QStringLiteral("2")});
            display_singledata(p.month, p.kind);
        }
        m_grid->setRowHeightsTwips(1, kRowTwips);
        m_grid->setRedraw(true);
        m_grid->show();
    });
}

void dspGetuDaityo::set_grid_header()
{
    m_grid->setRowCount(kLayoutRows);
    m_grid->clear();
    // Rows marked to merge by an earlier view would join equal amounts side by side.
    for (int r = 0; r < m_grid->rowCount(); ++r)
        m_grid->setMergeRow(r, false);
    for (int c = 0; c < kDisplayColumns; ++c)
        m_grid->setColumnAlignment(c, kCentred);
    m_grid->setCurrentCell(0, 0);
    m_grid->setColumnWidthTwips(0, 1100);
    const QStringList row0 = headingRow0();
    for (int c = 0; c < kDisplayColumns; ++c)
        m_grid->setText(0, c, row0.at(c));
    m_grid->setCellFontSize(0, 2, 8);
    m_grid->setCurrentRow(1);
    const QStringList row1 = headingRow1();
    for (int c = 0; c < kDisplayColumns; ++c)
        m_grid->setText(1, c, row1.at(c));
    m_grid->setCellFontSize(1, 4, 7);
    m_grid->setMergeCells(true);
    m_grid->setMergeRow(0, true);
    for (int c = 0; c < kDisplayColumns; ++c)
        m_grid->setMergeColumn(c, c == 0 || c == 1 || c == 2 || c == 25 || c == 26 || c == 31 || c == 41);
}

void dspGetuDaityo::nextRow()
{
    if (m_grid->currentRow() + 1 == m_grid->rowCount())
        m_grid->setRowCount(m_grid->rowCount() + 1);
    m_grid->setCurrentRow(m_grid->currentRow() + 1);
}

void dspGetuDaityo::display_singledata(const QString& sikyubi, const QString& kind)
{
    const QString place = QStringLiteral("dspGetuDaityo.display_singledata");
    LedgerRepository::Failure failure;
    std::unique_ptr<StatementCursor> rs = LedgerRepository::openPeriod(common::shared().CurrentCid, sikyubi, kind, failure);
    if (!rs) {
        report(failure.number, failure.description, place);
        return;
    }
    try {
        DisplayTotals subTot;
        while (!rs->atEnd()) {
            nextRow();
            const int r = m_grid->currentRow();
            const std::optional<DisplayRow> row = displayRow(rs->current(), m_grid->text(r, 1));
            if (!row)
                throw common::RuntimeError::overflow();
            for (int c = 0; c < kDisplayColumns; ++c) {
                m_grid->setText(r, c, row->cells[size_t(c)]);
                if (c == 1 || c >= 3)
                    m_grid->setCellAlignment(r, c, kRight);
                if (c == 3)
                    m_grid->setColumnAlignment(3, Qt::AlignLeft | Qt::AlignVCenter);
            }
            if (!subTot.addRow(*row))
                throw common::RuntimeError::overflow();
            rs->moveNext();
        }
        nextRow();
        writeTotalsRow(QStringLiteral("小計"), subTot);
        m_totAll.addTotals(subTot);
        nextRow();
    } catch (const common::RuntimeError& e) {
        report(e.number(), e.description(), place);
    }
}

void dspGetuDaityo::writeTotalsRow(const QString& caption, const DisplayTotals& totals)
{
    const int r = m_grid->currentRow();
    m_grid->setText(r, 0, caption);
    m_grid->setCellBackground(r, 0, kBlue);
    m_grid->setCellForeground(r, 0, kWhite);
    m_grid->setCellFontSize(r, 0, m_grid->cellFontSize(r, 0) + 2);
    for (int c = kFirstTotalColumn; c < kDisplayColumns; ++c) {
        m_grid->setCellAlignment(r, c, kRight);
        m_grid->setCellBackground(r, c, kBlue);
        m_grid->setCellForeground(r, c, kWhite);
        m_grid->setText(r, c, amountText(totals.totals[size_t(c - kFirstTotalColumn)].value()));
    }
}

void dspGetuDaityo::display_alldata()
{
    BusyScope busy(m_fmMsg);
    m_totAll.clear();
    m_grid->setCurrentRow(2);
    for (int i = 0; i + 1 < m_cmbSelect->count(); ++i) {
        const QString entry = m_cmbSelect->itemText(i);
        const int r = m_grid->currentRow();
        for (int c = 0; c < kDisplayColumns; ++c) {
            m_grid->setText(r, c, entry);
            m_grid->setCellForeground(r, c, kBlue);
            m_grid->setCellBold(r, c, true);
        }
        m_grid->setMergeCells(true);
        m_grid->setMergeRow(r, true);
        const Period p = periodOfEntry(entry).value_or(Period{QString(), QStringLiteral("2")});
        display_singledata(p.month, p.kind);
    }
    writeTotalsRow(QStringLiteral("合計"), m_totAll);
}

void dspGetuDaityo::cmdCancel_Click()
{
    close();
}

void dspGetuDaityo::Form_Activate()
{
    if (!m_hasData && !m_closing) {
        m_closing = true;
        close();
    }
}

bool dspGetuDaityo::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return FormBase::event(event);
}

bool dspGetuDaityo::functionKeyPressed(int number)
{
    if (number != 6)
        return false;
    cmdCancel_Click();
    return true;
}

void dspGetuDaityo::closeEvent(QCloseEvent* event)
{
    FormBase::closeEvent(event);
    platform::setWindowVisible(QStringLiteral("prtGetuDaityo"), true);
    if (QWidget* print = platform::existingWindow(QStringLiteral("prtGetuDaityo")))
        print->activateWindow();
}

template <typename Step>
void dspGetuDaityo::guarded(const QString& place, Step step)
{
    try {
        step();
    } catch (const common::RuntimeError& e) {
        report(e.number(), e.description(), place);
    } catch (const std::exception& e) {
        report(0, QString::fromLocal8Bit(e.what()), place);
    }
    if (!m_grid->redraw())
        m_grid->setRedraw(true);
    m_grid->show();
}

} // namespace ledger_monthly
