#include "PrintSurface.h"

#include "FormBase.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

struct PaperEntry {
    int code;
    QPageSize::PageSizeId id;
};

constexpr std::array kPapers{
    PaperEntry{paper::Letter, QPageSize::Letter}, PaperEntry{paper::Legal, QPageSize::Legal},
    PaperEntry{paper::A3, QPageSize::A3},         PaperEntry{paper::A4, QPageSize::A4},
    PaperEntry{paper::A5, QPageSize::A5},         PaperEntry{paper::B4, QPageSize::JisB4},
    PaperEntry{paper::B5, QPageSize::JisB5},
};

} // namespace

std::optional<QPageSize> pageSizeForPaperCode(int code)
{
    for (const PaperEntry& p : kPapers)
        if (p.code == code)
            return QPageSize(p.id);
    return std::nullopt;
}

int paperCodeForPageSize(const QPageSize& size)
{
    if (!size.isValid())
        return 0;
    for (const PaperEntry& p : kPapers)
        if (p.id == size.id())
            return p.code;
    // Printers name their sizes as they like; a size of the same dimensions is the same paper.
    // ISO B4 (250 x 353 mm) stays apart from JIS B4 (257 x 364 mm).
    const QSizeF mm = size.size(QPageSize::Millimeter);
    for (const PaperEntry& p : kPapers) {
        const QSizeF ref = QPageSize(p.id).size(QPageSize::Millimeter);
        if (std::abs(mm.width() - ref.width()) <= 0.5 && std::abs(mm.height() - ref.height()) <= 0.5)
            return p.code;
    }
    return 0;
}

QList<int> knownPaperCodes()
{
    QList<int> codes;
    for (const PaperEntry& p : kPapers)
        codes.append(p.code);
    return codes;
}

PrintSurface::PrintSurface() = default;
PrintSurface::~PrintSurface() = default;

