// The data check recomputes line amounts and document totals; the upgrade
// adds the columns older catalogs lack.
#include "support/fixture.h"

#include "maintenance/database_check.h"
#include "maintenance/register.h"
#include "shell/dm1.h"
#include "shell/openers.h"
#include "shell/session.h"

#include <QLabel>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QProgressBar>

namespace {

using testing_support::CatalogTest;

// These tests cover the data check and the catalog upgrade. The check first recomputes the amounts
// in four line tables and then sums them into four document tables, so a wrong line would show up
// in its total as well. Some tests go through the opener and the buttons, others call
// database_check1() directly to read the outcome per table. Rows are inserted with missing or
// wrong amounts and read back as numbers after the run.
class DataCheck : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        maintenance::registerWindows();
    }
    QVariantList line(const QString& table, const QString& code, const QString& article, const QStringList& columns)
    {
        // Column list and table are part of the SQL text; only document and article are bound. The
        // pair must name one line, so the test with the same article twice in a document reads its
        // amounts with column().
        db::Query q(QStringLiteral("select %1 from %2 where code=? and wz_code=?").arg(columns.join(','), table),
                    {code, article}, &conn());
        q.open();
        QVariantList out;
        for (int i = 0; i < columns.size(); ++i)
            out << q.field(i).asDouble();
        return out;
    }
    double total(const QString& table, const QString& column, const QString& code)
    {
        return conn().scalar(QStringLiteral("select %1 from %2 where code=?").arg(column, table), {code}).toDouble();
    }
};

