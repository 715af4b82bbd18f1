#pragma once

#include <playbackcore/PlaybackCoreExport.h>

#include <basekit/IRefCountable.h>
#include <engine/IDataVideo.h>
#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Player {

class IAudioRenderer;
class IVideoRenderer;

// What a player plays and where. Stream and image changes are queued as
// jobs like the operations of IPlayerControl; renderers and the buffer size
// change at once.
class PLAYBACKCORE_EXPORT IPlayerCore : public virtual Korvel::IRefCountable {
public:
    virtual void SetRenderer(boost::intrusive_ptr<IAudioRenderer> renderer) = 0;
    // A new renderer shows the current image at once.
    virtual void SetRenderer(boost::intrusive_ptr<IVideoRenderer> renderer) = 0;
    // Null removes the stream.
    virtual void SetStream(boost::intrusive_ptr<Proc::IStreamAudio> stream) = 0;
    virtual void SetStream(boost::intrusive_ptr<Proc::IStreamVideo> stream) = 0;
    virtual void SetStreams(boost::intrusive_ptr<Proc::IStreamVideo> video,
                            boost::intrusive_ptr<Proc::IStreamAudio> audio) = 0;
    // Shows one still frame in place of the streams.
    virtual void SetImage(boost::intrusive_ptr<Proc::IDataVideo> frame) = 0;
    // The frames read ahead of the one shown (default 10); 0 reads on demand.
    virtual void SetBufferSize(unsigned int size) = 0;

protected:
    ~IPlayerCore() override = 0;
};

inline IPlayerCore::~IPlayerCore() = default;

}  // namespace Korvel::Player
