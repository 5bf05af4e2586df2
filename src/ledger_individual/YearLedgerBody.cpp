// An employee's body: the rows of the salary and bonus statements and the totals.
#include "YearLedgerPrint.h"

#include "common/Conversions.h"
#include "common/PrintHelpers.h"
#include "common/RuntimeError.h"
#include "platform/Printers.h"

#include <algorithm>
#include <cmath>

namespace ledger_individual {
namespace {

using ledger_monthly::LedgerRow;
using ledger_monthly::LedgerStatement;
using ledger_monthly::StatementAmounts;

const QString kAmount = QStringLiteral("#,###");
const QString kPad = QStringLiteral(" ");
const QString kBodyPlace = QStringLiteral("PrtKojinDaityo.print_data");

// The lines of a row, A4 offsets from the row reference.
constexpr int kUpper = -96;
constexpr int kLower = 80;
// A one-line figure stands on the reference itself. On A4 the January reference is 1416 below the
// origin, so the upper line falls at 1320 and the lower at 1496, both inside the cell from 1280 to
// 1680.
constexpr int kMiddle = 0;
constexpr int kNameLine = -72;
constexpr int kDaysLine = -80;
constexpr int kHoursLine = 108;
constexpr int kOvertimeLine = 88;

// The six totals columns, A4 and B4 x offsets, and their widths in characters.
constexpr std::array<int, 6> kTotalsA4 = {6256, 7576, 9640, 10460, 12940, 14355};
// Kept as its own table because not every place is exactly 5/4 of the A4 one: 10460 would give
// 13075, not 13080.
constexpr std::array<int, 6> kTotalsB4 = {7820, 9470, 12050, 13080, 16170, 17970};
constexpr int kTotalWidths[6] = {12, 12, 9, 12, 9, 12};

} // namespace

// Chooses size, width and offset by magnitude, so -100000 is treated like 100000: "99,999" needs
// six characters, "100,000" seven, and the wider field takes a smaller font. The offsets are
// already in the paper's own twips and must not be scaled again.
FigureField ruleField(double value, Paper paper)
{
    const bool large = std::fabs(value) >= 100000;
    if (paper == Paper::A4)
        return large ? FigureField{7, 7, -20} : FigureField{8, 6, -8};
    return large ? FigureField{9, 7, -45} : FigureField{10, 6, -10};
}

YearLedgerRun::YearLedgerRun(Paper paper, const QString& year, LedgerSource& source)
    : m_paper(paper)
    , m_year(year)
    , m_source(source)
{
}

// Must run before print_employees: the frame, captions and rows all measure from this origin.
// PageNo starts at 0 because print_headings adds one before printing, which makes the first page
// P.1.
void YearLedgerRun::start()
{
    OriginX = b4() ? 400 : 540;
    OriginY = b4() ? 1700 : 1500;
    PageNo = 0;
}

// Each employee starts with empty totals on a page of their own. A false result from print_data
// does not end the loop.
void YearLedgerRun::print_employees(const QStringList& codes)
{
    for (qsizetype i = 0; i < codes.size(); ++i) {
        LedgerTotals YearTotals;
        LedgerTotals KindTotals;
        print_frame();
        print_headings();
        print_data(codes.at(i), YearTotals, KindTotals);
        // The page is changed only between employees, so no empty page follows the last one.
        if (i + 1 < codes.size())
            platform::currentPrinter().newPage();
    }
}

// Errors thrown by printBody or printRow pass up to this call and cut the rest of the body short;
// whatever was drawn before them is already on the page.
bool YearLedgerRun::print_data(const QString& code, LedgerTotals& YearTotals, LedgerTotals& KindTotals)
{
    return ledger_monthly::runReported(kBodyPlace, [&] { printBody(code, YearTotals, KindTotals); });
}

void YearLedgerRun::printBody(const QString& code, LedgerTotals& YearTotals, LedgerTotals& KindTotals)
{
    const auto& xs = b4() ? kTotalsB4 : kTotalsA4;
    std::array<qint64, 6> totalsX{};
    for (size_t k = 0; k < 6; ++k)
        totalsX[k] = OriginX + xs[k];
    const auto open = [&](const QString& kind) {
        common::PrintFailure failure;
        std::unique_ptr<StatementCursor> rs = m_source.statements(code, kind, failure);
        // A null cursor means the read failed; throwing here keeps print_rows from ever
        // dereferencing one.
        if (!rs)
            throw common::RuntimeError(failure.number, failure.description);
        return rs;
    };

    print_title_data(code);
    // Set after print_title_data, which changes the font. print_total_line sets none itself: it
    // uses the size the last row left, or this one when there are no rows.
    common::SetPrinterFont(kLedgerFont, b4() ? 10 : 7);
    {
        // The inner block closes the salary cursor before the bonus statements are opened.
        std::unique_ptr<StatementCursor> rs = open(QStringLiteral("1"));
        print_rows(OriginX + d(800), OriginY + (b4() ? 1770 : 1416), *rs, YearTotals, KindTotals);
        print_total_line(totalsX, OriginY + (b4() ? 7700 : 6210), KindTotals);
    }
    // print_rows has already added the salary sums to YearTotals; left in KindTotals, they would
    // appear in the bonus line and count twice in the year line.
    KindTotals.clear();
    std::unique_ptr<StatementCursor> rs = open(QStringLiteral("2"));
    print_rows(OriginX + d(800), OriginY + (b4() ? 8470 : 6826), *rs, YearTotals, KindTotals);
    print_total_line(totalsX, OriginY + (b4() ? 10400 : 8370), KindTotals);
    print_total_line(totalsX, OriginY + (b4() ? 10880 : 8870), YearTotals);
}

// Starts a further page for bonuses that do not fit. The particulars come from the copy held in
// m_particulars without a new read, and the font is set last because the steps before it change
// it.
void YearLedgerRun::continuePage()
{
    platform::currentPrinter().newPage();
    print_frame();
    print_headings();
    printParticulars();
    common::SetPrinterFont(kLedgerFont, b4() ? 10 : 7);
}

// Prints one kind of statement from the cursor's position to its end. KindTotals must be empty on
// entry, since its whole content is added to YearTotals once at the end.
void YearLedgerRun::print_rows(qint64 x, qint64 y, StatementCursor& rs, LedgerTotals& YearTotals,
                               LedgerTotals& KindTotals)
{
    const qint64 pitch = d(400);
    int bonusIndex = 0;
    while (!rs.atEnd()) {
        const LedgerStatement& s = rs.current();
        qint64 r = 0;
        if (s.isSalary()) {
            // A salary row is placed by its month, not by its order, so months without a statement
            // stay blank: "04" gives 3 pitches, 1200 twips below the first row on A4. The last two
            // characters must be 01 to 12.
            r = y + (s.SIKYUBI.right(2).toInt() - 1) * pitch;
        } else {
            // Bonuses fill rows in reading order. Row 0 of a later page triggers the page change;
            // the first page is already open, so page 0 needs none.
            const BonusPlace place = bonusPlace(bonusIndex++);
            if (place.page > 0 && place.row == 0)
                continuePage();
            r = y + place.row * pitch;
        }
        printRow(s, x, r, KindTotals);
        rs.moveNext();
    }
    YearTotals.addTotals(KindTotals);
}

void YearLedgerRun::printRow(const LedgerStatement& s, qint64 x, qint64 r, LedgerTotals& KindTotals)
{
    const std::optional<LedgerRow> figures = ledger_monthly::computeLedgerRow(s.amounts);
    // Checked before anything is drawn, so an overflowing row prints no figure and adds nothing to
    // the totals.
    if (!figures)
        throw common::RuntimeError::overflow();
    const LedgerRow& f = *figures;
    const StatementAmounts& a = s.amounts;
    const int normal = b4() ? 10 : 8;
    const auto font = [](int points) { common::SetPrinterFont(kLedgerFont, qint16(points)); };
    // A figure of a fixed field: its column's cursor and offset (A4), line, pattern and width.
    const auto figure = [&](double value, int a4c, int a4offset, int a4line, const QString& pattern, int width) {
        common::PrintFigure(common::FormatFixed(value, pattern, width, kPad), x + d(a4c) + d(a4offset), r + d(a4line),
                            width);
    };
    const auto fixed = [&](double value, int a4c, int a4offset, int a4line, int width) {
        // The size is set for each figure because sized and name leave a different one behind.
        font(normal);
        figure(value, a4c, a4offset, a4line, kAmount, width);
    };
    // A figure of the size rule.
    const auto sized = [&](double value, int a4c, int a4line) {
        const FigureField field = ruleField(value, m_paper);
        font(field.fontSize);
        common::PrintFigure(common::FormatFixed(value, kAmount, field.width, kPad), x + d(a4c) + field.offset,
                            r + d(a4line), field.width);
    };
    // An allowance name, left in its column up to the column's rule; a longer name prints whole in
    // a smaller size, and one cut with "…" stops short of the rule.
    const auto name = [&](const QString& text, int a4c, int a4offset) {
        font(b4() ? 6 : 5);
        // The room ends exactly at the column's rule: for column 3600 the text starts at 800 +
        // 3600 = 4400 and has 520 - 40 = 480, reaching the rule at 4880. Subtracting the offset
        // keeps that end when the start moves.
        common::PrintFitted(text, x + d(a4c) + d(a4offset), r + d(kNameLine), d(520) - d(a4offset) - d(40),
                            common::FieldAlign::Left, common::kCutRoomBeforeRule);
    };

    if (s.isSalary()) {
        font(b4() ? 8 : 6);
        common::PrintFigure(common::FormatFixed(s.SYUKINNUM, QStringLiteral("##"), 2, kPad), x + d(-288),
                            r + d(kDaysLine), 2);
        font(b4() ? 6 : 5);
        common::PrintAt(s.showsAbsence() ? QStringLiteral("欠") : QStringLiteral("出"), x + (b4() ? -675 : -540),
                        r + d(kHoursLine));
        // Hours are held in single precision, as the attendance fields keep them.
        const float hours = static_cast<float>(s.showsAbsence() ? s.KEKINTIME : s.BATIME);
        // Zero hours leave only the form's own "ｈ" on this line.
        if (hours != 0.0f)
            common::PrintFigure(common::FormatFixed(hours, QStringLiteral("##.0#"), 6, kPad), x + d(-416),
                                r + d(kHoursLine), 6);
        font(normal);
    } else {
        font(normal);
        common::PrintAt(s.SIKYUBI.right(2) + QStringLiteral("月"), x + d(-448), r + d(kMiddle));
    }

    fixed(a.KIHONKYU, 0, 32, kUpper, 9);
    fixed(a.YHOSYU, 0, 32, kLower, 9);
    fixed(f.overtimePay, 800, 32, kUpper, 7);
    const auto& h = s.overtimeHours;
    // Tests the entries rather than their sum, so hours that cancel out, such as 2 and -2, still
    // print a figure.
    if (std::any_of(h.begin(), h.end(), [](double v) { return v != 0.0; })) {
        font(b4() ? 8 : 6);
        figure(ledger_monthly::exactSum({h[0], h[1], h[2], h[3], h[4], h[5]}), 800, 80, kOvertimeLine,
               QStringLiteral("#,###.0#"), 6);
    }
    sized(a.FOODTEATE, 1440, kUpper);
    sized(a.TUKINTEATE, 1440, kLower);
    sized(a.FAMITEATE, 1960, kUpper);
    sized(a.HOMETEATE, 1960, kLower);
    fixed(a.FUKAKYU, 2480, -8, kUpper, 7);
    fixed(a.SIKAKUTEATE, 2480, -8, kLower, 7);
    sized(a.KYUJITUTEATE, 3080, kUpper);
    sized(a.KINKYUTEATE, 3080, kLower);
    name(s.STEATENM[0], 3600, 0);
    sized(a.STEATE[0], 3600, kLower);
    name(s.STEATENM[1], 4120, 0);
    sized(a.STEATE[1], 4120, kLower);
    // The name of other allowance 3 captions the sum of 3 to 9.
    name(s.STEATENM[2], 4640, -8);
    sized(f.otherAllowances, 4640, kLower);
    sized(a.KEKINMONEY, 5160, kMiddle);
    fixed(f.A, 5680, 32, kMiddle, 9);
    sized(f.B, 6480, kMiddle);
    fixed(f.C, 7000, 32, kMiddle, 9);
    sized(a.HEALTH, 7800, kMiddle);
    sized(a.NENKIN, 8320, kMiddle);
    sized(a.KOYOHOKEN, 8840, kMiddle);
    sized(f.D, 9360, kMiddle);
    fixed(f.E, 9880, 32, kMiddle, 9);
    sized(a.TAX, 10680, kMiddle);
    sized(a.SIMIZEI, 11200, kMiddle);
    sized(f.otherDeductions, 11720, kMiddle);
    fixed(f.F, 12240, -8, kMiddle, 8);
    fixed(f.G, 12920, -8, kMiddle, 8);
    // Net pay stands 194 twips into its column on A4 and 270 on B4.
    font(normal);
    common::PrintFigure(common::FormatFixed(f.H, kAmount, 9, kPad), x + d(13600) + (b4() ? 270 : 194), r, 9);
    // Added last, once per printed row; the caller's total line depends on it.
    KindTotals.addRow(f);
}

// Takes places that already include the origin and are in the paper's twips. Column k shows
// values[k + 1], so the first column prints values[1] and element 0 is not printed.
void YearLedgerRun::print_total_line(const std::array<qint64, 6>& xs, qint64 y, const LedgerTotals& totals)
{
    for (size_t k = 0; k < 6; ++k)
        common::PrintFigure(common::FormatFixed(totals.values[k + 1], kAmount, kTotalWidths[k], kPad), xs[k], y,
                            kTotalWidths[k]);
}

} // namespace ledger_individual
