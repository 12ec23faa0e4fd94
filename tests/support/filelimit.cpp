/*
 * Runs an action in a forked child under a file size limit and hands the messages it showed back
 * to the caller. The child collects the texts with its own message handler, runs before, lowers
 * the limit, runs act and writes the list to a pipe. The parent reads the pipe to its end, waits
 * for the child and unpacks the list. Limit and handler exist in the child alone, so the calling
 * test goes on unchanged.
 */
#include "filelimit.h"

#include "platform/ui/messages.h"

#include <QDataStream>
#include <QIODevice>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

std::optional<QStringList> underFileLimit(long long limit, const std::function<void()>& act,
                                          const std::function<void()>& before)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(fds[0]);
        QStringList shown;
        ui::setMessageHandler([&shown](const ui::Message& m) {
            shown << m.text;
            return true;
        });
        if (before)
            before();
        if (limit >= 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit r{};
            ::getrlimit(RLIMIT_FSIZE, &r);
            // Only the soft limit is lowered. It applies to files and not to pipes, so the
            // messages get through even with a limit of 0.
            r.rlim_cur = rlim_t(limit);
            if (::setrlimit(RLIMIT_FSIZE, &r) != 0)
                ::_exit(3);
        }
        act();
        QByteArray out;
        {
            QDataStream s(&out, QIODevice::WriteOnly);
            s << shown;
        }
        // A write may take fewer bytes than asked, so the loop goes on from what is done.
        for (qsizetype done = 0; done < out.size();) {
            const ssize_t n = ::write(fds[1], out.constData() + done, size_t(out.size() - done));
            if (n <= 0)
                ::_exit(4);
            done += n;
        }
        // No destructors, no exit handlers: the parent's state stays its own.
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray in;
    char buffer[4096];
    // Reading comes before waiting: a child with more text than the pipe holds would block in
    // write while the parent waited for its exit. The end is seen only because the parent has
    // closed its own writing end.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        in.append(buffer, n);
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    QStringList shown;
    QDataStream s(in);
    s >> shown;
    return shown;
}

}  // namespace testing_support
