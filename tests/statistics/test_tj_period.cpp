// The day, month and year statistics of stock-in, sales and requisitions,
// and what they share with every report window: the empty result, the
// print and the export.
#include "support/fixture.h"
#include "support/reports.h"

#include "platform/ui/controls.h"
#include "shell/openers.h"
#include "shell/session.h"
#include "statistics/registration.h"
#include "statistics/tj_period.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRadioButton>

namespace {

using namespace statistics;
using testing_support::CatalogTest;

// Checks the windows that sum stock-in, sales and requisition lines per article over a day, month
// or year. Tests insert dated lines, open a window set to a period and warehouse, run tally, and
// compare rows and totals with hand-computed figures. Printing and exporting work on the result of
// the last tally, so they come after it. The last test takes another path and opens the windows by
// key through the shared openers registry, which it has to empty again afterwards.
class TallyTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        insert("ck", {"storename"}, {QStringLiteral("一号库")});
        insert("ck", {"storename"}, {QStringLiteral("二号库")});
        // These two articles have master rows. Codes such as Z999 or C003 are left without one on
        // purpose, to show how a missing name comes out.
        article("A001", "螺丝", "M6", "个");
        article("B002", "垫片", "8mm", "片");
    }
    void article(const char* code, const char* name, const char* shape, const char* units)
    {
        insert("wzdm", {"code", "name", "shape", "units"},
               {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(shape), QString::fromUtf8(units)});
    }
    // One line of a line table; the amount goes to the column the kind reads.
    void line(const QString& table, const QString& date, const QString& code, double num, double money,
              const QString& store = QStringLiteral("一号库"), const QString& doc = QStringLiteral("D1"))
    {
        const QString amount = table == QLatin1String("in_all") ? QStringLiteral("all_money") : QStringLiteral("wz_money");
        // No header row is written. Unless a test says otherwise, a line belongs to document D1
        // and warehouse 一号库.
        insert(table, {"code", "date1", "wz_code", "wz_num", amount, "store"},
               {doc, QDate::fromString(date, Qt::ISODate), code, num, money, store});
    }
    // A text missing from the list gives index -1, which selects nothing, so the comparison below
    // reports the failed choice.
    static void choose(ui::ComboBox* box, const QString& text)
    {
        box->setCurrentIndex(box->findText(text));
        // ASSERT_EQ leaves just this helper: the failure is recorded, but the calling test runs
        // on.
        ASSERT_EQ(box->text(), text);
    }
    // A window opened as its opener shows it, set to a period and warehouse.
    template <class W>
    std::unique_ptr<W> open(const QString& period, const QString& store = documents::kAllStores)
    {
        auto w = std::make_unique<W>();
        w->show();
        // Day windows have a date picker; month and year windows have text fields instead. So
        // period is "2005-12-31", "2004-2" or "2005", depending on the window type.
        if (w->DateTimePicker1) {
            w->DateTimePicker1->setDate(QDate::fromString(period, Qt::ISODate));
        } else {
            const QStringList parts = period.split('-');
            w->yearEdit->setText(parts.value(0));
            // A year window has no month box. For a month window, value(1) gives an empty string
            // when the period lacks a month.
            if (w->monthBox)
                w->monthBox->setText(parts.value(1));
        }
        // Entering the box comes before choosing, because the choice needs its text to be in the
        // list already.
        w->storeBoxEnter();
        choose(w->storeBox, store);
        return w;
    }
    // Article code, quantity, amount, price of every result row.
    static QStringList rowsOf(const documents::ReportWindow& w)
    {
        // The price comes last in each string, after the amount, and rows keep the order of the
        // grid.
        QStringList out;
        for (int r = 0; r < w.rows(); ++r) {
            auto v = [&](const char* f) { return w.resultTable->valueAt(r, QString::fromLatin1(f)).asString(); };
            out << QStringList{v("wz_code"), v("wz_name"), v("wz_num"), v("wz_money"), v("wz_price")}.join('|');
        }
        return out;
    }
};

