// The program's own backups damaged at random (bytes changed, or the file
// cut, at random offsets) and each restored: a refused restore leaves the
// catalog as it was, and a restore told as done leaves no row out. And the
// day's backup written while the disk fills at a random byte: the older
// backup stays whole, or the new one is whole and said to be.
#include "proof_fixture.h"

#include "maintenance/catalog_files.h"
#include "platform/os/files.h"
#include "shell/daybackup.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace proof_tests {
namespace {

using Counts = QHash<QString, qint64>;

// Both tests make a good backup first, then loop over random faults and sort the outcomes into
// counters, which are printed as figures before they are checked, so a nonzero count is still
// shown. A refused restore is judged by table checksums, a finished one by row counts, and the
// day's backup by its bytes and by checkBackup.
class BackupsUnderFaults : public ProofTest {
protected:
    // The settings object is destroyed at the end of SetUp, which puts backup/root on disk before
    // a test body runs.
    void SetUp() override
    {
        ProofTest::SetUp();
        QSettings ini(path(QStringLiteral("storeman.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("backup/root"), path(QStringLiteral("backups")));
    }
    // Documents of every stock-in line table, and customers over several
    // pages of the file.
    static void fill(db::Connection& c)
    {
        db::Transaction tx(c);
        for (int i = 1; i <= 300; ++i)
            c.exec(QStringLiteral("insert into xfdm(code, unitname, address) values(?, ?, ?)"),
                   {QStringLiteral("C%1").arg(i, 4, 10, QChar('0')), QStringLiteral("客户%1").arg(i),
                    QStringLiteral("地址%1").arg(i).repeated(8)});
        tx.commit();
    }
    // Table names are keyed in lower case, so that counts taken on one engine can be looked up in
    // counts taken on the other.
    static Counts counts(db::Connection& c)
    {
        Counts rows;
        for (const QString& table : c.dialect().tableNames(c))
            rows.insert(table.toLower(), c.scalar(QStringLiteral("select count(*) from ") + table).toLongLong());
        return rows;
    }
    // A missing or unreadable file gives the same empty array as an empty one.
    static QByteArray contents(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

struct Backup {
    QString file;
    Counts rows;  // of the catalog it was made of
};

TEST_F(BackupsUnderFaults, DamagedBackupsAreRefusedOrRestoredWithEveryRow)
{
    const long variants = setting("STOREMAN_PROOF_BACKUP_VARIANTS", 4);
    ASSERT_TRUE(proof::seedOpeningStock(conn(), QDate(2025, 3, 1), 5));
    fill(conn());
    // The rows are counted before the LIVE row is added below, so they are what this backup has to
    // bring back.
    std::vector<Backup> backups{{path(QStringLiteral("own")), counts(conn())}};
    maintenance::writeBackup(conn(), backups[0].file);
    if (conn().engine() == db::Engine::Postgres) {
        // A server also takes the embedded engine's backups (the shipped one).
        const QString folder = path(QStringLiteral("embedded"));
        QDir().mkpath(folder);
        os::writeLines(QDir(folder).filePath(QStringLiteral("ip.txt")), {QStringLiteral(".")});
        db::Connection embedded(QStringLiteral("vexra"));
        embedded.setWorkDir(folder);
        embedded.connect();
        proof::seedMasterData(embedded);
        fill(embedded);
        backups.push_back({path(QStringLiteral("embedded.bak")), counts(embedded)});
        maintenance::writeBackup(embedded, backups[1].file);
    }
    // The live catalog differs from every backup, and is kept to come back to.
    conn().exec(QStringLiteral("insert into wzdm(code, name) values('LIVE', '现用')"));
    const QString live = path(QStringLiteral("live"));
    maintenance::writeBackup(conn(), live);

    std::mt19937 random(20261218);
    long refused = 0, done = 0, changedByRefusal = 0, leftRowsOut = 0;
    for (long i = 0; i < variants; ++i) {
        const Backup& backup = backups[size_t(i) % backups.size()];
        QByteArray bytes = contents(backup.file);
        ASSERT_FALSE(bytes.isEmpty());
        // About one variant in three is a cut. The new length is 0 to size - 1, so at least one
        // byte goes and nothing at all may be left.
        if (random() % 3 == 0) {
            bytes.truncate(qsizetype(random() % quint64(bytes.size())));
        } else {
            // One to four bytes are changed. The mask is 1 to 255 and never 0, so each step alters
            // its byte: 0x41 with mask 0x01 becomes 0x40.
            for (int n = 1 + int(random() % 4); n > 0; --n) {
                const qsizetype at = qsizetype(random() % quint64(bytes.size()));
                bytes[at] = char(bytes[at] ^ char(1 + random() % 255));
            }
        }
        const QString damaged = path(QStringLiteral("damaged"));
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(bytes), bytes.size());
        out.close();

        const proof::Checksums before = proof::checksums(conn());
        try {
            maintenance::restoreCatalog(conn(), catalog(), damaged);
        } catch (const db::Error&) {
            ++refused;
            const QStringList changed = proof::changedTables(before, proof::checksums(conn()));
            if (!changed.isEmpty()) {
                ++changedByRefusal;
                ADD_FAILURE() << "variant " << i << " changed " << changed.join(',').toStdString();
            }
            continue;
        }
        ++done;
        const Counts now = counts(conn());
        // More rows than the backup held are accepted, fewer are not. A table that is gone counts
        // as 0 rows, so one backed up with 5 rows was left out, while one backed up empty was not.
        // The break counts a variant once, however many tables fall short.
        for (auto it = backup.rows.begin(); it != backup.rows.end(); ++it)
            if (now.value(it.key()) < it.value()) {
                ++leftRowsOut;
                ADD_FAILURE() << "variant " << i << " left rows of " << it.key().toStdString() << " out";
                break;
            }
        // Without this the catalog would keep the backup's content, and a later refused restore
        // that had already put some of it back could go unnoticed.
        maintenance::restoreCatalog(conn(), catalog(), live);
    }
    figure("damaged backups restored", variants);
    figure("restores refused", refused);
    figure("restores done", done);
    figure("catalogs changed by a refused restore", changedByRefusal);
    figure("restores reported as done that left rows out", leftRowsOut);
    EXPECT_EQ(changedByRefusal, 0);
    EXPECT_EQ(leftRowsOut, 0);
}

TEST_F(BackupsUnderFaults, TheDaysBackupWithTheDiskFillingKeepsTheOlderOneOrIsWhole)
{
    const long variants = setting("STOREMAN_PROOF_FULL_DISKS", 3);
    fill(conn());
    const QDate day(2025, 1, 9);
    const QString file = QDir(daybackup::folder()).filePath(daybackup::fileName(day));
    ASSERT_TRUE(daybackup::writeDay(conn(), day)) << messages.last().toStdString();
    QByteArray older = contents(file);
    conn().disconnect();  // the writer is another process

    std::mt19937 random(20261219);
    long truncated = 0, olderLost = 0, falseSuccess = 0, failed = 0;
    // For an older file of 1000 bytes the limit is drawn from 0 to 1099. The connection stays
    // closed through the loop, so no child inherits an open one.
    for (long i = 0; i < variants; ++i) {
        // Anywhere in the file, and now and then past its end.
        const rlim_t limit = rlim_t(random() % quint64(older.size() * 11 / 10));
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // By default this signal ends the process. Ignored, it lets a write past the limit
            // fail with an error, as on a full disk, and the writer has to handle it. The limit
            // holds in the child alone.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit fsize{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &fsize);
            bool written = false;
            {
                // The inner block closes the connection before _exit, which runs no destructors.
                // It also skips exit handlers and buffered output copied from the test process.
                db::Connection c(catalog());
                c.setWorkDir(dir());
                written = daybackup::writeDay(c, day);
            }
            ::_exit(written ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "variant " << i << " ended by signal";
        const bool reported = WEXITSTATUS(status) == 0;
        const QByteArray now = contents(file);
        bool whole = true;
        try {
            conn().dialect().checkBackup(conn(), file);
        } catch (const db::Error&) {
            whole = false;
        }
        // Whatever a failed write began is gone with it.
        const QStringList left = QDir(daybackup::folder()).entryList(QDir::Files | QDir::Hidden);
        // The day's file must be the one entry in the folder: a leftover side file or a missing
        // backup counts here too, even when checkBackup passes.
        if (!whole || left != QStringList{daybackup::fileName(day)})
            ++truncated;
        if (!reported) {
            ++failed;
            if (now != older)
                ++olderLost;
        } else if (!whole) {
            ++falseSuccess;
        }
        // After a successful write the new backup is the older one for the next variant, and its
        // size sets the next range of limits.
        older = now;
    }
    figure("day's backups written with the disk filling", variants);
    figure("writes that failed", failed);
    figure("files left truncated", truncated);
    figure("older backups lost", olderLost);
    figure("successes reported for a failed write", falseSuccess);
    EXPECT_EQ(truncated, 0);
    EXPECT_EQ(olderLost, 0);
    EXPECT_EQ(falseSuccess, 0);
}

}  // namespace
}  // namespace proof_tests
