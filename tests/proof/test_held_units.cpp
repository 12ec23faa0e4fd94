// Two workstations at the same moment: while one unit is under way (held
// open at one of its steps), a second process writes against the same rows.
// Whatever the write relies on is decided inside its unit, so the second
// one waits and then sees the first one's work: one limit, one order, one
// give-back, one article master, one document per number.
#include "proof_fixture.h"

#include "documents/save.h"
#include "maintenance/catalog_files.h"
#include "purchasing/in_gy.h"
#include "purchasing/inkind.h"
#include "sales/saleskinds.h"
#include "shell/outlimit.h"

namespace proof_tests {
namespace {

const QString kStore = QStringLiteral("一号库");
const QDate kDay(2025, 3, 1);

class HeldUnits : public ProofTest {
protected:
    void TearDown() override
    {
        documents::setSaveProbe({});
        if (other_ && other_->state() != QProcess::NotRunning)
            other_->kill();
        ProofTest::TearDown();
    }

    // When the unit under test reaches `step`, the other workstation starts
    // its write; the unit stays open a while after the other began, long
    // enough for it to reach its own checks.
    void during(const QString& step, const QStringList& args)
    {
        documents::setSaveProbe([this, step, args](const QString& reached) {
            if (reached != step || other_)
                return;
            other_ = std::make_unique<QProcess>();
            other_->start(QCoreApplication::applicationDirPath() + QStringLiteral("/held_worker"),
                          QStringList{dir(), catalog()} + args);
            while (!output_.contains("begin") && other_->waitForReadyRead(30000))
                output_ += other_->readAllStandardOutput();
            other_->waitForFinished(1000);
        });
    }
    // The other workstation's outcome line, once it ended.
    QString otherOutcome()
    {
        documents::setSaveProbe({});
        if (!other_)
            return QStringLiteral("never started");
        other_->waitForFinished(60000);
        output_ += other_->readAllStandardOutput();
        const QList<QByteArray> lines = output_.trimmed().split('\n');
        return QString::fromUtf8(lines.last());
    }

    documents::SaveResult save(const documents::Kind& kind, const QString& number, const QString& article,
                               double quantity, const QString& order = QString())
    {
        documents::Document doc =
            proof::makeDocument(conn(), kind, number, kDay, kStore, session::kSuperUser, {{article, quantity}});
        if (!order.isEmpty())
            doc.controls.insert(QStringLiteral("buy1_code"), order);
        return documents::save(conn(), kind, doc);
    }
    double stock(const QString& article)
    {
        return conn().scalar("select num from kc_name_all where code1=? and store=?", {article, kStore}).toDouble();
    }
    int count(const QString& sql, const QVariantList& values = {}) { return conn().scalar(sql, values).toInt(); }

