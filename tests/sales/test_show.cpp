// The sale on account: its checks, rounding, stock rule, own kind and the
// receipt rows that go with a deleted document.
#include "sales_fixture.h"

#include "sales/show.h"
#include "sales/show_xk.h"
#include "documents/pickers.h"
#include "sales/reshow_in.h"
#include "sales/show_in.h"
#include "sales/show_xk_in.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRadioButton>

namespace sales_tests {
namespace {

// Drives the sale window through its own boxes and click methods, then reads the tables, the work
// table and the collected messages to see what came of it. The tests lean on the fixture's
// articles: A1 at 2.5 with a discount of 90 and tax 17, A3 at 12.5.
class ShowTest : public SalesTest {
protected:
    // The cast is not checked, so a test opens a TshowForm, or a window derived from it, before
    // its first call.
    TshowForm& w() { return static_cast<TshowForm&>(*window); }
    // The number proposed while no sale of the day is stored: the prefix, the day, then a
    // four-digit counter that starts at 0001.
    QString first() { return QStringLiteral("AB-") + today + QStringLiteral("0001"); }
};

TEST_F(ShowTest, SavesKindLinesAndStockAndProposesTheNextNumber)
{
    open<TshowForm>();
    fillHeader();
    EXPECT_EQ(w().CodeEdit->text(), first());
    // The line of A2 has quantity 0. It neither stops the save nor is stored: show_all ends up
    // with A1 and A3 alone.
    addLines({{"A1", 3}, {"A3", 2}, {"A2", 0}});
    // 3 x 2.5 at 90 = 6.75, tax 17: 1.15; 2 x 12.5 = 25, tax 4.25.
    EXPECT_EQ(w().wz_MoneyEdit->text(), "31.75");
    // Tax is rounded line by line and then summed: 1.1475 becomes 1.15, and 1.15 + 4.25 = 5.4.
    EXPECT_EQ(w().tax_moneyEdit->text(), "5.4");
    EXPECT_EQ(w().all_moneyEdit->text(), "37.15");
    w().okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(column("select type1 from show_name"), QStringList{"销售"});
    // The header's wz_money takes the total with tax, 31.75 + 5.4 = 37.15, although the box of
    // nearly the same name shows the amount before tax.
    EXPECT_EQ(column("select wz_money from show_name"), QStringList{"37.15"});
    EXPECT_EQ(column("select wz_code from show_all order by _rid"), (QStringList{"A1", "A3"}));
    EXPECT_EQ(column("select distinct type1 from show_all"), QStringList{"销售"});
    EXPECT_DOUBLE_EQ(stock("A1"), -3);  // no stock row and no limit: saved below zero
    EXPECT_DOUBLE_EQ(stock("A3"), -2);
    EXPECT_EQ(w().CodeEdit->text(), QStringLiteral("AB-") + today + QStringLiteral("0002"));
}

// The invoice code and number belong to one document: the reload after a
// save and 增加一张单 empty them, on the sale and on the cash sale.
TEST_F(ShowTest, ANewDocumentHasNoInvoiceCodeOrNumber)
{
    // Both windows run in one test on the same tables. The local w is the window just opened and
    // hides the accessor w() inside the loop.
    for (const Open open : {&SalesTest::openAs<TshowForm>, &SalesTest::openAs<Tshow_xkForm>}) {
        auto& w = static_cast<TshowForm&>((this->*open)());
        fillHeader();
        addLines({{"A1", 1}});
        w.fpdmEdit->setText("F1");
        w.fphmEdit->setText("N1");
        // Kept before the save, because the save puts the next proposed number into the box.
        const QString number = w.CodeEdit->text();
        messages.clear();
        w.okBitBtn->click();
        ASSERT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        EXPECT_EQ(w.fpdmEdit->text() + w.fphmEdit->text(), "") << "after the save";
        // Looking the document up again proves that both values were stored, and fills the boxes
        // so that the next step has something to empty.
        w.CodeEdit->setText(number);
        w.findBitBtnClick();
        ASSERT_EQ(w.fpdmEdit->text() + w.fphmEdit->text(), "F1N1");
        w.appendBitBtnClick();
        EXPECT_EQ(w.fpdmEdit->text() + w.fphmEdit->text(), "") << "after 增加一张单";
    }
}

// The picker fills the article's tax rate; a scanned code leaves it alone.
TEST_F(ShowTest, OnlyThePickerFillsTheTaxRate)
{
    open<TshowForm>();
    fillHeader();
    // The picker's answer is set first, since the double click opens the picker and uses it at
    // once.
    pick({"A1"});
    w().DBGrid1DblClick();
    w().txm_codeEdit->setText("690003");
    w().txm_codeEditChange();
    // Blank lines are left out by wz_code<>'', and coalesce makes a rate that was not filled in
    // read as 0, so null and 0 both pass for the scanned article.
    EXPECT_EQ(column(QStringLiteral("select coalesce(tax_rate,0) from %1 where wz_code<>'' order by wz_code").arg(w().workTable())),
              (QStringList{"17", "0"}));
}

// Half to even on the product taken in extended precision: 2.675 is stored
// below the tie, so 1 x 2.675 gives 2.67 (a double product gives 2.68).
TEST_F(ShowTest, AmountsRoundHalfToEvenOnTheExtendedProduct)
{
    // 0.125 and 0.375 are exact in binary, so they are true ties: 0.125 goes down to the even
    // 0.12, 0.375 up to the even 0.38. 3 x 2.675 lies just below 8.025 and gives 8.02.
    const struct {
        double quantity, price;
        const char* money;
    } cases[] = {{3, 0.125, "0.38"}, {1, 0.125, "0.12"}, {1, 2.675, "2.67"}, {3, 2.675, "8.02"}, {1, 0.375, "0.38"}};
    open<TshowForm>();
    fillHeader();
    addLines({{"A2", 1}});
    // At a discount of 100 the amount is the plain product, so only the rounding of quantity x
    // price is tested.
    setLine("A2", "rate", 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        // Both values are written before the amount is read; after the price alone the line would
        // still hold the quantity of the case before.
        setLine("A2", "wz_price", c.price);
        setLine("A2", "wz_num", c.quantity);
        EXPECT_EQ(column(QStringLiteral("select wz_money from %1 where wz_code='A2'").arg(w().workTable())),
                  QStringList{c.money});
    }
}

TEST_F(ShowTest, ChecksShowTheirMessagesAndSaveNothing)
{
    // Each case spoils a document that would otherwise be saved. arrange gets the window for its
    // boxes and the connection for the tables beneath them; expected is the full list of messages,
    // in order.
    struct Case {
        const char* what;
        std::function<void(TshowForm&, db::Connection&)> arrange;
        QStringList expected;
    };
    // The cases show which tests depend on each other. Tests in the chain stop at the first that
    // fails, so a missing department hides a missing salesperson. The length and the last four
    // digits of the number, the remark and the article names are tested besides, so an empty
    // number gives three messages.
    const std::vector<Case> cases = {
        {"a short number", [](TshowForm& w, db::Connection&) { w.CodeEdit->setText("1234"); }, {"销售单号长度必须大于4位"}},
        {"no digits at the end", [](TshowForm& w, db::Connection&) { w.CodeEdit->setText("AB-240305000A"); },
         {"销售单号最后4位必须为数字"}},
        {"a stored number of any kind",
         [](TshowForm& w, db::Connection& c) {
             // Only a header is inserted. A row in show_all would upset the count of 0 that
             // follows each case.
             c.exec("insert into show_name(code, type1) values('AB-2403059999', '现款')");
             w.CodeEdit->setText("AB-2403059999");
         },
         {"此销售单号已经存在，不能存盘"}},
        {"61 Chinese characters of remark and no salesperson",
         [](TshowForm& w, db::Connection&) {
             // A Chinese character counts as two: 61 make 122, over the limit of 120, while the 60
             // at the end of the test make exactly 120 and pass.
             w.ExplainEdit->setText(QString(61, QChar(0x8BF4)));
             w.name1Box->setText(QString());
         },
         {"业务员不能为空", "说明超过120个字符，不能存盘"}},
        {"no receiving department", [](TshowForm& w, db::Connection&) { w.sk_departmentBox->setText(QString()); },
         {"收款部门不能为空"}},
        {"a stored number and a long remark: the remark is tested whatever the chain gave",
         [](TshowForm& w, db::Connection& c) {
             // A number other than the 9999 used above, whose row is still in show_name: the loop
             // does not empty that table between cases.
             c.exec("insert into show_name(code, type1) values('AB-2403059998', '销售')");
             w.CodeEdit->setText("AB-2403059998");
             w.ExplainEdit->setText(QString(61, QChar(0x8BF4)));
         },
         {"此销售单号已经存在，不能存盘", "说明超过120个字符，不能存盘"}},
        {"no number", [](TshowForm& w, db::Connection&) { w.CodeEdit->clear(); },
         {"销售单号不能为空", "销售单号长度必须大于4位", "销售单号最后4位必须为数字"}},
        {"no department nor salesperson: one message of the chain",
         [](TshowForm& w, db::Connection&) {
             w.departmentBox->setText(QString());
             w.name1Box->setText(QString());
         },
         {"销售部门不能为空"}},
        {"a short number and a line whose article has no name",
         [](TshowForm& w, db::Connection& c) {
             // Four characters are not more than 4, and the last four, A-01, are not all digits,
             // so both tests of the number fail.
             w.CodeEdit->setText("A-01");
             c.exec(QStringLiteral("update %1 set wz_name=''").arg(w.workTable()));
         },
         {"销售单号长度必须大于4位", "销售单号最后4位必须为数字", "商品名称不能为空"}},
        {"only a blank line",
         [](TshowForm& w, db::Connection& c) {
             c.exec(QStringLiteral("delete from %1").arg(w.workTable()));
             // One row is left on purpose: a line without an article must count as no data, just
             // as an empty table would.
             c.exec(QStringLiteral("insert into %1(code) values('')").arg(w.workTable()));
         },
         {"没有数据, 不能存盘"}},
    };
    open<TshowForm>();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Every case starts again from a complete document. The remark is cleared as well, since a
        // long one from an earlier case would add its own message.
        w().appendBitBtnClick();
        fillHeader();
        w().ExplainEdit->clear();
        addLines({{"A1", 1}});
        // Cleared after the document is filled in and before arrange, so the list holds only what
        // the case itself brings about.
        messages.clear();
        k.arrange(w(), conn());
        w().okBitBtn->click();
        EXPECT_EQ(messages.texts(), k.expected);
        // Lines and stock are counted but not show_name, because two of the cases put a header
        // there themselves.
        EXPECT_EQ(count("select count(*) from show_all"), 0);
        EXPECT_EQ(count("select count(*) from kc_name_all"), 0);
    }
    // 60 Chinese characters pass.
    w().appendBitBtnClick();
    fillHeader();
    addLines({{"A1", 1}});
    w().ExplainEdit->setText(QString(60, QChar(0x8BF4)));
    messages.clear();
    w().okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    // Exactly one line in the whole table: this is the first save of the test that goes through.
    EXPECT_EQ(count("select count(*) from show_all"), 1);
}

TEST_F(ShowTest, TheOutboundLimitRefusesTheFirstLineOverStock)
{
    setStock("A1", 5);
    // The row is what switches the limit on; the first test saves below zero without one.
    conn().exec("insert into function_limited(function1, yes1) values('can_out', 'N')");
    open<TshowForm>();
    fillHeader();
    addLines({{"A1", 6}});
    w().okBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"代码A1数量超出库存,不能存盘"});
    // The refusal comes before anything is written: there is no header, and the stock is still 5.
    EXPECT_EQ(count("select count(*) from show_name"), 0);
    EXPECT_DOUBLE_EQ(stock("A1"), 5);
    // "Y" lets the sale go below the stock.
    conn().exec("update function_limited set yes1='Y'");
    messages.clear();
    // The refused document is still on screen, so the same click now saves it: 5 - 6 = -1. The
    // window was not opened again, so the changed limit has to take effect at the save.
    w().okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_DOUBLE_EQ(stock("A1"), -1);
}

