#include "FormBase.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace platform {
namespace {

bool takesCaptionBackground(const QWidget* widget)
{
    if (qobject_cast<const QLabel*>(widget) || qobject_cast<const QCheckBox*>(widget)
        || qobject_cast<const QGroupBox*>(widget))
        return true;
    // A plain frame that groups controls; not a line, and not the many widgets built on frames.
    if (widget->metaObject() != &QFrame::staticMetaObject)
        return false;
    const QFrame::Shape shape = static_cast<const QFrame*>(widget)->frameShape();
    return shape != QFrame::NoFrame && shape != QFrame::HLine && shape != QFrame::VLine;
}

// One filter for the whole application: it sees a key before the focused field does, the way a
// window with key preview does, and hands it to the field's FormBase window. It also gives the
// labels, frames and check boxes of those windows their caption background as they are polished.
class KeyPreview : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && !widget->isWindow() && qobject_cast<FormBase*>(widget->window()))
                applyCaptionBackground(widget);
            return false;
        }
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // A key travels from the focused field up to its window; act on it once, at the start.
        QWidget* focus = QApplication::focusWidget();
        if (!widget || (focus ? widget != focus : !widget->isWindow()))
            return false;
        auto* form = qobject_cast<FormBase*>(widget->window());
        if (!form)
            return false;
        // A window the user cannot work in (disabled behind a dialog it opened, or hidden behind
        // the window it opened) takes no key: the key goes on to Qt, which drops it there.
        if (!form->isEnabled() || !form->isVisible())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (!plain)
            return false;
        if (k >= Qt::Key_F1 && k <= Qt::Key_F6) {
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            return form->handleFunctionKey(k - Qt::Key_F1 + 1);
        }
        if (event->type() != QEvent::KeyPress || !form->enterMovesFocus())
            return false;
        if (widget->property("ardoKeepEnter").toBool())
            return false;
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (qobject_cast<QPushButton*>(widget) && form->enterMovesFromButtons()) {
                form->moveFocus(true);
                return true;
            }
            if (qobject_cast<QPushButton*>(widget) || qobject_cast<QTextEdit*>(widget)
                || qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QAbstractItemView*>(widget))
                return false;
            if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->view()->isVisible())
                return false;
            form->moveFocus(true);
            return true;
        }
        if (k == Qt::Key_Escape) {
            if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->view()->isVisible())
                return false;
            form->moveFocus(false);
            return true;
        }
        return false;
    }
};

void installKeyPreview()
{
    static KeyPreview* preview = nullptr;
    if (!preview && qApp) {
        preview = new KeyPreview;
        preview->setParent(qApp);
        qApp->installEventFilter(preview);
    }
}

} // namespace

void applyCaptionBackground(QWidget* widget)
{
    if (!widget || !takesCaptionBackground(widget))
        return;
    // Inside a frame that is yellow already, a label or a check box shows the frame through.
    for (const QWidget* p = widget->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (takesCaptionBackground(p))
            return;
    }
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, captionColour());
    widget->setPalette(p);
    // Buttons, check boxes among them, fill with the button colour unless told otherwise.
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(true);
}

void applyFormLook(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>())
        applyCaptionBackground(w);
}

FormBase::FormBase(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    installKeyPreview();
}

FormBase::~FormBase()
{
    // The window's own class is gone by now, but QWidget's teardown is still to hide the window;
    // a field or grid cell in mid-edit then loses the focus, ends its edit and signals. None of
    // the window's handlers may run on what is left of it, so its controls' signals to it are
    // cut here, for every window alike.
    const QList<QObject*> controls = findChildren<QObject*>();
    for (QObject* control : controls)
        QObject::disconnect(control, nullptr, this, nullptr);
}

int FormBase::twipsToPixelsX(int twips)
{
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    return qRound(twips * dpi / 1440.0);
}

int FormBase::twipsToPixelsY(int twips)
{
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInchY() : 96.0;
    return qRound(twips * dpi / 1440.0);
}

void FormBase::centreOnScreen(int allowanceTwips)
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->geometry();
    const QSize size = frameGeometry().size().expandedTo(this->size());
    const int left = (area.width() - size.width()) / 2;
    const int top = (area.height() - size.height() - twipsToPixelsY(allowanceTwips)) / 2;
    move(area.x() + left, area.y() + qMax(0, top));
}

void FormBase::resizeToContent(int width)
{
    const QLayout* l = layout();
    if (!l) {
        resize(width, height());
        return;
    }
    resize(width, l->hasHeightForWidth() ? l->totalHeightForWidth(width) : l->totalSizeHint().height());
}

QString titleShown(const QString& caption)
{
    QString shown = caption;
    shown.replace(QChar(0x005C), QChar(0x00A5));
    shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return shown;
}

void FormBase::setCaptionWithCompany(const QString& designCaption, const QString& companyName,
                                     const QString& trailing)
{
    m_caption = designCaption + QStringLiteral(" - ") + companyName + trailing;
    setWindowTitle(titleShown(m_caption));
}

QString FormBase::caption() const
{
    const QString title = windowTitle();
    return !m_caption.isEmpty() && title == titleShown(m_caption) ? m_caption : title;
}

void FormBase::moveFocus(bool forward)
{
    focusNextPrevChild(forward);
}

bool FormBase::handleFunctionKey(int number)
{
    return functionKeyPressed(number);
}

bool FormBase::functionKeyPressed(int)
{
    return false;
}

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

QPushButton* addCommandButton(QBoxLayout* row, QWidget* parent, const QString& name, const QString& caption,
                              const QString& tip)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAutoDefault(true);
    row->addWidget(b);
    return b;
}

} // namespace platform
