#pragma once

#include <boost/intrusive_ptr.hpp>

#include <map>
#include <mutex>
#include <string>

namespace Korvel::Proc {
class IStreamVideo;
class StreamSeekCache;
}  // namespace Korvel::Proc

// The decoded sticker videos lent by resource name, each read through a
// seek cache. Shared by a controller and its engines, so that a read in
// progress keeps it alive past the controller's end. Every use of a cache
// happens under mutex(), which lending and taking back also take.
class StickerStreams {
public:
    StickerStreams();
    ~StickerStreams();
    StickerStreams(const StickerStreams&) = delete;
    StickerStreams& operator=(const StickerStreams&) = delete;

    // Replaces the stream of `resource`. A null stream throws the cache's
    // std::invalid_argument and leaves the resource without a stream.
    void lend(const std::string& resource, const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream);
    void takeBack(const std::string& resource);

    std::recursive_mutex& mutex() { return mutex_; }
    // The cache of `resource`, or null; the caller holds mutex().
    boost::intrusive_ptr<Korvel::Proc::StreamSeekCache> find(const std::string& resource) const;

private:
    std::recursive_mutex mutex_;
    std::map<std::string, boost::intrusive_ptr<Korvel::Proc::StreamSeekCache>> caches_;
};
