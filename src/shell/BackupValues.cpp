/*
 * Tells whether stored values survive the trip through a code page text file, and words them for
 * messages and the log. numberComesBack() judges the written text its caller hands in, while
 * WrittenKeys makes that text itself from each row's key columns. Two objects gather over many
 * rows before they answer: WrittenKeys takes digests through add() until shared() looks for an
 * equal pair, and ChangedTextLog takes notes until write() turns them into one log record and
 * starts empty again.
 */
#include "BackupValues.h"

#include "BackupFormat.h"

#include "common/Conversions.h"
#include "common/Log.h"
#include "common/Schema.h"
#include "platform/CodePage932.h"
#include "platform/Database.h"
#include "platform/TextCharacters.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace shell {

namespace {

// The whole characters a message shows of a value or a code, before its "…".
constexpr qsizetype kShownChars = 20;

} // namespace

QString shownText(const QString& value)
{
    QString text = platform::shortenedText(value, kShownChars);
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    }
    return text;
}

QString shownCode(const QString& code)
{
    const QString text = platform::shortenedText(code, kShownChars);
    QString shown;
    shown.reserve(text.size());
    for (QChar c : text) {
        // This category also takes in U+0080 to U+009F, which shownText() leaves alone. The code
        // was shortened before this step, so the result can be longer than the limit: one NUL
        // becomes the eight characters "<U+0000>".
        if (c.category() == QChar::Other_Control)
            shown += QLatin1Char('<') + codePointName(c.unicode()) + QLatin1Char('>');
        else
            shown += c;
    }
    return shown;
}

QString shownValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("バイナリデータ %1 バイト").arg(value.toByteArray().size());
    return shownText(backupValueText(value));
}

QString shownKey(const common::TableDef& t, const platform::DbRecordset& row)
{
    QStringList parts;
    // The key column's position in the table definition is used as the position in row, so the
    // query must deliver the table's columns in that order.
    for (const QString& k : t.key)
        parts << k + QLatin1Char('=') + shownValue(row.value(t.indexOf(k)));
    return parts.join(QStringLiteral(", "));
}

namespace {

bool isNonFiniteNumber(const QVariant& value)
{
    // Only floating types can hold an infinity or NaN; a stored text "inf" passes here and is left
    // to restoresAsStored().
    const int type = value.typeId();
    return (type == QMetaType::Double || type == QMetaType::Float) && !std::isfinite(value.toDouble());
}

bool restoresAsStored(const QVariant& value, const QString& written)
{
    if (value.isNull() || !value.isValid())
        return true; // written empty, read back as 0, as every reader reads the missing value
    if (!isNumberValue(value) && value.typeId() != QMetaType::QString)
        return false; // a blob, or anything else without a decimal form
    std::optional<double> back = common::WholeNumber(written);
    if (!back)
        back = common::TryTextToNum(written);
    if (!back)
        return false;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return *back == value.toDouble();
    case QMetaType::Int:
    case QMetaType::LongLong: {
        // The writers store a double: exact up to 2^53, and beyond it only where the integer is one.
        const qint64 whole = value.toLongLong();
        // The range test must come before the cast, as converting a double outside qint64 is
        // undefined. 9007199254740993 (2^53 + 1) has no double of its own, so the comparison
        // refuses it, while 2^60 passes.
        return std::fabs(*back) < 0x1p63 && qint64(*back) == whole;
    }
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return *back >= 0 && *back < 0x1p64 && quint64(*back) == value.toULongLong();
    default:
        return true; // a text the readers take as a number: the restore reads the file's form of it
    }
}

} // namespace

bool numberComesBack(const QVariant& value, const QString& written, bool numberColumn)
{
    // Tested before the column's kind is looked at, so an infinity is refused in a text column
    // too; any other value there passes without written being read.
    if (isNonFiniteNumber(value))
        return false;
    return !numberColumn || restoresAsStored(value, written);
}

QStringList changedCharacters(QStringView text)
{
    QStringList changes;
    for (const QChar c : text) {
        const QChar back = platform::codePage932Returning(c);
        if (back == c)
            continue;
        const QString change = codePointName(c.unicode()) + QStringLiteral("→") + codePointName(back.unicode());
        if (!changes.contains(change))
            changes << change;
    }
    return changes;
}

ChangedColumn ChangedTextLog::columnOf(const common::TableDef& t, int column)
{
    // The count starts at 0 because note() raises it right after appending the entry.
    return ChangedColumn{t.name, t.columns[size_t(column)].name, 0};
}

void ChangedTextLog::write()
{
    if (m_values.columns.isEmpty())
        return;
    common::pbc2_LogSet(common::LogRecord{common::logTimestamp(), QStringLiteral("0"), changedValuesLine(m_values),
                                          QStringLiteral("publish.write_data_to_text"), common::logState().CurrentStep, 0});
    // Both are emptied together: m_indexOf holds positions in m_values.columns, and a leftover one
    // would send note() past the end of the new list.
    m_values = ChangedValues();
    m_indexOf.clear();
}

WrittenKeys::WrittenKeys(const common::TableDef& t)
{
    for (const QString& k : t.key)
        m_keyColumns.push_back(t.indexOf(k));
}

WrittenKeys::Digest WrittenKeys::digestOf(const platform::DbRecordset& row) const
{
    QCryptographicHash& hash = m_hash;
    // The hash object serves every row, so it is reset first. Sharing it also means that
    // digestOf(), although const, must not run on one object from two threads at once.
    hash.reset();
    for (const int k : m_keyColumns) {
        const QString written = platform::toCodePage932Returning(backupValueText(row.value(k)));
        const QStringView stored = common::TrimmedSpaces(written);
        // Each part with its length, so that no two keys make the same stream.
        const qint64 size = stored.size();
        // With the lengths, the keys "1", "23" and "12", "3" differ; without them both would be
        // hashed as "123".
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(stored.utf16()), stored.size() * 2));
    }
    const QByteArray result = hash.result();
    Digest d{};
    // Keeps the first 16 of SHA-256's 32 bytes.
    std::memcpy(d.data(), result.constData(), sizeof d);
    return d;
}

std::optional<WrittenKeys::Digest> WrittenKeys::shared()
{
    // Sorting brings equal digests side by side, so one pass finds a pair. The order of the rows
    // is lost, and naming the rows concerned takes digestOf() over them again.
    std::sort(m_digests.begin(), m_digests.end());
    const auto same = std::adjacent_find(m_digests.begin(), m_digests.end());
    if (same == m_digests.end())
        return std::nullopt;
    return *same;
}

} // namespace shell
