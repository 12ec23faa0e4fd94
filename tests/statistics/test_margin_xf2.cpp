// The period's sales margin by article, document, salesperson, customer and
// category.
#include "support/fixture.h"
#include "support/reports.h"

#include "platform/ui/controls.h"
#include "statistics/margin_xf2.h"

#include <QFile>
#include <QLineEdit>

namespace {

using namespace statistics;
using testing_support::CatalogTest;

// Holds two sales documents with different customers and salespeople, and three articles, one of
// them without a category or purchases. The purchases make A001 cost 3 / 3 = 1 and B002 cost 2.5 /
// 2 = 1.25 apiece. The remaining lines are ones that must not be counted.
class MarginAnalysisTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        insert("userunit", {"userunit"}, {QStringLiteral("宏达商行")});
        insert("xfdm", {"code", "unitname"}, {"C1", QStringLiteral("A超市")});
        insert("xfdm", {"code", "unitname"}, {"C2", QStringLiteral("B商店")});
        insert("wzdm", {"code", "name", "shape", "units", "type"},
               {"A001", QStringLiteral("螺丝"), "M6", QStringLiteral("个"), QStringLiteral("五金")});
        insert("wzdm", {"code", "name", "shape", "units", "type"},
               {"B002", QStringLiteral("垫圈ab"), "", QStringLiteral("个"), QStringLiteral("五金")});
        insert("wzdm", {"code", "name", "shape", "units", "type"}, {"C003", QStringLiteral("胶水"), "", "", ""});
        sale("S1", "C1", QStringLiteral("张三"));
        sale("S2", "C2", QStringLiteral("李四"));
        line("S1", "2005-03-01", "A001", 3, 3);     // 3 at 1.00 each
        line("S1", "2005-03-02", "B002", 2, 2);     // 2 at 1.25 each
        line("S2", "2005-03-02", "A001", 1, 1);
        line("S2", "2005-03-03", "C003", 1, 5);     // never bought: 100%
        line("S2", "2005-03-03", "A001", 9, 0);     // no amount: nowhere
        line("S9", "2005-03-03", "A001", 9, 9);     // no header: nowhere
        line("S1", "2005-04-01", "A001", 9, 9);     // after the period
        insert("in_all", {"code", "wz_code", "wz_num", "all_money"}, {"P", "A001", 3, 3});
        insert("in_all", {"code", "wz_code", "wz_num", "all_money"}, {"P", "B002", 2, 2.5});
    }
    void sale(const char* code, const char* customer, const QString& person)
    {
        // The headers carry March 1 while their lines fall on other days. Tests that look at March
        // 10 or 11 still find the lines, so the period applies to the date of the line.
        insert("show_name", {"code", "date1", "xfdm", "name1"}, {code, QDate(2005, 3, 1), customer, person});
    }
    // Takes the amount and derives the price from it; a quantity of 0 gets price 0 instead of a
    // division by zero.
    void line(const char* code, const char* date, const char* article, double num, double money)
    {
        insert("show_all", {"code", "date1", "wz_code", "wz_num", "wz_price", "rate", "wz_money"},
               {code, QDate::fromString(date, Qt::ISODate), article, num, num ? money / num : 0, 100, money});
    }
    // Sorts the rows before returning them, so these tests check the content of a grouping but not
    // its order in the window.
    static QStringList rowsOf(const Tmargin_xf2Form& w, QStringList fields)
    {
        QStringList out;
        for (int r = 0; r < w.rows(); ++r) {
            QStringList row;
            for (const QString& f : fields)
                row << w.resultTable->valueAt(r, f).asString();
            out << row.join('|');
        }
        out.sort();
        return out;
    }
    static QStringList totals(const Tmargin_xf2Form& w)
    {
        return {w.all_moneyEdit->text(), w.all_inEdit->text(), w.all_marginEdit->text()};
    }
    // Takes days of March 2005 only. Start and end are not checked here, which lets a test enter a
    // reversed period.
    void period(Tmargin_xf2Form& w, int fromDay, int toDay)
    {
        w.DateTimePicker1->setDate(QDate(2005, 3, fromDay));
        w.DateTimePicker2->setDate(QDate(2005, 3, toDay));
    }
};

