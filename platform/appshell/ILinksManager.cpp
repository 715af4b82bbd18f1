#include "appshell/ILinksManager.h"

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

#include <glog/logging.h>

namespace Korvel::App {

bool ILinksManager::OpenLink(const std::string& keyText) const {
    const QUrl url(QString::fromStdString(GetLinkOfKeyText(keyText)), QUrl::StrictMode);
    if (!IsWebOrMailLink(url)) {
        LOG(WARNING) << "Not opening the link of " << keyText << ": \"" << url.toString().toStdString()
                     << "\" is no web or mail link";
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool ILinksManager::HasLink(const std::string& keyText) const {
    return IsWebOrMailLink(QUrl(QString::fromStdString(GetLinkOfKeyText(keyText)), QUrl::StrictMode));
}

bool IsWebOrMailLink(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
    const bool mail = scheme == QLatin1String("mailto") && !url.path().isEmpty();
    return url.isValid() && (web || mail);
}

}  // namespace Korvel::App
