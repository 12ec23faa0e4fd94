// Every maintenance operation of several statements lands whole or not at
// all: its last step is made to fail, and every row of the catalog is
// found as it was.
#include "proof_fixture.h"

#include "maintenance/catalog_files.h"
#include "maintenance/database_check.h"
#include "maintenance/delete_code.h"
#include "maintenance/empowers1.h"
#include "maintenance/kc_name_all.h"
#include "maintenance/unifier_window.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "shell/session.h"
#include "statistics/zj2_entry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>

namespace {

using proof_tests::ProofTest;

// Expected message texts are compared character for character, and a question the operation asks
// counts as a message too, so a deletion expects this one ahead of the error.
const QString kAsk = QStringLiteral("确定要删除吗?");
// Written with the half-width comma. The stock rebuild's message has the full-width one, so that
// case spells out its own text instead of using this constant.
const QString kDbError = QStringLiteral("数据库出错,恢复原来数据库");

// The cases are plain lambdas outside the class, so the helpers are public and the inherited conn
// and insert, otherwise out of their reach, are made public again.
class AllOrNothing : public ProofTest {
protected:
    void TearDown() override
    {
        // Only the combine case opens a second catalog. Its connection is closed before the
        // catalog is dropped, and the drop goes through conn(), so all this comes ahead of
        // ProofTest's own teardown.
        if (other) {
            other->disconnect();
            other.reset();
            conn().dropCatalog(maintenance::secondCatalog(conn()));
        }
        // The operator name belongs to the process, not to the fixture; SetUp sets it again for
        // the next case.
        session::setOperatorName(QString());
        ProofTest::TearDown();
    }

public:
    using ProofTest::conn;
    using ProofTest::insert;

    // The engine refuses `op` (insert, update or delete) on the table's
    // rows that meet `when` (over new. or old.; every row when empty).
    void refuse(db::Connection& c, const QString& table, const QString& op, const QString& when)
    {
        // The triggers fire per row, so a statement that touches no matching row is not refused:
        // each case must leave at least one row for its last step to write. The trigger's name is
        // made of table and operation, which allows one refusal per pair in a catalog. A failed
        // ASSERT leaves only this helper; the case itself goes on.
        QSqlQuery q(c.database());
        const QString name = QStringLiteral("refuse_%1_%2").arg(table, op);
        if (c.engine() == db::Engine::Sqlite) {
            // On SQLite, raise(abort) undoes the refused statement alone and leaves the
            // transaction open with its earlier changes. They disappear only if the operation
            // itself rolls back, which is what the test is after.
            ASSERT_TRUE(q.exec(QStringLiteral("create trigger %1 before %2 on %3 %4 begin "
                                              "select raise(abort, 'refused'); end")
                                   .arg(name, op, table, when.isEmpty() ? QString() : QStringLiteral("when ") + when)))
                << q.lastError().text().toStdString();
        } else {
            // PostgreSQL triggers need a function to call. One function serves every refusal,
            // hence "or replace". The exception puts the whole transaction into a failed state
            // until it is rolled back.
            ASSERT_TRUE(q.exec(QStringLiteral("create or replace function refuse_row() returns trigger "
                                              "language plpgsql as $$ begin raise exception 'refused'; end $$")))
                << q.lastError().text().toStdString();
            // PostgreSQL wants the condition in parentheses, where SQLite takes it bare. Both know
            // the row as new. and old., so a case writes its condition once for both engines.
            ASSERT_TRUE(q.exec(QStringLiteral("create trigger %1 before %2 on %3 for each row %4 "
                                              "execute function refuse_row()")
                                   .arg(name, op, table,
                                        when.isEmpty() ? QString() : QStringLiteral("when (") + when + ')')))
                << q.lastError().text().toStdString();
        }
    }

    // One row with those of the values whose column the table has.
    void insertSome(const QString& table, const QList<std::pair<const char*, QVariant>>& values)
    {
        // The document tables differ in their columns, so callers pass the union and the table
        // decides. Names and values are added together to stay in step. A misspelt column is
        // dropped without an error.
        QStringList columns;
        QVariantList row;
        for (const auto& [column, value] : values) {
            if (conn().hasColumn(table, QString::fromLatin1(column))) {
                columns << QString::fromLatin1(column);
                row << value;
            }
        }
        insert(table, columns, row);
    }

