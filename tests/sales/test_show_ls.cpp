// The retail counter: its numbers, scans, change, the save with its receipt
// row and stock, and the till receipt and day summary read back from the
// print job.
#include "sales_fixture.h"

#include "documents/save.h"
#include "platform/report/textjob.h"
#include "sales/saleskinds.h"
#include "sales/show_ls.h"
#include "sales/show_lsprint.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <functional>

namespace sales_tests {
namespace {

// Tests call open() first, because header(), scan() and lines() work through the form it creates.
// They press the form's handlers directly or send it events, then read the result from its boxes,
// its work table and the database.
class ShowLsTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        // The lower-case md set here comes back as the MD- prefix in the sale numbers the tests
        // expect.
        conn().exec("update department set short='md' where department='销售部'");
        // Stands in for the printer: the job's lines are kept, and the value returned tells the
        // form whether printing worked.
        report::setTextJobHook([this](const QStringList& lines) {
            jobs << lines;
            return printerWorks;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to be withdrawn before the fixture is
        // destroyed; a later print job would otherwise call into a dead object.
        report::setTextJobHook({});
        SalesTest::TearDown();
    }
    // Calling it again replaces the form. The new one is built before the old one is destroyed,
    // and references taken from an earlier open() are then no longer valid.
    Tshow_lsForm& open()
    {
        till = std::make_unique<Tshow_lsForm>();
        till->show();
        return *till;
    }
    // Fills what a sale needs before an article can be scanned; without the department a scan only
    // answers 销售部门不能为空. The register number is left as the form set it.
    void header()
    {
        till->departmentBox->setText("销售部");
        till->departmentBoxChange();
        till->storeBox->setText("一号仓");
        till->xfmcEdit->setText("华联超市");
        till->sfk_lxBox->setText("零售");
        till->sfkBox->setText("现金");
        till->sfk_sourceBox->setText("前台");
    }
    // The whole code is in the box before the handler runs, so the half-typed states a scanner
    // passes through do not occur here; AScanSellsTheArticleScanned types them instead.
    void scan(const QString& code)
    {
        till->txm_codeEdit->setText(code);
        till->txm_codeEditChange();
    }
    // Returns one column of the current sale. The filter drops the starting row, which has no
    // article, and the order by _rid lets the results of two calls be matched by index. The
    // argument is pasted into the SQL, so it must be a column or expression.
    QStringList lines(const QString& what)
    {
        return column(QStringLiteral("select %1 from %2 where coalesce(wz_code,'')<>'' order by _rid").arg(what, till->workTable()));
    }

    // The form lives until the next open() or until the fixture itself is destroyed, which comes
    // after TearDown.
    std::unique_ptr<Tshow_lsForm> till;
    // One entry for each print attempt. A failed one is counted too, since the hook appends before
    // it returns printerWorks.
    QList<QStringList> jobs;
    bool printerWorks = true;
};

TEST_F(ShowLsTest, NumbersFollowDepartmentRegisterAndDate)
{
    open();
    header();
    till->DateTimePicker1->setDate(QDate(2024, 3, 5));
    // The number is prefix, register, date as yyMMdd and a three-digit counter: register 12 on 5
    // March 2024 gives MD-ls, 12, 240305, 001. The last two inputs are refused and keep the number
    // of register 12, so the order of the cases matters.
    const std::pair<const char*, const char*> cases[] = {{"2", "MD-ls2240305001"}, {"12", "MD-ls12240305001"},
                                                         {"1234", "MD-ls12240305001"}, {"", "MD-ls12240305001"}};
    for (const auto& [typed, number] : cases) {
        SCOPED_TRACE(typed);
        messages.clear();
        till->tableEdit->setText(typed);
        till->tableEditChange();
        EXPECT_EQ(till->codeEdit->text(), number);
    }
    // Messages are cleared in each round, so only the answer to the last case, the empty register,
    // is left here. The answer to 1234 is therefore provoked again below.
    EXPECT_EQ(messages.texts(), QStringList{"请输入数字"});
    till->tableEdit->setText("1234");
    messages.clear();
    till->tableEditChange();
    EXPECT_EQ(messages.texts(), QStringList{"收款台编号必须为数字，不得超过3位"});
}

TEST_F(ShowLsTest, ScansAddALineOrOneToItsQuantityAndTheChangeFollows)
{
    open();
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(till->workTable())), 1);  // the starting row
    // Scanned before header() on purpose: with no department the article is refused and the work
    // table gains no line.
    scan("690001");
    EXPECT_EQ(messages.texts(), QStringList{"销售部门不能为空"});
    EXPECT_TRUE(lines("wz_code").isEmpty());
    messages.clear();
    header();
    for (int i = 0; i < 3; ++i)
        scan("690001");
    scan("A3");
    // An unknown code adds no line and raises no message.
    scan("nothing");
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // further macro arguments.
    EXPECT_EQ(lines("wz_code"), (QStringList{"A1", "A3"}));
    EXPECT_EQ(lines("wz_num"), (QStringList{"3", "1"}));
    // A1 costs 2.5 at a rate of 90, so three of them make 3 x 2.5 x 0.9 = 6.75. With 12.5 for A3
    // the total is 19.25, and 100 received leaves 80.75 in change.
    EXPECT_EQ(lines("wz_money"), (QStringList{"6.75", "12.5"}));
    EXPECT_EQ(till->all_moneyEdit->text(), "19.25");
    till->sk_moneyEdit->setText("100");
    EXPECT_EQ(till->rest_moneyEdit->text(), "80.75");
    EXPECT_EQ(till->changeLabel->text(), "找零:80.75元");
}

