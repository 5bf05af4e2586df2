#include "CupsPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

CupsPrinter::CupsPrinter(const QString& name)
    : m_name(name)
{
}

CupsPrinter::~CupsPrinter() = default;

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
    printer->setDocName(jobName);
    printer->setFullPage(false);
    return printer;
}

void CupsPrinter::abortDevice(QPagedPaintDevice& device)
{
    // Only the queue's job is told to stop; the pages drawn so far never reach paper.
    static_cast<QPrinter&>(device).abort();
}

} // namespace platform
