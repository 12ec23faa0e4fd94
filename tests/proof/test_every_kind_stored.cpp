// What a stored document of each kind produced, against every path that
// deletes it and against the stock rebuild: a deletion leaves the catalog
// as it was before the save (the tool adds only its log row), and the
// rebuild finds the running stock the saves left.
#include "proof_fixture.h"

#include "documents/save.h"
#include "maintenance/delete_code.h"
#include "maintenance/kc_name_all.h"
#include "purchasing/buy1kind.h"
#include "purchasing/in_gy.h"
#include "purchasing/inkind.h"
#include "purchasing/togfkind.h"
#include "sales/saleskinds.h"
#include "warehouse/bad.h"
#include "warehouse/check.h"
#include "warehouse/chg.h"
#include "warehouse/kc_mx.h"
#include "warehouse/loan.h"
#include "warehouse/out.h"
#include "warehouse/turn.h"
#include "support/workstation.h"

#include "platform/ui/controls.h"

#include <QLineEdit>
#include <QPushButton>
#include <atomic>
#include <QSqlQuery>

namespace {

using proof_tests::ProofTest;

const QDate kDay(2025, 3, 3);
const QString kOrder = QStringLiteral("DD-0001");

using proof::StoredKind;

class EveryKindStored : public ProofTest {
protected:
    void SetUp() override
    {
        ProofTest::SetUp();
        ASSERT_TRUE(proof::seedOpeningStock(conn(), kDay.addDays(-1), 40));
        // An order the order receipt completes; its status is set by nobody yet.
        insert("buy1_name", {"code", "date1", "status"}, {kOrder, kDay.addDays(-1), ""});
        insert("buy1_all", {"code", "wz_code", "wz_num"}, {kOrder, "P001", 3});
        insert("buy1_all", {"code", "wz_code", "wz_num"}, {kOrder, "P002", 2});
    }

