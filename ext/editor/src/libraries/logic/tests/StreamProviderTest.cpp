#include <logic/Media/Controller.h>
#include <logic/Media/StreamProvider.h>
#include <logic/Task/Controller.h>

#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Media/View.h>
#include <interface/Stream/View.h>
#include <interface/Task/Reporter.h>
#include <interface/Types/String.h>
#include <media/AudioDecoder.h>
#include <media/ExecutorFactory.h>
#include <media/ICreatorAudioDecoder.h>
#include <media/ICreatorVideoDecoder.h>
#include <media/VideoDecoder.h>

#include <engine/IDataVideo.h>
#include <engine/StreamBase.h>
#include <engine/core/UnreadableFiles.h>
#include <engine/decode/DecoderSessions.h>
#include <engine/core/Property.h>

#include <EventLoop.h>
#include "FileRequester.h"
#include "StreamHolder.h"
#include <MediaFixtures.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Korvel::Test::Fixture;
using Korvel::Proc::IStreamAudio;
using Korvel::Proc::IStreamVideo;

// What the provider asked of the decoder creator.
struct DecoderCall {
    std::string path;
    int index;
    bool hasStream;
    std::set<long long> positions;
    bool withPreview;
};

// Decides what the fake decoders deliver; shared with their worker threads
// only through the atomics.
struct Script {
    std::vector<DecoderCall> calls;
    bool failDecodes = false;
    std::set<long long> unreadable;
    // Running decoders wait while set.
    std::atomic<bool> hold{false};
    std::atomic<int> running{0};
    // Made and not deleted yet: a decoder goes once its results were read.
    std::atomic<int> alive{0};
};

// A stream with nothing in it: the provider only passes streams around.
template <class I>
class EmptyStream : public Korvel::Proc::StreamBase<I> {
public:
    void Initialize(const Korvel::Core::Property&) override {}
    Korvel::Core::Property GetSettings() const override { return {}; }
    long long GetDuration() const override { return 0; }
    long long GetPosition() override { return 0; }
    void RequestSeek(long long, boost::intrusive_ptr<Korvel::Proc::IStream>) override {}
    void DoSeek() override {}
    bool GetSeekResult() override { return true; }
    Korvel::Core::Property GetStatistic() const override { return {}; }
    void ReleaseInternalData() override {}
    decltype(std::declval<I&>().Read()) Read() override { return nullptr; }
    decltype(std::declval<const I&>().GetFormatCodec()) GetFormatCodec() const override { return nullptr; }
};

template <class I>
boost::intrusive_ptr<I> newStream() {
    return new EmptyStream<I>;
}

// Runs the event loop for a while, for what must not happen.
void runFor(int msec) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < msec)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Delivers what the script says, decided on the GUI thread when made.
template <class I, class D>
class FakeDecoder : public D {
public:
    FakeDecoder(Script& script, const boost::intrusive_ptr<I>& given, const std::set<long long>& positions,
                bool waveform)
        : script_(script), positions_(positions) {
        ++script.alive;
        decoded_ = given ? given : (script.failDecodes ? nullptr : newStream<I>());
        for (const long long p : positions)
            if (!script.unreadable.count(p))
                previews_[p] = newStream<I>();
        if (waveform && decoded_)
            waveform_ = newStream<I>();
    }

    ~FakeDecoder() override { --script_.alive; }

    void execute(Task::Object::Reporter* reporter) override {
        ++script_.running;
        struct Done {
            Script& script;
            ~Done() { --script.running; }
        } done{script_};
        while (script_.hold)
            std::this_thread::sleep_for(std::chrono::milliseconds(1)), reporter->report(-1);
    }
    const boost::intrusive_ptr<I>& streamDecoded() const override { return decoded_; }
    boost::intrusive_ptr<I> streamPreview(long long p) const override {
        if (waveform_)
            return waveform_;
        const auto found = previews_.find(p);
        return found == previews_.end() ? nullptr : found->second;
    }
    const std::set<long long>& previewPositions() const override { return positions_; }

private:
    Script& script_;
    std::set<long long> positions_;
    boost::intrusive_ptr<I> decoded_;
    boost::intrusive_ptr<I> waveform_;
    std::map<long long, boost::intrusive_ptr<I>> previews_;
};

