/*
 * Checks the table definitions against the catalog a fixture provides, and checks
 * schema::addfield, the upgrade that brings an older catalog up to those definitions. Most upgrade
 * tests take the same path: they age the fresh catalog with raw SQL, put rows in it, run the
 * upgrade, then compare columns, rows, indexes and the returned list of unfinished work. A second
 * run is often added to show that the upgrade changes nothing once it is done. Tables must be aged
 * before rows go in, because ageing drops them, and the connection must then forget their columns.
 * Some expectations differ between SQLite and PostgreSQL.
 */
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "schema/tables.h"
#include "schema/upgrade.h"
#include "support/fixture.h"

#include <QSqlQuery>

#include <QMap>
#include <QStringList>

using db::ColumnType;
using testing_support::CatalogTest;

namespace {

// Several definition types share one stored type: Text8 is stored as Text and Bool as Int. A
// comparison of stored types therefore cannot tell Bool from Int. A new schema type needs its own
// case here, or it counts as Text.
ColumnType storedType(schema::Type t)
{
    switch (t) {
    case schema::Type::Text:
    case schema::Type::Text8:
        return ColumnType::Text;
    case schema::Type::Int:
    case schema::Type::Bool:
        return ColumnType::Int;
    case schema::Type::Float:
        return ColumnType::Float;
    case schema::Type::Date:
        return ColumnType::Date;
    case schema::Type::DateTime:
        return ColumnType::DateTime;
    case schema::Type::Blob:
        return ColumnType::Blob;
    }
    // Reached only by a value that no case names. With no default label, a compiler can still warn
    // about an enumerator that was left out.
    return ColumnType::Text;
}

// Column name (lower case) to its stored type.
using Shape = QMap<QString, ColumnType>;

// The helpers reduce a table to a Shape, a map sorted by lower-case name, so two tables compare
// equal whatever the order of their columns or the case of their names. A test that cares about
// column order has to compare lists instead.
class Schema : public CatalogTest {
protected:
    Shape shape(const QString& table)
    {
        // The tests change tables behind the connection's back, so its remembered columns are
        // dropped before they are asked for again.
        conn().forgetColumns(table);
        Shape s;
        for (const db::ColumnInfo& c : conn().columns(table))
            s.insert(c.name.toLower(), c.type);
        return s;
    }
    // The expected side of a comparison with shape(). The table must be in the definitions, since
    // the result of find() is used without a test for null.
    Shape defined(const QString& table, const QStringList& without = {})
    {
        Shape s;
        for (const schema::Column& c : schema::find(table)->columns)
            if (!without.contains(c.name, Qt::CaseInsensitive))
                s.insert(c.name.toLower(), storedType(c.type));
        return s;
    }
    // Every table of the definitions with its columns, as the catalog has them.
    QMap<QString, Shape> catalogShape()
    {
        // A snapshot to take before and after a run that should change nothing. It covers columns
        // and their types, not rows or indexes, so tests check those separately.
        QMap<QString, Shape> all;
        for (const schema::Table& t : schema::tables())
            all.insert(t.name, shape(t.name));
        return all;
    }
    // The table as an older shipped database had it: without those columns.
    void recreateWithout(const QString& table, const QStringList& missing)
    {
        // The column list is built from the definition first, then the real table is dropped and
        // made again. Its rows and indexes go with it, so a test inserts its rows after this call.
        QList<db::ColumnInfo> cols;
        for (const schema::Column& c : schema::find(table)->columns)
            if (!missing.contains(c.name, Qt::CaseInsensitive))
                cols << db::ColumnInfo{c.name, storedType(c.type)};
        conn().exec(QStringLiteral("DROP TABLE ") + table);
        createTable(table, cols);
        conn().forgetColumns(table);
    }
    // There is no IF EXISTS, so dropping a table that is not there fails the test at once instead
    // of hiding a wrong name.
    void drop(const QString& table)
    {
        conn().exec(QStringLiteral("DROP TABLE ") + table);
        conn().forgetColumns(table);
    }
    // Asks the database itself through the dialect, not the definitions, which would still list a
    // dropped table.
    bool exists(const QString& table) { return conn().dialect().tableExists(conn(), table); }
    QStringList column(const QString& sql, const QString& name)
    {
        // Values come back in the order the query yields them, so a caller that compares lists is
        // also checking row order. A null becomes the text <null>, which keeps it apart from an
        // empty string.
        db::Query q(sql, {});
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << (q.field(name).isNull() ? QStringLiteral("<null>") : q.field(name).asString());
        return out;
    }
};

// Lists are compared here rather than Shapes, so the order of the columns counts too. Each entry
// joins the name and the type's number, and a failure prints both.
TEST_F(Schema, FreshCatalogHasEveryTableWithTheColumnsOfItsDefinition)
{
    for (const schema::Table& t : schema::tables()) {
        SCOPED_TRACE(t.name.toStdString());
        QStringList expected, actual;
        for (const schema::Column& c : t.columns)
            expected << QStringLiteral("%1:%2").arg(c.name.toLower()).arg(int(storedType(c.type)));
        for (const db::ColumnInfo& c : conn().columns(t.name))
            actual << QStringLiteral("%1:%2").arg(c.name.toLower()).arg(int(c.type));
        EXPECT_EQ(actual, expected);
        EXPECT_TRUE(conn().hasRowId(t.name));
    }
}

TEST_F(Schema, FreshCatalogAlreadyHasTheColumnsTheUpgradeAdds)
{
    // A sample of the columns that upgrades add, each with its stored type. A fresh catalog must
    // have them from the start, without any upgrade.
    const struct {
        const char* table;
        const char* column;
        ColumnType type;
    } cases[] = {
        {"gfdm", "bankname2", ColumnType::Text},      {"mycompany", "bankcode2", ColumnType::Text},
        {"wzdm", "hw_code", ColumnType::Text},        {"wzdm", "pf_show", ColumnType::Float},
        {"wzdm", "unit2", ColumnType::Text},          {"in_alltemp", "gfdm", ColumnType::Text},
        {"in_all", "rate", ColumnType::Float},        {"turn_all", "wz_price", ColumnType::Float},
        {"show_lsz", "reshow_date", ColumnType::Date}, {"show_name", "fphm", ColumnType::Text},
        {"kc_money", "price1", ColumnType::Float},    {"function_limited", "yes1", ColumnType::Text},
        {"margin_xf4", "type", ColumnType::Text},     {"base", "gzjj_type", ColumnType::Text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const Shape s = shape(QString::fromLatin1(c.table));
        // Presence is asserted first because value() returns a default type for a missing name,
        // and that could match the expected type by accident.
        ASSERT_TRUE(s.contains(QString::fromLatin1(c.column)));
        EXPECT_EQ(s.value(QString::fromLatin1(c.column)), c.type);
    }
    // Nothing to add on an up-to-date catalog, however often it runs.
    const auto before = catalogShape();
    // Two runs in a row: the second would show a step that tests for its own work wrongly and
    // repeats it.
    schema::addfield(conn());
    schema::addfield(conn());
    EXPECT_EQ(catalogShape(), before);
}

TEST_F(Schema, UpgradeAddsWhatAnOlderCatalogLacksAndKeepsItsRows)
{
    // Each table with the columns an older catalog did not have. The same map drives both the
    // ageing and the check afterwards.
    const QMap<QString, QStringList> missing{
        {QStringLiteral("wzdm"),
         {QStringLiteral("hw_code"), QStringLiteral("unit2"), QStringLiteral("tax_rate_show"),
          QStringLiteral("produce_ph"), QStringLiteral("pf_show"), QStringLiteral("num2")}},
        {QStringLiteral("show_lsz"),
         {QStringLiteral("reshow_date"), QStringLiteral("reshow_date1"), QStringLiteral("fpdm"),
          QStringLiteral("tax_rate"), QStringLiteral("all_money")}},
        {QStringLiteral("gfdm"), {QStringLiteral("bankname2"), QStringLiteral("bankcode2")}},
        {QStringLiteral("in_alltemp"), {QStringLiteral("gfdm"), QStringLiteral("type1")}},
        {QStringLiteral("kc_money"), {QStringLiteral("price1")}},
    };
    // Must come before the inserts below, since each table is dropped and made anew without its
    // rows.
    for (auto it = missing.begin(); it != missing.end(); ++it)
        recreateWithout(it.key(), it.value());
    conn().exec(QStringLiteral("INSERT INTO wzdm (code, name) VALUES (?, ?)"), {QStringLiteral("A1"), QStringLiteral("螺丝")});
    conn().exec(QStringLiteral("INSERT INTO wzdm (code, name) VALUES (?, ?)"), {QStringLiteral("A2"), QStringLiteral("垫片")});

    schema::addfield(conn());

    for (auto it = missing.begin(); it != missing.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // The whole table is compared, not just the added columns, so a column added with the
        // wrong type or one lost on the way also fails.
        EXPECT_EQ(shape(it.key()), defined(it.key()));
    }
    EXPECT_EQ(column(QStringLiteral("select code, hw_code from wzdm"), QStringLiteral("code")),
              (QStringList{"A1", "A2"}));
    // Rows that were there before the upgrade hold null in an added column, not an empty text or a
    // zero.
    EXPECT_EQ(column(QStringLiteral("select code, hw_code from wzdm"), QStringLiteral("hw_code")),
              (QStringList{"<null>", "<null>"}));
    // The row was stored as A1 and is found as a1, and H-07 is then found as h-07. An added text
    // column must compare without case just like the columns that were there from the start.
    conn().exec(QStringLiteral("UPDATE wzdm SET hw_code = ?, pf_show = ? WHERE code = ?"),
                {QStringLiteral("H-07"), 2.5, QStringLiteral("a1")});
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT pf_show FROM wzdm WHERE hw_code = ?"), {QStringLiteral("h-07")}).toDouble(), 2.5);

    // Taken after the first upgrade, so the next run is measured against an already upgraded
    // catalog. The row count shows that the second run neither copies nor loses rows.
    const auto once = catalogShape();
    schema::addfield(conn());
    EXPECT_EQ(catalogShape(), once);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM wzdm")).toInt(), 2);
}

TEST_F(Schema, MissingTablesAreMadeAsCopiesWithTheirRows)
{
    // Each copy has the columns of its source plus the added ones, which are text. An empty list
    // means the copy's columns match the source's exactly.
    const struct {
        const char* source;
        const char* copy;
        QStringList added;
    } cases[] = {
        {"code", "color", {"color"}},
        {"temp", "function_limited", {"function1", "yes1"}},
        {"margin_xf", "margin_xf4", {}},  // margin_xf already has its type column
    };
    for (const auto& c : cases)
        drop(QString::fromLatin1(c.copy));
    // The first column of each source, so the rows can be told apart.
    for (const char* v : {"c1", "c2", "c3"}) {
        conn().exec(QStringLiteral("INSERT INTO code (code) VALUES (?)"), {QString::fromLatin1(v)});
        conn().exec(QStringLiteral("INSERT INTO temp (code) VALUES (?)"), {QString::fromLatin1(v)});
        conn().exec(QStringLiteral("INSERT INTO margin_xf (wz_code) VALUES (?)"), {QString::fromLatin1(v)});
    }
    // Removing c2 and adding c0 leaves c1, c3, c0, which is insertion order but not sorted order.
    // A copy that sorted its rows, or that took them before the delete, would give another list.
    conn().exec(QStringLiteral("DELETE FROM code WHERE code = ?"), {QStringLiteral("c2")});
    conn().exec(QStringLiteral("INSERT INTO code (code) VALUES (?)"), {QStringLiteral("c0")});

    schema::addfield(conn());

    for (const auto& c : cases) {
        const QString source = QString::fromLatin1(c.source), copy = QString::fromLatin1(c.copy);
        SCOPED_TRACE(c.copy);
        // Built from the source as it stands in the catalog, so the copy is held to the real table
        // and not to a definition.
        Shape expected = shape(source);
        for (const QString& a : c.added)
            expected.insert(a, ColumnType::Text);
        EXPECT_EQ(shape(copy), expected);
        // A copy made by a bare CREATE TABLE AS would lack the row identity, so it is asked for
        // explicitly.
        EXPECT_TRUE(conn().hasRowId(copy));
        // The sources do not share a first column name, code in two and wz_code in the third, so
        // it is read from the catalog.
        const QString first = conn().columns(source).first().name;
        EXPECT_EQ(column(QStringLiteral("select * from ") + copy, first),
                  column(QStringLiteral("select * from ") + source, first));
    }
    EXPECT_EQ(column(QStringLiteral("select * from color"), QStringLiteral("code")), (QStringList{"c1", "c3", "c0"}));
    // The copy is an ordinary table: new rows follow the copied ones.
    conn().exec(QStringLiteral("INSERT INTO function_limited (function1, yes1) VALUES (?, ?)"),
                {QStringLiteral("can_out"), QStringLiteral("N")});
    // The three copied rows have null in function1, and the row inserted afterwards comes last.
    EXPECT_EQ(column(QStringLiteral("select * from function_limited"), QStringLiteral("function1")),
              (QStringList{"<null>", "<null>", "<null>", "can_out"}));

    // A copy that exists is left alone, rows and all.
    conn().exec(QStringLiteral("INSERT INTO code (code) VALUES (?)"), {QStringLiteral("c9")});
    // The source has gained c9, but color already exists, so the run must neither add the row nor
    // make the table again.
    schema::addfield(conn());
    EXPECT_EQ(column(QStringLiteral("select * from color"), QStringLiteral("code")), (QStringList{"c1", "c3", "c0"}));
}

TEST_F(Schema, FailingOrPointlessStepsDoNotStopTheRest)
{
    // A catalog with a view where a table was, tables missing, a copy
    // without its source: each step is skipped or fails on its own.
    drop(QStringLiteral("base_sc"));
    // A view answers to the table's name but cannot take a column, so the step that adds gzjj_type
    // to base_sc has to fail instead of finding nothing to do.
    conn().exec(QStringLiteral("CREATE VIEW base_sc AS SELECT units FROM units"));
    drop(QStringLiteral("in_cx"));
    drop(QStringLiteral("color"));
    // With code gone as well, color has no source to be copied from. The source of
    // function_limited is still there, so that copy must be made in the same run.
    drop(QStringLiteral("code"));
    drop(QStringLiteral("function_limited"));
    // One missing column each in two tables, to show that the upgrade still gets to them when
    // other steps fail.
    recreateWithout(QStringLiteral("wzdm"), {QStringLiteral("hw_code")});
    recreateWithout(QStringLiteral("show_all"), {QStringLiteral("tax_money")});

    EXPECT_NO_THROW(schema::addfield(conn()));

    EXPECT_FALSE(shape(QStringLiteral("base_sc")).contains(QStringLiteral("gzjj_type")));
    // The step on the view really failed (early in the run) rather than being skipped.
    EXPECT_THROW(conn().dialect().addColumn(conn(), QStringLiteral("base_sc"), QStringLiteral("gzjj_type"), ColumnType::Text),
                 db::Error);
    // Neither table appears: this upgrade does not make in_cx from its definition, and color has
    // nothing to copy.
    EXPECT_FALSE(exists(QStringLiteral("in_cx")));
    EXPECT_FALSE(exists(QStringLiteral("color")));
    EXPECT_EQ(shape(QStringLiteral("wzdm")), defined(QStringLiteral("wzdm")));
    EXPECT_EQ(shape(QStringLiteral("show_all")), defined(QStringLiteral("show_all")));
    Shape copied = shape(QStringLiteral("temp"));
    copied.insert(QStringLiteral("function1"), ColumnType::Text);
    copied.insert(QStringLiteral("yes1"), ColumnType::Text);
    EXPECT_EQ(shape(QStringLiteral("function_limited")), copied);
    // A step that fails inside a transaction must roll it back. A depth above zero would leave
    // later work in a transaction nobody ends.
    EXPECT_EQ(conn().transactionDepth(), 0);
    // The connection is still fit for work.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM function_name")).toInt(), 18);
}

namespace {

// Kept at file level because a Qt message handler is a plain function pointer and cannot capture a
// test's local list. Clear it before each use.
QStringList logged;

// Takes every message whatever its type, so an unexpected warning also shows up in the count of
// logged lines.
void keepLog(QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; }

}  // namespace

TEST_F(Schema, UpgradeMakesMissingIndexesAndMergesDuplicateStockRowsFirst)
{
    const bool pg = testing_support::onPostgres();
    // Lists the table's own indexes in name order, so two results compare directly. The underscore
    // is a wildcard in LIKE, so the exact prefix ix_ is tested in C++, which also leaves out
    // indexes the server names itself.
    auto indexes = [&](const QString& table) {
        const QString sql = pg ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE tablename = ? ORDER BY 1")
                               : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                                "AND name LIKE 'ix%' ORDER BY 1");
        QStringList out;
        QSqlQuery q = conn().run(sql, {table});
        while (q.next())
            if (q.value(0).toString().startsWith(QLatin1String("ix_")))
                out << q.value(0).toString();
        return out;
    };
    // Read from the fresh catalog. After the upgrade the aged catalog must show exactly these
    // lists again.
    const QStringList stockIndexes = indexes(QStringLiteral("kc_name_all"));
    const QStringList articleIndexes = indexes(QStringLiteral("wzdm"));
    // On PostgreSQL the unique key is kept on digests of the texts, and
    // a hash index of its own answers lookups by article.
    QStringList expectedStock{"ix_kc_name_all_code1_store"};
    if (pg)
        expectedStock << QStringLiteral("ix_kc_name_all_code1_store_lookup");
    ASSERT_EQ(stockIndexes, expectedStock);
    // On PostgreSQL the picker's trigram index is one of them (SQLite keeps
    // it in a table of its own), and the code's hash index has an ordered
    // one beside it for the picker's pages.
    QStringList expectedArticle{"ix_wzdm_code", "ix_wzdm_name_shape", "ix_wzdm_txm_code"};
    // Each position counts the entries inserted before it, so these lines must stay in this order.
    // The result runs code, code_lookup, code_order, name_shape, search, txm_code, sorted as the
    // query sorts it.
    if (pg) {
        expectedArticle.insert(1, QStringLiteral("ix_wzdm_code_lookup"));
        expectedArticle.insert(2, QStringLiteral("ix_wzdm_code_order"));
        expectedArticle.insert(4, QStringLiteral("ix_wzdm_search"));
    }
    ASSERT_EQ(articleIndexes, expectedArticle);

    // An older catalog: no indexes, and stock rows that the unique index
    // would refuse (the key compares without case, as the index does).
    for (const char* ix : {"ix_kc_name_all_code1_store", "ix_wzdm_code_order", "ix_wzdm_name_shape", "ix_in_all_code",
                           "ix_wzdm_search"})
        conn().exec(QStringLiteral("DROP INDEX IF EXISTS ") + QString::fromLatin1(ix));
    // Rows 0, 2 and 4 are one key, since a1 equals A1, and rows 7 and 8 are another with an empty
    // store. Rows 5 and 6 have a null code, which a unique index does not treat as equal, so both
    // must stay. Rows 1 and 3 stand alone.
    const struct {
        const char* code1;
        const char* store;
        QVariant num;
    } rows[] = {{"A1", "一库", 1.0},      {"B1", "一库", 4.0}, {"a1", "一库", QVariant()}, {"A1", "二库", 7.0},
                {"A1", "一库", 2.5},      {nullptr, "一库", 1.0}, {nullptr, "一库", 2.0}, {"B1", "", 3.0},
                {"B1", "", QVariant()}};
    // The wz_name holds the row's position in the array, taken from the distance between pointers,
    // so the check can tell which row of a group survived. This needs r to be a reference, not a
    // copy.
    for (const auto& r : rows)
        insert(QStringLiteral("kc_name_all"), {"code1", "store", "num", "wz_name"},
               {r.code1 ? QVariant(QString::fromUtf8(r.code1)) : QVariant(), QString::fromUtf8(r.store), r.num,
                QStringLiteral("第%1行").arg(&r - rows)});

    logged.clear();
    // Messages are caught only while the upgrade runs. The previous handler goes back before the
    // checks, so later output is not swallowed.
    const QtMessageHandler previous = qInstallMessageHandler(keepLog);
    schema::addfield(conn());
    qInstallMessageHandler(previous);

    EXPECT_EQ(indexes(QStringLiteral("kc_name_all")), stockIndexes);
    EXPECT_EQ(indexes(QStringLiteral("wzdm")), articleIndexes);
    EXPECT_TRUE(indexes(QStringLiteral("in_all")).contains(QStringLiteral("ix_in_all_code")));
    // The first row of each pair keeps its place and names and holds the sum.
    EXPECT_EQ(column(QStringLiteral("select * from kc_name_all"), QStringLiteral("wz_name")),
              (QStringList{"第0行", "第1行", "第3行", "第5行", "第6行", "第7行"}));
    // Row 0 holds 1 + 2.5 = 3.5 and row 7 keeps 3. The null numbers in rows 2 and 8 count as
    // nothing and do not turn the sum into null.
    EXPECT_EQ(column(QStringLiteral("select * from kc_name_all"), QStringLiteral("num")),
              (QStringList{"3.5", "4", "7", "1", "2", "3"}));
    // Three rows disappear, rows 2, 4 and 8, into the two rows 0 and 7, and nine rows become six.
    // The whole merge is reported in one line.
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains(QStringLiteral("3 duplicate stock rows merged into 2 rows"))) << logged[0].toStdString();
    // Row 7 already holds B1 with an empty store. Unlike a null, an empty text is a value to the
    // unique index, and b1 equals B1, so the insert is refused.
    EXPECT_THROW(conn().exec(QStringLiteral("INSERT INTO kc_name_all (code1, store, num) VALUES (?, ?, ?)"),
                             {QStringLiteral("b1"), QStringLiteral(""), 1.0}),
                 db::Error);
    EXPECT_EQ(conn().transactionDepth(), 0);

