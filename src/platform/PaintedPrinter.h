#pragma once

#include "PrintSurface.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <memory>

class QPrinter;

namespace platform {

// The real back end: draws through QPainter on a QPrinter, converting twips to device pixels
// itself (no scaled painter, so fonts are sized in device pixels and print at their true size).
// Subclasses say where the job goes: a CUPS queue or a PDF file.
class PaintedPrinter : public PrintSurface {
public:
    ~PaintedPrinter() override;

protected:
    PaintedPrinter();

    // Points the new QPrinter at its destination before the page layout is applied; throws
    // PrintError when the destination cannot be prepared.
    virtual void preparePrinter(QPrinter& printer, const QString& jobName) = 0;
    // The page margins (the unprintable border); empty keeps the printer's own.
    virtual std::optional<QMarginsF> pageMarginsInch() const { return std::nullopt; }
    // After the document has been written out.
    virtual void documentWritten() {}
    // After a dropped document; the printer has been told to abort.
    virtual void documentDropped() {}

    void beginDocument(const PageSetup& setup, const QString& jobName) override;
    void beginNextPage(const PageSetup& setup) override;
    void finishDocument() override;
    void cancelDocument() override;
    void fontChanged() override { m_fontDirty = true; }
    void penChanged() override { m_penDirty = true; }

    void paintText(double x, double y, const QString& text) override;
    void paintLine(double x1, double y1, double x2, double y2, const QColor& colour) override;
    void paintBox(double x1, double y1, double x2, double y2, const QColor& colour) override;
    void paintCircle(double cx, double cy, double r, const QColor& colour) override;

    QPrinter* printer() const { return m_printer.get(); }

private:
    void applySetup(const PageSetup& setup);
    void applyFont();
    void usePen(const QColor& colour);
    void releasePrinter();

    std::unique_ptr<QPrinter> m_printer;
    PageSetup m_applied;  // the layout the printer has
    QPainter m_painter;
    double m_scale = 1.0;  // device pixels per twip
    struct DeviceFont {
        QFont font;
        double ascent = 0;  // device pixels
    };
    QHash<QString, DeviceFont> m_fonts;
    double m_ascent = 0;
    bool m_fontDirty = true;
    QPen m_pen;
    bool m_penDirty = true;
};

} // namespace platform
