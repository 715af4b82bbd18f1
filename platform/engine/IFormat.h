#pragma once

#include <basekit/IRefCountable.h>

namespace Korvel::Core {
class Property;
}

namespace Korvel::Conf {

// A description of a container or a codec: a named property tree, and the
// tags of the described item. Descriptions made by the engine never change,
// so they may be read from any thread.
class IFormat : public Korvel::IRefCountable {
public:
    virtual const Core::Property& GetProperties() const = 0;
    // The item's tags by name, such as "title" or "rotate"; may be empty.
    virtual const Core::Property& GetMetadata() const = 0;

protected:
    ~IFormat() override = default;
};

}  // namespace Korvel::Conf
