// The purchase order window and its line dialog: checks, no stock, the
// completed status, and what a print may store.
#include "in_fixture.h"

#include "purchasing/buy1.h"
#include "purchasing/buy1_in.h"
#include "purchasing/in_gy.h"
#include "purchasing/togf.h"

#include "platform/os/files.h"
#include "support/deletion.h"
#include "support/editbuttons.h"
#include "support/workstation.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileDialog>
#include <QKeyEvent>

namespace purchasing_tests {
namespace {

// Drives the purchase order window through its buttons and checks three places: the messages
// shown, the stored rows in buy1_name and buy1_all, and the lines on screen, which live in the
// window's own work table. Orders that must exist beforehand are inserted directly as rows; those
// stored before openOrders are what the window opens on, while a test that wants a new document
// stores none or stores them later. Amounts typed with setLine reach the stored rows only through
// a save or a print, so several tests leave the two different on purpose and then look at which
// one changed.
class Buy1Test : public InTest {
protected:
    void TearDown() override
    {
        // The window is destroyed while everything the base fixture set up still exists; the base
        // teardown comes after it.
        b.reset();
        InTest::TearDown();
    }
    Tbuy1Form& openOrders()
    {
        // openForm runs before the assignment destroys the window held so far, so a test that
        // opens in a loop calls b.reset() first to avoid two windows at once.
        b = openForm(buy1Form);
        return *b;
    }
    // Pads the counter to four digits: number(7) ends in 0007 after the prefix and the day.
    QString number(int n) const { return QStringLiteral("CG-") + today + QStringLiteral("%1").arg(n, 4, 10, QChar('0')); }
    // A stored order of today with one line of each article.
    void storeOrder(int n, const QString& status, const QStringList& codes)
    {
        const QDate d = QDate::currentDate();
        // Supplier G01 and buyer 李四 are fixed, and each line gets quantity 10, price 1 and tax
        // rate 0. Tests rely on these: a quantity other than 10 in buy1_all shows that something
        // wrote the order again.
        insert("buy1_name", {"code", "date1", "department", "name1", "gfdm", "status"},
               {number(n), d, "采购部", "李四", "G01", status});
        for (const QString& code : codes)
            insert("buy1_all", {"code", "date1", "wz_code", "wz_num", "wz_price", "tax_rate"}, {number(n), d, code, 10, 1, 0});
    }
    bool editable() const
    {
        // True only if all five hold, so a false result means that at least one is locked, not
        // that each is. 删除本单 and 增加一张单 are left out, as they follow other rules.
        return b->okBitBtn->isEnabled() && b->addBitBtn->isEnabled() && b->writeBitBtn->isEnabled() &&
               b->deleteBitBtn->isEnabled() && !b->DBGrid1->isReadOnly();
    }
    std::unique_ptr<Tbuy1Form> b;
};

// Each case starts from an order that is complete, with one line of quantity 2, and spoils it just
// before the save. The header checks form a chain that stops at its first failure, while the
// length of the remark is checked apart from it, so two messages can come from one save.
TEST_F(Buy1Test, ChecksRefuseWithTheOrdersOwnMessages)
{
    struct Case {
        const char* what;
        std::function<void(Tbuy1Form&)> arrange;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"no department and no buyer: only the first of the chain",
         [](Tbuy1Form& f) {
             f.departmentBox->setText(QString());
             f.name1Box->setText(QString());
         },
         {"采购部门空，不能存盘"}},
        {"no status", [](Tbuy1Form& f) { f.statusBox->setText(QString()); }, {"订单状况空，不能存盘"}},
        {"short number", [](Tbuy1Form& f) { f.CodeEdit->setText("0001"); },
         {"采购订货单号长度必须大于4位"}},
        {"no department and a long remark: the remark whatever the chain gave",
         [](Tbuy1Form& f) {
             f.departmentBox->setText(QString());
             // 41 characters are fewer than 80, so the limit is not a plain character count: at
             // two for each Chinese character they come to 82.
             f.ExplainEdit->setText(QString(41, QChar(0x8bf4)));
         },
         {"采购部门空，不能存盘", "说明超过80个字符，不能存盘"}},
        {"a stored number and a long remark",
         [this](Tbuy1Form& f) {
             // Stored only now, with the window already open on a new order. Stored earlier, it
             // would be the order the window opens on.
             storeOrder(9, QStringLiteral("进行中"), {"A002"});
             f.CodeEdit->setText(number(9));
             f.ExplainEdit->setText(QString(41, QChar(0x8bf4)));
         },
         {"此采购订货单号已经存在，不能存盘", "说明超过80个字符，不能存盘"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the window of the case before, so that no typed header or line carries over.
        b.reset();
        openOrders();
        fillHeader(*b);
        b->statusBox->setText(QStringLiteral("进行中"));
        // pick names the articles and the double click on the grid takes them over as order lines;
        // setLine needs the line to exist, so it comes last.
        pick({"A001"});
        b->DBGrid1DblClick();
        setLine(*b, "A001", "wz_num", 2);
        c.arrange(*b);
        // Cleared after the arranging, so that the comparison covers the messages of the save
        // alone.
        messages.clear();
        b->okBitBtn->click();
        EXPECT_EQ(messages.texts(), c.expected);
        // Order 9 is the one the last case stored itself; apart from it no header may exist after
        // a refused save.
        EXPECT_EQ(count("select count(*) from buy1_name where code<>?", {number(9)}), 0);
    }
}

// An article deleted at another workstation after it was picked: the order
// is refused whole, as a stock document is.
TEST_F(Buy1Test, AnOrderOfAnArticleDeletedMeanwhileIsRefused)
{
    // Both articles are valid when picked, so the picking cannot catch the problem; only a check
    // made at the save can.
    openOrders();
    fillHeader(*b);
    b->statusBox->setText(QStringLiteral("进行中"));
    pick({"A002", "A003"});
    b->DBGrid1DblClick();
    setLine(*b, "A002", "wz_num", 1);
    setLine(*b, "A003", "wz_num", 2);
    testing_support::OtherWorkstation other(dir(), catalog());
    other.start(conn(), [](db::Connection& c) { c.exec("delete from wzdm where code='A003'"); });
    // Waits until the deletion is finished. Without it the save could run first and find A003
    // still there.
    other.join();
    messages.clear();
    b->okBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"代码A003在商品库中不存在,不能存盘"});
    // A002 is still in the catalog, yet neither its line nor the header is stored: one bad line
    // refuses the order as a whole.
    EXPECT_EQ(count("select count(*) from buy1_name"), 0);
    EXPECT_EQ(count("select count(*) from buy1_all"), 0);
}

TEST_F(Buy1Test, SavingStoresTheOrderWithoutStockAndAStoredNumberIsRefused)
{
    openOrders();
    EXPECT_EQ(b->windowTitle(), QStringLiteral("采购订购单--Zarvel进销存"));
    // An order moves no stock, so it has no warehouse to choose; the matching check on the stored
    // side is that kc_name_all stays empty.
    EXPECT_FALSE(b->storeBox->isVisible());
    fillHeader(*b);
    EXPECT_EQ(b->CodeEdit->text(), number(1));
    b->statusBox->setText(QStringLiteral("进行中"));
    b->jhDateTimePicker->setDate(QDate(2026, 12, 31));
    pick({"A001", "A003"});
    b->DBGrid1DblClick();
    setLine(*b, "A001", "wz_num", 4);
    setLine(*b, "A003", "wz_num", 0);  // kept on screen, not stored
    b->okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(column("select status from buy1_name"), QStringList{"进行中"});
    EXPECT_EQ(column("select jh_date from buy1_name"), QStringList{"2026-12-31"});
    EXPECT_EQ(column("select gfdm from buy1_name"), QStringList{"G01"});
    // A003 with quantity 0 is left out of the stored lines without a message, and the save still
    // succeeds.
    EXPECT_EQ(column("select wz_code from buy1_all"), QStringList{"A001"});
    EXPECT_EQ(column("select all_money from buy1_all"), QStringList{"2.1"});
    EXPECT_EQ(count("select count(*) from kc_name_all"), 0);
    // The saved order is shown with the next number proposed and a total of 0.
    EXPECT_EQ(b->CodeEdit->text(), number(2));
    EXPECT_EQ(b->All_MoneyEdit->text(), QStringLiteral("0"));
    // Finding order 1 leaves 存盘 enabled, since the order is still in progress. The refusal below
    // therefore comes from the number check during the save and not from a disabled button.
    b->CodeEdit->setText(number(1));
    b->findBitBtnClick();
    EXPECT_TRUE(b->okBitBtn->isEnabled());
    EXPECT_FALSE(b->deleteBitBtn1->isEnabled());
    messages.clear();
    b->okBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"此采购订货单号已经存在，不能存盘"});
}

