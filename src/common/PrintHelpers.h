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

// Where a text stands in its field.
enum class FieldAlign { Left, Centre, Right };

// The mark that ends a text cut to its field (PrintFitted's cut, and any other print that stops a
// text at the end of its cell).
inline const QString kCutMark = QStringLiteral("…");

// The room a text cut to a field that ends on the rule closing its cell keeps before the field's
// end. A cut fills its field to within a character, and half a thin rule's ink lies inside such a
// field, so without it the mark's last dot would touch the rule. 10 twips leave the cut 0.44 pt
// clear of a thin rule's ink, as the pay slips' names are (their fields stop that short of their
// rules).
inline constexpr qint64 kCutRoomBeforeRule = 10;

// The text in a field of fieldWidth twips whose left edge is x, the line's top at y, in the
// current font, placed by the alignment. One wider than the field prints whole in the largest
// smaller whole point size of the same font at which it fits, on the same baseline, placed in the
// field by the same alignment. Only a text that fits at no size, not even 1 (a stored text far
// longer than any its field takes), is cut: at size 1, to what fits with "…" after it in the
// field less cutRoom at its right end (kCutRoomBeforeRule where the field ends on a rule), placed
// in that narrower field by the alignment. The font in force is restored afterwards.
void PrintFitted(const QString& text, qint64 x, qint64 y, qint64 fieldWidth, FieldAlign align, qint64 cutRoom = 0);

// A figure formatted for a field of width characters (FormatFixed's width), printed with its
// top-left corner at (x, y) as PrintAt prints it. A figure of more characters than the field
// (FormatFixed gives such a figure whole) prints in a smaller size of the same font that fits
// the field's width in the current font, its right edge on the field's right edge, so that it
// never runs into the next column. The font in force is restored afterwards.
void PrintFigure(const QString& figure, qint64 x, qint64 y, int width);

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
