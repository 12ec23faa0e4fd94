// storeman_bench: fills a catalog and measures what a user waits for, each
// figure beside its raw-SQL floor measured in the same run, the two run in
// turn (STOREMAN_BENCH_RUNS pairs, 3).
//
//   storeman_bench generate|login|open|locate|save --work DIR [--host HOST:PORT]
//
// Without --host the catalog is the embedded one in DIR/data. Sizes of
// generate: STOREMAN_BENCH_ARTICLES (100000), STOREMAN_BENCH_LINES (1000000).
#include "benchutil.h"
#include "generator.h"

#include "documents/save.h"
#include "purchasing/inkind.h"

#include "platform/db/connection.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/os/files.h"
#include "schema/catalog.h"
#include "schema/upgrade.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/menu_k7.h"
#include "shell/secu_k7.h"
#include "shell/session.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using bench::envInt;
using bench::median;
using bench::timed;
using bench::medianOf;

const QString kStore = QStringLiteral("一库");

// Resident memory of this process in MB.
double rssMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

QString engineName(const db::Connection& c) { return c.engine() == db::Engine::Sqlite ? "SQLite" : "PostgreSQL"; }

void report(const db::Connection& c, const char* figure, const bench::Paired& p, const char* floorName,
            const QString& extra = QString())
{
    std::printf("%-10s %-44s %10.2f ms | floor %-34s %9.2f ms | %s %s\n", qPrintable(engineName(c)), figure, p.window,
                floorName, p.floor, qPrintable(bench::ratioText(p)), qPrintable(extra));
    std::fflush(stdout);
}

