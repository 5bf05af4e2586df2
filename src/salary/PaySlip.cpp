/*
 * Prints a pay slip on a landscape B5 page. printSlip opens the page, runs the caller's drawing
 * code and then ends or aborts the document; that code draws the rules with print_frame and puts
 * captions and figures into the cells through a SlipWriter. Positions are twips from an origin,
 * and the frame and the writer need the same origin for the text to fall inside its cells. Font,
 * line width and line style belong to the current printer and last from one call to the next, so
 * each function sets the font it needs.
 */
#include "PaySlip.h"

#include "common/Conversions.h"
#include "common/ExactDecimal.h"
#include "common/PrintHelpers.h"
#include "common/RuntimeError.h"

#include "platform/Printers.h"

#include <algorithm>

namespace salary {
namespace {

// A fixed text in UTF-8 and its offset from the slip's origin.
struct Caption {
    const char* text;
    int x;
    int y;
};

// Prints a group of captions in one size. The size stays set afterwards, so whatever prints next
// has to choose its own.
void captions(SlipWriter& w, int points, std::initializer_list<Caption> list)
{
    w.font(points);
    for (const Caption& c : list)
        w.text(QString::fromUtf8(c.text), c.x, c.y);
}

// The frame's drawing: every point an offset from the origin, summed in 16 bits.
class FramePen {
public:
    // Takes the printer that is current at this moment and keeps a reference to it, so a pen is
    // made for one drawing and not kept across a change of printer.
    FramePen(qint16 x, qint16 y)
        : m_printer(platform::currentPrinter())
        , m_x(x)
        , m_y(y)
    {
    }
    // Line widths are in pixels, unlike the coordinates, which are in twips.
    void width(int pixels) { m_printer.setDrawWidth(pixels); }
    void style(platform::DrawStyle s) { m_printer.setDrawStyle(s); }
    void line(int x1, int y1, int x2, int y2) { m_printer.drawLine(px(x1), py(y1), px(x2), py(y2)); }
    void box(int x1, int y1, int x2, int y2) { m_printer.drawBox(px(x1), py(y1), px(x2), py(y2)); }

private:
    // The sum is made in 64 bits and then handed to Twips16, so the addition itself cannot wrap.
    // The range is soon reached: an origin of 20000 and the right edge at 13500 make 33500, beyond
    // the 32767 of a qint16.
    qint16 px(int dx) const { return common::Twips16(qint64(m_x) + dx); }
    qint16 py(int dy) const { return common::Twips16(qint64(m_y) + dy); }

