/*
 * Builds the short texts with which backup and restore messages point at differences the eye
 * misses. Two keys are compared column by column on their stored text, and the outcome is worded
 * as a character position or, where no character differs, as a kind of value. A code read from a
 * file is stripped to its visible core, and what lay around that core is then found from the
 * core's position in the same buffer. The summary line of changed values cuts its lists to a
 * length and counts what was left out. Nothing here keeps state between calls.
 */
#include "BackupNames.h"

#include "BackupFormat.h"

#include "platform/TextCharacters.h"

#include <algorithm>

namespace shell {
namespace {

char32_t codePointOf(QStringView character)
{
    // Characters beyond U+FFFF take two UTF-16 units: D842 DFB7 is joined into U+20BB7.
    if (character.size() == 2 && character[0].isHighSurrogate() && character[1].isLowSurrogate())
        return QChar::surrogateToUcs4(character[0], character[1]);
    // A lone surrogate is named by its own unit value. An empty view gives 0, the same as a real
    // NUL, so characterAt() tests for empty first.
    return character.isEmpty() ? 0 : character[0].unicode();
}

// The kind of a stored value, for two values whose texts are the same.
QString kindOf(const QVariant& value)
{
    // Tested before the text, since a null also converts to an empty string and would pass for
    // one.
    if (value.isNull() || !value.isValid())
        return QStringLiteral("NULL");
    if (isNumberValue(value))
        return QStringLiteral("数値");
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("バイナリデータ");
    return value.toString().isEmpty() ? QStringLiteral("空の文字列") : QStringLiteral("文字列");
}

QString characterAt(const QString& column, qsizetype place, QStringView character)
{
    return QStringLiteral("%1 の %2 文字目: %3")
        .arg(column, QString::number(place),
             character.isEmpty() ? QStringLiteral("なし") : codePointName(codePointOf(character)));
}

// The first place, in whole characters, where two different texts part.
std::pair<QString, QString> whereTextsPart(const QString& column, QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    // Ends on its own: once one text runs out, its empty view differs from the other's character.
    // "51" against "51 " agrees at places 1 and 2 and parts at 3, as なし and U+0020.
    for (qsizetype place = 1;; ++place) {
        const QStringView ca = a.mid(i, platform::characterSizeAt(a, i));
        const QStringView cb = b.mid(j, platform::characterSizeAt(b, j));
        if (ca.isEmpty() && cb.isEmpty())
            return {};
        if (ca != cb)
            return {characterAt(column, place, ca), characterAt(column, place, cb)};
        i += ca.size();
        j += cb.size();
    }
}

// A blank, or a control character (U+0000..U+001F, U+007F..U+009F), which a file may hold beside a
// code where no one sees it.
bool isUnseen(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control;
}

// How many of the items fit in maxChars, joined by ", ".
qsizetype itemsFitting(const QStringList& items, qsizetype maxChars)
{
    qsizetype used = 0;
    qsizetype n = 0;
    for (const QString& item : items) {
        // The separator costs 2 characters from the second item on: two items of 5 need 12, so a
        // limit of 11 takes one.
        const qsizetype more = item.size() + (n > 0 ? 2 : 0);
        // Stops at the first item that does not fit, even if a later one would, so the count
        // always describes a prefix the caller can cut off.
        if (used + more > maxChars)
            break;
        used += more;
        ++n;
    }
    return n;
}

} // namespace

QString codePointName(char32_t c)
{
    // Four digits are a minimum: 9 becomes U+0009, while the five digits of 20BB7 stay whole.
    return QStringLiteral("U+") + QString::number(quint32(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

std::pair<QString, QString> whereKeysPart(const QStringList& columns, const QVariantList& a, const QVariantList& b)
{
    // The shortest list sets the bound, so lists of unequal length are never read past their end.
    const qsizetype n = std::min({columns.size(), a.size(), b.size()});
    for (qsizetype k = 0; k < n; ++k) {
        const QVariant& va = a[k];
        const QVariant& vb = b[k];
        const QString& column = columns[k];
        const bool nullA = va.isNull() || !va.isValid();
        const bool nullB = vb.isNull() || !vb.isValid();
        const QString ta = backupValueText(va);
        const QString tb = backupValueText(vb);
        if (nullA != nullB) {
            // A missing value is written as an empty one: beside it, the other's first character,
            // a blank that the restore trims, or its kind when it has none.
            const QString other = nullA ? tb : ta;
            const QString otherNamed = other.isEmpty() ? column + QStringLiteral(": ") + kindOf(nullA ? vb : va)
                                                       : characterAt(column, 1, QStringView(other).left(platform::characterSizeAt(other, 0)));
            const QString missing = column + QStringLiteral(": NULL");
            return nullA ? std::pair{missing, otherNamed} : std::pair{otherNamed, missing};
        }
        if (ta != tb)
            return whereTextsPart(column, ta, tb);
        // Reached with equal texts only: a number 1 and a string "1" are told apart here as 数値 and
        // 文字列. Two nulls match and the next column is tried.
        const QString kindA = kindOf(va);
        const QString kindB = kindOf(vb);
        if (kindA != kindB)
            return {column + QStringLiteral(": ") + kindA, column + QStringLiteral(": ") + kindB};
    }
    return {};
}

// The result is a view into the caller's buffer, not a copy, so it must not outlive that text.
QStringView codeWithoutUnseenAround(QStringView text)
{
    qsizetype begin = 0;
    while (begin < text.size() && isUnseen(text[begin]))
        ++begin;
    qsizetype end = text.size();
    // The bound at begin matters for a text of blanks alone, which gives an empty view at its end.
    while (end > begin && isUnseen(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QStringList unseenKeptAround(QStringView text)
{
    QStringList kept;
    const auto note = [&kept](QChar c) {
        if (c == QLatin1Char(' ') || c == QChar(0x3000))
            return;
        const QString name = codePointName(c.unicode());
        if (!kept.contains(name))
            kept << name;
    };
    const QStringView code = codeWithoutUnseenAround(text);
    // Works because the code is a slice of the same buffer. For " 51\t" begin is 1 and the code 2
    // long, so the second loop starts at 3 and notes U+0009. With blanks alone, the first loop
    // covers everything.
    const qsizetype begin = code.data() - text.data();
    for (qsizetype i = 0; i < begin; ++i)
        note(text[i]);
    for (qsizetype i = begin + code.size(); i < text.size(); ++i)
        note(text[i]);
    return kept;
}

QString changedValuesLine(const ChangedValues& values)
{
    qint64 total = 0;
    QStringList columns;
    for (const ChangedColumn& c : values.columns) {
        total += c.count;
        columns << QStringLiteral("%1.%2 %3 件").arg(c.table, c.column, QString::number(c.count));
    }
    const qsizetype namedColumns = itemsFitting(columns, kChangedColumnsChars);
    QStringList shownColumns = columns.mid(0, namedColumns);
    if (namedColumns < columns.size()) {
        qint64 rest = 0;
        // The texts were built one per column in the same order, so the index carries over. Counts
        // 5, 3 and 1 with one column named leave ほか 2 項目 4 件.
        for (qsizetype k = namedColumns; k < values.columns.size(); ++k)
            rest += values.columns[k].count;
        shownColumns << QStringLiteral("ほか %1 項目 %2 件").arg(columns.size() - namedColumns).arg(rest);
    }
    const qsizetype namedChanges = itemsFitting(values.changes, kChangedCharactersChars);
    QStringList shownChanges = values.changes.mid(0, namedChanges);
    if (namedChanges < values.changes.size())
        shownChanges << QStringLiteral("ほか %1 種").arg(values.changes.size() - namedChanges);
    // One pass of arg(): a row's key may hold "%1" of its own.
    return QStringLiteral("コードページ932で別の文字になる文字 (%1) を書き出しました。件数: %2 項目: %3 最初: テーブル: %4 項目: %5 行: %6")
        .arg(shownChanges.join(QStringLiteral(", ")), QString::number(total), shownColumns.join(QStringLiteral(", ")),
             values.firstTable, values.firstColumn, values.firstRow);
}

} // namespace shell
