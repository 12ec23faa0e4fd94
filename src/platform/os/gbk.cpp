/*
 * Converts between UTF-16 text and GBK bytes through iconv, falling back to GB18030 for what GBK
 * lacks. Encoding goes character by character through a table built on first use; a zero entry
 * sends the character to a separate GB18030 conversion. Decoding runs iconv over whole blocks and
 * stops at what GBK cannot read, tries one GB18030 character there and then carries on in GBK.
 */
#include "gbk.h"

#include <iconv.h>

#include <QChar>

#include <algorithm>
#include <array>
#include <cerrno>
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
        // With no converter the table stays all zero, so toGbk sends non-ASCII text to GB18030
        // instead.
        if (cd == (iconv_t)-1)
            return t;
        for (uint32_t cp = 0; cp < 0x10000; ++cp) {
            // Surrogates are no characters by themselves; toGbk handles them in pairs.
            if (cp >= 0xD800 && cp < 0xE000)
                continue;
            char in[2] = {char(cp & 0xFF), char(cp >> 8)};
            char out[4];
            char* ip = in;
            char* op = out;
            size_t il = 2, ol = sizeof out;
            // Resets the converter, so a failed character leaves no state for the next.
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

// The text converted between two iconv encodings; empty on any failure.
QByteArray convert(const char* to, const char* from, const QString& text)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == (iconv_t)-1)
        return {};
    QByteArray in(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    char out[16];
    char* ip = in.data();
    char* op = out;
    size_t il = size_t(in.size()), ol = sizeof out;
    const size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    if (r == (size_t)-1 || il != 0)
        return {};
    return QByteArray(out, qsizetype(sizeof out - ol));
}

// Reads one GB18030 character at p into out; the bytes it took, 0 when
// there is none.
size_t gb18030Char(const char* p, size_t left, QString& out)
{
    iconv_t cd = iconv_open("UTF-16LE", "GB18030");
    if (cd == (iconv_t)-1)
        return 0;
    size_t used = 0;
    // Room for one UTF-16 unit, then for a surrogate pair: one character.
    for (size_t room : {size_t(2), size_t(4)}) {
        char buf[4];
        char* in = const_cast<char*>(p);
        // Four bytes are the longest GB18030 character.
        size_t il = std::min<size_t>(left, 4);
        const size_t given = il;
        char* op = buf;
        size_t ol = room;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        iconv(cd, &in, &il, &op, &ol);
        // Output, not iconv's return value, tells success: given two double-byte characters, iconv
        // writes the first, then reports a full buffer. With `given` 4 and `il` 2, `used` is 2,
        // and the second character is left for the caller.
        if (ol < room) {
            out.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(buf), qsizetype((room - ol) / 2)));
            used = given - il;
            break;
        }
    }
    iconv_close(cd);
    return used;
}

}  // namespace

uint16_t gbkCode(char16_t ch)
{
    // ASCII needs no table, so plain text neither builds it nor depends on the converter.
    if (ch < 0x80)
        return ch;
    return gbkTable()[ch];
}

QByteArray toGbk(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const uint16_t code = gbkCode(c);
        // Code 0 means absent, except for U+0000, whose code really is 0.
        if (code == 0 && c != 0) {
            // GB18030 writes what GBK lacks, a surrogate pair as one character.
            const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            const QByteArray wide = convert("GB18030", "UTF-16LE", text.mid(i, pair ? 2 : 1));
            out.append(wide.isEmpty() ? QByteArray(1, '?') : wide);
            if (pair)
                ++i;
        } else if (code < 0x100)
            out.append(char(code));
        else {
            // The lead byte goes first: 中 has code 0xD6D0 and is written as D6 D0.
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
        // iconv moves `in` and lowers `left` even when it fails, so the text before a bad byte is
        // kept and `p` then points at that byte.
        const size_t r = iconv(cd, &in, &left, &op, &ol);
        out.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(buf), qsizetype((sizeof buf - ol) / 2)));
        p = in;
        // E2BIG only says that `buf` is full; the loop goes on with the rest.
        if (r == (size_t)-1 && errno != E2BIG) {
            // What GBK cannot read may be one GB18030 character (as toGbk
            // writes what GBK lacks); else one bad byte.
            const size_t used = gb18030Char(p, left, out);
            if (used == 0)
                out.append(QChar(0xFFFD));
            // At least one byte is passed over each time, so bad input cannot hold the loop.
            p += used ? used : 1;
            left -= used ? used : 1;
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
