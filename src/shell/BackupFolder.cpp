/*
 * Reads, verifies and swaps backup sets on disk. A reader looks at the path, opens it without
 * blocking, checks the open descriptor again and fixes the size; its three read methods then fetch
 * their bytes through readPiece. The manifest check uses that reader twice over: once to load the
 * manifest, then to hash the named files against it. Staged files and folders take their final
 * place by rename, and leftover staging folders are removed if nothing foreign lies in them.
 */
#include "BackupFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <cstdio>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {
namespace {

// A manifest lists nine short lines; anything larger is none.
constexpr qint64 kMaxManifestBytes = 64 * 1024;

// The SHA-256 of a file, read in pieces; empty when it cannot be read.
QByteArray fileDigest(const QString& path)
{
    // The limit is the largest possible value, so no file is refused for its size here. An empty
    // result can't equal a recorded digest of 64 hex digits, so an unreadable file counts as a
    // mismatch.
    BackupFileReader file(path, std::numeric_limits<qint64>::max());
    if (file.status() != BackupFileReader::Status::Open)
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return file.addTo(&hash) ? hash.result().toHex() : QByteArray();
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isBackupFileName(const QString& name)
{
    static const QRegularExpression ours(QStringLiteral("^T_\\d{3}\\.txt$"));
    return ours.match(name).hasMatch() || name == kManifestName;
}

} // namespace

BackupFileState inspectBackupFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // The link itself first: a link that leads nowhere is something there, yet no backup file.
    if (::lstat(name.constData(), &st) != 0)
        return {};
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {BackupFileKind::NotRegular, 0};
    return {BackupFileKind::Regular, qint64(st.st_size)};
}

BackupFileReader::BackupFileReader(const QString& path, qint64 maxBytes)
{
    const BackupFileState seen = inspectBackupFile(path);
    if (seen.kind == BackupFileKind::Missing) {
        m_status = Status::Missing;
        return;
    }
    if (seen.kind == BackupFileKind::NotRegular) {
        m_status = Status::NotRegular;
        return;
    }
    // Not blocking: if a FIFO took the file's place since the look above, the open must not wait
    // for a writer. The descriptor is checked again, and it is what is read.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) {
        // A file that vanished between the look and the open counts as Missing, just like one that
        // was not there at the look.
        m_status = errno == ENOENT ? Status::Missing : Status::Failed;
        m_error = systemError(errno);
        return;
    }
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) {
        // The status keeps its initial Failed here, so the read methods refuse.
        m_error = systemError(errno);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        m_status = Status::NotRegular;
        return;
    }
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    // This size bounds all later reading: bytes appended to the file afterwards are not read. A
    // file of exactly maxBytes is still accepted.
    m_size = qint64(st.st_size);
    m_status = m_size > maxBytes ? Status::TooLarge : Status::Open;
}

BackupFileReader::~BackupFileReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool BackupFileReader::readPiece(char* into, qint64 length)
{
    // One read may deliver fewer bytes than asked for, so the loop goes on until the full length
    // is there. A length of 0 succeeds without touching the file, which is how an empty file
    // reads.
    while (length > 0) {
        const ssize_t got = ::read(m_fd, into, size_t(length));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            m_error = systemError(errno);
            return false;
        }
        if (got == 0) {
            m_error = QStringLiteral("ファイルが読み込み中に短くなりました。");
            return false;
        }
        into += got;
        length -= got;
    }
    return true;
}

bool BackupFileReader::readAll(QByteArray* bytes)
{
    // readAll, addTo and readNext share the descriptor's position and none rewinds it. Use one of
    // them per reader: readAll after addTo on a non-empty file would find the end at once and
    // report a shortened file.
    if (m_status != Status::Open)
        return false;
    bytes->resize(m_size);
    return readPiece(bytes->data(), m_size);
}

bool BackupFileReader::addTo(QCryptographicHash* hash)
{
    if (m_status != Status::Open)
        return false;
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (qint64 left = m_size; left > 0;) {
        const qint64 n = std::min<qint64>(left, piece.size());
        if (!readPiece(piece.data(), n))
            return false;
        // Only the n bytes just read are hashed. For a file of 2.5 MiB the pieces are 1, 1 and 0.5
        // MiB, and the last leaves old bytes in the buffer's second half.
        hash->addData(QByteArrayView(piece.constData(), n));
        left -= n;
    }
    return true;
}

