#pragma once

#include "YearEndRules.h"

#include <QString>

#include <array>

// Everything the year-end screen shows for one employee and year, as plain data: the figures the
// calculation works on and the declarations it does not read (remarks, names and personal
// numbers, the carried-over tax, the housing-loan particulars). The stored record is this, plus
// the key.
namespace year_end {

struct Person {
    QString name;
    QString kana;
    QString number; // personal number: shown and stored, never logged
};

struct DateParts {
    QString year;
    QString month;
    QString day;
};

struct YearEndRecord {
    Figures figures;

    Amount carriedTax;                    // last year's over- or under-withheld tax
    std::array<QString, 2> refundMonths;  // months it was refunded or collected in
    std::array<Amount, 2> refundAmounts;  // and the amounts
    std::array<Amount, 2> balances;       // remaining balances, shown after a load, never stored
    std::array<QString, 3> remarks;
    bool agedPerson = false;              // "老年者": stored only
    Amount nationalPension;               // stored and printed, not calculated

    Person spouse;
    std::array<Person, 4> dependantPersons;
    QString furtherDependants;            // free text about the fifth and later
    std::array<Person, 4> under16;
    QString furtherUnder16;

    qint64 loanCount = 0;
    Amount loanCreditable;
    std::array<DateParts, 2> residenceStart;
    std::array<QString, 2> loanCategories;
    std::array<Amount, 2> loanBalances;
};

// The eight housing-loan credit categories of the lists, the blank one first.
inline const std::array<QString, 8>& loanCategoryItems()
{
    static const std::array<QString, 8> items{
        QStringLiteral(" "),        QStringLiteral("住"),       QStringLiteral("認"),       QStringLiteral("増"),
        QStringLiteral("震"),       QStringLiteral("住（特）"), QStringLiteral("認（特）"), QStringLiteral("増（特）"),
    };
    return items;
}

} // namespace year_end
