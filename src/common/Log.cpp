#include "Log.h"

#include "SharedState.h"

#include "platform/CodePage932.h"
#include "platform/MessageBox.h"
#include "platform/SpecialFolders.h"

#include <QDateTime>
#include <QFile>
#include <QCryptographicHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace common {
namespace {

constexpr int kMaxSeq = 999;
const char* const kLogTimeFormat = "yyyy/MM/dd HH:mm:ss";

TerminateHandler& terminateHandler()
{
    static TerminateHandler h;
    return h;
}

// The log is written in code page 932, as Windows wrote it.
platform::Cp932Codec& codec()
{
    static platform::Cp932Codec c;
    return c;
}

// A line that is not code page 932 was most likely saved by a UTF-8 editor; read it as such so
// that the next rewrite stores it back in the log's own code page.
QString fromCp932(const QByteArray& bytes)
{
    QString text;
    if (codec().decode(bytes, &text))
        return text;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder.decode(bytes);
    return decoder.hasError() ? QString::fromLatin1(bytes) : text;
}

// The value of a line's first three characters, 0 when they are not a number.
int lineNumber(const QString& line)
{
    bool ok = false;
    const int n = line.left(3).trimmed().toInt(&ok);
    return ok ? n : 0;
}

QDateTime lineTime(const QString& line)
{
    return QDateTime::fromString(line.mid(4, 19), QString::fromLatin1(kLogTimeFormat));
}

struct SequenceLine {
    int slot;
    int number;
    QDateTime time;
};

// With the ring of 999 lines, slot and number wrap together, so a ring that has gone round reads
// in slot order as the newer lines (from slot 1) followed by the older ones they have not yet
// replaced, and the numbers run on across that seam all the way to the last slot. Taken by the
// numbers alone, the next entry would go to slot 1 and overwrite the newer lines one by one.
//
// Where the log was written, the place of its newest line is recorded beside it (below). A log
// without that record (an earlier version's, or one whose record does not match it) is read by
// its times: every newer line was written no earlier than the line in the last slot, and the
// older lines no later. The seam lies before the first line older than the last slot's, or, when
// there is none, before the run of lines of the last slot's second that ends the file; lines of
// one second on both sides of the seam can only be told apart by that record. Only
// a sequence that fills the ring from slot 1 to the end, whose first line is not older than its
// last, is taken as wrapped, so a clock set back in a log that has not gone round never moves
// the resume point.
void resumeAfterWrap(LogState& s, const QList<SequenceLine>& sequence, int ringSize)
{
    if (sequence.size() < 2 || sequence.first().slot != 1 || sequence.last().slot != ringSize)
        return;
    const QDateTime last = sequence.last().time;
    if (!last.isValid() || !sequence.first().time.isValid() || sequence.first().time < last)
        return;
    auto resumeBefore = [&](int k) {
        s.LogIndex = sequence[k - 1].slot;
        s.LogSeq = sequence[k - 1].number;
    };
    for (int k = 1; k < sequence.size(); ++k) {
        if (sequence[k].time.isValid() && sequence[k].time < last) {
            resumeBefore(k);
            return;
        }
    }
    // No line is older than the last slot's: the older part is the run of lines of its second at
    // the end. A ring of one second (a run from slot 1) cannot be told by times and keeps the
    // plain rule.
    int k = sequence.size() - 1;
    while (k > 0 && sequence[k - 1].time == last)
        --k;
    if (k > 0)
        resumeBefore(k);
}

// The record of the newest line, in a small file beside the log: its slot, its number and a
// digest of its bytes, so that a later run resumes exactly after it whatever the times say.
QString placePath(const QString& logPath)
{
    return logPath + QStringLiteral(".pos");
}

QByteArray placeRecord(int slot, int seq, const QByteArray& lineBytes)
{
    return QByteArray::number(slot) + ' ' + QByteArray::number(seq) + ' '
        + QCryptographicHash::hash(lineBytes, QCryptographicHash::Sha256).toHex() + "\r\n";
}

// Takes the recorded place when it names a line of the file as it was written there.
bool resumeAtRecordedPlace(LogState& s, const QList<QByteArray>& rawLines)
{
    QFile file(placePath(s.LogPath));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray recorded = file.read(256).trimmed();
    const QList<QByteArray> parts = recorded.split(' ');
    if (parts.size() != 3)
        return false;
    const int slot = parts[0].toInt();
    const int seq = parts[1].toInt();
    if (slot < 1 || slot > rawLines.size() || slot > s.LogLines.size() || seq < 1 || seq > kMaxSeq
        || lineNumber(s.LogLines[slot - 1]) != seq || placeRecord(slot, seq, rawLines[slot - 1]).trimmed() != recorded)
        return false;
    s.LogIndex = slot;
    s.LogSeq = seq;
    return true;
}

QString formatLine(int seq, const LogRecord& rec)
{
    QString when = rec.DateTime;
    const QDateTime parsed = QDateTime::fromString(rec.DateTime, QString::fromLatin1(kLogTimeFormat));
    if (parsed.isValid())
        when = parsed.toString(QString::fromLatin1(kLogTimeFormat));
    // One pass of arg(): a message or place may hold "%1" of its own, which a later pass would
    // fill with the flag, leaving the step and flag unfilled.
    return QStringLiteral("%1 %2 %3 %4 [%5] Step:%6_%7")
        .arg(QStringLiteral("%1").arg(seq, 3, 10, QLatin1Char('0')), when, rec.Code, rec.Message, rec.Proc, rec.Step,
             QString::number(rec.Flag));
}

// Writes bytes beside path and renames them over it, so a crash never leaves half a file. They
// are flushed and checked before the rename: a write that fails only when its buffer goes out
// (a full disk) must never replace the file by a shorter one. A failure ends the program.
void replaceWhole(const QString& path, const QByteArray& bytes)
{
    int code = 0;
    QString message;
    {
        // The log names the people whose errors it records: for its owner only, also a log an
        // earlier version left readable by others.
        platform::OwnerOnlyCreation ownerOnly;
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            code = 75;
            message = QStringLiteral("パス名が無効です。") + file.errorString();
        } else {
            // The new file takes the old one's mode at open; a file system without modes keeps
            // its own, which is no reason to stop.
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            if (file.write(bytes) != bytes.size() || !file.flush()) {
                code = 61;
                message = QStringLiteral("ディスクの空き容量が不足しています。") + file.errorString();
                file.cancelWriting();
            } else if (!file.commit()) {
                code = 70;
                message = QStringLiteral("書き込みできません。") + file.errorString();
            }
        }
    } // an unfinished temporary file goes here, before the program ends
    if (code != 0)
        LogFailure(QStringLiteral("pvt2_LogOut"), code, message);
}

