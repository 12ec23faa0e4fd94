/*
 * Finds the database servers this machine can see and turns lists of names into files. announced()
 * uses the lister put in by setLister() if there is one; otherwise it probes the loopback port and
 * adds what avahi-browse reports. writeList() works on the names it is given, wherever they come
 * from.
 */
#include "servers.h"

#include "platform/os/files.h"

#include <QProcess>
#include <QStandardPaths>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace servers {
namespace {

Lister& lister()
{
    // A static inside the function is built on first use, so it exists even if setLister() is
    // called while other globals are still being initialised.
    static Lister l;
    return l;
}

// A server on this host's default port answers a connection at once.
bool localServerListens()
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (s < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(5432);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool up = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    // The socket does not block, so connect() may return before the outcome is known. poll() waits
    // at most 300 ms for it to become writable, which a refused connection causes too; SO_ERROR
    // tells the two apart.
    if (!up && errno == EINPROGRESS) {
        pollfd p{s, POLLOUT, 0};
        int err = 0;
        socklen_t len = sizeof err;
        up = ::poll(&p, 1, 300) == 1 && ::getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
    }
    ::close(s);
    return up;
}

// avahi-browse's parsable lines: "=;if;proto;name;type;domain;host;addr;port;txt".
QStringList dnsSdServers()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("avahi-browse"));
    if (tool.isEmpty())
        return {};
    QProcess p;
    p.start(tool, {QStringLiteral("-p"), QStringLiteral("-t"), QStringLiteral("-r"), QStringLiteral("_postgresql._tcp")});
    if (!p.waitForFinished(10000))
        return {};
    QStringList out;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char(';'));
        // Lines starting with "=" are the resolved ones with host and port. Nine fields are needed
        // because the port is f.at(8).
        if (f.size() < 9 || f.at(0) != QLatin1String("="))
            continue;
        QString host = f.at(6);
        if (host.endsWith(QLatin1String(".local")))
            host.chop(6);
        // Host pc1.local with port 5432 is listed as pc1, with port 5433 as pc1:5433.
        const QString name = f.at(8) == QLatin1String("5432") ? host : host + QLatin1Char(':') + f.at(8);
        // A service can be reported once per interface and protocol; the first mention keeps its
        // place.
        if (!out.contains(name))
            out << name;
    }
    return out;
}

}  // namespace

QStringList announced()
{
    if (lister())
        return lister()();
    QStringList out;
    if (localServerListens())
        out << QStringLiteral("(local)");
    out << dnsSdServers();
    return out;
}

Lister setLister(Lister l)
{
    // The old lister is moved out before it is overwritten, so the caller can put it back later.
    Lister previous = std::move(lister());
    lister() = std::move(l);
    return previous;
}

QString hostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return QString::fromLocal8Bit(name);
}

os::Written writeList(const QString& file, const QStringList& names, Listing how)
{
    QStringList lines;
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        if (how == Listing::Addresses) {
            if (name.contains(QLatin1Char('/')))
                continue;
            // The test is for a part of the name, so the "(local)" from announced() is replaced
            // here.
            if (name.contains(QLatin1String("local"))) {
                lines << hostName();
                continue;
            }
        }
        lines << name;
    }
    lines << QString();
    return os::writeLines(file, lines);
}

}  // namespace servers
