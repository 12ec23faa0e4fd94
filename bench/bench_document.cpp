// A stock-in document of many lines through its window: 导入数据 of its
// exchange file, 存盘, 查找单号 (the window shown whole), the A4 print
// preview and 删除本单, at 500 and at 5,000 lines so that the growth shows.
// Each step stands beside its floor, measured in the same run, the two run
// in turn: the cheapest statements written here by hand that leave the same
// rows, and for the preview the same rows read and the same number of
// pages drawn by a bare painter. Beside each figure: the statements the
// window sent, per line.
//
//   bench_document [--host HOST:PORT] [--work DIR]
//
// Sizes: STOREMAN_BENCH_DOCUMENT_LINES (500,5000); STOREMAN_BENCH_RUNS pairs
// (3). Exits 1 when a step leaves other rows than its floor.
#include "benchutil.h"

#include "documents/documentform.h"
#include "documents/pickers.h"
#include "purchasing/in.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/statements.h"
#include "platform/os/csv.h"
#include "platform/os/files.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "schema/catalog.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/session.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <vector>

namespace {

using bench::envInt;

// The one warehouse fillMasters creates. The window's header and the floor's inserts both name it,
// so both sides move stock in the same place.
const QString kStore = QStringLiteral("一号仓");
// The floor's own work table. open() creates it and close() drops it; between the two it carries
// the lines from one floor step to the next.
const QString kFloor = QStringLiteral("#T990003");

// Seven digits padded with zeros: 7 gives B0000007. Masters and exchange file both build their
// codes here, so every line of the file finds its article.
QString article(int i) { return QStringLiteral("B%1").arg(i, 7, 10, QLatin1Char('0')); }

// The catalog's masters: the articles the file names, one supplier,
// department, employee and warehouse.
void fillMasters(db::Connection& c, int articles)
{
    db::Transaction tx(c);
    bench::BulkInsert a(c, QStringLiteral("wzdm"),
                        {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("shape"), QStringLiteral("units"),
                         QStringLiteral("ck_inprice"), QStringLiteral("rate_in")});
    for (int i = 0; i < articles; ++i)
        a.add({article(i), QStringLiteral("螺丝%1").arg(i), QStringLiteral("M6"), QStringLiteral("个"), 1.25, 13.0});
    // Flushed before the commit, so that rows still gathered by add belong to this transaction.
    a.flush();
    c.exec(QStringLiteral("insert into gfdm(code, unitname) values(?, ?)"), {QStringLiteral("G01"), QStringLiteral("华达公司")});
    c.exec(QStringLiteral("insert into department(department, short) values(?, ?)"),
           {QStringLiteral("采购部"), QStringLiteral("cg")});
    c.exec(QStringLiteral("insert into ck(storename) values(?)"), {kStore});
    c.exec(QStringLiteral("insert into name(name, department) values(?, ?)"), {QStringLiteral("李四"), QStringLiteral("采购部")});
    tx.commit();
}

// The exchange file of a document of n lines, as 导出数据 writes it.
QString writeFile(const QString& dir, int n)
{
    // The heading fixes the field order that floorRun reads by position: price is field 4 and
    // quantity field 5, not the other way round.
    QStringList out{QStringLiteral("商品代码,商品名称,商品规格,计量单位,单价,数量,金额,税率(％),税额,小计,备注")};
    for (int i = 0; i < n; ++i) {
        const double num = 1 + i % 7;
        const double price = 2.5 + (i % 13) * 0.25;
        const double money = num * price;
        // The marker %2 stands twice, and one arg(i) fills both the name and the remark. No field
        // holds a comma, which lets floorRun split the lines plainly.
        out << QStringLiteral("%1,螺丝%2,M6,个,%3,%4,%5,13,%6,%7,第%2行")
                   .arg(article(i))
                   .arg(i)
                   .arg(price)
                   .arg(num)
                   .arg(money)
                   .arg(money * 0.13)
                   .arg(money * 1.13);
    }
    const QString path = QDir(dir).filePath(QStringLiteral("lines%1.csv").arg(n));
    os::writeLines(path, out);
    return path;
}

struct Step {
    const char* name;
    const char* floorName;
    std::vector<double> window, floor, ratio;
    qint64 statements = 0;
    QString differ;
};

double median(std::vector<double> v) { return bench::median(std::move(v)); }

// Runs the steps through the window and by hand on one connection. Call open() first, then
// windowRun and floorRun in either order, and close() last. Both push their times in the same step
// order, because main pairs them by index. Each run deletes the document it made, so the next one
// starts from the same documents and stock.
class Bench {
public:
    // The page count belongs to main: its modal handler writes it while the preview is up, and
    // windowRun reads it through this pointer.
    Bench(db::Connection& c, int n, const QString& file, const int* pages) : c_(c), n_(n), file_(file), pages_(pages) {}

