#include "updatewatch/UpdateManager.h"

#include <appshell/Application.h>
#include <appshell/ICustomizationManager.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtWidgets/QMessageBox>

#include <glog/logging.h>

#include <memory>
#include <vector>

namespace Korvel::App {

namespace {

// Milliseconds the document may take.
constexpr int transferTimeout = 15000;
// The document is a few bytes; anything larger is not it.
constexpr qint64 largestDocument = 64 * 1024;

bool usable(const QUrl& address) {
    if (!address.isValid() || address.host().isEmpty())
        return false;
    if (address.scheme() == QLatin1String("https"))
        return true;
    return address.scheme() == QLatin1String("http") && QHostAddress(address.host()).isLoopback();
}

// The numbers of a version such as "2.10.1"; empty unless every part is one.
std::vector<int> versionParts(const QString& text) {
    std::vector<int> parts;
    for (const QString& part : text.split(QLatin1Char('.'))) {
        bool ok = false;
        const int number = part.toInt(&ok);
        if (!ok || number < 0 || part.startsWith(QLatin1Char('+')))
            return {};
        parts.push_back(number);
    }
    // Trailing zeros name the same version.
    while (!parts.empty() && parts.back() == 0)
        parts.pop_back();
    if (parts.empty())
        parts.push_back(0);
    return parts;
}

UpdateCheckResult failure(const QString& reason) {
    UpdateCheckResult result;
    result.reason = reason;
    return result;
}

UpdateCheckResult evaluate(QNetworkReply& reply, const std::vector<int>& current, bool tooLarge) {
    if (tooLarge || reply.bytesAvailable() > largestDocument)
        return failure(QCoreApplication::translate("UpdateManager", "the answer is larger than a version document"));
    if (reply.error() != QNetworkReply::NoError)
        return failure(reply.errorString());
    const QJsonDocument document = QJsonDocument::fromJson(reply.readAll());
    const QString text = document.object().value(QStringLiteral("version")).toString();
    const std::vector<int> offered = versionParts(text);
    if (offered.empty())
        return failure(QCoreApplication::translate("UpdateManager", "the answer names no version"));
    UpdateCheckResult result;
    result.version = text;
    result.outcome = offered > current ? UpdateCheckResult::Newer : UpdateCheckResult::Current;
    return result;
}

void showNotice(const UpdateCheckResult& result, bool automatic, QWidget* window) {
    QString text;
    switch (result.outcome) {
    case UpdateCheckResult::Newer:
        text = QCoreApplication::translate("UpdateManager", "A new version %1 is available.").arg(result.version);
        break;
    case UpdateCheckResult::Current:
        text = QCoreApplication::translate("UpdateManager", "You have the latest version.");
        break;
    case UpdateCheckResult::Failed:
        text = QCoreApplication::translate("UpdateManager", "Could not check for updates: %1.").arg(result.reason);
        break;
    }
    if (automatic && result.outcome != UpdateCheckResult::Newer)
        return;
    const QMessageBox::Icon icon =
        result.outcome == UpdateCheckResult::Failed ? QMessageBox::Warning : QMessageBox::Information;
    auto* notice = new QMessageBox(icon, QCoreApplication::translate("UpdateManager", "Updates"), text, QMessageBox::Ok,
                                   window);
    notice->setObjectName(QStringLiteral("updateNotice"));
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->open();
}

// Tells the observers and the user what the check found.
void report(const UpdateCheckResult& result, bool automatic, const UpdateManager::WidgetProvider& window,
            const std::vector<IUpdateManagerObserver*>& observers) {
    for (IUpdateManagerObserver* observer : observers)
        observer->UpdateCheckFinished(result);
    showNotice(result, automatic, window ? window() : Application::instance().GetMainWindow());
}

}  // namespace

void UpdateManager::CheckForUpdates(const std::shared_ptr<Korvel::ExternalStimulus::IGateway>&, QObject* parent,
                                    bool automatic, const WidgetProvider& window,
                                    const std::vector<IUpdateManagerObserver*>& observers) {
    const auto customization = Application::instance().GetCustomizationManager();
    const QUrl address(customization ? QString::fromStdString(customization->GetUpdateCheckAddress()) : QString(),
                       QUrl::StrictMode);
    if (!usable(address)) {
        LOG(WARNING) << "No usable update address is configured (\"" << address.toString().toStdString()
                     << "\"); updates are not checked";
        if (!automatic)
            report(failure(QCoreApplication::translate("UpdateManager", "no update address is set")), automatic,
                   window, observers);
        return;
    }
    const std::vector<int> current = versionParts(QString::fromStdString(customization->GetProductVersion()));
    auto* network = new QNetworkAccessManager(parent);
    QNetworkRequest request(address);
    request.setTransferTimeout(transferTimeout);
    QNetworkReply* reply = network->get(request);
    auto tooLarge = std::make_shared<bool>(false);
    // An answer larger than the document is not read to its end.
    const auto refuseLarge = [reply, tooLarge] {
        const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (declared > largestDocument || reply->bytesAvailable() > largestDocument) {
            LOG(WARNING) << "The update check's answer is larger than " << largestDocument << " bytes";
            *tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, network, refuseLarge);
    QObject::connect(reply, &QNetworkReply::readyRead, network, refuseLarge);
    QObject::connect(reply, &QNetworkReply::finished, network, [=] {
        const UpdateCheckResult result = evaluate(*reply, current, *tooLarge);
        if (result.outcome == UpdateCheckResult::Failed)
            LOG(WARNING) << "The update check at " << address.toString().toStdString()
                         << " failed: " << result.reason.toStdString();
        else
            LOG(INFO) << "The update check found version " << result.version.toStdString();
        report(result, automatic, window, observers);
        network->deleteLater();
    });
}

}  // namespace Korvel::App
