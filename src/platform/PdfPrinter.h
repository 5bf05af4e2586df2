#pragma once

#include "PaintedPrinter.h"

#include <QString>
#include <functional>
#include <memory>

class QDateTime;
class QPagedPaintDevice;

namespace platform {

// The program's own printer "PDF": each document becomes a PDF file in the folder "印刷" of the
// data folder, named by date, time and the job's name (the caption of the printing window), and
// is then shown in the desktop's viewer. It takes every paper size the forms use.
// A document is written under a name that marks it unfinished and given its own name only when
// every byte of it was written: a full disk or a killed run never leaves what looks like a
// finished print. What such a run left is cleared at the next print.
class PdfPrinter : public PaintedPrinter {
public:
    static const QString kName;  // "PDF"
    // The unprintable border a sheet printer typically leaves, so that a form lands on the PDF
    // page where it lands on paper.
    static constexpr double kMarginInch = 1.0 / 6.0;

    PdfPrinter();
    ~PdfPrinter() override;

    QString deviceName() const override { return kName; }
    PaperQuery supportedPaperCodes() const override;

    // The file of the last document written (empty before the first).
    const QString& lastFile() const { return m_lastFile; }

    // The file name for a job: "yyyyMMdd_HHmmss_<name>.pdf", the name cleared of characters that a
    // path gives meaning to (a caption carries the company name, which the user typed), and cut
    // so that the name, also while it is written, stays within nameMaxBytes of the file system.
    static constexpr qsizetype kNameMaxBytes = 255;
    static QString fileNameFor(const QString& jobName, const QDateTime& when,
                               qsizetype nameMaxBytes = kNameMaxBytes);
    // The name a document has while it is written: the final name behind this prefix.
    static const QString kUnfinishedPrefix;  // ".unfinished_"

protected:
    std::unique_ptr<QPagedPaintDevice> makeDevice(const QString& jobName) override;
    std::optional<QMarginsF> pageMarginsInch() const override;
    void documentWritten() override;
    void documentDropped() override;

private:
    class OutputFile;
    std::unique_ptr<OutputFile> m_output;  // outlives the writer drawing into it
    QString m_unfinishedFile;
    QString m_currentFile;
    QString m_lastFile;
};

// The data folder whose subfolder "印刷" receives the PDF files (set at start-up; the print layer
// cannot see the program's shared state). Until it is set, the user's documents folder is used.
void setPrintDataFolder(const QString& folder);
QString printDataFolder();
// The folder the PDF printer writes into.
QString pdfOutputFolder();

// What happens to a finished PDF file. The default shows it with showFinishedPdf() and the
// desktop's opener when a display is present, and does nothing on a headless run. Returns the
// previous handler; an empty handler restores the default.
using PdfViewer = std::function<void(const QString& file)>;
PdfViewer setPdfViewer(PdfViewer viewer);

// Hands a file to a program that shows it, without waiting for that program; reports later,
// through done, whether one took the file.
using PdfOpener = std::function<void(const QString& file, std::function<void(bool opened)> done)>;
// The desktop's opener: asks which program opens PDF files (xdg-mime) and, when there is one,
// hands the file over. Starting xdg-open tells nothing (it starts even when no program can
// show the file), so the question comes first.
void openWithDesktopViewer(const QString& file, std::function<void(bool opened)> done);
// Shows the file through the opener; when no program took it, the user learns where it is.
void showFinishedPdf(const QString& file, const PdfOpener& opener);
// The caption of the print layer's own messages (the program's name).
void setPrintMessageTitle(const QString& title);

} // namespace platform
