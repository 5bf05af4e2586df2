/*
 * Makes a screen's controls and adjusts their fonts, widths and tab order from values the caller
 * passes in. The make functions hand the parent to the new control and return a plain pointer;
 * putting the control in a layout is left to the caller. The other functions change controls that
 * already exist and keep no state between calls.
 */
#include "FormBuilder.h"

#include "LabelledLineEdit.h"
#include "NumberField.h"
#include "TextField.h"

#include <QLabel>
#include <QPushButton>

namespace platform {

QLabel* makeHeading(QWidget* parent, const QString& name, const QString& caption, int pointsLarger)
{
    auto* heading = new QLabel(caption, parent);
    heading->setObjectName(name);
    setHeadingFont(heading, pointsLarger);
    return heading;
}

void setHeadingFont(QLabel* label, int pointsLarger)
{
    // Works from the label's current font, so calls add up: 9 points with 3 gives 12, and a second
    // call 15. The font must be sized in points, since pointSize() is -1 for one sized in pixels.
    QFont font = label->font();
    font.setPointSize(font.pointSize() + pointsLarger);
    font.setBold(true);
    label->setFont(font);
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QString& tip)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    return b;
}

TextField* makeTextField(QWidget* parent, const QString& name, const QString& label, int maxLength, CharClass cls,
                         ImeMode ime)
{
    auto* field = new TextField(label, cls, maxLength, ime, parent);
    field->setObjectName(name);
    return field;
}

NumberField* makeNumberField(QWidget* parent, const QString& name, const QString& caption, double minimum,
                             double maximum, int decimals, const QString& format)
{
    auto* field = new NumberField(caption, minimum, maximum, decimals, format, parent);
    field->setObjectName(name);
    return field;
}

NumberField* makeAmountField(QWidget* parent, const QString& name, const QString& caption, double limit,
                             const QString& format)
{
    return makeNumberField(parent, name, caption, -limit, limit, 0, format);
}

void setLabelAndEntryWidth(LabelledLineEdit* field, int labelWidth, int entryWidth)
{
    field->setLabelWidth(labelWidth);
    field->setMinimumWidth(labelWidth + entryWidth);
}

void limitWidthToCaption(LabelledLineEdit* field, int room)
{
    // Measured once in the font set at this moment, so set the font first.
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(field->label()) + room);
}

void setDisplayOnly(LabelledLineEdit* field)
{
    field->setReadOnly(true);
    field->setTabStop(false);
}

void setTabOrderChain(const QList<QWidget*>& order)
{
    // Links neighbours front to back: A, B, C gives A-B, then B-C. An empty or single-entry list
    // changes nothing.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace platform
