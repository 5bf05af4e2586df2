#pragma once

#include "PaintedPrinter.h"

#include <QString>
#include <functional>

class QDateTime;

namespace platform {

// The program's own printer "PDF": each document becomes a PDF file in the folder "印刷" of the
// data folder, named by date, time and the job's name (the caption of the printing window), and
// is then shown in the desktop's viewer. It takes every paper size the forms use.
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
    // path gives meaning to (a caption carries the company name, which the user typed).
    static QString fileNameFor(const QString& jobName, const QDateTime& when);

protected:
    void preparePrinter(QPrinter& printer, const QString& jobName) override;
    std::optional<QMarginsF> pageMarginsInch() const override;
    void documentWritten() override;
    void documentDropped() override;

private:
    QString m_currentFile;
    QString m_lastFile;
};

// The data folder whose subfolder "印刷" receives the PDF files (set at start-up; the print layer
// cannot see the program's shared state). Until it is set, the user's documents folder is used.
void setPrintDataFolder(const QString& folder);
QString printDataFolder();
// The folder the PDF printer writes into.
QString pdfOutputFolder();

// What happens to a finished PDF file. The default opens it with the desktop's viewer when a
// display is present, and does nothing on a headless run. Returns the previous handler; an empty
// handler restores the default.
using PdfViewer = std::function<void(const QString& file)>;
PdfViewer setPdfViewer(PdfViewer viewer);

} // namespace platform