// Points the working folder at the engine: ip.txt and the login settings.
void pointAt(const QString& dir, const QString& host)
{
    QDir().mkpath(dir);
    os::writeLines(QDir(dir).filePath(QStringLiteral("ip.txt")), {host.isEmpty() ? QStringLiteral(".") : host});
    QSettings ini(QDir(dir).filePath(QStringLiteral("storeman.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("database/login"), qEnvironmentVariable("STOREMAN_BENCH_PGUSER", "postgres"));
    ini.setValue(QStringLiteral("database/password"), qEnvironmentVariable("STOREMAN_BENCH_PGPASSWORD", "qz"));
    // Closing a main window never writes a backup outside the bench folder.
    ini.setValue(QStringLiteral("backup/root"), QDir(dir).filePath(QStringLiteral("backups")));
    ini.sync();
    QFile::setPermissions(QDir(dir).filePath(QStringLiteral("storeman.ini")), QFile::ReadOwner | QFile::WriteOwner);
    QDir::setCurrent(dir);
}

// The long-lived objects of the program, as main() makes them.
struct Program {
    TgrobalsForm helpers;
    Tdm1 data;
    explicit Program(const QString& catalog = QStringLiteral("vexra"))
    {
        grobalsForm = &helpers;
        dm1 = &data;
        data.ADOConnection1->setCatalog(catalog);
    }
    ~Program()
    {
        data.ADOConnection1->disconnect();
        dm1 = nullptr;
        grobalsForm = nullptr;
    }
    db::Connection& conn() { return *data.ADOConnection1; }
};

// One raw statement, prepared and run as the driver takes it.
QSqlQuery rawRun(db::Connection& c, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(c.normalize(v));
    if (!q.exec())
        throw db::Error(QStringLiteral("raw statement failed: ") + sql);
    return q;
}

void recreate(db::Connection& c, const QString& catalog)
{
    if (c.catalogExists(catalog))
        c.dropCatalog(catalog);
    c.createCatalog(catalog);
}

int generate()
{
    // Connected to a catalog that surely exists: the server's own one.
    const bool embedded =
        db::ServerAddress::parse(os::readFirstLine(os::workFile(QStringLiteral("ip.txt")))).embedded;
    Program p(embedded ? QStringLiteral("vexra") : QStringLiteral("postgres"));
    bench::Sizes sizes;
    sizes.articles = envInt("STOREMAN_BENCH_ARTICLES", sizes.articles);
    sizes.lines = envInt("STOREMAN_BENCH_LINES", sizes.lines);
    // The catalog the figures run on, and an empty one beside it.
    p.conn().connect();
    p.conn().disconnect();
    recreate(p.conn(), QStringLiteral("vexra_empty"));
    recreate(p.conn(), QStringLiteral("vexra"));
    p.conn().setCatalog(QStringLiteral("vexra"));
    p.conn().connect();
    const double ms = timed([&] { bench::fill(p.conn(), sizes); });
    std::printf("%-10s generated %d articles, %d documents, %d stock-in lines in %.1f s\n",
                qPrintable(engineName(p.conn())), sizes.articles, sizes.lines / bench::kLinesPerDocument,
                sizes.lines / bench::kLinesPerDocument * bench::kLinesPerDocument, ms / 1000);
    return 0;
}

// From making the login window to the main window on screen, as the super
// user (whose password a fresh catalog leaves empty).
double loginOnce(const QString& catalog, double* rssAfter)
{
    Tsecu_k7Form login;
    secu_k7Form = &login;
    double ms = 0;
    QElapsedTimer t;
    t.start();
    Program p(catalog);
    Tsecu_k7Form::setMainWindowOpener([&] {
        Tmenu_k7Form menu;
        menu.setLoginWindow(&login);
        menu.show();
        QCoreApplication::processEvents();
        ms = double(t.nsecsElapsed()) / 1e6;
        if (rssAfter)
            *rssAfter = rssMb();
        menu.hide();  // hiding is not closing: no day's backup
    });
    login.show();
    login.fillOperators();
    login.ComboBox1->setText(QStringLiteral("键盘"));
    login.nameBox->setCurrentIndex(login.nameBox->findText(session::kSuperUser));
    login.SecuEdit->clear();
    login.YesBitBtnClick();
    Tsecu_k7Form::setMainWindowOpener({});
    secu_k7Form = nullptr;
    if (ms == 0)
        throw db::Error(QStringLiteral("the login did not reach the main window"));
    return ms;
}

int login()
{
    const int runs = envInt("STOREMAN_BENCH_RUNS", 3);
    const double rss0 = rssMb();
    double rssFull = 0;
    // Floor: a connection made and the operator's password row read.
    db::Connection floorConnection(QStringLiteral("vexra"));
    const bench::Paired full = bench::paired(
        runs, [&](int i) { loginOnce(QStringLiteral("vexra"), i == 0 ? &rssFull : nullptr); },
        [&](int) {
            floorConnection.disconnect();
            floorConnection.connect();
            QSqlQuery q = rawRun(floorConnection, QStringLiteral("SELECT secu FROM userunit WHERE superuser = ?"),
                                 {session::kSuperUser});
            q.next();
        });
    floorConnection.disconnect();
    std::vector<double> empty;
    for (int i = 0; i < runs; ++i)
        empty.push_back(loginOnce(QStringLiteral("vexra_empty"), nullptr));
    Program p;
    p.conn().connect();
    // The part of it that looks for missing columns and indexes.
    const double upgrade = medianOf(runs, [&] { schema::addfield(p.conn()); });
    const double indexes = medianOf(runs, [&] { schema::addindexes(p.conn()); });
    const qint64 lines = p.conn().scalar(QStringLiteral("SELECT count(*) FROM in_all")).toLongLong();
    report(p.conn(), qPrintable(QStringLiteral("login to main window, %1 lines").arg(lines)), full,
           "connect + password row",
           QStringLiteral("empty catalog %1 ms (x%2); schema upgrade in it %3 ms (indexes %4 ms); RSS %5 -> %6 MB")
               .arg(median(empty), 0, 'f', 2)
               .arg(median(empty) > 0 ? full.window / median(empty) : 0, 0, 'f', 1)
               .arg(upgrade, 0, 'f', 2)
               .arg(indexes, 0, 'f', 2)
               .arg(rss0, 0, 'f', 0)
               .arg(rssFull, 0, 'f', 0));
    return 0;
}

int openLast()
{
    Program p;
    p.conn().connect();
    db::Table& lines = *dm1->in_allADOTable;
    const double rss0 = rssMb();
    const double first = timed([&] {
        lines.open();
        lines.last();
    });
    const double rss1 = rssMb();
    const QString last = lines.field(QStringLiteral("code")).asString();
    // Floor: the first page and the last page read by the row identity.
    const bench::Paired opened = bench::paired(
        envInt("STOREMAN_BENCH_RUNS", 3),
        [&] {
            lines.close();
            lines.open();
            lines.last();
        },
        [&] {
            QSqlQuery a = rawRun(p.conn(), QStringLiteral("SELECT * FROM in_all ORDER BY _rid LIMIT 50"));
            while (a.next()) {
            }
            QSqlQuery b = rawRun(p.conn(), QStringLiteral("SELECT * FROM in_all ORDER BY _rid DESC LIMIT 50"));
            while (b.next()) {
            }
        });
    lines.close();
    const qint64 count = p.conn().scalar(QStringLiteral("SELECT count(*) FROM in_all")).toLongLong();
    report(p.conn(), qPrintable(QStringLiteral("open dm1 in_all (%1 rows), move to last").arg(count)), opened,
           "first + last page by _rid",
           QStringLiteral("first %1 ms; RSS %2 -> %3 MB; last code %4")
               .arg(first, 0, 'f', 2)
               .arg(rss0, 0, 'f', 0)
               .arg(rss1, 0, 'f', 0)
               .arg(last));
    return 0;
}

int locate()
{
    Program p;
    p.conn().connect();
    const int documents = p.conn().scalar(QStringLiteral("SELECT count(*) FROM in_name")).toInt();
    if (documents == 0)
        throw db::Error(QStringLiteral("no documents: run generate first"));
    db::Table& lines = *dm1->in_allADOTable;
    const double open = timed([&] { lines.open(); });
    // Keys spread over the table, typed in lower case.
    std::vector<QString> keys;
    for (int i = 1; i <= 20; ++i)
        keys.push_back(bench::documentCode(int(qint64(documents - 1) * i / 20)).toLower());
    // Each key located by the window and by its floor in turn.
    int found = 0;
    const bench::Paired located = bench::paired(
        int(keys.size()), [&](int i) { found += lines.locate(QStringLiteral("code"), keys[size_t(i)]) ? 1 : 0; },
        [&](int i) {
            QSqlQuery q = rawRun(p.conn(), QStringLiteral("SELECT _rid FROM in_all WHERE code = ? ORDER BY _rid LIMIT 1"),
                                 {keys[size_t(i)]});
            q.next();
        });
    lines.close();
    const qint64 count = p.conn().scalar(QStringLiteral("SELECT count(*) FROM in_all")).toLongLong();
    report(p.conn(), qPrintable(QStringLiteral("locate code in %1 rows (lower case)").arg(count)), located,
           "one indexed SELECT",
           QStringLiteral("found %1/%2; open before it %3 ms").arg(found).arg(keys.size()).arg(open, 0, 'f', 2));
    return 0;
}

int save()
{
    Program p;
    db::Connection& c = p.conn();
    c.connect();
    const int runs = envInt("STOREMAN_BENCH_RUNS", 3) + 2;
    const int articles = std::max(1, c.scalar(QStringLiteral("SELECT count(*) FROM wzdm")).toInt());
    // The articles of a document are spread over the catalog, as a firm's
    // are; the floor inserts the same ones, so both pay for the same index
    // pages.
    const auto lineArticle = [articles](int l) { return bench::articleCode(int((qint64(l) * 7919 + 13) % articles)); };
    // The document's lines as its window leaves them in its work table.
    QString work;
    if (!grobalsForm->tonewtable(QStringLiteral("in1"), work))
        throw db::Error(QStringLiteral("no work table"));
    {
        db::Transaction tx(c);
        for (int l = 0; l < 200; ++l)
            c.exec(QStringLiteral("INSERT INTO %1 (code, wz_code, wz_name, wz_num, wz_price, wz_money, tax_rate, "
                                  "tax_money, all_money, remark) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(work),
                   {QString(), lineArticle(l), QStringLiteral("螺丝"),
                    2.0, 10.5, 21.0, 0.0, 0.0, 21.0, QString()});
        tx.commit();
    }
    const QDate day = QDate::currentDate();
    if (!c.scalar(QStringLiteral("SELECT 1 FROM gfdm WHERE unitname=?"), {QStringLiteral("基准供应商")}).isValid())
        c.exec(QStringLiteral("INSERT INTO gfdm (code, unitname) VALUES (?, ?)"),
               {QStringLiteral("C00001"), QStringLiteral("基准供应商")});
    int n = 0;
    int failed = 0;
    // The window's save and its floor in turn, each on a number of its own.
    const bench::Paired saved = bench::paired(
        runs,
        [&] {
            // The stock-in window's own save: the checks, the header, the
            // lines and the stock in one save unit.
            documents::Document doc;
            doc.number =
                QStringLiteral("BENCH%1-%2").arg(QCoreApplication::applicationPid()).arg(++n, 4, 10, QLatin1Char('0'));
            doc.date = day;
            doc.inputDate = day;
            doc.operatorName = QStringLiteral("张三");
            doc.partnerName = QStringLiteral("基准供应商");
            doc.controls = {{QStringLiteral("department"), QStringLiteral("采购部")},
                            {QStringLiteral("name1"), QStringLiteral("张三")},
                            {QStringLiteral("store"), kStore}};
            doc.workTable = work;
            const documents::SaveResult r = documents::save(c, purchasing::inKind(), doc);
            if (!r.saved) {
                ++failed;
                std::fprintf(stderr, "%s\n", qPrintable(r.messages.join(QLatin1Char('|'))));
            }
        },
        [&] {
            // Floor: the same 200 rows inserted by one prepared statement in
            // one transaction.
            const QString code = QStringLiteral("RAW%1-%2").arg(QCoreApplication::applicationPid()).arg(++n);
            QSqlDatabase d = c.database();
            d.transaction();
            QSqlQuery q(d);
            q.prepare(QStringLiteral("INSERT INTO in_all (code, date1, wz_code, wz_num, wz_price, wz_money, store) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"));
            for (int l = 0; l < 200; ++l) {
                q.bindValue(0, code);
                q.bindValue(1, c.normalize(day));
                q.bindValue(2, lineArticle(l));
                q.bindValue(3, 2.0);
                q.bindValue(4, 10.5);
                q.bindValue(5, 21.0);
                q.bindValue(6, kStore);
                if (!q.exec())
                    ++failed;
            }
            d.commit();
        });
    report(c, "save: header + 200 lines + stock, one unit", saved, "raw 200-row insert, one transaction",
           failed ? QStringLiteral("%1 FAILED").arg(failed) : QStringLiteral("all saved"));
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString command = args.value(1);
    const int w = int(args.indexOf(QStringLiteral("--work")));
    const int h = int(args.indexOf(QStringLiteral("--host")));
    if (w < 0 || w + 1 >= args.size()) {
        std::fprintf(stderr, "usage: storeman_bench generate|login|open|locate|save --work DIR [--host HOST:PORT]\n");
        return 2;
    }
    pointAt(args[w + 1], h >= 0 ? args.value(h + 1) : QString());
    schema::installCatalogInitializer();
    // A message box would wait for a user: say it and go on.
    ui::setMessageHandler([](const ui::Message& m) {
        std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
        return true;
    });
    try {
        if (command == QLatin1String("generate"))
            return generate();
        if (command == QLatin1String("login"))
            return login();
        if (command == QLatin1String("open"))
            return openLast();
        if (command == QLatin1String("locate"))
            return locate();
        if (command == QLatin1String("save"))
            return save();
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(command), qPrintable(e.text()));
        return 1;
    }
    std::fprintf(stderr, "unknown command %s\n", qPrintable(command));
    return 2;
}