// No question; the lines on screen go first and the closing message comes
// whatever became of the file.
TEST_F(Buy1Test, AFileImportAsksNothingAndAlwaysEndsWithItsMessage)
{
    const QString good = path("good.csv");
    const QString bad = path("bad.csv");
    os::writeLines(good, {"商品代码,商品名称,商品规格,计量单位,单价,数量,金额,税率(％),税额,小计,备注", "A002,,,,0.5,4,,,,,"});
    // The title row is missing, which is what makes the format wrong; the data line itself equals
    // the one in the good file.
    os::writeLines(bad, {"A002,,,,0.5,4,,,,,"});
    struct Case {
        QString file;  // empty: the dialog is cancelled
        QStringList messages;
        QStringList lines;
    };
    const Case cases[] = {
        {good, {"数据导入完毕"}, {"A002"}},
        {bad, {"你导入的文件的格式不正确", "数据导入完毕"}, {}},
        {QString(), {"数据导入完毕"}, {}},
    };
    // One window serves all three cases, so each starts with the lines the case before left.
    openOrders();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Puts a line on screen for the import to remove. A001 is gone even after a bad file or a
        // cancelled dialog, so the clearing does not depend on the file being read.
        pick({"A001"});
        b->DBGrid1DblClick();
        // The handler is registered before the click, because the file dialog is modal and the
        // click returns only once it has been closed.
        modals.then<QFileDialog>([file = c.file](QFileDialog& d) {
            if (file.isEmpty())
                return static_cast<QDialog&>(d).reject();
            d.selectFile(file);
            // QFileDialog declares accept() protected. Through QDialog it may be called, and being
            // virtual it still runs the file dialog's own version.
            static_cast<QDialog&>(d).accept();
        });
        messages.clear();
        b->in_dataBitBtnClick();
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_EQ(articleLines(*b), c.lines);
    }
}

