#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <utility>

// How the backup and the restore name what the user cannot see: characters that draw alike or
// look like blanks, by their code points; two rows that draw alike, by where their keys part; and
// the values a backup wrote in the form the code page gives back, in one short log line. Every
// text here stays short whatever the values it names.
namespace shell {

// A character by its code point: "U+301C", "U+20BB7".
QString codePointName(char32_t c);

// Where two rows' keys part, for each row, so that rows a restore would insert with the same key
// can be told apart although they draw alike ("〜1" and "～1", "1" and "1 ", a missing code and
// an empty one). columns names the key columns; a and b hold each row's stored key values in that
// order. The first column whose stored values differ is named, with the character at the first
// place where the texts part ("SIKACODE の 1 文字目: U+301C", "SIKACODE の 2 文字目: なし"), or the
// kind of value where the texts are the same ("SIKACODE: NULL", "SIKACODE: 空の文字列",
// "SIKACODE: 数値"). Both empty when the keys are the same.
std::pair<QString, QString> whereKeysPart(const QStringList& columns, const QVariantList& a, const QVariantList& b);

// The code without the blanks and control characters around it, which the eye does not see
// beside it in a file: "51" of "51\t", "\u000051" or " 51 \u001F".
QStringView codeWithoutUnseenAround(QStringView text);

// The blanks and control characters around a code that the writers keep: they trim only ' ' and
// U+3000, so a code "51" followed by a tab, a line end, a NUL or another blank is stored with it.
// Each named once by its code point ("U+0009"), in the order met; empty when there are none.
QStringList unseenKeptAround(QStringView text);

// One table column's count of values a backup wrote in the form the code page gives back.
struct ChangedColumn {
    QString table;
    QString column;
    qint64 count = 0;
};

// What one backup wrote in the form the code page gives back.
struct ChangedValues {
    QList<ChangedColumn> columns; // in the order met
    QStringList changes;          // "U+301C→U+FF5E", each once, in the order met
    QString firstTable;           // where the first such value was met
    QString firstColumn;
    QString firstRow;             // its row as the messages name it
};

// The most characters the line gives to the columns, and to the characters changed; those that
// do not fit are counted ("ほか 3 項目 4 件", "ほか 2 種").
constexpr qsizetype kChangedColumnsChars = 240;
constexpr qsizetype kChangedCharactersChars = 160;

// The one log line of a backup that wrote such values: the characters, the count, the columns
// with their counts, and the first place. Its length is bounded whatever the number of columns.
QString changedValuesLine(const ChangedValues& values);

} // namespace shell
