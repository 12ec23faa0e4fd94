/*
 * Checks the database layer against a real catalog: statement execution, Query and Table datasets,
 * transactions, races, backup, and the text rules beneath them. The database cases share one
 * fixture, which builds a small goods table in SetUp. They store rows by plain statements or
 * through a Table, then read them back by another route, so that a dataset's own copy of a row
 * cannot hide a write that never reached storage. SQL text scanning, server address parsing and
 * text order are checked as pure functions, with no catalog.
 */
#include "platform/db/collation.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/sqltext.h"
#include "platform/db/table.h"
#include "platform/os/files.h"
#include "support/fixture.h"

#include <QDir>
#include <QSqlQuery>

using namespace db;
using testing_support::CatalogTest;

namespace {

// Goods is created without a key on code, so a case may store the same code several times. Cases
// that need one row per code build an index themselves first.
class DbLayer : public CatalogTest {
protected:
    void SetUp() override
    {
        // The base goes first, because createTable needs the catalog it prepares.
        CatalogTest::SetUp();
        createTable(
            QStringLiteral("goods"), {{QStringLiteral("code"), ColumnType::Text},
                                      {QStringLiteral("name"), ColumnType::Text},
                                      {QStringLiteral("num"), ColumnType::Float},
                                      {QStringLiteral("date1"), ColumnType::Date}});
    }
    // Leaves date1 unset, so it is null in rows made here, while num is 0 unless given, so a
    // filter such as num >= 0 still matches them.
    void add(const QString& code, const QString& name, double num = 0)
    {
        conn().exec(QStringLiteral("insert into goods(code,name,num) values(?,?,?)"), {code, name, num});
    }
    // The first column of every row, as text.
    QStringList texts(const QString& sql, const QVariantList& values = {})
    {
        QStringList out;
        // Reads through a bare QSqlQuery, bypassing the Query dataset. Such a query starts before
        // its first row, so next() has to run before any value is read.
        QSqlQuery q = conn().run(sql, values);
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Goes through the Query dataset, which stands on its first row once opened; hence eof is
    // tested before the first next(). The default statement has no order by, so the order returned
    // is the layer's own.
    QStringList codes(const QString& sql = QStringLiteral("select * from goods"))
    {
        Query q(sql, {});
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.field(QStringLiteral("code")).asString();
        return out;
    }
};

TEST_F(DbLayer, RowsComeBackInInsertionOrderAfterUpdatesAndDeletes)
{
    // Stored in an order that is not alphabetical, so a result sorted by code could not pass for
    // insertion order.
    for (const char* c : {"c3", "a1", "b2", "d4"})
        add(QString::fromLatin1(c), QStringLiteral("x"));
    // The first row is the one updated, because an engine that stores an update as a new row
    // version may otherwise return it last.
    conn().exec(QStringLiteral("update goods set name='changed', num=num+1 where code='c3'"));
    conn().exec(QStringLiteral("delete from goods where code='b2'"));
    add(QStringLiteral("e5"), QStringLiteral("x"));
    // c3 keeps its first place despite the update, b2 has left no gap, and e5, stored after the
    // deletion, comes last.
    const QStringList expected{"c3", "a1", "d4", "e5"};
    EXPECT_EQ(codes(), expected);
    EXPECT_EQ(codes(QStringLiteral("select code,* from goods where num >= 0")), expected);
    // Neither the table name nor the field name is spelled as created: both are looked up without
    // regard to case.
    Table t(nullptr, QStringLiteral("GOODS"));
    t.open();
    QStringList seen;
    for (; !t.eof(); t.next())
        seen << t.field(QStringLiteral("Code")).asString();
    EXPECT_EQ(seen, expected);
}

TEST_F(DbLayer, TextComparesWithoutCaseAndSortsInPinyinOrder)
{
    add(QStringLiteral("AB-001"), QStringLiteral("天津"));
    add(QStringLiteral("x2"), QStringLiteral("北京"));
    add(QStringLiteral("x3"), QStringLiteral("上海"));
    Query q(QStringLiteral("select * from goods where code = ?"), {QStringLiteral("ab-001")});
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("name")).asString(), QStringLiteral("天津"));

