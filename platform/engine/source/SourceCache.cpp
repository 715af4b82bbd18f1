#include "engine/source/SourceCache.h"

#include "engine/IMediaSource.h"

#include <sys/stat.h>

#include <algorithm>
#include <limits>

namespace Korvel::FF {

SourceCache& SourceCache::Instance() {
    // Never destroyed: decoders may be made while the statics go.
    static auto* cache = new SourceCache;
    return *cache;
}

SourceCache::Source SourceCache::Get(const std::string& path, const std::function<Source()>& read) {
    struct stat status {};
    // What is not a regular file is left to the read, which names the fault.
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return read();
    const Key key{path, static_cast<long long>(status.st_size),
                  static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec};

    std::promise<Source> promise;
    std::shared_future<Source> source;
    bool reading = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = entries_.find(key);
        if (found == entries_.end()) {
            dropVersionsOf(path);
            found = entries_.emplace(key, Entry{promise.get_future().share()}).first;
            reading = true;
            ++reads_;
        }
        found->second.lastUse = ++clock_;
        source = found->second.source;
        trim();
    }
    if (!reading)
        return source.get();
    try {
        promise.set_value(read());
    } catch (...) {
        promise.set_exception(std::current_exception());
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.erase(key);
    }
    return source.get();
}

std::size_t SourceCache::Capacity() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return capacity_;
}

void SourceCache::SetCapacity(std::size_t capacity) {
    std::lock_guard<std::mutex> lock(mutex_);
    capacity_ = capacity;
    trim();
}

long long SourceCache::Reads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return reads_;
}

void SourceCache::dropVersionsOf(const std::string& path) {
    auto version = entries_.lower_bound(Key{path, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::min()});
    while (version != entries_.end() && std::get<0>(version->first) == path)
        version = entries_.erase(version);
}

void SourceCache::trim() {
    while (entries_.size() > capacity_) {
        const auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        entries_.erase(oldest);
    }
}

}  // namespace Korvel::FF
