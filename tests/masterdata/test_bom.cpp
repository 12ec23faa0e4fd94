// Bills of materials and the bill picker.
#include "support.h"

#include "masterdata/bom.h"
#include "masterdata/bomprint.h"
#include "masterdata/bomsel.h"
#include "masterdata/pickers.h"
#include "masterdata/wzdmsel3.h"
#include "platform/os/files.h"

#include <functional>

namespace {

using masterdata_testing::MasterDataTest;

// Fixture for the bill tests. The helpers put rows straight into the wzdm and bom tables, a test
// then calls the handlers of a shown TBOMForm as its buttons would, and the results are read back
// from the form's work table, from the stored bom table or from the collected messages. An edit in
// the work table reaches bom only through a save, so a test that looks at bom has to save first.
class BomTest : public MasterDataTest {
protected:
    // The purchase price goes to ck_inprice and the selling price to ck_show. They matter once the
    // article is chosen into a bill: A2 at 1.5 put into a row with quantity 4 gives in_money 6.
    void article(const QString& code, double inPrice = 0, double showPrice = 0)
    {
        insert(QStringLiteral("wzdm"), {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("ck_inprice"), QStringLiteral("ck_show")},
               {code, QStringLiteral("件") + code, inPrice, showPrice});
    }
    // Stores one line of the bill of product, bypassing the form. in_money and remark are not
    // written, so a row shows no amount until the form works one out.
    void component(const QString& product, const QString& code, double num, double inPrice = 0, double showPrice = 0)
    {
        insert(QStringLiteral("bom"),
               {QStringLiteral("code"), QStringLiteral("wz_code"), QStringLiteral("wz_name"), QStringLiteral("wz_num"),
                QStringLiteral("in_price"), QStringLiteral("show_price")},
               {product, code, QStringLiteral("件") + code, num, inPrice, showPrice});
    }
    // The parameter hides the fixture's method of the same name, hence the explicit this. The
    // query has no order by and relies on rows coming back in the order they were entered.
    QStringList workColumn(TBOMForm& w, const QString& column)
    {
        return this->column(QStringLiteral("select %1 from %2").arg(column, w.work->tableName()));
    }
};

TEST_F(BomTest, AmountsFollowQuantityAndPriceRoundedToEvenCents)
{
    component(QStringLiteral("P1"), QStringLiteral("A1"), 1, 0, 0);
    TBOMForm w;
    w.show();
    ASSERT_EQ(w.wzdmEdit->text(), QStringLiteral("P1"));
    // With quantity 0.5 each product falls on half a cent: 0.125 goes down to 0.12, 0.375 up to
    // 0.38 and 0.175 up to 0.18, so the last digit is even each time. The third case also needs
    // the tie judged in decimal, because 0.35 as a double lies slightly below its decimal value
    // and plain binary rounding would give 0.17.
    const struct {
        double price;
        const char* money;
    } cases[] = {{0.25, "0.12"}, {0.75, "0.38"}, {0.35, "0.18"}};
    for (const auto& c : cases) {
        // setField writes to the row under the cursor, so the cursor is put on the only row first.
        // The same row serves all three cases.
        w.work->first();
        w.work->setField(QStringLiteral("wz_num"), 0.5);
        w.work->setField(QStringLiteral("in_price"), c.price);
        EXPECT_EQ(workColumn(w, QStringLiteral("in_money")), QStringList{QString::fromLatin1(c.money)}) << c.price;
    }
    // The work table still holds the last case, quantity 0.5 at 0.35, which is why the stored
    // amount is 0.18.
    ASSERT_TRUE(w.okBitBtnClick());
    EXPECT_EQ(column(QStringLiteral("select in_money from bom")), QStringList{QStringLiteral("0.18")});
}

TEST_F(BomTest, SaveChecksAndCopyToAnotherProduct)
{
    component(QStringLiteral("P1"), QStringLiteral("A1"), 2);
    component(QStringLiteral("P1"), QStringLiteral("A2"), 3);
    component(QStringLiteral("P2"), QStringLiteral("A9"), 1);
    TBOMForm w;
    w.show();
    // This starts a bill with no product code, so the first save fails on the code. Once P3 is
    // typed the code passes and the save fails on the missing components, which gives the two
    // messages in this order.
    w.appendBitBtnClick();
    EXPECT_FALSE(w.okBitBtnClick());
    w.wzdmEdit->setText(QStringLiteral("P3"));  // a product without a bill
    EXPECT_FALSE(w.okBitBtnClick());
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("原商品代码为空，不能存盘"), QStringLiteral("没有商品，不能存盘")}));

    // Back to P1, drop a component, save: the stored bill is replaced whole.
    w.firstBitBtnClick();
    EXPECT_EQ(workColumn(w, QStringLiteral("wz_code")), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
    // The delete acts on the row under the cursor, here A1, so only A2 is left to save.
    w.work->first();
    w.deleteBitBtnClick();
    ASSERT_TRUE(w.okBitBtnClick());
    EXPECT_EQ(column(QStringLiteral("select wz_code from bom where code = 'P1'")), QStringList{QStringLiteral("A2")});
    // A copy under P2 replaces P2's bill and leaves P1's.
    w.wzdm_newEdit->setText(QStringLiteral("P2"));
    // The copy is made from the rows on display and stored under the code in wzdm_newEdit. P2's
    // own A9 disappears, and A2 arrives with its quantity 3.
    ASSERT_TRUE(w.ok2BitBtnClick());
    EXPECT_EQ(column(QStringLiteral("select code || wz_code from bom order by code")),
              (QStringList{QStringLiteral("P1A2"), QStringLiteral("P2A2")}));
    EXPECT_EQ(column(QStringLiteral("select wz_num from bom")), (QStringList{QStringLiteral("3"), QStringLiteral("3")}));
}

