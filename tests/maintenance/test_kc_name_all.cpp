// Stock verification: the running stock rebuilt from the stored lines of
// every kind, for the listed warehouses, in one save unit.
#include "support/fixture.h"

#include "maintenance/kc_name_all.h"
#include "maintenance/register.h"
#include "platform/os/csv.h"
#include "platform/os/files.h"
#include "platform/ui/datagrid.h"
#include "shell/openers.h"
#include "shell/session.h"
#include "shell/stockmoves.h"

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>

namespace {

using testing_support::CatalogTest;

// Fills the line tables of the stock kinds, has kc_name_all rebuilt from them and compares the
// outcome row by row. The rebuild is reached through the window's run button or by calling
// maintenance::rebuildRunningStock, and its balances are also held against
// stockmoves::movementSql, the aggregate behind the stock detail. Further tests export the rows
// shown and open the window by its rights key. Warehouses come from table ck and article names
// from wzdm, so a test fills these first when it needs them.
class StockCheck : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        maintenance::registerWindows();
        session::setOperatorName(session::kSuperUser);
    }
    void TearDown() override
    {
        session::setOperatorName(QString());
        CatalogTest::TearDown();
    }
    void line(const QString& table, const QString& article, double num, const QString& store,
              const QString& type1 = QString())
    {
        // Without a type the column is left out of the insert altogether, so this also serves line
        // tables that get no type1.
        if (type1.isEmpty())
            insert(table, {"code", "wz_code", "wz_num", "store"}, {"D", article, num, store});
        else
            insert(table, {"code", "wz_code", "wz_num", "store", "type1"}, {"D", article, num, store, type1});
    }
    void transfer(const QString& article, double num, const QString& from, const QString& to)
    {
        // A transfer line names two warehouses and no single store, hence its own helper.
        insert("chg_all", {"code", "wz_code", "wz_num", "out_store", "in_store"}, {"C", article, num, from, to});
    }
    // Every stock row as "code@store=num name/type/unit", in table order.
    QStringList stock()
    {
        QStringList rows;
        // Sorting by row id gives the order in which the rows were written, which some tests
        // compare as part of the result.
        conn().withRows(QStringLiteral("select code1, store, num, wz_name, wz_type, wz_unit from kc_name_all order by ") +
                            QLatin1String(db::kRowId),
                        {}, [&rows](QSqlQuery& q) {
                            while (q.next())
                                rows << QStringLiteral("%1@%2=%3 %4/%5/%6")
                                            .arg(q.value(0).toString(), q.value(1).toString(),
                                                 QString::number(q.value(2).toDouble()), q.value(3).toString(),
                                                 q.value(4).toString(), q.value(5).toString());
                        });
        return rows;
    }
    // Runs 运行 in a fresh window; the texts shown.
    QStringList run()
    {
        messages.clear();
        Tkc_name_allForm w;
        w.show();
        w.findBitBtn->click();
        // Read before the window closes. The caller gets the messages as the result and finds the
        // label text in status.
        status = w.tjLabel->text();
        w.close();
        return messages.texts();
    }
    QString status;
};

