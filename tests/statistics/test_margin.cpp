// Sales against their cost at the average purchase price.
#include "support/fixture.h"
#include "support/reports.h"

#include "documents/pickers.h"
#include "platform/ui/controls.h"
#include "statistics/margin.h"
#include "statistics/margin_xf1.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace statistics;
using testing_support::CatalogTest;

// The rate is margin over sales as a percentage, once rounded to a whole number and once to two
// decimals.
TEST(MarginRate, WholeAndCentRatesAndZeroOverNoSales)
{
    struct Case {
        double sales, cost;
        const char* whole;
        const char* cents;
    };
    // For sales 8 and cost 7 the rate is 1 / 8 = 12.5%: the whole form takes the even 12, the
    // other keeps 12.5 without a trailing zero. A cost above sales gives a negative rate. Sales of
    // 0 give 0% whatever the cost, which avoids the division. A margin of 0.01 on 6 is 0.1667%, so
    // it shows only in the finer form.
    const std::vector<Case> cases = {
        {80, 60, "25%", "25%"},   {8, 7, "12%", "12.5%"},  {3, 2, "33%", "33.33%"}, {2, 2.5, "-25%", "-25%"},
        {100, 0, "100%", "100%"}, {3, 2.99995, "0%", "0%"}, {0, 5, "0%", "0%"},      {0, 0, "0%", "0%"},
        {6, 5.99, "0%", "0.17%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wholeRate(c.sales, c.cost), QString::fromLatin1(c.whole)) << c.sales << " " << c.cost;
        EXPECT_EQ(centRate(c.sales, c.cost), QString::fromLatin1(c.cents)) << c.sales << " " << c.cost;
    }
}

// Only A001 is in the article table, so the other articles test rows whose name stays blank. Sales
// are built from a header by sale() and its lines by line(), joined by the document code;
// purchases come from bought().
class MarginTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        insert("userunit", {"userunit"}, {QStringLiteral("宏达商行")});
        insert("xfdm", {"code", "unitname"}, {"C1", QStringLiteral("A超市")});
        insert("xfdm", {"code", "unitname"}, {"C2", QStringLiteral("B商店")});
        insert("wzdm", {"code", "name", "shape", "units"}, {"A001", QStringLiteral("螺丝"), "M6", QStringLiteral("个")});
    }
    void sale(const char* code, const char* customer, const char* date)
    {
        insert("show_name", {"code", "date1", "xfdm"}, {code, QDate::fromString(date, Qt::ISODate), customer});
    }
    // The rate is a percentage of the price: 1 piece at 10 with rate 80 is stored as 1 * 10 * 80 /
    // 100 = 8. The line has its own date, which may differ from that of its header.
    void line(const char* code, const char* date, const char* article, double num, double price, double rate)
    {
        insert("show_all", {"code", "date1", "wz_code", "wz_num", "wz_price", "rate", "wz_money"},
               {code, QDate::fromString(date, Qt::ISODate), article, num, price, rate, num * price * rate / 100});
    }
    // Adds one purchase line without a date. An article's cost is the sum of its money over the
    // sum of its quantities, so several calls build up one average.
    void bought(const char* article, double num, double money)
    {
        insert("in_all", {"code", "wz_code", "wz_num", "all_money"}, {"P", article, num, money});
    }
    // The customer's name and a one-day period.
    static void oneDay(Tmargin_xf1Form& w, const QString& customer, const QDate& day)
    {
        w.xfmcEdit->setText(customer);
        w.DateTimePicker1->setDate(day);
        w.DateTimePicker2->setDate(day);
    }
    // An article that is missing from the article table shows up as an empty second field.
    static QStringList rowsOf(const documents::ReportWindow& w)
    {
        QStringList out;
        for (int r = 0; r < w.rows(); ++r) {
            QStringList row;
            for (const char* f : {"wz_code", "wz_name", "wz_num", "wz_show", "wz_in", "margin", "margin_rate"})
                row << w.resultTable->valueAt(r, QString::fromLatin1(f)).asString();
            out << row.join('|');
        }
        return out;
    }
};