TEST_F(ShowLsTest, KeysMoveTheCashierAlongTheCounter)
{
    open();
    header();
    // Asks the form for its focus widget instead of the application, so the moves can be checked
    // without the window being active. sendEvent delivers at once, so the focus has already moved
    // when it is read.
    auto key = [this](QWidget* w, int k, QEvent::Type type = QEvent::KeyPress) {
        w->setFocus();
        QKeyEvent e(type, k, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
        return till->focusWidget();
    };
    Tshow_lsForm& t = *till;
    struct Case {
        QWidget* from;
        int key;
        QWidget* to;
    };
    // Nothing has been scanned yet, so these moves run over the starting row alone, and the check
    // after the loop requires that they raise no message. Return in sk_moneyEdit is kept out of
    // the table because it also shows the panel.
    const Case cases[] = {
        {t.cardEdit, Qt::Key_Return, t.txm_codeEdit},     {t.cardEdit, Qt::Key_Down, t.txm_codeEdit},
        {t.txm_codeEdit, Qt::Key_Return, t.wz_numEdit},   {t.txm_codeEdit, Qt::Key_Up, t.cardEdit},
        {t.wz_numEdit, Qt::Key_Down, t.wz_priceEdit},     {t.wz_numEdit, Qt::Key_Up, t.txm_codeEdit},
        {t.wz_priceEdit, Qt::Key_Return, t.show_rateEdit}, {t.wz_priceEdit, Qt::Key_Up, t.wz_numEdit},
        {t.show_rateEdit, Qt::Key_Enter, t.sk_moneyEdit}, {t.show_rateEdit, Qt::Key_Up, t.wz_priceEdit},
        {t.sk_moneyEdit, Qt::Key_Up, t.show_rateEdit},    {t.okBitBtn, Qt::Key_Up, t.sk_moneyEdit},
        {t.print1BitBtn, Qt::Key_Down, t.txm_codeEdit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from->objectName().toStdString() + " " + std::to_string(c.key));
        EXPECT_EQ(key(c.from, c.key), c.to);
    }
    EXPECT_FALSE(t.skPanel->isVisible());
    EXPECT_EQ(key(t.sk_moneyEdit, Qt::Key_Return), t.printBitBtn);
    EXPECT_TRUE(t.skPanel->isVisible());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();

    // The quantity takes one keystroke and hands back to the scan box: it
    // arrives with its whole text selected, so the keystroke replaces it.
    scan("690001");
    // Removes any selection left by the scan, so the selected text found next can only come from
    // the key's move into the box.
    t.wz_numEdit->deselect();
    EXPECT_EQ(key(t.txm_codeEdit, Qt::Key_Return), t.wz_numEdit);
    EXPECT_EQ(t.wz_numEdit->selectedText(), "1");
    // From here on keystrokes are typed and the application's focus widget is read, and that is
    // null unless one of its windows is active.
    testing_support::activate(t);
    // Only 4 is accepted. 0 and x leave the line at 4, yet the focus goes back to the scan box all
    // the same. The amount stays 4 x 2.5 x 0.9 = 9.
    for (const char* typed : {"4", "0", "x"}) {
        SCOPED_TRACE(typed);
        t.wz_numEdit->setFocus();
        t.wz_numEdit->selectAll();
        testing_support::type(typed);
        EXPECT_EQ(QApplication::focusWidget(), t.txm_codeEdit);
        EXPECT_EQ(lines("wz_num"), QStringList{"4"});
    }
    EXPECT_EQ(lines("wz_money"), QStringList{"9"});
    // The list was empty before the scan and is not cleared between keystrokes, so the two refused
    // ones gave a single message together.
    EXPECT_EQ(messages.texts(), QStringList{"请输入数字"});
}

// The line boxes show the line that is current, after a removal, a move or
// a cell typed in the grid; a key whose release reaches 数量 or 折扣 from
// another control recomputes nothing, so no line changes that was not
// typed into. The sale stores each line as the cashier left it.
TEST_F(ShowLsTest, ALineChangesOnlyWhenItIsTypedInto)
{
    using testing_support::press;
    using testing_support::stroke;
    const struct {
        const char* what;
        std::function<void(Tshow_lsForm&)> act;
        QStringList boxes;   // 数量|单价|折扣 after it
        QStringList stored;  // code x quantity x price = amount
    } cases[] = {
        {"Esc, then Enter in the scan box",
         [this](Tshow_lsForm& t) {
             // A3 is scanned twice so that its quantity, 2, differs from A1's 1. If the box still
             // held the removed line's quantity, the release of Enter could write it into A1.
             scan("A1");
             scan("A3");
             scan("A3");
             t.txm_codeEdit->setFocus();
             stroke(Qt::Key_Escape);
             stroke(Qt::Key_Return);
         },
         {"1", "2.5", "90"},
         {"A1 x 1 x 2.5 = 2.25"}},
        {"删除商品, then Enter in the scan box",
         [this](Tshow_lsForm& t) {
             scan("A1");
             scan("A3");
             t.deleteBitBtn->click();
             t.txm_codeEdit->setFocus();
             stroke(Qt::Key_Return);
         },
         {"1", "2.5", "90"},
         {"A1 x 1 x 2.5 = 2.25"}},
        {"a line typed in the grid, then Shift+Tab back through the boxes",
         [this](Tshow_lsForm& t) {
             scan("A1");
             scan("A2");
             t.DBGrid1->setFocus();
             // The last scan leaves A2 current; Up makes A1 the line that is edited. It then
             // stands at 3 x 4.5 x 0.9 = 12.15.
             press(Qt::Key_Up);
             for (const auto& [field, typed] : {std::pair{"Wz_num", "3"}, std::pair{"wz_price", "4.5"}}) {
                 t.DBGrid1->setCurrentField(field);
                 testing_support::type(typed);
                 press(Qt::Key_Return);
             }
             // Starting behind the boxes, each Shift+Tab is pressed in one control and released in
             // the one before it. These releases must leave the values typed in the grid alone.
             t.moneyEdit->setFocus();
             for (int i = 0; i < 3; ++i)
                 stroke(Qt::Key_Backtab, Qt::ShiftModifier);
         },
         {"3", "4.5", "90"},
         {"A1 x 3 x 4.5 = 12.15", "A2 x 1 x 0.125 = 0.12"}},
        {"a price typed but not entered, then Up to 数量",
         [this](Tshow_lsForm& t) {
             // Leaving the price box with Up does not enter what was typed: the box still shows 9
             // while the line, and so the stored sale, keeps 2.5.
             scan("A1");
             t.wz_priceEdit->setFocus();
             t.wz_priceEdit->selectAll();
             testing_support::type("9");
             stroke(Qt::Key_Up);
         },
         {"1", "9", "90"},
         {"A1 x 1 x 2.5 = 2.25"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before open(), because a form opened over a stored retail sale of the day
        // shows that sale instead of a new one. It also keeps the previous case's lines and stock
        // out of this one.
        conn().exec("delete from show_name");
        conn().exec("delete from show_all");
        conn().exec("delete from kc_name_all");
        setStock("A1", 10);
        setStock("A2", 10);
        open();
        testing_support::activate(*till);
        header();
        c.act(*till);
        EXPECT_EQ((QStringList{till->wz_numEdit->text(), till->wz_priceEdit->text(), till->show_rateEdit->text()}),
                  c.boxes);
        // Read before the save, so the query does not depend on what the box shows afterwards;
        // printing, for one, moves it on to the next number.
        const QString number = till->codeEdit->text();
        messages.clear();
        till->okBitBtnClick();
        EXPECT_EQ(messages.texts(), QStringList());
        QStringList stored;
        db::Query q("select wz_code, wz_num, wz_price, wz_money from show_all where code=? order by _rid", {number},
                    &conn());
        q.open();
        for (; !q.eof(); q.next())
            stored << q.field(0).asString() + " x " + q.field(1).asString() + " x " + q.field(2).asString() + " = " +
                          q.field(3).asString();
        EXPECT_EQ(stored, c.stored);
        // The third word of the first stored line is its quantity: "A1 x 3 x 4.5 = 12.15" gives 3,
        // so 7 must remain of 10. This relies on A1 being the first line in each case.
        EXPECT_DOUBLE_EQ(stock("A1"), 10 - c.stored.value(0).section(' ', 2, 2).toDouble());
    }
}

// A scanner types a code one character at a time: a text that is also the
// beginning of a longer code or barcode waits for the next character or
// Enter; a whole code or barcode that begins no other sells at its last
// character.
TEST_F(ShowLsTest, AScanSellsTheArticleScanned)
{
    const QStringList article{"code", "name", "shape", "ck_show", "rate_show", "txm_code"};
    // The three articles overlap deliberately: the code 69 begins the code 6901 and A1's barcode
    // 690001, and 6901 in turn begins the barcode of B9. An empty last column means no barcode.
    insert("wzdm", article, {"6901", "矿泉水", "瓶", 1.5, 100, ""});
    insert("wzdm", article, {"B9", "面包", "袋", 3, 100, "6901000000011"});
    insert("wzdm", article, {"69", "口香糖", "条", 1, 100, ""});
    const struct {
        const char* typed;
        bool enter;
        QStringList sold;  // code x quantity
    } cases[] = {
        {"6901000000011", false, {"B9 x 1"}},
        {"6901", true, {"6901 x 1"}},
        {"690001", false, {"A1 x 1"}},  // A1's barcode, through the code 69
        {"69", true, {"69 x 1"}},
        {"A3", false, {"A3 x 1"}},
        {"6901", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.enter ? " and Enter" : ""));
        open();
        testing_support::activate(*till);
        header();
        till->txm_codeEdit->setFocus();
        testing_support::type(c.typed);
        if (c.enter)
            testing_support::stroke(Qt::Key_Return);
        QStringList sold;
        const QStringList codes = lines("wz_code"), quantities = lines("wz_num");
        for (int i = 0; i < codes.size(); ++i)
            sold << codes[i] + " x " + quantities.value(i);
        EXPECT_EQ(sold, c.sold);
        // A sale empties the box for the next scan; a text still waiting, such as 6901 without
        // Enter, stays in it.
        EXPECT_EQ(till->txm_codeEdit->text(), c.sold.isEmpty() ? QString(c.typed) : QString());
        EXPECT_EQ(messages.texts(), QStringList());
    }
}

// An empty number skips checks 2 to 9, which stop at their first failure;
// the number's length and digits are tested whatever they gave. Neither the
// remark nor the names of the lines are tested.
TEST_F(ShowLsTest, ChecksInTheirOrder)
{
    const struct {
        const char* what;
        // Spoils a sale that is otherwise ready to save. The connection is passed for cases that
        // change the database instead of the form.
        std::function<void(Tshow_lsForm&, db::Connection&)> arrange;
        QStringList expected;
    } cases[] = {
        {"no number and no department", [](Tshow_lsForm& t, db::Connection&) {
             t.codeEdit->clear();
             t.departmentBox->setText(QString());
         },
         {"销售单号不能为空", "销售单号长度必须大于4位", "销售单号最后4位必须为数字"}},
        {"a stored number of any kind and no warehouse",
         [](Tshow_lsForm& t, db::Connection& c) {
             // Stored as 销售, not as a retail sale, to show that a number is refused whatever kind
             // of document uses it. The missing warehouse goes unmentioned because the checks stop
             // at the stored number.
             c.exec("insert into show_name(code, type1) values('MD-ls1240305001', '销售')");
             t.codeEdit->setText("MD-ls1240305001");
             t.storeBox->setText(QString());
         },
         {"此销售单号已经存在，不能存盘"}},
        {"no receipt kind nor register", [](Tshow_lsForm& t, db::Connection&) {
             t.sfk_lxBox->setText(QString());
             t.tableEdit->clear();
         },
         {"收款类型空，不能存盘"}},
        {"no register and a number ending in a letter", [](Tshow_lsForm& t, db::Connection&) {
             t.tableEdit->clear();
             t.codeEdit->setText("MD-ls124030500A");
         },
         {"收款台编号空，不能存盘", "销售单号最后4位必须为数字"}},
        {"a nameless line", [](Tshow_lsForm& t, db::Connection& c) {
             c.exec(QStringLiteral("update %1 set wz_name=''").arg(t.workTable()));
         },
         {}},
    };
    setStock("A1", 10);
    open();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Starts a new sale, so the line of the refused one before it is not carried over.
        // header() and the register then restore the fields an earlier case may have emptied.
        till->appendBitBtnClick();
        header();
        till->tableEdit->setText("1");
        scan("A1");
        messages.clear();
        k.arrange(*till, conn());
        till->okBitBtnClick();
        EXPECT_EQ(messages.texts(), k.expected);
    }
    // Only the last case, the nameless line, is saved; the four refused ones leave no lines
    // behind.
    EXPECT_EQ(count("select count(*) from show_all"), 1);
}

TEST_F(ShowLsTest, PrintingSavesTheSaleThenPrintsItsReceipt)
{
    setStock("A1", 10);
    setStock("A3", 10);
    open();
    header();
    const QString number = till->codeEdit->text();
    scan("A1");
    scan("A1");
    scan("A1");
    till->sk_moneyEdit->setText("10");
    till->printBitBtnClick();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(column("select type1 from show_name"), QStringList{"零售"});
    EXPECT_EQ(column("select table1 from show_name"), QStringList{"1"});
    // What is stored is the amount due, 3 x 2.5 x 0.9 = 6.75, not the 10 handed over.
    EXPECT_EQ(column("select sk_money from show_sk"), QStringList{"6.75"});
    EXPECT_DOUBLE_EQ(stock("A1"), 7);
    // After a printed sale the counter stands ready with the next number: one ending in 001
    // becomes 002.
    EXPECT_EQ(till->codeEdit->text(), number.chopped(1) + "2");
    // Must stop the test if it fails, because first() on an empty list is not allowed.
    ASSERT_EQ(jobs.size(), 1);
    // Refers into jobs, so it must not be read once a later print attempt has appended to the
    // list.
    const QStringList& r = jobs.first();
    EXPECT_EQ(r.value(0), "达成商行小票");
    EXPECT_EQ(r.value(4), QString(19, '='));
    // The name is padded to 13 bytes and the quantity to 7. 可乐 counts as 4 bytes, which leaves 9
    // spaces, and "3" leaves 6.
    EXPECT_EQ(r.value(6), QString("可乐") + QString(9, ' ') + "3" + QString(6, ' ') + "6.75");
    EXPECT_EQ(r.value(7), QString(20, '-'));
    EXPECT_EQ(r.value(8), " 总数量:3   总金额:6.75元");
    EXPECT_EQ(r.value(9), " 实收:10元   找款:3.25元");
    EXPECT_EQ(r.last(), "小票是退货唯一凭证请保留");

    // Over the stock: refused, nothing printed; a failed print keeps a
    // stored sale and says so.
    scan("A3");
    // Setting the box alone does not reach the line; cacu1() carries the quantity into the current
    // line, A3. 11 is one more than the stock of 10.
    till->wz_numEdit->setText("11");
    till->cacu1();
    messages.clear();
    till->printBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{"代码A3数量超出库存,不能存盘"});
    EXPECT_EQ(jobs.size(), 1);
    // The refused sale is still on the counter, so lowering its quantity is enough to save it
    // without a new scan.
    till->wz_numEdit->setText("2");
    till->cacu1();
    printerWorks = false;
    messages.clear();
    till->printBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{"小票打印出错,本单已存盘"});
    EXPECT_EQ(count("select count(*) from show_name"), 2);
}

