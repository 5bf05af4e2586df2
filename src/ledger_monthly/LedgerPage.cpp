// The parts of a ledger page that do not depend on its rows: the ruled frame, the page header
// with the column headings, and the totals lines.
#include "LedgerPrint.h"

#include "common/Conversions.h"
#include "common/PrintHelpers.h"
#include "common/RuntimeError.h"
#include "common/SharedState.h"
#include "platform/Printers.h"

namespace ledger_monthly {
namespace {

constexpr int kThick = 3;
constexpr int kMedium = 2;
constexpr int kThin = 1;

// The right edge of the A4 frame and the left edge of its total box H; on B4 they stand at 18100
// and 16800 rather than at 1.25 times.
constexpr int kRightEdge = 14510;
constexpr int kBoxHLeft = 13470;

// An x of the A4 frame on the paper.
qint64 frameX(qint64 a4, Paper paper)
{
    if (paper == Paper::A4)
        return a4;
    if (a4 == kRightEdge)
        return 18100;
    if (a4 == kBoxHLeft)
        return 16800;
    return a4 * 5 / 4;
}

// The six total boxes (A, C, D, E, F, H), left and right, A4.
const int kTotalBoxes[6][2] = {{5520, 6560}, {6840, 7880}, {8920, 9800}, {9800, 10760}, {12040, 13000}, {13470, 14510}};

// The totals' text: x on A4 and on B4, and the field width in characters.
struct TotalPlace {
    int a4x;
    int b4x;
    int width;
};
const TotalPlace kTotalPlaces[6] = {{5728, 7160, 10}, {7048, 8810, 10}, {9048, 11310, 9},
                                    {10016, 12520, 9}, {12256, 15320, 9}, {13648, 17060, 10}};

// A column rule: its x on A4 and where its heading part starts (560 or 800; 0 for the first rule,
// one line from the top of the frame to its foot).
struct ColumnRule {
    int x;
    int headingTop;
};
const ColumnRule kColumnRules[24] = {
    {80, 0},      {880, 800},   {1520, 800},  {2040, 800},  {2560, 800},  {3160, 800},
    {3680, 800},  {4200, 800},  {4720, 800},  {5240, 800},  {5760, 800},  {6560, 560},
    {7080, 560},  {7880, 560},  {8400, 800},  {8920, 800},  {9440, 800},  {9960, 560},
    {10760, 560}, {11280, 800}, {11800, 800}, {12320, 800}, {13000, 800}, {13680, 560},
};

// The circles around the letters, A4 and B4.
const FormCircle kCircles[] = {
    {6456, 912, 52, 8020, 1140, 65},    // 0: A of "給与総額 A"
    {6820, 896, 68, 8525, 1120, 85},    // 1: B
    {7480, 904, 68, 9350, 1130, 85},    // 2: C
    {9890, 912, 52, 12350, 1140, 65},   // 3: D of "社保計 D"
    {10528, 904, 68, 13160, 1130, 85},  // 4: E
    {12860, 912, 64, 16050, 1140, 80},  // 5: F of "控除計 F"
    {13590, 912, 64, 16950, 1140, 80},  // 6: G of "年末調整 G"
    {14072, 912, 68, 17590, 1140, 85},  // 7: H
    {7210, 1156, 64, 9025, 1445, 80},   // 8-10: A, B, C of the first formula
    {7456, 1156, 64, 9345, 1445, 80},
    {7690, 1156, 64, 9650, 1445, 80},
    {10090, 1156, 64, 12620, 1445, 80}, // 11-13: C, D, E of the second formula
    {10328, 1156, 64, 12935, 1445, 80},
    {10570, 1156, 64, 13265, 1445, 80},
    {13214, 1152, 68, 16525, 1440, 85}, // 14-18: E, F, B, G, H of the third formula
    {13450, 1152, 68, 16840, 1440, 85},
    {13694, 1152, 68, 17155, 1440, 85},
    {13930, 1152, 68, 17470, 1440, 85},
    {14165, 1152, 68, 17785, 1440, 85},
};

#define NO_CIRCLE {-1, -1, -1, -1, -1}
// The captions of the header, A4 and B4 corner and size each; the left column's attendance and
// name first, then the day and hour labels of the slots, then the rest.
const FormCaption kLeftCaptions[] = {
    {"出勤日数", -840, 616, 5, -1050, 770, 6, NO_CIRCLE},
    {"　勤時間数", -424, 616, 5, -530, 770, 6, NO_CIRCLE},
    {"出", -424, 584, 5, -530, 730, 6, NO_CIRCLE},
    {"欠", -424, 688, 5, -530, 860, 6, NO_CIRCLE},
    {"氏     名", -760, 960, 8, -950, 1200, 10, NO_CIRCLE},
};
const FormCaption kCaptions[] = {
    // B, C, E and H with the group captions.
    {"非課税額", 6592, 632, 6, 8240, 790, 7, NO_CIRCLE},
    {"B", 6788, 840, 6, 8485, 1050, 7, {1, -1, -1, -1, -1}},
    {"課税分給与額", 7136, 632, 6, 8920, 790, 7, NO_CIRCLE},
    {"C", 7448, 840, 6, 9310, 1050, 7, {2, -1, -1, -1, -1}},
    {"差引控除後の", 10024, 632, 6, 12530, 790, 7, NO_CIRCLE},
    {"給与額", 10024, 840, 6, 12530, 1050, 7, NO_CIRCLE},
    {"E", 10496, 840, 6, 13120, 1050, 7, {4, -1, -1, -1, -1}},
    {"差引支給額", 13744, 616, 6, 17180, 770, 8, NO_CIRCLE},
    {"H", 14040, 856, 6, 17550, 1070, 8, {7, -1, -1, -1, -1}},
    {"給     与     の     内     訳", 2420, 616, 6, 2900, 770, 8, NO_CIRCLE},
    {"社会保険料控除額", 8400, 616, 6, 10500, 770, 8, NO_CIRCLE},
    {"所得税・市町村民税および一般控除額", 11220, 616, 6, 13900, 770, 8, NO_CIRCLE},
    // The pay breakdown.
    // At 6 points the two lines' ink fills the heading's 240 twips and touches the rule below
    // on A4: the pair prints at 5 points on the places of the other two-line headings.
    {"基 本 給", 240, 824, 5, 300, 1010, 7, NO_CIRCLE},
    {"役員報酬", 240, 928, 5, 300, 1150, 7, NO_CIRCLE},
    {"時間外手当", 928, 856, 6, 1160, 1070, 7, NO_CIRCLE},
    {"食事/通勤", 1568, 824, 5, 1960, 1030, 6, NO_CIRCLE},
    {"手  当", 1632, 928, 5, 2040, 1160, 6, NO_CIRCLE},
    {"家族/住宅", 2088, 824, 5, 2610, 1030, 6, NO_CIRCLE},
    {"手  当", 2152, 928, 5, 2690, 1160, 6, NO_CIRCLE},
    {"付加給/資格", 2600, 824, 5, 3250, 1030, 6, NO_CIRCLE},
    {"手  当", 2672, 928, 5, 3340, 1160, 6, NO_CIRCLE},
    {"休日出勤/", 3208, 824, 5, 4010, 1030, 6, NO_CIRCLE},
    {"緊急呼出", 3232, 928, 5, 4040, 1160, 6, NO_CIRCLE},
    {"その他手当", 3704, 824, 5, 4630, 1030, 6, NO_CIRCLE},
    {"１", 3888, 928, 5, 4860, 1160, 6, NO_CIRCLE},
    {"その他手当", 4224, 824, 5, 5280, 1030, 6, NO_CIRCLE},
    {"２", 4408, 928, 5, 5510, 1160, 6, NO_CIRCLE},
    {"その他手当", 4744, 824, 5, 5930, 1030, 6, NO_CIRCLE},
    {"３～９", 4832, 928, 5, 6040, 1160, 6, NO_CIRCLE},
    {"遅欠控除", 5270, 856, 6, 6600, 1070, 7, NO_CIRCLE},
    {"給与総額 A", 5894, 856, 6, 7355, 1070, 7, {0, -1, -1, -1, -1}},
    // Social insurance.
    {"健 保", 8008, 856, 6, 10010, 1070, 7, NO_CIRCLE},
    // Two lines 104 apart, as the other two-line headings of 5 points (B4 6) stand: at 6 points the
    // characters of the one would touch those of the other.
    {"厚保及び", 8440, 824, 5, 10550, 1030, 6, NO_CIRCLE},
    {"基金掛金", 8440, 928, 5, 10550, 1160, 6, NO_CIRCLE},
    {"雇 保", 9048, 856, 6, 11310, 1070, 7, NO_CIRCLE},
    {"社保計 D", 9448, 856, 6, 11840, 1070, 7, {3, -1, -1, -1, -1}},
    // Tax and deductions.
    {"所得税", 10856, 856, 6, 13570, 1070, 7, NO_CIRCLE},
    {"市町村民税", 11304, 856, 5, 14130, 1070, 6, NO_CIRCLE},
    {"その他控除", 11824, 824, 5, 14780, 1030, 6, NO_CIRCLE},
    {"１～５", 11928, 928, 5, 14910, 1160, 6, NO_CIRCLE},
    {"控除計 F", 12424, 856, 6, 15530, 1070, 7, {5, -1, -1, -1, -1}},
    {"年末調整 G", 13032, 856, 6, 16290, 1070, 7, {6, -1, -1, -1, -1}},
    // The formulas.
    {" A - B = C ", 7120, 1096, 6, 8900, 1370, 8, {8, 9, 10, -1, -1}},
    {" C - D = E ", 10000, 1096, 6, 12500, 1370, 8, {11, 12, 13, -1, -1}},
    {" E - F + B + G = H ", 13120, 1096, 6, 16400, 1370, 8, {14, 15, 16, 17, 18}},
};
#undef NO_CIRCLE

// The labels of a row slot at slot 0; the slots follow 560 (B4 700) below each other.
struct SlotLabel {
    const char* text;
    FormPlace place;
};
const SlotLabel kDaySlot = {"出　 日", {-840, 1336, 6, -1050, 1670, 7}};
// The day count is printed between the day label's "出" and "日": its field (two characters of the
// row's 6-point, B4 8-point, size from -688, B4 -860) ends at -568 (B4 -700). The label's cell
// closes at the rule -440 (B4 -550).
constexpr FormX kDayFieldEnd = {-568, -700};
constexpr FormX kDayLabelRule = {-440, -550};
const SlotLabel kHourSlot = {"　　　 ｈ", {-446, 1336, 6, -520, 1670, 7}};
const SlotLabel kOvertimeSlot = {"ｈ", {1400, 1608, 6, 1750, 2010, 7}};

} // namespace

LedgerPrintRun::LedgerPrintRun(Paper paper)
    : m_paper(paper)
{
}

void LedgerPrintRun::start()
{
    OriginX = m_paper == Paper::B4 ? 1500 : 1400;
    OriginY = 500;
    PageNo = 0;
}

qint64 LedgerPrintRun::d(qint64 a4) const
{
    return onPaper(a4, m_paper);
}

void LedgerPrintRun::print_frame()
{
    platform::PrintSurface& p = platform::currentPrinter();
    const auto x = [this](qint64 a4) { return double(common::Twips16(OriginX + frameX(a4, m_paper))); };
    const auto y = [this](qint64 a4) { return double(common::Twips16(OriginY + d(a4))); };
    const auto line = [&](qint64 x1, qint64 y1, qint64 x2, qint64 y2) { p.drawLine(x(x1), y(y1), x(x2), y(y2)); };
    p.setDrawStyle(platform::DrawStyle::Solid);
    p.setDrawWidth(kThick);
    p.drawBox(x(-880), y(560), x(kRightEdge), y(9680));
    for (const auto& box : kTotalBoxes)
        p.drawBox(x(box[0]), y(9680), x(box[1]), y(10000));
    p.setDrawWidth(kThin);
    line(-880, 800, 6560, 800);
    line(7880, 800, 9960, 800);
    line(10760, 800, 13680, 800);
    line(80, 1040, kRightEdge, 1040);
    p.setDrawWidth(kMedium);
    line(-880, 1280, kRightEdge, 1280);
    p.setDrawWidth(kThin);
    for (int i = 1; i <= 14; ++i)
        line(-880, 1280 + 560 * i, kRightEdge, 1280 + 560 * i);
    for (int k = 0; k <= 14; ++k)
        line(-880, 1520 + 560 * k, 80, 1520 + 560 * k);
    line(-440, 560, -440, 800);
    for (int k = 0; k <= 14; ++k)
        line(-440, 1280 + 560 * k, -440, 1520 + 560 * k);
    for (const ColumnRule& rule : kColumnRules) {
        if (rule.headingTop == 0) {
            line(rule.x, 560, rule.x, 9680);
            continue;
        }
        // The third rule's heading part stands 8 twips right of its body part.
        const int headingX = rule.x == 1520 ? 1528 : rule.x;
        line(headingX, rule.headingTop, headingX, 1040);
        line(rule.x, 1280, rule.x, 9680);
    }
}

void LedgerPrintRun::print_headings(const QString& sikyubi)
{
    const FormOrigin origin{OriginX, OriginY, m_paper};
    // The company name takes 60 characters: a longer one than the room left of the year prints
    // whole in a smaller size, half a character clear of the year.
    const FormPlace year = {5780, 240, 12, 7350, 300, 14};
    printPlacedWithin(common::shared().CompanyName, {-740, 240, 12, -1050, 300, 14}, origin, year.a4x - 120,
                      year.b4x - 140);
    printPlaced(sikyubi.left(4) + QStringLiteral("年"), year, origin);
    printPlaced(sikyubi.mid(4, 2), {6556, 240, 12, 8320, 300, 14}, origin);
    printPlaced(QStringLiteral("月 分 給 料 台 帳"), {6852, 240, 12, 8690, 300, 14}, origin);
    PageNo = common::Twips16(qint64(PageNo) + 1);
    printPlaced(QStringLiteral("P.") + QString::number(PageNo), {14000, 160, 8, 17500, 200, 10}, origin);

    const auto slot = [](const SlotLabel& l, int i) {
        FormPlace place = l.place;
        place.a4y += 560 * i;
        place.b4y += 700 * i;
        return place;
    };
    const auto slots = [&](const SlotLabel& l) {
        for (int i = 0; i < 15; ++i)
            printPlaced(QString::fromUtf8(l.text), slot(l, i), origin);
    };
    printCaptions(kLeftCaptions, kCircles, origin);
    // On A4 the day label's "日" at its place in the label would reach over the rule; it keeps to
    // its cell.
    for (int i = 0; i < 15; ++i)
        printLabelAroundFigure(QString::fromUtf8(kDaySlot.text), slot(kDaySlot, i), origin, kDayFieldEnd,
                               kDayLabelRule);
    slots(kHourSlot);
    printCaptions(kCaptions, kCircles, origin);
    slots(kOvertimeSlot);
}

void LedgerPrintRun::print_total_line(int kind, LedgerTotals& grpTot, LedgerTotals& allTot)
{
    const bool b4 = m_paper == Paper::B4;
    const auto printTotals = [&](const LedgerTotals& totals, qint64 a4y) {
        for (int i = 0; i < 6; ++i) {
            const TotalPlace& place = kTotalPlaces[i];
            const QString figure = amountFigure(double(totals.values[size_t(i + 1)]), place.width);
            printLedgerFigure(figure, OriginX + (b4 ? place.b4x : place.a4x), OriginY + d(a4y), place.width);
        }
    };
    if (kind == 0) {
        printTotals(grpTot, 9760);
        allTot.addTotals(grpTot);
        grpTot.clear();
        return;
    }
    platform::PrintSurface& p = platform::currentPrinter();
    p.setDrawWidth(kThick);
    for (const auto& box : kTotalBoxes)
        p.drawBox(common::Twips16(OriginX + frameX(box[0], m_paper)), common::Twips16(OriginY + d(10000)),
                  common::Twips16(OriginX + frameX(box[1], m_paper)), common::Twips16(OriginY + d(10320)));
    printTotals(allTot, 10080);
}

} // namespace ledger_monthly
