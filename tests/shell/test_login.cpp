/*
 * Signs operators in through the login form against a test catalog and reads the result back from
 * the database, the text files in the test folder, the session name and the recorded messages. The
 * fixture seeds the operators and replaces the opening of the main window with a counter, so a
 * successful login shows as a rise of that counter. Tests that need a broken server or an outdated
 * table spoil it before the form is shown, because the opening step is what reports it. Separate
 * suites without the catalog cover the password hash format, the fixed text boxes and the refusal
 * of a second running copy.
 */
#include "platform/os/files.h"
#include "shell/explain.h"
#include "shell/password.h"
#include "shell/remarks.h"
#include "shell/secu_k7.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "platform/os/instance.h"
#include "support/fixture.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using testing_support::CatalogTest;

namespace {

// The operators differ in two ways that the tests rely on: alice has a hashed password while bob
// and carol have plain text, and bob alone carries '否', which keeps him out of the operator list.
class Login : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        // The opener captures this fixture, so it must not outlive the test; TearDown replaces it.
        Tsecu_k7Form::setMainWindowOpener([this] { ++mainWindows; });
        conn().exec("insert into name(code, name, secu, empowers) values('01', 'alice', ?, '是')",
                    {password::hash("pw")});
        conn().exec("insert into name(code, name, secu, empowers) values('02', 'bob', 'plain', '否')");
        conn().exec("insert into name(code, name, secu, empowers) values('03', 'carol', 'plain', '是')");
    }
    void TearDown() override
    {
        // An empty opener drops the pointer to this fixture. Left in place, a login in a later
        // test would count on an object that is gone.
        Tsecu_k7Form::setMainWindowOpener({});
        CatalogTest::TearDown();
    }
    // Shows the window (its opening step runs) and chooses an operator.
    void open(Tsecu_k7Form& w, const QString& who = QString())
    {
        w.show();
        w.fillOperators();
        // An input method has to be chosen here, since confirming refuses an empty one before it
        // looks at the password. Without a name in who, the operator box keeps the selection that
        // filling left.
        w.ComboBox1->setText("键盘");
        if (!who.isEmpty())
            w.nameBox->setCurrentIndex(w.nameBox->findText(who));
    }
    void confirm(Tsecu_k7Form& w, const QString& typed)
    {
        // Runs the button's handler directly, so the outcome can be checked as soon as this
        // returns.
        w.SecuEdit->setText(typed);
        w.YesBitBtnClick();
    }
    int mainWindows = 0;
};

TEST_F(Login, FreshCatalogGetsTheSuperUserFirstInTheOperatorList)
{
    Tsecu_k7Form w;
    open(w);
    // Read before anything is confirmed, so the super user's row must come from the opening step
    // and not from the login.
    EXPECT_EQ(conn().scalar("select superuser from userunit").toString(), session::kSuperUser);
    // bob is missing because of his '否'; the super user comes before the names taken from the
    // table.
    EXPECT_EQ(w.nameBox->items(), (QStringList{"超级用户", "alice", "carol"}));
    w.nameBox->setCurrentIndex(0);
    // On a fresh catalog the super user gets in with an empty password. The checks after this
    // cover what a login leaves behind: the operator's name in name.txt and userunit, one empty
    // line in code.txt and ck.txt, and the default switches in function.txt.
    confirm(w, "");
    EXPECT_EQ(mainWindows, 1);
    EXPECT_EQ(session::operatorName(), session::kSuperUser);
    EXPECT_EQ(os::readLines(path("name.txt")), QStringList{"超级用户"});
    EXPECT_EQ(os::readLines(path("code.txt")), QStringList{""});
    EXPECT_EQ(os::readLines(path("ck.txt")), QStringList{""});
    EXPECT_EQ(os::readLines(path("function.txt")), (QStringList{"in_fk=0", "show=0", "show_sk=0"}));
    EXPECT_EQ(conn().scalar("select username from userunit").toString(), session::kSuperUser);
}

