#include "SocialIntegration/SocialIntegration.h"

#include "SocialIntegration/Store.h"

#include <settings/Customization.h>
#include <settings/Managers.h>

#include <appshell/ICustomizationManager.h>
#include <sharelink/YoutubeProtocol.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

namespace SocialIntegration {

namespace {

// The program's own OAuth 2 client; each value can be replaced through the
// customization.
const char* const CLIENT_ID = "104729356812-k7w3n9p2x5r8t1v4b6m0q3z7y2c5f8h1.apps.googleusercontent.com";
const char* const CLIENT_SECRET = "Qe4Tz-Wn8KdYp2LhGt-Xv5Rc";
const char* const SCOPES =
    "https://www.googleapis.com/auth/youtube.upload https://www.googleapis.com/auth/youtube "
    "https://www.googleapis.com/auth/userinfo.profile";
const char* const REDIRECT_PORT = "57256";

QString customized(const char* key, const QString& defaultValue) {
    return QString::fromStdString(
        Settings::Details::customizationManager()->GetText(key, defaultValue.toStdString()));
}

QUrl customized(const char* key, const QUrl& defaultValue) {
    return QUrl(customized(key, defaultValue.toString(QUrl::FullyEncoded)));
}

}  // namespace

Korvel::Social::YoutubeProtocol* yotubeProtocol() {
    static QPointer<Korvel::Social::YoutubeProtocol> protocol;
    if (protocol)
        return protocol;
    Korvel::Social::OAuth2::AuthInfo info;
    info.clientId = customized("YoutubeClientId", QString::fromLatin1(CLIENT_ID));
    info.clientSecret = customized("YoutubeClientSecret", QString::fromLatin1(CLIENT_SECRET));
    info.scope = customized("YoutubeScopes", QString::fromLatin1(SCOPES));
    info.redirectUri =
        QStringLiteral("http://127.0.0.1:%1").arg(customized("YoutubeRedirectPort", QString::fromLatin1(REDIRECT_PORT)));
    protocol = new Korvel::Social::YoutubeProtocol(info, QCoreApplication::instance());

    auto endpoints = Korvel::Social::YoutubeProtocol::defaultEndpoints();
    endpoints.authorization = customized("YoutubeAuthorizationAddress", endpoints.authorization);
    endpoints.token = customized("YoutubeTokenAddress", endpoints.token);
    endpoints.account = customized("YoutubeAccountAddress", endpoints.account);
    endpoints.upload = customized("YoutubeUploadAddress", endpoints.upload);
    endpoints.video = customized("YoutubeVideoAddress", endpoints.video);
    protocol->setEndpoints(endpoints);

    const QString service = QString::fromStdString(Settings::Details::customizationManager()->GetProductSettingsId()) +
                            QStringLiteral("/youtube");
    protocol->setStore(new Store(service, protocol));
    protocol->setApplicationName(Customization::productFullName());
    return protocol;
}

}  // namespace SocialIntegration
