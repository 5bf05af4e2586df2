#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <initializer_list>
#include <optional>

// The ledger figures of one stored pay statement (MEISAI row), shared by the monthly and the
// individual wage ledgers, printed and on screen. Plain data and plain functions: no widgets, no
// database. Amounts arrive as the stored numbers (a missing value already read as 0), each read as
// the decimal of its 15 significant digits; every sum is exact and each step is taken to whole yen
// with ties to even, so neither binary noise nor a coarser reading ever moves a yen.
namespace ledger_monthly {

// The amount columns of one statement that the figures read.
struct StatementAmounts {
    double KIHONKYU = 0;  // basic pay; a bonus statement holds its bonus total here
    double YHOSYU = 0;
    // The six overtime amounts in the order of the definition: TIMETEATE1, SINYATEATE,
    // SINYATEATE2, TIMETEATE2, TIMETEATE60, SINYATEATE60.
    std::array<double, 6> overtime{};
    double FOODTEATE = 0;
    double TUKINTEATE = 0;
    double FAMITEATE = 0;
    double HOMETEATE = 0;
    double FUKAKYU = 0;
    double SIKAKUTEATE = 0;
    double KYUJITUTEATE = 0;
    double KINKYUTEATE = 0;
    std::array<double, 9> STEATE{};  // other allowances 1 to 9
    double KEKINMONEY = 0;
    double HEALTH = 0;
    double NENKIN = 0;
    double KOYOHOKEN = 0;
    double TAX = 0;
    double SIMIZEI = 0;
    std::array<double, 5> SKOJYO{};  // other deductions 1 to 5
    double NENTYOMONEY = 0;
};

// One stored statement as the ledgers list it.
struct LedgerStatement {
    QString JGINAME;
    QString SIKYUBI;  // pay month yyyymm
    QString SIKYUKBN; // "1" salary, "2" bonus
    QString JGIKBN;   // the employee kind stored with the statement
    double SYUKINNUM = 0;
    double KEKINTIME = 0;
    double BATIME = 0;
    // The six overtime hour columns: TIMEOUT1, SINYATIME, SINYATIME2, TIMEOUT2, TIME60,
    // SINYATIME60.
    std::array<double, 6> overtimeHours{};
    std::array<QString, 9> STEATENM;  // names of the other allowances 1 to 9
    std::array<QString, 5> SKOJYONM;  // names of the other deductions 1 to 5
    StatementAmounts amounts;

    bool isSalary() const { return SIKYUKBN == QLatin1String("1"); }
    // Kinds "0", "1" and "2" show absence hours, the hourly-paid kinds "3" to "6" hours worked.
    bool showsAbsence() const { return JGIKBN < QLatin1String("3"); }
};

// The figures A to H of one statement, in whole yen, with the part sums the printed row shows.
struct LedgerRow {
    qint32 A = 0; // pay after the absence deduction
    qint32 B = 0; // non-taxable pay (the commuting allowance)
    qint32 C = 0; // taxable pay, A - B
    qint32 D = 0; // social insurance
    qint32 E = 0; // pay after social insurance, C - D
    qint32 F = 0; // deductions
    double G = 0; // the year-end adjustment as stored
    qint32 H = 0; // net pay, E - F + B + G
    double overtimePay = 0;          // the six overtime amounts
    qint32 otherAllowances = 0;      // other allowances 3 to 9
    qint32 otherDeductions = 0;      // other deductions 1 to 5
};

// The figures of a statement; empty when a figure leaves the signed 32-bit range (the caller
// reports the overflow).
std::optional<LedgerRow> computeLedgerRow(const StatementAmounts& s);

// The steps both ledgers form their figures by, printed and on screen: each step is the exact sum
// of its parts taken to whole yen with ties to even. A part that is not an amount, or a result
// beyond the signed 32-bit range, gives 0 and marks the figures failed, so a chain of steps is
// checked once, at its end.
class WholeYenSteps {
public:
    qint32 step(std::initializer_list<double> parts);
    bool failed() const { return m_failed; }

private:
    bool m_failed = false;
};

// The exact sum of the values as the nearest plain number (for showing a part sum); a value that
// is not an amount counts 0.
double exactSum(std::initializer_list<double> values);

// An amount as the ledgers show it: "#,###" (thousands separators, a leading minus, empty for 0)
// right-aligned in width characters with blanks, never cut; the same text as
// common::FormatFixed(amount, "#,###", width, " "), formed directly for whole yen, which a ledger
// prints hundreds of thousands of times.
QString amountFigure(double amount, int width);

// A running total of whole yen. Totals run over a whole company's months, so they are 64-bit: a
// year of a thousand salaries passes 2^31 yen. An amount is taken to whole yen after it is added
// (halves to even). A total beyond 10^18 yen is refused: a thousand of the largest amounts a
// total takes (below 10^15) reach it, and beyond it the exact sum and the sum of totals would
// overflow.
class YenTotal {
public:
    static constexpr qint64 kLimit = 1000000000000000000;

    qint64 value() const { return m_value; }
    // False, leaving the total as it was, for an amount that is not one or a total beyond the limit.
    bool add(double amount);
    // The same for a whole number of yen (another total).
    bool addWhole(qint64 yen);
    void clear() { m_value = 0; }

private:
    qint64 m_value = 0;
};

// The six printed totals of the ledger: A, C, D, E, F and H in elements 1 to 6 (element 0 unused).
struct LedgerTotals {
    std::array<qint64, 7> values{};

    void addRow(const LedgerRow& row);
    void addTotals(const LedgerTotals& other);
    void clear() { values.fill(0); }
};

} // namespace ledger_monthly