TEST_F(TallyTest, AMonthCountsItsFirstAndLastDayAndLeapDayPerArticle)
{
    // The lines just outside February carry 100 pieces, so one counted by mistake would stand out
    // in the totals.
    line("in_all", "2004-01-31", "A001", 100, 1000);
    line("in_all", "2004-02-01", "A001", 2, 10);
    line("in_all", "2004-02-29", "A001", 3, 20, QStringLiteral("二号库"));
    line("in_all", "2004-02-15", "Z999", 1, 7);
    line("in_all", "2004-03-01", "A001", 100, 1000);
    auto w = open<Ttj_in_monthForm>("2004-2");
    ASSERT_TRUE(w->tally());
    // Names from the article master; a code it lacks keeps empty names.
    EXPECT_EQ(rowsOf(*w), (QStringList{"A001|螺丝|5|30|6", "Z999||1|7|7"}));
    // Totals run over the rows: 5 + 1 = 6 pieces and 30 + 7 = 37. A001 itself joins the two
    // warehouses, 2 + 3 pieces for 10 + 20, which makes a price of 6.
    EXPECT_EQ(w->all_numEdit->text(), "6");
    EXPECT_EQ(w->all_moneyEdit->text(), "37");
    EXPECT_EQ(w->resultTable->valueAt(0, "year1").asString(), "2004");
    EXPECT_EQ(w->resultTable->valueAt(0, "month1").asString(), "2");
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(';').toStdString();

    // One warehouse counts only its own lines.
    auto one = open<Ttj_in_monthForm>("2004-2", QStringLiteral("一号库"));
    // Without the 3 pieces from 二号库, A001 falls to 2 pieces for 10, price 5. Z999 lies in 一号库 and
    // stays.
    ASSERT_TRUE(one->tally());
    EXPECT_EQ(rowsOf(*one), (QStringList{"A001|螺丝|2|10|5", "Z999||1|7|7"}));
}

// Codes in mixed case and in Chinese come out in the catalog's order of
// codes (case-blind; Chinese by pinyin), one row per code whatever its case.
TEST_F(TallyTest, RowsFollowTheCatalogsOrderOfMixedCaseAndChineseCodes)
{
    article("b2", "扁钢", "2mm", "根");
    article("螺栓", "螺栓", "M10", "个");
    article("垫圈", "垫圈", "M10", "个");
    // Nine lines of one piece each, where a001 and A001 are the same code. That makes eight rows,
    // while the quantity still totals 9.
    for (const char* code : {"螺栓", "b2", "a001", "B100", "垫圈", "A001", "A0011", "Z9", "a10"})
        line("show_all", "2005-03-01", QString::fromUtf8(code), 1, 2);
    auto w = open<Ttj_show_yearForm>("2005");
    ASSERT_TRUE(w->tally());
    QStringList codes, names;
    for (int r = 0; r < w->rows(); ++r) {
        // Upper case makes the comparison independent of which spelling the merged row shows.
        codes << w->resultTable->valueAt(r, QStringLiteral("wz_code")).asString().toUpper();
        names << w->resultTable->valueAt(r, QStringLiteral("wz_name")).asString();
    }
    // The engine's own order of the codes the lines carry.
    EXPECT_EQ(codes, column(QStringLiteral("select upper(wz_code) from show_all group by wz_code order by wz_code")));
    QStringList latin;
    for (const QString& c : codes)
        if (c.at(0).unicode() < 128)
            latin << c;
    // Digits compare as text, not as numbers: A0011 comes before A10, and B100 before B2.
    EXPECT_EQ(latin, (QStringList{"A001", "A0011", "A10", "B100", "B2", "Z9"}));
    // Pinyin order puts 垫圈 (dian) before 螺栓 (luo).
    EXPECT_EQ(codes.filter(QRegularExpression(QStringLiteral("^[^A-Z]"))), (QStringList{"垫圈", "螺栓"}));
    EXPECT_EQ(w->rows(), 8);
    EXPECT_EQ(names.at(codes.indexOf("A001")), QStringLiteral("螺丝"));
    EXPECT_EQ(w->all_numEdit->text(), "9");
}

