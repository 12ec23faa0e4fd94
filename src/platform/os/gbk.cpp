#include "gbk.h"

#include <iconv.h>

#include <array>
#include <memory>

namespace os {
namespace {

// Unicode BMP -> GBK code, built once through iconv.
const std::array<uint16_t, 65536>& gbkTable()
{
    static const std::unique_ptr<std::array<uint16_t, 65536>> table = [] {
        auto t = std::make_unique<std::array<uint16_t, 65536>>();
        t->fill(0);
        iconv_t cd = iconv_open("GBK", "UTF-16LE");
        if (cd == (iconv_t)-1)
            return t;
        for (uint32_t cp = 0; cp < 0x10000; ++cp) {
            if (cp >= 0xD800 && cp < 0xE000)
                continue;
            char in[2] = {char(cp & 0xFF), char(cp >> 8)};
            char out[4];
            char* ip = in;
            char* op = out;
            size_t il = 2, ol = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &ip, &il, &op, &ol) == (size_t)-1)
                continue;
            const size_t n = sizeof out - ol;
            if (n == 1)
                (*t)[cp] = uint8_t(out[0]);
            else if (n == 2)
                (*t)[cp] = uint16_t(uint8_t(out[0]) << 8 | uint8_t(out[1]));
        }
        iconv_close(cd);
        return t;
    }();
    return *table;
}

}  // namespace

uint16_t gbkCode(char16_t ch)
{
    if (ch < 0x80)
        return ch;
    return gbkTable()[ch];
}

QByteArray toGbk(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        const uint16_t code = gbkCode(c.unicode());
        if (code == 0 && c.unicode() != 0)
            out.append('?');
        else if (code < 0x100)
            out.append(char(code));
        else {
            out.append(char(code >> 8));
            out.append(char(code & 0xFF));
        }
    }
    return out;
}

QString fromGbk(const QByteArray& bytes)
{
    QString out;
    iconv_t cd = iconv_open("UTF-16LE", "GBK");
    if (cd == (iconv_t)-1)
        return QString::fromLatin1(bytes);
    const char* p = bytes.constData();
    size_t left = size_t(bytes.size());
    while (left > 0) {
        char buf[4096];
        char* in = const_cast<char*>(p);
        char* op = buf;
        size_t ol = sizeof buf;
        const size_t r = iconv(cd, &in, &left, &op, &ol);
        out.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(buf), qsizetype((sizeof buf - ol) / 2)));
        p = in;
        if (r == (size_t)-1 && errno != E2BIG) {
            out.append(QChar(0xFFFD));  // skip one bad byte
            ++p;
            --left;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

int gbkLength(const QString& text)
{
    int n = 0;
    for (const QChar c : text)
        n += (c.unicode() < 0x80 || gbkCode(c.unicode()) < 0x100) ? 1 : 2;
    return n;
}

}  // namespace os
