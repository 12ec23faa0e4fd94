/*
 * Transcribes Chinese text into Latin letters and digits by way of its GBK codes. Both entry
 * points feed one Transcriber character by character: get_pinyin converts each UTF-16 unit to its
 * GBK code first, pinyinFromGbk pairs up the bytes itself. The Transcriber sends symbol rows to
 * small fixed tables and the rest to the generated readings, applies the flags and collects the
 * output.
 */
#include "pinyin.h"

#include "platform/os/gbk.h"

#include <cstdint>

namespace helpers {

// Generated at build time from the Unihan readings (tools/gen_pinyin.cpp).
namespace pinyin_data {
extern const int syllableCount;
// Seven bytes hold six letters, as in ZHUANG, and the terminating null that the string view below
// relies on.
extern const char syllables[][7];
// One cell for each lead byte 0x81-0xFE (126) and trail byte 0x40-0xFE (191), holding an index
// into syllables; 0 means no reading.
extern const std::uint16_t readings[126 * 191];
}  // namespace pinyin_data

namespace {

// GBK row 0xA2, trail bytes 0xA1-0xFE: numbered symbols (ⅰ, ⒈, ⑴, ①, ㈠, Ⅰ).
constexpr const char* kNumberedSymbols[94] = {
    // 0xA2A1-0xA2AA ⅰ-ⅹ, 0xA2AB-0xA2B0 unassigned
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "", "", "", "", "", "",
    // 0xA2B1-0xA2C4 ⒈-⒛
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
    "11", "12", "13", "14", "15", "16", "17", "18", "19", "20",
    // 0xA2C5-0xA2D8 ⑴-⒇
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
    "11", "12", "13", "14", "15", "16", "17", "18", "19", "20",
    // 0xA2D9-0xA2E2 ①-⑩, 0xA2E3-0xA2E4 unassigned
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "", "",
    // 0xA2E5-0xA2EE ㈠-㈩, 0xA2EF-0xA2F0 unassigned
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "", "",
    // 0xA2F1-0xA2FC Ⅰ-Ⅻ, 0xA2FD-0xA2FE unassigned
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "", "",
};

// GBK row 0xA6: Α-Ω at 0xA1-0xB8 and α-ω at 0xC1-0xD8, in alphabet order.
constexpr const char* kGreek[24] = {
    "A", "B", "G", "D", "E", "Z", "E", "TH", "I", "K", "L", "M",
    "N", "X", "O", "P", "R", "S", "T", "U", "PH", "KH", "PS", "O",
};

bool isAsciiAlnum(unsigned c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

class Transcriber {
public:
    explicit Transcriber(int flags) : flags_(flags) {}

    // Letters come out in upper case. Bytes from 0x80 up are not alphanumeric, so they get past
    // the first test only with PinyinKeepSymbols.
    void singleByte(std::uint8_t b)
    {
        if (!isAsciiAlnum(b) && !(flags_ & PinyinKeepSymbols))
            return;
        if (b < 0x80)
            out_ += QChar(b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b);
        else
            out_ += os::fromGbk(QByteArray(1, char(b)));
    }

    void doubleByte(std::uint8_t lead, std::uint8_t trail)
    {
        switch (lead) {
        case 0xA2:
            // Unassigned cells inside this range hold empty text and go through add, so they give
            // no "?" even with PinyinMarkUnknown; only trail bytes outside it count as unknown.
            if (trail >= 0xA1 && trail <= 0xFE)
                add(QLatin1StringView(kNumberedSymbols[trail - 0xA1]));
            else
                unknown();
            return;
        case 0xA3:  // full-width ASCII, kept in its case
            if (trail >= 0xA1 && trail <= 0xFE) {
                // Full-width forms sit 0x80 above their ASCII codes: trail 0xC1 gives 0x41, "A".
                const unsigned c = trail - 0x80u;
                if (isAsciiAlnum(c) || (flags_ & PinyinKeepSymbols))
                    add(QString(QChar(c)));
                else
                    add({});
            } else {
                unknown();
            }
            return;
        case 0xA6:
            if (trail >= 0xA1 && trail <= 0xB8)
                add(QLatin1StringView(kGreek[trail - 0xA1]));
            else if (trail >= 0xC1 && trail <= 0xD8)
                add(QLatin1StringView(kGreek[trail - 0xC1]));
            else
                unknown();
            return;
        default:
            break;
        }
        // Keeps the index below inside the table: the largest pair, 0xFE 0xFE, gives 125 * 191 +
        // 190 = 24065, the last of 24066 cells.
        if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE) {
            unknown();
            return;
        }
        // For 0xB0A1 the cell is 47 * 191 + 97 = 9074.
        const int number = pinyin_data::readings[(lead - 0x81) * 191 + (trail - 0x40)];
        if (number <= 0 || number > pinyin_data::syllableCount) {
            unknown();
            return;
        }
        const QLatin1StringView syllable(pinyin_data::syllables[number]);
        add(((flags_ & PinyinWholeSyllable) ? syllable : syllable.first(1)).toString().toUpper());
    }

    // A double-byte character without reading.
    void unknown() { add((flags_ & PinyinMarkUnknown) ? QStringLiteral("?") : QString()); }

    QString result() const { return out_; }

private:
    // The blank follows even empty text, so with PinyinSeparate each double-byte character leaves
    // exactly one blank.
    void add(const QString& text)
    {
        out_ += text;
        if (flags_ & PinyinSeparate)
            out_ += u' ';
    }

    int flags_;
    QString out_;
};

}  // namespace

QString get_pinyin(const QString& text, int flags)
{
    if (flags < 0)
        return {};
    Transcriber t(flags);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            t.singleByte(std::uint8_t(c));
            continue;
        }
        if (QChar::isSurrogate(c)) {
            // Beyond the BMP, so beyond GBK: one unknown per character.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            t.unknown();
            continue;
        }
        const std::uint16_t code = os::gbkCode(c);
        if (code == 0)
            t.unknown();
        else if (code < 0x100)
            t.singleByte(std::uint8_t(code));
        else
            t.doubleByte(std::uint8_t(code >> 8), std::uint8_t(code & 0xFF));
    }
    return t.result();
}

QString pinyinFromGbk(const QByteArray& gbk, int flags)
{
    if (flags < 0)
        return {};
    Transcriber t(flags);
    for (qsizetype i = 0; i < gbk.size(); ++i) {
        const auto b = std::uint8_t(gbk[i]);
        // Past the end, 0 stands in for the next byte; being below 0x40, it sends a final lead
        // byte down the single-byte path.
        const auto n = i + 1 < gbk.size() ? std::uint8_t(gbk[i + 1]) : std::uint8_t(0);
        if (b < 0x81 || n < 0x40) {
            t.singleByte(b);
        } else {
            t.doubleByte(b, n);
            // The trail byte is used up here; without this step it would be read again as a
            // character of its own.
            ++i;
        }
    }
    return t.result();
}

}  // namespace helpers
