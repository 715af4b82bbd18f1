#pragma once

#include <stdexcept>

namespace Serialize {

// A document that cannot be read, or a value that the archive cannot hold.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Serialize
