#pragma once

namespace Package {

class Object;

// Registers what a loaded package brings with the part of the editor that
// shows it.
class IContentRegistrator {
public:
    virtual ~IContentRegistrator() = default;
    virtual void registerContentOf(const Object* package) = 0;
};

}  // namespace Package
