// Stock-in against a purchase order: never more than the order leaves open,
// every line carries the order, the order is marked delivered when full.
#include "in_fixture.h"

#include "documents/save.h"
#include "platform/os/files.h"
#include "purchasing/buy1.h"
#include "purchasing/in_gy.h"
#include "shell/openers.h"

#include <QDate>
#include <QFileDialog>
#include <QPushButton>

namespace purchasing_tests {
namespace {

// Receives goods against a purchase order through the stock-in window and checks what reaches the
// database. SetUp seeds order DD-0001 with 10 of A001 and 2 of A003 plus an earlier receipt of 6
// of A001, so 4 and 2 are still open. receive() opens the window and imports the order's lines; a
// test then changes quantities, saves or prints, and compares the messages, in_name, the stock and
// the order's status. The window is held in g, and tests that need no import open it themselves.
class InGyTest : public InTest {
protected:
    void SetUp() override
    {
        InTest::SetUp();
        const QDate d = QDate::currentDate();
        insert("buy1_name", {"code", "date1", "gfdm", "status"}, {"DD-0001", d, "G01", "进行中"});
        insert("buy1_all", {"code", "wz_code", "wz_num", "wz_price"}, {"DD-0001", "A001", 10, 1});
        insert("buy1_all", {"code", "wz_code", "wz_num", "wz_price"}, {"DD-0001", "A003", 2, 3});
        insert("buy1_name", {"code", "date1", "gfdm", "status"}, {"DD-0002", d, "G01", "已发货"});
        // Received earlier: 6 of A001 on this order, 3 on another.
        insert("in_all", {"code", "wz_code", "wz_num", "buy1_code"}, {"OLD-0001", "A001", 6, "DD-0001"});
        // Belongs to another order, so it must not count against DD-0001: 10 - 6 leaves 4 of A001
        // open, while counting these 3 as well would leave 1.
        insert("in_all", {"code", "wz_code", "wz_num", "buy1_code"}, {"OLD-0002", "A001", 3, "DD-0009"});
    }
    void TearDown() override
    {
        // As a member, g would otherwise live until the fixture object is destroyed, which is
        // after the base TearDown has run.
        g.reset();
        InTest::TearDown();
    }
    // The window with a complete header and the order's lines imported.
    void receive()
    {
        g = openForm(in_gyForm);
        fillHeader(*g);
        // The box is emptied before orderBoxEnter builds the list. Setting the text later is
        // followed by an explicit orderBoxChange, which brings in the lines; A003 arrives with its
        // ordered quantity of 2.
        g->buy1_codeBox->setText(QString());
        g->orderBoxEnter();
        EXPECT_EQ(g->buy1_codeBox->items(), QStringList{"DD-0001"});  // the shipped order is not offered
        g->buy1_codeBox->setText(QStringLiteral("DD-0001"));
        g->orderBoxChange();
    }
    std::unique_ptr<Tin_gyForm> g;
};

// The side buttons of the stock-in window: 进仓付款 and 进货单价查询 open
// their windows, the price history under its own right.
TEST_F(InGyTest, ThePaymentAndPriceHistoryButtonsOpenTheirWindows)
{
    const QStringList keys{"in_fk", "gfdm_price"};
    QStringList shown;
    // Set up before the clicks, so that each opened window adds its key to shown. Comparing shown
    // with keys then checks both which windows opened and their order.
    openAsNamedDialogs(keys, shown);
    g = openForm(in_gyForm);
    EXPECT_EQ(g->in_fkBitBtn->text(), "进仓付款");
    EXPECT_EQ(g->gfdm_priceBitBtn->text(), "进货单价查询");
    g->in_fkBitBtn->click();
    g->gfdm_priceBitBtn->click();
    EXPECT_EQ(shown, keys);
    // Takes both keys out again, so that nothing registered under them is left for later tests.
    for (const QString& key : keys)
        openers::unregisterWindow(key);
}

TEST_F(InGyTest, ReceivingMoreThanTheOrderLeavesOpenIsRefused)
{
    receive();
    EXPECT_EQ(articleLines(*g), (QStringList{"A001", "A003"}));
    // One more than the 4 still open. A003 keeps its imported quantity, which the order allows, so
    // a single message is expected.
    setLine(*g, "A001", "wz_num", 5);
    g->okBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"商品代码=A001已进货数超过订单数，可进仓数是4,不能存盘"});
    EXPECT_EQ(count("select count(*) from in_name"), 0);
    // The stock is 0 in spite of the 6 received earlier, because SetUp writes those rows straight
    // into in_all without going through a save.
    EXPECT_DOUBLE_EQ(stock("A001"), 0);
}