    // On a catalog that has them all, nothing changes and nothing is logged.
    logged.clear();
    qInstallMessageHandler(keepLog);
    schema::addfield(conn());
    qInstallMessageHandler(previous);
    EXPECT_TRUE(logged.isEmpty()) << logged.join('\n').toStdString();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM kc_name_all")).toInt(), 6);
}

// An older catalog holding two rows of one code (equal as the catalog
// compares text) keeps them: the upgrade names the rows, keeps the lookup
// index and makes no key over them. Once the operator has told them apart,
// the next upgrade makes the key, and a second row of a code is refused.
TEST_F(Schema, CodesStoredTwiceAreNamedAndGetTheirKeyOnceToldApart)
{
    // Tables whose key has to be unique. The upgrade's list is compared whole further down, so
    // this order is also the order in which it must report them.
    const struct {
        const char* table;
        const char* key;
    } keys[] = {{"wzdml", "code"}, {"wzdm", "code"}, {"gfdm", "code"}, {"xfdm", "code"}, {"ck", "storename"}};
    QStringList expected;
    for (const auto& k : keys) {
        const QString table = QString::fromLatin1(k.table), key = QString::fromLatin1(k.key);
        // The key has to be gone before the rows go in, or it would refuse k1 beside K1 and the
        // second K2.
        withoutKey(table, key);
        for (const char* code : {"K1", "k1", "K2", "K2"})
            insert(table, {key}, {QString::fromLatin1(code)});
        // One line for each group of equal codes, with the spelling of every row as it is stored:
        // K1 / k1, then K2 / K2.
        expected << table + QStringLiteral(": K1 / k1") << table + QStringLiteral(": K2 / K2");
    }
    EXPECT_EQ(schema::addfield(conn()), expected);
    for (const auto& k : keys) {
        SCOPED_TRACE(k.table);
        const QString table = QString::fromLatin1(k.table), key = QString::fromLatin1(k.key);
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt(), 4) << "nothing merged";
        // This adds a fifth row and a third K2, which the table accepts because no unique key was
        // made over the duplicates.
        EXPECT_NO_THROW(insert(table, {key}, {QStringLiteral("K2")})) << "no key yet";
        // Keeps the K2 with the lowest identity and deletes the two later ones, which takes the
        // table from five rows to three.
        conn().exec(QStringLiteral("DELETE FROM %1 WHERE %2 = 'K2' AND _rid > (SELECT min(_rid) FROM %1 WHERE %2 = 'K2')")
                        .arg(table, key));
        // The condition on K1 also matches k1, and the later of the two, stored as k1, becomes K3.
        // The table is left with K1, K3 and K2, all different.
        conn().exec(QStringLiteral("UPDATE %1 SET %2 = 'K3' WHERE _rid = (SELECT max(_rid) FROM %1 WHERE %2 = 'K1')")
                        .arg(table, key));
    }
    // An empty list means the upgrade left nothing undone, so every key could be made.
    EXPECT_EQ(schema::addfield(conn()), QStringList{});
    for (const auto& k : keys) {
        SCOPED_TRACE(k.table);
        const QString table = QString::fromLatin1(k.table), key = QString::fromLatin1(k.key);
        // The key now exists and compares without case, so k2 is refused beside K2 and the three
        // rows stay three.
        EXPECT_THROW(insert(table, {key}, {QStringLiteral("k2")}), db::Error);
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt(), 3);
    }
}

