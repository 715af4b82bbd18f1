#include "appshell/SettingsManager.h"

#include "appshell/ISettingsManagerObserver.h"

#include <basekit/Exception.h>

#include <QtCore/QByteArray>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QSettings>
#include <QtCore/QString>

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::App {

struct SettingsManager::Impl {
    explicit Impl(const QString& filePath) : settings(filePath, QSettings::IniFormat) {}

    QVariant value(const std::string& key, const QVariant& defaultValue) const {
        QMutexLocker lock(&mutex);
        return settings.value(QString::fromStdString(key), defaultValue);
    }

    // The value stored before, invalid when there was none.
    QVariant setValue(const std::string& key, const QVariant& value) {
        QMutexLocker lock(&mutex);
        const QVariant old = settings.value(QString::fromStdString(key));
        settings.setValue(QString::fromStdString(key), value);
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            const std::string text = "Can not save the settings to \"" + settings.fileName().toStdString() + "\"";
            LOG(ERROR) << text;
            KORVEL_THROW(Exception(), text);
        }
        return old;
    }

    // Tells the observers when the value was absent or different; outside
    // the store's lock, so that an observer may read the store.
    template <class T, class Notify>
    void changed(const T& value, const QVariant& old, const T& oldValue, Notify notify) {
        if (old.isValid() && oldValue == value)
            return;
        std::vector<ISettingsManagerObserver*> listeners;
        {
            QMutexLocker lock(&observersMutex);
            listeners = observers;
        }
        for (ISettingsManagerObserver* observer : listeners)
            notify(observer);
    }

    mutable QMutex mutex;  // protects settings
    QSettings settings;
    QMutex observersMutex;  // protects observers
    std::vector<ISettingsManagerObserver*> observers;
};

SettingsManager::SettingsManager(const QString& filePath) : impl_(std::make_unique<Impl>(filePath)) {}

SettingsManager::~SettingsManager() = default;

bool SettingsManager::GetBool(const std::string& key, bool defaultValue) const {
    return impl_->value(key, defaultValue).toBool();
}

void SettingsManager::SetBool(const std::string& key, bool value) {
    const QVariant old = impl_->setValue(key, value);
    impl_->changed(value, old, old.toBool(),
                   [&](ISettingsManagerObserver* o) { o->SettingChangedBool(key, value, old.toBool()); });
}

std::int32_t SettingsManager::GetInt(const std::string& key, std::int32_t defaultValue) const {
    bool ok = false;
    const int value = impl_->value(key, defaultValue).toInt(&ok);
    return ok ? value : defaultValue;
}

void SettingsManager::SetInt(const std::string& key, std::int32_t value) {
    const QVariant old = impl_->setValue(key, value);
    const std::int32_t oldValue = old.toInt();
    impl_->changed(value, old, oldValue,
                   [&](ISettingsManagerObserver* o) { o->SettingChangedInt(key, value, oldValue); });
}

std::string SettingsManager::GetString(const std::string& key, const std::string& defaultValue) const {
    const QVariant value = impl_->value(key, QVariant());
    if (!value.isValid())
        return defaultValue;
    return value.toString().toStdString();
}

void SettingsManager::SetString(const std::string& key, const std::string& value) {
    const QVariant old = impl_->setValue(key, QString::fromStdString(value));
    const std::string oldValue = old.toString().toStdString();
    impl_->changed(value, old, oldValue,
                   [&](ISettingsManagerObserver* o) { o->SettingChangedString(key, value, oldValue); });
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
    const QVariant old =
        impl_->setValue(key, QByteArray(reinterpret_cast<const char*>(value.data()), int(value.size())));
    const QByteArray oldBytes = old.toByteArray();
    const std::vector<std::uint8_t> oldValue(oldBytes.begin(), oldBytes.end());
    impl_->changed(value, old, oldValue,
                   [&](ISettingsManagerObserver* o) { o->SettingChangedByteArray(key, value, oldValue); });
}

void SettingsManager::RegisterObserver(ISettingsManagerObserver* observer) {
    QMutexLocker lock(&impl_->observersMutex);
    auto& observers = impl_->observers;
    if (observer && std::find(observers.begin(), observers.end(), observer) == observers.end())
        observers.push_back(observer);
}

void SettingsManager::UnregisterObserver(ISettingsManagerObserver* observer) {
    QMutexLocker lock(&impl_->observersMutex);
    auto& observers = impl_->observers;
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

}  // namespace Korvel::App
