// Exports and exchange files written while the disk fills at a random byte
// (a file-size limit in the writing process): each file is afterwards the
// older one or the whole new one, and a write that failed is shown as failed,
// never as done.
#include "proof_fixture.h"
#include "support/filelimit.h"
#include "support/reports.h"

#include "companions/autoaddr/autoaddr.h"
#include "companions/servers/servers.h"
#include "companions/setaddr/setaddr.h"
#include "documents/pickers.h"
#include "maintenance/kc_name_all.h"
#include "masterdata/gfdmsel.h"
#include "masterdata/pickers.h"
#include "platform/os/files.h"
#include "platform/os/gbk.h"
#include "platform/ui/controls.h"
#include "purchasing/in.h"
#include "purchasing/in_fk_cx.h"
#include "statistics/margin_xf2.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <random>

namespace proof_tests {
namespace {

using Action = std::function<void()>;

// One writer as the user drives it.
struct Writer {
    // Named in failure messages and in the text put in the older file.
    const char* what;
    const char* file;  // in the working folder
    const char* done;  // its success message; empty where it shows none
    // Sets the window up (in the writing process, before the disk fills)
    // and returns the user's action that writes the file.
    std::function<Action(const QString& file)> prepare;
};

// Gives an empty array for a missing file as well as for an empty one; the test asks QFile::exists
// to tell them apart.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content. The bytes are flushed when f goes out of scope, so the file is
// complete for the process that runs next.
void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

class FilesUnderFaults : public ProofTest {
protected:
    // Building the list opens no window: each prepare does that when run() calls it. Some entries
    // capture this, so the list must not outlive the fixture.
    std::vector<Writer> writers()
    {
        const QDate today = QDate::currentDate();
        return {
            {"stock-in window's export", "in.csv", "数据导出完毕",
             [this](const QString& file) -> Action {
                 // The returned action holds a copy of this pointer, which keeps the window alive
                 // after prepare returns. The global inForm is a plain pointer and owns nothing.
                 auto w = std::make_shared<TinForm>();
                 inForm = w.get();
                 w->show();
                 documents::setArticlePicker([](const QString&) { return proof::articles().mid(0, 4); });
                 w->DBGrid1DblClick();
                 return [this, w, file] {
                     // The answer to the save dialog is arranged before the export is called,
                     // because a modal dialog holds up that call until it is answered.
                     testing_support::saveAs(modals, file);
                     w->out_dataBitBtnClick();
                 };
             }},
            {"margin analysis' export", "margin.csv", "",
             [this](const QString& file) -> Action {
                 auto w = std::make_shared<statistics::Tmargin_xf2Form>();
                 w->show();
                 w->queryComboBox->setCurrentText(QStringLiteral("按商品名称查询"));
                 w->tally();
                 return [this, w, file] {
                     testing_support::saveAs(modals, file);
                     w->exportData();
                 };
             }},
            {"payment query's export", "fk.csv", "数据导出完毕",
             [this, today](const QString& file) -> Action {
                 auto w = std::make_shared<Tin_fk_cxForm>();
                 in_fk_cxForm = w.get();
                 w->show();
                 // Both ends of the period are today, the fk_date that seed() gives its payments;
                 // other dates would leave those rows out of the query.
                 w->DateTimePicker1->setDate(today);
                 w->DateTimePicker2->setDate(today);
                 w->findBitBtnClick();
                 return [this, w, file] {
                     testing_support::saveAs(modals, file);
                     w->out_dataBitBtnClick();
                 };
             }},
            {"stock list's export", "kc.csv", "",
             [this](const QString& file) -> Action {
                 auto w = std::make_shared<Tkc_name_allForm>();
                 w->show();
                 return [this, w, file] {
                     testing_support::saveAs(modals, file);
                     w->out_dataBitBtnClick();
                 };
             }},
            {"warehouse handed on in ck.txt", "ck.txt", "",
             [](const QString&) -> Action {
                 auto w = std::make_shared<TinForm>();
                 inForm = w.get();
                 w->show();
                 return [w] {
                     // The writer chooses the file's name itself, so the argument is unused. The
                     // box is changed in the action rather than in prepare, so that the write
                     // falls under the limit.
                     w->storeBox->setText(proof::stores().last());
                     w->storeBoxChange();
                 };
             }},
            {"supplier handed back in code.txt", "code.txt", "",
             [this](const QString&) -> Action {
                 return [this] {
                     // The handler that presses OK is registered first, since pickSupplier() waits
                     // on that window.
                     modals.then<TgfdmselForm>([](TgfdmselForm& w) { w.okBitBtnClick(); });
                     masterdata::pickSupplier();
                 };
             }},
            {"setaddr's ip.txt", "ip.txt", "ip地址修改完毕",
             [](const QString&) -> Action {
                 auto w = std::make_shared<TsetaddrForm>();
                 w->show();
                 w->ipEdit->setText(QStringLiteral("192.168.100.200:5433"));
                 return [w] { w->setaddr(); };
             }},
            {"autoaddr's ip.txt", "ip.txt", "软件安装完毕",
             [](const QString&) -> Action {
                 // The lister answers with three fixed names, so the result does not depend on the
                 // servers of the network. It is set in the writing process and ends with it.
                 servers::setLister([] { return QStringList{"db-server-one", "db-server-two", "(local)"}; });
                 return [] { TautoaddrForm().FormCreate(); };
             }},
        };
    }