TEST_F(MarginAnalysisTest, EachGroupingSumsThePeriodsLinesAtTheirAverageCost)
{
    Tmargin_xf2Form w;
    w.show();
    period(w, 1, 31);
    // The figures that each grouping shares; only the leading columns differ.
    const QStringList tail{"wz_num", "wz_show", "wz_in", "margin", "margin_rate"};
    struct Case {
        const char* choice;
        QStringList fields;
        QStringList rows;
        QStringList totals;
    };
    // S1 sells 3 + 2 = 5 at a cost of 3 + 2.5 = 5.5, a margin of -0.5 or -10%. S2 sells 1 + 5 = 6
    // at cost 1, so 5 / 6 = 83.33%. The hardware category joins A001 and B002: 6 against 6.5, or
    // -8.33%. Each grouping splits the same lines, so the totals stay 11, 6.5 and 4.5.
    const std::vector<Case> cases = {
        {"按商品名称查询", QStringList{"wz_code", "wz_name", "type"} + tail,
         {"A001|螺丝|五金|4|4|4|0|0%", "B002|垫圈ab|五金|2|2|2.5|-0.5|-25%", "C003|胶水||1|5|0|5|100%"},
         {"11", "6.5", "4.5"}},
        {"按每笔销售单查询", QStringList{"code", "xfmc"} + tail,
         {"S1|A超市|5|5|5.5|-0.5|-10%", "S2|B商店|2|6|1|5|83.33%"}, {"11", "6.5", "4.5"}},
        {"按业务员查询", QStringList{"name1"} + tail, {"张三|5|5|5.5|-0.5|-10%", "李四|2|6|1|5|83.33%"},
         {"11", "6.5", "4.5"}},
        {"按客户名称查询", QStringList{"xfdm", "xfmc"} + tail,
         {"C1|A超市|5|5|5.5|-0.5|-10%", "C2|B商店|2|6|1|5|83.33%"}, {"11", "6.5", "4.5"}},
        {"按商品类别查询", QStringList{"type"} + tail, {"|1|5|0|5|100%", "五金|6|6|6.5|-0.5|-8.33%"},
         {"11", "6.5", "4.5"}},
    };
    for (const Case& c : cases) {
        w.queryComboBox->setCurrentText(QString::fromUtf8(c.choice));
        // A fixed list ignores a text it does not contain, and the previous grouping would then be
        // tested again without notice.
        ASSERT_EQ(w.queryComboBox->currentText(), QString::fromUtf8(c.choice));
        messages.clear();
        ASSERT_TRUE(w.tally()) << c.choice;
        EXPECT_TRUE(messages.texts().isEmpty()) << c.choice;
        EXPECT_EQ(rowsOf(w, c.fields), c.rows) << c.choice;
        EXPECT_EQ(totals(w), c.totals) << c.choice;
    }

    // The filter narrows the articles, any case, quotes matched as typed.
    w.queryComboBox->setCurrentText(QStringLiteral("按商品名称查询"));
    // The first text matches the name of B002 and the second the shape of A001, both in the other
    // case. The third holds a quote, which must neither break the query nor match a row.
    for (const auto& [text, expected] : std::vector<std::pair<QString, QStringList>>{
             {"AB", {"B002"}}, {"m6", {"A001"}}, {"a'b", {}}}) {
        w.findEdit->setText(text);
        ASSERT_TRUE(w.tally());
        EXPECT_EQ(rowsOf(w, {"wz_code"}), expected) << text.toStdString();
    }
}

// Amounts inside a grouping are kept to four decimals; the category
// grouping rounds its sums to cents.
TEST_F(MarginAnalysisTest, GroupedAmountsKeepFourDecimals)
{
    // Rounded to four decimals, 1.23456 becomes 1.2346. The document adds A001's sale to it and
    // gives 2.2346 with cost 1 and margin 1.2346. C003 has no category, so its group shows 1.23.
    line("S1", "2005-03-10", "C003", 1, 1.23456);  // never bought: no cost
    // The margin of 0.00004 disappears at four decimals, so this article shows 1 against 1 with
    // margin 0.
    line("S1", "2005-03-10", "A001", 1, 1.00004);  // cost 1
    Tmargin_xf2Form w;
    w.show();
    // A single day without any of the fixture's own lines, so only the two above are summed.
    period(w, 10, 10);
    const QStringList sums{"wz_show", "wz_in", "margin"};
    const std::vector<std::pair<const char*, QStringList>> cases = {
        {"按商品名称查询", {"1.2346|0|1.2346", "1|1|0"}},
        {"按每笔销售单查询", {"2.2346|1|1.2346"}},
        {"按业务员查询", {"2.2346|1|1.2346"}},
        {"按客户名称查询", {"2.2346|1|1.2346"}},
        {"按商品类别查询", {"1.23|0|1.23", "1|1|0"}},
    };
    for (const auto& [choice, rows] : cases) {
        w.queryComboBox->setCurrentText(QString::fromUtf8(choice));
        ASSERT_TRUE(w.tally()) << choice;
        EXPECT_EQ(rowsOf(w, sums), rows) << choice;
    }
}

