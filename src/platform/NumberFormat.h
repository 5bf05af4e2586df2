#pragma once

#include <QString>
#include <QValidator>
#include <optional>

class QLineEdit;

namespace platform {

// Display of a number by a picture such as "##,###,##0", "#,###", "#0" or "#,##0.00":
// '0' is a digit always shown, '#' a digit shown only when significant, ',' anywhere in the
// integer part asks for thousands separators, '.' starts the decimals ('0' fixed, '#' optional).
// The value is rounded half away from zero on its shortest decimal form, so 1.005 with two
// decimals shows 1.01 and binary noise never moves the last digit. A pattern whose integer part
// has no '0' shows zero as the empty text ("#,###" of 0 is "").
QString formatNumber(double value, const QString& pattern);

// The number a field's text holds: separators and blanks ignored, full-width digits accepted;
// nothing for text that is no number (the empty text included).
std::optional<double> parseNumber(const QString& text);

// Number entry as the user types: digits, one leading minus (only when the minimum is below 0)
// and a point followed by at most `decimals` digits. A keystroke that would leave the range is
// refused; a value short of the minimum (typing 1 on the way to 15 with a minimum of 5) is
// intermediate and settled when the field is left.
//
// Following an edit, the validator also tells what an edit inserted, so that no entry silently
// becomes a different number: text of more than one character (a paste, a drop, a conversion)
// is taken only when the result is a whole value in range, never in part; after a point refused
// in a field without decimals, digits typed at the same place are refused too, so that "7000.7"
// never becomes 70007. Every refused edit is told by `refused` (the field beeps).
class NumberValidator : public QValidator {
    Q_OBJECT
public:
    NumberValidator(double minimum, double maximum, int decimals, QObject* parent = nullptr);
    NumberValidator(double minimum, double maximum, int decimals, QLineEdit* edit, QObject* parent = nullptr);
    void setRange(double minimum, double maximum);
    void setDecimals(int decimals);
    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    int decimals() const { return m_decimals; }
    // Forgets a refused point (the user has moved on: the field was left or entered again).
    void forgetRefusedPoint() { m_refusedPointAt = -1; }

    State validate(QString& input, int& pos) const override;

Q_SIGNALS:
    void refused();

private:
    State judge(QString& input, int& pos) const;

    double m_min;
    double m_max;
    int m_decimals;
    bool m_follows = false;
    QString m_before;                   // the edit's text before the change under validation
    mutable qsizetype m_refusedPointAt = -1; // where a point was refused, while the text stays
};

} // namespace platform
