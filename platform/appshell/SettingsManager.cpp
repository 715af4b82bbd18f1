#include "appshell/SettingsManager.h"

#include <basekit/Exception.h>

#include <QtCore/QByteArray>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QSettings>
#include <QtCore/QString>

#include <glog/logging.h>

namespace Korvel::App {

struct SettingsManager::Impl {
    explicit Impl(const QString& filePath) : settings(filePath, QSettings::IniFormat) {}

    QVariant value(const std::string& key, const QVariant& defaultValue) const {
        QMutexLocker lock(&mutex);
        return settings.value(QString::fromStdString(key), defaultValue);
    }

    void setValue(const std::string& key, const QVariant& value) {
        QMutexLocker lock(&mutex);
        settings.setValue(QString::fromStdString(key), value);
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            const std::string text = "Can not save the settings to \"" + settings.fileName().toStdString() + "\"";
            LOG(ERROR) << text;
            KORVEL_THROW(Exception(), text);
        }
    }

    mutable QMutex mutex;  // protects settings
    QSettings settings;
};

SettingsManager::SettingsManager(const QString& filePath) : impl_(std::make_unique<Impl>(filePath)) {}

SettingsManager::~SettingsManager() = default;

bool SettingsManager::GetBool(const std::string& key, bool defaultValue) const {
    return impl_->value(key, defaultValue).toBool();
}

void SettingsManager::SetBool(const std::string& key, bool value) {
    impl_->setValue(key, value);
}

std::int32_t SettingsManager::GetInt(const std::string& key, std::int32_t defaultValue) const {
    bool ok = false;
    const int value = impl_->value(key, defaultValue).toInt(&ok);
    return ok ? value : defaultValue;
}

void SettingsManager::SetInt(const std::string& key, std::int32_t value) {
    impl_->setValue(key, value);
}

std::string SettingsManager::GetString(const std::string& key, const std::string& defaultValue) const {
    const QVariant value = impl_->value(key, QVariant());
    if (!value.isValid())
        return defaultValue;
    return value.toString().toStdString();
}

void SettingsManager::SetString(const std::string& key, const std::string& value) {
    impl_->setValue(key, QString::fromStdString(value));
}

std::vector<std::uint8_t> SettingsManager::GetBinary(const std::string& key,
                                                     const std::vector<std::uint8_t>& defaultValue) const {
    const QVariant value = impl_->value(key, QVariant());
    if (!value.isValid())
        return defaultValue;
    const QByteArray bytes = value.toByteArray();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void SettingsManager::SetBinary(const std::string& key, const std::vector<std::uint8_t>& value) {
    impl_->setValue(key, QByteArray(reinterpret_cast<const char*>(value.data()), int(value.size())));
}

}  // namespace Korvel::App
