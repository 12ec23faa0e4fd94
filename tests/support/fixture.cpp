/*
 * Gives a test its own working folder and its own catalog, and answers message boxes by script. A
 * catalog filled once serves as the template: with SQLite its file is copied, with PostgreSQL the
 * server clones the database, as STOREMAN_TEST_ENGINE says. SetUp builds the folder, the
 * connection settings, the catalog, the data module with its connection and the globals form in
 * that order, and TearDown takes them down. The globals dm1 and grobalsForm point to objects owned
 * by the fixture, so they may be used only between the two.
 */
#include "fixture.h"

#include "schema/catalog.h"
#include "platform/db/query.h"
#include "shell/dm1.h"
#include "shell/session.h"
#include "platform/os/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSettings>
#include <atomic>

namespace testing_support {
namespace {

// A variable that is set but empty counts as not set and gives the fallback.
QString env(const char* name, const char* fallback = "")
{
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? QString::fromUtf8(fallback) : QString::fromUtf8(v);
}

// A catalog built once per test process and copied for each test.
QString sqliteTemplate()
{
    // Both statics last as long as the process, so the folder with the template is still there for
    // the last test. The file name is set at the very end, so a failed build is tried again.
    static QTemporaryDir dir;
    static QString file;
    if (file.isEmpty()) {
        db::Connection c(QStringLiteral("template"));
        c.setWorkDir(dir.path());
        os::writeLines(QDir(dir.path()).filePath(QStringLiteral("ip.txt")), {QStringLiteral(".")});
        c.connect();  // a new file is created and filled by the initializer
        c.disconnect();
        file = c.catalogFile(QStringLiteral("template"));
    }
    return file;
}

// One template catalog on the test server, made by the first test process
// that needs it; the others wait on the lock and copy it.
QString postgresTemplate(db::Connection& server)
{
    // Named after the build of the test program, so a server that outlives
    // a schema change never hands out an old template.
    const QString name = QStringLiteral("storeman_tpl_%1").arg(
        QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toSecsSinceEpoch());
    // The lock belongs to the server session and not to a transaction, so it holds across the
    // check and the creation, and has to be given back on both ways out.
    server.scalar(QStringLiteral("SELECT pg_advisory_lock(7301)"));
    try {
        if (!server.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name}).isValid())
            server.createCatalog(name);
    } catch (...) {
        server.scalar(QStringLiteral("SELECT pg_advisory_unlock(7301)"));
        throw;
    }
    server.scalar(QStringLiteral("SELECT pg_advisory_unlock(7301)"));
    return name;
}

// Together with the process id this makes catalog names such as t_4711_1 and t_4711_2, so test
// programs running side by side do not meet.
std::atomic<int> g_counter{0};

}  // namespace

bool onPostgres() { return env("STOREMAN_TEST_ENGINE", "sqlite") == QLatin1String("postgres"); }

ScriptedMessages::ScriptedMessages()
{
    // The handler keeps a pointer to this object, so the destructor has to put the previous one
    // back. Answers are used up in order and then every box is answered OK: with a single false
    // queued, the first box is declined and the second accepted.
    previous_ = ui::setMessageHandler([this](const ui::Message& m) {
        shown_.push_back(m);
        if (answers_.empty())
            return true;
        const bool ok = answers_.front();
        answers_.pop_front();
        return ok;
    });
}

ScriptedMessages::~ScriptedMessages() { ui::setMessageHandler(std::move(previous_)); }

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const ui::Message& m : shown_)
        out << m.text;
    return out;
}

QString CatalogTest::path(const QString& name) const { return QDir(dir()).filePath(name); }

void CatalogTest::createTable(const QString& name, const QList<db::ColumnInfo>& columns)
{
    conn().exec(conn().dialect().createTableSql(name, columns));
}

void CatalogTest::insert(const QString& table, const QStringList& columns, const QVariantList& values)
{
    // One mark per column: two columns give "?,?". The values are bound, while table and column
    // names go into the text as they are.
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    conn().exec(QStringLiteral("insert into %1(%2) values(%3)").arg(table, columns.join(','), marks.join(',')), values);
}