    // One document of the kind through the save steps its window runs.
    void store(const documents::Kind& kind, const QString& number)
    {
        const documents::Document doc = document(kind, number);
        ASSERT_TRUE(documents::store(conn(), kind, doc)) << number.toStdString();
        conn().exec(QStringLiteral("drop table %1").arg(doc.workTable));
    }
    // The document store() stores, its lines in a work table of its own.
    documents::Document document(const documents::Kind& kind, const QString& number)
    {
        return proof::lineDocument(conn(), kind, number, kDay, kOrder, {{"P001", 3}, {"P002", 2}});
    }
    // The stored document as a window shows it once loaded, with the boxes
    // every kind's checks ask for filled.
    documents::Document shownDocument(const documents::Kind& kind, const QString& number)
    {
        documents::Document doc = document(kind, number);
        const std::pair<const char*, const char*> boxes[] = {
            {"status", "进行中"}, {"bj_code", "B1"},  {"fh_name", "李四"},
            {"zxmt", "一号"},     {"qt_money", "0"}, {"qt_add_money", "0"}};
        for (const auto& [column, value] : boxes)
            doc.controls.insert(QString::fromLatin1(column), QString::fromUtf8(value));
        doc.loaded = number;
        doc.loadedMark = documents::storedMark(conn(), kind, number);
        return doc;
    }
    QStringList toolDelete(const QString& kindName, const QString& number)
    {
        messages.clear();
        Tdelete_codeForm w;
        w.show();
        w.functionBox->setText(kindName);
        w.codeEdit->setText(number);
        w.remarksEdit->setText(QStringLiteral("录错"));
        w.okBitBtn->click();
        return messages.texts();
    }
    QStringList stockRows()
    {
        return column(QStringLiteral("select code1 || '@' || store || '=' || cast(num as text) from kc_name_all "
                                     "order by code1, store"));
    }
};

// 删除本单 (where the kind deletes a stored document at all) and the
// maintenance tool take back all the save produced: stock, a receipt, an
// order's delivery mark.
TEST_F(EveryKindStored, EveryDeletionTakesWhatTheSaveProduced)
{
    int n = 0;
    for (const StoredKind& k : proof::storedKinds()) {
        for (const bool tool : {false, true}) {
            if (!tool && k.kind->deletion != documents::Deletion::GivesStockBack)
                continue;
            SCOPED_TRACE(std::string(k.what) + (tool ? " / maintenance tool" : " / 删除本单"));
            const QString number = QStringLiteral("KD-%1").arg(++n, 4, 10, QLatin1Char('0'));
            const proof::Checksums before = proof::checksums(conn());
            store(*k.kind, number);
            ASSERT_FALSE(proof::changedTables(before, proof::checksums(conn())).isEmpty());
            if (tool) {
                EXPECT_EQ(toolDelete(QString::fromUtf8(k.toolName), number),
                          (QStringList{QStringLiteral("确定要删除吗?"), QStringLiteral("已经删除此单")}));
            } else {
                EXPECT_TRUE(documents::remove(conn(), *k.kind, number));
            }
            EXPECT_EQ(proof::changedTables(before, proof::checksums(conn())),
                      tool ? QStringList{QStringLiteral("delete_mx")} : QStringList());
        }
    }
}

// The rebuild counts every kind's lines as its save moved the stock.
TEST_F(EveryKindStored, TheRebuildFindsTheStockEveryKindsSaveLeft)
{
    int n = 0;
    for (const StoredKind& k : proof::storedKinds())
        store(*k.kind, QStringLiteral("KR-%1").arg(++n, 4, 10, QLatin1Char('0')));
    const QStringList saved = stockRows();
    EXPECT_EQ(maintenance::rebuildRunningStock(conn()), maintenance::Rebuild::Done);
    EXPECT_EQ(stockRows(), saved);
    EXPECT_EQ(proof::stockDifferences(conn()), 0);
}

// Another workstation deleted the stored document a window shows and
// stored it anew (new row identities), changed its header in place, or
// deleted it: the window's save and 删除本单 write nothing; with the document
// as shown, 删除本单 removes it.
TEST_F(EveryKindStored, AWriteReachesOnlyTheStoredDocumentAsTheWindowLoadedIt)
{
    // Copies the rows of the number and deletes the originals.
    const auto storedAnew = [](db::Connection& c, const QString& table, const QString& number) {
        QStringList columns;
        for (const db::ColumnInfo& col : c.columns(table))
            columns << col.name;
        const qint64 last =
            c.scalar(QStringLiteral("select max(_rid) from %1 where code=?").arg(table), {number}).toLongLong();
        c.exec(QStringLiteral("insert into %1(%2) select %2 from %1 where code=? order by _rid")
                   .arg(table, columns.join(',')),
               {number});
        c.exec(QStringLiteral("delete from %1 where code=? and _rid<=?").arg(table), {number, last});
    };
    struct Case {
        const char* what;
        std::function<void(db::Connection&, const documents::Kind&, const QString&)> other;
        QString refusal;
    };
    const std::vector<Case> cases = {
        {"stored anew",
         [&](db::Connection& c, const documents::Kind& k, const QString& number) {
             storedAnew(c, k.headerTable, number);
             storedAnew(c, k.lineTable, number);
         },
         documents::kDocumentChanged},
        {"header changed in place",
         [](db::Connection& c, const documents::Kind& k, const QString& number) {
             c.exec(QStringLiteral("update %1 set input_name='other' where code=?").arg(k.headerTable), {number});
         },
         documents::kDocumentChanged},
        {"deleted",
         [](db::Connection& c, const documents::Kind& k, const QString& number) {
             c.exec(QStringLiteral("delete from %1 where code=?").arg(k.lineTable), {number});
             c.exec(QStringLiteral("delete from %1 where code=?").arg(k.headerTable), {number});
         },
         db::kRowGone},
    };
    int n = 0;
    for (const StoredKind& k : proof::storedKinds()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.what) + " / " + c.what);
            const QString number = QStringLiteral("KW-%1").arg(++n, 4, 10, QLatin1Char('0'));
            store(*k.kind, number);
            const documents::Document shown = shownDocument(*k.kind, number);
            ASSERT_TRUE(shown.loadedMark.stored);
            {
                std::unique_ptr<db::Connection> other = conn().sibling(catalog());
                other->connect();
                c.other(*other, *k.kind, number);
            }
            const proof::Checksums before = proof::checksums(conn());
            const documents::SaveResult saved = documents::save(conn(), *k.kind, shown);
            EXPECT_FALSE(saved.saved);
            // A kind refusing any stored number says so before its unit.
            if (!saved.messages.contains(documents::existsMessage(*k.kind))) {
                EXPECT_EQ(saved.messages, QStringList{c.refusal});
            }
            EXPECT_EQ(proof::changedTables(before, proof::checksums(conn())), QStringList());
            if (k.kind->deletion == documents::Deletion::GivesStockBack) {
                EXPECT_EQ(documents::removeShown(conn(), *k.kind, number, &shown.loadedMark),
                          c.refusal == db::kRowGone ? documents::Removal::Gone : documents::Removal::Changed);
                EXPECT_EQ(proof::changedTables(before, proof::checksums(conn())), QStringList());
                if (c.refusal != db::kRowGone) {
                    const documents::StoredMark now = documents::storedMark(conn(), *k.kind, number);
                    EXPECT_EQ(documents::removeShown(conn(), *k.kind, number, &now), documents::Removal::Removed);
                    EXPECT_EQ(conn().scalar(QStringLiteral("select count(*) from %1 where code=?")
                                                .arg(k.kind->headerTable),
                                            {number})
                                  .toInt(),
                              0);
                }
            }
            conn().exec(QStringLiteral("drop table %1").arg(shown.workTable));
        }
    }
}

