/*
 * Draws the empty plain-paper slip as fixed rules and captions, with positions in twips from an
 * Origin. PrintByPlainPaper picks the copy and calls its title and line methods: copies 1 and 2
 * share one pair, while copies 3 and 4 share frame34 and titles34, whose numbers flag leaves the
 * number strips open or strikes them. Both routes pass through the two kyoutu methods for the
 * middle of the form. The font is state shared by all the captions: a text prints in the font last
 * set, so several helpers leave one behind that the next texts use, and reordering calls can
 * change sizes. The rules must also agree with the places and pitches at which GensenValues prints
 * on plain paper.
 */
#include "GensenForm.h"

#include "FormDrawing.h"

namespace withholding_slip {

using namespace form_drawing;

namespace {

// ---- Rulings shared by the copies ----

// Rulings of one person row (690 twips from top t, column offset c): a to g as the copies name
// them. A struck row has no number cells: the line at 1015 stops at the number strip, which a
// diagonal crosses instead.
enum class Strip { Cells, CellsFirst, Struck, StruckSpouse };

// Cells and CellsFirst rule the same lines, as do Struck and StruckSpouse; the value decides just
// whether the strip is drawn before or after the row's other rules. The dependant flag adds the
// row's bottom rule. For the spouse the callers draw that edge themselves, as the full-width line
// at 6750.
void personRow(const Origin& o, int t, int c, bool dependant, Strip strip)
{
    const bool struck = strip == Strip::Struck || strip == Strip::StruckSpouse;
    // Runs from the bottom left to the top right of the number strip, which takes the lowest 230
    // twips of the row.
    const auto diagonal = [&] { o.line(c + 455, t + 690, c + 3295, t + 460); };
    const auto cells = [&] {
        // Eleven inner rules make twelve cells, since 1015 + 12 * 190 = 3295, the row's right
        // edge. Every fourth rule is solid, so the digits read in groups of four. GensenValues
        // places the number on the same pitch of 190, so the two have to change together.
        for (int k = 1; k <= 11; ++k)
            o.line(c + 1015 + 190 * k, t + 460, c + 1015 + 190 * k, t + 690, 1,
                   k % 4 == 0 ? Style::Solid : Style::Dot);
    };
    if (strip == Strip::Struck)
        diagonal();
    if (strip == Strip::CellsFirst)
        cells();
    o.line(c + 455, t, c + 455, t + 690);                      // a
    // For a struck row at top 6750 this rule ends at 7210 instead of 7440, leaving the strip whole
    // for the diagonal.
    o.line(c + 1015, t, c + 1015, struck ? t + 460 : t + 690);
    o.line(c + 455, t + 230, c + 2725, t + 230, 1, Style::Dot); // b
    // This rule and the next enclose the narrow cell of the 区 and 分 captions, which ends above the
    // number strip.
    o.line(c + 2725, t, c + 2725, t + 460);                     // c
    o.line(c + 2880, t, c + 2880, t + 460);
    o.line(c + 455, t + 460, c + 3295, t + 460);                // d
    if (strip == Strip::Cells)
        cells();                                                // e
    if (strip == Strip::StruckSpouse)
        diagonal();
    // Starts at 295 rather than 455 so that it also closes the small cell holding the row's
    // number.
    if (dependant)
        o.line(c + 295, t + 690, c + 3295, t + 690);            // f
    // With c = 3295 this falls at 6590, where the column for the fifth and later dependants
    // begins.
    o.line(c + 3295, t, c + 3295, t + 690);                     // g
}

// Rows count from 1 in both columns, so callers map dependants 5 to 8 back to 1 to 4. Row 1 starts
// at 6750 and row 4 at 8820; row 4 ends at 9510, exactly where the status row begins.
int rowTop(int r)
{
    return 6750 + 690 * (r - 1);
}

// The recipient's twelve number cells: bold frame, bold after the fourth and eighth.
void recipientNumberCells(const Origin& o)
{
    // Twelve cells of 210 fill the box exactly: 5140 + 12 * 210 = 7660. The recipient's number is
    // printed on the same pitch in GensenValues.
    o.box(5140, 520, 7660, 750, 10);
    for (int i = 0; i <= 11; ++i)
        o.line(5140 + 210 * i, 520, 5140 + 210 * i, 750, i == 4 || i == 8 ? 10 : 1);
}

// The spouse's two amount boxes and the lines between the spouse's amounts.
void spouseAmounts(const Origin& o, int width)
{
    // The width applies to the two boxed amounts alone: copies 1 and 2 pass 10 for a bold frame,
    // copies 3 and 4 pass 1.
    o.box(4023, 6060, 4751, 6750, width);
    o.line(5478, 6060, 5478, 6750);
    o.line(6205, 6060, 6205, 6750);
    // Covers the lower half only, because the box drawn last supplies this edge in the upper half.
    o.line(6933, 6405, 6933, 6750);
    o.line(4751, 6405, 7660, 6405);
    o.box(6933, 6060, 7660, 6405, width);
}

// Rules thirteen cells, the first lying between the rule at 1150, which payerBlock draws, and the
// one at 1370.
void payerNumberCells(const Origin& o)
{
    // Solid rules fall at 1370, 2250, 3130 and 4010, so the strip reads as one digit followed by
    // three groups of four.
    for (int k = 0; k <= 12; ++k)
        o.line(1370 + 220 * k, 10420, 1370 + 220 * k, 10700, 1, k % 4 == 0 ? Style::Solid : Style::Dot);
}

// Without numbers the rule at 1150 starts below the number strip, so the strip stays one undivided
// band for the diagonal to cross.
void payerBlock(const Origin& o, bool numbers)
{
    o.line(295, 10420, 295, 11500);
    if (numbers) {
        o.line(1150, 10420, 1150, 11500);
    } else {
        o.line(1150, 10700, 1150, 11500);
        o.line(295, 10700, 7660, 10420);
    }
    o.line(295, 10700, 7660, 10700);
    o.line(295, 11260, 7660, 11260);
    if (numbers)
        payerNumberCells(o);
}

// The recipient block of copies 3 and 4 (copy 4 strikes the number row).
void recipientBlock34(const Origin& o, bool numbers)
{
    // Differs from the recipient block of copies 1 and 2 in having no 区分 row above the address:
    // both left-hand rules run the full height from 290.
    o.line(455, 290, 455, 1700);
    o.line(730, 290, 730, 1700);
    o.line(4180, 520, 7660, 520);
    o.line(4180, 750, 7660, 750);
    if (numbers)
        recipientNumberCells(o);
    else
        o.line(4180, 750, 7660, 520);
    o.line(4180, 980, 7660, 980);
    o.line(4180, 290, 4180, 1700);
    o.line(4460, 980, 4460, 1700);
    o.box(4460, 980, 7660, 1210, 10);
}

// The frame starts at 290 because these copies have no reference strip above the recipient block;
// that of copies 1 and 2 reaches up to -50.
void frame34(const Origin& o, bool numbers)
{
    o.box(10, 290, 7660, 11500);
    o.box(10, 290, 7660, 1700);
    recipientBlock34(o, numbers);
    // Passes the raw origin on, as the shared method builds its own Origin from it; an offset
    // added here would shift the middle against the rest.
    GensenForm::print_Gensenline_kyoutu(o.x, o.y);
    o.line(10, 6750, 7660, 6750);
    personRow(o, 6060, 0, false, numbers ? Strip::Cells : Strip::StruckSpouse);
    spouseAmounts(o, 1);
    for (int r = 1; r <= 4; ++r)
        personRow(o, rowTop(r), 0, true, numbers ? Strip::CellsFirst : Strip::Struck);
    // The right-hand rows are struck on copy 3 as well as copy 4: GensenValues prints the numbers
    // of dependants under 16 on plain copies 1 and 2 only.
    for (int r = 1; r <= 4; ++r)
        personRow(o, rowTop(r), 3295, true, Strip::Struck);
    o.line(295, 6750, 295, 9510);
    o.line(3590, 6750, 3590, 9510);
    // On copy 3 the part of the column above 8590 stays open for the text of element 62, and the
    // part below is struck, since element 75 stops at copy 2. Copy 4 prints neither, so one
    // diagonal crosses the whole column from 6750 to 9510.
    if (numbers) {
        o.line(6590, 8590, 7660, 8590);
        o.line(6590, 9510, 7660, 8590);
    } else {
        o.line(6590, 9510, 7660, 6750);
    }
    o.line(6590, 9510, 7660, 9510);
    payerBlock(o, numbers);
}

// ---- Captions shared by the copies ----

const QString kSpaceName = QStringLiteral("  氏名");

// Leaves Mincho 6 set; both title routines print their address captions next without choosing a
// font.
void recipientCaptions(const Origin& o)
{
    o.font(Face::Mincho, 6);
    o.text(QStringLiteral("支  払"), 55, 620);
    o.text(QStringLiteral("を受け"), 55, 900);
    o.text(QStringLiteral("る  者"), 55, 1200);
}

// Leaves Mincho 4 set. The (個人番号) caption is dropped where the strip beneath it is struck.
void nameCaptions(const Origin& o, bool numbers)
{
    o.font(Face::Mincho, 6);
    o.text(QStringLiteral("氏"), 4270, 1100);
    o.text(QStringLiteral("名"), 4270, 1440);
    o.font(Face::Mincho, 4);
    o.text(QStringLiteral("(受給者番号)"), 4200, 320);
    if (numbers)
        o.text(QStringLiteral("(個人番号)"), 4200, 550);
    o.text(QStringLiteral("(役職名)"), 4200, 780);
    o.text(QStringLiteral("(フリガナ)"), 4490, 1030);
}

void spouseCaptions(const Origin& o, bool numbers)
{
    o.font(Face::Mincho, 5);
    o.text(QStringLiteral("控除対象"), 40, 6280);
    o.text(QStringLiteral(" 配偶者"), 40, 6400);
    o.text(QStringLiteral("配偶者の"), 3450, 6280);
    o.text(QStringLiteral("合計所得"), 3450, 6400);
    o.text(QStringLiteral("国民年金保険"), 4820, 6130);
    o.text(QStringLiteral(" 料等の金額"), 4820, 6250);
    o.text(QStringLiteral("基礎控除の額"), 4820, 6520);
    o.text(QStringLiteral(" 旧長期損害"), 6270, 6130);
    o.text(QStringLiteral("保険料の金額"), 6270, 6250);
    o.text(QStringLiteral("所得金額"), 6360, 6460);
    o.text(QStringLiteral("調整控除額"), 6310, 6580);
    o.font(Face::Mincho, 4);
    // One mark for each of the five amounts, near the right end of its cell: three in the upper
    // half at 6085 and two in the lower half at 6415.
    const QString yen = QStringLiteral("円");
    o.text(yen, 4650, 6085);
    o.text(yen, 6110, 6085);
    o.text(yen, 7570, 6085);
    o.text(yen, 6110, 6415);
    o.text(yen, 7570, 6415);
    o.text(QStringLiteral("区"), 2765, 6185);
    o.text(QStringLiteral("分"), 2765, 6335);
    o.font(Face::Mincho, 5);
    o.text(QStringLiteral("(フリガナ)"), 495, 6110);
    o.font(Face::Mincho, 6);
    o.text(kSpaceName, 495, 6340);
    if (numbers)
        o.text(QStringLiteral("個人番号"), 495, 6570);
}

// A dependant row's captions, in the order copy 1 and 2 print them; copies 3 and 4 print the
// number caption first (when they print it at all).
void dependantCaptions(const Origin& o, int c, int r, bool numberCaption, bool numberFirst)
{
    // Here c is the same column offset as in personRow, 0 or 3295, so captions and rules move
    // together. numberFirst changes the printing order and not the place.
    const int t = rowTop(r);
    if (numberCaption && numberFirst) {
        o.font(Face::Mincho, 6);
        o.text(QStringLiteral("個人番号"), c + 495, t + 510);
    }
    o.font(Face::Mincho, 4);
    o.text(QStringLiteral("区"), c + 2765, t + 125);
    o.text(QStringLiteral("分"), c + 2765, t + 275);
    o.font(Face::Mincho, 5);
    o.text(QString::number(r), c + 360, t + 290);
    o.text(QStringLiteral("(フリガナ)"), c + 495, t + 50);
    o.font(Face::Mincho, 6);
    o.text(kSpaceName, c + 495, t + 280);
    // Relies on the 6-point font set just above for the name caption; the early variant has to set
    // that size itself.
    if (numberCaption && !numberFirst)
        o.text(QStringLiteral("個人番号"), c + 495, t + 510);
}

// The kanji stand one a line on a 110-twip pitch. At 6 points a kanji's ink (about 0.92 em, 110.4
// twips) is taller than the pitch, so 養 would touch 親 below it; they print at 5 points, the
// largest size whose ink fits the pitch, on the same places. The digits' ink fits at 6 points.
void verticalColumnCaptions(const Origin& o)
{
    o.font(Face::Mincho, 5);
    const QString left = QStringLiteral("控除対象扶養親族");
    // The loop bound is the length of the caption, eight characters, which run from 7640 down to
    // 8410.
    for (int i = 0; i < 8; ++i)
        o.text(left.mid(i, 1), 100, 7640 + 110 * i);
    // Only the two digits use 6 points. The following text continues their column, 7660 being one
    // step of 110 below the 6 at 7550.
    o.font(Face::Mincho, 6);
    o.text(QStringLiteral("1"), 3415, 7440);
    o.text(QStringLiteral("6"), 3415, 7550);
    o.font(Face::Mincho, 5);
    const QString right = QStringLiteral("歳未満の扶養親族");
    for (int i = 0; i < 8; ++i)
        o.text(right.mid(i, 1), 3385, 7660 + 110 * i);
}

// Ends in Mincho 6, which print_Gensentitle12 uses for its two footer notes. payerNumberCaptions
// switches to 5 points, so it has to come after them.
void payerCaptions(const Origin& o, bool numbers)
{
    o.font(Face::Mincho, 6);
    o.text(QStringLiteral("支"), 100, 10650);
    o.text(QStringLiteral("払"), 100, 10900);
    o.text(QStringLiteral("者"), 100, 11150);
    if (numbers)
        o.text(QStringLiteral("(右詰で記載してください)"), 4050, 10510);
    o.text(QStringLiteral("住所(居所)"), 410, 10840);
    o.text(QStringLiteral("又は所在地"), 410, 10980);
    o.text(QStringLiteral("氏名又は名称"), 375, 11320);
    o.text(QStringLiteral("(電話)"), 5135, 11320);
}

void payerNumberCaptions(const Origin& o)
{
    o.font(Face::Mincho, 5);
    o.text(QStringLiteral("個人番号又は"), 435, 10460);
    o.text(QStringLiteral("法 人  番 号"), 435, 10560);
}

// One character per cell down the left margin, the first and last cells empty.
void marginLabel(const Origin& o, int dx, int dy, int step, const QString& chars)
{
    // Expects six characters: position i takes character i - 1, and positions 0 and 7 stay empty.
    // With dy 10350 and step 120 the first stands at 10470 and the last at 11070. A longer text
    // would lose everything after its sixth character. The caller sets the font.
    for (int i = 0; i <= 7; ++i)
        o.text(i == 0 || i == 7 ? QString() : chars.mid(i - 1, 1), dx, dy + step * i);
}

void titles34(const Origin& o, bool numbers)
{
    o.font(Face::Gothic, 12);
    o.text(QStringLiteral("給 与 所 得 の 源 泉 徴 収 票"), 2750, -60);
    recipientCaptions(o);
    const QString address = QStringLiteral("住所又は居所");
    // Puts one character on a line in the narrow cell between 455 and 730, in the font
    // recipientCaptions left.
    for (int i = 0; i < 6; ++i)
        o.text(address.mid(i, 1), 545, 520 + 150 * i);
    nameCaptions(o, numbers);
    GensenForm::print_Gensentitle_kyoutu(o.x, o.y);
    spouseCaptions(o, numbers);
    for (int r = 1; r <= 4; ++r)
        dependantCaptions(o, 0, r, numbers, true);
    // The right-hand rows never get a number caption, as their strips are struck on both copies.
    // The places are those of dependantCaptions with c = 3295, for example 3295 + 2765 = 6060.
    for (int r = 1; r <= 4; ++r) {
        const int t = rowTop(r);
        o.font(Face::Mincho, 4);
        o.text(QStringLiteral("区"), 6060, t + 125);
        o.text(QStringLiteral("分"), 6060, t + 275);
        o.font(Face::Mincho, 5);
        o.text(QString::number(r), 3655, t + 290);
        o.text(QStringLiteral("(フリガナ)"), 3790, t + 50);
        o.font(Face::Mincho, 6);
        o.text(kSpaceName, 3790, t + 280);
    }
    // The caption belongs to the upper part of the right column, which is open on copy 3 and
    // crossed out on copy 4.
    if (numbers) {
        o.font(Face::Mincho, 5);
        o.text(QStringLiteral("(備考)"), 6635, 6765);
    }
    verticalColumnCaptions(o);
    payerCaptions(o, numbers);
    if (numbers)
        payerNumberCaptions(o);
}

} // namespace

// Covers the band from 1700 to 10420 except the spouse and dependant rows between 6060 and 9510,
// which differ by copy and are left to the callers.
void GensenForm::print_Gensenline_kyoutu(qint16 x, qint16 y)
{
    const Origin o{x, y};
    // Amounts row.
    o.box(10, 1940, 7660, 2400);
    o.box(1310, 1700, 2900, 2400);
    o.box(4500, 1700, 6100, 2400);
    o.box(1310, 1940, 2900, 2400, 10);
    o.box(2900, 1940, 4500, 2400, 10);
    // The vertical sides of these dotted boxes mark off the thousands. In the first, GensenValues
    // ends the amount at 2710 + 44 = 2754 on a pitch of 185: the last three digits start at 2384,
    // right of the rule at 2320, and the three before them at 1829, right of the one at 1770.
    // Moving a rule or the pitch alone would run a rule through a digit.
    for (const auto& [left, right] : {std::pair{1770, 2320}, {3370, 3920}, {4950, 5510}, {6530, 7100}})
        o.box(left, 1940, right, 2400, 1, Style::Dot);
    // Deductions row.
    o.box(10, 2400, 7660, 3320);
    o.line(10, 2950, 7660, 2950);
    o.line(1155, 2400, 1155, 2750);
    o.box(10, 2950, 385, 3320, 10);
    o.box(770, 2750, 1155, 2950);
    o.box(770, 2950, 1155, 3320, 10);
    o.line(10, 3070, 770, 3070);
    o.line(2610, 2400, 2610, 3320);
    o.box(1155, 2950, 2610, 3320, 10);
    // Separates the last three digits of the spouse deduction, which are printed at a pitch of 150
    // to the right of this rule.
    o.line(1883, 2950, 1883, 3320, 1, Style::Dot);
    o.line(5100, 2400, 5100, 3320);
    o.line(2610, 2820, 5100, 2820);
    o.line(3310, 2820, 3310, 3320);
    o.line(4400, 2820, 4400, 3320);
    o.box(2610, 2950, 3020, 3320, 10);
    o.box(3310, 2950, 4130, 3320, 10);
    o.box(4400, 2950, 4810, 3320, 10);
    o.line(3720, 2950, 3720, 3320, 1, Style::Dot);
    o.line(5700, 2400, 5700, 3320);
    o.line(5700, 2820, 7060, 2820);
    o.box(5700, 2950, 7060, 3320, 10);
    o.line(6120, 2950, 6120, 3320, 1, Style::Dot);
    o.line(6540, 2820, 6540, 3320);
    o.line(7060, 2400, 7060, 3320);
    // Premiums row.
    o.line(10, 3560, 7660, 3560);
    o.line(10, 4030, 7660, 4030);
    for (int dx : {1883, 3720, 5600})
        o.line(dx, 3320, dx, 4030);
    o.box(10, 3560, 1883, 4030, 10);
    o.box(1883, 3560, 3720, 4030, 10);
    o.box(3720, 3560, 5600, 4030, 10);
    // Divides each box into thousands and last three digits, the two sets of cells GensenValues
    // fills separately.
    for (int dx : {942, 2801, 4660, 6630})
        o.line(dx, 3560, dx, 4030, 1, Style::Dot);
    // Remarks area.
    o.line(10, 4650, 7660, 4650);
    // Life-insurance breakdown.
    o.line(10, 5160, 7660, 5160);
    o.line(455, 4650, 455, 5160);
    // Boxes stand 1420 apart, the first from 1015 to 1875 and the fourth from 5275 to 6135.
    for (int i = 1; i <= 4; ++i)
        o.box(1015 + 1420 * (i - 1), 4650, 1875 + 1420 * (i - 1), 5160, 10);
    // The fifth box keeps the step on its left, 1015 + 4 * 1420 = 6695, but runs on to the slip's
    // edge at 7660 instead of ending at 7555, hence its own call.
    o.box(6695, 4650, 7660, 5160, 10);
    // Housing-loan breakdown.
    o.line(10, 6060, 7660, 6060);
    // Splits the block into two lines of 450 twips, the step by which the title method moves its
    // captions from the first line to the second.
    o.line(455, 5610, 7660, 5610);
    for (int dx : {455, 1165, 1875, 2585})
        o.line(dx, 5160, dx, 6060);
    // Dotted rules part year, month and day within the one date cell from 2585 to 3855.
    for (int dx : {3008, 3431})
        o.line(dx, 5160, dx, 6060, 1, Style::Dot);
    for (int dx : {3855, 4565, 5275, 5985})
        o.line(dx, 5160, dx, 6060);
    // Status row.
    o.line(10, 10420, 7660, 10420);
    // This rule and the next leave a gap from 2860 to 3145, the unused column that the diagonal
    // below crosses.
    o.line(10, 10180, 2860, 10180);
    o.line(3145, 10180, 7660, 10180);
    o.line(3145, 9940, 7660, 9940);
    o.line(1435, 9750, 2005, 9750);
    o.line(2860, 10420, 3145, 9510);
    o.box(10, 9510, 295, 10420, 10);
    o.box(1435, 9510, 3145, 10420, 10);
    o.box(3145, 9510, 5125, 10420, 10);
    // Column rules every 285 twips. The sixth, at 1720, starts at 9750 instead of 9510 so that the
    // heading 本人が障害者 can span the two columns beneath it.
    for (int i = 1; i <= 11; ++i)
        o.line(10 + 285 * i, i == 6 ? 9750 : 9510, 10 + 285 * i, 10420);
    for (int dx : {3448, 3750, 4208, 4666, 6285, 6743, 7201})
        o.line(dx, 9940, dx, 10420);
}

// Captions for the rules of print_Gensenline_kyoutu, set from the same origin. The method chooses
// its own font at the start and leaves Mincho 4 behind.
void GensenForm::print_Gensentitle_kyoutu(qint16 x, qint16 y)
{
    const Origin o{x, y};
    // Amounts row.
    o.font(Face::Mincho, 6);
    o.text(QStringLiteral("種      別"), 350, 1770);
    o.text(QStringLiteral("支  払  金  額"), 1650, 1770);
    o.font(Face::Mincho, 5);
    o.spaced(QStringLiteral("給与所得控除後の金額"), 3040, 1720, 140);
    o.spaced(QStringLiteral("（調整控除後）"), 3060, 1820, 200);
    o.font(Face::Mincho, 6);
    o.text(QStringLiteral("所得控除の額の合計額"), 4700, 1770);
    o.text(QStringLiteral("源 泉 徴 収 税 額"), 6400, 1770);
    o.font(Face::Mincho, 4);
    // All marks of one call share the height given first; the pairs hold a text and its horizontal
    // place.
    o.texts(1975, {{u"内", 1340}, {u"千", 2145}, {u"円", 2800}, {u"千", 3825}, {u"円", 4400}, {u"千", 5400},
                   {u"円  内", 5990}, {u"千", 7000}, {u"円", 7560}});
    // Deductions row.
    o.font(Face::Mincho, 6);
    o.text(QStringLiteral("控 除 対 象"), 130, 2525);
    o.text(QStringLiteral("配 偶 者"), 130, 2719);
    o.text(QStringLiteral("配  偶  者  特  別"), 1360, 2525);
    o.text(QStringLiteral("控  除    の    額"), 1360, 2719);
    o.text(QStringLiteral("控除対象扶養親族の数"), 3300, 2475);
    o.text(QStringLiteral("   (配偶者を除く)"), 3300, 2625);
    o.font(Face::Mincho, 5);
    o.text(QStringLiteral("16歳未満"), 5200, 2475);
    o.text(QStringLiteral("扶養親族"), 5200, 2615);
    o.text(QStringLiteral("  の数"), 5200, 2755);
    o.font(Face::Mincho, 6);
    o.text(QStringLiteral("障 害 者 の 数"), 5980, 2475);
    o.text(QStringLiteral("(本人を除く。)"), 5980, 2625);
    o.font(Face::Mincho, 5);
    o.text(QStringLiteral("非居住者"), 7170, 2495);
    o.text(QStringLiteral(" である"), 7170, 2615);
    o.text(QStringLiteral("親族の数"), 7170, 2735);
    o.text(QStringLiteral("老 人"), 850, 2800);
    o.font(Face::Mincho, 4);
    o.texts(2980, {{u"有", 170}, {u"従有", 495}, {u"千", 1765}, {u"円", 2500}, {u"人", 2910}, {u"従人", 3085},
                   {u"内", 3630}, {u"人", 4025}, {u"従人", 4180}, {u"人", 4715}, {u"従人", 4880}, {u"人", 5590},
                   {u"内", 6030}, {u"人", 6430}, {u"人", 6960}, {u"人", 7570}});
    o.texts(2845, {{u"特  定", 2850}, {u"老  人", 3700}, {u"その他", 4620}, {u"特  別", 6020}, {u"その他", 6680}});
    // Premiums row.
    o.font(Face::Mincho, 6);
    o.texts(3380, {{u"社会保険料等の金額", 400}, {u"生命保険料の控除額", 2240}, {u"地震保険料の控除額", 4100},
                   {u"住宅借入金等特別控除の額", 5950}});
    o.font(Face::Mincho, 4);
    o.texts(3600, {{u"内", 50}, {u"千", 850}, {u"円", 1780}, {u"千", 2700}, {u"円", 3600}, {u"千", 4570},
                   {u"円", 5500}, {u"千", 6540}, {u"円", 7570}});
    // Remarks.
    o.font(Face::Mincho, 6);
    o.text(QStringLiteral("(摘要)"), 50, 4060);
    // Life-insurance breakdown.
    o.font(Face::Mincho, 4);
    o.text(QStringLiteral("生命保険料"), 40, 4755);
    o.text(QStringLiteral(" の金額の"), 40, 4865);
    o.text(QStringLiteral("   内訳"), 40, 4975);
    o.texts(4665, {{u"円", 1780}, {u"円", 3200}, {u"円", 4620}, {u"円", 6040}, {u"円", 7570}});
    o.font(Face::Mincho, 5);
    const struct {
        int dx;
        const char16_t* lines[3];
    } kinds[] = {{585, {u"新生命", u"保険料", u"の金額"}},
                 {2010, {u"旧生命", u"保険料", u"の金額"}},
                 {3385, {u"介護医療", u" 保険料", u" の金額"}},
                 {4745, {u"新個人年金", u"  保険料", u"  の金額"}},
                 {6155, {u"旧個人年金", u"  保険料", u"  の金額"}}};
    // Three lines at 4710, 4850 and 4990 for each kind; the leading blanks in some texts shift
    // those lines to the right.
    for (const auto& kind : kinds) {
        for (int l = 0; l < 3; ++l)
            o.text(QString::fromUtf16(kind.lines[l]), kind.dx, 4710 + 140 * l);
    }
    // Housing-loan breakdown.
    o.font(Face::Mincho, 4);
    o.text(QStringLiteral("住宅借入金"), 40, 5470);
    o.text(QStringLiteral("等特別控除"), 40, 5580);
    o.text(QStringLiteral("の額の内訳"), 40, 5690);
    for (int i = 1; i <= 2; ++i) {
        // Gives 5200 for the first line and 5650 for the second, matching the rule at 5610 between
        // them.
        const int t = 5200 + 450 * (i - 1);
        const QString n = QString::number(i);
        // The first line opens with a count and so has no 円 mark; the second opens with an amount.
        // Both branches must end in 5 points, because the captions after them set no font and the
        // previous turn of the loop leaves 4.
        if (i == 1) {
            o.font(Face::Mincho, 5);
            o.text(QStringLiteral("  適用数"), 570, t + 280);
        } else {
            o.font(Face::Mincho, 4);
            o.text(QStringLiteral("円"), 1775, t);
            o.font(Face::Mincho, 5);
            o.text(QStringLiteral("  可能額"), 570, t + 280);
        }
        o.text(QStringLiteral("住宅借入金"), 570, t);
        o.text(QStringLiteral("等特別控除"), 570, t + 140);
        o.text(QStringLiteral("居住開始年"), 1970, t + 50);
        o.text(QStringLiteral("月日(") + n + QStringLiteral("回目)"), 1970, t + 190);
        o.text(QStringLiteral("住宅借入金等"), 3920, t);
        o.text(QStringLiteral("特別控除区分"), 3920, t + 140);
        o.text(QStringLiteral("  (") + n + QStringLiteral("回目)"), 3920, t + 280);
        o.text(QStringLiteral("住宅借入金等"), 5330, t);
        o.text(QStringLiteral("  年末残高"), 5330, t + 140);
        o.text(QStringLiteral("  (") + n + QStringLiteral("回目)"), 5330, t + 280);
        o.font(Face::Mincho, 4);
        o.texts(t, {{u"年", 2915}, {u"月", 3340}, {u"日", 3765}, {u"円", 7570}});
    }
    // Status row: the single cells' captions one character a line.
    o.font(Face::Mincho, 6);
    // The places across follow the 285-twip columns, from 100 to 2665. Heights left out for a
    // shorter caption are zero and stay unread, since the loop below runs over the characters; a
    // caption therefore needs as many heights as characters, four at most. 特別 and その他 start lower
    // than the others because the heading above them reaches down to 9750.
    const struct {
        int dx;
        const char16_t* chars;
        int ys[4];
    } cells[] = {{100, u"未成年者", {9600, 9720, 9840, 9960}}, {385, u"外国人", {9600, 9780, 9960}},
                 {670, u"死亡退職", {9600, 9720, 9840, 9960}}, {955, u"災害者", {9600, 9780, 9960}},
                 {1240, u"乙欄", {9700, 9880}},                {1525, u"特別", {9795, 9960}},
                 {1810, u"その他", {9770, 9880, 9990}},        {2095, u"寡婦", {9700, 9880}},
                 {2380, u"ひとり親", {9600, 9720, 9840, 9960}}, {2665, u"勤労学生", {9600, 9720, 9840, 9960}}};
    for (const auto& cell : cells) {
        const QString chars = QString::fromUtf16(cell.chars);
        for (int i = 0; i < chars.size(); ++i)
            o.text(chars.mid(i, 1), cell.dx, cell.ys[i]);
    }
    o.text(QStringLiteral("中 途 就 ・ 退 職"), 3690, 9690);
    o.texts(10000, {{u"就職", 3180}, {u"退職", 3480}, {u"年", 3920}, {u"月", 4390}, {u"日", 4845}});
    o.text(QStringLiteral("受 給 者 生 年 月 日"), 5830, 9690);
    o.texts(10000, {{u"元号", 5600}, {u"年", 6460}, {u"月", 6900}, {u"日", 7360}});
    o.font(Face::Mincho, 4);
    o.text(QStringLiteral("本人が障害者"), 1480, 9600);
}

// Unlike frame34, this frame begins at -50 to take in the reference strip, and no number strip is
// struck.
void GensenForm::print_Gensenline12(qint16 x, qint16 y)
{
    const Origin o{x, y};
    o.box(10, -50, 7660, 11500);
    o.box(10, 290, 7660, 1700);
    // Top reference strip.
    o.line(10, 85, 7660, 85);
    // The last rule, at 230 + 17 * 200 = 3630, goes up to the top of the strip and closes off the
    // field on its right; the others start at 85, below the heading band.
    for (int i = 0; i <= 17; ++i)
        o.line(230 + 200 * i, i == 17 ? -50 : 85, 230 + 200 * i, 290);
    o.line(5000, -50, 5000, 290);
    o.line(6400, -50, 6400, 290);
    // Recipient block.
    o.line(455, 290, 455, 1700);
    o.line(450, 520, 4180, 520);
    o.line(1030, 290, 1030, 520);
    o.line(730, 520, 730, 1700);
    o.line(4180, 520, 7660, 520);
    o.line(4180, 750, 7660, 750);
    recipientNumberCells(o);
    o.line(4180, 980, 7660, 980);
    o.line(4180, 290, 4180, 1700);
    o.line(4460, 980, 4460, 1700);
    o.box(4460, 980, 7660, 1210, 10);
    print_Gensenline_kyoutu(x, y);
    o.line(10, 6750, 7660, 6750);
    personRow(o, 6060, 0, false, Strip::Cells);
    spouseAmounts(o, 10);
    // Dependants 5 to 8 take rows 1 to 4 of the right column, so n = 6 is drawn at rowTop(2) =
    // 7440 with offset 3295.
    for (int n = 1; n <= 8; ++n)
        personRow(o, rowTop(n <= 4 ? n : n - 4), n <= 4 ? 0 : 3295, true, Strip::Cells);
    o.line(295, 6750, 295, 9510);
    o.line(3590, 6750, 3590, 9510);
    // Makes two caption bands, 6750 to 6980 and 8360 to 8590, each above a box. GensenValues wraps
    // elements 62 and 75 into those boxes, so its limits depend on these heights.
    for (int dy : {6980, 8360, 8590, 9510})
        o.line(6590, dy, 7660, dy);
    payerBlock(o, true);
}

void GensenForm::print_Gensentitle12(qint16 x, qint16 y)
{
    const Origin o{x, y};
    o.font(Face::Gothic, 10);
    // Fifteen characters, the final blank included, because the loop reads positions 0 to 14. A
    // blank prints as an empty text but still takes its 200-twip step, which separates the two
    // halves of the title.
    const QString title = QStringLiteral("給与支払報告書 個人別明細書 ");
    for (int i = 0; i <= 14; ++i)
        o.text(title.at(i) == u' ' ? QString() : title.mid(i, 1), -220, 515 + 200 * i);
    o.font(Face::Gothic, 6);
    marginLabel(o, -150, 10350, 120, QStringLiteral("市町村提出用"));
    o.font(Face::Mincho, 5);
    o.texts(-30, {{u"※", 40}, {u"※種別", 3645}, {u"※整理番号", 5020}, {u"※", 6420}});
    recipientCaptions(o);
    // This and the next two captions print in the 6 points recipientCaptions has just set, not in
    // the 5 points of the strip above.
    o.text(QStringLiteral("※ 区 分"), 490, 340);
    o.text(QStringLiteral("住"), 530, 770);
    o.text(QStringLiteral("所"), 530, 1220);
    nameCaptions(o, true);
    print_Gensentitle_kyoutu(x, y);
    spouseCaptions(o, true);
    for (int n = 1; n <= 8; ++n)
        dependantCaptions(o, n <= 4 ? 0 : 3295, n <= 4 ? n : n - 4, true, false);
    o.font(Face::Mincho, 5);
    o.text(QStringLiteral("5人目以降の控除対象"), 6635, 6765);
    o.text(QStringLiteral("扶養親族の個人番号"), 6635, 6865);
    o.text(QStringLiteral("5人目以降の16歳未満"), 6635, 8380);
    o.text(QStringLiteral("の扶養親族の個人番号"), 6635, 8480);
    verticalColumnCaptions(o);
    payerCaptions(o, true);
    // Both notes stand below the frame, which ends at 11500, and take their size from
    // payerCaptions.
    o.text(QStringLiteral("(摘要)に前職分の加算額、支払者等を記入してください。"), 130, 11560);
    o.text(QStringLiteral("「支払者」の欄に社印・代表者印等の押印をしないでください。"), 4050, 11560);
    payerNumberCaptions(o);
}

void GensenForm::print_Gensenline3(qint16 x, qint16 y)
{
    frame34(Origin{x, y}, true);
}

void GensenForm::print_Gensentitle3(qint16 x, qint16 y)
{
    titles34(Origin{x, y}, true);
}

void GensenForm::print_Gensenline4(qint16 x, qint16 y)
{
    frame34(Origin{x, y}, false);
}

void GensenForm::print_Gensentitle4(qint16 x, qint16 y)
{
    titles34(Origin{x, y}, false);
}

// Compares the joined text, so 令和 with 1 gives 令和元年分, while 令和 with 11 gives 令和11年分 and another
// era's first year keeps its digit.
QString GensenForm::yearCaption(qint16 eraYear, const QString& eraName)
{
    if (eraName + QString::number(eraYear) == QStringLiteral("令和1"))
        return QStringLiteral("令和元年分");
    return eraName + QString::number(eraYear) + QStringLiteral("年分");
}

void GensenForm::PrintByPlainPaper(qint16 copy, qint16 eraYear, const QString& eraName)
{
    const Origin o{kOriginX, kOriginY};
    // The sum is taken in 64 bits and then narrowed through the checked conversion. From era year
    // 9 the figure has two digits (9 gives 10), so it starts at -340 instead of -270 to stay
    // within the circle.
    const auto circledYear = [&] {
        o.font(Face::Gothic, 15);
        const qint16 next = common::Twips16(qint64(eraYear) + 1);
        o.text(QString::number(next), eraYear >= 9 ? -340 : -270, 20);
        o.circle(-200, 160, 180);
    };
    const auto yearCaptionText = [&] {
        o.font(Face::Mincho, 11);
        o.text(yearCaption(eraYear, eraName), 1500, -50);
    };
    switch (copy) {
    case 1:
    case 2:
        // Copy 1 is drawn on the page already current, so the caller must have one open before
        // asking for it.
        if (copy == 2)
            newPage();
        print_Gensentitle12(kOriginX, kOriginY);
        print_Gensenline12(kOriginX, kOriginY);
        circledYear();
        break;
    case 3:
        newPage();
        print_Gensentitle3(kOriginX, kOriginY);
        // The titles end in the 5 points of payerNumberCaptions, so the size is set again for the
        // two texts below the frame.
        o.font(Face::Mincho, 6);
        o.text(QStringLiteral("整 理 欄"), 300, 11560);
        o.text(QStringLiteral("3 7 5 - 1"), 6940, 11560);
        print_Gensenline3(kOriginX, kOriginY);
        // A three-part box directly under the frame, from 11500 to 11740, around the 整 理 欄 caption
        // in its first part.
        o.box(10, 11500, 3440, 11740);
        o.line(1150, 11500, 1150, 11740);
        o.line(2300, 11500, 2300, 11740);
        o.font(Face::Gothic, 6);
        marginLabel(o, -150, 10350, 120, QStringLiteral("税務署提出用"));
        yearCaptionText();
        break;
    case 4:
        newPage();
        print_Gensentitle4(kOriginX, kOriginY);
        print_Gensenline4(kOriginX, kOriginY);
        o.font(Face::Gothic, 6);
        marginLabel(o, -150, 10350, 120, QStringLiteral("受給者交付用"));
        o.text(QStringLiteral("03"), -150, 11310);
        yearCaptionText();
        break;
    // Any other copy number starts no page and draws no form, but the year after the switch is
    // still printed.
    default:
        break;
    }
    // The font is set here because the branches leave different ones behind. The year goes under
    // the 年 caption of the joining or leaving date; GensenValues adds just the month and day
    // beside it.
    o.font(Face::Mincho, 6);
    o.text(QString::number(eraYear), 3920, 10250);
}

} // namespace withholding_slip