TEST_F(ShowTest, ListsOnlyItsOwnKindAndDeletesOnlyItsOwnReceiptRow)
{
    // The cash sale is dated today, so that only its kind can keep it out of the day's list.
    const QString day = QDate::currentDate().toString("yyyy-MM-dd");
    // Stored before the window opens, because the opening is what lists the day's documents.
    conn().exec("insert into show_name(code, date1, type1) values('XK-0001', ?, '现款')", {day});
    conn().exec("insert into show_all(code, date1, wz_code, wz_num, type1) values('XK-0001', ?, 'A1', 1, '现款')", {day});
    open<TshowForm>();
    EXPECT_EQ(w().CodeEdit->text(), QString());  // the cash sale is not the day's sale
    fillHeader();
    addLines({{"A1", 1}});
    // The number is read from the box without a save; the receipt rows below are inserted by hand
    // under it.
    const QString number = w().CodeEdit->text();
    // A receipt of its own under the number, and a customer's payment whose
    // receipt number happens to be the same text against another document.
    conn().exec("insert into show_sk(code, show_code) values(?, ?)", {number, number});
    // Same code, other show_code: a delete that went by the receipt number alone would take this
    // row too.
    conn().exec("insert into show_sk(code, show_code) values(?, 'OTHER-0001')", {number});
    // The delete asks first, so the yes has to be set before the click.
    messages.answer(true);
    w().deleteBitBtn1Click();
    EXPECT_EQ(column("select show_code from show_sk"), QStringList{"OTHER-0001"});
    // A document of another kind shown by number is never deleted here.
    w().CodeEdit->setText("XK-0001");
    w().findBitBtnClick();
    // The button is enabled for the other kind, so it is the delete itself, even after a yes, that
    // must leave the rows alone.
    EXPECT_TRUE(w().deleteBitBtn1->isEnabled());
    messages.answer(true);
    w().deleteBitBtn1Click();
    EXPECT_EQ(count("select count(*) from show_name where code='XK-0001'"), 1);
    EXPECT_EQ(count("select count(*) from show_all where code='XK-0001'"), 1);
}

