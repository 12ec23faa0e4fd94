#pragma once
// The database servers this machine can see, for the programs that write
// ip.txt and ip1.txt: a PostgreSQL server listening on this host (listed as
// "(local)") and those announced over DNS-SD where an announcement service
// runs. Possibly none.
#include "platform/os/files.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace servers {

// Names in announcement order; "host" or "host:port" off the default port.
QStringList announced();
// Tests replace the listing; an empty one restores the real one.
using Lister = std::function<QStringList()>;
Lister setLister(Lister lister);

// This machine's name; empty when it cannot be read.
QString hostName();

enum class Listing {
    Addresses,  // ip.txt: no names with "/", "local" ones become this host
    AsListed,   // ip1.txt: every non-empty name
};
// Replaces the file with one line per server, then an empty line, whole or
// not at all.
os::Written writeList(const QString& file, const QStringList& names, Listing how);

}  // namespace servers