    std::unique_ptr<QProcess> other_;
    QByteArray output_;
};

TEST_F(HeldUnits, TheOutboundLimitHoldsForTwoIssuesAtOnce)
{
    // Stock 5; this workstation sells 4 while the other issues 4 too, by a
    // sale or by a warehouse issue: the later one is refused.
    const QString article = proof::articles().first();
    insert("function_limited", {"function1", "yes1"}, {outlimit::kSwitch, outlimit::kMayNotExceed});
    const struct {
        const char* kind;
        const char* number;
    } others[] = {{"show", "XS1001"}, {"out", "LL1001"}};
    int round = 0;
    for (const auto& o : others) {
        SCOPED_TRACE(o.kind);
        other_.reset();
        output_.clear();
        ++round;
        ASSERT_TRUE(save(purchasing::inKind(), QStringLiteral("JC000%1").arg(round), article, 5 - stock(article)).saved);
        during("stock", {"save", o.kind, o.number, kStore, article, "4"});
        const documents::SaveResult first = save(sales::showKind(), QStringLiteral("XS000%1").arg(round), article, 4);
        EXPECT_TRUE(first.saved) << first.messages.join('|').toStdString();
        EXPECT_EQ(otherOutcome(), "refused 代码" + article + "数量超出库存,不能存盘");
        EXPECT_DOUBLE_EQ(stock(article), 1);
    }
    EXPECT_EQ(count("select count(*) from show_name"), 2);
    EXPECT_EQ(count("select count(*) from out_name"), 0);
}

TEST_F(HeldUnits, AnOrderIsNeverOverReceivedByTwoReceiptsAtOnce)
{
    const QString article = proof::articles().first();
    insert("buy1_name", {"code", "date1", "status"}, {"DD0001", kDay, "进行中"});
    insert("buy1_all", {"code", "date1", "wz_code", "wz_num"}, {"DD0001", kDay, article, 10});
    during("stock", {"save", "in_gy", "JC0002", kStore, article, "6", "DD0001"});
    const documents::SaveResult first = save(purchasing::inGyKind(), "JC0001", article, 6, "DD0001");
    EXPECT_TRUE(first.saved) << first.messages.join('|').toStdString();
    EXPECT_EQ(otherOutcome(), "refused 商品代码=" + article + "已进货数超过订单数，可进仓数是4,不能存盘");
    EXPECT_EQ(count("select sum(wz_num) from in_all where buy1_code=?", {"DD0001"}), 6);
}

TEST_F(HeldUnits, ADocumentDeletedByTwoWorkstationsAtOnceGivesItsStockBackOnce)
{
    const QString article = proof::articles().first();
    ASSERT_TRUE(save(purchasing::inKind(), "JC0001", article, 10).saved);
    ASSERT_TRUE(save(sales::showKind(), "XS0001", article, 4).saved);
    ASSERT_DOUBLE_EQ(stock(article), 6);
    // The other starts once this one gave the stock back, its rows still there.
    during("delete", {"remove", "show", "XS0001"});
    EXPECT_TRUE(documents::remove(conn(), sales::showKind(), "XS0001"));
    // The other found nothing left to delete and gave nothing back.
    EXPECT_EQ(otherOutcome(), "removed");
    EXPECT_DOUBLE_EQ(stock(article), 10);
    EXPECT_EQ(count("select count(*) from show_name") + count("select count(*) from show_all"), 0);
}

TEST_F(HeldUnits, AnArticleIsNeverDeletedFromUnderADocumentBeingSaved)
{
    const QString article = proof::articles().first();
    during("stock", {"delete-article", article});
    const documents::SaveResult saved = save(purchasing::inKind(), "JC0001", article, 3);
    EXPECT_TRUE(saved.saved) << saved.messages.join('|').toStdString();
    EXPECT_EQ(otherOutcome(), "refused 该代码已经使用过，不能删除");
    EXPECT_EQ(count("select count(*) from wzdm where code=?", {article}), 1);
    EXPECT_DOUBLE_EQ(stock(article), 3);
}

TEST_F(HeldUnits, TheDeletionToolNeverFailsASaveOfTheSameArticles)
{
    // The tool removes one stock-in while another of the same articles is
    // being saved: both are done, one after the other.
    const QString a = proof::articles().first();
    const QString b = proof::articles().last();
    documents::Document gone =
        proof::makeDocument(conn(), purchasing::inKind(), "JC0001", kDay, kStore, session::kSuperUser, {{b, 2}, {a, 1}});
    ASSERT_TRUE(documents::save(conn(), purchasing::inKind(), gone).saved);
    during("stock", {"tool-delete", "进仓单", "JC0001"});
    documents::Document kept =
        proof::makeDocument(conn(), purchasing::inKind(), "JC0002", kDay, kStore, session::kSuperUser, {{a, 5}, {b, 7}});
    const documents::SaveResult saved = documents::save(conn(), purchasing::inKind(), kept);
    EXPECT_TRUE(saved.saved) << saved.messages.join('|').toStdString();
    EXPECT_EQ(otherOutcome(), "shown 确定要删除吗?|已经删除此单");
    EXPECT_EQ(count("select count(*) from in_name"), 1);
    EXPECT_DOUBLE_EQ(stock(a), 5);
    EXPECT_DOUBLE_EQ(stock(b), 7);
}

TEST_F(HeldUnits, TheCombineNeverCopiesANumberBeingSavedHere)
{
    // The other installation holds its own stock-in JC0001; this one is
    // saving a different JC0001 while the combine runs.
    const QString mine = proof::articles().first();
    const QString theirs = proof::articles().last();
    const QString second = maintenance::secondCatalog(conn());
    conn().dropCatalog(second);
    conn().createCatalog(second);
    {
        auto other = conn().sibling(second);
        other->connect();
        other->exec("insert into in_all(code, date1, wz_code, wz_num, store) values('JC0001', ?, ?, 7, ?)",
                     {kDay, theirs, kStore});
        other->exec("insert into in_name(code, date1, store, explain) values('JC0001', ?, ?, '1')", {kDay, kStore});
    }
    during("stock", {"combine", second});
    const documents::SaveResult saved = save(purchasing::inKind(), "JC0001", mine, 3);
    EXPECT_TRUE(saved.saved) << saved.messages.join('|').toStdString();
    EXPECT_EQ(otherOutcome(), "combined");
    conn().dropCatalog(second);
    EXPECT_EQ(count("select count(*) from in_name where code='JC0001'"), 1);
    EXPECT_EQ(count("select count(*) from in_all where code='JC0001' and wz_code=?", {theirs}), 0);
    EXPECT_EQ(proof::inspect(conn()).stockDifferences, 0);
}

}  // namespace
}  // namespace proof_tests