// The line dialog's three modes, and the divisions by zero it leaves alone.
TEST_F(ShowTest, TheLineDialogComputesInItsThreeModes)
{
    // q, p, r, t and m are the texts for quantity, price, discount, tax rate and amount. box names
    // the box the mode computes, and expected is its text afterwards.
    struct Case {
        Tshow_inForm::Mode mode;
        const char *q, *p, *r, *t, *m;
        const char* box;
        const char* expected;
        const char* tax;
        const char* all;
    };
    // Worked through: 3 x 12.5 at 90 = 33.75, tax 17 gives 5.7375, shown as 5.74, together 39.49.
    // Backwards, 33.33 / 37.5 = 88.88 as a discount, and 100 / (3 x 0.9) = 37.037 as a price. With
    // price 0 the discount becomes 0; with quantity 0 the discount or price keeps the value it
    // had.
    const Case cases[] = {
        {Tshow_inForm::RateGivesMoney, "3", "12.5", "90", "17", "", "wz_moneyEdit", "33.75", "5.74", "39.49"},
        {Tshow_inForm::MoneyGivesRate, "4", "25", "", "0", "90", "rateEdit", "90", "0", "90"},
        {Tshow_inForm::MoneyGivesRate, "3", "12.5", "", "0", "33.33", "rateEdit", "88.88", "0", "33.33"},
        {Tshow_inForm::MoneyGivesRate, "3", "0", "77", "0", "10", "rateEdit", "0", "0", "10"},
        {Tshow_inForm::MoneyGivesRate, "0", "5", "77", "0", "10", "rateEdit", "77", "0", "10"},
        {Tshow_inForm::MoneyGivesPrice, "4", "", "100", "0", "90", "wz_priceEdit", "22.5", "0", "90"},
        {Tshow_inForm::MoneyGivesPrice, "3", "", "90", "0", "100", "wz_priceEdit", "37.037", "0", "100"},
        {Tshow_inForm::MoneyGivesPrice, "0", "8", "90", "0", "100", "wz_priceEdit", "8", "0", "100"},
    };
    open<TshowForm>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.expected);
        Tshow_inForm d(w());
        // Shown before the boxes are filled, because showing loads the current line into them and
        // would overwrite the case's values.
        d.QWidget::show();
        d.setMode(c.mode);
        d.wz_numEdit->setText(c.q);
        d.wz_priceEdit->setText(c.p);
        d.tax_rateEdit->setText(c.t);
        // Each write recomputes: the box the mode computes from comes last.
        if (c.mode == Tshow_inForm::RateGivesMoney) {
            d.wz_moneyEdit->setText(c.m);
            d.rateEdit->setText(c.r);
        } else {
            d.rateEdit->setText(c.r);
            d.wz_moneyEdit->setText(c.m);
        }
        // The box is found by its object name. A name in the table that matches no box gives a
        // null pointer, and the test crashes instead of failing.
        EXPECT_EQ(d.findChild<QLineEdit*>(c.box)->text(), c.expected);
        EXPECT_EQ(d.tax_moneyEdit->text(), c.tax);
        EXPECT_EQ(d.all_moneyEdit->text(), c.all);
    }
    // 折扣, 税率, 税金 and 小计 share one reaction, which tests the 折扣 box;
    // a recomputation that changes 税金 and 小计 runs it once for each.
    Tshow_inForm d(w());
    d.QWidget::show();
    d.setMode(Tshow_inForm::RateGivesMoney);
    // Quantity is 1, price 10, and 税金 and 小计 start at 9, so a 9 left in 税金 shows that nothing was
    // recomputed. A tax rate of x counts as 0; an empty discount stops the reaction silently;
    // Enter in an empty tax box does nothing. In the last case the new quantity recomputes with
    // the discount - as 0: 税金 and 小计 both go from 9 to 0, and each change brings one message.
    const struct {
        const char *rate, *taxRate;
        QLineEdit* Tshow_inForm::*changed;
        bool enter;
        QStringList expected;
        const char* tax;  // after the change
    } reactions[] = {
        {"-", "17", &Tshow_inForm::rateEdit, false, {"请输入数字"}, "9"},
        {"-", "17", &Tshow_inForm::tax_rateEdit, false, {"请输入数字"}, "9"},
        {"100", "x", &Tshow_inForm::tax_rateEdit, false, {}, "0"},
        {"", "5", &Tshow_inForm::tax_rateEdit, false, {}, "9"},
        {"-", "", &Tshow_inForm::tax_rateEdit, true, {}, "9"},
        {"-", "5", &Tshow_inForm::tax_rateEdit, true, {"请输入数字"}, "9"},
        {"100", "10", &Tshow_inForm::tax_rateEdit, true, {}, "1"},
        {"-", "17", &Tshow_inForm::tax_moneyEdit, false, {"请输入数字"}, "9"},
        {"-", "17", &Tshow_inForm::all_moneyEdit, false, {"请输入数字"}, "9"},
        {"-", "17", &Tshow_inForm::wz_numEdit, false, {"请输入数字", "请输入数字"}, "0"},
    };
    for (const auto& c : reactions) {
        SCOPED_TRACE(std::string(c.rate) + "/" + c.taxRate);
        {
            // The boxes are filled with their signals blocked, so no reaction runs on a
            // half-filled dialog. The inner block ends the blocking before the change under test;
            // otherwise that change would go unheard.
            const QSignalBlocker b1(d.wz_numEdit), b2(d.wz_priceEdit), b3(d.tax_moneyEdit), b4(d.all_moneyEdit),
                b5(d.rateEdit), b6(d.tax_rateEdit);
            d.wz_numEdit->setText("1");
            d.wz_priceEdit->setText("10");
            d.tax_moneyEdit->setText("9");
            d.all_moneyEdit->setText("9");
            d.rateEdit->setText(c.rate);
            d.tax_rateEdit->setText(c.taxRate);
        }
        messages.clear();
        QLineEdit* box = d.*c.changed;
        box->setFocus();
        // Without Enter the signal is emitted by hand, because the text is already in the box and
        // setting it again would not signal a change. sendEvent returns only after the key has
        // been handled, so the event may live on the stack.
        if (c.enter) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &enter);
        } else
            box->textChanged(box->text());
        EXPECT_EQ(messages.texts(), c.expected);
        EXPECT_EQ(d.tax_moneyEdit->text(), c.tax);
    }
    // The chosen mode decides which boxes are writable, and stays chosen.
    d.setMode(Tshow_inForm::MoneyGivesRate);
    // The box a mode computes is the one that turns read-only.
    EXPECT_TRUE(d.rateEdit->isReadOnly());
    d.setMode(Tshow_inForm::RateGivesMoney);
    EXPECT_FALSE(d.rateEdit->isReadOnly());
    d.setMode(Tshow_inForm::MoneyGivesPrice);
    // A second dialog on the same window starts in the mode chosen in the first, so the mode
    // outlives the dialog.
    Tshow_inForm again(w());
    again.QWidget::show();
    EXPECT_TRUE(again.wz_money_priceRadioButton->isChecked());
    EXPECT_TRUE(again.wz_priceEdit->isReadOnly());
    // Put back for the same reason: dialogs opened later would otherwise start in MoneyGivesPrice.
    // The tests below do this too after each change of mode.
    again.setMode(Tshow_inForm::RateGivesMoney);
}

