#include "PaintedPrinter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QTransform>

namespace platform {
namespace {

// Form widths were chosen in pixels of a 600-dpi printer; every device draws them at that size.
constexpr double kWidthDpi = 600.0;

// Dash patterns in 600-dpi pixels (on, off, ...): about 0.25 mm dots, so that a dotted rule of
// width 1 still reads as dotted on paper.
QList<qreal> patternFor(DrawStyle style)
{
    switch (style) {
    case DrawStyle::Dash:
        return {24, 12};
    case DrawStyle::Dot:
        return {6, 6};
    case DrawStyle::DashDot:
        return {24, 8, 6, 8};
    case DrawStyle::DashDotDot:
        return {24, 8, 6, 8, 6, 8};
    case DrawStyle::Solid:
        break;
    }
    return {};
}

PrintError printerError(const QString& what)
{
    return PrintError(PrintError::kPrinterError, QStringLiteral("プリンタ エラーです。") + what);
}

} // namespace

PaintedPrinter::PaintedPrinter() = default;

PaintedPrinter::~PaintedPrinter()
{
    // A job still open when the printer is replaced or the program ends is dropped, so that a
    // half-drawn document never reaches paper.
    if (m_painter.isActive()) {
        abortDevice(*m_device);
        m_painter.end();
    }
}

void PaintedPrinter::applySetup(const PageSetup& setup)
{
    QPageSize size;
    if (setup.paperCode == paper::User && setup.userWidth > 0 && setup.userHeight > 0)
        size = QPageSize(QSizeF(setup.userWidth / kTwipsPerInch, setup.userHeight / kTwipsPerInch),
                         QPageSize::Inch, QStringLiteral("User"), QPageSize::ExactMatch);
    else
        size = pageSizeForPaperCode(setup.paperCode).value_or(QPageSize(QPageSize::A4));
    m_device->setPageOrientation(setup.orientation == orientation::Landscape
                                     ? QPageLayout::Landscape
                                     : QPageLayout::Portrait);
    m_device->setPageSize(size);
    if (const auto margins = pageMarginsInch())
        m_device->setPageMargins(*margins, QPageLayout::Inch);
    m_applied = setup;
}

void PaintedPrinter::beginDocument(const PageSetup& setup, const QString& jobName)
{
    releaseDevice();
    m_device = makeDevice(jobName);
    applySetup(setup);
    if (!m_painter.begin(m_device.get())) {
        releaseDevice();
        documentDropped();
        throw printerError(QStringLiteral("印刷を開始できませんでした。"));
    }
    m_resolution = m_device->logicalDpiX();
    m_scale = m_resolution / kTwipsPerInch;
    m_fonts.clear();
    m_painter.setBrush(Qt::NoBrush);
    m_fontDirty = true;
    m_penDirty = true;
    m_twipSpace = false;
}

void PaintedPrinter::beginNextPage(const PageSetup& setup)
{
    // Most documents keep one paper; the layout is handed over again only when it changed.
    if (setup.paperCode != m_applied.paperCode || setup.orientation != m_applied.orientation
        || setup.userWidth != m_applied.userWidth || setup.userHeight != m_applied.userHeight)
        applySetup(setup);
    toDeviceSpace();
    if (!m_device->newPage())
        throw printerError(QStringLiteral("改ページできませんでした。"));
}

void PaintedPrinter::finishDocument()
{
    const bool ok = m_painter.end();
    releaseDevice();
    if (!ok) {
        documentDropped();
        throw printerError(QStringLiteral("印刷を終了できませんでした。"));
    }
    documentWritten();
}

void PaintedPrinter::cancelDocument()
{
    abortDevice(*m_device);
    m_painter.end();
    releaseDevice();
    documentDropped();
}

void PaintedPrinter::releaseDevice()
{
    m_device.reset();
}

void PaintedPrinter::applyFont()
{
    // Lists switch between a few sizes on every page; each font is resolved once per document.
    const QString key = fontName() + u'\x1f' + QString::number(fontSize());
    auto it = m_fonts.constFind(key);
    if (it == m_fonts.constEnd()) {
        const QFont font = printFont(fontName(), fontSize());
        it = m_fonts.insert(key, {font, QFontMetricsF(font).ascent()});
    }
    m_painter.setFont(it->font);
    m_ascent = it->ascent;
    m_fontDirty = false;
}

void PaintedPrinter::usePen(const QColor& colour)
{
    if (m_penDirty) {
        const double deviceWidth = drawWidth() * m_resolution / kWidthDpi;
        m_pen = QPen(colour, std::max(1.0, deviceWidth));
        m_pen.setJoinStyle(Qt::MiterJoin);
        const QList<qreal> pattern = patternFor(drawStyle());
        if (pattern.isEmpty()) {
            m_pen.setCapStyle(Qt::SquareCap);
        } else {
            m_pen.setCapStyle(Qt::FlatCap);
            // QPen counts a pattern in pen widths.
            const double unit = m_resolution / kWidthDpi / m_pen.widthF();
            QList<qreal> scaled;
            for (qreal v : pattern)
                scaled.append(v * unit);
            m_pen.setDashPattern(scaled);
        }
        m_painter.setPen(m_pen);
        m_penDirty = false;
    } else if (m_pen.color() != colour) {
        m_pen.setColor(colour);
        m_painter.setPen(m_pen);
    }
}

void PaintedPrinter::paintText(double x, double y, const QString& text)
{
    if (m_fontDirty)
        applyFont();
    if (m_pen.color() != Qt::black || m_penDirty)
        usePen(Qt::black);
    // Drawn in twips, in the font it was measured in (sized in twips), so that it ends where its
    // measured width says; a run of texts shares one change of the painter's space.
    if (!m_twipSpace) {
        m_painter.setTransform(QTransform::fromScale(m_scale, m_scale));
        m_twipSpace = true;
    }
    // QPainter places text on its baseline; the position given is the text's top-left corner.
    m_painter.drawText(QPointF(x, y + m_ascent), text);
}

void PaintedPrinter::toDeviceSpace()
{
    if (m_twipSpace) {
        m_painter.resetTransform();
        m_twipSpace = false;
    }
}

void PaintedPrinter::paintLine(double x1, double y1, double x2, double y2, const QColor& colour)
{
    toDeviceSpace();
    usePen(colour);
    m_painter.drawLine(QPointF(x1 * m_scale, y1 * m_scale), QPointF(x2 * m_scale, y2 * m_scale));
}

void PaintedPrinter::paintBox(double x1, double y1, double x2, double y2, const QColor& colour)
{
    toDeviceSpace();
    usePen(colour);
    const QPointF a(x1 * m_scale, y1 * m_scale);
    const QPointF b(x2 * m_scale, y2 * m_scale);
    // A box with no width or no height is the line between its corners.
    if (x1 == x2 || y1 == y2) {
        m_painter.drawLine(a, b);
        return;
    }
    m_painter.drawRect(QRectF(a, b).normalized());
}

void PaintedPrinter::paintCircle(double cx, double cy, double r, const QColor& colour)
{
    toDeviceSpace();
    usePen(colour);
    m_painter.drawEllipse(QPointF(cx * m_scale, cy * m_scale), r * m_scale, r * m_scale);
}

} // namespace platform
