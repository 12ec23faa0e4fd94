#pragma once
// A fresh catalog with the master data the generated documents use, every
// window registered, the super user logged in; and the workers' figures.
#include "common/proof.h"
#include "support/fixture.h"

#include "shell/session.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace proof_tests {

class ProofTest : public testing_support::CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        proof::seedMasterData(conn());
        proof::registerAllWindows();
        session::setOperatorName(session::kSuperUser);
    }

    // A worker process on this test's catalog (the test's own connection
    // must be closed while workers write, on SQLite at least); reportSaves:
    // it tells when each save begins and ends.
    std::unique_ptr<QProcess> startWorker(const QString& operatorName, long count, unsigned seed, int mostLines,
                                          int days, bool reportSaves = false)
    {
        auto p = std::make_unique<QProcess>();
        if (reportSaves) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("STOREMAN_WORKER_REPORTS"), QStringLiteral("1"));
            p->setProcessEnvironment(env);
        }
        p->start(QCoreApplication::applicationDirPath() + QStringLiteral("/doc_worker"),
                 {dir(), catalog(), operatorName, QString::number(count), QString::number(seed),
                  QString::number(mostLines), QString::number(days)});
        return p;
    }

    // A figure for scripts/prove: "figure: <name> = <value>".
    static void figure(const char* name, long long value)
    {
        std::cout << "figure: " << name << " = " << value << std::endl;
    }
    // A count from the environment (the long runs raise it).
    static long setting(const char* name, long fallback)
    {
        const QByteArray v = qgetenv(name);
        return v.isEmpty() ? fallback : v.toLong();
    }
};

}  // namespace proof_tests
