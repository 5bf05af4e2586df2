#pragma once

#include <QString>
#include <QStringList>

// Gregorian dates as the Japanese era (明治, 大正, 昭和, 平成, 令和) and the year within it, as the
// withholding-tax slips and the year-end adjustment print them.
//
// The date is "yyyy/mm/dd" (any separators at the fifth and eighth character) or "yyyymmdd". A whole,
// valid date picks its era by the day the era began (1989-01-07 is 昭和64, 1989-01-08 平成元);
// a year alone, or a month or day that is no calendar date, picks it by the year (every date of
// 1989 is 平成).
namespace common {

// Style 0: "yymmdd"; 1: "yy/mm/dd"; 2: "yy年mm月dd日"; any other style: "" (eraName still set).
// A blank date gives "" and leaves eraName as it was.
QString ToWarekiText(const QString& date, QString& eraName, int style);

// Elements 1 to 3: the two-digit era year, the month and the day as cut from the date; element 0
// is empty. A blank date gives an empty list and leaves eraName as it was.
QStringList ToWarekiParts(const QString& date, QString& eraName);

} // namespace common