// Enter or Down in the empty code box opens the picker and goes on to 数量;
// Up in 备注 goes back to 折扣.
TEST_F(ShowTest, TheLineDialogsKeysOpenThePickerAndGoBackToTheDiscount)
{
    open<TshowForm>();
    Tshow_inForm d(w());
    d.QWidget::show();
    const auto press = [](QLineEdit* box, int key) {
        box->setFocus();
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &e);
    };
    // The code box is emptied in each round, because a code already there makes the key skip the
    // picker.
    for (const int key : {Qt::Key_Return, Qt::Key_Down}) {
        d.wz_codeEdit->clear();
        pick({"A3"});
        press(d.wz_codeEdit, key);
        EXPECT_EQ(d.wz_codeEdit->text(), "A3");
        EXPECT_EQ(d.wz_priceEdit->text(), "12.5");
        // focusWidget gives the child that last took the focus within the dialog, which holds even
        // when the dialog is not the active window.
        EXPECT_EQ(d.focusWidget(), d.wz_numEdit);
    }
    press(d.wz_codeEdit, Qt::Key_Return);  // a code there: on to 数量, no picker
    EXPECT_EQ(d.focusWidget(), d.wz_numEdit);
    press(d.remarkEdit, Qt::Key_Up);
    EXPECT_EQ(d.focusWidget(), d.rateEdit);
}

