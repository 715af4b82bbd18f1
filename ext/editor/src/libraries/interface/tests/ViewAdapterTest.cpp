#include <interface/Animation/Item.h>
#include <interface/Autotest/Details/ObjectViewBase.h>
#include <interface/Capture/Details/AudioViewBase.h>
#include <interface/Capture/Details/CountDownViewBase.h>
#include <interface/Composition/Details/MarkerViewBase.h>
#include <interface/Composition/Details/ObjectViewBase.h>
#include <interface/Composition/Details/RangeViewBase.h>
#include <interface/Device/OutputViewBase.h>
#include <interface/Editor/Details/ObjectViewBase.h>
#include <interface/EditorCollection/ContainerViewBase.h>
#include <interface/Effect/Object.h>
#include <interface/Envelope/Transformation.h>
#include <interface/Film/Details/ObjectViewBase.h>
#include <interface/FilmStrip/Details/ObjectViewBase.h>
#include <interface/Import/Object.h>
#include <interface/Media/FileTarget.h>
#include <interface/Media/Details/AudioViewBase.h>
#include <interface/Media/Details/FileViewBase.h>
#include <interface/Media/Details/VideoViewBase.h>
#include <interface/Overlay/Preset.h>
#include <interface/Playback/Details/ObjectViewBase.h>
#include <interface/Preview/Details/ObjectViewBase.h>
#include <interface/Report/Details/ProgressViewBase.h>
#include <interface/Ruler/Details/ObjectViewBase.h>
#include <interface/Selection/View.h>
#include <interface/Slideshow/Details/AudioViewBase.h>
#include <interface/Slideshow/Details/ObjectViewBase.h>
#include <interface/Slideshow/Details/SlideViewBase.h>
#include <interface/Stabilization/Details/ObjectViewBase.h>
#include <interface/State/Details/ExportStateViewBase.h>
#include <interface/State/Details/LoadStateViewBase.h>
#include <interface/State/Details/ObjectViewBase.h>
#include <interface/Stream/ObjectViewBase.h>
#include <interface/Task/Details/ObjectViewBase.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Details/ClipViewBase.h>
#include <interface/Timeline/Details/ObjectViewBase.h>
#include <interface/Transformation/Object.h>
#include <interface/Transition/Object.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Follows timelines and clips at once, through their two adapters.
class TimelineWatcher : public Timeline::Details::ObjectViewBase, public Timeline::Details::ClipViewBase {
public:
    explicit TimelineWatcher(Log* log) : PubSub::Agent("TimelineWatcher"), log_(log) {}

    void timelineAdded(const Timeline::Object*) override { log_->push_back("timelineAdded(o)"); }
    void timelineChanged(const Timeline::Object*, const Timeline::Object*) override {
        log_->push_back("timelineChanged(o, old)");
    }
    void timelineChanged() override { log_->push_back("timelineChanged()"); }
    void clipAdded() override { log_->push_back("clipAdded()"); }
    void clipChanged(const Timeline::Clip*) override { log_->push_back("clipChanged(o)"); }
    void clipRemoved(const Timeline::Clip*) override { log_->push_back("clipRemoved(o)"); }
    // Shared by both adapters.
    void added() override { log_->push_back("added()"); }
    void removed() override { log_->push_back("removed()"); }

    using Timeline::Details::ClipViewBase::doAdd;
    using Timeline::Details::ClipViewBase::doRemove;

private:
    Log* log_;
};

// Owns timelines and answers changes.
class TimelineOwner : public Timeline::Details::ObjectViewBase {
public:
    TimelineOwner() : PubSub::Agent("TimelineOwner") { owner.adder.subscribeAll(typeName()); }
    using Timeline::Details::ObjectViewBase::doAdd;
    using Timeline::Details::ObjectViewBase::doRemove;
};

TEST(ViewAdapterTest, OneClassFollowsTwoTypesUnderTheirOwnNames) {
    Log log;
    TimelineOwner owner;
    Timeline::Object timeline;
    owner.doAdd(&timeline, true);
    TimelineWatcher watcher(&log);
    watcher.timelineObserve(&timeline);
    EXPECT_EQ(log, (Log{"timelineAdded(o)", "added()", "timelineChanged()"}));

    log.clear();
    Timeline::Clip clip;
    watcher.doAdd(&clip, true);  // owns the clip
    EXPECT_EQ(log, (Log{"clipAdded()", "added()", "clipChanged(o)"}))
        << "the default clipAdded(o) reaches clipAdded(); clipChanged() is not overridden";

    log.clear();
    watcher.timelineChange(nullptr)->hiddenTracks = {TrackTypes::MainVideo};
    EXPECT_EQ(log, (Log{"timelineChanged(o, old)", "timelineChanged()"}));
    EXPECT_EQ(timeline.hiddenTracks.count(TrackTypes::MainVideo), 1u);

    log.clear();
    watcher.doRemove(&clip);
    EXPECT_EQ(log, (Log{"clipChanged(o)", "removed()", "clipRemoved(o)"}));
    owner.doRemove(&timeline);
}