// Lines of one article together receive no more than the order leaves open
// (4 of A001), by 存盘 or by the prints storing the document; each line that
// takes the article's lines past it names what is open.
TEST_F(InGyTest, TheLinesOfOneArticleTogetherReceiveNoMoreThanTheOrderLeavesOpen)
{
    struct Case {
        const char* what;
        QList<double> lines;  // quantities of A001, in grid order
        // A pointer to the handler lets one table drive both saving and the two prints.
        void (Tin_gyForm::*button)();
        QStringList expected;
    };
    const QString over = QStringLiteral("商品代码=A001已进货数超过订单数，可进仓数是%1,不能存盘");
    // The check adds up the article's lines in grid order and reports each line at which the sum
    // is above 4. {3, 3} gives 3 then 6, one message; {1, 2, 2} gives 1, 3, 5, so only the third
    // line reports; {5, 5} gives 5 then 10, so both do.
    const std::vector<Case> cases = {
        {"two lines making the rest, 存盘", {2, 2}, &Tin_gyForm::okBitBtnClick, {}},
        {"two lines over the rest, 存盘", {3, 3}, &Tin_gyForm::okBitBtnClick, {over.arg(4)}},
        {"two lines over the rest, 打印", {3, 3}, &Tin_gyForm::printBitBtnClick, {over.arg(4)}},
        {"two lines over the rest, 打印(22X14)", {3, 3}, &Tin_gyForm::print_22X14BitBtnClick, {over.arg(4)}},
        {"the third line over the rest", {1, 2, 2}, &Tin_gyForm::okBitBtnClick, {over.arg(4)}},
        {"each line over on its own", {5, 5}, &Tin_gyForm::okBitBtnClick, {over.arg(4), over.arg(4)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Keeps the OLD receipts, so that exactly 4 of A001 are open again for each case.
        conn().exec("delete from in_all where code not like 'OLD%'");
        conn().exec("delete from in_name");
        // The first case fills the order and changes its status, while receive() expects DD-0001
        // to be offered.
        conn().exec("update buy1_name set status='进行中' where code='DD-0001'");
        conn().exec("delete from kc_name_all");
        // Closes the previous window first. Assignment alone would build the new window while the
        // old one still exists.
        g.reset();
        receive();
        setLine(*g, "A001", "wz_num", c.lines.first());
        // Further lines of A001 go straight into the work table, past the grid. The imported line
        // already holds the first quantity.
        for (qsizetype i = 1; i < c.lines.size(); ++i)
            insert(g->workTable(), {"wz_code", "wz_name", "wz_num"}, {"A001", "螺丝", c.lines[i]});
        messages.clear();
        (g.get()->*c.button)();
        QStringList shown = messages.texts();
        // Keeps only the messages about articles, so that anything else a print or save reports
        // does not disturb the comparison.
        shown.removeIf([](const QString& t) { return !t.startsWith(QStringLiteral("商品代码")); });
        EXPECT_EQ(shown, c.expected);
        EXPECT_EQ(count("select count(*) from in_name"), c.expected.isEmpty() ? 1 : 0);
        EXPECT_DOUBLE_EQ(stock("A001"), c.expected.isEmpty() ? 4 : 0);
    }
}

// Every case also breaks the order's limit, with 5 of A001 against 4 open. The limit message may
// therefore appear only in the case where the other checks pass.
TEST_F(InGyTest, ChecksShowTheirMessagesInOrderAndTheOrderIsTestedOnlyWhenAllPassed)
{
    struct Case {
        const char* what;
        std::function<void(Tin_gyForm&)> arrange;
        QStringList expected;
    };
    // 41 Chinese characters count as two each, 82 in all, just over the limit of 80.
    const QString longRemark(41, QChar(0x8bf4));
    // The buyer and remark messages appear together, so the remark is checked even after the buyer
    // check has failed. "00A1" fails twice: its length of 4 is not more than 4, and its last four
    // characters are not all digits.
    const std::vector<Case> cases = {
        {"no buyer and a long remark: the remark whatever the chain gave",
         [&](Tin_gyForm& f) {
             f.name1Box->setText(QString());
             f.ExplainEdit->setText(longRemark);
         },
         {"采购人空，不能存盘", "说明超过80个字符，不能存盘"}},
        {"a bad number: the order is not tested", [](Tin_gyForm& f) { f.CodeEdit->setText("00A1"); },
         {"进仓单号长度必须大于4位", "进仓单号最后4位必须为数字"}},
        {"all else passed", [](Tin_gyForm&) {}, {"商品代码=A001已进货数超过订单数，可进仓数是4,不能存盘"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.reset();
        receive();
        setLine(*g, "A001", "wz_num", 5);  // more than the order leaves open
        c.arrange(*g);
        messages.clear();
        g->okBitBtn->click();
        EXPECT_EQ(messages.texts(), c.expected);
        EXPECT_EQ(count("select count(*) from in_name"), 0);
    }
}

TEST_F(InGyTest, AFullReceiptStoresTheOrderOnEveryLineAndMarksItDelivered)
{
    receive();
    setLine(*g, "A001", "wz_num", 4);
    // Read before saving, because a successful save puts the next number into the box.
    const QString number = g->CodeEdit->text();
    g->okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(column("select buy1_code from in_name"), QStringList{"DD-0001"});
    EXPECT_EQ(column("select buy1_code from in_all where code='" + number + "' order by _rid"),
              (QStringList{"DD-0001", "DD-0001"}));
    EXPECT_DOUBLE_EQ(stock("A001"), 4);
    EXPECT_DOUBLE_EQ(stock("A003"), 2);
    // Both articles are now complete: 6 + 4 makes the 10 of A001, and the imported 2 of A003 equal
    // the ordered 2.
    EXPECT_EQ(column("select status from buy1_name where code='DD-0001'"), QStringList{"已交货"});
    // Ready for the next receipt: header kept, lines gone, the next number.
    EXPECT_EQ(g->CodeEdit->text(), number.left(number.size() - 4) + "0002");
    EXPECT_EQ(g->gfmcEdit->text(), QStringLiteral("华达公司"));
    EXPECT_TRUE(articleLines(*g).isEmpty());
    EXPECT_TRUE(g->okBitBtn->isEnabled());
}

TEST_F(InGyTest, LinesOffTheOrderAreRefusedWithoutAMessage)
{
    g = openForm(in_gyForm);
    fillHeader(*g);
    insert(g->workTable(), {"wz_code", "wz_name", "wz_num"}, {"A002", "螺母", 1});
    // A002 is not on DD-0001, so the save must fail both without an order and with it. Only the
    // text is set and orderBoxChange is not called, since an import would replace the line under
    // test.
    for (const QString& order : {QString(), QStringLiteral("DD-0001")}) {
        SCOPED_TRACE(order.toStdString());
        g->buy1_codeBox->setText(order);
        messages.clear();
        g->okBitBtn->click();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        EXPECT_EQ(count("select count(*) from in_name"), 0);
    }
    // A partial receipt stores and leaves the order open.
    insert(g->workTable(), {"wz_code", "wz_name", "wz_num"}, {"A003", "垫片", 1});
    g->okBitBtn->click();
    EXPECT_EQ(count("select count(*) from in_name"), 1);
    // 1 of the 2 ordered A003 has arrived and 4 of A001 are still missing, so the status must not
    // change.
    EXPECT_EQ(column("select status from buy1_name where code='DD-0001'"), QStringList{"进行中"});
}

TEST_F(InGyTest, AnOrderEnteredInTheOrderWindowIsReceived)
{
    auto b = openForm(buy1Form);
    b->appendBitBtnClick();  // today's first order is on screen
    fillHeader(*b);
    b->statusBox->setText(QStringLiteral("进行中"));
    pick({"A002"});
    b->DBGrid1DblClick();
    setLine(*b, "A002", "wz_num", 3);
    // Kept in a local variable because the order window is destroyed before the stock-in window
    // needs the number.
    const QString order = b->CodeEdit->text();
    b->okBitBtn->click();
    b.reset();
    g = openForm(in_gyForm);
    fillHeader(*g);
    g->buy1_codeBox->setText(order);
    g->orderBoxChange();
    EXPECT_EQ(articleLines(*g), QStringList{"A002"});
    // The imported quantity is left as it came, so the whole order of 3 is received at once and
    // becomes delivered.
    g->okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_DOUBLE_EQ(stock("A002"), 3);
    EXPECT_EQ(column("select status from buy1_name where code='" + order + "'"), QStringList{"已交货"});
}

TEST_F(InGyTest, AFileImportAsksNothingAndEndsWithItsOwnMessage)
{
    const QString file = path(QStringLiteral("lines.csv"));
    os::writeLines(file, {QStringLiteral("商品代码,商品名称,商品规格,计量单位,单价,数量,金额,税率(％),税额,小计,备注"),
                          QStringLiteral("A001,x,x,x,1,4,4,0,0,4,甲")});
    g = openForm(in_gyForm);
    messages.clear();
    // Queued before the click, since the file dialog opens and closes inside in_dataBitBtnClick.
    modals.then<QFileDialog>([file](QFileDialog& d) {
        d.selectFile(file);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own accept() still runs.
        static_cast<QDialog&>(d).accept();
    });
    g->in_dataBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{"数据导入完毕"});
    // Leaves out rows whose code is null or empty, so a blank line in the work table does not
    // count.
    EXPECT_EQ(column(QStringLiteral("select wz_code from %1 where coalesce(wz_code,'')<>''").arg(g->workTable())),
              QStringList{"A001"});
}

}  // namespace
}  // namespace purchasing_tests
