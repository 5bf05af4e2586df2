#include "CodePage932.h"

#include "TextCharacters.h"

#include <array>
#include <iconv.h>

namespace platform {
namespace {

iconv_t handle(void* p)
{
    return static_cast<iconv_t>(p);
}

bool opened(void* p)
{
    return handle(p) != reinterpret_cast<iconv_t>(-1);
}

bool run(void* cdRaw, const QByteArray& in, QByteArray* out)
{
    if (!opened(cdRaw))
        return false;
    iconv_t cd = handle(cdRaw);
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
    out->resize(out->size() - static_cast<qsizetype>(dstLeft));
    return true;
}

bool isAscii(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// One UTF-16 unit through code page 932 and back: 0 when the code page has no place for it,
// otherwise the unit the way back gives.
char16_t roundTrip(char16_t u)
{
    static Cp932Codec codec;
    if (!codec.ready())
        return u; // without the converter the backup reports its own failure; entry stays open
    QByteArray bytes;
    if (!codec.encode(QString(QChar(u)), &bytes))
        return 0;
    QString back;
    if (!codec.decode(bytes, &back) || back.size() != 1)
        return u; // encoded, but not decoded as one unit: kept as typed
    return back.at(0).unicode();
}

// Each character is asked of the converter once: 0 not asked yet, 0xFFFF no place in the code
// page (U+FFFF itself has none), otherwise the character the trip gives back.
char16_t known(char16_t u)
{
    static std::array<char16_t, 65536> table{};
    char16_t& k = table[u];
    if (k == 0) {
        const char16_t back = roundTrip(u);
        k = back == 0 ? char16_t(0xFFFF) : back;
    }
    return k;
}

} // namespace

bool fitsCodePage932(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return true;
    if (c.isSurrogate())
        return false;
    return known(u) != 0xFFFF;
}

QChar codePage932Returning(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || c.isSurrogate())
        return c;
    const char16_t back = known(u);
    return back == 0xFFFF ? c : QChar(back);
}

bool changesInCodePage932(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80 && codePage932Returning(c) != c)
            return true;
    }
    return false;
}

QString toCodePage932Returning(const QString& text)
{
    if (!changesInCodePage932(text))
        return text;
    QString out = text;
    for (QChar& c : out)
        c = codePage932Returning(c);
    return out;
}

Cp932Codec::Cp932Codec()
    : m_toCp932(iconv_open("CP932", "UTF-8"))
    , m_fromCp932(iconv_open("UTF-16LE", "CP932"))
{
}

Cp932Codec::~Cp932Codec()
{
    if (opened(m_toCp932))
        iconv_close(handle(m_toCp932));
    if (opened(m_fromCp932))
        iconv_close(handle(m_fromCp932));
}

bool Cp932Codec::ready() const
{
    return opened(m_toCp932) && opened(m_fromCp932);
}

bool Cp932Codec::encode(const QString& text, QByteArray* out)
{
    // Plain ASCII is the same in both; most fields are numbers and codes.
    if (isAscii(text)) {
        *out = text.toLatin1();
        return true;
    }
    return run(m_toCp932, text.toUtf8(), out);
}

QByteArray Cp932Codec::encodeReplacingMissing(const QString& text)
{
    QByteArray out;
    if (encode(text, &out))
        return out;
    // Taken a whole character at a time: a pair is never a character of the code page.
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype size = characterSizeAt(text, i);
        if (size == 1 && fitsCodePage932(text.at(i)))
            safe.append(text.at(i));
        else
            safe.append(QLatin1Char('?'));
        i += size;
    }
    encode(safe, &out);
    return out;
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

} // namespace platform
