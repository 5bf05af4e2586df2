#include "PdfPrinter.h"

#include "SpecialFolders.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QStandardPaths>
#include <QUrl>

namespace platform {
namespace {

QString& dataFolder()
{
    static QString folder;
    return folder;
}

bool displayPresent()
{
    const QString platformName = QGuiApplication::platformName();
    if (platformName == QLatin1String("offscreen") || platformName.startsWith(QLatin1String("minimal")))
        return false;
    if (qEnvironmentVariableIsSet("CI"))
        return false;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

void openInViewer(const QString& file)
{
    if (displayPresent())
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

PdfViewer& viewer()
{
    static PdfViewer v;
    return v;
}

} // namespace

const QString PdfPrinter::kName = QStringLiteral("PDF");

PdfPrinter::PdfPrinter() = default;
PdfPrinter::~PdfPrinter() = default;

PaperQuery PdfPrinter::supportedPaperCodes() const
{
    return {true, knownPaperCodes() << paper::User, {}};
}

QString PdfPrinter::fileNameFor(const QString& jobName, const QDateTime& when)
{
    QString name;
    for (const QChar c : jobName) {
        static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
        name.append(c.category() == QChar::Other_Control || forbidden.contains(c) ? QChar(u'_') : c);
    }
    name = name.trimmed();
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    if (name.size() > 80)
        name.truncate(80);
    if (name.isEmpty())
        name = QStringLiteral("印刷");
    return when.toString(QStringLiteral("yyyyMMdd_HHmmss_")) + name + QStringLiteral(".pdf");
}

void PdfPrinter::preparePrinter(QPrinter& printer, const QString& jobName)
{
    // Slips and ledgers name people and their pay: the folder and each file are their owner's
    // alone from the start. The file is made here, empty, and the document is written into it.
    OwnerOnlyCreation ownerOnly;
    const QString folder = pdfOutputFolder();
    if (!QDir().mkpath(folder))
        throw PrintError(PrintError::kPrinterError,
                         QStringLiteral("PDFの保存先フォルダを作成できません。(%1)").arg(folder));
    const QString base = fileNameFor(jobName, QDateTime::currentDateTime());
    QString path = QDir(folder).filePath(base);
    // Two runs within one second from the same window get their own files.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(base.chopped(4) + QStringLiteral("_%1.pdf").arg(n));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw PrintError(PrintError::kPrinterError, QStringLiteral("PDFファイルを作成できません。(%1)").arg(path));
    file.close();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    m_currentFile = path;
}

std::optional<QMarginsF> PdfPrinter::pageMarginsInch() const
{
    return QMarginsF(kMarginInch, kMarginInch, kMarginInch, kMarginInch);
}

void PdfPrinter::documentWritten()
{
    m_lastFile = m_currentFile;
    m_currentFile.clear();
    if (viewer())
        viewer()(m_lastFile);
    else
        openInViewer(m_lastFile);
}

void PdfPrinter::documentDropped()
{
    if (!m_currentFile.isEmpty())
        QFile::remove(m_currentFile);
    m_currentFile.clear();
}

void setPrintDataFolder(const QString& folder)
{
    dataFolder() = folder;
}

QString printDataFolder()
{
    return dataFolder();
}

QString pdfOutputFolder()
{
    QString base = dataFolder();
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    return QDir(base).filePath(QStringLiteral("印刷"));
}

PdfViewer setPdfViewer(PdfViewer v)
{
    PdfViewer previous = std::move(viewer());
    viewer() = std::move(v);
    return previous;
}

} // namespace platform