// A rate text or a customer name longer than its column once held is
// stored whole, and every group keeps its row.
TEST_F(MarginAnalysisTest, LongRatesAndNamesKeepEveryRow)
{
    // A run of 45 equal characters, long enough to show whether a name gets cut and simple to
    // repeat in the expected rows.
    const QString longName = QString(45, QChar(0x5546));
    conn().exec(QStringLiteral("update xfdm set unitname=? where code='C1'"), {longName});
    // Gives C003 a cost of 40.04. Sold for 3, its margin is -37.04, and -37.04 / 3 is -1234.67%, a
    // rate text of nine characters.
    insert("in_all", {"code", "wz_code", "wz_num", "all_money"}, {"P", "C003", 1, 40.04});
    line("S1", "2005-03-11", "C003", 1, 3);  // -1234.67%
    line("S2", "2005-03-11", "A001", 1, 2);  // 50%
    Tmargin_xf2Form w;
    w.show();
    period(w, 11, 11);
    struct Case {
        const char* choice;
        QStringList fields;
        QStringList rows;
    };
    const std::vector<Case> cases = {
        {"按商品名称查询", {"wz_code", "margin_rate"}, {"A001|50%", "C003|-1234.67%"}},
        {"按每笔销售单查询", {"code", "xfmc", "margin_rate"}, {"S1|" + longName + "|-1234.67%", "S2|B商店|50%"}},
        {"按客户名称查询", {"xfdm", "xfmc", "margin_rate"}, {"C1|" + longName + "|-1234.67%", "C2|B商店|50%"}},
    };
    for (const Case& c : cases) {
        w.queryComboBox->setCurrentText(QString::fromUtf8(c.choice));
        messages.clear();
        // Success and the absence of messages are checked as well as the rows, since a value that
        // did not fit could also show up as a failed store.
        ASSERT_TRUE(w.tally()) << c.choice;
        EXPECT_TRUE(messages.texts().isEmpty()) << c.choice;
        EXPECT_EQ(rowsOf(w, c.fields), c.rows) << c.choice;
    }
}

TEST_F(MarginAnalysisTest, ChecksEmptyPeriodAndPrintAndExportReadBack)
{
    Tmargin_xf2Form w;
    w.show();
    // A new window has no grouping chosen. In that case tally() only asks for one, yet returns
    // true, unlike the refusal of a reversed period below.
    EXPECT_EQ(w.queryComboBox->currentIndex(), -1);
    period(w, 1, 31);
    EXPECT_TRUE(w.tally());
    EXPECT_EQ(messages.texts(), QStringList{"请选择查询方式"});

    w.queryComboBox->setCurrentText(QStringLiteral("按客户名称查询"));
    ASSERT_TRUE(w.tally());
    // The start lies a day after the end. The refusal blanks the totals, but the two customer rows
    // of the previous query remain in the table.
    period(w, 2, 1);
    messages.clear();
    EXPECT_FALSE(w.tally());
    EXPECT_EQ(messages.texts(), QStringList{"开始日期>截至日期,请重新选择日期"});
    EXPECT_EQ(w.rows(), 2);  // the result stays
    EXPECT_EQ(totals(w), (QStringList{"", "", ""}));

    // Queries again with a valid period, so that export and print have rows and totals to work
    // with.
    period(w, 1, 31);
    ASSERT_TRUE(w.tally());
    testing_support::saveAs(modals, path("m.csv"));
    w.exportData();
    EXPECT_EQ(testing_support::gbkLines(path("m.csv")).mid(0, 1),
              QStringList{"客户代码,客户名称,数量,销售金额,销售成本,毛利,毛利率"});
    // Looks for the line anywhere in the file, since the position of a customer is not fixed by
    // these tests.
    EXPECT_TRUE(testing_support::gbkLines(path("m.csv")).contains("C2,B商店,2,6,1,5,83.33%"));
    if (testing_support::canReadPdf()) {
        const QString text = testing_support::pdfText(*w.printForm(), path("m.pdf"));
        for (const char* expected : {"宏达商行客户销售毛利表", "统计日期：从2005-03-01到2005-03-31", "B商店",
                                     "83.33%", "￥11元", "毛利合计(大写)："})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }

    // Print and export follow the box: another grouping than the query's
    // has nothing to print or export; no grouping does nothing.
    QFile::remove(path("other.csv"));
    // The save dialog is ready to answer with this path, so a file would appear if the export went
    // ahead.
    testing_support::saveAs(modals, path("other.csv"));
    w.queryComboBox->setCurrentText(QStringLiteral("按商品名称查询"));
    messages.clear();
    w.print();
    w.exportData();
    // Both calls together leave one message: print() reports the missing data and exportData()
    // stays silent.
    EXPECT_EQ(messages.texts(), QStringList{"没有数据，不能打印"});
    EXPECT_FALSE(QFile::exists(path("other.csv")));
    // Entering the box drops the chosen grouping, so the same two calls now end without a message.
    w.queryComboBoxEnter();
    messages.clear();
    w.print();
    w.exportData();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(QFile::exists(path("other.csv")));

    w.queryComboBox->setCurrentText(QStringLiteral("按客户名称查询"));
    // No line falls on these days. The query succeeds with totals of 0, not blank as after refused
    // dates, and printing finds nothing even though the grouping matches.
    period(w, 20, 21);
    messages.clear();
    ASSERT_TRUE(w.tally());
    EXPECT_EQ(messages.texts(), QStringList{"统计结果，无业务数据"});
    EXPECT_EQ(totals(w), (QStringList{"0", "0", "0"}));
    messages.clear();
    w.print();
    EXPECT_EQ(messages.texts(), QStringList{"没有数据，不能打印"});
}

}  // namespace
