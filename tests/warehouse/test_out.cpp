// The requisition window: checks, the stock check, pricing at the average
// purchase price, the question before saving.
#include "warehouse_fixture.h"

#include "shell/openers.h"
#include "support/editbuttons.h"
#include "warehouse/out.h"
#include "warehouse/out_in.h"

#include <QDate>

namespace warehouse_tests {
namespace {

// Takes the requisition from its checks through the question to the stored document and the
// lowered stock, and follows how its lines get their price. Most tests open the window into the
// shared member w, fill header and lines, then read the work table, since that is what the edits
// change before a save. TearDown destroys the window before the base fixture is taken down; left
// to the destructor it would go only afterwards.
class OutTest : public WarehouseTest {
protected:
    void TearDown() override
    {
        w.reset();
        WarehouseTest::TearDown();
    }
    std::unique_ptr<Toutform> w;
};

// The existence check or else the chain of boxes and the remark; then the
// number, its digits and the names always; the stock only when all passed,
// whatever the outbound limit says.
TEST_F(OutTest, TheChecksRunInTheRequisitionsOrder)
{
    // A stock of 1 makes a quantity of 2 the smallest whole number that is refused.
    setStock("A001", "一号仓", 1);
    setOutLimit("Y");
    const QString number = "CK-" + today + "0001";
    expectRefusals<Toutform>(outform, "out_name", {
        {"stored number, no person, long remark",
         [&](Toutform& f) {
             // A stored number ends the chain of checks: neither the missing person nor the long
             // remark is told after it.
             storeNumber("out_name", number);
             f.name1Box->setText("");
             f.ExplainEdit->setText(longExplain());
         },
         {"此领料单号已经存在，不能存盘"}},
        {"no person nor department, long remark, two letters, a nameless line",
         [&](Toutform& f) {
             f.name1Box->setText("");
             f.departmentBox->setText("");
             f.ExplainEdit->setText(longExplain());
             // Two letters fail both number checks, being too short and having no four final
             // digits, so two texts come from one box.
             f.CodeEdit->setText("AB");
             nameless(f);
         },
         {"领料人不能为空", "领料单号长度必须大于4位", "领料单号最后4位必须为数字", "商品名称不能为空"}},
        {"no warehouse", [](Toutform& f) { f.storeBox->setText(""); }, {"领料仓库不能为空"}},
        {"long remark", [](Toutform& f) { f.ExplainEdit->setText(longExplain()); }, {"说明超过80个字符，不能存盘"}},
        {"one more than the stock", [this](Toutform& f) { setLine(f, "A001", "wz_num", 2); },
         {"代码A001数量超出库存,不能存盘"}},
        {"one more than the stock and a short number",
         [this](Toutform& f) {
             setLine(f, "A001", "wz_num", 2);
             // "0001" ends in four digits but is only four long, so just the length is refused.
             // The excess quantity goes untold, because the stock is looked at only once the other
             // checks have passed.
             f.CodeEdit->setText("0001");
         },
         {"领料单号长度必须大于4位"}},
    });
}

TEST_F(OutTest, TheWholeStockMayBeDrawnAfterTheQuestion)
{
    setStock("A001", "一号仓", 10);
    w = openForm(outform);
    fillHeader(*w);
    enterLines(*w, {{"A001", 10}});
    // The answer is set before the click, as the question comes up during it. A no must leave
    // nothing stored.
    messages.answer(false);
    w->okBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?"});
    EXPECT_EQ(count("select count(*) from out_name"), 0);
    messages.answer(true);
    // The lines are not entered again: the declined save left the document on the screen, ready to
    // be saved.
    w->okBitBtn->click();
    EXPECT_EQ(count("select count(*) from out_all"), 1);
    // 10 drawn from 10 leaves 0; only a quantity above the stock is too much.
    EXPECT_DOUBLE_EQ(stock("A001"), 0);
    EXPECT_FALSE(w->okBitBtn->isEnabled());
}

// A day without requisitions, reached by a date change or 刷新, leaves the
// edit state of the stored requisition shown before: nothing to save.
TEST_F(OutTest, ADayWithoutRequisitionsKeepsTheEditState)
{
    insert("out_name", {"code", "date1"}, {"CK-0001", QDate::currentDate()});
    // Puts the enabled buttons and the grid's read-only flag into one string, so a single
    // comparison covers the whole edit state.
    const auto state = [](Toutform& f) {
        return testing_support::enabledEditButtons(f).join('|') + (f.DBGrid1->isReadOnly() ? "|read-only" : "");
    };
    // The unary plus turns each lambda into a plain function pointer; two lambdas have different
    // types and could not share one list otherwise.
    for (const auto& reread : {+[](Toutform& f) { f.DateTimePicker1Change(); }, +[](Toutform& f) { f.refreshBitBtnClick(); }}) {
        w = openForm(outform);
        ASSERT_EQ(w->CodeEdit->text(), "CK-0001");
        const QString stored = state(*w);
        ASSERT_FALSE(w->okBitBtn->isEnabled());
        // The only requisition is dated today, so the day before is an empty one.
        w->DateTimePicker1->setDate(QDate::currentDate().addDays(-1));
        reread(*w);
        EXPECT_EQ(w->CodeEdit->text(), "");
        EXPECT_EQ(state(*w), stored);
        w->appendBitBtnClick();
        // The kept read-only state is no dead end: a new document can be edited again.
        EXPECT_TRUE(w->okBitBtn->isEnabled());
    }
}

TEST_F(OutTest, AQuantityPricesTheLineAtTheAveragePurchasePrice)
{
    insert("in_all", {"code", "wz_code", "wz_num", "wz_price", "all_money"}, {"I1", "A001", 10, 2, 20});
    // A receipt with no price must not pull the average down: 20 / 10 gives 2, whereas counting
    // these 5 pieces would give 20 / 15, about 1.33.
    insert("in_all", {"code", "wz_code", "wz_num", "wz_price", "all_money"}, {"I2", "A001", 5, 0, 0});
    w = openForm(outform);
    fillHeader(*w);
    enterLines(*w, {{"A001", 3}});
    EXPECT_EQ(column("select wz_price from " + w->workTable()), QStringList{"2"});
    EXPECT_EQ(column("select wz_money from " + w->workTable()), QStringList{"6"});
    EXPECT_EQ(w->all_moneyEdit->text(), QStringLiteral("6"));
    EXPECT_EQ(w->All_numEdit->text(), QStringLiteral("3"));
    // A typed price is kept.
    setLine(*w, "A001", "wz_price", 1.255);
    // 3 x 1.255 is 3.765, which is stored as 3.76 and not 3.77. A price recomputed from the
    // receipts would have given 6 again.
    EXPECT_EQ(column("select wz_money from " + w->workTable()), QStringList{"3.76"});
}

TEST_F(OutTest, AScanAddsOneLineOfOneAtTheAveragePriceAndTjPricesTheFirstLineAgain)
{
    insert("in_all", {"code", "wz_code", "wz_num", "wz_price", "all_money"}, {"I1", "A001", 10, 2, 20});
    w = openForm(outform);
    fillHeader(*w);
    // Quantity, price and amount of each line.
    auto priced = [this] {
        return column("select wz_num from " + w->workTable()) + column("select wz_price from " + w->workTable()) +
               column("select wz_money from " + w->workTable());
    };
    // The first scan adds the line. The empty text, the repeated scan and the article code must
    // then leave it at one piece, neither adding a line nor raising the quantity.
    for (const char* scan : {"690001", "", "690001", "A001"}) {
        SCOPED_TRACE(scan);
        w->txm_codeEdit->setText(QString::fromUtf8(scan));
        w->txm_codeEditChange();
        EXPECT_EQ(articleLines(*w), QStringList{"A001"});
        EXPECT_EQ(priced(), (QStringList{"1", "2", "2"}));
        EXPECT_EQ(w->All_numEdit->text(), QStringLiteral("1"));
        EXPECT_EQ(w->all_moneyEdit->text(), QStringLiteral("2"));
    }
    // A typed price stands until 统计 prices the first line again.
    setLine(*w, "A001", "wz_price", 5);
    EXPECT_EQ(w->all_moneyEdit->text(), QStringLiteral("5"));
    w->tjBitBtn->click();
    EXPECT_EQ(priced(), (QStringList{"1", "2", "2"}));
    EXPECT_EQ(w->all_moneyEdit->text(), QStringLiteral("5"));  // taken before the new price
}

TEST_F(OutTest, TheStockQuantityButtonNeedsTheQueryRightOnTheReport)
{
    openers::registerWindow(QStringLiteral("kc_name"), [] { return std::make_unique<QDialog>(); });
    w = openForm(outform);
    // The operator changes after the window was opened, so the right has to be looked up at the
    // click and not at opening.
    session::setOperatorName(QStringLiteral("王五"));
    w->kc_numBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"对不起,你无权使用"});
    EXPECT_TRUE(modals.opened().isEmpty());
    conn().exec("insert into empowers(name, menu2, empowers) values('王五', 'kc_name', '查询')");
    messages.clear();
    // Same window, same operator: the right just granted counts without reopening anything.
    w->kc_numBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(modals.opened().size(), 1);
    // The registration is not tied to this test's objects and has to be undone by hand.
    openers::unregisterWindow(QStringLiteral("kc_name"));
}

TEST_F(OutTest, TheLineDialogWritesTheCurrentLineInPlace)
{
    w = openForm(outform);
    fillHeader(*w);
    enterLines(*w, {{"A001", 1}, {"A002", 2}});
    // The dialog works on the current line, so A001 is made current first; after entering, that
    // need not be the case.
    ASSERT_TRUE(w->outADOTable->locate(QStringLiteral("wz_code"), QStringLiteral("A001")));
    Tout_inForm d(*w);
    d.QWidget::show();
    // Unlike the return, loan and stocktake dialogs, this one shows the location as soon as it
    // opens.
    EXPECT_EQ(d.hw_codeEdit->text(), QStringLiteral("H1"));
    d.wz_numEdit->setText(QStringLiteral("4"));
    d.wz_priceEdit->setText(QStringLiteral("0.5"));
    d.okBitBtnClick();
    EXPECT_EQ(articleLines(*w), (QStringList{"A001", "A002"}));
    // Read in _rid order the 4 still comes first, so the line kept its place, and the line of A002
    // kept its 2.
    EXPECT_EQ(column("select wz_num from " + w->workTable() + " order by _rid"), (QStringList{"4", "2"}));
}

}  // namespace
}  // namespace warehouse_tests
