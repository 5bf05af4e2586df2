#pragma once

// Replays drawing recorded on the recording printer straight on a QPainter into a PDF, as a
// program without the print layer would draw the same pages: fonts in device pixels, text on its
// baseline, one pen per width. The plain way the ledger benches measure their print runs against.
#include "Stopwatch.h"

#include "platform/PdfPrinter.h"
#include "platform/PrintSurface.h"
#include "platform/RecordingPrinter.h"

#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <ctime>

namespace bench_support {

// The processor time of the replay, in milliseconds.
// layer would draw the same page: fonts in device pixels, text on its baseline, one pen per width.
inline double replay(const QList<platform::RecordingPrinter::Op>& ops, const platform::RecordingPrinter::Page& page,
              const QString& path)
{
    using Kind = platform::RecordingPrinter::Kind;
    const double start = cpuMs();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageSize(platform::pageSizeForPaperCode(page.paperCode).value_or(QPageSize(QPageSize::A4)));
    const double m = platform::PdfPrinter::kMarginInch;
    printer.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Inch);
    QPainter painter(&printer);
    const double k = printer.resolution() / 1440.0;
    struct Face {
        QFont font;
        double ascent;
    };
    QHash<int, Face> fonts;
    int currentPage = 1;
    int fontKey = -1;
    double ascent = 0;
    int width = -1;
    for (const auto& op : ops) {
        if (op.page != currentPage) {
            printer.newPage();
            currentPage = op.page;
        }
        if (op.kind == Kind::Text) {
            if (op.fontSize != fontKey) {
                auto it = fonts.find(op.fontSize);
                if (it == fonts.end()) {
                    QFont f(op.fontName);
                    f.setPixelSize(qRound(op.fontSize * 20 * k));
                    it = fonts.insert(op.fontSize, {f, QFontMetricsF(f, &printer).ascent()});
                }
                painter.setFont(it->font);
                ascent = it->ascent;
                fontKey = op.fontSize;
            }
            painter.drawText(QPointF(op.x1 * k, op.y1 * k + ascent), op.text);
            continue;
        }
        if (op.drawWidth != width) {
            painter.setPen(QPen(Qt::black, std::max(1.0, op.drawWidth * printer.resolution() / 600.0)));
            width = op.drawWidth;
        }
        if (op.kind == Kind::Line)
            painter.drawLine(QPointF(op.x1 * k, op.y1 * k), QPointF(op.x2 * k, op.y2 * k));
        else if (op.kind == Kind::Box)
            painter.drawRect(QRectF(QPointF(op.x1 * k, op.y1 * k), QPointF(op.x2 * k, op.y2 * k)).normalized());
        else
            painter.drawEllipse(QPointF(op.x1 * k, op.y1 * k), op.x2 * k, op.x2 * k);
    }
    painter.end();
    return cpuMs() - start;
}

} // namespace bench_support
