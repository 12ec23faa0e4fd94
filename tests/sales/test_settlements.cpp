// Both settlement windows: the partner each stored row carries, which
// stored settlement a save or a print reaches, and a save that fails
// leaving every row as it was.
#include "purchasing/query_fixture.h"

#include "purchasing/in_fk.h"
#include "sales/show_sk.h"
#include "support/workstation.h"

#include <QPointer>
#include <QSqlRecord>
#include <atomic>
#include <functional>

namespace query_tests {
namespace {

using documents::SettlementWindow;

// One settlement window with the documents of its partners: a document of
// each of the two partners and a return of the first that names none.
struct Kind {
    const char* name;
    std::function<SettlementWindow&()> make;
    QString docA, docB, returnA;
};

class SettlementTest : public QueryTest {
protected:
    void SetUp() override
    {
        QueryTest::SetUp();
        header("in_name", "JC-A", day, "G01", {{"all_money", 100}});
        header("in_name", "JC-B", day, "G02", {{"all_money", 50}});
        header("togf_name", "TH-A", day, "G01", {{"all_money", 8}});
        header("show_name", "XS-A", day, "G01", {{"wz_money", 100.2}});
        header("show_name", "XS-B", day, "G02", {{"wz_money", 50}});
        header("toxf_name", "TX-A", day, "G01", {{"all_money", 8}});
    }
    std::vector<Kind> kinds()
    {
        return {{"payments", [this]() -> SettlementWindow& { return open<Tin_fkForm>(); }, "JC-A", "JC-B", "TH-A"},
                {"receipts", [this]() -> SettlementWindow& { return open<Tshow_skForm>(); }, "XS-A", "XS-B", "TX-A"}};
    }
    // Stores a settlement of one row, as the window would.
    void stored(const documents::SettlementKind& k, const QString& number, const QDate& date, const QString& doc,
                const QString& partner, double amount)
    {
        insert(k.key,
               {"code", k.dateColumn, k.docColumn, k.docDateColumn, "all_money", k.moneyColumn, k.partnerColumn, "name1",
                "department", k.typeColumn, k.lxColumn, k.sourceColumn, "input_date"},
               {number, date, doc, day, 100, amount, partner, "李四", "采购部", "现金", k.lxDefault, "现金", date});
    }
    // Today S0001 (华达公司, first document) and S0002 (东方商行); T0001 on
    // another day, never shown unless looked up.
    void storeThree(const Kind& c)
    {
        const documents::SettlementKind& k = c.name == std::string("payments") ? Tin_fkForm::description()
                                                                               : Tshow_skForm::description();
        stored(k, "S0001", today, c.docA, "G01", 10);
        stored(k, "S0002", today, c.docB, "G02", 5);
        stored(k, "T0001", day, c.docA, "G01", 1);
    }
    // A fresh start within one test: no settlement, no refusing trigger.
    void restart()
    {
        for (const char* table : {"in_fk", "show_sk"}) {
            conn().exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(table)));
            if (conn().engine() == db::Engine::Postgres)
                conn().exec(QStringLiteral("drop trigger if exists refuse_last on %1").arg(QString::fromLatin1(table)));
        }
        if (conn().engine() == db::Engine::Sqlite)
            conn().exec(QStringLiteral("drop trigger if exists refuse_last"));
    }
    // A fresh start with the three settlements stored, the window open.
    SettlementWindow& start(const Kind& k)
    {
        restart();
        storeThree(k);
        return k.make();
    }
    void pay(SettlementWindow& w, const QString& code, const QString& amount)
    {
        ASSERT_TRUE(w.list->locate(QStringLiteral("Code"), code)) << code.toStdString();
        w.sfk_moneyEdit->setText(amount);
        w.sfk_moneyEditChange();
    }
    void fillHeader(SettlementWindow& w)
    {
        w.departmentBox->setText("采购部");
        w.name1Box->setText("李四");
    }
    // What the operator types into the partner box (no picker).
    void typePartner(SettlementWindow& w, const QString& name)
    {
        w.partnerEdit->setText(name);
        emit w.partnerEdit->textEdited(name);
    }
    // Every row of the table, every column, in table order.
    QStringList snapshot(const QString& table)
    {
        QStringList out;
        conn().withRows(QStringLiteral("select * from %1 order by _rid").arg(table), {}, [&](QSqlQuery& q) {
            while (q.next()) {
                QStringList row;
                for (int i = 0; i < q.record().count(); ++i)
                    row << q.value(i).toString();
                out << row.join('|');
            }
        });
        return out;
    }
    // Prints 打印(a4): the texts of its first page, or nothing when no
    // preview opened. A preview not expected is only counted.
    std::optional<QStringList> printA4(SettlementWindow& w, bool expected = true)
    {
        const qsizetype before = modals.opened().size();
        auto texts = std::make_shared<QStringList>();
        modals.chooseMenuItem("打印(a4)");
        if (expected)
            modals.then([texts, p = QPointer<SettlementWindow>(&w)](QDialog&) {
                if (p && p->printing())
                    *texts = p->printing()->pageTexts().value(0);
            });
        w.printBitBtnClick();
        if (modals.opened().size() == before)
            return std::nullopt;
        return *texts;
    }
public:
    enum class End { Save, Print };

protected:
    void finish(SettlementWindow& w, End end, bool stores)
    {
        if (end == End::Save)
            w.okBitBtn->click();
        else
            printA4(w, stores);
    }
    const QDate today = QDate::currentDate();
};

