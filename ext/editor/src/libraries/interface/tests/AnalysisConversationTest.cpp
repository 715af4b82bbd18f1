#include <interface/BeatDetection/Messages.h>
#include <interface/BeatDetection/Object.h>
#include <interface/Media/Audio.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Stabilization/Messages.h>
#include <interface/Stabilization/Object.h>
#include <interface/VideoAnalysis/Messages.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// What a client learnt from one notification.
struct Heard {
    std::string state;
    double progress;
    // The result in a few words, empty without one.
    std::string result;
    bool operator==(const Heard& o) const {
        return state == o.state && progress == o.progress && result == o.result;
    }
};

std::ostream& operator<<(std::ostream& out, const Heard& h) {
    return out << h.state << " " << h.progress << " '" << h.result << "'";
}

std::string stateWord(Progress::State state) {
    switch (state) {
    case Progress::Running:
        return "running";
    case Progress::Cancelled:
        return "cancelled";
    case Progress::Finished:
        return "finished";
    default:
        return "other";
    }
}

// One protocol per analysis: its routing type, start and cancel requests
// and the notifications a controller sends.
struct BeatsOfAudio {
    using Routing = BeatDetection::SubscriptionObject;
    using Start = BeatDetection::DetectRequest;
    using Cancel = BeatDetection::CancelRequest;
    using Note = BeatDetection::DetectionNotification;

    static std::unique_ptr<Routing> makeRouting(int) { return std::make_unique<Routing>(); }
    static Start start(const Routing* job) {
        static const Media::Audio audio;
        return Start(job, &audio);
    }
    static Note progress(const Routing* job, double done) { return Note(job, nullptr, Progress::Running, done); }
    static Note cancelled(const Routing* job, double done) { return Note(job, nullptr, Progress::Cancelled, done); }
    static Note finished(const Routing* job) {
        auto* rhythm = new BeatDetection::Object;
        rhythm->beats = {{500000, 0.8}, {1000000, 0.9}};
        return Note(job, rhythm, Progress::Finished, 1.0);
    }
    // Takes the rhythm over, as the receiving helper does, and drops it.
    static Heard read(const Note& note) {
        const std::unique_ptr<BeatDetection::Object> rhythm(note.rhythm);
        return {stateWord(note.state), note.progress,
                rhythm ? std::to_string(rhythm->beats.size()) + " beats" : std::string()};
    }
    static bool ends(const Note& note) { return note.state != Progress::Running; }
};

struct BeatsOfFile : BeatsOfAudio {
    using Start = BeatDetection::DetectBeatsFromFileRequest;

    static Start start(const Routing* job) {
        static const Types::String path(QStringLiteral("/music/song.mp3"));
        return Start(job, &path);
    }
};

struct Scenes {
    using Routing = VideoAnalysis::SubscriptionObject;
    using Start = VideoAnalysis::FileSceneDetectRequest;
    using Cancel = VideoAnalysis::CancelRequest;
    using Note = VideoAnalysis::SceneDetectionNotification;

    static std::unique_ptr<Routing> makeRouting(int) { return std::make_unique<Routing>(); }
    static Start start(const Routing* job) {
        static const Types::String path(QStringLiteral("/clips/beach.mp4"));
        return Start(job, &path);
    }
    static Note progress(const Routing* job, double done) { return Note(job, {}, done, Progress::Running); }
    static Note cancelled(const Routing* job, double done) { return Note(job, {}, done, Progress::Cancelled); }
    static Note finished(const Routing* job) {
        return Note(job, {{1200, 41.5}, {5300, 37.0}, {9100, 55.2}}, 1.0, Progress::Finished);
    }
    static Heard read(const Note& note) {
        return {stateWord(note.state), note.progress,
                note.scenes.empty() ? std::string() : std::to_string(note.scenes.size()) + " scenes"};
    }
    static bool ends(const Note& note) { return note.state != Progress::Running; }
};

struct FileStabilization {
    using Routing = Types::String;
    using Start = Stabilization::FileStabilizeRequest;
    using Cancel = Stabilization::FileStabilizeCancelRequest;
    using Note = Stabilization::FileStabilizeNotification;

    // The job is named by the path of its source.
    static std::unique_ptr<Routing> makeRouting(int client) {
        return std::make_unique<Routing>(QStringLiteral("/clips/shaky-%1.mp4").arg(client));
    }
    static Start start(const Routing* source) {
        static const Stabilization::Object settings;
        return Start(source, &settings, 0, -1, 8000);
    }
    static Note progress(const Routing* source, double done) {
        return Note(source, done, nullptr, Note::Progressing, 0);
    }
    static Note cancelled(const Routing* source, double done) {
        return Note(source, done, nullptr, Note::Cancelled, 0);
    }
    static Note finished(const Routing* source) {
        static const Types::String output(QStringLiteral("/stabilized/shaky.mp4"));
        return Note(source, 1.0, &output, Note::Written, 0);
    }
    static Heard read(const Note& note) {
        const char* words[] = {"running", "finished", "finished", "failed", "cancelled"};
        return {words[note.status], note.progress, note.outputPath ? note.outputPath->toStdString() : std::string()};
    }
    static bool ends(const Note& note) { return note.status != Note::Progressing; }
};

