/*
 * Draws a caption inside a line edit's own frame and keeps the typed text clear of it. The
 * caption's width drives the layout: updateMargins() turns it into a left text margin,
 * paintEvent() fills that strip, and sizeHint() adds it to the wanted width. A change to the label
 * or its width therefore runs updateMargins() before the repaint. Focus events are passed on as
 * entered() and left(), leaving out those caused by window switches and, on leaving, by popups.
 */
#include "LabelledLineEdit.h"

#include <QFocusEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace platform {

namespace {
constexpr int kLabelPadding = 4;
}

LabelledLineEdit::LabelledLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void LabelledLineEdit::setLabel(const QString& label)
{
    if (m_label == label)
        return;
    m_label = label;
    updateMargins();
    updateGeometry();
    update();
}

void LabelledLineEdit::setLabelWidth(int pixels)
{
    m_labelWidth = qMax(0, pixels);
    updateMargins();
    update();
}

int LabelledLineEdit::labelWidth() const
{
    if (m_label.isEmpty())
        return 0;
    if (m_labelWidth > 0)
        return m_labelWidth;
    // A text 50 pixels wide gives 50 + 2 * 4 = 58, with the padding on both sides as paintEvent()
    // draws it.
    return fontMetrics().horizontalAdvance(m_label) + 2 * kLabelPadding;
}

void LabelledLineEdit::setBackgroundColor(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

QColor LabelledLineEdit::backgroundColor() const
{
    return palette().color(QPalette::Base);
}

void LabelledLineEdit::setTabStop(bool on)
{
    setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

bool LabelledLineEdit::tabStop() const
{
    return (focusPolicy() & Qt::TabFocus) != 0;
}

void LabelledLineEdit::updateMargins()
{
    const QMargins m = textMargins();
    // Only the left margin is replaced, so margins set elsewhere on the other sides stay. A 58
    // pixel label gives 60, which leaves a gap of two before the text; no label gives 0.
    setTextMargins(labelWidth() + (m_label.isEmpty() ? 0 : 2), m.top(), m.right(), m.bottom());
}

void LabelledLineEdit::paintEvent(QPaintEvent* event)
{
    // The base class paints the field's background, which would cover a label drawn before it.
    QLineEdit::paintEvent(event);
    if (m_label.isEmpty())
        return;
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QRect inner = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    const QRect area(rect().left() + opt.lineWidth, rect().top() + opt.lineWidth, labelWidth(),
                     rect().height() - 2 * opt.lineWidth);
    QPainter p(this);
    p.fillRect(area, captionColour());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(area.adjusted(kLabelPadding, 0, -kLabelPadding, 0), Qt::AlignVCenter | Qt::AlignLeft, m_label);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(area.topRight(), QPoint(area.right(), inner.bottom()));
}

void LabelledLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Coming back from another window (a message box) is no new entry.
    if (event->reason() != Qt::ActiveWindowFocusReason)
        Q_EMIT entered();
}

void LabelledLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A popup (the context menu) or another window (a message box) takes the focus for a moment
    // and gives it back; that is no leaving.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        Q_EMIT left();
}

QSize LabelledLineEdit::sizeHint() const
{
    QSize s = QLineEdit::sizeHint();
    s.rwidth() += labelWidth();
    return s;
}

} // namespace platform
