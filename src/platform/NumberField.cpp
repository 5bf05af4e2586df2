/*
 * Keeps a number as an optional double and shows it in one of two texts: plain digits while the
 * field is being edited, the display format otherwise. Both typing and program calls end in
 * assign, which stores the value and sends the signals; only a program call rewrites the text
 * there. The validator sees each edit before onTextEdited does, so what arrives there is already
 * free of separators and full-width forms.
 */
#include "NumberField.h"

#include "InputRules.h"
#include "NumberFormat.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <cmath>

namespace platform {

NumberField::NumberField(QWidget* parent)
    : LabelledLineEdit(parent)
    , m_validator(new NumberValidator(-999999999.0, 999999999.0, 0, this, this))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(m_validator);
    connect(m_validator, &NumberValidator::refused, this, [this] {
        QApplication::beep();
        Q_EMIT inputRefused();
    });
    connect(this, &QLineEdit::textEdited, this, &NumberField::onTextEdited);
    showValue();
}

NumberField::NumberField(const QString& caption, double minimum, double maximum, int decimals,
                         const QString& displayFormat, QWidget* parent)
    : NumberField(parent)
{
    setCaption(caption);
    setRange(minimum, maximum);
    setDecimals(decimals);
    setDisplayFormat(displayFormat);
}

void NumberField::setRange(double minimum, double maximum)
{
    // The range binds typing only: a value already held, or set later by the program, is not
    // clamped to it.
    m_validator->setRange(minimum, maximum);
}

double NumberField::minimum() const
{
    return m_validator->minimum();
}

double NumberField::maximum() const
{
    return m_validator->maximum();
}

void NumberField::setDecimals(int decimals)
{
    m_validator->setDecimals(qBound(0, decimals, 10));
    showValue();
}

int NumberField::decimals() const
{
    return m_validator->decimals();
}

void NumberField::setDisplayFormat(const QString& pattern)
{
    m_format = pattern;
    showValue();
}

void NumberField::setAllowEmpty(bool allow)
{
    m_allowEmpty = allow;
    // value() reads 0 before and after this, yet valueChanged fires, since empty and 0 are
    // different values to assign.
    if (!allow && !m_value)
        assign(0.0, false);
}

void NumberField::setValue(double value)
{
    // NaN is unequal even to itself, so storing it would make every later assignment of it count
    // as a change.
    if (!std::isfinite(value))
        value = 0.0;
    assign(value, false);
}

void NumberField::clearValue()
{
    assign(m_allowEmpty ? std::nullopt : std::optional<double>(0.0), false);
}

void NumberField::setText(const QString& text)
{
    std::optional<double> v = parseNumber(text);
    if (!v && !m_allowEmpty)
        v = 0.0;
    assign(v, false);
}

void NumberField::assign(std::optional<double> value, bool byUser)
{
    const bool changed = value != m_value;
    m_value = value;
    // The user's text is left alone: rewriting it after "1." would take the point away before the
    // decimals are typed. A program call redraws even for an equal value, which replaces a
    // half-typed text.
    if (!byUser)
        showValue();
    if (!changed)
        return;
    Q_EMIT valueChanged(this->value());
    if (byUser)
        Q_EMIT valueEdited(this->value());
}

bool NumberField::editing() const
{
    return hasFocus() && !isReadOnly();
}

QString NumberField::editText() const
{
    if (!m_value)
        return QString();
    QString pattern = QStringLiteral("0");
    // With 2 decimals the pattern is "0.##", so 12.5 is edited as "12.5", while showValue without
    // a format shows "12.50".
    if (decimals() > 0)
        pattern += u'.' + QString(decimals(), u'#');
    return formatNumber(*m_value, pattern);
}

void NumberField::showValue()
{
    QString shown;
    if (editing())
        shown = editText();
    else if (m_value) {
        QString pattern = m_format;
        if (pattern.isEmpty()) {
            pattern = QStringLiteral("0");
            if (decimals() > 0)
                pattern += u'.' + QString(decimals(), u'0');
        }
        shown = formatNumber(*m_value, pattern);
    }
    // The shown text carries separators the user cannot type: set it past the validator.
    m_updating = true;
    setValidator(nullptr);
    // The base class must be named here: this class's own setText leads back to showValue through
    // assign and would never end.
    QLineEdit::setText(shown);
    setValidator(m_validator);
    m_updating = false;
}

void NumberField::onTextEdited(const QString& text)
{
    if (m_updating)
        return;
    if (text.isEmpty()) {
        assign(m_allowEmpty ? std::nullopt : std::optional<double>(0.0), true);
        return;
    }
    const std::optional<double> v = parseNumber(text);
    // A text on its way into the range ("-", or a value still short of the minimum) leaves the
    // value as it was.
    if (v && *v >= minimum() && *v <= maximum())
        assign(v, true);
}

void NumberField::keyPressEvent(QKeyEvent* event)
{
    // Digits right after a refused point stay refused; any other key (a move, a deletion, a
    // sign) shows the user has seen the beep and starts afresh.
    const QString text = event->text();
    const bool digit = text.size() == 1
        && ((text.at(0) >= u'0' && text.at(0) <= u'9') || (text.at(0) >= QChar(0xFF10) && text.at(0) <= QChar(0xFF19)));
    // Has to come before the base call, which runs the validator. A point is no digit either, so
    // it clears the old mark and, if refused, sets a new one.
    if (!digit)
        m_validator->forgetRefusedPoint();
    LabelledLineEdit::keyPressEvent(event);
}

void NumberField::focusInEvent(QFocusEvent* event)
{
    m_validator->forgetRefusedPoint();
    applyImeMode(this, ImeMode::Off);
    showValue();
    // A mouse click is left to place the cursor itself.
    if (editing() && event->reason() != Qt::MouseFocusReason)
        selectAll();
    LabelledLineEdit::focusInEvent(event);
}

void NumberField::focusOutEvent(QFocusEvent* event)
{
    m_validator->forgetRefusedPoint();
    // While a popup such as the context menu is open the edit is not over, so a half-typed text
    // stays.
    if (event->reason() != Qt::PopupFocusReason)
        showValue();
    LabelledLineEdit::focusOutEvent(event);
}

} // namespace platform
