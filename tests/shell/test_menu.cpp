// The main window: rights on its items and openers, the launcher panels,
// quitting and the day's backup.
#include "support/fixture.h"

#include "platform/os/files.h"
#include "platform/ui/controls.h"
#include "shell/daybackup.h"
#include "shell/menu_k7.h"
#include "shell/openers.h"
#include "shell/session.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QSettings>
#include <QToolButton>
#include <array>

namespace {

using testing_support::CatalogTest;

// An ordinary operator, whose rights come entirely from the rows a test grants.
const QString kClerk = QStringLiteral("张三");

// Runs the main window and its openers with dialogs in place of the real windows. Window
// registrations and the operator's name outlive a single test, so the fixture takes both back
// afterwards.
class MainWindowTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        // Points the backup into the test folder; closing the main window writes one, and it must
        // not land elsewhere.
        QSettings ini(path(QStringLiteral("storeman.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("backup/root"), path(QStringLiteral("backups")));
        // Writes the setting to disk now, so that code reading the file through its own QSettings
        // finds it.
        ini.sync();
    }
    void TearDown() override
    {
        // A registration left behind would make a later test find a window where it expects none.
        for (const QString& key : registeredKeys_)
            openers::unregisterWindow(key);
        session::setOperatorName(QString());
        CatalogTest::TearDown();
    }

    // A plain dialog stands in for the window of the key.
    void provide(const QString& key)
    {
        // The factory makes a new dialog for each call, and the caller owns it.
        openers::registerWindow(key, [] { return std::make_unique<QDialog>(); });
        registeredKeys_ << key;
    }
    void provideAll()
    {
        for (const openers::WindowInfo& w : openers::windows())
            provide(QString::fromUtf8(w.key));
    }
    void grant(const QString& op, const QString& key, const QString& level)
    {
        // Nothing prevents duplicates here: calling it twice with the same values stores two
        // identical rows, which some tests want.
        conn().exec(QStringLiteral("insert into empowers(name, menu2, empowers) values(?, ?, ?)"), {op, key, level});
    }
    QString dayFile() const
    {
        return QDir(path(QStringLiteral("backups/database2"))).filePath(daybackup::fileName(QDate::currentDate()));
    }

private:
    QStringList registeredKeys_;
};

TEST_F(MainWindowTest, OpenersTestTheRightOfTheirKey)
{
    // One attempt to open a window: who asks, which rows that operator has, and the message
    // expected on refusal.
    struct Case {
        const char* name;
        const char* op;
        std::vector<std::pair<const char*, const char*>> rows;  // key, level
        const char* key;
        const char* refusal;  // nullptr: the window opens
    };
    // For "in", one row of either level opens, while no row and two identical rows are both
    // refused. Other keys are stricter: "out_lsz" does not open with 录入, and "empower1" refuses
    // even an operator who has a row for it.
    const Case cases[] = {
        {"one 查询 row", "张三", {{"in", "查询"}}, "in", nullptr},
        {"one 录入 row", "张三", {{"in", "录入"}}, "in", nullptr},
        {"no row", "张三", {{"out", "查询"}}, "in", "对不起,你无权使用"},
        {"another operator's row", "张三", {}, "in", "对不起,你无权使用"},
        {"two identical rows", "张三", {{"in", "查询"}, {"in", "查询"}}, "in", "对不起,你无权使用"},
        {"录入 where only 查询 opens", "张三", {{"out_lsz", "录入"}}, "out_lsz", "对不起,你无权使用"},
        {"查询 where only 查询 opens", "张三", {{"show_sk_mx", "查询"}}, "show_sk_mx", nullptr},
        {"录入 on a query window", "张三", {{"togf_cx", "录入"}}, "togf_cx", nullptr},
        {"super user only", "张三", {{"empower1", "录入"}}, "empower1", "对不起,你无权使用"},
        {"the rights window", "张三", {}, "empowers", "你无权修改授权权限"},
        {"every operator", "张三", {}, "chg_passw", nullptr},
        {"the super user", "超级用户", {}, "in", nullptr},
    };
    provideAll();
    // This row stays for the whole loop. It gives the case "another operator's row" its meaning:
    // someone else's right to "in" must not help the clerk.
    grant(QStringLiteral("李四"), QStringLiteral("in"), QStringLiteral("查询"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows of the previous case would add up with the new ones; a left-over "in" row, for
        // example, would turn one row into two and refuse.
        conn().exec(QStringLiteral("delete from empowers where name=?"), {kClerk});
        for (const auto& [key, level] : c.rows)
            grant(kClerk, QString::fromUtf8(key), QString::fromUtf8(level));
        session::setOperatorName(QString::fromUtf8(c.op));
        messages.clear();
        // The record of opened dialogs grows over the loop, so the difference is compared and not
        // the total.
        const int before = modals.opened().size();

        const bool opened = openers::open(QString::fromUtf8(c.key));

        // Result, opened dialogs and messages must agree: a refusal opens nothing and shows
        // exactly one text, a success shows none.
        EXPECT_EQ(opened, c.refusal == nullptr);
        EXPECT_EQ(modals.opened().size(), before + (opened ? 1 : 0));
        EXPECT_EQ(messages.texts(), c.refusal ? QStringList{QString::fromUtf8(c.refusal)} : QStringList{});
    }
}

TEST_F(MainWindowTest, TheSuperUserOpensEveryWindowAndEachRunIsFresh)
{
    int made = 0;
    for (const openers::WindowInfo& w : openers::windows()) {
        // Registered without provide(), because the factory has to count its calls. It refers to a
        // local variable, so it must be unregistered before the test returns.
        openers::registerWindow(QString::fromUtf8(w.key), [&made] {
            ++made;
            return std::make_unique<QDialog>();
        });
    }
    session::setOperatorName(session::kSuperUser);
    for (const openers::WindowInfo& w : openers::windows())
        EXPECT_TRUE(openers::open(QString::fromUtf8(w.key))) << w.key;
    EXPECT_TRUE(messages.texts().isEmpty());
    // Every window was opened once and each opening made its own dialog, so the count equals the
    // number of windows.
    EXPECT_EQ(made, int(openers::windows().size()));

    // The shared reference designates the window while it is open, and no
    // window after.
    QDialog* colorForm = nullptr;
    // Replaces the counting factory for "color" with one that publishes the open dialog through
    // colorForm.
    openers::registerWindow<QDialog>(QStringLiteral("color"), colorForm);
    QList<bool> reachable;
    for (int run = 0; run < 2; ++run) {
        // Queued for the next modal dialog, this runs while it is open; the reference can be
        // compared with the dialog itself only then. The second run shows that it is set anew
        // after having been cleared.
        modals.then([&](QDialog& d) { reachable << (colorForm == &d); });
        EXPECT_TRUE(openers::open(QStringLiteral("color")));
        EXPECT_EQ(colorForm, nullptr);
    }
    EXPECT_EQ(reachable, (QList<bool>{true, true}));
    // TearDown does not know these keys, and the factories refer to made and colorForm, which end
    // with this function.
    for (const openers::WindowInfo& w : openers::windows())
        openers::unregisterWindow(QString::fromUtf8(w.key));
}

TEST_F(MainWindowTest, AFailingRightsQueryCountsAsNoRight)
{
    provide(QStringLiteral("in"));
    conn().exec(QStringLiteral("drop table empowers"));
    session::setOperatorName(kClerk);
    // An error while reading the rights falls on the refusing side: after the database messages
    // comes the same refusal as for a missing row.
    EXPECT_FALSE(openers::open(QStringLiteral("in")));
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("数据库出错,恢复原来数据库"),
                                             QStringLiteral("数据库出错,恢复原来数据库"),
                                             QStringLiteral("对不起,你无权使用")}));
}

