#pragma once

namespace Serialize {

class BaseCreator;
class ISerializable;

// A handle on the process-wide table from archive type name to creator.
// The table is built on first use, so registrations from any static
// initializer succeed, and it deletes the creators it holds at exit.
class ObjectFactory {
public:
    ObjectFactory();

    // Takes ownership of the creator. Throws std::domain_error
    // "Some class already registered with name <name>" when the name is
    // taken; the table and the creator are then left as they were.
    void RegisterType(const char* name, const BaseCreator* creator);
    // Removes the entry without deleting its creator, which goes back to
    // the caller. Throws std::domain_error for an unknown name.
    void UnregisterType(const char* name);
    // Returns a new object that the caller owns. Throws std::domain_error
    // "Unregistred object type detected: <name>" for an unknown name.
    ISerializable* CreateObject(const char* name) const;

    struct Impl;

private:
    Impl* impl_;
};

}  // namespace Serialize