// A save writes back the remarks it did not change: a quantity changed, a
// component added, the bill copied to another product.
TEST_F(BomTest, SavesKeepTheRemarksTheyDoNotChange)
{
    component(QStringLiteral("P1"), QStringLiteral("A1"), 2);
    component(QStringLiteral("P1"), QStringLiteral("A2"), 3);
    // Remarks are set by SQL because component() leaves them out. Each one contains its component
    // code, so a remark that moved to another row would show.
    conn().exec(QStringLiteral("update bom set remark = '外购' || wz_code"));
    // Concatenating a null gives null in standard SQL, so coalesce keeps a component without a
    // remark visible, as in "P1A3|".
    const QString stored =
        QStringLiteral("select code || wz_code || '|' || coalesce(remark, '') from bom order by code, wz_code");
    // The steps run in order on one form and build on each other, so each expected list includes
    // what the earlier steps stored.
    const struct {
        const char* step;
        std::function<bool(TBOMForm&)> act;
        QStringList expected;
    } steps[] = {
        {"a quantity changed",
         [](TBOMForm& w) {
             w.work->first();
             w.work->setField(QStringLiteral("wz_num"), 5);
             return w.okBitBtnClick();
         },
         {"P1A1|外购A1", "P1A2|外购A2"}},
        {"a component added",
         [this](TBOMForm& w) {
             // A3 is the only row in wzdm, since A1 and A2 exist only in the bill. Choosing
             // everything in the picker therefore adds just A3.
             article(QStringLiteral("A3"));
             // The script has to be queued before addComponents, which opens the picker and
             // returns only when it has closed.
             modals.then<TwzdmselForm3>([](TwzdmselForm3& picker) {
                 picker.allBitBtnClick();
                 picker.okBitBtnClick();
             });
             w.addBitBtnClick();
             w.addComponents();
             return w.okBitBtnClick();
         },
         {"P1A1|外购A1", "P1A2|外购A2", "P1A3|"}},
        {"copied to P2",
         [](TBOMForm& w) {
             w.wzdm_newEdit->setText(QStringLiteral("P2"));
             return w.ok2BitBtnClick();
         },
         {"P1A1|外购A1", "P1A2|外购A2", "P1A3|", "P2A1|外购A1", "P2A2|外购A2", "P2A3|"}},
    };
    TBOMForm w;
    w.show();
    ASSERT_EQ(w.remarksEdit->text(), QStringLiteral("外购A1"));
    for (const auto& s : steps) {
        ASSERT_TRUE(s.act(w)) << s.step;
        EXPECT_EQ(column(stored), s.expected) << s.step;
    }
    // The 5 from the first step survived the later saves, and A3, which was never given a
    // quantity, is stored with none rather than with zero.
    EXPECT_EQ(column(QStringLiteral("select wz_num from bom where code = 'P1' order by wz_code")),
              (QStringList{QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("")}));
}

