#pragma once

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include "QtPrinting.h"

#include <memory>

namespace Korvel::App {
class CustomizationManager;
class SettingsManager;
}  // namespace Korvel::App

// Installs fresh settings stores and a customization in temporary files for
// the life of a test, and removes them afterwards. Standard paths are in
// test mode, so nothing reaches the user's own settings.
class SettingsSandbox {
public:
    SettingsSandbox();
    ~SettingsSandbox();

    // A new folder inside the sandbox.
    QString makeFolder(const QString& name) const;
    // An empty file at the path relative to the sandbox; returns its path.
    QString makeFile(const QString& relativePath) const;

    QString globalStoreFile() const;
    QString productStoreFile() const;

    // Writes a value into the customization file and reloads it.
    void customize(const QString& key, const QString& value);

private:
    QTemporaryDir dir_;
};
