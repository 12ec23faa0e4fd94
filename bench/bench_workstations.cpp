// bench_workstations: documents per second stored by four workstations
// saving at once on one PostgreSQL catalog, against one workstation alone.
// Each workstation is the proof's worker process (doc_worker, beside this
// program), saving stock-ins and sales through the windows' save pipeline,
// numbered as the window proposes them, the outbound limit on. The figure
// measures whatever the save does, its locks included.
//
//   bench_workstations --host HOST:PORT [--work DIR]
//
// Sizes: STOREMAN_BENCH_DOCUMENTS documents per workstation (200);
// STOREMAN_BENCH_RUNS pairs of a run alone and a run of four (3), each on a
// fresh catalog. Exits 1 when a document fails or the catalog is not sound
// afterwards (a number stored twice, a stock that differs from the lines).
#include "benchutil.h"
#include "common/proof.h"

#include "platform/db/connection.h"
#include "platform/os/files.h"
#include "schema/catalog.h"
#include "shell/grobals.h"
#include "shell/outlimit.h"
#include "shell/session.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

using bench::envInt;

const QString kCatalog = QStringLiteral("vexra_bench_workstations");
const QStringList kOperators{QStringLiteral("王一"), QStringLiteral("王二"), QStringLiteral("王三"),
                             QStringLiteral("王四")};
constexpr int kWorkstations = 4;
constexpr int kMostLines = 5;
const QDate kOpening(2025, 2, 28);

struct Run {
    double perSecond = 0;
    long saved = 0;
    long refused = 0;  // numbers taken meanwhile, saved again under the next
    bool sound = false;
};

// A fresh catalog with the proof's master data, the workstations'
// operators, the outbound limit on and an opening stock that covers every
// sale the run can draw.
void prepare(db::Connection& c, int documents)
{
    c.disconnect();
    c.setCatalog(QStringLiteral("postgres"));
    bench::freshCatalog(c, kCatalog);
    proof::seedMasterData(c);
    for (const QString& name : kOperators)
        c.exec(QStringLiteral("insert into name(name, department) values(?,?)"), {name, proof::kDepartment});
    c.exec(QStringLiteral("insert into function_limited(function1, yes1) values(?,?)"),
           {outlimit::kSwitch, outlimit::kMayNotExceed});
    if (!proof::seedOpeningStock(c, kOpening, double(kWorkstations) * documents * kMostLines * proof::kMostQuantity))
        throw db::Error(QStringLiteral("the opening stock was refused"));
    c.exec(QStringLiteral("analyze"));
}

// A line of a worker's output, waited for.
QByteArray lineOf(QProcess& p)
{
    while (!p.canReadLine())
        if (!p.waitForReadyRead(60000))
            throw db::Error(QStringLiteral("a workstation stopped: ") + QString::fromLocal8Bit(p.readAllStandardError()));
    return p.readLine().trimmed();
}