bool BackupFileReader::readNext(QByteArray* piece, qint64 pieceBytes)
{
    if (m_status != Status::Open)
        return false;
    // With a size of 10 and pieces of 4, the calls give 4, 4, 2 and then 0 bytes. The end is an
    // empty piece with a true result, so a caller must stop on emptiness, not on false.
    const qint64 n = std::min(pieceBytes, m_size - m_read);
    piece->resize(n);
    if (!readPiece(piece->data(), n))
        return false;
    m_read += n;
    return true;
}

void BackupManifest::add(const QString& fileName, const QByteArray& sha256)
{
    // Takes the raw digest and writes it as lower-case hex; the pattern in matchesManifest accepts
    // no upper-case digits.
    m_text += sha256.toHex() + "  " + fileName.toLatin1() + '\n';
}

bool BackupManifest::write(const QString& folder) const
{
    QFile file(folder + kManifestName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // QFile buffers what is written, so a full disk may show up only at the flush; both results
    // count.
    return file.write(m_text) == m_text.size() && file.flush();
}

bool matchesManifest(const QString& folder, const QStringList& names, QString* mismatch)
{
    BackupFileReader file(folder + kManifestName, kMaxManifestBytes);
    if (file.status() == BackupFileReader::Status::Missing)
        return true;
    *mismatch = kManifestName;
    // Until the digests are compared, a false result leaves the manifest's own name in mismatch,
    // also when a wanted file is not listed. The name stays there on success too, so mismatch
    // means something only after false.
    QByteArray text;
    if (!file.readAll(&text))
        return false;
    static const QRegularExpression line(QStringLiteral("^([0-9a-f]{64}) [ *](\\S+)$"));
    QMap<QString, QByteArray> recorded;
    for (const QByteArray& l : text.split('\n')) {
        const QString text = QString::fromLatin1(l).trimmed();
        if (text.isEmpty())
            continue;
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch())
            return false;
        // If a name is listed twice, the later line wins.
        recorded.insert(m.captured(2), m.captured(1).toLatin1());
    }
    // Looks for all names before hashing, so an incomplete manifest is refused without reading
    // large files. Entries beyond the wanted names are ignored.
    for (const QString& name : names) {
        if (!recorded.contains(name))
            return false;
    }
    for (const QString& name : names) {
        if (fileDigest(folder + name) != recorded.value(name)) {
            *mismatch = name;
            return false;
        }
    }
    return true;
}

void removeStaleStaging(const QString& folder)
{
    const QDir dir(folder);
    const QStringList found = dir.entryList({kStagingPrefix + QLatin1Char('*')},
                                            QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : found) {
        QDir staging(dir.filePath(name));
        bool onlyBackupFiles = true;
        for (const QFileInfo& entry :
             staging.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            // isFile follows links, hence the separate link test. A subfolder also fails here and
            // keeps the whole folder; an empty folder passes and is removed.
            if (!entry.isFile() || entry.isSymLink() || !isBackupFileName(entry.fileName())) {
                onlyBackupFiles = false;
                break;
            }
        }
        if (onlyBackupFiles)
            staging.removeRecursively();
    }
}

bool replaceFile(const QString& source, const QString& target)
{
    // A rename works only within one file system; across two it fails and the target stays as it
    // was.
    return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0;
}

// Where the file system can swap two folders in one step, there is never a moment without a
// complete set; the old set then lies in the staging folder, which goes with it. Elsewhere the
// old folder is moved aside first, under a staging name, so a crash leaves it to be cleared.
bool replaceFolder(const QString& staged, const QString& target)
{
    const QByteArray from = QFile::encodeName(staged);
    const QByteArray to = QFile::encodeName(target);
    if (!QFileInfo::exists(target))
        return std::rename(from.constData(), to.constData()) == 0;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0)
        return true;
    // These three codes mean that the swap itself is not supported. Any other error is a real
    // failure, and both folders stay where they are.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    const QString aside = staged + QStringLiteral(".old");
    const QByteArray asideName = QFile::encodeName(aside);
    if (std::rename(to.constData(), asideName.constData()) != 0)
        return false;
    if (std::rename(from.constData(), to.constData()) != 0) {
        // The new set could not move in, so the old one is put back under its name; the call
        // reports failure either way.
        std::rename(asideName.constData(), to.constData());
        return false;
    }
    QDir(aside).removeRecursively();
    return true;
}

} // namespace shell
