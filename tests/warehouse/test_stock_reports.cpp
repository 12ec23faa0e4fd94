// The stock quantity, detail, value and alarm reports.
#include "support/fixture.h"
#include "support/reports.h"

#include "platform/ui/controls.h"
#include "shell/openers.h"
#include "shell/session.h"
#include "warehouse/kc_alarm.h"
#include "warehouse/kc_money.h"
#include "warehouse/kc_mx.h"
#include "warehouse/kc_name.h"
#include "warehouse/register_reports.h"

#include <QLabel>
#include <functional>
#include <QLineEdit>

namespace {

using namespace warehouse;
using testing_support::CatalogTest;

// Fills the article master and the stock table directly, then runs the reports through their boxes
// and tally. The list boxes must be entered before a choice, because entering fills them, and
// entering again clears the choice. The results are compared as rows of text, in order.
class StockReportTest : public CatalogTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first; the warehouses are then added to what it prepared, and the
        // reports offer them in their boxes.
        CatalogTest::SetUp();
        for (const char* s : {"一号库", "二号库", "三号库"})
            insert("ck", {"storename"}, {QString::fromUtf8(s)});
    }
    void article(const QString& code, const QString& name, double low = 0, double high = 0,
                 const QString& barcode = QString())
    {
        // An article left without alarm points gets 0 for both. The 规格 is built from the code, so
        // an exported row shows which article it was taken from.
        insert("wzdm", {"code", "name", "shape", "units", "alarm_point", "alarm_point_hight", "txm_code"},
               {code, name, QStringLiteral("规格") + code, QStringLiteral("个"), low, high, barcode});
    }
    void stock(const QString& code, const QString& store, double num, const QString& name = QString())
    {
        // The name is that of the stock row itself and may differ from the master, which lets a
        // test tell which of the two a report shows. Type and unit stay empty.
        insert("kc_name_all", {"code1", "wz_name", "wz_type", "wz_unit", "num", "store"},
               {code, name, QString(), QString(), num, store});
    }
    static void choose(ui::ComboBox* box, const QString& text)
    {
        // Picks from the list as it is filled at that moment. If the box was not entered first, or
        // lacks the text, the index is -1 and the check below reports it.
        box->setCurrentIndex(box->findText(text));
        ASSERT_EQ(box->text(), text) << text.toStdString();
    }
    static QStringList rowsOf(const documents::ReportWindow& w, const QStringList& fields)
    {
        // Joins the wanted fields of a row with bars. An empty field leaves nothing between two
        // bars, so it can be told from a 0.
        QStringList out;
        for (int r = 0; r < w.rows(); ++r) {
            QStringList row;
            for (const QString& f : fields)
                row << w.resultTable->valueAt(r, f).asString();
            out << row.join('|');
        }
        return out;
    }
};

// ---- stock quantity ----

