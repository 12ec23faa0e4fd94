// Saves killed at random moments leave no half-stored document and no
// running stock that differs from the stored documents.
#include "proof_fixture.h"

#include "documents/save.h"

#include <QThread>
#include <random>

namespace proof_tests {
namespace {

class CrashSafety : public ProofTest {};

TEST_F(CrashSafety, SavesKilledAtRandomMomentsLeaveWholeDocumentsAndMatchingStock)
{
    const long kills = setting("STOREMAN_PROOF_KILLS", 200);
    conn().disconnect();
    std::mt19937 random(20250301);
    std::uniform_int_distribution<int> wait(0, 60);
    for (long i = 0; i < kills; ++i) {
        auto worker = startWorker(QStringLiteral("李四"), 0, unsigned(i + 1), 50, 30);
        // Killed only once connected, so that the kills fall among saves.
        while (!worker->canReadLine())
            ASSERT_TRUE(worker->waitForReadyRead(30000)) << worker->readAllStandardError().toStdString();
        QThread::msleep(unsigned(wait(random)));
        worker->kill();
        ASSERT_TRUE(worker->waitForFinished(30000));
    }
    conn().connect();
    const proof::Soundness s = proof::inspect(conn());
    long long documents = 0;
    for (const documents::Kind* k : proof::kinds()) {
        const long long ofKind = conn().scalar(QStringLiteral("select count(*) from %1").arg(k->headerTable)).toLongLong();
        EXPECT_GT(ofKind, 0) << k->key.toStdString();  // the kills did fall among saves of every kind
        documents += ofKind;
    }
    figure("saves killed", kills);
    figure("documents stored", documents);
    figure("partial documents found", s.headersMissingLines + s.orphanLines);
    figure("stock differences", s.stockDifferences);
    EXPECT_EQ(s.headersMissingLines, 0);
    EXPECT_EQ(s.orphanLines, 0);
    EXPECT_EQ(s.duplicateNumbers, 0);
    EXPECT_EQ(s.stockDifferences, 0);
}

// The checks themselves see, for every kind, a half-stored document and a
// stock row that the documents do not account for.
TEST_F(CrashSafety, TheChecksFindAHeaderWithoutItsLinesALineWithoutHeaderAndAStrayStockRow)
{
    for (const documents::Kind* kind : proof::kinds()) {
        SCOPED_TRACE(kind->key.toStdString());
        const documents::Document doc = proof::makeDocument(conn(), *kind, QStringLiteral("CG-2503010001"),
                                                            QDate(2025, 3, 1), proof::stores().front(),
                                                            session::kSuperUser, {{"P001", 2}, {"P002", 3}});
        ASSERT_TRUE(documents::save(conn(), *kind, doc).saved);
        EXPECT_EQ(proof::inspect(conn()).headersMissingLines, 0);
        EXPECT_EQ(proof::stockDifferences(conn()), 0);

        conn().exec(QStringLiteral("delete from %1 where wz_code='P002'").arg(kind->lineTable));
        const proof::Soundness cut = proof::inspect(conn());
        EXPECT_EQ(cut.headersMissingLines, 1);
        EXPECT_EQ(cut.stockDifferences, 1);  // P002's stock stands without its line

        conn().exec(QStringLiteral("delete from %1").arg(kind->headerTable));
        EXPECT_EQ(proof::inspect(conn()).orphanLines, 1);
        conn().exec(QStringLiteral("delete from %1").arg(kind->lineTable));
        conn().exec("update kc_name_all set num = 0");
        EXPECT_EQ(proof::stockDifferences(conn()), 0);
        conn().exec("update kc_name_all set num = 0.01 where code1='P001'");
        EXPECT_EQ(proof::stockDifferences(conn()), 1);
        conn().exec("update kc_name_all set num = 0");
    }
}

}  // namespace
}  // namespace proof_tests
