// The helper library's running stock, article fill and prices, printing
// helpers, clearing, base-data check, dates and working-folder files.
#include "platform/db/dialect.h"
#include "platform/os/files.h"
#include "platform/report/report.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/session.h"
#include "support/fixture.h"

#include <QComboBox>
#include <QFile>
#include <functional>
#include <memory>
#include <QDir>
#include <QTime>

using testing_support::CatalogTest;

namespace {

// Shared ground for the fixtures below: the tests drive the one global form through g() and then
// check the outcome by reading the catalog directly over conn(), so an expectation does not rest
// on the code under test reporting its own result.
class Helpers : public CatalogTest {
protected:
    TgrobalsForm& g() { return *grobalsForm; }

    void article(const QString& code, const QString& name, const QString& shape, const QString& units)
    {
        insert("wzdm", {"code", "name", "shape", "units"}, {code, name, shape, units});
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) { return conn().scalar(sql, values); }
    // The table name is spliced into the statement because a placeholder can stand for a value but
    // not for a table.
    int count(const QString& table) { return value(QString("select count(*) from %1").arg(table)).toInt(); }
    // Collects the first field of each row as text, in the order the statement returns them. The
    // calls in this file pass no "order by", so a list expected from it follows the order the rows
    // come back in.
    QStringList column(const QString& sql, const QVariantList& values = {})
    {
        db::Query q(sql, values, &conn());
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.field(0).asString();
        return out;
    }
};

// ---- running stock ----

class RunningStock : public Helpers {
protected:
    // Only A1 and B2 are in the article master; the tests use ZZ as a code it lacks. The query is
    // built after the base set-up because it takes the connection, and q merely borrows it from
    // query_, which owns it.
    void SetUp() override
    {
        Helpers::SetUp();
        article("A1", "螺丝", "M6", "个");
        article("B2", "螺母", "M8", "只");
        query_ = std::make_unique<db::Query>(&conn());
        q = query_.get();
    }
    // A null QVariant converts to 0, so a result of 0 does not show whether the row holds 0 or
    // NULL. Where the existence of the row matters, rows() has to be asked as well.
    double stock(const QString& code, const QString& store)
    {
        return value("select num from kc_name_all where code1=? and store=?", {code, store}).toDouble();
    }
    int rows(const QString& code, const QString& store)
    {
        return value("select count(*) from kc_name_all where code1=? and store=?", {code, store}).toInt();
    }
    // Without a type the column type1 is not named in the insert at all, so the same helper serves
    // the stock-in lines, which are written without one, and the sales lines, which are picked by
    // it.
    void line(const QString& table, const QString& code, const QString& article, double num,
              const QString& type = QString())
    {
        if (type.isEmpty())
            insert(table, {"code", "wz_code", "wz_num"}, {code, article, num});
        else
            insert(table, {"code", "wz_code", "wz_num", "type1"}, {code, article, num, type});
    }
    db::Query* q = nullptr;

private:
    std::unique_ptr<db::Query> query_;
};

TEST_F(RunningStock, DocumentsMoveTheStockOfTheirWarehouse)
{
    line("in_all", "D1", "A1", 10);
    ASSERT_TRUE(g().cacu_kc_name_all1(q, "in_all", "D1", "一仓", +1));
    // The helper query comes back closed, so the next call can use it again at once.
    EXPECT_FALSE(q->active());
    EXPECT_EQ(stock("A1", "一仓"), 10);
    // A new row is named after the article.
    EXPECT_EQ(column("select wz_name from kc_name_all"), QStringList{"螺丝"});
    EXPECT_EQ(column("select wz_type from kc_name_all"), QStringList{"M6"});
    EXPECT_EQ(column("select wz_unit from kc_name_all"), QStringList{"个"});

    // A sale by its line type: other types of the same number stay put.
    line("show_all", "S1", "A1", 3, "销售");
    line("show_all", "S1", "A1", 100, "零售");
    // Only the line of 3 counts: 10 - 3 = 7. Had the 100 of the other type been taken too, the row
    // would stand at -93.
    ASSERT_TRUE(g().cacu_kc_name_all2(q, "show_all", "S1", "一仓", -1, "销售"));
    EXPECT_EQ(stock("A1", "一仓"), 7);

    // Another warehouse gets its own row.
    line("in_all", "D2", "A1", 5);
    ASSERT_TRUE(g().cacu_kc_name_all1(q, "in_all", "D2", "二仓", +1));
    EXPECT_EQ(stock("A1", "二仓"), 5);
    EXPECT_EQ(stock("A1", "一仓"), 7);

    // Reversing the stock-in takes its quantity out again; the row stays.
    ASSERT_TRUE(g().cacu_kc_name_all1(q, "in_all", "D2", "二仓", -1));
    EXPECT_EQ(stock("A1", "二仓"), 0);
    // The quantity of 0 above would also be read if the row had been deleted, so the row itself is
    // counted.
    EXPECT_EQ(rows("A1", "二仓"), 1);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// A warehouse and an article of very long names (past what one index entry
// of the server holds): documents move their stock, one row per pair,
// whatever the case of a letter in either name.
TEST_F(RunningStock, LongWarehouseAndArticleNamesMoveTheirStock)
{
    // The steps 37 and 53 share no factor with 20000 and 10000, so no character repeats within the
    // 1200 of either name, and both ranges stay inside the CJK block. The names are therefore long
    // without being a repeated pattern.
    QString store, code;
    for (int i = 0; i < 1200; ++i) {
        store += QChar(0x4E00 + (i * 37) % 20000);
        code += QChar(0x5E00 + (i * 53) % 10000);
    }
    // The letter is the full-width m, put at the very end. The two spellings agree in the first
    // 1200 characters and differ only in the case of the last one.
    article(code + "ｍ", "长名", "M6", "个");
    line("in_all", "D1", code + "ｍ", 10);
    ASSERT_TRUE(g().cacu_kc_name_all1(q, "in_all", "D1", store + "ｍ", +1));
    line("in_all", "D2", code + "Ｍ", 5);
    ASSERT_TRUE(g().cacu_kc_name_all1(q, "in_all", "D2", store + "Ｍ", +1));
    ASSERT_TRUE(g().inserttokc_name_all(code + "ｍ", store + "ｍ", 1));
    EXPECT_EQ(count("kc_name_all"), 1);
    // The three moves meet in one row: 10 + 5 + 1 = 16. The lookup itself mixes the cases, capital
    // in the code and small in the warehouse, so the comparison in SQL must ignore case as well.
    EXPECT_EQ(stock(code + "Ｍ", store + "ｍ"), 16);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(RunningStock, SaleWithoutARowLeavesANegativeStock)
{
    line("show_all", "S1", "B2", 4, "现款");
    // The query argument may be null. With no row to take from, the move creates one at 0 - 4 = -4
    // and still names it from the article master; a sale is not refused here for lack of stock,
    // which is what check_num is for.
    ASSERT_TRUE(g().cacu_kc_name_all2(nullptr, "show_all", "S1", "一仓", -1, "现款"));
    EXPECT_EQ(stock("B2", "一仓"), -4);
    EXPECT_EQ(column("select wz_name from kc_name_all"), QStringList{"螺母"});
}

TEST_F(RunningStock, TransferTakesFromOneWarehouseAndAddsToTheOther)
{
    ASSERT_TRUE(g().inserttokc_name_all("A1", "甲", 10));
    insert("chg_all", {"code", "wz_code", "wz_num", "in_store", "out_store"}, {"C1", "A1", 4, "乙", "甲"});
    // With +1 the quantity leaves out_store and enters in_store: 10 - 4 = 6 in the first and 0 + 4
    // = 4 in the second. With -1 both signs turn, which gives 10 and 0 again.
    ASSERT_TRUE(g().cacu_kc_name_all_chg(q, "C1", +1));
    EXPECT_EQ(stock("A1", "甲"), 6);
    EXPECT_EQ(stock("A1", "乙"), 4);
    // Deleting the transfer moves it back.
    ASSERT_TRUE(g().cacu_kc_name_all_chg(q, "C1", -1));
    EXPECT_EQ(stock("A1", "甲"), 10);
    EXPECT_EQ(stock("A1", "乙"), 0);
}

TEST_F(RunningStock, OneRowPerArticleAndWarehouse)
{
    // Lines of one article, its code typed in either case.
    line("in_all", "D1", "A1", 1);
    line("in_all", "D1", "a1", 2);
    line("in_all", "D1", "A1", 3);
    ASSERT_TRUE(g().cacu_kc_name_all1(q, "in_all", "D1", "一仓", +1));
    // The same document is applied a second time and counts again: the three lines sum to 6, and
    // two calls give 12. The move keeps no record of documents already applied, so a caller must
    // make it once per save. The first call creates the row and the second finds it.
    ASSERT_TRUE(g().cacu_kc_name_all1(q, "in_all", "D1", "一仓", +1));
    EXPECT_EQ(count("kc_name_all"), 1);
    EXPECT_EQ(stock("A1", "一仓"), 12);
    // The catalog itself refuses a second row.
    EXPECT_THROW(insert("kc_name_all", {"code1", "store", "num"}, {"A1", "一仓", 1}), db::Error);
}

TEST_F(RunningStock, ExistingRowsKeepTheirNames)
{
    insert("kc_name_all", {"code1", "wz_name", "wz_type", "wz_unit", "store", "num"},
           {"A1", "旧名", "旧规格", "箱", "一仓", 2});
    // Only the quantity changes, 2 + 3 = 5. The name is taken from the master when a row is
    // created, not on later moves.
    ASSERT_TRUE(g().inserttokc_name_all("A1", "一仓", 3));
    EXPECT_EQ(stock("A1", "一仓"), 5);
    EXPECT_EQ(column("select wz_name from kc_name_all"), QStringList{"旧名"});
}

TEST_F(RunningStock, ArticleMissingFromTheMasterMovesOnlyAnExistingRow)
{
    EXPECT_FALSE(g().inserttokc_name_all("ZZ", "一仓", 5));
    EXPECT_EQ(count("kc_name_all"), 0);
    // A document's move fails whole rather than lose the line's change.
    line("in_all", "D1", "A1", 2);
    line("in_all", "D1", "ZZ", 3);
    // The line of A1 could have moved by itself, but the line of ZZ has neither a master entry nor
    // a stock row. The count of 0 below shows that A1 was not moved alone.
    EXPECT_FALSE(g().cacu_kc_name_all1(q, "in_all", "D1", "一仓", +1));
    EXPECT_EQ(count("kc_name_all"), 0);
    insert("kc_name_all", {"code1", "store", "num"}, {"ZZ", "一仓", 1});
    EXPECT_TRUE(g().inserttokc_name_all("ZZ", "一仓", 5));
    EXPECT_EQ(stock("ZZ", "一仓"), 6);
    // The same document passes now that ZZ has a row: 6 + 3 = 9. A1 ends at 2 and not 4, which
    // confirms that the failed attempt above left nothing behind.
    EXPECT_TRUE(g().cacu_kc_name_all1(q, "in_all", "D1", "一仓", +1));
    EXPECT_EQ(stock("ZZ", "一仓"), 9);
    EXPECT_EQ(stock("A1", "一仓"), 2);
}

TEST_F(RunningStock, MovesBelongToTheCallersTransaction)
{
    line("in_all", "D1", "A1", 10);
    line("in_all", "D1", "B2", 2);
    {
        // The transaction is left without a commit, so the end of the block undoes the move,
        // although the stock could already be read inside it. A move made within a caller's
        // transaction must not commit on its own, or this undo would come too late.
        db::Transaction save(conn());
        ASSERT_TRUE(g().cacu_kc_name_all1(q, "in_all", "D1", "一仓", +1));
        EXPECT_EQ(stock("A1", "一仓"), 10);
        // The save fails after the stock moved: nothing of it stays.
    }
    EXPECT_EQ(count("kc_name_all"), 0);
    {
        db::Transaction save(conn());
        ASSERT_TRUE(g().cacu_kc_name_all1(q, "in_all", "D1", "一仓", +1));
        save.commit();
    }
    EXPECT_EQ(stock("B2", "一仓"), 2);
}

TEST_F(RunningStock, UnknownLineTableMovesNothing)
{
    EXPECT_FALSE(g().cacu_kc_name_all1(q, "no_such_all", "D1", "一仓", +1));
    EXPECT_FALSE(g().cacu_kc_name_all1(q, "in_all; drop table wzdm", "D1", "一仓", +1));
    EXPECT_EQ(count("kc_name_all"), 0);
    // Both articles from the set-up are still there, so the statement after the semicolon in the
    // table name was not run.
    EXPECT_EQ(count("wzdm"), 2);
}

// A NULL quantity reads as 0; an empty and a null warehouse are one row.
TEST_F(RunningStock, NullQuantitiesMoveAndANullWarehouseIsTheEmptyOne)
{
    // Leaving num out of the insert gives the row a NULL quantity. In SQL, NULL + 4 is NULL, so a
    // plain addition would lose the move. The case is tried for an article in the master and for
    // one outside it.
    insert("kc_name_all", {"code1", "store"}, {"A1", "一仓"});
    ASSERT_TRUE(g().inserttokc_name_all("A1", "一仓", 4));
    EXPECT_EQ(stock("A1", "一仓"), 4);
    insert("kc_name_all", {"code1", "store"}, {"ZZ", "一仓"});
    ASSERT_TRUE(g().inserttokc_name_all("ZZ", "一仓", 2));
    EXPECT_EQ(stock("ZZ", "一仓"), 2);

    ASSERT_TRUE(g().inserttokc_name_all("B2", QString(), 3));
    EXPECT_EQ(rows("B2", ""), 1);
    // A null QString finds the row that was stored for the empty warehouse, so lookups and moves
    // agree on one row.
    EXPECT_TRUE(g().seek11("kc_name_all", "store", QString()));
    EXPECT_EQ(value("select num from kc_name_all where code1=? and store=?", {"B2", QString()}).toDouble(), 3);
}

// A stock row never passes the bound of stored numbers: a move that would
// take it there fails and leaves every row as it was, whichever statement
// makes the sum, adding or taking; a move that stays inside goes through.
TEST_F(RunningStock, NoMoveTakesARowPastTheNumberBound)
{
    line("in_all", "D1", "A1", 6e14);
    line("in_all", "D2", "ZZ", 6e14);
    line("show_all", "S1", "A1", 6e14, "销售");
    line("in_all", "D3", "A1", 3.9e14);
    insert("chg_all", {"code", "wz_code", "wz_num", "in_store", "out_store"}, {"C1", "A1", 6e14, "二仓", "一仓"});
    // Each case gives the starting quantity of the article in one warehouse, the move, and whether
    // it must pass. The refused sums reach 1.2e15 in size and the accepted one is 6e14 + 3.9e14 =
    // 9.9e14, so the bound is tested from both sides. The lambdas only run in the loop, after the
    // row has been reset.
    const struct {
        const char* what;
        QString article;
        double start;
        std::function<bool()> move;
        bool passes;
    } cases[] = {
        {"one article", "A1", 6e14, [&] { return g().inserttokc_name_all("A1", "一仓", 6e14); }, false},
        {"one article, taken", "A1", -6e14, [&] { return g().inserttokc_name_all("A1", "一仓", -6e14); }, false},
        {"one article the master lacks", "ZZ", 6e14, [&] { return g().inserttokc_name_all("ZZ", "一仓", 6e14); }, false},
        {"a document's lines", "A1", 6e14, [&] { return g().cacu_kc_name_all1(q, "in_all", "D1", "一仓", +1); }, false},
        {"lines the master lacks", "ZZ", 6e14, [&] { return g().cacu_kc_name_all1(q, "in_all", "D2", "一仓", +1); }, false},
        {"a sale's lines", "A1", -6e14,
         [&] { return g().cacu_kc_name_all2(q, "show_all", "S1", "一仓", -1, "销售"); }, false},
        // The receiving warehouse moves first: its new row goes again.
        {"a transfer", "A1", -6e14, [&] { return g().cacu_kc_name_all_chg(q, "C1", +1); }, false},
        {"a document's lines within the bound", "A1", 6e14,
         [&] { return g().cacu_kc_name_all1(q, "in_all", "D3", "一仓", +1); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        conn().exec("delete from kc_name_all");
        insert("kc_name_all", {"code1", "store", "num"}, {c.article, "一仓", c.start});
        EXPECT_EQ(c.move(), c.passes);
        EXPECT_EQ(stock(c.article, "一仓"), c.passes ? 9.9e14 : c.start);
        // For the transfer this shows that the row created for the receiving warehouse is gone
        // again. It would have taken 6e14 without trouble; the giving one fails at -6e14 - 6e14 =
        // -1.2e15.
        EXPECT_EQ(count("kc_name_all"), 1);
        // A refused move must leave the connection usable, since the caller, and here the next
        // case, goes on working with it.
        EXPECT_FALSE(conn().transactionFailed());
    }
}

class StockCheck : public RunningStock {
protected:
    // Adds the lines to in1 and hands out the shared table of the data module opened on them. Rows
    // from earlier calls stay in in1, so the loops below empty it and close the table before each
    // case.
    db::Table& lines(const QList<QPair<QString, double>>& rows)
    {
        for (const auto& r : rows)
            insert("in1", {"Wz_code", "Wz_num"}, {r.first, r.second});
        dm1->inADOTable->open();
        return *dm1->inADOTable;
    }
};

TEST_F(StockCheck, EveryLineMustBeCoveredOnItsOwn)
{
    g().inserttokc_name_all("A1", "一仓", 5);
    g().inserttokc_name_all("B2", "一仓", 5);
    struct Case {
        QList<QPair<QString, double>> lines;
        bool passes;
        QString message;
    };
    const QList<Case> cases = {
        {{}, true, ""},
        {{{"A1", 5}, {"B2", 6}}, false, "代码B2数量超出库存,不能存盘"},
        // Two lines that each fit pass together, though their sum does not.
        {{{"A1", 5}, {"A1", 5}}, true, ""},
        // Without a stock row only a quantity of 0 passes.
        {{{"A1", 1}, {"C3", 0}}, true, ""},
        {{{"C3", 1}}, false, "代码C3数量超出库存,不能存盘"},
        // Another warehouse's stock does not count.
        {{{"A1", 1}}, true, ""},
    };
    for (const Case& c : cases) {
        conn().exec("delete from in1");
        dm1->inADOTable->close();
        messages.clear();
        EXPECT_EQ(g().check_num(&lines(c.lines), "一仓"), c.passes) << c.lines.size();
        // The messages are cleared before each case, so an empty last message means that this case
        // showed none. The text names the first code that is not covered.
        EXPECT_EQ(messages.last(), c.message);
    }
    // A1 has 5 in the first warehouse but no row in this one, so even a quantity of 1 is refused.
    EXPECT_FALSE(g().check_num(&lines({{"A1", 1}}), "二仓"));
    // An empty warehouse box gives a null text: the '' row is its stock.
    g().inserttokc_name_all("B2", QString(), 2);
    conn().exec("delete from in1");
    dm1->inADOTable->close();
    EXPECT_TRUE(g().check_num(&lines({{"B2", 2}}), QString()));
}

TEST_F(StockCheck, SaveAndAddNeedArticleCodes)
{
    struct Case {
        QStringList codes;
        bool canSave;
        bool canAdd;
    };
    // can_save wants at least one line with a code, so an empty table fails and a blank line
    // beside A1 does no harm. can_add1 is the reverse: it lets a first line be added to an empty
    // table but refuses while a line without a code is waiting.
    const QList<Case> cases = {
        {{}, false, true},
        {{""}, false, false},
        {{"A1"}, true, true},
        {{"A1", ""}, true, false},
        // can_save does not trim; can_add1 does.
        {{"  "}, true, false},
    };
    for (const Case& c : cases) {
        conn().exec("delete from in1");
        dm1->inADOTable->close();
        QList<QPair<QString, double>> rows;
        for (const QString& code : c.codes)
            rows.append({code, 1});
        db::Table& t = lines(rows);
        EXPECT_EQ(g().can_save(&t), c.canSave) << c.codes.join("|").toStdString();
        EXPECT_EQ(g().can_add1(&t), c.canAdd) << c.codes.join("|").toStdString();
    }
}

// ---- article fill and prices ----

class ArticleFill : public Helpers {
protected:
    void SetUp() override
    {
        Helpers::SetUp();
        // The three articles differ in their sales defaults: A1 has a stored rate of 0, B2 a real
        // rate of 85, and C3 neither price nor rate, so its columns are NULL.
        insert("wzdm", {"code", "name", "shape", "units", "ck_inprice", "ck_show", "rate_in", "rate_show", "tax_rate_show"},
               {"A1", "螺丝", "M6", "个", 2.5, 3.75, 13, 0, 17});
        insert("wzdm", {"code", "name", "shape", "units", "ck_show", "rate_show"}, {"B2", "螺母", "M8", "只", 1, 85});
        insert("wzdm", {"code", "name", "shape", "units"}, {"C3", "垫片", "", "片"});
    }
    // Reads the first line of the article; with no such line, value(0) gives a null text instead
    // of failing. The column name is spliced in and the code is bound.
    QString field(const QString& code, const QString& name)
    {
        return column(QString("select %1 from in1 where Wz_code=?").arg(name), {code}).value(0);
    }
};

TEST_F(ArticleFill, NamesAndDefaultsGoIntoEveryLineOfTheArticle)
{
    // A1 stands twice so that a fill stopping at the first line would show. The price and rate of
    // 9 match none of the defaults, so a value left unwritten is noticed too.
    for (const char* code : {"A1", "A1", "B2", "C3", "ZZ"})
        insert("in1", {"Wz_code", "Wz_price", "rate"}, {code, 9, 9});
    ASSERT_TRUE(g().seekwzdm1("in1", "wz_code", "A1"));
    EXPECT_EQ(column("select Wz_name from in1 where Wz_code='A1'"), (QStringList{"螺丝", "螺丝"}));
    EXPECT_EQ(field("A1", "Wz_type"), "M6");
    EXPECT_EQ(field("A1", "Wz_unit"), "个");
    EXPECT_EQ(field("A1", "Wz_price"), "2.5");
    EXPECT_EQ(field("A1", "Tax_rate"), "13");
    EXPECT_FALSE(g().ADOQuery1->active());

    // Sales defaults: a discount rate of 0 means full price; an empty one is 0.
    struct Case {
        const char* code;
        const char* price;
        const char* rate;
    };
    for (const Case& c : {Case{"A1", "3.75", "100"}, Case{"B2", "1", "85"}, Case{"C3", "0", "0"}}) {
        ASSERT_TRUE(g().seekwzdm2("in1", "wz_code", c.code));
        EXPECT_EQ(field(c.code, "Wz_price"), c.price) << c.code;
        EXPECT_EQ(field(c.code, "rate"), c.rate) << c.code;
    }
    // Replaces the 13 that the purchase fill wrote into Tax_rate with the sales tax rate of the
    // article.
    ASSERT_TRUE(g().seekwzdm2_show_rate("in1", "wz_code", "A1"));
    EXPECT_EQ(field("A1", "Tax_rate"), "17");

    // An unknown code empties the names and sets the price to 0.
    ASSERT_TRUE(g().seekwzdm1("in1", "wz_code", "ZZ"));
    EXPECT_EQ(field("ZZ", "Wz_name"), "");
    EXPECT_EQ(field("ZZ", "Wz_unit"), "");
    EXPECT_EQ(field("ZZ", "Wz_price"), "0");
    // Covers the whole table: by now each code in it has been filled once, and the unknown one
    // must hold an empty text rather than NULL.
    EXPECT_EQ(value("select count(*) from in1 where Wz_name is null").toInt(), 0);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ArticleFill, MissingColumnsOrTablesFailAndPointTheScratchTable)
{
    EXPECT_FALSE(g().seekwzdm1("units", "units", "A1"));  // no wz_name there
    // The scratch table has been pointed at the requested table even though the fill failed, so
    // its name after a call says nothing about success.
    EXPECT_EQ(g().ADOTable2->tableName(), "units");
    EXPECT_FALSE(g().seekwzdm11("no_such", "wz_code", "A1"));
    EXPECT_FALSE(g().seekwzdm_bom_in("in1", "wz_code", "A1", "no_price"));
}

TEST_F(ArticleFill, BomFillsTakeTheirPricesFromTheirSource)
{
    insert("bomtemp", {"wz_code"}, {"A1"});
    ASSERT_TRUE(g().seekwzdm_bom("bomtemp", "wz_code", "A1"));
    EXPECT_EQ(column("select in_price from bomtemp"), QStringList{"2.5"});
    EXPECT_EQ(column("select show_price from bomtemp"), QStringList{"3.75"});
    EXPECT_EQ(column("select wz_unit from bomtemp"), QStringList{"个"});

    insert("bom", {"code", "wz_code", "wz_name", "wz_type", "wz_unit", "in_price", "show_price"},
           {"P1", "A1", "部件", "K1", "套", 4.5, 6});
    insert("bom", {"code", "wz_code", "wz_name", "in_price"}, {"P2", "A1", "后一行", 99});
    insert("in1", {"Wz_code"}, {"A1"});
    // Here the source is the bom table, and the last argument names its price column. Of the two
    // rows for A1 the first one wins, so the name is that of P1 and the price is its show_price 6,
    // not its in_price 4.5 or the 99 of P2.
    ASSERT_TRUE(g().seekwzdm_bom_in("in1", "wz_code", "A1", "show_price"));
    EXPECT_EQ(field("A1", "Wz_name"), "部件");
    EXPECT_EQ(field("A1", "Wz_unit"), "套");
    EXPECT_EQ(field("A1", "Wz_price"), "6");
}

TEST_F(ArticleFill, TowzdmFillsAWholeWorkTableAndReopensIt)
{
    QString work;
    ASSERT_TRUE(g().tonewtable("in1", work));
    for (const char* code : {"A1", "B2", "A1"})
        insert(work, {"Wz_code"}, {code});
    db::Table t(&conn(), work);
    // Opened read-only on purpose: the call must give the table back open, writable and showing
    // the new names, although it was handed over in another state.
    t.setReadOnly(true);
    t.open();
    db::Query q(&conn());
    ASSERT_TRUE(g().towzdm(&q, &t, work, "wz_code"));
    EXPECT_FALSE(t.readOnly());
    ASSERT_TRUE(t.active());
    EXPECT_EQ(t.valueAt(0, "Wz_name").asString(), "螺丝");
    EXPECT_EQ(t.valueAt(1, "Wz_name").asString(), "螺母");
    EXPECT_EQ(t.valueAt(2, "Wz_type").asString(), "M6");
}

TEST_F(ArticleFill, AveragePurchasePrice)
{
    auto stockIn = [&](const QString& code, double num, double money, double price) {
        insert("in_all", {"code", "wz_code", "wz_num", "all_money", "wz_price"}, {"D1", code, num, money, price});
    };
    stockIn("A1", 10, 55.50, 5.55);
    stockIn("A1", 10, 44.50, 4.45);
    // An unpriced line adds its money, not its quantity.
    stockIn("A1", 3, 5.00, 0);
    stockIn("B2", 4, 8, 0);
    // Codes compare exactly.
    stockIn("a1", 100, 1, 1);
    // The money is 55.50 + 44.50 + 5.00 = 105 and the quantity 10 + 10 = 20, which gives 5.25.
    // Counting the unpriced 3 as well would give about 4.57. Unlike the stock moves, this does not
    // take a1 for A1.
    EXPECT_DOUBLE_EQ(g().jj_price("A1"), 5.25);
    // B2 has only an unpriced line, so its quantity sum is 0; the result is 0 instead of a
    // division by zero.
    EXPECT_EQ(g().jj_price("B2"), 0.0);
    EXPECT_EQ(g().jj_price("C3"), 0.0);
}

TEST_F(ArticleFill, HighestLowestAndAverageAsText)
{
    QString text = "unchanged";
    ASSERT_TRUE(g().max_price("in1", "Wz_price", text));
    // An empty table is a success with an empty text. A failure returns false and leaves the text
    // as it was, as the end of this test shows, so callers must look at the return value.
    EXPECT_EQ(text, "");
    for (double p : {1.5, 4.0, 2.5})
        insert("in1", {"Wz_code", "Wz_price"}, {"A1", p});
    ASSERT_TRUE(g().max_price("in1", "Wz_price", text));
    EXPECT_EQ(text, "4");
    ASSERT_TRUE(g().min_price("in1", "Wz_price", text));
    EXPECT_EQ(text, "1.5");
    ASSERT_TRUE(g().average_price("in1", "Wz_price", text));
    // The mean is (1.5 + 4 + 2.5) / 3 = 8 / 3, written with 15 significant digits.
    EXPECT_EQ(text, "2.66666666666667");
    EXPECT_FALSE(g().max_price("in1", "no_column", text));
    EXPECT_EQ(text, "2.66666666666667");
}

TEST_F(ArticleFill, PricesRoundedToThreeDecimalsPerKey)
{
    insert("in1", {"Wz_code", "Wz_price"}, {"A1", 1.23456});
    insert("in1", {"Wz_code", "Wz_price"}, {"B2", 2.0004});
    dm1->inADOTable->open();
    ASSERT_TRUE(g().get_price_2(dm1->inADOTable, "in1", "wz_code", "wz_price"));
    EXPECT_EQ(column("select Wz_price from in1"), (QStringList{"1.235", "2"}));
}

// ---- printing helpers ----

class Printing : public Helpers {};

TEST_F(Printing, ShortPaperIsThePageOfTheNextJob)
{
    struct Case {
        double asked;
        double length;
    };
    // The length is held between 27 and 432: 20 is raised, 500 is cut, and 140 and 90 pass
    // unchanged. The width stays 210.
    for (const Case c : {Case{20, 27}, Case{500, 432}, Case{140, 140}, Case{90, 90}}) {
        const report::PageSetup page = g().SetPaperHeight(c.asked);
        EXPECT_EQ(page.paper, QSizeF(210, c.length)) << c.asked;
    }
    EXPECT_EQ(g().A4pagesize().paper, QSizeF(240, 93));

    report::Report form;
    form.page.withMargins(5, 5, 5, 5);
    // Hands over the paper set last, 240 by 93 and not the 90 from the loop, and uses it up, so
    // the second report below gets no part of it. Only the paper changes; the margins set before
    // stay.
    g().usePaper(form);
    EXPECT_EQ(form.page.paper, QSizeF(240, 93));
    EXPECT_EQ(form.page.margins, QMarginsF(5, 5, 5, 5));
    // The next report keeps its own paper.
    report::Report next;
    g().usePaper(next);
    EXPECT_EQ(next.page.paper, QSizeF(210, 297));
}

TEST_F(Printing, RowsAreNumberedAndPaddedToWholePages)
{
    struct Case {
        int rows;
        int perPage;
        int after;
    };
    // Padding goes up to the next full page: 7 rows at 10 a page become 10, and at 6 a page 12. A
    // full page gets no extra rows, and an empty table stays empty rather than becoming a blank
    // page.
    for (const Case c : {Case{7, 10, 10}, Case{10, 10, 10}, Case{0, 10, 0}, Case{7, 6, 12}}) {
        conn().exec("delete from in1");
        for (int i = 0; i < c.rows; ++i)
            insert("in1", {"Wz_code"}, {QString("A%1").arg(i)});
        db::Table& t = *dm1->inADOTable;
        // The rows were written by SQL past this table, so it is closed and opened again to see
        // them before they are numbered.
        t.close();
        t.open();
        ASSERT_TRUE(g().get_n_code(&t, c.perPage));
        QStringList expected;
        for (int k = 1; k <= c.after; ++k)
            expected << QString::number(k);
        EXPECT_EQ(column("select n_code from in1"), expected) << c.rows << "/" << c.perPage;
        // The padding rows carry nothing but their number.
        EXPECT_EQ(value("select count(*) from in1 where Wz_code is not null").toInt(), c.rows);
        EXPECT_EQ(t.recordCount(), c.after);
    }
}

TEST_F(Printing, FixedTexts)
{
    EXPECT_EQ(g().get_software_name(), "-Zarvel进销存");
    EXPECT_FALSE(g().get_print_label().isEmpty());
    EXPECT_FALSE(g().get_print_label1().isEmpty());
    // Each place is written out with its unit even when it is zero: 1 thousand, 0 hundreds, 0
    // tens, 5 yuan, 0 jiao, 7 fen.
    EXPECT_EQ(g().SmallTOBig(1005.07), "壹仟零百零拾伍元零角柒分");
}

// ---- clearing and the base-data check ----

class Clearing : public Helpers {
protected:
    void SetUp() override
    {
        Helpers::SetUp();
        insert("wzdm", {"code"}, {"A1"});
        insert("gfdm", {"code"}, {"C00001"});
        insert("xfdm", {"code"}, {"C00001"});
        insert("in_name", {"code"}, {"D1"});
        insert("in_all", {"code", "wz_code"}, {"D1", "A1"});
        insert("kc_name_all", {"code1", "store", "num"}, {"A1", "一仓", 1});
        insert("delete_mx", {"Code1"}, {"D0"});
        insert("empowers", {"name", "menu2"}, {"张三", "in"});
        conn().forgetColumns();
    }
    // Counts the tables that hold something, not their rows: each comparison adds 1 or 0. With
    // three masters and four document tables, 7 means nothing was cleared.
    int filled(const QStringList& tables)
    {
        int n = 0;
        for (const QString& t : tables)
            n += count(t) > 0;
        return n;
    }
    const QStringList masters{"wzdm", "gfdm", "xfdm"};
    const QStringList documents{"in_name", "in_all", "kc_name_all", "delete_mx"};
};

TEST_F(Clearing, CancelChangesNothing)
{
    // The answer is set before the call because clearing asks for confirmation first. A refusal
    // must end it there, with the question as the only message.
    messages.answer(false);
    EXPECT_FALSE(g().clear_db_all().cleared);
    EXPECT_EQ(messages.texts(),
              QStringList{"确定要全部清空服务器数据库吗，一旦清空所有服务器，数据都清除，无法恢复"});
    EXPECT_EQ(messages.shown().front().caption, "操作提示");
    EXPECT_EQ(filled(masters + documents), 7);
}

TEST_F(Clearing, DocumentsOnlyKeepsTheMasterData)
{
    const TgrobalsForm::ClearResult r = g().clear_db_all1();
    EXPECT_TRUE(r.cleared);
    EXPECT_TRUE(r.passedOver.isEmpty()) << r.passedOver.join(",").toStdString();
    EXPECT_EQ(messages.last(), "已经清空数据库");
    EXPECT_EQ(filled(masters), 3);
    EXPECT_EQ(filled(documents), 0);
    EXPECT_EQ(count("empowers"), 1);
}

TEST_F(Clearing, EverythingGoesButRightsAndSettings)
{
    const TgrobalsForm::ClearResult r = g().clear_db_all();
    EXPECT_TRUE(r.cleared);
    EXPECT_TRUE(r.passedOver.isEmpty()) << r.passedOver.join(",").toStdString();
    EXPECT_EQ(filled(masters + documents), 0);
    EXPECT_EQ(count("empowers"), 1);
}

TEST_F(Clearing, MissingTablesAreReported)
{
    conn().exec("drop table gz_scjj_all");
    // The table was dropped by plain SQL, so what the connection remembers about columns is
    // discarded before clearing runs.
    conn().forgetColumns();
    const TgrobalsForm::ClearResult r = g().clear_db_all1();
    EXPECT_TRUE(r.cleared);
    EXPECT_EQ(r.passedOver, QStringList{"gz_scjj_all"});
    EXPECT_EQ(filled(documents), 0);
    EXPECT_EQ(messages.last(), "已经清空数据库");
}

TEST_F(Clearing, AFailureRollsEverythingBack)
{
    // delete_mx, well down the list, becomes something that cannot be emptied.
    conn().exec("drop table delete_mx");
    conn().exec("create view delete_mx as select code from in_name");
    conn().forgetColumns();
    // A missing table is only passed over, but one that exists and cannot be emptied makes the
    // whole run fail. The document tables checked below must then have their rows back.
    const TgrobalsForm::ClearResult r = g().clear_db_all1();
    EXPECT_FALSE(r.cleared);
    EXPECT_EQ(messages.last(), "数据库出错,恢复原来数据库");
    EXPECT_EQ(filled({"in_name", "in_all", "kc_name_all"}), 3);
    EXPECT_FALSE(messages.texts().contains("已经清空数据库"));
}

TEST_F(Clearing, CloseDbAllEmptiesTwoWorkTables)
{
    insert("attend_sc_all", {"code"}, {"x"});
    insert("gz_scjj_all", {"code"}, {"y"});
    // Runs without a question and without a message, and leaves the documents alone.
    EXPECT_TRUE(g().close_db_all());
    EXPECT_EQ(count("attend_sc_all") + count("gz_scjj_all"), 0);
    EXPECT_EQ(count("in_all"), 1);
    EXPECT_TRUE(messages.texts().isEmpty());
}

class BaseData : public Helpers {
protected:
    // Fills every base list but the ones named.
    void fillAllBut(const QStringList& empty)
    {
        // Each pair is a list's table and one column that is enough to make a row in it. Each
        // table is emptied first, even one that is to be filled, so rows the catalog came with
        // cannot hide an empty list.
        const QList<QPair<QString, QString>> lists = {
            {"units", "units"},   {"color", "color"},     {"mycompany", "unitname"}, {"department", "department"},
            {"region", "region"}, {"ck", "storename"},    {"wzdml", "code"},         {"wzdm", "code"},
            {"gfdm", "code"},     {"xfdm", "code"},       {"name", "name"},          {"sfk", "sfk_name"},
            {"rmb", "name1"},     {"base", "experience"}};
        for (const auto& l : lists) {
            conn().exec(QString("delete from %1").arg(l.first));
            if (!empty.contains(l.first))
                insert(l.first, {l.second}, {"x"});
        }
    }
};

TEST_F(BaseData, EmptyListsAreShownInOrder)
{
    // The names are given in the opposite order from the one expected below, which shows that the
    // check follows its own order.
    fillAllBut({"region", "color"});
    QStringList opened;
    // Stands in for the list window. The key is the table name, and for these two lists the column
    // has the same name, so it can serve as both in the insert.
    g().openListWindow = [&](const QString& key) {
        opened << key;
        // The operator fills the list in its window.
        insert(key, {key}, {"filled"});
        return true;
    };
    // The answer is false even though both lists were filled while it ran; it tells how things
    // stood at the start. The second call finds them filled and passes silently.
    EXPECT_FALSE(g().base_writed());
    EXPECT_EQ(messages.texts(), (QStringList{"颜色资料未输入,请输入数据", "地区资料未输入,请输入数据"}));
    EXPECT_EQ(opened, (QStringList{"color", "region"}));
    messages.clear();
    EXPECT_TRUE(g().base_writed());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(BaseData, WithoutListWindowsTheMessageStillShows)
{
    fillAllBut({"base"});
    // The callback may be empty: the message is still shown and no window is opened.
    g().openListWindow = nullptr;
    EXPECT_FALSE(g().base_writed());
    EXPECT_EQ(messages.texts(), QStringList{"数据选择未输入,请输入数据"});
}

// ---- dates, working-folder files and settings ----

class DatesAndFiles : public Helpers {};

TEST_F(DatesAndFiles, DaysOfAMonth)
{
    struct Case {
        int year, month, days;
    };
    // 2000 is divisible by 400 and so a leap year; 1900 is divisible by 100 but not by 400 and so
    // is not.
    for (const Case c : {Case{2000, 2, 29}, Case{1900, 2, 28}, Case{2024, 2, 29}, Case{2023, 2, 28},
                         Case{2024, 4, 30}, Case{2024, 12, 31}, Case{2024, 1, 31}})
        EXPECT_EQ(g().monthday(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST_F(DatesAndFiles, DatesAsTheProgramWritesThem)
{
    g().shortDateFormat = "dd.MM.yyyy";
    g().SetSysDateFormat();
    EXPECT_EQ(g().datetostr2(QDate(2024, 3, 5)), "2024-03-05");
    EXPECT_EQ(QTime(14, 5, 9).toString(g().longTimeFormat), "14:05:09");
    // A format with the weekday is cut before it; '/' stands for the separator.
    g().shortDateFormat = "yyyy/MM/dd dddd";
    EXPECT_EQ(g().datetostr2(QDate(2024, 3, 5)), "2024-03-05");
    EXPECT_EQ(g().dateSeparator, QChar('-'));
}

TEST_F(DatesAndFiles, WorkingFolderFiles)
{
    EXPECT_EQ(QDir(g().getdir()), QDir(dir()));
    EXPECT_FALSE(g().getdir().endsWith('/'));
    // Missing files read as empty.
    EXPECT_EQ(g().lastLoginOperator(), "");
    EXPECT_EQ(g().imename(), "");

    os::writeLines(path("name.txt"), {"  张三  ", "李四"});
    os::writeLines(path("ime.txt"), {"中文 - 拼音", "other"});
    // Only the first line counts, and the blanks around the name are trimmed.
    EXPECT_EQ(g().lastLoginOperator(), "张三");
    EXPECT_EQ(g().imename(), "中文 - 拼音");
    // The file was written as GBK, two bytes a character.
    EXPECT_EQ(QFile(path("ime.txt")).size(), 20);
}

TEST_F(DatesAndFiles, TheOperatorIsTheOneWhoLoggedInNotTheFile)
{
    os::writeLines(path("name.txt"), {"超级用户"});
    session::setOperatorName(QString());
    EXPECT_EQ(g().get_Operator(), "");
    session::setOperatorName("张三");
    EXPECT_EQ(g().get_Operator(), "张三");
    // The operator name lives in the session and not in the fixture, so it is emptied again to
    // keep it from reaching later tests in the same process.
    session::setOperatorName(QString());
}

TEST_F(DatesAndFiles, SystemKeysAreTheProgramsOwnFlag)
{
    g().notsystembottom();
    EXPECT_TRUE(g().systemKeysOff);
    g().yessystembottom();
    EXPECT_FALSE(g().systemKeysOff);
}

class DepartmentNames : public Helpers {
protected:
    // Each department has one employee named 王, so a search by that text can be told apart from a
    // listing by department. The boxes are made editable because setEditText needs a line edit to
    // write into.
    void SetUp() override
    {
        Helpers::SetUp();
        for (const auto& e : QList<QPair<QString, QString>>{
                 {"王一", "销售部"}, {"李二", "销售部"}, {"王三", "仓库"}, {"张四", "仓库"}})
            insert("name", {"name", "department"}, {e.first, e.second});
        dept.setEditable(true);
        names.setEditable(true);
    }
    QStringList items() const
    {
        QStringList out;
        for (int i = 0; i < names.count(); ++i)
            out << names.itemText(i);
        return out;
    }
    QComboBox dept, names;
};

TEST_F(DepartmentNames, NeedsADepartment)
{
    names.addItems({"旧"});
    // The refusal comes before the list is touched, so the old entry is still offered.
    EXPECT_FALSE(g().get_department_name(&dept, &names));
    EXPECT_EQ(messages.texts(), QStringList{"请先选择部门"});
    EXPECT_EQ(items(), QStringList{"旧"});
}

TEST_F(DepartmentNames, TheDepartmentsEmployeesOrEveryoneMatchingTheText)
{
    dept.setEditText("销售部");
    ASSERT_TRUE(g().get_department_name(&dept, &names));
    EXPECT_EQ(items(), (QStringList{"王一", "李二"}));

    names.setEditText("王");
    // Text typed in the name box takes precedence: the department is still set, yet matches come
    // from both. Refilling the list must not lose the typed text, which is checked below.
    ASSERT_TRUE(g().get_department_name(&dept, &names));
    EXPECT_EQ(items(), (QStringList{"王一", "王三"}));
    EXPECT_EQ(names.currentText(), "王");
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Rows another workstation stores after a list was filled are offered at the
// next entering of the box, though the component stayed open meanwhile.
TEST_F(DepartmentNames, RowsStoredAtAnotherWorkstationAreOfferedAtTheNextEntering)
{
    QComboBox departments;
    departments.setEditable(true);
    dept.setEditText("销售部");
    ASSERT_TRUE(g().get_department_name(&dept, &names));
    ASSERT_TRUE(g().select11(dm1->departmentADOTable, "department", &departments));

    // A second connection to the same catalog plays the other workstation. Its rows do not pass
    // through the components that filled the lists, so only a fresh read can bring them up.
    auto other = conn().sibling(conn().catalog());
    other->connect();
    other->exec("insert into name(name, department) values('赵新', '销售部')");
    other->exec("insert into department(department) values('新部门')");
    other->disconnect();

    // Gives the whole department again, which also needs the first fill to have left the text of
    // the name box empty; a name left there would be taken as a search.
    ASSERT_TRUE(g().get_department_name(&dept, &names));
    EXPECT_EQ(items(), (QStringList{"王一", "李二", "赵新"}));
    ASSERT_TRUE(g().select11(dm1->departmentADOTable, "department", &departments));
    // findText gives -1 when there is no match. Only the new entry is checked, so other
    // departments in the list do not matter.
    EXPECT_GE(departments.findText("新部门"), 0);
}

}  // namespace
