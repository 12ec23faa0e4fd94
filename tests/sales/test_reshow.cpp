// The sales order: saved again under its own number, never over an order
// it did not show, read-only once completed, no stock.
#include "sales_fixture.h"

#include "sales/reshow.h"

#include "support/editbuttons.h"
#include "support/workstation.h"

namespace sales_tests {
namespace {

// Drives the sales order window that the base fixture holds. A test opens the window, fills it
// through enter and presses the buttons.
class ReshowTest : public SalesTest {
protected:
    // The cast is not checked, so open<TreshowForm>() has to run before the first call.
    TreshowForm& w() { return static_cast<TreshowForm&>(*window); }
    // The header is filled first, so the number and status given here replace whatever it put in
    // those two boxes. One line of article A1, quantity 2, follows.
    void enter(const QString& number, const QString& status = QString())
    {
        fillHeader();
        w().CodeEdit->setText(number);
        w().statusBox->setText(status);
        addLines({{"A1", 2}});
    }
};

TEST_F(ReshowTest, SavingProposesTheNextNumberAndMovesNoStock)
{
    open<TreshowForm>();
    // The number ends in 0009 so that the proposal must carry into the next digit and keep the
    // leading zeros, giving 0010.
    enter(QStringLiteral("AB-") + today + QStringLiteral("0009"));
    // A date other than today shows that the delivery date is stored from its picker and not
    // filled in from the order date.
    w().jhDateTimePicker->setDate(QDate(2024, 5, 1));
    w().okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(column("select jh_date from reshow_name"), QStringList{"2024-05-01"});
    EXPECT_EQ(column("select wz_money from reshow_name"), QStringList{"5.26"});  // 4.5 + 0.76 (76.5 rounds to 76)
    EXPECT_EQ(count("select count(*) from reshow_all"), 1);
    // An order is a promise and not a delivery, so the stock table must still be empty after the
    // save.
    EXPECT_EQ(count("select count(*) from kc_name_all"), 0);
    EXPECT_EQ(w().CodeEdit->text(), QStringLiteral("AB-") + today + QStringLiteral("0010"));
    EXPECT_EQ(w().departmentBox->text(), QString());
    // An empty order: no lines, the three totals "0".
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where coalesce(wz_code,'')<>''").arg(w().workTable())), 0);
    // The totals have to read 0 and not be blank, which is how an order without lines is shown.
    EXPECT_EQ((QStringList{w().wz_MoneyEdit->text(), w().tax_moneyEdit->text(), w().all_moneyEdit->text()}),
              (QStringList{"0", "0", "0"}));
}

// An article deleted at another workstation after it was picked: the order
// is refused whole, as a sale is.
TEST_F(ReshowTest, AnOrderOfAnArticleDeletedMeanwhileIsRefused)
{
    open<TreshowForm>();
    enter(QStringLiteral("AB-") + today + QStringLiteral("0001"));
    // A second article is added so that the refusal can be seen to cover the order as a whole: A1
    // is still valid, yet its line must not be stored either.
    addLines({{"A3", 2}});
    testing_support::OtherWorkstation other(dir(), catalog());
    other.start(conn(), [](db::Connection& c) { c.exec("delete from wzdm where code='A3'"); });
    // The deletion must be finished before the save begins, or the outcome would depend on which
    // of the two came first.
    other.join();
    messages.clear();
    w().okBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"代码A3在商品库中不存在,不能存盘"});
    EXPECT_EQ(count("select count(*) from reshow_name"), 0);
    EXPECT_EQ(count("select count(*) from reshow_all"), 0);
}

