#include "PrintHelpers.h"

#include "Conversions.h"
#include "RuntimeError.h"
#include "SharedState.h"

#include "platform/PdfPrinter.h"
#include "platform/Printers.h"
#include "platform/TextCharacters.h"

#include <QStringList>
#include <algorithm>
#include <limits>

namespace common {
namespace {

// 16-bit arithmetic: every intermediate result is checked, as the forms' integer sums are.
qint16 add16(qint64 a, qint64 b)
{
    return Twips16(qint64(Twips16(a)) + Twips16(b));
}

qint16 mul16(qint64 a, qint64 b)
{
    return Twips16(qint64(Twips16(a)) * Twips16(b));
}

qint16 sub16(qint64 a, qint64 b)
{
    return Twips16(qint64(Twips16(a)) - Twips16(b));
}

// A text up to this many UTF-16 code units is measured whole. A longer one (a stored text may be
// of any length) is measured by its beginning, only as far as it decides how large and where the
// text prints, so that the work stays in proportion to the field rather than to the text.
constexpr qsizetype kMeasuredWhole = 256;

// A text is no narrower than its beginning, but for the last characters before the cut, which
// shaping may join with the characters after it into another form (a ligature, a joining form,
// kerning). A beginning shows the text wider than a limit only when it passes the limit by more
// than these ems of its size.
constexpr double kCutAllowanceEms = 4;

struct Measured {
    double width = 0;
    bool whole = true;  // false: the width of a beginning that shows the text wider than the limit
};

// The end of the character that covers code unit length - 1: length itself, or one further when
// that unit begins a surrogate pair, which is never cut in two, not even to be measured.
qsizetype wholeCharactersTo(const QString& text, qsizetype length)
{
    return length <= 0 ? 0 : length - 1 + platform::characterSizeAt(text, length - 1);
}

// The text's width in the current font, whenever it is at most limit. A wider text may instead
// give the width of a beginning already wider than limit: a long text is measured by beginnings
// of doubling length until one passes the limit or the text is measured whole.
Measured widthUpTo(const platform::PrintSurface& printer, const QString& text, double limit)
{
    const double allowance = kCutAllowanceEms * printer.fontSize() * 20;
    for (qsizetype length = kMeasuredWhole; length < text.size(); length *= 2) {
        const qsizetype cut = wholeCharactersTo(text, length);
        const double width = printer.textWidth(text.first(cut));
        if (width > limit + allowance)
            return {width, false};
    }
    return {printer.textWidth(text), true};
}

// The longest beginning of text, in whole characters, that with kCutMark after it is at most field
// wide in the current font, followed by the mark; only the mark when no character fits with it,
// nothing when not even the mark fits. Measured only as far as the field could hold.
QString cutToField(const platform::PrintSurface& printer, const QString& text, double field)
{
    const auto fits = [&](qsizetype length) { return printer.textWidth(text.first(length) + kCutMark) <= field; };
    if (printer.textWidth(kCutMark) > field)
        return {};
    // A beginning known to fit (fitting) and one known not to (tooLong), each of whole characters:
    // from 16 code units on, doubling, until one passes the field; then halving the distance
    // between them, each middle moved to the end of the character it falls in, until no character
    // lies between them.
    qsizetype fitting = 0;
    qsizetype tooLong = text.size();
    for (qsizetype length = 16; length < tooLong; length *= 2) {
        const qsizetype cut = wholeCharactersTo(text, length);
        if (!fits(cut)) {
            tooLong = cut;
            break;
        }
        fitting = cut;
    }
    for (;;) {
        const qsizetype middle = wholeCharactersTo(text, fitting + (tooLong - fitting) / 2);
        if (middle <= fitting || middle >= tooLong)
            break;
        if (fits(middle))
            fitting = middle;
        else
            tooLong = middle;
    }
    return text.first(fitting) + kCutMark;
}

// A text too wide for its field, printed whole in a smaller size: the largest whole size below
// the current one at which it fits, on the baseline of the current size, placed in the field
// [left, left + field] by the alignment. A text that fits at no size, not even 1 (only a stored
// text far longer than any its field takes), prints at size 1 cut to the field less cutRoom at its
// right end, placed there by the alignment and ended by "…", rather than over the cells beside it.
// The font in force is set again afterwards.
void printShrunk(const QString& text, double left, qint64 y, double field, FieldAlign align, double cutRoom)
{
    platform::PrintSurface& printer = platform::currentPrinter();
    const QString face = printer.fontName();
    const int size = printer.fontSize();
    const double ascent = printer.textAscent();
    // The font in force comes back however the printing ends (a position beyond 16 bits throws).
    struct RestoreFont {
        platform::PrintSurface& printer;
        QString face;
        int size;
        ~RestoreFont() { printer.setFont(face, size); }
    } restore{printer, face, size};
    int points = 0;
    double width = 0;
    if (text.size() > kMeasuredWhole) {
        // A long text is first measured at size 1, only as far as it decides the outcome.
        printer.setFont(face, 1);
        const Measured atOne = widthUpTo(printer, text, field);
        if (atOne.width > field) {
            points = 1;
            width = atOne.width;
        } else {
            printer.setFont(face, size);
        }
    }
    if (points == 0) {
        // The width follows the size closely; start just above the proportional size and step down.
        const double full = printer.textWidth(text);
        points = std::clamp(int(size * field / full) + 1, 1, std::max(1, size - 1));
        for (;; --points) {
            printer.setFont(face, points);
            width = printer.textWidth(text);
            if (width <= field || points == 1)
                break;
        }
    }
    QString shown = text;
    if (width > field) {
        field = std::max(0.0, field - cutRoom);
        shown = cutToField(printer, text, field);
        if (shown.isEmpty())
            return;
        width = printer.textWidth(shown);
    }
    double x = left;
    if (align == FieldAlign::Right)
        x = left + field - width;
    else if (align == FieldAlign::Centre)
        x = left + (field - width) / 2;
    const qint64 top = y + qRound64(ascent - printer.textAscent());
    PrintAt(shown, qRound64(x), top);
}

} // namespace

qint16 Twips16(qint64 value)
{
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw RuntimeError::overflow();
    return static_cast<qint16>(value);
}

bool SetupPrinterPage(const QString& fontName, qint16 fontSize, qint16 paperSize, qint16 orientation,
                      qint16 sizeA, qint16 sizeB)
{
    // The PDF printer files its output under the data folder of this run.
    if (!shared().DataFolder.isEmpty())
        platform::setPrintDataFolder(shared().DataFolder);
    platform::setPrintMessageTitle(kProductName);
    platform::PrintSurface& printer = platform::currentPrinter();
    // Each step the printer refuses is skipped; the following steps are still carried out.
    printer.setPaperSize(paperSize);
    printer.setOrientation(orientation);
    if (paperSize == platform::paper::User) {
        printer.setPageWidth(sizeA);
        printer.setPageHeight(sizeB);
    }
    printer.setFont(fontName, fontSize);
    return true;
}

void SetPrinterFont(const QString& fontName, qint16 fontSize)
{
    platform::currentPrinter().setFont(fontName, fontSize);
}

void PrintAt(const QString& text, qint64 x, qint64 y)
{
    platform::currentPrinter().drawText(Twips16(x), Twips16(y), text);
}

void PrintFitted(const QString& text, qint64 x, qint64 y, qint64 fieldWidth, FieldAlign align, qint64 cutRoom)
{
    if (text.isEmpty())
        return;
    const qint16 left = Twips16(x);
    const qint16 field = Twips16(fieldWidth);
    const double width = widthUpTo(platform::currentPrinter(), text, field).width;
    if (width > field) {
        printShrunk(text, left, y, field, align, std::max<qint64>(cutRoom, 0));
        return;
    }
    switch (align) {
    case FieldAlign::Left:
        PrintAt(text, left, y);
        break;
    case FieldAlign::Centre:
        PrintAt(text, left + qRound64((field - width) / 2), y);
        break;
    case FieldAlign::Right:
        PrintAt(text, left + qRound64(field - width), y);
        break;
    }
}

void PrintFigure(const QString& figure, qint64 x, qint64 y, int width)
{
    if (platform::characterCount(figure) <= width) {
        PrintAt(figure, x, y);
        return;
    }
    // The field is as wide as width digits of the current font: the forms' figures are digits,
    // separators and blanks of one half-width pitch.
    const double field = platform::currentPrinter().textWidth(QString(std::max(width, 0), u'0'));
    printShrunk(figure, Twips16(x), y, field, FieldAlign::Right, 0);
}

void PrintRightAligned(const QString& text, qint64 xRight, qint64 y, qint64 pitch)
{
    const QStringList chars = platform::splitCharacters(text);
    const qint64 n = chars.size();
    for (qint64 k = 1; k <= n; ++k)
        PrintAt(chars.at(k - 1), sub16(xRight, mul16(n - k, pitch)), y);
}

void PrintSpaced(const QString& text, qint64 x, qint64 y, qint64 pitch)
{
    const QStringList chars = platform::splitCharacters(text);
    for (qint64 k = 1; k <= chars.size(); ++k)
        PrintAt(chars.at(k - 1), add16(x, mul16(k - 1, pitch)), y);
}

void PrintWrapped(const QString& text, qint64 x, qint16& y, qint64 limit, qint64 pitch, qint64 step)
{
    qint64 c = 1;
    for (const QString& ch : platform::splitCharacters(text)) {
        if (add16(x, mul16(c, pitch)) > limit) {
            y = add16(y, step);
            c = 1;
        }
        PrintAt(ch, add16(x, mul16(c - 1, pitch)), y);
        ++c;
    }
}

bool AdvanceLine(const QString& fontName, qint16 fontSize, qint16& page, qint16& line,
                 qint16 lastLine, qint16 step)
{
    if (line < lastLine) {
        line = add16(line, step);
        return false;
    }
    platform::PrintSurface& printer = platform::currentPrinter();
    printer.newPage();
    page = add16(page, 1);
    line = 1;
    SetPrinterFont(fontName, fontSize);
    return true;
}

std::optional<PrintFailure> CatchPrintFailure(const std::function<void()>& body)
{
    try {
        body();
    } catch (const RuntimeError& e) {
        return PrintFailure{e.number(), e.description()};
    } catch (const platform::PrintError& e) {
        return PrintFailure{e.number(), e.description()};
    }
    return std::nullopt;
}

} // namespace common
