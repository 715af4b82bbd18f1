#include <QASupport/CustomizationManager.h>

#include <glog/logging.h>

#include <QtCore/QFileInfo>
#include <QtCore/QSettings>

namespace Korvel::QA {

namespace {

const QString versionKey = QStringLiteral("GetProductVersion");

}  // namespace

struct CustomizationManager::Impl {
    std::unique_ptr<QSettings> testFile;
    std::shared_ptr<App::ICustomizationManager> wrapped;
};

CustomizationManager::CustomizationManager(const QString& testFile,
                                           const std::shared_ptr<App::ICustomizationManager>& wrapped)
    : impl_(std::make_unique<Impl>()) {
    impl_->wrapped = wrapped;
    const QFileInfo file(testFile);
    if (file.isFile() && file.isReadable())
        impl_->testFile = std::make_unique<QSettings>(testFile, QSettings::IniFormat);
    else
        LOG(ERROR) << "Cannot open testing customization config file: " << testFile.toStdString();
}

CustomizationManager::~CustomizationManager() = default;

std::string CustomizationManager::GetProductVersion() const {
    // Read afresh on every call.
    if (impl_->testFile) {
        impl_->testFile->sync();
        if (impl_->testFile->contains(versionKey))
            return impl_->testFile->value(versionKey).toString().toStdString();
    }
    return impl_->wrapped->GetProductVersion();
}

std::string CustomizationManager::GetOrganizationName() const { return impl_->wrapped->GetOrganizationName(); }
std::string CustomizationManager::GetProductName() const { return impl_->wrapped->GetProductName(); }
std::string CustomizationManager::GetProductNonLocalizedName() const {
    return impl_->wrapped->GetProductNonLocalizedName();
}
std::string CustomizationManager::GetProductNameWithOrganization() const {
    return impl_->wrapped->GetProductNameWithOrganization();
}
std::string CustomizationManager::GetApplicationName() const { return impl_->wrapped->GetApplicationName(); }
std::string CustomizationManager::GetApplicationTitle() const { return impl_->wrapped->GetApplicationTitle(); }
std::string CustomizationManager::GetSupportEmailAddress() const { return impl_->wrapped->GetSupportEmailAddress(); }
std::string CustomizationManager::GetProjectFileExtension() const {
    return impl_->wrapped->GetProjectFileExtension();
}
void CustomizationManager::UpdateControls(QObject* root) const { impl_->wrapped->UpdateControls(root); }
std::string CustomizationManager::GetSingleInstanceId() const { return impl_->wrapped->GetSingleInstanceId(); }
std::string CustomizationManager::GetApplicationSettingsId() const {
    return impl_->wrapped->GetApplicationSettingsId();
}
std::string CustomizationManager::GetProductSettingsId() const { return impl_->wrapped->GetProductSettingsId(); }
std::string CustomizationManager::GetTrackerInitializerString() const {
    return impl_->wrapped->GetTrackerInitializerString();
}
std::string CustomizationManager::GetModuleName() const { return impl_->wrapped->GetModuleName(); }
std::string CustomizationManager::GetUpdateCheckAddress() const { return impl_->wrapped->GetUpdateCheckAddress(); }
std::string CustomizationManager::GetText(const std::string& key, const std::string& defaultValue) const {
    return impl_->wrapped->GetText(key, defaultValue);
}
void CustomizationManager::SetCurrentLocale(const std::string& locale) { impl_->wrapped->SetCurrentLocale(locale); }

}  // namespace Korvel::QA
