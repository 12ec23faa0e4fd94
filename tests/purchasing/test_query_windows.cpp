// The purchase query windows: the searches, filters, lines view, totals,
// prints and the payment export, driven as a user would.
#include "query_fixture.h"

#include "platform/os/files.h"
#include "purchasing/buy1_cx.h"
#include "purchasing/in_cx.h"
#include "purchasing/in_fk_cx.h"
#include "purchasing/register_queries.h"
#include "purchasing/togf_cx.h"
#include "shell/openers.h"
#include "shell/session.h"

#include <functional>

namespace query_tests {
namespace {

// Drives the four purchase query windows through their own controls and checks the result tables,
// totals, messages, printout and export. A search fills the window's list; in the stock-in query,
// clicking a row then fills a second table with that document's lines, while printing and
// exporting take the rows already listed. Filters stay set in an open window, so a test that
// searches repeatedly either builds on its earlier steps or opens the window anew. The last test
// reaches the windows through the opener instead, by key and operator.
class PurchaseQueryTest : public QueryTest {
protected:
    // Five stock-in documents around `day`.
    void stockIns()
    {
        // The documents are stored out of number order, so a sorted list cannot be mere storing
        // order. For the range day to day + 3, IN-0001 falls exactly on the last date, while
        // IN-0002 and IN-0004 lie one day outside on either side.
        header("in_name", "IN-0003", day, "G01",
               {{"store", "一号仓"}, {"department", "采购部"}, {"name1", "李四"}, {"all_money", 100}});
        header("in_name", "IN-0001", day.addDays(3), "G02",
               {{"store", "二号仓"}, {"department", "销售部"}, {"name1", "王五"}, {"all_money", 50.5}});
        header("in_name", "IN-0002", day.addDays(-1), "G01", {{"all_money", 7}});
        header("in_name", "IN-0004", day.addDays(4), "G01", {{"all_money", 9}});
        header("in_name", "IN-0005", day.addDays(1), "G99", {{"store", "一号仓"}, {"all_money", 0}});
    }
};

TEST_F(PurchaseQueryTest, StockInQueryListsTheInclusiveRangeInNumberOrderWithSupplierNames)
{
    stockIns();
    auto& w = open<Tin_cxForm>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("进仓单据查询"));
    EXPECT_EQ(w.DateTimePicker1->date(), QDate::currentDate());
    search(w, day, day.addDays(3));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(listed(w.listTable(), "Code"), (QStringList{"IN-0001", "IN-0003", "IN-0005"}));
    // A supplier code that names no supplier lists an empty name.
    EXPECT_EQ(listed(w.listTable(), "Gfmc"), (QStringList{"东方商行", "华达公司", ""}));
    EXPECT_EQ(listed(w.listTable(), "Store"), (QStringList{"二号仓", "一号仓", "一号仓"}));
    EXPECT_EQ(w.list->recordCount(), 3);
    EXPECT_EQ(w.All_MoneyEdit->text(), QStringLiteral("150.5"));

