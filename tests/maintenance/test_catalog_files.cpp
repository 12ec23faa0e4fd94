// The catalog and its backups under faults: a catalog file gone under the
// program, backups damaged, of a newer release, or readable by all.
#include "support/fixture.h"

#include "maintenance/catalog_files.h"
#include "maintenance/ending.h"
#include "maintenance/restore_k7.h"
#include "platform/os/files.h"
#include "schema/upgrade.h"
#include "shell/daybackup.h"
#include "shell/menu_k7.h"
#include "shell/session.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>

namespace {

using testing_support::CatalogTest;

// One page of the file, where the row holding `text` lies, overwritten.
void damagePageHolding(const QString& file, const QByteArray& text)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray bytes = f.readAll();
    const qsizetype at = bytes.indexOf(text);
    ASSERT_GT(at, 0) << text.toStdString();
    const int pageSize = (uchar(bytes[16]) << 8) | uchar(bytes[17]);
    f.seek(at / pageSize * pageSize);
    f.write(QByteArray(16, char(0x5a)));
}

class CatalogFilesTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        previous_ = maintenance::setEndHandler([this](maintenance::Ending) { ++endings; });
        session::setOperatorName(session::kSuperUser);
        QSettings ini(path("storeman.ini"), QSettings::IniFormat);
        ini.setValue("backup/root", path("backups"));
    }
    void TearDown() override
    {
        maintenance::setEndHandler(std::move(previous_));
        CatalogTest::TearDown();
    }
    void addCustomers(db::Connection& c, int count)
    {
        db::Transaction tx(c);
        for (int i = 1; i <= count; ++i)
            c.exec("insert into xfdm(code, unitname, address) values(?, ?, ?)",
                   {QString("C%1").arg(i, 4, 10, QChar('0')), QString("客户%1").arg(i), QString(60, QChar('x'))});
        tx.commit();
    }
    // A backup of the embedded engine (as shipped, or copied from a SQLite
    // workstation) made on a catalog of its own, after `change` ran on it.
    QString embeddedBackup(const QString& name, int customers, const std::function<void(db::Connection&)>& change = {})
    {
        const QString folder = path("embedded-" + name);
        QDir().mkpath(folder);
        os::writeLines(QDir(folder).filePath("ip.txt"), {"."});
        db::Connection c("vexra");
        c.setWorkDir(folder);
        c.connect();
        addCustomers(c, customers);
        if (change)
            change(c);
        const QString file = path(name);
        maintenance::writeBackup(c, file);
        c.disconnect();
        return file;
    }
    // Restores through the window; true when it said it was done.
    bool restoreThroughTheWindow(const QString& file)
    {
        messages.clear();
        Trestore_k7Form w;
        w.show();
        modals.then<QFileDialog>([file](QFileDialog& d) {
            d.selectFile(file);
            static_cast<QDialog&>(d).accept();
        });
        w.okBitBtnClick();
        return messages.texts() == QStringList{"数据库已还原成功"};
    }
    int customers() { return conn().scalar("select count(*) from xfdm").toInt(); }

    int endings = 0;

private:
    maintenance::EndHandler previous_;
};

// A reconnect inside the session finds its catalog gone: it fails and says
// so, and nothing makes or backs up an empty catalog in its place.
TEST_F(CatalogFilesTest, ACatalogFileGoneUnderTheProgramIsNeverMadeAnew)
{
    if (testing_support::onPostgres())
        GTEST_SKIP() << "a server never makes a catalog at connect";
    struct Case {
        const char* path;
        std::function<void()> act;
        QString shown;  // the start of the one message; empty: none
    };
    const Case cases[] = {
        {"closing the program writes the day's backup",
         [this] {
             Tmenu_k7Form w;
             modals.then([&](QDialog&) { w.close(); });
             ui::showModal(w);
         },
         "数据备份失败:数据库文件不存在"},
        {"the restore window reaches the catalog",
         [] {
             Trestore_k7Form w;
             w.show();
         },
         "数据库文件不存在"},
        {"a component opens on the closed connection",
         [this] {
             conn().disconnect();
             EXPECT_THROW(dm1->xfdmADOTable->open(), db::Error);
         },
         ""},
    };
    const QString day = QDir(daybackup::folder()).filePath(daybackup::fileName(QDate::currentDate()));
    QDir().mkpath(daybackup::folder());
    addCustomers(conn(), 2);
    maintenance::writeBackup(conn(), day);
    QFile good(day);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray dayBackup = good.readAll();
    const QString catalogFile = conn().catalogFile(catalog());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(QFile::rename(catalogFile, path("moved.sqlite")));
        messages.clear();
        c.act();
        EXPECT_FALSE(QFile::exists(catalogFile)) << "no new catalog is made";
        if (QString(c.shown).isEmpty()) {
            EXPECT_TRUE(messages.texts().isEmpty());
        } else {
            ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join('|').toStdString();
            EXPECT_TRUE(messages.last().startsWith(c.shown)) << messages.last().toStdString();
        }
        QFile kept(day);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), dayBackup) << "the day's good backup stays";
        conn().disconnect();
        ASSERT_TRUE(QFile::rename(path("moved.sqlite"), catalogFile));
        conn().connect();
    }
}

