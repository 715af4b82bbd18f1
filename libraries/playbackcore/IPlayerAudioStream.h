#pragma once

#include <playbackcore/PlaybackCoreExport.h>

#include <basekit/IRefCountable.h>
#include <engine/IStreamAudio.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Player {

// The player's view of an engine audio stream. Times are microseconds.
class PLAYBACKCORE_EXPORT IPlayerAudioStream : public Korvel::IRefCountable {
public:
    // The next block, null at the end; the argument is not used. Passes on
    // what the engine throws.
    virtual boost::intrusive_ptr<Proc::IDataAudio> ReadAudio(unsigned int) = 0;
    // As IPlayerVideoStream::Seek.
    virtual bool Seek(long long time) = 0;
    virtual long long GetCurTime() = 0;
    virtual long long GetDuration() const = 0;
    virtual bool HasData() = 0;
    // A Korvel::Conf::SampleFormats code, -1 when unknown.
    virtual int GetFormat() = 0;
    virtual int GetChannels() = 0;
    // Samples per second, -1 when unknown.
    virtual int GetFrequency() = 0;
    virtual boost::intrusive_ptr<Proc::IStreamAudio> GetInternal() const = 0;

protected:
    ~IPlayerAudioStream() override = default;
};

// An adapter holding its own reference to `stream`; null for a null stream.
PLAYBACKCORE_EXPORT boost::intrusive_ptr<IPlayerAudioStream> MakePlayerAudioStreamInt(
    boost::intrusive_ptr<Proc::IStreamAudio> stream);

}  // namespace Korvel::Player