class FakeCreators : public Media::ICreatorVideoDecoder, public Media::ICreatorAudioDecoder {
public:
    Media::VideoDecoder* CreateVideoDecoder(const Types::String& path, int index,
                                            const boost::intrusive_ptr<IStreamVideo>& decoded,
                                            const std::set<long long>& positions, long long) override {
        video.calls.push_back({path.toStdString(), index, bool(decoded), positions, false});
        return new FakeDecoder<IStreamVideo, Media::VideoDecoder>(video, decoded, positions, false);
    }
    Media::AudioDecoder* CreateAudioDecoder(const Types::String& path, int index,
                                            const boost::intrusive_ptr<IStreamAudio>& decoded, long long,
                                            bool withPreview) override {
        const std::set<long long> positions = withPreview ? std::set<long long>{0} : std::set<long long>();
        audio.calls.push_back({path.toStdString(), index, bool(decoded), positions, withPreview});
        return new FakeDecoder<IStreamAudio, Media::AudioDecoder>(audio, decoded, positions, withPreview);
    }

    Script video;
    Script audio;
};

class StreamProviderTest : public ::testing::Test {
protected:
    StreamProviderTest() : media(&parsers, &creators, &creators) {}
    ~StreamProviderTest() override { creators.video.hold = creators.audio.hold = false; }

    const Media::Video* videoOf(const Media::File* file) { return file->videoTracks.at(0); }
    const Media::Audio* audioOf(const Media::File* file) { return file->audioTracks.at(0); }
    // Lets finished decoders reach the provider.
    static bool settle(const std::function<bool()>& done) { return TestSupport::pumpUntil(done); }
    // An object not using its stream, served and given its preview at 0 once
    // every decode has ended; null when it never got them.
    const Stream::Object<Media::Video, IStreamVideo>* servedAtZero(const Media::File* file) {
        const auto* object = videoHolder.request(videoOf(file), false, 0);
        if (!settle([&] { return object->impl && object->preview; }))
            return nullptr;
        TestSupport::settle();
        return object;
    }

    // Outlives the task controller, which deletes the decoders it still holds.
    FakeCreators creators;
    Task::Controller tasks;
    Core::ExecutorFactory parsers;
    Media::Controller media;
    TestSupport::FileRequester files;
    TestSupport::StreamHolder<Media::Video, IStreamVideo> videoHolder;
    TestSupport::StreamHolder<Media::Audio, IStreamAudio> audioHolder;
};

TEST_F(StreamProviderTest, AnObjectInUseWaitsForItsOwnDecodedStream) {
    const Media::File* file = files.open(Fixture("h264_aac.mp4"));
    ASSERT_TRUE(file->isOpened);
    const auto* object = videoHolder.request(videoOf(file), true);
    EXPECT_TRUE(videoHolder.taken(object));
    EXPECT_EQ(object->impl, nullptr);
    EXPECT_FALSE(object->isAvailable);
    ASSERT_EQ(creators.video.calls.size(), 1u);
    const DecoderCall& call = creators.video.calls[0];
    EXPECT_EQ(call.path, Fixture("h264_aac.mp4"));
    EXPECT_EQ(call.index, file->videoTracks.at(0)->index);
    EXPECT_FALSE(call.hasStream);
    EXPECT_EQ(call.positions, (std::set<long long>{0}));

    ASSERT_TRUE(settle([&] { return object->impl != nullptr; }));
    EXPECT_TRUE(object->isAvailable);
    EXPECT_NE(object->preview, nullptr) << "the decode extracted the preview at 0";
    files.close(file);
}

TEST_F(StreamProviderTest, AnAddForAnUnknownSourceIsLeftToOthers) {
    Media::Video stranger;
    const auto* object = videoHolder.request(&stranger, true);
    EXPECT_FALSE(videoHolder.taken(object));
    EXPECT_TRUE(creators.video.calls.empty());
}

