#pragma once

#include "platform/Printers.h"
#include "platform/RecordingPrinter.h"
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

// No text of the recording crosses a rule, another text or its page's edge. The dotted rule of
// each hours cell falls between the whole hours and the two decimals of the figure by design,
// so the check is made on the recording without the dotted rules.
inline void verifyNoOverprints(const RecordingPrinter& printer)
{
    // The recording drawn again on a recorder of its own, page by page, without the dotted rules.
    RecordingPrinter solid;
    QPair<int, int> page(0, 0);
    for (const RecordingPrinter::Op& op : printer.ops()) {
        if (page != qMakePair(op.document, op.page)) {
            if (page.first != 0)
                solid.newPage();
            page = qMakePair(op.document, op.page);
            for (const RecordingPrinter::Page& p : printer.pages()) {
                if (p.document == op.document && p.page == op.page) {
                    solid.setPaperSize(p.paperCode);
                    solid.setOrientation(p.orientation);
                }
            }
        }
        switch (op.kind) {
        case RecordingPrinter::Kind::Text:
            solid.setFont(op.fontName, op.fontSize);
            solid.drawText(op.x1, op.y1, op.text);
            break;
        case RecordingPrinter::Kind::Line:
            if (op.drawStyle != platform::DrawStyle::Dot)
                solid.drawLine(op.x1, op.y1, op.x2, op.y2);
            break;
        case RecordingPrinter::Kind::Box:
            solid.drawBox(op.x1, op.y1, op.x2, op.y2);
            break;
        case RecordingPrinter::Kind::Circle:
            solid.drawCircle(op.x1, op.y1, op.x2);
            break;
        }
    }
    QCOMPARE(solid.texts().size(), printer.texts().size());
    const QStringList found = testing_support::overprints(solid, {});
    for (const QString& f : found)
        qWarning().noquote() << f;
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 overprints, listed above").arg(found.size())));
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
