#include "overlays/StickerClips.h"

#include <interface/Overlay/Preset.h>
#include <interface/Resource/Registrator.h>
#include <interface/Types/String.h>
#include <logic/Overlay/VideoOverlayController.h>

#include <glog/logging.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <map>
#include <string>

namespace Overlay::StickerClips {

QString stillOf(const QString& clipPath) {
    const QFileInfo clip(clipPath);
    return clip.dir().filePath(clip.completeBaseName() + QStringLiteral(".png"));
}

bool registerClips(const Preset& preset, const QString& stockFolder, Resource::Registrator& registrator) {
    const QDir folder(QFileInfo(stockFolder).absoluteFilePath());
    std::map<std::string, QString> clips;
    for (const std::string& resource : VideoOverlayController::availableResources(&preset)) {
        const QString name = QString::fromStdString(resource);
        const QString path = QDir::cleanPath(folder.filePath(name));
        const bool inside = !name.isEmpty() && QDir::isRelativePath(name) &&
                            path.startsWith(folder.path() + QLatin1Char('/'));
        if (!inside || !QFileInfo(path).isFile()) {
            LOG(WARNING) << "The stock preset " << preset.tag << " is left out: its clip " << resource
                         << " is not in " << folder.path().toStdString();
            return false;
        }
        clips[resource] = path;
    }
    for (const auto& [resource, path] : clips) {
        const Types::String clip(path);
        registrator.registerResource(resource, Resource::Object::Type::Video, &clip);
        const Types::String still(stillOf(path));
        if (QFileInfo(still).isFile())
            registrator.registerResource(resource, Resource::Object::Type::Image, &still);
    }
    return true;
}

}  // namespace Overlay::StickerClips
