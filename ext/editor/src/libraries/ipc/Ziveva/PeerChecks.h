#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <string>

namespace Korvel::Ziveva {

// Who is at the other end of a local socket.
struct PeerCredentials {
    long long processId = 0;
    unsigned userId = 0;
};

// The credentials of the peer of the connected local socket `descriptor`;
// false when the system does not tell them.
bool ReadPeerCredentials(long long descriptor, PeerCredentials& credentials);

// Whether the peer of `descriptor` runs as this process's user.
bool IsPeerOfThisUser(long long descriptor, PeerCredentials& credentials);

// Why `name` can't be a client name, or an empty text when it can: it must be
// UTF-8 of 1 to maxClientNameSize bytes without control characters.
QString ClientNameFault(const QByteArray& name);

// Peer bytes for a log line: printable ASCII as it is, other bytes as \xNN,
// cut after `limit` bytes.
std::string ForLog(const QByteArray& bytes, int limit = 200);

}  // namespace Korvel::Ziveva