// A receipt whose save fails: the failure is shown, nothing is stored or
// printed, the sale stays on the counter and the next 存盘 stores it once.
TEST_F(ShowLsTest, AReceiptWhoseSaveFailsKeepsTheSale)
{
    setStock("A1", 10);
    open();
    header();
    const QString number = till->codeEdit->text();
    scan("A1");
    scan("A1");
    till->sk_moneyEdit->setText("10");
    // Makes the save fail partway, at the step named lines. The checks below then require that the
    // sale's head and the stock show no trace of the attempt.
    documents::setSaveProbe([](const QString& step) {
        if (step == QLatin1String("lines"))
            throw db::Error(QStringLiteral("refused"));
    });
    till->printBitBtnClick();
    // The probe is set for the whole program, not for this form. Left in place, it would also make
    // the second save below fail, and those of later tests.
    documents::setSaveProbe({});
    EXPECT_EQ(messages.texts(), QStringList{sales::showLsKind().saveFailed});
    EXPECT_TRUE(jobs.isEmpty());
    EXPECT_EQ(count("select count(*) from show_name"), 0);
    EXPECT_DOUBLE_EQ(stock("A1"), 10);
    EXPECT_EQ(lines("wz_code"), QStringList{"A1"});
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where wz_num=2").arg(till->workTable())), 1);
    EXPECT_EQ(till->codeEdit->text(), number);

    messages.clear();
    till->okBitBtnClick();
    EXPECT_EQ(column("select code from show_name"), QStringList{number}) << messages.texts().join('|').toStdString();
    EXPECT_EQ(count("select count(*) from show_all"), 1);
    EXPECT_EQ(count("select count(*) from show_all where wz_code='A1' and wz_num=2"), 1);
    // 10 less one sale of 2: the failed attempt must not have taken stock as well.
    EXPECT_DOUBLE_EQ(stock("A1"), 8);
}

