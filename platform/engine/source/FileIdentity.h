#pragma once

#include <cstdint>
#include <string>

namespace Korvel::FF {

// One version of a file: its size and a fingerprint of its head and tail,
// which tell its content from another's, and the time of its last change
// and its place on its device, which tell cheaply that it is as it was last
// seen. The size is -1 when the file can not be read.
struct FileIdentity {
    long long size = -1;
    std::uint64_t fingerprint = 0;
    // Nanoseconds since the epoch.
    long long modified = -1;
    unsigned long long device = 0;
    unsigned long long inode = 0;

    static FileIdentity Of(const std::string& path);
    bool SameContent(const FileIdentity& other) const {
        return size == other.size && fingerprint == other.fingerprint;
    }
};

// Tells whether a file still holds the version it held when it was opened:
// only its status is read while that stays as it was last seen, the
// fingerprint again when the status changed. A file written over by another
// of the same size is a change; a copy of the same bytes put back is not.
// For one thread at a time.
class FileCheck {
public:
    explicit FileCheck(FileIdentity opened);

    // True when nothing is known of the opened version.
    bool Unchanged(const std::string& path);

private:
    const FileIdentity opened_;
    FileIdentity seen_;
};

}  // namespace Korvel::FF
