// Prints 1,000 pages of 60 texts and 40 rules each to PDF through the print layer, and the same
// drawing straight through QPainter on a QPrinter, in the same run; prints both times and the
// ratio (goal: the layer within 1.2 times the direct drawing).
#include "Stopwatch.h"
#include "platform/Fonts.h"
#include "platform/PdfPrinter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using bench_support::Stopwatch;
using bench_support::Times;

int kPages = 1000;  // a first argument sets another count (for profiling)
constexpr int kTexts = 60;
constexpr int kLines = 40;
const QString kFace = QStringLiteral("ＭＳ 明朝");

struct Item {
    double x, y;
    QString text;
};

// The same page content for both runs: two font sizes and two line widths per page.
QList<Item> pageTexts(int page)
{
    QList<Item> items;
    for (int i = 0; i < kTexts; ++i)
        items.append({700.0 + (i % 4) * 3500, 600.0 + (i / 4) * 900,
                      QStringLiteral("給与 %1 円").arg(page * 100 + i * 37, 9)});
    return items;
}

Times viaLayer(const QString& folder, QString* file)
{
    platform::setPrintDataFolder(folder);
    platform::PdfPrinter pdf;
    pdf.setDocumentName(QStringLiteral("bench"));
    pdf.setPaperSize(platform::paper::A4);
    Stopwatch t;
    for (int p = 0; p < kPages; ++p) {
        if (p > 0)
            pdf.newPage();
        const QList<Item> texts = pageTexts(p);
        for (int i = 0; i < kTexts; ++i) {
            if (i == 0 || i == kTexts / 2)
                pdf.setFont(kFace, i == 0 ? 10 : 8);
            pdf.drawText(texts[i].x, texts[i].y, texts[i].text);
        }
        for (int i = 0; i < kLines; ++i) {
            if (i == 0 || i == kLines / 2)
                pdf.setDrawWidth(i == 0 ? 1 : 3);
            const double y = 500.0 + i * 380;
            pdf.drawLine(600, y, 14000, y);
        }
    }
    pdf.endDoc();
    const Times times = t.elapsed();
    *file = pdf.lastFile();
    return times;
}

Times direct(const QString& path)
{
    Stopwatch t;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const double m = platform::PdfPrinter::kMarginInch;
    printer.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Inch);
    QPainter painter(&printer);
    const double k = printer.resolution() / 1440.0;
    QFont f10(kFace);
    f10.setPixelSize(qRound(10 * 20 * k));
    QFont f8(kFace);
    f8.setPixelSize(qRound(8 * 20 * k));
    const double a10 = QFontMetricsF(f10, &printer).ascent();
    const double a8 = QFontMetricsF(f8, &printer).ascent();
    const QPen thin(Qt::black, printer.resolution() / 600.0);
    const QPen thick(Qt::black, 3 * printer.resolution() / 600.0);
    for (int p = 0; p < kPages; ++p) {
        if (p > 0)
            printer.newPage();
        const QList<Item> texts = pageTexts(p);
        double ascent = a10;
        for (int i = 0; i < kTexts; ++i) {
            if (i == 0 || i == kTexts / 2) {
                painter.setFont(i == 0 ? f10 : f8);
                ascent = i == 0 ? a10 : a8;
            }
            painter.drawText(QPointF(texts[i].x * k, texts[i].y * k + ascent), texts[i].text);
        }
        for (int i = 0; i < kLines; ++i) {
            if (i == 0 || i == kLines / 2)
                painter.setPen(i == 0 ? thin : thick);
            const double y = (500.0 + i * 380) * k;
            painter.drawLine(QPointF(600 * k, y), QPointF(14000 * k, y));
        }
    }
    painter.end();
    return t.elapsed();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rounds = 5;
    if (argc > 1)
        kPages = std::max(1, std::atoi(argv[1]));
    if (argc > 2)
        rounds = std::max(1, std::atoi(argv[2]));
    platform::installJapaneseFontSubstitutes();
    platform::setPdfViewer([](const QString&) {});
    QTemporaryDir dir;

    // Alternate the two and keep each one's best of five.
    Times best[2];
    QString layerFile;
    qint64 layerSize = 0;
    QList<double> pairRatios;  // layer / direct, processor time, per round
    const QString directFile = QDir(dir.path()).filePath(QStringLiteral("direct.pdf"));
    // A short unmeasured run of each first: loading the fonts and the PDF engine is paid once.
    {
        const int pages = kPages;
        kPages = 20;
        viaLayer(dir.path(), &layerFile);
        QFile::remove(layerFile);
        direct(directFile);
        kPages = pages;
    }
    for (int round = 0; round < rounds; ++round) {
        // Each goes first in turn, so that neither always inherits the other's leftovers.
        Times a;
        Times b;
        if (round % 2 == 0) {
            a = viaLayer(dir.path(), &layerFile);
            b = direct(directFile);
        } else {
            b = direct(directFile);
            a = viaLayer(dir.path(), &layerFile);
        }
        pairRatios.append(a.cpu / b.cpu);
        best[0] = bench_support::fastest(best[0], a);
        best[1] = bench_support::fastest(best[1], b);
        layerSize = QFileInfo(layerFile).size();
        QFile::remove(layerFile);
    }
    std::printf("print bench: %d pages x (%d texts + %d lines) to PDF, best of %d\n", kPages, kTexts, kLines, rounds);
    std::printf("  print layer    : %8.1f ms processor, %8.1f ms wall\n", best[0].cpu, best[0].wall);
    std::printf("  direct QPainter: %8.1f ms processor, %8.1f ms wall\n", best[1].cpu, best[1].wall);
    std::printf("  ratio layer/direct: %.3f processor, %.3f wall (goal <= 1.2)\n",
                best[0].cpu / best[1].cpu, best[0].wall / best[1].wall);
    std::sort(pairRatios.begin(), pairRatios.end());
    std::printf("  median of the rounds' own ratios: %.3f (range %.3f to %.3f)\n",
                pairRatios.at(pairRatios.size() / 2), pairRatios.first(), pairRatios.last());
    std::printf("  PDF sizes: layer %lld bytes, direct %lld bytes\n", static_cast<long long>(layerSize),
                static_cast<long long>(QFileInfo(directFile).size()));
    return 0;
}
