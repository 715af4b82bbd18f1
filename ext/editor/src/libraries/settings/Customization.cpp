#include "settings/Customization.h"

#include "settings/Managers.h"

#include <appshell/Application.h>
#include <appshell/ICustomizationManager.h>
#include <appshell/ILinksManager.h>
#include <appshell/ILookAndFeelManager.h>

#include <QtWidgets/QWidget>

#include <map>
#include <stdexcept>
#include <string>

namespace Customization {

namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

std::string currentLocale() {
    auto lookAndFeel = Korvel::App::Application::instance().GetLookAndFeel();
    if (!lookAndFeel)
        throw std::logic_error("The look-and-feel manager is not installed");
    return lookAndFeel->GetCurrentLocale();
}

}  // namespace

QString applicationName() {
    static std::map<std::string, QString> localizedNameCache;
    const std::string locale = currentLocale();
    auto cached = localizedNameCache.find(locale);
    if (cached == localizedNameCache.end()) {
        const QString name = text(Settings::Details::customizationManager()->GetApplicationTitle());
        cached = localizedNameCache.emplace(locale, name).first;
    }
    return cached->second;
}

QString organizationName() {
    return text(Settings::Details::customizationManager()->GetOrganizationName());
}

QString productNameLocalized() {
    return text(Settings::Details::customizationManager()->GetProductName());
}

QString productName() {
    return text(Settings::Details::customizationManager()->GetProductNonLocalizedName());
}

QString productFullNameLocalized() {
    return QStringLiteral("%1 %2").arg(organizationName(), productNameLocalized());
}

QString productFullName() {
    return QStringLiteral("%1 %2").arg(organizationName(), productName());
}

QString supportMailLink() {
    return text(Settings::Details::customizationManager()->GetSupportEmailAddress());
}

QString supportMail() {
    return supportMailLink().remove(QStringLiteral("mailto:"), Qt::CaseSensitive);
}

bool hasSupportMail() {
    const auto manager = Korvel::App::Application::instance().GetCustomizationManager();
    return manager && !manager->GetSupportEmailAddress().empty();
}

QString homepageYoutubeLocalized() {
    auto links = Korvel::App::Application::instance().GetLinksManager();
    if (!links)
        throw std::logic_error("The links manager is not installed");
    return text(links->GetLink(Korvel::URL_HOMEPAGE_YOUTUBE_DESCRIPTION));
}

void apply(QWidget* widget) {
    Settings::Details::customizationManager()->UpdateControls(widget);
}

}  // namespace Customization