TEST_F(DataCheck, LineAmountsFollowQuantityPriceRateAndTax)
{
    const QStringList purchase{"code", "wz_code", "wz_num", "wz_price", "rate", "tax_rate"};
    // Rate 0 stands in a purchase line here and in a sale line below, because the check treats the
    // two differently: the purchase rate becomes 100, while the sale stays at 0.
    insert("in_all", purchase, {"I1", "A", 3, 2.5, 0, 17});
    insert("in_all", purchase, {"I1", "B", 2, 10, 90, 0});
    insert("togf_all", purchase, {"G1", "A", 1, 0.125, 0, 0});
    const QStringList sale{"code", "wz_code", "wz_num", "wz_price", "rate"};
    insert("show_all", sale, {"S1", "A", 4, 1.5, 0});
    insert("show_all", sale, {"S1", "B", 4, 1.5, 95});
    insert("toxf_all", sale, {"T1", "A", 2, 3.3, 100});

    struct Expect {
        const char* table;
        const char* code;
        const char* article;
        QStringList columns;
        QVariantList values;
    };
    // The first line has 3 * 2.5 = 7.5 at rate 100; the tax is 7.5 * 17 = 127.5, rounded to 128
    // cents, giving 8.78. Line B is 2 * 10 at 90 percent, 18, without tax. The supplier return is
    // 0.125, exactly half a cent, and goes down to the even 0.12. S1 B is 6 at 95 percent, 5.7.
    const Expect cases[] = {
        // 7.5 + round(127.5)/100: halves go to the even cent
        {"in_all", "I1", "A", {"rate", "wz_money", "all_money"}, {100.0, 7.5, 8.78}},
        {"in_all", "I1", "B", {"rate", "wz_money", "all_money"}, {90.0, 18.0, 18.0}},
        {"togf_all", "G1", "A", {"rate", "wz_money", "all_money"}, {100.0, 0.12, 0.12}},
        {"show_all", "S1", "A", {"rate", "wz_money"}, {0.0, 0.0}},  // a sale at rate 0 is worth 0
        {"show_all", "S1", "B", {"wz_money"}, {5.7}},
        {"toxf_all", "T1", "A", {"all_money"}, {6.6}},
    };
    // Opened before the check so that the last expectations can tell whether a component that was
    // already open picks up the new amounts.
    dm1->in_allADOTable->open();
    session::setOperatorName(session::kSuperUser);
    modals.then<Tdatabase_checkForm>([](Tdatabase_checkForm& w) {
        w.database_checkBitBtn->click();
        EXPECT_EQ(w.tjLabel->text(), QStringLiteral("数据校验完毕"));
        EXPECT_EQ(w.ProgressBar1->value(), 5);
    });
    EXPECT_TRUE(openers::open(QStringLiteral("database_check")));
    for (const Expect& e : cases) {
        SCOPED_TRACE(std::string(e.table) + " " + e.article);
        const QVariantList got = line(e.table, e.code, e.article, e.columns);
        // The comparison allows a few units in the last place, so amounts such as 5.7 need not
        // match to the last bit.
        for (int i = 0; i < e.values.size(); ++i)
            EXPECT_DOUBLE_EQ(got[i].toDouble(), e.values[i].toDouble()) << e.columns[i].toStdString();
    }
    EXPECT_DOUBLE_EQ(dm1->in_allADOTable->field("all_money").asDouble(), 8.78) << "an open component shows it";
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DataCheck, TotalsAreTheSumsOfTheLinesAndASecondRunChangesNothing)
{
    insert("in_name", {"code", "all_money"}, {"I1", 0});
    insert("in_name", {"code", "all_money"}, {"I2", 99});  // no lines: kept
    insert("in_all", {"code", "wz_code", "wz_num", "wz_price", "rate", "tax_rate"}, {"I1", "A", 1, 10.5, 100, 0});
    insert("in_all", {"code", "wz_code", "wz_num", "wz_price", "rate", "tax_rate"}, {"I1", "B", 1, 4.25, 100, 0});
    insert("show_name", {"code", "wz_money"}, {"S1", 0});
    insert("show_all", {"code", "wz_code", "wz_num", "wz_price", "rate"}, {"S1", "A", 2, 5, 100});
    insert("togf_name", {"code", "all_money"}, {"G1", 0});
    insert("togf_all", {"code", "wz_code", "wz_num", "wz_price", "rate", "tax_rate"}, {"G1", "A", 1, 2, 0, 10});
    // A customer return's total is its lines' wz_money, whatever all_money says.
    insert("toxf_name", {"code", "all_money"}, {"T1", 0});
    insert("toxf_all", {"code", "wz_code", "wz_num", "wz_price", "rate", "wz_money"}, {"T1", "A", 1, 9, 100, 4});
    // Two lines of one article in one document keep their own amounts.
    insert("toxf_all", {"code", "wz_code", "wz_num", "wz_price", "rate", "wz_money"}, {"T1", "A", 2, 1, 100, 1});

    // The method is called on a local window instead of through the button, because only the call
    // returns the list of outcomes.
    Tdatabase_checkForm w;
    w.show();
    const QList<Tdatabase_checkForm::Outcome> first = w.database_check1();
    // 10.5 + 4.25 = 14.75, summed from line amounts that did not exist before this run, so the
    // lines have to be computed before the totals.
    EXPECT_DOUBLE_EQ(total("in_name", "all_money", "I1"), 14.75);
    EXPECT_DOUBLE_EQ(total("in_name", "all_money", "I2"), 99);
    EXPECT_DOUBLE_EQ(total("show_name", "wz_money", "S1"), 10);
    // The line's rate 0 counts as 100, so 1 * 2 plus 10 percent tax gives 2.2.
    EXPECT_DOUBLE_EQ(total("togf_name", "all_money", "G1"), 2.2);
    // wz_money gives 4 + 1 = 5, whereas the recomputed all_money values 9 and 2 would give 11.
    EXPECT_DOUBLE_EQ(total("toxf_name", "all_money", "T1"), 5);
    EXPECT_EQ(column("select all_money from toxf_all"), (QStringList{"9", "2"}));

    QStringList changed;
    for (const auto& o : first)
        changed << QStringLiteral("%1:%2").arg(o.table).arg(o.changed);
    // The list also fixes the order: line tables first, then document tables. in_name counts 1 and
    // not 2, because I2 has no lines and keeps its 99.
    EXPECT_EQ(changed, (QStringList{"in_all:2", "show_all:1", "togf_all:1", "toxf_all:2", "in_name:1",
                                    "show_name:1", "togf_name:1", "toxf_name:1"}));
    EXPECT_TRUE(w.reportMemo->toPlainText().contains(QStringLiteral("进仓单明细(in_all): 修改 2 行")));

    // On the second run the recomputed values must equal the stored ones; a rounding that drifted
    // would be counted as a change here.
    for (const auto& o : w.database_check1()) {
        EXPECT_FALSE(o.failed) << o.table.toStdString();
        EXPECT_EQ(o.changed, 0) << o.table.toStdString();
    }
}

