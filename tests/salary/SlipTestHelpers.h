#pragma once

#include "platform/PdfPrinter.h"
#include "platform/Printers.h"
#include "platform/RecordingPrinter.h"

#include <QProcess>
#include <QTemporaryDir>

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

// What a poppler tool says about the file.
inline QString popplerOutput(const QString& tool, const QStringList& args)
{
    QProcess proc;
    proc.start(tool, args);
    proc.waitForFinished(60000);
    return QString::fromUtf8(proc.readAllStandardOutput());
}

// The PDF printer made current for the scope, writing under its own folder; the files it
// finishes are collected instead of opened. ARDO_KEEP_SLIP_PDFS keeps them for a look.
struct PdfPrinterScope {
    PdfPrinterScope()
    {
        dir.setAutoRemove(qEnvironmentVariableIsEmpty("ARDO_KEEP_SLIP_PDFS"));
        platform::setPrintDataFolder(dir.path() + QLatin1Char('/'));
        previous = platform::setPdfViewer([this](const QString& f) { files.append(f); });
        platform::setCurrentPrinter(std::make_unique<platform::PdfPrinter>());
    }
    ~PdfPrinterScope()
    {
        platform::setCurrentPrinter(nullptr);
        platform::setPdfViewer(previous);
        platform::setPrintDataFolder(QString());
    }
    QTemporaryDir dir;
    QStringList files;
    platform::PdfViewer previous;
};

} // namespace slip_test