    Query sorted(QStringLiteral("select name from goods order by name"), {});
    sorted.open();
    QStringList names;
    for (; !sorted.eof(); sorted.next())
        names << sorted.field(0).asString();
    // By pinyin this is bei, shang, tian. Code point order would put 上 (U+4E0A) before 北 (U+5317),
    // and insertion order would start with 天津, so neither can pass by accident.
    EXPECT_EQ(names, (QStringList{"北京", "上海", "天津"}));
}

TEST_F(DbLayer, ValuesAreConvertedByColumnType)
{
    Table t(nullptr, QStringLiteral("goods"));
    t.open();
    t.append();
    t.setField(QStringLiteral("code"), QStringLiteral("k1"));
    // An empty text posted to a Float column is stored as 0 and not as null, which the isNull
    // check below tells apart.
    t.setField(QStringLiteral("num"), QString());
    t.setField(QStringLiteral("date1"), QStringLiteral("2024-03-05"));
    t.post();
    // The date is bound as text and still has to match the Date column.
    Query q(QStringLiteral("select * from goods where date1 = ?"), {QStringLiteral("2024-03-05")});
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_FALSE(q.field(QStringLiteral("num")).isNull());
    EXPECT_EQ(q.field(QStringLiteral("num")).asDouble(), 0.0);
    EXPECT_EQ(q.field(QStringLiteral("date1")).asDate(), QDate(2024, 3, 5));

    // setField accepts the text; the conversion fails in post(). The dataset then stays in Edit,
    // so the value can be corrected or, as here, dropped with cancel().
    t.setField(QStringLiteral("num"), QStringLiteral("abc"));
    EXPECT_THROW(t.post(), Error);
    EXPECT_EQ(t.state(), DatasetState::Edit);
    t.cancel();
    EXPECT_THROW(conn().coerce(QStringLiteral("goods"), QStringLiteral("num"), QStringLiteral("abc")), Error);
    // Blanks around a number are ignored in conversion: " 12.5 " gives 12.5, where "abc" throws.
    EXPECT_EQ(conn().coerce(QStringLiteral("goods"), QStringLiteral("num"), QStringLiteral(" 12.5 ")).toDouble(), 12.5);
}

TEST_F(DbLayer, SumsOverNoRowsReadZeroAndNullReadsEmpty)
{
    // An aggregate without group by returns one row even from an empty table, with both values
    // null. The field accessors turn these into 0 and empty text, whereas a field name the result
    // lacks throws.
    Query q(QStringLiteral("select sum(num) as s, max(name) as n from goods"), {});
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("s")).asDouble(), 0.0);
    EXPECT_EQ(q.field(QStringLiteral("N")).asString(), QString());
    EXPECT_THROW(q.field(QStringLiteral("missing")), Error);
}

TEST_F(DbLayer, WorkTablesArePrivateAndOpenByName)
{
    add(QStringLiteral("t1"), QStringLiteral("row of the template"));
    // The work table takes over the template's rows as well as its columns: t1 is copied, t2 is
    // inserted below, hence the count of 2.
    conn().dialect().createWorkTable(conn(), QStringLiteral("#T4711"), QStringLiteral("goods"));
    // Ordinary statements name it raw.
    conn().exec(QStringLiteral("insert into #T4711(code,name) values('t2','mine')"));
    Table a(nullptr, QStringLiteral("#T4711"));
    Table b(nullptr, QStringLiteral("#T4711"));
    a.open();
    b.open();
    EXPECT_EQ(a.recordCount(), 2);
    EXPECT_EQ(b.recordCount(), 2);
    EXPECT_EQ(codes(QStringLiteral("select * from #T4711")), (QStringList{"t1", "t2"}));
    // Emptying removes the rows but leaves the table, as the select that follows still runs.
    conn().exec(conn().dialect().emptyTableSql(QStringLiteral("#T4711")));
    EXPECT_TRUE(codes(QStringLiteral("select * from #T4711")).isEmpty());

    // A second connection to the same catalog. The work table belongs to the connection that made
    // it, so the other neither lists it nor can select from it.
    auto other = conn().sibling(conn().catalog());
    other->connect();
    EXPECT_FALSE(other->dialect().tableExists(*other, QStringLiteral("#T4711")));
    EXPECT_THROW(other->exec(QStringLiteral("select * from #T4711")), Error);
}

