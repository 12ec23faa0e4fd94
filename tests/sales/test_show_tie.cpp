// The weighed-goods sale: settlement weights, the total after other charges
// and surcharge, the stock it adds, and its own checks.
#include "sales_fixture.h"

#include "sales/show_tie.h"

namespace sales_tests {
namespace {

class ShowTieTest : public SalesTest {
protected:
    Tshow_tieForm& w() { return static_cast<Tshow_tieForm&>(*window); }
    void header()
    {
        fillHeader();
        w().bj_codeEdit->setText("BJ01");
        w().fh_nameBox->setText("张三");
        w().zxmtBox->setText("一号码头");
    }
};

TEST_F(ShowTieTest, SettlementWeightsMakeTheTotalAndTheStock)
{
    open<Tshow_tieForm>();
    header();
    pick({"A1", "A3"});
    w().DBGrid1DblClick();
    setLine("A1", "jz_num", 10.5);
    setLine("A1", "kz_num", 0.5);
    setLine("A1", "wz_price", 3);
    setLine("A1", "tax_rate", 0);
    setLine("A3", "jz_num", 2);
    setLine("A3", "kz_num", 2);  // settlement weight 0: not saved
    w().qt_moneyEdit->setText("5");
    w().qt_add_moneyEdit->setText("2");
    w().qt_moneyEdit->textEdited("5");
    EXPECT_EQ(column(QStringLiteral("select wz_num from %1 where wz_code='A1'").arg(w().workTable())), QStringList{"10"});
    EXPECT_EQ(column(QStringLiteral("select wz_money from %1 where wz_code='A1'").arg(w().workTable())), QStringList{"30"});
    EXPECT_EQ(w().all_moneyEdit->text(), "27");
    EXPECT_EQ(w().all_wz_numEdit->text(), "10");
    w().okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(column("select all_money from show_name"), QStringList{"27"});
    EXPECT_EQ(column("select coalesce(type1,'') from show_name"), QStringList{""});
    EXPECT_EQ(column("select wz_code from show_all"), QStringList{"A1"});
    EXPECT_DOUBLE_EQ(stock("A1"), 10);
    // A new empty document with the saved one's header and the next number.
    EXPECT_EQ(w().CodeEdit->text(), QStringLiteral("AB-") + today + QStringLiteral("0002"));
    EXPECT_EQ(w().bj_codeEdit->text(), "BJ01");
    EXPECT_EQ(w().all_moneyEdit->text(), "");
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(w().workTable())), 0);
    EXPECT_TRUE(w().okBitBtn->isEnabled());
}

TEST_F(ShowTieTest, AnEmptySurchargeOrAMissingDockRefusesTheSave)
{
    open<Tshow_tieForm>();
    header();
    pick({"A1"});
    w().DBGrid1DblClick();
    setLine("A1", "jz_num", 1);
    w().qt_add_moneyEdit->clear();
    w().okBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"其它加款空，不能存盘"});
    messages.clear();
    w().qt_add_moneyEdit->setText("0");
    w().zxmtBox->setText(QString());
    w().okBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"装卸码头空，不能存盘"});
    EXPECT_EQ(count("select count(*) from show_name"), 0);
}

}  // namespace
}  // namespace sales_tests
