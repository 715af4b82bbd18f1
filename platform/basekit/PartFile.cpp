#include "basekit/PartFile.h"

#include <glog/logging.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Korvel::Core {

namespace {

const std::string kMark = ".reelmont-";
const std::string kSuffix = ".part";
constexpr std::size_t kRandomLength = 6;

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

[[noreturn]] void fail(const std::string& what, const std::string& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path);
}

// The file that `path` names through any symbolic links: a link stays,
// and what it names is replaced. A link that names nothing yet names
// where the file goes.
std::string followLinks(std::string path) {
    // As many links as the system itself follows.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat found {};
        if (::lstat(path.c_str(), &found) != 0 || !S_ISLNK(found.st_mode))
            return path;
        std::vector<char> named(PATH_MAX);
        const ssize_t size = ::readlink(path.c_str(), named.data(), named.size());
        if (size <= 0 || std::size_t(size) >= named.size())
            return path;
        const std::string link(named.data(), std::size_t(size));
        path = link[0] == '/' ? link : folderOf(path) + '/' + link;
    }
    return path;
}

bool sameFile(int handle, const std::string& path) {
    struct stat opened {}, named {};
    return ::fstat(handle, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// The process's file mode creation mask, read without changing it (which
// umask would do for every thread).
mode_t creationMask() {
    FILE* status = std::fopen("/proc/self/status", "r");
    unsigned int mask = 022;
    if (status) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "Umask: %o", &mask) == 1)
                break;
        std::fclose(status);
    }
    return mode_t(mask);
}

}  // namespace

PartFile::PartFile(const std::string& target) : target_(followLinks(target)) {
    removeLeftovers(folderOf(target_));
    for (;;) {
        std::string name = target_ + kMark + std::string(kRandomLength, 'X') + kSuffix;
        std::vector<char> pattern(name.begin(), name.end());
        pattern.push_back('\0');
        const int handle = ::mkstemps(pattern.data(), int(kSuffix.size()));
        if (handle < 0)
            fail("Can not create", name);
        path_.assign(pattern.data());
        if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
            ::close(handle);
            fail("Can not lock", path_);
        }
        // A cleaner of the folder may have taken the file before it was
        // locked; then another name is made.
        if (sameFile(handle, path_)) {
            handle_ = handle;
            // The file a program writes gets the permissions of any new one.
            ::fchmod(handle_, 0666 & ~creationMask());
            return;
        }
        ::close(handle);
    }
}

PartFile::~PartFile() {
    discard();
}

void PartFile::commit() {
    if (handle_ < 0)
        return;
    if (::rename(path_.c_str(), target_.c_str()) != 0)
        fail("Can not put in place", target_);
    ::close(handle_);
    handle_ = -1;
}

void PartFile::discard() noexcept {
    if (handle_ < 0)
        return;
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT)
        LOG(WARNING) << "Can not remove the unfinished file " << path_ << ": " << std::strerror(errno);
    ::close(handle_);
    handle_ = -1;
}

bool PartFile::isPartName(const std::string& fileName) {
    const std::size_t tail = kMark.size() + kRandomLength + kSuffix.size();
    if (fileName.size() <= tail)
        return false;
    const std::size_t mark = fileName.size() - tail;
    return fileName.compare(mark, kMark.size(), kMark) == 0 &&
           fileName.compare(fileName.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0 &&
           fileName.find('/', mark) == std::string::npos;
}

int PartFile::removeLeftovers(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isPartName(name))
            continue;
        const std::string path = folder + '/' + name;
        const int handle = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (handle < 0)
            continue;
        // A part that its writer still holds is locked.
        if (::flock(handle, LOCK_EX | LOCK_NB) == 0 && sameFile(handle, path) && ::unlink(path.c_str()) == 0) {
            LOG(INFO) << "Removed the unfinished file " << path << " of an earlier run";
            ++removed;
        }
        ::close(handle);
    }
    ::closedir(dir);
    return removed;
}

}  // namespace Korvel::Core
