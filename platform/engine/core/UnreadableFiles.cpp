#include "engine/core/UnreadableFiles.h"

#include <utility>

namespace Korvel::Core {

UnreadableFiles& UnreadableFiles::Instance() {
    static UnreadableFiles files;
    return files;
}

void UnreadableFiles::SetListener(Listener listener) {
    const std::lock_guard<std::mutex> lock(mutex_);
    listener_ = std::move(listener);
}

bool UnreadableFiles::MarkUnreadable(const std::string& path, const Proc::ProcessingError& error) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!paths_.insert(path).second)
        return false;
    if (listener_)
        listener_(path, error);
    return true;
}

void UnreadableFiles::MarkReadable(const std::string& path) {
    const std::lock_guard<std::mutex> lock(mutex_);
    paths_.erase(path);
}

bool UnreadableFiles::IsUnreadable(const std::string& path) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return paths_.count(path) != 0;
}

}  // namespace Korvel::Core
