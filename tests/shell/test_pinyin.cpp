#include "shell/pinyin.h"

#include "platform/os/gbk.h"

#include <gtest/gtest.h>

namespace {

using helpers::get_pinyin;

struct Case {
    const char16_t* text;
    int flags;
    const char16_t* expected;
};

void expectAll(std::initializer_list<Case> cases)
{
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(get_pinyin(text, c.flags), QString::fromUtf16(c.expected))
            << text.toStdString() << " flags " << c.flags;
    }
}

TEST(Pinyin, FlagsShapeTheResult)
{
    expectAll({
        {u"中国", 0, u"ZG"},
        {u"中国", 1, u"ZHONGGUO"},
        {u"中国", 9, u"ZHONG GUO "},
        {u"中国", 8, u"Z G "},
        {u"北京华联超市有限公司", 0, u"BJHLCSYXGS"},
        {u"商品A-01", 0, u"SPA01"},
        {u"商品A-01", 4, u"SPA-01"},
        {u"商品A-01", 8, u"S P A01"},
        {u"abc xyz", 0, u"ABCXYZ"},
        {u"abc xyz", 4, u"ABC XYZ"},
        {u"", 15, u""},
        {u"中国", -1, u""},
    });
}

TEST(Pinyin, FixedReadingsOfCharactersWithSeveral)
{
    expectAll({
        {u"拼音商品仓库张三", 9, u"PIN YIN SHANG PIN CANG KU ZHANG SAN "},
        {u"长行重乐银", 9, u"ZHANG HANG ZHONG LE YIN "},
        {u"银行", 0, u"YH"},
        // ü is written u: the syllables have no lv or nv.
        {u"绿女", 1, u"LUNU"},
    });
}

TEST(Pinyin, FullWidthSymbolsAndGreek)
{
    expectAll({
        {u"Ａ１", 0, u"A1"},
        {u"ａ", 0, u"a"},
        {u"＋", 0, u""},
        {u"＋", 4, u"+"},
        {u"＋", 8, u" "},  // a dropped character still gets its blank
        {u"①⑿Ⅻⅹ⒇", 8, u"1 12 12 10 20 "},
        {u"α", 0, u"A"},
        {u"Α", 0, u"A"},
        {u"θ", 0, u"TH"},
        {u"Θ", 1, u"TH"},
        {u"ψω", 0, u"PSO"},
    });
}

TEST(Pinyin, CharactersWithoutReading)
{
    ASSERT_EQ(os::gbkCode(u'가'), 0);  // Hangul is not in GBK
    expectAll({
        {u"、", 0, u""},
        {u"、", 2, u"?"},
        {u"、中", 10, u"? Z "},
        {u"가", 0, u""},
        {u"가", 2, u"?"},
        {u"A\U00020000B", 2, u"A?B"},  // one unknown for a surrogate pair
        {u"\U00020000", 8, u" "},
        {u"€", 0, u""},  // a single byte of GBK that is no letter
        {u"€", 4, u"€"},
    });
}

TEST(Pinyin, GbkBytes)
{
    const QByteArray zhongguo = os::toGbk(QString::fromUtf16(u"中国"));
    EXPECT_EQ(helpers::pinyinFromGbk(zhongguo, 0), "ZG");
    // A lone lead byte at the end is a single-byte character: dropped, never "?".
    EXPECT_EQ(helpers::pinyinFromGbk(zhongguo + '\xD6', 2), "ZG");
    // A lead byte before a byte below 0x40 is one as well.
    EXPECT_EQ(helpers::pinyinFromGbk(QByteArray("\xD6" "1"), 2), "1");
    EXPECT_EQ(helpers::pinyinFromGbk(QByteArray("\xA2\xA0"), 2), "?");
    EXPECT_EQ(helpers::pinyinFromGbk(QByteArray("\xA3\x80"), 2), "?");
    EXPECT_EQ(helpers::pinyinFromGbk(QByteArray("\xFF\x41"), 2), "?");
    EXPECT_EQ(helpers::pinyinFromGbk(QByteArray(), 0), "");
}

}  // namespace
