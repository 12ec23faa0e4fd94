// The running stock of articles gone from the article master: a document
// holding one is refused whole, of every stock kind, so no stored line's
// stock is lost; a document stored before its article went gives its stock
// back on deletion, by 删除本单 and by the maintenance tool.
#include "support/fixture.h"

#include "documents/save.h"
#include "maintenance/delete_code.h"
#include "purchasing/in_gy.h"
#include "purchasing/inkind.h"
#include "purchasing/togfkind.h"
#include "sales/saleskinds.h"
#include "shell/session.h"
#include "warehouse/bad.h"
#include "warehouse/chg.h"
#include "warehouse/check.h"
#include "warehouse/loan.h"
#include "warehouse/out.h"
#include "warehouse/turn.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

using testing_support::CatalogTest;

// Runs one document of each listed stock kind through storing and deleting, with one of its two
// articles missing from the article master at a chosen moment. A table of kinds feeds the tests;
// the fixture builds a document in a fresh work table, and the tests compare the running stock in
// kc_name_all and the kind's own header and line tables before and after. Article A1 stays in the
// master throughout, while B9 is put in and taken out.
struct StockKind {
    const char* what;
    // A function and not a reference, so that the kind is fetched when a test asks for it, and so
    // that loans and stocktakes, which need their direction as an argument, fit in the same list.
    std::function<const documents::Kind&()> kind;
    const char* toolName;  // its name in the maintenance tool; empty: not offered there
};

const std::vector<StockKind>& stockKinds()
{
    // Built on the first call and kept. Several entries share a name in the tool, such as stock-in
    // and order receipt, because the tool offers them as one.
    static const std::vector<StockKind> all = {
        {"stock-in", purchasing::inKind, "进仓单"},
        {"order receipt", purchasing::inGyKind, "进仓单"},
        {"supplier return", purchasing::togfKind, "进仓退货退款单"},
        {"sale", sales::showKind, "销售单"},
        {"cash sale", sales::showXkKind, "现款销售单"},
        {"retail sale", sales::showLsKind, "前台零售单"},
        {"weighed sale", sales::showTieKind, ""},
        {"customer return", sales::toxfKind, "销售退货退款单"},
        {"requisition", warehouse::outKind, "领料单"},
        {"material return", warehouse::turnKind, "退料单"},
        {"scrap", warehouse::badKind, "报废单"},
        {"transfer", warehouse::chgKind, "转仓单"},
        {"loan in", []() -> const documents::Kind& { return warehouse::loanKind(QStringLiteral("借入")); }, "借出/归还单"},
        {"loan out", []() -> const documents::Kind& { return warehouse::loanKind(QStringLiteral("借出")); }, "借出/归还单"},
        {"stocktake gain", []() -> const documents::Kind& { return warehouse::checkKind(QStringLiteral("盘赢")); },
         "仓库盘点单"},
        {"stocktake loss", []() -> const documents::Kind& { return warehouse::checkKind(QStringLiteral("盘亏")); },
         "仓库盘点单"},
    };
    return all;
}

class GoneArticles : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        session::setOperatorName(session::kSuperUser);
        insert("wzdm", {"code", "name"}, {"A1", "螺丝"});
        for (const char* store : {"一仓", "二仓"})
            insert("ck", {"storename"}, {store});
    }
    void TearDown() override
    {
        // The operator name belongs to the session and not to the fixture, so it would otherwise
        // carry over into the next test.
        session::setOperatorName(QString());
        CatalogTest::TearDown();
    }

    void article(bool inMaster)
    {
        // Deleting first lets a test ask for either state repeatedly without getting a second B9.
        conn().exec("delete from wzdm where code='B9'");
        if (inMaster)
            insert("wzdm", {"code", "name"}, {"B9", "螺母"});
    }

    // A document of the kind with 2 of A1 and 3 of B9, taken from 一仓 (a
    // transfer sends it to 二仓).
    documents::Document document(const documents::Kind& kind, const QString& number)
    {
        documents::Document doc;
        // The lines go into a table copied from the kind's template. The looping tests drop it
        // when they are done with a document.
        EXPECT_TRUE(grobalsForm->tonewtable(kind.templateTable, doc.workTable));
        doc.number = number;
        doc.date = doc.inputDate = QDate(2026, 3, 2);
        doc.operatorName = session::kSuperUser;
        // Gives each column that is filled from a control an empty value. The real values must
        // follow this loop, since a later insert replaces the earlier value of the same key.
        for (const documents::HeaderColumn& h : kind.header)
            if (h.source == documents::Source::Control)
                doc.controls.insert(h.column, QString());
        doc.controls.insert(QStringLiteral("department"), QStringLiteral("仓库部"));
        doc.controls.insert(QStringLiteral("name1"), QStringLiteral("李四"));
        doc.controls.insert(QStringLiteral("store"), QStringLiteral("一仓"));
        // out_store and in_store serve the transfer, store the other kinds; setting all three
        // spares a case for each kind.
        doc.controls.insert(QStringLiteral("out_store"), QStringLiteral("一仓"));
        doc.controls.insert(QStringLiteral("in_store"), QStringLiteral("二仓"));
        // The outbound kinds take goods from a stock that one test has just emptied, so testing
        // the quantity on hand is turned off.
        doc.printStock = documents::StockTest::None;
        // The weighed sale stores its settlement weight, the net weight less
        // nothing deducted.
        const bool weighed = conn().hasColumn(doc.workTable, QStringLiteral("jz_num"));
        // The weighed sale gets one more column and one more placeholder: for A1 the values are
        // A1, A1, 2, 2 instead of A1, A1, 2. The code also serves as the name.
        for (const auto& [code, quantity] : {std::pair{"A1", 2.0}, std::pair{"B9", 3.0}})
            conn().exec(QStringLiteral("insert into %1(wz_code, wz_name, wz_num%2) values(?,?,?%3)")
                            .arg(doc.workTable, weighed ? QStringLiteral(", jz_num") : QString(),
                                 weighed ? QStringLiteral(",?") : QString()),
                        weighed ? QVariantList{code, code, quantity, quantity} : QVariantList{code, code, quantity});
        return doc;
    }

    // Every stock row as article|warehouse|quantity.
    QStringList stock()
    {
        return column("select code1 || '|' || store || '|' || cast(num as text) from kc_name_all order by code1, store");
    }
    // Whether every stock row is back at 0.
    bool stockIsZero() { return conn().scalar("select count(*) from kc_name_all where num<>0").toInt() == 0; }
    int stored(const documents::Kind& kind)
    {
        // Adds lines and headers, so 0 means that neither half was left behind. It counts whole
        // tables, so a document left over from an earlier kind would show up too.
        return conn().scalar(QStringLiteral("select count(*) from %1").arg(kind.lineTable)).toInt() +
               conn().scalar(QStringLiteral("select count(*) from %1").arg(kind.headerTable)).toInt();
    }

    void toolDeletes(const QString& kind, const QString& number)
    {
        // Without this, last() could find the success message of an earlier deletion.
        messages.clear();
        Tdelete_codeForm w;
        w.show();
        w.functionBox->setText(kind);
        w.codeEdit->setText(number);
        w.remarksEdit->setText(QStringLiteral("录错"));
        w.okBitBtn->click();
        w.close();
        // Just the last text is compared; whatever the tool asked before it does not matter here.
        EXPECT_EQ(messages.last(), QStringLiteral("已经删除此单"));
    }
};