// The analysis controller's side: subscribed to every routing object of the
// protocol, it takes every job and answers through the job's own object.
template <class P>
class FakeAnalysisController : public PubSub::Subscriber<typename P::Start, typename P::Cancel>,
                               public PubSub::Publisher<typename P::Note> {
public:
    using Routing = typename P::Routing;

    FakeAnalysisController() : PubSub::Agent("AnalysisController") {
        this->subscribeAll(typeid(Routing).name());
    }
    void notify(const typename P::Start& request) override {
        if (request.object)
            jobs.push_back(request.object);
    }
    void notify(const typename P::Cancel& request) override {
        if (forget(request.object))
            PubSub::publish(P::cancelled(request.object, 0.25));
    }
    void report(const Routing* job, double done) { PubSub::publish(P::progress(job, done)); }
    void finish(const Routing* job) {
        forget(job);
        PubSub::publish(P::finished(job));
    }

    std::vector<const Routing*> jobs;

private:
    bool forget(const Routing* job) {
        const auto found = std::find(jobs.begin(), jobs.end(), job);
        if (found == jobs.end())
            return false;
        jobs.erase(found);
        return true;
    }
};

// A client of one job: it makes the routing object, subscribes to it and
// sends its requests through it.
template <class P>
class AnalysisClient : public PubSub::Subscriber<typename P::Note>,
                       public PubSub::Publisher<typename P::Start, typename P::Cancel> {
public:
    AnalysisClient(const char* name, int number) : PubSub::Agent(name), job(P::makeRouting(number)) {}

    void start() {
        this->subscribe(job.get());
        PubSub::publish(P::start(job.get()));
    }
    void cancel() { PubSub::publish(typename P::Cancel(job.get())); }
    bool listening() const { return this->isSubscribed(job.get()); }

    void notify(const typename P::Note& note) override {
        heard.push_back(P::read(note));
        if (P::ends(note))
            this->unsubscribe(job.get());
    }

    std::unique_ptr<typename P::Routing> job;
    std::vector<Heard> heard;
};

template <class P>
class AnalysisConversation : public testing::Test {};

using Protocols = testing::Types<BeatsOfAudio, BeatsOfFile, Scenes, FileStabilization>;
TYPED_TEST_SUITE(AnalysisConversation, Protocols);

TYPED_TEST(AnalysisConversation, ProgressCancellationAndResultComeBackThroughTheJobsOwnObject) {
    using P = TypeParam;
    FakeAnalysisController<P> controller;
    AnalysisClient<P> first("first", 1), second("second", 2);

    first.start();
    second.start();
    ASSERT_EQ(controller.jobs, (std::vector<const typename P::Routing*>{first.job.get(), second.job.get()}))
        << "the controller hears the requests of every client";

    controller.report(first.job.get(), 0.5);
    EXPECT_EQ(first.heard, (std::vector<Heard>{{"running", 0.5, ""}}));
    EXPECT_TRUE(second.heard.empty());

    second.cancel();
    EXPECT_EQ(second.heard, (std::vector<Heard>{{"cancelled", 0.25, ""}}));
    EXPECT_FALSE(second.listening()) << "a client stops listening once its job has ended";
    EXPECT_EQ(first.heard.size(), 1u) << "the other conversation is not disturbed";

    controller.report(second.job.get(), 0.9);
    EXPECT_EQ(second.heard.size(), 1u) << "a late report on an ended job reaches nobody";

    controller.finish(first.job.get());
    ASSERT_EQ(first.heard.size(), 2u);
    EXPECT_EQ(first.heard.back().state, "finished");
    EXPECT_EQ(first.heard.back().progress, 1.0);
    EXPECT_FALSE(first.heard.back().result.empty());
    EXPECT_FALSE(first.listening());
    EXPECT_TRUE(controller.jobs.empty());
}

// A rhythm whose end the test can see.
class WatchedRhythm : public BeatDetection::Object {
public:
    explicit WatchedRhythm(bool* gone) : gone_(gone) {}
    ~WatchedRhythm() override { *gone_ = true; }

private:
    bool* gone_;
};

class RhythmKeeper : public PubSub::Subscriber<BeatDetection::DetectionNotification> {
public:
    explicit RhythmKeeper(const BeatDetection::SubscriptionObject* job) : PubSub::Agent("BeatDetectionHelper") {
        subscribe(job);
    }
    void notify(const BeatDetection::DetectionNotification& note) override { kept.reset(note.rhythm); }
    std::unique_ptr<BeatDetection::Object> kept;
};

TEST(AnalysisConversationOwnership, TheReceiverOwnsTheRhythmOfAFinalNotification) {
    BeatDetection::SubscriptionObject job;
    RhythmKeeper keeper(&job);
    bool gone = false;
    {
        auto* rhythm = new WatchedRhythm(&gone);
        rhythm->beats = {{250000, 0.7}};
        const BeatDetection::DetectionNotification note(&job, rhythm, Progress::Finished, 1.0);
        PubSub::publish(note);
    }
    EXPECT_FALSE(gone) << "the notification must leave the rhythm to its receiver";
    ASSERT_NE(keeper.kept, nullptr);
    EXPECT_EQ(keeper.kept->beats.size(), 1u);
    keeper.kept.reset();
    EXPECT_TRUE(gone);
}

}  // namespace
