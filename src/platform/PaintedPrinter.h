#pragma once

#include "PrintSurface.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <memory>

class QPagedPaintDevice;

namespace platform {

// The real back end: draws through QPainter on a paged device. Lines and boxes are converted from
// twips to device pixels here; a text is drawn in twips through a painter scaled to the device, in
// the very font it was measured in (printFont), so that it ends where its measured width says at
// every size. A font sized in device pixels would be rounded to a whole pixel: at 1 point on a
// 1200-dpi device, 17 pixels for 16.7, and a text cut to its cell at that size would end 2% of the
// cell past it. Subclasses say where the job goes and on what device: a CUPS queue through a
// QPrinter, or a PDF file.
class PaintedPrinter : public PrintSurface {
public:
    ~PaintedPrinter() override;

protected:
    PaintedPrinter();

    // Makes the device a new document is drawn on, pointed at its destination and set to the
    // job's name; the page layout is applied after. Throws PrintError when the destination cannot
    // be prepared.
    virtual std::unique_ptr<QPagedPaintDevice> makeDevice(const QString& jobName) = 0;
    // The page margins (the unprintable border); empty keeps the printer's own.
    virtual std::optional<QMarginsF> pageMarginsInch() const { return std::nullopt; }
    // Tells the device that the document being drawn is dropped (its painter still active).
    virtual void abortDevice(QPagedPaintDevice&) {}
    // After the document has been written out and its device released; throws PrintError when
    // it did not reach its destination whole.
    virtual void documentWritten() {}
    // After a dropped document; the device has been told to abort and released.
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

private:
    void toDeviceSpace();
    void applySetup(const PageSetup& setup);
    void applyFont();
    void usePen(const QColor& colour);
    void releaseDevice();

    std::unique_ptr<QPagedPaintDevice> m_device;
    double m_resolution = 0;  // device pixels per inch
    PageSetup m_applied;  // the layout the printer has
    QPainter m_painter;
    double m_scale = 1.0;  // device pixels per twip
    struct TwipsFont {
        QFont font;
        double ascent = 0;  // twips
    };
    QHash<QString, TwipsFont> m_fonts;
    double m_ascent = 0;
    bool m_fontDirty = true;
    QPen m_pen;
    bool m_penDirty = true;
    // Texts are drawn with the painter scaled to twips, rules in device pixels.
    bool m_twipSpace = false;
};

} // namespace platform
