// The stocktake window: money is price x quantity unrounded, 盘赢 raises and
// 盘亏 lowers the stock without a check.
#include "warehouse_fixture.h"

#include "warehouse/check.h"

#include <QRadioButton>

namespace warehouse_tests {
namespace {

class CheckTest : public WarehouseTest {
protected:
    void TearDown() override
    {
        w.reset();
        WarehouseTest::TearDown();
    }
    std::unique_ptr<TcheckForm> w;
};

TEST_F(CheckTest, AGainIsPricedUnroundedAndRaisesTheStock)
{
    w = openForm(checkForm);
    fillHeader(*w);
    enterLines(*w, {{"A001", 3}, {"A002", 1}});
    setLine(*w, "A001", "wz_price", 2.5);
    EXPECT_EQ(w->all_moneyEdit->text(), QStringLiteral("7.5"));
    setLine(*w, "A002", "wz_price", 1.25);
    EXPECT_EQ(w->all_moneyEdit->text(), QStringLiteral("8.75"));
    EXPECT_EQ(w->All_numEdit->text(), QStringLiteral("4"));
    w->okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(column("select wz_money from check_all order by _rid"), (QStringList{"7.5", "1.25"}));
    EXPECT_DOUBLE_EQ(stock("A001"), 3);
}

TEST_F(CheckTest, ALossLowersTheStockBelowWhatIsThere)
{
    setStock("A001", "一号仓", 1);
    w = openForm(checkForm);
    w->check_lossButton->click();
    fillHeader(*w);
    enterLines(*w, {{"A001", 3}});
    w->okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_DOUBLE_EQ(stock("A001"), -2);
    EXPECT_EQ(column("select type1 from check_name"), QStringList{"盘亏"});
}

}  // namespace
}  // namespace warehouse_tests
