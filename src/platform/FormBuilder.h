#pragma once

#include "InputRules.h"

#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace platform {

class LabelledLineEdit;
class NumberField;
class TextField;

// Steps the screens' builders share to make and size their controls. Each screen keeps its own
// names, captions, ranges and widths and passes them in.

// A screen's heading: the caption in bold, `pointsLarger` points above the window's font.
QLabel* makeHeading(QWidget* parent, const QString& name, const QString& caption, int pointsLarger);
// The heading's font on a label made elsewhere: bold, `pointsLarger` points above its own font.
void setHeadingFont(QLabel* label, int pointsLarger);

// A push button with its name and tool tip.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QString& tip);

// A text field with its caption, length, characters and input method, named for the tests and
// the registry of controls.
TextField* makeTextField(QWidget* parent, const QString& name, const QString& label, int maxLength, CharClass cls,
                         ImeMode ime);

// A number field from `minimum` to `maximum` shown with `format`.
NumberField* makeNumberField(QWidget* parent, const QString& name, const QString& caption, double minimum,
                             double maximum, int decimals, const QString& format);
// A whole amount from -limit to limit.
NumberField* makeAmountField(QWidget* parent, const QString& name, const QString& caption, double limit,
                             const QString& format);

// A label area `labelWidth` wide and room for `entryWidth` pixels of text or figures beside it.
void setLabelAndEntryWidth(LabelledLineEdit* field, int labelWidth, int entryWidth);
// No wider than the caption's text and `room` pixels: the year, month and day of a date.
void limitWidthToCaption(LabelledLineEdit* field, int room);
// A figure the program fills: read-only and off the tab order (a mouse click still reaches it).
void setDisplayOnly(LabelledLineEdit* field);

// Tab moves through `order` in turn.
void setTabOrderChain(const QList<QWidget*>& order);

} // namespace platform