// In 金额算折扣 the sales and order dialogs test the 金额 box; the cash
// sale's dialog takes a text that is no number as 0, without a message.
TEST_F(ShowTest, TheMoneyBoxOfEachSalesDialog)
{
    using Make = std::function<std::unique_ptr<Tshow_inForm>(TshowForm&)>;
    const Make sales = [](TshowForm& w) { return std::make_unique<Tshow_inForm>(w); };
    const Make order = [](TshowForm& w) { return std::make_unique<Treshow_inForm>(w); };
    const Make cash = [](TshowForm& w) { return std::make_unique<Tshow_xk_inForm>(w); };
    // Quantity 2 at 50 makes 100, so an amount of 90 gives the discount 90, and the cash dialog's
    // abc, taken as 0, gives 0. A discount still at 77 means that nothing was computed; an empty
    // amount does that without a message.
    const struct {
        const char* dialog;
        const Make& make;
        const char* money;
        QStringList expected;
        const char* rate;
    } cases[] = {
        {"sales", sales, "abc", {"请输入数字"}, "77"}, {"order", order, "abc", {"请输入数字"}, "77"},
        {"cash", cash, "abc", {}, "0"},                {"cash", cash, "90", {}, "90"},
        {"order", order, "", {}, "77"},
    };
    open<TshowForm>();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.money);
        std::unique_ptr<Tshow_inForm> d = c.make(w());
        d->QWidget::show();
        d->setMode(Tshow_inForm::MoneyGivesRate);
        {
            // The amount box is left unblocked, since its change is what the test is about.
            const QSignalBlocker b1(d->wz_numEdit), b2(d->wz_priceEdit), b3(d->rateEdit);
            d->wz_numEdit->setText("2");
            d->wz_priceEdit->setText("50");
            d->rateEdit->setText("77");
        }
        messages.clear();
        d->wz_moneyEdit->setText(c.money);
        EXPECT_EQ(messages.texts(), c.expected);
        EXPECT_EQ(d->rateEdit->text(), c.rate);
        d->setMode(Tshow_inForm::RateGivesMoney);
    }
}

