#include "PrintHelpers.h"

#include "RuntimeError.h"
#include "SharedState.h"

#include "platform/PdfPrinter.h"
#include "platform/Printers.h"

#include <QStringList>
#include <limits>

namespace common {
namespace {

// The characters of a text as the forms count them; a character outside the basic plane (a
// surrogate pair) is one character, never two halves.
QStringList characters(const QString& text)
{
    QStringList out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(text.mid(i, 2));
            ++i;
        } else {
            out.append(QString(text.at(i)));
        }
    }
    return out;
}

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

void PrintRightAligned(const QString& text, qint64 xRight, qint64 y, qint64 pitch)
{
    const QStringList chars = characters(text);
    const qint64 n = chars.size();
    for (qint64 k = 1; k <= n; ++k)
        PrintAt(chars.at(k - 1), sub16(xRight, mul16(n - k, pitch)), y);
}

void PrintSpaced(const QString& text, qint64 x, qint64 y, qint64 pitch)
{
    const QStringList chars = characters(text);
    for (qint64 k = 1; k <= chars.size(); ++k)
        PrintAt(chars.at(k - 1), add16(x, mul16(k - 1, pitch)), y);
}

void PrintWrapped(const QString& text, qint64 x, qint16& y, qint64 limit, qint64 pitch, qint64 step)
{
    qint64 c = 1;
    for (const QString& ch : characters(text)) {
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