// The file's lines as they are, each with the window's number: names and
// amounts from the file, nothing recomputed; a repeated article is skipped.
TEST_F(Buy1Test, AFileImportKeepsTheFilesLinesUnderTheWindowsNumber)
{
    const QString file = path("lines.csv");
    // The first line would compute to 0.5 * 4 = 2, but the file says 9, so a recomputed amount
    // would show. The second line repeats A002 with other values, and the third leaves quantity
    // and amounts empty.
    os::writeLines(file, {"商品代码,商品名称,商品规格,计量单位,单价,数量,金额,税率(％),税额,小计,备注",
                          "A002,文件名,规格,个,0.5,4,9,17,1.53,10.53,备注", "A002,重复,,,1,1,1,,,,",
                          "Z9,新品,,,2,,,,,,"});
    openOrders();
    // Typed before the import, since the lines take the number standing in the window at that
    // moment.
    b->CodeEdit->setText(number(7));
    modals.then<QFileDialog>([file](QFileDialog& d) {
        d.selectFile(file);
        static_cast<QDialog&>(d).accept();
    });
    b->in_dataBitBtnClick();
    // The parameter hides the fixture's method of the same name, hence the call through this.
    const auto lines = [this](const char* column) {
        return this->column(QStringLiteral("select %1 from %2 order by wz_code").arg(column, b->workTable()));
    };
    EXPECT_EQ(lines("wz_code || '|' || wz_name || '|' || code"),
              (QStringList{"A002|文件名|" + number(7), "Z9|新品|" + number(7)}));
    // The empty quantity of Z9 arrives as 0, as do its amounts below, and not as an empty value.
    EXPECT_EQ(lines("wz_num"), (QStringList{"4", "0"}));
    EXPECT_EQ(lines("wz_money"), (QStringList{"9", "0"}));
    EXPECT_EQ(lines("all_money"), (QStringList{"10.53", "0"}));
}

