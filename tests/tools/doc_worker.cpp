// A workstation for the load and fault tests: saves documents of every
// stock-moving kind through the save pipeline the windows use, numbered as
// the window proposes them, on the catalog of the given working folder.
//
//   doc_worker DIR CATALOG OPERATOR COUNT SEED MOST_LINES DAYS
//
// COUNT 0 saves until killed. The kinds take turns, starting from the one
// the seed picks, so that workers killed early store every kind. Prints
// "ready" once connected; with STOREMAN_WORKER_GO=1 then waits for a line on
// its input before the first save (the benchmark starts several at once);
// with STOREMAN_WORKER_REPORTS=1 also "begin KEY" as
// each save starts and "end MICROSECONDS" as it returns (the crash proof
// kills inside saves by them); and at the end "saved refused failed": documents
// stored, saves refused because their number was taken meanwhile (each saved
// again under the next number), and documents refused for any other reason
// (those messages, the boxes shown included, go to stderr); then
// "KEY SAVED" for each kind.
#include "common/proof.h"

#include "documents/save.h"
#include "platform/db/connection.h"
#include "schema/catalog.h"
#include "shell/grobals.h"
#include "shell/session.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 8) {
        std::fprintf(stderr, "usage: doc_worker DIR CATALOG OPERATOR COUNT SEED MOST_LINES DAYS\n");
        return 2;
    }
    schema::installCatalogInitializer();
    db::Connection c(QString::fromLocal8Bit(argv[2]));
    c.setWorkDir(QString::fromLocal8Bit(argv[1]));
    db::Connection::setMain(&c);
    TgrobalsForm helpers;
    grobalsForm = &helpers;
    session::setOperatorName(QString::fromUtf8(argv[3]));
    const long count = std::atol(argv[4]);
    const unsigned seed = unsigned(std::atol(argv[5]));
    std::mt19937 random(seed);
    const int mostLines = std::atoi(argv[6]);
    const int days = std::max(1, std::atoi(argv[7]));
    const bool reports = qgetenv("STOREMAN_WORKER_REPORTS") == "1";
    const QDate first(2025, 3, 1);
    const QStringList stores = proof::stores();
    long saved = 0, refused = 0, failed = 0;
    std::vector<long> savedOfKind(proof::kinds().size(), 0);
    // A box the save shows (a stock check's) is answered and kept, never
    // left waiting on a screen nobody sees.
    QStringList shown;
    ui::setMessageHandler([&shown](const ui::Message& m) {
        shown << m.text;
        return true;
    });
    try {
        c.connect();
        std::printf("ready\n");
        std::fflush(stdout);
        if (qgetenv("STOREMAN_WORKER_GO") == "1") {
            char go[16];
            if (!std::fgets(go, sizeof go, stdin))
                return 4;
        }
        for (long i = 0; count == 0 || i < count; ++i) {
            const size_t k = (size_t(i) + seed) % proof::kinds().size();
            const documents::Kind& kind = *proof::kinds()[k];
            // Every workstation walks the same days, so they draw the same
            // numbers at the same time.
            const QDate date = first.addDays(i % days);
            documents::Document doc =
                proof::makeDocument(c, kind, proof::proposedNumber(kind, date), date,
                                    stores[int(random() % stores.size())], session::operatorName(),
                                    proof::randomLines(random, mostLines));
            // Refused because another workstation took the number: the
            // operator saves again under the next number proposed.
            for (int tries = 1;; ++tries) {
                shown.clear();
                if (reports) {
                    std::printf("begin %s\n", qPrintable(kind.key));
                    std::fflush(stdout);
                }
                QElapsedTimer clock;
                clock.start();
                const documents::SaveResult r = documents::save(c, kind, doc);
                if (reports) {
                    std::printf("end %lld\n", clock.nsecsElapsed() / 1000);
                    std::fflush(stdout);
                }
                if (r.saved) {
                    ++saved;
                    ++savedOfKind[k];
                    break;
                }
                if (r.messages == QStringList{documents::existsMessage(kind)} && shown.isEmpty() && tries < 1000) {
                    ++refused;
                    doc.number = proof::proposedNumber(kind, date);
                    continue;
                }
                ++failed;
                std::fprintf(stderr, "%s: %s\n", qPrintable(doc.number), qPrintable((shown + r.messages).join('|')));
                break;
            }
            c.exec(QStringLiteral("drop table %1").arg(doc.workTable));
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 3;
    }
    std::printf("%ld %ld %ld\n", saved, refused, failed);
    for (size_t k = 0; k < proof::kinds().size(); ++k)
        std::printf("%s %ld\n", qPrintable(proof::kinds()[k]->key), savedOfKind[k]);
    return 0;
}
