#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

// The printing helpers every print run uses, acting on the program's current printer
// (platform::currentPrinter()). Positions, widths and pitches are twips from the top-left corner
// of the printable area. They are 16-bit values as the forms were laid out: a position outside
// -32768..32767, whether passed in or computed on the way, throws RuntimeError::overflow(), which
// the print procedure reports through its own handler like a printer error (platform::PrintError).
namespace common {

// A form position checked to 16 bits; throws RuntimeError::overflow() outside the range.
qint16 Twips16(qint64 value);

// Paper (platform::paper codes: 9 A4, 12 B4, 13 B5, 256 user size), orientation (1 portrait,
// 2 landscape), for the user size its width (sizeA) and height (sizeB), then the font. A setting
// the printer refuses is left as the printer has it and the rest still carried out; the result is
// True in every case.
bool SetupPrinterPage(const QString& fontName, qint16 fontSize, qint16 paperSize, qint16 orientation,
                      qint16 sizeA, qint16 sizeB);

// Font face and whole point size for the text printed after it.
void SetPrinterFont(const QString& fontName, qint16 fontSize);

// The text with its top-left corner at (x, y), as one line in the current font.
void PrintAt(const QString& text, qint64 x, qint64 y);

// One character at a time on a fixed pitch, so digits and letters fall into a form's boxes.
// Character k of n starts at xRight - (n - k) x pitch: the last one at xRight.
void PrintRightAligned(const QString& text, qint64 xRight, qint64 y, qint64 pitch);
// Character k starts at x + (k - 1) x pitch.
void PrintSpaced(const QString& text, qint64 x, qint64 y, qint64 pitch);
// Characters from x on the pitch; a character whose cell would end beyond limit goes to the start
// of the next line, step below. y comes back as the y of the last line printed.
void PrintWrapped(const QString& text, qint64 x, qint16& y, qint64 limit, qint64 pitch, qint64 step);

// The line counter of a list over several pages: below lastLine the line moves on by step and the
// result is False; at or past it a new page begins, page rises by one, line becomes 1, the font is
// set again and the result is True.
bool AdvanceLine(const QString& fontName, qint16 fontSize, qint16& page, qint16& line,
                 qint16 lastLine, qint16 step);

// What a print procedure's error handler reports: the error's number and description.
struct PrintFailure {
    int number = 0;
    QString description;
};

// Runs a part of a print run and gives the failure when it raised a run-time error
// (RuntimeError, such as a position overflow) or a printer error (platform::PrintError); nothing
// when it ran through. The document is left as it stands: the caller decides whether to end or
// drop it.
std::optional<PrintFailure> CatchPrintFailure(const std::function<void()>& body);

} // namespace common