void pvt2_LogOut()
{
    LogState& s = logState();
    QByteArray bytes;
    QByteArray newestBytes;
    for (int i = 0; i < s.LogLines.size(); ++i) {
        const QString& line = s.LogLines[i];
        if (line.isEmpty())
            break;
        // A character without a place in the code page is written as "?", as Windows does; the
        // rest of the line stays readable, and a line holding one is never lost.
        const QByteArray encoded = codec().encodeReplacingMissing(line);
        if (i + 1 == s.LogIndex)
            newestBytes = encoded;
        bytes += encoded;
        bytes += "\r\n";
    }
    // The place of the newest line is recorded first: a crash between the two leaves a record
    // that names a line the log does not hold, which the next start passes over.
    const int slot = s.LogIndex;
    const bool recorded = slot >= 1 && slot <= s.LogLines.size() && !s.LogLines[slot - 1].isEmpty();
    if (recorded)
        replaceWhole(placePath(s.LogPath), placeRecord(slot, s.LogSeq, newestBytes));
    replaceWhole(s.LogPath, bytes);
}

} // namespace

LogState& logState()
{
    static LogState s;
    return s;
}

QString logTimestamp()
{
    return QDateTime::currentDateTime().toString(QString::fromLatin1(kLogTimeFormat));
}

TerminateHandler setTerminateHandler(TerminateHandler handler)
{
    TerminateHandler previous = std::move(terminateHandler());
    terminateHandler() = std::move(handler);
    return previous;
}