TEST_F(StockCheck, EveryKindCountsWithItsSignPerWarehouse)
{
    // 甲 is listed before 乙, and the rebuilt rows follow that order.
    for (const char* s : {"甲", "乙"})
        insert("ck", {"storename"}, {s});
    insert("wzdm", {"code", "name", "shape", "units"}, {"P1", "螺丝", "M6", "个"});
    insert("wzdm", {"code", "name", "shape", "units"}, {"P2", "螺母", "M8", "只"});
    // P1 in 甲: 100 in, then every other kind once.
    line("in_all", "P1", 100, "甲");
    line("toxf_all", "P1", 1, "甲");
    line("turn_all", "P1", 2, "甲");
    line("loan_all", "P1", 4, "甲", "借入");
    line("check_all", "P1", 8, "甲", "盘赢");
    line("show_all", "P1", 16, "甲", "零售");
    line("out_all", "P1", 0.5, "甲");
    line("bad_all", "P1", 0.25, "甲");
    line("togf_all", "P1", 3, "甲");
    line("loan_all", "P1", 5, "甲", "借出");
    // The type sets the sign in loan_all and check_all: 借入 and 盘赢 add, 借出 and 盘亏 take away.
    line("check_all", "P1", 6, "甲", "盘亏");
    // Kinds with another type count nowhere.
    line("loan_all", "P1", 1000, "甲", "其它");
    line("check_all", "P1", 1000, "甲", "其它");
    // One line feeds two balances: 7 less in 甲 and 7 more in 乙, where P1 has no other line.
    transfer("P1", 7, "甲", "乙");
    // P2: moved out and back in 乙 (balance 0), and an unknown article.
    line("in_all", "P2", 2, "乙");
    // A balance of 0 that comes from real movements still gets a row, P2@乙=0.
    line("show_all", "P2", 2, "乙", "销售");
    // P9 is not in wzdm; it is kept, with empty name, type and unit.
    line("in_all", "P9", 1, "乙");
    // Lines of a warehouse no longer listed, and kinds that count nowhere alone.
    line("in_all", "P1", 50, "丙");
    line("loan_all", "P2", 3, "甲", "其它");
    // A stale running stock: a deleted stock-in that left its stock behind.
    insert("kc_name_all", {"code1", "store", "num"}, {"P1", "甲", 999});
    // Neither an article nor a warehouse of the lists below: the row has to vanish, since the
    // rebuild replaces the table and does not merely correct it.
    insert("kc_name_all", {"code1", "store", "num"}, {"P3", "丙", 1});

    // A successful run reports through the label alone, so no message may appear.
    EXPECT_TRUE(run().isEmpty());
    EXPECT_EQ(status, QStringLiteral("统计完成"));
    // 100+1+2+4+8 - (16+0.5+0.25+3+5+6+7) = 115 - 37.75
    EXPECT_EQ(stock(), (QStringList{"P1@甲=77.25 螺丝/M6/个", "P1@乙=7 螺丝/M6/个", "P2@乙=0 螺母/M8/只",
                                    "P9@乙=1 //"}));
}

TEST_F(StockCheck, BalancesRoundToThreeDecimalsTiesToEven)
{
    // Listed twice (an older catalog): still one row per article.
    withoutKey("ck", "storename");
    insert("ck", {"storename"}, {"甲"});
    insert("ck", {"storename"}, {"甲"});
    // 0.0625, 0.1875 and -0.3125 are exact in binary, so they are true ties: 62.5 thousandths go
    // to 62, 187.5 to 188 and -312.5 to -312. 0.3 less 0.1 falls just short of 0.2 in floating
    // point and must be stored as 0.2. A negative balance such as -2 is kept.
    const struct {
        const char* article;
        double in;
        double out;
        double balance;
    } cases[] = {{"A", 0.0625, 0, 0.062}, {"B", 0.1875, 0, 0.188}, {"C", 0.3, 0.1, 0.2}, {"D", 1, 3, -2},
                 {"E", -0.3125, 0, -0.312}};
    for (const auto& c : cases) {
        line("in_all", c.article, c.in, "甲");
        if (c.out != 0)
            line("out_all", c.article, c.out, "甲");
    }
    EXPECT_EQ(maintenance::rebuildRunningStock(conn()), maintenance::Rebuild::Done);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.article);
        // Compared exactly and not within a tolerance, so a leftover such as 0.19999999999999998
        // would fail.
        EXPECT_EQ(conn().scalar("select num from kc_name_all where code1=?", {c.article}).toDouble(), c.balance);
    }
    // One row for each of the five articles; counting the doubled warehouse twice would give ten.
    EXPECT_EQ(conn().scalar("select count(*) from kc_name_all").toInt(), 5);
}