TEST_F(StreamProviderTest, ADeclaredStreamGoesToTheFirstUserAndNeverToTwo) {
    const Media::File* file = files.open(Fixture("h264_aac.mp4"));
    const auto* first = videoHolder.request(videoOf(file), true);
    ASSERT_TRUE(settle([&] { return first->impl != nullptr; }));
    videoHolder.use(first, false);

    // The stream given back is free again only once no object holds it;
    // a spare is decoded for the two waiting objects.
    const auto* a = videoHolder.request(videoOf(file), false);
    const auto* b = videoHolder.request(videoOf(file), false);
    ASSERT_TRUE(settle([&] { return a->impl && b->impl; }));
    EXPECT_EQ(a->impl, b->impl);
    EXPECT_TRUE(a->isAvailable);
    EXPECT_TRUE(b->isAvailable);

    videoHolder.use(a, true);
    EXPECT_TRUE(a->isAvailable);
    EXPECT_FALSE(b->isAvailable) << "taken by the first user";
    EXPECT_EQ(b->impl, a->impl);

    // The second holder wanting it too gets a stream of its own.
    videoHolder.use(b, true);
    ASSERT_TRUE(settle([&] { return b->impl && b->isAvailable; }));
    EXPECT_NE(b->impl, a->impl);
    EXPECT_TRUE(a->isAvailable);
    files.close(file);
}

TEST_F(StreamProviderTest, AStreamGivenBackIsReusedWithoutDecodingAgain) {
    const Media::File* file = files.open(Fixture("h264_aac.mp4"));
    const auto* first = videoHolder.request(videoOf(file), true);
    ASSERT_TRUE(settle([&] { return first->impl != nullptr; }));
    // The finished decoder, which holds the stream too, is deleted first.
    TestSupport::settle();
    const IStreamVideo* stream = first->impl.get();
    const size_t decodes = creators.video.calls.size();
    videoHolder.release(first);

    const auto* second = videoHolder.request(videoOf(file), true);
    ASSERT_TRUE(settle([&] { return second->impl != nullptr; }));
    EXPECT_EQ(second->impl.get(), stream);
    EXPECT_EQ(creators.video.calls.size(), decodes);
    files.close(file);
}

TEST_F(StreamProviderTest, TracksOfOnePathAndIndexShareStreamsAndPreviews) {
    const Media::File* one = files.open(Fixture("h264_aac.mp4"));
    const Media::File* two = files.open(Fixture("h264_aac.mp4"));
    const auto* first = videoHolder.request(videoOf(one), false);
    ASSERT_TRUE(settle([&] { return first->impl != nullptr; }));
    const size_t decodes = creators.video.calls.size();

    const auto* second = videoHolder.request(videoOf(two), false);
    EXPECT_EQ(second->impl, first->impl) << "declared from the shared group at once";
    EXPECT_EQ(second->preview, first->preview);
    EXPECT_EQ(creators.video.calls.size(), decodes);
    files.close(one);
    files.close(two);
}

TEST_F(StreamProviderTest, AStreamTakenOnOneTrackOfAGroupIsNoLongerDeclaredOnAnyOther) {
    const Media::File* one = files.open(Fixture("h264_aac.mp4"));
    const Media::File* two = files.open(Fixture("h264_aac.mp4"));
    const auto* first = videoHolder.request(videoOf(one), false);
    ASSERT_TRUE(settle([&] { return first->impl != nullptr; }));
    const auto* second = videoHolder.request(videoOf(two), false);
    const auto* third = videoHolder.request(videoOf(one), false);
    ASSERT_EQ(second->impl, first->impl);
    ASSERT_EQ(third->impl, first->impl);
    // Given up by its holder, then taken by the first: neither other
    // holder still counts on it.
    videoHolder.release(third);
    videoHolder.use(first, true);
    EXPECT_TRUE(first->isAvailable);
    EXPECT_FALSE(second->isAvailable) << "declared on the other track";

    // Once the first gives it back, the second may take it.
    videoHolder.use(first, false);
    videoHolder.use(second, true);
    ASSERT_TRUE(settle([&] { return second->isAvailable; }));
    EXPECT_FALSE(first->isAvailable);
    files.close(one);
    files.close(two);
}