// Saved as 已交货, the day's last order is shown with the totals "0" and the
// next free number of its department and date.
TEST_F(ReshowTest, ADeliveredOrderShowsTheDayAgainWithTotalsZero)
{
    open<TreshowForm>();
    // The status 已交货 is what sets this case apart; with the status left empty, a save clears the
    // form instead.
    enter(QStringLiteral("AB-") + today + QStringLiteral("0003"), QStringLiteral("已交货"));
    w().okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    // The department is filled because a stored order is on display again, unlike after a plain
    // save, where the box is empty.
    EXPECT_EQ(w().departmentBox->text(), QStringLiteral("销售部"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where wz_code='A1'").arg(w().workTable())), 1);
    // The totals read 0 even though the work table holds the line of A1, so they are not the sum
    // of the lines shown.
    EXPECT_EQ((QStringList{w().wz_MoneyEdit->text(), w().tax_moneyEdit->text(), w().all_moneyEdit->text()}),
              (QStringList{"0", "0", "0"}));
    // The number box does not hold the number of the order shown, 0003, but the next free one,
    // 0004.
    EXPECT_EQ(w().CodeEdit->text(), QStringLiteral("AB-") + today + QStringLiteral("0004"));
}

// 增加一张单 leaves the day's list on its last order; a save leaves it where
// it stood (here on the first order, shown at the opening).
TEST_F(ReshowTest, TheDayListAfterANewOrderAndAfterASave)
{
    // The day list is built for the current date, so the seeded orders have to carry today's date.
    const QString day = QDate::currentDate().toString("yyyy-MM-dd");
    for (const char* code : {"AB-0001", "AB-0002", "AB-0003"})
        conn().exec("insert into reshow_name(code, date1, department) values(?, ?, '销售部')", {QString(code), day});
    // From AB-0003, the last order, one step back shows AB-0002. After a save the list still
    // stands on AB-0001, where a step back finds nothing earlier and gives the message instead.
    const struct {
        const char* step;
        std::function<void()> act;
        QStringList shown;
        const char* number;
    } cases[] = {
        {"增加一张单", [this] { w().appendBitBtnClick(); }, {}, "AB-0002"},
        {"a save",
         [this] {
             enter(QStringLiteral("AB-") + today + QStringLiteral("0001"));
             w().okBitBtn->click();
         },
         {"这是第一张单"}, "AB-0001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // Opening the window anew puts the list back on the first order, so each case starts from
        // AB-0001.
        open<TreshowForm>();
        EXPECT_EQ(w().CodeEdit->text(), "AB-0001");
        c.act();
        // Messages of the step itself are dropped, so the comparison sees just what going back one
        // order says.
        messages.clear();
        w().priorSpeedButtonClick();
        EXPECT_EQ(messages.texts(), c.shown);
        EXPECT_EQ(w().CodeEdit->text(), c.number);
    }
}

// Checks 1 to 4 stop at the first failure; the remark, the number's length
// and digits and the lines' names are tested whatever the chain gave.
TEST_F(ReshowTest, ChecksInTheirOrder)
{
    // The cases pair a failure inside the chain with one outside it, so that both messages are
    // expected. In the second case the customer is missing as well, but the chain has already
    // stopped at the salesperson.
    const struct {
        const char* what;
        std::function<void(TreshowForm&, db::Connection&)> arrange;
        QStringList expected;
    } cases[] = {
        {"no number", [](TreshowForm& w, db::Connection&) { w.CodeEdit->clear(); },
         {"销售订单号不能为空", "销售订单号长度必须大于4位", "销售订单号最后4位必须为数字"}},
        {"no salesperson nor customer, and a long remark",
         [](TreshowForm& w, db::Connection&) {
             w.name1Box->setText(QString());
             w.xfmcEdit->clear();
             // A Chinese character counts as two towards the limit of 80, so 41 of them make 82
             // and are refused.
             w.ExplainEdit->setText(QString(41, QChar(0x8BF4)));
         },
         {"业务员不能为空", "说明超过80个字符，不能存盘"}},
        {"another stored order's number and a long remark",
         [](TreshowForm& w, db::Connection& c) {
             // The number is stored behind the window's back and then typed in, so the window
             // holds an order it has not shown under a number already taken.
             c.exec("insert into reshow_name(code) values('AB-2403059999')");
             w.CodeEdit->setText("AB-2403059999");
             w.ExplainEdit->setText(QString(41, QChar(0x8BF4)));
         },
         {"此销售订单号已经存在，不能存盘", "说明超过80个字符，不能存盘"}},
        {"a short number and a nameless line",
         [](TreshowForm& w, db::Connection& c) {
             // 1234 consists of four digits, so the digit test passes and the length alone is
             // refused.
             w.CodeEdit->setText("1234");
             // The name is blanked directly in the work table, since the lines picked through
             // addLines come with their names.
             c.exec(QStringLiteral("update %1 set wz_name=''").arg(w.workTable()));
         },
         {"销售订单号长度必须大于4位", "商品名称不能为空"}},
    };
    open<TreshowForm>();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // One window serves all cases, so each begins with a new order and valid entries, which
        // arrange then spoils in one respect.
        w().appendBitBtnClick();
        enter(QStringLiteral("AB-") + today + QStringLiteral("0001"));
        w().ExplainEdit->clear();
        messages.clear();
        k.arrange(w(), conn());
        w().okBitBtn->click();
        EXPECT_EQ(messages.texts(), k.expected);
    }
    // Lines are counted rather than headers, because the third case itself puts a header into
    // reshow_name.
    EXPECT_EQ(count("select count(*) from reshow_all"), 0);
}

// The same number is saved three times: first as a new order, then as another new order, which is
// refused, and last after it was found and shown, which replaces the stored one.
TEST_F(ReshowTest, ReplacesOnlyTheOrderItShowed)
{
    const QString number = QStringLiteral("AB-") + today + QStringLiteral("0001");
    open<TreshowForm>();
    enter(number);
    w().okBitBtn->click();
    // A new order under the stored number is refused.
    w().appendBitBtnClick();
    // The form is complete and valid again, so the number already in use is the one reason left
    // for the refusal.
    enter(number);
    messages.clear();
    w().okBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"此销售订单号已经存在，不能存盘"});
    // The stored order shown again is saved again under its number, with
    // the lines as they now stand.
    w().CodeEdit->setText(number);
    // Finding the order ties the window to the stored row; the same save that was refused before
    // is now accepted.
    w().findBitBtnClick();
    ASSERT_TRUE(w().okBitBtn->isEnabled());
    w().addBitBtnClick();
    // The cursor goes to the last line first so that A3 is entered after A1, the order expected
    // from the stored lines below.
    w().lines->last();
    addLines({{"A3", 1}});
    messages.clear();
    w().okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    // One header remains, so the save replaced the order instead of adding a second under the same
    // number.
    EXPECT_EQ(count("select count(*) from reshow_name"), 1);
    EXPECT_EQ(column("select wz_code from reshow_all order by _rid"), (QStringList{"A1", "A3"}));
}

