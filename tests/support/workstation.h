#pragma once
// Another workstation on the test's catalog: a connection of its own on a
// thread of its own, so that it may wait on locks this one holds.
#include "platform/db/connection.h"

#include <QString>
#include <atomic>
#include <functional>
#include <thread>

namespace testing_support {

class OtherWorkstation {
public:
    // The working folder holds ip.txt and storeman.ini of the engine under test.
    OtherWorkstation(const QString& dir, const QString& catalog) : dir_(dir), catalog_(catalog) {}
    ~OtherWorkstation() { join(); }

    // Runs `work` on the other workstation's connection and returns once it
    // ended or waits on a lock (a PostgreSQL lock; on SQLite the other
    // waits for this one's write unit as soon as it begins one, so it
    // returns at once). `here` asks the server who waits.
    void start(db::Connection& here, std::function<void(db::Connection&)> work);
    // Waits until the work ended.
    void join();
    bool ended() const { return ended_; }

private:
    QString dir_, catalog_;
    std::thread thread_;
    std::atomic<bool> ended_{false};
};

}  // namespace testing_support
