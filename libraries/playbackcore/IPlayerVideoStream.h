#pragma once

#include <playbackcore/PlaybackCoreExport.h>

#include <basekit/IRefCountable.h>
#include <engine/IStreamVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Player {

// The player's view of an engine video stream. Times are microseconds.
class PLAYBACKCORE_EXPORT IPlayerVideoStream : public Korvel::IRefCountable {
public:
    // Seeks to `time`, or to 1000 µs before the end when `time` is at or
    // past it; false when the engine stream fails.
    virtual bool Seek(long long time) = 0;
    virtual long long GetCurTime() = 0;
    virtual long long GetDuration() const = 0;
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    // Frames per second, 0 when unknown.
    virtual double GetFrameRate() = 0;
    // The next frame, null at the end; passes on what the engine throws.
    virtual boost::intrusive_ptr<Proc::IDataVideo> ReadImage() = 0;
    // Reads and drops `count` frames; true when the last read gave one.
    virtual bool SkipVideo(unsigned int count) = 0;
    // Whether the stream has a duration.
    virtual bool HasData() = 0;
    virtual boost::intrusive_ptr<Proc::IStreamVideo> GetInternal() const = 0;

protected:
    ~IPlayerVideoStream() override = default;
};

// An adapter holding its own reference to `stream`; null for a null stream.
PLAYBACKCORE_EXPORT boost::intrusive_ptr<IPlayerVideoStream> MakePlayerVideoStreamInt(
    boost::intrusive_ptr<Proc::IStreamVideo> stream);

}  // namespace Korvel::Player