TEST_F(StreamProviderTest, EveryTrackOfAGroupGetsAndKeepsThePreviewsItsObjectsWant) {
    const Media::File* one = files.open(Fixture("h264_aac.mp4"));
    const Media::File* two = files.open(Fixture("h264_aac.mp4"));
    // The other track's object comes while the first decode runs.
    const auto* first = videoHolder.request(videoOf(one), true);
    const auto* second = videoHolder.request(videoOf(two), false);
    ASSERT_TRUE(settle([&] { return first->preview && second->preview; }));
    EXPECT_EQ(second->preview, first->preview);
    videoHolder.release(second);

    // A decode the other track asks for at another position keeps the
    // preview that the first track's object shows.
    const auto* elsewhere = videoHolder.request(videoOf(two), true, 1000);
    ASSERT_TRUE(settle([&] { return elsewhere->impl && elsewhere->isAvailable && elsewhere->preview; }));
    TestSupport::settle();
    const size_t decodes = creators.video.calls.size();
    const auto* again = videoHolder.request(videoOf(one), false);
    EXPECT_EQ(again->preview, first->preview) << "still held by the group";
    for (std::size_t i = decodes; i < creators.video.calls.size(); ++i)
        EXPECT_TRUE(creators.video.calls[i].positions.empty()) << "decode " << i << " extracts previews again";
    files.close(one);
    files.close(two);
}

// A holder that moves its object to another time leaves it the preview it
// had until the next walk over the file's objects, which gives it the
// group's preview at the new time.
TEST_F(StreamProviderTest, AnObjectMovedToAnotherTimeGetsItsPreviewAtTheNextWalk) {
    const Media::File* file = files.open(Fixture("h264_aac.mp4"));
    const auto* moved = videoHolder.request(videoOf(file), false, 0);
    ASSERT_TRUE(settle([&] { return moved->impl && moved->preview; }));
    const auto* later = videoHolder.request(videoOf(file), false, 1000);
    ASSERT_TRUE(settle([&] { return later->impl && later->preview; }));
    ASSERT_NE(later->preview, moved->preview);

    videoHolder.moveTo(moved, 1000);
    EXPECT_NE(moved->preview, later->preview) << "kept until the next walk";
    // A stream used and given back walks the objects while one is ready.
    const auto* user = videoHolder.request(videoOf(file), true, 1000);
    ASSERT_TRUE(settle([&] { return user->impl && user->isAvailable; }));
    videoHolder.use(user, false);
    ASSERT_TRUE(settle([&] { return moved->preview == later->preview; }));
    files.close(file);
}

// An object taken from its holder that is used at a new time in one change
// waits for a stream of its own; its new time is asked for with the next
// decode, though the one its change started asked for the old time.
TEST_F(StreamProviderTest, ATakenObjectUsedAtAnotherTimeGetsThatPreviewWithTheNextDecode) {
    const Media::File* file = files.open(Fixture("h264_aac.mp4"));
    const auto* first = servedAtZero(file);
    ASSERT_NE(first, nullptr);
    // Both are declared the one ready stream, which the first then takes.
    const auto* moved = videoHolder.request(videoOf(file), false, 0);
    const auto* other = videoHolder.request(videoOf(file), false, 0);
    videoHolder.use(first, true);
    ASSERT_FALSE(moved->isAvailable);
    ASSERT_FALSE(other->isAvailable);

    videoHolder.useAt(moved, 2000);
    ASSERT_TRUE(settle([&] { return moved->impl && moved->isAvailable; }));
    videoHolder.use(other, true);
    ASSERT_TRUE(settle([&] { return other->isAvailable && moved->preview && moved->preview != first->preview; }));
    ASSERT_FALSE(creators.video.calls.empty());
    EXPECT_EQ(creators.video.calls.back().positions, (std::set<long long>{2000}));
    files.close(file);
}

// Objects added one after another at new times each ask for their own time
// alone, and an object at a time already asked for asks nothing.
TEST_F(StreamProviderTest, EachObjectAddedAsksForItsOwnTimeOnce) {
    const Media::File* file = files.open(Fixture("h264_aac.mp4"));
    const auto* first = servedAtZero(file);
    ASSERT_NE(first, nullptr);
    const std::size_t before = creators.video.calls.size();
    creators.video.hold = true;
    const auto* a = videoHolder.request(videoOf(file), false, 1000);
    const auto* b = videoHolder.request(videoOf(file), false, 2000);
    const auto* again = videoHolder.request(videoOf(file), false, 1000);
    const auto* c = videoHolder.request(videoOf(file), false, 3000);
    std::vector<std::set<long long>> asked;
    for (std::size_t i = before; i < creators.video.calls.size(); ++i)
        asked.push_back(creators.video.calls[i].positions);
    EXPECT_EQ(asked, (std::vector<std::set<long long>>{{1000}, {2000}, {3000}}));
    creators.video.hold = false;
    ASSERT_TRUE(settle([&] { return a->preview && b->preview && again->preview && c->preview; }));
    EXPECT_EQ(again->preview, a->preview);
    EXPECT_NE(b->preview, a->preview);
    files.close(file);
}

