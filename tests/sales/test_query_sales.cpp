// The sales queries, journal and price history on the shared bases: what
// each kind does differently from the purchase side.
#include "purchasing/query_fixture.h"

#include "platform/os/files.h"
#include "sales/register.h"
#include "sales/reshow_cx.h"
#include "sales/show_cx.h"
#include "sales/show_lsz.h"
#include "sales/show_sk_cx.h"
#include "sales/toxf_cx.h"
#include "sales/xfdm_price.h"
#include "shell/openers.h"
#include "shell/session.h"

#include <QLabel>
#include <functional>

namespace query_tests {
namespace {

using SalesQueryTest = QueryTest;

// The filters build up on one window: first the day alone, then the department, then the
// salesperson on top of the department, which stays checked to the end.
TEST_F(SalesQueryTest, SalesDocumentQueryUsesTheDepartmentOnlyWithoutASalesperson)
{
    // XS-0002 is stored before XS-0001 so that the expected list shows ordering by number rather
    // than by insertion. XS-0003 lies one day later and must stay out of the list and the total.
    header("show_name", "XS-0002", day, "G01", {{"department", "销售部"}, {"name1", "王五"}, {"wz_money", 12.5}});
    header("show_name", "XS-0001", day, "G02", {{"department", "采购部"}, {"name1", "李四"}, {"wz_money", 7}});
    header("show_name", "XS-0003", day.addDays(1), "G01", {{"wz_money", 1}});
    line("show_all", "XS-0002", day, "A001", {{"wz_num", 2}, {"wz_price", 6.25}, {"wz_money", 12.5}, {"rate", 100}});
    auto& w = open<Tshow_cxForm>();
    search(w, day, day);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(listed(w.listTable(), "Code"), (QStringList{"XS-0001", "XS-0002"}));
    EXPECT_EQ(listed(w.listTable(), "Xfmc"), (QStringList{"东方商行", "华达公司"}));
    // The total adds the header amounts of the two orders of the day, 12.5 + 7 = 19.5; the 1 of
    // XS-0003 would make it 20.5.
    EXPECT_EQ(w.All_MoneyEdit->text(), QStringLiteral("19.5"));
    // Row 1 is the second row, XS-0002, the document that has a line stored. The click handler
    // then loads the lines of the current row, so the move must come first.
    w.list->moveTo(1);
    w.DBGrid1CellClick();
    EXPECT_EQ(listed(w.linesTable(), "Wz_name"), QStringList{"螺丝"});
    EXPECT_EQ(w.all_numEdit->text(), QStringLiteral("2"));

    w.departmentCheckBox->setChecked(true);
    w.departmentBox->setItems({"采购部", "销售部"});
    w.departmentBox->setText("采购部");
    search(w, day, day);
    EXPECT_EQ(listed(w.listTable(), "Code"), QStringList{"XS-0001"});
    // The department filter still says 采购部, while 王五 stands on the 销售部 document. Were both
    // conditions applied, nothing would be found; XS-0002 shows that the department is dropped.
    w.name1Box->setItems({"王五"});
    w.name1Box->setText("王五");  // the salesperson wins over the department
    search(w, day, day);
    EXPECT_EQ(listed(w.listTable(), "Code"), QStringList{"XS-0002"});

    // Nothing found: an empty list, no message.
    search(w, day.addDays(1), day);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(w.list->recordCount(), 0);
}

TEST_F(SalesQueryTest, ReturnAndOrderQueriesSayWhenNothingMatches)
{
    header("toxf_name", "TH-0001", day, "G01", {{"store", "一号仓"}});
    // DD-0001 has a header amount but no lines, and DD-0002 has a header of 50 with a line of 30,
    // so the list reveals which amount it takes.
    header("reshow_name", "DD-0001", day, "G01", {{"wz_money", 0.125}, {"status", "未完成"}});
    header("reshow_name", "DD-0002", day, "G01", {{"wz_money", 50}, {"status", "已完成"}});
    line("reshow_all", "DD-0002", day, "A001", {{"wz_money", 30}});
    auto& r = open<Ttoxf_cxForm>();
    search(r, day, day);
    EXPECT_EQ(listed(r.listTable(), "Xfmc"), QStringList{"华达公司"});
    search(r, day.addDays(1), day.addDays(1));
    EXPECT_EQ(messages.texts(), QStringList{"没有符合条件的数据"});

    // Clearing the message of the return query lets the exact comparison below prove that the
    // order window spoke once, at its empty search, and stayed silent at the searches that found
    // rows.
    messages.clear();
    auto& o = open<Treshow_cxForm>();
    EXPECT_FALSE(o.ckCheckBox->isVisible());
    search(o, day, day);
    // The sum of the lines goes before the header amount, so DD-0002 shows 30 and not 50. Without
    // lines the header amount is shown, unrounded, as 0.125.
    EXPECT_EQ(listed(o.listTable(), "Money1"), (QStringList{"0.125", "30"}));
    // 0.125 + 30 = 30.125, a tie at the third decimal, is shown as 30.12 and not 30.13. The same
    // holds for 0.125 alone, shown as 0.12 below.
    EXPECT_EQ(o.All_MoneyEdit->text(), QStringLiteral("30.12"));
    o.statusCheckBox->setChecked(true);
    o.statusBox->setText("未完成");
    search(o, day, day);
    EXPECT_EQ(o.All_MoneyEdit->text(), QStringLiteral("0.12"));
    search(o, day.addDays(1), day.addDays(1));
    EXPECT_EQ(messages.texts(), QStringList{"没有符合条件的数据"});
    EXPECT_EQ(o.All_MoneyEdit->text(), QStringLiteral("0")) << "the total of the empty list";
}

TEST_F(SalesQueryTest, ReceiptQueryCountsADocumentOncePerReceiptAndExports)
{
    const QStringList columns{"code", "sk_date", "show_code", "show_date", "all_money", "sk_money", "xfdm"};
    // Two receipts of 40 and 60 settle the same sale of 100. The query has one row per receipt, so
    // the document total counts the sale twice, 100 + 100 = 200, while the received total is 40 +
    // 60 = 100.
    insert("show_sk", columns, {"SK-0001", day, "XS-0001", day, 100, 40, "G01"});
    insert("show_sk", columns, {"SK-0002", day, "XS-0001", day, 100, 60, "G01"});
    auto& w = open<Tshow_sk_cxForm>();
    search(w, day, day);
    EXPECT_EQ(w.all_moneyEdit->text(), QStringLiteral("200"));
    EXPECT_EQ(w.sk_moneyEdit->text(), QStringLiteral("100"));
    const QString file = path("sk.csv");
    chooseFile(file);
    w.out_dataBitBtnClick();
    // Department and salesperson were not seeded, so both lines end in two empty values that keep
    // the nine columns. The customer is written by name although the receipt stores the code G01.
    EXPECT_EQ(os::readLines(file),
              (QStringList{"收款单号,销售单号,销售日期,总金额,收款金额,收款日期,客户,部门,经手人",
                           "SK-0001,XS-0001,2026-03-10,100,40,2026-03-10,华达公司,,",
                           "SK-0002,XS-0001,2026-03-10,100,60,2026-03-10,华达公司,,"}));
    EXPECT_EQ(messages.texts(), QStringList{"数据导出完毕"});
}

TEST_F(SalesQueryTest, PriceHistoryOverEverySalesKind)
{
    // The five lines cover the three sale types and the edges of the discount: a rate of 90, a
    // price with four decimals and a rate of 0.
    const struct {
        const char* code;
        const char* type;
        double price, rate;
    } lines[] = {{"XS-0001", "销售", 10, 90}, {"XK-0001", "现款", 10, 100}, {"LS-0001", "零售", 10, 100},
                 {"XS-0002", "销售", 2.0625, 100}, {"XS-0003", "销售", 10, 0}};
    for (const auto& l : lines) {
        header("show_name", l.code, day, "G01", {{"type1", l.type}});
        line("show_all", l.code, day, "A001", {{"wz_price", l.price}, {"rate", l.rate}, {"type1", l.type}});
    }
    auto& w = open<Txfdm_priceForm>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("销售单价查询"));
    w.wzmcEdit->setText("A001");
    search(w, day, day);
    // The price shown is price * rate / 100: 10 * 90 / 100 = 9, and a rate of 0 gives 0 rather
    // than the undiscounted 10. 2.0625 is a tie at the fourth decimal and appears as 2.062.
    EXPECT_EQ(listed(w.resultTable(), "Wz_price"), (QStringList{"9", "10", "10", "2.062", "0"}));
    EXPECT_EQ(listed(w.resultTable(), "Xfmc").value(0), QStringLiteral("华达公司"));
    EXPECT_EQ(w.max_priceEdit->text(), QStringLiteral("10"));
    // The line with rate 0 takes part in the minimum; were it skipped, the lowest price would be
    // 2.062.
    EXPECT_EQ(w.min_priceEdit->text(), QStringLiteral("0"));
}

TEST_F(SalesQueryTest, PricesNineTenTenAverageToThreeDecimals)
{
    int n = 0;
    for (double price : {9.0, 10.0, 10.0}) {
        const QString code = QStringLiteral("XS-%1").arg(++n);
        header("show_name", code, day, "G01");
        line("show_all", code, day, "A001", {{"wz_price", price}, {"rate", 100}});
    }
    auto& w = open<Txfdm_priceForm>();
    w.wzmcEdit->setText("A001");
    search(w, day, day);
    EXPECT_EQ(w.max_priceEdit->text(), QStringLiteral("10"));
    EXPECT_EQ(w.min_priceEdit->text(), QStringLiteral("9"));
    // (9 + 10 + 10) / 3 = 9.6666..., rounded to three decimals.
    EXPECT_EQ(w.average_priceEdit->text(), QStringLiteral("9.667"));
}

// Two sales to two customers, the first tied to an earlier order. The return stays out of SetUp so
// that a test can search before and after it is added.
class SalesJournalTest : public QueryTest {
protected:
    void SetUp() override
    {
        QueryTest::SetUp();
        // The order lies twenty days before the sale, outside the searched day, so its date can
        // reach the journal only through the sale's reshow_code.
        header("reshow_name", "DD-0001", day.addDays(-20), "G01");
        header("show_name", "XS-0001", day, "G01",
               {{"department", "销售部"}, {"name1", "王五"}, {"fpdm", "F1"}, {"reshow_code", "DD-0001"}});
        line("show_all", "XS-0001", day, "A001",
             {{"wz_num", 10}, {"wz_price", 3}, {"rate", 100}, {"wz_money", 30}, {"tax_rate", 17}, {"all_money", 35.1}});
        header("show_name", "XS-0002", day, "G02");
        // 3 * 11.111 = 33.333, while the stored amount is 33.33. The difference tells a stored
        // amount from a recomputed one.
        line("show_all", "XS-0002", day, "B100", {{"wz_num", 3}, {"wz_price", 11.111}, {"rate", 100}, {"wz_money", 33.33}});
    }
    void addReturn()
    {
        header("toxf_name", "TH-0001", day, "G01", {{"department", "销售部"}, {"name1", "王五"}});
        // The return is stored with positive quantity and amount; the minus signs expected in the
        // journal come from the query.
        line("toxf_all", "TH-0001", day, "A001", {{"wz_num", 2}, {"wz_price", 3}, {"rate", 100}, {"wz_money", 6}});
    }
};

TEST_F(SalesJournalTest, ASaleOfTenAndAReturnOfTwoListTenAndMinusTwo)
{
    auto& w = open<Tshow_lszForm>();
    search(w, day, day);
    EXPECT_EQ(messages.texts(), QStringList{"请选择排序方式"});
    w.name1BoxEnter();
    EXPECT_EQ(messages.last(), QStringLiteral("请先选择部门"));
    messages.clear();

    w.sortBox->setText("客户");
    search(w, day, day);
    EXPECT_EQ(listed(w.listTable(), "Wz_money"), (QStringList{"30", "33.33"}));  // stored amounts
    // XS-0002 names no order, so its order date is empty instead of the row being dropped.
    EXPECT_EQ(listed(w.listTable(), "reshow_date1"),
              (QStringList{day.addDays(-20).toString("yyyy-MM-dd"), ""}));

    addReturn();
    search(w, day, day);
    // Sorting by customer puts the return directly behind the sale to the same customer, ahead of
    // XS-0002.
    EXPECT_EQ(listed(w.listTable(), "Code"), (QStringList{"XS-0001", "TH-0001", "XS-0002"}));
    EXPECT_EQ(listed(w.listTable(), "Wz_num"), (QStringList{"10", "-2", "3"}));
    // A return shows the tax rate 0, whereas XS-0002, stored without a rate, shows an empty value.
    EXPECT_EQ(listed(w.listTable(), "tax_rate"), (QStringList{"17", "0", ""}));
    const QStringList money = listed(w.listTable(), "Wz_money");
    ASSERT_EQ(money.size(), 3);
    EXPECT_NEAR(money[1].toDouble(), -6, 1e-9);
    EXPECT_NEAR(money[2].toDouble(), 33.333, 1e-9);  // recomputed, unrounded
    EXPECT_EQ(w.all_numEdit->text(), QStringLiteral("11"));
    // The quantities give 10 - 2 + 3 = 11. The amounts give 30 - 6 + 33.333 = 57.333, rounded to
    // two decimals when shown.
    EXPECT_EQ(w.All_MoneyEdit->text(), QStringLiteral("57.33"));

    // An empty result keeps the last totals.
    search(w, day.addDays(5), day.addDays(5));
    EXPECT_EQ(w.all_numEdit->text(), QStringLiteral("11"));

    w.departmentCheckBox->setChecked(true);
    w.departmentBox->setItems({"销售部"});
    w.departmentBox->setText("销售部");
    search(w, day, day);
    // XS-0002 was stored without a department and falls out, while the return carries 销售部 and
    // stays, so the filter reaches both kinds of document.
    EXPECT_EQ(listed(w.listTable(), "Wz_num"), (QStringList{"10", "-2"}));
}

TEST_F(SalesJournalTest, ExportPutsTheOrderDateSecond)
{
    auto& w = open<Tshow_lszForm>();
    w.sortBox->setText("客户");
    const QString file = path("lsz.csv");
    // The file has not been chosen yet at this point. The handler still reports the export as
    // finished, although it writes nothing.
    w.out_dataBitBtnClick();  // empty list: no dialog, no file
    EXPECT_FALSE(os::fileExists(file));
    EXPECT_EQ(messages.texts(), QStringList{"数据导出完毕"});

    search(w, day, day);
    chooseFile(file);
    w.out_dataBitBtnClick();
    const QStringList lines = os::readLines(file);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("销售日期,订单日期,备注,商品代码,商品名称,规格/型号,计量单位,数量,单价,折扣(%),"
                                       "金额,税率(%),税款,小计,发票代码,发票号码,出仓仓库,客户,销售单号,部门,经手人,说明"));
    // Twenty days before 2026-03-10 is 2026-02-18. Values that were not seeded, such as the tax
    // amount and the invoice number, stay as empty fields so that later ones keep their place
    // under the titles.
    EXPECT_EQ(lines[1],
              QStringLiteral("2026-03-10,2026-02-18,,A001,螺丝,M6,个,10,3,100,30,17,,35.1,F1,,,华达公司,XS-0001,销售部,王五,"));
}