TEST_F(TallyTest, EachKindCountsItsOwnLinesOverItsPeriod)
{
    // Year 2005 and its day 2005-12-31; the neighbours stay out.
    for (const char* table : {"in_all", "show_all", "out_all"}) {
        // The four dates sit on both sides of each year boundary. A year takes 1 + 2 = 3 pieces,
        // while December or its last day takes just the 2.
        line(table, "2004-12-31", "A001", 100, 100);
        line(table, "2005-01-01", "A001", 1, 10);
        line(table, "2005-12-31", "A001", 2, 20);
        line(table, "2006-01-01", "A001", 100, 100);
    }
    struct Case {
        // Returning the common base lets windows of different types share one table; each is
        // created only when its case runs.
        std::function<std::unique_ptr<TtjForm>()> open;
        QString qty;
    };
    const std::vector<Case> cases = {
        {[&] { return std::unique_ptr<TtjForm>(open<Ttj_in_yearForm>("2005")); }, "3"},
        {[&] { return std::unique_ptr<TtjForm>(open<Ttj_show_yearForm>("2005")); }, "3"},
        {[&] { return std::unique_ptr<TtjForm>(open<Ttj_out_yearForm>("2005")); }, "3"},
        {[&] { return std::unique_ptr<TtjForm>(open<Ttj_in_dayForm>("2005-12-31")); }, "2"},
        {[&] { return std::unique_ptr<TtjForm>(open<Ttj_show_dayForm>("2005-12-31")); }, "2"},
        {[&] { return std::unique_ptr<TtjForm>(open<Ttj_out_dayForm>("2005-12-31")); }, "2"},
        {[&] { return std::unique_ptr<TtjForm>(open<Ttj_out_monthForm>("2005-12")); }, "2"},
        {[&] { return std::unique_ptr<TtjForm>(open<Ttj_show_monthForm>("2005-12")); }, "2"},
    };
    for (const Case& c : cases) {
        auto w = c.open();
        ASSERT_TRUE(w->tally()) << w->caption().toStdString();
        EXPECT_EQ(w->all_numEdit->text(), c.qty) << w->caption().toStdString();
        // All lines carry A001, so several days of a period must still merge into one row.
        EXPECT_EQ(w->rows(), 1) << w->caption().toStdString();
    }
}

TEST_F(TallyTest, SalesAreNetOfReturnsUnlessTheOptionSaysOtherwise)
{
    line("show_all", "2005-06-10", "A001", 10, 100);
    line("toxf_all", "2005-06-11", "A001", 2, 20);
    line("toxf_all", "2005-06-12", "B002", 1, 4);     // only returned
    line("toxf_all", "2005-07-01", "A001", 5, 50);    // outside the month
    auto w = open<Ttj_show_monthForm>("2005-6");
    w->departmentBoxEnter();
    choose(w->departmentBox, QStringLiteral("所有部门"));
    ASSERT_TRUE(w->tally());
    // A001 nets to 10 - 2 = 8 pieces and 100 - 20 = 80. B002 was only returned, so quantity and
    // amount are negative while the price stays positive: -4 / -1 = 4.
    EXPECT_EQ(rowsOf(*w), (QStringList{"A001|螺丝|8|80|10", "B002|垫片|-1|-4|4"}));
    EXPECT_EQ(w->all_moneyEdit->text(), "76");

    // The same window is tallied again without returns. B002 then has no line left and its row
    // must disappear, not stay at zero.
    w->toxf_noButton->click();
    ASSERT_TRUE(w->tally());
    EXPECT_EQ(rowsOf(*w), (QStringList{"A001|螺丝|10|100|10"}));
}

