#include "logic/Overlay/StickerStreams.h"

#include <logic/Overlay/StreamSeekCache.h>

StickerStreams::StickerStreams() = default;

StickerStreams::~StickerStreams() = default;

void StickerStreams::lend(const std::string& resource,
                          const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    caches_.erase(resource);
    caches_[resource] = new Korvel::Proc::StreamSeekCache(stream);
}

void StickerStreams::takeBack(const std::string& resource) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    caches_.erase(resource);
}

boost::intrusive_ptr<Korvel::Proc::StreamSeekCache> StickerStreams::find(const std::string& resource) const {
    const auto it = caches_.find(resource);
    return it == caches_.end() ? nullptr : it->second;
}
