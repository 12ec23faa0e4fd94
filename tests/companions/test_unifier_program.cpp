// The combine program's operator: the one named in name.txt, confirmed by
// the password before any rights test.
#include "support/fixture.h"

#include "companions/unifier/unifier_secu.h"
#include "maintenance/unifier_window.h"
#include "platform/os/files.h"
#include "shell/password.h"
#include "shell/session.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using testing_support::CatalogTest;

class UnifierProgramTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        conn().exec("delete from userunit");
        insert("userunit", {"superuser", "secu"}, {session::kSuperUser, password::hash("boss")});
        insert("name", {"code", "name", "empowers", "secu"}, {"001", "张三", "是", password::hash("zs")});
        insert("empowers", {"name", "menu2", "empowers"}, {"张三", "unifier", "录入"});
        insert("name", {"code", "name", "empowers", "secu"}, {"002", "李四", "是", "ls"});  // plain, older data
        // Set to "否" after his last login: the login no longer offers him.
        insert("name", {"code", "name", "empowers", "secu"}, {"003", "王五", "否", password::hash("ww")});
        insert("empowers", {"name", "menu2", "empowers"}, {"王五", "unifier", "录入"});
    }
    // Opens the combine window as the program does, typing `typed` (or
    // cancelling the confirmation when null).
    bool opensEnabled(const char* typed)
    {
        if (typed)
            modals.then<TunifierSecuForm>([typed](TunifierSecuForm& f) {
                f.SecuEdit->setText(QString::fromUtf8(typed));
                EXPECT_EQ(f.SecuEdit->displayText(), QString(f.SecuEdit->text().size(), QLatin1Char('*')));
                f.YesBitBtn->click();
            });
        TunifierForm w;
        w.confirmOperator = unifier::confirmOperator;
        w.show();
        return w.okBitBtn->isEnabled();
    }
};

TEST_F(UnifierProgramTest, TheLastLoginsOperatorMustTypeThePassword)
{
    struct Case {
        QString lastLogin;
        const char* typed;
        bool enabled;
        QStringList shown;
    };
    const QString wrong = "密码错误,无权使用";
    const std::vector<Case> cases{
        {session::kSuperUser, "boss", true, {}},
        {session::kSuperUser, "zs", false, {wrong}},
        {"张三", "zs", true, {}},
        {"张三", "", false, {wrong}},
        {"张三", nullptr, false, {}},  // confirmation cancelled
        {"李四", "ls", false, {}},     // confirmed, but without the right
        {"王五", "ww", false, {wrong}},  // right and password, but no longer offered by the login
        {"", "x", false, {wrong}},
    };
    for (const Case& c : cases) {
        messages.clear();
        session::setOperatorName(QString());
        os::writeLines(path("name.txt"), {c.lastLogin});
        EXPECT_EQ(opensEnabled(c.typed), c.enabled) << c.lastLogin.toStdString() << " typed " << (c.typed ? c.typed : "-");
        EXPECT_EQ(messages.texts(), c.shown) << c.lastLogin.toStdString() << " typed " << (c.typed ? c.typed : "-");
    }
}

TEST_F(UnifierProgramTest, WithoutNameTxtTheButtonStaysDisabled)
{
    QFile::remove(path("name.txt"));
    EXPECT_FALSE(opensEnabled(nullptr));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().contains("name.txt"));
    EXPECT_TRUE(modals.opened().isEmpty()) << "no password is asked for nobody";
}

// Once name.txt can be read, the next activation asks for the password.
TEST_F(UnifierProgramTest, ANameTxtWrittenLaterIsConfirmedAtTheNextActivation)
{
    QFile::remove(path("name.txt"));
    session::setOperatorName(QString());
    TunifierForm w;
    w.confirmOperator = unifier::confirmOperator;
    w.show();
    EXPECT_FALSE(w.okBitBtn->isEnabled());
    os::writeLines(path("name.txt"), {"张三"});
    modals.then<TunifierSecuForm>([](TunifierSecuForm& f) {
        f.SecuEdit->setText("zs");
        f.YesBitBtn->click();
    });
    w.hide();
    w.show();
    EXPECT_TRUE(w.okBitBtn->isEnabled());
    EXPECT_EQ(modals.opened(), QStringList{"TunifierSecuForm"});
}

}  // namespace
