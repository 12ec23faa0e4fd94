#pragma once
// Tells whether another copy of the program already runs for this user: a
// lock (flock) on a file in the user's runtime folder. The kernel drops the
// lock when the holding process ends, however it ends.
#include <QString>

namespace os {

class SingleInstance {
public:
    // `folder` defaults to the user's runtime folder.
    explicit SingleInstance(const QString& key = QStringLiteral("Program Run Once Test"),
                            const QString& folder = QString());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when another copy held the lock when this one was made; this copy
    // then holds nothing.
    bool alreadyRunning() const { return !held_; }
    const QString& lockFile() const { return path_; }

private:
    QString path_;
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace os