// Another workstation deleted the order shown and stored a new one under
// its number, or stored it again as 已完成: 存盘 and 删除本单 write nothing
// and say so; the other workstation's order stays as it stored it.
TEST_F(ReshowTest, WritesReachOnlyTheStoredOrderAsItWasShown)
{
    const QString number = QStringLiteral("AB-") + today + QStringLiteral("0001");
    const QString day = QDate::currentDate().toString("yyyy-MM-dd");
    // Workstation 2 stores `number` anew: its own header, one line.
    const auto restore = [&](db::Connection& c, const QString& status, const QString& article, int quantity) {
        // Lines and header are both removed before the new ones are written, so nothing of the
        // first order is left under the number.
        c.exec("delete from reshow_all where code=?", {number});
        c.exec("delete from reshow_name where code=?", {number});
        c.exec("insert into reshow_name(code, date1, department, name1, status) values(?, ?, '销售部', '张三', ?)",
               {number, day, status});
        c.exec("insert into reshow_all(code, date1, wz_code, wz_num) values(?, ?, ?, ?)", {number, day, article, quantity});
    };
    // Each case joins what the other workstation does, which button is pressed afterwards, and the
    // message that must follow.
    struct Case {
        const char* what;
        std::function<void(db::Connection&)> other;
        std::function<void(TreshowForm&)> press;
        QString refusal;
    };
    const auto save = [](TreshowForm& f) { f.okBitBtn->click(); };
    const auto remove = [](TreshowForm& f) { f.deleteBitBtn1Click(); };
    const std::vector<Case> cases = {
        {"a new order under the number, 存盘", [&](db::Connection& c) { restore(c, "进行中", "A3", 7); }, save,
         "该记录已被修改"},
        {"a new order under the number, 删除本单", [&](db::Connection& c) { restore(c, "进行中", "A3", 7); }, remove,
         "该记录已被修改"},
        {"stored again as 已完成, 存盘", [&](db::Connection& c) { restore(c, "已完成", "A1", 2); }, save,
         "该记录已被修改"},
        {"deleted, 存盘",
         [&](db::Connection& c) {
             c.exec("delete from reshow_all where code=?", {number});
             c.exec("delete from reshow_name where code=?", {number});
         },
         save, "该记录已被删除"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied so that the same number can be saved afresh in each case.
        conn().exec("delete from reshow_all");
        conn().exec("delete from reshow_name");
        open<TreshowForm>();
        enter(number, QStringLiteral("进行中"));
        w().okBitBtn->click();
        // The save leaves an empty form, so the order is fetched again. From here on the window
        // knows the stored order as it stood at this moment.
        w().CodeEdit->setText(number);
        w().findBitBtnClick();
        ASSERT_EQ(w().statusBox->text(), QStringLiteral("进行中"));
        ASSERT_TRUE(w().okBitBtn->isEnabled());
        ASSERT_TRUE(w().deleteBitBtn1->isEnabled());
        {
            // A second connection to the same database plays the other workstation. It goes out of
            // scope before the button is pressed, so its work is done by then.
            std::unique_ptr<db::Connection> other = conn().sibling(catalog());
            other->connect();
            c.other(*other);
        }
        // The snapshot is taken after the other workstation has written, so it holds that
        // station's order, or nothing if the order was deleted.
        const QStringList stored =
            column("select h.code || '|' || h.status || '|' || l.wz_code || '|' || cast(l.wz_num as text) "
                   "from reshow_name h join reshow_all l on l.code=h.code order by l._rid");
        messages.clear();
        c.press(w());
        // Just the last message is compared, which leaves room for a question asked before the
        // write. A deleted order gets a different text from a changed one.
        EXPECT_EQ(messages.last(), c.refusal) << messages.texts().join('|').toStdString();
        EXPECT_EQ(column("select h.code || '|' || h.status || '|' || l.wz_code || '|' || cast(l.wz_num as text) "
                         "from reshow_name h join reshow_all l on l.code=h.code order by l._rid"),
                  stored);
        // Each order here has exactly one line, so the number of joined rows equals the number of
        // headers: 1, or 0 after the deletion. A header without lines would escape the join but
        // not this count.
        EXPECT_EQ(count("select count(*) from reshow_name"), stored.size());
    }
}

// The limit is tested from both sides: 41 Chinese characters count as 82 and are refused, 40 count
// as 80 and are saved.
TEST_F(ReshowTest, ACompletedOrderIsReadOnlyAndLongRemarksAreRefused)
{
    const QString number = QStringLiteral("AB-") + today + QStringLiteral("0001");
    open<TreshowForm>();
    enter(number, QStringLiteral("已完成"));
    // The long remark is refused on a completed order as on an open one, and the form keeps its
    // entries, so shortening the remark is enough for the second save.
    w().ExplainEdit->setText(QString(41, QChar(0x8BF4)));
    w().okBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"说明超过80个字符，不能存盘"});
    w().ExplainEdit->setText(QString(40, QChar(0x8BF4)));
    messages.clear();
    w().okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    w().CodeEdit->setText(number);
    // The order could be edited until it was stored; fetched again as 已完成, it allows neither
    // saving nor deleting.
    w().findBitBtnClick();
    EXPECT_EQ(w().statusBox->text(), "已完成");
    EXPECT_FALSE(w().okBitBtn->isEnabled());
    EXPECT_FALSE(w().deleteBitBtn1->isEnabled());
}