// An object at a new preview time that a stream of the group serves at once.
struct ServedCase {
    const char* name;
    bool otherOpening;
    bool isUsing;
    // A stream given back and free again, for a decoder that only extracts.
    bool freeStream;
};

void PrintTo(const ServedCase& c, std::ostream* os) {
    *os << c.name;
}

class ServedFromTheGroup : public StreamProviderTest, public ::testing::WithParamInterface<ServedCase> {};

TEST_P(ServedFromTheGroup, GetsThePreviewAtItsTime) {
    const ServedCase& c = GetParam();
    const Media::File* one = files.open(Fixture("h264_aac.mp4"));
    const Media::File* two = files.open(Fixture("h264_aac.mp4"));
    const auto* user = videoHolder.request(videoOf(one), true);
    ASSERT_TRUE(settle([&] { return user->impl && user->preview; }));
    // A spare decoded for a declared object stays ready once it has gone.
    const auto* declared = videoHolder.request(videoOf(one), false);
    ASSERT_TRUE(settle([&] { return declared->impl && declared->isAvailable; }));
    const IStreamVideo* spare = declared->impl.get();
    videoHolder.release(declared);
    if (c.freeStream) {
        // The finished decoders, which hold the streams too, go first.
        ASSERT_TRUE(settle([&] { return creators.video.alive == 0; }));
        videoHolder.release(user);
    }
    const size_t decodes = creators.video.calls.size();

    const auto* late = videoHolder.request(videoOf(c.otherOpening ? two : one), c.isUsing, 1000);
    EXPECT_EQ(late->impl.get(), spare) << "served at once";
    EXPECT_TRUE(late->isAvailable);
    ASSERT_TRUE(settle([&] { return late->preview != nullptr; })) << "the preview at 1000 never came";
    ASSERT_EQ(creators.video.calls.size(), decodes + 1);
    const DecoderCall& call = creators.video.calls.back();
    EXPECT_EQ(call.positions, (std::set<long long>{1000}));
    EXPECT_EQ(call.hasStream, c.freeStream) << "a free stream is only read for the preview";
    EXPECT_EQ(late->impl.get(), spare) << "keeps the stream it was served";
    files.close(one);
    files.close(two);
}

INSTANTIATE_TEST_SUITE_P(
    NewPreviewTime, ServedFromTheGroup,
    ::testing::Values(ServedCase{"InUseOnTheSameOpening", false, true, false},
                      ServedCase{"DeclaredOnTheSameOpening", false, false, false},
                      ServedCase{"InUseOnTheOtherOpening", true, true, false},
                      ServedCase{"DeclaredOnTheOtherOpening", true, false, false},
                      ServedCase{"InUseBesideAFreeStream", true, true, true}),
    [](const ::testing::TestParamInfo<ServedCase>& info) { return std::string(info.param.name); });

TEST_F(StreamProviderTest, AFileReopenedSoonKeepsItsGroup) {
    const std::string path = Fixture("h264_aac.mp4");
    const Media::File* file = files.open(path);
    const auto* object = videoHolder.request(videoOf(file), false);
    ASSERT_TRUE(settle([&] { return object->impl != nullptr; }));
    const IStreamVideo* stream = object->impl.get();
    videoHolder.release(object);
    files.close(file);

    const Media::File* again = files.open(path);
    const size_t decodes = creators.video.calls.size();
    const auto* later = videoHolder.request(videoOf(again), false);
    EXPECT_EQ(later->impl.get(), stream);
    EXPECT_EQ(creators.video.calls.size(), decodes);
    files.close(again);
}

