// Saves killed at random moments leave no half-stored document and no
// running stock that differs from the stored documents.
#include "proof_fixture.h"

#include "documents/save.h"

#include <QThread>
#include <algorithm>
#include <map>
#include <random>

namespace proof_tests {
namespace {

class CrashSafety : public ProofTest {};

TEST_F(CrashSafety, SavesKilledAtRandomMomentsLeaveWholeDocumentsAndMatchingStock)
{
    // The kills are placed by what the workers report, not by the clock, so
    // that they fall inside saves of every kind on a machine of any speed:
    // each worker is killed during its second or third save (the first has
    // then been stored), a random fraction of a typical save after it began.
    const long kills = setting("STOREMAN_PROOF_KILLS", 200);
    const size_t kinds = proof::kinds().size();
    conn().disconnect();
    std::mt19937 random(20250301);
    std::map<QString, long> killedInside;  // kind -> kills that fell inside one of its saves
    double typicalSave = 0;                // microseconds, a running mean of finished saves
    long finished = 0, i = 0;
    auto everyKindKilledInside = [&] {
        return killedInside.size() == kinds &&
               std::all_of(killedInside.begin(), killedInside.end(), [](const auto& k) { return k.second > 0; });
    };
    for (; i < kills || (!everyKindKilledInside() && i < 10 * kills); ++i) {
        auto worker = startWorker(QStringLiteral("李四"), 0, unsigned(i + 1), 50, 30, true);
        const int killInSave = 2 + int(random() % 2);
        int begun = 0;
        QString current;
        auto readLine = [&]() -> QByteArray {
            while (!worker->canReadLine())
                if (!worker->waitForReadyRead(-1))
                    return {};
            return worker->readLine().trimmed();
        };
        while (begun < killInSave) {
            const QByteArray line = readLine();
            ASSERT_FALSE(line.isEmpty()) << worker->readAllStandardError().toStdString();
            if (line.startsWith("begin ")) {
                ++begun;
                current = QString::fromUtf8(line.mid(6));
            } else if (line.startsWith("end ")) {
                typicalSave += (line.mid(4).toDouble() - typicalSave) / double(++finished);
            }
        }
        std::uniform_real_distribution<double> into(0, typicalSave);
        QThread::usleep((unsigned long)into(random));
        worker->kill();
        ASSERT_TRUE(worker->waitForFinished(-1));
        // The save was cut when its end never came out.
        const QList<QByteArray> rest = worker->readAllStandardOutput().trimmed().split('\n');
        if (!std::any_of(rest.begin(), rest.end(), [](const QByteArray& l) { return l.startsWith("end "); }))
            ++killedInside[current];
    }
    conn().connect();
    const proof::Soundness s = proof::inspect(conn());
    long long documents = 0, inside = 0;
    for (const documents::Kind* k : proof::kinds()) {
        const long long ofKind = conn().scalar(QStringLiteral("select count(*) from %1").arg(k->headerTable)).toLongLong();
        EXPECT_GT(ofKind, 0) << k->key.toStdString();
        EXPECT_GT(killedInside[k->key], 0) << k->key.toStdString();
        documents += ofKind;
        inside += killedInside[k->key];
    }
    figure("saves killed", i);
    figure("kills inside a save", inside);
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
