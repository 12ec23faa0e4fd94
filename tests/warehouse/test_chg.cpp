// The transfer window: both warehouses in one save unit.
#include "warehouse_fixture.h"

#include "documents/pickers.h"
#include "documents/save.h"
#include "warehouse/chg.h"

namespace warehouse_tests {
namespace {

// Holds the transfer window as a member so that TearDown can close it ahead of the base class. The
// tests drive the window through its boxes and buttons, then read the result from the tables or
// from the collected messages.
class ChgTest : public WarehouseTest {
protected:
    void TearDown() override
    {
        // The window goes first, while everything the base class set up still stands. Left to the
        // member's own destructor, it would outlive WarehouseTest::TearDown.
        w.reset();
        WarehouseTest::TearDown();
    }
    // Fills in a transfer of one A001 line but does not save it: the caller clicks okBitBtn. The
    // assignment builds the new window before it releases one still held in w, so a test that
    // calls this repeatedly resets w first.
    void enterTransfer(const QString& from, const QString& to, double quantity)
    {
        w = openForm(chgform);
        fillHeader(*w, from);
        w->in_storeBox->setText(to);
        enterLines(*w, {{"A001", quantity}});
    }
    std::unique_ptr<Tchgform> w;
};

TEST_F(ChgTest, ATransferMovesTheStockFromOneWarehouseIntoTheOther)
{
    setStock("A001", "一号仓", 8);
    enterTransfer("一号仓", "二号仓", 5);
    w->okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    // 8 - 5 leaves 3 in the issuing warehouse; the receiving one had no stock set here and ends at
    // 5.
    EXPECT_DOUBLE_EQ(stock("A001", "一号仓"), 3);
    EXPECT_DOUBLE_EQ(stock("A001", "二号仓"), 5);
    EXPECT_EQ(column("select in_store from chg_all"), QStringList{"二号仓"});
    EXPECT_EQ(column("select out_store from chg_name"), QStringList{"一号仓"});
}

// The existence check or else the first empty box of five; the remark, the
// number's length and digits and the names always.
TEST_F(ChgTest, TheChecksRunInTheTransfersOrder)
{
    // The number the window itself proposes for the day's first transfer, so a row stored under it
    // makes the untouched number box a duplicate.
    const QString number = today + "0001";
    // A transfer needs a receiving warehouse besides the usual header. Each case starts with both
    // warehouses filled, so its refusals come from what the case itself changes.
    const auto fill = [this](Tchgform& f) {
        fillHeader(f, "一号仓");
        f.in_storeBox->setText("二号仓");
    };
    expectRefusals<Tchgform>(chgform, "chg_name", {
        {"stored number, no receiving warehouse, long remark",
         [&](Tchgform& f) {
             storeNumber("chg_name", number);
             f.in_storeBox->setText("");
             f.ExplainEdit->setText(longExplain());
         },
         {"此转仓单号已经存在，不能存盘", "说明超过80个字符，不能存盘"}},
        {"no number nor department, long remark",
         [](Tchgform& f) {
             // The empty number is reported three times, as empty, too short and without digits,
             // because the last two checks run regardless. The empty department stays unnamed, as
             // the number comes before it.
             f.CodeEdit->clear();
             f.departmentBox->setText("");
             f.ExplainEdit->setText(longExplain());
         },
         {"转仓单号不能为空", "说明超过80个字符，不能存盘", "转仓单号长度必须大于4位", "转仓单号最后4位必须为数字"}},
        {"no person, a nameless line",
         [this](Tchgform& f) {
             f.name1Box->setText("");
             nameless(f);
         },
         {"经手人不能为空", "商品名称不能为空"}},
        {"neither warehouse",
         [](Tchgform& f) {
             // With both boxes empty only the receiving warehouse is named, which shows that it is
             // checked before the issuing one.
             f.in_storeBox->setText("");
             f.out_storeBox->setText("");
         },
         {"转入仓库不能为空"}},
        {"no issuing warehouse", [](Tchgform& f) { f.out_storeBox->setText(""); }, {"转出仓库不能为空"}},
    }, fill);
}

TEST_F(ChgTest, IntoTheSameWarehouseLeavesItsStock)
{
    // The stock ends at 8 - 5 + 5 = 8. Counting the document as well proves that the transfer was
    // saved, since a refusal would also leave 8.
    setStock("A001", "一号仓", 8);
    enterTransfer("一号仓", "一号仓", 5);
    w->okBitBtn->click();
    EXPECT_EQ(count("select count(*) from chg_name"), 1);
    EXPECT_DOUBLE_EQ(stock("A001", "一号仓"), 8);
}

TEST_F(ChgTest, TheStockIsCheckedOnlyWhenTheOutboundLimitAsks)
{
    // limit is the outbound limit's setting, null for no row at all; saved tells whether moving 5
    // out of a stock of 2 goes through.
    struct Case {
        const char* limit;
        bool saved;
    };
    for (const Case c : {Case{"N", false}, Case{"Y", true}, Case{nullptr, true}}) {
        SCOPED_TRACE(c.limit ? c.limit : "no row");
        // Each round starts from empty tables. A document left by the "Y" round would make the
        // count 2 in the last one, and the comparison with 1 would fail.
        conn().exec("delete from chg_name");
        conn().exec("delete from chg_all");
        conn().exec("delete from kc_name_all");
        setOutLimit(c.limit);
        setStock("A001", "一号仓", 2);
        w.reset();
        enterTransfer("一号仓", "二号仓", 5);
        messages.clear();
        w->okBitBtn->click();
        EXPECT_EQ(count("select count(*) from chg_name") == 1, c.saved);
        if (c.saved)
            EXPECT_DOUBLE_EQ(stock("A001", "一号仓"), -3);
        else
            EXPECT_EQ(messages.texts(), QStringList{"代码A001数量超出库存,不能存盘"});
    }
}

TEST_F(ChgTest, ThePickerShowsTheReceivingWarehousesStock)
{
    w = openForm(chgform);
    fillHeader(*w, "一号仓");
    w->in_storeBox->setText("二号仓");
    QString shown;
    documents::setArticlePicker([&shown](const QString& store) {
        shown = store;
        return QStringList();
    });
    w->DBGrid1DblClick();
    EXPECT_EQ(shown, "二号仓");
}

TEST_F(ChgTest, TheDaysFirstNumberHasNoDepartmentPrefix)
{
    w = openForm(chgform);
    EXPECT_EQ(w->CodeEdit->text(), today + QStringLiteral("0001"));
    // Choosing a department proposes nothing.
    fillHeader(*w);
    EXPECT_EQ(w->CodeEdit->text(), today + QStringLiteral("0001"));
    w->in_storeBox->setText(QStringLiteral("二号仓"));
    enterLines(*w, {{"A001", 1}});
    w->okBitBtn->click();
    EXPECT_EQ(column("select code from chg_name"), QStringList{today + QStringLiteral("0001")});
}

TEST_F(ChgTest, ThePersonBoxListsTheDepartmentsEmployeesAndNeedsNoDepartment)
{
    // 李四 shares the chosen department and 王五 does not, so only 李四 may join the list; 张三 is not
    // inserted here and comes from the fixture.
    insert("name", {"name", "department"}, {"李四", "仓储部"});
    insert("name", {"name", "department"}, {"王五", "销售部"});
    w = openForm(chgform);
    w->name1Box->setText(QStringLiteral("张"));
    w->name1BoxEnter();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(w->name1Box->text(), QStringLiteral("张"));
    w->departmentBox->setText(QStringLiteral("仓储部"));
    // With a department chosen, entering the box refills its list and clears the typed text,
    // whereas without one the text stayed.
    w->name1BoxEnter();
    EXPECT_EQ(w->name1Box->text(), QString());
    EXPECT_EQ(w->name1Box->items(), (QStringList{"张三", "李四"}));
}

TEST_F(ChgTest, TheImportBoxTakesTheStockInsPositiveLines)
{
    // Of these four lines only the first may be imported: 0 and -2 are not positive, and the last
    // belongs to IN2.
    const QStringList columns{"code", "wz_code", "wz_num", "remark"};
    insert("in_all", columns, {"IN1", "A001", 3, "甲"});
    insert("in_all", columns, {"IN1", "A002", 0, ""});
    insert("in_all", columns, {"IN1", "A002", -2, ""});
    insert("in_all", columns, {"IN2", "A002", 7, ""});
    w = openForm(chgform);
    const QString number = w->CodeEdit->text();
    enterLines(*w, {{"A002", 4}});
    // Typed letter by letter: "IN" has no lines and empties the grid.
    w->in_codeEdit->setText(QStringLiteral("IN"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(w->workTable())), 0);
    w->in_codeEdit->setText(QStringLiteral("IN1"));
    EXPECT_EQ(articleLines(*w), QStringList{"A001"});
    // The name was not given in the stock-in rows above, the code is the transfer's own number
    // rather than IN1, and the remark is carried over.
    EXPECT_EQ(column(QStringLiteral("select wz_name || '/' || code || '/' || remark from %1").arg(w->workTable())),
              QStringList{"螺丝/" + number + "/甲"});
    EXPECT_DOUBLE_EQ(w->All_numEdit->text().toDouble(), 3);
    // Clearing the box keeps the lines.
    w->in_codeEdit->clear();
    EXPECT_EQ(articleLines(*w), QStringList{"A001"});
}

}  // namespace
}  // namespace warehouse_tests
