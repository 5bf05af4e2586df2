#include "FormBuilder.h"

#include "LabelledLineEdit.h"
#include "NumberField.h"
#include "TextField.h"

#include <QLabel>

namespace platform {

QLabel* makeHeading(QWidget* parent, const QString& name, const QString& caption, int pointsLarger)
{
    auto* heading = new QLabel(caption, parent);
    heading->setObjectName(name);
    QFont font = heading->font();
    font.setPointSize(font.pointSize() + pointsLarger);
    font.setBold(true);
    heading->setFont(font);
    return heading;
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
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(field->label()) + room);
}

void setDisplayOnly(LabelledLineEdit* field)
{
    field->setReadOnly(true);
    field->setTabStop(false);
}

void setTabOrderChain(const QList<QWidget*>& order)
{
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace platform
