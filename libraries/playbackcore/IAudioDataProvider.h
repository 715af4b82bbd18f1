#pragma once

#include <playbackcore/PlaybackCoreExport.h>

#include <engine/IDataAudio.h>
#include <engine/IFormatCodecAudio.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Player {

// Where an audio renderer pulls its sound from. Not counted: whoever hands
// it over keeps it alive while it is in use.
class PLAYBACKCORE_EXPORT IAudioDataProvider {
public:
    // The next block of audio, or null when there is none (the end, or no
    // audio); called on the renderer's own thread.
    virtual boost::intrusive_ptr<Proc::IDataAudio> GetAudioData() = 0;
    // The format of the audio, or null without audio.
    virtual boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const = 0;

protected:
    virtual ~IAudioDataProvider() = default;
};

}  // namespace Korvel::Player
