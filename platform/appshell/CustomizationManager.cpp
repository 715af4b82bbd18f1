#include "appshell/CustomizationManager.h"

#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace Korvel::App {

const char* const CustomizationManager::fileName = "ReelmontCustom.ini";

namespace {

const char* const organizationDefault = "Korvel";
const char* const productDefault = "Reelmont";
const char* const applicationDefault = "Reelmont";
const char* const titleDefault = "Korvel Reelmont";
const char* const projectExtensionDefault = "rmpj";

}  // namespace

struct CustomizationManager::Impl {
    explicit Impl(const QString& filePath) : settings(filePath, QSettings::IniFormat) {
        settings.beginGroup(QStringLiteral("Product"));
    }

    std::string text(const char* key, const char* defaultValue) const {
        return settings.value(QLatin1String(key), QString::fromUtf8(defaultValue)).toString().toStdString();
    }

    // The translation for the default locale, its language, or the plain text.
    std::string localized(const char* key, const char* defaultValue) const {
        const QString locale = currentLocale.isEmpty() ? QLocale().name() : currentLocale;
        for (const QString& suffix : {locale, locale.section(QLatin1Char('_'), 0, 0)}) {
            const QString localizedKey = QLatin1String(key) + QLatin1Char('_') + suffix;
            if (settings.contains(localizedKey))
                return settings.value(localizedKey).toString().toStdString();
        }
        return text(key, defaultValue);
    }

    QSettings settings;
    QString currentLocale;
};

CustomizationManager::CustomizationManager(const QString& filePath)
    : impl_(std::make_unique<Impl>(filePath)) {}

CustomizationManager::~CustomizationManager() = default;

std::string CustomizationManager::GetSingleInstanceId() const {
    return impl_->text("SingleInstanceId", ICustomizationManager::GetSingleInstanceId().c_str());
}

std::string CustomizationManager::GetApplicationSettingsId() const {
    return impl_->text("ApplicationSettingsId", ICustomizationManager::GetApplicationSettingsId().c_str());
}

std::string CustomizationManager::GetProductSettingsId() const {
    return impl_->text("ProductSettingsId", ICustomizationManager::GetProductSettingsId().c_str());
}

std::string CustomizationManager::GetTrackerInitializerString() const {
    return impl_->text("TrackerAddress", ICustomizationManager::GetTrackerInitializerString().c_str());
}

std::string CustomizationManager::GetProductVersion() const {
    return impl_->text("ProductVersion", ICustomizationManager::GetProductVersion().c_str());
}

std::string CustomizationManager::GetModuleName() const {
    return impl_->text("ModuleName", ICustomizationManager::GetModuleName().c_str());
}

std::string CustomizationManager::GetUpdateCheckAddress() const {
    return impl_->text("UpdateCheckAddress", ICustomizationManager::GetUpdateCheckAddress().c_str());
}

std::string CustomizationManager::GetText(const std::string& key, const std::string& defaultValue) const {
    return impl_->settings.value(QString::fromStdString(key), QString::fromStdString(defaultValue))
        .toString()
        .toStdString();
}

void CustomizationManager::SetCurrentLocale(const std::string& locale) {
    impl_->currentLocale = QString::fromStdString(locale);
}

std::string CustomizationManager::GetOrganizationName() const {
    return impl_->text("OrganizationName", organizationDefault);
}

std::string CustomizationManager::GetProductName() const {
    return impl_->localized("ProductName", GetProductNonLocalizedName().c_str());
}

std::string CustomizationManager::GetProductNonLocalizedName() const {
    return impl_->text("ProductName", productDefault);
}

std::string CustomizationManager::GetProductNameWithOrganization() const {
    const std::string joined = GetOrganizationName() + " " + GetProductNonLocalizedName();
    return impl_->text("ProductNameWithOrganization", joined.c_str());
}

std::string CustomizationManager::GetApplicationName() const {
    return impl_->text("ApplicationName", applicationDefault);
}

std::string CustomizationManager::GetApplicationTitle() const {
    return impl_->localized("ApplicationTitle", titleDefault);
}

std::string CustomizationManager::GetSupportEmailAddress() const {
    return impl_->text("SupportEmail", "");
}

std::string CustomizationManager::GetProjectFileExtension() const {
    return impl_->text("ProjectFileExtension", projectExtensionDefault);
}

void CustomizationManager::UpdateControls(QObject* root) const {
    if (!root)
        return;
    const std::pair<QString, QString> tokens[] = {
        {QStringLiteral("%ORGANIZATION%"), QString::fromStdString(GetOrganizationName())},
        {QStringLiteral("%PRODUCT%"), QString::fromStdString(GetProductName())},
        {QStringLiteral("%APPLICATION%"), QString::fromStdString(GetApplicationTitle())},
    };
    QList<QObject*> objects = root->findChildren<QObject*>();
    objects.prepend(root);
    for (QObject* object : objects) {
        for (const char* property : {"windowTitle", "text"}) {
            const QVariant value = object->property(property);
            if (value.type() != QVariant::String)
                continue;
            QString text = value.toString();
            for (const auto& token : tokens)
                text.replace(token.first, token.second);
            if (text != value.toString())
                object->setProperty(property, text);
        }
    }
}

}  // namespace Korvel::App