TEST(ViewAdapterTest, TableLookups) {
    TimelineOwner owner;
    Timeline::Object owned, observed, stranger;
    owner.doAdd(&owned, true);
    owner.timelineObserve(&observed);
    struct Case {
        const Timeline::Object* object;
        bool isObserved, isOwned;
        const Timeline::Object* ownerPointer;
    };
    const Case cases[] = {
        {&owned, true, true, &owned},
        {&observed, true, false, nullptr},
        {&stranger, false, false, &stranger},
        {nullptr, false, false, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(owner.timelineIsObserved(c.object), c.isObserved);
        EXPECT_EQ(owner.timelineIsOwned(c.object), c.isOwned);
        EXPECT_EQ(owner.timelineOwnerPointer(c.object), c.ownerPointer);
    }
    owner.timelineForget(&observed);
    EXPECT_FALSE(owner.timelineIsObserved(&observed));
    owner.doRemove(&owned);
}

// Two adapters with one prefix: the typed hooks stay apart, the bare ones
// are shared.
class AudioListener : public Media::Details::AudioViewBase, public Slideshow::Details::AudioViewBase {
public:
    AudioListener() : PubSub::Agent("AudioListener") {}
    void audioAdded(const Media::Audio*) override { ++mediaAdded; }
    void audioAdded(const Slideshow::Audio*) override { ++slideshowAdded; }
    void audioChanged() override { ++changes; }
    int mediaAdded = 0, slideshowAdded = 0, changes = 0;
};

TEST(ViewAdapterTest, OnePrefixForTwoTypes) {
    AudioListener listener;
    Media::Audio format;
    Slideshow::Audio music;
    listener.Media::Details::AudioViewBase::audioObserve(&format);
    listener.Slideshow::Details::AudioViewBase::audioObserve(&music);
    EXPECT_EQ(listener.mediaAdded, 1);
    EXPECT_EQ(listener.slideshowAdded, 1);
    EXPECT_EQ(listener.changes, 2);
}

TEST(ViewAdapterTest, DestroyingReachesNoPrefixedHook) {
    Log log;
    Timeline::Object timeline;
    {
        TimelineWatcher watcher(&log);
        watcher.timelineObserve(&timeline);
        log.clear();
    }
    EXPECT_EQ(log, Log{});
}

// Every adapter builds, on its own type.
template <class Adapter>
struct Participant : Adapter {
    Participant() : PubSub::Agent("Participant") {}
};

TEST(ViewAdapterTest, EveryAdapterBuilds) {
    Participant<Composition::Details::ObjectViewBase> composition;
    Participant<Composition::Details::RangeViewBase> range;
    Participant<Composition::Details::MarkerViewBase> marker;
    Participant<Media::Details::FileViewBase> file;
    Participant<Media::Details::VideoViewBase> video;
    Participant<Media::Details::AudioViewBase> audio;
    Participant<Task::Details::ObjectViewBase> task;
    Participant<Editor::Details::ObjectViewBase> editor;
    Participant<Ruler::Details::ObjectViewBase> ruler;
    Participant<FilmStrip::Details::ObjectViewBase> filmStrip;
    Participant<Stabilization::Details::ObjectViewBase> stabilization;
    Participant<Preview::Details::ObjectViewBase<Preview::Object<Effect::Object>>> effectPreview;
    Participant<Preview::Details::ObjectViewBase<Preview::Object<Transition::Object>>> transitionPreview;
    Participant<Preview::Details::ObjectViewBase<Preview::Object<Overlay::Preset>>> overlayPreview;
    Participant<Preview::Details::ObjectViewBase<Preview::Object<Import::Object>>> importPreview;
    Participant<Preview::Details::ObjectViewBase<Preview::Object<Media::FileTarget>>> fileTargetPreview;
    Participant<Preview::Details::ObjectViewBase<Preview::Object<Envelope::Transformation>>> envelopePreview;
    Participant<Playback::Details::ObjectViewBase> playback;
    Participant<Device::OutputViewBase<Media::Video>> videoOutput;
    Participant<Device::OutputViewBase<Media::Audio>> audioOutput;
    Participant<Capture::Details::AudioViewBase> capture;
    Participant<Capture::Details::CountDownViewBase> countDown;
    Participant<State::Details::ObjectViewBase<Timeline::Object>> state;
    Participant<State::Details::LoadStateViewBase<Timeline::Object>> loadState;
    Participant<State::Details::ExportStateViewBase<Timeline::Object>> exportState;
    Participant<Slideshow::Details::SlideViewBase> slide;
    Participant<Slideshow::Details::ObjectViewBase> slideshow;
    Participant<Film::Details::ObjectViewBase> film;
    Participant<Autotest::Details::ObjectViewBase> autotest;
    Participant<Report::Details::ProgressViewBase> progress;
    Participant<Stream::ObjectViewBase<Stream::Object<Media::Video, Korvel::Proc::IStreamVideo>>> videoStream;
    Participant<Stream::ObjectViewBase<Stream::Object<Media::Audio, Korvel::Proc::IStreamAudio>>> audioStream;
    Participant<EditorCollection::ContainerViewBase<EditorCollection::Container<Effect::Object>>> collection;
    Participant<Selection::View<Timeline::Clip>> selection;
    Selection::Set<Timeline::Clip> selected;
    selection.selectionObserve(&selected);
    EXPECT_TRUE(selection.selectionIsObserved(&selected));
    EXPECT_FALSE(selection.selectionIsOwned(&selected));
    Media::Video format;
    video.videoObserve(&format);
    EXPECT_TRUE(video.videoIsObserved(&format));
    EXPECT_FALSE(audio.audioIsObserved(nullptr));
    Preview::Object<Envelope::Transformation> panAndZoom;
    envelopePreview.previewObserve(&panAndZoom);
    EXPECT_TRUE(envelopePreview.previewIsObserved(&panAndZoom));
    EXPECT_EQ(envelopePreview.previewOwnerPointer(&panAndZoom), nullptr);
}

}  // namespace