TEST_F(DbLayer, TableEditsAndDeletesExactlyTheCurrentRowOfAKeylessTable)
{
    // Three rows share one code, so a write that located its row by code would hit all of them.
    // Only the row's identity tells them apart.
    add(QStringLiteral("same"), QStringLiteral("first"));
    add(QStringLiteral("same"), QStringLiteral("second"));
    add(QStringLiteral("same"), QStringLiteral("third"));
    Table t(nullptr, QStringLiteral("goods"));
    t.open();
    t.next();
    // The apostrophe would end the literal early if the value were pasted into the statement text
    // unescaped.
    t.setField(QStringLiteral("name"), QStringLiteral("O'Neil"));
    t.post();
    t.last();
    t.remove();
    Query q(QStringLiteral("select name from goods"), {});
    q.open();
    QStringList names;
    for (; !q.eof(); q.next())
        names << q.field(0).asString();
    EXPECT_EQ(names, (QStringList{"first", "O'Neil"}));

    bool allow = false;
    // A handler returning false stops the deletion without an error. It captures allow by
    // reference, so changing the variable later changes the answer of the handler already set.
    t.setBeforeDelete([&](Table&) { return allow; });
    t.first();
    t.remove();
    EXPECT_EQ(t.recordCount(), 2);
    allow = true;
    t.remove();
    EXPECT_EQ(t.recordCount(), 1);
    // Rereads from the database, so the surviving row is proved by storage and not just by the
    // dataset's own list.
    t.refresh();
    EXPECT_EQ(t.field(QStringLiteral("name")).asString(), QStringLiteral("O'Neil"));
}

TEST_F(DbLayer, FieldChangeHandlerRunsAndMayWorkOnTheSameTable)
{
    add(QStringLiteral("a"), QStringLiteral("x"), 2);
    Table t(nullptr, QStringLiteral("goods"));
    t.open();
    int calls = 0;
    // The post has to come before the update: it stores 3.5, which the update turns into 35.
    // Unposted, the database would still hold 2 and give 20. The refresh then brings 35 into the
    // dataset, while name keeps the 3.5 it was built from.
    t.onFieldChange(QStringLiteral("num"), [&](Table& self) {
        ++calls;
        self.setField(QStringLiteral("name"), QStringLiteral("num=") + self.field(QStringLiteral("num")).asString());
        self.post();
        conn().exec(QStringLiteral("update goods set num = num * 10"));
        self.refresh();
    });
    t.setField(QStringLiteral("NUM"), 3.5);  // as a grid cell edit does
    // One call only: setting name, posting and refreshing inside the handler do not set it off
    // again, which would otherwise recurse.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t.field(QStringLiteral("num")).asDouble(), 35.0);
    EXPECT_EQ(t.field(QStringLiteral("name")).asString(), QStringLiteral("num=3.5"));
}

TEST_F(DbLayer, LocateFindsExactAndPartialKeys)
{
    add(QStringLiteral("A100"), QStringLiteral("x"));
    add(QStringLiteral("B200"), QStringLiteral("y"));
    Table t(nullptr, QStringLiteral("goods"));
    t.open();
    EXPECT_TRUE(t.locate(QStringLiteral("code"), QStringLiteral("b200")));
    EXPECT_EQ(t.recNo(), 2);
    // Without options the whole value has to match, so a leading part finds nothing, though case
    // is already ignored. With both options set, a1 finds A100.
    EXPECT_FALSE(t.locate(QStringLiteral("code"), QStringLiteral("B2")));
    EXPECT_TRUE(t.locate(QStringLiteral("code"), QStringLiteral("a1"), {true, true}));
    EXPECT_EQ(t.recNo(), 1);
}

