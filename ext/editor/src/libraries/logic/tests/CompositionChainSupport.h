#pragma once

// Real compositions for tests: the media chain that opens generated files,
// decodes them and builds the clips' processed streams, a composition
// controller for the stream providers under test, a composer that builds
// compositions by hand as the timeline does, and helpers that read frames.
//
// A fixture holds a Chain, then its providers (constructed with
// chain.controller, so that they register with it), then a Composer and
// the consumers:
//     CompositionTest::Chain chain;
//     Composition::Controller::VideoStreamProvider video{chain.controller};
//     CompositionTest::Composer composer;
//     ProviderTests::Consumer<Media::Video, IStreamVideo> consumer;

#include "ClipChainSupport.h"
#include "CompositionProviderSupport.h"
#include "FileRequester.h"

#include <logic/Composition/Controller.h>
#include <logic/Connection/Synchronizer.h>
#include <logic/Media/Controller.h>
#include <logic/Media/SourceController/SourceController.h>
#include <logic/Task/Controller.h>
#include <logic/Transition/SettingsFactory.h>
#include <media/ExecutorFactory.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Media/Audio.h>
#include <interface/Media/Messages.h>
#include <interface/Media/OverlaySource.h>
#include <interface/Media/Source.h>
#include <interface/Media/Video.h>
#include <interface/Transition/Object.h>

#include <engine/IDataVideo.h>
#include <engine/IStreamVideo.h>

#include <QtGui/QColor>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace CompositionTest {

// The media side of the program and the composition controller.
class Chain {
public:
    // By default the controller makes no providers: the test's own register
    // with it.
    explicit Chain(Composition::Controller::Providers providers = Composition::Controller::Providers::None);
    ~Chain();

    // The file, opened or failed.
    const Media::File* open(const std::string& path);
    // The first video (audio) track of the file; null when it failed to open
    // or has none.
    const Media::Video* video(const std::string& path);
    const Media::Audio* audio(const std::string& path);

    Task::Controller tasks;
    Core::ExecutorFactory executors;
    Media::Controller media;
    Media::SourceController sources;
    Connection::Synchronizer synchronizer;
    // Settings of clip effects and the order of effect lists.
    ClipTest::Catalogue catalogue;
    // Engine settings of the transitions.
    Transition::SettingsFactory transitions;
    TestSupport::FileRequester files;
    Composition::Controller controller;
};

// Where a clip lies in its composition and what part of its media it plays.
struct Placement {
    int level = 16;
    // Composition time, milliseconds.
    long long from = 0;
    long long to = 0;
    // Media time of the range's start, milliseconds.
    long long sourceFrom = 0;
    bool enabled = true;
    int zValue = 0;
};

// Links ranges to transitions as the timeline does.
class TransitionLinker : public Connection::View<Composition::Range, Transition::Object> {
public:
    TransitionLinker() : PubSub::Agent("TransitionLinker") {}
};

// Links ranges to titles as the timeline does.
class TitleLinker : public Connection::View<Composition::Range, Media::OverlaySource> {
public:
    TitleLinker() : PubSub::Agent("TitleLinker") {}
};

// Builds compositions as the timeline does: adds them, owns their ranges,
// links the ranges to clip sources it keeps, and edits all of them by
// request. Construct it after the providers under test.
class Composer : public ProviderTests::Timeline {
public:
    Composer();
    ~Composer() override;