void pbc2_LogOpen(int maxLines, const QString& fileName)
{
    LogState& s = logState();
    s.LogLines = QStringList();
    s.ringOpen = false;
    if (maxLines < 1)
        LogFailure(QStringLiteral("pbc2_LogOpen"), 9, QStringLiteral("インデックスが有効範囲にありません。"));
    for (int i = 0; i < maxLines; ++i)
        s.LogLines.append(QString());
    s.LogIndex = 0;
    s.LogSeq = 0;
    s.LogPath = shared().DataFolder + fileName;
    s.ringOpen = true;

    QFile file(s.LogPath);
    if (!file.exists()) {
        platform::OwnerOnlyCreation ownerOnly;
        if (!file.open(QIODevice::WriteOnly))
            LogFailure(QStringLiteral("pbc2_LogOpen"), 76, QStringLiteral("パスが見つかりません。") + file.errorString());
        return;
    }
    if (!file.open(QIODevice::ReadOnly))
        LogFailure(QStringLiteral("pbc2_LogOpen"), 70, QStringLiteral("書き込みできません。") + file.errorString());
    const QByteArray content = file.readAll();
    file.close();

    QList<QByteArray> raw = content.split('\n');
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast(); // the line end of the last line
    QList<SequenceLine> sequence;
    for (int i = 0; i < raw.size(); ++i) {
        QByteArray& bytes = raw[i];
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        if (i >= maxLines)
            LogFailure(QStringLiteral("pbc2_LogOpen"), 9, QStringLiteral("インデックスが有効範囲にありません。"));
        const QString line = fromCp932(bytes);
        s.LogLines[i] = line;
        // The first numbered line starts the sequence, each line numbered one more extends it;
        // any other line keeps its slot but does not move the resume point.
        const int n = lineNumber(line);
        if (n > s.LogSeq && (s.LogSeq == 0 || n == s.LogSeq + 1)) {
            s.LogSeq = n;
            s.LogIndex = i + 1;
            sequence.append({i + 1, n, lineTime(line)});
        }
    }
    if (!resumeAtRecordedPlace(s, raw))
        resumeAfterWrap(s, sequence, maxLines);
}

void pbc2_LogSet(const LogRecord& rec)
{
    LogState& s = logState();
    if (!s.ringOpen || s.LogLines.isEmpty())
        LogFailure(QStringLiteral("pbc2_LogSet"), 9, QStringLiteral("インデックスが有効範囲にありません。"));
    s.LogIndex += 1;
    if (s.LogIndex > s.LogLines.size())
        s.LogIndex = 1;
    s.LogSeq += 1;
    if (s.LogSeq > kMaxSeq)
        s.LogSeq = 1;
    s.LogLines[s.LogIndex - 1] = formatLine(s.LogSeq, rec);
    pvt2_LogOut();
}

namespace {

void writeErrorLine(int errNo, const QString& errDesc, const QString& procName)
{
    LogState& s = logState();
    s.LogEntry.DateTime = logTimestamp();
    s.LogEntry.Code = QString::number(errNo);
    s.LogEntry.Message = errDesc;
    s.LogEntry.Proc = procName;
    s.LogEntry.Step = s.CurrentStep;
    s.LogEntry.Flag = s.ErrorFlag;
    pbc2_LogSet(s.LogEntry);
}

} // namespace

void LogError(int errNo, const QString& errDesc, const QString& procName)
{
    writeErrorLine(errNo, errDesc, procName);
    platform::showMessage(QStringLiteral("エラーが発生しました。ログファイルを確認してください。"), kProductName,
                          platform::MsgIcon::None, platform::MsgButtons::Ok);
    logState().CurrentStep = QStringLiteral("0");
}

void LogErrorLine(int errNo, const QString& errDesc, const QString& procName)
{
    writeErrorLine(errNo, errDesc, procName);
    logState().CurrentStep = QStringLiteral("0");
}

void LogFailure(const QString& proc, int code, const QString& msg)
{
    platform::showMessage(QStringLiteral("ログファイルのアクセスに失敗しました \r\nPROC:") + proc
                              + QStringLiteral("\r\nCODE:") + QString::number(code)
                              + QStringLiteral("\r\n MSG:") + msg,
                          kProductName, platform::MsgIcon::None, platform::MsgButtons::Ok);
    if (terminateHandler())
        terminateHandler()(1);
    std::fflush(nullptr);
    std::_Exit(1);
}

} // namespace common
