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
    out->resize(in.size() * 2 + 16);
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
    , m_fromCp932(iconv_open("UTF-8", "CP932"))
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

bool Cp932Codec::decode(const QByteArray& bytes, QString* out)
{
    QByteArray utf8;
    if (!run(m_fromCp932, bytes, &utf8))
        return false;
    *out = QString::fromUtf8(utf8);
    return true;
}

} // namespace shell
