#pragma once
// Pinyin initials of Chinese names, for the short codes of the master data.

#include <QByteArray>
#include <QString>

namespace helpers {

// Bits of the flags of get_pinyin.
enum PinyinFlag : int {
    PinyinWholeSyllable = 1,  // 中 gives ZHONG instead of Z
    PinyinMarkUnknown = 2,    // a double-byte character without reading gives "?"
    PinyinKeepSymbols = 4,    // keep characters that are no letter or digit
    PinyinSeparate = 8,       // a blank after what each double-byte character gives
};

// The transcription of the text as it reads in GBK: a Chinese character gives
// the upper-case first letter of its reading (or, with PinyinWholeSyllable, the
// whole syllable); ASCII letters come in upper case, full-width ones as their
// ASCII letter; digits and circled or Roman numerals as digits; Greek letters
// as their Latin spelling. Flags 0, what the master-data windows pass, turn
// 商品A-01 into SPA01. A character that GBK lacks counts as a double-byte
// character without reading. Negative flags give an empty result.
QString get_pinyin(const QString& text, int flags);

// The same on text that is already GBK bytes; a lone lead byte (at the end or
// before a byte below 0x40) counts as a single-byte character.
QString pinyinFromGbk(const QByteArray& gbk, int flags);

}  // namespace helpers