TEST_F(Login, ChoicesAreCheckedBeforeThePassword)
{
    Tsecu_k7Form w;
    w.show();
    w.ComboBox1->setText("");
    w.YesBitBtnClick();
    EXPECT_EQ(messages.last(), QStringLiteral("请选择输入法"));
    // With the input method now filled in, the next refusal can come from the missing operator
    // alone.
    w.ComboBox1->setText("键盘");
    w.nameBox->setCurrentIndex(-1);
    w.YesBitBtnClick();
    EXPECT_EQ(messages.last(), QStringLiteral("请选择操作员"));
    // Two confirmations were refused, yet the counter stands at 1: a missing choice does not use
    // up tries the way a wrong password does.
    EXPECT_EQ(w.attempts, 1);
}

TEST_F(Login, HashedAndPlainPasswordsAreAccepted)
{
    // alice is checked against a hash and carol against plain text. The counter belongs to the
    // fixture, not to the form, so two forms with one login each bring it to 2.
    for (const auto& [who, typed] : {std::pair{"alice", "pw"}, std::pair{"carol", "plain"}}) {
        Tsecu_k7Form w;
        open(w, who);
        confirm(w, typed);
        EXPECT_EQ(session::operatorName(), QString::fromUtf8(who));
    }
    EXPECT_EQ(mainWindows, 2);
}

// Offered when the list was filled, set to "否" before 确定: refused with
// the right password, as one never offered is.
TEST_F(Login, AnEmployeeNoLongerOfferedIsRefused)
{
    Tsecu_k7Form w;
    open(w, "alice");
    // The form still lists alice at this point, so the refusal shows that confirming reads her row
    // again instead of trusting the filled list.
    conn().exec("update name set empowers='否' where name='alice'");
    confirm(w, "pw");
    EXPECT_EQ(messages.texts(), QStringList{"密码错误,无权使用"});
    EXPECT_EQ(mainWindows, 0);
    EXPECT_NE(session::operatorName(), QStringLiteral("alice"));
    // bob's password is right and his '否' alone refuses him; carol, with the same password and
    // '是', is the counterpart that passes.
    EXPECT_FALSE(Tsecu_k7Form::checksecu("bob", "plain"));
    EXPECT_TRUE(Tsecu_k7Form::checksecu("carol", "plain"));
}

TEST_F(Login, ThirdWrongPasswordEndsTheProgramAndARefusalChangesNothing)
{
    // code.txt and the username get known values first, so that a write made by a refused login
    // would be noticed. name.txt and function.txt are left absent for the same purpose.
    os::writeLines(path("code.txt"), {"W001"});
    conn().exec("insert into userunit(userunit, superuser, username) values('x', '超级用户', 'carol')");
    Tsecu_k7Form w;
    open(w, "alice");
    confirm(w, "wrong");
    // The same letters in upper case count as wrong. After this second failure the program must
    // still be running.
    confirm(w, "PW");
    EXPECT_FALSE(w.terminated());
    // An empty password is a failed try like the others, and as the third one it ends the program.
    confirm(w, "");
    EXPECT_TRUE(w.terminated());
    EXPECT_EQ(messages.texts(), (QStringList{"密码错误,无权使用", "密码错误,无权使用", "密码错误,无权使用"}));
    EXPECT_EQ(mainWindows, 0);
    EXPECT_FALSE(os::fileExists(path("name.txt")));
    EXPECT_FALSE(os::fileExists(path("function.txt")));
    EXPECT_EQ(os::readLines(path("code.txt")), QStringList{"W001"});
    EXPECT_EQ(conn().scalar("select username from userunit").toString(), QStringLiteral("carol"));
}

TEST_F(Login, TwoWrongThenTheRightOneLogsIn)
{
    Tsecu_k7Form w;
    open(w, "alice");
    confirm(w, "a");
    confirm(w, "b");
    // The third try is the right one and still logs in: three failures end the program, not three
    // tries.
    confirm(w, "pw");
    EXPECT_EQ(mainWindows, 1);
    EXPECT_EQ(messages.texts().size(), 2);
    // The message boxes did not run the opening step again.
    EXPECT_EQ(w.activations(), 1);
}

TEST_F(Login, EnterInThePasswordFieldConfirms)
{
    Tsecu_k7Form w;
    open(w, "carol");
    w.SecuEdit->setText("plain");
    w.SecuEdit->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns and does not take ownership, so the event may
    // live on the stack and the counter can be read at once.
    QApplication::sendEvent(w.SecuEdit, &enter);
    EXPECT_EQ(mainWindows, 1);
}

