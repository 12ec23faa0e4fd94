// The query and journal exports of both families: a value holding a comma,
// a double quote, a line break or a character GBK lacks stays one value
// under its own title.
#include "purchasing/query_fixture.h"

#include "platform/os/csv.h"
#include "purchasing/in_fk_cx.h"
#include "purchasing/in_lsz.h"
#include "sales/show_lsz.h"
#include "sales/show_sk_cx.h"

#include <functional>

namespace query_tests {
namespace {

using QueryExportTest = QueryTest;

// Each of the four values carries a different hazard for a CSV file: a comma, a pair of double
// quotes, a CR LF inside the text, and a Korean letter with an emoji, neither of which GBK can
// encode.
const QString kAwkward[] = {QStringLiteral("甲,乙"), QStringLiteral("说\"明\""), QStringLiteral("上\r\n下"),
                            QStringLiteral("한😀")};

// Each case seeds one row, opens its window, searches the day, exports, and reads the file back
// through os::readCsv and os::csvValues. Parsing the records matters here: read line by line, the
// value with the line break would fall into two pieces.
TEST_F(QueryExportTest, AwkwardValuesStayUnderTheirOwnTitles)
{
    const QVariantMap who{{"department", kAwkward[0]}, {"name1", kAwkward[1]}};
    QVariantMap header3 = who;
    header3["explain"] = kAwkward[2];
    const struct {
        const char* window;
        std::function<void()> seed;
        std::function<documents::QueryWindow&()> open;
        QStringList expected;  // among the first line's values
    } cases[] = {
        {"purchase journal",
         [&] {
             header("in_name", "IN-0001", day, "G01", header3);
             line("in_all", "IN-0001", day, "A001", {{"wz_num", 1}, {"remark", kAwkward[3]}});
         },
         [this]() -> documents::QueryWindow& {
             auto& w = open<Tin_lszForm>();
             w.sortBox->setText(QStringLiteral("商品代码"));
             return w;
         },
         {kAwkward[0], kAwkward[1], kAwkward[2], kAwkward[3]}},
        {"sales journal",
         [&] {
             header("show_name", "XS-0001", day, "G01", header3);
             line("show_all", "XS-0001", day, "A001", {{"wz_num", 1}, {"rate", 100}, {"remark", kAwkward[3]}});
         },
         [this]() -> documents::QueryWindow& {
             auto& w = open<Tshow_lszForm>();
             // The sales journal answers a search without a sort order with a message, so the box
             // is filled before the window is handed to the loop.
             w.sortBox->setText(QStringLiteral("客户"));
             return w;
         },
         {kAwkward[0], kAwkward[1], kAwkward[2], kAwkward[3]}},
        {"payments",
         [&] {
             insert("in_fk", {"code", "fk_date", "in_code", "in_date", "all_money", "fk_money", "gfdm", "department", "name1"},
                      {"FK-0001", day, "IN-0001", day, 10, 4, "G01", kAwkward[0], kAwkward[1]});
         },
         [this]() -> documents::QueryWindow& { return open<Tin_fk_cxForm>(); },
         {kAwkward[0], kAwkward[1]}},
        {"receipts",
         [&] {
             insert("show_sk", {"code", "sk_date", "show_code", "show_date", "all_money", "sk_money", "xfdm", "department", "name1"},
                      {"SK-0001", day, "XS-0001", day, 10, 4, "G01", kAwkward[0], kAwkward[1]});
         },
         [this]() -> documents::QueryWindow& { return open<Tshow_sk_cxForm>(); },
         {kAwkward[0], kAwkward[1]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        c.seed();
        documents::QueryWindow& w = c.open();
        search(w, day, day);
        const QString file = path("q.csv");
        // The answer to the file dialog has to be ready before the click, because the export asks
        // for the file while its handler runs.
        chooseFile(file);
        w.out_dataBitBtnClick();
        const QStringList records = os::readCsv(file);
        // Record 0 holds the titles and record 1 the first line of data. Both are indexed below,
        // so the test stops here if either is missing.
        ASSERT_GE(records.size(), 2);
        const qsizetype titles = os::csvValues(records[0]).size();
        QStringList first;
        for (const os::CsvValue& v : os::csvValues(records[1]))
            first << v.text;
        // If 甲,乙 were written without quotes it would read back as two values, and the line would
        // have one value more than there are titles.
        EXPECT_EQ(first.size(), titles) << records[1].toStdString();
        // The comparison is on whole values, so one that was cut short or had a character replaced
        // fails here even when the count above is right.
        for (const QString& v : c.expected)
            EXPECT_TRUE(first.contains(v)) << v.toStdString() << " in " << records[1].toStdString();
    }
}

}  // namespace
}  // namespace query_tests
