/*
 * Supplies the parts the ledger screens share: the waiting frame, the background and title, the
 * row of command buttons and the guarded print run. The frame is built hidden and is switched on
 * and off through common::ShowFrameOverWindow, either by BusyScope for the length of a scope or by
 * the callback handed to the print run.
 */
#include "WaitingFrame.h"

#include "common/PrintRun.h"
#include "platform/LabelledLineEdit.h"
#include "platform/Printers.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledger_monthly {

WaitingFrame::WaitingFrame(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("fmMsg"));
    setFrameStyle(QFrame::Box | QFrame::Raised);
    setLineWidth(2);
    usePaleYellowBackground(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    m_label = new QLabel(QStringLiteral("データ抽出中・・・　しばらくお待ち下さい"), this);
    m_label->setObjectName(QStringLiteral("lbMsg"));
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPointSizeF(15.75);
    m_label->setFont(f);
    m_label->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_label);
    hide();
}

void WaitingFrame::showNow()
{
    common::ShowFrameOverWindow(this, true);
}

void WaitingFrame::hideNow()
{
    common::ShowFrameOverWindow(this, false);
}

// A child widget such as the waiting frame lets its parent show through unless it fills its own
// background, so the colour alone would not be enough. Only the Window role of the palette
// changes.
void usePaleYellowBackground(QWidget* window)
{
    window->setAutoFillBackground(true);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, platform::captionColour());
    window->setPalette(pal);
}

QLabel* titleLabel(QWidget* parent, const QString& text)
{
    auto* title = new QLabel(text, parent);
    QFont f(QStringLiteral("ＭＳ 明朝"));
    f.setPointSizeF(21.75);
    f.setBold(true);
    title->setFont(f);
    return title;
}

LedgerPrintButtons addLedgerPrintButtons(QBoxLayout* layout, QWidget* window)
{
    auto* row = new QHBoxLayout;
    // The stretch comes before the buttons and takes up the spare width, which pushes them to the
    // right.
    row->addStretch();
    LedgerPrintButtons b;
    b.display = platform::addCommandButton(row, window, QStringLiteral("cmdDisplay"), QStringLiteral("[f・2] 表 示"),
                                           QStringLiteral("賃金データの画面表示を行います。"));
    b.print = platform::addCommandButton(row, window, QStringLiteral("cmdPrint"), QStringLiteral("[f・5] 印 刷 "),
                                         QStringLiteral("B4用紙で賃金データの印刷を行います。"));
    b.cancel = platform::addCommandButton(row, window, QStringLiteral("cmdCancel"), QStringLiteral("[f・6] 戻 る"),
                                          QStringLiteral("前の画面に戻ります。"));
    b.display->setProperty("ardoKeepEnter", true);
    layout->addLayout(row);
    return b;
}

void printLedgerDocument(const QString& place, WaitingFrame* frame, const std::function<void()>& steps)
{
    try {
        common::RunPrintDocument({place, QString(), [frame](bool shown) { common::ShowFrameOverWindow(frame, shown); }},
                                 steps);
    } catch (const std::exception& e) {
        // The document is dropped before the failure is reported, so it is not left open while the
        // report is made. The number is 0 because a standard exception carries only a text.
        platform::currentPrinter().abortDoc();
        common::ReportPrintFailure({0, QString::fromLocal8Bit(e.what())}, place);
    }
}

// The cursor member is declared before the frame pointer, so the hourglass is set before the frame
// appears and goes only after the destructor has hidden it. The frame is not owned and must
// outlive the scope.
BusyScope::BusyScope(WaitingFrame* frame)
    : m_frame(frame)
{
    m_frame->showNow();
}

BusyScope::~BusyScope()
{
    m_frame->hideNow();
}

} // namespace ledger_monthly
