#include "prtGensen.h"

#include "SlipPrint.h"

#include "common/EmployeePicker.h"
#include "common/PrintRun.h"
#include "common/SharedState.h"
#include "platform/FormBuilder.h"
#include "platform/ListGrid.h"
#include "platform/MessageBox.h"
#include "platform/TextField.h"
#include "platform/WindowRegistry.h"
#include "year_end/YearEndRepository.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace withholding_slip {
namespace {

const QString kCaption = QStringLiteral("源泉徴収票印刷");
const QString kNothingChosen = QStringLiteral("印刷可能なデータを決めた後、印刷ボタンを押して下さい。");
const QString kNoRecord = QStringLiteral("従業員番号 %1 の年末調整データがないため、源泉徴収票を印刷しませんでした。");

// The year as leaving its field shows it; an empty year reads nothing.
QString normalisedYear(const QString& text)
{
    return text.isEmpty() ? text : text.rightJustified(4, QLatin1Char('0'));
}

// The candidates: the company's employees with a year-end record for the year, by code.
const QString kCandidates = QStringLiteral(
    "SELECT J.JGICODE, J.JGINAME FROM JYUGYOIN J WHERE J.CID = ? AND EXISTS (SELECT 1 FROM NENTYO N "
    "WHERE N.CID = J.CID AND N.JGICODE = J.JGICODE AND N.SIKYUYEAR = ?) ORDER BY J.JGICODE");

} // namespace

prtGensen::prtGensen(QWidget* parent)
    : FormBase(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    auto* root = new QVBoxLayout(this);

    QLabel* title = platform::makeHeading(this, QStringLiteral("lblTitle"), kCaption, 4);
    // Dark text on the caption yellow every label of the window takes, as the other titles.
    title->setContentsMargins(8, 4, 8, 4);
    root->addWidget(title);

    auto* top = new QHBoxLayout;
    m_txtYear = platform::makeTextField(this, QStringLiteral("txtYear"), QStringLiteral("支給年(西暦)"), 4,
                                        platform::CharClass::Digits, platform::ImeMode::Disabled);
    m_txtYear->setMaximumWidth(m_txtYear->labelWidth() + 60);
    auto* paper = new QGroupBox(QStringLiteral("印刷用紙選択"), this);
    auto* pl = new QHBoxLayout(paper);
    const char* const papers[] = {"原紙", "普通紙"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(papers[i]), paper);
        b->setObjectName(QStringLiteral("opYousi(%1)").arg(i));
        pl->addWidget(b);
        m_opYousi[static_cast<size_t>(i)] = b;
    }
    top->addWidget(paper);
    top->addStretch();
    root->addLayout(top);

    // One line as the form reads it: the year, whose "年" begins the first range caption, then
    // the range of codes.
    m_picker = new common::EmployeePicker(QStringLiteral("PrtGensen"), common::EmployeePicker::RangeInput::EmployeeCode,
                                          this,
                                          {QStringLiteral("年　　従業員番号"), QStringLiteral("から従業員番号"),
                                           QStringLiteral("まで")});
    m_picker->addBeforeRange(m_txtYear);
    root->addWidget(m_picker);

    m_fmMsg = new QFrame(this);
    m_fmMsg->setObjectName(QStringLiteral("fmMsg"));
    m_fmMsg->setFrameShape(QFrame::Box);
    auto* ml = new QHBoxLayout(m_fmMsg);
    m_lbMsg = new QLabel(QStringLiteral("データ抽出中・・・　しばらくお待ち下さい"), m_fmMsg);
    m_lbMsg->setObjectName(QStringLiteral("lbMsg"));
    ml->addWidget(m_lbMsg);
    m_fmMsg->hide();
    root->addWidget(m_fmMsg, 0, Qt::AlignHCenter);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cmdPrint = platform::addCommandButton(buttons, this, QStringLiteral("cmdPrint"), QStringLiteral("[f・5] 印 刷 "),
                                            QStringLiteral("源泉徴収票の印刷を行います。"));
    m_cmdCancel = platform::addCommandButton(buttons, this, QStringLiteral("cmdCancel"), QStringLiteral("[f・6] 戻 る"),
                                             QStringLiteral("前の画面に戻ります。"));
    root->addLayout(buttons);
    // The keys go as the range line reads, year, first code, last code (the paper box stands above
    // it but comes after: a code typed and left moves its range before the paper is chosen), then
    // the paper, the lists and the buttons.
    platform::setTabOrderChain({m_txtYear, m_picker->txtStartNo(), m_picker->txtEndNo(), m_opYousi[0], m_opYousi[1],
                                m_picker->gdLeft(), m_picker->cmdTORIGHT(), m_picker->cmdTOLEFT(),
                                m_picker->gdRight(), m_cmdPrint, m_cmdCancel});

    m_settle.addKeyField(m_txtYear, &normalisedYear, [this] { return m_txtYear->text() == m_listedYear; },
                         [this] { txtYear_LostFocus(); });
    m_picker->settleBefore(m_settle, {m_cmdPrint});
    connect(m_cmdPrint, &QPushButton::clicked, this, &prtGensen::cmdPrint_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    resize(sizeHint().expandedTo(minimumSizeHint()));
}