// The row a dataset holds is deleted meanwhile and a new one stored: the
// newcomer never takes its identity, and neither an edit nor a deletion of
// the held row reaches it.
TEST_F(DbLayer, ARowIdentityIsNeverReusedAndAWriteToAGoneRowWritesNothing)
{
    conn().dialect().createWorkTable(conn(), QStringLiteral("#T815"), QStringLiteral("goods"));
    for (const QString& table : {QStringLiteral("goods"), QStringLiteral("#T815")}) {
        // Both kinds of table go through both kinds of write, each round starting from an emptied
        // table with two fresh rows.
        for (const bool deleting : {false, true}) {
            SCOPED_TRACE((table + (deleting ? QStringLiteral(" delete") : QStringLiteral(" edit"))).toStdString());
            conn().exec(conn().dialect().emptyTableSql(table));
            const QString insert = QStringLiteral("insert into %1(code, name) values(?, ?)").arg(table);
            conn().exec(insert, {QStringLiteral("k1"), QStringLiteral("first")});
            conn().exec(insert, {QStringLiteral("k2"), QStringLiteral("second")});
            Table t(nullptr, table);
            t.open();
            t.last();
            // The held row is k2, the last one stored, so it has the highest identity. A scheme
            // that took the highest remaining number plus one would give this same number to k3.
            const qint64 held = t.rowIdAt(t.currentIndex());
            // Deleted by a statement behind the dataset's back, so t still shows k2 as its current
            // row.
            conn().exec(QStringLiteral("delete from %1 where code = 'k2'").arg(table));
            conn().exec(insert, {QStringLiteral("k3"), QStringLiteral("newcomer")});
            EXPECT_GT(conn().scalar(QStringLiteral("select max(_rid) from %1").arg(table)).toLongLong(), held);
            if (deleting) {
                EXPECT_THROW(t.remove(), RowGone);
            } else {
                // Changes the dataset's copy only; that the row is gone comes out when post()
                // tries to write it.
                t.setField(QStringLiteral("name"), QStringLiteral("overwritten"));
                EXPECT_THROW(t.post(), RowGone);
            }
            // Unlike a failed conversion, which stays in Edit, a gone row ends the edit: there is
            // nothing left to correct.
            EXPECT_EQ(t.state(), DatasetState::Browse);
            // The dataset drops k2 and keeps k1. It does not pick up k3, although the database now
            // holds two rows.
            EXPECT_EQ(t.recordCount(), 1);
            EXPECT_EQ(texts(QStringLiteral("select code || ':' || name from %1 order by _rid").arg(table)),
                      (QStringList{"k1:first", "k3:newcomer"}));
        }
    }
}

