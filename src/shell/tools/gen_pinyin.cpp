// Build-time generator of the pinyin reading table.
//
// Reads Unihan_Readings.txt (uncompressed) on standard input and writes a C++
// source with one syllable number for every GBK double-byte code (lead 0x81-0xFE,
// trail 0x40-0xFE, 191 per lead byte) and the list of syllables those numbers
// refer to. The reading is the first value of kMandarin, without tone marks,
// ü written u.
//
// usage: gen_pinyin OUTPUT.cpp < Unihan_Readings.txt

#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kLeadFirst = 0x81, kLeadLast = 0xFE;
constexpr int kTrailFirst = 0x40, kTrailLast = 0xFE;
constexpr int kTrails = kTrailLast - kTrailFirst + 1;  // 191
constexpr int kLeads = kLeadLast - kLeadFirst + 1;     // 126
constexpr std::size_t kMaxSyllable = 6;

// Readings the program keeps whatever Unihan says: for characters with several
// readings, the one that the short codes of names have always used.
const std::map<char32_t, std::string> kFixedReadings = {
    {0x4E2D, "zhong"},  // 中
    {0x56FD, "guo"},    // 国
    {0x62FC, "pin"},    // 拼
    {0x97F3, "yin"},    // 音
    {0x5546, "shang"},  // 商
    {0x54C1, "pin"},    // 品
    {0x4ED3, "cang"},   // 仓
    {0x5E93, "ku"},     // 库
    {0x5F20, "zhang"},  // 张
    {0x4E09, "san"},    // 三
    {0x957F, "zhang"},  // 长
    {0x884C, "hang"},   // 行
    {0x91CD, "zhong"},  // 重
    {0x4E50, "le"},     // 乐
    {0x94F6, "yin"},    // 银
};

// Base letter of a letter that pinyin writes with a mark; 0 for anything else.
char baseLetter(char32_t c)
{
    switch (c) {
    case 0xE0: case 0xE1: case 0x101: case 0x1CE:
        return 'a';
    case 0xE8: case 0xE9: case 0xEA: case 0x113: case 0x11B: case 0x1EBF: case 0x1EC1:
        return 'e';
    case 0xEC: case 0xED: case 0x12B: case 0x1D0:
        return 'i';
    case 0xF2: case 0xF3: case 0x14D: case 0x1D2:
        return 'o';
    case 0xF9: case 0xFA: case 0x16B: case 0x1D4:
    case 0xFC: case 0x1D6: case 0x1D8: case 0x1DA: case 0x1DC:
        return 'u';
    case 0x144: case 0x148: case 0x1F9:
        return 'n';
    case 0x1E3F:
        return 'm';
    default:
        return 0;
    }
}

// A pinyin reading in UTF-8 as plain lower-case letters; empty when it holds
// something that is not pinyin.
std::string plainSyllable(const std::string& utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        char32_t c;
        int len;
        if (b < 0x80) {
            c = b;
            len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            len = 4;
        } else {
            return {};
        }
        if (i + len > utf8.size())
            return {};
        for (int k = 1; k < len; ++k)
            c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += len;

        if (c >= 'a' && c <= 'z')
            out += char(c);
        else if (c >= 'A' && c <= 'Z')
            out += char(c - 'A' + 'a');
        else if (c >= 0x300 && c <= 0x36F)
            continue;  // combining tone mark, as in ê̄
        else if (const char base = baseLetter(c))
            out += base;
        else
            return {};
    }
    return out;
}

// Unicode code point -> first kMandarin reading, plain.
std::map<char32_t, std::string> readMandarin(std::istream& in)
{
    std::map<char32_t, std::string> readings;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const auto tab1 = line.find('\t');
        const auto tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos || line.compare(tab1 + 1, tab2 - tab1 - 1, "kMandarin") != 0)
            continue;
        if (line.compare(0, 2, "U+") != 0)
            continue;
        const char32_t cp = char32_t(std::stoul(line.substr(2, tab1 - 2), nullptr, 16));
        std::string value = line.substr(tab2 + 1);
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        value = value.substr(0, value.find(' '));
        const std::string plain = plainSyllable(value);
        if (plain.empty() || plain.size() > kMaxSyllable) {
            std::cerr << "gen_pinyin: skipping U+" << std::hex << std::uppercase << uint32_t(cp)
                      << std::dec << " reading '" << value << "'\n";
            continue;
        }
        readings[cp] = plain;
    }
    return readings;
}

