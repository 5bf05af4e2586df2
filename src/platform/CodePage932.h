#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

#include <vector>

// Code page 932 (Shift_JIS as Windows writes it), the one converter of the program: the entry
// fields ask it which characters they may take, the backup and the restore write and read their
// files through it, and so does the log. Qt Core only, so plain rules use it too.
namespace platform {

// Whether code page 932 has a place for a character. Every text the program stores must fit it:
// the backup files are written in this code page, and one character outside it would stop every
// backup from then on. Half of a surrogate pair (a character beyond the basic plane, such as "𠮷")
// never fits.
bool fitsCodePage932(QChar c);

// The character a trip through code page 932 gives back. A few characters share their place in
// the code page with another and come back as that one: the wave dash 〜 (U+301C) as the
// full-width tilde ～ (U+FF5E), the minus sign − as the full-width hyphen-minus －, ‖ as ∥, ¢ £ ¬
// as their full-width forms, the em dash — as the horizontal bar ―, the yen sign ¥ as "\" and the
// overline ‾ as "~". Every other character, and one the code page has no place for, comes back as
// it is.
QChar codePage932Returning(QChar c);

// The text as a backup and restore gives it back: each character as codePage932Returning() gives
// it. A text that holds no such character is returned as it is (shared, not copied).
QString toCodePage932Returning(const QString& text);

// True when toCodePage932Returning() would change the text.
bool changesInCodePage932(QStringView text);

// Text <-> code page 932 bytes. The backup files are in this code page so that they stay
// readable by the tools our users already have; the log is too, as Windows wrote it.
class Cp932Codec {
public:
    Cp932Codec();
    ~Cp932Codec();
    Cp932Codec(const Cp932Codec&) = delete;
    Cp932Codec& operator=(const Cp932Codec&) = delete;

    // False when the system has no converter for the code page: every encode and decode then fails.
    bool ready() const;

    // False when the text holds a character the code page has no place for; nothing is lost
    // silently, the caller decides.
    bool encode(const QString& text, QByteArray* out);
    // The text with each character the code page has no place for written as one "?", as Windows
    // writes it: a character beyond the basic plane (a surrogate pair) is one "?", and the rest
    // of the text stays as it is.
    QByteArray encodeReplacingMissing(const QString& text);
    // False on bytes that are not code page 932; badAt then receives where they begin. A text
    // read in pieces may end a piece between the two bytes of a character: given unfinished,
    // a lead byte at the very end is left undecoded and counted there (0 or 1), for the caller
    // to put before the next piece.
    bool decode(const QByteArray& bytes, QString* out, qsizetype* badAt = nullptr, qsizetype* unfinished = nullptr);

private:
    void* m_toCp932;
    void* m_fromCp932;
    // Characters decoded so far, by their byte (or lead and second byte): 0 not yet met,
    // 0xFFFF not a character of the code page.
    std::vector<char16_t> m_decoded = std::vector<char16_t>(65536, 0);
};

} // namespace platform