TEST_F(StockCheck, NothingChangesWhenStockIsCarriedOrTheRebuildFails)
{
    insert("ck", {"storename"}, {"甲"});
    line("in_all", "P1", 5, "甲");
    insert("kc_name_all", {"code1", "store", "num"}, {"P1", "甲", 1});
    insert("kc_name_all", {"code1", "store", "num"}, {"P7", "甲", 2});
    // A rebuild would turn P1 into 5 and drop P7, so finding these rows unchanged proves that
    // nothing was written.
    const QStringList before = stock();

    insert("kc_lastnum", {"code1", "num"}, {"P1", 1});
    // With a row in kc_lastnum the run leaves the stock alone and says nothing; that is not
    // treated as an error.
    EXPECT_TRUE(run().isEmpty());
    EXPECT_EQ(stock(), before);
    conn().exec("delete from kc_lastnum");

    // Lines that sum past the bound of stored numbers: the same.
    line("in_all", "P1", 6e14, "甲");
    // Either line is accepted by itself; their sum of 1.2e15 is what passes the bound.
    line("in_all", "P1", 6e14, "甲");
    EXPECT_EQ(run(), QStringList{"数据库出错，恢复原来数据库"});
    EXPECT_EQ(stock(), before);
    // Removes both large lines and leaves the 5, so the next failure can come from the missing
    // table alone.
    conn().exec("delete from in_all where wz_num=?", {6e14});

    // A line table gone: the old stock stays whole.
    conn().exec("drop table check_all");
    // The table was dropped behind the connection's back, so what it remembers of the columns has
    // to go too.
    conn().forgetColumns();
    EXPECT_EQ(run(), QStringList{"数据库出错，恢复原来数据库"});
    EXPECT_EQ(stock(), before);
}

TEST_F(StockCheck, WithoutWarehousesTheStockIsEmpty)
{
    line("in_all", "P1", 5, "甲");
    insert("kc_name_all", {"code1", "store", "num"}, {"P1", "甲", 5});
    EXPECT_EQ(maintenance::rebuildRunningStock(conn()), maintenance::Rebuild::Done);
    // With no warehouse listed no pair qualifies: the line in 甲 counts nowhere and the old row is
    // removed, while the rebuild still reports Done.
    EXPECT_TRUE(stock().isEmpty());
}

TEST_F(StockCheck, OneWarehouseOfTheAggregateIsWhatTheReportSums)
{
    // The aggregate alone, as the stock detail reads it: NULL where no line
    // of a kind fed the pair.
    line("in_all", "P1", 5, "甲");
    line("loan_all", "P1", 2, "甲", "借出");
    transfer("P1", 1, "甲", "乙");
    // The statement comes as SQL text with the values to bind to it; both have to be passed on
    // together.
    const stockmoves::Statement s = stockmoves::movementSql();
    QStringList rows;
    conn().withRows("select code1, store, in1, loan_out, chg_in, chg_out, show, " + stockmoves::balanceSql() +
                        " from (" + s.sql + ") m order by store",
                    s.values, [&rows](QSqlQuery& q) {
                        while (q.next()) {
                            QStringList r;
                            // Seven named columns and the balance as the eighth; changing the
                            // select list means changing this count.
                            for (int i = 0; i < 8; ++i)
                                r << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
                            rows << r.join(',');
                        }
                    });
    EXPECT_EQ(rows.size(), 2);
    // 5 in, 2 lent out and 1 transferred away leave 2. The balance takes the NULL of chg_in and
    // show as 0, or it would be NULL itself.
    EXPECT_TRUE(rows.contains("P1,甲,5,2,null,1,null,2")) << rows.join(" ").toStdString();
    // The receiving side of the transfer: 乙 has no line of its own and gets its row, with balance
    // 1, from that line alone.
    EXPECT_TRUE(rows.contains("P1,乙,null,null,1,null,null,1")) << rows.join(" ").toStdString();
}

