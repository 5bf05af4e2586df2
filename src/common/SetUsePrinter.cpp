/*
 * Builds the printer choice window and carries out the choice. The constructor lays out the
 * controls, fixes the size and then fills the list through ReadPrinterList. Either button ends in
 * close(), so closeEvent is the one place where the menu that opened the window is enabled again.
 * That step depends on CallerForm in the shared state, which has to name the opener until the
 * window has closed.
 */
#include "SetUsePrinter.h"

#include "SelectPrinter.h"
#include "SharedState.h"

#include "platform/MessageBox.h"
#include "platform/Printers.h"
#include "platform/WindowRegistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace common {

const QString SetUsePrinter::kWindowName = QStringLiteral("SetUsePrinter");

SetUsePrinter::SetUsePrinter(QWidget* parent)
    : platform::FormBase(parent)
{
    // Closing also deletes the object, so nobody may keep using a pointer to this window after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("使用するプリンタの設定"));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box); // light yellow, as the window base gives every frame

    m_label1 = new QLabel(QStringLiteral("※　使用するプリンタの設定　※"), frame);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignCenter);
    m_cmbPrinterList = new QComboBox(frame);
    m_cmbPrinterList->setObjectName(QStringLiteral("cmbPrinterList"));
    m_cmbPrinterList->setMinimumWidth(twipsToPixelsX(4200));

    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_label1);
    frameLayout->addWidget(m_cmbPrinterList);

    m_cmdSetPrinter = new QPushButton(QStringLiteral("適 用"), this);
    m_cmdSetPrinter->setObjectName(QStringLiteral("cmdSetPrinter"));
    m_cmdCancel = new QPushButton(QStringLiteral("中 止"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdSetPrinter);
    buttons->addWidget(m_cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(m_cmdSetPrinter, &QPushButton::clicked, this, &SetUsePrinter::cmdSetPrinter_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &SetUsePrinter::cmdCancel_Click);

    // The size is taken from the finished layout, then frozen, and only then used for centring.
    // The list is filled last, so long printer names cannot widen the window.
    adjustSize();
    setFixedSize(size());
    centreOnScreen(kCentreAllowanceSmall);
    // May show a message while the window is still being constructed; construction then goes on
    // with an empty list.
    FillPrinterList();
}

void SetUsePrinter::FillPrinterList()
{
    // Cleared before reading, so a repeated call does not double the entries and a failed one
    // leaves none from before.
    m_cmbPrinterList->clear();
    const PrinterList list = ReadPrinterList();
    switch (list.status) {
    case PrinterList::Status::NoPrinter:
        platform::showMessage(QStringLiteral("プリンタードライバーがインストールされていません。"),
                              kProductName);
        return;
    case PrinterList::Status::Error:
        return;  // the failure has been shown
    case PrinterList::Status::Printers:
        break;
    }
    // The names are taken whole from the list, so a name holding a comma stays one printer.
    m_cmbPrinterList->addItems(list.names);
    // Because ReadPrinterList reverses the order, the entry selected here is the one the system
    // named last, not necessarily the printer in use.
    m_cmbPrinterList->setCurrentIndex(0);
}

void SetUsePrinter::cmdSetPrinter_Click()
{
    const QString name = m_cmbPrinterList->currentText();
    // With an empty list currentText() is empty, so selectPrinter is not called and the failure
    // message is shown.
    if (!name.isEmpty() && platform::selectPrinter(name))
        platform::showMessage(QStringLiteral("通常使うプリンターを[ ") + name.trimmed()
                                  + QStringLiteral(" ]に変更しました。"),
                              kProductName, platform::MsgIcon::Exclamation);
    else
        platform::showMessage(QStringLiteral("通常使うプリンターの変更処理に失敗しました。"),
                              kProductName, platform::MsgIcon::Exclamation);
    // The window closes after a failure as well; to try again the user opens it anew from the
    // menu.
    close();
}

void SetUsePrinter::cmdCancel_Click()
{
    close();
}

void SetUsePrinter::closeEvent(QCloseEvent* event)
{
    // The opener disabled itself while this window was open.
    if (shared().CallerForm == QLatin1String("MainMenu"))
        platform::setWindowEnabled(QStringLiteral("MainMenu"), true);
    else
        platform::setWindowEnabled(QStringLiteral("InOutMenu"), true);
    event->accept();
}

void registerPrinterChoiceWindow()
{
    // The window is made without a parent, so it is WA_DeleteOnClose that frees it.
    platform::registerWindow(SetUsePrinter::kWindowName, [] { return new SetUsePrinter; });
}

} // namespace common