TEST_F(MainWindowTest, AWindowNoLibraryProvidesIsRefusedClearly)
{
    // The super user has every right, so the refusal can only be about the missing window.
    session::setOperatorName(session::kSuperUser);
    EXPECT_FALSE(openers::open(QStringLiteral("kc_alarm")));
    EXPECT_EQ(messages.texts(), QStringList{openers::kNotAvailable});
    EXPECT_FALSE(openers::show(QStringLiteral("units")));
}

TEST_F(MainWindowTest, RightsShowHideAndEnableItemsAndButtons)
{
    provideAll();
    // The clerk is granted "chg" below, so its disabled item and button come from the missing
    // window and not from a missing right.
    openers::unregisterWindow(QStringLiteral("chg"));  // not built yet
    grant(kClerk, QStringLiteral("in"), QStringLiteral("录入"));
    // The row is stored twice on purpose: as with the openers, two identical rows count as no
    // right, and the item is hidden.
    grant(kClerk, QStringLiteral("bad"), QStringLiteral("查询"));
    grant(kClerk, QStringLiteral("bad"), QStringLiteral("查询"));
    grant(kClerk, QStringLiteral("chg"), QStringLiteral("查询"));
    // A granted row does not help here: the menu item stays visible but disabled for the clerk.
    grant(kClerk, QStringLiteral("database_check"), QStringLiteral("查询"));
    grant(kClerk, QStringLiteral("margin_xf1"), QStringLiteral("查询"));
    session::setOperatorName(kClerk);
    Tmenu_k7Form w;
    // Reads the operator and the registered windows as they are now, so both must be set up before
    // this call.
    w.applyRights();

    // In Qt a widget inside a disabled parent reports itself disabled. Without this, isEnabled()
    // on the buttons would tell about their panels and not about the rights.
    w.showPanels(Tmenu_k7Form::Panels::Maintains);  // every panel enabled

    struct Expect {
        const char* name;  // menu item text, or a button's name
        bool visible;
        bool enabled;
    };
    // A missing right hides an item, whereas a missing window or one kept for the super user
    // leaves it visible and disabled.
    const Expect items[] = {
        {"进仓单", true, true},        // 录入 alone shows it
        {"领料单", false, false},      // no row
        {"报废单", false, false},      // two identical rows
        {"转仓单", true, false},       // its window is not built
        {"销售明细", true, true},      // shown by margin_xf1
        {"客户请款明细", false, false},
        {"颜色资料", true, true},      // not switched: its opener decides
        {"数据校验及升级", true, false},  // the super user's alone
        {"清空数据库", true, false},
    };
    for (const Expect& e : items) {
        SCOPED_TRACE(e.name);
        QAction* item = w.menuItem(QString::fromUtf8(e.name));
        // Stops at a name that finds nothing, as the pointer is used right after.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isVisible(), e.visible);
        EXPECT_EQ(item->isEnabled(), e.enabled);
    }
    // Buttons follow the rights as the menu items do, except for the super user's two, which stay
    // enabled here while their menu items are disabled.
    const Expect buttons[] = {
        {"inSpeedButton", true, true},
        {"outSpeedButton", false, false},
        {"badSpeedButton", false, false},
        {"chgSpeedButton", true, false},
        {"margin_xf1SpeedButton", true, true},
        {"xfdm_mxSpeedButton", false, false},
        // Panel buttons of the super user's items stay for the openers to refuse.
        {"database_checkSpeedButton", true, true},
        {"clear_all_dbSpeedButton", true, true},
    };
    for (const Expect& e : buttons) {
        SCOPED_TRACE(e.name);
        QToolButton* b = w.panelButton(QString::fromUtf8(e.name));
        ASSERT_NE(b, nullptr);
        // The window is not shown in this test, so isVisible() would be false for every button;
        // isHidden() tells whether the button itself was hidden.
        EXPECT_EQ(!b->isHidden(), e.visible);
        EXPECT_EQ(b->isEnabled(), e.enabled);
    }
    // The toolbar buttons are looked up by the text of their menu item and follow the same state.
    EXPECT_FALSE(w.toolButton(QStringLiteral("转仓单"))->isEnabled());
    EXPECT_TRUE(w.toolButton(QStringLiteral("进仓单"))->isEnabled());

    session::setOperatorName(session::kSuperUser);
    // A second window, made after the operator changed, shows the super user's view with the same
    // registrations.
    Tmenu_k7Form s;
    s.applyRights();
    for (const char* text : {"领料单", "报废单", "清空数据库", "授权", "权限设置", "数据校验及升级", "设置所有密码"}) {
        EXPECT_TRUE(s.menuItem(QString::fromUtf8(text))->isVisible()) << text;
        EXPECT_TRUE(s.menuItem(QString::fromUtf8(text))->isEnabled()) << text;
    }
    // Rights cannot make up for a window that is not there: "chg" stays disabled for the super
    // user too.
    EXPECT_FALSE(s.menuItem(QStringLiteral("转仓单"))->isEnabled());
    EXPECT_FALSE(s.panelButton(QStringLiteral("chgSpeedButton"))->isEnabled());
}

