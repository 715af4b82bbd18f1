#include "appshell/LookAndFeelManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>

#include <glog/logging.h>

#include <set>

namespace Korvel::App {

struct LookAndFeelManager::Impl {
    Korvel::ioPath resources;
    std::vector<std::string> domains;
    std::string locale = QLocale().name().toStdString();
    std::string theme;
    std::vector<std::unique_ptr<QTranslator>> translators;
};

LookAndFeelManager::LookAndFeelManager(Korvel::ioPath resources, std::string,
                                       std::vector<std::string> domains, std::vector<std::string> extraDomains)
    : impl_(std::make_unique<Impl>()) {
    impl_->resources = std::move(resources);
    impl_->domains = std::move(domains);
    impl_->domains.insert(impl_->domains.end(), extraDomains.begin(), extraDomains.end());
}

LookAndFeelManager::~LookAndFeelManager() {
    for (const auto& translator : impl_->translators)
        QCoreApplication::removeTranslator(translator.get());
}

void LookAndFeelManager::Load(const std::string& locale, const std::string& theme) {
    for (const auto& translator : impl_->translators)
        QCoreApplication::removeTranslator(translator.get());
    impl_->translators.clear();
    const std::string formerLocale = impl_->locale;
    const std::string formerTheme = impl_->theme;
    impl_->locale = locale.empty() || locale == localeUnknown ? QLocale().name().toStdString() : locale;
    impl_->theme = theme;
    const QString folder = QString::fromStdString(impl_->resources.string()) + QStringLiteral("/translations");
    for (const std::string& domain : impl_->domains) {
        // A domain without a catalogue of the language speaks English.
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(QString::fromStdString(domain + "_" + impl_->locale), folder) &&
            !translator->load(QString::fromStdString(domain + "_" + English), folder))
            continue;
        QCoreApplication::installTranslator(translator.get());
        impl_->translators.push_back(std::move(translator));
    }
    LOG(INFO) << "Look and feel " << impl_->theme << ", locale " << impl_->locale << ", "
              << impl_->translators.size() << " translation domains";
    if (impl_->locale != formerLocale)
        NotifyLocaleChanged(impl_->locale);
    if (impl_->theme != formerTheme)
        NotifyThemeChanged(impl_->theme);
}

std::vector<std::string> LookAndFeelManager::GetAvailableLocales() const {
    std::set<std::string> locales{English};
    const QDir folder(QString::fromStdString(impl_->resources.string()) + QStringLiteral("/translations"));
    for (const std::string& domain : impl_->domains) {
        const QString prefix = QString::fromStdString(domain) + QLatin1Char('_');
        for (const QString& file : folder.entryList({prefix + QStringLiteral("*.qm")}, QDir::Files)) {
            const QString locale = file.mid(prefix.size(), file.size() - prefix.size() - 3);
            // Only a language, or a language and a region: another domain
            // whose name starts with this one's is no locale.
            const QLocale language(locale);
            if (language.language() != QLocale::C && !locale.contains(QLatin1Char('.')))
                locales.insert(language.name().toStdString());
        }
    }
    return {locales.begin(), locales.end()};
}

std::string LookAndFeelManager::GetCurrentName() const {
    return impl_->theme;
}

std::string LookAndFeelManager::GetCurrentLocale() const {
    return impl_->locale;
}

}  // namespace Korvel::App
