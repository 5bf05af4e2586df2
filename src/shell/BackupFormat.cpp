#include "BackupFormat.h"

#include <QLocale>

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
    : m_text(std::move(text))
{
}

int BackupFieldReader::lineAt(qsizetype pos) const
{
    int line = 1;
    const QChar* data = m_text.constData();
    for (qsizetype i = 0; i < pos; ++i) {
        if (data[i] == QLatin1Char('\n'))
            ++line;
        else if (data[i] == QLatin1Char('\r') && (i + 1 >= m_text.size() || data[i + 1] != QLatin1Char('\n')))
            ++line;
    }
    return line;
}

void BackupFieldReader::skipDelimiter()
{
    const qsizetype n = m_text.size();
    m_endedLine = true;
    if (m_pos >= n)
        return;
    const QChar c = m_text.at(m_pos);
    if (c == QLatin1Char(',')) {
        ++m_pos;
        m_endedLine = false;
    } else if (c == QLatin1Char('\r')) {
        ++m_pos;
        if (m_pos < n && m_text.at(m_pos) == QLatin1Char('\n'))
            ++m_pos;
    } else if (c == QLatin1Char('\n')) {
        ++m_pos;
    }
}

bool BackupFieldReader::next(QString* field)
{
    const qsizetype n = m_text.size();
    const QChar* data = m_text.constData();
    while (m_pos < n && isBlank(data[m_pos]))
        ++m_pos;
    if (m_pos >= n || m_unclosedLine != 0)
        return false;
    m_fieldStart = m_pos;

    // The field's text is copied into the caller's string, whose buffer is reused from field to
    // field: a restore reads millions of them.
    field->truncate(0);
    if (data[m_pos] == QLatin1Char('"')) {
        ++m_pos;
        qsizetype start = m_pos;
        while (true) {
            const qsizetype close = m_text.indexOf(QLatin1Char('"'), m_pos);
            if (close < 0) {
                m_unclosedLine = lineAt(m_fieldStart);
                m_pos = n;
                return false;
            }
            if (close + 1 < n && data[close + 1] == QLatin1Char('"')) {
                field->append(QStringView(data + start, close - start + 1));
                m_pos = close + 2;
                start = m_pos;
                continue;
            }
            field->append(QStringView(data + start, close - start));
            m_pos = close + 1;
            break;
        }
        // Anything after the closing quote up to the delimiter does not belong to the field.
        while (m_pos < n && data[m_pos] != QLatin1Char(',') && !isLineEnd(data[m_pos]))
            ++m_pos;
        skipDelimiter();
        return true;
    }

    const qsizetype start = m_pos;
    while (m_pos < n && data[m_pos] != QLatin1Char(',') && !isLineEnd(data[m_pos]))
        ++m_pos;
    field->append(QStringView(data + start, m_pos - start).trimmed());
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
