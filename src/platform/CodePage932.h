#pragma once

#include <QChar>

namespace platform {

// Whether code page 932 (Shift_JIS as Windows writes it) has a place for a character. Every text
// the program stores must fit it: the backup files are written in this code page, and one
// character outside it would stop every backup from then on. Half of a surrogate pair (a
// character beyond the basic plane, such as "𠮷") never fits.
bool fitsCodePage932(QChar c);

} // namespace platform
