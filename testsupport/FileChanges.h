#pragma once

// The ways a user changes a media file under the program that reads it,
// as rows of parameterized tests.

#include "MediaFixtures.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace Korvel::Test {

enum class FileChange { Truncated, Replaced, Deleted };

struct FileChangeCase {
    const char* name;
    FileChange change;
};

inline void PrintTo(const FileChangeCase& c, std::ostream* out) { *out << c.name; }

inline const FileChangeCase truncated{"Truncated", FileChange::Truncated};
inline const FileChangeCase replaced{"Replaced", FileChange::Replaced};
inline const FileChangeCase deleted{"Deleted", FileChange::Deleted};

// Cuts the file at `path` to half its size, writes the bytes of the file
// `replacement` over it in place, or deletes it; false when that fails.
inline bool ChangeFile(const std::string& path, FileChange how, const std::string& replacement) {
    std::error_code error;
    switch (how) {
    case FileChange::Truncated:
        std::filesystem::resize_file(path, std::filesystem::file_size(path, error) / 2, error);
        return !error;
    case FileChange::Replaced: {
        const std::string bytes = ReadBytes(replacement);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        return !bytes.empty() && out.flush().good();
    }
    case FileChange::Deleted:
        return std::filesystem::remove(path, error);
    }
    return false;
}

}  // namespace Korvel::Test