TEST_F(StockCheck, RowsGoByWarehouseThenMasterOrderAndAgreeWithTheReportsAggregate)
{
    // Warehouses and master rows listed out of code order (a warehouse twice,
    // as an older catalog may), codes typed in another case on the lines,
    // Chinese codes, articles the master lacks.
    withoutKey("ck", "storename");
    for (const char* s : {"乙", "甲", "乙"})
        insert("ck", {"storename"}, {s});
    for (const char* code : {"Z9", "螺丝1", "P1", "a1"})
        insert("wzdm", {"code", "name"}, {code, QStringLiteral("名") + code});
    // An empty type1 means that the line is written without one.
    const struct {
        const char* table;
        const char* article;
        double num;
        const char* store;
        const char* type1;
    } lines[] = {
        {"in_all", "p1", 3, "甲", ""},       {"out_all", "p1", 1, "甲", ""},      {"in_all", "P1", 2, "乙", ""},
        {"show_all", "z9", 0.5, "乙", "销售"}, {"in_all", "螺丝1", 4, "甲", ""},   {"loan_all", "螺丝1", 1, "甲", "借出"},
        {"in_all", "c1", 1, "甲", ""},       {"in_all", "A3", 2, "甲", ""},       {"toxf_all", "b2", 3, "甲", ""},
        {"check_all", "A1", 5, "乙", "盘赢"}, {"bad_all", "A1", 1, "乙", ""},      {"in_all", "Z9", 1, "丙", ""},
    };
    for (const auto& l : lines)
        line(l.table, l.article, l.num, l.store, QString::fromUtf8(l.type1));
    transfer("螺丝1", 1.5, "甲", "乙");
    EXPECT_EQ(maintenance::rebuildRunningStock(conn()), maintenance::Rebuild::Done);
    // 乙 comes first, as listed, and its repetition adds nothing. Within a warehouse the master's
    // order holds, then the articles it lacks follow as A3, b2, c1, without regard to case. Codes
    // match across case, so A1 gets the name of a1, but the row keeps the spelling of the line.
    // For 螺丝1 in 甲, 4 in less 1 lent and 1.5 transferred gives 1.5. Z9 in 丙 is absent, as 丙 is not
    // listed.
    EXPECT_EQ(stock(), (QStringList{"z9@乙=-0.5 名Z9//", "螺丝1@乙=1.5 名螺丝1//", "P1@乙=2 名P1//", "A1@乙=4 名a1//",
                                    "螺丝1@甲=1.5 名螺丝1//", "p1@甲=2 名P1//", "A3@甲=2 //", "b2@甲=3 //",
                                    "c1@甲=1 //"}));

    // Each row's balance is the one the stock detail computes for its pair.
    const stockmoves::Statement s = stockmoves::movementSql();
    QStringList report;
    // The join drops pairs of warehouses that are not listed, such as Z9 in 丙, and sorting by the
    // row id of the stock table puts both lists in the same order.
    conn().withRows("select m.code1, m.store, " + stockmoves::balanceSql(QStringLiteral("m")) + " from (" + s.sql +
                        ") m join kc_name_all k on k.code1 = m.code1 and k.store = m.store order by k." +
                        QLatin1String(db::kRowId),
                    s.values, [&report](QSqlQuery& q) {
                        while (q.next())
                            report << QStringLiteral("%1@%2=%3").arg(q.value(0).toString().toUpper(),
                                                                     q.value(1).toString(),
                                                                     QString::number(q.value(2).toDouble()));
                    });
    QStringList rebuilt;
    // Cuts each row at the blank to lose the name part and raises the article alone: "z9@乙=-0.5
    // 名Z9//" becomes "Z9@乙=-0.5".
    for (const QString& row : stock())
        rebuilt << row.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('@'), 0, 0).toUpper() + QLatin1Char('@') +
                       row.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('@'), 1);
    EXPECT_EQ(report, rebuilt);
}