TEST_F(TallyTest, TheMonthsSalesCanBeLimitedToOneDepartment)
{
    insert("department", {"department"}, {QStringLiteral("销售部")});
    // The department stands on the document header, not on the line, so each line below names the
    // document through which it is found.
    insert("show_name", {"code", "date1", "department"}, {"S1", QDate(2005, 6, 1), QStringLiteral("销售部")});
    insert("show_name", {"code", "date1", "department"}, {"S2", QDate(2005, 6, 1), QStringLiteral("门市部")});
    insert("toxf_name", {"code", "date1", "department"}, {"R1", QDate(2005, 6, 2), QStringLiteral("销售部")});
    line("show_all", "2005-06-01", "A001", 10, 100, QStringLiteral("一号库"), "S1");
    line("show_all", "2005-06-01", "A001", 7, 70, QStringLiteral("一号库"), "S2");
    // A return of the department from another warehouse counts with 全部仓库.
    line("toxf_all", "2005-06-02", "A001", 2, 20, QStringLiteral("二号库"), "R1");
    auto w = open<Ttj_show_monthForm>("2005-6");
    w->departmentBoxEnter();
    choose(w->departmentBox, QStringLiteral("销售部"));
    ASSERT_TRUE(w->tally());
    // Sale S1 less return R1 gives 10 - 2 = 8 pieces and 100 - 20 = 80. The 7 pieces of S2 belong
    // to 门市部 and stay out.
    EXPECT_EQ(rowsOf(*w), (QStringList{"A001|螺丝|8|80|10"}));
}

TEST_F(TallyTest, RequisitionPricesAreRoundedToThousandthsHalfToEven)
{
    // The price comes from the sums, not from averaging line prices: 22.5 / 7 = 3.214, whereas the
    // mean of 3.333 and 3.125 would be 3.229.
    line("out_all", "2005-03-01", "A001", 3, 10);
    line("out_all", "2005-03-02", "A001", 4, 12.5);
    line("out_all", "2005-03-03", "B002", 16, 1);   // 0.0625
    line("out_all", "2005-03-04", "C003", 16, 3);   // 0.1875
    line("out_all", "2005-03-05", "D004", 0, 5);    // no quantity: price 0
    auto w = open<Ttj_out_monthForm>("2005-3");
    ASSERT_TRUE(w->tally());
    // Exact halves go to the even digit, so 0.0625 becomes 0.062 and 0.1875 becomes 0.188.
    EXPECT_EQ(rowsOf(*w), (QStringList{"A001|螺丝|7|22.5|3.214", "B002|垫片|16|1|0.062", "C003||16|3|0.188",
                                       "D004||0|5|0"}));
}

TEST_F(TallyTest, ChecksStopTheTallyWithTheirMessage)
{
    struct Case {
        QString year, month;
        // False leaves the warehouse box untouched, which is how the missing choice is tested.
        bool store;
        QString message;
    };
    // Text that is no number and numbers out of range, such as month 13 or year 0, get the same
    // message. Each case breaks one rule, so the expected message is unambiguous.
    const std::vector<Case> month = {
        {"abc", "1", true, "请输入正确的年份"},
        {"2005", "x", true, "请输入正确的月份"},
        {"2005", "13", true, "请输入正确的月份"},
        {"0", "1", true, "请输入正确的年份"},
        {"2005", "2", false, "请选择仓库名"},
    };
    for (const Case& c : month) {
        Ttj_in_monthForm w;
        w.show();
        w.yearEdit->setText(c.year);
        w.monthBox->setText(c.month);
        if (c.store) {
            w.storeBoxEnter();
            choose(w.storeBox, documents::kAllStores);
        }
        messages.clear();
        EXPECT_FALSE(w.tally());
        EXPECT_EQ(messages.texts(), QStringList{c.message}) << c.year.toStdString() << "-" << c.month.toStdString();
    }
    Ttj_out_yearForm year;
    year.show();
    // An empty year has a message of its own, different from the one for a year that is not a
    // number.
    year.yearEdit->clear();
    messages.clear();
    EXPECT_FALSE(year.tally());
    EXPECT_EQ(messages.texts(), QStringList{"年不能为空"});
    // Nothing is chosen after show, so the missing warehouse stops the tally. The day window words
    // this differently from the month window.
    Ttj_show_dayForm day;
    day.show();
    messages.clear();
    EXPECT_FALSE(day.tally());
    EXPECT_EQ(messages.texts(), QStringList{"请选择仓库"});
}