std::string trace(const Kind& k, const char* what, SettlementTest::End end)
{
    return std::string(k.name) + " / " + what + " / " + (end == SettlementTest::End::Save ? "存盘" : "打印");
}

// Every stored row carries the partner of the document it pays, whatever
// the partner box holds when the list is no longer rebuilt from it.
TEST_F(SettlementTest, EachRowIsStoredUnderThePartnerOfTheDocumentItPays)
{
    struct Case {
        const char* what;
        std::function<void(SettlementWindow&)> arrange;  // leaves a list on screen
        const char* typed;     // then typed into the partner box
        bool firstPartner;     // the list is of 华达公司 (else 东方商行)
    };
    const std::vector<Case> cases = {
        {"a stored one shown, then 增加一张单", [this](SettlementWindow& w) { w.appendBitBtnClick(); },
         "东方商行", true},
        {"an unknown number looked up, then 增加一张单", [this](SettlementWindow& w) {
             w.CodeEdit->setText("X0001");
             w.findBitBtnClick();
             w.appendBitBtnClick();
         }, "东方商行", true},
        {"a day without settlements, then 增加一张单", [this](SettlementWindow& w) {
             w.DateTimePicker1->setDate(today.addDays(1));
             w.DateTimePicker1Change();
             w.appendBitBtnClick();
         }, "东方商行", true},
        {"增加一张单, the other partner picked, then the first one typed", [this](SettlementWindow& w) {
             w.appendBitBtnClick();
             w.selectPartner();
         }, "华达公司", false},
        {"a payment saved, then 增加一张单", [this](SettlementWindow& w) {
             w.appendBitBtnClick();
             fillHeader(w);
             w.CodeEdit->setText("M0001");
             pay(w, w.list->field(QStringLiteral("Code")).asString(), "1");
             w.okBitBtn->click();
             w.appendBitBtnClick();
         }, "东方商行", true},
    };
    for (const Kind& k : kinds())
        for (const Case& c : cases)
            for (const End end : {End::Save, End::Print}) {
                SCOPED_TRACE(trace(k, c.what, end));
                SettlementWindow& w = start(k);
                ASSERT_EQ(w.CodeEdit->text(), QStringLiteral("S0001"));
                c.arrange(w);
                typePartner(w, QString::fromUtf8(c.typed));
                fillHeader(w);
                w.CodeEdit->setText("N0001");
                const QString expected = c.firstPartner ? QStringLiteral("G01") : QStringLiteral("G02");
                pay(w, c.firstPartner ? k.docA : k.docB, "30");
                if (c.firstPartner)
                    pay(w, k.returnA, "-2");
                finish(w, end, true);
                const QString table = w.kind().key;
                EXPECT_EQ(column(QStringLiteral("select count(*) from %1 where code = 'N0001'").arg(table)),
                          QStringList{c.firstPartner ? "2" : "1"});
                EXPECT_EQ(column(QStringLiteral("select distinct %1 from %2 where code = 'N0001'")
                                     .arg(w.kind().partnerColumn, table)),
                          QStringList{expected});
            }
}

