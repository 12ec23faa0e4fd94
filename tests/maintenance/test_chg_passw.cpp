// Changing the own password, and setting the employees' passwords at once.
#include "support/fixture.h"

#include "maintenance/chg_passw.h"
#include "maintenance/chg_passw_all.h"
#include "maintenance/register.h"
#include "shell/openers.h"
#include "shell/password.h"
#include "shell/secu_k7.h"
#include "shell/session.h"

#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <memory>

namespace {

using testing_support::CatalogTest;

// These tests drive the password windows against a catalog database and compare both the messages
// shown and what the secu column then holds. SetUp stores the super user's password in userunit
// and those of three employees in name. Only 李四's is stored as a hash; the others are plain text,
// so both storage forms are exercised. A window is reached through its opener: a handler queued in
// modals fills the boxes and clicks while openers::open runs, and the test checks the database
// afterwards through secu().
class Passwords : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        maintenance::registerWindows();
        insert("userunit", {"userunit", "superuser", "username", "secu"}, {"本单位", "超级用户", "张三", "root"});
        insert("name", {"code", "name", "secu", "empowers"}, {"01", "张三", "abc", "是"});
        insert("name", {"code", "name", "secu", "empowers"}, {"02", "李四", password::hash("old"), "是"});
        insert("name", {"code", "name", "secu", "empowers"}, {"03", "王五", "w", "否"});
    }
    QString secu(const QString& table, const QString& key, const QString& who)
    {
        // Placeholders bind values only, so the table and key column go into the SQL text while
        // the name is bound. The lookup suits a key that matches one row; the test with two
        // employees of one name reads them with column() instead.
        return conn().scalar(QStringLiteral("select secu from %1 where %2=?").arg(table, key), {who}).toString();
    }
    // Opens the change window as the operator and fills its three boxes.
    void change(const QString& who, const QString& old, const QString& typed, const QString& again)
    {
        // The operator must be set before the window opens, because the handler expects the label
        // to show this name already.
        session::setOperatorName(who);
        // Queued before the open call below, which is what shows the window. Capturing by
        // reference works because the handler runs inside that call, while change() and its
        // arguments are still alive.
        modals.then<Tchg_passwForm>([&](Tchg_passwForm& w) {
            EXPECT_EQ(w.nameLabel->text(), who);
            EXPECT_EQ(w.oldpasswEdit->echoMode(), QLineEdit::Password);
            w.oldpasswEdit->setText(old);
            w.newpasswEdit->setText(typed);
            w.newpasswEdit1->setText(again);
            w.yesBitBtn->click();
            EXPECT_FALSE(w.isVisible()) << "确定 closes the window";
        });
        EXPECT_TRUE(openers::open(QStringLiteral("chg_passw")));
    }
};

TEST_F(Passwords, RefusedChangesStoreNothing)
{
    struct Case {
        const char* who;
        const char* old;
        const char* typed;
        const char* again;
        const char* message;
    };
    // In order: the two new entries differ only in case; the old password differs from the stored
    // one only in case; the old password does not fit a hashed entry; and an empty old password is
    // tried against the super user's "root". Since no case may store anything, all four can share
    // one set of rows.
    const Case cases[] = {
        {"张三", "abc", "new", "neW", "新口令确定不一致"},
        {"张三", "ABC", "new", "new", "口令不对，请检查"},
        {"李四", "abc", "new", "new", "口令不对，请检查"},
        {"超级用户", "", "new", "new", "口令不对，请检查"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Messages pile up over the loop, so without this the second case would also see the first
        // one's text.
        messages.clear();
        change(QString::fromUtf8(c.who), c.old, c.typed, c.again);
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.message)});
    }
    // Checked once after all cases: the plain entries are still plain text and were not hashed
    // along the way.
    EXPECT_EQ(secu("name", "name", "张三"), QStringLiteral("abc"));
    EXPECT_TRUE(password::verify("old", secu("name", "name", "李四")));
    EXPECT_EQ(secu("userunit", "superuser", "超级用户"), QStringLiteral("root"));
}

TEST_F(Passwords, APlainStoredPasswordIsReplacedByItsHashAndTheLoginTakesTheNewOne)
{
    change("张三", "abc", "n3w", "n3w");
    EXPECT_EQ(messages.texts(), QStringList{"口令修改成功"});
    const QString stored = secu("name", "name", "张三");
    EXPECT_TRUE(password::isHashed(stored));
    EXPECT_FALSE(stored.contains("n3w"));

    // The super user's password lives in userunit, never in name.
    change("超级用户", "root", "top", "top");
    EXPECT_TRUE(password::verify("top", secu("userunit", "superuser", "超级用户")));
    // The two hashes are 张三's new one and the one SetUp stored for 李四. 王五's plain "w" does not
    // match the pattern, and a super user hash written to name by mistake would raise the count.
    EXPECT_EQ(conn().scalar("select count(*) from name where secu like 'pbkdf2%'").toInt(), 2);

    // A successful login calls this opener, so an empty one keeps the main window out of the test.
    // It is static state shared by later tests, which is why it is reset after the login.
    Tsecu_k7Form::setMainWindowOpener([] {});
    Tsecu_k7Form login;
    login.show();
    login.ComboBox1->setText("键盘");
    login.nameBox->setCurrentIndex(login.nameBox->findText("张三"));
    login.SecuEdit->setText("n3w");
    login.YesBitBtnClick();
    Tsecu_k7Form::setMainWindowOpener({});
    // The last change() left 超级用户 as the operator, so finding 张三 here proves that the login set
    // the name.
    EXPECT_EQ(session::operatorName(), QStringLiteral("张三"));
    EXPECT_EQ(login.attempts, 1);
}

