#pragma once

#include "FormBase.h"

#include <QColor>
#include <QLineEdit>

namespace platform {

// A line edit that carries its own label inside its frame, at the left, the way the entry fields
// of the screens show their captions; the label can be relabelled at run time. Base of TextField
// and NumberField.
class LabelledLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LabelledLineEdit(QWidget* parent = nullptr);

    void setLabel(const QString& label);
    QString label() const { return m_label; }
    // Width of the label area in pixels; 0 (the default) fits the label's text.
    void setLabelWidth(int pixels);
    int labelWidth() const;

    // Background of the editing area (the label keeps the light-yellow of captions).
    void setBackgroundColor(const QColor& colour);
    QColor backgroundColor() const;

    // Whether Tab reaches the field; a field off the tab order still takes a mouse click.
    void setTabStop(bool on);
    bool tabStop() const;

Q_SIGNALS:
    // The field received / lost the keyboard focus.
    void entered();
    void left();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QSize sizeHint() const override;

private:
    void updateMargins();

    QString m_label;
    int m_labelWidth = 0;
};

} // namespace platform