// A component row started by 增加部件 and never typed into is not a component.
TEST_F(BomTest, AnUntouchedNewComponentRowIsNeverSaved)
{
    component(QStringLiteral("P1"), QStringLiteral("A1"), 2);
    // Sorting by _rid lists the rows in the order they were stored. A row without a component code
    // would appear as "P1/-" instead of vanishing in a null.
    const QString bill = QStringLiteral("select code || '/' || coalesce(wz_code, '-') from bom order by _rid");
    TBOMForm w;
    w.show();
    w.addBitBtnClick();
    ASSERT_TRUE(w.okBitBtnClick());
    w.addBitBtnClick();
    // The untouched row is now tried against the copy as well, which must leave it out just as the
    // plain save above does.
    w.wzdm_newEdit->setText(QStringLiteral("P2"));
    ASSERT_TRUE(w.ok2BitBtnClick());
    EXPECT_EQ(column(bill), (QStringList{QStringLiteral("P1/A1"), QStringLiteral("P2/A1")}));

    // A product whose only row is untouched has no components.
    w.appendBitBtnClick();
    w.wzdmEdit->setText(QStringLiteral("P3"));
    w.addBitBtnClick();
    EXPECT_FALSE(w.okBitBtnClick());
    w.wzdm_newEdit->setText(QStringLiteral("P4"));
    EXPECT_FALSE(w.ok2BitBtnClick());
    // Two saves were refused but only one message was collected, so one of the refusals is silent.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("没有商品，不能存盘")});

    // A row typed into is stored as it was typed.
    w.addBitBtnClick();
    // Setting a single field is enough to make the row count as a component. The save uses the
    // code in wzdmEdit, so the row goes to P3 although P4 still stands in wzdm_newEdit.
    w.work->setField(QStringLiteral("wz_code"), QStringLiteral("A7"));
    ASSERT_TRUE(w.okBitBtnClick());
    EXPECT_EQ(column(bill), (QStringList{QStringLiteral("P1/A1"), QStringLiteral("P2/A1"), QStringLiteral("P3/A7")}));
}

TEST_F(BomTest, NavigationOverTheProducts)
{
    {
        // With no bills stored, moving to the first and to the next product each report that there
        // is none.
        TBOMForm empty;
        empty.show();
        empty.firstBitBtnClick();
        empty.nextBitBtnClick();
        EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("没有BOM单"), QStringLiteral("没有BOM单")}));
    }
    // The two messages of the empty form would otherwise be counted in the final comparison.
    messages.clear();
    component(QStringLiteral("P1"), QStringLiteral("A1"), 1);
    component(QStringLiteral("P2"), QStringLiteral("A2"), 1);
    TBOMForm w;
    w.show();
    // The form opens on P1, so going back only gives a message. The following step still reaches
    // P2, which shows that the refused move did not change the position.
    w.priorSpeedButtonClick();
    w.nextBitBtnClick();
    EXPECT_EQ(w.wzdmEdit->text(), QStringLiteral("P2"));
    EXPECT_EQ(workColumn(w, QStringLiteral("wz_code")), QStringList{QStringLiteral("A2")});
    w.nextBitBtnClick();
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("这是第一张单"), QStringLiteral("这是最后一张单")}));
}

