#pragma once

#include "LabelledLineEdit.h"

#include <optional>

namespace platform {

class NumberValidator;

// A number entry field: a value held as a double (or empty, where the field allows it), a range
// and a number of decimals that typing cannot leave, a display format for the value while the
// field is not being edited ("##,###,##0", "#0", "#,##0.00", see formatNumber), its own caption,
// and notifications that tell the user's edit from the program's assignment.
//
// While the field has the focus (and is not read-only) it shows the plain number for editing;
// the value follows each keystroke. What cannot be taken is refused with a beep, never taken in
// part: a key beyond the range or the decimals, a point where there are no decimals (and the
// digits typed after it), a pasted text that is not a whole value in range. On leaving, a text below the minimum goes back to the last
// value in range and the display format returns. The input method is switched off on entry.
class NumberField : public LabelledLineEdit {
    Q_OBJECT
public:
    explicit NumberField(QWidget* parent = nullptr);
    NumberField(const QString& caption, double minimum, double maximum, int decimals,
                const QString& displayFormat, QWidget* parent = nullptr);

    void setCaption(const QString& caption) { setLabel(caption); }
    QString caption() const { return label(); }

    void setRange(double minimum, double maximum);
    double minimum() const;
    double maximum() const;
    void setDecimals(int decimals);
    int decimals() const;
    // An empty format shows the value with its decimals and no separators.
    void setDisplayFormat(const QString& pattern);
    QString displayFormat() const { return m_format; }

    // Whether the user (and the program through clearValue) may leave the field empty; when not,
    // an emptied field reads 0.
    void setAllowEmpty(bool allow);
    bool allowEmpty() const { return m_allowEmpty; }

    // The value; 0 while the field is empty.
    double value() const { return m_value.value_or(0.0); }
    bool isEmptyValue() const { return !m_value.has_value(); }
    std::optional<double> optionalValue() const { return m_value; }

    // The program's assignment: valueChanged only, never valueEdited.
    void setValue(double value);
    // Empty where allowed, else 0.
    void clearValue();
    // The program's assignment by text (a stored value, "0"): text that is no number empties the
    // field (or sets 0 where empty is not allowed). Hides QLineEdit::setText on purpose.
    void setText(const QString& text);

Q_SIGNALS:
    // Every change of the value, by the user or the program.
    void valueChanged(double value);
    // A change made by the user's typing only.
    void valueEdited(double value);
    // A keystroke or a pasted text was refused as a whole and the field kept its value (the
    // field has beeped).
    void inputRefused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void onTextEdited(const QString& text);
    void showValue();
    bool editing() const;
    QString editText() const;
    void assign(std::optional<double> value, bool byUser);

    NumberValidator* m_validator;
    QString m_format;
    std::optional<double> m_value = 0.0;
    bool m_allowEmpty = false;
    bool m_updating = false;
};

} // namespace platform
