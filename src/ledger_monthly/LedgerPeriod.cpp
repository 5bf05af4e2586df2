/*
 * Handles pay periods purely as text, from the typed fields to the entries of the display list.
 * periodEntry and periodOfEntry must agree on character positions, because an entry is read back
 * by position.
 */
#include "LedgerPeriod.h"

namespace ledger_monthly {

QString normalizeYearText(const QString& year)
{
    const QString t = year.trimmed();
    if (t.isEmpty())
        return year;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return t;
    }
    // Pads but never shortens: "20" becomes "0020", while five digits stay five.
    return t.rightJustified(4, QLatin1Char('0'));
}

PeriodCheck checkPeriod(const PeriodFields& fields)
{
    PeriodCheck c;
    c.fields = fields;
    if (fields.year1.trimmed().isEmpty()) {
        c.message = kNoStartYear;
        c.focus = PeriodCheck::Focus::Year1;
        return c;
    }
    if (fields.month1.trimmed().isEmpty()) {
        c.message = kNoStartMonth;
        c.focus = PeriodCheck::Focus::Month1;
        return c;
    }
    // Year and month are filled separately, so an end month typed alone falls in the start year.
    if (c.fields.year2.trimmed().isEmpty())
        c.fields.year2 = c.fields.year1;
    if (c.fields.month2.trimmed().isEmpty())
        c.fields.month2 = c.fields.month1;
    if (c.start() > c.end()) {
        c.message = kReversedPeriod;
        return c;
    }
    c.ok = true;
    return c;
}

QString periodEntry(const Period& period)
{
    const QString word = period.kind == QLatin1String("1") ? QStringLiteral("給与") : QStringLiteral("賞与");
    return period.month.left(4) + QStringLiteral("年") + period.month.mid(4, 2) + QStringLiteral("月分給料台帳---")
        + word;
}

std::optional<Period> periodOfEntry(const QString& entry)
{
    if (entry.trimmed() == kAllPeriods || entry.size() < 18)
        return std::nullopt;
    // Four year digits, 年, two month digits and nine more characters put the kind word at 16 and
    // 17, hence the minimum length of 18.
    const QString word = entry.mid(16, 2);
    return Period{entry.left(4) + entry.mid(5, 2), word == QStringLiteral("給与") ? QStringLiteral("1") : QStringLiteral("2")};
}

QList<QString> periodEntries(const QList<Period>& periodsInOrder)
{
    QList<QString> entries;
    for (const Period& p : periodsInOrder) {
        const QString e = periodEntry(p);
        // Compares with the previous entry only, so equal periods must arrive next to each other.
        if (entries.isEmpty() || entries.last() != e)
            entries.append(e);
    }
    if (entries.size() >= 2)
        entries.append(kAllPeriods);
    return entries;
}

} // namespace ledger_monthly