// A completed order is read-only, 增加商品 and 编辑商品 aside (they change
// only the work table); every order shown after it stays so until 增加一张单.
TEST_F(ReshowTest, OrdersShownAfterACompletedOneStayReadOnlyUntilANewOrder)
{
    const QString day = QDate::currentDate().toString("yyyy-MM-dd");
    // The completed order has the lower number, so it is the one shown when the window opens, and
    // the open order comes after it.
    conn().exec("insert into reshow_name(code, date1, status) values('AB-0001', ?, '已完成')", {day});
    conn().exec("insert into reshow_name(code, date1, status) values('AB-0002', ?, '')", {day});
    const QStringList all{"存盘", "增加商品", "编辑商品", "删除商品", "删除本单", "增加一张单"};
    const QStringList readOnly{"增加商品", "编辑商品", "增加一张单"};
    // Compares the complete list of enabled buttons and the grid's state, so a button that is
    // wrongly enabled fails as well as one wrongly disabled. The text names the step in the
    // failure output.
    const auto expectState = [this](const QStringList& buttons, bool gridReadOnly, const char* when) {
        EXPECT_EQ(testing_support::enabledEditButtons(w()), buttons) << when;
        EXPECT_EQ(w().DBGrid1->isReadOnly(), gridReadOnly) << when;
    };
    open<TreshowForm>();
    ASSERT_EQ(w().CodeEdit->text(), "AB-0001");
    expectState(readOnly, true, "the completed order on opening");
    w().nextBitBtnClick();
    ASSERT_EQ(w().CodeEdit->text(), "AB-0002");
    // AB-0002 is not completed itself; it is read-only because a completed order was shown before
    // it.
    expectState(readOnly, true, "an open order after it");
    w().appendBitBtnClick();
    expectState(all, false, "增加一张单");
    w().CodeEdit->setText("AB-0002");
    w().findBitBtnClick();
    // The same order AB-0002 can be edited here, because 增加一张单 came in between. The state follows
    // the order of the steps and not just the order on display.
    expectState(all, false, "the open order found");
    w().firstBitBtnClick();
    // Going back to the completed order turns the restriction on again, so the release by 增加一张单
    // does not last beyond it.
    expectState(readOnly, true, "the completed order again");
}

}  // namespace
}  // namespace sales_tests
