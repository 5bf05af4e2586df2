/*
 * Finds a free company code, recognises the code that means none is left, and builds date text,
 * all from the arguments alone.
 */
#include "CompanyRules.h"

#include <QSet>

namespace masters {

QString newCompanyCode(const QStringList& existingCodes)
{
    QSet<int> taken;
    for (const QString& code : existingCodes) {
        bool ok = false;
        const int n = code.trimmed().toInt(&ok);
        if (ok)
            taken.insert(n);
    }
    // If 51 and 52 are taken the loop stops at 53; the field width is a minimum, so 100 prints
    // whole.
    int n = 51;
    while (n <= 99 && taken.contains(n))
        ++n;
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool isBeyondCompanyLimit(const QString& code)
{
    return code.toInt() >= 100;
}

QString registrationDateText(int year, int month, int day)
{
    return QStringLiteral("%1/%2/%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

} // namespace masters