// After 删除本单 the order and the return windows show the document now at
// the deleted one's place in the header table, each from a new document.
TEST_F(Buy1Test, ADeletionShowsTheDocumentNowInItsPlace)
{
    // Declared outside the lambdas because they return only a reference: the return window has to
    // outlive the call that opens it.
    std::unique_ptr<TtogfForm> returns;
    const std::function<documents::DocumentForm&()> opens[] = {
        [this]() -> documents::DocumentForm& { return openOrders(); },
        [&]() -> documents::DocumentForm& { return *(returns = openForm(togfForm)); },
    };
    const char* tables[] = {"buy1_name", "togf_name"};
    // The helper gets a function that opens the window, not a window, so that it can store its
    // documents first and open when it is ready.
    for (int i = 0; i < 2; ++i)
        testing_support::checkDeletionShowsRowInPlace(
            conn(), messages,
            [&]() -> documents::DocumentForm& {
                documents::DocumentForm& w = opens[i]();
                // Moves off whatever stored document the window opened on, so that the check
                // starts from a new one.
                w.appendBitBtnClick();
                return w;
            },
            tables[i]);
}

TEST_F(Buy1Test, AScannedLineTakesTheArticleWithoutAQuantity)
{
    openOrders();
    b->txm_codeEdit->setText("690001");
    b->txm_codeEditChange();
    EXPECT_EQ(articleLines(*b), QStringList{"A001"});
    // coalesce lets an empty value and 0, or an empty value and an empty text, count alike: the
    // line has neither a quantity nor a document number yet.
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where wz_code='A001' and coalesce(wz_num,0)=0 "
                                   "and coalesce(code,'')=''")
                        .arg(b->workTable())),
              1);
}

// Lines from a bill of materials take its purchase price and the tax rate 0,
// never an empty rate.
TEST_F(Buy1Test, BillOfMaterialsLinesTakeItsPriceAndNoTax)
{
    insert("bom", {"code", "wz_code", "wz_name", "wz_type", "wz_unit", "in_price"}, {"B1", "A001", "螺丝", "M6", "个", 0.45});
    openOrders();
    pickBom({"A001"});
    b->in_bomBitBtnClick();
    EXPECT_EQ(articleLines(*b), QStringList{"A001"});
    // In SQL tax_rate=0 is not true for NULL, so a count of 1 shows that the rate was really set
    // to 0.
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where wz_code='A001' and wz_price=0.45 and tax_rate=0")
                        .arg(b->workTable())),
              1);
}

// The lock is set by showing a completed order but is not lifted by moving on to an open one. Only
// 查找单号, which judges the order by its own status, and 增加一张单 lift it.
TEST_F(Buy1Test, ACompletedOrderStaysReadOnlyWhileNavigatingUntilANewOrderOrAFind)
{
    storeOrder(1, QStringLiteral("已完成"), {"A001"});
    storeOrder(2, QStringLiteral("进行中"), {"A002"});
    openOrders();
    EXPECT_EQ(b->CodeEdit->text(), number(1));
    EXPECT_FALSE(b->okBitBtn->isEnabled());
    EXPECT_FALSE(b->addBitBtn->isEnabled());
    EXPECT_FALSE(b->writeBitBtn->isEnabled());
    EXPECT_FALSE(b->deleteBitBtn->isEnabled());
    EXPECT_FALSE(b->deleteBitBtn1->isEnabled());
    EXPECT_TRUE(b->DBGrid1->isReadOnly());
    // Order 2 is in progress, yet its page stays locked because order 1 was shown before it.
    b->nextBitBtnClick();
    EXPECT_EQ(b->CodeEdit->text(), number(2));
    EXPECT_FALSE(b->okBitBtn->isEnabled());
    EXPECT_TRUE(b->DBGrid1->isReadOnly());
    b->findBitBtnClick();  // order 2 found: its own status counts
    EXPECT_TRUE(editable());
    // Back on order 1, which is completed, so the lock that the find had lifted returns.
    b->priorSpeedButtonClick();
    EXPECT_FALSE(editable());
    b->appendBitBtnClick();
    EXPECT_TRUE(editable());
}

