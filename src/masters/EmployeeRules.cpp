#include "EmployeeRules.h"

#include "common/Conversions.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace masters {
namespace {

constexpr int kCodeLength = 5;

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString normalizeEmployeeCode(const QString& code)
{
    if (code.trimmed().isEmpty())
        return code;
    QString result = code;
    if (result.size() < kCodeLength) {
        const QString zeros(kCodeLength - result.size(), QLatin1Char('0'));
        qsizetype firstDigit = -1;
        for (qsizetype i = 0; i < result.size(); ++i) {
            if (result[i] >= QLatin1Char('0') && result[i] <= QLatin1Char('9')) {
                firstDigit = i;
                break;
            }
        }
        if (firstDigit < 0)
            result += zeros;
        else
            result.insert(firstDigit, zeros);
    }
    return result.toUpper();
}

QString normalizeYearText(const QString& year)
{
    const QString t = year.trimmed();
    if (t.isEmpty())
        return year;
    bool ok = false;
    const int value = t.toInt(&ok);
    if (!ok || value < 0)
        return year;
    return QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0'));
}

DateParts splitStoredDate(const QString& stored)
{
    if (stored.isEmpty())
        return {};
    return {stored.left(4).trimmed(), stored.mid(4, 2).trimmed(), stored.right(2).trimmed()};
}

QString joinDateParts(const DateParts& parts)
{
    return parts.year + parts.month + parts.day;
}

std::optional<int> ageOn(const DateParts& birth, const QDate& today)
{
    bool okY = false, okM = false, okD = false;
    const int y = birth.year.trimmed().toInt(&okY);
    const int m = birth.month.trimmed().toInt(&okM);
    const int d = birth.day.trimmed().toInt(&okD);
    if (!okY || !okM || !okD)
        return std::nullopt;
    const QDate born(y, m, d);
    if (!born.isValid() || !today.isValid())
        return std::nullopt;
    int years = today.year() - born.year();
    // Month and day compared as "mmdd": a birthday later in the year has not come yet.
    if (born.month() > today.month() || (born.month() == today.month() && born.day() > today.day()))
        --years;
    return years;
}

QString ageLabelText(const DateParts& birth, const QDate& today)
{
    if (birth.day.trimmed().isEmpty())
        return QStringLiteral("日");
    const std::optional<int> age = ageOn(birth, today);
    if (!age)
        return QStringLiteral("日");
    return QStringLiteral("日生まれ(") + QString::number(*age) + QStringLiteral("歳)");
}

QStringList employeeWriterValues(const QString& cid, const EmployeeRecord& r)
{
    const auto n = storedNumberText;
    return {
        QString(),                  // element 0 is not read
        cid,                        // 1 CID
        r.code,                     // 2 JGICODE
        r.name,                     // 3 JGINAME
        r.kana,                     // 4 JGIKANA
        r.sex,                      // 5 SEX
        joinDateParts(r.birthday),  // 6 BIRTHDAY
        r.zip,                      // 7 ZIP
        r.address1,                 // 8 ADD1
        r.address2,                 // 9 ADD2
        r.tel,                      // 10 TELNO
        r.kind,                     // 11 JGIKBN
        r.duties,                   // 12 SYOKUMU
        joinDateParts(r.joined),    // 13 NYUSYABI
        joinDateParts(r.left),      // 14 TAISYABI
        n(r.basicPay),              // 15 KIHONKYU
        n(r.officerPay),            // 16 YHOSYU
        n(r.mealAllowance),         // 17 FOODTEATE
        n(r.commuting),             // 18 TUKINTEATE
        r.qualificationCode,        // 19 SIKACODE
        n(r.housing),               // 20 HOMETEATE
        n(r.familyAllowance),       // 21 FAMITEATE
        r.extraPayCode,             // 22 FUKACODE
        n(r.health),                // 23 HEALTH
        n(r.pension),               // 24 NENKIN
        n(r.residentTax),           // 25 SIMIZEI
        QStringLiteral("0"),        // 26 YOBI1
        QStringLiteral("0"),        // 27 YOBI2
        QStringLiteral("0"),        // 28 YOBI3
        n(r.hourlyWage),            // 29 TIMEMONEY
        n(r.dependants),            // 30 FAMINUM
        flag(r.spouse),             // 31 HAIGUKBN
        flag(r.child1),             // 32 CHILD1
        flag(r.child2),             // 33 CHILD2
        flag(r.foreigner),          // 34 GAIJINKBN
        flag(r.careInsured),        // 35 KEHOKBN
        flag(r.employmentInsuranceCalculated), // 36 KOYOKBN
        flag(r.incomeTaxCalculated),           // 37 CALCUTAX
        r.myNumber,                 // 38 MYNUMBER
    };
}

QString codeListItemText(const QString& code, const QString& name, qint64 amount)
{
    // Japanese Windows fonts draw the backslash as the yen sign, and older list texts carry it;
    // we write the yen sign itself and read either back.
    return code + QLatin1Char(' ') + common::TrimSpaces(name) + QLatin1Char(' ') + QChar(0x00A5)
        + common::FormatNumber(static_cast<double>(amount), QStringLiteral("#,##0"));
}

qint64 amountAfterYenSign(const QString& itemText)
{
    // The item's own sign is its last one: only the amount's digits and commas follow it. A name
    // may hold signs of its own (a yen sign typed as U+005C, which the code page keeps, even one
    // followed by digits), and those all stand before it.
    const qsizetype pos = std::max(itemText.lastIndexOf(QChar(0x005C)), itemText.lastIndexOf(QChar(0x00A5)));
    if (pos < 0)
        return 0;
    QString figure = itemText.mid(pos + 1).trimmed();
    figure.remove(QLatin1Char(','));
    bool ok = false;
    const double value = QLocale::c().toDouble(figure, &ok);
    return ok ? toWholeYen(value) : 0;
}

HourlyWageResult hourlyWage(const HourlyWageBase& base, double standardHours)
{
    // The hours are counted in hundredths, a 64-bit whole number. Hours that count nothing (0, or
    // less than half a hundredth) or more hundredths than that number holds (a restored company
    // may carry any finite figure) give no wage: the shown one stays.
    constexpr double kCentiHoursLimit = 9223372036854775808.0; // 2^63
    if (!std::isfinite(standardHours))
        return {};
    const double centi = standardHours * 100.0;
    if (!(std::fabs(centi) < kCentiHoursLimit))
        return {};
    const qint64 centiHours = std::llround(centi);
    if (centiHours == 0)
        return {};
    // Exact in 128-bit integers, where no sum, product or negation of the 64-bit parts can
    // overflow: yen * 100 / centi-hours, rounded half away from zero.
    using Wide = __int128;
    Wide num = (Wide(base.basicPay) + base.mealAllowance + base.extraPay + base.otherAllowances) * 100;
    Wide den = centiHours;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const bool negative = num < 0;
    const Wide magnitude = negative ? -num : num;
    const Wide q = (2 * magnitude + den) / (2 * den);
    if (q > kLargestHourlyWage)
        return {HourlyWageResult::Outcome::TooLarge, 0};
    return HourlyWageResult::of(static_cast<qint64>(negative ? -q : q));
}

QString storedNumberText(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return QStringLiteral("0");
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

qint64 toWholeYen(double value)
{
    if (!std::isfinite(value))
        return 0;
    // A yen figure held in a double is exact up to 2^53; beyond that nothing is meaningful.
    constexpr double kLimit = 9007199254740992.0;
    const double bounded = std::clamp(value, -kLimit, kLimit);
    return static_cast<qint64>(std::nearbyint(bounded));
}

} // namespace masters
