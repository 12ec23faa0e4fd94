/*
 * Exercises how the data module finds its server and how its components behave around a
 * connection. Two tests drive a bare db::Connection in a temporary directory, where connecting
 * reads or creates ip.txt; the others use the catalog fixture with dm1 and its recorded message
 * boxes. The address is taken up at connect time, disconnecting closes the open components, and
 * opening one connects again.
 */
#include "platform/os/files.h"
#include "shell/dm1.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using testing_support::CatalogTest;

namespace {

TEST(DataModuleAddress, MissingIpFileIsCreatedWithTheLocalServer)
{
    QTemporaryDir dir;
    db::Connection c;
    // The directory has to be set before connect(), since ip.txt, storeman.ini and the data
    // directory are expected beneath it.
    c.setWorkDir(dir.path());
    c.connect();
    EXPECT_EQ(os::readLines(dir.filePath("ip.txt")), QStringList{"."});
    EXPECT_EQ(c.engine(), db::Engine::Sqlite);
    EXPECT_TRUE(QFile::exists(dir.filePath("data/vexra.sqlite")));
    // The login settings file is made with the defaults, for its owner only.
    EXPECT_EQ(QFile::permissions(dir.filePath("storeman.ini")) & (QFile::ReadOther | QFile::ReadGroup), 0);
}

TEST(DataModuleAddress, EmptyFirstLineMeansTheLocalServerAndIsLeftAsItIs)
{
    QTemporaryDir dir;
    os::writeLines(dir.filePath("ip.txt"), {"", "ignored"});
    db::Connection c;
    c.setWorkDir(dir.path());
    c.connect();
    EXPECT_EQ(c.dataSource(), QString());
    EXPECT_EQ(c.engine(), db::Engine::Sqlite);
    EXPECT_EQ(os::readLines(dir.filePath("ip.txt")), (QStringList{"", "ignored"}));
}

class DataModule : public CatalogTest {};

TEST_F(DataModule, NewEmbeddedCatalogFilesAreTheirOwnersAlone)
{
    if (testing_support::onPostgres())
        GTEST_SKIP() << "catalogs live on the server";
    // They hold the operators' passwords.
    conn().createCatalog("vexra_temp");
    const QString file = conn().catalogFile("vexra_temp");
    ASSERT_TRUE(QFile::exists(file));
    // In Qt's permission flags 0x0070 covers the group's read, write and execute bits and 0x0007
    // those of others; the owner's bits lie outside the mask.
    EXPECT_EQ(QFile::permissions(file) & 0x0077, 0);
}

TEST_F(DataModule, ChangedIpFileTakesEffectAtTheNextConnect)
{
    const QString before = conn().dataSource();
    os::writeLines(path("ip.txt"), {"127.0.0.1:1"});  // nobody listens there
    EXPECT_EQ(conn().dataSource(), before);            // the open connection is untouched
    conn().disconnect();
    // The failure shows that the address was read again. pointAtEngine() then puts a usable one
    // back for the next connect.
    EXPECT_THROW(conn().connect(), db::Error);
    pointAtEngine(dir());
    conn().connect();
    EXPECT_TRUE(conn().connected());
}

TEST_F(DataModule, DisconnectClosesEveryComponent)
{
    dm1->unitsADOTable->open();
    dm1->ADOQuery1->setSql("select * from units");
    dm1->ADOQuery1->open();
    conn().disconnect();
    EXPECT_FALSE(dm1->unitsADOTable->active());
    EXPECT_FALSE(dm1->ADOQuery1->active());
    // Opening a component connects again.
    dm1->unitsADOTable->open();
    EXPECT_TRUE(conn().connected());
}

TEST_F(DataModule, CodeListDeletesAskFirst)
{
    conn().exec("insert into units(units) values('kg')");
    db::Table& units = *dm1->unitsADOTable;
    units.open();
    // The reply is set beforehand, because remove() asks and acts within one call.
    messages.answer(false);
    units.remove();
    EXPECT_EQ(units.recordCount(), 1);
    EXPECT_EQ(messages.last(), QStringLiteral("确定要删除吗?"));
    EXPECT_EQ(messages.shown().back().caption, QStringLiteral("操作提示"));
    messages.answer(true);
    units.remove();
    EXPECT_EQ(units.recordCount(), 0);
    EXPECT_EQ(conn().scalar("select count(*) from units").toInt(), 0);
    // Other components delete without asking.
    conn().exec("insert into region(region) values('north')");
    dm1->regionADOTable->open();
    messages.clear();
    dm1->regionADOTable->remove();
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(DataModule, ComponentsAreBoundByName)
{
    EXPECT_EQ(dm1->components().size(), 109);
    EXPECT_EQ(dm1->component("ADOTable2")->tableName(), QStringLiteral("IN1"));
    EXPECT_EQ(dm1->WzdmlADOTable->fieldDefs().first().label, QStringLiteral("代码"));
    // Binding a component must not open it. One without a table name has nothing to look up in the
    // catalog.
    for (db::Table* t : dm1->components()) {
        EXPECT_FALSE(t->active()) << qPrintable(t->objectName());
        if (!t->tableName().isEmpty()) {
            EXPECT_TRUE(conn().dialect().tableExists(conn(), t->tableName())) << qPrintable(t->tableName());
        }
    }
}

}  // namespace