TEST_F(Schema, WidenedTextColumnsHoldLongTextAndKeepTheirWidthsForTheWindows)
{
    // The width is kept in the definition for the windows to read. It is not a limit on what the
    // stored column accepts.
    const struct {
        const char* table;
        const char* column;
        int width;
    } widened[] = {
        {"show_cx", "xfmc", 60},       {"reshow_cx", "xfmc", 60},     {"toxf_cx", "xfmc", 60},
        {"in_cx", "gfmc", 60},         {"buy1_cx", "gfmc", 60},       {"togf_cx", "gfmc", 60},
        {"show_lsz", "explain", 200},  {"in_lsz", "explain", 200},    {"out_lsz", "explain", 200},
        {"show_sk_cx", "code", 18},    {"in_fk_cx", "code", 18},      {"bad1", "code", 18},
        {"show_sk_cx", "show_code", 18}, {"in_fk_cx", "in_code", 18},
    };
    for (const auto& w : widened) {
        SCOPED_TRACE(std::string(w.table) + "." + w.column);
        const schema::Column* c = schema::find(QString::fromLatin1(w.table))->column(QString::fromLatin1(w.column));
        // An assertion, not an expectation: the next line reads through the pointer.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->width, w.width);
    }
    schema::addfield(conn());
    const QString name = QString(70, QChar(0x4E2D));  // longer than any width
    // gfmc has a width of 60 and the name has 70 characters. It must come back whole, neither cut
    // nor refused by the database.
    conn().exec(QStringLiteral("INSERT INTO in_cx (code, gfmc) VALUES (?, ?)"), {QStringLiteral("J1"), name});
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT gfmc FROM in_cx WHERE code = ?"), {QStringLiteral("j1")}).toString(), name);
}