// `workstations` workers saving `documents` each, started together once all
// are connected; timed from the start to the last one's end.
Run run(db::Connection& c, const QString& dir, int workstations, int documents)
{
    prepare(c, documents);
    const long long opening = c.scalar(QStringLiteral("select count(*) from in_name")).toLongLong();
    // Enough days that no department runs out of its four-digit numbers.
    const int days = std::max(1, workstations * documents / 5000 + 1);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("STOREMAN_WORKER_GO"), QStringLiteral("1"));
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < workstations; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationDirPath() + QStringLiteral("/doc_worker"),
                 {dir, kCatalog, kOperators[i], QString::number(documents), QString::number(100 + i),
                  QString::number(kMostLines), QString::number(days)});
        workers.push_back(std::move(p));
    }
    for (auto& p : workers)
        if (lineOf(*p) != "ready")
            throw db::Error(QStringLiteral("a workstation did not connect"));
    Run r;
    long failed = 0;
    const double ms = bench::timed([&] {
        for (auto& p : workers)
            p->write("go\n");
        for (auto& p : workers)
            p->waitForFinished(-1);
    });
    for (auto& p : workers) {
        const QList<QByteArray> counts = lineOf(*p).split(' ');
        if (p->exitCode() != 0 || counts.size() != 3)
            throw db::Error(QStringLiteral("a workstation failed: ") + QString::fromLocal8Bit(p->readAllStandardError()));
        r.saved += counts[0].toLong();
        r.refused += counts[1].toLong();
        failed += counts[2].toLong();
        if (counts[2].toLong() > 0)
            std::fprintf(stderr, "%s", p->readAllStandardError().constData());
    }
    const proof::Soundness s = proof::inspect(c);
    long long stored = -opening;
    for (const documents::Kind* k : proof::kinds())
        stored += c.scalar(QStringLiteral("select count(*) from %1").arg(k->headerTable)).toLongLong();
    r.sound = failed == 0 && r.saved == long(workstations) * documents && stored == r.saved &&
              s.duplicateNumbers == 0 && s.stockDifferences == 0 && s.headersMissingLines + s.orphanLines == 0;
    r.perSecond = ms > 0 ? r.saved * 1000.0 / ms : 0;
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString host = bench::option(argc, argv, "--host");
    QString dir = bench::option(argc, argv, "--work");
    if (host.isEmpty()) {
        std::fprintf(stderr, "usage: bench_workstations --host HOST:PORT [--work DIR]\n");
        return 2;
    }
    QTemporaryDir temporary;
    if (dir.isEmpty())
        dir = temporary.path();
    QDir().mkpath(dir);
    dir = QDir(dir).absolutePath();
    QDir::setCurrent(dir);
    os::writeLines(os::workFile(QStringLiteral("ip.txt")), {host});
    {
        QSettings ini(os::workFile(QStringLiteral("storeman.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("database/login"), qEnvironmentVariable("STOREMAN_BENCH_PGUSER", "postgres"));
        ini.setValue(QStringLiteral("database/password"), qEnvironmentVariable("STOREMAN_BENCH_PGPASSWORD", "qz"));
    }
    QFile::setPermissions(os::workFile(QStringLiteral("storeman.ini")), QFile::ReadOwner | QFile::WriteOwner);
    schema::installCatalogInitializer();
    const int documents = envInt("STOREMAN_BENCH_DOCUMENTS", 200);
    const int runs = envInt("STOREMAN_BENCH_RUNS", 3);
    try {
        db::Connection c(QStringLiteral("postgres"));
        c.setWorkDir(dir);
        db::Connection::setMain(&c);
        TgrobalsForm helpers;
        grobalsForm = &helpers;
        session::setOperatorName(session::kSuperUser);
        c.connect();
        // One alone and four at once in turn, so that a noisy moment of the
        // machine falls on both sides of a pair.
        std::vector<double> alone, together, ratios;
        bool sound = true;
        long refused = 0;
        for (int i = 0; i < runs; ++i) {
            Run one, four;
            if (i % 2 == 0) {
                one = run(c, dir, 1, documents);
                four = run(c, dir, kWorkstations, documents);
            } else {
                four = run(c, dir, kWorkstations, documents);
                one = run(c, dir, 1, documents);
            }
            sound = sound && one.sound && four.sound;
            refused += four.refused;
            alone.push_back(one.perSecond);
            together.push_back(four.perSecond);
            ratios.push_back(one.perSecond > 0 ? four.perSecond / one.perSecond : 0);
        }
        c.disconnect();
        c.setCatalog(QStringLiteral("postgres"));
        c.connect();
        c.dropCatalog(kCatalog);
        c.disconnect();
        grobalsForm = nullptr;
        std::printf("%-10s %-44s %8.1f documents/s | 1 alone %8.1f documents/s | x%.2f (median of %d paired "
                    "ratios) | %d documents each, %ld numbers taken meanwhile%s\n",
                    "PostgreSQL", "save, 4 workstations at once", bench::median(together), bench::median(alone),
                    bench::median(ratios), runs, documents, refused, sound ? "" : "  NOT SOUND");
        std::fflush(stdout);
        return sound ? 0 : 1;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench failed: %s\n", qPrintable(e.text()));
        return 1;
    }
}
