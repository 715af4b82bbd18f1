#pragma once

#include <QtCore/QString>

#include <stdexcept>
#include <string>

namespace State {

// A project that could not be written: the text names the path and the
// reason (a character the archive cannot hold, with its text, or what the
// write met); the errno of the write, when known, goes with it.
class SaveError : public std::runtime_error {
public:
    SaveError(const QString& path, const std::string& reason, int error)
        : std::runtime_error("Can not save project on path " + path.toStdString() + ": " + reason),
          reason(reason),
          error(error) {}

    const std::string reason;
    // 0 when unknown.
    const int error;
};

}  // namespace State
