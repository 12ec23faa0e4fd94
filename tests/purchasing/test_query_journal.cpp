// The purchase journal: stock-in and return lines of a range, signs,
// amounts, filters, order, totals, print and export.
#include "query_fixture.h"

#include "platform/os/files.h"
#include "purchasing/in_lsz.h"

#include <functional>

namespace query_tests {
namespace {

// Stores stock-in and return lines directly, runs the journal window's search and checks the
// result table, the totals, the printed page and the exported file. Each test starts from the two
// stock-in documents of SetUp; addReturn adds a return, and must run before the search that should
// find it. A return in the range affects more than its own row: it switches the amounts from the
// stored ones to price times quantity with tax. A search also needs a sort, so the tests open the
// window through openSorted.
class JournalTest : public QueryTest {
protected:
    // Lines carry dates of their own: the A002 line is dated day although its document IN-0002 is
    // a day later, so a search of day alone must find it. From day to day + 1 three lines count,
    // A001, A002 and B100, with quantity 10 + 1 + 3 = 14 and amount 35.1 + 2 + 33.33 = 70.43.
    void SetUp() override
    {
        QueryTest::SetUp();
        header("in_name", "IN-0001", day, "G01",
               {{"store", "一号仓"}, {"department", "采购部"}, {"name1", "李四"}, {"explain", "首批"}});
        line("in_all", "IN-0001", day, "A001",
             {{"wz_num", 10}, {"wz_price", 3}, {"tax_rate", 17}, {"all_money", 35.1}, {"store", "一号仓"}});
        header("in_name", "IN-0002", day.addDays(1), "G02", {{"department", "销售部"}, {"name1", "王五"}});
        // The stored amount is 33.33 while 3 × 11.111 is 33.333, which lets a test tell a stored
        // amount from a recomputed one.
        line("in_all", "IN-0002", day.addDays(1), "B100", {{"wz_num", 3}, {"wz_price", 11.111}, {"all_money", 33.33}});
        line("in_all", "IN-0002", day, "A002", {{"wz_num", 1}, {"wz_price", 2}, {"all_money", 2}});
        line("in_all", "IN-0002", day, "Z999", {{"wz_num", 5}, {"all_money", 5}});  // not in the master
        line("in_all", "IN-0002", day.addDays(2), "A001", {{"wz_num", 7}, {"all_money", 7}});  // after the range
    }
    // The wz_money of 6 is before tax; with the 17 percent the journal must show -(2 × 3 × 1.17) =
    // -7.02.
    void addReturn()
    {
        header("togf_name", "gfdmT-0001", day, "G01", {{"department", "采购部"}, {"name1", "李四"}});
        line("togf_all", "gfdmT-0001", day, "A001", {{"wz_num", 2}, {"wz_price", 3}, {"tax_rate", 17}, {"wz_money", 6}});
    }
    Tin_lszForm& openSorted(const QString& sort = QStringLiteral("商品代码"))
    {
        auto& w = open<Tin_lszForm>();
        w.sortBox->setText(sort);
        return w;
    }
};

TEST_F(JournalTest, NoSortChosenSaysSoAndLeavesTheListAsItWas)
{
    auto& w = openSorted();
    search(w, day, day.addDays(1));
    ASSERT_EQ(w.list->recordCount(), 3);
    w.sortBox->setCurrentIndex(-1);
    // The range is narrowed to day, which would list two lines, so a count still at three shows
    // that the refused search left the old rows in place.
    search(w, day, day);
    EXPECT_EQ(messages.texts(), QStringList{"请选择排序方式"});
    EXPECT_EQ(w.list->recordCount(), 3);
}

TEST_F(JournalTest, ReturnsCountNegativeAndMakeEveryAmountPriceTimesQuantityWithTax)
{
    auto& w = openSorted();
    EXPECT_EQ(w.windowTitle().left(6), QStringLiteral("进货流水账-"));
    search(w, day, day.addDays(1));
    // Without returns: the stored amounts, in date then article order.
    EXPECT_EQ(listed(w.listTable(), "Wz_code"), (QStringList{"A001", "A002", "B100"}));
    EXPECT_EQ(listed(w.listTable(), "all_money"), (QStringList{"35.1", "2", "33.33"}));
    EXPECT_EQ(listed(w.listTable(), "Wz_name"), (QStringList{"螺丝", "螺母", "O'Neil 垫片"}));
    EXPECT_EQ(listed(w.listTable(), "Gfdm"), (QStringList{"华达公司", "东方商行", "东方商行"}));
    EXPECT_EQ(w.All_MoneyEdit->text(), QStringLiteral("70.43"));
    EXPECT_EQ(w.all_numEdit->text(), QStringLiteral("14"));
    EXPECT_EQ(w.tjLabel->text(), QStringLiteral("统计完毕"));

    addReturn();
    // Under each of these sorts the date comes first and the stock-in precedes the return of the
    // same article, so one expected order serves all three.
    for (const char* sort : {"商品代码", "备注", "供应商"}) {
        SCOPED_TRACE(sort);
        w.sortBox->setText(QString::fromUtf8(sort));
        search(w, day, day.addDays(1));
        EXPECT_EQ(listed(w.listTable(), "Code"), (QStringList{"IN-0001", "gfdmT-0001", "IN-0002", "IN-0002"}));
        EXPECT_EQ(listed(w.listTable(), "Wz_num"), (QStringList{"10", "-2", "1", "3"}));
        const QStringList money = listed(w.listTable(), "all_money");
        ASSERT_EQ(money.size(), 4);
        // 10 × 3 × 1.17 equals the stored 35.1, so this row looks the same either way; the B100
        // row below shows the recomputing.
        EXPECT_NEAR(money[0].toDouble(), 35.1, 1e-9);
        EXPECT_NEAR(money[1].toDouble(), -7.02, 1e-9);
        EXPECT_NEAR(money[3].toDouble(), 33.333, 1e-9);  // unrounded
        EXPECT_EQ(w.all_numEdit->text(), QStringLiteral("12"));
    }
}

TEST_F(JournalTest, StockInOfTenAndReturnOfTwoNetToEight)
{
    addReturn();
    auto& w = openSorted();
    search(w, day, day);
    EXPECT_EQ(listed(w.listTable(), "Wz_num"), (QStringList{"10", "-2", "1"}));
    // The department belongs to the document's header, so this drops the A002 line, whose document
    // IN-0002 has another department, and leaves 10 - 2 = 8.
    w.departmentCheckBox->setChecked(true);
    w.departmentBox->setItems({"采购部"});
    w.departmentBox->setText("采购部");
    search(w, day, day);
    EXPECT_EQ(listed(w.listTable(), "Wz_num"), (QStringList{"10", "-2"}));
    EXPECT_EQ(w.all_numEdit->text(), QStringLiteral("8"));
}

TEST_F(JournalTest, FiltersAndTheArticleSearch)
{
    addReturn();
    struct Case {
        const char* what;
        std::function<void(Tin_lszForm&)> arrange;
        QStringList codes;
    };
    auto department = [](Tin_lszForm& w, const char* d, const char* person) {
        w.departmentCheckBox->setChecked(true);
        w.departmentBox->setItems({QString::fromUtf8(d)});
        w.departmentBox->setText(QString::fromUtf8(d));
        w.name1Box->setItems({"李四", "王五"});
        w.name1Box->setText(QString::fromUtf8(person));
    };
    auto find = [](Tin_lszForm& w, const char* item, const char* text) {
        w.seleBoxEnter();
        w.seleBox->setText(QString::fromUtf8(item));
        w.nameEdit->setText(QString::fromUtf8(text));
    };
    // A001 is expected twice where both the stock-in and the return match. As wildcards, a%1 would
    // find A001 and a_0 would find A001 and A002. Department and handler must both hold for the
    // same document.
    const std::vector<Case> cases = {
        {"department and handler", [&](Tin_lszForm& w) { department(w, "销售部", "王五"); }, {"A002", "B100"}},
        {"department with another's handler", [&](Tin_lszForm& w) { department(w, "销售部", "李四"); }, {}},
        {"supplier", [](Tin_lszForm& w) {
             w.gfmcCheckBox->setChecked(true);
             w.gfmcEdit->setText("华达公司");
         }, {"A001", "A001"}},
        {"code in lower case", [&](Tin_lszForm& w) { find(w, "商品代码", "a00"); }, {"A001", "A001", "A002"}},
        {"a quote in the name", [&](Tin_lszForm& w) { find(w, "商品名称", "o'n"); }, {"B100"}},
        {"barcode", [&](Tin_lszForm& w) { find(w, "条形码", "7701"); }, {"B100"}},
        // The typed text is matched as text: its % and _ match only themselves.
        {"a typed percent sign", [&](Tin_lszForm& w) { find(w, "商品代码", "a%1"); }, {}},
        {"a typed underscore", [&](Tin_lszForm& w) { find(w, "商品代码", "a_0"); }, {}},
        {"text without an item", [](Tin_lszForm& w) { w.nameEdit->setText("B1"); }, {"A001", "A001", "A002", "B100"}},
        {"item without text", [&](Tin_lszForm& w) { find(w, "商品名称", ""); }, {"A001", "A001", "A002", "B100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& w = openSorted();
        c.arrange(w);
        search(w, day, day.addDays(1));
        EXPECT_EQ(listed(w.listTable(), "Wz_code"), c.codes);
    }
}

// Codes in mixed case and in Chinese: the list keeps the catalog's order
// (case-blind, Chinese by pinyin after Latin), lines of one article in the
// order they were stored, and names a partner whose code differs in case
// (the first name when the code is stored twice).
TEST_F(JournalTest, ListFollowsTheCatalogsOrderOfMixedCaseAndChineseCodes)
{
    const QStringList article{"code", "name", "shape", "units"};
    insert("wzdm", article, {"b2", "扁钢", "2mm", "根"});
    insert("wzdm", article, {"螺栓", "螺栓", "M10", "个"});
    insert("wzdm", article, {"垫圈", "垫圈", "M10", "个"});
    insert("wzdm", article, {"A005", "卡箍", "", "个"});
    // Must come before the two inserts, since a key on code would refuse the second G03.
    withoutKey("gfdm", "code");
    insert("gfdm", {"code", "unitname"}, {"G03", "兴业公司"});
    insert("gfdm", {"code", "unitname"}, {"G03", "安达公司"});
    const QDate later = day.addDays(10);
    header("in_name", "IN-0100", later, "g03", {});
    // a001 and A001 are one code to a case-blind order, so only their storing order can decide
    // which is listed first.
    for (const char* code : {"螺栓", "b2", "a001", "A005", "垫圈", "A001", "B100"})
        line("in_all", "IN-0100", later, QString::fromUtf8(code), {{"wz_num", 1}, {"all_money", 1}});
    header("togf_name", "T-0100", later, "G03", {});
    line("togf_all", "T-0100", later, "b2", {{"wz_num", 1}, {"wz_price", 2}, {"wz_money", 2}});

    // The engine's own order of the stored codes, case ties by storing order.
    const QStringList engine = column(QStringLiteral(
        "select u.wz_code || ' ' || cast(u.n as varchar(10)) from (select l.wz_code, l.wz_num as n, 0 as s, l._rid as r "
        "from in_all l where l.code = 'IN-0100' union all select l.wz_code, -l.wz_num, 1, l._rid from togf_all l "
        "where l.code = 'T-0100') u order by u.wz_code, u.s, u.r"));
    auto only = [](const QStringList& codes, bool latin) {
        QStringList out;
        for (const QString& c : codes)
            if ((c.at(0).unicode() < 128) == latin)
                out << c;
        return out;
    };
    for (const char* sort : {"商品代码", "备注", "供应商"}) {
        SCOPED_TRACE(sort);
        auto& w = openSorted(QString::fromUtf8(sort));
        search(w, later, later);
        const QStringList codes = listed(w.listTable(), "Wz_code");
        EXPECT_EQ(only(codes, true), (QStringList{"a001", "A001", "A005", "B100", "b2", "b2"}));
        EXPECT_EQ(only(codes, false), (QStringList{"垫圈", "螺栓"}));
        // Reading by _rid gives the order in which the search stored its rows. Comparing the whole
        // sequence also covers how Latin and Chinese codes stand to each other, which the two
        // split lists above leave open.
        EXPECT_EQ(column(QStringLiteral("select Wz_code || ' ' || cast(Wz_num as varchar(10)) from %1 order by _rid")
                             .arg(w.listTable())),
                  engine);
        // Seven stock-in lines and one return make eight rows. They bear the name stored second
        // for G03, because the catalog's order decides which name is first, not the storing order.
        EXPECT_EQ(listed(w.listTable(), "Gfdm"), QStringList(8, QStringLiteral("安达公司")));
        // The return recomputes every amount from price and quantity.
        EXPECT_EQ(column(QStringLiteral("select Code from %1 where all_money is not null").arg(w.listTable())),
                  QStringList{"T-0100"});
        EXPECT_EQ(column(QStringLiteral("select Code from %1 where all_money = -2").arg(w.listTable())),
                  QStringList{"T-0100"});
    }
}

TEST_F(JournalTest, PrintAndExportFollowTheList)
{
    addReturn();
    auto& w = openSorted();
    const QString file = path("lsz.csv");
    w.out_dataBitBtnClick();  // empty list: no dialog, no file
    EXPECT_FALSE(os::fileExists(file));
    EXPECT_EQ(messages.texts(), QStringList{"数据导出完毕"});

    search(w, day, day);
    chooseFile(file);
    w.out_dataBitBtnClick();
    const QStringList lines = os::readLines(file);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("进仓日期,备注,商品代码,商品名称,规格/型号,计量单位,数量,单价,税率(%),"
                                       "金额,出仓仓库,供应商,进仓单号,部门,经手人,说明"));
    EXPECT_EQ(lines[1], QStringLiteral("2026-03-10,,A001,螺丝,M6,个,10,3,17,35.1,一号仓,华达公司,IN-0001,采购部,李四,首批"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("2026-03-10,,A001,螺丝,M6,个,-2,3,17,-7.02")));

    QList<QStringList> pages = printed(w);
    ASSERT_EQ(pages.size(), 1);
    // The quantity is 10 - 2 + 1 = 9 and the amount 35.1 - 7.02 + 2 = 30.08.
    for (const char* text : {"达成商行进仓流水账", "查询日期： 从2026-03-10到2026-03-10", "小计：9", "￥30.08元"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text << "\n" << pages[0].join('|').toStdString();
}

}  // namespace
}  // namespace query_tests
