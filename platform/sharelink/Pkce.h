#pragma once

#include <QtCore/QByteArray>

namespace Korvel::Social::Pkce {

// A random text of URL-safe characters from `bytes` random bytes.
QByteArray randomToken(int bytes);
// The S256 challenge of a code verifier: its SHA-256, base64url unpadded.
QByteArray challenge(const QByteArray& verifier);

}  // namespace Korvel::Social::Pkce
