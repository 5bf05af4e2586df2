#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include "common/PrintHelpers.h"

#include <array>
#include <functional>
#include <optional>
#include <initializer_list>

// The pay slip every slip print stands on: the ruled frame, and the layout of the salary slip's
// captions and figures that the bonus slip and the slips from stored statements share. Every
// position is an offset in twips from the printing screen's origin, summed in 16 bits; a sum
// beyond them throws RuntimeError::overflow() to the print run, like a printer error.
namespace salary {

inline const QString kSlipFont = QStringLiteral("ＭＳ 明朝");
// Every slip print sets this origin before its slip; B5 paper, landscape.
inline constexpr qint16 kSlipOriginX = 100;
inline constexpr qint16 kSlipOriginY = 2000;

// One slip printed from a screen: the printer set up for B5 landscape in the slip's font, the
// body, and the document ended, which sends the page. On a failure the document is dropped, so
// nothing half-drawn reaches the printer, and the failure is given for the screen to report.
std::optional<common::PrintFailure> printSlip(const std::function<void()>& body);

// The ruled frame of a pay slip: the header box, the amounts grid with its net-pay box and the
// attendance box, 42 lines and boxes, on the current page at the origin. It draws nothing else
// and leaves the line width 1 and the style solid.
void print_frame(qint16 originX, qint16 originY);

// A cell of the attendance box's value row that shows hours: its solid rules and the dotted rule
// between the whole hours and the two decimals.
struct HoursCell {
    int left;
    int dotted;
    int right;
};
// Hours worked or absent, non-working hours, overtime, and its late-night part.
inline constexpr std::array<HoursCell, 4> kHoursCells{
    {{1530, 1880, 2100}, {2500, 2990, 3290}, {3290, 3690, 3940}, {3940, 4340, 4590}}};
// How far each part of an hours figure stands from the dotted rule. With the digits' own side
// bearings the ink keeps about 1 pt clear of the rule on each side: a digit's ink half a point
// from a dotted rule reads on paper as touching it.
inline constexpr int kHoursRuleGap = 15;
// How near a part may come to its cell's solid rule. The first cell's sides are 350 and 220
// twips: three whole hours of 11 pt (330) fit before the rule only with this little room, and the
// two decimals there print in 10 pt.
inline constexpr int kHoursCellInset = 5;

// Places the slip's texts relative to the origin, in the slip's font: texts at a position,
// figures formatted to their fixed width (zero prints blank) and printed whole, in a smaller size
// of the font when one is wider than its field.
class SlipWriter {
public:
    SlipWriter(qint16 originX, qint16 originY);

    void font(int points);
    void text(const QString& text, int dx, int dy);
    // A name the user gave (an employee, a company) in the room that ends at rightEdge: one too
    // long for it prints whole in a smaller size instead of running across the rule beyond.
    void name(const QString& text, int dx, int dy, int rightEdge);
    // An allowance or deduction name in the amounts grid's cell its place dx falls in: it starts
    // at dx, or just inside the cell's left rule where dx lies on or before it, and one too long
    // for the cell prints whole in a smaller size.
    void cellName(const QString& text, int dx, int dy);
    // "#,###" in nine characters.
    void amount(const QVariant& value, int dx, int dy);
    // "#,###" in nine characters, in the given size, ending where nine characters of the current
    // size end: for a cell that holds two amounts one above the other.
    void stackedAmount(const QVariant& value, int dx, int dy, int points);
    // "##" in two characters.
    void count(const QVariant& value, int dx, int dy);
    // The hours as hundredths, "#####" in five characters, in their cell of the attendance box:
    // the whole hours (all but the last two characters) end just before the cell's dotted rule
    // and the two decimals start just after it, so 7.25 prints as "7" and "25" with the rule
    // between them. Zero prints nothing; either part too wide for its side of the rule prints
    // whole in a smaller size.
    void hours(const QVariant& value, const HoursCell& cell, int dy);

private:
    void figure(const QString& formatted, int dx, int dy, int width);
    // The text in the room from left to right, placed by the alignment; one too wide for it
    // prints whole in a smaller size.
    void fitted(const QString& text, int left, int dy, int right, common::FieldAlign align);