TEST_F(MainWindowTest, PointingAtTheLauncherSwitchesThePanels)
{
    session::setOperatorName(session::kSuperUser);
    Tmenu_k7Form w;
    // The order matches the columns of shown in the table below.
    QFrame* panels[] = {w.basePanel, w.inPanel, w.showPanel, w.ckPanel, w.tjPanel, w.maintainsPanel};
    struct Case {
        ui::HoverButton* launcher;
        std::array<bool, 6> shown;
    };
    // The cases run on one window, so each starts from the panels the previous one left. That is
    // why basemenu follows showmenu and inmenu comes last: they must hide panels that were
    // showing, not just find them hidden.
    const Case cases[] = {
        {w.showmenuSpeedButton, {true, true, true, false, false, false}},
        {w.basemenuSpeedButton, {true, false, false, false, false, false}},
        {w.ckmenuSpeedButton, {true, true, true, true, false, false}},
        {w.tjmenuSpeedButton, {true, true, true, true, true, false}},
        {w.maintainsmenuSpeedButton, {true, true, true, true, true, true}},
        {w.inmenuSpeedButton, {true, true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launcher->text().toStdString());
        // Emitting the signal takes the place of moving the mouse over the button.
        emit c.launcher->pointed();
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(!panels[i]->isHidden(), c.shown[i]) << panels[i]->objectName().toStdString();
            if (i != 5) {  // maintainsPanel only changes visibility
                EXPECT_EQ(panels[i]->isEnabled(), c.shown[i]) << panels[i]->objectName().toStdString();
            }
        }
    }
    // The panel that shows is the innermost shown one: tj lies over show.
    emit w.tjmenuSpeedButton->pointed();
    // Qt draws later children above earlier ones, so the higher index means tjPanel covers
    // showPanel.
    EXPECT_GT(w.inPanel->children().indexOf(w.tjPanel), w.inPanel->children().indexOf(w.showPanel));
}

