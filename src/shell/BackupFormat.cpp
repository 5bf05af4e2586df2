#include "BackupFormat.h"

#include <QLocale>

#include <algorithm>
#include <utility>

namespace shell {
namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

bool isNumberValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

QString backupValueText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // Shortest decimal that reads back as the same number, never in exponent form, so a
        // stored 8.2 is written "8.2" and 150000 as "150000".
        const double d = value.toDouble();
        if (d == 0.0)
            return QStringLiteral("0");
        return QString::number(d, 'f', QLocale::FloatingPointShortest);
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}

void appendQuotedField(QString& line, const QString& value)
{
    line += QLatin1Char('"');
    if (value.contains(QLatin1Char('"'))) {
        QString doubled = value;
        doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
        line += doubled;
    } else {
        line += value;
    }
    line += QLatin1Char('"');
}

BackupFieldReader::BackupFieldReader(QString text)
    : m_sourceDone(true)
    , m_text(std::move(text))
    , m_peakChars(m_text.capacity())
{
}

BackupFieldReader::BackupFieldReader(Source source)
    : m_source(std::move(source))
{
}

bool BackupFieldReader::more()
{
    QString piece;
    while (!m_sourceDone) {
        if (!m_source(&piece)) {
            m_sourceDone = true;
            break;
        }
        if (!piece.isEmpty()) {
            m_text += piece;
            m_peakChars = std::max(m_peakChars, m_text.capacity());
            return true;
        }
    }
    return false;
}

bool BackupFieldReader::has(qsizetype pos)
{
    while (pos >= m_text.size()) {
        if (!more())
            return false;
    }
    return true;
}

bool BackupFieldReader::overlong(qsizetype end)
{
    // A value of the longest length with every character a doubled quote, and its own quotes.
    if (end - m_fieldStart <= 2 * kMaxBackupValueChars + 2)
        return false;
    m_overlongLine = m_fieldLine;
    return true;
}

void BackupFieldReader::appendCountingLines(QString* field, qsizetype from, qsizetype to)
{
    const QStringView part = QStringView(m_text).mid(from, to - from);
    field->append(part);
    // A value may hold line ends of its own; the lines after it are counted on. The character
    // after the part is always there (the closing quote).
    if (part.indexOf(QLatin1Char('\n')) < 0 && part.indexOf(QLatin1Char('\r')) < 0)
        return;
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = m_text.at(i);
        if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && m_text.at(i + 1) != QLatin1Char('\n')))
            ++m_line;
    }
}

void BackupFieldReader::skipDelimiter()
{
    m_endedLine = true;
    if (!has(m_pos))
        return;
    const QChar c = m_text.at(m_pos);
    if (c == QLatin1Char(',')) {
        ++m_pos;
        m_endedLine = false;
    } else if (c == QLatin1Char('\r')) {
        ++m_pos;
        ++m_line;
        if (has(m_pos) && m_text.at(m_pos) == QLatin1Char('\n'))
            ++m_pos;
    } else if (c == QLatin1Char('\n')) {
        ++m_pos;
        ++m_line;
    }
}

bool BackupFieldReader::next(QString* field)
{
    if (m_unclosedLine != 0 || m_overlongLine != 0)
        return false;
    // What has been read is let go, so a file read in pieces never holds more than the field at
    // hand and one piece.
    if (m_source && m_pos >= 64 * 1024 && m_pos >= m_text.size() / 2) {
        m_text.remove(0, m_pos);
        m_pos = 0;
    }
    // Blanks before a field belong to no field: a run of them, however long, is let go piece by
    // piece.
    while (true) {
        if (m_pos >= m_text.size()) {
            if (m_source) {
                m_text.truncate(0);
                m_pos = 0;
            }
            if (!more())
                return false;
            continue;
        }
        if (!isBlank(m_text.at(m_pos)))
            break;
        ++m_pos;
    }
    m_fieldStart = m_pos;
    m_fieldLine = m_line;

    // The field's text is copied into the caller's string, whose buffer is reused from field to
    // field: a restore reads millions of them.
    field->truncate(0);
    if (m_text.at(m_pos) == QLatin1Char('"')) {
        ++m_pos;
        qsizetype start = m_pos;
        qsizetype from = m_pos;
        while (true) {
            const qsizetype close = m_text.indexOf(QLatin1Char('"'), from);
            if (close < 0) {
                if (overlong(m_text.size()))
                    return false;
                from = m_text.size();
                if (!more()) {
                    m_unclosedLine = m_fieldLine;
                    m_pos = m_text.size();
                    return false;
                }
                continue;
            }
            // Checked on every road through the field: a value of doubled quotes alone grows as
            // fast as the text is read.
            if (overlong(close + 1))
                return false;
            if (has(close + 1) && m_text.at(close + 1) == QLatin1Char('"')) {
                appendCountingLines(field, start, close + 1);
                m_pos = close + 2;
                start = m_pos;
                from = m_pos;
                continue;
            }
            appendCountingLines(field, start, close);
            m_pos = close + 1;
            break;
        }
        // Anything after the closing quote up to the delimiter does not belong to the field.
        while (has(m_pos) && m_text.at(m_pos) != QLatin1Char(',') && !isLineEnd(m_text.at(m_pos))) {
            if (overlong(++m_pos))
                return false;
        }
        skipDelimiter();
        return true;
    }

    while (has(m_pos) && m_text.at(m_pos) != QLatin1Char(',') && !isLineEnd(m_text.at(m_pos))) {
        if (overlong(++m_pos))
            return false;
    }
    field->append(QStringView(m_text).mid(m_fieldStart, m_pos - m_fieldStart).trimmed());
    skipDelimiter();
    return true;
}

} // namespace shell

namespace shell {

QString companyFolderName(const QString& companyName)
{
    QString name = companyName;
    for (QChar& c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('_');
    }
    for (qsizetype i = 0; i < name.size() && name.at(i) == QLatin1Char('.'); ++i)
        name[i] = QLatin1Char('_');
    return name.isEmpty() ? QStringLiteral("_") : name;
}

} // namespace shell
