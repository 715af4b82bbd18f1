#pragma once

// Settings, a resources folder and a user data folder of their own for a
// test, with helpers that save items as bundles where the registrators
// look for them.

#include "SettingsSandbox.h"

#include <interface/EditorCollection/PersistentItem.h>
#include <interface/Types/Image.h>
#include <logic/PersistentCollection/ItemBundle.h>
#include <settings/Folders.h>

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtCore/QUuid>
#include <QtGui/QColor>

#include <set>
#include <string>

class StockSandbox {
public:
    StockSandbox() : organization_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
        // The user's folders are named after the organization: one per test.
        settings_.customize(QStringLiteral("OrganizationName"), organization_);
    }
    ~StockSandbox() {
        QDir(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(organization_))
            .removeRecursively();
    }

    // Saves `item` as the bundle `name` inside `folder`, with a one-colour
    // preview; true when it was written.
    template <class T>
    static bool save(const QString& folder, const QString& name, const T& item, std::set<std::string> categories,
                     QColor colour = Qt::blue) {
        Types::Image preview(QImage(4, 4, QImage::Format_ARGB32));
        preview.fill(colour);
        EditorCollection::PersistentItem<T> saved;
        saved.item = const_cast<T*>(&item);
        saved.preview = &preview;
        saved.categories = std::move(categories);
        return Bundle::store(QDir(folder).filePath(name), &saved);
    }

    SettingsSandbox& settings() { return settings_; }

private:
    SettingsSandbox settings_;
    const QString organization_;
};