TEST_F(StockReportTest, QuantityViewsSearchAndSort)
{
    // The master says 螺丝 and the stock rows say 旧名, so the summary and the detailed view reveal
    // where each takes its name.
    article("A001", QStringLiteral("螺丝"));
    stock("A001", "一号库", 5, QStringLiteral("旧名"));
    stock("A001", "二号库", -2, QStringLiteral("旧名"));
    stock("A001", "三号库", 4, QStringLiteral("旧名"));
    stock("AB-1", "一号库", 1, QStringLiteral("x"));
    stock("K2", "二号库", 9, QStringLiteral("Ab垫"));
    // K3 has no name and matches the search for ab only through its type, m-ab.
    insert("kc_name_all", {"code1", "wz_type", "num", "store"}, {"K3", "m-ab", 3, QStringLiteral("三号库")});
    // P50 and P51 differ only in the character after 50. Were the percent sign a wildcard, the
    // search for 50% would find both.
    stock("P50", "一号库", 2, QStringLiteral("五折50%装"));
    stock("P51", "一号库", 2, QStringLiteral("五折50x装"));
    stock("Q1", "一号库", 2, QStringLiteral("O'Neil"));
    stock("", "一号库", 100, QStringLiteral("无代码"));
    Tkc_nameForm w;
    w.show();
    // Both boxes are entered once before the cases, because their lists are empty until then.
    w.storeBoxEnter();
    w.sortComboBoxEnter();
    struct Case {
        QString store, sort, search;
        QStringList rows;
    };
    // The summary of A001 is 5 - 2 + 4 = 7. Sorted by quantity the detailed rows run -2, 4, 5, so
    // the negative stock stands first.
    const std::vector<Case> cases = {
        // One row per article over all warehouses, names from the master, in
        // code order whatever the sort.
        {"全部仓库汇总", "按库存量排序", "A001", {"A001|螺丝|7|全部仓库"}},
        {"全部仓库明细", "按库存量排序", "A001", {"A001|旧名|-2|二号库", "A001|旧名|4|三号库", "A001|旧名|5|一号库"}},
        // Code, name or 规格, any case.
        {"全部仓库明细", "按商品代码排序", "ab", {"AB-1|x|1|一号库", "K2|Ab垫|9|二号库", "K3||3|三号库"}},
        {"二号库", "按商品代码排序", "", {"A001|旧名|-2|二号库", "K2|Ab垫|9|二号库"}},
        // Percent signs and quotes are plain text.
        {"一号库", "按商品代码排序", "50%", {"P50|五折50%装|2|一号库"}},
        {"一号库", "按商品代码排序", "o'n", {"Q1|O'Neil|2|一号库"}},
    };
    for (const Case& c : cases) {
        choose(w.storeBox, c.store);
        choose(w.sortComboBox, c.sort);
        w.nameEdit->setText(c.search);
        // Cleared per case, so that exactly one closing message must come from this tally.
        messages.clear();
        ASSERT_TRUE(w.tally());
        EXPECT_EQ(rowsOf(w, {"code1", "wz_name", "num", "store"}), c.rows) << c.store.toStdString() << c.search.toStdString();
        EXPECT_EQ(messages.texts(), QStringList{"统计完毕"});
    }

    // The print totals what is listed; the export lists it under its header.
    insert("userunit", {"userunit"}, {QStringLiteral("宏达商行")});
    choose(w.storeBox, "全部仓库明细");
    w.nameEdit->setText("A001");
    ASSERT_TRUE(w.tally());
    if (testing_support::canReadPdf()) {
        // The total of 7 belongs to the three rows listed for A001; the other articles, left out
        // by the search, do not count.
        const QString text = testing_support::pdfText(*w.printForm(), path("p.pdf"));
        for (const char* e : {"宏达商行库存数量表", "仓库名称:全部仓库明细", "数量合计：7", "页码 1"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(e))) << e << text.toStdString();
    }
    // The answer to the file dialog is queued first, because the export waits in that dialog.
    testing_support::saveAs(modals, path("kc.csv"));
    w.exportData();
    // The empty columns are the type and unit that the stock rows do not have; the rows keep the
    // order of the list.
    EXPECT_EQ(testing_support::gbkLines(path("kc.csv")),
              (QStringList{"商品代码,商品名称,规格/型号,计量单位,数量,仓库", "A001,旧名,,,-2,二号库", "A001,旧名,,,4,三号库",
                           "A001,旧名,,,5,一号库"}));
}

TEST_F(StockReportTest, QuantityRefusalsStillEndWithTheirClosingMessage)
{
    stock("A001", "一号库", 5);
    Tkc_nameForm w;
    w.show();
    w.sortComboBoxEnter();
    choose(w.sortComboBox, "按商品代码排序");
    // The warehouse box was never entered, so it is empty. The tally reports that, still shows its
    // closing message and returns true, so the result cannot be told from the return value.
    ASSERT_TRUE(w.tally());
    EXPECT_EQ(messages.texts(), (QStringList{"仓库名不能为空", "统计完毕"}));
    w.storeBoxEnter();
    choose(w.storeBox, "一号库");
    w.sortComboBoxEnter();  // entering refills and clears the choice
    messages.clear();
    ASSERT_TRUE(w.tally());
    EXPECT_EQ(messages.texts(), (QStringList{"请选择排序方式", "统计完毕"}));
    // Carried stock: nothing is computed.
    choose(w.sortComboBox, "按商品代码排序");
    // One row in kc_lastnum is enough to keep the report empty, although warehouse and sort are
    // both chosen. No message gives the reason.
    insert("kc_lastnum", {"code1", "num"}, {"A001", 1});
    messages.clear();
    ASSERT_TRUE(w.tally());
    EXPECT_EQ(w.rows(), 0);
    EXPECT_EQ(messages.texts(), QStringList{"统计完毕"});
}