TEST_F(Schema, FunctionNameHoldsTheEighteenDocumentKindsInOrder)
{
    // Compared as a whole list, so a kind that is added, renamed or moved fails here. Another test
    // counts the same 18 rows after an upgrade.
    const QStringList kinds{"进仓单",     "报废单",     "转仓单",     "进仓退货退款单", "领料单",     "退料单",
                            "借出/归还单", "销售单",     "销售退货退款单", "仓库盘点单",   "进仓付款单", "销售收款单",
                            "现款销售单", "前台零售单", "进货订单",   "销售订单",       "其它收入单", "其它支出单"};
    EXPECT_EQ(column(QStringLiteral("select * from function_name"), QStringLiteral("function_name")), kinds);
}

}  // namespace

// A catalog made before gave a deleted last row's identity to the next
// insert and folded ASCII case only; the upgrade remakes its tables with
// their rows, identities, indexes and search index.
TEST_F(Schema, UpgradeRemakesOlderTablesSoIdentitiesAreNeverReused)
{
    if (testing_support::onPostgres())
        GTEST_SKIP() << "identity columns never give an identity twice";
    // SQLite keeps the CREATE statement of a table as text, so the test can look for words in it
    // and also edit it to make an older table.
    auto sqlOf = [&](const QString& name) {
        return conn().scalar(QStringLiteral("select sql from sqlite_master where name = ?"), {name}).toString();
    };
    const QStringList older{QStringLiteral("wzdm"), QStringLiteral("units"), QStringLiteral("in1")};
    for (const QString& table : older) {
        const QString made = sqlOf(table);
        // If the word were not there, removing it would change nothing, and the test would pass
        // without an older table ever being made.
        ASSERT_TRUE(made.contains(QLatin1String("AUTOINCREMENT"))) << made.toStdString();
        drop(table);
        // Runs the table's own statement without AUTOINCREMENT and with the older collation, so
        // all else stays as the definition has it. The edit works on a copy because remove and
        // replace change the string in place, and made is still needed unchanged.
        conn().exec(QString(made).remove(QStringLiteral(" AUTOINCREMENT")).replace(QStringLiteral("zh_nocase"), QStringLiteral("zh")));
        conn().forgetColumns(table);
    }
    for (const char* code : {"A1", "ｍ01", "A3"})
        insert(QStringLiteral("wzdm"), {QStringLiteral("code"), QStringLiteral("name")},
               {QString::fromUtf8(code), QStringLiteral("螺丝")});
    // A3 went in last, so this is its identity, the one that must not be given out again.
    const qint64 last = conn().scalar(QStringLiteral("select max(_rid) from wzdm")).toLongLong();
    // Identity and code are read together for the rows that stay, so a remake that renumbered them
    // would show. A3 is left out because it is deleted below.
    const QStringList rows = column(QStringLiteral("select _rid || ':' || code as r from wzdm where code <> 'A3'"),
                                    QStringLiteral("r"));
    schema::addfield(conn());
    // The highest row goes and a new one comes in. With identities 1 to 3, a plain rowid table
    // would give B1 the 3 of A3 again, while AUTOINCREMENT remembers the 3 and gives 4.
    conn().exec(QStringLiteral("delete from wzdm where code = 'A3'"));
    insert(QStringLiteral("wzdm"), {QStringLiteral("code"), QStringLiteral("name")}, {QStringLiteral("B1"), QStringLiteral("垫片")});

    for (const QString& table : older) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_TRUE(sqlOf(table).contains(QLatin1String("_rid INTEGER PRIMARY KEY AUTOINCREMENT")));
        // The comma ends the collation's name. Without it, the search would also match zh_nocase,
        // which is the wanted one.
        EXPECT_FALSE(sqlOf(table).contains(QLatin1String("COLLATE zh,"))) << sqlOf(table).toStdString();
    }
    EXPECT_GT(conn().scalar(QStringLiteral("select _rid from wzdm where code = 'B1'")).toLongLong(), last);
    EXPECT_EQ(column(QStringLiteral("select _rid || ':' || code as r from wzdm where code <> 'B1'"), QStringLiteral("r")), rows);
    // The index went with the dropped table and the test did not make it again, so the upgrade
    // must have done so.
    EXPECT_FALSE(conn().scalar(QStringLiteral("select 1 from sqlite_master where name = 'ix_wzdm_code'")).isNull());
    // Case-blind for every letter, and the search index still in step.
    EXPECT_EQ(column(QStringLiteral("select code from wzdm where code = 'Ｍ01'"), QStringLiteral("code")), QStringList{"ｍ01"});
    // The dialect returns a condition and the values to bind to it. Only B1 has this name, and it
    // was inserted after the remake, so the search index must also follow new rows.
    const auto [found, values] = conn().dialect().containsAnySql(conn(), QStringLiteral("wzdm"), {QStringLiteral("name")},
                                                                 QStringLiteral("垫片"));
    EXPECT_EQ(conn().scalar(QStringLiteral("select code from wzdm where ") + found, values).toString(), QStringLiteral("B1"));
    // Nothing more to remake.
    const QString once = sqlOf(QStringLiteral("wzdm"));
    // The statement is compared as text: a finished table must not be remade by another run.
    schema::addfield(conn());
    EXPECT_EQ(sqlOf(QStringLiteral("wzdm")), once);
}