// Text typed exactly as stored, with letters outside a-z, is found by every
// upper-cased or case-blind comparison, on both engines alike.
TEST_F(DbLayer, CaseBlindComparisonsFoldEveryLetter)
{
    const char* stored[] = {"ｍ01", "螺丝ｍ３", "αβγ", "Ab-1"};
    for (const char* s : stored)
        add(QString::fromUtf8(s), QStringLiteral("x"));
    createTable(QStringLiteral("pick"), {{QStringLiteral("code"), ColumnType::Text}});
    for (const char* s : stored)
        insert(QStringLiteral("pick"), {QStringLiteral("code")}, {QString::fromUtf8(s)});
    // The index is made after the rows are stored, so the searches below also show that it covers
    // rows already there.
    conn().dialect().ensureSearchIndex(conn(), QStringLiteral("pick"), {QStringLiteral("code")});
    // Typed as stored, in the other case, and a part of it.
    const struct {
        // typed is the whole value in some case, found is the spelling stored, and part is a piece
        // of it. For example Ｍ01 has to find ｍ01, and 丝Ｍ has to find 螺丝ｍ３ from its middle.
        const char* typed;
        const char* found;
        const char* part;
    } cases[] = {{"ｍ01", "ｍ01", "ｍ0"}, {"Ｍ01", "ｍ01", "Ｍ01"}, {"螺丝ｍ３", "螺丝ｍ３", "丝Ｍ"}, {"ΑΒΓ", "αβγ", "Βγ"},
                 {"αβγ", "αβγ", "αβγ"}, {"ab-1", "Ab-1", "B-"}};
    const Dialect& d = conn().dialect();
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        const QString part = QString::fromUtf8(c.part);
        const QStringList found{QString::fromUtf8(c.found)};
        SCOPED_TRACE(c.typed);
        // Here Qt folds the value and the engine folds the column, so the two have to agree on
        // every letter used. In the next check the engine folds both sides.
        EXPECT_EQ(texts(QStringLiteral("select code from goods where upper(code) = ?"), {typed.toUpper()}), found);
        EXPECT_EQ(texts(QStringLiteral("select code from goods where upper(code) = upper(?)"), {typed}), found);
        EXPECT_EQ(texts(QStringLiteral("select code from goods where upper(code) like ? escape '\\'"),
                         {QLatin1Char('%') + Dialect::escapeLike(part.toUpper()) + QLatin1Char('%')}),
                  found);
        EXPECT_EQ(texts(QStringLiteral("select code from goods where ") + d.equalsSql(QStringLiteral("code"), true), {typed}),
                  found);
        // startsWith returns a condition and the pattern to bind to it. Two characters are enough
        // here, as no two stored codes begin alike.
        const auto [prefix, pattern] = d.startsWith(QStringLiteral("code"), typed.left(2), true);
        EXPECT_EQ(texts(QStringLiteral("select code from goods where ") + prefix, {pattern}), found);
        for (const QString& text : {typed, part}) {
            const auto [contains, values] = d.containsAnySql(conn(), QStringLiteral("pick"), {QStringLiteral("code")}, text);
            EXPECT_EQ(texts(QStringLiteral("select code from pick where ") + contains, values), found) << text.toStdString();
        }
        // The dataset's own search has to agree with the SQL comparisons. The field then shows the
        // stored spelling: typing ab-1 yields Ab-1.
        Table t(nullptr, QStringLiteral("goods"));
        t.open();
        ASSERT_TRUE(t.locate(QStringLiteral("code"), typed));
        EXPECT_EQ(t.field(QStringLiteral("code")).asString(), found[0]);
    }
}

TEST_F(DbLayer, NestedTransactionRollsBackAsAWhole)
{
    {
        Transaction outer(conn());
        add(QStringLiteral("kept?"), QStringLiteral("x"));
        {
            // Leaving this block uncommitted dooms the outer transaction too. Its commit throws
            // instead of storing half the work, and the row added before the inner one goes as
            // well.
            Transaction inner(conn());
            add(QStringLiteral("inner"), QStringLiteral("x"));
        }  // left without commit
        EXPECT_THROW(outer.commit(), Error);
    }
    EXPECT_TRUE(codes().isEmpty());
    // The connection is usable again after the rollback, and a new transaction on it commits
    // normally.
    Transaction tx(conn());
    add(QStringLiteral("k"), QStringLiteral("x"));
    tx.commit();
    EXPECT_EQ(codes(), QStringList{"k"});
}

TEST_F(DbLayer, AddOrInsertKeepsOneRowPerKey)
{
    // Goods has no key of its own, so the index on code is built before the add-or-insert
    // statement relies on it. createIndexSql may give several statements, and each is run.
    for (const QString& made :
         conn().dialect().createIndexSql(QStringLiteral("ix_goods_code"), QStringLiteral("goods"), {QStringLiteral("code")},
                                         {true}, true, false))
        conn().exec(made);
    const QString sql = conn().dialect().addOrInsertSql(QStringLiteral("goods"), {QStringLiteral("code")}, QStringLiteral("num"));
    conn().exec(sql, {QStringLiteral("W1"), 5.0});
    // w1 counts as the key W1, so the amount is added to that row: 5 + (-2) = 3.
    conn().exec(sql, {QStringLiteral("w1"), -2.0});
    Query q(QStringLiteral("select code, num from goods"), {});
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("num")).asDouble(), 3.0);
}