    qint16 m_x;
    qint16 m_y;
};

// How far a name stands inside its cell's rules: the first column's names start 10 twips right of
// the label column's rule, and every other name keeps the same distance from its own rules.
inline constexpr int kNameInset = 10;

// One column of the amounts grid, between its left and right rules.
struct GridColumn {
    int left;
    int right;
};
// The column whose left rule lies nearest x: a name placed a little left of its cell's rule still
// belongs to the cell beyond that rule.
GridColumn gridColumnAt(int x);

// The column positions of the amounts grid (x of a nine-character amount).
inline constexpr std::array<int, 11> kAmountX{811, 1983, 3153, 4315, 5477, 6650, 7815, 8980, 10140, 11300, 12445};
inline constexpr int kPaymentsY = 1620;
inline constexpr int kAllowancesY = 2376;
inline constexpr int kDeductionsY = 3090;
inline constexpr int kTotalsY = 3780;
inline constexpr int kAttendanceY = 4730;
// Other allowances 8 and 9 share one cell of the allowances row, 170 twips apart; the cell is too
// low for two 11 pt amounts (the upper one's commas reach the lower one's digits, the lower one's
// commas the row rule below), so the two print in this size.
inline constexpr int kStackedAmountPoints = 9;
inline constexpr int kStackedAmountY[2] = {2256, 2426};

// Title (18 pt), pay month (14 pt), employee code and name (12 pt), each of these two kept to its
// cell as SlipWriter::name keeps a name, and the header captions.
struct SlipHeader {
    QString title;
    QString period; // "2020年11月"
    QString code;
    QString name;
};
void printSlipHeader(SlipWriter& w, const SlipHeader& h);

// "支" and the eleven payment captions of the salary slip, then "給" and "欄".
void printPaymentCaptions(SlipWriter& w);
// The nine other-allowance names of the second payments row (8 and 9 as two short lines).
void printAllowanceNames(SlipWriter& w, const std::array<QString, 9>& names);
// "遅欠控除", "差額支給", "総支給額".
void printPaymentTotalCaptions(SlipWriter& w);
// "控", "除", "欄" and the social-insurance and tax captions.
void printDeductionCaptions(SlipWriter& w);
// The five other-deduction names of the salary slip (columns 6 to 10).
void printDeductionNames(SlipWriter& w, const std::array<QString, 5>& names);
// "その他控除", "控除合計", "年末調整", "差 引 支 給 額", "勤", "怠".
void printTotalCaptions(SlipWriter& w);
// The attendance captions; the third column's "出勤" or "欠勤" at (1660, 4253) when given.
void printAttendanceCaptions(SlipWriter& w, const QString& hoursCaption);
// The company name, 14 pt.
void printCompanyLine(SlipWriter& w, const QString& company);

// The exact sum of the decimals the terms stand for (amounts and hours with decimals add up to
// the figure meant); throws RuntimeError::overflow() for a term beyond the amounts' range.
double slipSum(std::initializer_list<double> terms);

// "出勤" over the worked hours of hourly staff, "欠勤" over the absence hours of the others.
QString hoursCaption(bool hourlyKind);

// The figures of a salary slip (or of a stored statement printed on its layout), each as the
// screen or the row holds it; an empty value prints blank.
struct SalarySlipFigures {
    bool printBasicPay = true;
    QVariant basicPay, officerPay, commuting, meal, housing, family, qualification, extraPay, overtimePay,
        holidayPay, callOutPay;
    std::array<QVariant, 9> allowances;
    QVariant absenceDeduction, grossPay;
    QVariant health, pension, employmentInsurance, incomeTax, residentTax;
    std::array<QVariant, 5> otherDeductions;
    QVariant printedDeductions, yearEndAmount, netPay;
    QVariant workDays, paidLeaveDays, hours, nonWorkCount, nonWorkHours, overtimeHours, lateNightHours,
        holidayDays, callOuts;
};

// The amounts (11 pt; other allowances 8 and 9 in kStackedAmountPoints, ending where the column's
// amounts end) in the order of the grid's rows, then the attendance figures from left to
// right; when hoursCaption is given it is printed at (1660, 4230) in 8 pt just before the hours.
void printSalaryFigures(SlipWriter& w, const SalarySlipFigures& f, const QString& hoursCaption);

} // namespace salary