// A double-click puts the first chosen article into the row under the cursor
// (which keeps its quantity), the others into new rows; after 增加部件 every
// chosen article is a new row. A component already in the bill is refused.
TEST_F(BomTest, ChosenComponentsGoIntoTheCursorRowThenNewRows)
{
    // The picker hands over all three, A1 first.
    article(QStringLiteral("A1"));
    article(QStringLiteral("A2"), 1.5, 2.5);
    article(QStringLiteral("A3"), 0.25, 1);
    // B2 is in the bill but not among the articles, so the picker cannot return it. A1 is in both
    // and is the duplicate that gets refused.
    component(QStringLiteral("P1"), QStringLiteral("A1"), 4);
    component(QStringLiteral("P1"), QStringLiteral("B2"), 0.5);
    struct Case {
        const char* name;
        std::function<void(TBOMForm&)> before;
        QStringList codes, nums, inMoney;
    };
    const auto l = [](std::initializer_list<const char*> texts) {
        QStringList out;
        for (const char* t : texts)
            out << QString::fromUtf8(t);
        return out;
    };
    // The amounts follow from A2's price of 1.5. In A1's row it keeps quantity 4 and gives 6, in
    // B2's row it keeps 0.5 and gives 0.75, and in a new row there is no quantity and so no
    // amount. Rows the picker did not touch keep the empty in_money they were inserted with.
    const Case cases[] = {
        {"right after loading: the first row", [](TBOMForm&) {}, l({"A2", "B2", "A3"}), l({"4", "0.5", ""}),
         l({"6", "", ""})},
        {"the cursor on the second row", [](TBOMForm& w) { w.work->next(); }, l({"A1", "A2", "A3"}), l({"4", "0.5", ""}),
         l({"", "0.75", ""})},
        {"after 增加部件", [](TBOMForm& w) { w.addBitBtnClick(); }, l({"A1", "B2", "A2", "A3"}), l({"4", "0.5", "", ""}),
         l({"", "", "", ""})},
    };
    for (const Case& c : cases) {
        // Each case opens its own form and never saves, so all of them start from the same stored
        // bill.
        TBOMForm w;
        w.show();
        c.before(w);
        messages.clear();
        modals.then<TwzdmselForm3>([](TwzdmselForm3& picker) {
            picker.allBitBtnClick();
            picker.okBitBtnClick();
        });
        w.addComponents();
        // A1 is in the bill already: the next code takes its place.
        EXPECT_EQ(messages.texts(), l({"A1数据重复,不能存盘"})) << c.name;
        EXPECT_EQ(workColumn(w, QStringLiteral("wz_code")), c.codes) << c.name;
        EXPECT_EQ(workColumn(w, QStringLiteral("wz_num")), c.nums) << c.name;
        EXPECT_EQ(workColumn(w, QStringLiteral("in_money")), c.inMoney) << c.name;
    }
    messages.clear();
    TBOMForm w;
    w.show();
    w.addComponents();  // the picker closes unscripted
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("你没有选择商品")});
}

TEST_F(BomTest, ArticlePickerOfTheBillShowsStockInAnyWarehouse)
{
    article(QStringLiteral("A1"));
    insert(QStringLiteral("kc_name_all"), {QStringLiteral("code1"), QStringLiteral("store"), QStringLiteral("num")},
           {QStringLiteral("A1"), QStringLiteral("一号仓"), 5});
    TBOMForm w;
    // The file names 二号仓 while the stock of A1 lies in 一号仓. The picker showing 5 proves that the
    // remembered warehouse does not restrict the figure, and the file's first line is empty
    // afterwards.
    w.show();
    // A document window picked last for another warehouse.
    writeFile(QStringLiteral("code1.txt"), masterdata_testing::gbk(QStringLiteral("二号仓\r\n")));
    QString shown;
    // Capturing shown by reference works because the script runs inside addComponents, while the
    // variable is still alive. Column 5 of the picker's grid holds the stock.
    modals.then<TwzdmselForm3>([&](TwzdmselForm3& picker) { shown = picker.StringGrid1->text(0, 5); });
    w.addComponents();
    EXPECT_EQ(shown, QStringLiteral("5"));
    EXPECT_EQ(os::readFirstLine(path(QStringLiteral("code1.txt"))), QString());
}

