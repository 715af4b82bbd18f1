#include "appshell/LinksManager.h"

#include <QtCore/QSettings>
#include <QtCore/QString>

namespace Korvel::App {

struct LinksManager::Impl {
    explicit Impl(const QString& filePath) : settings(filePath, QSettings::IniFormat) {
        settings.beginGroup(QStringLiteral("Links"));
    }

    QSettings settings;
};

LinksManager::LinksManager(const QString& filePath) : impl_(std::make_unique<Impl>(filePath)) {}

LinksManager::~LinksManager() = default;

std::string LinksManager::GetLink(Korvel::URLKeys key) const {
    const auto text = Korvel::g_UrlKeysMap.find(key);
    return text == Korvel::g_UrlKeysMap.end() ? std::string() : GetLinkOfKeyText(text->second);
}

std::string LinksManager::GetLinkOfKeyText(const std::string& keyText) const {
    return impl_->settings.value(QString::fromStdString(keyText)).toString().toStdString();
}

}  // namespace Korvel::App
