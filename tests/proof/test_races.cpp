// Two workstations writing at the same moment, each a process of its own on
// the one catalog: sales against the outbound limit, receipts on one order,
// two deletions of one document, two settlements under one number, an
// article deleted while a stock-in of it is saved, and a new code saved in
// a master window at both. Whatever order the
// writes land in, nothing is stored that one workstation alone is refused:
// no negative stock, no over-received order, no number stored twice, no
// running stock that differs from the documents, no line of an article the
// master no longer holds.
//
// The writes are made to overlap whatever the machine's speed: a third
// connection holds the table the writes end on, so each workstation gets as
// far into its write as it can, and lets go once every one is waiting for a
// lock or done.
#include "proof_fixture.h"

#include "documents/save.h"
#include "maintenance/kc_name_all.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "purchasing/inkind.h"
#include "shell/outlimit.h"
#include "warehouse/check.h"

#include <QElapsedTimer>
#include <QThread>

namespace proof_tests {
namespace {

const QDate kDay(2025, 3, 3);

// What a workstation's write came to.
struct Outcome {
    bool written = false;
    QString messages;
};

// A workstation process taking one write at a time (see race_worker).
class Racer {
public:
    Racer(const QString& dir, const QString& catalog, const QString& name)
    {
        process_.start(QCoreApplication::applicationDirPath() + QStringLiteral("/race_worker"), {dir, catalog, name});
    }
    ~Racer()
    {
        if (process_.state() == QProcess::Running) {
            process_.write("quit\n");
            process_.closeWriteChannel();
            if (!process_.waitForFinished(10000))
                process_.kill();
        }
    }
    bool ready()
    {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(60000))
                return false;
        return process_.readLine().trimmed() == "ready";
    }
    void send(const QString& write)
    {
        waiting_ = done_ = false;
        process_.write((write + QLatin1Char('\n')).toUtf8());
        process_.waitForBytesWritten(-1);
    }
    // Reads what the process reported, waiting up to `ms` for it.
    void pump(int ms)
    {
        if (!process_.canReadLine())
            process_.waitForReadyRead(ms);
        while (process_.canReadLine()) {
            const QByteArray line = process_.readLine().trimmed();
            if (line == "waiting") {
                waiting_ = true;
            } else if (line.startsWith("done\t")) {
                const QList<QByteArray> f = line.split('\t');
                outcome_ = {f.value(1) == "1", QString::fromUtf8(f.value(2))};
                done_ = true;
            }
        }
    }
    bool waiting() const { return waiting_; }
    bool done() const { return done_; }
    bool running() const { return process_.state() == QProcess::Running; }
    Outcome outcome() const { return outcome_; }
    QString errors() { return QString::fromUtf8(process_.readAllStandardError()); }

private:
    QProcess process_;
    bool waiting_ = false, done_ = false;
    Outcome outcome_;
};

class Races : public ProofTest {
protected:
    void SetUp() override
    {
        ProofTest::SetUp();
        rounds_ = setting("STOREMAN_PROOF_RACES", 1);
    }

    // Two workstations on the catalog, each under its own name.
    void startRacers()
    {
        for (const QString& name : {QStringLiteral("王一"), QStringLiteral("王二")}) {
            racers_.push_back(std::make_unique<Racer>(dir(), catalog(), name));
            ASSERT_TRUE(racers_.back()->ready()) << racers_.back()->errors().toStdString();
        }
    }