// An older catalog kept two article codes apart by the case of a letter
// outside a-z, each with its stock row. Making text compare without that case
// would make them one: the upgrade does not, names the rows that stop it,
// merges nothing, and still stops handing out deleted identities. Once the
// operator has changed one code, the next upgrade completes.
TEST_F(Schema, UpgradeThatWouldMakeTwoCodesOneStopsAndNamesTheRows)
{
    if (testing_support::onPostgres())
        GTEST_SKIP() << "catalogs on the server always compared every letter without case";
    auto sqlOf = [&](const QString& name) {
        return conn().scalar(QStringLiteral("select sql from sqlite_master where name = ?"), {name}).toString();
    };
    // in1 is aged too but gets no rows, to show what happens to a table that has no clash of its
    // own.
    for (const QString& table : {QStringLiteral("wzdm"), QStringLiteral("kc_name_all"), QStringLiteral("in1")}) {
        const QString made = sqlOf(table);
        drop(table);
        conn().exec(QString(made).remove(QStringLiteral(" AUTOINCREMENT")).replace(QStringLiteral("zh_nocase"), QStringLiteral("zh")));
        conn().forgetColumns(table);
    }
    // Dropping the table took its unique index along. It is made again under the older comparison,
    // where ｍ01 and Ｍ01 differ, so both stock rows are accepted.
    conn().exec(QStringLiteral("CREATE UNIQUE INDEX ix_kc_name_all_code1_store ON kc_name_all (code1, store)"));
    const QStringList codes{QStringLiteral("ｍ01"), QStringLiteral("Ｍ01"), QStringLiteral("A9")};
    for (const QString& code : codes) {
        // The numbers are 5, 6 and 7 by position, all different, so a merge or a swap of stock
        // rows would be seen.
        insert(QStringLiteral("wzdm"), {QStringLiteral("code"), QStringLiteral("name")}, {code, QStringLiteral("螺丝")});
        insert(QStringLiteral("kc_name_all"), {QStringLiteral("code1"), QStringLiteral("store"), QStringLiteral("num")},
               {code, QStringLiteral("一号仓"), 5.0 + codes.indexOf(code)});
    }
    // Identity, code, store and number in one text, in identity order, so a single comparison
    // covers everything that must not change.
    const QString stockRows = QStringLiteral("select _rid || ':' || code1 || ':' || store || ':' || num as r "
                                             "from kc_name_all order by _rid");
    const QStringList before = column(stockRows, QStringLiteral("r"));
    ASSERT_EQ(before.size(), 3);

    const QStringList unfinished = schema::addfield(conn());
    // The parts of a key are joined by a comma and the clashing rows by a slash, so the operator
    // can see both spellings.
    EXPECT_TRUE(unfinished.contains(QStringLiteral("kc_name_all: ｍ01, 一号仓 / Ｍ01, 一号仓"))) << unfinished.join('\n').toStdString();
    EXPECT_TRUE(unfinished.contains(QStringLiteral("wzdm: ｍ01 / Ｍ01"))) << unfinished.join('\n').toStdString();
    EXPECT_EQ(column(stockRows, QStringLiteral("r")), before) << "nothing merged";
    // A single row comes back, so the two letters are still told apart after the upgrade that
    // stopped.
    EXPECT_EQ(column(QStringLiteral("select code1 from kc_name_all where code1 = 'ｍ01'"), QStringLiteral("code1")),
              QStringList{"ｍ01"});
    // The two changes are separate: identities are no longer reused, but the new comparison is
    // held back for all three tables, including in1, which has no clashing rows.
    for (const QString& table : {QStringLiteral("wzdm"), QStringLiteral("kc_name_all"), QStringLiteral("in1")}) {
        EXPECT_TRUE(sqlOf(table).contains(QLatin1String("AUTOINCREMENT"))) << table.toStdString();
        EXPECT_TRUE(sqlOf(table).contains(QLatin1String("COLLATE zh,"))) << "every table keeps the old comparison";
    }
    // The identity of A9, the last row. B1 is inserted after A9 is deleted and has to get a higher
    // one.
    const qint64 gone = conn().scalar(QStringLiteral("select max(_rid) from kc_name_all")).toLongLong();
    conn().exec(QStringLiteral("delete from kc_name_all where code1 = 'A9'"));
    insert(QStringLiteral("kc_name_all"), {QStringLiteral("code1"), QStringLiteral("store"), QStringLiteral("num")},
           {QStringLiteral("B1"), QStringLiteral("一号仓"), 1.0});
    EXPECT_GT(conn().scalar(QStringLiteral("select _rid from kc_name_all where code1 = 'B1'")).toLongLong(), gone);

    // The code is changed in both tables, since each has its own clash. ｍ02 and Ｍ01 differ even
    // without case.
    conn().exec(QStringLiteral("update wzdm set code = 'ｍ02' where code = 'ｍ01'"));
    conn().exec(QStringLiteral("update kc_name_all set code1 = 'ｍ02' where code1 = 'ｍ01'"));
    // Read after the operator's change, so the second upgrade is held to the rows as they now
    // stand.
    const QStringList kept = column(stockRows, QStringLiteral("r"));
    EXPECT_EQ(schema::addfield(conn()), QStringList{});
    EXPECT_EQ(column(stockRows, QStringLiteral("r")), kept);
    for (const QString& table : {QStringLiteral("wzdm"), QStringLiteral("kc_name_all"), QStringLiteral("in1")})
        EXPECT_FALSE(sqlOf(table).contains(QLatin1String("COLLATE zh,"))) << sqlOf(table).toStdString();
    // Stored with the small letter and found with the capital one: the comparison held back before
    // is now in place.
    EXPECT_EQ(column(QStringLiteral("select code1 from kc_name_all where code1 = 'Ｍ02'"), QStringLiteral("code1")),
              QStringList{"ｍ02"});
}