    // One run of every step of the window, each timed.
    void windowRun(int run, std::vector<double>& ms, std::vector<qint64>& statements)
    {
        TinForm& w = *w_;
        // The run's own number: "cg-", six digits of today's date, then 0001 for run 0. The checks
        // below look the document up by it.
        const QString number = QStringLiteral("cg-%1%2").arg(QDate::currentDate().toString(QStringLiteral("yyMMdd"))).arg(run + 1, 4, 10, QLatin1Char('0'));
        w.appendBitBtn->click();
        fillHeader();
        // Set after the header is filled, so that the document carries this number whatever
        // filling the header put in the edit.
        w.CodeEdit->setText(number);
        // The counter is read just outside the timed call. The checks between the steps therefore
        // add neither time nor statements to a figure.
        const auto timedStep = [&](const std::function<void()>& f) {
            const qint64 before = db::statementsRun();
            ms.push_back(bench::timed(f));
            statements.push_back(db::statementsRun() - before);
        };
        // The file dialog this opens is answered by main's modal handler with the file written for
        // this size.
        timedStep([&] { w.in_dataBitBtnClick(); });
        check(lineCount(w.workTable()) == n_, "the import took another number of lines");
        timedStep([&] { w.okBitBtnClick(); });
        check(c_.scalar(QStringLiteral("select count(*) from in_all where code=?"), {number}).toInt() == n_,
              "the save stored another number of lines");
        // Entered again, so that the find asks for this document whatever the save left in the
        // edit.
        w.CodeEdit->setText(number);
        timedStep([&] { w.findBitBtnClick(); });
        check(lineCount(w.workTable()) == n_, "查找单号 showed another number of lines");
        timedStep([&] { w.print(w.kind().prints.first()); });
        check(*pages_ > 0, "the preview showed no page");
        timedStep([&] { w.deleteBitBtn1Click(); });
        check(c_.scalar(QStringLiteral("select count(*) from in_all where code=?"), {number}).toInt() == 0,
              "删除本单 left lines");
    }