TEST_F(Buy1Test, AQueryOnlyOperatorNeverGetsTheStoringButtons)
{
    session::setOperatorName(QStringLiteral("王五"));
    // The rights are stored before the window opens, so that it meets the operator with them from
    // its first step.
    conn().exec("insert into empowers(name, menu2, empowers) values('王五', 'buy1', '查询')");
    storeOrder(1, QStringLiteral("进行中"), {"A001"});
    openOrders();
    // Each name tells the state that is checked at the top of the pass; the bottom of the pass
    // then leads to the next state. The find after the last check has no check of its own.
    for (const char* step : {"opened", "appended", "found"}) {
        SCOPED_TRACE(step);
        EXPECT_FALSE(b->okBitBtn->isEnabled());
        EXPECT_FALSE(b->appendBitBtn->isEnabled());
        EXPECT_FALSE(b->deleteBitBtn->isEnabled());
        EXPECT_FALSE(b->deleteBitBtn1->isEnabled());
        // Adding a line changes only the screen, so it stays allowed where all that stores or
        // deletes is off.
        EXPECT_TRUE(b->addBitBtn->isEnabled());
        if (QByteArray(step) == "opened")
            b->appendBitBtnClick();
        else {
            b->CodeEdit->setText(number(1));
            b->findBitBtnClick();
        }
    }
}

TEST_F(Buy1Test, APrintStoresTheLoadedOrderAgainButNeverAnotherStoredOne)
{
    storeOrder(1, QStringLiteral("进行中"), {"A001"});
    storeOrder(2, QStringLiteral("进行中"), {"A002"});
    openOrders();
    b->nextBitBtnClick();
    ASSERT_EQ(b->CodeEdit->text(), number(2));
    // Changed on screen only; the stored quantity is still 10 until the print writes it.
    setLine(*b, "A002", "wz_num", 7);
    QStringList pages;
    // Reads the pages while the print dialog is open, inside the click below. value(0) gives an
    // empty list if there is no page, so the checks fail instead of crashing.
    modals.then([&](QDialog&) { pages = b->printing()->pageTexts().value(0); });
    b->printBitBtnClick();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(column("select wz_num from buy1_all where wz_code='A002'"), QStringList{"7"});
    // Still two orders: the print replaced order 2 and did not add a third.
    EXPECT_EQ(count("select count(*) from buy1_name"), 2);
    EXPECT_TRUE(pages.contains(QStringLiteral("达成商行采购订货单")));
    EXPECT_TRUE(pages.contains(QStringLiteral("采购订货单号 ") + number(2)));
    // Quantity 7 at price 1 with no tax, so the paper shows the changed quantity and not the
    // stored one.
    EXPECT_TRUE(pages.contains(QStringLiteral("￥7元")));

    // The number of order 1 typed over order 2: the print stores nothing.
    b->CodeEdit->setText(number(1));
    modals.then([](QDialog&) {});
    b->printBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{"此采购订货单号已经存在，不能存盘"});
    // Order 2 was on screen with A002 and quantity 7, so order 1 keeping A001 and 10 shows that
    // nothing was written over it.
    EXPECT_EQ(column("select wz_code from buy1_all where code='" + number(1) + "'"), QStringList{"A001"});
    EXPECT_EQ(column("select wz_num from buy1_all where code='" + number(1) + "'"), QStringList{"10"});
}

