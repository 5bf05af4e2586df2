#include "SalaryStatement.h"

#include "common/ExactDecimal.h"

#include <QChar>

#include <cmath>
#include <cstdio>

namespace salary {

QString plainNumberText(double value)
{
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");
    if (const std::optional<common::ShortDecimal> d = common::shortDecimal(value)) {
        // n / 10^k written out: the digits of |n| with the point k places from the right.
        QString digits = QString::number(d->digits < 0 ? -d->digits : d->digits);
        if (d->decimals > 0) {
            if (digits.size() <= d->decimals)
                digits.prepend(QString(d->decimals - digits.size() + 1, QLatin1Char('0')));
            digits.insert(digits.size() - d->decimals, QLatin1Char('.'));
        }
        return d->digits < 0 ? QLatin1Char('-') + digits : digits;
    }
    // Fifteen significant digits, written out without an exponent.
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int decimals = std::max(0, 14 - magnitude);
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", std::min(decimals, 340), value);
    QString text = QString::fromLatin1(buf);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QStringLiteral("-0"))
        return QStringLiteral("0");
    return text;
}

QString defaultDeductionCaption(int n)
{
    // Full-width digits one to five.
    return QStringLiteral("その他控除") + QChar(0xFF10 + n);
}

QStringList meisaiValues(const SalaryStatement& s)
{
    QStringList v;
    v.reserve(74);
    const auto num = [&v](double x) { v.append(plainNumberText(x)); };
    v << QString() << s.cid << s.payMonth << s.employeeCode << kSalaryKind << s.employeeKind;
    num(s.hoursWorked);
    num(s.basicPay);
    num(s.officerPay);
    num(s.meal);
    num(s.commuting);
    num(s.qualification);
    num(s.housing);
    num(s.family);
    num(s.extraPay);
    num(s.callOutCount);
    num(s.callOutPay);
    num(s.holidayDays);
    num(s.holidayPay);
    for (int k = 0; k < kTimeKinds; ++k) {
        num(s.timeHours[k]);
        num(s.timePay[k]);
    }
    for (const NamedAmount& a : s.allowances) {
        v.append(a.name);
        num(a.amount);
    }
    num(s.absenceHours);
    num(s.absenceDeduction);
    num(s.hourlyWage);
    num(s.health);
    num(s.pension);
    num(s.employmentInsurance);
    num(s.incomeTax);
    num(s.residentTax);
    for (const NamedAmount& d : s.deductions) {
        v.append(d.name);
        num(d.amount);
    }
    num(s.workDays);
    num(s.paidLeaveDays);
    num(s.nonWorkCount);
    num(s.nonWorkHours);
    num(s.dependants);
    num(s.yearEndAmount);
    v.append(s.careInsurance);
    return v;
}

} // namespace salary
