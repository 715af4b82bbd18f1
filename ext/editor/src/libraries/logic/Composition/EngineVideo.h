#pragma once

#include <logic/Composition/StreamEngine.h>

#include <engine/IFilterCutController.h>
#include <engine/IStreamVideo.h>
#include <engine/compose/IMappedStream.h>
#include <engine/compose/ISmartMapVideo.h>
#include <engine/effects/IEffectVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <map>
#include <string>

namespace Korvel::Proc {
class GraphicsSceneOverlay;
class IFilterFrameRate;
class IFilterOverlay;
}  // namespace Korvel::Proc

namespace Media {
class Video;
}

namespace Resource {
class Video;
}

namespace Composition {

// The video engine. Its chain, input to output:
//   mainMap (every level but 32) -> upperMap at z-order -1, under the
//   level-32 clips, composed by the image blender -> frame uploader (only
//   when the output is not for export) -> overlay filter painting
//   titleOverlay (composition time) -> cut controller (the consumer's
//   window, re-based to 0) -> frame-rate filter (the output's rate) ->
//   output, a lockable stream.
// Every field that holds an engine object holds one reference; the output
// object stays the same for the engine's whole life.
class EngineVideo
    : public StreamEngine<Media::Video, Korvel::Proc::IStreamVideo, Korvel::Proc::ISmartMapVideo,
                          Korvel::Proc::IMappedStreamVideo> {
public:
    // The level whose clips lie over all others.
    static constexpr int UPPER_LEVEL = 32;

    // Builds the chain for the output `stream->source`. Throws
    // std::invalid_argument ("EngineVideo") for a stream without a source and
    // Korvel::Proc::FilterException, logged, when the filter factory makes
    // no map or filter of the chain; the engine's own exceptions pass on.
    explicit EngineVideo(const Stream::Object<Media::Video, Korvel::Proc::IStreamVideo>* stream);
    ~EngineVideo() override;

    // upperMap for level 32, mainMap for every other level.
    boost::intrusive_ptr<Korvel::Proc::ISmartMapVideo> level2map(int level) override;
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> impl() override;
    // Locks output, upperMap, then mainMap; a lock that fails releases the
    // ones taken before it. unlock() releases them in the reverse order.
    void lock() override;
    void unlock() override;
    // For a composition of non-zero length: black under an empty mainMap,
    // mainMap under every level-32 clip and the image blender over the
    // whole length; the handles go to `fillers` and `effects`. A filler or
    // blender that cannot be made is left out with an error in the log.
    void fixup() override;
    // The template's test, and every resource stream available.
    bool isReady() const override;
    bool isReady(const StreamObject* stream) const override;
    // `from`, or `sourceDuration` - `from` for a reversed source; 0 for none.
    long long previewTime(const Media::Source<Media::Video>* const source) const override;

    boost::intrusive_ptr<Korvel::Proc::ISmartMapVideo> mainMap;
    boost::intrusive_ptr<Korvel::Proc::ISmartMapVideo> upperMap;
    boost::intrusive_ptr<Korvel::Proc::IFilterCutControllerVideo> cutController;
    boost::intrusive_ptr<Korvel::Proc::IFilterFrameRate> frameRateFilter;
    // The titles of the stream; configured by the provider on each rebuild.
    boost::intrusive_ptr<Korvel::Proc::GraphicsSceneOverlay> titleOverlay;
    boost::intrusive_ptr<Korvel::Proc::IFilterOverlay> overlayFilter;
    // A Korvel::Proc::IStreamVideoLockable.
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> output;
    // The stream objects of the video resources the titles use, by resource
    // name; allocated and deleted by the provider.
    std::map<std::string, Stream::Object<Media::Video, Korvel::Proc::IStreamVideo>*> resourceStreams;
    // The acquired resources of the same names; deleted by the provider.
    std::map<std::string, const Resource::Video*> resourceVideos;
};

}  // namespace Composition