    // One write per workstation at once while `held` is held (the whole
    // catalog on SQLite); the hold ends once every workstation waits for a
    // lock or is done. The test's own connection is closed meanwhile.
    // Returns the messages of each write refused.
    QStringList race(const QString& held, const QStringList& writes)
    {
        QStringList refused;
        const bool postgres = conn().dialect().engine() == db::Engine::Postgres;
        auto gate = conn().sibling(catalog());
        conn().disconnect();
        gate->connect();
        gate->begin();
        if (postgres)
            gate->exec(QStringLiteral("lock table %1 in exclusive mode").arg(held));
        for (size_t i = 0; i < racers_.size(); ++i)
            racers_[i]->send(writes[qsizetype(i)]);
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            size_t holding = 0;
            for (auto& r : racers_) {
                r->pump(postgres ? 0 : 5);
                if (r->done() || r->waiting() || !r->running())
                    ++holding;
            }
            if (postgres) {
                // This catalog's sessions waiting for a lock (the list of
                // sessions is the transaction's snapshot: the workstations
                // connected before it; the locks are read afresh).
                size_t done = 0;
                for (auto& r : racers_)
                    done += r->done() || !r->running() ? 1 : 0;
                holding = done + size_t(gate->scalar(QStringLiteral(
                                                      "select count(distinct l.pid) from pg_locks l join "
                                                      "pg_stat_activity a on a.pid = l.pid where not l.granted "
                                                      "and a.datname = current_database()"))
                                         .toLongLong());
                QThread::msleep(2);
            }
            if (holding >= racers_.size())
                break;
            if (clock.elapsed() > 60000) {
                ADD_FAILURE() << "the workstations neither waited nor finished";
                break;
            }
        }
        gate->rollback();
        for (auto& r : racers_) {
            while (!r->done()) {
                r->pump(1000);
                if (!r->done() && !r->running()) {
                    ADD_FAILURE() << "a workstation ended: " << r->errors().toStdString();
                    break;
                }
            }
            if (!r->outcome().written) {
                ++refused_;
                refused << r->outcome().messages;
                if (!refusals_.contains(r->outcome().messages))
                    refusals_ << r->outcome().messages;
            }
        }
        gate->disconnect();
        conn().connect();
        return refused;
    }

    // The figures of the catalog after the races, printed for scripts/prove
    // under `what` and checked: all 0 but the refusals.
    void expectSound(const char* what)
    {
        long long doubled = 0;
        QStringList tables;
        for (const proof::StoredKind& k : proof::storedKinds())
            if (!tables.contains(k.kind->headerTable))
                tables << k.kind->headerTable;
        for (const QString& t : tables)
            doubled += conn()
                           .scalar(QStringLiteral("select count(*) from (select code from %1 group by code "
                                                  "having count(*) > 1) d")
                                       .arg(t))
                           .toLongLong();
        // A settlement stores one row per document paid under its number:
        // a number is doubled when two workstations stored under it.
        for (const char* t : {"in_fk", "show_sk"})
            doubled += conn()
                           .scalar(QStringLiteral("select count(*) from (select code from %1 group by code "
                                                  "having count(distinct input_name) > 1) d")
                                       .arg(QLatin1String(t)))
                           .toLongLong();
        const long long negative = conn().scalar("select count(*) from kc_name_all where num < -0.0005").toLongLong();
        const long long overReceived =
            conn()
                .scalar("select count(*) from buy1_all o where o.wz_num + 0.0005 < "
                        "(select coalesce(sum(i.wz_num), 0) from in_all i where i.buy1_code = o.code "
                        "and i.wz_code = o.wz_code)")
                .toLongLong();
        const long long differences = proof::stockDifferences(conn()) + differingRounds_;
        long long goneArticles = 0;
        for (const char* t : {"in_all", "show_all"})
            goneArticles += conn()
                                .scalar(QStringLiteral("select count(*) from %1 l where not exists "
                                                       "(select 1 from wzdm a where a.code = l.wz_code)")
                                            .arg(QLatin1String(t)))
                                .toLongLong();
        std::cout << "figure: " << what << ": rounds = " << races_ << ", refused = " << refused_
                  << ", negative stocks = " << negative << ", over-receipts = " << overReceived
                  << ", doubled numbers = " << doubled << ", stock differences = " << differences
                  << ", lines of deleted articles = " << goneArticles << std::endl;
        if (!refusals_.isEmpty())
            std::cout << "figure: " << what << ": refused with: "
                      << refusals_.join(QStringLiteral(" / ")).toStdString() << std::endl;
        if (!differing_.isEmpty())
            std::cout << "figure: " << what << ": the stock differed after: "
                      << differing_.join(QStringLiteral(", ")).toStdString() << std::endl;
        EXPECT_EQ(negative, 0);
        EXPECT_EQ(overReceived, 0);
        EXPECT_EQ(doubled, 0);
        EXPECT_EQ(differences, 0);
        EXPECT_EQ(goneArticles, 0);
    }