TEST_F(StreamProviderTest, APreviewIsExtractedOnceAndReachesEveryObjectThatWantsIt) {
    const Media::File* file = files.open(Fixture("h264_aac.mp4"));
    const auto* user = videoHolder.request(videoOf(file), true, 1000);
    ASSERT_TRUE(settle([&] { return user->impl && user->preview; }));
    EXPECT_EQ(creators.video.calls.back().positions, (std::set<long long>{1000}));

    // A second object at the same position takes the preview at once; one
    // at a new position gets it from the next decode.
    const auto* same = videoHolder.request(videoOf(file), false, 1000);
    EXPECT_EQ(same->preview, user->preview);
    const auto* other = videoHolder.request(videoOf(file), true, 3000);
    ASSERT_TRUE(settle([&] { return other->impl && other->preview; }));
    EXPECT_NE(other->preview, user->preview);
    for (const long long p : {1000, 3000}) {
        const auto asked = std::count_if(creators.video.calls.begin(), creators.video.calls.end(),
                                         [p](const DecoderCall& call) { return call.positions.count(p) != 0; });
        EXPECT_EQ(asked, 1) << p;
    }
    files.close(file);
}

TEST_F(StreamProviderTest, AnUnreadablePreviewIsNotAskedForAgainWhileWanted) {
    creators.video.unreadable = {2000};
    const Media::File* file = files.open(Fixture("h264_aac.mp4"));
    const auto* first = videoHolder.request(videoOf(file), true, 2000);
    ASSERT_TRUE(settle([&] { return first->impl != nullptr; }));
    EXPECT_EQ(first->preview, nullptr);
    const auto* second = videoHolder.request(videoOf(file), true, 2000);
    ASSERT_TRUE(settle([&] { return second->impl != nullptr; }));
    EXPECT_EQ(creators.video.calls.back().positions, std::set<long long>());
    files.close(file);
}

// Given up on, the track's stream is black for the file's length; a later
// stream wanted reads the file again. The file, unchanged, is not told as
// unreadable.
TEST_F(StreamProviderTest, FailedDecodesAreRetriedAFewTimesThenStoodInForWithBlack) {
    creators.video.failDecodes = true;
    const Media::File* file = files.open(Fixture("h264_aac.mp4"));
    const std::string path = QString(*file->path).toStdString();
    const auto* object = videoHolder.request(videoOf(file), true);
    const size_t limit = Media::Controller::VideoStreamProvider::maxFailedDecodes;
    ASSERT_TRUE(settle([&] { return object->impl != nullptr; })) << "the holder waits for ever";
    runFor(300);
    EXPECT_EQ(creators.video.calls.size(), limit);
    EXPECT_TRUE(object->isAvailable);
    EXPECT_EQ(object->impl->GetDuration(), file->length * 1000);
    const auto frame = object->impl->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetFrameInfo().width, static_cast<std::uint32_t>(videoOf(file)->width));
    EXPECT_EQ(frame->GetData(0)[0], 16) << "black";
    EXPECT_FALSE(Korvel::Core::UnreadableFiles::Instance().IsUnreadable(path)) << "the file is as it was opened";

    creators.video.failDecodes = false;
    const auto* later = videoHolder.request(videoOf(file), true);
    ASSERT_TRUE(settle([&] { return later->impl != nullptr; }));
    EXPECT_EQ(creators.video.calls.size(), limit + 1);
    EXPECT_NE(later->impl, object->impl);
    files.close(file);
}

TEST_F(StreamProviderTest, ClosingAFileCancelsItsDecodersAndLeavesObjectsWithoutSource) {
    std::vector<std::string> idle;
    QObject::connect(&media, &Media::Controller::isIdle, [&] { idle.push_back("idle"); });
    creators.video.hold = true;
    const Media::File* file = files.open(Fixture("h264_aac.mp4"));
    const auto* object = videoHolder.request(videoOf(file), true);
    ASSERT_TRUE(settle([&] { return creators.video.running == 1; }));
    files.close(file);
    EXPECT_EQ(object->source, nullptr);
    EXPECT_FALSE(object->isAvailable);
    ASSERT_TRUE(settle([&] { return creators.video.running == 0; })) << "the running decoder was cancelled";
    runFor(100);
    EXPECT_EQ(object->impl, nullptr) << "results of a cancelled decoder are not read";
    EXPECT_TRUE(idle.empty()) << "the engine lives while an object holds it";

    videoHolder.release(object);
    EXPECT_EQ(idle, std::vector<std::string>{"idle"});
}

