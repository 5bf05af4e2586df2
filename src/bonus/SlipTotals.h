#pragma once

#include "salary/SalaryStatement.h"

#include <optional>

// The totals a slip printed from a stored statement shows: never stored, derived from the row's
// columns. Each is formed from the exact decimals of its terms and taken to whole yen with ties
// to even, as a 32-bit amount.
namespace bonus {

struct SlipTotals {
    qint32 grossPay = 0;           // every payment less the absence deduction
    qint32 afterSocialInsurance = 0; // gross pay less commuting and the three premiums
    qint32 deductions = 0;         // income tax, resident tax and the five other deductions
    qint32 printedDeductions = 0;  // every deduction, social insurance included
    qint32 netPay = 0;
    double overtimePay = 0;        // the six time amounts, their decimals kept
    double overtimeHours = 0;
    double lateNightHours = 0;
};

// Empty when a total falls outside the 32-bit range (or a column beyond the amounts' range).
std::optional<SlipTotals> slipTotals(const salary::SalaryStatement& s);

} // namespace bonus