    // A reversed range finds nothing, says so and totals nothing.
    search(w, day.addDays(3), day);
    EXPECT_EQ(messages.texts(), QStringList{"没有符合条件的数据"});
    EXPECT_EQ(w.list->recordCount(), 0);
    // An empty result resets the total here; the order query keeps its previous one.
    EXPECT_EQ(w.All_MoneyEdit->text(), QStringLiteral("0"));
}

// The supplier's name whatever the case of its code; a code stored twice
// gives its first name in the catalog's order.
TEST_F(PurchaseQueryTest, SupplierNameIsFoundWhateverTheCaseOfItsCode)
{
    // G03 and g03 are one code to a case-blind catalog, so the key has to go before both can be
    // stored.
    withoutKey("gfdm", "code");
    insert("gfdm", {"code", "unitname"}, {"G03", "兴业公司"});
    insert("gfdm", {"code", "unitname"}, {"g03", "安达公司"});
    header("in_name", "IN-0010", day, "g01", {});
    // The lower-case number sorts between IN-0010 and IN-0012 only if the case of its letters is
    // ignored.
    header("in_name", "in-0011", day, "G03", {});
    header("in_name", "IN-0012", day, "", {});
    auto& w = open<Tin_cxForm>();
    search(w, day, day);
    EXPECT_EQ(listed(w.listTable(), "Code"), (QStringList{"IN-0010", "in-0011", "IN-0012"}));
    EXPECT_EQ(listed(w.listTable(), "Gfmc"), (QStringList{"华达公司", "安达公司", ""}));
}

TEST_F(PurchaseQueryTest, FiltersApplyOnlyWhenTickedAndFilledAndTheirTextsAreValues)
{
    stockIns();
    struct Case {
        const char* what;
        std::function<void(Tin_cxForm&)> arrange;
        QStringList codes;
    };
    const QStringList all{"IN-0001", "IN-0003", "IN-0005"};
    // Supplier G01 has only IN-0003 in the range, as its other two documents lie outside. The name
    // must match whole, so part of it finds nothing. The text with a quote would hold for every
    // row if it became part of the statement; as a value it matches none. A department by itself
    // does not narrow this list, though only IN-0003 records the one chosen; it takes a handler
    // too.
    const std::vector<Case> cases = {
        {"supplier ticked, box empty", [](Tin_cxForm& w) { w.gfmcCheckBox->setChecked(true); }, all},
        {"supplier not ticked", [](Tin_cxForm& w) { w.gfmcEdit->setText("华达公司"); }, all},
        {"supplier", [](Tin_cxForm& w) {
             w.gfmcCheckBox->setChecked(true);
             w.gfmcEdit->setText("华达公司");
         }, {"IN-0003"}},
        {"a name no supplier has", [](Tin_cxForm& w) {
             w.gfmcCheckBox->setChecked(true);
             w.gfmcEdit->setText("华达");
         }, {}},
        {"a quote in the name", [](Tin_cxForm& w) {
             w.gfmcCheckBox->setChecked(true);
             w.gfmcEdit->setText("x' or '1'='1");
         }, {}},
        {"warehouse", [](Tin_cxForm& w) {
             w.ckCheckBox->setChecked(true);
             w.storeBox->setItems({"一号仓", "二号仓"});
             w.storeBox->setText("二号仓");
         }, {"IN-0001"}},
        {"department without handler adds nothing", [](Tin_cxForm& w) {
             w.departmentCheckBox->setChecked(true);
             w.departmentBox->setItems({"采购部"});
             w.departmentBox->setText("采购部");
         }, all},
        {"handler", [](Tin_cxForm& w) {
             w.departmentCheckBox->setChecked(true);
             w.departmentBox->setItems({"销售部"});
             w.departmentBox->setText("销售部");
             w.name1Box->setItems({"王五"});
             w.name1Box->setText("王五");
         }, {"IN-0001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened anew for each case so that a tick from one does not filter the next.
        auto& w = open<Tin_cxForm>();
        c.arrange(w);
        search(w, day, day.addDays(3));
        EXPECT_EQ(listed(w.listTable(), "Code"), c.codes);
    }
    // All five documents are still stored: no filter text has changed the table.
    EXPECT_EQ(column("select count(*) from in_name"), QStringList{"5"});
}

TEST_F(PurchaseQueryTest, ReturnQueryCombinesSupplierWarehouseAndHandler)
{
    // Each of the other three documents differs from gfdmT-0001 in just one respect: warehouse,
    // supplier or handler. Losing any one of these filters would therefore let a second number
    // into the list.
    const QVariantMap both{{"store", "一号仓"}, {"name1", "李四"}};
    header("togf_name", "gfdmT-0001", day, "G01", both);
    header("togf_name", "gfdmT-0002", day, "G01", {{"store", "二号仓"}, {"name1", "李四"}});
    header("togf_name", "gfdmT-0003", day, "G02", both);
    header("togf_name", "gfdmT-0004", day, "G01", {{"store", "一号仓"}, {"name1", "王五"}});
    auto& w = open<Ttogf_cxForm>();
    w.gfmcCheckBox->setChecked(true);
    w.selegfdmBitBtn->click();  // the picker hands G02
    EXPECT_EQ(w.gfmcEdit->text(), QStringLiteral("东方商行"));
    EXPECT_TRUE(w.gfmcEdit->isReadOnly());
    w.gfmcEdit->setText("华达公司");
    w.ckCheckBox->setChecked(true);
    w.storeBox->setItems({"一号仓"});
    w.storeBox->setText("一号仓");
    w.departmentCheckBox->setChecked(true);
    w.departmentBox->setItems({"采购部"});
    w.departmentBox->setText("采购部");
    // No items are put in by hand here: entering the box has to fill it.
    w.name1BoxEnter();
    EXPECT_EQ(w.name1Box->items(), QStringList{"李四"});
    w.name1Box->setText("李四");
    search(w, day, day);
    EXPECT_EQ(listed(w.listTable(), "Code"), QStringList{"gfdmT-0001"});
    EXPECT_EQ(listed(w.listTable(), "Gfmc"), QStringList{"华达公司"});
}

TEST_F(PurchaseQueryTest, LinesViewFollowsTheClickedDocumentWithNamesAndTotals)
{
    stockIns();
    // The line amounts add up to 15.85, not to the header's 100, so the two totals cannot be
    // mistaken for each other.
    line("in_all", "IN-0003", day, "A001", {{"wz_num", 4}, {"wz_price", 2.5}, {"all_money", 10}});
    line("in_all", "IN-0003", day, "B100", {{"wz_num", 2}, {"wz_price", 2.5}, {"all_money", 5.85}});
    line("in_all", "IN-0001", day, "A002", {{"wz_num", 1}, {"all_money", 3}});
    line("in_all", "IN-0001", day, "Z999", {{"wz_num", 1}, {"all_money", 1}});
    auto& w = open<Tin_cxForm>();
    search(w, day, day.addDays(3));
    // Rows count from 0 in number order: IN-0001, IN-0003, IN-0005. The row must be made current
    // before the click handler runs, which shows the lines of the current document.
    w.list->moveTo(1);  // IN-0003
    w.DBGrid1CellClick();
    EXPECT_EQ(listed(w.linesTable(), "Wz_code"), (QStringList{"A001", "B100"}));
    EXPECT_EQ(listed(w.linesTable(), "Wz_name"), (QStringList{"螺丝", "O'Neil 垫片"}));
    EXPECT_EQ(listed(w.linesTable(), "Wz_unit"), (QStringList{"个", "片"}));
    EXPECT_EQ(w.all_money1Edit->text(), QStringLiteral("15.85"));
    EXPECT_EQ(w.all_numEdit->text(), QStringLiteral("6"));
    EXPECT_EQ(w.All_MoneyEdit->text(), QStringLiteral("150.5"));

    // Another row replaces the lines; an unknown article has empty names.
    w.list->moveTo(0);
    w.DBGrid1CellClick();
    // Z999 is not in the master yet keeps its row, unlike in the journal, and its quantity counts
    // too: 1 + 1 = 2.
    EXPECT_EQ(listed(w.linesTable(), "Wz_code"), (QStringList{"A002", "Z999"}));
    EXPECT_EQ(listed(w.linesTable(), "Wz_name"), (QStringList{"螺母", ""}));
    EXPECT_EQ(w.all_numEdit->text(), QStringLiteral("2"));
}

TEST_F(PurchaseQueryTest, OrderQueryListsLineSumsOrHeaderTotalsAndFiltersByStatus)
{
    // DD-0001 has lines, so their sum 30 + 12.5 = 42.5 is listed in place of its header amount of
    // 100. DD-0002 has none and falls back on its header's 80.
    header("buy1_name", "DD-0001", day, "G01", {{"all_money", 100}, {"status", "未完成"}});
    header("buy1_name", "DD-0002", day, "G01", {{"all_money", 80}, {"status", "已完成"}});
    line("buy1_all", "DD-0001", day, "A001", {{"all_money", 30}});
    line("buy1_all", "DD-0001", day, "A002", {{"all_money", 12.5}});
    auto& w = open<Tbuy1_cxForm>();
    search(w, day, day);
    EXPECT_EQ(listed(w.listTable(), "Code"), (QStringList{"DD-0001", "DD-0002"}));
    EXPECT_EQ(listed(w.listTable(), "money1"), (QStringList{"42.5", "80"}));
    EXPECT_EQ(listed(w.listTable(), "status"), (QStringList{"未完成", "已完成"}));
    EXPECT_EQ(w.All_MoneyEdit->text(), QStringLiteral("122.5"));

    w.statusCheckBox->setChecked(true);
    w.statusBox->setText("已完成");
    search(w, day, day);
    EXPECT_EQ(listed(w.listTable(), "Code"), QStringList{"DD-0002"});

    // Orders record no warehouse; a search that finds nothing keeps the total.
    w.ckCheckBox->setChecked(true);
    w.storeBox->setItems({"一号仓"});
    w.storeBox->setText("一号仓");
    search(w, day, day);
    EXPECT_EQ(messages.texts(), QStringList{"没有符合条件的数据"});
    // The 80 is left from the previous search, which listed DD-0002 alone.
    EXPECT_EQ(w.All_MoneyEdit->text(), QStringLiteral("80"));
}

TEST_F(PurchaseQueryTest, OrderTotalRoundsHalfToEvenToCents)
{
    // 0.125 is exact in binary, a true tie between 0.12 and 0.13, and the even last digit wins.
    // The order has no lines, so the header amount is what gets totalled.
    header("buy1_name", "DD-0001", day, "G01", {{"all_money", 0.125}});
    auto& w = open<Tbuy1_cxForm>();
    search(w, day, day);
    EXPECT_EQ(w.All_MoneyEdit->text(), QStringLiteral("0.12"));
}

// Adds payments to the purchase fixture. A payment has one row for each stock-in document it
// covers, and those rows share the payment's number.
class PaymentQueryTest : public PurchaseQueryTest {
protected:
    void payments()
    {
        // FK-0001 covers three documents: due 100 + 30 + 20 = 150, paid 50 + 30 + 5.5 = 85.5.
        for (const auto& [in, due, paid] : {std::tuple{"IN-0001", 100.0, 50.0}, std::tuple{"IN-0002", 30.0, 30.0},
                                            std::tuple{"IN-0003", 20.0, 5.5}})
            insert("in_fk", {"code", "fk_date", "in_code", "in_date", "all_money", "fk_money", "gfdm", "department", "name1"},
                   {"FK-0001", day, in, day.addDays(-5), due, paid, "G01", "采购部", "李四"});
        // Stored without in_date, department and handler, which the export must write as empty
        // columns.
        insert("in_fk", {"code", "fk_date", "in_code", "all_money", "fk_money", "gfdm"},
               {"FK-0002", day, "IN-0009", 9, 9, "G02"});
    }
};

TEST_F(PaymentQueryTest, ListsEveryDocumentPaidAndTotalsAllOfThem)
{
    payments();
    auto& w = open<Tin_fk_cxForm>();
    EXPECT_FALSE(w.ckCheckBox->isVisible());
    w.gfmcCheckBox->setChecked(true);
    w.selegfdmBitBtn->click();
    EXPECT_FALSE(w.gfmcEdit->isReadOnly());  // stays editable after a pick
    w.gfmcEdit->setText("华达公司");
    search(w, day, day);
    EXPECT_EQ(listed(w.listTable(), "In_code"), (QStringList{"IN-0001", "IN-0002", "IN-0003"}));
    EXPECT_EQ(w.all_moneyEdit->text(), QStringLiteral("150"));
    EXPECT_EQ(w.fk_moneyEdit->text(), QStringLiteral("85.5"));

    // Nothing found: an empty list and no message.
    search(w, day.addDays(1), day);
    // Unlike the stock-in query, this window passes over an empty result in silence, though its
    // total still returns to 0.
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(w.list->recordCount(), 0);
    EXPECT_EQ(w.all_moneyEdit->text(), QStringLiteral("0"));
}

TEST_F(PaymentQueryTest, ExportWritesTheListAndAlwaysSaysItIsDone)
{
    payments();
    auto& w = open<Tin_fk_cxForm>();
    const QString file = path("fk.csv");

    // An empty list opens no dialog.
    w.out_dataBitBtnClick();
    EXPECT_TRUE(modals.opened().isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{"数据导出完毕"});

    search(w, day, day);
    // Queued before the click because the dialog runs inside it; afterwards there would be nothing
    // left to reject.
    modals.then([](QDialog& d) { d.reject(); });  // cancelled
    w.out_dataBitBtnClick();
    EXPECT_FALSE(os::fileExists(file));
    EXPECT_EQ(messages.last(), QStringLiteral("数据导出完毕"));

    // With old content in place, the exact count of five lines, a heading and four rows, shows
    // that the file is replaced and not appended to.
    os::writeLines(file, {"old"});
    chooseFile(file);
    w.out_dataBitBtnClick();
    const QStringList lines = os::readLines(file);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("付款单号,进仓单号,进仓日期,总金额,付款金额,付款日期,供应商,部门,经手人"));
    EXPECT_EQ(lines[1], QStringLiteral("FK-0001,IN-0001,2026-03-05,100,50,2026-03-10,华达公司,采购部,李四"));
    EXPECT_EQ(lines[3], QStringLiteral("FK-0001,IN-0003,2026-03-05,20,5.5,2026-03-10,华达公司,采购部,李四"));
    EXPECT_EQ(lines[4], QStringLiteral("FK-0002,IN-0009,,9,9,2026-03-10,东方商行,,"));
    EXPECT_EQ(messages.last(), QStringLiteral("数据导出完毕"));
}

TEST_F(PurchaseQueryTest, PrintShowsTheFilterBoxesAsTheyStandAndTheTotal)
{
    stockIns();
    auto& w = open<Tin_cxForm>();
    w.printBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{"没有数据，不能打印"});
    EXPECT_TRUE(modals.opened().isEmpty());

    search(w, day, day.addDays(3));
    w.storeBox->setItems({"二号仓"});
    w.storeBox->setText("二号仓");  // not ticked: printed all the same
    const QList<QStringList> pages = printed(w);
    ASSERT_EQ(pages.size(), 1);
    const QStringList& t = pages[0];
    // The total is the 150.5 of all three listed documents, so the unticked warehouse on the page
    // has not narrowed it. Spelled out in words, the empty unit place of 150 and the missing last
    // decimal are still written as zeros.
    for (const char* text : {"达成商行进仓单据查询列表", "查询日期： 从2026-03-10到2026-03-13", "储存仓库:二号仓",
                             "进货单位：", "IN-0001", "东方商行", "2026-03-13", "进货金额合计 :￥150.5元",
                             "进货金额合计(大写) :壹百伍拾零元伍角零分"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(text))) << text << "\n" << t.join('|').toStdString();
}

TEST_F(PurchaseQueryTest, MainWindowOpensEachQueryUnderItsRightsKey)
{
    // The keys have to be registered before the opener can find their windows.
    purchasing::registerQueryWindows();
    insert("name", {"name", "department"}, {"赵六", "采购部"});
    // This operator is granted the query right on buy1_cx alone. Of the eight attempts below five
    // succeed, the superuser's four and this one, and three are refused.
    insert("empowers", {"name", "menu2", "empowers"}, {"赵六", "buy1_cx", "查询"});
    for (const char* key : {"in_cx", "buy1_cx", "togf_cx", "in_fk_cx"}) {
        SCOPED_TRACE(key);
        session::setOperatorName(session::kSuperUser);
        EXPECT_TRUE(openers::open(QString::fromLatin1(key)));
        session::setOperatorName("赵六");
        EXPECT_EQ(openers::open(QString::fromLatin1(key)), QLatin1String(key) == QLatin1String("buy1_cx"));
    }
    EXPECT_EQ(modals.opened(), (QStringList{"Tin_cxForm", "Tbuy1_cxForm", "Tbuy1_cxForm", "Ttogf_cxForm", "Tin_fk_cxForm"}));
    EXPECT_EQ(messages.texts().count("对不起,你无权使用"), 3);
}

}  // namespace
}  // namespace query_tests