// Nothing of the live catalog is touched until the backup has been read
// whole; a backup that cannot be is refused and no success is told.
TEST_F(CatalogFilesTest, ADamagedBackupNeverReplacesTheCatalog)
{
    struct Case {
        const char* name;
        std::function<QString()> damagedBackup;
    };
    const Case cases[] = {
        {"a page of an embedded backup overwritten",
         [this] {
             const QString file = embeddedBackup("paged", 600);
             damagePageHolding(file, "C0300");
             return file;
         }},
        {"an embedded backup cut short",
         [this] {
             const QString file = embeddedBackup("cut", 600);
             QFile f(file);
             EXPECT_TRUE(f.resize(f.size() * 2 / 3));
             return file;
         }},
        {"this engine's own backup damaged in its rows",
         [this] {
             const QString file = path("own");
             maintenance::writeBackup(conn(), file);
             if (conn().engine() == db::Engine::Sqlite) {
                 damagePageHolding(file, QString("客户2").toUtf8());
             } else {
                 QFile f(file);
                 EXPECT_TRUE(f.open(QIODevice::ReadWrite));
                 f.seek(f.size() / 2);
                 const char byte = f.peek(1).at(0);
                 f.write(QByteArray(1, char(byte ^ 0x01)));
             }
             return file;
         }},
    };
    addCustomers(conn(), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = c.damagedBackup();
        const bool done = restoreThroughTheWindow(file);
        EXPECT_FALSE(done) << messages.texts().join('|').toStdString();
        EXPECT_TRUE(messages.last().startsWith("数据恢复失败,原来的数据库没有改变")) << messages.last().toStdString();
        EXPECT_EQ(customers(), 3) << "the catalog is as it was";
        EXPECT_FALSE(conn().catalogExists(catalog() + "_restore"));
    }
    EXPECT_EQ(endings, 0);
}

// The same backups whole come back with every row, and a catalog restored
// from a file readable by all is its owner's alone, its journal too.
TEST_F(CatalogFilesTest, AWholeBackupComesBackWithEveryRowAndIsItsOwnersAlone)
{
    addCustomers(conn(), 3);
    const QString engines = path("engine");
    maintenance::writeBackup(conn(), engines);
    for (const QString& file : {embeddedBackup("whole", 600), engines}) {
        SCOPED_TRACE(file.toStdString());
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        EXPECT_TRUE(restoreThroughTheWindow(file)) << messages.texts().join('|').toStdString();
        EXPECT_EQ(customers(), file == engines ? 3 : 600);
        if (testing_support::onPostgres())
            continue;
        conn().begin();
        conn().exec("delete from xfdm");
        for (const QString& made : {conn().catalogFile(catalog()), conn().catalogFile(catalog()) + "-journal"})
            EXPECT_EQ(QFile::permissions(made) & 0x0077, QFile::Permissions()) << made.toStdString();
        conn().rollback();
    }
}

// A backup holding what this release does not know is refused, naming it;
// an older release's backup restores and is upgraded at the next login.
TEST_F(CatalogFilesTest, ABackupOfANewerReleaseIsRefusedNamingWhatItDoesNotKnow)
{
    struct Case {
        const char* name;
        std::function<void(db::Connection&)> change;
        QStringList named;  // empty: restored
    };
    const Case cases[] = {
        {"a column and a table of a newer release",
         [](db::Connection& c) {
             c.dialect().addColumn(c, "xfdm", "wechat", db::ColumnType::Text);
             c.exec(c.dialect().createTableSql("coupon", {{"code", db::ColumnType::Text}}));
             c.exec("insert into coupon(code) values('Q1')");
         },
         {"coupon", "xfdm.wechat"}},
        {"an older release without a column and a table",
         [](db::Connection& c) {
             c.exec("alter table wzdm drop column num2");
             c.exec("drop table function_limited");
         },
         {}},
    };
    addCustomers(conn(), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the embedded format and this engine's own.
        const QString embedded = embeddedBackup(QString("release-%1").arg(c.named.size()), 5, c.change);
        c.change(conn());
        conn().forgetColumns();
        const QString own = path(QString("own-%1").arg(c.named.size()));
        maintenance::writeBackup(conn(), own);
        for (const QString& file : {embedded, own}) {
            SCOPED_TRACE(file.toStdString());
            const bool done = restoreThroughTheWindow(file);
            EXPECT_EQ(done, c.named.isEmpty()) << messages.texts().join('|').toStdString();
            for (const QString& part : c.named)
                EXPECT_TRUE(messages.last().contains(part)) << messages.last().toStdString();
            conn().forgetColumns();
            if (c.named.isEmpty()) {
                EXPECT_TRUE(schema::addfield(conn()).isEmpty());
                EXPECT_TRUE(conn().hasColumn("wzdm", "num2"));
                EXPECT_TRUE(conn().dialect().tableExists(conn(), "function_limited"));
            }
        }
        if (!c.named.isEmpty()) {
            // Back to this release's catalog for the next case.
            conn().exec("drop table coupon");
            conn().exec("alter table xfdm drop column wechat");
            conn().forgetColumns();
        }
    }
}

}  // namespace
