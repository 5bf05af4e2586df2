#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// Rules of the employee master that need no window and no database: the code form, the date
// parts, the age shown beside the birth date, the 38 stored values of a record and the hourly wage.
namespace masters {

// The employee code as the code field leaves it: a code shorter than five characters gets zeros
// inserted just before its first digit (or appended when it has no digit), then the whole code is
// upper-cased ("a1" -> "A0001", "AB1C" -> "AB01C", "AB" -> "AB000"). A blank code stays as it is.
QString normalizeEmployeeCode(const QString& code);

// A year part as its field leaves it: a number gets at least four digits ("98" -> "0098");
// an empty text or one that is not a whole number stays unchanged.
QString normalizeYearText(const QString& year);

// The parts of a stored yyyymmdd date: the first four characters, the two from the fifth, the last
// two, each trimmed; an empty date gives three empty parts.
struct DateParts {
    QString year;
    QString month;
    QString day;

    bool operator==(const DateParts&) const = default;
};
DateParts splitStoredDate(const QString& stored);
QString joinDateParts(const DateParts& parts);

// Age in whole years on `today` of someone born on the date the three parts form; a birthday that
// falls today counts as reached. Empty when the parts do not form a valid date.
std::optional<int> ageOn(const DateParts& birth, const QDate& today);

// The label beside the birth day: "日", or "日生まれ(" age "歳)" once the date is complete.
QString ageLabelText(const DateParts& birth, const QDate& today);

// One employee record as the master keeps it (the company code is added when it is stored).
// Amounts are the stored numbers as they are: a restored or older record may hold a fraction (an
// hourly wage of 1362.5), and a load and a save with no edit store exactly what was stored. List
// fields hold what the record keeps of the list (a code or a text).
struct EmployeeRecord {
    QString code;        // JGICODE
    QString name;        // JGINAME
    QString kana;        // JGIKANA
    QString sex;         // SEX
    DateParts birthday;  // BIRTHDAY
    QString zip;         // ZIP
    QString address1;    // ADD1
    QString address2;    // ADD2
    QString tel;         // TELNO
    QString kind;        // JGIKBN, one digit
    QString duties;      // SYOKUMU
    DateParts joined;    // NYUSYABI
    DateParts left;      // TAISYABI
    double basicPay = 0;        // KIHONKYU
    double officerPay = 0;      // YHOSYU
    double mealAllowance = 0;   // FOODTEATE
    double commuting = 0;       // TUKINTEATE
    QString qualificationCode;  // SIKACODE
    double housing = 0;         // HOMETEATE
    double familyAllowance = 0; // FAMITEATE
    QString extraPayCode;       // FUKACODE
    double health = 0;          // HEALTH
    double pension = 0;         // NENKIN
    double residentTax = 0;     // SIMIZEI
    double hourlyWage = 0;      // TIMEMONEY
    double dependants = 0;      // FAMINUM
    bool spouse = false;        // HAIGUKBN
    bool child1 = false;        // CHILD1
    bool child2 = false;        // CHILD2
    bool foreigner = false;     // GAIJINKBN
    bool careInsured = false;   // KEHOKBN
    bool employmentInsuranceCalculated = true; // KOYOKBN
    bool incomeTaxCalculated = true;           // CALCUTAX
    QString myNumber;           // MYNUMBER (never logged)

    bool operator==(const EmployeeRecord&) const = default;
};

// The 38 values WriteJyugyoinTable takes, in elements 1 to 38 of the list (element 0 unused).
QStringList employeeWriterValues(const QString& cid, const EmployeeRecord& record);

// Item text of a qualification or extra-pay list: code, blank, name, blank, the yen sign and the
// amount with thousands separators ("1 主任 ¥5,000"). The first character is the code.
QString codeListItemText(const QString& code, const QString& name, qint64 amount);

// The amount of a list text: what follows its last yen sign (U+005C or U+00A5), thousands
// separators allowed, rounded to a whole yen (ties to even); 0 without a yen sign or when what
// follows is not an amount. The last sign is the item's own whatever signs its name holds
// ("1 役職手当\ ¥10,000" gives 10,000).
qint64 amountAfterYenSign(const QString& itemText);

// The parts of the hourly wage; only these four count (officer pay, commuting, housing, family
// and qualification allowances do not).
struct HourlyWageBase {
    qint64 basicPay = 0;
    qint64 mealAllowance = 0;
    qint64 extraPay = 0;
    qint64 otherAllowances = 0; // the other allowances flagged for the hourly wage
};

// The largest hourly wage, either way, that the hourly-wage field holds (the salary screen's wage
// fields hold no more).
constexpr qint64 kLargestHourlyWage = 999999;

// What the hourly-wage rule gives: a wage to show; no wage for hours it cannot count, so the
// shown wage stays; or a quotient too large for the hourly-wage field, which cannot be computed.
struct HourlyWageResult {
    enum class Outcome { Wage, NoHours, TooLarge };
    Outcome outcome = Outcome::NoHours;
    qint64 wage = 0; // with Outcome::Wage only

    static constexpr HourlyWageResult of(qint64 wage) { return {Outcome::Wage, wage}; }
    bool operator==(const HourlyWageResult&) const = default;
};

// (basic + meal + extra + other) / standard monthly hours, to whole yen: fractions under half a yen
// are cut and half a yen or more is raised (half away from zero), the usual rounding of an hourly
// rate. The hours count to hundredths, as the company field holds them. No wage when the hours are
// 0 (or under half a hundredth), beyond a 64-bit count of hundredths, or not a number. A wage that
// rounds to more than kLargestHourlyWage either way (tiny hours restored from a backup make the
// quotient huge) is too large: it is neither shown nor stored cut down to the field's limit.
HourlyWageResult hourlyWage(const HourlyWageBase& base, double standardHours);

// A stored number as the table writers take it: the shortest decimal text that reads back as the
// same number (1362.5 stays "1362.5"); -0 is written as 0.
QString storedNumberText(double value);

// A number read from a field or a column as whole yen, rounded with ties to even and kept within
// what a 64-bit amount can hold (a value that is not finite counts as 0).
qint64 toWholeYen(double value);

} // namespace masters