TEST_F(StreamProviderTest, AnObjectHoldingItsStreamReleasedAfterTheFileClosesEndsTheEngineOnce) {
    std::vector<std::string> idle;
    QObject::connect(&media, &Media::Controller::isIdle, [&] { idle.push_back("idle"); });
    const Media::File* file = files.open(Fixture("h264_aac.mp4"));
    const auto* object = videoHolder.request(videoOf(file), true);
    ASSERT_TRUE(settle([&] { return object->impl != nullptr; }));
    TestSupport::settle();
    files.close(file);
    EXPECT_NE(object->impl, nullptr) << "the holder keeps its stream";
    EXPECT_TRUE(idle.empty()) << "the engine lives while an object holds it";

    // Giving the stream back is the last use of the engine.
    videoHolder.release(object);
    EXPECT_EQ(idle, std::vector<std::string>{"idle"});
}

TEST_F(StreamProviderTest, AnObserverRemovingObjectsDuringAHandOutIsSafe) {
    const Media::File* file = files.open(Fixture("h264_aac.mp4"));
    creators.video.hold = true;
    const auto* a = videoHolder.request(videoOf(file), true);
    const auto* b = videoHolder.request(videoOf(file), true);
    const auto* c = videoHolder.request(videoOf(file), true);
    // The first stream to arrive makes the holder drop the other objects.
    bool fired = false;
    videoHolder.onAvailable = [&](const auto* object, bool value) {
        if (!value || fired)
            return;
        fired = true;
        for (const auto* other : {a, b, c})
            if (other != object)
                videoHolder.release(other);
    };
    creators.video.hold = false;
    runFor(300);
    int holding = 0;
    for (const auto* object : {a, b, c})
        holding += videoHolder.taken(object) && object->impl != nullptr;
    EXPECT_EQ(holding, 1);
    files.close(file);
}

TEST_F(StreamProviderTest, TheWaveformIsMadeByASecondDecoderForPositionZero) {
    const Media::File* file = files.open(Fixture("tone.wav"));
    const auto* atZero = audioHolder.request(audioOf(file), true, 0);
    const auto* elsewhere = audioHolder.request(audioOf(file), false, 500);
    ASSERT_TRUE(settle([&] { return atZero->impl && atZero->preview; }));
    ASSERT_GE(creators.audio.calls.size(), 2u);
    EXPECT_FALSE(creators.audio.calls[0].withPreview);
    const DecoderCall& waveform = creators.audio.calls.back();
    EXPECT_TRUE(waveform.withPreview);
    EXPECT_EQ(waveform.positions, (std::set<long long>{0}));
    EXPECT_EQ(elsewhere->preview, nullptr) << "the waveform is stored at 0 only";
    files.close(file);
}

TEST_F(StreamProviderTest, AnAudioObjectServedFromAReadyStreamGetsTheWaveform) {
    const Media::File* file = files.open(Fixture("tone.wav"));
    // The decode ends after its object has gone: nobody wants a waveform then.
    audioHolder.release(audioHolder.request(audioOf(file), true, 0));
    ASSERT_TRUE(settle([&] { return creators.audio.alive == 0; }));
    // The waveform request that follows a decode.
    TestSupport::settle();
    ASSERT_EQ(creators.audio.calls.size(), 1u);

    const auto* later = audioHolder.request(audioOf(file), true, 0);
    ASSERT_NE(later->impl, nullptr) << "served from the ready stream";
    ASSERT_TRUE(settle([&] { return later->preview != nullptr; })) << "the waveform never came";
    EXPECT_TRUE(creators.audio.calls.back().withPreview);
    files.close(file);
}

TEST_F(StreamProviderTest, AnAudioObjectServedFromAnIdleStreamGetsTheWaveform) {
    const Media::File* file = files.open(Fixture("tone.wav"));
    // Given back as soon as it arrives, before the waveform is asked for:
    // the stream waits idle and nobody wants a waveform yet.
    const auto* first = audioHolder.request(audioOf(file), true, 0);
    audioHolder.onAvailable = [&](const auto* object, bool value) {
        if (value && object == first)
            audioHolder.release(first);
    };
    ASSERT_TRUE(settle([&] { return !audioHolder.taken(first); }));
    audioHolder.onAvailable = nullptr;
    TestSupport::settle();
    ASSERT_EQ(creators.audio.calls.size(), 1u);

    const auto* later = audioHolder.request(audioOf(file), true, 0);
    ASSERT_TRUE(settle([&] { return later->impl != nullptr; }));
    EXPECT_EQ(creators.audio.calls.size(), 1u) << "the idle stream serves without a decode";
    ASSERT_TRUE(settle([&] { return later->preview != nullptr; })) << "the waveform never came";
    EXPECT_TRUE(creators.audio.calls.back().withPreview);
    files.close(file);
}

}  // namespace