    // The same steps by hand: the fewest statements leaving the same rows.
    void floorRun(int run, std::vector<double>& ms)
    {
        // A prefix the window's numbers never have, so the two sides' documents can't mix in
        // in_all or in_name, whichever runs first.
        const QString number = QStringLiteral("RAW%1").arg(run + 1, 4, 10, QLatin1Char('0'));
        // The document number followed by the file's eleven fields in their order; the values
        // added below must keep to it.
        const QString columns = QStringLiteral("code,wz_code,wz_name,wz_type,wz_unit,wz_price,wz_num,wz_money,tax_rate,tax_money,all_money,remark");
        // 导入数据: the file read, its rows inserted in one transaction.
        ms.push_back(bench::timed([&] {
            c_.exec(QStringLiteral("delete from %1").arg(kFloor));
            const QStringList text = os::readCsv(file_);
            db::Transaction tx(c_);
            bench::BulkInsert rows(c_, kFloor, columns.split(QLatin1Char(',')));
            for (int i = 1; i < text.size(); ++i) {
                const QStringList f = text[i].split(QLatin1Char(','));
                rows.add({number, f[0], f[1], f[2], f[3], f[4].toDouble(), f[5].toDouble(), f[6].toDouble(),
                          f[7].toDouble(), f[8].toDouble(), f[9].toDouble(), f[10]});
            }
            rows.flush();
            tx.commit();
        }));
        // 存盘: the header, the lines by one insert, the stock by one.
        ms.push_back(bench::timed([&] {
            db::Transaction tx(c_);
            c_.exec(QStringLiteral("insert into in_name(code,date1,input_date,name1,store,gfdm,department,all_money) "
                                   "values(?,?,?,?,?,?,?,?)"),
                    {number, QDate::currentDate(), QDate::currentDate(), QStringLiteral("李四"), kStore,
                     QStringLiteral("G01"), QStringLiteral("采购部"), 0.0});
            // The document number comes from the work table's own rows; the two bound values are
            // the date and the warehouse. Name, type and unit aren't stored with the line, so the
            // find below fetches them from wzdm.
            c_.exec(QStringLiteral("insert into in_all(code,date1,wz_code,wz_num,wz_price,tax_rate,remark,store,wz_money,"
                                   "tax_money,all_money) select code,?,wz_code,wz_num,wz_price,tax_rate,remark,?,wz_money,"
                                   "tax_money,all_money from %1")
                        .arg(kFloor),
                    {QDate::currentDate(), kStore});
            // The work table holds this document alone, so the condition lets every row through
            // and needs no value.
            stock(kFloor, QStringLiteral(" where 1=1"), 1.0, {});
            tx.commit();
        }));
        // 查找单号: the lines with their master names copied by one insert,
        // the header row and the grid's first page read.
        ms.push_back(bench::timed([&] {
            c_.exec(QStringLiteral("delete from %1").arg(kFloor));
            // The left join keeps a line even if its article has no master row. The rows left here
            // are also what drawPages reads in the next step.
            c_.exec(QStringLiteral("insert into %1(%2) select l.code,l.wz_code,w.name,w.shape,w.units,l.wz_price,"
                                   "l.wz_num,l.wz_money,l.tax_rate,l.tax_money,l.all_money,l.remark from in_all l "
                                   "left join wzdm w on w.code=l.wz_code where l.code=? order by l._rid")
                        .arg(kFloor, columns),
                    {number});
            bench::rawRun(c_.database(), QStringLiteral("select * from in_name where code=?"), {number});
            // The empty loop still fetches each row, so the reading is paid for as well as the
            // query.
            c_.withRows(QStringLiteral("select * from %1 order by _rid limit 50").arg(kFloor), {}, [](QSqlQuery& q) {
                while (q.next()) {
                }
            });
        }));
        // The preview: every line read, the same pages drawn.
        ms.push_back(bench::timed([&] { drawPages(); }));
        // 删除本单: the stock back, the lines and the header gone.
        ms.push_back(bench::timed([&] {
            db::Transaction tx(c_);
            // Must come before the deletes: it sums the lines still in in_all. Save added 2 for a
            // line of 2, and the sign of -1 takes the same 2 off again.
            stock(QStringLiteral("in_all"), QStringLiteral(" where code=?"), -1.0, {number});
            c_.exec(QStringLiteral("delete from in_all where code=?"), {number});
            c_.exec(QStringLiteral("delete from in_name where code=?"), {number});
            tx.commit();
        }));
    }

    void open()
    {
        c_.dialect().createWorkTable(c_, kFloor, QStringLiteral("in1"));
        w_ = std::make_unique<TinForm>();
        inForm = w_.get();
        w_->show();
    }

    void fillHeader()
    {
        // These names match the rows of fillMasters and the values floorRun inserts. The supplier
        // comes from the picker main installs, which answers G01 without a window.
        w_->departmentBox->setText(QStringLiteral("采购部"));
        w_->departmentBoxChange();
        w_->name1Box->setText(QStringLiteral("李四"));
        w_->storeBox->setText(kStore);
        w_->selegfdmBitBtn->click();
    }

    void close()
    {
        // The window goes while the data module and its connection still exist; main clears those
        // afterwards.
        w_.reset();
        inForm = nullptr;
        c_.exec(QStringLiteral("drop table %1").arg(kFloor));
    }

