#pragma once

#include <string>

namespace Korvel::Core {

// A new file beside a target, written whole before it takes the target's
// place; a target that is a symbolic link keeps it, and the file it names
// is the one replaced. Its name, the target's name followed by
// ".reelmont-XXXXXX.part" (six random characters), tells that the program
// made it, and it is locked while its PartFile lives: a part that nobody
// locks was left by a run that ended before its file was done. Making a
// part first removes such leftovers from its folder.
class PartFile {
public:
    // Throws std::system_error when the file can't be made.
    explicit PartFile(const std::string& target);
    // Removes the file unless it took the target's place.
    ~PartFile();
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    const std::string& path() const { return path_; }
    // Open for reading and writing; owned by the part.
    int handle() const { return handle_; }

    // Moves the file onto the target. Throws std::system_error; the file
    // then stays a part.
    void commit();
    // Removes the file now; nothing once committed.
    void discard() noexcept;

    // Whether a file name has the form of a part's.
    static bool isPartName(const std::string& fileName);
    // Removes the parts in `folder` that no live part holds; their number.
    static int removeLeftovers(const std::string& folder);

private:
    const std::string target_;
    std::string path_;
    int handle_ = -1;
};

}  // namespace Korvel::Core
