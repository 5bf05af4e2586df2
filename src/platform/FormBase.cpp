#include "FormBase.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace platform {
namespace {

// One filter for the whole application: it sees a key before the focused field does, the way a
// window with key preview does, and hands it to the field's FormBase window.
class KeyPreview : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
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

void FormBase::setCaptionWithCompany(const QString& designCaption, const QString& companyName)
{
    setWindowTitle(designCaption + QStringLiteral(" - ") + companyName);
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
