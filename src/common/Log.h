#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The ring log kyuyo.log and the error report.
namespace common {

// One log entry.
struct LogRecord {
    QString DateTime; // "yyyy/MM/dd HH:mm:ss"
    QString Code;
    QString Message;
    QString Proc;
    QString Step;
    qint16 Flag = 0;
};

// The log's state for the whole run.
struct LogState {
    LogRecord LogEntry;
    QString CurrentStep;
    qint16 ErrorFlag = 0;
    QStringList LogLines; // the ring; slot i is LogLines[i - 1]; an empty slot ends the written part
    int LogIndex = 0;     // slot of the newest line, 0 when empty
    int LogSeq = 0;       // number of the newest line, 1 to 999, 0 when empty
    QString LogPath;
    bool ringOpen = false;
};

LogState& logState();

// The current date and time in the log's format.
QString logTimestamp();

// Discards any earlier ring, makes an empty ring of maxLines slots and loads the file at
// DataFolder + fileName (creating it when missing). A failure ends the program (LogFailure).
void pbc2_LogOpen(int maxLines, const QString& fileName);
// Appends one line for rec and rewrites the file. A failure ends the program (LogFailure).
void pbc2_LogSet(const LogRecord& rec);

// The error report: a log line and the message "エラーが発生しました。ログファイルを確認してください。";
// afterwards CurrentStep is "0".
void LogError(int errNo, const QString& errDesc, const QString& procName);

// The error report's line alone, for a failure that shows a message of its own that tells the user
// more than the error report's would; afterwards CurrentStep is "0", as after LogError.
void LogErrorLine(int errNo, const QString& errDesc, const QString& procName);

// Shows what failed in the log access and ends the program at once.
[[noreturn]] void LogFailure(const QString& proc, int code, const QString& msg);

// How the program ends after a log failure; tests replace it with one that throws. The handler
// must not return.
using TerminateHandler = std::function<void(int exitCode)>;
TerminateHandler setTerminateHandler(TerminateHandler handler);

} // namespace common