TEST_F(Passwords, AChangeThatCannotChangeExactlyOneRowReportsAFailure)
{
    // Two employees of one name: neither is changed, and no success is shown.
    insert("name", {"code", "name", "secu"}, {"04", "张三", "abc"});
    change("张三", "abc", "x", "x");
    EXPECT_EQ(messages.texts(), QStringList{"数据库出错,恢复原来数据库"});
    // Both rows still hold the plain "abc": an update by name would have hit two rows, and neither
    // may keep the new value.
    EXPECT_EQ(column("select secu from name where name='张三'"), (QStringList{"abc", "abc"}));

    // An operator without a row: nothing to compare with.
    messages.clear();
    // The old password is left empty on purpose: a missing row must not count as a row whose
    // password is empty.
    change("赵六", "", "x", "x");
    EXPECT_EQ(messages.texts(), QStringList{"数据库出错,恢复原来数据库"});
}

TEST_F(Passwords, SetAllStoresEveryTypedEntryAndKeepsTheOthers)
{
    session::setOperatorName(QStringLiteral("张三"));
    // 张三 has 是 in empowers, yet that does not open this window; the super user gets in below.
    EXPECT_FALSE(openers::open(QStringLiteral("chg_passw_all")));
    EXPECT_EQ(messages.texts(), QStringList{"对不起,你无权使用"});

    session::setOperatorName(session::kSuperUser);
    modals.then<Tchg_passw_allForm>([&](Tchg_passw_allForm& w) {
        QTableWidget& g = *w.DBGrid1;
        // An ASSERT inside a lambda leaves only the lambda, but that is enough to keep the item()
        // calls below from using a null pointer when rows are missing.
        ASSERT_EQ(g.rowCount(), 3);
        EXPECT_EQ(g.item(1, 0)->text() + g.item(1, 1)->text(), QStringLiteral("02李四"));
        for (int r = 0; r < 3; ++r)
            EXPECT_TRUE(g.item(r, 2)->text().isEmpty()) << "no stored password shows";
        // Row 1 is left untouched, so employee 02 must keep the hash of "old" after saving.
        w.setEntry(0, "p1");
        w.setEntry(2, "p3");
        // The cell holds the typed text, and only its delegate masks it: "p1" has two characters
        // and is drawn as two stars.
        EXPECT_EQ(static_cast<QStyledItemDelegate*>(g.itemDelegateForColumn(2))->displayText("p1", QLocale()), QStringLiteral("**"));
        w.refreshBitBtn->click();
        EXPECT_TRUE(g.item(0, 2)->text().isEmpty()) << "刷新 drops the entries";
        w.setEntry(0, "p1");
        w.setEntry(2, "p3");
        w.okBitBtn->click();
        // Unlike the window for the own password, this one stays open after saving and merely
        // empties the entries.
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(g.item(0, 2)->text().isEmpty());
    });
    EXPECT_TRUE(openers::open(QStringLiteral("chg_passw_all")));
    EXPECT_TRUE(password::verify("p1", secu("name", "code", "01")));
    EXPECT_TRUE(password::verify("old", secu("name", "code", "02")));
    EXPECT_TRUE(password::verify("p3", secu("name", "code", "03")));
    // The list was not cleared after the refusal at the top, so equality shows that saving added
    // no message of its own.
    EXPECT_EQ(messages.texts(), QStringList{"对不起,你无权使用"});
}

TEST_F(Passwords, EveryPasswordBoxShowsEachTypedCharacterAsAStar)
{
    Tsecu_k7Form login;
    Tchg_passwForm change;
    Tchg_passw_allForm all;
    QTableWidget& grid = *all.DBGrid1;
    grid.setRowCount(1);
    grid.setItem(0, Tchg_passw_allForm::PasswordColumn, new QTableWidgetItem);
    QStyleOptionViewItem option;
    // The entry box exists only while a cell is edited, so the delegate is asked for one directly;
    // the row added above gives it a valid index. The grid is its parent, but the pointer is
    // declared later and so deletes the box first, which also takes it off the parent's list.
    std::unique_ptr<QWidget> entry(grid.itemDelegateForColumn(Tchg_passw_allForm::PasswordColumn)
                                       ->createEditor(&grid, option, grid.model()->index(0, 2)));
    const std::vector<std::pair<const char*, QLineEdit*>> boxes{
        {"login", login.SecuEdit},
        {"old", change.oldpasswEdit},
        {"new", change.newpasswEdit},
        {"again", change.newpasswEdit1},
        {"set-all entry", qobject_cast<QLineEdit*>(entry.get())},
    };
    for (const auto& [what, box] : boxes) {
        SCOPED_TRACE(what);
        // The cast for the last entry yields null if the delegate's editor is not a line edit.
        ASSERT_NE(box, nullptr);
        box->setText(QStringLiteral("a b口"));
        // The sample has four characters, counting the space and the Chinese one, so four stars
        // are due, while text() still returns what was typed.
        EXPECT_EQ(box->displayText(), QStringLiteral("****"));
        EXPECT_EQ(box->text(), QStringLiteral("a b口"));
    }
}

}  // namespace
