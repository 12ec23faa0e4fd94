// dbinstall: the catalogs are created where missing and the catalog is
// restored from the shipped backup, as often as the program runs.
#include "support/fixture.h"

#include "companions/dbinstall/dbinstall.h"
#include "platform/os/files.h"

#include <QFile>

namespace {

using testing_support::CatalogTest;

// Gives each test a catalog and an intact shipped backup beside it; a test then removes or damages
// what it needs to before it runs the program.
class DbinstallTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        QDir().mkpath(path("数据库文件"));
        // Written to the path the program itself names, so a test that spoils shippedBackup()
        // spoils the file install() reads.
        TserverForm::writeShippedBackup(TserverForm::shippedBackup());
    }
    void TearDown() override
    {
        pointAtEngine(dir());  // a test may have removed ip.txt
        // The embedded engine keeps its catalogs as files under data/, while on Postgres the
        // second one has to be dropped by name.
        if (testing_support::onPostgres())
            conn().dropCatalog(catalog() + "_temp");
        CatalogTest::TearDown();
    }
    // Runs the program's window: opening, then 安装数据库.
    void install()
    {
        TserverForm w;
        // Set before show, because the opening already creates missing catalogs under this name.
        w.catalog = catalog();
        w.show();
        w.okBitBtnClick();
        conn().disconnect();  // the catalog may have been replaced under it
        conn().connect();
    }
    QStringList articles() { return column("select code from wzdm order by code"); }
};

TEST_F(DbinstallTest, EachRunRestoresTheShippedCatalogAndCreatesTheSecond)
{
    // Read before the loop empties the table, as the state a restore must bring back.
    const QStringList shippedOperators = column("select superuser from userunit");
    // Each run adds an article and deletes the operators, so the restore has to undo both. The
    // second run does so with the "_temp" catalog already there.
    for (int run = 1; run <= 2; ++run) {
        insert("wzdm", {"code"}, {QString("A%1").arg(run)});
        conn().exec("delete from userunit");
        messages.clear();
        install();
        EXPECT_EQ(messages.texts(), QStringList{"服务器安装完毕"}) << messages.texts().join('|').toStdString();
        EXPECT_TRUE(articles().isEmpty()) << "run " << run;
        EXPECT_EQ(column("select superuser from userunit"), shippedOperators);
        EXPECT_TRUE(conn().catalogExists(catalog() + "_temp"));
    }
}

TEST_F(DbinstallTest, WithoutTheShippedFileNothingIsReplaced)
{
    QFile::remove(TserverForm::shippedBackup());
    insert("wzdm", {"code"}, {"A1"});
    install();
    ASSERT_EQ(messages.texts().size(), 1);
    // The wording of the refusal is left open; what counts is that one message comes and it is not
    // the success text.
    EXPECT_NE(messages.last(), "服务器安装完毕");
    EXPECT_EQ(articles(), QStringList{"A1"});
}

// The shipped file is read whole before anything is replaced.
TEST_F(DbinstallTest, ADamagedShippedBackupIsNeverInstalled)
{
    QFile good(TserverForm::shippedBackup());
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    // The intact bytes stay in memory, so each damaged file is made from them and not from the one
    // before.
    const QByteArray shipped = good.readAll();
    good.close();
    // The first is cut to two thirds. The second keeps its full length with 16 bytes changed from
    // offset 4096, so comparing sizes would not reveal it.
    const QList<QByteArray> damaged{
        shipped.left(shipped.size() * 2 / 3),
        // the second page's header overwritten
        shipped.left(4096) + QByteArray(16, char(0x5a)) + shipped.mid(4096 + 16),
    };
    insert("wzdm", {"code"}, {"A1"});
    for (const QByteArray& bytes : damaged) {
        QFile f(TserverForm::shippedBackup());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        messages.clear();
        install();
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_NE(messages.last(), "服务器安装完毕");
        EXPECT_EQ(articles(), QStringList{"A1"});
    }
}

TEST_F(DbinstallTest, WithoutIpTxtTheEmbeddedCatalogsAreMadeHere)
{
    // The connection is closed before its catalog file is removed.
    conn().disconnect();
    QFile::remove(path("ip.txt"));
    QFile::remove(path("data/" + catalog() + ".sqlite"));
    TserverForm w;
    w.catalog = catalog();
    // Opening alone does the work here: okBitBtnClick is not called and no message appears.
    w.show();
    EXPECT_EQ(os::readLines(path("ip.txt")), QStringList{"."});
    EXPECT_TRUE(QFile::exists(path("data/" + catalog() + ".sqlite")));
    EXPECT_TRUE(QFile::exists(path("data/" + catalog() + "_temp.sqlite")));
    EXPECT_TRUE(messages.texts().isEmpty());
}

}  // namespace
