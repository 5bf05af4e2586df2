#include "CupsPrinter.h"

#include "TextCharacters.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>
#include <unistd.h>

namespace platform {
namespace {

PrintError queueError(const QString& what)
{
    return PrintError(PrintError::kPrinterError, QStringLiteral("プリンタ エラーです。") + what);
}

} // namespace

CupsPrinter::CupsPrinter(const QString& name)
    : m_name(name)
{
}

CupsPrinter::~CupsPrinter()
{
    // A document still open is dropped, and the file it was written into goes with it.
    abortDoc();
    removeSpoolFile();
}

QString CupsPrinter::jobNameFor(const QString& name)
{
    return name.first(firstCharactersSizeInUtf8(name, kJobNameMaxBytes));
}

PaperQuery CupsPrinter::supportedPaperCodes() const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(m_name);
    if (info.isNull())
        return {false, {}, QStringLiteral("プリンタ「%1」が見つかりません。").arg(m_name)};
    PaperQuery query;
    for (const QPageSize& size : info.supportedPageSizes()) {
        const int code = paperCodeForPageSize(size);
        if (code != 0 && !query.codes.contains(code))
            query.codes.append(code);
    }
    if (info.supportsCustomPageSizes())
        query.codes.append(paper::User);
    return query;
}

bool CupsPrinter::acceptsPaper(int code) const
{
    const PaperQuery query = supportedPaperCodes();
    // A queue that cannot be asked, or lists nothing, is left to decide for itself.
    if (!query.ok || query.codes.isEmpty())
        return true;
    return query.codes.contains(code);
}

std::unique_ptr<QPagedPaintDevice> CupsPrinter::makeDevice(const QString& jobName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPrinterName(m_name);
    if (!printer->isValid() || printer->printerName() != m_name)
        throw PrintError(PrintError::kPrinterError,
                         QStringLiteral("プリンタ「%1」に接続できません。").arg(m_name));
    m_jobName = jobNameFor(jobName);
    printer->setDocName(m_jobName);
    printer->setFullPage(false);
    // Qt hands the job to the server itself but never looks at the answer; the document is
    // written to a file of the user's own (no ".pdf" ending, so Qt keeps the queue's page sizes
    // and margins) and sent from documentWritten().
    removeSpoolFile();
    char path[1024];
    const int fd = cupsTempFd(path, sizeof path);
    if (fd < 0)
        throw queueError(QStringLiteral("印刷データの一時ファイルを作成できません。"));
    ::close(fd);
    m_spoolFile = QString::fromLocal8Bit(path);
    printer->setOutputFileName(m_spoolFile);
    m_printer = printer.get();
    return printer;
}

void CupsPrinter::finishDocument()
{
    // What the server is told with the job, as Qt tells it: the last page's paper by the queue's
    // own name for it, its turn, and the queue's sides.
    if (m_printer) {
        const QPageLayout layout = m_printer->pageLayout();
        m_media = layout.pageSize().key().toUtf8();
        m_landscape = layout.orientation() == QPageLayout::Landscape;
        switch (m_printer->duplex()) {
        case QPrinter::DuplexNone:
            m_sides = "one-sided";
            break;
        case QPrinter::DuplexAuto:
            m_sides = m_landscape ? "two-sided-short-edge" : "two-sided-long-edge";
            break;
        case QPrinter::DuplexLongSide:
            m_sides = "two-sided-long-edge";
            break;
        case QPrinter::DuplexShortSide:
            m_sides = "two-sided-short-edge";
            break;
        }
    }
    m_printer = nullptr;
    PaintedPrinter::finishDocument();
}

void CupsPrinter::abortDevice(QPagedPaintDevice& device)
{
    // The pages drawn so far never reach the queue.
    static_cast<QPrinter&>(device).abort();
    m_printer = nullptr;
}

void CupsPrinter::documentWritten()
{
    const QByteArray file = QFile::encodeName(m_spoolFile);
    // A queue of another instance's options ("queue/instance") takes its jobs under the queue's name.
    const QByteArray queue = m_name.section(u'/', 0, 0).toUtf8();
    const QByteArray title = m_jobName.toUtf8();
    cups_option_t* options = nullptr;
    int count = 0;
    if (!m_media.isEmpty())
        count = cupsAddOption("media", m_media.constData(), count, &options);
    if (!m_sides.isEmpty())
        count = cupsAddOption("sides", m_sides.constData(), count, &options);
    // The turn is a boolean to the server: an option without a value reaches it as false.
    if (m_landscape)
        count = cupsAddOption("landscape", "true", count, &options);
    const int job = cupsPrintFile(queue.constData(), file.constData(), title.constData(), count, options);
    cupsFreeOptions(count, options);
    removeSpoolFile();
    if (job == 0)
        throw queueError(QStringLiteral("プリンタ「%1」に印刷を送れませんでした。(%2)")
                             .arg(m_name, QString::fromUtf8(cupsLastErrorString())));
}

void CupsPrinter::documentDropped()
{
    m_printer = nullptr;
    removeSpoolFile();
}

void CupsPrinter::removeSpoolFile()
{
    if (!m_spoolFile.isEmpty())
        QFile::remove(m_spoolFile);
    m_spoolFile.clear();
}

} // namespace platform
