// The material return window: goods come back into the warehouse.
#include "warehouse_fixture.h"

#include "warehouse/turn.h"

namespace warehouse_tests {
namespace {

class TurnTest : public WarehouseTest {
protected:
    void TearDown() override
    {
        w.reset();
        WarehouseTest::TearDown();
    }
    std::unique_ptr<Tturnform> w;
};

TEST_F(TurnTest, AReturnAddsToTheStockAndQuantityZeroLinesStayOut)
{
    struct Case {
        const char* what;
        const char* number;
        double quantity;
        QStringList lines;
        double stock;
    };
    for (const Case& c : {Case{"a line of 4", "CK-0001", 4, {"A001"}, 4},
                          Case{"only a quantity-0 line", "CK-0002", 0, {}, 4}}) {
        SCOPED_TRACE(c.what);
        w.reset();
        conn().exec("delete from turn_all");
        w = openForm(turnform);
        w->appendBitBtnClick();
        fillHeader(*w);
        enterLines(*w, {{"A001", c.quantity}});
        w->CodeEdit->setText(QString::fromUtf8(c.number));
        messages.clear();
        messages.answer(true);
        w->okBitBtn->click();
        EXPECT_EQ(messages.texts(), QStringList{"确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?"});
        EXPECT_EQ(column("select wz_code from turn_all"), c.lines);
        EXPECT_DOUBLE_EQ(stock("A001"), c.stock);
    }
    EXPECT_EQ(count("select count(*) from turn_name"), 2);
}

TEST_F(TurnTest, ANumberEndingInLettersIsRefused)
{
    w = openForm(turnform);
    fillHeader(*w);
    enterLines(*w, {{"A001", 1}});
    w->CodeEdit->setText(QStringLiteral("AB-240305012a4"));
    w->okBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"退料单号最后4位必须为数字"});
    EXPECT_EQ(count("select count(*) from turn_name"), 0);
}

}  // namespace
}  // namespace warehouse_tests
