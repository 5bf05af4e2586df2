#pragma once

#include <QChar>
#include <QString>

namespace platform {

// Whether code page 932 (Shift_JIS as Windows writes it) has a place for a character. Every text
// the program stores must fit it: the backup files are written in this code page, and one
// character outside it would stop every backup from then on. Half of a surrogate pair (a
// character beyond the basic plane, such as "𠮷") never fits.
bool fitsCodePage932(QChar c);

// The character a trip through code page 932 gives back. A few characters share their place in
// the code page with another and come back as that one: the wave dash 〜 (U+301C) as the
// full-width tilde ～ (U+FF5E), the minus sign − as the full-width hyphen-minus －, ‖ as ∥, ¢ £ ¬
// as their full-width forms, the em dash — as the horizontal bar ―, the yen sign ¥ as "\" and the
// overline ‾ as "~". Every other character, and one the code page has no place for, comes back as
// it is.
QChar codePage932Returning(QChar c);

// The text as a backup and restore gives it back: each character as codePage932Returning() gives
// it. A text that holds no such character is returned as it is (shared, not copied).
QString toCodePage932Returning(const QString& text);

// True when toCodePage932Returning() would change the text.
bool changesInCodePage932(QStringView text);

} // namespace platform
