#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QPageSize>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

namespace platform {

// Paper codes as the forms name them.
namespace paper {
constexpr int Letter = 1;
constexpr int Legal = 5;
constexpr int A3 = 8;
constexpr int A4 = 9;
constexpr int A5 = 11;
constexpr int B4 = 12;  // JIS B4, 257 x 364 mm (not ISO B4)
constexpr int B5 = 13;  // JIS B5, 182 x 257 mm
constexpr int User = 256;  // width and height set separately
} // namespace paper

// The page size of a paper code; empty for the user size and for codes we do not know.
std::optional<QPageSize> pageSizeForPaperCode(int code);
// The paper code of a page size (by its id, then by its dimensions within half a millimetre);
// 0 when it is none of ours.
int paperCodeForPageSize(const QPageSize& size);
// Every paper code with a fixed size, in ascending order.
QList<int> knownPaperCodes();

namespace orientation {
constexpr int Portrait = 1;
constexpr int Landscape = 2;
} // namespace orientation

// Line styles as the forms number them. Styles other than Solid keep their pattern whatever the
// width, so a dotted rule stays dotted.
enum class DrawStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };

// A failure of the printer itself (the job could not be started or written). Print procedures
// report it through their own error handler like any other run-time error.
class PrintError : public std::runtime_error {
public:
    PrintError(int number, const QString& description)
        : std::runtime_error(description.toStdString())
        , m_number(number)
        , m_description(description)
    {
    }
    int number() const { return m_number; }
    const QString& description() const { return m_description; }

    static constexpr int kPrinterError = 482;

private:
    int m_number;
    QString m_description;
};

// The font a text of that face and whole point size is measured and printed in: its pixel size is
// its size in twips (20 a point), and its glyphs keep the advances of their design (no hinting), so
// the width a text is measured at is the width it prints at on every device and at every size, the
// cut mark of a text cut to its cell included.
QFont printFont(const QString& face, int points);

// The paper codes a printer offers; ok is false when the printer could not be asked.
struct PaperQuery {
    bool ok = true;
    QList<int> codes;
    QString error;
};

// The page a printer draws on, in twips (1440 per inch) from the top-left corner of the printable
// area, x to the right and y downwards. Set-up (paper, orientation, user size) applies from the
// next page begun; font, width and style apply at once. A page begins only when something is
// drawn on it, so a page break followed by the end of the document leaves no blank page, and a
// document in which nothing was drawn produces no job at all. After endDoc the next drawing
// begins a new document with the settings that stand.
class PrintSurface {
public:
    static constexpr double kTwipsPerInch = 1440.0;

    virtual ~PrintSurface();
    PrintSurface(const PrintSurface&) = delete;
    PrintSurface& operator=(const PrintSurface&) = delete;

    // The printer's name as the printer list shows it.
    virtual QString deviceName() const = 0;
    virtual PaperQuery supportedPaperCodes() const = 0;

    // Each returns false, changing nothing, when the printer refuses the setting.
    bool setPaperSize(int code);
    bool setOrientation(int orientationCode);
    // The user size's dimensions; refused unless the paper is the user size.
    bool setPageWidth(double twips);
    bool setPageHeight(double twips);
    int paperSize() const { return m_setup.paperCode; }
    int orientation() const { return m_setup.orientation; }
    // The page's size in twips as the orientation turns it.
    double pageWidth() const;
    double pageHeight() const;

    // A whole point size; a size below 1 is refused and the font stays as it was.
    bool setFont(const QString& face, int points);
    const QString& fontName() const { return m_fontName; }
    int fontSize() const { return m_fontSize; }

