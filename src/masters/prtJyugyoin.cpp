/*
 * Lets the user pick employees and sends the picked list to the screen or the printer. The first
 * show runs Form_Load(), which fills the picker through read_data(); the checkbox runs that read
 * again. Buttons and function keys 2 and 5 meet in the same two handlers, and both refuse an empty
 * list. Display hides this window and leaves the picker filled, print passes on a copy of the
 * codes, and closing brings up mstJyugyoin.
 */
#include "prtJyugyoin.h"

#include "RegisterPrint.h"
#include "RegisterRepository.h"
#include "RegisterTitle.h"
#include "WindowSize.h"

#include "common/EmployeePicker.h"
#include "common/PrintRun.h"
#include "common/SharedState.h"
#include "platform/MessageBox.h"
#include "platform/Printers.h"
#include "platform/WindowRegistry.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace masters {
namespace {

const QString kCaption = QStringLiteral("従業員名簿印刷");
// Declarations without a selector, so the text works alone on the checkbox and inside a rule on
// the waiting frame.
const QString kYellow = QStringLiteral("background-color: rgb(255, 255, 128);");

} // namespace

prtJyugyoin::prtJyugyoin(QWidget* parent)
    : FormBase(parent)
{
    // Closing destroys the window and its picker, which is why the display handler calls hide()
    // instead of close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    auto* root = new QVBoxLayout(this);

    root->addWidget(makeRegisterTitle(this, kCaption));

    m_chkAll = new QCheckBox(QStringLiteral("在籍者のみリスト表示"), this);
    m_chkAll->setObjectName(QStringLiteral("chkAll"));
    m_chkAll->setChecked(true);
    m_chkAll->setStyleSheet(kYellow);
    root->addWidget(m_chkAll, 0, Qt::AlignLeft);

    m_picker = new common::EmployeePicker(QStringLiteral("prtJyugyoin"), common::EmployeePicker::RangeInput::EmployeeCode,
                                          this);
    m_picker->setMinimumHeight(twipsToPixelsY(5200)); // some twenty rows of each list in sight
    root->addWidget(m_picker, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cmdDisplay = platform::addCommandButton(buttons, this, QStringLiteral("cmdDisplay"), QStringLiteral("[f・2] 表 示"),
                                              QStringLiteral("従業員名簿の画面表示を行います。"));
    m_cmdPrint = platform::addCommandButton(buttons, this, QStringLiteral("cmdPrint"), QStringLiteral("[f・5] 印 刷 "),
                                            QStringLiteral("A4用紙で従業員名簿の印刷を行います。"));
    m_cmdCancel = platform::addCommandButton(buttons, this, QStringLiteral("cmdCancel"), QStringLiteral("[f・6] 戻 る"),
                                             QStringLiteral("前の画面に戻ります。"));
    root->addLayout(buttons);
    // Esc on the display button stays with the button; on the others it moves the focus back.
    m_cmdDisplay->setProperty("ardoKeepEnter", true);

    // The waiting frame stands over the window's middle, outside the layout.
    m_fmMsg = new QFrame(this);
    m_fmMsg->setObjectName(QStringLiteral("fmMsg"));
    m_fmMsg->setFrameShape(QFrame::Box);
    m_fmMsg->setLineWidth(2);
    // The object name in the selector keeps the yellow rule to this frame; a bare QFrame would
    // also match the label inside, as QLabel derives from QFrame.
    m_fmMsg->setStyleSheet(QStringLiteral("QFrame#fmMsg { ") + kYellow + QStringLiteral(" }"));
    auto* message = new QLabel(QStringLiteral("データ抽出中・・・　しばらくお待ち下さい"), m_fmMsg);
    message->setObjectName(QStringLiteral("lbMsg"));
    auto* frameLayout = new QVBoxLayout(m_fmMsg);
    frameLayout->setContentsMargins(24, 18, 24, 18);
    frameLayout->addWidget(message);
    m_fmMsg->hide();

    // clicked, unlike toggled, is not emitted by setChecked(), so only the user's own click
    // reloads the list.
    connect(m_chkAll, &QCheckBox::clicked, this, &prtJyugyoin::chkAll_Click);
    connect(m_cmdDisplay, &QPushButton::clicked, this, &prtJyugyoin::cmdDisplay_Click);
    connect(m_cmdPrint, &QPushButton::clicked, this, &prtJyugyoin::cmdPrint_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    m_picker->settleBefore(m_settle, {m_cmdDisplay, m_cmdPrint});

    fixWindowSize(this);
}

void prtJyugyoin::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    // Show events come again when the window returns after hide(); loading once keeps the user's
    // choice. The flag is set before Form_Load() so that a show event during the load cannot start
    // a second one.
    if (m_loadRun)
        return;
    m_loadRun = true;
    Form_Load();
}

void prtJyugyoin::Form_Load()
{
    centreOnScreen(kCentreAllowance);
    setCaptionWithCompany(kCaption, common::shared().CompanyName);
    read_data();
}

void prtJyugyoin::read_data()
{
    m_picker->read_data(RegisterRepository::candidateSelect(m_chkAll->isChecked()), {common::shared().CurrentCid});
}

void prtJyugyoin::chkAll_Click()
{
    read_data();
}

void prtJyugyoin::showWaiting(bool on)
{
    common::ShowFrameOverWindow(m_fmMsg, on);
}

void prtJyugyoin::cmdDisplay_Click()
{
    if (m_picker->rightCount() < 1) {
        platform::showMessage(QStringLiteral("表示可能なデータを決めた後、表示ボタンを押して下さい。"),
                              common::kProductName, platform::MsgIcon::Exclamation);
        return;
    }
    {
        platform::WaitCursor wait;
        showWaiting(true);
        // Stored before the window is opened, so the count is in place when dspJyugyoin shows.
        common::shared().SelectedCount = m_picker->rightCount();
        platform::showWindow(QStringLiteral("dspJyugyoin"));
        hide();
    }
    // Taken down even though the window is hidden by now, otherwise the frame would still cover it
    // on its next show.
    showWaiting(false);
}

void prtJyugyoin::cmdPrint_Click()
{
    if (m_picker->rightCount() < 1) {
        platform::showMessage(QStringLiteral("印刷可能なデータを決めた後、印刷ボタンを押して下さい。"),
                              common::kProductName, platform::MsgIcon::Exclamation);
        return;
    }
    QStringList codes;
    for (const common::PickedEmployee& e : m_picker->chosen())
        codes.append(e.code);
    common::RunPrintDocument({QStringLiteral("prtJyugyoin.cmdPrint_Click"), QString(),
                              [this](bool on) { showWaiting(on); }},
                             [&] {
                                 // The lambda holds codes by reference, so it has to run before
                                 // this method returns.
                                 RegisterPrint print(common::shared().CompanyName);
                                 print.print(codes);
                             });
}

bool prtJyugyoin::functionKeyPressed(int number)
{
    // Other keys are turned away before the leave step, so they cannot move employees. With 5
    // pressed in a range field that still has employees to move, the step moves them and nothing
    // prints; the next 5, with nothing left to move, reaches cmdPrint_Click().
    if (number != 2 && number != 5 && number != 6)
        return false;
    // The range field's leave step first; when it moved employees, the key has done its work.
    if (!m_settle.settleFocusedField())
        return true;
    switch (number) {
    case 2: cmdDisplay_Click(); break;
    case 5: cmdPrint_Click(); break;
    default: close(); break;
    }
    return true;
}

void prtJyugyoin::closeEvent(QCloseEvent* event)
{
    FormBase::closeEvent(event);
    // Reached from the button, key 6 and the window frame alike, but not from hide(), so opening
    // the display does not bring this window up.
    platform::showWindow(QStringLiteral("mstJyugyoin"));
}

} // namespace masters
