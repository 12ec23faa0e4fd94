#pragma once
// A fresh catalog with the master data the generated documents use, every
// window registered, the super user logged in; and the workers' figures.
#include "common/proof.h"
#include "support/fixture.h"

#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "shell/openers.h"
#include "shell/session.h"

#include <QCoreApplication>
#include <QDialog>
#include <QProcess>
#include <QProcessEnvironment>
#include <functional>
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

    // Opens every registered window as its opener does, message boxes
    // answered with Cancel; `opened` sees each shown (not the windows it
    // opens in turn) before it closes, `before` runs before each opens.
    static void openEveryWindow(const std::function<void(const QString& key, QDialog&)>& opened,
                                const std::function<void(const QString& key)>& before = {})
    {
        const ui::MessageHandler previousMessages = ui::setMessageHandler([](const ui::Message&) { return false; });
        int depth = 0;
        QString key;
        const ui::ModalHandler previousModals = ui::setModalHandler([&](QDialog& d) {
            d.setResult(QDialog::Rejected);
            if (++depth == 1) {
                d.show();
                QCoreApplication::processEvents();
                opened(key, d);
            }
            --depth;
            if (d.isVisible())
                d.reject();
            return d.result();
        });
        for (const QString& k : openers::registeredKeys()) {
            key = k;
            if (before)
                before(k);
            openers::show(k);
        }
        ui::setModalHandler(previousModals);
        ui::setMessageHandler(previousMessages);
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
