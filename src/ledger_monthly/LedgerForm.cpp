/*
 * Draws the texts and circles of a form on the current printer. Each step picks the A4 or B4
 * values by the origin's paper, sets the ledger font and prints at the origin plus the offset. The
 * font stays set on the printer afterwards, so code that prints next must set its own size.
 */
#include "LedgerForm.h"

#include "common/Conversions.h"
#include "common/PrintHelpers.h"
#include "platform/Printers.h"

#include <QtMath>

#include <algorithm>

namespace ledger_monthly {

void printPlaced(const QString& text, const FormPlace& place, const FormOrigin& origin)
{
    const bool b4 = origin.paper == Paper::B4;
    common::SetPrinterFont(kLedgerFont, qint16(b4 ? place.b4pt : place.a4pt));
    common::PrintAt(text, origin.x + (b4 ? place.b4x : place.a4x), origin.y + (b4 ? place.b4y : place.a4y));
}

void printPlacedWithin(const QString& text, const FormPlace& place, const FormOrigin& origin, int a4Right,
                       int b4Right)
{
    const bool b4 = origin.paper == Paper::B4;
    common::SetPrinterFont(kLedgerFont, qint16(b4 ? place.b4pt : place.a4pt));
    const int x = b4 ? place.b4x : place.a4x;
    // The right edge and x are both offsets from the origin, so their difference is the room for
    // the text: x 100 and edge 500 leave 400.
    common::PrintFitted(text, origin.x + x, origin.y + (b4 ? place.b4y : place.a4y), (b4 ? b4Right : a4Right) - x,
                        common::FieldAlign::Left);
}

void printLabelAroundFigure(const QString& label, const FormPlace& place, const FormOrigin& origin,
                            FormX figureEnd, FormX rule)
{
    // The label is split from its end, and the full-width space U+3000 counts as blank too. For "出
    // 日" with three spaces, unitStart is 4 and headEnd is 1. A label without blanks has no head
    // and is treated wholly as the unit.
    const auto blank = [](QChar c) { return c == u' ' || c == QChar(0x3000); };
    qsizetype unitStart = label.size();
    while (unitStart > 0 && !blank(label.at(unitStart - 1)))
        --unitStart;
    qsizetype headEnd = unitStart;
    while (headEnd > 0 && blank(label.at(headEnd - 1)))
        --headEnd;

    const bool b4 = origin.paper == Paper::B4;
    // The font must be set before the textWidth calls below, which measure in the printer's
    // current font.
    common::SetPrinterFont(kLedgerFont, qint16(b4 ? place.b4pt : place.a4pt));
    const qint64 x = b4 ? place.b4x : place.a4x;
    const qint64 y = origin.y + (b4 ? place.b4y : place.a4y);
    if (headEnd > 0)
        common::PrintAt(label.left(headEnd), origin.x + x, y);

    const QString unit = label.mid(unitStart);
    const platform::PrintSurface& p = platform::currentPrinter();
    const qint64 width = qCeil(p.textWidth(unit));
    const qint64 right = b4 ? rule.b4 : rule.a4;
    qint64 left = x + qRound64(p.textWidth(label.left(unitStart)));
    if (left + width <= right) {
        common::PrintAt(unit, origin.x + left, y);
        return;
    }
    // With rule 650, a unit 200 wide at 500 would end at 700, so it moves to 450. If the figure
    // ends at 480 it starts there instead, and PrintFitted has 170 to fit it into.
    left = std::max(right - width, qint64(b4 ? figureEnd.b4 : figureEnd.a4));
    common::PrintFitted(unit, origin.x + left, y, right - left, common::FieldAlign::Left);
}

void printCaptions(std::span<const FormCaption> captions, std::span<const FormCircle> circles,
                   const FormOrigin& origin)
{
    platform::PrintSurface& p = platform::currentPrinter();
    const bool b4 = origin.paper == Paper::B4;
    for (const FormCaption& c : captions) {
        printPlaced(QString::fromUtf8(c.text), c.place, origin);
        // A list of five circles needs no closing -1, since the loop ends with the array. Other
        // values must be valid indexes into circles.
        for (int k : c.circles) {
            if (k < 0)
                break;
            const FormCircle& o = circles[size_t(k)];
            p.drawCircle(common::Twips16(origin.x + (b4 ? o.b4x : o.a4x)), common::Twips16(origin.y + (b4 ? o.b4y : o.a4y)),
                         b4 ? o.b4r : o.a4r);
        }
    }
}

bool runReported(const QString& place, const std::function<void()>& step)
{
    // The failure comes back as a value, so the caller learns of it from the false result and
    // decides whether to go on.
    const std::optional<common::PrintFailure> failure = common::CatchPrintFailure(step);
    if (failure)
        reportLedgerFailure(failure->number, failure->description, place);
    return !failure;
}

} // namespace ledger_monthly
