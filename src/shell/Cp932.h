#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace shell {

// Text <-> code page 932 (Shift_JIS as Windows writes it). The backup files are in this code page
// so that they stay readable by the tools our users already have.
class Cp932Codec {
public:
    Cp932Codec();
    ~Cp932Codec();
    Cp932Codec(const Cp932Codec&) = delete;
    Cp932Codec& operator=(const Cp932Codec&) = delete;

    // False when the text holds a character the code page has no place for; nothing is lost
    // silently, the caller decides.
    bool encode(const QString& text, QByteArray* out);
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

} // namespace shell
