#pragma once

#include "PrintSurface.h"

#include <QList>
#include <QString>

namespace platform {

// A printer that keeps everything drawn on it, for tests of print runs: each drawing with its
// document and page, its position in twips and the font, width, style and colour in force.
class RecordingPrinter : public PrintSurface {
public:
    enum class Kind { Text, Line, Box, Circle };

    struct Op {
        Kind kind = Kind::Text;
        int document = 0;  // 1 for the first document begun
        int page = 0;      // 1 for the first page of its document
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // text and circle: (x1, y1); circle radius in x2
        QString text;
        QString fontName;
        int fontSize = 0;
        int drawWidth = 0;
        DrawStyle drawStyle = DrawStyle::Solid;
        QColor colour;
    };

    struct Page {
        int document = 0;
        int page = 0;
        int paperCode = 0;
        int orientation = 0;
        double width = 0;   // twips, as the orientation turns the page
        double height = 0;
    };

    explicit RecordingPrinter(const QString& name = QStringLiteral("Recorder"));
    ~RecordingPrinter() override;

    QString deviceName() const override { return m_name; }
    PaperQuery supportedPaperCodes() const override;

    // Which paper codes the printer takes (default: every known code and the user size).
    void setSupportedPaperCodes(QList<int> codes) { m_supported = std::move(codes); }
    // Makes the paper enquiry fail with this description.
    void setPaperQueryFailure(const QString& description) { m_queryFailure = description; }
    // Makes the printer refuse orientation changes.
    void setRefusesOrientation(bool refuses) { m_refusesOrientation = refuses; }

    const QList<Op>& ops() const { return m_ops; }
    QList<Op> ops(Kind kind) const;
    QList<Op> texts() const { return ops(Kind::Text); }
    // The text drawings whose text is exactly this one.
    QList<Op> textsEqual(const QString& text) const;
    const QList<Page>& pages() const { return m_pages; }
    // Texts measured by textWidth (not given from the kept widths) and their characters (UTF-16
    // code units), since the printer was made or cleared.
    qsizetype measuredTexts() const { return m_measuredTexts; }
    qsizetype measuredCharacters() const { return m_measuredCharacters; }
    // Of those, the texts measured with half a surrogate pair in them: a text cut inside a
    // character, whose width is not that of any text that prints.
    qsizetype measuredHalfPairs() const { return m_measuredHalfPairs; }
    // Documents ended with endDoc, and documents dropped with abortDoc.
    int finishedDocuments() const { return m_finished; }
    int abortedDocuments() const { return m_aborted; }
    QStringList documentNames() const { return m_documentNames; }
    // Forgets what was recorded (not the settings).
    void clear();

protected:
    bool acceptsPaper(int code) const override;
    bool acceptsOrientation(int orientationCode) const override;
    void beginDocument(const PageSetup& setup, const QString& jobName) override;
    void beginNextPage(const PageSetup& setup) override;
    void finishDocument() override;
    void cancelDocument() override;

    void paintText(double x, double y, const QString& text) override;
    void paintLine(double x1, double y1, double x2, double y2, const QColor& colour) override;
    void paintBox(double x1, double y1, double x2, double y2, const QColor& colour) override;
    void paintCircle(double cx, double cy, double r, const QColor& colour) override;
    void textMeasured(const QString& text) const override;

private:
    Op makeOp(Kind kind) const;
    void recordShape(Kind kind, double x1, double y1, double x2, double y2, const QColor& colour);
    void addPage();

    QString m_name;
    QList<int> m_supported;
    QString m_queryFailure;
    bool m_refusesOrientation = false;
    QList<Op> m_ops;
    QList<Page> m_pages;
    QStringList m_documentNames;
    int m_document = 0;
    int m_page = 0;
    int m_finished = 0;
    int m_aborted = 0;
    mutable qsizetype m_measuredTexts = 0;
    mutable qsizetype m_measuredCharacters = 0;
    mutable qsizetype m_measuredHalfPairs = 0;
};

// Makes a recording printer the program's current printer for the life of the object, so a test
// can run a print procedure and look at what it drew; the default printer returns afterwards.
class RecordingPrinterScope {
public:
    explicit RecordingPrinterScope(const QString& name = QStringLiteral("Recorder"));
    ~RecordingPrinterScope();
    RecordingPrinterScope(const RecordingPrinterScope&) = delete;
    RecordingPrinterScope& operator=(const RecordingPrinterScope&) = delete;

    RecordingPrinter& printer() { return *m_printer; }
    RecordingPrinter* operator->() { return m_printer; }

private:
    RecordingPrinter* m_printer;
};

} // namespace platform