    platform::PrintSurface& m_printer;
    qint16 m_x;
    qint16 m_y;
};

} // namespace

// Returns the failure, or nothing when the slip was sent. The result is also empty when
// SetupPrinterPage returns false: the body is then skipped and no document is ended.
std::optional<common::PrintFailure> printSlip(const std::function<void()>& body)
{
    platform::PrintSurface& printer = platform::currentPrinter();
    std::optional<common::PrintFailure> failure = common::CatchPrintFailure([&] {
        if (!common::SetupPrinterPage(kSlipFont, 10, platform::paper::B5, platform::orientation::Landscape, 25000, 25000))
            return;
        body();
        // Inside the guarded part, so a failure while ending the document is reported like one in
        // the body.
        printer.endDoc();
    });
    // After a failure the document is given up instead of ended, so a half-drawn slip is not
    // completed.
    if (failure)
        printer.abortDoc();
    return failure;
}

// Draws outlines 3 pixels wide and inner rules 1 pixel wide. The captions and figures below use
// the same measures as bare numbers, so a rule moved here means moving the text of its cells too.
void print_frame(qint16 originX, qint16 originY)
{
    FramePen pen(originX, originY);
    pen.style(platform::DrawStyle::Solid);
    pen.width(3);
    pen.box(3570, 500, 13500, 1070); // header box
    pen.width(1);
    // Five rules, at 4570, 5970, 7370, 8770 and 10170; printSlipHeader relies on the fourth as the
    // end of the code's cell.
    for (int i = 0; i <= 4; ++i)
        pen.line(4570 + 1400 * i, 500, 4570 + 1400 * i, 1070);
    pen.width(3);
    pen.box(270, 1180, 13500, 4090);   // amounts grid
    pen.box(11178, 3360, 13500, 4090); // net pay
    pen.line(670, 1180, 670, 4090);    // right edge of the label column
    // The grid has rows of 363 twips from 1180 and columns of 1166 from 670, the measures
    // gridColumnAt repeats for the columns. The fourth row rule lies at 2632, and the tenth column
    // rule, at 12330, ends at 3364.
    pen.width(1);
    // Row rules; the fourth separates payments from deductions across the label column too.
    for (int k = 1; k <= 7; ++k)
        pen.line(k == 4 ? 270 : 670, 1180 + 363 * k, 13500, 1180 + 363 * k);
    // Column rules; the tenth stops above the last two rows, which form the net-pay cell.
    for (int k = 1; k <= 10; ++k)
        pen.line(670 + 1166 * k, 1180, 670 + 1166 * k, k == 10 ? 4090 - 2 * 363 : 4090);
    pen.width(3);
    pen.box(270, 4200, 6160, 5100); // attendance box
    pen.line(670, 4200, 670, 5100);
    pen.width(1);
    for (int x : {1100, 1530, 2100, 3290, 4590, 5372})
        pen.line(x, 4200, x, 5100);
    // Splits the heads of the two grouped cells, non-work and overtime: the group's caption stands
    // above this rule, and below it the cells are divided at 2500 and 3940.
    pen.line(2100, 4480, 4600, 4480);
    pen.line(670, 4590, 6160, 4590);
    for (int x : {2500, 3940})
        pen.line(x, 4480, x, 5100);
    // In each hours cell, between the whole hours and the two decimals.
    pen.style(platform::DrawStyle::Dot);
    // The position comes from the table that SlipWriter::hours also prints by, so the rule and the
    // digits on either side of it move together.
    for (const HoursCell& cell : kHoursCells)
        pen.line(cell.dotted, 4590, cell.dotted, 5100);
    // The style stays with the printer, so without this the next lines drawn would be dotted.
    pen.style(platform::DrawStyle::Solid);
}

SlipWriter::SlipWriter(qint16 originX, qint16 originY)
    : m_x(originX)
    , m_y(originY)
{
}

void SlipWriter::font(int points)
{
    common::SetPrinterFont(kSlipFont, qint16(points));
}

// Takes no right edge, so it suits captions of known length; text of varying length goes through
// name or fitted.
void SlipWriter::text(const QString& text, int dx, int dy)
{
    common::PrintAt(text, common::Twips16(qint64(m_x) + dx), common::Twips16(qint64(m_y) + dy));
}

void SlipWriter::name(const QString& text, int dx, int dy, int rightEdge)
{
    fitted(text, dx, dy, rightEdge, common::FieldAlign::Left);
}

// `left` and `right` are both offsets from the origin, so their difference is the width available
// wherever the slip lies: the company name, from 6500 to 13500, gets 7000 twips.
void SlipWriter::fitted(const QString& text, int left, int dy, int right, common::FieldAlign align)
{
    common::PrintFitted(text, common::Twips16(qint64(m_x) + left), common::Twips16(qint64(m_y) + dy), right - left,
                        align);
}

// Finds the grid column from the approximate position `dx` and keeps the name at least kNameInset
// away from the rules on both sides.
void SlipWriter::cellName(const QString& text, int dx, int dy)
{
    const GridColumn column = gridColumnAt(dx);
    const int left = std::max(dx, column.left + kNameInset);
    name(text, left, dy, column.right - kNameInset);
}

GridColumn gridColumnAt(int x)
{
    // Eleven columns of 1166 twips from the label column's rule at 670; the last ends at 13500.
    constexpr int first = 670;
    constexpr int width = 1166;
    // Rounds to the nearest column start, because some names are placed just left of their rule:
    // 2990 gives (2320 + 583) / 1166 = 2, the column that starts at 3002, where plain division
    // would give 1. Positions outside the grid fall to the first or last column.
    const int k = std::clamp((x - first + width / 2) / width, 0, 10);
    return {first + width * k, k == 10 ? 13500 : first + width * (k + 1)};
}

// `width` counts characters, not twips; the callers pass the length they formatted the figure to.
void SlipWriter::figure(const QString& formatted, int dx, int dy, int width)
{
    common::PrintFigure(formatted, common::Twips16(qint64(m_x) + dx), common::Twips16(qint64(m_y) + dy), width);
}

// Nine characters are just enough for seven digits with their separators, as in 9,999,999.
void SlipWriter::amount(const QVariant& value, int dx, int dy)
{
    figure(common::FormatFixed(value, QStringLiteral("#,###"), 9, QStringLiteral(" ")), dx, dy, 9);
}

// Prints an amount in a smaller size, right-aligned in a field as wide as that of the normal
// amounts in the column, so that the last digits line up with them.
void SlipWriter::stackedAmount(const QVariant& value, int dx, int dy, int points)
{
    platform::PrintSurface& printer = platform::currentPrinter();
    // Both this size and the field width have to be taken before the font changes; measured in the
    // smaller size, the field would be too narrow and the figure would end too far left.
    const int size = printer.fontSize();
    // The column's amounts are nine half-width characters of the current size.
    const qint64 field = qRound64(printer.textWidth(QStringLiteral("000000000")));
    font(points);
    common::PrintFitted(common::FormatFixed(value, QStringLiteral("#,###"), 9, QStringLiteral(" ")),
                        common::Twips16(qint64(m_x) + dx), common::Twips16(qint64(m_y) + dy), field,
                        common::FieldAlign::Right);
    // Back to the caller's size, so the amounts that follow need no font call.
    font(size);
}

void SlipWriter::count(const QVariant& value, int dx, int dy)
{
    figure(common::FormatFixed(value, QStringLiteral("##"), 2, QStringLiteral(" ")), dx, dy, 2);
}

void SlipWriter::hours(const QVariant& value, const HoursCell& cell, int dy)
{
    // Works on hundredths so that the digits can be cut apart as text: 12.5 hours become 1250,
    // which prints as 12 left of the dotted rule and 50 right of it.
    const double hundredths = common::NullToNum(value) * 100;
    const QString formatted = common::FormatFixed(hundredths, QStringLiteral("#####"), 5, QStringLiteral(" "));
    // The last two characters are the decimals, whatever the figure's width; a blank among them
    // keeps its place, so 0.05 hours shows its 5 in the second decimal place.
    const QString decimals = formatted.right(2);
    const QString whole = formatted.left(formatted.size() - decimals.size()).trimmed();
    if (!whole.isEmpty())
        fitted(whole, cell.left + kHoursCellInset, dy, cell.dotted - kHoursRuleGap, common::FieldAlign::Right);
    // Printed untrimmed, since a leading blank holds the place of the first decimal.
    if (!decimals.trimmed().isEmpty())
        fitted(decimals, cell.dotted + kHoursRuleGap, dy, cell.right - kHoursCellInset, common::FieldAlign::Left);
}

void printSlipHeader(SlipWriter& w, const SlipHeader& h)
{
    w.font(18);
    w.text(h.title, 6000, 0);
    w.font(14);
    w.text(h.period, 1200, 600);
    w.font(12);
    // The code in its cell of the header, which ends at the rule at 8770, as the name in its own.
    w.name(h.code, 7810, 670, 8770 - kNameInset);
    // The name's cell runs from the last header rule, at 10170, to the edge of the box.
    w.name(h.name, 11000, 670, 13500 - kNameInset);
    captions(w, 10, {{"所 属", 3830, 700}, {"社員番号", 6300, 700}, {"氏 名", 9210, 700}});
}

void printPaymentCaptions(SlipWriter& w)
{
    captions(w, 10,
             {{"支", 366, 1286},
              {"基 本 給", 880, 1286},
              {"役員報酬", 2045, 1286},
              {"通勤手当", 3220, 1286},
              {"食事手当", 4370, 1286},
              {"住宅手当", 5550, 1286},
              {"家族手当", 6710, 1286},
              {"資格手当", 7870, 1286},
              {"付 加 給", 9030, 1286},
              {"時間外手当", 10070, 1286}});
    // Six full-width characters at 10 points take about 1200 twips, more than the 1166 of a
    // column; at 9 points they take about 1080.
    captions(w, 9, {{"休日出勤手当", 11210, 1286}, {"緊急呼出手当", 12370, 1286}});
    captions(w, 10, {{"給", 366, 1786}, {"欄", 366, 2286}});
}

// The first seven names have a column each. The last two share the eighth, 80 twips above and
// below the line of the others, and printSalaryFigures stacks their amounts in the same way.
void printAllowanceNames(SlipWriter& w, const std::array<QString, 9>& names)
{
    static constexpr std::array<int, 7> x{680, 1830, 2990, 4150, 5310, 6470, 7650};
    w.font(10);
    for (int n = 0; n < 7; ++n)
        w.cellName(names[n], x[n], 1996);
    w.cellName(names[7], 8820, 1916);
    w.cellName(names[8], 8820, 2076);
}

void printPaymentTotalCaptions(SlipWriter& w)
{
    captions(w, 10, {{"遅欠控除", 10170, 1996}, {"差額支給", 11370, 1996}, {"総支給額", 12540, 1996}});
}

void printDeductionCaptions(SlipWriter& w)
{
    captions(w, 10, {{"控", 366, 2758}, {"除", 366, 3258}, {"欄", 366, 3758}, {"健康保険料", 780, 2728}});
    // Seven characters need a smaller size still: about 1120 twips at 8 points, against 1260 at 9.
    captions(w, 8, {{"厚生年金保険料", 1865, 2748}});
    captions(w, 10, {{"雇用保険料", 3100, 2728}, {"所 得 税", 4370, 2728}, {"住 民 税", 5540, 2728}});
}

// The names fill the sixth to tenth columns, after the five fixed deductions, which is why their
// amounts are printed at kAmountX[n + 5].
void printDeductionNames(SlipWriter& w, const std::array<QString, 5>& names)
{
    static constexpr std::array<int, 5> x{6470, 7650, 8820, 9990, 11160};
    w.font(10);
    for (int n = 0; n < 5; ++n)
        w.cellName(names[n], x[n], 2728);
}

void printTotalCaptions(SlipWriter& w)
{
    captions(w, 10,
             {{"その他控除", 7740, 3450},
              {"控除合計", 9000, 3450},
              {"年末調整", 10170, 3450},
              {"差 引 支 給 額", 11600, 3450},
              {"勤", 369, 4293},
              {"怠", 369, 4793}});
}

void printAttendanceCaptions(SlipWriter& w, const QString& hoursCaption)
{
    captions(w, 8, {{"出勤", 730, 4253}});
    captions(w, 5, {{"有給休暇", 1114, 4283}});
    // With an empty caption the cell keeps just the word 時間 printed further down.
    if (!hoursCaption.isEmpty()) {
        w.font(8);
        w.text(hoursCaption, 1660, 4253);
    }
    captions(w, 9, {{"不 就 労", 2330, 4253}, {"時 間 外", 3620, 4253}});
    captions(w, 8, {{"休日出勤", 4675, 4253}, {"緊急呼出", 5460, 4253}, {"日数", 730, 4400}});
    captions(w, 5, {{"取得日数", 1114, 4430}});
    captions(w, 8, {{"時間", 1660, 4400}, {"日    数", 4675, 4400}, {"回    数", 5460, 4400}});
    captions(w, 5, {{"回数", 2210, 4493}, {"時　　　間", 2660, 4493}, {"合 計", 3490, 4493}, {"内 深 夜", 4050, 4493}});
}

void printCompanyLine(SlipWriter& w, const QString& company)
{
    // Below the grid and right of the attendance box: a long name stops at the frame's right edge.
    w.font(14);
    w.name(company, 6500, 4793, 13500);
}

// Adds all terms in one exact sum and converts to double once at the end. A total that cannot be
// formed is raised as an overflow error, so the caller gets no partial figure.
double slipSum(std::initializer_list<double> terms)
{
    const std::optional<common::ExactDecimal> total = common::ExactDecimal::sum(terms);
    if (!total)
        throw common::RuntimeError::overflow();
    return total->toDouble();
}

// Printed above 時間, the word tells whether the column shows hours worked, for hourly staff, or
// hours of absence, for the others.
QString hoursCaption(bool hourlyKind)
{
    return hourlyKind ? QStringLiteral("出勤") : QStringLiteral("欠勤");
}

// Prints the figures alone; the captions come from the functions above and have to match the
// column order used here. The parameter hoursCaption hides the function of the same name.
void printSalaryFigures(SlipWriter& w, const SalarySlipFigures& f, const QString& hoursCaption)
{
    w.font(11);
    // Without the basic pay its column stays blank and the other amounts keep their places.
    if (f.printBasicPay)
        w.amount(f.basicPay, kAmountX[0], kPaymentsY);
    // The order is that of the captions from officers' pay to call-out pay: entry 0 goes to the
    // second column and entry 9 to the eleventh. The pointers spare copying the values and are
    // used within this call.
    const std::array<const QVariant*, 10> payments{&f.officerPay, &f.commuting, &f.meal,        &f.housing,
                                                   &f.family,     &f.qualification, &f.extraPay, &f.overtimePay,
                                                   &f.holidayPay, &f.callOutPay};
    for (int i = 0; i < 10; ++i)
        w.amount(*payments[i], kAmountX[i + 1], kPaymentsY);

    for (int n = 0; n < 7; ++n)
        w.amount(f.allowances[n], kAmountX[n], kAllowancesY);
    w.stackedAmount(f.allowances[7], kAmountX[7], kStackedAmountY[0], kStackedAmountPoints);
    w.stackedAmount(f.allowances[8], kAmountX[7], kStackedAmountY[1], kStackedAmountPoints);
    w.amount(f.absenceDeduction, kAmountX[8], kAllowancesY);
    w.amount(f.grossPay, kAmountX[10], kAllowancesY);

    const std::array<const QVariant*, 5> insurance{&f.health, &f.pension, &f.employmentInsurance, &f.incomeTax,
                                                   &f.residentTax};
    for (int i = 0; i < 5; ++i)
        w.amount(*insurance[i], kAmountX[i], kDeductionsY);
    for (int n = 0; n < 5; ++n)
        w.amount(f.otherDeductions[n], kAmountX[n + 5], kDeductionsY);

    w.amount(f.printedDeductions, kAmountX[7], kTotalsY);
    w.amount(f.yearEndAmount, kAmountX[8], kTotalsY);
    w.amount(f.netPay, kAmountX[10], kTotalsY);

    w.count(f.workDays, 790, kAttendanceY);
    w.count(f.paidLeaveDays, 1230, kAttendanceY);
    // printAttendanceCaptions can print the same word 23 twips lower, so a slip should get it from
    // one of the two; an empty text skips it here.
    if (!hoursCaption.isEmpty()) {
        w.font(8);
        w.text(hoursCaption, 1660, 4230);
        w.font(11);
    }
    // The cells run from left to right: hours worked or absent, non-work hours, overtime and its
    // late-night part. A change in the order of kHoursCells would put figures under the wrong
    // captions.
    w.hours(f.hours, kHoursCells[0], kAttendanceY);
    w.count(f.nonWorkCount, 2195, kAttendanceY);
    w.hours(f.nonWorkHours, kHoursCells[1], kAttendanceY);
    w.hours(f.overtimeHours, kHoursCells[2], kAttendanceY);
    w.hours(f.lateNightHours, kHoursCells[3], kAttendanceY);
    w.count(f.holidayDays, 5130, kAttendanceY);
    w.count(f.callOuts, 5875, kAttendanceY);
}

} // namespace salary
