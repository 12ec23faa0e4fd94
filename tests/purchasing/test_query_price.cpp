// The purchase price history: effective prices, their rounding, the range,
// the filters and the highest, lowest and average price.
#include "query_fixture.h"

#include "purchasing/gfdm_price.h"

namespace query_tests {
namespace {

// Stores stock-ins of one article, A001, each with a single line, and checks the effective price
// listed for each line and the highest, lowest and average drawn from the listed rows. stockIn
// writes header and line under the same number: supplier and department go to the header, price,
// tax and rate to the line. An article has to be entered before a search is accepted; the second
// test then changes the filters step by step in one open window.
class PriceTest : public QueryTest {
protected:
    void stockIn(const QString& code, const QDate& date, const QString& supplier, const QVariantMap& lineValues,
                 const QString& department = QString())
    {
        header("in_name", code, date, supplier, {{"department", department}, {"name1", "李四"}});
        line("in_all", code, date, "A001", lineValues);
    }
};

TEST_F(PriceTest, EffectivePriceIsWithTaxAfterTheRateToTenthsOfACentHalfToEven)
{
    // The second case is 10 × 1.17 × 0.90 = 10.53. The last two are exact in binary and so true
    // ties: 2.0625 falls to 2.062 and 2.1875 rises to 2.188.
    const struct {
        double price, tax, rate;
        const char* expected;
    } cases[] = {
        {10, 17, 0, "11.7"},     // no rate: full price
        {10, 17, 90, "10.53"},
        {2.0625, 0, 100, "2.062"},  // an exact half goes to the even neighbour
        {2.1875, 0, 0, "2.188"},
    };
    int n = 0;
    for (const auto& c : cases)
        stockIn(QStringLiteral("IN-%1").arg(++n), day, "G01", {{"wz_price", c.price}, {"tax_rate", c.tax}, {"rate", c.rate}});
    auto& w = open<Tgfdm_priceForm>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("进货单价查询"));
    w.wzmcEdit->setText("A001");
    search(w, day, day);
    QStringList expected;
    for (const auto& c : cases)
        expected << QString::fromUtf8(c.expected);
    EXPECT_EQ(listed(w.resultTable(), "Wz_price"), expected);
    EXPECT_EQ(listed(w.resultTable(), "Wz_name"), (QStringList{"螺丝", "螺丝", "螺丝", "螺丝"}));
    EXPECT_EQ(w.max_priceEdit->text(), QStringLiteral("11.7"));
    EXPECT_EQ(w.min_priceEdit->text(), QStringLiteral("2.062"));
    EXPECT_EQ(w.average_priceEdit->text(), QStringLiteral("6.62"));  // 26.48 / 4
}

TEST_F(PriceTest, RangeFiltersAndMessages)
{
    stockIn("IN-0001", day.addDays(-1), "G01", {{"wz_price", 1}});
    stockIn("IN-0002", day, "G01", {{"wz_price", 9}}, "采购部");
    stockIn("IN-0003", day.addDays(1), "G99", {{"wz_price", 10}});
    stockIn("IN-0004", day.addDays(1), "G02", {{"wz_price", 10}}, "销售部");
    auto& w = open<Tgfdm_priceForm>();

    // No article: the message, and nothing listed.
    search(w, day, day.addDays(1));
    EXPECT_EQ(messages.texts(), QStringList{"请选择商品"});
    EXPECT_EQ(w.result->recordCount(), 0);
    EXPECT_TRUE(w.max_priceEdit->text().isEmpty());

    messages.clear();
    w.wzmcEdit->setText("A001");
    w.departmentCheckBox->setChecked(true);  // ticked but empty: no filter
    search(w, day, day.addDays(1));
    EXPECT_EQ(listed(w.resultTable(), "code"), (QStringList{"IN-0002", "IN-0003", "IN-0004"}));
    EXPECT_EQ(listed(w.resultTable(), "Gfmc"), (QStringList{"华达公司", "", "东方商行"}));
    // Tax and rate are unset, so the prices count as stored: (9 + 10 + 10) / 3 = 9.667. IN-0001, a
    // day too early, stays out.
    EXPECT_EQ(w.average_priceEdit->text(), QStringLiteral("9.667"));

    w.gfmcCheckBox->setChecked(true);
    w.selegfdmBitBtn->click();
    EXPECT_EQ(w.gfmcEdit->text(), QStringLiteral("东方商行"));
    search(w, day, day.addDays(1));
    EXPECT_EQ(listed(w.resultTable(), "code"), QStringList{"IN-0004"});

    // A name no supplier has filters nothing by supplier.
    w.gfmcEdit->setText("无此公司");
    w.departmentBox->setItems({"采购部"});
    w.departmentBox->setText("采购部");
    // Only the department narrows this search; had the unknown name been applied, nothing would be
    // listed.
    search(w, day, day.addDays(1));
    EXPECT_EQ(listed(w.resultTable(), "code"), QStringList{"IN-0002"});

    search(w, day.addDays(2), day.addDays(2));
    // This is the one message since the clearing above: the searches that found rows were silent.
    EXPECT_EQ(messages.texts(), QStringList{"没有符合条件的记录"});
    EXPECT_TRUE(w.max_priceEdit->text().isEmpty());
}

}  // namespace
}  // namespace query_tests
