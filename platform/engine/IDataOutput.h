#pragma once

#include <basekit/IRefCountable.h>

namespace Korvel {
class ioPath;
}

namespace Korvel::Core {

// Where an engine writes data, such as a muxer's file.
class IDataOutput : public Korvel::IRefCountable {
public:
    // The file written; empty for an output that is not a file.
    virtual const Korvel::ioPath& GetPath() const = 0;

protected:
    ~IDataOutput() override = default;
};

}  // namespace Korvel::Core
