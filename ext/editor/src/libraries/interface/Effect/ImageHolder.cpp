#include "interface/Effect/ImageHolder.h"

#include <glog/logging.h>

#include <algorithm>
#include <array>
#include <utility>

namespace Effect {

ImageHolder::Handler::Handler(QImage decoded) : image(std::move(decoded)) {
    if (image.isNull())
        return;
    width = image.width();
    height = image.height();
    data = image.constBits();
}

const std::shared_ptr<const Korvel::Proc::ImageHandler>& ImageHolder::GetHandler(const QString& path) {
    auto found = images_.find(path);
    if (found != images_.end())
        return found->second;
    QImage image(path, "PNG");
    if (image.isNull())
        LOG(WARNING) << "Can not read the effect image " << path.toStdString();
    else
        image = image.convertToFormat(QImage::Format_ARGB32);
    return images_.emplace(path, std::make_shared<Handler>(std::move(image))).first->second;
}

ImageHolder& ImageHolder::Instance() {
    static ImageHolder holder;
    return holder;
}

namespace {

template <std::size_t N>
QString pathIn(const QString& folder, const std::array<const char*, N>& names, int preset) {
    return folder + names[static_cast<std::size_t>(std::clamp(preset, 0, static_cast<int>(N) - 1))];
}

}  // namespace

QString FlyingObjectsImagePath(const QString& folder, int preset) {
    static const std::array<const char*, kFlyingObjectsPresets> names = {
        "leaf2.png",     "baloon.png",  "bunny.png", "cupid2.png",  "gift box.png",   "ghost2.png",
        "heart.png",     "envelope2.png", "paper plane.png", "umbrella.png", "rose2.png", "flower1.png",
        "star.png",      "air baloon.png", "snowflake3.png", "snowflake2.png"};
    return pathIn(folder, names, preset);
}

QString BokehBlurImagePath(const QString& folder, int preset) {
    static const std::array<const char*, kBokehBlurPresets> names = {"bang.png",   "blossom.png", "bokeh.png",
                                                     "butterfly.png", "clover.png", "diamonds.png",
                                                     "heart.png",  "ice.png",     "star.png"};
    return pathIn(folder, names, preset);
}

}  // namespace Effect
