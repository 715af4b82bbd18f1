#include "overlays/UserPresets.h"

#include "overlays/Categories.h"
#include "overlays/CollectionHelper.h"

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/PersistentItemHelper.h>
#include <interface/Overlay/Preset.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>
#include <settings/Folders.h>

#include <glog/logging.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <deque>

namespace Overlay {

namespace {

constexpr int kPreviewSide = 80;

QString translated(const std::string& key) {
    return Translator::translate(key);
}

QString uniqueName(const QString& name, const std::deque<const Preset*>& titles) {
    QSet<QString> taken;
    for (const Preset* title : titles)
        taken.insert(translated(title->tag));
    const QString candidate = translated(name.toStdString());
    if (!taken.contains(candidate))
        return candidate;
    QString base = candidate;
    base.remove(QRegularExpression(QStringLiteral("_\\d+$")));
    for (int n = 1;; ++n) {
        const QString numbered = base + QStringLiteral("_%1").arg(n, 2, 10, QLatin1Char('0'));
        if (!taken.contains(numbered))
            return numbered;
    }
}

// A braced new UUID that names no folder in `folder` yet, so a store never
// writes over a saved title.
QString freshTag(const QDir& folder) {
    QString tag;
    do
        tag = QUuid::createUuid().toString();
    while (QFileInfo::exists(folder.filePath(tag)));
    return tag;
}

}  // namespace

QString nextName(const QString& name) {
    return uniqueName(name, CollectionHelper().load().titles());
}

SaveOutcome saveUserPreset(const Preset* preset, const QString& name) {
    if (!preset)
        return SaveOutcome::NotSaved;
    const QDir folder(Settings::userOverlaysPath());
    const QString tag = freshTag(folder);
    Preset copy(*preset);
    copy.tag = tag.toStdString();

    CollectionHelper collection;
    collection.load();
    const std::optional<QImage> sourcePreview = collection.preview(preset->tag);
    Types::Image preview;
    if (sourcePreview) {
        preview = *sourcePreview;
    } else {
        preview = QImage(kPreviewSide, kPreviewSide, QImage::Format_ARGB32);
        preview.fill(Qt::gray);
    }
    const QString shown =
        uniqueName(name.isEmpty() ? translated(preset->tag) : name, collection.titles());

    EditorCollection::PersistentItem<Preset> item;
    item.item = &copy;
    item.preview = &preview;
    item.categories = {MY_TITLES};
    item.collectionId = EditorCollection::CollectionID::TITLES;
    item.customStrings = {{copy.tag, shown.toStdString()}};

    const QString path = folder.filePath(tag);
    EditorCollection::PersistentItemHelper<Preset> saver;
    if (!saver.store(&item, path.toStdString())) {
        // The folder is new: whatever was written of it goes.
        QDir(path).removeRecursively();
        return SaveOutcome::NotSaved;
    }
    std::deque<EditorCollection::PersistentItem<Preset>> loaded = saver.load(path.toStdString());
    if (loaded.size() == 1) {
        collection.registerTitle(loaded.front());
        return SaveOutcome::Saved;
    }
    LOG(WARNING) << "The title saved in " << path.toStdString() << " reads back as " << loaded.size()
                 << " items; it is not listed";
    for (auto& unlisted : loaded) {
        delete unlisted.item;
        delete unlisted.preview;
    }
    return SaveOutcome::SavedUnlisted;
}

QString saveOutcomeTitle(SaveOutcome outcome) {
    switch (outcome) {
    case SaveOutcome::Saved:
        return {};
    case SaveOutcome::SavedUnlisted:
        return QCoreApplication::translate("Overlay", "Title saved");
    case SaveOutcome::NotSaved:
        return QCoreApplication::translate("Overlay", "Save error");
    }
    return {};
}

QString saveOutcomeText(SaveOutcome outcome) {
    switch (outcome) {
    case SaveOutcome::Saved:
        return {};
    case SaveOutcome::SavedUnlisted:
        return QCoreApplication::translate("Overlay",
                                           "The title is saved, but it can't be shown in My Titles now");
    case SaveOutcome::NotSaved:
        return QCoreApplication::translate("Overlay", "Can't store the item");
    }
    return {};
}

}  // namespace Overlay
