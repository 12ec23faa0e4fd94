#include "workstation.h"

#include <QThread>
#include <chrono>

namespace testing_support {

void OtherWorkstation::start(db::Connection& here, std::function<void(db::Connection&)> work)
{
    join();
    ended_ = false;
    thread_ = std::thread([this, work = std::move(work)] {
        {
            db::Connection c(catalog_);
            c.setWorkDir(dir_);
            c.connect();
            work(c);
            c.disconnect();
        }
        ended_ = true;
    });
    if (here.engine() != db::Engine::Postgres)
        return;
    // Bounded only against a hang: the other ends or waits long before.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ended_ && std::chrono::steady_clock::now() < limit) {
        // Inside a transaction the server hands out one snapshot of the
        // activity unless told to read it again.
        here.scalar(QStringLiteral("select pg_stat_clear_snapshot()"));
        const int waiting = here.scalar(QStringLiteral("select count(*) from pg_stat_activity where "
                                                       "datname = current_database() and wait_event_type = 'Lock'"))
                                .toInt();
        if (waiting > 0)
            return;
        QThread::msleep(2);
    }
}

void OtherWorkstation::join()
{
    if (thread_.joinable())
        thread_.join();
}

}  // namespace testing_support