TEST_F(MainWindowTest, QuitAsksThenClosingDeletesCodeTxtAndWritesTheDaysBackup)
{
    session::setOperatorName(session::kSuperUser);
    os::writeLines(path(QStringLiteral("code.txt")), {QStringLiteral("A001")});
    Tmenu_k7Form w;
    bool stayedOpen = false;
    // Runs while the main window is open. The first quit is answered with no and must leave the
    // window open and no backup written; the second is answered with yes and ends showModal below.
    modals.then([&](QDialog&) {
        messages.answer(false);
        w.quitClick();
        stayedOpen = w.isVisible();
        EXPECT_FALSE(QFile::exists(dayFile()));
        messages.answer(true);
        w.quitClick();
    });
    ui::showModal(w);

    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(w.isVisible());
    // At least two, because a failed backup on a PostgreSQL server adds its own message; the exact
    // count is checked after that case has been skipped.
    ASSERT_GE(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("确定要退出菜单吗?"));
    EXPECT_EQ(messages.shown()[0].caption, QStringLiteral("操作提示"));
    EXPECT_EQ(messages.shown()[1].text, QStringLiteral("确定要退出菜单吗?"));
    EXPECT_EQ(w.caption(), QStringLiteral("Zarvel进销存"));
    // Checked before the possible skip, since deleting code.txt does not depend on the backup.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("code.txt"))));
    if (testing_support::onPostgres() && messages.shown().size() > 2)
        GTEST_SKIP() << "pg_dump cannot reach the test server: " << messages.last().toStdString();
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(QFile::exists(dayFile()));
    EXPECT_GT(QFileInfo(dayFile()).size(), 0);
    // Still connected for whatever runs after.
    EXPECT_TRUE(conn().connected());
}