TEST_F(DataCheck, ATableThatFailsIsReportedAndNoTableIsChanged)
{
    insert("in_all", {"code", "wz_code", "wz_num", "wz_price", "rate", "tax_rate"}, {"I1", "A", 1, 3, 100, 0});
    // A missing table makes the second step fail after in_all has already been worked on, which is
    // the case where earlier work has to be undone.
    conn().exec("drop table show_all");
    conn().forgetColumns();
    Tdatabase_checkForm w;
    w.show();
    QStringList outcome;
    for (const auto& o : w.database_check1())
        outcome << QStringLiteral("%1:%2").arg(o.table, o.failed ? "failed" : QString::number(o.changed));
    // in_all has a line without an amount, so it would count 1 in a good run. Its 0 means the
    // change was taken back, and the tables after the failure report 0 as well.
    EXPECT_EQ(outcome, (QStringList{"in_all:0", "show_all:failed", "togf_all:0", "toxf_all:0", "in_name:0",
                                    "show_name:0", "togf_name:0", "toxf_name:0"}));
    EXPECT_EQ(messages.texts(), QStringList{"数据库出错,恢复原来数据库"});
    // The label stays empty, since its text announces a completed check.
    EXPECT_EQ(w.tjLabel->text(), QString());
    EXPECT_TRUE(w.reportMemo->toPlainText().contains(QStringLiteral("销售单明细(show_all): 出错,未修改")));
    EXPECT_TRUE(w.reportMemo->toPlainText().contains(QStringLiteral("进仓单明细(in_all): 未修改")));
    // coalesce turns a null into -1, so this result proves that the amount is still null and not
    // merely zero.
    EXPECT_EQ(column("select coalesce(all_money, -1) from in_all"), QStringList{"-1"}) << "the stock-in line as it was";
}

TEST_F(DataCheck, UpgradeAddsTheMissingColumnsAndAlwaysSaysSo)
{
    conn().exec("drop table show_alltemp");
    // The table is rebuilt with a single column to stand for an older catalog. It must exist,
    // because the upgrade is tested for adding columns, not tables.
    createTable("show_alltemp", {{"code", db::ColumnType::Text}});
    conn().forgetColumns();
    session::setOperatorName(session::kSuperUser);
    Tdatabase_checkForm w;
    w.show();
    // The second run finds the columns already there; it must neither fail on them nor change its
    // message.
    for (int run = 0; run < 2; ++run) {
        messages.clear();
        w.updateBitBtn->click();
        EXPECT_EQ(messages.texts(), QStringList{"数据库修改完毕"});
    }
    conn().forgetColumns();
    EXPECT_TRUE(conn().hasColumn("show_alltemp", "all_money"));
    EXPECT_TRUE(conn().hasColumn("show_alltemp", "xfdm"));
    EXPECT_TRUE(conn().hasColumn("in_alltemp", "gfdm"));
    EXPECT_TRUE(conn().hasColumn("show_name", "wz_money"));
}

TEST_F(DataCheck, OpensForTheSuperUserAndForARightOnItsKey)
{
    insert("empowers", {"name", "menu2", "empowers"}, {"张三", "database_check", "查询"});
    // 超级用户 needs no row in empowers, 张三 has one for this window's key, and 李四 has neither.
    for (const auto& [who, opens] : {std::pair{"超级用户", true}, std::pair{"张三", true}, std::pair{"李四", false}}) {
        SCOPED_TRACE(who);
        session::setOperatorName(QString::fromUtf8(who));
        messages.clear();
        EXPECT_EQ(openers::open(QStringLiteral("database_check")), opens);
        EXPECT_EQ(messages.texts(), opens ? QStringList{} : QStringList{"对不起,你无权使用"});
    }
}

// Both buttons rewrite the catalog: "查询" opens the window, only "录入"
// (or the super user) runs them.
TEST_F(DataCheck, OnlyTheEntryRightRunsTheCheckOrTheUpgrade)
{
    // The rate of 0 is the probe: a check that really runs turns it into 100.
    insert("in_all", {"code", "wz_code", "wz_num", "wz_price", "rate", "tax_rate"}, {"I1", "A", 1, 3, 0, 0});
    insert("empowers", {"name", "menu2", "empowers"}, {"张三", "database_check", "查询"});
    insert("empowers", {"name", "menu2", "empowers"}, {"王五", "database_check", "录入"});
    // The refused operator has to come first. After 王五's run the rate is 100 for good, and a later
    // 0 could not be expected.
    for (const auto& [who, runs] : {std::pair{"张三", false}, std::pair{"王五", true}}) {
        SCOPED_TRACE(who);
        session::setOperatorName(QString::fromUtf8(who));
        Tdatabase_checkForm w;
        w.show();
        EXPECT_EQ(w.database_checkBitBtn->isEnabled(), runs);
        EXPECT_EQ(w.updateBitBtn->isEnabled(), runs);
        messages.clear();
        // The handlers are called directly because click() on a disabled button does nothing; this
        // way their own test of the right is exercised too.
        w.database_checkBitBtnClick();
        w.updateBitBtnClick();
        EXPECT_EQ(messages.texts().contains(QStringLiteral("数据库修改完毕")), runs);
        EXPECT_EQ(line("in_all", "I1", "A", {"rate"})[0].toDouble(), runs ? 100 : 0);
    }
}

}  // namespace
