#pragma once

#include <QtCore/QString>

namespace Korvel::Ziveva {

extern const QString serverNamePrefix;

// The prefix followed by this process's user id.
QString BaseServerName();

// The path of the local socket of `contextName`: the user's private runtime
// folder and the SHA-1 of the base name and the context name.
QString SocketName(const QString& contextName);

// Removes the socket file `path` when a connection to it is refused, which
// tells a file left by an ended server from a live one; whether it did.
bool RemoveStaleSocket(const QString& path);

}  // namespace Korvel::Ziveva
