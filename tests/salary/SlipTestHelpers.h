#pragma once

#include "platform/Printers.h"
#include "platform/RecordingPrinter.h"
#include "salary/PaySlip.h"
#include "support/PdfTextChecks.h"
#include "support/PrintCellChecks.h"

#include <QProcess>

#include <QList>
#include <QString>
#include <QtTest>

// Where a slip's texts landed on the recording printer.
namespace slip_test {

using platform::RecordingPrinter;

constexpr int kX = 100; // the slips' origin
constexpr int kY = 2000;

struct Placed {
    const char* text;
    int dx;
    int dy;
    int size;
};

// Every text of the list printed once at its place (origin + offset), in its size.
inline void verifyPlaced(const RecordingPrinter& printer, const QList<Placed>& expected)
{
    for (const Placed& p : expected) {
        const QString text = QString::fromUtf8(p.text);
        QList<RecordingPrinter::Op> there;
        QStringList elsewhere;
        for (const auto& op : printer.textsEqual(text)) {
            if (op.x1 == kX + p.dx && op.y1 == kY + p.dy)
                there.append(op);
            else
                elsewhere.append(QStringLiteral("(%1, %2)").arg(op.x1 - kX).arg(op.y1 - kY));
        }
        QVERIFY2(there.size() == 1, qPrintable(QStringLiteral("「%1」 %2 times at its place; elsewhere %3")
                                                   .arg(text).arg(there.size()).arg(elsewhere.join(u' '))));
        QVERIFY2(there[0].fontSize == p.size, qPrintable(QStringLiteral("「%1」 in %2 pt").arg(text).arg(there[0].fontSize)));
        QCOMPARE(there[0].fontName, QStringLiteral("ＭＳ 明朝"));
    }
}

// A text of n full-width characters, as wide as a name field of n characters can hold.
inline QString wideText(int n)
{
    static const QString kanji = QString::fromUtf8("長谷川勘右衛門藤原朝臣鈴木佐藤高橋渡邊齋藤田島國嶋崎森");
    QString out;
    for (int i = 0; i < n; ++i)
        out.append(kanji.at(i % kanji.size()));
    return out;
}

// The widest figure a field of the screens holds: its limit, negative (the sign widens it).
constexpr double kAmount11 = -99999999999.0; // amounts "##,###,###,##0"
constexpr double kAmount8 = -99999999.0;     // basic pay, officer pay
constexpr double kAmount6 = -999999.0;       // allowances and time pay
constexpr double kAmount7 = -9999999.0;      // premium and tax fields, the bonus amount
constexpr double kHours = -999.99;
constexpr double kDays = -99;

// No text of the recording crosses a rule, the dotted rules of the hours cells among them, another
// text or its page's edge.
inline void verifyNoOverprints(const RecordingPrinter& printer)
{
    const QStringList found = testing_support::overprints(printer, {});
    for (const QString& f : found)
        qWarning().noquote() << f;
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 overprints, listed above").arg(found.size())));
}

// The texts a page of the recording prints in an hours cell of the attendance box's value row
// (their top between the caption rule at 4590 and the box's foot at 5100, their left edge between
// the cell's solid rules).
inline QList<RecordingPrinter::Op> hoursTexts(const RecordingPrinter& printer, int page, const salary::HoursCell& cell)
{
    QList<RecordingPrinter::Op> found;
    for (const RecordingPrinter::Op& op : printer.texts()) {
        if (op.page == page && op.y1 > kY + 4590 && op.y1 < kY + 5100 && op.x1 > kX + cell.left
            && op.x1 < kX + cell.right)
            found.append(op);
    }
    return found;
}

// What an hours cell shows: the texts left of its dotted rule (the whole hours) and right of it
// (the two decimals, a blank kept where it stands), each joined in the order printed.
struct HoursShown {
    QString whole;
    QString decimals;
    bool operator==(const HoursShown&) const = default;
};

inline HoursShown hoursShown(const RecordingPrinter& printer, int page, const salary::HoursCell& cell)
{
    HoursShown shown;
    for (const RecordingPrinter::Op& op : hoursTexts(printer, page, cell))
        (op.x1 < kX + cell.dotted ? shown.whole : shown.decimals) += op.text;
    return shown;
}

// The least room (twips) between a digit's ink and the ink of an hours cell's dotted rule: ink
// half a point from a dotted rule reads on paper as touching it.
constexpr double kLeastInkRoomBesideDottedRule = 10;

// Every text of an hours cell whose box (the advance of its characters) meets the ink of the
// cell's dotted rule or reaches past the ink of its solid rules (each rule 1 pixel of a 600-dpi
// printer wide), or whose ink comes nearer the dotted rule's than kLeastInkRoomBesideDottedRule,
// as a readable line; empty when the dotted rule falls in clear space between the whole hours and
// the decimals and both stay inside the cell.
inline QStringList hoursOverRules(const RecordingPrinter& printer, int page, const salary::HoursCell& cell)
{
    const double half = platform::PrintSurface::kTwipsPerInch / 600.0 / 2;
    const double dotted = kX + cell.dotted;
    QStringList found;
    for (const RecordingPrinter::Op& op : hoursTexts(printer, page, cell)) {
        if (op.text.trimmed().isEmpty())
            continue;
        const testing_support::DrawnText box = testing_support::measureDrawnText(op);
        const QRectF ink = testing_support::inkOf(op);
        const QString where = QStringLiteral("「%1」 in %2 pt from x %3 to %4, ink %5 to %6 (cell %7 | %8 | %9)")
                                  .arg(op.text)
                                  .arg(op.fontSize)
                                  .arg(box.left - kX)
                                  .arg(box.right - kX)
                                  .arg(ink.left() - kX)
                                  .arg(ink.right() - kX)
                                  .arg(cell.left)
                                  .arg(cell.dotted)
                                  .arg(cell.right);
        if (box.left < dotted + half && box.right > dotted - half)
            found << where + QStringLiteral(" meets the dotted rule");
        const double room = half + kLeastInkRoomBesideDottedRule;
        if (ink.left() < dotted + room && ink.right() > dotted - room)
            found << where + QStringLiteral(" puts its ink too near the dotted rule");
        if (box.left < kX + cell.left + half || box.right > kX + cell.right - half)
            found << where + QStringLiteral(" leaves its cell");
    }
    return found;
}

// hoursOverRules finds nothing in any of the four hours cells of the page.
inline void verifyHoursClearOfRules(const RecordingPrinter& printer, int page)
{
    QStringList found;
    for (const salary::HoursCell& cell : salary::kHoursCells)
        found << hoursOverRules(printer, page, cell);
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(page) + found.join(u'\n')));
}

// What a poppler tool says about the file.
inline QString popplerOutput(const QString& tool, const QStringList& args)
{
    QProcess proc;
    proc.start(tool, args);
    proc.waitForFinished(60000);
    return QString::fromUtf8(proc.readAllStandardOutput());
}

using testing_support::PdfPrinterScope;

} // namespace slip_test
