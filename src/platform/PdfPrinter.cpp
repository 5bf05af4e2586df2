#include "PdfPrinter.h"

#include "MessageBox.h"
#include "SpecialFolders.h"
#include "TextCharacters.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <memory>
#include <utility>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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

QString& messageTitle()
{
    static QString title;
    return title;
}

void openInViewer(const QString& file)
{
    if (displayPresent())
        showFinishedPdf(file, &openWithDesktopViewer);
}

// Removes what runs that never finished left in the folder.
void removeUnfinished(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList({PdfPrinter::kUnfinishedPrefix + QStringLiteral("*")},
                                             QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(name));
}

// A file that could not be written whole: a full disk under the number the error report gives a
// full disk, anything else as the printer's failure with the system's words for it.
PrintError writeFailure(int error, const QString& folder)
{
    if (error == ENOSPC || error == EFBIG || error == EDQUOT)
        return PrintError(
            61, QStringLiteral("ディスクの空き容量が足りないため、印刷ファイルを書き込めませんでした。(%1)").arg(folder));
    return PrintError(PrintError::kPrinterError,
                      QStringLiteral("印刷ファイルを書き込めませんでした。(%1) %2")
                          .arg(folder, QString::fromLocal8Bit(std::strerror(error))));
}

PdfViewer& viewer()
{
    static PdfViewer v;
    return v;
}

} // namespace

// The file a document is written into. Qt's PDF writer does not look at the results of its
// writes, so this device keeps the first failure, and the document counts as written only when
// none happened and the data reached the disk. The writer hands a document over in many small
// pieces (each number of a page's objects on its own): they are gathered and written in blocks.
class PdfPrinter::OutputFile : public QIODevice {
public:
    explicit OutputFile(int fd)
        : m_fd(fd)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        m_pending.reserve(kBlock);
    }
    ~OutputFile() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Writes what is gathered, makes the file durable and closes it; the error number of the
    // first failure, or 0.
    int finish()
    {
        writePending();
        if (m_error == 0 && ::fsync(m_fd) != 0)
            m_error = errno;
        if (::close(m_fd) != 0 && m_error == 0)
            m_error = errno;
        m_fd = -1;
        return m_error;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        if (m_error != 0)
            return -1;
        m_pending.append(data, length);
        if (m_pending.size() >= kBlock && !writePending())
            return -1;
        return length;
    }

private:
    static constexpr qsizetype kBlock = 64 * 1024;

    bool writePending()
    {
        const char* data = m_pending.constData();
        for (qsizetype left = m_pending.size(); left > 0 && m_error == 0;) {
            const ssize_t n = ::write(m_fd, data, size_t(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_error = n < 0 ? errno : EIO;
                break;
            }
            data += n;
            left -= n;
        }
        m_pending.resize(0);  // the block keeps its room
        return m_error == 0;
    }

    int m_fd;
    int m_error = 0;
    QByteArray m_pending;
};

const QString PdfPrinter::kName = QStringLiteral("PDF");
const QString PdfPrinter::kUnfinishedPrefix = QStringLiteral(".unfinished_");

PdfPrinter::PdfPrinter() = default;
PdfPrinter::~PdfPrinter()
{
    // A document still open is dropped here, while the file it is written into still exists.
    abortDoc();
}

PaperQuery PdfPrinter::supportedPaperCodes() const
{
    return {true, knownPaperCodes() << paper::User, {}};
}

QString PdfPrinter::fileNameFor(const QString& jobName, const QDateTime& when, qsizetype nameMaxBytes)
{
    QString name;
    for (const QChar c : jobName) {
        static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
        name.append(c.category() == QChar::Other_Control || forbidden.contains(c) ? QChar(u'_') : c);
    }
    name = name.trimmed();
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    if (name.isEmpty())
        name = QStringLiteral("印刷");
    const QString stamp = when.toString(QStringLiteral("yyyyMMdd_HHmmss_"));
    // The longest name the file system takes is counted in bytes of the name's encoding, not in
    // characters (a kanji takes three): the file is first written under the unfinished prefix, and
    // a second run in the same second adds "_<n>", so both are kept room for.
    const qsizetype room = nameMaxBytes - QFile::encodeName(kUnfinishedPrefix + stamp).size()
                           - qsizetype(sizeof("_9999.pdf") - 1);
    name.truncate(firstCharactersSizeInUtf8(name, room));
    return stamp + name + QStringLiteral(".pdf");
}