    // Rows for the windows to export: stock, a sale of the period, payments.
    void seed()
    {
        // The windows query by the current date, so the rows are dated today. A failed ASSERT here
        // leaves seed() only, not the test that called it.
        const QDate today = QDate::currentDate();
        ASSERT_TRUE(proof::seedOpeningStock(conn(), today, 7));
        insert("show_name", {"code", "date1", "xfdm", "name1"}, {"S1", today, "X01", QStringLiteral("李四")});
        int i = 0;
        // The four lines have quantity i, price 2.5 * i and their product as money: the third is 3
        // at 7.5, or 22.5.
        for (const QString& a : proof::articles().mid(0, 4)) {
            ++i;
            insert("show_all", {"code", "date1", "wz_code", "wz_num", "wz_price", "rate", "wz_money"},
                   {"S1", today, a, i, 2.5 * i, 100, 2.5 * i * i});
        }
        // Three rows share payment FK-0001, one for each receipt, with 50 paid of 100.
        for (const char* in : {"IN-0001", "IN-0002", "IN-0003"})
            insert("in_fk", {"code", "fk_date", "in_code", "in_date", "all_money", "fk_money", "gfdm", "department", "name1"},
                   {"FK-0001", today, in, today, 100, 50, "G01", proof::kDepartment, QStringLiteral("李四")});
    }

    // Runs the writer in a process of its own under the limit (none when
    // negative): its own connection, its window set up, then the action.
    std::optional<QStringList> run(const Writer& w, long long limit)
    {
        // Empty until the second callback, the setup, has run. The first callback therefore refers
        // to the variable instead of taking a copy, as calling an empty function throws.
        Action action;
        const QString file = path(QString::fromLatin1(w.file));
        return testing_support::underFileLimit(
            limit, [&] { action(); },
            [&] {
                conn().connect();
                action = w.prepare(file);
            });
    }

    // Counts the files whose name contains ".new-", hidden ones included, in the working folder
    // itself and not below it.
    int sideFiles() const
    {
        int n = 0;
        for (const QString& f : QDir(dir()).entryList(QDir::Files | QDir::Hidden))
            n += f.contains(QLatin1String(".new-")) ? 1 : 0;
        return n;
    }
};

TEST_F(FilesUnderFaults, ExportsAndExchangeFilesAreWholeOrTheOlderOneAndAFailureIsNeverReportedAsDone)
{
    seed();
    // Each writing process opens a connection of its own.
    conn().disconnect();
    const long limitsPerWriter = setting("STOREMAN_PROOF_FILE_LIMITS", 1);
    std::mt19937 random(20261218);
    long long runs = 0, failed = 0, truncated = 0, lost = 0, doneAfterFailure = 0, unshown = 0, refusedWhole = 0;
    for (const Writer& w : writers()) {
        const QString file = path(QString::fromLatin1(w.file));
        // ip.txt points this test at its engine: that is the older file.
        const QByteArray older = QFile::exists(file) ? bytesOf(file)
                                                     : os::toGbk(QStringLiteral("旧文件,older file,%1\r\n").arg(w.what)).repeated(3);
        put(file, older);
        // The run without a limit gives the bytes that later runs are compared with. A writer must
        // therefore produce the same bytes each time: a clock time in an export would make every
        // later run look failed.
        const auto reference = run(w, -1);
        const QByteArray whole = bytesOf(file);
        ASSERT_TRUE(reference.has_value()) << w.what;
        ASSERT_FALSE(whole.isEmpty()) << w.what << ": " << reference->join('|').toStdString();
        if (*w.done) {
            EXPECT_TRUE(reference->contains(QString::fromUtf8(w.done))) << w.what;
        }
        // The failure text must be absent from a good run, or finding it later would prove
        // nothing.
        EXPECT_FALSE(reference->join('|').contains(QStringLiteral("无法写入文件"))) << w.what;
        // Both ends are included. For a file of 120 bytes a limit of 119 cuts it, while 120 just
        // lets it fit.
        std::uniform_int_distribution<long long> at(0, whole.size());
        for (long i = 0; i < limitsPerWriter; ++i) {
            const long long limit = at(random);
            // Each run starts from the older content. For ip.txt this also lets the next process
            // connect to the right engine after a run has rewritten it.
            put(file, older);
            const auto shown = run(w, limit);
            ASSERT_TRUE(shown.has_value()) << w.what << " at " << limit;
            ++runs;
            const QByteArray after = QFile::exists(file) ? bytesOf(file) : QByteArray();
            // Success is judged by the bytes alone; what the user was shown is then checked
            // against it.
            const bool written = QFile::exists(file) && after == whole;
            const bool failShown = shown->join('|').contains(QStringLiteral("无法写入文件 ") + file);
            if (!written) {
                ++failed;
                // A failed write that kept the older file adds to neither count. Missing is lost,
                // and any other content is truncated.
                if (!QFile::exists(file))
                    ++lost;
                else if (after != older)
                    ++truncated;
                if (*w.done && shown->contains(QString::fromUtf8(w.done)))
                    ++doneAfterFailure;
                if (!failShown)
                    ++unshown;
                EXPECT_TRUE(failShown) << w.what << " at " << limit << ": " << shown->join('|').toStdString();
            }
            // The limit is at most the file's size, so this is the case where it fits exactly and
            // a failure has no excuse.
            if (limit >= whole.size() && !written)
                ++refusedWhole;
            EXPECT_EQ(sideFiles(), 0) << w.what << " at " << limit;
        }
        // Two writers share ip.txt, and the connection reopened below needs it too, so the last
        // run's content must not stay.
        put(file, older);
    }
    conn().connect();
    figure("writes with the disk filling", runs);
    figure("writes that failed", failed);
    figure("files left truncated", truncated);
    figure("older files lost", lost);
    figure("successes reported for a failed write", doneAfterFailure);
    figure("failed writes not shown", unshown);
    EXPECT_EQ(truncated, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(doneAfterFailure, 0);
    EXPECT_EQ(unshown, 0);
    EXPECT_EQ(refusedWhole, 0);
}

}  // namespace
}  // namespace proof_tests