TEST_F(MarginTest, CustomerArticlesAtTheirAveragePurchaseCost)
{
    sale("S1", "C1", "2005-03-01");
    sale("S2", "C2", "2005-03-01");
    sale("S3", "C1", "2005-02-01");               // before the range
    line("S1", "2005-03-01", "A001", 4, 20, 100);  // 80 at cost 4*15=60
    line("S1", "2005-03-01", "B002", 1, 10, 80);   // 8 at cost 7: 12.5% to the even 12%
    line("S1", "2005-03-01", "C003", 3, 1, 100);   // never bought: cost 0, 100%
    line("S1", "2005-03-01", "D004", 0, 9, 100);   // no quantity: ignored
    line("S2", "2005-03-01", "A001", 9, 9, 100);   // another customer
    line("S3", "2005-02-01", "A001", 9, 9, 100);
    // The average weighs both purchases: (100 + 200) / (10 + 10) = 15.
    bought("A001", 10, 100);
    bought("A001", 10, 200);
    bought("B002", 2, 14);
    Tmargin_xf1Form w;
    w.show();
    EXPECT_EQ(w.all_moneyEdit->text(), "0");
    // No customer has been chosen yet, so tally() must refuse before it computes anything.
    EXPECT_FALSE(w.tally());
    EXPECT_EQ(messages.texts(), QStringList{"客户名称不能为空，请选择客户名称"});
    // The picker delivers the code C1, and the window turns it into the full name. Removing the
    // scripted picker afterwards keeps it from answering in other tests.
    documents::setCustomerPicker([] { return QStringLiteral("C1"); });
    w.NewxfdmBitBtn->click();
    documents::setCustomerPicker(nullptr);
    EXPECT_EQ(w.xfmcEdit->text(), QStringLiteral("A超市"));
    w.DateTimePicker1->setDate(QDate(2005, 3, 1));
    w.DateTimePicker2->setDate(QDate(2005, 3, 31));
    messages.clear();
    ASSERT_TRUE(w.tally());
    EXPECT_EQ(rowsOf(w), (QStringList{"A001|螺丝|4|80|60|20|25%", "B002||1|8|7|1|12%", "C003||3|3|0|3|100%"}));
    // Sales are 80 + 8 + 3 = 91 and cost 60 + 7 + 0 = 67, which leaves 24. The line without
    // quantity, the other customer and the February sale add nothing.
    EXPECT_EQ((QStringList{w.all_moneyEdit->text(), w.all_inEdit->text(), w.all_marginEdit->text()}),
              (QStringList{"91", "67", "24"}));
    EXPECT_TRUE(messages.texts().isEmpty());

    // The answer to the save dialog has to be queued before exportData() asks for a file name.
    testing_support::saveAs(modals, path("m.csv"));
    w.exportData();
    EXPECT_EQ(testing_support::gbkLines(path("m.csv")).mid(0, 2),
              (QStringList{"客户,商品代码,商品名称,规格/型号,计量单位,数量,销售金额,销售成本,毛利,毛利表",
                           "A超市,A001,螺丝,M6,个,4,80,60,20,25%"}));
    if (testing_support::canReadPdf()) {
        const QString text = testing_support::pdfText(*w.printForm(), path("m.pdf"));
        for (const char* expected : {"宏达商行各客户销售明细表", "客户名称:A超市", "统计日期：从2005-03-01到2005-03-31",
                                     "￥91元", "毛利合计(大写)："})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
}

TEST_F(MarginTest, NoBusinessZeroesTheTotalsAndEachUnboughtQuantityWarns)
{
    sale("S1", "C1", "2005-03-01");
    line("S1", "2005-03-01", "A001", 3, 10, 100);
    line("S1", "2005-03-01", "B002", 1, 8, 100);
    // Money of 50 over a quantity of 0 allows no average price, so the article is carried at cost
    // 0 with a rate of 100%, and tally() warns but still succeeds.
    bought("A001", 5, 50);
    bought("A001", -5, 0);  // quantities cancel out
    bought("B002", 2, 10);
    bought("B002", -2, 0);  // and again: one message per such article
    Tmargin_xf1Form w;
    w.show();
    oneDay(w, QStringLiteral("A超市"), QDate(2005, 3, 1));
    ASSERT_TRUE(w.tally());
    EXPECT_EQ(messages.texts(), (QStringList{"删除数据库出错,恢复原来数据库", "删除数据库出错,恢复原来数据库"}));
    EXPECT_EQ(rowsOf(w), (QStringList{"A001|螺丝|3|30|0|30|100%", "B002||1|8|0|8|100%"}));
    // Nothing was sold in April: the old rows must go and the totals must read 0 instead of
    // keeping the last result.
    w.DateTimePicker1->setDate(QDate(2005, 4, 1));
    w.DateTimePicker2->setDate(QDate(2005, 4, 1));
    messages.clear();
    w.tally();
    EXPECT_EQ(messages.texts(), QStringList{"统计结果，无业务数据"});
    EXPECT_EQ(w.rows(), 0);
    EXPECT_EQ((QStringList{w.all_moneyEdit->text(), w.all_inEdit->text(), w.all_marginEdit->text()}),
              (QStringList{"0", "0", "0"}));
    // Only the start moves, to one day after the end, so the period is refused.
    w.DateTimePicker1->setDate(QDate(2005, 4, 2));
    messages.clear();
    EXPECT_FALSE(w.tally());
    EXPECT_EQ(messages.texts(), QStringList{"请重新选择日期"});
}

// Of two customers with one full name the first entered is reported, even
// after it was edited.
TEST_F(MarginTest, SameNameTakesTheFirstCustomerEntered)
{
    insert("xfdm", {"code", "unitname"}, {"C3", QStringLiteral("A超市")});
    // An update can change the order in which a database returns rows when none is asked for, so
    // this shows that the choice does not depend on it.
    conn().exec(QStringLiteral("update xfdm set tel='1' where code='C1'"));
    // Sold to C1 only. Had the window taken C3, there would be no row and a message about missing
    // business.
    sale("S1", "C1", "2005-03-01");
    line("S1", "2005-03-01", "A001", 2, 10, 100);
    Tmargin_xf1Form w;
    w.show();
    oneDay(w, QStringLiteral("A超市"), QDate(2005, 3, 1));
    ASSERT_TRUE(w.tally());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(rowsOf(w), QStringList{"A001|螺丝|2|20|0|20|100%"});
}

TEST_F(MarginTest, NoBusinessOnlyWithoutPeriodLinesOrCustomerDocuments)
{
    sale("S1", "C1", "2005-05-01");
    line("S1", "2005-05-02", "A001", 1, 10, 100);  // the customer's document, its line a day later
    sale("S2", "C2", "2005-05-01");
    line("S2", "2005-05-01", "A001", 1, 10, 100);
    // The message depends on two separate checks, lines dated in the period and documents of the
    // customer dated in it. On May 1 both pass, through S2's line and S1's header, so the empty
    // result brings no message. On May 2 a line exists, but the second customer's document is a
    // day too early.
    const struct {
        const char* customer;
        QDate day;
        QStringList shown;
    } cases[] = {
        {"A超市", QDate(2005, 5, 1), {}},  // lines and the customer's document, none of them its lines
        {"A超市", QDate(2005, 5, 3), {"统计结果，无业务数据"}},  // no line in the period
        {"B商店", QDate(2005, 5, 2), {"统计结果，无业务数据"}},  // no document of the customer
    };
    Tmargin_xf1Form w;
    w.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString() + " " + c.customer);
        messages.clear();
        oneDay(w, QString::fromUtf8(c.customer), c.day);
        ASSERT_TRUE(w.tally());
        EXPECT_EQ(messages.texts(), c.shown);
        // The result looks the same with and without the message: no rows and totals of 0.
        EXPECT_EQ(w.rows(), 0);
        EXPECT_EQ((QStringList{w.all_moneyEdit->text(), w.all_inEdit->text(), w.all_marginEdit->text()}),
                  (QStringList{"0", "0", "0"}));
    }
}

}  // namespace
