// The material return window: goods come back into the warehouse.
#include "warehouse_fixture.h"

#include "warehouse/turn.h"

namespace warehouse_tests {
namespace {

// Drives the goods-return window from header to stored document and checks what reaches the
// database. Each test opens the window into w or lets expectRefusals do so, fills the header, and
// enters lines through the fixture's queued picker or a scan. Saving is a click on okBitBtn, after
// which the tests read the message texts, turn_all and the stock. The window has to be gone before
// the fixture's own TearDown.
class TurnTest : public WarehouseTest {
protected:
    void TearDown() override
    {
        // gtest destroys members only after TearDown, so without this the window would outlive the
        // picker and catalog the base class takes down.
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
        // Running total: the second case still expects 4 because the first case's stock is kept.
        double stock;
    };
    for (const Case& c : {Case{"a line of 4", "CK-0001", 4, {"A001"}, 4},
                          Case{"only a quantity-0 line", "CK-0002", 0, {}, 4}}) {
        SCOPED_TRACE(c.what);
        w.reset();
        // Only the lines are cleared. The headers stay in turn_name, which is why two are counted
        // at the end.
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

// As the requisition, without a stock check: a return brings goods back.
TEST_F(TurnTest, TheChecksRunInTheReturnsOrder)
{
    // Matches the number the window proposes in fillHeader, for example CK-2403050001 on 5 March
    // 2024, so storing it afterwards makes the open document a duplicate.
    const QString number = "CK-" + today + "0001";
    expectRefusals<Tturnform>(turnform, "turn_name", {
        {"stored number, no warehouse, long remark",
         [&](Tturnform& f) {
             storeNumber("turn_name", number);
             f.storeBox->setText("");
             f.ExplainEdit->setText(longExplain());
         },
         {"此退料单号已经存在，不能存盘"}},
        {"no department, long remark, a number ending in 12a4, a nameless line",
         [this](Tturnform& f) {
             // The long remark brings no message here, though it does when it is the only fault:
             // the refusals before it end the checks.
             f.departmentBox->setText("");
             f.ExplainEdit->setText(longExplain());
             f.CodeEdit->setText("AB-240305012a4");
             nameless(f);
         },
         {"退料部门不能为空", "退料单号最后4位必须为数字", "商品名称不能为空"}},
        {"no person, four characters",
         [](Tturnform& f) {
             f.name1Box->setText("");
             f.CodeEdit->setText("0001");
         },
         {"退料人不能为空", "退料单号长度必须大于4位"}},
        {"long remark", [](Tturnform& f) { f.ExplainEdit->setText(longExplain()); }, {"说明超过80个字符，不能存盘"}},
    });
}

TEST_F(TurnTest, StoredLinesKeepPricesToThreeDecimalsAndMoneyToCents)
{
    w = openForm(turnform);
    fillHeader(*w);
    enterLines(*w, {{"A001", 3}, {"A002", 1}});
    // As an imported file may bring them.
    conn().exec("update " + w->workTable() + " set wz_price=2.0006, wz_money=6.0018 where wz_code='A001'");
    // Money is not 1 x 0.12345 on purpose: the expected 1.23 shows it is rounded from its own
    // value, not recalculated from the price.
    conn().exec("update " + w->workTable() + " set wz_price=0.12345, wz_money=1.234 where wz_code='A002'");
    w->okBitBtn->click();
    EXPECT_EQ(column("select wz_price from turn_all order by _rid"), (QStringList{"2.001", "0.123"}));
    EXPECT_EQ(column("select wz_money from turn_all order by _rid"), (QStringList{"6", "1.23"}));
}

TEST_F(TurnTest, AScanAddsALineOfOneAtTheAveragePriceAndEmptiesTheBox)
{
    // 4 pieces for 6 give an average of 1.5, distinct from the catalog's ck_inprice of 0.5, so the
    // expected price shows which one was used.
    insert("in_all", {"code", "wz_code", "wz_num", "wz_price", "all_money"}, {"I1", "A001", 4, 1.5, 6});
    w = openForm(turnform);
    fillHeader(*w);
    // The second scan finds the article on its line: nothing is added, and
    // the box is emptied all the same for the next scan.
    for (const auto& [scan, boxAfter] : {std::pair{"690001", ""}, std::pair{"A001", ""}}) {
        SCOPED_TRACE(scan);
        w->txm_codeEdit->setText(QString::fromUtf8(scan));
        w->txm_codeEditChange();
        EXPECT_EQ(articleLines(*w), QStringList{"A001"});
        // After both scans the quantity is still 1, and money is 1 x 1.5. The std::string makes
        // the comparison one of text, not of pointers.
        for (const char* field : {"wz_num", "wz_price", "wz_money"})
            EXPECT_EQ(column(QStringLiteral("select %1 from %2").arg(field, w->workTable())),
                      QStringList{field == std::string("wz_num") ? "1" : "1.5"});
        EXPECT_EQ(w->txm_codeEdit->text(), QString::fromUtf8(boxAfter));
    }
}

}  // namespace
}  // namespace warehouse_tests
