#pragma once

#include <engine/FrameInfo.h>
#include <engine/IData.h>

#include <cstdint>

namespace Korvel::Proc {

// A video frame: its size and pixel shape and its picture planes. A plane's
// rows are GetStride(plane) bytes apart; a plane the frame lacks has a null
// pointer.
class IDataVideo : public IData {
public:
    virtual Conf::FrameInfo GetFrameInfo() const = 0;
    virtual int GetPlaneCount() const = 0;
    virtual std::uint8_t* GetData(int plane) const = 0;
    virtual int GetStride(int plane) const = 0;

protected:
    ~IDataVideo() override = default;
};

}  // namespace Korvel::Proc
