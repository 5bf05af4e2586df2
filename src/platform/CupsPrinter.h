#pragma once

#include "PaintedPrinter.h"

class QPrinter;

namespace platform {

// A printer queue of the system (CUPS), by its name as QPrinterInfo lists it. Qt draws the
// document for the queue; the job is handed to the server here, so that a queue that refuses it
// (stopped taking jobs, gone, a server that cannot be reached) fails the print run as a printer
// error rather than leaving the user waiting for a print that never comes.
class CupsPrinter : public PaintedPrinter {
public:
    explicit CupsPrinter(const QString& name);
    ~CupsPrinter() override;

    QString deviceName() const override { return m_name; }
    // The paper codes of the page sizes the queue offers, plus the user size when it takes
    // custom sizes; sizes that are none of ours are left out.
    PaperQuery supportedPaperCodes() const override;

    // A print server takes a job name of at most 255 bytes (UTF-8); a caption holds the company
    // name, which a database may hold at any length. The name of a job as it is sent: its longest
    // beginning of whole characters that fits.
    static constexpr qsizetype kJobNameMaxBytes = 255;
    static QString jobNameFor(const QString& name);

protected:
    bool acceptsPaper(int code) const override;
    std::unique_ptr<QPagedPaintDevice> makeDevice(const QString& jobName) override;
    void finishDocument() override;
    void abortDevice(QPagedPaintDevice& device) override;
    void documentWritten() override;
    void documentDropped() override;

private:
    void removeSpoolFile();

    QString m_name;
    QPrinter* m_printer = nullptr;  // the device of the open document (owned by PaintedPrinter)
    QString m_jobName;
    QString m_spoolFile;            // the document as drawn, until the server has taken it
    QByteArray m_media;             // what the server is told of the last page's paper
    bool m_landscape = false;
    QByteArray m_sides;
};

} // namespace platform
