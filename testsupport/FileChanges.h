#pragma once

// The ways a user changes a media file under the program that reads it,
// as rows of parameterized tests.

#include "MediaFixtures.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>

namespace Korvel::Test {

enum class FileChange { Truncated, Replaced, Deleted, Moved, Scrambled, SameSize };

struct FileChangeCase {
    const char* name;
    FileChange change;
};

inline void PrintTo(const FileChangeCase& c, std::ostream* out) { *out << c.name; }

inline const FileChangeCase truncated{"Truncated", FileChange::Truncated};
inline const FileChangeCase replaced{"Replaced", FileChange::Replaced};
inline const FileChangeCase deleted{"Deleted", FileChange::Deleted};
inline const FileChangeCase scrambled{"Scrambled", FileChange::Scrambled};
inline const FileChangeCase sameSize{"SameSize", FileChange::SameSize};

// Where a moved file goes.
inline std::string MovedPath(const std::string& path) { return path + ".moved"; }

// `bytes` of an MP4 file grown to `size` bytes with a free box at its end,
// which readers skip; empty when it can not grow by a whole box.
inline std::string GrownMp4(std::string bytes, std::size_t size) {
    const std::size_t box = size > bytes.size() ? size - bytes.size() : 0;
    if (box < 8 || box > 0xffffffffu)
        return {};
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((box >> shift) & 0xff);
    bytes += "free";
    bytes.append(box - 8, '\0');
    return bytes;
}
// Writes `bytes` over the file at `path` in place.
inline bool Overwrite(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return !bytes.empty() && out.flush().good();
}

// Cuts the file at `path` to half its size, writes the bytes of the file
// `replacement` over it in place, deletes it, moves it to MovedPath, writes
// random bytes of its size over it, or writes `replacement` (a smaller MP4)
// grown to its size over it; false when that fails.
inline bool ChangeFile(const std::string& path, FileChange how, const std::string& replacement) {
    std::error_code error;
    switch (how) {
    case FileChange::Truncated:
        std::filesystem::resize_file(path, std::filesystem::file_size(path, error) / 2, error);
        return !error;
    case FileChange::Replaced:
        return Overwrite(path, ReadBytes(replacement));
    case FileChange::Deleted:
        return std::filesystem::remove(path, error);
    case FileChange::Moved:
        std::filesystem::rename(path, MovedPath(path), error);
        return !error;
    case FileChange::Scrambled: {
        std::string bytes(std::filesystem::file_size(path, error), '\0');
        std::mt19937 random(7);
        for (char& byte : bytes)
            byte = static_cast<char>(random() & 0xff);
        return !error && Overwrite(path, bytes);
    }
    case FileChange::SameSize:
        return Overwrite(path, GrownMp4(ReadBytes(replacement), std::filesystem::file_size(path, error)));
    }
    return false;
}

}  // namespace Korvel::Test
