#pragma once

#include <engine/compose/ISmartMapVideo.h>
#include <engine/compose/SmartMapCore.h>
#include <engine/ff/FFPtr.h>

#include <vector>

namespace Korvel::FF {

// A video layer's read state: its frame at the map's position.
struct VideoCursor {
    boost::intrusive_ptr<Proc::IDataVideo> frame;
    // Map time where that frame ends.
    long long end = 0;
    // The layer's stream has no more frames.
    bool ended = false;

    void Reset() {
        frame.reset();
        end = 0;
        ended = false;
    }
};

struct VideoMapKind {
    using Map = Proc::ISmartMapVideo;
    using Stream = Proc::IStreamVideo;
    using Handle = Proc::IMappedStreamVideo;
    using Effect = Proc::IEffectVideo;
    using Layers = Proc::IEffectVideoLayers;
    using Data = Proc::IDataVideo;
    using Cursor = VideoCursor;

    // Reads on until the cursor holds the frame covering map time `time`
    // of a layer placed at `position` and ending at `end`.
    static void Prime(Stream& stream, Cursor& cursor, long long position, long long end, long long time);
};

// The video smart map. A frame of a single layer passes through retimed,
// sharing its picture; gaps share one transparent picture.
class SmartMapVideo final : public SmartMapCore<VideoMapKind> {
public:
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override;

private:
    boost::intrusive_ptr<Proc::IDataVideo> readAt(long long time) override;
    // The layer's frame covering `time`, read on as needed; false when its
    // stream has ended.
    bool frameAt(Layer& layer, long long time);
    // A transparent frame of the bottom layer's size.
    boost::intrusive_ptr<Proc::IDataVideo> gap();

    // Reused from read to read.
    std::vector<Layer*> active_;
    std::vector<boost::intrusive_ptr<Proc::IDataVideo>> frames_;
    std::vector<Layer*> shown_;
    // The transparent picture the gap frames share; never written after.
    FramePtr clear_;
};

}  // namespace Korvel::FF
