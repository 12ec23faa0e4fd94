// Clearing the database for a fresh start, with or without the master data.
#include "support/fixture.h"

#include "maintenance/clear_db_all.h"
#include "maintenance/register.h"
#include "shell/openers.h"
#include "shell/secu_k7.h"
#include "shell/session.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using testing_support::CatalogTest;

// These tests clear the database through its window and count what is left in each table. SetUp
// puts one row into every table that is checked, so a count of 1 means kept and 0 means emptied.
// clear() sets the answer to the question first, then queues the click, then opens the window,
// since both must be waiting when the button asks. The full clearing is followed by a real login,
// which shows that the remaining rows still let the super user in.
class ClearDatabase : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        maintenance::registerWindows();
        session::setOperatorName(session::kSuperUser);
        insert("userunit", {"userunit", "superuser", "secu"}, {"本单位", "超级用户", "root"});
        insert("name", {"code", "name", "empowers", "secu"}, {"01", "张三", "是", ""});
        insert("empowers", {"code", "name", "menu2", "empowers"}, {"01", "张三", "in", "录入"});
        // One column is enough for a row that is only counted. The column differs by table because
        // the stock and income tables use code1 and the warehouse table storename.
        for (const auto& [table, column] :
             {std::pair{"wzdm", "code"}, std::pair{"gfdm", "code"}, std::pair{"xfdm", "code"},
              std::pair{"ck", "storename"}, std::pair{"in_name", "code"}, std::pair{"in_all", "code"},
              std::pair{"show_name", "code"}, std::pair{"kc_name_all", "code1"}, std::pair{"buy1_name", "code"},
              std::pair{"zj2_in_all", "code1"}})
            insert(QString::fromLatin1(table), {QString::fromLatin1(column)}, {"X1"});
    }
    int rows(const char* table)
    {
        return conn().scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt();
    }
    // Clicks the button inside the opened window, answering the question.
    void clear(bool full, bool ok)
    {
        messages.answer(ok);
        // The window must still be visible after the click, whether the question was confirmed or
        // cancelled.
        modals.then<Tclear_db_allForm>([&](Tclear_db_allForm& w) {
            (full ? w.clear_db_allBitBtn : w.clear_db_alltempBitBtn)->click();
            EXPECT_TRUE(w.isVisible());
        });
        EXPECT_TRUE(openers::open(QStringLiteral("clear_db_all")));
    }
};

TEST_F(ClearDatabase, CancelEmptiesNothing)
{
    clear(true, false);
    EXPECT_EQ(messages.texts(), QStringList{"确定要全部清空服务器数据库吗，一旦清空所有服务器，数据都清除，无法恢复"});
    EXPECT_EQ(messages.shown().front().caption, QStringLiteral("操作提示"));
    // One row in each of a document table, a master table and the stock table makes 3; a single
    // emptied table would lower the sum.
    EXPECT_EQ(rows("in_all") + rows("wzdm") + rows("kc_name_all"), 3);
}

TEST_F(ClearDatabase, KeepingTheMasterDataEmptiesOnlyDocumentsAndStock)
{
    clear(false, true);
    EXPECT_EQ(messages.last(), QStringLiteral("已经清空数据库"));
    for (const char* t : {"in_name", "in_all", "show_name", "kc_name_all"})
        EXPECT_EQ(rows(t), 0) << t;
    // Purchase orders and income entries (buy1_name, zj2_in_all) are kept here and also by the
    // full clearing below.
    for (const char* t : {"wzdm", "gfdm", "xfdm", "ck", "name", "buy1_name", "zj2_in_all", "empowers", "userunit"})
        EXPECT_EQ(rows(t), 1) << t;
}

TEST_F(ClearDatabase, EverythingGoesButTheSuperUserWhoStillLogsIn)
{
    clear(true, true);
    EXPECT_EQ(messages.last(), QStringLiteral("已经清空数据库"));
    for (const char* t : {"wzdm", "gfdm", "xfdm", "ck", "name", "in_all", "kc_name_all"})
        EXPECT_EQ(rows(t), 0) << t;
    for (const char* t : {"buy1_name", "zj2_in_all", "empowers", "userunit"})
        EXPECT_EQ(rows(t), 1) << t;

    int mainWindows = 0;
    // The lambda refers to a local counter, so the opener must be reset before the test returns,
    // or a later login would write to a dead variable.
    Tsecu_k7Form::setMainWindowOpener([&] { ++mainWindows; });
    Tsecu_k7Form login;
    login.show();
    // The employees are gone from name, so the list offers just the super user, whose row in
    // userunit survived.
    EXPECT_EQ(login.nameBox->items(), QStringList{"超级用户"});
    login.ComboBox1->setText("键盘");
    login.nameBox->setCurrentIndex(0);
    // The password is the one from SetUp: clearing leaves the userunit row's secu value usable.
    login.SecuEdit->setText("root");
    login.YesBitBtnClick();
    Tsecu_k7Form::setMainWindowOpener({});
    EXPECT_EQ(mainWindows, 1);
}

TEST_F(ClearDatabase, OnlyTheSuperUserOpensIt)
{
    session::setOperatorName(QStringLiteral("张三"));
    EXPECT_FALSE(openers::open(QStringLiteral("clear_db_all")));
    EXPECT_EQ(messages.texts(), QStringList{"对不起,你无权使用"});
    EXPECT_EQ(rows("in_all"), 1);
}

}  // namespace