    // A new composition, added and `length` milliseconds long, with the
    // controller's default outputs.
    Composition::Object* compose(long long length);
    // Sets the main video output's format by request.
    void format(const Composition::Object* composition, int width, int height, int rateN, int rateD,
                Media::Video::ResizeMode resizeMode = Media::Video::Letterbox);
    // Sets the main audio output's sample rate by request.
    void format(const Composition::Object* composition, int sampleRate);
    // Sets the main audio output's channel layout by request.
    void channels(const Composition::Object* composition, int layout);
    // A range of `media` placed in the composition and linked to a new clip
    // source over [sourceFrom, sourceFrom + to - from] of the media.
    const Composition::Range* clip(const Composition::Object* composition, const Media::Video* media,
                                   const Placement& placement);
    const Composition::Range* clip(const Composition::Object* composition, const Media::Audio* media,
                                   const Placement& placement);
    // A range placed in the composition and linked to `transition`, which
    // the caller keeps.
    const Composition::Range* transition(const Composition::Object* composition, const Transition::Object* transition,
                                         const Placement& placement);
    // A range placed in the composition and linked to `title`, which the
    // caller keeps.
    const Composition::Range* title(const Composition::Object* composition, const Media::OverlaySource* title,
                                    const Placement& placement);
    // The clip source linked to the range by clip(); edit it before the
    // composition is next rebuilt, or relink it.
    // Takes the range's link to the transition away.
    void unlink(const Composition::Range* range, const Transition::Object* transition);
    Media::Source<Media::Video>& videoSource(const Composition::Range* range);
    Media::Source<Media::Audio>& audioSource(const Composition::Range* range);
    void enable(const Composition::Range* range, bool enabled);

private:
    // A new range of the placement, linked to `linked` and inserted.
    template <class L>
    const Composition::Range* place(const Composition::Object* composition, const L* linked,
                                    const Placement& placement);
    void link(const Composition::Range* range, const Media::Source<Media::Video>* source);
    void link(const Composition::Range* range, const Media::Source<Media::Audio>* source);
    void link(const Composition::Range* range, const Transition::Object* transition);
    void link(const Composition::Range* range, const Media::OverlaySource* title);

    std::deque<Composition::Object> compositions_;
    std::deque<Composition::Range> ranges_;
    std::deque<Media::Source<Media::Video>> videoSources_;
    std::deque<Media::Source<Media::Audio>> audioSources_;
    std::map<const Composition::Range*, Media::Source<Media::Video>*> videoSourceOf_;
    std::map<const Composition::Range*, Media::Source<Media::Audio>*> audioSourceOf_;
    ProviderTests::SourceLinker<Media::Video> videoLinks_;
    ProviderTests::SourceLinker<Media::Audio> audioLinks_;
    TransitionLinker transitionLinks_;
    TitleLinker titleLinks_;
};

// Records every clip stream request of the media kind T as the source
// controller receives it; S is the stream, Settings the request's settings.
template <class T, class S, class Settings>
class BuildRequests : public PubSub::Subscriber<Media::Details::StreamBuildRequest<T, S, Settings>> {
public:
    struct Request {
        // A copy of the clip source asked for; its pointers are the asker's.
        Media::Source<T> source;
        std::vector<std::string> effects;
        Settings settings;
        long long length;
        const T* format;
    };

    BuildRequests() : PubSub::Agent("BuildRequests") { this->subscribeAll(typeid(Media::Source<T>).name()); }

    void notify(const Media::Details::StreamBuildRequest<T, S, Settings>& request) override {
        std::vector<std::string> effects;
        for (const Effect::Object* effect : request.object->effects)
            effects.push_back(effect->id);
        heard.push_back({*request.object, effects, *request.settings, request.length, request.format});
    }

    std::vector<Request> heard;
};

// Asks `consumer` for the stream of `output` and runs the event loop until
// it is available and, with `use`, taken into use; null when it does not
// become available within the loop's bound.
template <class T, class I>
const Stream::Object<T, I>* availableStream(ProviderTests::Consumer<T, I>& consumer, const T* output,
                                            bool use = true) {
    const Stream::Object<T, I>* stream = consumer.request(output);
    if (!TestSupport::pumpUntil([stream] { return stream->isAvailable; }))
        return nullptr;
    if (use)
        consumer.use(stream, true);
    return stream;
}

// The frame a stream gives after a seek to `time` milliseconds; null at its end.
boost::intrusive_ptr<Korvel::Proc::IDataVideo> frameAt(const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream,
                                                       long long time);
// The colour of a frame at a point given in fractions of its width and
// height; invalid for no frame.
QColor colourAt(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame, double x = 0.5, double y = 0.5);
QColor colourAt(const QImage& image, double x = 0.5, double y = 0.5);

// 128x96 lossless RGB video at 25 fps, 2 s: frame n is red 250, green and
// blue 5 * n. A companion of ClipTest::grayRamp (64x48, frame n gray 5 * n).
std::string redRamp();

}  // namespace CompositionTest