// A sum the engine makes is held to the bound of stored numbers as a bound
// value is: past it the statement fails and nothing of it stays, nor of the
// transaction around it.
TEST_F(DbLayer, ASumPastTheNumberBoundIsRefusedWithNothingKept)
{
    for (const QString& made :
         conn().dialect().createIndexSql(QStringLiteral("ix_goods_code"), QStringLiteral("goods"), {QStringLiteral("code")},
                                         {true}, true, false))
        conn().exec(made);
    const QString sql = conn().dialect().addOrInsertSql(QStringLiteral("goods"), {QStringLiteral("code")}, QStringLiteral("num"));
    const QString num = QStringLiteral("num");
    const auto stored = [this] { return conn().scalar(QStringLiteral("select num from goods where code='W1'")).toDouble(); };
    // 6e14 is accepted as a single value, so the refusal that follows is due to the sum, 1.2e15.
    // The result 1 is the number of rows written, both for this insert and for the later addition.
    EXPECT_EQ(conn().execBounded(sql, {QStringLiteral("W1"), 6e14}, num), 1);
    EXPECT_THROW(conn().execBounded(sql, {QStringLiteral("W1"), 6e14}, num), Error);
    EXPECT_EQ(stored(), 6e14);
    {
        // W2 is a valid row, but the refused update spoils the transaction around it: even with
        // the error caught, commit throws and W2 is not kept.
        Transaction tx(conn());
        add(QStringLiteral("W2"), QStringLiteral("x"));
        EXPECT_THROW(conn().execBounded(QStringLiteral("update goods set num = num + ? where code=?"),
                                        {6e14, QStringLiteral("W1")}, num),
                     Error);
        EXPECT_THROW(tx.commit(), Error);
    }
    EXPECT_EQ(codes(), QStringList{"W1"});
    EXPECT_EQ(stored(), 6e14);
    // 6e14 + 3.9e14 = 9.9e14 stays within the bound, so the earlier refusals have left the row
    // open to further additions.
    EXPECT_EQ(conn().execBounded(sql, {QStringLiteral("W1"), 3.9e14}, num), 1);
    EXPECT_EQ(stored(), 9.9e14);
}

TEST_F(DbLayer, RestoreBringsBackTheCatalogOfTheBackup)
{
    add(QStringLiteral("kept"), QStringLiteral("北京"));
    const QString file = path(QStringLiteral("catalog.bak"));
    conn().dialect().backup(conn(), file);
    // The catalog is changed in both directions after the backup, so the restore has to bring back
    // kept and also remove later.
    conn().exec(QStringLiteral("delete from goods"));
    add(QStringLiteral("later"), QStringLiteral("x"));
    conn().dialect().restore(conn(), file);
    // Restoring leaves the connection open, so the caller need not connect again before the next
    // statement.
    EXPECT_TRUE(conn().connected());
    EXPECT_EQ(codes(), QStringList{"kept"});
    // Still the catalog's own text order and identity after the round trip.
    add(QStringLiteral("KEPT2"), QStringLiteral("x"));
    EXPECT_EQ(codes(QStringLiteral("select * from goods where code like 'kept%'")), (QStringList{"kept", "KEPT2"}));
    EXPECT_THROW(conn().dialect().restore(conn(), path(QStringLiteral("missing.bak"))), Error);
}

