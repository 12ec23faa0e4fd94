// Combining the second catalog into this one: what is copied, what is kept
// out, and what a missing table or a wrong range does.
#include "support/fixture.h"

#include "maintenance/catalog_files.h"
#include "maintenance/unifier_window.h"
#include "platform/ui/controls.h"
#include "shell/session.h"

#include <QProgressBar>
#include <functional>
#include <QPushButton>

namespace {

using testing_support::CatalogTest;

// run() compares the last message with this text to tell a finished run from a refused one, so it
// has to match the window's wording exactly.
const QString kDone = "合并数据库完毕";
const QString kFailed = "数据重复,恢复原来数据库";

// Works on two catalogs: conn() is the one being filled, other is a connection to the one read
// from. Tests put rows straight into both, let run() drive the window, then query conn() for the
// result.
class UnifierTest : public CatalogTest {
protected:
    // The super user is logged in because the button needs a right that another operator would
    // first have to be given. Dropping before creating clears a second catalog left behind by a
    // run that ended early.
    void SetUp() override
    {
        CatalogTest::SetUp();
        session::setOperatorName(session::kSuperUser);
        conn().dropCatalog(maintenance::secondCatalog(conn()));
        conn().createCatalog(maintenance::secondCatalog(conn()));
        other = conn().sibling(maintenance::secondCatalog(conn()));
        other->connect();
    }
    // The base class goes last because conn() is still needed for the drop. A test may already
    // have disconnected other and dropped its catalog, so both calls have to bear being repeated.
    void TearDown() override
    {
        other->disconnect();
        other.reset();
        conn().dropCatalog(maintenance::secondCatalog(conn()));
        CatalogTest::TearDown();
    }
    // A stock-in of one line, in either catalog.
    static void stockIn(db::Connection& c, const QString& code, const QDate& day, bool header = true)
    {
        // Two lines share code and date, so a document copied in part or twice shows up in the
        // line count. With header false they stand without an in_name row.
        c.exec("insert into in_all(code, date1, wz_code, wz_num) values(?, ?, 'A1', 1)", {code, day});
        c.exec("insert into in_all(code, date1, wz_code, wz_num) values(?, ?, 'A2', 2)", {code, day});
        if (header)
            c.exec("insert into in_name(code, date1) values(?, ?)", {code, day});
    }
    // Calls the click handler directly and reads the outcome from the messages, so a run has to
    // leave at least one. The button must be usable again after a refusal too, while the bar is
    // checked just for a finished run.
    void run(const QDate& first, const QDate& last)
    {
        TunifierForm w;
        w.show();
        w.DateTimePicker1->setDate(first);
        w.DateTimePicker2->setDate(last);
        w.okBitBtnClick();
        EXPECT_TRUE(w.okBitBtn->isEnabled());
        if (messages.last() == kDone) {
            EXPECT_EQ(w.ProgressBar1->value(), 15);
        }
    }

