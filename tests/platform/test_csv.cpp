// Exchange files: a value holding a comma, a quote or a line break, or a
// character GBK lacks, reads back as written; files written bare before read
// as they always did.
#include "platform/os/csv.h"
#include "platform/os/files.h"
#include "platform/os/gbk.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList texts(const QString& record)
{
    QStringList out;
    for (const os::CsvValue& v : os::csvValues(record))
        out << v.text;
    return out;
}

const QString kAwkward[] = {
    QStringLiteral("螺丝"),         QStringLiteral("甲,乙"),   QStringLiteral("说\"明\""), QStringLiteral("\"开头"),
    QStringLiteral("上\r\n下"),     QStringLiteral("左\n右"), QStringLiteral("한국😀"),   QStringLiteral(""),
    QStringLiteral("\",\"\r\n,"),
};

TEST(Csv, EveryValueReadsBackFromTheFileAsWritten)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.csv"));
    QStringList lines{QStringLiteral("代码,值,尾")};
    for (const QString& v : kAwkward)
        lines << os::csvLine({QStringLiteral("A1"), v, v}, os::CsvLast::Quoted);
    ASSERT_TRUE(os::writeLines(file, lines));
    const QStringList records = os::readCsv(file);
    ASSERT_EQ(records.size(), lines.size());
    for (int i = 0; i < int(std::size(kAwkward)); ++i)
        EXPECT_EQ(texts(records[i + 1]), (QStringList{QStringLiteral("A1"), kAwkward[i], kAwkward[i]}))
            << records[i + 1].toStdString();
}

// A file an import reads back leaves a last value bare where only commas
// would need quotes: the import takes the rest of the line as it.
TEST(Csv, TheLastValueOfAnExchangeLineIsQuotedOnlyWhereTheRestWouldNotDo)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("甲,乙"), QStringLiteral("\"甲,乙\",甲,乙")},
        {QStringLiteral("说\"明\""), QStringLiteral("\"说\"\"明\"\"\",\"说\"\"明\"\"\"")},
        {QStringLiteral("上\r\n下"), QStringLiteral("\"上\r\n下\",\"上\r\n下\"")},
        {QStringLiteral("螺丝"), QStringLiteral("螺丝,螺丝")},
    };
    for (const auto& [value, line] : cases)
        EXPECT_EQ(os::csvLine({value, value}, os::CsvLast::Rest), line) << value.toStdString();
}

TEST(Csv, BareLinesReadAsBefore)
{
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("A1,螺丝,,7"), {"A1", "螺丝", "", "7"}},
        {QStringLiteral("A1,5\"管,x"), {"A1", "5\"管", "x"}},
        {QStringLiteral("A1,\"好\"牌,x"), {"A1", "\"好\"牌", "x"}},
        {QStringLiteral("A1,\"未完,x"), {"A1", "\"未完", "x"}},
        {QStringLiteral(""), {""}},
    };
    for (const auto& [line, fields] : cases)
        EXPECT_EQ(texts(line), fields) << line.toStdString();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("old.csv"));
    ASSERT_TRUE(os::writeLines(file, {"t", "A1,\"未完", "A2,b", "", "A3"}));
    EXPECT_EQ(os::readCsv(file), (QStringList{"t", "A1,\"未完", "A2,b", "", "A3"}));
}

// GB18030 writes what GBK lacks and the same bytes for everything GBK has.
TEST(Csv, CharactersOutsideGbkSurviveAndGbkBytesStay)
{
    EXPECT_EQ(os::toGbk(QStringLiteral("螺丝a")), QByteArray("\xC2\xDD\xCB\xBF" "a"));
    for (const QString& text : {QStringLiteral("한"), QStringLiteral("😀"), QStringLiteral("a한b😀c螺")}) {
        EXPECT_FALSE(os::toGbk(text).contains('?')) << text.toStdString();
        EXPECT_EQ(os::fromGbk(os::toGbk(text)), text) << text.toStdString();
    }
    EXPECT_EQ(os::fromGbk(QByteArray("a\xFF" "b")), QStringLiteral("a\uFFFDb"));
}

}  // namespace