// Whatever was shown last, a save or a print reaches only the stored
// settlement the window shows (a print), or a new number (a save): a
// stored number typed into the box is never overwritten, nor printed as if
// the window showed it.
TEST_F(SettlementTest, ASaveOrAPrintReachesOnlyTheSettlementShown)
{
    struct Case {
        const char* what;
        std::function<void(const Kind&, SettlementWindow&)> arrange;
        // The number the print shows (empty: no print) on a payment and on a
        // receipt, which opens again after each preview.
        const char* printedPayment;
        const char* printedReceipt;
    };
    const std::vector<Case> cases = {
        {"the opening", [this](const Kind&, SettlementWindow&) {}, "S0001", "S0001"},
        {"下一张单", [this](const Kind&, SettlementWindow& w) { w.nextBitBtnClick(); }, "S0002", "S0002"},
        {"查找单号 of a stored number", [this](const Kind&, SettlementWindow& w) {
             w.CodeEdit->setText("S0002");
             w.findBitBtnClick();
         }, "S0002", "S0002"},
        {"查找单号 of an unknown number", [this](const Kind&, SettlementWindow& w) {
             w.CodeEdit->setText("X0001");
             w.findBitBtnClick();
         }, "", ""},
        {"查找单号 of a document's number", [this](const Kind& k, SettlementWindow& w) {
             w.CodeEdit->setText(k.docA);
             w.findBitBtnClick();
         }, "", ""},
        {"a day without settlements", [this](const Kind&, SettlementWindow& w) {
             w.DateTimePicker1->setDate(today.addDays(1));
             w.DateTimePicker1Change();
         }, "", ""},
        {"back to a day with settlements", [this](const Kind&, SettlementWindow& w) {
             w.nextBitBtnClick();
             w.DateTimePicker1->setDate(today.addDays(1));
             w.DateTimePicker1Change();
             w.DateTimePicker1->setDate(today);
             w.DateTimePicker1Change();
         }, "S0001", "S0001"},
        {"增加一张单", [this](const Kind& k, SettlementWindow& w) {
             w.appendBitBtnClick();
             fillHeader(w);
             pay(w, k.docA, "3");
         }, "", ""},
        {"a partner picked over a stored one", [this](const Kind& k, SettlementWindow& w) {
             w.selectPartner();
             pay(w, k.docB, "3");
         }, "", ""},
        {"the lines of a document viewed", [this](const Kind&, SettlementWindow& w) { w.inBitBtnClick(); },
         "S0001", "S0001"},
        {"a print preview closed", [this](const Kind&, SettlementWindow& w) {
             w.nextBitBtnClick();
             w.priorSpeedButtonClick();
             printA4(w);
         }, "S0001", "S0001"},
        {"a save", [this](const Kind& k, SettlementWindow& w) {
             w.appendBitBtnClick();
             fillHeader(w);
             w.CodeEdit->setText("N0001");
             pay(w, k.docA, "3");
             w.okBitBtn->click();
         }, "", ""},
        {"a print that saves", [this](const Kind& k, SettlementWindow& w) {
             w.appendBitBtnClick();
             fillHeader(w);
             w.CodeEdit->setText("N0001");
             pay(w, k.docA, "3");
             printA4(w);
         }, "N0001", "S0001"},
    };
    for (const Kind& k : kinds())
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.name) + " / " + c.what);
            SettlementWindow& w = start(k);
            c.arrange(k, w);
            const QString table = w.kind().key;
            const QStringList before = snapshot(table);
            messages.clear();
            w.CodeEdit->setText("T0001");
            const QString printed =
                QString::fromUtf8(k.name == std::string("payments") ? c.printedPayment : c.printedReceipt);
            const std::optional<QStringList> page = printA4(w, !printed.isEmpty());
            w.okBitBtn->click();
            EXPECT_EQ(snapshot(table), before);
            EXPECT_EQ(page.has_value(), !printed.isEmpty()) << messages.texts().join('|').toStdString();
            if (page) {
                const QString number = w.kind().numberLabel + QStringLiteral("：") + printed;
                EXPECT_TRUE(page->contains(number)) << page->join('|').toStdString();
                EXPECT_EQ(w.CodeEdit->text(), printed);
            }
        }
}

// A number stored by another workstation after the checks passed: the
// save refuses it and leaves that settlement as it was.
TEST_F(SettlementTest, ANumberStoredMeanwhileIsNeverOverwritten)
{
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        SettlementWindow& w = start(k);
        w.appendBitBtnClick();
        pay(w, k.docA, "3");
        const QStringList before = snapshot(w.kind().key);
        documents::SettlementHeader h = w.header();
        h.number = QStringLiteral("T0001");
        h.partnerCode = QStringLiteral("G01");
        EXPECT_EQ(documents::storeSettlement(conn(), w.kind(), h, w.listTable()),
                  documents::SettlementStore::NumberTaken);
        EXPECT_EQ(snapshot(w.kind().key), before);
    }
}

