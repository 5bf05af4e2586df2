#pragma once

#include "BackupNames.h"

#include <QCryptographicHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace common {
struct TableDef;
}

namespace platform {
class DbRecordset;
}

// What a backup checks and tells of the values it writes: whether a number comes back from the
// restore as the same number, whether two rows come back with the same key, how a message or the
// log names a value or a row, and the log of texts the code page gives back as others.
namespace shell {

// A value as a message or the log names it: at most 20 whole characters and "…", line ends and
// other control characters as blanks.
QString shownText(const QString& value);

// A code as a message names it: as shownText() shows a value, but each control character by its
// code point ("5<U+0000>1", "52<U+001F>"). Shown as a blank, or not at all, "5", NUL, "1" would
// read as a code with a space in it, and "51", NUL as the current company's own code.
QString shownCode(const QString& code);

// A stored value as a message or the log names it; a blob by its size.
QString shownValue(const QVariant& value);

// A row by its key columns, each value shown as shownText() shows it: "CID=51, JGICODE=00002".
QString shownKey(const common::TableDef& t, const platform::DbRecordset& row);

// Whether a value comes back from a restore as the number it is. An infinite number (which
// would be written "inf") never does, in any column. In a number column the restore reads the
// text the file holds, after the trip through the code page (written), as the writers read it,
// and refuses what is no number: a value the program never stores there (a text that is no
// number, such as "−5" with the minus sign that the file holds as "－5", a blob, an integer beyond
// what a double holds exactly) makes a set no restore takes back, or one that changes the number.
bool numberComesBack(const QVariant& value, const QString& written, bool numberColumn);

// The characters of a text that a trip through the code page gives back as others, each once, as
// the log names them: "U+301C→U+FF5E".
QStringList changedCharacters(QStringView text);

// Counts, per table and column, the text values a backup writes in the form the code page gives
// back (a value stored before the screens took such characters in that form, or written outside
// the program), and names them in the log once the set is written. The backup goes on: the
// automatic backup at every exit must not stop for it, and the 999-line ring must keep its other
// records, so a backup writes one line of bounded length for all of them (changedValuesLine()).
class ChangedTextLog {
public:
    // Notes one value of column (0-based) of table t; row names its row, asked only for the first
    // value of the backup.
    template <typename RowName>
    void note(const common::TableDef& t, int column, const QString& value, RowName&& row)
    {
        const auto [at, met] = m_indexOf.try_emplace({&t, column}, m_values.columns.size());
        if (met)
            m_values.columns.append(columnOf(t, column));
        ++m_values.columns[at->second].count;
        if (m_values.firstRow.isEmpty()) {
            m_values.firstTable = m_values.columns[at->second].table;
            m_values.firstColumn = m_values.columns[at->second].column;
            m_values.firstRow = row();
        }
        for (const QString& change : changedCharacters(value)) {
            if (!m_values.changes.contains(change))
                m_values.changes << change;
        }
    }

    // Writes the line, when anything was noted; the counts start again.
    void write();

private:
    static ChangedColumn columnOf(const common::TableDef& t, int column);

    ChangedValues m_values;
    std::map<std::pair<const common::TableDef*, int>, qsizetype> m_indexOf; // into m_values.columns
};

// The keys of one table's rows as a restore inserts them: each key column's text after the trip
// through the code page and trimmed as the writers store texts. Two rows whose stored keys differ
// may meet there ("〜1" and "～1", "1" and "1 "), and the restore would then fail on the table's
// key. Each row is kept as a 128-bit digest, so a table of any length is checked in a few bytes a
// row.
class WrittenKeys {
public:
    using Digest = std::array<quint64, 2>;

    // row holds the table's columns in their stored order.
    explicit WrittenKeys(const common::TableDef& t);

    Digest digestOf(const platform::DbRecordset& row) const;
    void add(const platform::DbRecordset& row) { m_digests.push_back(digestOf(row)); }

    // A key that two rows share; empty when each row's key is its own.
    std::optional<Digest> shared();

private:
    std::vector<int> m_keyColumns;
    std::vector<Digest> m_digests;
    mutable QCryptographicHash m_hash{QCryptographicHash::Sha256}; // one for every row
};

} // namespace shell
