#include "ReadState.h"

#include <QStringList>

namespace common {
namespace {

// "2024年4月": the year text and the month's number, as the user reads a pay month. A key whose
// last two characters are no month (a month left empty) is named as it stands.
QString payMonthWords(const QString& payMonth)
{
    bool ok = false;
    const int month = payMonth.right(2).toInt(&ok);
    if (payMonth.size() < 3 || !ok || month < 1 || month > 12 || !payMonth.at(payMonth.size() - 2).isDigit())
        return payMonth;
    return payMonth.chopped(2) + QStringLiteral("年") + QString::number(month) + QStringLiteral("月");
}

} // namespace

QString salaryStatementSource(const QString& payMonth)
{
    return payMonthWords(payMonth) + QStringLiteral("の給与明細");
}

QString bonusStatementSource(const QString& payMonth)
{
    return payMonthWords(payMonth) + QStringLiteral("の賞与明細");
}

QString codeAmountItem(const QString& code)
{
    return QStringLiteral("コード") + code + QStringLiteral("の金額");
}

QString rowAmountItem(int row)
{
    return QStringLiteral("%1行目の金額").arg(row);
}

QString ReadState::keyOf(const UnreadValue& value)
{
    return value.source + QChar(0) + value.item + QChar(0) + value.mend;
}

void ReadState::markUnread(const UnreadValue& value)
{
    if (m_keys.contains(keyOf(value)))
        return;
    m_keys.insert(keyOf(value));
    m_unread.append(value);
}

void ReadState::markMended(const QString& source, const QString& item)
{
    m_unread.removeIf([&](const UnreadValue& v) {
        if (v.source != source || v.item != item)
            return false;
        m_keys.remove(keyOf(v));
        return true;
    });
}

bool ReadState::isUnread(const QString& source, const QString& item) const
{
    for (const UnreadValue& v : m_unread) {
        if (v.source == source && v.item == item)
            return true;
    }
    return false;
}

QString ReadState::describe() const
{
    // Sources in the order first met, each with its items; past the named limit only a count.
    QStringList sources;
    QList<QStringList> items;
    int named = 0;
    int left = 0;
    for (const UnreadValue& v : m_unread) {
        if (named >= kNamedAtMost) {
            ++left;
            continue;
        }
        ++named;
        qsizetype at = sources.indexOf(v.source);
        if (at < 0) {
            sources.append(v.source);
            items.append(QStringList());
            at = sources.size() - 1;
        }
        if (!v.item.isEmpty())
            items[at].append(QStringLiteral("「") + v.item + QStringLiteral("」"));
    }
    QStringList parts;
    for (qsizetype i = 0; i < sources.size(); ++i)
        parts.append(items[i].isEmpty() ? sources[i] : sources[i] + QStringLiteral("の") + items[i].join(QString()));
    QString text = parts.join(QStringLiteral("、"));
    if (left > 0)
        text += QStringLiteral("（ほか%1項目）").arg(left);
    return text;
}

QString ReadState::sentence(const QString& outcome) const
{
    if (m_unread.isEmpty())
        return QString();
    QString text = describe() + QStringLiteral("を読み込めなかったため、") + outcome;
    QStringList mends;
    for (const UnreadValue& v : m_unread) {
        if (!v.mend.isEmpty() && !mends.contains(v.mend))
            mends.append(v.mend);
    }
    for (const QString& m : mends)
        text += QStringLiteral("\n") + m;
    return text;
}

QString ReadState::refusalToStore() const
{
    return sentence(QStringLiteral("登録できません。"));
}

QString ReadState::refusalToPrint() const
{
    return sentence(QStringLiteral("印刷できません。"));
}

QString ReadState::shownEmptyNotice() const
{
    return sentence(QStringLiteral("空欄で表示しています。"));
}

} // namespace common