TEST_F(BomTest, PrintSavesFirstAndShowsTheBill)
{
    {
        TBOMForm empty;
        empty.show();
        empty.printBitBtnClick();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("没有数据, 不能打印")});
    }
    component(QStringLiteral("P1"), QStringLiteral("A1"), 2, 1.25);
    TBOMForm w;
    w.show();
    w.work->first();
    // The new quantity is deliberately left unsaved. Stored in_money can only become 4 x 1.25 = 5
    // if printing saves first.
    w.work->setField(QStringLiteral("wz_num"), 4);
    w.printBitBtnClick();
    EXPECT_EQ(modals.opened().last(), QStringLiteral("QPrintPreviewDialog"));
    EXPECT_EQ(column(QStringLiteral("select in_money from bom")), QStringList{QStringLiteral("5")}) << "saved before printing";
    // The report is built directly on the work table so that its text can be read without the
    // preview. value(0) gives an empty list when there is no page, which fails the checks below
    // instead of reading out of range. Each expected text must match a whole item, not a part of
    // one.
    const QStringList texts = TbomprintForm(w.work, QStringLiteral("P1"), QStringLiteral("成品"), QString()).pageTexts().value(0);
    for (const char* expected : {"产品BOM表", "商品代码：P1", "部件代码", "A1", "4", "1.25", "5", "页码 1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(BomTest, BillPickerPagesOfTenAndHandsBackTheTickedComponents)
{
    // The codes are padded to two digits, A01 to A10. Component i costs i to buy and 10 x i to
    // sell, so a price identifies its row and its column.
    for (int i = 1; i <= 10; ++i)
        component(QStringLiteral("P1"), QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0')), 1, i, 10 * i);
    // The same component in another bill, with a price that would give it away if the lookup
    // ignored the product.
    component(QStringLiteral("P2"), QStringLiteral("A02"), 1, 99, 99);
    insert(QStringLiteral("kc_name_all"), {QStringLiteral("code1"), QStringLiteral("store"), QStringLiteral("num")},
           {QStringLiteral("A01"), QStringLiteral("一号仓"), 6});
    modals.then<TbomselForm>([this](TbomselForm& w) {
        // Confirming before a bill is chosen only gives a message. The picker stays usable, and
        // the script goes on with it.
        w.okBitBtnClick();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("没有选择商品")}) << "no bill chosen yet";
        w.showProduct(QStringLiteral("P1"));
        EXPECT_EQ(w.page_alllabel->text(), QStringLiteral("共2页"));
        EXPECT_EQ(w.wzdmGrid->text(0, 5), QStringLiteral("6"));
        // A component without a stock row shows 0, not an empty cell.
        EXPECT_EQ(w.wzdmGrid->text(1, 5), QStringLiteral("0"));
        // Rows count from zero, so ticks on 1 and 3 return A02 and A04.
        w.wzdmGrid->setTicked(1, true);
        w.wzdmGrid->setTicked(3, true);
        w.okBitBtnClick();
    });
    EXPECT_EQ(masterdata::pickBom(QStringLiteral("一号仓")), (QStringList{QStringLiteral("A02"), QStringLiteral("A04")}));
    EXPECT_EQ(masterdata::pickedBomProduct(), QStringLiteral("P1"));

    // The line takes the price of the chosen product's own row.
    QString lines;
    // lines receives the name of the newly made table, which the insert and the queries below use.
    ASSERT_TRUE(grobalsForm->tonewtable(QStringLiteral("in1"), lines));
    insert(lines, {QStringLiteral("code"), QStringLiteral("wz_code")}, {QStringLiteral("N1"), QStringLiteral("A02")});
    // The line holds only its codes at this point. P1's A02 has in_price 2 and show_price 20 and
    // P2's has 99 in both, so a wz_price of 2 can only come from in_price in P1's row.
    ASSERT_TRUE(masterdata::fillBomLine(lines, QStringLiteral("wz_code"), QStringLiteral("P1"), QStringLiteral("A02"),
                                        QStringLiteral("in_price")));
    EXPECT_EQ(column(QStringLiteral("select wz_price from %1").arg(lines)), QStringList{QStringLiteral("2")});
    EXPECT_EQ(column(QStringLiteral("select wz_name from %1").arg(lines)), QStringList{QStringLiteral("件A02")});
}

}  // namespace
