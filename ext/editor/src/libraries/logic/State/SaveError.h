#pragma once

#include <stdexcept>

namespace State {

// A project that could not be written: the text names the path and, when
// known, the reason (a character the archive cannot hold, with its text).
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace State
