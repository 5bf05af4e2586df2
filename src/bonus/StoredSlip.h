#pragma once

#include "salary/PaySlip.h"
#include "salary/SalaryStatement.h"

#include <QString>
#include <optional>

// A salary or bonus slip printed from its stored statement, on the salary slip's layout: the
// names and amounts from the row's columns, the totals derived from them.
namespace bonus {

struct StoredSlipHeading {
    bool salary = true; // the salary option: "給 与 明 細 書" and the basic pay printed
    QString period;     // "2021年04月"
    QString code;
    QString name;
    QString company;
};

// The title, period, employee and the payment captions; when the statement is there, also its
// names and the remaining captions, the third attendance caption by its employee kind, and the
// company name.
void printStoredTitle(salary::SlipWriter& w, const StoredSlipHeading& h,
                      const std::optional<salary::SalaryStatement>& statement);

// The amounts, totals and attendance figures of the statement. Throws RuntimeError::overflow()
// when a total falls outside the 32-bit range.
void printStoredData(salary::SlipWriter& w, bool salaryKind, const salary::SalaryStatement& s);

} // namespace bonus
