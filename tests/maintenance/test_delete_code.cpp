// The maintenance tool: deleting a stored document by kind and number, the
// stock it gives back, the log row; and the log window with its print.
#include "support/fixture.h"

#include "maintenance/delete_code.h"
#include "maintenance/delete_record.h"
#include "maintenance/delete_recordprint.h"
#include "maintenance/register.h"
#include "platform/ui/controls.h"
#include "platform/ui/datagrid.h"
#include "shell/openers.h"
#include "shell/session.h"

#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QSqlQuery>

namespace {

using testing_support::CatalogTest;

// These tests delete stored documents through the maintenance tool and check the stock, the
// remaining rows and the log. remove() runs one whole deletion in a fresh window and returns the
// messages, whose sequence tells how far it got: input check, question, result. Stock is read back
// with num() and the log with log(). The last tests open the log window, whose grid and print show
// the rows that deletions left in delete_mx.
class DeleteTool : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        maintenance::registerWindows();
        session::setOperatorName(session::kSuperUser);
        for (const char* a : {"P1", "P2"})
            insert("wzdm", {"code", "name"}, {a, QStringLiteral("物品") + a});
    }
    void TearDown() override
    {
        // The operator name outlives a test, so it is emptied here to keep the super user's rights
        // from leaking into the next one.
        session::setOperatorName(QString());
        CatalogTest::TearDown();
    }

    // Runs 执行删除 in a fresh window (OK at the confirmation unless told).
    QStringList remove(const QString& kind, const QString& number, const QString& reason = "录错",
                       bool confirm = true)
    {
        messages.clear();
        // The answer has to be set before the click, because the question is asked while the click
        // is being handled.
        messages.answer(confirm);
        Tdelete_codeForm w;
        w.show();
        w.functionBox->setText(kind);
        w.codeEdit->setText(number);
        w.remarksEdit->setText(reason);
        w.okBitBtn->click();
        // Closing comes before the messages are returned, so a text shown on closing would be in
        // the list as well.
        w.close();
        return messages.texts();
    }
    void stock(const QString& article, const QString& store, double num)
    {
        insert("kc_name_all", {"code1", "store", "num"}, {article, store, num});
    }
    double num(const QString& article, const QString& store)
    {
        return conn().scalar("select num from kc_name_all where code1=? and store=?", {article, store}).toDouble();
    }
    int count(const QString& table) { return conn().scalar("select count(*) from " + table).toInt(); }
    QStringList log()
    {
        // Joining the columns lets one string compare a whole log row. In SQL a null part makes
        // the joined value null, so a column left unset would fail the comparison too.
        return column("select function1 || '|' || code1 || '|' || remarks || '|' || name1 from delete_mx");
    }
};

const QString kAsk = QStringLiteral("确定要删除吗?");

