// Workstations saving documents against the same articles and warehouses at
// once, each logged in as its own operator and numbering as the window
// proposes: no stock update is lost, no number is stored twice, and the only
// refusal is the kind's own for a number taken meanwhile.
#include "proof_fixture.h"

#include "documents/save.h"
#include "platform/db/query.h"

namespace proof_tests {
namespace {

class Workstations : public ProofTest {};

TEST_F(Workstations, FourSavingAtOnceStoreEveryNumberOnceAndLoseNoStock)
{
    const int workstations = 4;
    const long each = setting("STOREMAN_PROOF_DOCUMENTS", 125);
    // Enough days that no department runs out of its four-digit numbers.
    const int days = int(std::max(1L, workstations * each / 5000 + 1));
    const QStringList operators{"王一", "王二", "王三", "王四"};
    for (const QString& name : operators)
        insert("name", {"name", "department"}, {name, proof::kDepartment});
    conn().disconnect();
    std::vector<std::unique_ptr<QProcess>> running;
    for (int i = 0; i < workstations; ++i)
        running.push_back(startWorker(operators[i], each, unsigned(100 + i), 5, days));
    long saved = 0, refused = 0, failed = 0;
    for (auto& p : running) {
        ASSERT_TRUE(p->waitForFinished(600000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        const QList<QByteArray> out = p->readAllStandardOutput().split('\n');
        ASSERT_GE(out.size(), 2);
        const QList<QByteArray> counts = out[1].split(' ');
        ASSERT_EQ(counts.size(), 3);
        saved += counts[0].toLong();
        refused += counts[1].toLong();
        failed += counts[2].toLong();
    }
    conn().connect();
    const proof::Soundness s = proof::inspect(conn());
    long long stored = 0;
    for (const documents::Kind* k : proof::kinds())
        stored += conn().scalar(QStringLiteral("select count(*) from %1").arg(k->headerTable)).toLongLong();
    figure("documents saved concurrently", saved);
    figure("numbers refused as taken", refused);
    figure("duplicates", s.duplicateNumbers);
    figure("lost updates", s.stockDifferences);
    figure("other errors", failed);
    EXPECT_EQ(saved, workstations * each);
    EXPECT_EQ(stored, saved);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(s.duplicateNumbers, 0);
    EXPECT_EQ(s.stockDifferences, 0);
    EXPECT_EQ(s.headersMissingLines + s.orphanLines, 0);
    // Each workstation's documents carry its own operator.
    for (const documents::Kind* k : proof::kinds())
        EXPECT_EQ(conn().scalar(QStringLiteral("select count(distinct input_name) from %1").arg(k->headerTable)).toInt(),
                  workstations);
}

}  // namespace
}  // namespace proof_tests