    // A stored stock-in of the quantity of each article in the first
    // warehouse, dated the day before.
    void stockIn(const QString& number, const std::vector<proof::Line>& lines)
    {
        ASSERT_TRUE(proof::storeDocument(conn(), purchasing::inKind(), number, kDay.addDays(-1), {}, lines));
    }
    void article(const QString& code)
    {
        insert("wzdm", {"code", "name", "units"}, {code, code, QStringLiteral("个")});
    }
    static QString numbered(const char* prefix, long round)
    {
        return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(round, 4, 10, QLatin1Char('0'));
    }
    static QString fields(const QStringList& f) { return f.join(QLatin1Char('\t')); }

    long rounds_ = 1;
    long races_ = 0, refused_ = 0;
    QStringList refusals_;
    // Races after which the running stock differed from the documents (it
    // is rebuilt for the next one, so each counts on its own).
    long differingRounds_ = 0;
    QStringList differing_;
    std::vector<std::unique_ptr<Racer>> racers_;
};

// Stock 5, the limit on, two sales of 4 at once: one is refused.
TEST_F(Races, SalesAtTheOutboundLimit)
{
    insert("function_limited", {"function1", "yes1"}, {outlimit::kSwitch, outlimit::kMayNotExceed});
    startRacers();
    const QString store = proof::stores()[0];
    for (long r = 1; r <= rounds_; ++r) {
        const QString code = numbered("LA", r);
        article(code);
        stockIn(numbered("LRK", r), {{code, 5}});
        race(QStringLiteral("kc_name_all"),
             {fields({"sale", numbered("LXA", r), code, store, "4"}),
              fields({"sale", numbered("LXB", r), code, store, "4"})});
        ++races_;
    }
    expectSound("sales at the outbound limit");
}

// An order of 10, two receipts of 6 on it at once: one is refused.
TEST_F(Races, ReceiptsOverOneOrder)
{
    startRacers();
    const QString store = proof::stores()[0];
    for (long r = 1; r <= rounds_; ++r) {
        const QString order = numbered("ODD", r);
        insert("buy1_name", {"code", "date1", "status", "gfdm"}, {order, kDay.addDays(-1), "", "G01"});
        insert("buy1_all", {"code", "wz_code", "wz_num"}, {order, "P001", 10});
        race(QStringLiteral("kc_name_all"),
             {fields({"receipt", numbered("ORA", r), order, "P001", store, "6"}),
              fields({"receipt", numbered("ORB", r), order, "P001", store, "6"})});
        ++races_;
    }
    expectSound("receipts over one order");
}

// Two payments, then two receipts, under one number at once: one is
// refused.
TEST_F(Races, SettlementsUnderOneNumber)
{
    startRacers();
    for (long r = 1; r <= rounds_; ++r)
        for (const auto& [table, partner] : {std::pair{"in_fk", "G01"}, std::pair{"show_sk", "X01"}}) {
            const QString number = numbered("SFK", r);
            race(QLatin1String(table), {fields({"settle", table, number, numbered("SDA", r), "10", partner}),
                                        fields({"settle", table, number, numbered("SDB", r), "20", partner})});
            ++races_;
        }
    expectSound("settlements under one number");
}

// Each kind's stored document deleted by both workstations at once: by
// 删除本单 on both (where 删除本单 deletes a stored document), by 删除本单
// and the maintenance tool, and by the tool on both. Its stock comes back
// once.
TEST_F(Races, TwoDeletionsOfEveryKind)
{
    ASSERT_TRUE(proof::seedOpeningStock(conn(), kDay.addDays(-2), 1000));
    startRacers();
    long n = 0;
    for (long r = 1; r <= rounds_; ++r)
        for (const proof::StoredKind& k : proof::storedKinds()) {
            const bool deletes = k.kind->deletion == documents::Deletion::GivesStockBack;
            const QString what = QString::fromUtf8(k.what), tool = QString::fromUtf8(k.toolName);
            for (int pair = deletes ? 0 : 2; pair < 3; ++pair) {
                SCOPED_TRACE(std::string(k.what) + " / " + std::to_string(pair));
                const QString number = numbered("DEL", ++n), order = numbered("DDO", n);
                // An order of its own for the kinds receiving one.
                insert("buy1_name", {"code", "date1", "status", "gfdm"}, {order, kDay.addDays(-1), "", "G01"});
                insert("buy1_all", {"code", "wz_code", "wz_num"}, {order, "P001", 3});
                insert("buy1_all", {"code", "wz_code", "wz_num"}, {order, "P002", 2});
                ASSERT_TRUE(proof::storeDocument(conn(), *k.kind, number, kDay, order, {{"P001", 3}, {"P002", 2}}));
                const QString byWindow = fields({"remove", what, number}), byTool = fields({"tool", tool, number});
                race(k.kind->lineTable, pair == 0   ? QStringList{byWindow, byWindow}
                                        : pair == 1 ? QStringList{byWindow, byTool}
                                                    : QStringList{byTool, byTool});
                ++races_;
                if (proof::stockDifferences(conn()) > 0) {
                    ++differingRounds_;
                    differing_ << what + (pair == 0 ? QStringLiteral(" 删除本单 twice")
                                          : pair == 1 ? QStringLiteral(" 删除本单 and the tool")
                                                      : QStringLiteral(" the tool twice"));
                    ASSERT_EQ(maintenance::rebuildRunningStock(conn()), maintenance::Rebuild::Done);
                }
            }
        }
    expectSound("two deletions of every kind");
}

