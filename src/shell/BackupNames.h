#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <utility>

// How the backup and the restore name what the user cannot see: characters that draw alike or
// look like blanks, by their code points, and two rows that draw alike, by where their keys part.
// Every text here stays short whatever the values it names.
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

// The blanks around a code that the writers keep: they trim only ' ' and U+3000, so a code "51"
// followed by a tab, a line end or another blank is stored with it. Each named once by its code
// point ("U+0009"), in the order met; empty when there are none.
QStringList blanksKeptAround(QStringView text);

} // namespace shell
