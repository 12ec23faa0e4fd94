// The stocktake window: money is price x quantity unrounded, 盘赢 raises and
// 盘亏 lowers the stock without a check.
#include "warehouse_fixture.h"

#include "warehouse/check.h"
#include "warehouse/check_in.h"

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

// The line dialog writes its money rounded (3 x 0.125 gives 0.38); the
// total and the save leave it so, and the save stores it as the work table
// holds it. A stocktake loaded again has every money price x quantity.
TEST_F(CheckTest, TheLineDialogsRoundedMoneyIsStored)
{
    w = openForm(checkForm);
    fillHeader(*w);
    const QString money = "select wz_money from " + w->workTable() + " where wz_code='A002'";
    {
        Tcheck_inForm d(*w);
        d.QWidget::show();
        d.wz_codeEdit->setText(QStringLiteral("A002"));
        d.wz_numEdit->setText(QStringLiteral("3"));
        emit d.wz_numEdit->textEdited(d.wz_numEdit->text());
        EXPECT_EQ(d.wz_moneyEdit->text(), QStringLiteral("0.38"));
        d.okBitBtnClick();
    }
    EXPECT_EQ(articleLines(*w), QStringList{"A002"});
    EXPECT_EQ(column(money), QStringList{"0.38"});
    EXPECT_EQ(w->all_moneyEdit->text(), QStringLiteral("0.375"));
    w->okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(column("select wz_money from check_all"), QStringList{"0.38"});
    EXPECT_EQ(column(money), QStringList{"0.375"});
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

// A chain of department, warehouse, number, the existence check and the
// person; the remark, the number's length and digits and the names always.
TEST_F(CheckTest, TheChecksRunInTheStocktakesOrder)
{
    const QString number = "CK-" + today + "0001";
    expectRefusals<TcheckForm>(checkForm, "check_name", {
        {"stored number, no department",
         [&](TcheckForm& f) {
             storeNumber("check_name", number);
             f.departmentBox->setText("");
         },
         {"盘点部门空，不能存盘"}},
        {"stored number, no person, long remark",
         [&](TcheckForm& f) {
             storeNumber("check_name", number);
             f.name1Box->setText("");
             f.ExplainEdit->setText(longExplain());
         },
         {"此盘点单号已经存在，不能存盘", "说明超过80个字符，不能存盘"}},
        {"no warehouse nor number, a nameless line",
         [this](TcheckForm& f) {
             f.storeBox->setText("");
             f.CodeEdit->clear();
             nameless(f);
         },
         {"盘点仓库空，不能存盘", "盘点单号长度必须大于4位", "盘点单号最后4位必须为数字", "商品名称不能为空"}},
        {"no number", [](TcheckForm& f) { f.CodeEdit->clear(); },
         {"盘点单号空，不能存盘", "盘点单号长度必须大于4位", "盘点单号最后4位必须为数字"}},
        {"no person, long remark",
         [](TcheckForm& f) {
             f.name1Box->setText("");
             f.ExplainEdit->setText(longExplain());
         },
         {"经手人空，不能存盘", "说明超过80个字符，不能存盘"}},
    });
}

}  // namespace
}  // namespace warehouse_tests
