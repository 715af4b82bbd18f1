#include "SettingsSandbox.h"

#include <appshell/Application.h>
#include <appshell/CustomizationManager.h>
#include <appshell/LinksManager.h>
#include <appshell/SettingsManager.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>

namespace {

QString customizationFile(const QTemporaryDir& dir) {
    return dir.filePath(QString::fromLatin1(Korvel::App::CustomizationManager::fileName));
}

}  // namespace

SettingsSandbox::SettingsSandbox() {
    QStandardPaths::setTestModeEnabled(true);
    // Qt's own widgets (the file dialog) keep their state in the user's
    // settings; keep that inside the sandbox too.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    auto& application = Korvel::App::Application::instance();
    application.SetSettingsManager(std::make_shared<Korvel::App::SettingsManager>(globalStoreFile()));
    application.SetProductSettingsManager(std::make_shared<Korvel::App::SettingsManager>(productStoreFile()));
    application.SetCustomizationManager(
        std::make_shared<Korvel::App::CustomizationManager>(customizationFile(dir_)));
    application.SetLinksManager(std::make_shared<Korvel::App::LinksManager>(customizationFile(dir_)));
    application.SetPathToResources(Korvel::ioPath(makeFolder(QStringLiteral("resources-root")).toStdString()));
}

SettingsSandbox::~SettingsSandbox() {
    auto& application = Korvel::App::Application::instance();
    application.SetSettingsManager(nullptr);
    application.SetProductSettingsManager(nullptr);
    application.SetCustomizationManager(nullptr);
    application.SetLinksManager(nullptr);
    application.SetPathToResources(Korvel::ioPath());
}

QString SettingsSandbox::makeFolder(const QString& name) const {
    const QString path = dir_.filePath(name);
    QDir().mkpath(path);
    return path;
}

QString SettingsSandbox::makeFile(const QString& relativePath) const {
    const QString path = dir_.filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

QString SettingsSandbox::globalStoreFile() const {
    return dir_.filePath(QStringLiteral("global.ini"));
}

QString SettingsSandbox::productStoreFile() const {
    return dir_.filePath(QStringLiteral("product.ini"));
}

void SettingsSandbox::customize(const QString& key, const QString& value) {
    {
        QSettings settings(customizationFile(dir_), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Product/") + key, value);
    }
    Korvel::App::Application::instance().SetCustomizationManager(
        std::make_shared<Korvel::App::CustomizationManager>(customizationFile(dir_)));
}
