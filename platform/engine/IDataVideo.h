#pragma once

#include <engine/FrameInfo.h>
#include <engine/IData.h>
#include <engine/PixFmt.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

namespace Korvel::Proc {

struct Color;

// A video frame: its pixel format, size and pixel shape and its picture
// planes. A plane's rows are GetStride(plane) bytes apart; a plane the frame
// lacks has a null pointer.
class IDataVideo : public IData {
public:
    virtual PixFmt GetPixelFormat() const = 0;
    virtual Conf::FrameInfo GetFrameInfo() const = 0;
    virtual int GetPlaneCount() const = 0;
    virtual std::uint8_t* GetData(int plane) const = 0;
    virtual int GetStride(int plane) const = 0;

    // Sets every pixel to `color`. YUV formats take it in BT.601 limited
    // range (black is Y 16, U and V 128), their full-range (JPEG) kinds and
    // grey in full range; formats without alpha drop it. Throws
    // ProcException for a format that cannot be filled (paletted, Bayer,
    // hardware).
    void Fill(const Color& color);

    // A new frame object over the same pixels at another time and duration
    // (microseconds), of this frame's own class: every engine step that
    // retimes frames keeps what they are (an uploaded frame stays uploaded).
    // Throws FilterException "Method not implemented" for frames of another
    // engine.
    virtual boost::intrusive_ptr<IDataVideo> RetimedCopy(long long time, long long duration) const;

protected:
    ~IDataVideo() override = default;
};

}  // namespace Korvel::Proc
