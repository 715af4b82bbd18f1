#include "engine/source/FileIdentity.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <tuple>
#include <utility>

namespace Korvel::FF {

namespace {

// Bytes read from each end of a file for its fingerprint.
constexpr long long kEnd = 64 * 1024;

FileIdentity statusOf(const std::string& path) {
    struct stat status {};
    FileIdentity identity;
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return identity;
    identity.size = status.st_size;
    identity.modified = static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    return identity;
}

bool sameStatus(const FileIdentity& a, const FileIdentity& b) {
    return std::tie(a.size, a.modified, a.device, a.inode) == std::tie(b.size, b.modified, b.device, b.inode);
}

// FNV-1a over the bytes.
void mix(std::uint64_t& hash, const char* bytes, std::streamsize count) {
    for (const char* end = bytes + count; bytes != end; ++bytes) {
        hash ^= static_cast<unsigned char>(*bytes);
        hash *= 1099511628211ULL;
    }
}

}  // namespace

FileIdentity FileIdentity::Of(const std::string& path) {
    FileIdentity identity = statusOf(path);
    if (identity.size < 0)
        return identity;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::uint64_t hash = 14695981039346656037ULL;
    // Only what is read is hashed: the buffer needs no zeroing.
    const std::unique_ptr<char[]> bytes(new char[kEnd]);
    in.read(bytes.get(), kEnd);
    mix(hash, bytes.get(), in.gcount());
    if (identity.size > kEnd) {
        in.clear();
        in.seekg(std::max(kEnd, identity.size - kEnd));
        in.read(bytes.get(), kEnd);
        mix(hash, bytes.get(), in.gcount());
    }
    identity.fingerprint = hash;
    return identity;
}

FileCheck::FileCheck(FileIdentity opened) : opened_(opened), seen_(std::move(opened)) {}

bool FileCheck::Unchanged(const std::string& path) {
    if (opened_.size < 0)
        return true;
    if (sameStatus(statusOf(path), seen_))
        return true;
    const FileIdentity now = FileIdentity::Of(path);
    if (!now.SameContent(opened_))
        return false;
    seen_ = now;
    return true;
}

}  // namespace Korvel::FF