// An article whose stock comes from a stocktake alone may be deleted; a
// stock-in of it saved at the same moment and the deletion: one of them
// is refused.
TEST_F(Races, ArticleDeletionAgainstAStockInOfIt)
{
    startRacers();
    const QString store = proof::stores()[0];
    for (long r = 1; r <= rounds_; ++r) {
        const QString code = numbered("MA", r);
        article(code);
        ASSERT_TRUE(proof::storeDocument(conn(), warehouse::checkKind(QStringLiteral("盘赢")), numbered("MPD", r),
                                         kDay.addDays(-1), {}, {{code, 5}}));
        race(QStringLiteral("kc_name_all"),
             {fields({"stockin", numbered("MRK", r), code, store, "10"}), fields({"article", code})});
        ++races_;
    }
    expectSound("article deletion against a stock-in of it");
}

// Each master window saves a new row of one code at both workstations at
// once: the code is stored once, and the later save is refused with the
// window's own message, as a save after the other's would be.
TEST_F(Races, ANewCodeAtTwoWorkstations)
{
    const struct {
        const char* kind;
        const char* table;
        const char* key;
        const char* refusal;
    } masters[] = {
        {"article", "wzdm", "code", "商品代码重复,请重新输入"},
        {"supplier", "gfdm", "code", "代码重复，请输入正确的代码"},
        {"customer", "xfdm", "code", "代码重复，请输入正确的代码"},
        {"category", "wzdml", "code", "单号重复,请重新输入一个单号"},
        {"warehouse", "ck", "storename", "仓库名重复,请重新输入仓库名"},
        {"employee", "name", "code", "工号重复,请重新输入"},
        {"department", "department", "department", "部门重复,请重新输入部门"},
    };
    startRacers();
    long misworded = 0;
    for (long r = 1; r <= rounds_; ++r)
        for (const auto& m : masters) {
            const QString write = fields({"newcode", m.kind, numbered("K", r)});
            // A refusal in other words than the window's own (a failed
            // insert, a lost race) would be a save the operator repeats.
            for (const QString& messages : race(QLatin1String(m.table), {write, write}))
                if (!messages.split(QLatin1Char('|')).contains(QString::fromUtf8(m.refusal)))
                    ++misworded;
            ++races_;
        }
    long long duplicates = 0;
    for (const auto& m : masters)
        duplicates += conn()
                          .scalar(QStringLiteral("select count(*) from (select %1 from %2 group by %1 "
                                                 "having count(*) > 1) d")
                                      .arg(QLatin1String(m.key), QLatin1String(m.table)))
                          .toLongLong();
    std::cout << "figure: a new code at two workstations: rounds = " << races_ << ", refused = " << refused_
              << ", duplicate codes = " << duplicates << std::endl;
    if (!refusals_.isEmpty())
        std::cout << "figure: a new code at two workstations: refused with: "
                  << refusals_.join(QStringLiteral(" / ")).toStdString() << std::endl;
    EXPECT_EQ(duplicates, 0);
    EXPECT_EQ(refused_, races_);
    EXPECT_EQ(misworded, 0);
}

}  // namespace
}  // namespace proof_tests
