// The parts of an individual ledger page that do not depend on its rows: the ruled frame, the
// captions and the employee's particulars.
#include "YearLedgerPrint.h"

#include "common/PrintHelpers.h"
#include "common/RuntimeError.h"
#include "common/SharedState.h"
#include "platform/Printers.h"
#include "platform/TextCharacters.h"

namespace ledger_individual {
namespace {

using ledger_monthly::FormCaption;
using ledger_monthly::FormCircle;
using ledger_monthly::FormOrigin;
using ledger_monthly::FormPlace;
using ledger_monthly::printCaptions;
using ledger_monthly::printPlaced;
using ledger_monthly::printPlacedWithin;

const QString kTitlePlace = QStringLiteral("PrtKojinDaityo.print_title_data");

constexpr int kThick = 3;
constexpr int kThin = 1;

// The right end of the full-width strokes: a place on the page that the origin does not move.
constexpr qint64 kRightA4 = 15875;
constexpr qint64 kRightB4 = 19600;

// The column rules from the month strip rightwards, A4: x and kind.
enum class Rule { Edge, Group, Inner };
struct ColumnRule {
    int x;
    Rule kind;
};
const ColumnRule kColumnRules[25] = {
    {240, Rule::Edge},    {760, Rule::Inner},   {1560, Rule::Inner},  {2200, Rule::Inner},  {2720, Rule::Inner},
    {3240, Rule::Inner},  {3840, Rule::Inner},  {4360, Rule::Inner},  {4880, Rule::Inner},  {5400, Rule::Inner},
    {5920, Rule::Inner},  {6440, Rule::Inner},  {7240, Rule::Group},  {7760, Rule::Group},  {8560, Rule::Group},
    {9080, Rule::Inner},  {9600, Rule::Inner},  {10120, Rule::Inner}, {10640, Rule::Group}, {11440, Rule::Group},
    {11960, Rule::Inner}, {12480, Rule::Inner}, {13000, Rule::Inner}, {13680, Rule::Inner}, {14360, Rule::Group},
};

// The cell rules of the employee header band, A4.
const int kHeaderRules[17] = {640, 1600, 2240, 3200, 3680, 5360, 5680, 6320, 6640,
                              9200, 9680, 11360, 11680, 12000, 12320, 13520, 14000};

// The totals boxes, A4 left and right; 0 on the right for the right end R.
const int kTotalBoxes[6][2] = {{6180, 7240}, {7500, 8560}, {9600, 10380}, {10380, 11440}, {12740, 13680}, {14360, 0}};

// The circles around the letters, A4 and B4.
const FormCircle kCircles[] = {
    {7500, 904, 68, 9375, 1130, 85},    // 0: B
    {8160, 904, 68, 10200, 1130, 85},   // 1: C
    {11216, 904, 68, 14020, 1130, 85},  // 2: E
    {14864, 912, 68, 18580, 1140, 85},  // 3: H
    {7125, 912, 54, 8860, 1140, 65},    // 4: A of "給与総額 A"
    {10576, 904, 54, 13220, 1130, 65},  // 5: D of "社保計 D"
    {13550, 904, 64, 16920, 1130, 80},  // 6: F of "控除計 F"
    {14280, 912, 64, 17850, 1140, 80},  // 7: G of "年末調整 G"
    {7730, 1156, 64, 9675, 1445, 80},   // 8-10: A, B, C of the first formula
    {7964, 1156, 64, 9995, 1445, 80},
    {8200, 1156, 64, 10300, 1445, 80},
    {10656, 1156, 64, 13320, 1445, 80}, // 11-13: C, D, E of the second formula
    {10880, 1156, 64, 13635, 1445, 80},
    {11130, 1156, 64, 13965, 1445, 80},
    {13930, 1152, 68, 17420, 1440, 85}, // 14-18: E, F, B, G, H of the third formula
    {14160, 1152, 68, 17735, 1440, 85},
    {14410, 1152, 68, 18055, 1440, 85},
    {14640, 1152, 68, 18375, 1440, 85},
    {14880, 1152, 68, 18690, 1440, 85},
};

#define NO_CIRCLE {-1, -1, -1, -1, -1}
// The captions of the employee header band.
const FormCaption kHeaderCaptions[] = {
    {"健康保険", 120, 40, 5, 150, 50, 6, NO_CIRCLE},
    {"記号・番号", 80, 148, 5, 100, 185, 6, NO_CIRCLE},
    {"雇用保険番号", 1648, 80, 5, 2060, 100, 6, NO_CIRCLE},
    {"基礎年金番号", 40, 360, 5, 50, 450, 6, NO_CIRCLE},
    {"厚生年金基金", 1640, 320, 5, 2050, 400, 6, NO_CIRCLE},
    {"加入員番号", 1680, 428, 5, 2100, 535, 6, NO_CIRCLE},
    {"入  社", 3240, 80, 6, 4050, 100, 8, NO_CIRCLE},
    {"年月日", 3256, 296, 6, 4070, 370, 8, NO_CIRCLE},
    {"年", 4288, 224, 6, 5360, 280, 8, NO_CIRCLE},
    {"月", 4752, 224, 6, 5940, 280, 8, NO_CIRCLE},
    {"日", 5216, 224, 6, 6520, 280, 8, NO_CIRCLE},
    {"職", 5464, 112, 6, 6830, 130, 8, NO_CIRCLE},
    {"名", 5464, 336, 6, 6830, 420, 8, NO_CIRCLE},
    {"住", 6424, 112, 6, 8030, 140, 8, NO_CIRCLE},
    {"所", 6424, 336, 6, 8030, 420, 8, NO_CIRCLE},
    {"生  年", 9256, 56, 6, 11570, 70, 8, NO_CIRCLE},
    {"月  日", 9256, 224, 6, 11570, 280, 8, NO_CIRCLE},
    {"(年齢)", 9256, 392, 6, 11570, 490, 8, NO_CIRCLE},
    {"年", 10288, 120, 6, 12860, 150, 8, NO_CIRCLE},
    {"月", 10752, 120, 6, 13440, 150, 8, NO_CIRCLE},
    {"日", 11216, 120, 6, 14020, 150, 8, NO_CIRCLE},
    {"(　　　　歳)", 10520, 328, 6, 13150, 410, 8, NO_CIRCLE},
    {"性", 11464, 112, 6, 14330, 140, 8, NO_CIRCLE},
    {"別", 11464, 336, 6, 14330, 420, 8, NO_CIRCLE},
    {"氏", 12104, 112, 6, 15130, 140, 8, NO_CIRCLE},
    {"名", 12104, 336, 6, 15130, 420, 8, NO_CIRCLE},
    {"従業員", 13576, 80, 6, 16970, 100, 8, NO_CIRCLE},
    {"番  号", 13576, 296, 6, 16970, 370, 8, NO_CIRCLE},
    // The month strip's caption.
    {"月", 64, 720, 6, 80, 900, 8, NO_CIRCLE},
    {"別", 64, 1000, 6, 80, 1250, 8, NO_CIRCLE},
};

// The group and column captions and the formulas, in printing order.
const FormCaption kColumnCaptions[] = {
    {"給     与     の     内     訳", 2888, 616, 6, 3610, 770, 8, NO_CIRCLE},
    {"非課税額", 7272, 632, 6, 9090, 790, 7, NO_CIRCLE},
    {"B", 7468, 840, 6, 9335, 1050, 7, {0, -1, -1, -1, -1}},
    {"課税分給与額", 7824, 632, 6, 9780, 790, 7, NO_CIRCLE},
    {"C", 8128, 840, 6, 10160, 1050, 7, {1, -1, -1, -1, -1}},
    {"社会保険料控除額", 9104, 616, 6, 11380, 770, 8, NO_CIRCLE},
    {"差引控除後の", 10704, 632, 6, 13380, 790, 7, NO_CIRCLE},
    {"給与額", 10704, 840, 6, 13380, 1050, 7, NO_CIRCLE},
    {"E", 11184, 840, 6, 13980, 1050, 7, {2, -1, -1, -1, -1}},
    {"所得税・市町村民税および一般控除額", 11800, 616, 6, 14750, 770, 8, NO_CIRCLE},
    {"差引支給額", 14544, 616, 6, 18180, 770, 8, NO_CIRCLE},
    {"H", 14832, 856, 6, 18540, 1070, 8, {3, -1, -1, -1, -1}},
    {"出／欠", 320, 856, 6, 400, 1070, 8, NO_CIRCLE},
    // At 6 points the two lines' ink fills the heading's 240 twips and touches the rule below
    // on A4: the pair prints at 5 points on the places of the other two-line headings.
    {"基 本 給", 920, 824, 5, 1150, 1010, 7, NO_CIRCLE},
    {"役員報酬", 920, 928, 5, 1150, 1150, 7, NO_CIRCLE},
    {"時間外手当", 1568, 856, 6, 1960, 1070, 8, NO_CIRCLE},
    {"食事/通勤", 2240, 824, 5, 2800, 1030, 6, NO_CIRCLE},
    {"  手  当", 2224, 928, 5, 2780, 1160, 6, NO_CIRCLE},
    {"家族/住宅", 2760, 824, 5, 3450, 1030, 6, NO_CIRCLE},
    {"  手  当", 2744, 928, 5, 3430, 1160, 6, NO_CIRCLE},
    {"付加給/資格", 3272, 824, 5, 4090, 1030, 6, NO_CIRCLE},
    {"  手  当", 3288, 928, 5, 4110, 1160, 6, NO_CIRCLE},
    {"休日出勤/", 3880, 824, 5, 4850, 1030, 6, NO_CIRCLE},
    {"緊急呼出", 3888, 928, 5, 4860, 1160, 6, NO_CIRCLE},
    {"その他手当", 4384, 824, 5, 5480, 1030, 6, NO_CIRCLE},
    {"１", 4576, 928, 5, 5720, 1160, 6, NO_CIRCLE},
    {"その他手当", 4904, 824, 5, 6130, 1030, 6, NO_CIRCLE},
    {"２", 5096, 928, 5, 6370, 1160, 6, NO_CIRCLE},
    {"その他手当", 5424, 824, 5, 6780, 1030, 6, NO_CIRCLE},
    {"３～９", 5520, 928, 5, 6900, 1160, 6, NO_CIRCLE},
    {"遅欠控除", 5960, 856, 6, 7450, 1070, 7, NO_CIRCLE},
    {"給与総額 A", 6556, 856, 6, 8195, 1070, 7, {4, -1, -1, -1, -1}},
    {"健 保", 8660, 856, 6, 10860, 1070, 7, NO_CIRCLE},
    // Two lines 104 apart, as the other two-line headings of 5 points (B4 6) stand: at 6 points the
    // characters of the one would touch those of the other.
    {"厚保及び", 9120, 824, 5, 11400, 1030, 6, NO_CIRCLE},
    {"基金掛金", 9120, 928, 5, 11400, 1160, 6, NO_CIRCLE},
    {"雇 保", 9720, 856, 6, 12150, 1070, 7, NO_CIRCLE},
    {"社保計 D", 10140, 856, 6, 12690, 1070, 7, {5, -1, -1, -1, -1}},
    {"所得税", 11544, 856, 6, 14430, 1070, 7, NO_CIRCLE},
    {"市町村民税", 11976, 856, 5, 14970, 1070, 6, NO_CIRCLE},
    {"その他控除", 12496, 824, 5, 15620, 1030, 6, NO_CIRCLE},
    {"１～５", 12584, 928, 5, 15730, 1160, 6, NO_CIRCLE},
    {"控除計 F", 13110, 856, 6, 16390, 1070, 7, {6, -1, -1, -1, -1}},
    {"年末調整 G", 13720, 856, 6, 17180, 1070, 7, {7, -1, -1, -1, -1}},
    // The formulas.
    {" A - B = C ", 7640, 1096, 6, 9550, 1370, 8, {8, 9, 10, -1, -1}},
    {" C - D = E ", 10560, 1096, 6, 13200, 1370, 8, {11, 12, 13, -1, -1}},
    {" E - F + B + G = H ", 13840, 1096, 6, 17300, 1370, 8, {14, 15, 16, 17, 18}},
    // The bonus block's caption, one character a line in the month strip.
    {"賞", 48, 6976, 8, 60, 8720, 10, NO_CIRCLE},
    {"与", 48, 7376, 8, 60, 9220, 10, NO_CIRCLE},
    {"等", 48, 7776, 8, 60, 9720, 10, NO_CIRCLE},
};
#undef NO_CIRCLE

// The day count is printed between the day label's "出" and "日" of a month row: its field (two
// characters of 6 points, B4 8, from 512, B4 640) ends at 632 (B4 800). The label's cell closes at
// the rule 760 (B4 950).
constexpr ledger_monthly::FormX kDayFieldEnd = {632, 800};
constexpr ledger_monthly::FormX kDayLabelRule = {760, 950};

// The particulars' places.
const FormPlace kJoinYear = {3840, 208, 8, 4800, 260, 10};
const FormPlace kJoinMonth = {4520, 208, 8, 5650, 260, 10};
const FormPlace kJoinDay = {4976, 208, 8, 6220, 260, 10};
const FormPlace kAddress1 = {6680, 112, 6, 8350, 140, 8};
const FormPlace kAddress2 = {6680, 336, 6, 8350, 420, 8};
const FormPlace kSex = {11760, 208, 8, 14700, 260, 10};
const FormPlace kName = {12400, 208, 8, 15500, 260, 10};
const FormPlace kCode = {14400, 208, 10, 18000, 260, 12};
// The job title by kind 0 to 4.
const FormPlace kJobTitles[5] = {{5840, 208, 6, 7300, 260, 8},
                             {5816, 208, 6, 7270, 260, 8},
                             {5760, 208, 6, 7200, 260, 7},
                             {5816, 208, 6, 7270, 260, 8},
                             {5744, 208, 6, 7180, 260, 7}};
// The right edges of the cells the job title, address, sex and name stand in: a longer text is
// printed whole in a smaller size rather than run into the next cell.
constexpr int kJobTitleCellEnd = 6320;
constexpr int kAddressCellEnd = 9200;
constexpr int kSexCellEnd = 12000;
constexpr int kNameCellEnd = 13520;
// The date of joining's year, month and day each end before its caption ("年", "月", "日").
constexpr ledger_monthly::FormX kJoinYearCaption = {4288, 5360};
constexpr ledger_monthly::FormX kJoinMonthCaption = {4752, 5940};
constexpr ledger_monthly::FormX kJoinDayCaption = {5216, 6520};

} // namespace

qint64 YearLedgerRun::d(qint64 a4) const
{
    return ledger_monthly::onPaper(a4, m_paper);
}

void YearLedgerRun::print_frame()
{
    platform::PrintSurface& p = platform::currentPrinter();
    const auto X = [this](qint64 a4) { return double(common::Twips16(OriginX + d(a4))); };
    const auto Y = [this](qint64 a4) { return double(common::Twips16(OriginY + d(a4))); };
    const double R = b4() ? kRightB4 : kRightA4;
    const auto line = [&](double x1, double y1, double x2, double y2) { p.drawLine(x1, y1, x2, y2); };

    p.setDrawStyle(platform::DrawStyle::Solid);
    p.setDrawWidth(kThick);
    p.drawBox(X(0), Y(0), R, Y(6080));
    p.drawBox(X(0), Y(6640), R, Y(8240));
    line(X(0), Y(560), R, Y(560));
    // The three totals rows: on B4 400 high as on A4, and the year row 80 below the bonus row.
    const qint64 tops[3] = {b4() ? 7600 : 6080, b4() ? 10300 : 8240, b4() ? 10780 : 8720};
    for (const auto& box : kTotalBoxes) {
        for (qint64 t : tops) {
            const double top = common::Twips16(OriginY + t);
            const double bottom = common::Twips16(OriginY + t + 400);
            p.drawBox(X(box[0]), top, box[1] == 0 ? R : X(box[1]), bottom);
        }
    }
    p.setDrawWidth(kThin);
    line(X(240), Y(800), X(7240), Y(800));
    line(X(8560), Y(800), X(10640), Y(800));
    line(X(11440), Y(800), X(14360), Y(800));
    line(X(240), Y(1040), R, Y(1040));
    for (int i = 0; i < 12; ++i)
        line(X(0), Y(1280 + 400 * i), R, Y(1280 + 400 * i));
    for (int j = 1; j <= 3; ++j)
        line(X(240), Y(6640 + 400 * j), R, Y(6640 + 400 * j));
    for (int x : kHeaderRules)
        line(X(x), Y(0), X(x), Y(560));
    line(X(0), Y(280), X(3200), Y(280));
    for (const ColumnRule& rule : kColumnRules) {
        switch (rule.kind) {
        case Rule::Edge:
            line(X(rule.x), Y(560), X(rule.x), Y(6080));
            break;
        case Rule::Group:
            line(X(rule.x), Y(560), X(rule.x), Y(1040));
            line(X(rule.x), Y(1280), X(rule.x), Y(6080));
            break;
        case Rule::Inner:
            line(X(rule.x), Y(800), X(rule.x), Y(1040));
            line(X(rule.x), Y(1280), X(rule.x), Y(6080));
            break;
        }
        line(X(rule.x), Y(6640), X(rule.x), Y(8240));
    }
}

void YearLedgerRun::print_headings()
{
    const FormOrigin origin{OriginX, OriginY, m_paper};
    // The company name takes 60 characters: a longer one than the room left of the year prints
    // whole in a smaller size, half a character clear of the year.
    const FormPlace year = {5720, -240, 8, 6400, -300, 10};
    printPlacedWithin(common::shared().CompanyName, {80, -304, 12, 100, -380, 14}, origin, year.a4x - 120,
                      year.b4x - 140);
    PageNo = common::Twips16(qint64(PageNo) + 1);
    printPlaced(QStringLiteral("P.") + QString::number(PageNo), {14800, -364, 8, 18500, -480, 10}, origin);
    printPlaced(m_year, year, origin);
    printPlaced(QStringLiteral("年 分 "), {6152, -240, 8, 6940, -300, 10}, origin);
    printPlaced(QStringLiteral("源 泉 徴 収 簿"), {6672, -304, 12, 7590, -380, 14}, origin);
    printPlaced(QStringLiteral("兼"), {8410, -240, 8, 9700, -300, 10}, origin);
    printPlaced(QStringLiteral("賃 金 台 帳"), {8656, -304, 12, 10070, -380, 14}, origin);

    printCaptions(kHeaderCaptions, kCircles, origin);
    for (int k = 1; k <= 12; ++k) {
        const int a4t = 1280 + 400 * (k - 1);
        const int b4t = 1600 + 500 * (k - 1);
        // Every month number keeps the sign's blank; two-digit months stand further left.
        printPlaced(QStringLiteral(" ") + QString::number(k),
                    {k < 10 ? 16 : -32, a4t + 136, 8, k < 10 ? 20 : -40, b4t + 170, 10}, origin);
        // On A4 the day label's "日" at its place in the label would reach over the rule; it keeps
        // to its cell.
        ledger_monthly::printLabelAroundFigure(QStringLiteral("出　   日"), {241, a4t + 64, 6, 320, b4t + 80, 7},
                                               origin, kDayFieldEnd, kDayLabelRule);
        printPlaced(b4() ? QStringLiteral("　　　 ｈ") : QStringLiteral("　　   ｈ"),
                    {241, a4t + 232, 6, 340, b4t + 290, 7}, origin);
        printPlaced(QStringLiteral("ｈ"), {2096, a4t + 224, 6, 2620, b4t + 280, 7}, origin);
    }
    printCaptions(kColumnCaptions, kCircles, origin);
}

void YearLedgerRun::print_title_data(const QString& code)
{
    m_code = code;
    m_particulars.reset();
    common::PrintFailure failure;
    if (!m_source.particulars(code, m_particulars, failure)) {
        ledger_monthly::reportLedgerFailure(failure.number, failure.description, kTitlePlace);
        return;
    }
    printParticulars();
}

void YearLedgerRun::printParticulars()
{
    ledger_monthly::runReported(kTitlePlace, [this] {
        common::SetPrinterFont(kLedgerFont, b4() ? 10 : 8);
        if (!m_particulars)
            return;
        const EmployeeParticulars& e = *m_particulars;
        const FormOrigin origin{OriginX, OriginY, m_paper};
        // A text that would run past its cell's right edge prints whole in a smaller size.
        const auto fitted = [this](const FormPlace& place, const QString& t, int a4CellEnd) {
            common::SetPrinterFont(kLedgerFont, qint16(b4() ? place.b4pt : place.a4pt));
            const int x = b4() ? place.b4x : place.a4x;
            common::PrintFitted(t, OriginX + x, OriginY + (b4() ? place.b4y : place.a4y), d(a4CellEnd) - x - d(40),
                                common::FieldAlign::Left);
        };
        // A stored date of other characters than digits (wider ones) keeps clear of the captions.
        const auto datePart = [&origin](const FormPlace& place, const QString& t, ledger_monthly::FormX caption) {
            printPlacedWithin(t, place, origin, caption.a4, caption.b4);
        };
        // The parts count whole characters: a stored date holding a character beyond the basic
        // plane never prints half of it.
        datePart(kJoinYear, platform::firstCharacters(e.NYUSYABI, 4), kJoinYearCaption);
        datePart(kJoinMonth, platform::middleCharacters(e.NYUSYABI, 4, 2), kJoinMonthCaption);
        datePart(kJoinDay, platform::middleCharacters(e.NYUSYABI, 6, 2), kJoinDayCaption);
        const QString title = jobTitle(e.JGIKBN);
        // "アルバイト" at its A4 place would end past the cell's rule: it prints a little smaller.
        if (!title.isEmpty())
            printPlacedWithin(title, kJobTitles[int(e.JGIKBN.trimmed().toDouble())], origin, kJobTitleCellEnd,
                              kJobTitleCellEnd * 5 / 4);
        fitted(kAddress1, e.ADD1, kAddressCellEnd);
        fitted(kAddress2, e.ADD2, kAddressCellEnd);
        fitted(kSex, e.SEX, kSexCellEnd);
        fitted(kName, e.JGINAME, kNameCellEnd);
        // The code's cell ends at the frame's right edge, a place on the page the origin does not move.
        printPlacedWithin(m_code, kCode, origin, int(kRightA4 - OriginX) - 40, int(kRightB4 - OriginX) - 50);
    });
}

} // namespace ledger_individual
