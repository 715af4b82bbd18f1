#pragma once

#include <tuple>

class QString;

namespace Media {

// The version of a file on disk: its size in bytes and the time of its last
// change in milliseconds since the epoch; both -1 when the file is missing.
struct FileStamp {
    long long size = -1;
    long long modified = -1;

    bool operator==(const FileStamp& other) const {
        return std::tie(size, modified) == std::tie(other.size, other.modified);
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

FileStamp stampOf(const QString& path);

}  // namespace Media