TEST_F(TallyTest, AnEmptyResultSaysSoAndCannotBePrintedOrExported)
{
    auto w = open<Ttj_show_dayForm>("2005-01-01");
    // An empty result still counts as a completed tally: it returns true, shows the message and
    // writes "0" in both totals.
    ASSERT_TRUE(w->tally());
    EXPECT_EQ(messages.texts(), QStringList{"统计结果，无业务数据"});
    EXPECT_EQ(w->all_numEdit->text(), "0");
    EXPECT_EQ(w->all_moneyEdit->text(), "0");
    messages.clear();
    w->print();
    w->exportData();
    // Nothing to export: no dialog, and the sales windows still say so.
    EXPECT_EQ(messages.texts(), (QStringList{"没有数据，不能打印", "数据导出完毕"}));
    // Both calls must end before a preview or file dialog opens.
    EXPECT_TRUE(modals.opened().isEmpty());
}

TEST_F(TallyTest, TotalsRoundToTheEvenCentAndTallyingAgainReplacesTheRows)
{
    line("in_all", "2005-05-05", "A001", 1, 10.125);
    auto w = open<Ttj_in_dayForm>("2005-05-05");
    ASSERT_TRUE(w->tally());
    // 10.125 lies halfway between two cents and goes to the even one, 10.12.
    EXPECT_EQ(w->all_moneyEdit->text(), "10.12");
    line("in_all", "2005-05-05", "B002", 1, 0.25);
    ASSERT_TRUE(w->tally());
    // The total is built from unrounded amounts: 10.125 + 0.25 = 10.375 gives 10.38, whereas
    // adding to the rounded 10.12 would give 10.37.
    EXPECT_EQ(w->all_moneyEdit->text(), "10.38");
    // Two rows, not three, show that the A001 row of the first tally was replaced.
    EXPECT_EQ(w->rows(), 2);
    EXPECT_EQ(w->resultTable->valueAt(0, "day1").asString(), "5");
}

