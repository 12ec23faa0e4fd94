// The backup and restore windows: what ends the program, what a bad path or
// a file that is no backup leaves behind, and who may start them.
#include "support/fixture.h"

#include "maintenance/backup_k7.h"
#include "maintenance/catalog_files.h"
#include "maintenance/ending.h"
#include "maintenance/restore_k7.h"
#include "platform/os/files.h"
#include "schema/catalog.h"
#include "shell/session.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using maintenance::Ending;
using testing_support::CatalogTest;

// Drives the backup and restore windows against the fixture's catalog and judges them by the
// messages shown, the rows left and the way the program was told to end. SetUp swaps the end
// handler for one that records into endings, so the test process goes on running, and signs in the
// superuser. Dialog choices and answers are queued before the click that needs them. Messages and
// endings pile up until cleared, so a test that looks at a later step on its own clears them
// first.
class BackupRestoreTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        previous_ = maintenance::setEndHandler([this](Ending how) { endings.push_back(how); });
        session::setOperatorName(session::kSuperUser);
    }
    void TearDown() override
    {
        // The recording handler captures this fixture, so it has to be replaced before the fixture
        // is gone.
        maintenance::setEndHandler(std::move(previous_));
        // A second catalog restored on a server would outlast the test. It is dropped while conn()
        // is still usable, before the base class tears down.
        if (testing_support::onPostgres())
            conn().dropCatalog(maintenance::secondCatalog(conn()));
        CatalogTest::TearDown();
    }
    void addArticle(const QString& code) { insert("wzdm", {"code", "name"}, {code, QStringLiteral("品名") + code}); }
    QStringList articles() { return column("select code from wzdm order by code"); }
    // The next file dialog chooses this file.
    void chooseFile(const QString& file)
    {
        modals.then<QFileDialog>([file](QFileDialog& d) {
            d.selectFile(file);
            // QFileDialog::accept is protected, while the same virtual is public in QDialog; the
            // call still runs the file dialog's own version.
            static_cast<QDialog&>(d).accept();
        });
    }
    // Success is read from the last message alone. The question before it counts as answered with
    // yes unless a test queues another answer.
    bool backup(const QString& file)
    {
        Tbackup_k7Form w;
        w.show();
        w.backupEdit->setText(file);
        w.okBitBtnClick();
        return messages.last() == QStringLiteral("数据备份完成");
    }

    std::vector<Ending> endings;

private:
    maintenance::EndHandler previous_;
};

TEST_F(BackupRestoreTest, BackupThenRestoreGivesBackEveryRowAndEndsTheProgram)
{
    addArticle("A1");
    addArticle("A2");
    const QString file = path("备份/vexra_1");  // the folder is made
    ASSERT_TRUE(backup(file)) << messages.texts().join('|').toStdString();
    EXPECT_EQ(messages.texts(), (QStringList{"备份只能在服务器端做，你确定要备份么吗?", "数据备份完成"}));
    EXPECT_EQ(endings, std::vector<Ending>{Ending::CloseMainWindow});
    EXPECT_EQ(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions()) << "the backup is the owner's alone";
    EXPECT_TRUE(conn().connected());

    // One row goes and another comes: a restore that merely merged would bring A1 back but keep
    // B9. Finding exactly A1 and A2 shows that the contents were replaced.
    conn().exec("delete from wzdm where code = 'A1'");
    addArticle("B9");
    messages.clear();
    endings.clear();
    Trestore_k7Form w;
    w.show();
    chooseFile(file);
    w.okBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{"数据库已还原成功"}) << messages.texts().join('|').toStdString();
    EXPECT_EQ(endings, std::vector<Ending>{Ending::EndAtOnce});
    EXPECT_EQ(articles(), (QStringList{"A1", "A2"}));
    EXPECT_FALSE(conn().catalogExists(catalog() + "_restore")) << "nothing is left beside it";
}