    // The text's top-left corner at (x, y), in the current font, as one line. An empty text draws
    // nothing and begins no page.
    void drawText(double x, double y, const QString& text);
    // Size of the text in the current font, in twips (the font's design size, whatever the
    // device), so a layout measured before the job begins holds on every printer. Measuring a
    // Japanese text is slow and a list measures the same few texts on every line (item names,
    // kinds, figures' field widths): a short text's width is kept for its font face and size, in a
    // store of bounded size, and given again without measuring.
    double textWidth(const QString& text) const;
    // The longest text (UTF-16 code units) whose width is kept, and how many widths are kept at
    // most: when the store is full it starts again empty.
    static constexpr qsizetype kKeptWidthLength = 128;
    static constexpr qsizetype kKeptWidths = 4096;
    double textHeight(const QString& text) const;
    // Distance from the top of a line of text to its baseline, in twips, in the current font.
    double textAscent() const;

    void drawLine(double x1, double y1, double x2, double y2, const QColor& colour = Qt::black);
    // Outline of the rectangle with the two points as opposite corners, not filled.
    void drawBox(double x1, double y1, double x2, double y2, const QColor& colour = Qt::black);
    void drawCircle(double cx, double cy, double radius, const QColor& colour = Qt::black);

    // Line width in pixels of a 600-dpi printer (the forms' widths 1, 3 and 10); below 1 reads 1.
    void setDrawWidth(int pixels);
    int drawWidth() const { return m_drawWidth; }
    void setDrawStyle(DrawStyle style) { m_drawStyle = style; penChanged(); }
    DrawStyle drawStyle() const { return m_drawStyle; }

    void newPage();
    // Ends the document and hands it to the printer; nothing when nothing was drawn.
    void endDoc();
    // Drops the document begun so far (an error path); nothing reaches the printer.
    void abortDoc();

    // The name of the next document (the PDF printer names its file by it); when none is given,
    // the caption of the window active when the document begins. It lasts for one document.
    void setDocumentName(const QString& name) { m_documentName = name; }
    const QString& documentName() const { return m_documentName; }

    bool documentOpen() const { return m_documentOpen; }
    // Page number within the open document (0 before the first page).
    int pageNumber() const { return m_pageNumber; }

protected:
    PrintSurface();

    struct PageSetup {
        int paperCode = paper::A4;
        int orientation = orientation::Portrait;
        double userWidth = 0;   // twips, portrait, only for the user size
        double userHeight = 0;
    };

    // What the back end accepts; the defaults accept every setting.
    virtual bool acceptsPaper(int code) const;
    virtual bool acceptsOrientation(int orientationCode) const;

    virtual void beginDocument(const PageSetup& setup, const QString& jobName) = 0;
    virtual void beginNextPage(const PageSetup& setup) = 0;
    virtual void finishDocument() = 0;
    virtual void cancelDocument() = 0;
    virtual void fontChanged() {}
    virtual void penChanged() {}
    // Each text actually measured (not given from the kept widths), as it was measured.
    virtual void textMeasured(const QString&) const {}

    virtual void paintText(double x, double y, const QString& text) = 0;
    virtual void paintLine(double x1, double y1, double x2, double y2, const QColor& colour) = 0;
    virtual void paintBox(double x1, double y1, double x2, double y2, const QColor& colour) = 0;
    virtual void paintCircle(double cx, double cy, double r, const QColor& colour) = 0;

    const PageSetup& setup() const { return m_setup; }

private:
    void ensurePage();
    const QFontMetricsF& twipsMetrics() const;
    QString jobName() const;

    PageSetup m_setup;
    QString m_fontName = QStringLiteral("ＭＳ 明朝");
    int m_fontSize = 10;
    int m_drawWidth = 1;
    DrawStyle m_drawStyle = DrawStyle::Solid;
    QString m_documentName;
    bool m_documentOpen = false;
    bool m_pageBreakPending = false;
    int m_pageNumber = 0;
    mutable std::unique_ptr<QFontMetricsF> m_metrics;  // for the font in force, one pixel a twip
    struct MeasuredText {
        QString face;
        int points = 0;
        QString text;
        bool operator==(const MeasuredText&) const = default;
        friend size_t qHash(const MeasuredText& m, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, m.face, m.points, m.text);
        }
    };
    mutable QHash<MeasuredText, double> m_widths;  // the kept widths, twips
};

} // namespace platform