// Two workstations storing one number at once: the one whose unit began
// first stores it, the other waits for it and is then refused; the number
// holds one settlement.
TEST_F(SettlementTest, TwoWorkstationsStoringOneNumberAtOnceStoreItOnce)
{
    createTable("other_list", {{"Date1", db::ColumnType::Date},
                               {"Code", db::ColumnType::Text},
                               {"All_money", db::ColumnType::Float},
                               {"Sfk_money", db::ColumnType::Float}});
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        SettlementWindow& w = start(k);
        w.appendBitBtnClick();
        pay(w, k.docA, "3");
        documents::SettlementHeader h = w.header();
        h.number = QStringLiteral("N0001");
        h.partnerCode = QStringLiteral("G01");
        conn().exec("delete from other_list");
        insert("other_list", {"Date1", "Code", "All_money", "Sfk_money"}, {day, k.docB, 50, 4});
        const documents::SettlementKind& kind = w.kind();
        testing_support::OtherWorkstation other(dir(), catalog());
        std::atomic<int> theirs{-1};
        {
            db::Transaction mine(conn());  // this workstation's save is under way
            ASSERT_EQ(documents::storeSettlement(conn(), kind, h, w.listTable()), documents::SettlementStore::Stored);
            other.start(conn(), [&](db::Connection& c) {
                theirs = int(documents::storeSettlement(c, kind, h, QStringLiteral("other_list")));
            });
            mine.commit();
        }
        other.join();
        EXPECT_EQ(theirs, int(documents::SettlementStore::NumberTaken));
        EXPECT_EQ(column(QStringLiteral("select %1 from %2 where code = 'N0001'").arg(kind.docColumn, kind.key)),
                  QStringList{k.docA});
    }
}

// A save whose last row cannot be stored stores none of it: every row is
// as it was, the list and the number stay for another try.
TEST_F(SettlementTest, ASaveThatFailsAtItsLastRowStoresNothing)
{
    struct Case {
        const char* what;
        std::function<void(SettlementWindow&, const QString& last)> arrange;
    };
    const std::vector<Case> cases = {
        {"amount now beyond the number bound", [this](SettlementWindow& w, const QString& last) {
             w.list->close();
             conn().exec(QStringLiteral("update %1 set Sfk_money = 1e16 where Code = ?").arg(w.listTable()), {last});
             w.list->open();
         }},
        {"amount due beyond the number bound", [this](SettlementWindow& w, const QString& last) {
             w.list->close();
             conn().exec(QStringLiteral("update %1 set All_money = -1e16 where Code = ?").arg(w.listTable()), {last});
             w.list->open();
         }},
        {"a trigger refusing the last row", [this](SettlementWindow& w, const QString& last) {
             const QString table = w.kind().key, doc = w.kind().docColumn;
             if (conn().engine() == db::Engine::Sqlite) {
                 conn().exec(QStringLiteral("create trigger refuse_last before insert on %1 when new.%2 = '%3' "
                                              "begin select raise(abort, 'refused'); end")
                                   .arg(table, doc, last));
             } else {
                 conn().exec(QStringLiteral("create or replace function refuse_last() returns trigger language plpgsql as "
                                              "$$ begin if new.%1 = '%2' then raise exception 'refused'; end if; "
                                              "return new; end $$")
                                   .arg(doc, last));
                 conn().exec(QStringLiteral("create trigger refuse_last before insert on %1 for each row "
                                              "execute function refuse_last()")
                                   .arg(table));
             }
         }},
    };
    for (const Kind& k : kinds())
        for (const Case& c : cases)
            for (const End end : {End::Save, End::Print}) {
                SCOPED_TRACE(trace(k, c.what, end));
                SettlementWindow& w = start(k);
                w.appendBitBtnClick();
                fillHeader(w);
                w.CodeEdit->setText("N0001");
                pay(w, k.docA, "30");
                pay(w, k.returnA, "-2");
                const QStringList codes = listed(w.listTable(), "Code");
                ASSERT_EQ(codes.size(), 2);
                c.arrange(w, codes.last());
                const QStringList before = snapshot(w.kind().key);
                messages.clear();
                finish(w, end, false);
                EXPECT_EQ(snapshot(w.kind().key), before);
                EXPECT_TRUE(messages.texts().contains(QStringLiteral("数据库出错,恢复原来数据库")))
                    << messages.texts().join('|').toStdString();
                EXPECT_EQ(w.list->recordCount(), 2);
                EXPECT_EQ(w.CodeEdit->text(), QStringLiteral("N0001"));
                EXPECT_TRUE(w.okBitBtn->isEnabled());
            }
}

}  // namespace
}  // namespace query_tests
