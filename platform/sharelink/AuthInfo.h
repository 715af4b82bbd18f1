#pragma once

#include <QtCore/QString>

namespace Korvel::Social::OAuth2 {

// The OAuth 2 client settings of an installed application.
struct AuthInfo {
    QString clientId;
    QString clientSecret;
    // Scope identifiers separated by single spaces.
    QString scope;
    // The loopback address the browser is sent back to, such as
    // "http://127.0.0.1:57256"; port 0 takes any free port.
    QString redirectUri;
};

}  // namespace Korvel::Social::OAuth2
