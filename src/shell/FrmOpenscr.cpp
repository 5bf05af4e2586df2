/*
 * Shows a frameless splash with a caption, a progress bar and a status line while the program
 * starts. The caller moves both through setProgress and takes the window away itself; closeEvent
 * turns down close requests that come from the window system.
 */
#include "FrmOpenscr.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace shell {

FrmOpenscr::FrmOpenscr(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_progress(new QProgressBar(this))
    , m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("frmOpenscr"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("ポルカン給与ソフト"), this);
    QFont big = caption->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    caption->setFont(big);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    auto* wait = new QLabel(QStringLiteral("ただいま起動中です。しばらくお待ちください"), this);
    wait->setAlignment(Qt::AlignCenter);
    layout->addWidget(wait);
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_progress->setRange(0, 100);
    layout->addWidget(m_progress);
    m_status->setObjectName(QStringLiteral("Status"));
    layout->addWidget(m_status);
    resize(420, 160);
}

void FrmOpenscr::setProgress(int value, const QString& status)
{
    // The bar runs from 0 to 100 and ignores a value outside that range, while the text is set
    // regardless. A caller that keeps the GUI thread busy has to let events run before the new
    // text is painted.
    m_progress->setValue(value);
    m_status->setText(status);
}

int FrmOpenscr::progress() const
{
    return m_progress->value();
}

QString FrmOpenscr::status() const
{
    return m_status->text();
}

void FrmOpenscr::closeEvent(QCloseEvent* event)
{
    // Only the program hides the splash; a close request from its own box is refused.
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}

} // namespace shell