// Another workstation deleted the order shown and stored a new one under
// its number, stored it again as 已完成, or received it in full (已交货):
// 打印 stores nothing over it and 删除本单 deletes nothing; both say so.
TEST_F(Buy1Test, WritesReachOnlyTheStoredOrderAsItWasShown)
{
    const QDate d = QDate::currentDate();
    // Workstation 2 stores order 1 anew: its own header, one line.
    const auto restore = [&](db::Connection& c, const QString& status, const QString& article, int quantity) {
        c.exec("delete from buy1_all where code=?", {number(1)});
        c.exec("delete from buy1_name where code=?", {number(1)});
        c.exec("insert into buy1_name(code, date1, department, name1, gfdm, status) values(?, ?, '采购部', '张三', 'G01', ?)",
               {number(1), c.coerce("buy1_name", "date1", d), status});
        c.exec("insert into buy1_all(code, date1, wz_code, wz_num, wz_price) values(?, ?, ?, ?, 1)",
               {number(1), c.coerce("buy1_all", "date1", d), article, quantity});
    };
    struct Case {
        const char* what;
        std::function<void(db::Connection&)> other;
        std::function<void(Tbuy1Form&)> press;
        QString refusal;
    };
    const auto print = [](Tbuy1Form& f) { f.printBitBtnClick(); };
    const auto remove = [](Tbuy1Form& f) { f.deleteBitBtn1Click(); };
    const std::vector<Case> cases = {
        {"a new order under the number, 打印", [&](db::Connection& c) { restore(c, "进行中", "A003", 7); }, print,
         "该记录已被修改"},
        {"a new order under the number, 删除本单", [&](db::Connection& c) { restore(c, "进行中", "A003", 7); }, remove,
         "该记录已被修改"},
        {"stored again as 已完成, 打印", [&](db::Connection& c) { restore(c, "已完成", "A001", 10); }, print,
         "该记录已被修改"},
        {"received in full, 打印",
         [&](db::Connection& c) {
             c.exec("insert into in_name(code, date1, buy1_code) values('JC-0001', ?, ?)",
                    {c.coerce("in_name", "date1", d), number(1)});
             c.exec("insert into in_all(code, wz_code, wz_num, buy1_code) values('JC-0001', 'A001', 10, ?)", {number(1)});
             // 10 received against 10 ordered. The order's rows stay in place here and only its
             // status changes, which is enough for the print to be refused.
             purchasing::cacu_buy1_status(c, number(1));
         },
         print, "该记录已被修改"},
        {"deleted, 打印",
         [&](db::Connection& c) {
             c.exec("delete from buy1_all where code=?", {number(1)});
             c.exec("delete from buy1_name where code=?", {number(1)});
         },
         print, "该记录已被删除"},
    };
    // One text per line of an order, with the status of its header. The join drops a header
    // without lines, which is why the headers are also counted separately.
    const QString rows = "select h.code || '|' || h.status || '|' || l.wz_code || '|' || cast(l.wz_num as text) "
                         "from buy1_name h join buy1_all l on l.code=h.code order by l._rid";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b.reset();
        // The receipt of one case must not count as a delivery for the order of the next, so the
        // stock-in tables are emptied too.
        for (const char* table : {"buy1_all", "buy1_name", "in_all", "in_name"})
            conn().exec(QStringLiteral("delete from ") + table);
        storeOrder(1, QStringLiteral("进行中"), {"A001"});
        openOrders();
        ASSERT_EQ(b->CodeEdit->text(), number(1));
        // The order must be editable at this point; otherwise a refusal could come from a locked
        // window and not from the other workstation's change.
        ASSERT_TRUE(b->okBitBtn->isEnabled());
        // 4 differs from each quantity the other workstation stores, so any write from this window
        // would show in the rows.
        setLine(*b, "A001", "wz_num", 4);
        {
            // The second connection lives only in this block and is closed before the button is
            // pressed, leaving its changes in the database for the window to meet.
            std::unique_ptr<db::Connection> other = conn().sibling(catalog());
            other->connect();
            c.other(*other);
        }
        // Taken after the other workstation's change and before the press: what must survive is
        // the new state, not the order as it was shown.
        const QStringList stored = column(rows);
        messages.clear();
        c.press(*b);
        EXPECT_TRUE(messages.texts().contains(c.refusal)) << messages.texts().join('|').toStdString();
        EXPECT_EQ(column(rows), stored);
        EXPECT_EQ(count("select count(*) from buy1_name"), stored.isEmpty() ? 0 : 1);
    }
}