// A line brought in with a tax of more than two decimals and no discount (so
// showing it recomputes no tax): the cash sale's dialog writes it back rounded
// to cents (half to even), the sales dialog as the box holds it.
TEST_F(ShowTest, TheCashDialogWritesTheTaxInCents)
{
    using Make = std::function<std::unique_ptr<Tshow_inForm>(TshowForm&)>;
    const Make sales = [](TshowForm& w) { return std::make_unique<Tshow_inForm>(w); };
    const Make cash = [](TshowForm& w) { return std::make_unique<Tshow_xk_inForm>(w); };
    // 0.125 and 0.375 are exact ties and go to the even cent, 0.12 and 0.38. The sales dialog
    // writes 0.125 back unchanged.
    const struct {
        const char* dialog;
        const Make& make;
        double tax;
        const char* written;
    } cases[] = {
        {"cash", cash, 1.234, "1.23"}, {"cash", cash, 0.125, "0.12"}, {"cash", cash, 0.375, "0.38"},
        {"sales", sales, 0.125, "0.125"},
    };
    open<TshowForm>();
    fillHeader();
    addLines({{"A1", 1}});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.written);
        conn().exec(QStringLiteral("update %1 set tax_money=?, rate=null where wz_code='A1'").arg(w().workTable()),
                    {c.tax});
        // The row was changed by SQL behind the list, so the list is read again, and then placed
        // on A1, the line the dialog loads and writes back.
        w().lines->refresh();
        ASSERT_TRUE(w().lines->locate(QStringLiteral("wz_code"), QStringLiteral("A1")));
        std::unique_ptr<Tshow_inForm> d = c.make(w());
        d->QWidget::show();
        d->okBitBtnClick();
        EXPECT_EQ(column(QStringLiteral("select tax_money from %1 where wz_code='A1'").arg(w().workTable())),
                  QStringList{c.written});
    }
}

