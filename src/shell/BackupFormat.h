#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// The text form of the backup files T_001.txt to T_008.txt: every field between double quotes,
// fields separated by commas, each row on a line ending in CR LF. Rows are formed by counting
// fields, not by lines.
namespace shell {

// The text of a stored value as the backup writes it: texts as stored, numbers in plain decimal
// form ("8.2", "0.004", "150000"), a missing value as the empty text.
QString backupValueText(const QVariant& value);

// Whether a stored value is a number, of any type the database gives one back as.
bool isNumberValue(const QVariant& value);

// One field: the value between double quotes. A double quote inside the value is doubled, the
// way comma-separated files do it, so it reads back as one.
void appendQuotedField(QString& line, const QString& value);

// The longest value a backup writes. A restore reads a file in pieces, whatever its size, and
// holds no more than the row at hand; a field longer than this is no backup's (a damaged file, or
// no backup file at all) and would take the memory the pieces save.
constexpr qsizetype kMaxBackupValueChars = 1024 * 1024;

// The most text one row writes, all its fields together. A restore holds a row's fields until
// the row is complete; rows of many fields each near the longest would take that many times the
// memory of one.
constexpr qsizetype kMaxBackupRowChars = 2 * kMaxBackupValueChars;

// Reads the fields of a backup file one after another.
// - Blanks before a field are skipped.
// - A field that starts with a double quote runs to the closing double quote; a doubled quote
//   inside stands for one quote. Whatever follows up to the next comma or line end is dropped.
// - Any other field runs to the next comma or line end, with surrounding blanks removed.
// - Line ends separate fields like commas.
// - A quoted field that never closes is no field: a file cut off inside its last field must
//   not read as a shorter value. The reader stops there and names the line.
// - A field longer in the file than a value of kMaxBackupValueChars can be written stops the
//   reader too, and it names that line. Blanks before a field are let go as they are read.
class BackupFieldReader {
public:
    // Hands over the next piece of the text; false when there is none left (the end of the
    // file, or a failure that the source keeps for its caller).
    using Source = std::function<bool(QString* piece)>;

    explicit BackupFieldReader(QString text);
    explicit BackupFieldReader(Source source);

    // False when no complete field is left.
    bool next(QString* field);

    // The line (from 1) on which the field just read starts.
    int fieldLine() const { return m_fieldLine; }
    // True when the field just read was the last of its line.
    bool endedLine() const { return m_endedLine; }
    // The line of a quoted field that never closes; 0 when there is none.
    int unclosedLine() const { return m_unclosedLine; }
    // The line of a field too long for any backup; 0 when there is none.
    int overlongLine() const { return m_overlongLine; }
    // The most text the reader has held at once, in characters of the storage its text keeps
    // (which may exceed the text read). Whatever a file's shape, a reader of pieces holds no more
    // than the field at hand and a piece or two.
    qsizetype peakChars() const { return m_peakChars; }

private:
    bool more();
    bool has(qsizetype pos);
    bool overlong(qsizetype end);
    void appendCountingLines(QString* field, qsizetype from, qsizetype to);
    void skipDelimiter();

    Source m_source;
    bool m_sourceDone = false;
    // The text read so far and not yet consumed; a field is always whole in it once read.
    QString m_text;
    qsizetype m_pos = 0;
    qsizetype m_fieldStart = 0;
    int m_line = 1;
    int m_fieldLine = 1;
    bool m_endedLine = true;
    int m_unclosedLine = 0;
    int m_overlongLine = 0;
    qsizetype m_peakChars = 0;
};

} // namespace shell

namespace shell {

// The folder name of a company's automatic backup: the company name with path separators and
// control characters replaced by "_" and leading dots by "_", so the folder always lies directly
// under the backup folder; an empty name becomes "_".
QString companyFolderName(const QString& companyName);

} // namespace shell
