#pragma once

#include "platform/RecordingPrinter.h"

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

} // namespace slip_test
