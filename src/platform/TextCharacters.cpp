/*
 * Walks UTF-16 text in whole characters, so that counts and cuts never split a surrogate pair.
 * characterSizeAt steps forwards and characterSizeBefore steps backwards; the other functions add
 * up those steps into a length in code units and cut the text there. No state is kept between
 * calls.
 */
#include "TextCharacters.h"

namespace platform {

qsizetype characterSizeAt(QStringView text, qsizetype i)
{
    if (i < 0 || i >= text.size())
        return 0;
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

qsizetype characterSizeBefore(QStringView text, qsizetype end)
{
    if (end <= 0 || end > text.size())
        return 0;
    return text[end - 1].isLowSurrogate() && end >= 2 && text[end - 2].isHighSurrogate() ? 2 : 1;
}

qsizetype characterCount(QStringView text)
{
    qsizetype count = 0;
    // A step is at least 1 while i is inside the text, so the walk ends.
    for (qsizetype i = 0; i < text.size(); i += characterSizeAt(text, i))
        ++count;
    return count;
}

QStringList splitCharacters(QStringView text)
{
    QStringList characters;
    characters.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype size = characterSizeAt(text, i);
        characters.append(text.sliced(i, size).toString());
        i += size;
    }
    return characters;
}

qsizetype firstCharactersSize(QStringView text, qsizetype n)
{
    qsizetype i = 0;
    for (qsizetype taken = 0; taken < n && i < text.size(); ++taken)
        i += characterSizeAt(text, i);
    return i;
}

QString firstCharacters(const QString& text, qsizetype n)
{
    return text.left(firstCharactersSize(text, n));
}

QString shortenedText(const QString& text, qsizetype n)
{
    const qsizetype size = firstCharactersSize(text, n);
    // The mark comes on top of the n characters: "abcde" with n = 3 gives "abc…".
    return size < text.size() ? text.left(size) + QStringLiteral("…") : text;
}

qsizetype lastCharactersSize(QStringView text, qsizetype n)
{
    qsizetype end = text.size();
    for (qsizetype taken = 0; taken < n && end > 0; ++taken)
        end -= characterSizeBefore(text, end);
    return text.size() - end;
}

QString lastCharacters(const QString& text, qsizetype n)
{
    return text.right(lastCharactersSize(text, n));
}

QString middleCharacters(const QString& text, qsizetype from, qsizetype n)
{
    const qsizetype start = firstCharactersSize(text, from);
    // start is at most text.size(), as sliced() requires; a from past the end leaves an empty
    // rest.
    const QStringView rest = QStringView(text).sliced(start);
    return (n < 0 ? rest : rest.first(firstCharactersSize(rest, n))).toString();
}

qsizetype firstCharactersSizeInUtf8(QStringView text, qsizetype maxBytes)
{
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype size = characterSizeAt(text, i);
        const char16_t unit = text[i].unicode();
        const qsizetype utf8 = size == 2 ? 4 : unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
        // The whole character must fit: for "aé" and maxBytes = 2, a takes 1 and é would make 3,
        // so the result is 1.
        if (bytes + utf8 > maxBytes)
            break;
        bytes += utf8;
        i += size;
    }
    return i;
}

} // namespace platform