TEST_F(Login, ExistingFunctionFileIsLeftAlone)
{
    // The defaults go into function.txt when it is absent; a file already there keeps its own
    // lines through a successful login.
    os::writeLines(path("function.txt"), {"mine"});
    Tsecu_k7Form w;
    open(w, "carol");
    confirm(w, "plain");
    EXPECT_EQ(os::readLines(path("function.txt")), QStringList{"mine"});
}

TEST_F(Login, AFileThatCannotBeWrittenKeepsTheMainWindowClosed)
{
    QDir(dir()).mkdir("name.txt");  // a folder where the file should go
    Tsecu_k7Form w;
    open(w, "carol");
    confirm(w, "plain");
    // One file that fails stops the whole login: the main window stays closed, the message names
    // the file, and carol does not become the session's operator.
    EXPECT_EQ(mainWindows, 0);
    EXPECT_TRUE(messages.last().contains("name.txt"));
    EXPECT_NE(session::operatorName(), QStringLiteral("carol"));
}

TEST_F(Login, TypingAnInputMethodRewritesTheImeFile)
{
    Tsecu_k7Form w;
    w.show();
    w.ComboBox1->setText("no such method");
    // The handler is called explicitly after the text is set. A text matching no known method is
    // still written to ime.txt as typed, and the box keeps a list to choose from.
    w.ComboBox1Change();
    EXPECT_EQ(os::readLines(path("ime.txt")), QStringList{"no such method"});
    EXPECT_FALSE(w.ComboBox1->items().isEmpty());
}

TEST_F(Login, UnreachableServerIsReportedOnceAndDisablesTheBoxes)
{
    // The fixture's connection is dropped first, so the form has to connect by itself with what
    // ip.txt says.
    conn().disconnect();
    os::writeLines(path("ip.txt"), {"127.0.0.1:1"});
    Tsecu_k7Form w;
    w.show();
    // Comparing the whole list proves the single report; a second attempt that complained again
    // would add an entry.
    EXPECT_EQ(messages.texts(), QStringList{"请输入正确的服务器ip地址"});
    EXPECT_FALSE(w.nameBox->isEnabled());
    EXPECT_FALSE(w.SecuEdit->isEnabled());
}

// An upgrade that cannot finish says so before anyone logs in, with the rows
// that stop it; the login goes on with the catalog as it stands.
TEST_F(Login, AnUpgradeThatCannotFinishIsShownWithTheRowsThatStopIt)
{
    if (testing_support::onPostgres())
        GTEST_SKIP() << "catalogs on the server always compared every letter without case";
    // The table's own definition is taken from SQLite and changed below, so the outdated copy
    // keeps the same columns.
    const QString made =
        conn().scalar("select sql from sqlite_master where name = 'kc_name_all'").toString();
    conn().exec("drop table kc_name_all");
    // With the collation zh instead of zh_nocase, codes differing in case alone count as
    // different, and the unique index made next accepts both rows. The copy is edited because made
    // is const.
    conn().exec(QString(made).remove(" AUTOINCREMENT").replace("zh_nocase", "zh"));
    conn().exec("create unique index ix_kc_name_all_code1_store on kc_name_all (code1, store)");
    // The table was replaced behind the connection's back, so what it remembers of the columns
    // must be dropped.
    conn().forgetColumns("kc_name_all");
    // The two codes are full-width letters m and M, which collide once case is ignored.
    for (const QString& code : {QStringLiteral("ｍ01"), QStringLiteral("Ｍ01")})
        conn().exec("insert into kc_name_all (code1, store, num) values (?, '一号仓', 1)", {code});
    Tsecu_k7Form w;
    open(w);
    EXPECT_EQ(messages.texts(),
              QStringList{"数据库升级未能完成,以下数据仅字母大小写不同或无法转换,请修改后重新登录:\n"
                          "kc_name_all: ｍ01, 一号仓 / Ｍ01, 一号仓"});
    EXPECT_TRUE(w.nameBox->isEnabled());
    // Both rows are still there: the upgrade reports the conflict and does not settle it by
    // deleting one.
    EXPECT_EQ(conn().scalar("select count(*) from kc_name_all").toInt(), 2);
}

