#pragma once

#include <engine/ProcessingError.h>

#include <functional>
#include <mutex>
#include <set>
#include <string>

namespace Korvel::Core {

// The files that the engine's streams could no longer read: gone, cut short
// or replaced since they were opened. A listener hears of each file once,
// when it is first marked, and again only after a later open found the file
// readable. Every member is thread-safe.
class UnreadableFiles {
public:
    // Runs on the reading thread, under the registry's lock: it should only
    // hand the report on.
    using Listener = std::function<void(const std::string& path, const Proc::ProcessingError& error)>;

    static UnreadableFiles& Instance();

    // An empty listener hears nothing.
    void SetListener(Listener listener);

    // True when the file was not marked yet.
    bool MarkUnreadable(const std::string& path, const Proc::ProcessingError& error);
    void MarkReadable(const std::string& path);
    bool IsUnreadable(const std::string& path) const;

private:
    mutable std::mutex mutex_;  // protects listener_ and paths_
    Listener listener_;
    std::set<std::string> paths_;
};

}  // namespace Korvel::Core