// The display panel leaves by a click on it and by every button that
// works on the sale or the list.
TEST_F(ShowLsTest, ThePanelLeavesOnAClickAndOnEachButtonThatHidesIt)
{
    open();
    header();
    Tshow_lsForm& t = *till;
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a click on it",
         [&t] {
             QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                               Qt::NoModifier);
             QCoreApplication::sendEvent(t.skPanel, &press);
         }},
        {"删除商品", [&t] { t.deleteBitBtn->click(); }},
        {"存盘", [&t] { t.okBitBtn->click(); }},
        {"打印", [&t] { t.printBitBtn->click(); }},
        {"汇总打印", [&t] { t.print1BitBtn->click(); }},
        {"第一张单", [&t] { t.firstBitBtn->click(); }},
        {"上一张单", [&t] { t.priorSpeedButton->click(); }},
        {"下一张单", [&t] { t.nextBitBtn->click(); }},
        {"最后一张单", [&t] { t.lastBitBtn->click(); }},
    };
    // All cases share one form and an empty sale. What else a button does, or which messages it
    // raises, is not checked here, only that the panel goes.
    for (const auto& [what, action] : cases) {
        SCOPED_TRACE(what);
        t.sk_moneyEdit->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(t.sk_moneyEdit, &enter);
        // Without this check a button that does not hide the panel would pass whenever the panel
        // had failed to appear.
        ASSERT_TRUE(t.skPanel->isVisible());
        action();
        EXPECT_FALSE(t.skPanel->isVisible());
    }
}