// An older catalog holding two articles of one code: the login names them
// and goes on; the key over the codes waits until they are told apart.
TEST_F(Login, CodesStoredTwiceAreShownAndTheLoginGoesOn)
{
    // With the key over code in place, the second of the two rows below would be refused.
    withoutKey("wzdm", "code");
    for (const QString& code : {QStringLiteral("A001"), QStringLiteral("a001")})
        conn().exec("insert into wzdm (code, name) values (?, '螺丝')", {code});
    Tsecu_k7Form w;
    open(w);
    EXPECT_EQ(messages.texts(),
              QStringList{"数据库升级未能完成,以下数据仅字母大小写不同或无法转换,请修改后重新登录:\n"
                          "wzdm: A001 / a001"});
    // The report does not block the form: an operator can still be chosen, and both articles stay
    // stored.
    EXPECT_TRUE(w.nameBox->isEnabled());
    EXPECT_EQ(conn().scalar("select count(*) from wzdm").toInt(), 2);
}

}  // namespace

namespace {

TEST(PasswordHash, StoredHashesKeepTheirMeaning)
{
    // Written by an earlier build (PBKDF2-HMAC-SHA256, 1000 rounds, 16-byte salt).
    const QString stored =
        QStringLiteral("pbkdf2-sha256$1000$MDEyMzQ1Njc4OWFiY2RlZg==$kANOo0KLF06s1tiQNr9CSnRS1BL6+rwq4PlSapkXNKI=");
    // Asserted, because the checks after it mean nothing if the text is not recognised as a hash.
    ASSERT_TRUE(password::isHashed(stored));
    EXPECT_TRUE(password::verify(QStringLiteral("口令pw"), stored));
    EXPECT_FALSE(password::verify(QStringLiteral("口令PW"), stored));
    EXPECT_FALSE(password::verify(QString(), stored));
    // A fresh hash has the same shape and verifies only its own text.
    const QString fresh = password::hash(QStringLiteral("口令pw"));
    const QStringList parts = fresh.split(QLatin1Char('$'));
    // The four parts are scheme, rounds, salt and digest. Stop here if the count differs, since
    // the parts are indexed below.
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], QStringLiteral("pbkdf2-sha256"));
    EXPECT_EQ(QByteArray::fromBase64(parts[2].toLatin1()).size(), 16);
    // A SHA-256 digest has 32 bytes, counted after decoding the base64.
    EXPECT_EQ(QByteArray::fromBase64(parts[3].toLatin1()).size(), 32);
    EXPECT_TRUE(password::verify(QStringLiteral("口令pw"), fresh));
    EXPECT_FALSE(password::verify(QStringLiteral("pw"), fresh));
    EXPECT_NE(password::hash(QStringLiteral("口令pw")), fresh);  // salted
}

TEST(FixedTextBoxes, NotesEditsAreGoneAtTheNextOpening)
{
    {
        // The inner block destroys this form before the second is made, so typed text could
        // survive only in something the two share.
        TremarksForm first;
        first.Memo1->setPlainText("typed");
    }
    TremarksForm second;
    EXPECT_EQ(second.Memo1->toPlainText(), TremarksForm::lines().join('\n'));
    EXPECT_EQ(second.caption(), QStringLiteral("说明"));
    TexplainBox guide;
    EXPECT_EQ(guide.caption(), QStringLiteral("初始化"));
    EXPECT_EQ(TexplainBox::lines().size(), 14);
}

}  // namespace

namespace {

TEST(StartUp, ASecondCopyIsRefusedWithAWarning)
{
    testing_support::ScriptedMessages messages;
    QTemporaryDir folder;
    // Declared after the folder, both instances are destroyed before it is removed. The first must
    // stay alive while the second is tested, as they compete for the same name in the same folder.
    os::SingleInstance first(QStringLiteral("Program Run Once Test"), folder.path());
    EXPECT_FALSE(shell::refuseSecondCopy(first));
    os::SingleInstance second(QStringLiteral("Program Run Once Test"), folder.path());
    EXPECT_TRUE(shell::refuseSecondCopy(second));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("本程序已经在运行，你不能再次运行本程序!"));
    EXPECT_EQ(messages.shown()[0].caption, QStringLiteral("警告!"));
}

}  // namespace
