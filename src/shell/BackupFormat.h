#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The text form of the backup files T_001.txt to T_008.txt: every field between double quotes,
// fields separated by commas, each row on a line ending in CR LF. Rows are formed by counting
// fields, not by lines.
namespace shell {

// The text of a stored value as the backup writes it: texts as stored, numbers in plain decimal
// form ("8.2", "0.004", "150000"), a missing value as the empty text.
QString backupValueText(const QVariant& value);

// One field: the value between double quotes. A double quote inside the value is doubled, the
// way comma-separated files do it, so it reads back as one.
void appendQuotedField(QString& line, const QString& value);

// Reads the fields of a backup file one after another.
// - Blanks before a field are skipped.
// - A field that starts with a double quote runs to the closing double quote; a doubled quote
//   inside stands for one quote. Whatever follows up to the next comma or line end is dropped.
// - Any other field runs to the next comma or line end, with surrounding blanks removed.
// - Line ends separate fields like commas.
// - A quoted field that never closes is no field: a file cut off inside its last field must
//   not read as a shorter value. The reader stops there and names the line.
class BackupFieldReader {
public:
    explicit BackupFieldReader(QString text);

    // False when no complete field is left.
    bool next(QString* field);

    // Where the field just read starts, and the line (from 1) of such a place. Lines are counted
    // only when asked for: a restore reads millions of fields and names a line only when it
    // refuses one.
    qsizetype fieldStart() const { return m_fieldStart; }
    int lineAt(qsizetype pos) const;
    // True when the field just read was the last of its line.
    bool endedLine() const { return m_endedLine; }
    // The line of a quoted field that never closes; 0 when there is none.
    int unclosedLine() const { return m_unclosedLine; }

private:
    void skipDelimiter();

    QString m_text;
    qsizetype m_pos = 0;
    qsizetype m_fieldStart = 0;
    bool m_endedLine = true;
    int m_unclosedLine = 0;
};

} // namespace shell

namespace shell {

// The folder name of a company's automatic backup: the company name with path separators and
// control characters replaced by "_" and leading dots by "_", so the folder always lies directly
// under the backup folder; an empty name becomes "_".
QString companyFolderName(const QString& companyName);

} // namespace shell