TEST_F(SalesJournalTest, TwoPrintLayoutsFromTheMenu)
{
    auto& w = open<Tshow_lszForm>();
    w.sortBox->setText("商品代码");
    search(w, day, day);
    QStringList texts;
    // The menu choice and the dialog callback are both set up before the click, since the print
    // handler goes through menu and dialog before it returns. The page texts are copied out while
    // the dialog is open.
    modals.chooseMenuItem("打印2");
    modals.then([&](QDialog&) { texts = w.printing()->pageTexts().value(0); });
    w.printBitBtnClick();
    EXPECT_EQ(modals.menus().value(0), (QStringList{"打印1", "打印2"}));
    // 小计：13 is the quantity 10 + 3, and 63.33 is the sum of the stored amounts 30 + 33.33. 下单日期
    // and 厚度 are checked as headings of the first layout's counterpart, 打印2.
    for (const char* text : {"达成商行销售流水账", "下单日期", "厚度", "小计：13", "￥63.33元"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << "\n" << texts.join('|').toStdString();
}

TEST_F(SalesQueryTest, MainWindowOpensEverySalesWindowUnderItsKey)
{
    // The keys have to be registered before openers::open can find them. The form names expected
    // below follow the order of the keys in the loop.
    sales::registerWindows();
    for (const char* key : {"show_cx", "show_sk_cx", "toxf_cx", "reshow_cx", "show_lsz", "xfdm_price", "show_sk"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(openers::open(QString::fromLatin1(key)));
    }
    EXPECT_EQ(modals.opened(), (QStringList{"Tshow_cxForm", "Tshow_sk_cxForm", "Ttoxf_cxForm", "Treshow_cxForm",
                                            "Tshow_lszForm", "Txfdm_priceForm", "Tshow_skForm"}));
    session::setOperatorName("王五");
    // The same key opened a moment ago for the previous operator, so the refusal depends on who is
    // signed in and not on the registration.
    EXPECT_FALSE(openers::open(QStringLiteral("show_lsz")));
    EXPECT_EQ(messages.last(), QStringLiteral("对不起,你无权使用"));
}

}  // namespace
}  // namespace query_tests