// Esc is 删除商品: it removes the current line, and nothing on the
// starting row, which has no article.
TEST_F(ShowLsTest, EscRemovesTheCurrentLine)
{
    open();
    header();
    const QString work = till->workTable();
    auto esc = [this] {
        till->txm_codeEdit->setFocus();
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(till->txm_codeEdit, &e);
    };
    // This is the form's own data set, not the fixture's lines(). It is moved to the starting row
    // so that Esc has a row without an article to act on.
    till->lines->first();
    esc();
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(work)), 1);
    scan("A1");
    scan("A3");
    // The last scan left A3 current, so A3 is the line removed and A1's 2.25 is the remaining
    // total.
    esc();
    EXPECT_EQ(lines("wz_code"), QStringList{"A1"});
    EXPECT_EQ(till->all_moneyEdit->text(), "2.25");
    // Esc must not close the counter, as it would a QDialog by default.
    EXPECT_TRUE(till->isVisible());
}

// Navigation over a day without retail sales: 上一张单 leaves an empty new
// sale without a number; the others only tell.
TEST_F(ShowLsTest, NavigatingAnEmptyDay)
{
    open();
    header();
    const QString first = till->codeEdit->text();
    // 上一张单 comes last because it clears the number and the rows, which the other two cases expect
    // to find untouched.
    const struct {
        const char* button;
        QStringList shown;
        QString number;
        int rows;
    } cases[] = {
        {"下一张单", {"没有零售单"}, first, 1},
        {"最后一张单", {"没有零售单"}, first, 1},
        {"上一张单", {"这是第一张单"}, QString(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        messages.clear();
        // Buttons are looked up by caption, so a changed caption means no click, and the expected
        // message is then missing.
        for (QPushButton* b : till->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(c.button))
                b->click();
        EXPECT_EQ(messages.texts(), c.shown);
        EXPECT_EQ(till->codeEdit->text(), c.number);
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(till->workTable())), c.rows);
        EXPECT_TRUE(till->okBitBtn->isEnabled());
        EXPECT_FALSE(till->DBGrid1->isReadOnly());
    }
}