// ---- stock detail ----

class StockDetailTest : public StockReportTest {
protected:
    // Adds one document line to the table of any kind. All lines share the document code D, since
    // the detail report is checked by article and warehouse.
    void line(const QString& table, const QString& code, double num, const QString& store = QStringLiteral("一号库"),
              const QString& type = QString())
    {
        // A transfer has two warehouses: store is the one it enters, and it leaves from 二号库 in all
        // tests.
        if (table == QLatin1String("chg_all")) {
            insert(table, {"code", "wz_code", "wz_num", "in_store", "out_store"},
                   {"D", code, num, store, QStringLiteral("二号库")});
        } else if (!type.isEmpty()) {
            // The loan and stocktake tables hold both directions, so the type decides whether a
            // line adds or takes away.
            insert(table, {"code", "wz_code", "wz_num", "store", "type1"}, {"D", code, num, store, type});
        } else {
            insert(table, {"code", "wz_code", "wz_num", "store"}, {"D", code, num, store});
        }
    }
    // Enters the warehouse box before choosing, as its list is empty until then, and leaves the
    // tally to the caller.
    std::unique_ptr<Tkc_mxForm> open(const QString& store)
    {
        auto w = std::make_unique<Tkc_mxForm>();
        w->show();
        w->storeBoxEnter();
        choose(w->storeBox, store);
        return w;
    }
};

