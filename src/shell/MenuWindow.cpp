#include "MenuWindow.h"

#include "common/SharedState.h"
#include "platform/FormBuilder.h"
#include "platform/WindowRegistry.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

MenuWindow::MenuWindow(const QString& designCaption, const QString& heading, const QList<Item>& items,
                       const QString& readMe, QWidget* parent)
    : FormBase(parent)
    , m_items(items)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    QLabel* title = platform::makeHeading(this, QStringLiteral("lblHeading"), heading, 6);
    layout->addWidget(title);
    auto* product = new QLabel(QStringLiteral("ポルカン　給与"), this);
    product->setObjectName(QStringLiteral("lblProduct"));
    layout->addWidget(product);
    layout->addSpacing(6);
    for (const Item& item : m_items) {
        auto* b = new QPushButton(item.caption, this);
        b->setObjectName(QString::fromLatin1(item.objectName));
        b->setToolTip(item.tip);
        b->setMinimumHeight(32);
        b->setAutoDefault(true); // Enter presses the button that has the focus
        b->setEnabled(platform::isWindowRegistered(item.window));
        const QString name = b->objectName();
        connect(b, &QPushButton::clicked, this, [this, name] { open(name); });
        layout->addWidget(b);
        m_buttons << b;
    }
    auto* back = new QPushButton(QStringLiteral("メインメニュー（X）"), this);
    back->setObjectName(QStringLiteral("cmdBack"));
    back->setToolTip(QStringLiteral("メインメニューへ戻ります。"));
    back->setMinimumHeight(32);
    back->setAutoDefault(true);
    connect(back, &QPushButton::clicked, this, &MenuWindow::cmdBack_Click);
    layout->addWidget(back);
    auto* readMeLabel = new QLabel(readMe, this);
    readMeLabel->setObjectName(QStringLiteral("lblReadMe"));
    readMeLabel->setWordWrap(true);
    readMeLabel->setFrameShape(QFrame::Box);
    readMeLabel->setMargin(6); // the text keeps clear of its frame
    layout->addWidget(readMeLabel);
    // The labels keep their own height; room beyond the content goes below it.
    for (QLabel* label : {title, product, readMeLabel})
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addStretch();

    resizeToContent(460);
    centreOnScreen(kCentreAllowanceSmall);
    setCaptionWithCompany(designCaption, common::shared().CompanyName);
    // A restore may rename the current company while the menu waits hidden; the caption follows.
    connect(&common::CompanyDirectory::instance(), &common::CompanyDirectory::entriesChanged, this,
            [this, designCaption] { setCaptionWithCompany(designCaption, common::shared().CompanyName); });
}

QPushButton* MenuWindow::button(const QString& objectName) const
{
    for (QPushButton* b : m_buttons) {
        if (b->objectName() == objectName)
            return b;
    }
    return nullptr;
}

bool MenuWindow::open(const QString& objectName)
{
    for (const Item& item : m_items) {
        if (QLatin1String(item.objectName) != objectName)
            continue;
        if (!platform::isWindowRegistered(item.window))
            return false;
        if (!item.callerForm.isEmpty())
            common::shared().CallerForm = item.callerForm;
        if (item.whileOpen == WhileOpen::Disable)
            return platform::showWindowOver(item.window, this);
        if (!platform::showWindow(item.window))
            return false;
        hide();
        return true;
    }
    return false;
}

void MenuWindow::cmdBack_Click()
{
    close();
}

void MenuWindow::keyPressEvent(QKeyEvent* event)
{
    // The buttons pass other keys on to the window; X alone goes back, from a menu the user can
    // work in (not one hidden or disabled behind the window it opened).
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_X) {
        if (isVisible() && isEnabled())
            cmdBack_Click();
        return;
    }
    FormBase::keyPressEvent(event);
}

void MenuWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    platform::setWindowVisible(QStringLiteral("MainMenu"), true);
}

} // namespace shell
