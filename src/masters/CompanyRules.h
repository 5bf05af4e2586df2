#pragma once

#include <QString>
#include <QStringList>

// Rules of the company form that need no window and no database.
namespace masters {

// At most this many companies, the template's presets included.
inline constexpr int kCompanyLimit = 99;

// The code for a new company: the lowest number from 51 to 99 that no listed code holds (codes
// are compared as numbers, "07" is 7; the order of the list does not matter), as two digits;
// "100" when 51 to 99 are all taken. Codes below 51 belong to the presets and are never given.
QString newCompanyCode(const QStringList& existingCodes);

// True when the code means there was no free code left.
bool isBeyondCompanyLimit(const QString& code);

// Today's date as the registration date "yyyy/mm/dd".
QString registrationDateText(int year, int month, int day);

} // namespace masters
