#pragma once

#include <QtCore/QUrl>

namespace Korvel::Social {

// Whether the address is an http or https address with a host: the only
// addresses from a service that are followed or shown as links.
inline bool isWebAddress(const QUrl& address) {
    return address.isValid() && !address.host().isEmpty() &&
           (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"));
}

}  // namespace Korvel::Social