TEST(SqlText, QuotesWorkTablesAndFindsPlainSelects)
{
    // A bare work table name gets double quotes, while the same form inside a string literal is
    // data and stays. Below, a name already quoted is not quoted twice, and #Tab is left alone
    // because no digit follows #T.
    EXPECT_EQ(sqltext::quoteWorkTables(QStringLiteral("select * from #T12 where a='#T3'")),
              QStringLiteral("select * from \"#T12\" where a='#T3'"));
    EXPECT_EQ(sqltext::quoteWorkTables(QStringLiteral("x \"#T1\" #Tab")), QStringLiteral("x \"#T1\" #Tab"));
    // The table comes back as written, quotes included, or empty when the select sorts,
    // aggregates, joins, groups or removes duplicates. The words order by inside a literal do not
    // count as sorting.
    const struct {
        const char* sql;
        const char* table;
    } cases[] = {
        {"select * from in_all where code='x order by y'", "in_all"},
        {"SELECT code,* FROM \"#T5\"", "\"#T5\""},
        {"select * from a order by code", ""},
        {"select sum(x) from a", ""},
        {"select * from a, b where a.x=b.x", ""},
        {"select distinct code from a", ""},
        {"select code from a group by code", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sqltext::plainSelectTable(QString::fromUtf8(c.sql)), QString::fromUtf8(c.table)) << c.sql;
}

TEST(ServerAddress, ReadsHostAndPort)
{
    // A single dot and an empty address both mean the embedded engine; a host name or number means
    // a server.
    EXPECT_TRUE(ServerAddress::parse(QStringLiteral(".")).embedded);
    EXPECT_TRUE(ServerAddress::parse(QString()).embedded);
    const ServerAddress a = ServerAddress::parse(QStringLiteral("db.local:6543"));
    EXPECT_FALSE(a.embedded);
    EXPECT_EQ(a.host, QStringLiteral("db.local"));
    EXPECT_EQ(a.port, 6543);
    // Without a port in the address, PostgreSQL's usual 5432 is taken.
    EXPECT_EQ(ServerAddress::parse(QStringLiteral("10.0.0.5")).port, 5432);
}

}  // namespace

TEST(TextOrder, ComparesByCharacterWhereverTheBytesFirstDiffer)
{
    // 一 (U+4E00) and 丁 (U+4E01) share their first two UTF-8 bytes but
    // 丁 comes first in pinyin; codes share long prefixes.
    const struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"", "", 0},           {"A10023", "a10023", 0}, {"A1002", "A10023", -1}, {"A10024", "a10023", 1},
        {"ab-9", "AB-10", 1},  {"A一", "a丁", 1},         {"丁", "一", -1},          {"x丁2", "X丁10", 1},
        {"商品12", "商品12", 0}, {"商品", "商品z", -1},     {"z", "丁", -1},
    };
    for (const auto& c : cases) {
        // Only the sign of the result has a meaning, so it is reduced to -1, 0 or 1 before
        // comparing.
        const int got = db::compareText(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
        // Swapping the arguments has to reverse the sign; a sort relying on an order without this
        // property could give inconsistent results.
        const int back = db::compareText(QString::fromUtf8(c.b), QString::fromUtf8(c.a));
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

namespace {

// A unit losing a race: the statement fails as the server fails a deadlock
// victim.
TEST_F(DbLayer, AUnitThatLostARaceRunsAgainAndOneThatAlwaysLosesStoresNothing)
{
    if (conn().engine() != Engine::Postgres)
        GTEST_SKIP() << "only the server reports a lost race by a code a statement can raise";
    // With 2, the first two runs fail and the third succeeds. With kRaceRuns every permitted run
    // fails, so retryRaces gives up and returns false.
    for (const int losing : {2, kRaceRuns}) {
        SCOPED_TRACE(losing);
        conn().exec(QStringLiteral("delete from goods"));
        int runs = 0;
        const bool stored = retryRaces(conn(), [&] {
            ++runs;
            // Made inside the function, so each run has its own transaction and starts clean. A
            // row left over from a failed run would show up as a second r.
            SaveUnit unit(conn());
            try {
                add(QStringLiteral("r"), QStringLiteral("x"));
                if (runs <= losing)
                    conn().exec(QStringLiteral("DO $$ BEGIN RAISE EXCEPTION 'lost' USING ERRCODE = '40P01'; END $$"));
            } catch (const Error&) {
                // The error is caught here and noted on the unit, so commit() returns false
                // instead of the exception leaving the function; that result and the connection's
                // lost race lead to another run.
                unit.fail();
            }
            return unit.commit();
        });
        const bool wins = losing < kRaceRuns;
        EXPECT_EQ(stored, wins);
        // lostRace() stays true after the last failed run, so a caller can tell why nothing was
        // stored; a later successful run clears it.
        EXPECT_EQ(conn().lostRace(), !wins);
        EXPECT_EQ(runs, wins ? losing + 1 : kRaceRuns);
        EXPECT_EQ(codes(), wins ? QStringList{"r"} : QStringList{});
    }
}

}  // namespace