TEST_F(TallyTest, PrintAndExportShowTheResultWithThePeriodAndWarehouse)
{
    insert("userunit", {"userunit"}, {QStringLiteral("宏达商行")});
    line("in_all", "2004-02-29", "A001", 2, 10);
    line("in_all", "2004-02-29", "B002", 3, 20.5);
    // Both code and name hold a comma, to test the quoting. Shape and units are left out and must
    // come out as empty fields.
    insert("wzdm", {"code", "name"}, {"C,1", QStringLiteral("带,逗号")});
    line("in_all", "2004-02-10", "C,1", 1, 1);
    auto w = open<Ttj_in_yearForm>("2004");
    ASSERT_TRUE(w->tally());

    if (testing_support::canReadPdf()) {
        auto form = w->printForm();
        const QString text = testing_support::pdfText(*form, path("p.pdf"));
        // The totals come from the three lines: 2 + 3 + 1 = 6 pieces and 10 + 20.5 + 1 = 31.5, the
        // amount also being written out in Chinese numerals.
        for (const char* expected : {"宏达商行年进仓统计单", "统计年份：2004年", "仓库：全部仓库", "进仓数量", "垫片",
                                     "数量合计：6", "￥31.5元", "叁拾壹元伍角零分", "页码 1"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }

    const QString file = path("tj.csv");
    testing_support::saveAs(modals, file);
    w->exportData();
    const QStringList lines = testing_support::gbkLines(file);
    // One heading line and three articles. The assertion stops the test here on any other count,
    // so the indexing below stays within the list.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "统计年份,商品代码,商品名称,商品规格,计量单位,进仓数量,进仓金额,仓库");
    EXPECT_EQ(lines[1], "2004年,A001,螺丝,M6,个,2,10,全部仓库");
    EXPECT_EQ(lines[2], "2004年,B002,垫片,8mm,片,3,20.5,全部仓库");
    // A field holding a comma is quoted, so the line keeps its eight fields.
    EXPECT_EQ(lines[3], "2004年,\"C,1\",\"带,逗号\",,,1,1,全部仓库");
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(TallyTest, ClosingThePreviewStartsAfreshWhileAMessageBoxDoesNot)
{
    line("out_all", "2005-03-01", "A001", 3, 10);
    auto w = open<Ttj_out_monthForm>("2005-3");
    ASSERT_TRUE(w->tally());
    messages.clear();
    w->print();  // the preview closes at once under the script
    ASSERT_EQ(modals.opened().size(), 1);
    // Closing the preview empties the grid and takes year and month from 2005-3 back to the
    // current date, so a further print needs a new tally.
    EXPECT_EQ(w->rows(), 0);
    EXPECT_EQ(w->yearEdit->text(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(w->monthBox->text(), QString::number(QDate::currentDate().month()));
    EXPECT_EQ(w->storeBox->text(), documents::kAllStores);  // the warehouse keeps its choice
}

TEST_F(TallyTest, TheMainWindowOpensEachWindowUnderItsKey)
{
    // The registry and the operator name outlive this test, so both are put back at the end;
    // otherwise later tests would find them changed.
    statistics::registerWindows();
    // The super user may open each of the windows, which keeps the check of rights out of the
    // caption test.
    session::setOperatorName(session::kSuperUser);
    const std::vector<std::pair<QString, QString>> keys = {
        {"tj_in_day", "进仓按日统计"},    {"tj_in_month", "进仓按月统计"},     {"tj_in_year", "进仓按年统计"},
        {"tj_show_day", "销售按日统计"},  {"tj_show_month", "销售按月统计"},   {"tj_show_year", "销售按年统计"},
        {"tj_out_day", "领料按日统计"},   {"tj_out_month", "领料按月统计"},    {"tj_out_year", "领料按年统计"},
        {"gfdm_mx", "购货明细汇总表"},    {"xfdm_mx", "客户销售明细表"},       {"gfdm_total", "进仓汇总表"},
        {"xfdm_total", "销售汇总表"},
        // Of the reports only the gross-margin analysis adds the program title.
        {"un_sk", "应收帐汇总"},          {"un_fk", "应付帐汇总"},             {"show_sk_mx", "应收帐明细表"},
        {"in_fk_mx", "应付帐明细表"},     {"margin_xf1", "客户销售明细汇总表"}, {"margin_xf2", "毛利分析表--Zarvel进销存"},
        {"zj2_in", "其他收入情况--Zarvel进销存"}, {"zj2_in_cx", "其它收入情况查询"}};
    for (const auto& [key, caption] : keys) {
        QString shown;
        // Set up before the opener is called, since the dialog appears and closes within that
        // call. The lambda writes to shown by reference, and the title is compared straight
        // afterwards.
        modals.then([&shown](QDialog& d) { shown = d.windowTitle(); });
        EXPECT_TRUE(openers::open(key)) << key.toStdString();
        EXPECT_EQ(shown, caption) << key.toStdString();
    }
    // An operator without the right is refused.
    session::setOperatorName(QStringLiteral("张三"));
    messages.clear();
    EXPECT_FALSE(openers::open("tj_in_day"));
    EXPECT_EQ(messages.last(), "对不起,你无权使用");
    for (const auto& k : keys)
        openers::unregisterWindow(k.first);
    session::setOperatorName(QString());
}

}  // namespace