TEST_F(ShowLsTest, TheDaySummaryTotalsEveryKindByCategory)
{
    // A1 and A2 share a category and are added up: 2 + 1 = 3 pieces and 5 + 1.5 = 6.5. ZZ is given
    // no category here and appears under a blank name with 4 pieces and 2. The totals are 7 and
    // 8.5.
    conn().exec("update wzdm set type='饮料' where code in ('A1','A2')");
    // The summary is printed for the date the form opens with, so the rows must carry today's.
    const QString day = QDate::currentDate().toString("yyyy-MM-dd");
    conn().exec("insert into show_all(code, date1, wz_code, wz_num, wz_money, type1) values('S1', ?, 'A1', 2, 5, '销售')", {day});
    conn().exec("insert into show_all(code, date1, wz_code, wz_num, wz_money, type1) values('S2', ?, 'A2', 1, 1.5, '零售')", {day});
    conn().exec("insert into show_all(code, date1, wz_code, wz_num, wz_money, type1) values('S3', ?, 'ZZ', 4, 2, '现款')", {day});
    open();
    till->print1BitBtnClick();
    ASSERT_EQ(jobs.size(), 1);
    const QStringList& s = jobs.first();
    EXPECT_EQ(s.value(1), "达成商行汇总");
    EXPECT_EQ(s.value(3), "商品类别   数量   金额");
    EXPECT_TRUE(s.contains(QString("饮料") + QString(9, ' ') + "3" + QString(5, ' ') + "6.5"));
    EXPECT_TRUE(s.contains(QString(13, ' ') + "4" + QString(5, ' ') + "2"));
    EXPECT_EQ(s.last(), " 总数量:7  总金额:8.5元");
}

