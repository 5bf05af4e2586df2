#include "CodePage932.h"

#include <array>
#include <iconv.h>

namespace platform {
namespace {

iconv_t openConverter(const char* to, const char* from)
{
    return iconv_open(to, from);
}

bool failed(iconv_t converter)
{
    return converter == reinterpret_cast<iconv_t>(-1);
}

// One UTF-16 unit through code page 932 and back: 0 when the code page has no place for it,
// otherwise the unit the way back gives.
char16_t roundTrip(char16_t u)
{
    static const iconv_t toCp932 = openConverter("CP932", "UTF-16LE");
    static const iconv_t fromCp932 = openConverter("UTF-16LE", "CP932");
    if (failed(toCp932) || failed(fromCp932))
        return u; // without the converter the backup reports its own failure; entry stays open
    char in[2] = {char(u & 0xFF), char(u >> 8)};
    char bytes[8];
    char* src = in;
    char* dst = bytes;
    size_t srcLeft = sizeof in;
    size_t dstLeft = sizeof bytes;
    iconv(toCp932, nullptr, nullptr, nullptr, nullptr);
    if (iconv(toCp932, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || srcLeft != 0)
        return 0;
    char back[8];
    src = bytes;
    srcLeft = sizeof bytes - dstLeft;
    dst = back;
    dstLeft = sizeof back;
    iconv(fromCp932, nullptr, nullptr, nullptr, nullptr);
    if (iconv(fromCp932, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || srcLeft != 0
        || sizeof back - dstLeft != 2)
        return u; // encoded, but not decoded as one unit: kept as typed
    return char16_t(static_cast<unsigned char>(back[0]) | (static_cast<unsigned char>(back[1]) << 8));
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

} // namespace platform
