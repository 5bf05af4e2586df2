#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The one walk of a text by whole characters, for counting, cutting and splitting what is shown,
// printed or made a file name or a print job's name: a character outside the basic plane, held as a
// surrogate pair, is one character and is never cut in two; a lone surrogate (a text that is not
// valid UTF-16) counts as one character of its own. Qt Core only, so plain rules use it too.
namespace platform {

// The code units of the character that starts at position i: 2 for a surrogate pair, 1 for any
// other code unit, 0 at or past the end.
qsizetype characterSizeAt(QStringView text, qsizetype i);

// The code units of the character that ends just before position end: 2 for a surrogate pair,
// 1 for any other code unit, 0 at the start.
qsizetype characterSizeBefore(QStringView text, qsizetype end);

// How many characters the text holds.
qsizetype characterCount(QStringView text);

// The characters of the text, each a text of its own.
QStringList splitCharacters(QStringView text);

// How many code units the first n characters take (the whole text when it holds fewer, none for
// n <= 0).
qsizetype firstCharactersSize(QStringView text, qsizetype n);

// The first n characters of the text: text.left() that never ends in half a pair.
QString firstCharacters(const QString& text, qsizetype n);

// The text as a message or a list shows a stored value longer than its field takes: its first n
// characters followed by "…" when it holds more, else the whole text.
QString shortenedText(const QString& text, qsizetype n);

// How many code units the last n characters take (the whole text when it holds fewer, none for
// n <= 0).
qsizetype lastCharactersSize(QStringView text, qsizetype n);

// The last n characters of the text: text.right() that never starts with half a pair.
QString lastCharacters(const QString& text, qsizetype n);

// The n characters that follow the first `from` characters (all that follow for n < 0):
// text.mid() counted in whole characters, so the parts of a stored text cut at fixed places (a
// date's year, month and day) never hold half a pair, however the text was stored.
QString middleCharacters(const QString& text, qsizetype from, qsizetype n = -1);

// How many code units the longest beginning of the text takes, in whole characters, whose UTF-8
// form takes at most maxBytes bytes: a name cut to what a file system or a print server takes,
// which count bytes. A lone surrogate is counted as the three bytes of the replacement character,
// the most any encoder makes of it.
qsizetype firstCharactersSizeInUtf8(QStringView text, qsizetype maxBytes);

} // namespace platform