TEST_F(BackupRestoreTest, APathNamingNoFileOrACancelledQuestionWritesNothing)
{
    struct Case {
        QString path;
        bool confirmed;
        QStringList shown;
    };
    const QString question = "备份只能在服务器端做，你确定要备份么吗?";
    // The question comes before the path is judged, so even an empty path shows both messages. A
    // trailing slash or backslash leaves no file name and is refused like the empty path.
    const std::vector<Case> cases{
        {"", true, {question, "请输入正确的文件名"}},
        {path("备份") + "/", true, {question, "请输入正确的文件名"}},
        {path("备份") + "\\", true, {question, "请输入正确的文件名"}},
        {path("备份/x"), false, {question}},
    };
    for (const Case& c : cases) {
        messages.clear();
        messages.answer(c.confirmed);
        Tbackup_k7Form w;
        w.show();
        w.backupEdit->setText(c.path);
        w.okBitBtnClick();
        EXPECT_EQ(messages.texts(), c.shown) << c.path.toStdString();
        EXPECT_TRUE(w.isVisible()) << "the window stays open";
    }
    EXPECT_TRUE(endings.empty());
    EXPECT_FALSE(QFile::exists(path("备份/x")));
}

TEST_F(BackupRestoreTest, ChoosingAFolderFillsThePathWithItAndASeparator)
{
    Tbackup_k7Form w;
    w.show();
    w.Label3->setText(dir());
    w.DirectoryListBox1Change();
    // This path still lacks a file name: confirmed as it stands, it would be refused like the ones
    // ending in a separator above.
    EXPECT_EQ(w.backupEdit->text(), dir() + "/");
}

TEST_F(BackupRestoreTest, AFileThatIsNoBackupLeavesTheCatalogAsItWas)
{
    addArticle("A1");
    // A text file, and a complete catalog file of some other program.
    os::writeLines(path("notes.txt"), {"不是备份"});
    const QString foreign = path("other.bak");
    {
        auto other = conn().sibling(catalog() + "_other");
        // Without the initializer the new catalog starts without this program's tables. The
        // setting is shared by all connections, so it is installed again right after
        // createCatalog; otherwise later catalogs would be made bare as well.
        db::Connection::setCatalogInitializer(nullptr);
        conn().createCatalog(catalog() + "_other");
        schema::installCatalogInitializer();
        other->connect();
        other->exec("create table things (a integer)");
        maintenance::writeBackup(*other, foreign);
        // The connection is closed first, because PostgreSQL refuses to drop a database that still
        // has a session.
        other->disconnect();
        conn().dropCatalog(catalog() + "_other");
    }
    // The first file cannot be read as a backup at all; the second is well formed but holds only
    // the table things. Both must end in the same refusal.
    for (const QString& file : {path("notes.txt"), foreign}) {
        messages.clear();
        Trestore_k7Form w;
        w.show();
        chooseFile(file);
        w.okBitBtnClick();
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.last().startsWith("数据恢复失败,原来的数据库没有改变")) << messages.last().toStdString();
        EXPECT_TRUE(w.isVisible()) << "the window and the program stay open";
        EXPECT_FALSE(w.restoreLabel->isVisible());
        EXPECT_EQ(articles(), QStringList{"A1"});
        EXPECT_FALSE(conn().catalogExists(catalog() + "_restore"));
    }
    EXPECT_TRUE(endings.empty());
}

TEST_F(BackupRestoreTest, TheSecondCatalogIsRestoredBesideTheFirst)
{
    addArticle("T1");
    const QString file = path("vexra_2");
    maintenance::writeBackup(conn(), file);
    // Emptying the first catalog makes a mix-up visible: restored into the wrong place, T1 would
    // turn up in articles().
    conn().exec("delete from wzdm");
    Trestore_k7Form w;
    w.show();
    chooseFile(file);
    w.BitBtn1Click();
    EXPECT_EQ(messages.texts(), QStringList{"数据库已还原成功"}) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(articles().isEmpty()) << "the first catalog is untouched";
    auto second = conn().sibling(maintenance::secondCatalog(conn()));
    second->connect();
    EXPECT_EQ(second->scalar("select code from wzdm").toString(), "T1");
    // Closed before the tear-down, which drops this catalog on a server.
    second->disconnect();
}