namespace {

// With the real decoders: users of one file share its decoded stream and
// previews, and read real frames from it.
TEST(StreamProviderWithDecoders, ConsumersOfOneFileShareTheDecodedStreamAndPreview) {
    Task::Controller tasks;
    Core::ExecutorFactory factory;
    Media::Controller media(&factory, &factory, &factory);
    TestSupport::FileRequester files;
    TestSupport::StreamHolder<Media::Video, IStreamVideo> holder;

    const Media::File* one = files.open(Fixture("h264_aac.mp4"));
    const Media::File* two = files.open(Fixture("h264_aac.mp4"));
    const auto* a = holder.request(one->videoTracks.at(0), false, 1000);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return a->impl && a->preview; }));
    const auto* b = holder.request(two->videoTracks.at(0), false, 1000);
    EXPECT_EQ(b->impl, a->impl);
    EXPECT_EQ(b->preview, a->preview);

    holder.use(a, true);
    ASSERT_TRUE(a->isAvailable);
    EXPECT_FALSE(b->isAvailable);
    a->impl->RequestSeek(0, nullptr);
    a->impl->DoSeek();
    const auto frame = a->impl->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetFrameInfo().width, 320u);
    const auto preview = a->preview->Read();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetFrameInfo().width, 110u);
    files.close(one);
    files.close(two);
}

// Clips of one file in use each hold a decoded stream of their own; read
// by turns from their own places, resting between reads, they share one
// open file and decoder when the limit allows one, and once they and their
// file are gone, the group releases their decoders.
TEST(StreamProviderWithDecoders, ClipsOfOneFileShareAnOpenDecoderAndGoneClipsReleaseTheirDecoders) {
    using Korvel::FF::DecoderSessions;
    DecoderSessions& sessions = DecoderSessions::Instance();
    const int limit = sessions.Limit(DecoderSessions::Video);
    const int decoders = sessions.Decoders();
    const int open = sessions.Open(DecoderSessions::Video);
    const auto inUse = sessions.InUseTime();
    sessions.SetLimit(DecoderSessions::Video, open + 1);
    sessions.SetInUseTime(std::chrono::milliseconds(0));
    {
        Task::Controller tasks;
        Core::ExecutorFactory factory;
        Media::Controller media(&factory, &factory, &factory);
        TestSupport::FileRequester files;
        TestSupport::StreamHolder<Media::Video, IStreamVideo> holder;

        const Media::File* file = files.open(Fixture("h264_aac.mp4"));
        std::vector<const Stream::Object<Media::Video, IStreamVideo>*> clips;
        for (int k = 0; k < 3; ++k)
            clips.push_back(holder.request(file->videoTracks.at(0), true, 1000));
        ASSERT_TRUE(TestSupport::pumpUntil([&] {
            return std::all_of(clips.begin(), clips.end(), [](const auto* c) { return c->impl && c->isAvailable; });
        }));
        EXPECT_NE(clips[0]->impl, clips[1]->impl);
        EXPECT_NE(clips[1]->impl, clips[2]->impl);
        EXPECT_GT(sessions.Decoders(), decoders);

        const long long opened = sessions.Opened();
        for (int k = 0; k < 3; ++k) {
            clips[k]->impl->RequestSeek(k * 480000LL, nullptr);
            clips[k]->impl->DoSeek();
        }
        for (int frame = 0; frame < 3; ++frame)
            for (int k = 0; k < 3; ++k) {
                const auto read = clips[k]->impl->Read();
                ASSERT_TRUE(read);
                EXPECT_EQ(read->GetTime(), k * 480000LL + frame * 40000LL) << "clip " << k;
                EXPECT_LE(sessions.Open(DecoderSessions::Video), open + 1);
            }
        EXPECT_EQ(sessions.Opened(), opened + 1) << "the clips took the one session over by turns";

        for (const auto* clip : clips)
            holder.release(clip);
        files.close(file);
        // The group outlives its last track by five seconds.
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return sessions.Decoders() == decoders; }));
        EXPECT_EQ(sessions.Open(DecoderSessions::Video), open);
    }
    sessions.SetLimit(DecoderSessions::Video, limit);
    sessions.SetInUseTime(inUse);
}

}  // namespace