    // A document of each kind the maintenance tool deletes, with its stock,
    // a cash sale's receipt and an order its stock-in completed.
    void seedDocuments()
    {
        // Stock of 50 and 5 stands well above the 3 that each line below moves, in both the
        // warehouses a transfer names.
        insert("wzdm", {"code", "name"}, {"P1", "螺丝"});
        insert("kc_name_all", {"code1", "store", "num"}, {"P1", "甲", 50});
        insert("kc_name_all", {"code1", "store", "num"}, {"P1", "乙", 5});
        // Each kind gets the number numberOf derives from its place in kinds(), so a case can name
        // its document without keeping a list.
        for (const Tdelete_codeForm::Kind& k : Tdelete_codeForm::kinds()) {
            const QString number = numberOf(k);
            if (k.family == Tdelete_codeForm::Family::Entry) {
                insert(k.header, {"code1", "brief"}, {number, "房租"});
                continue;
            }
            // The header and the lines carry the same number and type1. A kind without a line
            // table gets its header only.
            insertSome(k.header, {{"code", number}, {"store", "甲"}, {"type1", k.type1}});
            if (!k.lines.isEmpty())
                insertSome(k.lines, {{"code", number}, {"wz_code", "P1"}, {"wz_num", 3}, {"store", "甲"},
                                     {"in_store", "乙"}, {"out_store", "甲"}, {"type1", k.type1}});
        }
        // D13 here and D01 below are fixed numbers that rest on the order of kinds(): the
        // thirteenth and the first. If the kinds are reordered, these must follow, as the update
        // would match no row without complaint.
        insert("show_sk", {"code", "show_code", "sk_money"}, {"D13", "D13", 30});  // the cash sale's receipt
        insert("buy1_name", {"code", "status"}, {"DD1", "已交货"});
        insert("buy1_all", {"code", "wz_code", "wz_num"}, {"DD1", "P1", 3});
        // Ties the first document to order DD1, already marked as delivered, so that deleting it
        // concerns the order's rows as well as the stock.
        conn().exec("update in_all set buy1_code='DD1' where code='D01'");
    }
    static QString numberOf(const Tdelete_codeForm::Kind& k)
    {
        // Position plus one, padded to two digits: the first kind gives D01, the thirteenth D13.
        // The kind must come from kinds(), since the search has no other end.
        const auto& all = Tdelete_codeForm::kinds();
        int i = 0;
        while (all[i].name != k.name)
            ++i;
        return QStringLiteral("D%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    }

    // Held by the fixture and not by the case, so that TearDown can still close and drop the
    // second catalog after the case has returned, even when it failed halfway.
    std::unique_ptr<db::Connection> other;
};

// What a case does: sets up, calls `ready` once the operation is one step
// from its end (the refusal goes in and the rows are noted), then acts.
using Ready = std::function<void()>;
// `run` must call `ready` once, after all preparation and just before the act. Rows written
// earlier count as the state to be kept, and messages shown earlier are forgotten.
struct Case {
    QString what;
    // Empty when the case's own data makes the operation fail; then no trigger is created and `op`
    // and `when` go unused.
    QString table;  // the refusal, on the last step's table
    QString op;
    QString when;
    std::function<void(AllOrNothing&, const Ready&)> run;
    // The exact texts in their order, so an extra or missing message fails the case.
    QStringList shown;  // after ready
};

// Nothing here touches the catalog: each lambda does its work only when run, on the rows of its
// own fresh catalog. Its window is local to it and is gone before the rows are compared.
std::vector<Case> cases()
{
    std::vector<Case> all;
    // The maintenance tool, every kind: the log row is its last step (an
    // entry's one deletion is its only one).
    for (const Tdelete_codeForm::Kind& k : Tdelete_codeForm::kinds()) {
        // An entry's deletion writes no log row, so the refusal must sit on the delete from its
        // own table; for the other kinds it meets the insert into delete_mx, after the document's
        // rows have been dealt with.
        const bool entry = k.family == Tdelete_codeForm::Family::Entry;
        all.push_back({QStringLiteral("删除 ") + k.name, entry ? k.header : QStringLiteral("delete_mx"),
                       entry ? QStringLiteral("delete") : QStringLiteral("insert"), QString(),
                       [k](AllOrNothing& t, const Ready& ready) {
                           // The kind is captured by value, as the lambda runs long after this
                           // loop has ended.
                           t.seedDocuments();
                           Tdelete_codeForm w;
                           w.show();
                           w.functionBox->setText(k.name);
                           w.codeEdit->setText(AllOrNothing::numberOf(k));
                           w.remarksEdit->setText(QStringLiteral("录错"));
                           ready();
                           w.okBitBtn->click();
                       },
                       {kAsk, kDbError}});
    }
    // The data check: its last step writes the customer returns' totals.
    all.push_back({QStringLiteral("数据校验"), "toxf_name", "update", QString(),
                   [](AllOrNothing& t, const Ready& ready) {
                       t.seedDocuments();
                       t.insert("in_all", {"code", "wz_code", "wz_num", "wz_price", "rate", "tax_rate"},
                                {"I9", "P1", 3, 2.5, 0, 17});
                       t.insert("toxf_name", {"code", "all_money"}, {"T9", 1});
                       t.insert("toxf_all", {"code", "wz_code", "wz_num", "wz_price", "rate", "wz_money"},
                                {"T9", "P1", 1, 9, 100, 4});
                       Tdatabase_checkForm w;
                       w.show();
                       ready();
                       w.database_check1();
                   },
                   {kDbError}});
    // A sales amount past the number bound, after the stock-in lines.
    all.push_back({QStringLiteral("数据校验 1e16"), QString(), QString(), QString(),
                   [](AllOrNothing& t, const Ready& ready) {
                       t.insert("in_name", {"code", "all_money"}, {"I9", 1});
                       t.insert("in_all", {"code", "wz_code", "wz_num", "wz_price", "rate", "tax_rate"},
                                {"I9", "P1", 3, 2.5, 0, 17});
                       // 1e8 pieces at 1e8 each make 1e16, so the amount itself brings the failure
                       // and no trigger is needed. The stock-in I9 above is there to be handled
                       // first and then restored.
                       t.insert("show_all", {"code", "wz_code", "wz_num", "wz_price", "rate"},
                                {"S9", "P1", 1e8, 1e8, 100});
                       Tdatabase_checkForm w;
                       w.show();
                       ready();
                       w.database_check1();
                   },
                   {kDbError}});
    // The stock rebuild: rounding the balances is its last step.
    all.push_back({QStringLiteral("库存校验"), "kc_name_all", "update", QString(),
                   [](AllOrNothing& t, const Ready& ready) {
                       t.insert("ck", {"storename"}, {"甲"});
                       t.insert("in_all", {"code", "wz_code", "wz_num", "store"}, {"I9", "P1", 0.0625, "甲"});
                       // The balance of 7 disagrees with the only document line, 0.0625, and P8
                       // below has no document at all. A rebuild that was not undone would
                       // therefore show in the stock table.
                       t.insert("kc_name_all", {"code1", "store", "num"}, {"P1", "甲", 7});
                       t.insert("kc_name_all", {"code1", "store", "num"}, {"P8", "甲", 2});
                       Tkc_name_allForm w;
                       w.show();
                       ready();
                       w.findBitBtn->click();
                   },
                   {QStringLiteral("数据库出错，恢复原来数据库")}});
    // The combine: the customer returns' headers are its last table.
    all.push_back({QStringLiteral("数据库合并"), "toxf_name", "insert", QString(),
                   [](AllOrNothing& t, const Ready& ready) {
                       db::Connection& here = t.conn();
                       // Dropped before it is created, so that a second catalog left by an
                       // interrupted run does not get in the way.
                       here.dropCatalog(maintenance::secondCatalog(here));
                       here.createCatalog(maintenance::secondCatalog(here));
                       t.other = here.sibling(maintenance::secondCatalog(here));
                       t.other->connect();
                       const QDate day = QDate::currentDate();
                       // The case puts no I7 or T7 in the first catalog, so no clash of document
                       // numbers lies behind the message about repeated data. The rows compared
                       // afterwards are those of the first catalog, the one being merged into.
                       t.other->exec("insert into wzdm(code, name) values('P2', '螺母')");
                       t.other->exec("insert into in_all(code, date1, wz_code, wz_num) values('I7', ?, 'P2', 1)", {day});
                       t.other->exec("insert into in_name(code, date1) values('I7', ?)", {day});
                       t.other->exec("insert into toxf_all(code, date1, wz_code, wz_num) values('T7', ?, 'P2', 1)", {day});
                       t.other->exec("insert into toxf_name(code, date1) values('T7', ?)", {day});
                       TunifierForm w;
                       w.show();
                       ready();
                       w.okBitBtnClick();
                   },
                   {QStringLiteral("数据重复,恢复原来数据库")}});
    // An entry window stores each new entry of the day: the last one fails.
    for (const bool income : {true, false}) {
        // The condition lets 0503050001 through and refuses only 0503050002, so the first entry is
        // already stored when the second fails and has to be taken back.
        all.push_back({income ? QStringLiteral("其他收入") : QStringLiteral("其他支出"),
                       income ? "zj2_in_all" : "zj2_out_all", "insert", "new.code1 = '0503050002'",
                       [income](AllOrNothing&, const Ready& ready) {
                           std::unique_ptr<statistics::Tzj2Form> w;
                           if (income)
                               w = std::make_unique<statistics::Tzj2_inForm>();
                           else
                               w = std::make_unique<statistics::Tzj2_outForm>();
                           w->show();
                           w->DateTimePicker1->setDate(QDate(2005, 3, 5));
                           w->loadDay();
                           // One entry typed into the grid, one in the panel.
                           w->addBitBtn->click();
                           // This entry goes straight into the grid's table and is posted there.
                           // The second one stays in the panel's fields, so storing has to cover
                           // both ways of entering.
                           w->entries->setField(QStringLiteral("date1"), QDate(2005, 3, 5));
                           w->entries->setField(QStringLiteral("department"), QStringLiteral("财务部"));
                           w->entries->setField(QStringLiteral("brief"), QStringLiteral("房租"));
                           w->entries->setField(QStringLiteral("code1"), QStringLiteral("0503050001"));
                           w->entries->post();
                           w->codeEdit->setText(QStringLiteral("0503050001"));
                           w->addBitBtn->click();
                           // The refusal waits for exactly this number: the date as 050305, then a
                           // four-digit count. With any other proposal the trigger would not fire
                           // and the case would prove nothing.
                           EXPECT_EQ(w->codeEdit->text(), QStringLiteral("0503050002"));
                           w->departmentBox->setText(QStringLiteral("财务部"));
                           w->briefEdit->setText(QStringLiteral("利息"));
                           w->moneyEdit->setText(QStringLiteral("12.5"));
                           ready();
                           w->okBitBtn->click();
                       },
                       {kDbError}});
    }
    // The rights of one operator: the last box's row is the last write.
    all.push_back({QStringLiteral("权限设置"), "empowers", "insert", "new.menu2 = 'kc_name_all'",
                   [](AllOrNothing& t, const Ready& ready) {
                       t.insert("name", {"code", "name", "empowers"}, {"01", "张三", "是"});
                       // A right the operator already holds. Losing it would show in the
                       // comparison just as a newly added one would.
                       t.insert("empowers", {"code", "name", "menu1", "menu2", "empowers"},
                                {"01", "张三", "in", "in", "录入"});
                       Tempower1Form w;
                       w.show();
                       // All boxes are chosen so that the kc_name_all row is among those written;
                       // the rows of the boxes before it go in unhindered and must vanish again.
                       w.allBitBtnClick();
                       ready();
                       w.okBitBtnClick();
                   },
                   {QStringLiteral("恢复原来数据库")}});
    return all;
}

// The sequence for each case is a fresh catalog, preparation, refusal, checksums, the operation,
// then checksums again.
TEST_F(AllOrNothing, AFailingLastStepLeavesEveryRowAsItWas)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what.toStdString());
        // Each case on a catalog of its own rows.
        TearDown();
        // The framework has already run SetUp once, so each round first tears down what stands,
        // and the framework's final TearDown takes care of the last case.
        SetUp();
        proof::Checksums before;
        bool readied = false;
        c.run(*this, [&] {
            if (!c.table.isEmpty())
                refuse(conn(), c.table, c.op, c.when);
            // Taken after the window is open and filled in, so that only what the operation itself
            // does can make a difference.
            before = proof::checksums(conn());
            messages.clear();
            readied = true;
        });
        // Without `ready` there would be no first checksums to compare with. This ends the whole
        // test, not just the one case.
        ASSERT_TRUE(readied);
        // Shows that the operation really ran into the failure. One that did nothing at all would
        // also leave every row unchanged and pass the next check.
        EXPECT_EQ(messages.texts(), c.shown);
        // Compared as a list of names, so a failure says which tables kept a change.
        EXPECT_EQ(proof::changedTables(before, proof::checksums(conn())), QStringList());
    }
}

}  // namespace
