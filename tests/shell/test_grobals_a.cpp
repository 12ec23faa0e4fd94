// The helper library's statements, lookups, sums, work tables and numbering.
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "support/fixture.h"

#include <QComboBox>
#include <cmath>

using testing_support::CatalogTest;

namespace {

// Runs the helper form against the catalog that CatalogTest provides. Many checks look past the
// return value at what a helper leaves behind in the form's ADOQuery1 and ADOTable2, because
// callers can read those after the call.
class Grobals : public CatalogTest {
protected:
    // The form is a global object, so a query or table name left by one call is still there at the
    // next one within a test.
    TgrobalsForm& g() { return *grobalsForm; }

    // Inserts one row for each value and keeps duplicates and empty strings, which the lookup and
    // pick list tests depend on.
    void units(const QStringList& values)
    {
        for (const QString& v : values)
            insert("units", {"units"}, {v});
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) { return conn().scalar(sql, values); }
    // Lists the entries in box order. The text in the edit line is not part of it, so tests check
    // currentText() separately.
    QStringList items(const QComboBox& box)
    {
        QStringList out;
        for (int i = 0; i < box.count(); ++i)
            out << box.itemText(i);
        return out;
    }
};

// ---- statements ----

TEST_F(Grobals, QuotedValuesAreStoredUnchanged)
{
    // The quote has to survive both as a stored value and as a search key: the update finds the
    // row by O'Neil, and the delete finds it by the text with the semicolon.
    ASSERT_TRUE(g().inserttocode(dm1->unitsADOTable, "units", "units", "O'Neil"));
    EXPECT_EQ(column("select units from units"), QStringList{"O'Neil"});
    ASSERT_TRUE(g().update2("units", "units", "it's; drop table units", "units", "O'Neil"));
    EXPECT_EQ(column("select units from units"), QStringList{"it's; drop table units"});
    ASSERT_TRUE(g().deletefromtable3("units", "units", "it's; drop table units"));
    EXPECT_EQ(value("select count(*) from units").toInt(), 0);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// renew1 takes no key, so both rows get the new name whatever they held before.
TEST_F(Grobals, Renew1ChangesEveryRow)
{
    insert("userunit", {"userunit", "username"}, {"A", "x"});
    insert("userunit", {"userunit", "username"}, {"B", "y"});
    ASSERT_TRUE(g().renew1("userunit", "username", "张三"));
    EXPECT_EQ(column("select username from userunit"), (QStringList{"张三", "张三"}));
}

TEST_F(Grobals, TypedUpdatesWriteTheirValues)
{
    insert("in_fk", {"code", "gfdm", "fk_money"}, {"F1", "G1", 1.5});
    insert("in_fk", {"code", "gfdm", "fk_money"}, {"F1", "G2", 2.5});
    insert("in_fk", {"code", "gfdm", "fk_money"}, {"F2", "G1", 1.5});

    // This writes to both F1 rows. The update34 call below then overwrites the G1 row with 9.5, so
    // the rounded 1.2346 is read back from the G2 row only.
    ASSERT_TRUE(g().update21("in_fk", "all_money", 1.23456, "code", "F1"));
    ASSERT_TRUE(g().update23("in_fk", "fk_date", QDate(2024, 3, 5), "code", "F1"));
    ASSERT_TRUE(g().update33("in_fk", "remark", 7, "code", "F1", "gfdm", "G2"));
    // Three conditions have to hold together. The F2 row also has G1 and 1.5 but differs in code,
    // so it is left alone.
    ASSERT_TRUE(g().update34("in_fk", "all_money", 9.5, "code", "F1", "gfdm", "G1", "fk_money", 1.5));
    ASSERT_TRUE(g().update22("in_fk", "fk_money", 0.125, "code", "F2"));

    db::Query q("select code, gfdm, all_money, fk_money, fk_date, remark from in_fk", {}, &conn());
    q.open();
    EXPECT_DOUBLE_EQ(q.field("all_money").asDouble(), 9.5);
    EXPECT_EQ(q.field("fk_date").asDate(), QDate(2024, 3, 5));
    EXPECT_EQ(q.field("remark").asString(), "");
    q.next();
    EXPECT_DOUBLE_EQ(q.field("all_money").asDouble(), 1.2346);
    EXPECT_EQ(q.field("remark").asString(), "7");  // a number into a text column as its text
    q.next();
    EXPECT_DOUBLE_EQ(q.field("fk_money").asDouble(), 0.125);
    // update23 was keyed on F1, so the F2 row never got a date and stays NULL.
    EXPECT_TRUE(q.field("fk_date").isNull());
}

TEST_F(Grobals, TextIntoANumberColumnConvertsOrFails)
{
    insert("in_fk", {"code", "fk_money"}, {"F1", 3.0});
    // Empty text is accepted for a number column and stored as 0, while text that is no number
    // makes the call fail.
    ASSERT_TRUE(g().update2("in_fk", "fk_money", "", "code", "F1"));
    EXPECT_DOUBLE_EQ(value("select fk_money from in_fk").toDouble(), 0);
    EXPECT_FALSE(g().update2("in_fk", "fk_money", "abc", "code", "F1"));
    // A failed update leaves its trace here: ADOTable2 points at the table concerned and is
    // closed. The user sees no message.
    EXPECT_EQ(g().ADOTable2->tableName(), "in_fk");
    EXPECT_FALSE(g().ADOTable2->active());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Grobals, NamesMissingFromTheCatalogAreRefused)
{
    units({"kg"});
    // Table and column names cannot be passed as bound values, so they are checked against the
    // catalog. The last case, "units u", would be valid SQL as a table with an alias, but it is
    // not the name of a table.
    struct Case {
        const char* table;
        const char* column;
    } cases[] = {{"no_such_table", "units"}, {"units", "no_such_column"}, {"units", "units=units; delete from units"},
                 {"units; delete from units", "units"}, {"units u", "units"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " / " + c.column);
        EXPECT_FALSE(g().update2(c.table, c.column, "x", "units", "kg"));
        // The refused name is still set on ADOTable2, exactly as it was passed in. Nothing opens
        // it, so a name that does not exist does no harm there.
        EXPECT_EQ(g().ADOTable2->tableName(), c.table);
        EXPECT_FALSE(g().deletefromtable3(c.table, c.column, "kg"));
        EXPECT_FALSE(g().seek11(c.table, c.column, "kg"));
        // A sum has no way to return false; a refused name gives 0, the same as an empty table.
        EXPECT_DOUBLE_EQ(g().All_num2(c.table, c.column), 0);
    }
    EXPECT_EQ(column("select units from units"), QStringList{"kg"});
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Grobals, DeleteByNumberComparesTheNumber)
{
    insert("out_all", {"code", "wz_code", "wz_num"}, {"D1", "A", 0.0});
    insert("out_all", {"code", "wz_code", "wz_num"}, {"D1", "A", 1.5});
    insert("out_all", {"code", "wz_code", "wz_num"}, {"D1", "B", 0.0});
    // Both conditions count: the A row with 1.5 and the B row with 0 stay, and only the A row with
    // 0 goes.
    ASSERT_TRUE(g().deletefromtable4("out_all", "wz_code", "A", "wz_num", 0));
    EXPECT_EQ(column("select wz_code from out_all"), (QStringList{"A", "B"}));
    // The lower-case "a" finds the row saved as "A", so the text condition ignores letter case.
    ASSERT_TRUE(g().deletefromtable4("out_all", "wz_code", "a", "wz_num", 1.5));
    EXPECT_EQ(column("select wz_code from out_all"), QStringList{"B"});
}

TEST_F(Grobals, DeleteWhereTwoColumnsAreEqualTakesOnlyAColumn)
{
    // Row a has 5 in both columns and is deleted; row b has 5 against 2 and stays.
    insert("in_fktemp", {"code", "all_money", "moneyed"}, {"a", 5.0, 5.0});
    insert("in_fktemp", {"code", "all_money", "moneyed"}, {"b", 5.0, 2.0});
    ASSERT_TRUE(g().deletefromtable5("in_fktemp", "all_money", "moneyed"));
    EXPECT_EQ(column("select code from in_fktemp"), QStringList{"b"});
    EXPECT_TRUE(messages.texts().isEmpty());

    // The third argument must be a plain column name. Had the text run as SQL, 1=1 would have
    // matched row b too, so its survival below shows that nothing was executed.
    EXPECT_FALSE(g().deletefromtable5("in_fktemp", "all_money", "moneyed or 1=1"));
    // Unlike deletefromtable3, this helper tells the user when it fails.
    EXPECT_EQ(messages.texts(), QStringList{"恢复原来数据库"});
    EXPECT_EQ(g().ADOTable2->tableName(), "in_fktemp");
    EXPECT_EQ(column("select code from in_fktemp"), QStringList{"b"});
}

TEST_F(Grobals, DeleteZeroMoney)
{
    insert("in_fktemp", {"code", "sfk_money"}, {"a", 0.0});
    insert("in_fktemp", {"code", "sfk_money"}, {"b", 4.0});
    ASSERT_TRUE(g().del_money_equ_0("in_fktemp", "sfk_money"));
    EXPECT_EQ(column("select code from in_fktemp"), QStringList{"b"});
    // An unknown column fails with a message of its own, worded differently from the one
    // deletefromtable5 shows.
    EXPECT_FALSE(g().del_money_equ_0("in_fktemp", "no_money"));
    EXPECT_EQ(messages.texts(), QStringList{"操作错误,恢复原来数据库"});
}

TEST_F(Grobals, CalPriceDividesWhereThereIsAQuantity)
{
    // Row a gets 10 / 4 = 2.5. Row b has quantity 0, so there is no division and its old price of
    // 1 is replaced by 0.
    insert("out_all", {"code", "wz_num", "wz_money", "wz_price"}, {"a", 4.0, 10.0, 1.0});
    insert("out_all", {"code", "wz_num", "wz_money", "wz_price"}, {"b", 0.0, 3.0, 1.0});
    ASSERT_TRUE(g().cal_price("out_all"));
    EXPECT_EQ(column("select wz_price from out_all"), (QStringList{"2.5", "0"}));
    EXPECT_FALSE(g().cal_price("units"));
}

TEST_F(Grobals, EmptyMoneyedBecomesZero)
{
    // The NULL in row a becomes 0, and the 3 in row b is kept.
    insert("in_fktemp", {"code", "moneyed"}, {"a", QVariant()});
    insert("in_fktemp", {"code", "moneyed"}, {"b", 3.0});
    dm1->in_fktempADOTable->open();
    ASSERT_TRUE(g().moneyed_equ_0(dm1->in_fktempADOTable));
    EXPECT_EQ(column("select moneyed from in_fktemp"), (QStringList{"0", "3"}));
}

TEST_F(Grobals, DbClearEmptiesAndReopens)
{
    units({"kg", "g"});
    // The component need not be bound to the table beforehand; db_clear points it at the given
    // name, empties that table and leaves it open.
    db::Table* t = g().ADOTable1;
    ASSERT_TRUE(g().db_clear(t, "units"));
    EXPECT_TRUE(t->active());
    EXPECT_EQ(t->tableName(), "units");
    EXPECT_EQ(t->recordCount(), 0);
    EXPECT_EQ(value("select count(*) from units").toInt(), 0);

    // A work table empties the same way.
    QString work;
    // tonewtable returns the generated name through its second argument, and later statements use
    // it like any other table name.
    ASSERT_TRUE(g().tonewtable("units", work));
    insert(work, {"units"}, {"kg"});
    ASSERT_TRUE(g().db_clear(t, work));
    EXPECT_EQ(t->recordCount(), 0);
}

TEST_F(Grobals, DbClearOnAMissingTableLeavesTheComponentClosed)
{
    db::Table* t = dm1->unitsADOTable;
    // The component starts out open on units. After the failure it is closed and carries the new
    // name, so no rows of the former table remain readable through it.
    t->open();
    EXPECT_FALSE(g().db_clear(t, "no_such_table"));
    EXPECT_FALSE(t->active());
    EXPECT_EQ(t->tableName(), "no_such_table");
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Grobals, CloseDb1AndErrorDbOnlyPointAndClose)
{
    db::Table* t = dm1->unitsADOTable;
    t->open();
    // Only the name changes and the component is closed; the new table is not opened.
    g().close_db1(t, "color");
    EXPECT_FALSE(t->active());
    EXPECT_EQ(t->tableName(), "color");
    g().ADOTable2->setTableName("units");
    g().ADOTable2->open();
    // error_db acts on the form's ADOTable2. The missing table causes no error because the name is
    // set without opening it.
    g().error_db("no_such_table");
    EXPECT_FALSE(g().ADOTable2->active());
    EXPECT_EQ(g().ADOTable2->tableName(), "no_such_table");
}

// ---- lookups ----

TEST_F(Grobals, AtLeastOneAgainstExactlyOne)
{
    // seek11 is content with one or more rows, seek21 wants exactly one. With "kg" saved twice the
    // first succeeds and the second fails.
    units({"kg", "kg", "g"});
    EXPECT_TRUE(g().seek11("units", "units", "kg"));
    EXPECT_FALSE(g().seek21("units", "units", "kg"));
    // A false result from seek21 does not mean an empty query. Code that reads ADOQuery1
    // afterwards has to tell "none" from "several" by the record count.
    EXPECT_EQ(g().ADOQuery1->recordCount(), 2);  // both rows stay for the caller
    EXPECT_TRUE(g().seek21("units", "units", "g"));
    EXPECT_EQ(g().ADOQuery1->field("units").asString(), "g");
    EXPECT_FALSE(g().seek11("units", "units", "t"));
    EXPECT_FALSE(g().seek21("units", "units", "t"));
}

TEST_F(Grobals, LookupsIgnoreLetterCase)
{
    insert("wzdm", {"code", "name"}, {"AB-00001", "螺丝"});
    EXPECT_TRUE(g().seek12("wzdm", "code", "ab-00001"));
    EXPECT_TRUE(g().seek_upper21("wzdm", "code", "Ab-00001"));
    // seek12_1 works in the query it is handed, so the row found is read from there and not from
    // the form's ADOQuery1.
    db::Query own(&conn());
    EXPECT_TRUE(g().seek12_1(&own, "wzdm", "code", "ab-00001"));
    EXPECT_EQ(own.field("name").asString(), "螺丝");
    EXPECT_FALSE(g().seek12_1(&own, "wzdm", "code", "ab-00002"));
}

TEST_F(Grobals, Seek1FindsWhatContainsTheValue)
{
    insert("gfdm", {"code", "unitname"}, {"1", "xABy"});
    insert("gfdm", {"code", "unitname"}, {"2", "ab"});
    insert("gfdm", {"code", "unitname"}, {"3", "cd"});
    insert("gfdm", {"code", "unitname"}, {"4", "O'Neil Ltd"});
    // "ab" is found inside "xABy" and as the whole of "ab", in either letter case; "cd" does not
    // match.
    ASSERT_TRUE(g().seek1("gfdm", "unitname", "ab"));
    EXPECT_EQ(g().ADOQuery1->recordCount(), 2);
    EXPECT_TRUE(g().seek1("gfdm", "unitname", "o'n"));
    EXPECT_EQ(g().ADOQuery1->field("code").asString(), "4");
    // The quote is part of the text sought. "xABy" contains an x but no quote after it, so nothing
    // is found.
    EXPECT_FALSE(g().seek1("gfdm", "unitname", "x'"));
}

TEST_F(Grobals, TwoColumnAndRightsLookupsWantExactlyOneRow)
{
    insert("kc_name_all", {"code1", "store", "num"}, {"A1", "总仓", 5.0});
    EXPECT_TRUE(g().seek22("kc_name_all", "code1", "A1", "store", "总仓"));
    EXPECT_DOUBLE_EQ(g().ADOQuery1->field("num").asDouble(), 5);
    // The code matches but the store does not; both columns have to fit the same row.
    EXPECT_FALSE(g().seek22("kc_name_all", "code1", "A1", "store", "分仓"));

    // A right is a row where name, menu2 and empowers all match. The second lookup differs in the
    // last of them and fails.
    insert("empowers", {"name", "menu2", "empowers"}, {"李四", "in", "录入"});
    EXPECT_TRUE(g().seek3("李四", "in", "录入"));
    EXPECT_FALSE(g().seek3("李四", "in", "查询"));
    insert("empowers", {"name", "menu2", "empowers"}, {"李四", "in", "录入"});
    EXPECT_FALSE(g().seek3("李四", "in", "录入"));  // a doubled right is no right
}

// ---- sums and counts ----

TEST_F(Grobals, SumsOverTablesAndWorkTables)
{
    // In SQL the sum over no rows is NULL; the helpers turn that into 0. tj_money1 also accepts a
    // null component.
    EXPECT_DOUBLE_EQ(g().All_num1("out_all"), 0);
    EXPECT_DOUBLE_EQ(g().All_money1("out_all", "wz_money"), 0);
    EXPECT_DOUBLE_EQ(g().tj_money1(nullptr, "out_all"), 0);

    QString work;
    ASSERT_TRUE(g().tonewtable("out1", work));
    insert(work, {"wz_num", "wz_money"}, {2.0, 1.2});
    insert(work, {"wz_num", "wz_money"}, {0.5, 0.03456});
    EXPECT_DOUBLE_EQ(g().All_num1(work), 2.5);
    // The money adds up to 1.23456. All_num2 and tj_money1 give it in full, while All_money1
    // rounds to four decimals and gives 1.2346, so the helpers are not interchangeable.
    EXPECT_DOUBLE_EQ(g().All_num2(work, "wz_money"), 1.2 + 0.03456);
    EXPECT_DOUBLE_EQ(g().All_money1(work, "wz_money"), 1.2346);
    EXPECT_DOUBLE_EQ(g().tj_money1(nullptr, work), 1.2 + 0.03456);
    // Unlike the lookups, the sums leave no open query behind for the caller.
    EXPECT_FALSE(g().ADOQuery1->active());
}

TEST_F(Grobals, FailedSumsGiveZero)
{
    units({"kg"});
    // Opened first so that the check below means something: tj_money1 closes the component it is
    // given when the sum fails.
    dm1->unitsADOTable->open();
    EXPECT_DOUBLE_EQ(g().tj_money1(dm1->unitsADOTable, "units"), 0);
    EXPECT_FALSE(dm1->unitsADOTable->active());
    EXPECT_EQ(g().ADOTable2->tableName(), QString());  // tj_money1 leaves error_db alone
    EXPECT_DOUBLE_EQ(g().All_money1("units", "wz_money"), 0);
    // All_money1 does report its failure through ADOTable2, in contrast to tj_money1 above.
    EXPECT_EQ(g().ADOTable2->tableName(), "units");
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Grobals, AllNumCountsCodes)
{
    insert("gfdm", {"code"}, {"C00001"});
    insert("gfdm", {"code"}, {"C00002"});
    // This row has no code and is not counted: three rows, but the result is 2.
    insert("gfdm", {"unitname"}, {"no code"});
    EXPECT_EQ(g().all_num("gfdm"), 2);
    EXPECT_EQ(g().all_num("units"), 0);  // no code column
    EXPECT_EQ(messages.texts(), QStringList{"恢复原来数据库"});
}

TEST_F(Grobals, InputTests)
{
    // 99999999999 does not fit a 32-bit int, so it fails isint yet passes isfloat. "1e3" is
    // likewise a float only, and a decimal comma is refused by both.
    struct Case {
        const char* text;
        bool isint;
        bool isfloat;
    } cases[] = {{"12", true, true},       {"12.5", false, true},     {"", false, false},
                 {"1,5", false, false},    {"-3", true, true},        {"abc", false, false},
                 {"99999999999", false, true}, {"1e3", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(g().isint(c.text), c.isint);
        EXPECT_EQ(g().isfloat(c.text), c.isfloat);
    }
}

// ---- pick lists ----

TEST_F(Grobals, Select11ListsNonEmptyValuesOfAnEmptyBox)
{
    units({"kg", "", "kg"});
    QComboBox box;
    box.setEditable(true);
    box.addItems({"old"});
    // Adding an item to an empty box makes it the current one, so the text has to be cleared again
    // for the box to count as empty.
    box.setEditText("");
    int changes = 0;
    // Connected after the setup, so the counter sees only what select11 does. Refilling the list
    // must not look like the user typing.
    QObject::connect(&box, &QComboBox::currentTextChanged, [&] { ++changes; });
    ASSERT_TRUE(g().select11(dm1->unitsADOTable, "units", &box));
    EXPECT_TRUE(dm1->unitsADOTable->active());
    // The old entry is replaced and the empty value dropped, but the repeated "kg" stays: the list
    // is not made distinct.
    EXPECT_EQ(items(box), (QStringList{"kg", "kg"}));
    EXPECT_EQ(box.currentText(), "");
    EXPECT_EQ(changes, 0);
}

TEST_F(Grobals, Select11NarrowsToTheBoxText)
{
    units({"kg", "g", "KG", "t"});
    QComboBox box;
    box.setEditable(true);
    box.setEditText("k");
    ASSERT_TRUE(g().select11(dm1->unitsADOTable, "units", &box));
    // The text "k" keeps "kg" and "KG" regardless of case and drops "g" and "t". The typed text
    // stays in the box while the list changes under it.
    EXPECT_EQ(items(box), (QStringList{"kg", "KG"}));
    EXPECT_EQ(box.currentText(), "k");
    EXPECT_FALSE(g().select11(dm1->unitsADOTable, "no_column", &box));
}

// ---- work tables ----

TEST_F(Grobals, WorkTablesAreNewAndIndependent)
{
    insert("out1", {"wz_code", "wz_num"}, {"T1", 1.0});
    QString a, b;
    ASSERT_TRUE(g().tonewtable("out1", a));
    ASSERT_TRUE(g().tonewtable("out1", b));
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith("#T"));
    // toInt() gives 0 for text that is no number, so the comparison with QString::number(n) is
    // what catches it. It also rules out leading zeros: "007" would read as 7 and not match.
    const int n = a.mid(2).toInt();
    EXPECT_TRUE(n >= 0 && n < 1000000 && a.mid(2) == QString::number(n));
    // A template with rows gives a copy with the same rows.
    EXPECT_EQ(column("select wz_code from " + a), QStringList{"T1"});
    // Written to the first copy only; the second must still hold just the row it got from the
    // template.
    insert(a, {"wz_code"}, {"A2"});
    EXPECT_EQ(column("select wz_code from " + a), (QStringList{"T1", "A2"}));
    EXPECT_EQ(column("select wz_code from " + b), QStringList{"T1"});
}

TEST_F(Grobals, OnlyTheCatalogsOwnTablesPassTheNameCheck)
{
    QString work;
    ASSERT_TRUE(g().tonewtable("out1", work));
    // The name check ignores letter case, as WZDM shows, and lets through a work table made during
    // the session.
    for (const QString& own : {QString("kc_name_all"), QString("WZDM"), work}) {
        SCOPED_TRACE(own.toStdString());
        EXPECT_TRUE(g().knownTable(own));
    }
    // Relations of the server or the engine, whatever the search path finds.
    for (const char* other : {"pg_authid", "pg_shadow", "pg_class", "pg_user", "sqlite_master", "sqlite_schema",
                              "sqlite_temp_master", "pragma_table_info", "json_each", "no_such_table"}) {
        SCOPED_TRACE(other);
        // Names of both engines are tried on whichever one is running; the answer has to be no in
        // either case.
        EXPECT_FALSE(g().knownTable(other));
        EXPECT_FALSE(g().knownColumns(other, {"rolname"}));
        // pg_authid does have a rolname column on PostgreSQL, so that case cannot be turned away
        // merely for a missing column.
        EXPECT_FALSE(g().seek11(other, "rolname", "postgres"));
    }
}

TEST_F(Grobals, FailedWorkTableKeepsTheOldName)
{
    // The name is an in-out argument. It may change only on success, or the caller would lose
    // track of the work table it already has.
    QString name = "#T1";
    EXPECT_FALSE(g().tonewtable("no_such_template", name));
    EXPECT_EQ(name, "#T1");
    // The template is taken as one table name, semicolon included, and no such table exists.
    EXPECT_FALSE(g().tonewtable("out1; drop table out1", name));
    EXPECT_EQ(name, "#T1");
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Grobals, DocumentLinesCopyIntoAWorkTable)
{
    insert("out_all", {"code", "wz_code", "wz_num", "wz_price", "wz_money", "remark"},
           {"L1", "A", 2.0, QVariant(), 5.0, "O'Neil's"});
    insert("out_all", {"code", "wz_code", "wz_num", "wz_price", "wz_money", "remark"},
           {"L1", "B", 1.5, 3.25, 4.875, ""});
    insert("out_all", {"code", "wz_code", "wz_num"}, {"L2", "C", 9.0});
    QString work;
    ASSERT_TRUE(g().tonewtable("out1", work));
    // The document code selects the lines: both L1 lines are copied and the L2 line is left out.
    ASSERT_TRUE(g().alltabletotable2("out_all", work, "L1"));

    db::Query q("select code, wz_code, wz_num, wz_price, wz_money, remark from " + work, {}, &conn());
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.field("wz_code").asString(), "A");
    EXPECT_FALSE(q.field("wz_price").isNull());  // an empty price arrives as 0
    EXPECT_DOUBLE_EQ(q.field("wz_price").asDouble(), 0);
    EXPECT_EQ(q.field("remark").asString(), "O'Neil's");
    q.next();
    EXPECT_DOUBLE_EQ(q.field("wz_price").asDouble(), 3.25);
    EXPECT_DOUBLE_EQ(q.field("wz_money").asDouble(), 4.875);

    // No lines: nothing is inserted.
    ASSERT_TRUE(g().alltabletotable1("out_all", work, "L9"));
    // Copying zero lines still counts as success, and the two lines copied before are kept,
    // because the helper appends.
    EXPECT_EQ(value("select count(*) from " + work).toInt(), 2);
    ASSERT_TRUE(g().alltabletotable1("out_all", work, "L2"));
    EXPECT_EQ(column("select wz_code from " + work), (QStringList{"A", "B", "C"}));
    // A target without the columns is refused.
    EXPECT_FALSE(g().alltabletotable1("out_all", "units", "L2"));
    // After the refusal ADOTable2 names the source table, not the target that lacked the columns.
    EXPECT_EQ(g().ADOTable2->tableName(), "out_all");
}

// ---- numbering ----

TEST_F(Grobals, FirstNumberOfADay)
{
    insert("department", {"department", "short"}, {"销售部", "xs"});
    insert("department", {"department", "short"}, {"仓库部", ""});
    QComboBox box;
    box.setEditable(true);
    // A number is the department's short name in capitals with a dash, then yyMMdd, then a
    // four-digit count: 5 March 2024 gives 240305 and 0001. An empty short name, an unknown
    // department or an empty box just drops the prefix.
    struct Case {
        const char* department;
        const char* number;
    } cases[] = {{"销售部", "XS-2403050001"}, {"仓库部", "2403050001"}, {"无此部门", "2403050001"}, {"", "2403050001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.department);
        box.setEditText(c.department);
        QString number = "old";
        ASSERT_TRUE(g().cac_codefirst(&box, number, QDate(2024, 3, 5)));
        EXPECT_EQ(number, c.number);
    }
    QString number;
    // This variant takes no department, so its number never has a prefix.
    ASSERT_TRUE(g().cac_codefirst1(number, QDate(2024, 12, 14)));
    EXPECT_EQ(number, "2412140001");
}

TEST_F(Grobals, SuccessorOfANumber)
{
    // Only the last four digits are counted up, and what stands before them is copied. After 9999
    // comes 10000 behind the same date, giving 24121410000; adding 1 to the whole number would
    // give 2412150000, which reads as the next day.
    struct Case {
        const char* number;
        const char* next;
    } cases[] = {{"2412140007", "2412140008"},
                 {"XS-2412140009", "XS-2412140010"},
                 {"2412149999", "24121410000"},
                 {"gfdmXS-2412140099", "gfdmXS-2412140100"},
                 {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        QString next = "old";
        ASSERT_TRUE(g().codenext(c.number, next));
        // An empty number is no error: the call succeeds and gives an empty successor, replacing
        // "old".
        EXPECT_EQ(next, c.next);
    }
    QString next = "old";
    // The last four characters are "00a1", which is no number, so the call fails and the output
    // keeps its value.
    EXPECT_FALSE(g().codenext("24121400a1", next));
    EXPECT_EQ(next, "old");
}

TEST_F(Grobals, NextNumberOfTheDayAndDepartment)
{
    const QDate day(2024, 12, 14);
    // The date and department are stored in columns of their own, so a row can be saved whose code
    // says nothing about either.
    auto save = [&](const char* code, const QDate& date, const char* department) {
        insert("in_name", {"code", "date1", "department"}, {code, date, department});
    };
    QString number = "proposal";
    // With no document for that day and department the call returns false and leaves the proposed
    // number in place.
    EXPECT_FALSE(g().codenext_table("in_name", "销售部", day, number));
    EXPECT_EQ(number, "proposal");

    // Saves 2412140001 to 2412140007; arg() pads the count to four digits with zeros.
    for (int i = 1; i <= 7; ++i)
        save(qPrintable(QString("241214%1").arg(i, 4, 10, QChar('0'))), day, "销售部");
    // This row and the next have the high count 0099 but belong to another department and another
    // day. If either were counted, the result would be 2412140100 instead of 2412140008.
    save("2412140099", day, "采购部");
    save("2412150099", day.addDays(1), "销售部");
    ASSERT_TRUE(g().codenext_table("in_name", "销售部", day, number));
    EXPECT_EQ(number, "2412140008");

    // The last in text order, not the last saved.
    save("2412140010", day, "销售部");
    // Saved after 0010 on purpose: going on from the latest row would give 0010 again, which is
    // already taken.
    save("2412140009", day, "销售部");
    ASSERT_TRUE(g().codenext_table("in_name", "销售部", day, number));
    EXPECT_EQ(number, "2412140011");

    save("XS-2412140009", day, "门市部");
    ASSERT_TRUE(g().codenext_table("in_name", "门市部", day, number));
    // The prefix is carried over from the last saved number, not built from the department.
    EXPECT_EQ(number, "XS-2412140010");

    number = "kept";
    EXPECT_FALSE(g().codenext_table("no_such_table", "门市部", day, number));
    EXPECT_EQ(number, "kept");
}

TEST_F(Grobals, NextPartnerCode)
{
    QString code;
    ASSERT_TRUE(g().codenext_gxfdm(dm1->gfdmADOTable, "gfdm", code));
    EXPECT_EQ(code, "C00001");

    // The cases fit one rule: C00001 is given if it is free, otherwise counting starts at the last
    // saved code shaped as C and five digits and steps over taken ones. So 1, 5, 2 gives 3, and
    // the case ending in c00007 skips 8 and 9 to reach 10. Past C99999 there is no code left.
    struct Case {
        QStringList saved;
        const char* next;
    } cases[] = {{{"C00001", "C00002", "C00005"}, "C00006"},
                 {{"C00001", "C00005", "C00002"}, "C00003"},
                 {{"C00001", "C00002", "C00003", "C00004", "CABCDE"}, "C00005"},
                 {{"C00002", "C00003"}, "C00001"},
                 // Either case of the letter is the same code; the count runs
                 // on through every taken code, other shapes passed over.
                 {{"C00001", "C00008", "C00008-1", "C0000A", "C00009", "C00012", "c00007"}, "C00010"},
                 {{"C00001", "C00005", "CX0001", "C-00001"}, "C00006"},
                 {{"C00001", "C99999"}, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.join(",").toStdString());
        conn().exec("delete from gfdm");
        for (const QString& s : c.saved)
            insert("gfdm", {"code"}, {s});
        // Closed so that the next call cannot work from rows the component loaded for the case
        // before.
        dm1->gfdmADOTable->close();
        code = "old";
        EXPECT_EQ(g().codenext_gxfdm(dm1->gfdmADOTable, "gfdm", code), QString(c.next) != "");
        // On failure the partner code keeps its old value; codenext_wzdm behaves differently in
        // the next test.
        EXPECT_EQ(code, QString(c.next).isEmpty() ? QString("old") : QString(c.next));
    }
}

TEST_F(Grobals, NextArticleCode)
{
    // An empty prefix stands for C. The first code keeps the prefix as typed, "ab-00001", but a
    // successor comes back in capitals, "AB-00002". Gaps are not filled: after 1, 2 and 10 comes
    // 11.
    struct Case {
        QStringList saved;
        const char* prefix;
        const char* next;
    } cases[] = {{{}, "", "C-00001"},
                 {{}, "ab", "ab-00001"},
                 {{"C-00001", "C-00002", "C-00010"}, "", "C-00011"},
                 {{"AB-00001"}, "ab", "AB-00002"},
                 {{"AB-00001", "AB-0000X"}, "AB", "AB-00002"},
                 {{"C-00001", "C-99999"}, "C", ""},
                 // Only codes that begin with PREFIX- count, in either case.
                 {{"C-00001", "c-00004", "XC-00009", "CX-00012", "C-0000Z", "C,00077", "C.00088"}, "C", "C-00005"},
                 // The prefix is text, not a pattern.
                 {{"A%-00001", "A%-00003", "AB-00009", "A_-00005"}, "a%", "A%-00004"},
                 {{"A_-00001", "AB-00005", "XA_-00009"}, "A_", "A_-00002"},
                 {{"5%-00001", "5X-00009"}, "5%", "5%-00002"},
                 {{"x'-00001"}, "x'", "X'-00002"}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.saved.join(",") + " / " + c.prefix).toStdString());
        // Each case needs an empty table, since codes left from another case with the same prefix
        // would raise the count.
        conn().exec("delete from wzdm");
        // In the mixed case only C-00001 and c-00004 count, giving 5. The comma and the full stop
        // are the neighbours of the dash in ASCII, so those two codes would slip in if a range of
        // text were cut one character too wide.
        for (const QString& s : c.saved)
            insert("wzdm", {"code"}, {s});
        QString code = "old";
        EXPECT_EQ(g().codenext_wzdm(dm1->wzdmADOTable, "wzdm", c.prefix, code), QString(c.next) != "");
        // When the numbers run out the result is an empty string, so "old" is overwritten even
        // though the call returns false.
        EXPECT_EQ(code, c.next);
    }
}

// Codes longer than any index entry holds are read as the short ones: a long
// category prefix, a long run of digits, a long code among the partners'.
TEST_F(Grobals, NextCodeWhateverTheCodesLength)
{
    // Built from a fixed seed, so the text is the same in every run. It is 3000 characters long,
    // at three bytes each in UTF-8.
    QString noise;  // no compressor shortens it
    quint32 seed = 11;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The offset runs from 0 to 19999, so the characters lie between 0x4E00 and 0x9C1F: each
        // is a single ideograph, and no quote, dash or digit can turn up by chance.
        noise += QChar(0x4E00 + int((seed >> 16) % 20000));
    }
    // The neighbours test the full length. A comparison cut off after 2000 characters would also
    // take the code ending in 00011 and answer 12, not 8. In the second case 600 zeros and 12 read
    // as 12, and the successor has five digits again.
    const struct {
        QStringList saved;
        QString prefix;
        QString next;
    } articles[] = {{{noise + "-00001", noise + "-00007", noise + "X-00009", noise.left(2000) + "-00011"}, noise,
                     noise + "-00008"},
                    {{"C-00001", "C-" + QString(600, '0') + "12", "C-" + noise}, "C", "C-00013"}};
    for (const auto& c : articles) {
        SCOPED_TRACE(c.next.right(8).toStdString());
        conn().exec("delete from wzdm");
        for (const QString& s : c.saved)
            insert("wzdm", {"code"}, {s});
        QString code;
        EXPECT_TRUE(g().codenext_wzdm(dm1->wzdmADOTable, "wzdm", c.prefix, code));
        // A plain comparison with a short tail as the message; EXPECT_EQ would print the whole
        // 3000-character strings.
        EXPECT_TRUE(code == c.next) << code.right(8).toStdString();
    }

    // The long codes begin like C00003 and C0000 but are other codes, so C00003 is still free and
    // comes next.
    for (const QString& s : {QStringLiteral("C00001"), QStringLiteral("C00002"), "C00003" + noise, "C0000" + noise})
        insert("gfdm", {"code"}, {s});
    QString code;
    ASSERT_TRUE(g().codenext_gxfdm(dm1->gfdmADOTable, "gfdm", code));
    EXPECT_EQ(code, "C00003");
}

}  // namespace
