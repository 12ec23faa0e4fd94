// The cash sale: its numbers, the receipt row saved with it, and the stock
// check of the save that a print makes.
#include "sales_fixture.h"

#include "sales/show_xk.h"

namespace sales_tests {
namespace {

// w() casts the open window without a check, so a test must call open<Tshow_xkForm>() before its
// first use.
class ShowXkTest : public SalesTest {
protected:
    Tshow_xkForm& w() { return static_cast<Tshow_xkForm&>(*window); }
};

// The number is xk, the department's own prefix, the picked date as yyMMdd and a four-digit count.
// With 2024-03-05, 销售部 gives xkAB- + 240305 + 0001, while 门市部 adds no prefix and no dash.
TEST_F(ShowXkTest, ProposesNumbersOfItsOwnPattern)
{
    open<Tshow_xkForm>();
    w().DateTimePicker1->setDate(QDate(2024, 3, 5));
    const std::pair<const char*, const char*> cases[] = {
        {"销售部", "xkAB-2403050001"}, {"门市部", "xk2403050001"}, {"", ""}};
    for (const auto& [department, number] : cases) {
        SCOPED_TRACE(department);
        messages.clear();
        // Leftover text shows that the handler replaces the number, and empties it when the
        // department is refused.
        w().CodeEdit->setText("old");
        w().departmentBox->setText(QString::fromUtf8(department));
        w().departmentBoxChange();
        EXPECT_EQ(w().CodeEdit->text(), QString::fromUtf8(number));
        EXPECT_EQ(messages.texts(), *department ? QStringList() : QStringList{"部门不能为空"});
    }
}

TEST_F(ShowXkTest, SavesTheSaleWithOneReceiptRowForTheWholeTotal)
{
    // The receiving department and the input date are set apart from the sale's department and
    // today, so the receipt's columns show which box each one comes from.
    open<Tshow_xkForm>();
    fillHeader();
    w().sk_departmentBox->setText("门市部");
    w().sfkBox->setText("现金");
    w().inputDateTimePicker->setDate(QDate::currentDate().addDays(1));
    // A2 has quantity 0 and is not stored, which leaves two rows in show_all.
    addLines({{"A1", 3}, {"A3", 2}, {"A2", 0}});
    // Picked lines carry no tax rate; the cashier types it.
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where coalesce(tax_rate,0)<>0").arg(w().workTable())), 0);
    setLine("A1", "tax_rate", 17);
    setLine("A3", "tax_rate", 17);
    // Read before the click, because a successful save puts the next number into the box.
    const QString number = w().CodeEdit->text();
    EXPECT_EQ(number, QStringLiteral("xkAB-") + today + QStringLiteral("0001"));
    w().okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(column("select type1 from show_name"), QStringList{"现款"});
    EXPECT_EQ(column("select distinct type1 from show_all"), QStringList{"现款"});
    EXPECT_EQ(count("select count(*) from show_all"), 2);
    // A1 gives 3 x 2.5 at 90% = 6.75 and A3 gives 2 x 12.5 = 25. With 17% tax, 31.75 becomes
    // 37.1475, stored as 37.15.
    EXPECT_EQ(column("select all_money from show_sk"), QStringList{"37.15"});
    EXPECT_EQ(column("select sk_money from show_sk"), QStringList{"37.15"});
    EXPECT_EQ(column("select show_code from show_sk"), QStringList{number});
    // The sale's department, not the receiving one chosen above.
    EXPECT_EQ(column("select department from show_sk"), QStringList{"销售部"});
    EXPECT_EQ(column("select sk_lx from show_sk"), QStringList{"现金"});
    EXPECT_EQ(column("select xfdm from show_sk"), QStringList{"C01"});
    EXPECT_EQ(column("select input_date from show_sk"),
              QStringList{QDate::currentDate().addDays(1).toString("yyyy-MM-dd")});
    EXPECT_DOUBLE_EQ(stock("A1"), -3);  // 存盘 never checks the stock
    EXPECT_EQ(w().CodeEdit->text(), QStringLiteral("xkAB-") + today + QStringLiteral("0002"));
}

// Checks a to g stop at the first failure; the remark, the number's length
// and digits and the lines' names are tested whatever the chain gave.
TEST_F(ShowXkTest, ChecksInTheirOrder)
{
    // Each case spoils one valid document through arrange; expected lists all the messages in the
    // order they appear.
    const struct {
        const char* what;
        std::function<void(Tshow_xkForm&, db::Connection&)> arrange;
        QStringList expected;
    } cases[] = {
        {"no number", [](Tshow_xkForm& w, db::Connection&) { w.CodeEdit->clear(); },
         {"现款销售单号不能为空", "销售单号长度必须大于4位", "销售单号最后4位必须为数字"}},
        {"a stored number of any kind and a long remark",
         [](Tshow_xkForm& w, db::Connection& c) {
             // Stored with the type of an ordinary sale: a number is taken whichever kind of
             // document holds it.
             c.exec("insert into show_name(code, type1) values('xk2403059999', '销售')");
             w.CodeEdit->setText("xk2403059999");
             // Each of these characters counts as two, so 61 make 122 and pass the limit of 120.
             w.ExplainEdit->setText(QString(61, QChar(0x8BF4)));
         },
         {"此现款销售单号已经存在，不能存盘", "说明超过120个字符，不能存盘"}},
        {"no customer and no receiving department", [](Tshow_xkForm& w, db::Connection&) {
             // Both are missing but only the customer is reported, since its test comes first and
             // ends the chain.
             w.xfmcEdit->clear();
             w.sk_departmentBox->setText(QString());
         },
         {"客户不能为空"}},
        {"no receiving department", [](Tshow_xkForm& w, db::Connection&) { w.sk_departmentBox->setText(QString()); },
         {"收款部门不能为空"}},
        {"a number ending in a letter and a nameless line",
         [](Tshow_xkForm& w, db::Connection& c) {
             w.CodeEdit->setText("xk240305000A");
             c.exec(QStringLiteral("update %1 set wz_name=''").arg(w.workTable()));
         },
         {"销售单号最后4位必须为数字", "商品名称不能为空"}},
    };
    open<Tshow_xkForm>();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        w().appendBitBtnClick();
        fillHeader();
        addLines({{"A1", 1}});
        // Keeps the long remark of one case from adding its message to a later one.
        w().ExplainEdit->clear();
        messages.clear();
        // Runs after the document is complete and the messages are emptied, so only the save's own
        // complaints are compared.
        k.arrange(w(), conn());
        w().okBitBtn->click();
        EXPECT_EQ(messages.texts(), k.expected);
    }
    EXPECT_EQ(count("select count(*) from show_all"), 0);
}

TEST_F(ShowXkTest, TheNextNumberFollowsTheHighestOfAnyKindInTextOrder)
{
    const QString day = QDate::currentDate().toString("yyyy-MM-dd");
    const QString stored = QStringLiteral("YB-") + today + QStringLiteral("0007");
    conn().exec("insert into show_name(code, date1, department, type1) values(?, ?, '业务部', '销售')", {stored, day});
    open<Tshow_xkForm>();
    fillHeader(QStringLiteral("业务部"));
    w().name1Box->setText("张三");
    addLines({{"A1", 1}});
    // The department's proposal ignores the stored YB- number and starts its own pattern at 0001.
    EXPECT_EQ(w().CodeEdit->text(), QStringLiteral("xkYB-") + today + QStringLiteral("0001"));
    w().okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    // After the save the next number comes from the highest stored one. YB-…0007 ranks above
    // xkYB-…0001 when case is ignored, as y follows x, so the proposal becomes YB-…0008 and loses
    // the xk.
    EXPECT_EQ(w().CodeEdit->text(), QStringLiteral("YB-") + today + QStringLiteral("0008"));
}

TEST_F(ShowXkTest, APrintSavesOnceAfterTheStockCheckAndPrintsEvenWhenRefused)
{
    open<Tshow_xkForm>();
    fillHeader();
    addLines({{"A1", 2}});
    // 打印(22X14) is listed but does nothing: no save, no stock check, no print.
    modals.chooseMenuItem("打印(22X14)");
    w().printBitBtnClick();
    EXPECT_EQ(modals.menus().first(), (QStringList{"打印(A4)", "打印(22X14)", "打印(22X9)", "打印(22X15)",
                                                   "打印(英文)", "打印(含税)", "打印(22X14_1)"}));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(modals.opened().empty());
    // The menu choice and the preview's handler must be queued before the click, because both
    // dialogs run inside it.
    auto print = [this] {
        modals.chooseMenuItem("打印(A4)");
        modals.then([this](QDialog&) { EXPECT_NE(w().printing(), nullptr); });
        w().printBitBtnClick();
    };
    print();
    // No stock has been set for A1 yet, so a quantity of 2 is refused.
    EXPECT_EQ(messages.texts(), QStringList{"代码A1数量超出库存,不能存盘"});
    EXPECT_EQ(count("select count(*) from show_name"), 0);
    EXPECT_EQ(modals.opened().size(), 1u);  // printed all the same
    // The preview closed and the window opened again: the same sale anew.
    setStock("A1", 5);
    // The reopened window no longer holds the refused sale, so header and lines are entered again.
    fillHeader();
    addLines({{"A1", 2}});
    messages.clear();
    print();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(count("select count(*) from show_name"), 1);
    EXPECT_EQ(count("select count(*) from show_sk"), 1);
    // 5 in stock less the 2 sold, taken once.
    EXPECT_DOUBLE_EQ(stock("A1"), 3);
    // Deleting it takes its receipt row too and gives its stock back: no
    // stock movement outlives its document.
    w().CodeEdit->setText(QStringLiteral("xkAB-") + today + QStringLiteral("0001"));
    // The answer to the delete's question has to be ready before the click.
    messages.answer(true);
    w().deleteBitBtn1Click();
    EXPECT_EQ(count("select count(*) from show_name"), 0);
    EXPECT_EQ(count("select count(*) from show_sk"), 0);
    EXPECT_DOUBLE_EQ(stock("A1"), 5);
}

}  // namespace
}  // namespace sales_tests