// Showing a line loads its boxes one by one, each running its reaction: the
// dialog ends with the line as the chosen mode recomputes it.
TEST_F(ShowTest, ShowingALineRecomputesItInTheChosenMode)
{
    // Each mode trusts a different pair of values. RateGivesMoney drops the stored 40 for 3 x 12.5
    // x 0.9 = 33.75; MoneyGivesRate keeps it and gets 40 / 37.5 = 106.67; MoneyGivesPrice gets 40
    // / (3 x 0.9) = 14.8148. Tax and total follow from the amount, 6.8 and 46.8 for 40.
    const struct {
        Tshow_inForm::Mode mode;
        const char *price, *rate, *money, *tax, *all;
    } cases[] = {
        {Tshow_inForm::RateGivesMoney, "12.5", "90", "33.75", "5.74", "39.49"},
        {Tshow_inForm::MoneyGivesRate, "12.5", "106.67", "40", "6.8", "46.8"},
        {Tshow_inForm::MoneyGivesPrice, "14.8148", "90", "40", "6.8", "46.8"},
    };
    open<TshowForm>();
    fillHeader();
    addLines({{"A3", 3}});
    // The row contradicts itself on purpose: its amount does not fit price and discount, nor its
    // tax the rate, so a value merely copied into a box is told from a computed one.
    conn().exec(QStringLiteral("update %1 set wz_price=12.5, rate=90, tax_rate=17, wz_money=40, tax_money=1, "
                               "all_money=41 where wz_code='A3'")
                    .arg(w().workTable()));
    w().lines->refresh();
    ASSERT_TRUE(w().lines->locate(QStringLiteral("wz_code"), QStringLiteral("A3")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        Tshow_inForm d(w());
        // The mode is set before the dialog is shown, because the boxes are loaded, and their
        // reactions run, during the showing.
        d.setMode(c.mode);
        messages.clear();
        d.QWidget::show();
        EXPECT_EQ(d.wz_priceEdit->text(), c.price);
        EXPECT_EQ(d.rateEdit->text(), c.rate);
        EXPECT_EQ(d.wz_moneyEdit->text(), c.money);
        EXPECT_EQ(d.tax_moneyEdit->text(), c.tax);
        EXPECT_EQ(d.all_moneyEdit->text(), c.all);
        // The reactions also run while some boxes are not loaded yet, and must not complain about
        // them.
        EXPECT_TRUE(messages.texts().isEmpty());
        d.setMode(Tshow_inForm::RateGivesMoney);
    }
}

TEST_F(ShowTest, ABillOfMaterialsLineTakesItsSalesPriceAtTheFullRate)
{
    // Price 3 differs from the article's own 2.5, and the expected 100 from its usual discount of
    // 90, so neither result can come from the article.
    insert("bom", {"code", "wz_code", "wz_name", "show_price"}, {"B1", "A1", "可乐", 3});
    documents::setBomPicker([](const QString&) { return QStringList{"A1"}; });
    open<TshowForm>();
    fillHeader();
    w().in_bomBitBtnClick();
    // The picker is set by a free function and not by the fixture, so it is taken out again before
    // the checks, lest it answer in a later test.
    documents::setBomPicker({});
    EXPECT_EQ(column(QStringLiteral("select wz_price from %1 where wz_code='A1'").arg(w().workTable())), QStringList{"3"});
    EXPECT_EQ(column(QStringLiteral("select rate from %1 where wz_code='A1'").arg(w().workTable())), QStringList{"100"});
}

}  // namespace
}  // namespace sales_tests
