// Which hosts an automatic page read may reach. Pages opened because the service cited
// them must not make this computer visit the user's own network: loopback, private,
// link-local, unique-local and unspecified addresses are refused, as are "localhost",
// names under ".local" and names that resolve only to such addresses.
#pragma once

#include "ai/import/page_host.h"

#include <QHostAddress>
#include <QString>

namespace lumora::HostPolicy {

// True for an address of this computer or of its own network.
bool isLocalAddress(const QHostAddress& address);
// True for the names that always mean a local machine.
bool isLocalName(const QString& host);
// A request filter that admits public hosts only. Names are resolved once per filter (the
// lookup blocks); a name that resolves to nothing is refused.
RequestFilter publicHostsOnly();

}  // namespace lumora::HostPolicy