TEST_F(StockCheck, ExportWritesTheShownRows)
{
    const QString file = path("库存.csv");
    // Nothing to export: no file dialog, no file.
    modals.then<Tkc_name_allForm>([](Tkc_name_allForm& w) { w.out_dateBitBtn->click(); });
    EXPECT_TRUE(openers::open("kc_name_all"));
    // The form is the one window opened, so the export stopped before asking for a file name.
    EXPECT_EQ(modals.opened(), QStringList{"Tkc_name_allForm"});

    insert("kc_name_all", {"code1", "wz_name", "wz_type", "wz_unit", "num", "store"}, {"P1", "螺丝", "M6", "个", 2.5, "甲"});
    // A row without name, type and unit, to see that empty values keep their places between the
    // commas.
    insert("kc_name_all", {"code1", "num", "store"}, {"P2", 3, "甲"});
    modals.then<Tkc_name_allForm>([](Tkc_name_allForm& w) {
        EXPECT_EQ(w.DBGrid1->model()->rowCount(), 2) << "the stored rows show before any run";
        w.out_dateBitBtn->click();
    });
    // Queued second because the file dialog appears while the form's handler is still in its
    // click. Both handlers have to wait before open() is called.
    modals.then<QFileDialog>([&](QFileDialog& d) {
        d.selectFile(file);
        // accept() is protected in QFileDialog but public in QDialog; called through the base it
        // still runs the file dialog's own version.
        static_cast<QDialog&>(d).accept();
    });
    openers::open("kc_name_all");
    // The titles come first, then the rows with the quantity last, although the table stores it
    // under another order of columns. The warehouse is not exported.
    EXPECT_EQ(os::readLines(file),
              (QStringList{"商品代码,商品名称,商品规格,计量单位,库存量", "P1,螺丝,M6,个,2.5", "P2,,,,3"}));
}

// A name, model (规格) or unit holding a comma, a double quote, a line
// break or a character GBK lacks stays one value under its title.
TEST_F(StockCheck, ExportKeepsEachValueUnderItsTitle)
{
    const QStringList awkward{"甲,乙", "说\"明\"", "上\r\n下", "한😀"};
    // The same awkward text goes into all three text columns, so a value that spills over would
    // shift the ones after it.
    for (int i = 0; i < awkward.size(); ++i)
        insert("kc_name_all", {"code1", "wz_name", "wz_type", "wz_unit", "num", "store"},
               {QStringLiteral("P%1").arg(i), awkward[i], awkward[i], awkward[i], i, "甲"});
    Tkc_name_allForm w;
    const QString file = path("库存.csv");
    // Writes straight to the given path, which leaves the file dialog out of this test.
    ASSERT_TRUE(w.exportTo(file));
    const QStringList records = os::readCsv(file);
    // One title record and four rows. The value with a line break must not split its record, so
    // the file is read by records and not by lines.
    ASSERT_EQ(records.size(), 5);
    for (int i = 0; i < awkward.size(); ++i) {
        QStringList values;
        // i + 1 steps over the title record.
        for (const os::CsvValue& v : os::csvValues(records[i + 1]))
            values << v.text;
        EXPECT_EQ(values, (QStringList{QStringLiteral("P%1").arg(i), awkward[i], awkward[i], awkward[i],
                                       QString::number(i)}));
    }
}

TEST_F(StockCheck, OpensUnderItsRightsKey)
{
    session::setOperatorName("张三");
    EXPECT_FALSE(openers::open("kc_name_all"));
    EXPECT_EQ(messages.texts(), QStringList{"对不起,你无权使用"});
    // The row has a name but no code, which is enough: the right is looked up by the operator's
    // name, the window's key and 录入.
    insert("empowers", {"name", "menu2", "empowers"}, {"张三", "kc_name_all", "录入"});
    EXPECT_TRUE(openers::open("kc_name_all"));
}

}  // namespace