// Both workstations show order R; the first saves it again while the
// second's 删除本单 comes during that save: the deletion waits for the save,
// then finds R no longer as it showed it and deletes nothing.
TEST_F(EveryKindStored, ADeletionDuringASaveOfTheSameOrderWaitsAndIsRefused)
{
    const std::vector<StoredKind> orders = {{"sales order", &sales::reshowKind(), ""},
                                            {"purchase order", &purchasing::buy1Kind(), ""}};
    for (const StoredKind& k : orders) {
        SCOPED_TRACE(k.what);
        const QString number = QStringLiteral("KO-0001");
        store(*k.kind, number);
        documents::Document shown = shownDocument(*k.kind, number);
        shown.requireNew = false;
        testing_support::OtherWorkstation other(dir(), catalog());
        std::atomic<int> theirs{-1};
        documents::setSaveProbe([&](const QString& step) {
            if (step == QLatin1String("delete"))
                other.start(conn(), [&](db::Connection& c) {
                    theirs = int(documents::removeShown(c, *k.kind, number, &shown.loadedMark));
                });
        });
        const documents::SaveResult saved = documents::save(conn(), *k.kind, shown);
        documents::setSaveProbe(nullptr);
        other.join();
        EXPECT_TRUE(saved.saved) << saved.messages.join('|').toStdString();
        EXPECT_EQ(theirs, int(documents::Removal::Changed));
        EXPECT_EQ(documents::storedMark(conn(), *k.kind, number), saved.mark);
        EXPECT_TRUE(saved.mark.stored);
        conn().exec(QStringLiteral("drop table %1").arg(shown.workTable));
    }
}

// A row identity is never given again, on either engine: a document
// deleted and stored anew under its number is told from the one shown.
TEST_F(EveryKindStored, ARowIdentityIsNeverGivenTwice)
{
    insert("reshow_name", {"code"}, {"R1"});
    const qint64 first = conn().scalar("select max(_rid) from reshow_name").toLongLong();
    conn().exec("delete from reshow_name");
    insert("reshow_name", {"code"}, {"R1"});
    EXPECT_GT(conn().scalar("select max(_rid) from reshow_name").toLongLong(), first);
}

// The stock detail's balance of every article, for each warehouse and for
// all of them, is the running stock every kind's save left.
TEST_F(EveryKindStored, TheStockDetailShowsTheStockEveryKindsSaveLeft)
{
    int n = 0;
    for (const StoredKind& k : proof::storedKinds())
        store(*k.kind, QStringLiteral("KS-%1").arg(++n, 4, 10, QLatin1Char('0')));
    const QStringList stores = proof::stores() << documents::kAllStores;
    for (const QString& store : stores) {
        SCOPED_TRACE(store.toStdString());
        warehouse::Tkc_mxForm w;
        w.show();
        w.storeBoxEnter();
        w.storeBox->setCurrentIndex(w.storeBox->findText(store));
        ASSERT_TRUE(w.tally());
        QStringList shown;
        for (int row = 0; row < w.rows(); ++row)
            shown << w.resultTable->valueAt(row, QStringLiteral("code1")).asString() + QLatin1Char('=') +
                         QString::number(w.resultTable->valueAt(row, QStringLiteral("num")).asDouble());
        const bool all = store == documents::kAllStores;
        QStringList running;
        conn().withRows(QStringLiteral("select code1, sum(num) from kc_name_all%1 group by code1 order by code1")
                            .arg(all ? QString() : QStringLiteral(" where store=?")),
                        all ? QVariantList{} : QVariantList{store}, [&running](QSqlQuery& q) {
                            while (q.next())
                                running << q.value(0).toString() + QLatin1Char('=') +
                                               QString::number(q.value(1).toDouble());
                        });
        EXPECT_EQ(shown, running);
    }
}

}  // namespace
