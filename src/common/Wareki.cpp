#include "Wareki.h"

#include "platform/TextCharacters.h"

#include <QDate>

#include <iterator>
#include <limits>

namespace common {
namespace {

struct Era {
    const char* name;
    QDate firstDay;   // the first day of the era
    int firstYear;    // the first Gregorian year when the era is chosen by the year alone
    int yearOffset;   // era year = Gregorian year - yearOffset
};

// Newest first. 明治 takes everything before 大正, also years before 1868 (era year 0 or below:
// stored dates never reach back that far).
const Era kEras[] = {
    {"令和", QDate(2019, 5, 1), 2019, 2018},
    {"平成", QDate(1989, 1, 8), 1989, 1988},
    {"昭和", QDate(1926, 12, 25), 1926, 1925},
    {"大正", QDate(1912, 7, 30), 1912, 1911},
    {"明治", QDate(), std::numeric_limits<int>::min(), 1867},
};

// The numeric value of a text's leading digits (after blanks and a sign); 0 when there are none.
int leadingInt(const QString& text)
{
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')))
        ++end;
    while (end < t.size() && t[end] >= QLatin1Char('0') && t[end] <= QLatin1Char('9'))
        ++end;
    bool ok = false;
    const int v = t.left(end).toInt(&ok);
    return ok ? v : 0;
}

// A calendar date from the cut year, month and day texts when all three are plain digits.
QDate wholeDate(int year, const QString& month, const QString& day)
{
    auto digitsOnly = [](const QString& s) {
        if (s.isEmpty())
            return false;
        for (QChar c : s) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        return true;
    };
    if (!digitsOnly(month) || !digitsOnly(day))
        return {};
    return QDate(year, month.toInt(), day.toInt()); // invalid for 2020/02/30 and the like
}

struct WarekiDate {
    QString eraName;
    QString eraYear; // two characters
    QString month;
    QString day;
};

// Cuts the date into its parts and picks the era; false for a blank date.
bool splitDate(const QString& date, WarekiDate* out)
{
    const QString t = date.trimmed();
    if (t.isEmpty())
        return false;
    // Positions count in the trimmed text, so blanks around the date do not shift its parts, and
    // in whole characters, so a part never holds half of a character beyond the basic plane.
    const QString yearText = platform::firstCharacters(t, 4);
    if (platform::characterCount(t) == 10) {
        out->month = platform::middleCharacters(t, 5, 2);
        out->day = platform::middleCharacters(t, 8, 2);
    } else {
        out->month = platform::middleCharacters(t, 4, 2);
        out->day = platform::middleCharacters(t, 6, 2);
    }
    const int year = leadingInt(yearText);
    const QDate whole = wholeDate(year, out->month, out->day);

    const Era* era = &kEras[std::size(kEras) - 1];
    for (const Era& e : kEras) {
        const bool started = (whole.isValid() && e.firstDay.isValid()) ? whole >= e.firstDay : year >= e.firstYear;
        if (started) {
            era = &e;
            break;
        }
    }
    out->eraName = QString::fromUtf8(era->name);
    out->eraYear = (QStringLiteral("00") + QString::number(year - era->yearOffset)).right(2);
    return true;
}

} // namespace

QString ToWarekiText(const QString& date, QString& eraName, int style)
{
    WarekiDate w;
    if (!splitDate(date, &w))
        return {};
    eraName = w.eraName;
    switch (style) {
    case 0:
        return w.eraYear + w.month + w.day;
    case 1:
        return w.eraYear + QLatin1Char('/') + w.month + QLatin1Char('/') + w.day;
    case 2:
        return w.eraYear + QStringLiteral("年") + w.month + QStringLiteral("月") + w.day + QStringLiteral("日");
    default:
        return {};
    }
}

QStringList ToWarekiParts(const QString& date, QString& eraName)
{
    WarekiDate w;
    if (!splitDate(date, &w))
        return {};
    eraName = w.eraName;
    return {QString(), w.eraYear, w.month, w.day};
}

} // namespace common
