#pragma once

#include <engine/IFormatFile.h>
#include <engine/IStreamRaw.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::ClientAPI {

// An opened media file: its container description, length and coded
// streams. Opening reads the container's headers only; nothing is decoded
// until a decoder made from a stream is read. Answers from any thread.
class IMediaSource : public Korvel::IRefCountable {
public:
    virtual boost::intrusive_ptr<const Conf::IFormatFile> GetFormatFile() const = 0;
    // Microseconds; 0 when the container states none (a still picture).
    virtual long long GetDuration() const = 0;
    virtual int GetStreamCount() const = 0;
    // Stream `index`, 0 to count - 1; null for any other number.
    virtual boost::intrusive_ptr<Proc::IStreamRaw> GetStream(int index) const = 0;

protected:
    ~IMediaSource() override = default;
};

}  // namespace Korvel::ClientAPI