    std::unique_ptr<db::Connection> other;
    const QDate d1{2024, 3, 10};
};

// With d1 at 10 March the range runs to 15 March, both days included: IN-1 and IN-2 lie on its
// ends, IN-0 on the 9th and IN-3 on the 16th just outside.
TEST_F(UnifierTest, CopiesMissingMastersAndTheRangesDocumentsOnce)
{
    insert("xfdm", {"code", "unitname"}, {"C1", "本地客户"});
    // c1 differs from the local C1 in case alone and counts as the same code, so the local name
    // stays and just C2 is added.
    other->exec("insert into xfdm(code, unitname) values('c1', '外地同码'), ('C2', '外地客户')");
    other->exec("insert into wzdm(code, name) values('A9', '旧商品')");
    stockIn(*other, "IN-1", d1);               // first day of the range
    stockIn(*other, "IN-2", d1.addDays(5));    // last day
    stockIn(*other, "IN-0", d1.addDays(-1));   // before it
    stockIn(*other, "IN-3", d1.addDays(6));    // after it
    stockIn(*other, "IN-4", d1, false);
    insert("in_name", {"code", "date1"}, {"IN-4", d1});  // header here, lines not
    // IN-5 has one line here and two there. Its header comes over, but as in_all already knows the
    // code, neither of the other catalog's lines is added.
    insert("in_all", {"code", "date1", "wz_code", "wz_num"}, {"IN-5", d1, "A1", 9});
    stockIn(*other, "IN-5", d1);  // lines here: each table is checked on its own

    run(d1, d1.addDays(5));
    EXPECT_EQ(messages.texts(), QStringList{kDone});
    EXPECT_EQ(column("select unitname from xfdm order by code"), (QStringList{"本地客户", "外地客户"}));
    EXPECT_EQ(column("select code from wzdm where code = 'A9'"), QStringList{"A9"}) << "masters of any age";
    EXPECT_EQ(column("select code from in_name order by code"), (QStringList{"IN-1", "IN-2", "IN-4", "IN-5"}));
    EXPECT_EQ(column("select code || ':' || wz_code from in_all order by code, wz_code"),
              (QStringList{"IN-1:A1", "IN-1:A2", "IN-2:A1", "IN-2:A2", "IN-4:A1", "IN-4:A2", "IN-5:A1"}));
    EXPECT_EQ(conn().scalar("select count(*) from kc_name_all").toInt(), 0) << "stock is not touched";

    messages.clear();
    run(d1.addDays(-30), d1.addDays(30));  // a second, wider run
    EXPECT_EQ(messages.texts(), QStringList{kDone});
    EXPECT_EQ(column("select code from in_name order by code"), (QStringList{"IN-0", "IN-1", "IN-2", "IN-3", "IN-4", "IN-5"}));
    // IN-0 to IN-4 have two lines each, which makes 10, and IN-5 keeps its single local line: 11.
    EXPECT_EQ(conn().scalar("select count(*) from in_all").toInt(), 11) << "nothing copied twice";
}

TEST_F(UnifierTest, AStartAfterTheEndCopiesNothing)
{
    // The document lies on the end date, so swapping the two dates or testing the end alone would
    // copy it.
    stockIn(*other, "IN-1", d1);
    run(d1.addDays(1), d1);
    EXPECT_EQ(messages.texts(), QStringList{"请重新选择日期"});
    EXPECT_EQ(conn().scalar("select count(*) from in_all").toInt(), 0);
}

// A second catalog of another release, or none, is refused before anything
// is copied: the message names what differs, no table receives a row, and
// the run never reports 完毕.
TEST_F(UnifierTest, ASecondCatalogUnlikeThisOneIsRefusedWholeByName)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QStringList named;  // what the one message names
    };
    const QString second = maintenance::secondCatalog(conn());
    // The arrange functions capture this and not the connection, so they act on whatever other
    // points to when the loop calls them, after it has been replaced.
    const std::vector<Case> cases{
        {"stock-in lines with one column more",
         [this] { other->exec("alter table in_all add column extra1 text"); },
         {"in_all", "extra1"}},
        {"sales headers with one column more",
         [this] { other->exec("alter table show_name add column extra2 text"); },
         {"show_name", "extra2"}},
        {"a column missing there",
         [this] { other->exec("alter table xfdm drop column card_rate"); },
         {"xfdm", "card_rate"}},
        {"a table missing there", [this] { other->exec("drop table rmb"); }, {"rmb"}},
        {"no second catalog",
         [this, second] {
             other->disconnect();
             conn().dropCatalog(second);
         },
         {second}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before leaves the second catalog altered, so it is built anew, with the old
        // connection closed ahead of the drop.
        other->disconnect();
        conn().dropCatalog(second);
        conn().createCatalog(second);
        other = conn().sibling(second);
        other->connect();
        // These rows all qualify for a copy on the day of the run. Zero rows in the six tables
        // below therefore shows that the structure is compared before the first copy, even where
        // the difference lies in another table.
        other->exec("insert into wzdm(code, name) values('A9', '旧商品')");
        other->exec("insert into xfdm(code, unitname) values('C2', '外地客户')");
        stockIn(*other, "IN-1", d1);
        other->exec("insert into show_all(code, date1, wz_code, wz_num) values('S-1', ?, 'A9', 1)", {d1});
        other->exec("insert into show_name(code, date1) values('S-1', ?)", {d1});
        c.arrange();
        messages.clear();

        run(d1, d1);
        ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join('|').toStdString();
        for (const QString& name : c.named)
            EXPECT_TRUE(messages.last().contains(name)) << messages.last().toStdString();
        EXPECT_FALSE(messages.last().contains(kDone));
        for (const char* table : {"wzdm", "xfdm", "in_all", "in_name", "show_all", "show_name"})
            EXPECT_EQ(conn().scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(), 0) << table;
        EXPECT_EQ(conn().catalogExists(second), c.named != QStringList{second}) << "a missing one is not made";
    }
}

TEST_F(UnifierTest, ARowWithoutKeyHereDoesNotKeepTheOthersOut)
{
    // In SQL, "code not in (select code ...)" is not true for any row once the subselect yields a
    // null. This local row sets that trap, and G1 must still arrive. The other side's row without
    // a code stays out, which leaves two names.
    insert("gfdm", {"unitname"}, {"无代码"});
    other->exec("insert into gfdm(code, unitname) values('G1', '供应商'), (null, '也无代码')");
    run(d1, d1);
    EXPECT_EQ(column("select unitname from gfdm order by unitname"), (QStringList{"供应商", "无代码"}));
}

TEST_F(UnifierTest, TheButtonNeedsAConfirmedOperatorWithTheEntryRight)
{
    const QString clerk = "张三";
    struct Case {
        QString who;
        QString right;
        bool confirmed;
        bool enabled;
    };
    // The super user passes without a row in empowers, the clerk needs 录入 and is not helped by 查询,
    // and a failed confirmation closes the button for both.
    const std::vector<Case> cases{
        {session::kSuperUser, "", true, true},
        {session::kSuperUser, "", false, false},
        {clerk, "录入", true, true},
        {clerk, "查询", true, false},
        {clerk, "录入", false, false},
    };
    for (const Case& c : cases) {
        conn().exec("delete from empowers");
        if (!c.right.isEmpty())
            insert("empowers", {"name", "menu2", "empowers"}, {clerk, "unifier", c.right});
        session::setOperatorName(c.who);
        int asked = 0;
        TunifierForm w;
        // Set before show(), which asks for the confirmation. The count is 1 in every case, so the
        // question comes even where the right is missing.
        w.confirmOperator = [&] {
            ++asked;
            return c.confirmed;
        };
        w.show();
        w.hide();
        w.show();  // activation again: the confirmation is not asked twice
        EXPECT_EQ(w.okBitBtn->isEnabled(), c.enabled) << c.who.toStdString() << c.right.toStdString();
        EXPECT_EQ(asked, 1);
    }
}

}  // namespace