// Each kind gets a different quantity, so a line counted in a wrong column or with a wrong sign
// shows up in the row.
TEST_F(StockDetailTest, EveryKindOfLineFeedsItsColumnAndTheBalance)
{
    article("A001", QStringLiteral("螺丝"));
    line("in_all", "A001", 100);
    line("in_all", "A001", 50, QStringLiteral("二号库"));
    line("loan_all", "A001", 1, QStringLiteral("一号库"), QStringLiteral("借入"));
    line("turn_all", "A001", 2);
    line("chg_all", "A001", 3);  // from 二号库 into 一号库
    line("toxf_all", "A001", 4);
    line("check_all", "A001", 5, QStringLiteral("一号库"), QStringLiteral("盘赢"));
    line("show_all", "A001", 6, QStringLiteral("一号库"), QStringLiteral("销售"));
    line("togf_all", "A001", 7);
    line("loan_all", "A001", 8, QStringLiteral("一号库"), QStringLiteral("借出"));
    line("out_all", "A001", 9);
    line("bad_all", "A001", 10);
    line("check_all", "A001", 11, QStringLiteral("一号库"), QStringLiteral("盘亏"));
    line("loan_all", "A001", 99, QStringLiteral("一号库"), QStringLiteral("其它"));  // counts nowhere
    line("out_all", "B002", 2.5);  // requisitions only
    const QStringList fields{"code1", "wz_name", "num", "in1", "loan_in", "turn1", "chg_in", "toxf", "check_in", "show",
                             "togf", "loan_out", "out1", "bad1", "chg_out", "check_out", "store"};

    auto one = open(QStringLiteral("一号库"));
    ASSERT_TRUE(one->tally());
    // In 一号库 A001 takes in 100+1+2+3+4+5 = 115 and gives out 6+7+8+9+10+11 = 51, which leaves 64.
    // A kind without lines is empty, not 0, and B002 goes negative from its requisition alone.
    EXPECT_EQ(rowsOf(*one, fields), (QStringList{"A001|螺丝|64|100|1|2|3|4|5|6|7|8|9|10||11|一号库",
                                                 "B002||-2.5||||||||||2.5||||一号库"}));
    auto second = open(QStringLiteral("二号库"));
    ASSERT_TRUE(second->tally());
    // The same transfer seen from its source: 50 received less 3 moved out is 47.
    EXPECT_EQ(rowsOf(*second, {"code1", "num", "in1", "chg_out"}), QStringList{"A001|47|50|3"});
    // All warehouses: transfers cancel out.
    auto all = open(QStringLiteral("全部仓库"));
    ASSERT_TRUE(all->tally());
    // Over all warehouses the transfer stands on both sides with 3, so the balance is 64 + 47 =
    // 111.
    EXPECT_EQ(rowsOf(*all, {"code1", "num", "in1", "chg_in", "chg_out", "store"}),
              (QStringList{"A001|111|150|3|3|全部仓库", "B002|-2.5||||全部仓库"}));
    // Unlike the quantity report, a tally that finds data ends without a message.
    EXPECT_TRUE(messages.texts().isEmpty());

    testing_support::saveAs(modals, path("mx.csv"));
    all->exportData();
    const QStringList lines = testing_support::gbkLines(path("mx.csv"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "商品代码,商品名称,商品规格,计量单位,库存量,进仓,借入,退料,转仓转入,销售退货,盘赢,销售,领料,借出,进货退货,报废,转仓转出,盘亏");
    // The export has its own column order: the requisition's 9 stands before the loan's 8 and the
    // purchase return's 7, while the fields above run the other way. The warehouse is not
    // exported.
    EXPECT_EQ(lines[1], "A001,螺丝,规格A001,个,111,150,1,2,3,4,5,6,9,8,7,10,3,11");
    EXPECT_EQ(lines[2], "B002,,,,-2.5,,,,,,,,2.5,,,,,");
}

TEST_F(StockDetailTest, BalancesRoundHalfToEvenAndTheFilterTakesTextAsItIs)
{
    article("A001", QStringLiteral("螺丝"));
    article("B002", QStringLiteral("O'Neil垫"));
    // Both quantities are exact halves in the third decimal. 0.0625 goes down to 0.062 and 0.1875
    // up to 0.188, each to the even digit.
    line("in_all", "A001", 0.0625);
    line("in_all", "B002", 0.1875);
    line("in_all", "C003", 1);  // not in the master
    auto w = open(QStringLiteral("全部仓库"));
    ASSERT_TRUE(w->tally());
    EXPECT_EQ(rowsOf(*w, {"code1", "num"}), (QStringList{"A001|0.062", "B002|0.188", "C003|1"}));
    w->seleBoxEnter();
    choose(w->seleBox, QStringLiteral("商品名称"));
    // The quote is taken as text and the case is ignored, so the lower-case search finds O'Neil垫.
    w->nameEdit->setText(QStringLiteral("o'n"));
    ASSERT_TRUE(w->tally());
    EXPECT_EQ(rowsOf(*w, {"code1"}), QStringList{"B002"});
    choose(w->seleBox, QStringLiteral("商品代码"));
    // C003 is found by its code although the master does not know it; its name simply stays empty.
    w->nameEdit->setText(QStringLiteral("c0"));
    ASSERT_TRUE(w->tally());
    EXPECT_EQ(rowsOf(*w, {"code1", "wz_name"}), QStringList{"C003|"});
}

// Codes in mixed case and in Chinese: one row per code whatever its case,
// in the catalog's order of codes (case-blind; Chinese by pinyin), with the
// filter too.
TEST_F(StockDetailTest, RowsFollowTheCatalogsOrderOfMixedCaseAndChineseCodes)
{
    // a001 and A001 are one code to the catalog, while A0011 and a10 test the order next to it.
    const char* const codes[] = {"螺栓", "b2", "a001", "B100", "垫圈", "A001", "A0011", "Z9", "a10"};
    for (const char* code : codes) {
        // Each entry adds 2 and sells 1, so a code ends at 1, and A001, entered in both cases, at
        // 2.
        line("in_all", QString::fromUtf8(code), 2);
        line("show_all", QString::fromUtf8(code), 1, QStringLiteral("一号库"), QStringLiteral("销售"));
    }
    // The database groups and sorts the same codes itself, so the expected order follows its
    // collation, also for the Chinese codes, and is not written down here.
    const QString engine = QStringLiteral(
        "select upper(c) from (select wz_code as c from in_all union all select wz_code from show_all) u "
        "group by c order by c");
    auto w = open(QStringLiteral("全部仓库"));
    ASSERT_TRUE(w->tally());
    QStringList listed;
    // Upper case on both sides, because either spelling of a merged code may be the one that is
    // kept.
    for (const QString& row : rowsOf(*w, {"code1", "num"}))
        listed << row.toUpper();
    const QStringList expected = column(engine);
    ASSERT_EQ(listed.size(), expected.size());
    // The bar after A001 keeps A0011, which starts the same way, out of the doubled balance.
    for (int i = 0; i < listed.size(); ++i)
        EXPECT_EQ(listed[i], expected[i] + (listed[i].startsWith("A001|") ? "|2" : "|1"));
    // The codes starting with a Latin character are also held against a fixed list, so their order
    // and the merging do not rest on the database's answer alone.
    QStringList latin;
    for (const QString& c : expected)
        if (c.at(0).unicode() < 128)
            latin << c;
    EXPECT_EQ(latin, (QStringList{"A001", "A0011", "A10", "B100", "B2", "Z9"}));

    w->seleBoxEnter();
    choose(w->seleBox, QStringLiteral("商品代码"));
    w->nameEdit->setText(QStringLiteral("a0"));
    ASSERT_TRUE(w->tally());
    QStringList found;
    for (const QString& row : rowsOf(*w, {"code1"}))
        found << row.toUpper();
    EXPECT_EQ(found, (QStringList{"A001", "A0011"}));
}

TEST_F(StockDetailTest, NothingIsComputedWithoutWarehouseOrWithCarriedStock)
{
    line("in_all", "A001", 1);
    // Opened without the helper, so that no warehouse is chosen.
    Tkc_mxForm w;
    w.show();
    ASSERT_TRUE(w.tally());
    EXPECT_EQ(messages.texts(), (QStringList{"仓库名不能为空", "统计结果，无业务数据"}));
    insert("kc_lastnum", {"code1", "num"}, {"A001", 1});
    auto carried = open(QStringLiteral("全部仓库"));
    messages.clear();
    ASSERT_TRUE(carried->tally());
    EXPECT_EQ(carried->rows(), 0);
    EXPECT_EQ(messages.texts(), QStringList{"统计结果，无业务数据"});
    // The label reports the end of the run even though carried stock kept the list empty.
    EXPECT_EQ(carried->tjLabel->text(), "统计完毕");
}

// ---- stock value ----

TEST_F(StockReportTest, ValuesAtTheAveragePurchasePrice)
{
    article("A001", QStringLiteral("螺丝"));
    article("B002", QStringLiteral("垫片"));
    article("C003", QStringLiteral("弹簧"));
    // A001: 25 over the 2 priced pieces; B002: 5 over 4 = 1.25.
    insert("in_all", {"code", "wz_code", "wz_num", "wz_price", "all_money"}, {"I1", "A001", 2, 10, 20});
    // The price is 0, so these 3 pieces do not count as quantity, but their 5 does count as money:
    // (20 + 5) / 2 = 12.5.
    insert("in_all", {"code", "wz_code", "wz_num", "wz_price", "all_money"}, {"I2", "A001", 3, 0, 5});
    insert("in_all", {"code", "wz_code", "wz_num", "wz_price", "all_money"}, {"I3", "B002", 4, 1.25, 5});
    stock("A001", "一号库", 4, QStringLiteral("螺丝"));
    stock("B002", "一号库", 2.5, QStringLiteral("垫片"));
    stock("B002", "二号库", 1, QStringLiteral("垫片"));
    stock("C003", "一号库", 3, QStringLiteral("弹簧"));   // no priced stock-in
    stock("C003", "二号库", -3, QStringLiteral("弹簧"));  // sums to 0
    Tkc_moneyForm w;
    w.show();
    w.storeBoxEnter();
    w.sortComboBoxEnter();
    choose(w.sortComboBox, "按库存量排序");
    choose(w.storeBox, "一号库");
    ASSERT_TRUE(w.tally());
    // Sorted by quantity: 2.5, 3, 4. B002 is worth 2.5 × 1.25 = 3.125, rounded to the even 3.12.
    // C003 has no purchase price and is listed at 0.
    EXPECT_EQ(rowsOf(w, {"code1", "num", "price1", "money1", "store"}),
              (QStringList{"B002|2.5|1.25|3.12|一号库", "C003|3|0|0|一号库", "A001|4|12.5|50|一号库"}));
    EXPECT_EQ(w.all_moneyEdit->text(), "53.12");
    EXPECT_EQ(messages.texts(), QStringList{"统计完毕"});

    choose(w.storeBox, "全部仓库汇总");
    ASSERT_TRUE(w.tally());
    // B002's money is the sum of its rounded rows, 3.12 + 1.25 = 4.37, and the price follows from
    // it: 4.37 / 3.5 gives 1.249, not 1.25. C003 sums to 0 and is left out. The order is by code,
    // although the sort by quantity is still chosen.
    EXPECT_EQ(rowsOf(w, {"code1", "wz_name", "num", "price1", "money1", "store"}),
              (QStringList{"A001|螺丝|4|12.5|50|全部仓库", "B002|垫片|3.5|1.249|4.37|全部仓库"}));
    EXPECT_EQ(w.all_moneyEdit->text(), "54.37");

    testing_support::saveAs(modals, path("money.csv"));
    w.exportData();
    // Entry 0 is the header and entry 1 is A001, so this is B002. The 规格 comes from the master, as
    // the stock row has none.
    EXPECT_EQ(testing_support::gbkLines(path("money.csv")).value(2), "B002,垫片,规格B002,个,3.5,1.249,4.37,全部仓库");
}

TEST_F(StockReportTest, ValueRowsWithoutNameSendTheOperatorToTheStockVerification)
{
    stock("Z9", "一号库", 1);  // neither named in the stock nor in the master
    Tkc_moneyForm w;
    w.show();
    w.storeBoxEnter();
    w.sortComboBoxEnter();
    choose(w.storeBox, "全部仓库明细");
    choose(w.sortComboBox, "按商品代码排序");
    // An operator without rights makes the attempt to open the other program end in a message, so
    // the whole sequence can be checked as texts.
    session::setOperatorName(QStringLiteral("张三"));
    ASSERT_TRUE(w.tally());
    EXPECT_EQ(messages.texts(),
              (QStringList{"请在以下程序中按运行,之后重新运行本程序", "对不起,你无权使用", "请重新运行本程序"}));
    // The run breaks off before a total is written, so the field stays empty and does not show 0.
    EXPECT_EQ(w.all_moneyEdit->text(), "");
    // The operator name is shared by the session and would otherwise carry over into later tests.
    session::setOperatorName(QString());
}

TEST_F(StockReportTest, ValueRefusalsEmptyTheListAndShowTheTotalZero)
{
    article("A001", QStringLiteral("螺丝"));
    insert("in_all", {"code", "wz_code", "wz_num", "wz_price", "all_money"}, {"I1", "A001", 2, 10, 20});
    stock("A001", "一号库", 5, QStringLiteral("螺丝"));
    Tkc_moneyForm w;
    w.show();
    w.storeBoxEnter();
    w.sortComboBoxEnter();
    choose(w.storeBox, "一号库");
    choose(w.sortComboBox, "按商品代码排序");
    ASSERT_TRUE(w.tally());
    // 5 pieces at 20 / 2 = 10 give 50. This proves that a total was standing before the refusals
    // have to replace it.
    ASSERT_EQ(w.all_moneyEdit->text(), "50");
    struct Case {
        const char* what;
        std::function<void()> change;
        QStringList messages;
    };
    // Entering a box clears its choice, which is how the first two cases lose theirs. The carried
    // stock row stays in the table, so that case has to come last.
    const std::vector<Case> cases = {
        {"no sort", [&] { w.sortComboBoxEnter(); }, {"请选择排序方式", "统计完毕"}},
        {"no warehouse", [&] { w.storeBoxEnter(); }, {"仓库名不能为空", "统计完毕"}},
        {"carried stock", [&] { insert("kc_lastnum", {"code1", "num"}, {"A001", 1}); }, {"统计完毕"}},
    };
    for (const Case& c : cases) {
        // Both choices are made again and tallied, because the case before may have cleared one;
        // the refusal then has to empty the list again.
        choose(w.storeBox, "一号库");
        choose(w.sortComboBox, "按商品代码排序");
        ASSERT_TRUE(w.tally());
        c.change();
        messages.clear();
        ASSERT_TRUE(w.tally());
        EXPECT_EQ(w.rows(), 0) << c.what;
        EXPECT_EQ(w.all_moneyEdit->text(), "0") << c.what;
        EXPECT_EQ(messages.texts(), c.messages) << c.what;
    }
}

// ---- stock alarm ----

TEST_F(StockReportTest, AlarmsTestEachRowAndInSummaryTheSumsOfTheRowsKept)
{
    // A001 has one row below the lower point of 5, one above the upper point of 10 and one at 0,
    // so each kind of alarm picks a different row.
    article("A001", QStringLiteral("螺丝"), 5, 10);
    stock("A001", "一号库", 3);
    stock("A001", "二号库", 50);
    stock("A001", "三号库", 0);
    article("B002", QStringLiteral("垫片"), 5, 10);
    stock("B002", "一号库", 6);
    stock("B002", "二号库", 7);
    stock("N1", "一号库", -1);  // not in the master: point 0
    stock("N2", "三号库", 0);
    Tkc_alarmForm w;
    w.show();
    w.storeBoxEnter();
    w.seek_typeBoxEnter();
    w.num_typeBoxEnter();
    struct Case {
        QString kind, store, form;
        QStringList rows;
    };
    // Rows are tested first and only those kept are summed. The lower summary of A001 is therefore
    // 3, although its stock over all warehouses is 53. N2 at 0 reaches its upper point of 0 and
    // drops out only when zero quantities are excluded.
    const std::vector<Case> cases = {
        {"下限告警", "全部仓库明细", "数量包含0", {"A001|3|5|一号库", "N1|-1|0|一号库"}},
        {"下限告警", "全部仓库汇总", "数量包含0", {"A001|3|5|全部仓库", "N1|-1|0|全部仓库"}},
        {"下限告警", "一号库", "数量为0", {}},
        {"上限告警", "全部仓库明细", "数量包含0", {"A001|50|10|二号库", "N2|0|0|三号库"}},
        {"上限告警", "全部仓库明细", "数量不包含0", {"A001|50|10|二号库"}},
        // 6 and 7 stay under 10 each, so their sum of 13 is never tested.
        {"上限告警", "全部仓库汇总", "数量包含0", {"A001|50|10|全部仓库", "N2|0|0|全部仓库"}},
    };
    for (const Case& c : cases) {
        choose(w.seek_typeBox, c.kind);
        choose(w.storeBox, c.store);
        choose(w.num_typeBox, c.form);
        messages.clear();
        ASSERT_TRUE(w.tally());
        // alarm_num shows the point that was tested, so A001 has 5 in the lower alarms and 10 in
        // the upper ones.
        EXPECT_EQ(rowsOf(w, {"code1", "num", "alarm_num", "store"}), c.rows) << c.kind.toStdString() << c.store.toStdString();
        EXPECT_EQ(messages.texts(), QStringList{"统计完毕"});
    }
}

// One missing choice is reported per run, in the order kind, warehouse, quantity form. The tally
// returns false here, whereas the other stock reports return true after a refusal.
TEST_F(StockReportTest, AlarmAsksForEachChoiceInTurn)
{
    Tkc_alarmForm w;
    w.show();
    EXPECT_FALSE(w.tally());
    w.seek_typeBoxEnter();
    choose(w.seek_typeBox, "上限告警");
    EXPECT_FALSE(w.tally());
    w.storeBoxEnter();
    choose(w.storeBox, "一号库");
    EXPECT_FALSE(w.tally());
    // The messages are not cleared between the runs, so the list also proves that no run reported
    // more than its first missing choice.
    EXPECT_EQ(messages.texts(), (QStringList{"查询方式不能为空", "仓库名不能为空", "数量形式不能为空"}));
}

TEST_F(StockReportTest, TheMainWindowOpensTheStockReportsUnderTheirKeys)
{
    warehouse::registerReportWindows();
    // The super user opens the reports, so that no refusal for missing rights takes the place of a
    // window.
    session::setOperatorName(session::kSuperUser);
    const std::vector<std::pair<QString, QString>> keys = {{"kc_name", "库存数量表"},
                                                           {"kc_mx", "库存明细表"},
                                                           {"kc_money", "库存金额表"},
                                                           {"kc_alarm", "库存告警表"},
                                                           {"out_lsz", "领料流水账--Zarvel进销存"}};
    for (const auto& [key, caption] : keys) {
        QString shown;
        // The handler has to be queued before the open call, because the title is read while the
        // window is up.
        modals.then([&shown](QDialog& d) { shown = d.windowTitle(); });
        EXPECT_TRUE(openers::open(key)) << key.toStdString();
        EXPECT_EQ(shown, caption);
    }
    // The registry and the operator name are put back, so that later tests do not inherit them.
    for (const auto& k : keys)
        openers::unregisterWindow(k.first);
    session::setOperatorName(QString());
}

}  // namespace
