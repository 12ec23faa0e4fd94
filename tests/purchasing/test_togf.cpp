// The return-to-supplier window and its line dialog: numbering, the stock
// check and the outbound limit, the stock on saving and deleting, import
// from a stock-in, and its prints.
#include "in_fixture.h"

#include "documents/save.h"
#include "purchasing/togf.h"
#include "purchasing/togf_in.h"
#include "purchasing/togfkind.h"

#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>

namespace purchasing_tests {
namespace {

// Holds the window under test in t, which enterReturn() replaces with a fresh one, so a test can
// loop over cases without carrying over an earlier header or lines. Tests that need other lines,
// or none, open the window themselves.
class TogfTest : public InTest {
protected:
    // t is a member of the derived fixture and would otherwise outlive InTest::TearDown(), so the
    // window is destroyed first.
    void TearDown() override
    {
        t.reset();
        InTest::TearDown();
    }
    // The return window with a complete header and one line of A001.
    void enterReturn(double quantity)
    {
        t = openForm(togfForm);
        fillHeader(*t);
        // The choice is queued before the double-click that asks for it.
        pick({"A001"});
        t->DBGrid1DblClick();
        setLine(*t, "A001", "wz_num", quantity);
    }
    // Inserts a row without replacing one, so a second call for the same code needs the old row
    // deleted first.
    void setStock(const QString& code, double num)
    {
        insert("kc_name_all", {"code1", "store", "num"}, {code, "一号仓", num});
    }
    // Clears the old setting before writing the new one; a null yes1 leaves no row at all, which
    // is a case of its own.
    void setOutLimit(const char* yes1)
    {
        conn().exec("delete from function_limited where function1='can_out'");
        if (yes1)
            insert("function_limited", {"function1", "yes1"}, {"can_out", yes1});
    }
    std::unique_ptr<TtogfForm> t;
};

// Every case starts from a complete return and spoils only what it names, so the expected list
// shows which checks stop the others and which still report. The header chain gives its first
// failure alone, while the remark adds its message after it.
TEST_F(TogfTest, ChecksShowTheirMessagesInTheReturnsOrder)
{
    // Serves as the duplicate number for the third case, and is why the count below stays at 1
    // when nothing is saved.
    insert("togf_name", {"code"}, {"gfdmCG-0009"});
    struct Case {
        const char* what;
        std::function<void(TtogfForm&)> arrange;
        QStringList expected;
    };
    // 41 characters exceed the 80 of the message because each counts as two: 82.
    const QString longRemark(41, QChar(0x8bf4));
    const std::vector<Case> cases = {
        {"no handler and no warehouse: only the first of the chain",
         [](TtogfForm& f) {
             f.name1Box->setText(QString());
             f.storeBox->setText(QString());
         },
         {"经手人不能为空"}},
        {"no department and a long remark: the remark whatever the chain gave",
         [&](TtogfForm& f) {
             f.departmentBox->setText(QString());
             f.ExplainEdit->setText(longRemark);
         },
         {"部门不能为空", "说明超过80个字符，不能存盘"}},
        {"a stored number and a long remark",
         [&](TtogfForm& f) {
             f.CodeEdit->setText("gfdmCG-0009");
             f.ExplainEdit->setText(longRemark);
         },
         {"此退货退款单号已经存在，不能存盘", "说明超过80个字符，不能存盘"}},
        {"a bad number: the stock is not tested", [](TtogfForm& f) { f.CodeEdit->setText("00A1"); },
         {"退货退款单号长度必须大于4位", "退货退款单号最后4位必须为数字"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterReturn(5);  // more than the stock: tested only when all else passed
        c.arrange(*t);
        // Drops anything shown while the window was opened and filled, so the comparison covers
        // the save alone.
        messages.clear();
        t->okBitBtn->click();
        EXPECT_EQ(messages.texts(), c.expected);
        EXPECT_EQ(count("select count(*) from togf_name"), 1);
    }
}

TEST_F(TogfTest, AfterASaveTheTotalReads0AndAMissingNumberLeavesEveryEditingButtonOff)
{
    setStock("A001", 10);
    enterReturn(2);
    t->okBitBtn->click();
    ASSERT_EQ(count("select count(*) from togf_name"), 1);
    EXPECT_EQ(t->All_MoneyEdit->text(), QStringLiteral("0"));
    t->CodeEdit->setText("gfdm-nothing");
    t->findBitBtnClick();
    // The search for a missing number turns off all five buttons, including okBitBtn.
    for (QPushButton* b : {t->okBitBtn, t->addBitBtn, t->writeBitBtn, t->deleteBitBtn, t->deleteBitBtn1})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    // 增加一张单 enables the other four; 编辑商品 keeps its state.
    t->appendBitBtnClick();
    for (QPushButton* b : {t->okBitBtn, t->addBitBtn, t->deleteBitBtn, t->deleteBitBtn1})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    EXPECT_FALSE(t->writeBitBtn->isEnabled());
}

// A code typed into the grid is stored alone (no names, so the save refuses
// it); a number with no stored return loads with the grid read-only until
// 增加一张单.
TEST_F(TogfTest, ATypedCodeStaysAloneAndAnUnstoredNumberLeavesTheGridReadOnly)
{
    t = openForm(togfForm);
    fillHeader(*t);
    t->togfADOTable->first();
    // Setting the field directly goes round the picker, so the code arrives without the name a
    // picked article would bring.
    t->togfADOTable->setField("wz_code", "A003");
    EXPECT_EQ(articleLines(*t), QStringList{"A003"});
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where coalesce(wz_name,'')=''").arg(t->workTable())), 1);
    messages.clear();
    t->okBitBtn->click();
    // Looks for this one message among those shown, since a line with only a code may fail other
    // checks too.
    EXPECT_TRUE(messages.texts().contains("商品名称不能为空")) << messages.texts().join('|').toStdString();
    EXPECT_EQ(count("select count(*) from togf_name"), 0);
    t->load("gfdm-nothing");
    EXPECT_TRUE(t->DBGrid1->isReadOnly());
    // Unlike findBitBtnClick() in the test above, load() leaves okBitBtn enabled for a missing
    // number; only the grid is locked.
    EXPECT_TRUE(t->okBitBtn->isEnabled());
    t->appendBitBtnClick();
    EXPECT_FALSE(t->DBGrid1->isReadOnly());
}

TEST_F(TogfTest, NumbersCarryThePartnerPrefix)
{
    t = openForm(togfForm);
    // The date goes in before the department, because departmentBoxChange() proposes the number
    // from it: 2026-12-14 becomes 261214, followed by the first serial, 0001.
    t->DateTimePicker1->setDate(QDate(2026, 12, 14));
    t->departmentBox->setText(QStringLiteral("采购部"));
    t->departmentBoxChange();
    EXPECT_EQ(t->CodeEdit->text(), QStringLiteral("gfdmCG-2612140001"));
}

TEST_F(TogfTest, SavingMoreThanTheStockIsRefusedWhateverTheOutboundLimitSays)
{
    // The cast gives all three entries the type const char*; a bare nullptr would keep the list's
    // type from being deduced.
    for (const char* limit : {"Y", "N", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(limit ? limit : "no row");
        setOutLimit(limit);
        // setStock() only inserts, so without this the second round would hold two rows for A001.
        conn().exec("delete from kc_name_all");
        setStock("A001", 4);
        enterReturn(5);
        messages.clear();
        t->okBitBtn->click();
        EXPECT_EQ(messages.texts(), QStringList{"代码A001数量超出库存,不能存盘"});
        EXPECT_EQ(count("select count(*) from togf_name"), 0);
        EXPECT_DOUBLE_EQ(stock("A001"), 4);
    }
}

// Follows the stock through both directions: 4 on hand, 2 returned leaves 2, and removing the
// return restores 4.
TEST_F(TogfTest, SavingTakesTheStockAndDeletingGivesItBack)
{
    setStock("A001", 4);
    enterReturn(2);
    setLine(*t, "A001", "wz_price", 10);
    setLine(*t, "A001", "tax_rate", 17);
    // 2 × 10 plus 17 percent tax is 23.4, the amount expected on the line and in the header after
    // saving.
    EXPECT_EQ(t->All_MoneyEdit->text(), QStringLiteral("23.4"));
    // Read before saving, because afterwards the box already holds the next number.
    const QString number = t->CodeEdit->text();
    t->okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(column("select wz_money from togf_all"), QStringList{"23.4"});
    EXPECT_EQ(column("select all_money from togf_name"), QStringList{"23.4"});
    EXPECT_EQ(column("select store from togf_all"), QStringList{"一号仓"});
    EXPECT_DOUBLE_EQ(stock("A001"), 2);
    // Shown read-only, the next number proposed.
    EXPECT_FALSE(t->okBitBtn->isEnabled());
    EXPECT_FALSE(t->writeBitBtn->isEnabled());
    EXPECT_TRUE(t->CodeEdit->text().endsWith("0002"));

    // Rows of in_tk go with the return, others stay.
    insert("in_tk", {"code"}, {number});
    insert("in_tk", {"code"}, {"OTHER-0001"});
    ASSERT_TRUE(documents::remove(conn(), purchasing::togfKind(), number));
    EXPECT_EQ(count("select count(*) from togf_all"), 0);
    EXPECT_EQ(column("select code from in_tk"), QStringList{"OTHER-0001"});
    EXPECT_DOUBLE_EQ(stock("A001"), 4);
}

TEST_F(TogfTest, ADoubleClickOnTheSupplierBoxChoosesTheSupplier)
{
    t = openForm(togfForm);
    // Emptied so that the name found below can come only from the double-click.
    t->gfmcEdit->clear();
    const QPointF at(5, 5);
    QMouseEvent click(QEvent::MouseButtonDblClick, at, t->gfmcEdit->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers the event before it returns, so the result can be checked at once.
    QCoreApplication::sendEvent(t->gfmcEdit, &click);
    EXPECT_EQ(t->gfmcEdit->text(), QStringLiteral("华达公司"));
}

// With the limit at Y, printing 2 from a stock of 1 is stored and takes the stock to -1, where
// okBitBtn would refuse it.
TEST_F(TogfTest, APrintStoresOnceAndChecksTheStockOnlyWhenTheLimitAsks)
{
    setStock("A001", 1);
    setOutLimit("Y");
    enterReturn(2);
    QStringList pages;
    modals.chooseMenuItem(QStringLiteral("打印(A4)"));
    // The pages are taken while the dialog is open; value(0) yields an empty list if nothing was
    // printed, so the checks fail instead of reading out of range.
    modals.then([&](QDialog&) { pages = t->printing()->pageTexts().value(0); });
    t->printBitBtnClick();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(count("select count(*) from togf_name"), 1);
    EXPECT_DOUBLE_EQ(stock("A001"), -1);
    EXPECT_TRUE(pages.contains(QStringLiteral("达成商行进货退货退款单")));
    // After a print the box still holds the stored number, which is also why the second print is
    // refused as a duplicate.
    EXPECT_TRUE(pages.contains(QStringLiteral("退货单号：") + t->CodeEdit->text()));
    EXPECT_TRUE(pages.contains(QStringLiteral("客户单位:华达公司")));
    // Again: refused as existing, printed all the same.
    bool printed = false;
    modals.chooseMenuItem(QStringLiteral("打印(22X14)"));
    modals.then([&](QDialog&) { printed = true; });
    t->printBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{"此退货退款单号已经存在，不能存盘"});
    EXPECT_TRUE(printed);
    // The refused second save must not take the stock again.
    EXPECT_DOUBLE_EQ(stock("A001"), -1);

    // With the limit on, a print checks the stock and stores nothing.
    messages.clear();
    setOutLimit("N");
    // Starts a new return, so that the duplicate number no longer applies and the stock message
    // stands alone.
    t->appendBitBtnClick();
    pick({"A001"});
    t->DBGrid1DblClick();
    setLine(*t, "A001", "wz_num", 2);
    modals.chooseMenuItem(QStringLiteral("打印(A4)"));
    modals.then([](QDialog&) {});
    t->printBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{"代码A001数量超出库存,不能存盘"});
    EXPECT_EQ(count("select count(*) from togf_name"), 1);
}

// Entering the order box lists the supplier's stock-ins and choosing one copies its lines. The
// XX-0001 row belongs to another supplier, G99, and must not be listed.
TEST_F(TogfTest, LinesComeFromAStockInAtItsAmountWithTax)
{
    const QDate d = QDate::currentDate();
    insert("in_name", {"code", "date1", "gfdm"}, {"CG-0001", d, "G01"});
    insert("in_name", {"code", "date1", "gfdm"}, {"XX-0001", d, "G99"});
    // The line has no wz_name, so the name expected below has to be found through its code.
    // all_money is 2 × 10 with 17 percent tax.
    insert("in_all", {"code", "date1", "wz_code", "wz_num", "wz_price", "tax_rate", "all_money"},
           {"CG-0001", d, "A003", 2, 10, 17, 23.4});
    t = openForm(togfForm);
    fillHeader(*t);
    t->in_codeBox->setText(QString());
    t->orderBoxEnter();
    EXPECT_EQ(t->in_codeBox->items(), QStringList{"CG-0001"});
    t->in_codeBox->setText(QStringLiteral("CG-0001"));
    // The import hangs on this call, so the number is set in the box first.
    t->orderBoxChange();
    EXPECT_EQ(articleLines(*t), QStringList{"A003"});
    EXPECT_EQ(column("select wz_money from " + t->workTable()), QStringList{"23.4"});
    EXPECT_EQ(column("select wz_name from " + t->workTable()), QStringList{"垫片"});
    EXPECT_EQ(t->All_MoneyEdit->text(), QStringLiteral("23.4"));
}

TEST_F(TogfTest, TheLineDialogReplacesTheLineAtTheEndWithItsAmountWithTax)
{
    enterReturn(1);
    insert(t->workTable(), {"wz_code", "wz_name", "wz_num"}, {"A002", "螺母", 1});
    // The second line was written straight to the work table, so the window has to read it again
    // before locate().
    t->refreshLines();
    // The dialog works on the current line, so the table must stand on A001 before it is built.
    ASSERT_TRUE(t->togfADOTable->locate(QStringLiteral("wz_code"), QStringLiteral("A001")));
    Ttogf_inForm d(*t);
    d.QWidget::show();
    d.wz_numEdit->setText(QStringLiteral("2"));
    d.wz_priceEdit->setText(QStringLiteral("10"));
    d.tax_rateEdit->setText(QStringLiteral("17"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter in the tax box brings the amount up to date: 2 × 10 × 1.17 = 23.4.
    QCoreApplication::sendEvent(d.tax_rateEdit, &enter);
    EXPECT_EQ(d.wz_moneyEdit->text(), QStringLiteral("23.4"));
    d.okBitBtnClick();
    // A001 came first before the edit; standing after A002 shows that its line was replaced at the
    // end, not changed in place.
    EXPECT_EQ(articleLines(*t), (QStringList{"A002", "A001"}));
    EXPECT_EQ(column("select wz_num from " + t->workTable() + " where wz_code='A001'"), QStringList{"2"});
}

}  // namespace
}  // namespace purchasing_tests