QFont printFont(const QString& face, int points)
{
    QFont font(face);
    font.setPixelSize(std::max(1, points) * 20);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

const QFontMetricsF& PrintSurface::twipsMetrics() const
{
    if (!m_metrics)
        m_metrics = std::make_unique<QFontMetricsF>(printFont(m_fontName, m_fontSize));
    return *m_metrics;
}

double PrintSurface::textWidth(const QString& text) const
{
    if (text.size() > kKeptWidthLength) {
        textMeasured(text);
        return twipsMetrics().horizontalAdvance(text);
    }
    MeasuredText key{m_fontName, m_fontSize, text};
    if (const auto it = m_widths.constFind(key); it != m_widths.constEnd())
        return *it;
    textMeasured(text);
    const double width = twipsMetrics().horizontalAdvance(text);
    // However many different texts a database holds, the store stays within its size.
    if (m_widths.size() >= kKeptWidths)
        m_widths.clear();
    m_widths.insert(std::move(key), width);
    return width;
}

double PrintSurface::textHeight(const QString&) const
{
    return twipsMetrics().height();
}

double PrintSurface::textAscent() const
{
    return twipsMetrics().ascent();
}

bool PrintSurface::setPaperSize(int code)
{
    if (code != paper::User && !pageSizeForPaperCode(code))
        return false;
    if (!acceptsPaper(code))
        return false;
    m_setup.paperCode = code;
    return true;
}

bool PrintSurface::setOrientation(int orientationCode)
{
    if (orientationCode != orientation::Portrait && orientationCode != orientation::Landscape)
        return false;
    if (!acceptsOrientation(orientationCode))
        return false;
    m_setup.orientation = orientationCode;
    return true;
}

bool PrintSurface::setPageWidth(double twips)
{
    if (m_setup.paperCode != paper::User || !(twips > 0))
        return false;
    m_setup.userWidth = twips;
    return true;
}

bool PrintSurface::setPageHeight(double twips)
{
    if (m_setup.paperCode != paper::User || !(twips > 0))
        return false;
    m_setup.userHeight = twips;
    return true;
}

double PrintSurface::pageWidth() const
{
    QSizeF portrait;
    if (m_setup.paperCode == paper::User && m_setup.userWidth > 0 && m_setup.userHeight > 0)
        portrait = QSizeF(m_setup.userWidth, m_setup.userHeight);
    else
        portrait = pageSizeForPaperCode(m_setup.paperCode).value_or(QPageSize(QPageSize::A4))
                       .size(QPageSize::Inch) * kTwipsPerInch;
    return m_setup.orientation == orientation::Landscape ? portrait.height() : portrait.width();
}

double PrintSurface::pageHeight() const
{
    QSizeF portrait;
    if (m_setup.paperCode == paper::User && m_setup.userWidth > 0 && m_setup.userHeight > 0)
        portrait = QSizeF(m_setup.userWidth, m_setup.userHeight);
    else
        portrait = pageSizeForPaperCode(m_setup.paperCode).value_or(QPageSize(QPageSize::A4))
                       .size(QPageSize::Inch) * kTwipsPerInch;
    return m_setup.orientation == orientation::Landscape ? portrait.width() : portrait.height();
}

bool PrintSurface::setFont(const QString& face, int points)
{
    if (points < 1)
        return false;
    if (face == m_fontName && points == m_fontSize)
        return true;
    m_fontName = face;
    m_fontSize = points;
    m_metrics.reset();
    fontChanged();
    return true;
}

void PrintSurface::drawText(double x, double y, const QString& text)
{
    if (text.isEmpty())
        return;
    ensurePage();
    paintText(x, y, text);
}

void PrintSurface::drawLine(double x1, double y1, double x2, double y2, const QColor& colour)
{
    ensurePage();
    paintLine(x1, y1, x2, y2, colour);
}

void PrintSurface::drawBox(double x1, double y1, double x2, double y2, const QColor& colour)
{
    ensurePage();
    paintBox(x1, y1, x2, y2, colour);
}

void PrintSurface::drawCircle(double cx, double cy, double radius, const QColor& colour)
{
    ensurePage();
    paintCircle(cx, cy, std::abs(radius), colour);
}

void PrintSurface::setDrawWidth(int pixels)
{
    const int w = pixels < 1 ? 1 : pixels;
    if (w == m_drawWidth)
        return;
    m_drawWidth = w;
    penChanged();
}

void PrintSurface::newPage()
{
    // Only a page that has something on it is ended; the next one begins with its first drawing.
    if (m_documentOpen)
        m_pageBreakPending = true;
}

void PrintSurface::endDoc()
{
    // The name was for this run alone, also when its document never began (a printer that failed
    // at the first drawing): the next run, from whichever window, is named after its own.
    m_documentName.clear();
    if (!m_documentOpen)
        return;
    m_documentOpen = false;
    m_pageBreakPending = false;
    m_pageNumber = 0;
    finishDocument();
}

void PrintSurface::abortDoc()
{
    // The name was for this run alone, also when its document never began (a printer that failed
    // at the first drawing): the next run, from whichever window, is named after its own.
    m_documentName.clear();
    if (!m_documentOpen)
        return;
    m_documentOpen = false;
    m_pageBreakPending = false;
    m_pageNumber = 0;
    cancelDocument();
}

bool PrintSurface::acceptsPaper(int) const
{
    return true;
}

bool PrintSurface::acceptsOrientation(int) const
{
    return true;
}

void PrintSurface::ensurePage()
{
    if (!m_documentOpen) {
        beginDocument(m_setup, jobName());
        m_documentOpen = true;
        m_pageBreakPending = false;
        m_pageNumber = 1;
    } else if (m_pageBreakPending) {
        beginNextPage(m_setup);
        m_pageBreakPending = false;
        ++m_pageNumber;
    }
}

QString PrintSurface::jobName() const
{
    if (!m_documentName.isEmpty())
        return m_documentName;
    // A working window names the run with its caption as made from the stored texts: its title
    // shows a stored U+005C as ¥ for the desktop's face alone.
    const QWidget* w = QApplication::activeWindow();
    const auto* form = qobject_cast<const FormBase*>(w);
    const QString caption = form ? form->caption() : w ? w->windowTitle() : QString();
    if (!caption.isEmpty())
        return caption;
    return QStringLiteral("印刷");
}

} // namespace platform