TEST_F(Buy1Test, TheLineDialogWritesTheLineInPlace)
{
    storeOrder(1, QStringLiteral("进行中"), {"A001", "A002", "A003"});
    openOrders();
    // The dialog opens on the current row of the order's table, so the cursor has to stand on A002
    // before it is created.
    ASSERT_TRUE(b->buy1ADOTable->locate(QStringLiteral("wz_code"), QStringLiteral("A002")));
    {
        Tbuy1_inForm d(*b);
        d.QWidget::show();
        EXPECT_EQ(d.wz_numEdit->text(), QStringLiteral("10"));
        EXPECT_EQ(d.hw_codeEdit->text(), QStringLiteral("H2"));
        d.wz_numEdit->setText(QStringLiteral("1"));
        d.wz_priceEdit->setText(QStringLiteral("0.125"));
        d.tax_rateEdit->setText(QStringLiteral("0"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Enter in the tax rate field makes the dialog compute the amounts. sendEvent returns
        // after the event is handled, so they can be read at once.
        QCoreApplication::sendEvent(d.tax_rateEdit, &enter);
        EXPECT_EQ(d.wz_moneyEdit->text(), QStringLiteral("0.12"));  // half to even
        // The dialog shows the total unrounded, while the line written from it below holds 0.12.
        EXPECT_EQ(d.all_moneyEdit->text(), QStringLiteral("0.125"));
        d.okBitBtnClick();
        // Another article already on the order is refused for a new line.
        d.addBitBtnClick();
        d.wz_codeEdit->setText(QStringLiteral("A001"));
        d.wz_numEdit->setText(QStringLiteral("1"));
        d.okBitBtnClick();
        EXPECT_EQ(messages.last(), QStringLiteral("商品重复,不能存盘"));
    }
    EXPECT_EQ(articleLines(*b), (QStringList{"A001", "A002", "A003"}));
    EXPECT_EQ(column("select all_money from " + b->workTable() + " where wz_code='A002'"), QStringList{"0.12"});

    // On a new order the dialog fills the one empty line.
    b->appendBitBtnClick();
    // Leaves one line without an article. The count of 1 after the save shows that the dialog
    // filled it and did not add a second.
    b->insertBlankLine(b->CodeEdit->text());
    Tbuy1_inForm d(*b);
    d.QWidget::show();
    d.wz_codeEdit->setText(QStringLiteral("A003"));
    d.wz_numEdit->setText(QStringLiteral("2"));
    d.okBitBtnClick();
    EXPECT_EQ(count("select count(*) from " + b->workTable()), 1);
    EXPECT_EQ(articleLines(*b), QStringList{"A003"});
}

// Loading an order leaves the editing buttons as they were, a completed one
// aside; 查找单号 sets its own, and an unknown number leaves 增加商品 and
// 编辑商品 alone.
TEST_F(Buy1Test, TheEditingButtonsChangeOnlyWhereAStepSetsThem)
{
    storeOrder(1, QStringLiteral("进行中"), {"A001"});
    storeOrder(2, QStringLiteral("已完成"), {"A002"});
    storeOrder(3, QStringLiteral("进行中"), {"A003"});
    openOrders();
    // Named by their captions, in the order in which the helper lists the enabled ones.
    const QStringList all{"存盘", "增加商品", "编辑商品", "删除商品", "删除本单", "增加一张单"};
    const struct {
        const char* step;
        std::function<void()> act;
        // The steps run on one window and each starts from the buttons the one before left, so
        // their order matters. For example, 存盘 goes off with the unknown number, stays off on
        // order 1, and returns only with the find of order 3.
        QStringList enabled;
    } steps[] = {
        {"opened on order 1", [] {}, all},
        {"查找单号 unknown",
         [this] {
             b->CodeEdit->setText("NOPE-0001");
             b->findBitBtnClick();
         },
         {"增加商品", "编辑商品", "删除本单", "增加一张单"}},
        {"第一张单: order 1", [this] { b->firstBitBtnClick(); }, {"增加商品", "编辑商品", "删除本单", "增加一张单"}},
        {"下一张单: order 2, completed", [this] { b->nextBitBtnClick(); }, {"增加一张单"}},
        {"查找单号 unknown after it",
         [this] {
             b->CodeEdit->setText("NOPE-0001");
             b->findBitBtnClick();
         },
         {"删除本单", "增加一张单"}},
        {"下一张单: order 3", [this] { b->nextBitBtnClick(); }, {"删除本单", "增加一张单"}},
        {"查找单号 order 3", [this] { b->findBitBtnClick(); }, {"存盘", "增加商品", "编辑商品", "删除商品", "增加一张单"}},
        {"增加一张单", [this] { b->appendBitBtnClick(); }, all},
        {"最后一张单: order 3", [this] { b->lastBitBtnClick(); }, all},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_EQ(testing_support::enabledEditButtons(*b), s.enabled);
    }
}

}  // namespace
}  // namespace purchasing_tests
