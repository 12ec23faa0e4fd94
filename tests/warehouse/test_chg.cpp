// The transfer window: both warehouses in one save unit.
#include "warehouse_fixture.h"

#include "documents/save.h"
#include "warehouse/chg.h"

namespace warehouse_tests {
namespace {

class ChgTest : public WarehouseTest {
protected:
    void TearDown() override
    {
        w.reset();
        WarehouseTest::TearDown();
    }
    void enterTransfer(const QString& from, const QString& to, double quantity)
    {
        w = openForm(chgform);
        fillHeader(*w, from);
        w->in_storeBox->setText(to);
        enterLines(*w, {{"A001", quantity}});
    }
    std::unique_ptr<Tchgform> w;
};

TEST_F(ChgTest, ATransferMovesTheStockFromOneWarehouseIntoTheOther)
{
    setStock("A001", "一号仓", 8);
    enterTransfer("一号仓", "二号仓", 5);
    const QString number = w->CodeEdit->text();
    w->okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_DOUBLE_EQ(stock("A001", "一号仓"), 3);
    EXPECT_DOUBLE_EQ(stock("A001", "二号仓"), 5);
    EXPECT_EQ(column("select in_store from chg_all"), QStringList{"二号仓"});
    EXPECT_EQ(column("select out_store from chg_name"), QStringList{"一号仓"});
    // Deleting moves both back in one unit.
    ASSERT_TRUE(documents::remove(conn(), warehouse::chgKind(), number));
    EXPECT_DOUBLE_EQ(stock("A001", "一号仓"), 8);
    EXPECT_DOUBLE_EQ(stock("A001", "二号仓"), 0);
}

TEST_F(ChgTest, IntoTheSameWarehouseLeavesItsStock)
{
    setStock("A001", "一号仓", 8);
    enterTransfer("一号仓", "一号仓", 5);
    w->okBitBtn->click();
    EXPECT_EQ(count("select count(*) from chg_name"), 1);
    EXPECT_DOUBLE_EQ(stock("A001", "一号仓"), 8);
}

TEST_F(ChgTest, TheStockIsCheckedOnlyWhenTheOutboundLimitAsks)
{
    struct Case {
        const char* limit;
        bool saved;
    };
    for (const Case c : {Case{"N", false}, Case{"Y", true}, Case{nullptr, true}}) {
        SCOPED_TRACE(c.limit ? c.limit : "no row");
        conn().exec("delete from chg_name");
        conn().exec("delete from chg_all");
        conn().exec("delete from kc_name_all");
        setOutLimit(c.limit);
        setStock("A001", "一号仓", 2);
        w.reset();
        enterTransfer("一号仓", "二号仓", 5);
        messages.clear();
        w->okBitBtn->click();
        EXPECT_EQ(count("select count(*) from chg_name") == 1, c.saved);
        if (c.saved)
            EXPECT_DOUBLE_EQ(stock("A001", "一号仓"), -3);
        else
            EXPECT_EQ(messages.texts(), QStringList{"代码A001数量超出库存,不能存盘"});
    }
}

}  // namespace
}  // namespace warehouse_tests