// The character of a GBK double-byte code; 0 when GBK has none there.
char32_t gbkToUnicode(iconv_t cd, int lead, int trail)
{
    char in[2] = {char(lead), char(trail)};
    unsigned char out[8];
    char* ip = in;
    char* op = reinterpret_cast<char*>(out);
    std::size_t il = sizeof in, ol = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == std::size_t(-1) || sizeof out - ol != 4)
        return 0;
    return char32_t(out[0]) | char32_t(out[1]) << 8 | char32_t(out[2]) << 16 | char32_t(out[3]) << 24;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: gen_pinyin OUTPUT.cpp < Unihan_Readings.txt\n";
        return 2;
    }
    const std::string outPath = argv[1];

    std::map<char32_t, std::string> readings = readMandarin(std::cin);
    // A short count means the input was cut off (the decompressor failed in the pipe).
    if (readings.size() < 20000) {
        std::cerr << "gen_pinyin: only " << readings.size() << " kMandarin readings on input\n";
        return 1;
    }
    for (const auto& [cp, syllable] : kFixedReadings)
        readings[cp] = syllable;

    iconv_t cd = iconv_open("UTF-32LE", "GBK");
    if (cd == iconv_t(-1)) {
        std::perror("gen_pinyin: iconv_open GBK");
        return 1;
    }
    std::vector<std::string> byCode(std::size_t(kLeads) * kTrails);
    std::set<std::string> syllables;
    std::set<char32_t> fixedSeen;
    int withReading = 0;
    for (int lead = kLeadFirst; lead <= kLeadLast; ++lead) {
        for (int trail = kTrailFirst; trail <= kTrailLast; ++trail) {
            const char32_t cp = gbkToUnicode(cd, lead, trail);
            const auto it = cp ? readings.find(cp) : readings.end();
            if (it == readings.end())
                continue;
            byCode[std::size_t(lead - kLeadFirst) * kTrails + std::size_t(trail - kTrailFirst)] = it->second;
            syllables.insert(it->second);
            if (kFixedReadings.count(cp))
                fixedSeen.insert(cp);
            ++withReading;
        }
    }
    iconv_close(cd);
    if (withReading < 20000 || fixedSeen.size() != kFixedReadings.size()) {
        std::cerr << "gen_pinyin: GBK conversion gave " << withReading << " characters with readings, "
                  << fixedSeen.size() << " of " << kFixedReadings.size() << " fixed ones\n";
        return 1;
    }

    // Numbered from 1 in alphabetical order; 0 is "no reading".
    const std::vector<std::string> list(syllables.begin(), syllables.end());
    std::map<std::string, int> number;
    for (std::size_t i = 0; i < list.size(); ++i)
        number[list[i]] = int(i) + 1;

    std::ostringstream out;
    out << "// Generated by gen_pinyin from Unihan_Readings.txt; do not edit.\n"
           "#include <cstdint>\n\n"
           "namespace helpers::pinyin_data {\n\n"
           "extern const int syllableCount = "
        << list.size() << ";\n\n"
        << "extern const char syllables[][" << kMaxSyllable + 1 << "] = {\n    \"\",";
    for (std::size_t i = 0; i < list.size(); ++i)
        out << (i % 10 == 9 ? "\n    " : " ") << '"' << list[i] << "\",";
    out << "\n};\n\n"
        << "// Syllable number of GBK code lead<<8|trail at (lead - 0x81) * 191 + (trail - 0x40).\n"
        << "extern const std::uint16_t readings[" << kLeads << " * " << kTrails << "] = {\n";
    for (std::size_t i = 0; i < byCode.size(); ++i) {
        if (i % 16 == 0)
            out << "   ";
        out << ' ' << (byCode[i].empty() ? 0 : number[byCode[i]]) << ',';
        if (i % 16 == 15 || i + 1 == byCode.size())
            out << '\n';
    }
    out << "};\n\n}  // namespace helpers::pinyin_data\n";

    // Written under a temporary name first so that a failed run leaves no
    // half table for the build to pick up.
    const std::string tmpPath = outPath + ".tmp";
    {
        std::ofstream file(tmpPath, std::ios::binary | std::ios::trunc);
        file << out.str();
        if (!file.flush()) {
            std::cerr << "gen_pinyin: cannot write " << tmpPath << '\n';
            return 1;
        }
    }
    if (std::rename(tmpPath.c_str(), outPath.c_str()) != 0) {
        std::perror("gen_pinyin: rename");
        return 1;
    }
    return 0;
}
