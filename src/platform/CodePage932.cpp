#include "CodePage932.h"

#include <array>
#include <iconv.h>

namespace platform {
namespace {

// The converter's answer for one UTF-16 unit.
bool convertsToCodePage932(char16_t u)
{
    static const iconv_t converter = iconv_open("CP932", "UTF-16LE");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return true; // without the converter the backup reports its own failure; entry stays open
    char in[2] = {char(u & 0xFF), char(u >> 8)};
    char out[8];
    char* src = in;
    char* dst = out;
    size_t srcLeft = sizeof in;
    size_t dstLeft = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    return iconv(converter, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1) && srcLeft == 0;
}

} // namespace

bool fitsCodePage932(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return true;
    if (c.isSurrogate())
        return false;
    // Each character is asked of the converter once: 0 not asked yet, 1 fits, 2 does not.
    static std::array<unsigned char, 65536> known{};
    unsigned char& k = known[u];
    if (k == 0)
        k = convertsToCodePage932(u) ? 1 : 2;
    return k == 1;
}

} // namespace platform