// Puts a plain index under the same name in place of the old one, so this index no longer keeps
// duplicates out of the column while lookups can still use it.
void CatalogTest::withoutKey(const QString& table, const QString& column)
{
    const QString index = QStringLiteral("ix_%1_%2").arg(table, column);
    conn().exec(QStringLiteral("DROP INDEX IF EXISTS ") + index);
    conn().exec(QStringLiteral("DROP INDEX IF EXISTS %1_lookup").arg(index));
    conn().exec((onPostgres() ? QStringLiteral("CREATE INDEX %1 ON %2 USING hash (%3)")
                              : QStringLiteral("CREATE INDEX %1 ON %2 (%3)"))
                    .arg(index, table, column));
}

// Takes the first field of each row, so a count comes back as a list with one text.
QStringList CatalogTest::column(const QString& sql)
{
    db::Query q(sql, {}, &conn());
    q.open();
    QStringList out;
    for (; !q.eof(); q.next())
        out << q.field(0).asString();
    return out;
}

void CatalogTest::pointAtEngine(const QString& folder) const
{
    QSettings ini(QDir(folder).filePath(QStringLiteral("storeman.ini")), QSettings::IniFormat);
    if (onPostgres()) {
        os::writeLines(QDir(folder).filePath(QStringLiteral("ip.txt")), {env("STOREMAN_TEST_PGHOST", "127.0.0.1:5432")});
        ini.setValue(QStringLiteral("database/login"), env("STOREMAN_TEST_PGUSER", "postgres"));
        ini.setValue(QStringLiteral("database/password"), env("STOREMAN_TEST_PGPASSWORD", "qz"));
    } else {
        os::writeLines(QDir(folder).filePath(QStringLiteral("ip.txt")), {QStringLiteral(".")});
    }
}

void CatalogTest::SetUp()
{
    schema::installCatalogInitializer();
    session::setOperatorName(QString());
    work_ = std::make_unique<QTemporaryDir>();
    // A failed assertion leaves SetUp early, but TearDown still runs, with conn_ not yet set.
    ASSERT_TRUE(work_->isValid());
    oldDir_ = QDir::currentPath();
    QDir::setCurrent(work_->path());
    pointAtEngine(work_->path());

    if (onPostgres()) {
        catalog_ = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++g_counter);
        db::Connection server(QStringLiteral("postgres"));
        server.connect();
        const QString tpl = postgresTemplate(server);
        // A process that ended early may have left a catalog of this name, since process ids come
        // round again.
        server.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(catalog_));
        server.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(catalog_, tpl));
    } else {
        catalog_ = QStringLiteral("vexra");
        QDir().mkpath(path(QStringLiteral("data")));
        ASSERT_TRUE(QFile::copy(sqliteTemplate(), path(QStringLiteral("data/vexra.sqlite"))));
    }
    dm_ = std::make_unique<Tdm1>();
    // The connection is borrowed from the data module. Its catalog has to be set before
    // connecting.
    dm1 = dm_.get();
    conn_ = dm1->ADOConnection1;
    conn_->setCatalog(catalog_);
    conn_->connect();
    grobals_ = std::make_unique<TgrobalsForm>();
    grobalsForm = grobals_.get();
}

void CatalogTest::TearDown()
{
    // Closed first, because PostgreSQL does not drop a database that is in use. The settings are
    // written anew before the drop, which needs to find the test server.
    if (conn_) {
        conn_->disconnect();
        pointAtEngine(dir());  // a test may have pointed ip.txt elsewhere
        if (onPostgres())
            conn_->dropCatalog(catalog_);
    }
    // Taken down in reverse order of building, the form before the data module. conn_ is cleared
    // because its object goes with the module.
    grobals_.reset();
    dm_.reset();
    conn_ = nullptr;
    // The process leaves the temporary folder before that is deleted, so the next test does not
    // start in a folder that is gone.
    QDir::setCurrent(oldDir_);
    work_.reset();
}

}  // namespace testing_support
