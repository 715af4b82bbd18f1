#pragma once

#include <engine/effects/ImageHandler.h>

#include <QImage>
#include <QString>

#include <map>
#include <memory>

namespace Effect {

// Decoded stock images by full path, for the effects that hand pictures to
// the engine. A file is decoded once per holder: later requests share the
// handler, and a file that is missing or not a PNG stays an empty picture.
// GUI thread only.
class ImageHolder {
public:
    // The picture of a PNG file, in QImage::Format_ARGB32; the reference stays
    // valid as long as the holder.
    const std::shared_ptr<const Korvel::Proc::ImageHandler>& GetHandler(const QString& path);

    // The holder that the settings factory uses, for the life of the process.
    static ImageHolder& Instance();

private:
    // A picture that owns its pixels.
    struct Handler : Korvel::Proc::ImageHandler {
        explicit Handler(QImage decoded);
        QImage image;
    };

    std::map<QString, std::shared_ptr<const Korvel::Proc::ImageHandler>> images_;
};

// The stock picture files of the flying-objects presets and the bokeh-blur
// presets in `folder`; a preset out of range takes the nearest end of its
// table.
constexpr int kFlyingObjectsPresets = 16;
constexpr int kBokehBlurPresets = 9;
QString FlyingObjectsImagePath(const QString& folder, int preset);
QString BokehBlurImagePath(const QString& folder, int preset);

}  // namespace Effect
