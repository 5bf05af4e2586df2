#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// What the employee register (printed and on screen) makes of the stored employee record: the
// kind's name, the reading in narrow characters, amounts in their field.
namespace masters {

// The name of an employee kind, 0 to 6; the empty text for any other number.
QString kindName(int kind);

// The kind as stored in JGIKBN. The kind list takes typed text, so the stored text may be empty
// or no number at all: only a text of digits names a kind, anything else gives the empty text.
QString kindNameOfStored(const QString& stored);

// The text with full-width letters, digits, signs, the ideographic space and katakana in their
// narrow (half-width) forms, voiced katakana as the letter and its narrow mark; characters
// without a narrow form (kanji, hiragana) stay as they are.
QString toNarrow(const QString& text);

// An amount of the printed register: "#,###" right-aligned in nine characters, zero as blanks; a
// longer figure whole.
constexpr int kAmountWidth = 9;
QString registerAmount(const QVariant& value);

// An amount of the on-screen register: "#,###", zero as the empty text.
QString displayAmount(double value);

// A stored amount as a whole 32-bit number, halves to the even neighbour; nothing beyond the
// 32-bit range (the caller reports an overflow).
std::optional<qint32> toLong(double value);

// A stored amount as plain decimal text without grouping (5000 gives "5000", 12.5 gives "12.5").
QString plainAmountText(double value);

} // namespace masters
