#pragma once

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace Korvel::ClientAPI {
class IMediaSource;
}

namespace Korvel::FF {

// The descriptions of the files opened last, each under its path, size and
// time of change: a file is read once however many decoders of it are made,
// at once or in turn, until it changes or drops out of the most recent
// `Capacity` files (none for 0: each caller reads). A file that changed
// keeps only its new description. A failed read is not kept. Thread-safe.
class SourceCache {
public:
    using Source = boost::intrusive_ptr<ClientAPI::IMediaSource>;

    static SourceCache& Instance();

    // The description of the file at `path`, made by `read` unless kept;
    // callers asking for a file being read wait for that read.
    Source Get(const std::string& path, const std::function<Source()>& read);

    std::size_t Capacity() const;
    void SetCapacity(std::size_t capacity);
    // Reads made so far.
    long long Reads() const;

private:
    // Path, size in bytes and time of change in nanoseconds.
    using Key = std::tuple<std::string, long long, long long>;
    struct Entry {
        std::shared_future<Source> source;
        unsigned long long lastUse = 0;
    };

    SourceCache() = default;
    // What was read of the file before it changed.
    void dropVersionsOf(const std::string& path);
    void trim();

    mutable std::mutex mutex_;
    std::map<Key, Entry> entries_;
    std::size_t capacity_ = 512;
    unsigned long long clock_ = 0;
    long long reads_ = 0;
};

}  // namespace Korvel::FF