TEST_F(BackupRestoreTest, CancellingTheFileDialogStillEndsTheProgramWithoutARestore)
{
    addArticle("A1");
    Trestore_k7Form w;
    w.show();
    w.okBitBtnClick();  // the unscripted dialog is cancelled
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(endings, std::vector<Ending>{Ending::EndAtOnce});
    EXPECT_EQ(articles(), QStringList{"A1"});
}

TEST_F(BackupRestoreTest, OpeningTheRestoreReadsIpTxtAnewAndTellsAnUnreachableServerAtOnce)
{
    struct Case {
        const char* ip;  // nullptr: no ip.txt
        QStringList ipAfter;
        bool told;
    };
    // On a server the embedded catalog "." now names is not there: the
    // window says so rather than making an empty one.
    const Case cases[] = {
        {nullptr, {"."}, testing_support::onPostgres()},
        {"127.0.0.1:1", {"127.0.0.1:1"}, true},  // nothing listens there
    };
    // The fixture's own catalog is reached through ip.txt as well: it is put
    // back for the tear-down.
    const bool hadIp = QFile::exists(path("ip.txt"));
    // Read before the loop, which removes and rewrites the file in each round.
    const QStringList ip = os::readLines(path("ip.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ip ? c.ip : "no ip.txt");
        messages.clear();
        // Clears what the round before left, so that the nullptr case opens without the file; the
        // window itself then writes "." into a new one.
        QFile::remove(path("ip.txt"));
        if (c.ip)
            os::writeLines(path("ip.txt"), {QString::fromLatin1(c.ip)});
        Trestore_k7Form w;
        w.show();
        EXPECT_EQ(os::readLines(path("ip.txt")), c.ipAfter);
        EXPECT_EQ(messages.texts().size(), c.told ? 1 : 0) << messages.texts().join('|').toStdString();
        EXPECT_TRUE(w.isVisible()) << "the window stays open";
        EXPECT_TRUE(endings.empty());
        EXPECT_TRUE(conn().connected()) << "the program's own connection is left as it was";
    }
    // When the fixture had no ip.txt, the one written here must not stay behind.
    QFile::remove(path("ip.txt"));
    if (hadIp)
        os::writeLines(path("ip.txt"), ip);
}

TEST_F(BackupRestoreTest, OnlyTheEntryRightStartsABackupOrARestore)
{
    const QString clerk = "张三";
    struct Case {
        QString who;
        QStringList rights;  // on backup and restore
        bool enabled;
    };
    const std::vector<Case> cases{
        {session::kSuperUser, {}, true},
        {clerk, {"录入"}, true},
        {clerk, {"查询"}, false},
        {clerk, {"录入", "录入"}, false},  // two rows are as good as none
    };
    for (const Case& c : cases) {
        // Rows would otherwise add up from case to case, and a second 录入 row already takes the
        // right away.
        conn().exec("delete from empowers");
        for (const QString& right : c.rights)
            for (const char* key : {"backup", "restore"})
                insert("empowers", {"name", "menu2", "empowers"}, {clerk, QString(key), right});
        // Rights and operator have to be in place before the windows open, as the buttons are
        // looked at straight after show().
        session::setOperatorName(c.who);
        Tbackup_k7Form b;
        b.show();
        Trestore_k7Form r;
        r.show();
        EXPECT_EQ(b.okBitBtn->isEnabled(), c.enabled) << c.rights.join(',').toStdString();
        EXPECT_EQ(r.okBitBtn->isEnabled(), c.enabled);
        // Restoring into the second catalog hangs on the same right as the main restore.
        EXPECT_EQ(r.BitBtn1->isEnabled(), c.enabled);
    }
}

}  // namespace