TEST_F(MainWindowTest, AFailedBackupIsShownAndTheWindowStillCloses)
{
    // The backup root is a file, so no folder can be made under it; there is
    // no code.txt, which is no error.
    os::writeLines(path(QStringLiteral("backups")), {QStringLiteral("x")});
    session::setOperatorName(session::kSuperUser);
    Tmenu_k7Form w;
    // Closing directly bypasses quitClick and its question, so the one message expected below is
    // that of the failed backup.
    modals.then([&](QDialog&) { w.close(); });
    ui::showModal(w);
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("数据备份失败"))) << messages.last().toStdString();
}

TEST_F(MainWindowTest, TheBackupFileIsNamedAfterTheDayAndReplacesLastYearsFile)
{
    // Month and day make up the name, without the year: 9 January gives 0109 in 2025 and in any
    // other year, which is why a year-old file is replaced.
    EXPECT_EQ(daybackup::fileName(QDate(2025, 1, 9)), QStringLiteral("vexra0109"));
    EXPECT_EQ(daybackup::fileName(QDate(2024, 12, 25)), QStringLiteral("vexra1225"));
    EXPECT_EQ(daybackup::folder(), QDir(path(QStringLiteral("backups"))).filePath(QStringLiteral("database2")));

    const QString file = QDir(daybackup::folder()).filePath(QStringLiteral("vexra0109"));
    // The folder must exist before the old files can be placed in it; the backup has not run yet.
    QDir().mkpath(daybackup::folder());
    os::writeLines(file, {QStringLiteral("last year")});
    // What killed backups left: an old one goes, one still being written stays.
    const QString stale = QDir(daybackup::folder()).filePath(QStringLiteral("vexra0108.part"));
    const QString running = QDir(daybackup::folder()).filePath(QStringLiteral("vexra0107.part"));
    for (const QString& part : {stale, running})
        os::writeLines(part, {QStringLiteral("half")});
    {
        // setFileTime needs an open file, and ReadWrite keeps the content.
        QFile old(stale);
        ASSERT_TRUE(old.open(QIODevice::ReadWrite));
        // Dated an hour back, this one counts as left over, while the other .part keeps the
        // present time and passes for a backup still being written.
        ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    const bool written = daybackup::writeDay(conn(), QDate(2025, 1, 9));
    if (testing_support::onPostgres() && !written)
        GTEST_SKIP() << "pg_dump cannot reach the test server: " << messages.last().toStdString();
    ASSERT_TRUE(written);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_NE(f.readAll(), QByteArray("last year\r\n"));
    // A finished backup leaves no partial file of its own behind.
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".part")));
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(running));
    // The copy holds the passwords: its owner's alone.
    EXPECT_EQ(QFileInfo(file).permissions() & 0x0077, QFile::Permissions());
}

}  // namespace
