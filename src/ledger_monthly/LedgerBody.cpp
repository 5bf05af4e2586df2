// The ledger body: the rows of the statements, the page and month flow.
#include "LedgerPrint.h"

#include "common/Conversions.h"
#include "common/PrintHelpers.h"
#include "common/RuntimeError.h"
#include "platform/Printers.h"

#include <algorithm>
#include <cmath>

namespace ledger_monthly {
namespace {

const QString kPad = QStringLiteral(" ");
const QString kBodyPlace = QStringLiteral("PrtGetuDaityo.print_data");
constexpr int kRowsPerPage = 15;
constexpr int kIncomeTaxX = 10792;
// The rule on the left of the income tax's column, and the gap a fitted figure keeps from it.
constexpr int kIncomeTaxRuleLeft = 10760;
constexpr int kRuleGap = 20;
// The right edge of the left column, where the names stand, and the width of an other allowance's
// column, whose name starts 32 twips right of the column's left rule.
constexpr int kNameColumnRight = 80;
constexpr int kAllowanceColumnWidth = 520;
constexpr int kAllowanceNameIndent = 32;

// How an amount item of a row is sized: a fixed field or the size rule.
enum class Sizing { Fixed, Rule, IncomeTax };

// An amount item: its A4 x and y offsets (y from the row's base line) and, for a fixed field, its
// width and A4 font size.
struct Item {
    int x;
    int y;
    Sizing sizing;
    int width = 0;
    int points = 0;
};

constexpr Item fixed(int x, int y, int width, int points)
{
    return {x, y, Sizing::Fixed, width, points};
}
constexpr Item rule(int x, int y)
{
    return {x, y, Sizing::Rule};
}

// The income tax in its field of width characters at x, kept between the rules of its column. On
// B4 the field starts left of the column's left rule (E's column), so a figure whose first
// character reaches past the rule would print over E's figure; such a figure, and one longer than
// its field, prints whole in a smaller size between the rules, flush right in the field. A figure
// whose characters all stand right of the rule prints as PrintAt prints it.
void printColumnFigure(const QString& figure, qint64 x, qint64 y, int width, qint64 ruleLeft, qint64 gap)
{
    platform::PrintSurface& printer = platform::currentPrinter();
    qsizetype lead = 0;
    while (lead < figure.size() && figure.at(lead) == u' ')
        ++lead;
    const double firstCharacter = x + printer.textWidth(figure.left(lead));
    if (figure.size() <= width && firstCharacter >= ruleLeft) {
        common::PrintAt(figure, x, y);
        return;
    }
    const qint64 left = std::max(x, ruleLeft + gap);
    // The field's right edge stands short of the column's right rule on both papers.
    const qint64 right = x + qRound64(printer.textWidth(QString(width, u'0')));
    common::PrintFitted(figure.mid(lead), left, y, right - left, common::FieldAlign::Right);
}

} // namespace

void printLedgerFigure(const QString& figure, qint64 x, qint64 y, int width)
{
    if (figure.size() <= width)
        common::PrintAt(figure, x, y);
    else
        common::PrintFigure(figure, x, y, width);
}

FigureField sizedField(double value, int a4x, Paper paper, bool incomeTax)
{
    const bool large = std::fabs(value) >= 100000;
    if (paper == Paper::A4)
        return large ? FigureField{7, 7, a4x - 12} : FigureField{8, 6, a4x};
    if (incomeTax)
        return large ? FigureField{9, 8, 13360} : FigureField{10, 7, 13380};
    const int x = a4x * 5 / 4;
    return large ? FigureField{9, 7, x - 35} : FigureField{10, 6, x};
}

int LedgerPrintRun::pt(int a4Points) const
{
    if (m_paper == Paper::A4)
        return a4Points;
    switch (a4Points) {
    case 8: return 10;
    case 7: return 9;
    case 6: return 8;
    case 5: return 6;
    default: return a4Points;
    }
}

void LedgerPrintRun::font(int a4Points) const
{
    common::SetPrinterFont(kLedgerFont, qint16(pt(a4Points)));
}

bool LedgerPrintRun::print_data(StatementCursor& rs, QString& sikyubi)
{
    return runReported(kBodyPlace, [&] { printBody(rs, sikyubi); });
}

void LedgerPrintRun::printBody(StatementCursor& rs, QString& sikyubi)
{
    font(8);
    int n = 1;
    LedgerTotals grpTot;
    LedgerTotals allTot;
    qint64 y = OriginY + d(1016);
    while (!rs.atEnd()) {
        const LedgerStatement& s = rs.current();
        const bool newMonth = s.SIKYUBI != sikyubi;
        if (newMonth || n > kRowsPerPage) {
            // A month's totals stand on the page that holds its last row.
            if (newMonth)
                print_total_line(0, grpTot, allTot);
            platform::currentPrinter().newPage();
            sikyubi = s.SIKYUBI;
            print_frame();
            print_headings(sikyubi);
            y = OriginY + d(1016);
            n = 1;
        }
        y += d(560);
        printRow(s, y, grpTot);
        rs.moveNext();
        ++n;
    }
    print_total_line(0, grpTot, allTot);
    print_total_line(-1, grpTot, allTot);
}

void LedgerPrintRun::printRow(const LedgerStatement& s, qint64 y, LedgerTotals& grpTot)
{
    const std::optional<LedgerRow> figures = computeLedgerRow(s.amounts);
    if (!figures)
        throw common::RuntimeError::overflow();
    const LedgerRow& r = *figures;
    const StatementAmounts& a = s.amounts;
    const auto at = [this](qint64 a4) { return OriginX + d(a4); };
    const auto figure = [&](double value, const QString& format, int width, qint64 a4x, qint64 a4y) {
        printLedgerFigure(common::FormatFixed(value, format, width, kPad), at(a4x), y + d(a4y), width);
    };

    font(6);
    if (s.isSalary()) {
        figure(s.SYUKINNUM, QStringLiteral("##"), 2, -688, -248);
        font(5);
        common::PrintAt(s.showsAbsence() ? QStringLiteral("欠") : QStringLiteral("出"), at(-440), y + d(-232));
        // Hours are held in single precision, as the attendance fields keep them.
        const float hours = static_cast<float>(s.showsAbsence() ? s.KEKINTIME : s.BATIME);
        if (hours != 0.0f)
            figure(hours, QStringLiteral("##.0#"), 6, -320, -232);
        font(6);
    }
    common::PrintAt(s.isSalary() ? QStringLiteral("給与") : QStringLiteral("賞与"), at(120), y + d(-240));
    font(8);
    // A name longer than the left column, up to its rule (the master takes 20 characters), prints
    // whole in a smaller size rather than over the basic pay's column; one cut with "…" stops short
    // of the rule.
    common::PrintFitted(s.JGINAME, at(-800), y, at(kNameColumnRight) - at(-800), common::FieldAlign::Left,
                        common::kCutRoomBeforeRule);

    const auto amount = [&](double value, const Item& item) {
        if (item.sizing == Sizing::Fixed) {
            font(item.points);
            printLedgerFigure(amountFigure(value, item.width), at(item.x), y + d(item.y), item.width);
            return;
        }
        const FigureField f = sizedField(value, item.x, m_paper, item.sizing == Sizing::IncomeTax);
        common::SetPrinterFont(kLedgerFont, qint16(f.fontSize));
        if (item.sizing == Sizing::IncomeTax) {
            printColumnFigure(amountFigure(value, f.width), OriginX + f.x, y + d(item.y), f.width,
                              at(kIncomeTaxRuleLeft), d(kRuleGap));
            return;
        }
        printLedgerFigure(amountFigure(value, f.width), OriginX + f.x, y + d(item.y), f.width);
    };
    // An allowance name, left in its column; one that would run past the column's rule prints
    // whole in a smaller size rather than over the next column's name, and one cut with "…" stops
    // short of the rule.
    const auto name = [&](const QString& text, int a4x) {
        font(5);
        const qint64 right = at(a4x - kAllowanceNameIndent + kAllowanceColumnWidth);
        common::PrintFitted(text, at(a4x), y + d(-192), right - at(a4x), common::FieldAlign::Left,
                            common::kCutRoomBeforeRule);
    };

    amount(a.KIHONKYU, fixed(144, -128, 9, 8));
    amount(a.YHOSYU, fixed(144, 32, 9, 8));
    amount(r.overtimePay, fixed(944, -208, 7, 8));
    const auto& h = s.overtimeHours;
    if (std::any_of(h.begin(), h.end(), [](double v) { return v != 0.0; })) {
        font(6);
        figure(exactSum({h[0], h[1], h[2], h[3], h[4], h[5]}), QStringLiteral("#,###.0#"), 6, 936, 16);
    }
    amount(a.FOODTEATE, rule(1552, -208));
    amount(a.TUKINTEATE, rule(1552, 0));
    amount(a.FAMITEATE, rule(2072, -208));
    amount(a.HOMETEATE, rule(2072, 0));
    amount(a.FUKAKYU, fixed(2592, -208, 7, 8));
    amount(a.SIKAKUTEATE, fixed(2592, 0, 7, 8));
    amount(a.KYUJITUTEATE, rule(3192, -208));
    amount(a.KINKYUTEATE, rule(3192, 0));
    name(s.STEATENM[0], 3712);
    amount(a.STEATE[0], rule(3712, 0));
    name(s.STEATENM[1], 4232);
    amount(a.STEATE[1], rule(4232, 0));
    // The name of other allowance 3 captions the sum of 3 to 9.
    name(s.STEATENM[2], 4752);
    amount(r.otherAllowances, rule(4752, 0));
    amount(a.KEKINMONEY, rule(5272, 0));
    amount(r.A, fixed(5824, 0, 9, 8));
    amount(r.B, rule(6592, 0));
    amount(r.C, fixed(7144, 0, 9, 8));
    amount(a.HEALTH, rule(7912, 0));
    amount(a.NENKIN, rule(8432, 0));
    amount(a.KOYOHOKEN, rule(8952, 0));
    amount(r.D, rule(9472, 0));
    amount(r.E, fixed(10024, 0, 9, 8));
    amount(a.TAX, {kIncomeTaxX, 0, Sizing::IncomeTax});
    amount(a.SIMIZEI, rule(11312, 0));
    amount(r.otherDeductions, rule(11832, 0));
    amount(r.F, fixed(12408, 0, 7, 8));
    amount(r.G, fixed(13096, 0, 7, 8));
    amount(r.H, fixed(13728, 0, 9, 8));
    grpTot.addRow(r);
}

} // namespace ledger_monthly