TEST_F(GoneArticles, EveryKindRefusesADocumentOfAnArticleGoneFromTheMaster)
{
    for (const StockKind& k : stockKinds()) {
        SCOPED_TRACE(k.what);
        const documents::Kind& kind = k.kind();
        conn().exec("delete from kc_name_all");
        // A1 has stock and is in the master, so its line alone would be acceptable and B9 is the
        // reason left to refuse.
        insert("kc_name_all", {"code1", "store", "num"}, {"A1", "一仓", 10});
        article(false);
        const QStringList before = stock();
        // Deleted while the window held it: nothing of the document is stored.
        const documents::Document doc = document(kind, QStringLiteral("D20260001"));
        EXPECT_FALSE(documents::store(conn(), kind, doc));
        EXPECT_EQ(stored(kind), 0);
        // A1 must still stand at 10. Had its line gone through before B9 was refused, an inbound
        // kind would have left 12 and an outbound one 8.
        EXPECT_EQ(stock(), before);
        conn().exec(QStringLiteral("drop table ") + doc.workTable);
    }
}

TEST_F(GoneArticles, TheRefusalNamesTheArticle)
{
    const documents::Kind& kind = purchasing::inKind();
    article(false);
    documents::Document doc = document(kind, QStringLiteral("JC20260001"));
    doc.partnerName = QStringLiteral("华达公司");
    // The partner exists in gfdm, so the missing article is the one complaint to expect.
    insert("gfdm", {"code", "unitname"}, {"G01", "华达公司"});
    const documents::SaveResult r = documents::save(conn(), kind, doc);
    EXPECT_FALSE(r.saved);
    // save() reports why it refused, where store() in the test above gives just a yes or no.
    EXPECT_EQ(r.messages, QStringList{QStringLiteral("代码B9在商品库中不存在,不能存盘")});
    EXPECT_EQ(stored(kind), 0);
    EXPECT_TRUE(stock().isEmpty());
}

TEST_F(GoneArticles, ADocumentStoredBeforeItsArticleWentGivesItsStockBack)
{
    for (const StockKind& k : stockKinds()) {
        SCOPED_TRACE(k.what);
        const documents::Kind& kind = k.kind();
        // Deletion by the document's own window is tried for the kinds that give stock back that
        // way; the others are covered through the tool.
        const bool removes = kind.deletion == documents::Deletion::GivesStockBack;
        for (const bool byTool : {false, true}) {
            // The weighed sale has no name in the tool, so the tool round is skipped for it.
            if ((byTool && !*k.toolName) || (!byTool && !removes))
                continue;
            SCOPED_TRACE(byTool ? "maintenance tool" : "删除本单");
            conn().exec("delete from kc_name_all");
            // B9 has to be in the master while the document is stored, or storing is refused, and
            // gone before it is deleted.
            article(true);
            const documents::Document doc = document(kind, QStringLiteral("D20260002"));
            ASSERT_TRUE(documents::store(conn(), kind, doc));
            // stockIsZero is also true of an empty table, so this first makes sure that storing
            // moved stock at all.
            EXPECT_FALSE(stockIsZero());
            article(false);
            if (byTool)
                toolDeletes(QString::fromUtf8(k.toolName), doc.number);
            else
                EXPECT_TRUE(documents::remove(conn(), kind, doc.number));
            EXPECT_EQ(stored(kind), 0);
            // A deletion that skipped the missing article would leave B9 at 3 or -3 here while A1
            // went back to 0.
            EXPECT_TRUE(stockIsZero()) << stock().join(' ').toStdString();
            conn().exec(QStringLiteral("drop table ") + doc.workTable);
        }
    }
}

}  // namespace