    QString problems() const { return problems_; }

private:
    // The stock of the lines' articles moved by one insert-or-add.
    void stock(const QString& lines, const QString& where, double sign, const QVariantList& values)
    {
        // Grouping gives one row per article, which the upsert needs: PostgreSQL refuses to update
        // the same row twice in one statement. An article without stock gets a new row, others
        // have the sum added. The values bind in text order: warehouse, sign, then those of the
        // where clause.
        c_.exec(QStringLiteral("insert into kc_name_all(code1,store,num) select wz_code,?,sum(?*wz_num) from %1%2 "
                               "group by wz_code on conflict (%3) do update set num=kc_name_all.num+excluded.num")
                    .arg(lines, where, c_.dialect().textKeySql({QStringLiteral("code1"), QStringLiteral("store")})),
                QVariantList{kStore, sign} + values);
    }

    int lineCount(const QString& table)
    {
        // Rows with a null or empty article code don't count as lines.
        return c_.scalar(QStringLiteral("select count(*) from %1 where coalesce(wz_code,'')<>''").arg(table)).toInt();
    }
    void check(bool ok, const char* what)
    {
        // Each message is kept once however many runs repeat it. A failed check doesn't stop the
        // run; main prints the text and sets the exit status.
        if (!ok && !problems_.contains(QLatin1String(what)))
            problems_ += QStringLiteral("  ") + QString::fromUtf8(what);
    }
    void drawPages()
    {
        // The floor's rows: every line of the work table, read once.
        QStringList texts;
        // Eight texts per line, laid end to end, so column i of row r is texts[r * 8 + i].
        c_.withRows(QStringLiteral("select wz_code,wz_name,wz_type,wz_unit,wz_num,wz_price,tax_rate,all_money from %1 "
                                   "order by _rid")
                        .arg(kFloor),
                    {}, [&](QSqlQuery& q) {
                        while (q.next())
                            for (int i = 0; i < 8; ++i)
                                texts << q.value(i).toString();
                    });
        const int perPage = std::max(1, floorPerPage_);
        const int rows = int(texts.size() / 8);
        // Rounded up, and at least one page: 500 rows at 40 a page give (500 + 39) / 40 = 13.
        const int pages = std::max(1, (rows + perPage - 1) / perPage);
        QFont font(QStringLiteral("Noto Sans CJK SC"), 9);
        for (int p = 0; p < pages; ++p) {
            // A fresh picture per page. The painter is declared after it and so ends before the
            // picture goes.
            QPicture picture;
            QPainter painter(&picture);
            painter.setFont(font);
            for (int r = p * perPage; r < std::min(rows, (p + 1) * perPage); ++r)
                for (int i = 0; i < 8; ++i)
                    painter.drawText(QRectF(i * 90, (r - p * perPage) * 20, 88, 18), texts[r * 8 + i]);
        }
    }

public:
    // Rows per page for drawPages. main sets it before each floorRun from the pages the window's
    // preview showed.
    int floorPerPage_ = 40;

private:
    db::Connection& c_;
    int n_;
    QString file_;
    std::unique_ptr<TinForm> w_;
    const int* pages_;
    QString problems_;
};

}  // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString host = bench::option(argc, argv, "--host");
    QString dir = bench::option(argc, argv, "--work");
    QTemporaryDir temporary;
    if (dir.isEmpty())
        dir = temporary.path();
    bench::useWorkFolder(dir, host);
    schema::installCatalogInitializer();
    // Answers every message at once, since nobody is there to press a button.
    ui::setMessageHandler([](const ui::Message&) { return true; });
    session::setOperatorName(session::kSuperUser);

    QStringList sizes = qEnvironmentVariable("STOREMAN_BENCH_DOCUMENT_LINES", "500,5000").split(QLatin1Char(','));
    const int runs = envInt("STOREMAN_BENCH_RUNS", 3);
    int status = 0;
    for (const QString& size : sizes) {
        // Text that is no number becomes 0 and is skipped: "500,x" measures 500 alone.
        const int n = size.trimmed().toInt();
        if (n <= 0)
            continue;
        TgrobalsForm helpers;
        grobalsForm = &helpers;
        Tdm1 data;
        dm1 = &data;
        db::Connection& c = *data.ADOConnection1;
        const QString catalog = QStringLiteral("vexra_document");
        const bool server = !host.isEmpty();
        bench::openCatalog(c, server, catalog);
        // As many articles as lines, so each line of the document has an article of its own.
        fillMasters(c, n);
        documents::setSupplierPicker([] { return QStringLiteral("G01"); });
        const QString file = writeFile(dir, n);
        int pages = 0;
        Bench b(c, n, file, &pages);
        // Stands in for the user at every modal dialog. It captures file and pages by reference,
        // so it is taken out again before they go out of scope.
        ui::setModalHandler([&](QDialog& d) {
            if (auto* f = qobject_cast<QFileDialog*>(&d)) {
                f->selectFile(file);
                return int(QDialog::Accepted);
            }
            if (qobject_cast<QPrintPreviewDialog*>(&d)) {
                // Shown and given its events first, so that the preview can lay out its pages
                // before they are counted. Rejecting it afterwards prints nothing.
                d.show();
                QCoreApplication::processEvents();
                pages = 0;
                if (auto* p = d.findChild<QPrintPreviewWidget*>())
                    pages = p->pageCount();
                d.hide();
                return int(QDialog::Rejected);
            }
            return int(QDialog::Rejected);
        });
        b.open();
        // Both lists follow the order in which windowRun and floorRun push their times; a step
        // added there needs its place here too.
        static const char* names[] = {"import (导入数据)", "save (存盘)", "find (查找单号)", "print preview", "delete (删除本单)"};
        static const char* floors[] = {"file read + bulk insert", "header + insert-select + stock",
                                       "insert-select joined + header", "rows read + pages drawn",
                                       "stock back + two deletes"};
        std::vector<std::vector<double>> w(5), f(5), r(5);
        std::vector<qint64> statements(5, 0);
        for (int i = 0; i < runs; ++i) {
            std::vector<double> wm, fm;
            std::vector<qint64> st;
            const auto windowSide = [&] { b.windowRun(i, wm, st); };
            const auto floorSide = [&] {
                // Turns the window's page count into rows per page: 500 lines on 14 pages give 36,
                // and drawPages then makes 14 pages again. Run 0 starts with the window, so the
                // count is known before the first floor run.
                b.floorPerPage_ = pages > 0 ? std::max(1, (n + pages - 1) / pages) : 40;
                b.floorRun(i, fm);
            };
            // The side that goes first alternates, so that warm caches or a drifting machine don't
            // favour one of them throughout.
            if (i % 2 == 0) {
                windowSide();
                floorSide();
            } else {
                floorSide();
                windowSide();
            }
            for (int s = 0; s < 5; ++s) {
                w[s].push_back(wm[s]);
                f[s].push_back(fm[s]);
                // The ratio is taken within each pair and its median printed, which need not equal
                // the ratio of the two medians.
                r[s].push_back(fm[s] > 0 ? wm[s] / fm[s] : 0);
                // Overwritten each time: the printed count is that of the last run, not a median.
                statements[s] = st[s];
            }
        }
        const QString words = n == 500 ? QStringLiteral("500-line") : n == 5000 ? QStringLiteral("5,000-line")
                                                                               : QStringLiteral("%1-line").arg(n);
        for (int s = 0; s < 5; ++s) {
            std::printf("%-10s %-10s %-18s %9.1f ms | floor %-30s %8.1f ms | x%.2f (median of %d paired ratios) | "
                        "%lld statements, %.3f per line\n",
                        server ? "PostgreSQL" : "SQLite", qPrintable(words), names[s], median(w[s]), floors[s],
                        median(f[s]), median(r[s]), runs, statements[s], double(statements[s]) / n);
        }
        if (!b.problems().isEmpty()) {
            std::printf("%-10s %-10s ROWS DIFFER:%s\n", server ? "PostgreSQL" : "SQLite", qPrintable(words),
                        qPrintable(b.problems()));
            // The remaining sizes are still measured; only the exit status remembers the
            // difference.
            status = 1;
        }
        std::fflush(stdout);
        // The window and its table go first, then the handlers, then the catalog they worked on.
        // The global pointers are cleared before the objects behind them end with this pass of the
        // loop.
        b.close();
        ui::setModalHandler({});
        documents::setSupplierPicker({});
        bench::closeCatalog(c, server, catalog);
        dm1 = nullptr;
        grobalsForm = nullptr;
    }
    return status;
}
