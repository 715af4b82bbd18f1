#pragma once

// Media for the benchmarks of compositions: clip streams made as stand-ins
// of the clips' length, and one opened file as the media controller leaves
// it (one video track and the composition that plays it).

#include "CompositionProviderSupport.h"

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Media/BaseController.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackVideo.h>

#include <engine/effects/SettingsResizer.h>

#include <typeinfo>

namespace Bench {

// Builds every clip's stream as a stand-in of the clip's length.
class StandInClips
    : public Media::BaseController<Media::Video, Korvel::Proc::IStreamVideo, Korvel::Proc::SettingsResizer> {
public:
    StandInClips() : PubSub::Agent("StandInClips") { subscribeAll(typeid(Media::Source<Media::Video>).name()); }

    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> buildStream(
        const Media::Source<Media::Video>*, const Korvel::Proc::SettingsResizer&,
        const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>&, const Media::Video*, long long length) override {
        return new ProviderTests::FakeStream<Korvel::Proc::IStreamVideo>(length);
    }
    StaticPreview::Object* generatePreview(const Media::Source<Media::Video>*, const Korvel::Proc::SettingsResizer&,
                                           const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>&) override {
        return nullptr;
    }
};

// A 60 s file with one video track, opened.
struct OpenedFile {
    OpenedFile() {
        range.to = 60000;
        composition.range = &range;
        composition.video = &track;
        track.file = &file;
        file.length = 60000;
        file.isOpened = true;
        file.videoTracks.push_back(&track);
        file.composition = &composition;
    }
    Media::File file;
    Media::File::Track::Video track;
    Composition::Object composition;
    Composition::Range range;
};

}  // namespace Bench