std::unique_ptr<QPagedPaintDevice> PdfPrinter::makeDevice(const QString& jobName)
{
    // Slips and ledgers name people and their pay: the folder and each file are their owner's
    // alone, the folder also when an earlier version made it open to others.
    OwnerOnlyCreation ownerOnly;
    const QString folder = pdfOutputFolder();
    if (!QDir().mkpath(folder))
        throw PrintError(PrintError::kPrinterError,
                         QStringLiteral("PDFの保存先フォルダを作成できません。(%1)").arg(folder));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    removeUnfinished(folder);
    const long nameMax = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    const QString base = fileNameFor(jobName, QDateTime::currentDateTime(), nameMax > 0 ? nameMax : kNameMaxBytes);
    QString name = base;
    // Two runs within one second from the same window get their own files.
    for (int n = 2; QFileInfo::exists(QDir(folder).filePath(name)); ++n)
        name = base.chopped(4) + QStringLiteral("_%1.pdf").arg(n);
    const QString path = QDir(folder).filePath(name);
    const QString unfinished = QDir(folder).filePath(kUnfinishedPrefix + name);
    const int fd = ::open(QFile::encodeName(unfinished).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw PrintError(PrintError::kPrinterError, QStringLiteral("PDFファイルを作成できません。(%1)").arg(path));
    m_output = std::make_unique<OutputFile>(fd);
    m_unfinishedFile = unfinished;
    m_currentFile = path;
    auto writer = std::make_unique<QPdfWriter>(m_output.get());
    writer->setResolution(1200);
    writer->setTitle(jobName);
    return writer;
}

std::optional<QMarginsF> PdfPrinter::pageMarginsInch() const
{
    return QMarginsF(kMarginInch, kMarginInch, kMarginInch, kMarginInch);
}

void PdfPrinter::documentWritten()
{
    const QString unfinished = std::exchange(m_unfinishedFile, QString());
    const QString path = std::exchange(m_currentFile, QString());
    const int error = m_output ? m_output->finish() : EIO;
    m_output.reset();
    if (error != 0 || ::rename(QFile::encodeName(unfinished).constData(), QFile::encodeName(path).constData()) != 0) {
        const int failure = error != 0 ? error : errno;
        QFile::remove(unfinished);
        throw writeFailure(failure, QFileInfo(path).absolutePath());
    }
    m_lastFile = path;
    if (viewer())
        viewer()(m_lastFile);
    else
        openInViewer(m_lastFile);
}

void PdfPrinter::documentDropped()
{
    m_output.reset();
    if (!m_unfinishedFile.isEmpty())
        QFile::remove(m_unfinishedFile);
    m_unfinishedFile.clear();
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

void openWithDesktopViewer(const QString& file, std::function<void(bool opened)> done)
{
    auto* query = new QProcess(QCoreApplication::instance());
    auto answered = std::make_shared<bool>(false);
    auto answer = [query, file, done, answered](bool programFound) {
        if (*answered)
            return;
        *answered = true;
        query->deleteLater();
        done(programFound && QDesktopServices::openUrl(QUrl::fromLocalFile(file)));
    };
    QObject::connect(query, &QProcess::finished, query, [query, answer](int code, QProcess::ExitStatus status) {
        answer(status == QProcess::NormalExit && code == 0 && !query->readAllStandardOutput().trimmed().isEmpty());
    });
    QObject::connect(query, &QProcess::errorOccurred, query, [answer](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            answer(false);
    });
    query->start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("application/pdf")});
}

void showFinishedPdf(const QString& file, const PdfOpener& opener)
{
    opener(file, [file](bool opened) {
        if (!opened)
            showMessage(QStringLiteral("印刷ファイルを開くプログラムが見つかりません。ファイルは次の場所に保存しました。\n%1")
                            .arg(QDir::toNativeSeparators(file)),
                        messageTitle(), MsgIcon::Information, MsgButtons::Ok);
    });
}

void setPrintMessageTitle(const QString& title)
{
    messageTitle() = title;
}

} // namespace platform
