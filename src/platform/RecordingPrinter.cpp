/*
 * Turns print calls into lists that can be read back. The base class begins the document or page
 * before it calls a paint method, so the counters set there already hold the right numbers when a
 * drawing is stamped with them. Each entry copies the font and pen in force, so later changes
 * leave it alone.
 */
#include "RecordingPrinter.h"

#include "Printers.h"
#include "TextCharacters.h"


namespace platform {

// The user size is added by hand because knownPaperCodes holds fixed sizes only, and setPaperSize
// asks acceptsPaper about it too.
RecordingPrinter::RecordingPrinter(const QString& name)
    : m_name(name)
    , m_supported(knownPaperCodes() << paper::User)
{
}

RecordingPrinter::~RecordingPrinter() = default;

PaperQuery RecordingPrinter::supportedPaperCodes() const
{
    if (!m_queryFailure.isEmpty())
        return {false, {}, m_queryFailure};
    return {true, m_supported, {}};
}

bool RecordingPrinter::acceptsPaper(int code) const
{
    return m_supported.contains(code);
}

bool RecordingPrinter::acceptsOrientation(int) const
{
    return !m_refusesOrientation;
}

QList<RecordingPrinter::Op> RecordingPrinter::ops(Kind kind) const
{
    QList<Op> out;
    for (const Op& op : m_ops)
        if (op.kind == kind)
            out.append(op);
    return out;
}

QList<RecordingPrinter::Op> RecordingPrinter::textsEqual(const QString& text) const
{
    QList<Op> out;
    for (const Op& op : m_ops)
        if (op.kind == Kind::Text && op.text == text)
            out.append(op);
    return out;
}

// The document and page counters run on: after two documents and a clear, the next is number 3 but
// its name is first in the list. The base class also keeps its measured widths, so a short text
// measured before is not counted again in the same font.
void RecordingPrinter::clear()
{
    m_ops.clear();
    m_pages.clear();
    m_documentNames.clear();
    m_finished = 0;
    m_aborted = 0;
    m_measuredTexts = 0;
    m_measuredCharacters = 0;
    m_measuredHalfPairs = 0;
}

void RecordingPrinter::addPage()
{
    // Width and height come already turned: Letter in landscape gives 11 x 1440 = 15840 wide and
    // 12240 high.
    Page p;
    p.document = m_document;
    p.page = m_page;
    p.paperCode = paperSize();
    p.orientation = orientation();
    p.width = pageWidth();
    p.height = pageHeight();
    m_pages.append(p);
}

void RecordingPrinter::beginDocument(const PageSetup&, const QString& jobName)
{
    ++m_document;
    // Set before addPage, which copies it. The base class updates its own page number only after
    // this call returns.
    m_page = 1;
    m_documentNames.append(jobName);
    addPage();
}

void RecordingPrinter::beginNextPage(const PageSetup&)
{
    ++m_page;
    addPage();
}

void RecordingPrinter::finishDocument()
{
    ++m_finished;
}

void RecordingPrinter::cancelDocument()
{
    ++m_aborted;
}

RecordingPrinter::Op RecordingPrinter::makeOp(Kind kind) const
{
    Op op;
    op.kind = kind;
    op.document = m_document;
    op.page = m_page;
    op.fontName = fontName();
    op.fontSize = fontSize();
    op.drawWidth = drawWidth();
    op.drawStyle = drawStyle();
    return op;
}

void RecordingPrinter::paintText(double x, double y, const QString& text)
{
    Op op = makeOp(Kind::Text);
    op.x1 = x;
    op.y1 = y;
    op.text = text;
    m_ops.append(op);
}

void RecordingPrinter::paintLine(double x1, double y1, double x2, double y2, const QColor& colour)
{
    recordShape(Kind::Line, x1, y1, x2, y2, colour);
}

void RecordingPrinter::paintBox(double x1, double y1, double x2, double y2, const QColor& colour)
{
    recordShape(Kind::Box, x1, y1, x2, y2, colour);
}

void RecordingPrinter::recordShape(Kind kind, double x1, double y1, double x2, double y2, const QColor& colour)
{
    Op op = makeOp(kind);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.colour = colour;
    m_ops.append(op);
}

void RecordingPrinter::paintCircle(double cx, double cy, double r, const QColor& colour)
{
    Op op = makeOp(Kind::Circle);
    op.x1 = cx;
    op.y1 = cy;
    op.x2 = r;
    op.colour = colour;
    m_ops.append(op);
}

void RecordingPrinter::textMeasured(const QString& text) const
{
    ++m_measuredTexts;
    m_measuredCharacters += text.size();
    for (qsizetype i = 0, size = 0; i < text.size(); i += size) {
        size = characterSizeAt(text, i);
        // A surrogate standing as a character of size 1 has lost its other half. The break counts
        // such a text once, however many halves it holds.
        if (size == 1 && text[i].isSurrogate()) {
            ++m_measuredHalfPairs;
            break;
        }
    }
}

RecordingPrinterScope::RecordingPrinterScope(const QString& name)
{
    auto printer = std::make_unique<RecordingPrinter>(name);
    // Taken before the move empties the owner; it stays valid only while this printer remains
    // current.
    m_printer = printer.get();
    setCurrentPrinter(std::move(printer));
}

RecordingPrinterScope::~RecordingPrinterScope()
{
    // Drops a document still open and destroys the recorder. A printer chosen before the scope is
    // not put back.
    setCurrentPrinter(nullptr);
}

} // namespace platform
