#include "GensenValues.h"

#include "FormDrawing.h"
#include "LineBreaks.h"
#include "SlipRepository.h"

#include "common/Conversions.h"
#include "common/Log.h"
#include "common/RuntimeError.h"
#include "common/SharedState.h"
#include "common/Wareki.h"

#include "platform/TextCharacters.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

namespace withholding_slip {

using namespace form_drawing;

namespace {

// copy 0 stands for the preprinted form, which carries every item.
constexpr qint16 kPreprinted = 0;

int sel(qint16 copy, int plain, int preprinted)
{
    return copy == kPreprinted ? preprinted : plain;
}

// Whether a number item is printed on this copy: up to lastCopy on plain paper, always on the
// preprinted form.
bool numbersOn(qint16 copy, int lastCopy)
{
    return copy == kPreprinted || copy <= lastCopy;
}

const QString& element(const GensenData& data, int n)
{
    return data[static_cast<size_t>(n)];
}

// A flag element: "1" (or any other number but 0) is set, "0" not; a text that is no number
// cannot be read.
bool flagOf(const QString& text)
{
    if (text.trimmed().isEmpty())
        throw common::RuntimeError::typeMismatch();
    return common::NullToNum(text) != 0.0;
}

// The room kept between a figure's characters and the rule beside them.
constexpr int kFigureGap = 15;

// Digits one a cell at the pitch, the last at dxRight. A figure of more characters than the
// field's maxChars cells is never cut nor run into the next cell: it prints whole in a smaller size
// of the font, its right edge where the last cell's character ends. Where the cells stand inside a
// box whose left rule is at dxBoxLeft and whose thousands are marked off by dotted rules, the
// figure keeps its last maxChars characters in their cells, clear of those rules, and the leading
// ones go before the first cell, smaller where they need to be.
void digits(const Origin& o, const QString& text, qint64 dxRight, qint64 dy, qint64 pitch, int maxChars,
            std::optional<qint64> dxBoxLeft = std::nullopt)
{
    const qsizetype count = platform::characterCount(text);
    if (count <= maxChars) {
        common::PrintRightAligned(text, o.atX(dxRight), o.atY(dy), pitch);
        return;
    }
    if (dxBoxLeft) {
        const qsizetype split = platform::firstCharactersSize(text, count - maxChars);
        common::PrintRightAligned(text.mid(split), o.atX(dxRight), o.atY(dy), pitch);
        const qint64 left = *dxBoxLeft + kFigureGap;
        const qint64 firstCell = dxRight - (maxChars - 1) * pitch;
        common::PrintFitted(text.left(split), o.atX(left), o.atY(dy), firstCell - kFigureGap - left,
                            common::FieldAlign::Right);
        return;
    }
    platform::PrintSurface& printer = platform::currentPrinter();
    const qint64 left = o.atX(dxRight - (maxChars - 1) * pitch);
    const qint64 width = (maxChars - 1) * pitch + qRound64(printer.textWidth(QStringLiteral("0")));
    common::PrintFitted(text, left, o.atY(dy), width, common::FieldAlign::Right);
}

// The rules that close the cells of the free texts, as offsets from the values' origin (on plain
// paper the form stands 44 twips left of it). The preprinted form's right-hand column begins 160
// twips further left than the plain copy's, as its code and name do, and its right edge is that of
// its wrapped boxes.
struct CellEnds {
    int plain;
    int preprinted;
};
constexpr CellEnds kAddressEnd{4180 - 44, 4180 - 44 - 160}; // the column of 氏名 and its numbers
constexpr CellEnds kRightEdge{7660 - 44, 7310};             // the slip's right edge
constexpr CellEnds kPayerNameEnd{5135 - 44, 5135 - 44};     // the caption "(電話)"
// A person's reading and name end at the 区分 cell. On the preprinted form the person's strip is
// narrower (its number cells have a pitch of 182 against 190): the cell ends as far along it.
constexpr CellEnds kPersonEnd{2725 - 44, 2650};
// The gap kept between a fitted text and the rule that ends its cell.
constexpr int kCellGap = 40;

// A free text at (dx, dy) as one line in the current font, within its cell: a text too long for the
// cell prints whole in a smaller size of the font on the same line, never over the next cell. One
// that fits prints exactly as PrintAt would.
void fitted(const Origin& o, qint16 copy, const QString& text, qint64 dx, qint64 dy, CellEnds end)
{
    const qint64 cellEnd = copy == kPreprinted ? end.preprinted : end.plain;
    common::PrintFitted(text, o.atX(dx), o.atY(dy), cellEnd - kCellGap - dx, common::FieldAlign::Left);
}

// A text at (dx, dy) that ends before the rule at dxEnd: one that fits prints exactly as PrintAt
// would, a longer one whole in a smaller size of the font on the same line.
void fittedTo(const Origin& o, const QString& text, qint64 dx, qint64 dy, qint64 dxEnd)
{
    common::PrintFitted(text, o.atX(dx), o.atY(dy), dxEnd - kCellGap - dx, common::FieldAlign::Left);
}

// A number of more characters than the cells it is placed in, a character a cell on the pitch from
// the first cell at dxFirst (only a stored text far longer than its field takes): it stops at its
// last cell, which holds the cut mark, rather than run past the cells, and each character keeps to
// the room of a digit in its cell, in a smaller size where it is wider.
void cutToCells(const Origin& o, const QString& text, qint64 dxFirst, qint64 dy, qint64 pitch, int cells)
{
    const qint64 digit = qRound64(platform::currentPrinter().textWidth(QStringLiteral("0")));
    QStringList shown = platform::splitCharacters(text.first(platform::firstCharactersSize(text, cells - 1)));
    shown.append(common::kCutMark);
    for (qsizetype k = 0; k < shown.size(); ++k)
        common::PrintFitted(shown.at(k), o.atX(dxFirst + k * pitch), o.atY(dy), digit, common::FieldAlign::Left);
}

// A number placed a character a cell on the pitch from dx, in `cells` cells.
void spacedDigits(const Origin& o, const QString& text, qint64 dx, qint64 dy, qint64 pitch, int cells)
{
    if (platform::characterCount(text) <= cells)
        o.spaced(text, dx, dy, pitch);
    else
        cutToCells(o, text, dx, dy, pitch, cells);
}

// An amount formatted "#,###" to width characters (blanks only for 0), placed as digits, a
// character a cell: width cells, or `cells` where the box has room for fewer.
void formatted(const Origin& o, const QString& amount, int width, qint64 dxRight, qint64 dy, qint64 pitch,
               int cells = 0)
{
    const QString text = common::FormatFixed(amount, QStringLiteral("#,###"), width, QStringLiteral(" "));
    digits(o, text, dxRight, dy, pitch, cells > 0 ? cells : width);
}

// An amount in two sets of cells: the thousands and the last three digits (characters, whole).
void split(const Origin& o, const QString& amount, qint64 dxThousands, qint64 pitchThousands, qint64 dxLast,
           qint64 pitchLast, qint64 dy)
{
    const qsizetype last = platform::lastCharactersSize(amount, 3);
    if (common::NullToNum(amount) > 999)
        digits(o, amount.left(amount.size() - last), dxThousands, dy, pitchThousands, 6);
    digits(o, amount.right(last), dxLast, dy, pitchLast, 3);
}

// A free text wrapped into its box [dx, dxMax] x [dy, dyMax], in 5 points unless it needs less, a
// character a cell on the pitch; no line starts with a closing mark. A text the box holds at no
// size, not even 1 (only a stored text far longer than its field takes), prints at size 1 on the
// lines the box holds, the last ended by the cut mark, rather than below the box; only its
// beginning is laid out.
void wrapped(const Origin& o, const QString& text, qint64 dx, qint64 dy, qint64 dxMax, qint64 dyMax)
{
    if (text.isEmpty())
        return;
    const int height = int(dyMax - dy);
    const GensenValues::Wrap w = GensenValues::fitWrap(text, int(dxMax - dx), height, 5, 100);
    const int held = height / w.pitch;
    // The characters the box holds and one more decide the lines it holds.
    const qsizetype room = qsizetype(w.perLine) * held;
    QStringList lines = breakLines(text.first(platform::firstCharactersSize(text, room + 1)), w.perLine);
    if (lines.size() > held) {
        lines.resize(held);
        if (held > 0) {
            QString& last = lines.last();
            last = last.first(platform::firstCharactersSize(last, w.perLine - 1)) + common::kCutMark;
        }
    }
    o.font(Face::Mincho, w.points);
    qint64 lineDy = dy;
    for (const QString& line : lines) {
        o.spaced(line, dx, lineDy, w.pitch);
        lineDy += w.pitch;
    }
}

// The kind texts of JGIKBN: the title and the payment text.
struct KindTexts {
    QString title;
    QString payment;
};

KindTexts kindTexts(const QString& kind)
{
    // The stored text may hold any number: only one that truncates to a kind is converted, as a
    // figure beyond an int names none.
    const double number = common::NullToNum(kind);
    if (!(number > -1 && number < 5))
        return {};
    switch (static_cast<int>(number)) {
    case 0: return {QStringLiteral("役員"), QStringLiteral("報酬")};
    case 1: return {QStringLiteral("正社員"), QStringLiteral("給与・賞与")};
    case 2: return {QStringLiteral("契約社員"), QStringLiteral("給与・賞与")};
    case 3: return {QStringLiteral("パート"), QStringLiteral("給与・賞与")};
    case 4: return {QStringLiteral("アルバイト"), QStringLiteral("給与")};
    default: return {};
    }
}

// The particulars on either paper; copy as sel() reads it.
void particulars(qint16 copy, const QString& code, const QString& year, qint16 x, qint16 y)
{
    const Origin o{x, y};
    const auto fittedText = [&](const QString& text, qint64 dx, qint64 dy, CellEnds end) {
        fitted(o, copy, text, dx, dy, end);
    };
    const auto failure = common::CatchPrintFailure([&] {
        const std::optional<SlipRepository::Particulars> p =
            SlipRepository::readParticulars(common::shared().CurrentCid, code);
        if (!p)
            return;
        const int a = p->address2.isEmpty() ? 0 : sel(copy, 200, 230);
        const int left = sel(copy, 750, 800);
        o.font(Face::Mincho, 8);
        fittedText(p->code, sel(copy, 5140, 4980), sel(copy, 265, 460), kRightEdge);
        fittedText(QStringLiteral("〒") + p->zip, left, a + sel(copy, 570, 700), kAddressEnd);
        // The address may run to 70 characters: it keeps to its cell, clear of the name's captions.
        fittedText(p->address1, left, a + sel(copy, 760, 890), kAddressEnd);
        fittedText(p->address2, left, a + sel(copy, 950, 1120), kAddressEnd);
        o.font(Face::Mincho, 7);
        if (numbersOn(copy, 3))
            spacedDigits(o, p->myNumber, sel(copy, 5180, 4980), sel(copy, 510, 700), sel(copy, 210, 205), 12);
        const KindTexts kind = kindTexts(p->kind);
        const bool arbeit = kind.title == QStringLiteral("アルバイト");
        o.text(kind.title, arbeit ? sel(copy, 5110, 4950) : sel(copy, 5140, 4980), sel(copy, 740, 925));
        const bool blank = p->kana.contains(u' ') || p->kana.contains(u'　');
        fittedText(p->kana, sel(copy, 5140, 4980), sel(copy, 970, 1135) + (blank ? 10 : 0), kRightEdge);
        o.font(Face::Mincho, 12);
        fittedText(p->name, sel(copy, 5140, 4980), sel(copy, 1260, 1440), kRightEdge);
        o.font(Face::Mincho, 10);
        const bool wide = kind.payment == QStringLiteral("給与・賞与");
        o.text(kind.payment, wide ? sel(copy, 110, 280) : sel(copy, 400, 570), sel(copy, 2035, 2160));
        o.font(Face::Mincho, 6);
        const int statusY = sel(copy, 10200, 10340);
        if (common::NullToNum(p->foreigner) == 1.0)
            o.text(QStringLiteral("*"), sel(copy, 375, 450), statusY);
        // Joining or leaving in the slip's year: the leave date wins. The date's parts count whole
        // characters, so a stored date holding one beyond the basic plane never prints half of it.
        const bool left_ = platform::firstCharacters(p->leaveDate, 4) == year;
        const QString& date = left_ ? p->leaveDate : p->hireDate;
        if (left_ || platform::firstCharacters(p->hireDate, 4) == year) {
            o.text(QStringLiteral("*"), left_ ? sel(copy, 3530, 3490) : sel(copy, 3250, 3200), statusY);
            o.text(platform::middleCharacters(date, 4, 2), sel(copy, 4330, 4245), sel(copy, 10190, 10340));
            o.text(platform::middleCharacters(date, 6, 2), sel(copy, 4780, 4700), sel(copy, 10190, 10340));
        }
        QString eraName;
        const QString birth = common::ToWarekiText(p->birthday, eraName, 0);
        if (birth.isEmpty())
            return;
        if (copy != kPreprinted) {
            o.text(eraName, 5560, statusY);
        } else {
            const QStringList eras{QStringLiteral("明治"), QStringLiteral("大正"), QStringLiteral("昭和"),
                                   QStringLiteral("平成")};
            const qsizetype i = eras.indexOf(eraName);
            if (i >= 0)
                o.text(QStringLiteral("*"), 5070 + 280 * int(i), statusY);
        }
        o.text(platform::middleCharacters(birth, 0, 2), sel(copy, 6410, 6210), statusY);
        o.text(platform::middleCharacters(birth, 2, 2), sel(copy, 6860, 6660), statusY);
        o.text(platform::middleCharacters(birth, 4, 2), sel(copy, 7330, 7110), statusY);
    });
    if (failure) {
        common::logState().CurrentStep = QStringLiteral("1");
        common::LogError(failure->number, failure->description, QStringLiteral("PrtGensen.print_gensen_title"));
    }
}

void values(qint16 copy, const GensenData& data, qint16 x, qint16 y)
{
    const Origin o{x, y};
    const auto e = [&data](int n) -> const QString& { return element(data, n); };
    const bool plain = copy != kPreprinted;

    // Amounts row.
    o.font(Face::Mincho, 10);
    const int amountsY = sel(copy, 2040, 2190);
    // On plain paper each amount's box begins at its rule and marks its thousands off with dotted
    // rules; a ninth digit goes before the first cell. The left rules, from the values' origin:
    const auto box = [plain](int rule) { return plain ? std::optional<qint64>(rule - 44) : std::nullopt; };
    digits(o, e(6), sel(copy, 2710, 2840), amountsY, 185, 8, box(1310));
    digits(o, e(9), sel(copy, 4290, 4300), amountsY, 185, 8, box(2900));
    digits(o, e(10), sel(copy, 5880, 5750), amountsY, 185, 8, box(4500));
    digits(o, e(7), sel(copy, 7460, 7220), amountsY, 185, 8, box(6100));

    // Deductions row.
    const int dedY = sel(copy, 3000, 3150);
    if (flagOf(e(12))) {
        if (flagOf(e(37)))
            o.text(QStringLiteral("*"), sel(copy, 880, 1000), dedY);
        else
            o.text(QStringLiteral("*"), sel(copy, 110, 190), sel(copy, 3050, 3200));
        digits(o, e(11), sel(copy, 2170, 2260), dedY, 150, 7);
    }
    // Each count ends before the rule of its cell (a count takes "-99"); on the preprinted form the
    // cell leaves the count as much room as on plain paper.
    const struct {
        int n, plainX, preX, cellEnd;
    } counts[] = {{13, 2700, 2770, 3020}, {14, 3400, 3475, 3720}, {15, 3800, 3870, 4130},
                  {16, 4500, 4570, 4810}, {35, 5280, 5300, 5700}, {38, 5820, 5790, 6120},
                  {17, 6200, 6190, 6540}, {18, 6700, 6645, 7060}, {39, 7250, 7090, 7660}};
    for (const auto& c : counts) {
        if (e(c.n) == QStringLiteral("0"))
            continue;
        const int room = c.cellEnd - 44 - c.plainX;
        fittedTo(o, e(c.n), sel(copy, c.plainX, c.preX), dedY, sel(copy, c.plainX, c.preX) + room);
    }

    // The small-enterprise premiums inside the social insurance, plain paper only.
    if (plain && common::NullToNum(e(77)) > 0) {
        o.font(Face::Mincho, 7);
        // Seven cells, from after the premiums' "千" mark that stands on the same line.
        formatted(o, e(77), 9, 1600, 3520, 100, 7);
        o.font(Face::Mincho, 10);
    }

    // Premiums row.
    const int premY = sel(copy, 3650, 3760);
    split(o, e(8), sel(copy, 750, 820), 140, sel(copy, 1250, 1400), 140, premY);
    split(o, e(19), sel(copy, 2600, 2620), 140, sel(copy, 3100, 3170), 140, premY);
    split(o, e(20), sel(copy, 4450, 4400), 130, sel(copy, 4950, 4950), 140, premY);
    // The housing-loan box: the smaller of tax and credit; the credit beside it when it exceeds the
    // tax. A negative tax shows as 0 here (its digits would be cut); the record keeps it.
    const double tax = common::NullToNum(e(21));
    const double credit = common::NullToNum(e(22));
    if (std::abs(tax) < credit) {
        split(o, tax < 0 ? QStringLiteral("0") : e(21), sel(copy, 6400, 6250), 130, sel(copy, 6950, 6750), 140,
              premY);
        o.font(Face::Mincho, 6);
        formatted(o, e(22), 9, sel(copy, 1700, 1740), sel(copy, 5730, 5880), 70);
        o.font(Face::Mincho, 10);
    } else {
        split(o, e(22), sel(copy, 6400, 6250), 130, sel(copy, 6950, 6750), 140, premY);
    }

    // Remarks, one line each.
    o.font(Face::Mincho, 6);
    for (int i = 0; i < 3; ++i)
        fitted(o, copy, e(32 + i), sel(copy, 370, 430), sel(copy, 4080, 4210) + 150 * i, kRightEdge);

    // Life-insurance breakdown.
    o.font(Face::Mincho, 7);
    const struct {
        int n, plainX, preX;
    } life[] = {{25, 1680, 1700}, {26, 3100, 3050}, {27, 4500, 4410}, {28, 5950, 5760}, {29, 7450, 7220}};
    for (const auto& l : life)
        formatted(o, e(l.n), 9, sel(copy, l.plainX, l.preX), sel(copy, 4760, 4930), 80);

    // Amounts of the spouse row.
    // On plain paper the pension and the old long-term premiums have the upper half of their
    // column, above the rule at 6405 of the form: their line stands within it.
    const struct {
        int n, plainX, preX, plainY;
    } spouseAmounts[] = {{24, 4590, 4430, 6300}, {23, 6030, 5760, 6180}, {30, 7490, 7220, 6180}};
    for (const auto& s : spouseAmounts)
        formatted(o, e(s.n), 9, sel(copy, s.plainX, s.preX), sel(copy, s.plainY, 6440), 70);

    // Housing-loan breakdown.
    o.font(Face::Mincho, 6);
    const int loanY[2] = {sel(copy, 5270, 5430), sel(copy, 5730, 5880)};
    for (int i = 0; i < 2; ++i) {
        const QString& date = e(i == 0 ? 31 : 42);
        if (date.trimmed().isEmpty())
            continue;
        QString eraName;
        const QStringList parts = common::ToWarekiParts(date, eraName);
        if (parts.size() < 4)
            continue;
        o.text(eraName + parts.at(1), sel(copy, 2570, 2530), loanY[i]);
        o.text(parts.at(2), sel(copy, 3120, 3140), loanY[i]);
        o.text(parts.at(3), sel(copy, 3530, 3550), loanY[i]);
    }
    digits(o, e(40), sel(copy, 1450, 1720), loanY[0], 70, 4);
    for (int i = 0; i < 2; ++i) {
        const QString& category = e(43 + i);
        if (plain) {
            fittedTo(o, category, 4800, loanY[i], 5275 - 44);
        } else if (platform::characterCount(category) <= (5275 - 4565) / 70
                   && platform::currentPrinter().textWidth(category) <= 70.0 * platform::characterCount(category)) {
            // Half-width categories (住, 認, 増) a character a cell, no more than the cells the
            // category's room (as wide as the plain copy's cell) has on the pitch.
            common::PrintRightAligned(category, o.atX(4980), o.atY(loanY[i]), 70);
        } else {
            // Full-width categories (住（特）) are wider than the pitch: one line, ending where the
            // last cell ends, in a cell as wide as the plain copy's.
            const qint64 end = 4980 + 70;
            common::PrintFitted(category, o.atX(end - (5275 - 4565)), o.atY(loanY[i]), 5275 - 4565 - kFigureGap,
                                common::FieldAlign::Right);
        }
        formatted(o, e(45 + i), 11, sel(copy, 7450, 7200), loanY[i], 70);
    }

    // Spouse row.
    o.font(Face::Mincho, 7);
    const int personEnd = sel(copy, kPersonEnd.plain, kPersonEnd.preprinted);
    fittedTo(o, e(48), sel(copy, 1000, 1050), sel(copy, 6050, 6220), personEnd);
    fittedTo(o, e(47), sel(copy, 1000, 1050), sel(copy, 6280, 6446), personEnd);
    if (numbersOn(copy, 3))
        spacedDigits(o, e(49), sel(copy, 1030, 1070), sel(copy, 6510, 6672), sel(copy, 190, 182), 12);

    // Dependant rows: four to deduct on the left, four under 16 on the right.
    for (int n = 1; n <= 8; ++n) {
        const bool under16 = n > 4;
        const int r = under16 ? n - 4 : n;
        const int c = under16 ? sel(copy, 3295, 3150) : 0;
        const int first = under16 ? 60 + 3 * r : 47 + 3 * r;
        const int t = sel(copy, 6740 + 690 * (r - 1), 6898 + 687 * (r - 1));
        fittedTo(o, e(first + 1), c + sel(copy, 1000, 1050), t, c + personEnd);
        fittedTo(o, e(first), c + sel(copy, 1000, 1050), t + sel(copy, 230, 226), c + personEnd);
        if (numbersOn(copy, under16 ? 2 : 3))
            spacedDigits(o, e(first + 2), c + sel(copy, 1030, 1070), t + sel(copy, 460, 452), sel(copy, 190, 182), 12);
    }

    // The fifth and later dependants, wrapped into their boxes.
    if (numbersOn(copy, 3)) {
        if (plain)
            wrapped(o, e(62), 6600, 6980, 7616, 8310);
        else
            wrapped(o, e(62), 6380, 7115, 7310, 8460);
    }
    if (numbersOn(copy, 2)) {
        if (plain)
            wrapped(o, e(75), 6600, 8600, 7616, 9460);
        else
            wrapped(o, e(75), 6380, 8700, 7310, 9610);
    }

    // Status row.
    o.font(Face::Mincho, 6);
    if (e(36) == QStringLiteral("1"))
        o.text(QStringLiteral("*"), 2645, sel(copy, 10200, 10340));

    // Payer block.
    o.font(Face::Mincho, 7);
    fitted(o, copy, QStringLiteral("〒") + e(1), 1200, sel(copy, 10780, 10830), kRightEdge);
    fitted(o, copy, e(2) + e(3), 1200, sel(copy, 10930, 10980), kRightEdge);
    fitted(o, copy, e(4), 1200, sel(copy, 11260, 11250), kPayerNameEnd);
    fitted(o, copy, e(5), 5510, sel(copy, 11260, 11250), kRightEdge);
    if (numbersOn(copy, 3)) {
        // Thirteen cells, the last at dxLast.
        const qint64 dxLast = sel(copy, 3830, 3700);
        const qint64 dy = sel(copy, 10460, 10550);
        const qint64 pitch = sel(copy, 220, 205);
        if (platform::characterCount(e(76)) <= 13)
            common::PrintRightAligned(e(76), o.atX(dxLast), o.atY(dy), pitch);
        else
            cutToCells(o, e(76), dxLast - 12 * pitch, dy, pitch, 13);
    }
}

} // namespace

GensenValues::Wrap GensenValues::fitWrap(const QString& text, int width, int height, int points, int pitch)
{
    Wrap w;
    for (int size = points; size >= 1; --size) {
        w.points = size;
        w.pitch = std::max(1, pitch * size / points);
        w.perLine = std::max(1, width / w.pitch);
        // A text of more characters than the box holds at this size fits it in no lines: its
        // beginning of one character more decides that, however long the text.
        const qsizetype room = qsizetype(w.perLine) * (height / w.pitch);
        w.lines = int(breakLines(text.first(platform::firstCharactersSize(text, room + 1)), w.perLine).size());
        if (qint64(w.lines) * w.pitch <= height)
            break;
    }
    return w;
}

void GensenValues::print_gensen_title(qint16 copy, const QString& code, const QString& year, qint16 x, qint16 y)
{
    particulars(copy, code, year, x, y);
}

void GensenValues::print_gensen_title_genshi(const QString& code, const QString& year, qint16 x, qint16 y)
{
    particulars(kPreprinted, code, year, x, y);
}

void GensenValues::print_gensen_data(qint16 copy, const QString& code, const QString& year, const GensenData& data,
                                     qint16 x, qint16 y)
{
    // A copy number outside 1 to 4 is printed as the copy that carries no number.
    const qint16 plainCopy = copy >= 1 && copy <= 4 ? copy : qint16(4);
    print_gensen_title(plainCopy, code, year, x, y);
    values(plainCopy, data, x, y);
}

void GensenValues::print_gensen_data_genshi(const QString& code, const QString& year, const GensenData& data,
                                            qint16 x, qint16 y)
{
    print_gensen_title_genshi(code, year, x, y);
    values(kPreprinted, data, x, y);
}

} // namespace withholding_slip
