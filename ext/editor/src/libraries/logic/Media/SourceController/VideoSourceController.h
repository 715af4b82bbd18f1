#pragma once

#include <logic/Media/SourceController/ChainFactories.h>
#include <logic/Media/SourceController/SourceController.h>

#include <interface/Media/BaseController.h>

#include <engine/IStreamVideo.h>
#include <engine/effects/SettingsResizer.h>

#include <deque>
#include <string>

namespace Effect {
class Object;
}

namespace Media {

// Builds the processed stream of a video clip source over its decoded
// stream: the used part at the range's length and the output frame rate,
// with the clip's effects, crop and move envelopes, the fit into the output
// frame, fades and the freeze-frame hold; and its preview picture. Each step
// wraps the stream built so far. GUI thread only.
class SourceController::VideoSourceController
    : public Media::BaseController<Media::Video, Korvel::Proc::IStreamVideo, Korvel::Proc::SettingsResizer> {
public:
    explicit VideoSourceController(ChainFactories factories = ChainFactories::engine());
    ~VideoSourceController() override;

    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> buildStream(
        const Media::Source<Media::Video>* source, const Korvel::Proc::SettingsResizer& resizer,
        const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream, const Media::Video* output,
        long long length) override;
    // A new StaticPreview::ImageObject of the first frame the chain without
    // its timings, fades and hold gives at the stream's position; null when
    // it gives none.
    StaticPreview::Object* generatePreview(const Media::Source<Media::Video>* source,
                                           const Korvel::Proc::SettingsResizer& resizer,
                                           const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream) override;

private:
    using Stream = boost::intrusive_ptr<Korvel::Proc::IStreamVideo>;
    using Effects = std::deque<const Effect::Object*>;

    // The chain up to the last effect group; timings only with `timed`.
    Stream buildPicture(const Media::Source<Media::Video>& source, const Korvel::Proc::SettingsResizer& resizer,
                        Stream stream, const Media::Video* output, long long length, bool timed);

    Stream prepareStream(const Korvel::Proc::SettingsResizer& resizer, const Stream& stream,
                         bool needsPreparation) const;
    Stream applyEffects(const Effects& group, Stream stream, const Korvel::Proc::SettingsResizer& resizer,
                        std::string& name) const;
    Stream uploadStream(bool needsUpload, Stream stream, std::string& name) const;
    Stream applyTimings(const Media::Source<Media::Video>& source, Stream stream, long long length,
                        const Media::Video* output) const;
    Stream applyTransform(const Media::Source<Media::Video>& source, Stream stream, bool beforeFit,
                          std::string& name) const;
    Stream applyResize(const Korvel::Proc::SettingsResizer& resizer, Stream stream, std::string& name) const;
    Stream applyFades(const Media::Source<Media::Video>& source, Stream stream) const;
    Stream applyRepeat(const Media::Source<Media::Video>& source, Stream stream, long long length,
                       const Media::Video* output) const;
    Stream frameRate(const Stream& stream, const Media::Video* output) const;

    const ChainFactories factories;
};

}  // namespace Media