prtGensen::~prtGensen() = default;

void prtGensen::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    if (m_loadRun)
        return;
    m_loadRun = true;
    Form_Load();
}

void prtGensen::Form_Load()
{
    centreOnScreen(kCentreAllowance);
    setCaptionWithCompany(kCaption, common::shared().CompanyName);
    m_txtYear->setText(QDate::currentDate().toString(QStringLiteral("yyyy")));
    m_opYousi[1]->setChecked(true);
    set_move_buttons(false);
    read_data();
}

void prtGensen::read_data()
{
    m_listedYear = m_txtYear->text();
    m_picker->read_data(kCandidates, {common::shared().CurrentCid, m_txtYear->text()});
}

void prtGensen::set_move_buttons(bool enabled)
{
    m_picker->set_move_buttons(enabled);
}

void prtGensen::txtYear_LostFocus()
{
    if (m_txtYear->text().isEmpty())
        return;
    m_txtYear->setText(normalisedYear(m_txtYear->text()));
    // Left for another field, every time, also for the same year: the chosen list starts again
    // from the candidates.
    read_data();
}

bool prtGensen::settleFocusedField()
{
    return m_settle.settleFocusedField();
}

bool prtGensen::set_gensen_data(const QString& code, GensenData& data)
{
    std::optional<year_end::YearEndRecord> record;
    if (!year_end::YearEndRepository::load({common::shared().CurrentCid, m_txtYear->text(), code}, record,
                                           QStringLiteral("set_gensen_data()")))
        return false;
    if (!record) {
        platform::showMessage(kNoRecord.arg(code), common::kProductName, platform::MsgIcon::Exclamation);
        return false;
    }
    withholding_slip::set_gensen_data(*record, data);
    return true;
}

void prtGensen::cmdPrint_Click()
{
    const QString year = m_txtYear->text().trimmed();
    if (year.isEmpty() || m_picker->rightCount() < 1) {
        platform::showMessage(kNothingChosen, common::kProductName, platform::MsgIcon::Exclamation);
        return;
    }
    QStringList codes;
    for (const common::PickedEmployee& e : m_picker->chosen())
        codes.append(e.code.trimmed());
    // The slip run drops its document and reports its own failures (the year-end screen prints
    // through it too); this screen adds the hourglass and its waiting frame, which stands in the
    // layout under the lists.
    const QString place = QStringLiteral("PrtGensen.cmdPrint_Click");
    common::RunPrintDocument({place, QString(),
                              [this](bool shown) {
                                  m_fmMsg->setVisible(shown);
                                  m_fmMsg->repaint();
                              }},
                             [&] {
                                 printSlips(m_opYousi[0]->isChecked() ? SlipPaper::Preprinted : SlipPaper::Plain, year,
                                            codes,
                                            [this](const QString& code, GensenData& data) {
                                                return set_gensen_data(code, data);
                                            },
                                            place);
                             });
}

bool prtGensen::functionKeyPressed(int number)
{
    if (number != 5 && number != 6)
        return false;
    if (!settleFocusedField())
        return true;
    if (number == 5)
        cmdPrint_Click();
    else
        close();
    return true;
}

void prtGensen::closeEvent(QCloseEvent* event)
{
    FormBase::closeEvent(event);
    platform::showWindow(QStringLiteral("InOutMenu"));
}

} // namespace withholding_slip