// Every index of the shipped tables takes a row whatever the length of its
// texts (a btree entry on the server holds about 2,700 bytes), finds it by
// equality without regard to case, and a unique key stays unique; an older
// catalog's index that refused long texts is made anew by the upgrade.
TEST_F(Schema, EveryIndexTakesTextsOfAnyLength)
{
    // Chinese characters that do not repeat (so nothing compresses them
    // under the limit), then a letter to find in the other case.
    auto longText = [](int seed) {
        // At three bytes a character in UTF-8, 1,500 characters make about 4,500 bytes, well over
        // the limit. Steps of 31 modulo 20000 do not return to a value within 1,500 steps, and the
        // highest code, 0x4E00 + 19999, is still a Chinese character. The seed moves the starting
        // point.
        QString text;
        for (int i = 0; i < 1500; ++i)
            text += QChar(0x4E00 + (seed * 7919 + i * 31) % 20000);
        return text + QStringLiteral("ｍ");
    };
    if (testing_support::onPostgres()) {
        // Puts back a plain index on the text itself, which the server refuses to fill with a long
        // value. Having the right name is not enough here: the upgrade must notice the old form
        // and replace it.
        conn().exec(QStringLiteral("DROP INDEX ix_gfdm_unitname"));
        conn().exec(QStringLiteral("CREATE INDEX ix_gfdm_unitname ON gfdm (unitname)"));
        EXPECT_THROW(insert(QStringLiteral("gfdm"), {QStringLiteral("unitname")}, {longText(0)}), db::Error)
            << "the older form refuses it";
        schema::addfield(conn());
    }
    // Counts on across all tables and is raised before each use, so no two inserted texts are
    // alike. This is what lets the count below expect exactly one row, even when a table has
    // several indexes.
    int seed = 0;
    for (const schema::Table& t : schema::tables()) {
        for (const schema::Index& ix : t.indexes) {
            SCOPED_TRACE(schema::indexName(t, ix).toStdString());
            QStringList columns;
            QVariantList values;
            for (const QString& name : ix.columns.split(QLatin1Char(','))) {
                const schema::Column* column = t.column(name);
                ASSERT_NE(column, nullptr);
                // Columns of other types have no length to test and are left out of the insert. An
                // index without any text column is skipped altogether.
                if (column->type != schema::Type::Text && column->type != schema::Type::Text8)
                    continue;
                columns << name;
                values << longText(++seed);
            }
            if (columns.isEmpty())
                continue;
            ASSERT_NO_THROW(insert(t.name, columns, values));
            QStringList equal;
            QVariantList other;
            // Builds a condition over all the text columns of the index, with the final letter of
            // each value in the other case. The rest of the text stays the same, so a match
            // depends on the comparison ignoring case.
            for (int i = 0; i < columns.size(); ++i) {
                equal << columns[i] + QStringLiteral(" = ?");
                other << values[i].toString().replace(QStringLiteral("ｍ"), QStringLiteral("Ｍ"));
            }
            EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                                        .arg(t.name, equal.join(QStringLiteral(" AND "))),
                                    other)
                          .toInt(),
                      1);
            if (ix.unique) {
                // The same texts in the other case count as the same key, so the long values do
                // not weaken the unique index.
                EXPECT_THROW(insert(t.name, columns, other), db::Error);
            }
        }
    }
}
