// Workstations saving stock-in and sales documents against the same articles
// and warehouses at once, each logged in as its own operator and numbering
// as the window proposes: no stock update is lost, no number is stored
// twice, and the only refusal is the kind's own for a number taken
// meanwhile.
#include "proof_fixture.h"

#include "documents/save.h"
#include "platform/db/query.h"
#include "shell/outlimit.h"

#include <map>

namespace proof_tests {
namespace {

class Workstations : public ProofTest {};

TEST_F(Workstations, FourSavingAtOnceStoreEveryNumberOnceAndLoseNoStock)
{
    const int workstations = 4;
    const int mostLines = 5;
    const long each = setting("STOREMAN_PROOF_DOCUMENTS", 125);
    // Enough days that no department runs out of its four-digit numbers.
    const int days = int(std::max(1L, workstations * each / 5000 + 1));
    const QStringList operators{"王一", "王二", "王三", "王四"};
    for (const QString& name : operators)
        insert("name", {"name", "department"}, {name, proof::kDepartment});
    // Sales check their lines against the stock on 存盘, and the opening
    // stock covers every sale that could be drawn: a correct program is
    // never refused for stock.
    insert("function_limited", {"function1", "yes1"}, {outlimit::kSwitch, outlimit::kMayNotExceed});
    ASSERT_TRUE(proof::seedOpeningStock(conn(), QDate(2025, 2, 28),
                                        double(workstations) * each * mostLines * proof::kMostQuantity));
    const long long opening = conn().scalar("select count(*) from in_name").toLongLong();
    conn().disconnect();
    std::vector<std::unique_ptr<QProcess>> running;
    for (int i = 0; i < workstations; ++i)
        running.push_back(startWorker(operators[i], each, unsigned(100 + i), mostLines, days));
    long saved = 0, refused = 0, failed = 0;
    std::map<QString, std::map<QString, long>> savedBy;  // operator -> kind -> documents
    for (int i = 0; i < workstations; ++i) {
        QProcess& p = *running[size_t(i)];
        ASSERT_TRUE(p.waitForFinished(-1));
        const QByteArray errors = p.readAllStandardError();
        ASSERT_EQ(p.exitCode(), 0) << errors.toStdString();
        const QList<QByteArray> out = p.readAllStandardOutput().trimmed().split('\n');
        ASSERT_EQ(out.size(), qsizetype(2 + proof::kinds().size()));
        const QList<QByteArray> counts = out[1].split(' ');
        ASSERT_EQ(counts.size(), 3);
        saved += counts[0].toLong();
        refused += counts[1].toLong();
        failed += counts[2].toLong();
        EXPECT_EQ(counts[2].toLong(), 0) << errors.toStdString();
        for (qsizetype line = 2; line < out.size(); ++line) {
            const QList<QByteArray> kindSaved = out[line].split(' ');
            ASSERT_EQ(kindSaved.size(), 2);
            savedBy[operators[i]][QString::fromUtf8(kindSaved[0])] = kindSaved[1].toLong();
        }
    }
    conn().connect();
    const proof::Soundness s = proof::inspect(conn());
    long long stored = -opening;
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
    // Each workstation's documents of every kind carry its own operator:
    // as many as it saved.
    for (const documents::Kind* k : proof::kinds())
        for (const QString& name : operators) {
            const long mine = savedBy[name][k->key];
            EXPECT_GT(mine, 0) << k->key.toStdString() << ' ' << name.toStdString();
            EXPECT_EQ(conn().scalar(QStringLiteral("select count(*) from %1 where input_name=?").arg(k->headerTable),
                                    {name})
                          .toLongLong(),
                      mine)
                << k->key.toStdString() << ' ' << name.toStdString();
        }
}

}  // namespace
}  // namespace proof_tests