TEST_F(DeleteTool, InputChecksComeBeforeAnyQuestion)
{
    struct Case {
        const char* number;
        const char* reason;
        QStringList shown;
    };
    // The order is number, reason, question, lookup: the third case shows that an unknown number
    // is noticed only after the question was confirmed.
    const Case cases[] = {
        {"", "录错", {"单据号不能为空"}},
        {"IN1", "", {"删除原因不能为空"}},
        {"NONE", "录错", {kAsk, "无此单据,无法删除"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(remove("进仓单", c.number, c.reason), c.shown);
    }
    EXPECT_EQ(count("delete_mx"), 0);
}

TEST_F(DeleteTool, StockInIsTakenBackDeletedAndLoggedOnce)
{
    insert("in_name", {"code", "store"}, {"IN1", "甲"});
    insert("in_all", {"code", "wz_code", "wz_num", "store"}, {"IN1", "P1", 10, "甲"});
    insert("in_all", {"code", "wz_code", "wz_num", "store"}, {"IN1", "P2", 5, "甲"});
    insert("in_all", {"code", "wz_code", "wz_num", "store"}, {"IN2", "P1", 3, "甲"});
    // The stock of 13 is the 10 units of IN1 plus the 3 of IN2, so deleting IN1 must leave 3. P2
    // came with IN1 alone and goes to 0.
    stock("P1", "甲", 13);
    stock("P2", "甲", 5);

    // Cancel changes nothing and says nothing more.
    EXPECT_EQ(remove("进仓单", "IN1", "录错", false), QStringList{kAsk});
    // Two lines of IN1 and one of IN2 are still there.
    EXPECT_EQ(count("in_all"), 3);

    // The number is found without regard to case.
    EXPECT_EQ(remove("进仓单", "in1"), (QStringList{kAsk, "已经删除此单"}));
    EXPECT_DOUBLE_EQ(num("P1", "甲"), 3);
    EXPECT_DOUBLE_EQ(num("P2", "甲"), 0);
    EXPECT_EQ(count("in_name"), 0);
    // The other document's line stays, although it has the same article and warehouse.
    EXPECT_EQ(column("select code from in_all"), QStringList{"IN2"});
    // The log keeps the number as it was typed, "in1", not as the document stored it.
    EXPECT_EQ(log(), QStringList{"进仓单|in1|录错|超级用户"});
    EXPECT_EQ(conn().scalar("select count(*) from delete_mx where date1=?", {QDate::currentDate()}).toInt(), 1);

    // The boxes keep their texts; a second deletion finds nothing.
    EXPECT_EQ(remove("进仓单", "IN1"), (QStringList{kAsk, "无此单据,无法删除"}));
    EXPECT_EQ(count("delete_mx"), 1);
    // Still 3: a repeated deletion must not take the 10 units back a second time.
    EXPECT_DOUBLE_EQ(num("P1", "甲"), 3);
}

TEST_F(DeleteTool, TransferGoesBackToTheIssuingWarehouse)
{
    insert("chg_name", {"code"}, {"CH1"});
    // in_store is the receiving warehouse and out_store the issuing one, so undoing 7 units gives
    // 3 + 7 = 10 in 甲 and 7 - 7 = 0 in 乙.
    insert("chg_all", {"code", "wz_code", "wz_num", "in_store", "out_store"}, {"CH1", "P1", 7, "乙", "甲"});
    stock("P1", "甲", 3);
    stock("P1", "乙", 7);
    EXPECT_EQ(remove("转仓单", "CH1"), (QStringList{kAsk, "已经删除此单"}));
    EXPECT_DOUBLE_EQ(num("P1", "甲"), 10);
    EXPECT_DOUBLE_EQ(num("P1", "乙"), 0);
    EXPECT_EQ(count("chg_name") + count("chg_all"), 0);
}

TEST_F(DeleteTool, TypedKindsActOnlyOnRowsOfTheirType)
{
    struct Case {
        const char* kind;
        const char* header;
        const char* lines;
        const char* storedType;  // the document as saved
        double change;           // the stock change of deleting its 4 units, 0 when not found
    };
    // Documents that took goods out (sales, 借出, 盘亏) give their 4 units back, and those that
    // brought goods in (借入, 盘赢) take them away. One kind can cover two types with opposite signs,
    // so the sign follows the stored type and not the chosen kind.
    const Case cases[] = {
        {"现款销售单", "show_name", "show_all", "现款", +4},
        {"前台零售单", "show_name", "show_all", "零售", +4},
        {"销售单", "show_name", "show_all", "现款", 0},  // a cash sale is no sale on account
        {"借出/归还单", "loan_name", "loan_all", "借出", +4},
        {"借出/归还单", "loan_name", "loan_all", "借入", -4},
        {"借出/归还单", "loan_name", "loan_all", "其它", 0},
        {"仓库盘点单", "check_name", "check_all", "盘亏", +4},
        {"仓库盘点单", "check_name", "check_all", "盘赢", -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.storedType);
        // Every case uses the number D1, so stock, log and both document tables are emptied first;
        // a case that finds nothing leaves its rows behind.
        conn().exec("delete from kc_name_all");
        conn().exec("delete from delete_mx");
        conn().exec(QStringLiteral("delete from ") + c.header);
        conn().exec(QStringLiteral("delete from ") + c.lines);
        stock("P1", "甲", 100);
        insert(c.header, {"code", "store", "type1"}, {"D1", "甲", c.storedType});
        insert(c.lines, {"code", "wz_code", "wz_num", "type1", "store"}, {"D1", "P1", 4, c.storedType, "甲"});
        // Another document of the same number and another type stays.
        insert(c.lines, {"code", "wz_code", "wz_num", "type1", "store"}, {"D1", "P2", 9, "别的", "甲"});

        // A change of 0 doubles as the mark for a document that must not be found.
        const bool found = c.change != 0;
        EXPECT_EQ(remove(c.kind, "D1"),
                  (QStringList{kAsk, found ? "已经删除此单" : "无此单据,无法删除"}));
        // 100 becomes 104 or 96, or stays 100 when the type does not belong to the kind.
        EXPECT_DOUBLE_EQ(num("P1", "甲"), 100 + c.change);
        EXPECT_EQ(count(c.header), found ? 0 : 1);
        // The P2 line carries the same number but another type, so it must remain even when the
        // document is deleted.
        EXPECT_EQ(column(QStringLiteral("select wz_code from ") + c.lines),
                  found ? QStringList{"P2"} : (QStringList{"P1", "P2"}));
        EXPECT_EQ(count("delete_mx"), found ? 1 : 0);
    }
}

TEST_F(DeleteTool, DocumentsWithoutStock)
{
    // Every settled document of a receipt goes with its number.
    insert("show_sk", {"code", "show_code"}, {"SK1", "S1"});
    // A receipt has one row per settled sale, so SK1 fills two rows that have to go together.
    insert("show_sk", {"code", "show_code"}, {"SK1", "S2"});
    insert("show_sk", {"code", "show_code"}, {"SK2", "S3"});
    EXPECT_EQ(remove("销售收款单", "SK1"), (QStringList{kAsk, "已经删除此单"}));
    EXPECT_EQ(column("select code from show_sk"), QStringList{"SK2"});

    insert("buy1_name", {"code"}, {"B1"});
    // An order line has an article and a quantity like a stock document, but deleting it must not
    // touch the stock; the count of kc_name_all near the end confirms that no stock row appears.
    insert("buy1_all", {"code", "wz_code", "wz_num"}, {"B1", "P1", 2});
    EXPECT_EQ(remove("进货订单", "B1"), (QStringList{kAsk, "已经删除此单"}));
    EXPECT_EQ(count("buy1_name") + count("buy1_all"), 0);
    EXPECT_EQ(log(), (QStringList{"销售收款单|SK1|录错|超级用户", "进货订单|B1|录错|超级用户"}));

    // Income entries go by code1, silently and without a log row.
    insert("zj2_in_all", {"code1", "in_money"}, {"Q1", 50});
    EXPECT_EQ(remove("其它收入单", "Q1"), QStringList{kAsk});
    EXPECT_EQ(count("zj2_in_all"), 0);
    EXPECT_EQ(remove("其它收入单", "Q1"), (QStringList{kAsk, "此单不存在，不能删除"}));
    // The count is still the two rows from the receipt and the order, so neither the deleted
    // income entry nor the failed second attempt was logged.
    EXPECT_EQ(count("delete_mx"), 2);
    EXPECT_EQ(count("kc_name_all"), 0);

    // A kind the tool does not know does nothing after the question.
    EXPECT_EQ(remove("别的单", "SK2"), QStringList{kAsk});
    // SK2 does exist as a receipt, so its survival shows that an unknown kind does not fall back
    // to another table.
    EXPECT_EQ(count("show_sk"), 1);
}

TEST_F(DeleteTool, AFailureAnywhereStoresNothing)
{
    insert("in_name", {"code", "store"}, {"IN1", "甲"});
    insert("in_all", {"code", "wz_code", "wz_num", "store"}, {"IN1", "P1", 10, "甲"});
    stock("P1", "甲", 10);
    // The log row is the last step; without its table the whole deletion fails.
    conn().exec("drop table delete_mx");
    // Follows the dropped table, as after the other schema changes in these tests, so that the
    // connection does not rely on columns it read earlier.
    conn().forgetColumns();
    EXPECT_EQ(remove("进仓单", "IN1"), (QStringList{kAsk, "数据库出错,恢复原来数据库"}));
    // By the time the log row fails, the stock and both document tables have had their turn. The
    // stock at 10 instead of 0 shows that all of it is undone together.
    EXPECT_DOUBLE_EQ(num("P1", "甲"), 10);
    EXPECT_EQ(count("in_name"), 1);
    EXPECT_EQ(count("in_all"), 1);
}

TEST_F(DeleteTool, RightsOfTheToolAndTheLog)
{
    insert("in_name", {"code", "store"}, {"IN1", "甲"});
    session::setOperatorName("张三");
    // The tool opens for the super user alone.
    EXPECT_FALSE(openers::open("delete_code"));
    EXPECT_EQ(messages.texts(), QStringList{"对不起,你无权使用"});
    // Its own check, for a window reached otherwise.
    EXPECT_EQ(remove("进仓单", "IN1"), QStringList{"你无权删除此单"});
    // The refusal comes before the question, so the expected list held that one message, and the
    // document is untouched.
    EXPECT_EQ(count("in_name"), 1);

    // The log opens with a right on delete_record, but shows nothing and
    // prints nothing but the super user's.
    insert("delete_mx", {"function1", "code1"}, {"进仓单", "X1"});
    // This right is enough to open the log window, which makes the test reach the window's own
    // check on who may see the rows.
    insert("empowers", {"name", "menu2", "empowers"}, {"张三", "delete_record", "查询"});
    messages.clear();
    modals.then<Tdelete_recordForm>([](Tdelete_recordForm& w) {
        // delete_mx does hold a row, so an empty grid means it was withheld. The print button then
        // finds no records and says so.
        EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
        w.printBitBtn->click();
    });
    EXPECT_TRUE(openers::open("delete_record"));
    EXPECT_EQ(messages.texts(), (QStringList{"你无权查看", "没有记录，无法打印"}));
}

TEST_F(DeleteTool, TheToolOffersTheKindsInTableOrder)
{
    Tdelete_codeForm w;
    w.show();
    EXPECT_EQ(w.functionBox->items().size(), 18);
    // The box starts on the first kind, so a window opened and used at once works on stock-in
    // documents.
    EXPECT_EQ(w.functionBox->text(), QStringLiteral("进仓单"));
    // Every offered kind is one the tool knows.
    for (const QString& name : w.functionBox->items()) {
        // The box and the table of kinds are compared by name, because a name without an entry
        // there would do nothing after the question.
        const auto& kinds = Tdelete_codeForm::kinds();
        EXPECT_TRUE(std::any_of(kinds.begin(), kinds.end(), [&](const auto& k) { return k.name == name; })) << name.toStdString();
    }
}

TEST_F(DeleteTool, LogWindowShowsAndPrintsTheLog)
{
    conn().exec("update userunit set userunit=?", {"甲公司"});
    // The update changes nothing when userunit is empty, so the row is inserted in that case.
    // Either way the company name for the print title is known.
    if (conn().scalar("select count(*) from userunit").toInt() == 0)
        insert("userunit", {"userunit"}, {"甲公司"});

    // Printing an empty log.
    modals.then<Tdelete_recordForm>([](Tdelete_recordForm& w) { w.printBitBtn->click(); });
    openers::open("delete_record");
    EXPECT_EQ(messages.texts(), QStringList{"没有记录，无法打印"});

    insert("in_name", {"code", "store"}, {"IN7", "甲"});
    // The log row is made by a real deletion, so the window is tested with what the tool writes.
    // That run leaves its own messages, hence the clearing after it.
    remove("进仓单", "IN7", "重复录入");
    messages.clear();
    modals.then<Tdelete_recordForm>([&](Tdelete_recordForm& w) {
        EXPECT_EQ(w.DBGrid1->model()->rowCount(), 1);
        // The grid heads this column 删除原因, while the printed list below is expected to contain 备注.
        EXPECT_EQ(w.DBGrid1->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("删除原因"));
        auto form = w.printForm();
        ASSERT_TRUE(form);
        // The first page is enough for a single log row; its first text is the title, built from
        // the company name set above.
        const QStringList texts = form->pageTexts().value(0);
        EXPECT_EQ(texts.first(), QStringLiteral("甲公司删除单据列表"));
        for (const QString& t : {QStringLiteral("日期"), QStringLiteral("备注"), QStringLiteral("IN7"),
                                 QStringLiteral("重复录入"), QDate::currentDate().toString("yyyy-MM-dd"),
                                 QStringLiteral("打印日期："), QStringLiteral("页码 1")})
            EXPECT_TRUE(texts.contains(t)) << t.toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("超级用户"))) << "the operator is not printed";
        // With a record in the log the button gets past the empty check and opens the preview,
        // which the list of opened windows confirms after closing.
        w.printBitBtn->click();
    });
    openers::open("delete_record");
    EXPECT_EQ(modals.opened().last(), QStringLiteral("QPrintPreviewDialog"));
    EXPECT_TRUE(messages.texts().isEmpty());
    // The log component belongs to the shared data module and outlives the window, so the window
    // has to close it when it goes.
    EXPECT_FALSE(dm1->delete_mxADOTable->active()) << "closing the window closes the log";
}

}  // namespace
