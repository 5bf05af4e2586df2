#include "WaitingFrame.h"

#include "common/PrintRun.h"
#include "platform/LabelledLineEdit.h"

#include <QFont>
#include <QLabel>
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
