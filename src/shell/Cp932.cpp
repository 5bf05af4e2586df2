#include "Cp932.h"

#include <iconv.h>

namespace shell {
namespace {

iconv_t handle(void* p)
{
    return static_cast<iconv_t>(p);
}

bool run(void* cdRaw, const QByteArray& in, QByteArray* out)
{
    iconv_t cd = handle(cdRaw);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr); // reset shift state
    out->resize(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = static_cast<size_t>(in.size());
    char* dst = out->data();
    size_t dstLeft = static_cast<size_t>(out->size());
    const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    if (r == static_cast<size_t>(-1)) {
        out->clear();
        return false;
    }
    out->resize(out->size() - static_cast<int>(dstLeft));
    return true;
}

} // namespace

Cp932Codec::Cp932Codec()
    : m_toCp932(iconv_open("CP932", "UTF-8"))
    , m_fromCp932(iconv_open("UTF-16LE", "CP932"))
{
}

Cp932Codec::~Cp932Codec()
{
    if (handle(m_toCp932) != reinterpret_cast<iconv_t>(-1))
        iconv_close(handle(m_toCp932));
    if (handle(m_fromCp932) != reinterpret_cast<iconv_t>(-1))
        iconv_close(handle(m_fromCp932));
}

bool Cp932Codec::encode(const QString& text, QByteArray* out)
{
    // Plain ASCII is the same in both; most fields are numbers and codes.
    bool ascii = true;
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        *out = text.toLatin1();
        return true;
    }
    return run(m_toCp932, text.toUtf8(), out);
}

bool Cp932Codec::decode(const QByteArray& bytes, QString* out, qsizetype* badAt, qsizetype* unfinished)
{
    if (unfinished)
        *unfinished = 0;
    // Backup files are mostly digits, quotes and commas, taken byte for byte. Other characters
    // come from a table filled by the converter as characters are met, so a file with Japanese
    // on every line does not call the converter for every line. The text never has more
    // characters than the bytes.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    out->resize(n);
    char16_t* dst = reinterpret_cast<char16_t*>(out->data());
    char16_t* const begin = dst;
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            *dst++ = c;
            ++i;
            continue;
        }
        const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        if (lead && i + 1 >= n) {
            if (unfinished) {
                *unfinished = 1;
                break;
            }
            if (badAt)
                *badAt = i;
            return false; // a lead byte without its second byte
        }
        // The second byte of a lead byte may lie in the ASCII range.
        const int length = lead ? 2 : 1;
        const quint16 key = lead ? quint16((c << 8) | p[i + 1]) : c;
        char16_t& unit = m_decoded[key];
        if (unit == 0) {
            QByteArray utf16;
            const bool ok = run(m_fromCp932, QByteArray(bytes.constData() + i, length), &utf16) && utf16.size() == 2;
            unit = ok ? *reinterpret_cast<const char16_t*>(utf16.constData()) : char16_t(0xFFFF);
        }
        if (unit == 0xFFFF) {
            if (badAt)
                *badAt = i;
            return false;
        }
        *dst++ = unit;
        i += length;
    }
    out->truncate(dst - begin);
    return true;
}

} // namespace shell