TEST(TillReceiptText, NamesAndQuantitiesArePaddedByBytes)
{
    // The columns are text, width, least number of spaces and spaces expected. A Chinese character
    // counts as two bytes, so 可乐 gets 13 - 4 = 9. The eight-character name takes 16, more than the
    // width: it is not cut and still gets the least, 2.
    const std::tuple<const char*, int, int, int> cases[] = {
        {"可乐", 13, 2, 9}, {"abcdefghijk", 13, 2, 2}, {"十六个字节的名字", 13, 2, 2}, {"3", 7, 1, 6}};
    for (const auto& [text, width, least, spaces] : cases)
        EXPECT_EQ(sales::padBytes(QString::fromUtf8(text), width, least), QString::fromUtf8(text) + QString(spaces, ' '));
}

// A stored sale's grid is read-only wherever it is shown; a new sale's is not.
TEST_F(ShowLsTest, AStoredSalesGridIsReadOnly)
{
    const QString day = QDate::currentDate().toString("yyyy-MM-dd");
    conn().exec("insert into show_name(code, date1, type1) values('MD-0001', ?, '零售')", {day});
    Tshow_lsForm& t = open();
    // The rest of the test needs the stored sale on the form, which shows it on opening because it
    // is dated today.
    ASSERT_EQ(t.codeEdit->text(), "MD-0001");
    EXPECT_TRUE(t.DBGrid1->isReadOnly()) << "on opening";
    t.appendBitBtnClick();
    EXPECT_FALSE(t.DBGrid1->isReadOnly()) << "a new sale";
    t.lastBitBtnClick();
    EXPECT_TRUE(t.DBGrid1->isReadOnly()) << "最后一张单";
    // Goes back to a writable grid first, so the read-only state checked next must come from 查找单号
    // and not from the step before.
    t.appendBitBtnClick();
    t.codeEdit->setText("MD-0001");
    t.findBitBtnClick();
    EXPECT_TRUE(t.DBGrid1->isReadOnly()) << "查找单号";
}

}  // namespace
}  // namespace sales_tests
