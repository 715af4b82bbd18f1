// The clip editor panels as a user works them, over the real timeline,
// editing, project state and beat detection controllers and a timeline
// made from generated media: each control changes the clip's model as it
// says, in one undo step that the undo takes back.
#include "view/ClipEditors/AudioEffectsControlEditor.h"
#include "view/ClipEditors/BeatDetectionControlEditor.h"
#include "view/ClipEditors/ColorControlEditor.h"
#include "view/ClipEditors/EqualizerControlEditor.h"
#include "view/ClipEditors/NoiseRemovalControlEditor.h"
#include "view/ClipEditors/SlowMotionControlEditor.h"
#include "view/ClipEditors/StabilizeControlEditor.h"

#include "CompositionChainSupport.h"
#include "TimelineTestSupport.h"

#include <logic/Analysis/BeatDetectionHelper.h>
#include <logic/BeatDetection/Controller.h>
#include <logic/Editor/Controller.h>
#include <logic/Effect/Registrator.h>
#include <logic/State/Controller.h>

#include <interface/BeatDetection/Object.h>
#include <interface/EditorCollection/CollectionID.h>
#include <interface/Effect/AudioEqualizer.h>
#include <interface/Effect/AudioNoiseSuppress.h>
#include <interface/Effect/AutoEnhance.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/ManualEnhance.h>
#include <interface/Editor/Object.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Stabilization/Object.h>
#include <interface/State/Object.h>
#include <interface/State/View.h>
#include <interface/Statistics/AppliedNotifications.h>
#include <interface/Statistics/Messages.h>
#include <interface/Statistics/Object.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>
#include <util/KUndoStack.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using TestSupport::pumpUntil;
using TimelineTests::Requester;

// 4 s of video over stereo clicks every 0.5 s from 0.5 s on.
std::string clickClip() {
    const std::string click = "if(gte(t\\,0.5)*lt(mod(t-0.5\\,0.5)\\,0.005)\\,0.8*sin(2*PI*2000*t)\\,0)";
    return Korvel::Test::MakeWithFfmpeg(
        "clip_editors_clicks.mkv",
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=4", "-f", "lavfi", "-i",
         "aevalsrc=exprs=" + click + "|" + click + ":s=44100:d=4", "-c:v", "mjpeg", "-c:a", "pcm_s16le"});
}

// A minute of clicks every 0.5 s, stereo.
std::string longClicks() {
    const std::string click = "if(lt(mod(t\\,0.5)\\,0.005)\\,0.8*sin(2*PI*2000*t)\\,0)";
    return Korvel::Test::MakeWithFfmpeg("clip_editors_clicks_60.wav",
                                        {"-f", "lavfi", "-i", "aevalsrc=exprs=" + click + "|" + click + ":s=44100:d=60",
                                         "-c:a", "pcm_s16le"});
}

// 2 s of video over silence.
std::string silentClip() {
    return Korvel::Test::MakeWithFfmpeg(
        "clip_editors_silent.mkv",
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2", "-f", "lavfi", "-i",
         "anullsrc=r=44100:cl=stereo", "-t", "2", "-c:v", "mjpeg", "-c:a", "pcm_s16le"});
}

// Follows the project state of a timeline and asks for its undo.
struct States : State::View<Timeline::Object> {
    States() : PubSub::Agent("States") {}
    void follow(State::Object<Timeline::Object>* state) {
        Message::View<State::Object<Timeline::Object>>::doAdd(state, false);
    }
    void drop(const State::Object<Timeline::Object>* state) {
        Message::View<State::Object<Timeline::Object>>::doRemove(state);
    }
};

// Owns the effect collections as the collection controller does and puts
// the registered items into them.
class Collections : public EditorCollection::View<Effect::Object>,
                    public PubSub::Subscriber<EditorCollection::RegisterItemRequest<Effect::Object>> {
public:
    using Container = EditorCollection::Container<Effect::Object>;

    Collections() : PubSub::Agent("CollectionController") {
        owner.adder.subscribeAll(typeName());
        subscribeAll(typeid(Effect::Object).name());
    }
    ~Collections() override {
        for (const auto& [container, owned] : std::map<const Container*, Container*>(Message::View<Container>::objects))
            if (owned) {
                doRemove(container);
                drop(owned);
            }
    }
    // A removed container goes with its items, as the controller cleans up.
    void removeRequested(Container* container) override {
        Message::View<Container>::removeRequested(container);
        drop(container);
    }
    void notify(const EditorCollection::RegisterItemRequest<Effect::Object>& request) override {
        for (const auto& [container, owned] : Message::View<Container>::objects)
            if (owned && container->collectionId == request.collectionId) {
                auto chain = change(container);
                chain->addItem(request.object, request.preview, request.categories);
                chain->item2status[request.object] = request.status;
                return;
            }
        delete request.object;
        delete request.preview;
    }

private:
    static void drop(Container* container) {
        for (const Effect::Object* item : container->items)
            delete item;
        for (const auto& [item, image] : container->item2image)
            delete image;
        delete container;
    }
};

// Takes the beat tool's requests as its handler does: a detection helper
// over the request's subscription object, started on the request's audio.
class BeatTool : public PubSub::Subscriber<BeatDetection::StartDetectionRequest> {
public:
    BeatTool() : PubSub::Agent("BeatDetectionHandler") {
        subscribeAll(typeid(BeatDetection::SubscriptionObject).name());
    }
    void notify(const BeatDetection::StartDetectionRequest& request) override {
        helpers.push_back(std::make_unique<BeatDetectionHelper>(request.object, nullptr));
        helpers.back()->audio = request.audio;
        helpers.back()->start();
    }
    std::vector<std::unique_ptr<BeatDetectionHelper>> helpers;
};

// The stabilization requests of clips.
class StabilizeRequests : public PubSub::Subscriber<Timeline::ClipStabilizeRequest> {
public:
    StabilizeRequests() : PubSub::Agent("FileStabilizeHandler") { subscribeAll(typeid(Timeline::Clip).name()); }
    void notify(const Timeline::ClipStabilizeRequest& request) override {
        seen.push_back({request.object, request.stabilize});
    }
    struct Seen {
        const Timeline::Clip* clip;
        bool stabilize;
    };
    std::vector<Seen> seen;
};

// What the usage statistics hear of the editors.
class StatisticsLog
    : public PubSub::Subscriber<Statistics::AudioEffectAppliedNotification,
                                Statistics::AppliedNotification<Effect::AudioEqualizer::Preset>> {
public:
    StatisticsLog() : PubSub::Agent("Statistics::Controller") { subscribe(Statistics::globalObject()); }
    void notify(const Statistics::AudioEffectAppliedNotification& n) override {
        entries.push_back("audio effect " + n.presetId);
    }
    void notify(const Statistics::AppliedNotification<Effect::AudioEqualizer::Preset>& n) override {
        entries.push_back(std::string("equalizer ") + Effect::AudioEqualizer::presetName(n.value));
    }
    std::vector<std::string> entries;
};

// Hands the title and text of the next message box to the test and closes
// it; gives up after some seconds without one.
class MessageWatch {
public:
    MessageWatch() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                if (++polls_ > 2000)
                    timer_.stop();
                return;
            }
            timer_.stop();
            title = box->windowTitle();
            text = box->text();
            box->reject();
        });
        timer_.start(5);
    }
    QString title;
    QString text;

private:
    QTimer timer_;
    int polls_ = 0;
};

// What of a clip the editors change.
struct ClipState {
    std::vector<std::string> effects;  // "id tag" in order
    Timeline::ClipTiming timing;
    Timeline::ClipTiming linkedTiming;
    const BeatDetection::Object* rhythm = nullptr;
    bool operator==(const ClipState& o) const {
        return effects == o.effects && timing == o.timing && linkedTiming == o.linkedTiming && rhythm == o.rhythm;
    }
};

template <class E>
const E* effectOf(const Timeline::Clip* clip) {
    for (const Effect::Object* effect : clip->effects)
        if (const auto* typed = dynamic_cast<const E*>(effect))
            return typed;
    return nullptr;
}

QWidget* control(QWidget* panel, const char* name) {
    auto* found = panel->findChild<QWidget*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void click(QWidget* panel, const char* name) { QTest::mouseClick(control(panel, name), Qt::LeftButton); }

void keys(QWidget* panel, const char* name, Qt::Key key, int times = 1) {
    QWidget* target = control(panel, name);
    for (int i = 0; i < times; ++i)
        QTest::keyClick(target, key);
}

void clickRow(QWidget* panel, const char* name, const QString& text) {
    auto* list = panel->findChild<QListWidget*>(name);
    ASSERT_NE(list, nullptr) << name;
    const auto items = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    list->scrollToItem(items.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.front()).center());
}

class ClipEditorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.resize(400, 900);
        host.show();
    }
    void TearDown() override {
        if (timeline) {
            states.drop(&state);
            requester.remove(timeline);
        }
        TestSupport::settle();
    }

    // A timeline of one file: its video clip and the linked audio.
    void build(const std::string& path) {
        auto* made = new Timeline::Object;
        requester.add(made);
        timeline = made;
        append(path);
        video = timeline->trackTiming(TrackTypes::MainVideo).begin()->second;
        audio = timeline->trackTiming(TrackTypes::LinkedAudio).begin()->second;
        state.target = made;
        states.follow(&state);
    }

    // Puts the file's clips (`added` of them) at the end of the timeline.
    void append(const std::string& path, std::size_t added = 2) {
        const std::size_t clips = timeline->clips.size() + added;
        paths.emplace_back(QString::fromStdString(path));
        Timeline::FileAddRequest request(timeline);
        request.path = &paths.back();
        request.position = -1;
        PubSub::publish(request);
        ASSERT_TRUE(pumpUntil([&] { return timeline->clips.size() == clips && timeline->composition; }));
    }

    // The panel on the timeline, with the clip selected.
    template <class Panel>
    Panel* open(const Timeline::Clip* clip) {
        auto* panel = new Panel(&host);
        panels.emplace_back(panel);
        panel->show();
        panel->setTimeline(timeline);
        requester.select(timeline->selection, {clip});
        EXPECT_TRUE(pumpUntil([&] { return panel->isEnabled(); }));
        return panel;
    }

    ClipState stateOf(const Timeline::Clip* clip) const {
        ClipState s;
        for (const Effect::Object* effect : clip->effects)
            s.effects.push_back(effect->id + " " + effect->tag);
        s.timing = timeline->clips.at(clip);
        s.linkedTiming = timeline->clips.at(audio);
        s.rhythm = clip->rhythm;
        return s;
    }

    int undoSteps() {
        projects.commitScheduledCommands();
        return projects.undoStack(timeline)->count();
    }

    QTemporaryDir dir;
    CompositionTest::Chain chain;
    Timeline::Controller timelines;
    State::Controller projects{false, QStringLiteral("rmpj"), dir.path()};
    Editor::Controller editors;
    BeatDetection::Controller beats{300};
    Requester requester;
    States states;
    Collections collections;
    StatisticsLog statistics;
    std::deque<Types::String> paths;
    State::Object<Timeline::Object> state;
    const Timeline::Object* timeline = nullptr;
    const Timeline::Clip* video = nullptr;
    const Timeline::Clip* audio = nullptr;
    QWidget host;
    std::vector<std::unique_ptr<QWidget>> panels;
};

// One control of one panel: what the user does and what the clip then is.
struct Row {
    const char* name;
    std::function<ClipEditor*(ClipEditorsTest&)> open;
    bool onAudio;
    std::function<void(QWidget*)> act;
    // Whether the clip (and its timing) is as the control says.
    std::function<testing::AssertionResult(const Timeline::Clip*, const Timeline::ClipTiming&)> check;
    // What the usage statistics hear; empty: nothing.
    std::vector<std::string> statistics{};
};

}  // namespace

// Gives the fixture's open<Panel> to the table.
class ClipEditorsTableTest : public ClipEditorsTest {
public:
    template <class Panel>
    static std::function<ClipEditor*(ClipEditorsTest&)> panel() {
        return [](ClipEditorsTest& test) -> ClipEditor* {
            auto& self = static_cast<ClipEditorsTableTest&>(test);
            return self.open<Panel>(self.current);
        };
    }
    const Timeline::Clip* current = nullptr;
};

namespace {

testing::AssertionResult holds(bool condition, const std::string& what) {
    return condition ? testing::AssertionSuccess() : testing::AssertionFailure() << what;
}

testing::AssertionResult manual(const Timeline::Clip* clip,
                                const std::function<bool(const Effect::ManualEnhance&)>& wanted) {
    const auto* effect = effectOf<Effect::ManualEnhance>(clip);
    if (!effect)
        return testing::AssertionFailure() << "no manual colour effect";
    if (effectOf<Effect::AutoEnhance>(clip))
        return testing::AssertionFailure() << "an automatic colour effect beside it";
    return holds(wanted(*effect), "manual colour values");
}

testing::AssertionResult automatic(const Timeline::Clip* clip, bool magic, bool contrast, bool saturation,
                                   bool whiteBalance) {
    const auto* effect = effectOf<Effect::AutoEnhance>(clip);
    if (!effect)
        return testing::AssertionFailure() << "no automatic colour effect";
    return holds(effect->magicEnhance == magic && effect->autoContrast == contrast &&
                     effect->autoSaturation == saturation && effect->autoWhiteBalance == whiteBalance,
                 "automatic colour switches");
}

testing::AssertionResult equalizer(const Timeline::Clip* clip, Effect::AudioEqualizer::Preset preset,
                                   const std::vector<double>& gains) {
    const auto* effect = effectOf<Effect::AudioEqualizer>(clip);
    if (!effect)
        return testing::AssertionFailure() << "no equalizer";
    if (effect->preset != preset)
        return testing::AssertionFailure() << "preset " << effect->preset.value();
    if (effect->multiband.size() != gains.size())
        return testing::AssertionFailure() << effect->multiband.size() << " bands";
    for (std::size_t i = 0; i < gains.size(); ++i)
        if (std::abs(effect->multiband[i].gain - gains[i]) > 1e-9)
            return testing::AssertionFailure() << "band " << i << " gain " << effect->multiband[i].gain.value();
    return testing::AssertionSuccess();
}

// The timing of a clip slowed to `percent` from the normal speed; `normal`
// is its timing at that speed.
testing::AssertionResult slowed(const Timeline::Clip* clip, const Timeline::ClipTiming& timing,
                                long long normalDuration, int percent) {
    const long long source = std::llround(clip->sourceDuration * 100.0 / percent);
    if (timing.sourceDuration != source)
        return testing::AssertionFailure() << "source length " << timing.sourceDuration << ", not " << source;
    const long long duration = std::llround(normalDuration * 100.0 / percent);
    return holds(timing.duration == duration,
                 "length " + std::to_string(timing.duration) + ", not " + std::to_string(duration));
}

const std::vector<double> bassBoost{5, 4, 3, 2, 1, 0, 0, 0, 0, 0};

}  // namespace

TEST_F(ClipEditorsTableTest, EachControlSetsTheClipInOneUndoStepThatTheUndoTakesBack) {
    using T = ClipEditorsTableTest;
    Effect::Registrator registrator;
    long long normalDuration = 0;
    const std::vector<Row> rows{
        {"colour: auto enhance", T::panel<ColorControlEditor>(), false, [](QWidget* p) { click(p, "magicEnhance"); },
         [](const Timeline::Clip* c, const Timeline::ClipTiming&) {
             return automatic(c, true, false, false, false);
         }},
        {"colour: auto white balance", T::panel<ColorControlEditor>(), false,
         [](QWidget* p) { click(p, "autoWhiteBalance"); },
         [](const Timeline::Clip* c, const Timeline::ClipTiming&) {
             return automatic(c, false, false, false, true);
         }},
        {"colour: brightness", T::panel<ColorControlEditor>(), false,
         [](QWidget* p) { keys(p, "brightness", Qt::Key_PageUp); },
         [](const Timeline::Clip* c, const Timeline::ClipTiming&) {
             return manual(c, [](const Effect::ManualEnhance& e) { return e.brightness == 10 && e.contrast == 0; });
         }},
        {"colour: gamma", T::panel<ColorControlEditor>(), false, [](QWidget* p) { keys(p, "gamma", Qt::Key_End); },
         [](const Timeline::Clip* c, const Timeline::ClipTiming&) {
             return manual(c, [](const Effect::ManualEnhance& e) { return e.gamma == 4.0 && e.saturation == 1.0; });
         }},
        {"colour: saturation", T::panel<ColorControlEditor>(), false,
         [](QWidget* p) { keys(p, "saturation", Qt::Key_Home); },
         [](const Timeline::Clip* c, const Timeline::ClipTiming&) {
             return manual(c, [](const Effect::ManualEnhance& e) { return e.saturation == 0.0 && e.gamma == 1.0; });
         }},
        {"colour: hue", T::panel<ColorControlEditor>(), false, [](QWidget* p) { keys(p, "hue", Qt::Key_Left, 3); },
         [](const Timeline::Clip* c, const Timeline::ClipTiming&) {
             return manual(c, [](const Effect::ManualEnhance& e) { return e.hue == -3; });
         }},
        {"colour: temperature", T::panel<ColorControlEditor>(), false,
         [](QWidget* p) { keys(p, "temperature", Qt::Key_PageDown); },
         [](const Timeline::Clip* c, const Timeline::ClipTiming&) {
             return manual(c, [](const Effect::ManualEnhance& e) { return e.temperature == -10; });
         }},
        {"slow motion: half speed", T::panel<SlowMotionControlEditor>(), false,
         [](QWidget* p) { keys(p, "speed", Qt::Key_PageDown, 2); },
         [&](const Timeline::Clip* c, const Timeline::ClipTiming& t) { return slowed(c, t, normalDuration, 50); }},
        {"slow motion: slowest", T::panel<SlowMotionControlEditor>(), false,
         [](QWidget* p) { keys(p, "speed", Qt::Key_Home); },
         [&](const Timeline::Clip* c, const Timeline::ClipTiming& t) { return slowed(c, t, normalDuration, 10); }},
        {"equalizer: preset", T::panel<EqualizerControlEditor>(), true,
         // From "Flat" five down: "BassBoost".
         [](QWidget* p) { keys(p, "preset", Qt::Key_Down, 5); },
         [](const Timeline::Clip* c, const Timeline::ClipTiming&) {
             return equalizer(c, Effect::AudioEqualizer::BassBoost, bassBoost);
         },
         {"equalizer BassBoost"}},
        {"equalizer: one band", T::panel<EqualizerControlEditor>(), true,
         [](QWidget* p) { keys(p, "band3", Qt::Key_PageUp, 2); },
         [](const Timeline::Clip* c, const Timeline::ClipTiming&) {
             return equalizer(c, Effect::AudioEqualizer::Custom, {0, 0, 0, 2, 0, 0, 0, 0, 0, 0});
         },
         {"equalizer Custom"}},
        {"noise removal: on", T::panel<NoiseRemovalControlEditor>(), true,
         [](QWidget* p) { click(p, "noiseRemoval"); },
         [](const Timeline::Clip* c, const Timeline::ClipTiming&) {
             const auto* effect = effectOf<Effect::AudioNoiseSuppress>(c);
             return holds(effect && effect->levelPercent == 50, "noise suppression at 50 %");
         }},
        {"audio effects: echo", T::panel<AudioEffectsControlEditor>(), true,
         [](QWidget* p) { clickRow(p, "presets", "Echo"); },
         [](const Timeline::Clip* c, const Timeline::ClipTiming&) {
             const Effect::Object* effect = ClipEdits::findEffect(
                 c, [](const Effect::Object& e) { return e.uniqueId == Effect::Group::GroupAudio; });
             return holds(effect && effect->id == Effect::Id::Echo && effect->tag == "Echo", "the echo preset");
         },
         {"audio effect Echo"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        build(clickClip());
        current = row.onAudio ? audio : video;
        normalDuration = timeline->clips.at(video).duration;
        ClipEditor* panel = row.open(*this);
        registrator.registerAudioEffects();
        const ClipState before = stateOf(current);
        const int steps = undoSteps();
        statistics.entries.clear();
        EXPECT_FALSE(panel->isApplied());

        row.act(panel);
        const auto now = [&] { return row.check(current, timeline->clips.at(current)); };
        ASSERT_TRUE(pumpUntil([&] { return bool(now()); }));
        TestSupport::settle();
        EXPECT_TRUE(now());
        EXPECT_TRUE(panel->isApplied());
        EXPECT_EQ(undoSteps(), steps + 1);
        EXPECT_EQ(statistics.entries, row.statistics);
        EXPECT_EQ(timeline->clips.at(audio).duration, timeline->clips.at(video).duration)
            << "the linked audio keeps to its video";
        const ClipState applied = stateOf(current);

        panel->clear();
        ASSERT_TRUE(pumpUntil([&] { return !panel->isApplied(); }));
        TestSupport::settle();
        EXPECT_TRUE(stateOf(current) == before) << "clearing takes the control's change off";
        EXPECT_EQ(undoSteps(), steps + 2);
        EXPECT_EQ(statistics.entries, row.statistics) << "clearing applies nothing";

        states.undo(timeline);
        EXPECT_TRUE(stateOf(current) == applied) << "the undo brings the cleared change back";
        states.undo(timeline);
        EXPECT_TRUE(stateOf(current) == before) << "the undo restores the clip";
        panels.clear();
        states.drop(&state);
        requester.remove(timeline);
        timeline = nullptr;
        TestSupport::settle();
    }
}

TEST_F(ClipEditorsTest, StabilizeAsksForTheStabilizationOfTheClipAndClearingForItsRemoval) {
    build(clickClip());
    StabilizeRequests requests;
    auto* panel = open<StabilizeControlEditor>(video);
    EXPECT_FALSE(panel->isApplied());

    click(panel, "stabilize");
    ASSERT_TRUE(pumpUntil([&] { return !requests.seen.empty(); }));
    ASSERT_EQ(requests.seen.size(), 1u);
    EXPECT_EQ(requests.seen[0].clip, video);
    EXPECT_TRUE(requests.seen[0].stabilize);

    panel->clear();
    TestSupport::settle();
    EXPECT_EQ(requests.seen.size(), 1u) << "a clip that is not stabilized has nothing to remove";

    requester.changeClip(video, [](Timeline::Clip& clip) { clip.stabilization = new Stabilization::Object; });
    ASSERT_TRUE(pumpUntil([&] { return panel->isApplied(); }));
    panel->clear();
    ASSERT_EQ(requests.seen.size(), 2u);
    EXPECT_EQ(requests.seen[1].clip, video);
    EXPECT_FALSE(requests.seen[1].stabilize);

    requester.select(timeline->selection, {audio});
    ASSERT_TRUE(pumpUntil([&] { return !panel->isEnabled(); })) << "an audio clip is not the panel's";
}

TEST_F(ClipEditorsTest, DetectedBeatsAreAttachedToTheClipWithTheChosenInterval) {
    build(clickClip());
    BeatTool tool;
    auto* panel = open<BeatDetectionControlEditor>(audio);
    auto* detect = panel->findChild<QAbstractButton*>("detect");
    ASSERT_NE(detect, nullptr);
    keys(panel, "accuracy", Qt::Key_PageUp);
    TestSupport::settle();
    const int steps = undoSteps();
    EXPECT_EQ(steps, undoSteps()) << "the interval alone changes nothing without beats";

    click(panel, "detect");
    EXPECT_FALSE(detect->isEnabled()) << "one detection at a time";
    ASSERT_EQ(tool.helpers.size(), 1u);
    EXPECT_EQ(tool.helpers[0]->audio, static_cast<const Media::Audio*>(audio->file->audioTracks.front()));
    ASSERT_TRUE(pumpUntil([&] { return audio->rhythm != nullptr; }));
    // The panel reloads the changed clip on the next turn.
    TestSupport::settle();
    EXPECT_TRUE(detect->isEnabled());
    EXPECT_TRUE(panel->isApplied());
    EXPECT_EQ(audio->rhythm->interval, 2500);
    // A click every 0.5 s from 0.5 s to 3.5 s.
    ASSERT_EQ(audio->rhythm->beats.size(), 7u);
    long long click = 500000;
    for (const auto& beat : audio->rhythm->beats) {
        EXPECT_LE(std::llabs(beat.first - click), 10000) << beat.first;
        click += 500000;
    }
    EXPECT_EQ(undoSteps(), steps + 1);
    const auto beatTimes = audio->rhythm->beats;

    keys(panel, "accuracy", Qt::Key_PageDown, 2);
    ASSERT_TRUE(pumpUntil([&] { return audio->rhythm->interval == 1500; }));
    EXPECT_EQ(audio->rhythm->beats, beatTimes);
    EXPECT_EQ(undoSteps(), steps + 2);

    states.undo(timeline);
    ASSERT_NE(audio->rhythm, nullptr);
    EXPECT_EQ(audio->rhythm->interval, 2500);
    states.undo(timeline);
    EXPECT_EQ(audio->rhythm, nullptr) << "the undo takes the beats off";
    states.redo(timeline);
    ASSERT_NE(audio->rhythm, nullptr);

    panel->clear();
    ASSERT_TRUE(pumpUntil([&] { return audio->rhythm == nullptr; }));
    EXPECT_FALSE(panel->isApplied());
}

TEST_F(ClipEditorsTest, AudioWithoutBeatsShowsTheMessage) {
    build(silentClip());
    BeatTool tool;
    auto* panel = open<BeatDetectionControlEditor>(audio);
    const int steps = undoSteps();
    MessageWatch watch;
    click(panel, "detect");
    ASSERT_TRUE(pumpUntil([&] { return !watch.title.isEmpty(); }));
    EXPECT_EQ(watch.title, "No beats detected");
    EXPECT_EQ(watch.text, "Could not detect any beats in the selected audio file.");
    EXPECT_EQ(audio->rhythm, nullptr);
    EXPECT_TRUE(panel->findChild<QAbstractButton*>("detect")->isEnabled());
    EXPECT_EQ(undoSteps(), steps);
}

TEST_F(ClipEditorsTest, BeatsGoToTheClipTheyWereFoundInWhenTheSelectionMovedOn) {
    build(clickClip());
    append(silentClip());
    BeatTool tool;
    auto* panel = open<BeatDetectionControlEditor>(audio);
    const Timeline::Clip* other = std::prev(timeline->trackTiming(TrackTypes::LinkedAudio).end())->second;
    ASSERT_NE(other, audio);
    click(panel, "detect");
    requester.select(timeline->selection, {other});
    ASSERT_TRUE(pumpUntil([&] { return audio->rhythm != nullptr; }));
    EXPECT_EQ(audio->rhythm->beats.size(), 7u);
    EXPECT_EQ(other->rhythm, nullptr);
}

namespace {

// What a control shows: a slider's or a combo box's value, a switch as 0
// or 1, a list's current row.
int shown(QWidget* panel, const char* name) {
    QWidget* target = control(panel, name);
    if (auto* slider = qobject_cast<QAbstractSlider*>(target))
        return slider->value();
    if (auto* button = qobject_cast<QAbstractButton*>(target))
        return button->isChecked() ? 1 : 0;
    if (auto* combo = qobject_cast<QComboBox*>(target))
        return combo->currentIndex();
    if (auto* list = qobject_cast<QListWidget*>(target))
        return list->currentRow();
    ADD_FAILURE() << name << " is no control the test reads";
    return -1;
}

}  // namespace

TEST_F(ClipEditorsTableTest, APanelShowsWhatTheSelectedClipHas) {
    struct LoadRow {
        const char* name;
        std::function<ClipEditor*(ClipEditorsTest&)> open;
        bool onAudio;
        // What the clip is given first; nothing when empty.
        std::function<void(Timeline::Clip&)> give;
        // A speed in percent given to the clip first; 100: none.
        int percent;
        // Control and value shown.
        std::vector<std::pair<const char*, int>> controls;
    };
    using T = ClipEditorsTableTest;
    Effect::Registrator registrator;
    const std::vector<LoadRow> rows{
        {"colour: automatic", T::panel<ColorControlEditor>(), false,
         [](Timeline::Clip& c) {
             auto* e = new Effect::AutoEnhance;
             e->autoContrast = true;
             c.effects.push_back(e);
         },
         100,
         {{"autoContrast", 1}, {"magicEnhance", 0}, {"brightness", 0}, {"gamma", 100}}},
        {"colour: manual", T::panel<ColorControlEditor>(), false,
         [](Timeline::Clip& c) {
             auto* e = new Effect::ManualEnhance;
             e->contrast = -40;
             e->saturation = 1.5;
             c.effects.push_back(e);
         },
         100,
         {{"contrast", -40}, {"saturation", 150}, {"autoContrast", 0}}},
        {"slow motion: a quarter", T::panel<SlowMotionControlEditor>(), false, {}, 25, {{"speed", 25}}},
        // A clip made faster elsewhere shows its own speed, not the normal one.
        {"slow motion: twice as fast", T::panel<SlowMotionControlEditor>(), false, {}, 200, {{"speed", 200}}},
        {"equalizer: rock", T::panel<EqualizerControlEditor>(), true,
         [](Timeline::Clip& c) {
             using Equalizer = Effect::AudioEqualizer;
             c.effects.push_back(new Equalizer(Equalizer::makePreset(Equalizer::Rock)));
         },
         100,
         {{"preset", Effect::AudioEqualizer::Rock}, {"band0", 475}, {"band5", -200}}},
        {"noise removal: 70 %", T::panel<NoiseRemovalControlEditor>(), true,
         [](Timeline::Clip& c) {
             auto* e = new Effect::AudioNoiseSuppress;
             e->levelPercent = 70;
             c.effects.push_back(e);
         },
         100,
         {{"noiseRemoval", 1}, {"levelPercent", 70}}},
        {"noise removal: none", T::panel<NoiseRemovalControlEditor>(), true, {}, 100,
         {{"noiseRemoval", 0}, {"levelPercent", 50}}},
        {"beats: their interval", T::panel<BeatDetectionControlEditor>(), true,
         [](Timeline::Clip& c) {
             auto* rhythm = new BeatDetection::Object;
             rhythm->interval = 3000;
             rhythm->beats[500000] = 1.0;
             c.rhythm = rhythm;
         },
         100,
         {{"accuracy", 3000}}},
        {"audio effects: none", T::panel<AudioEffectsControlEditor>(), true, {}, 100, {{"presets", 0}}},
    };
    for (const LoadRow& row : rows) {
        SCOPED_TRACE(row.name);
        build(clickClip());
        current = row.onAudio ? audio : video;
        if (row.give)
            requester.changeClip(current, row.give);
        if (row.percent != 100)
            requester.edit(timeline, [&](Timeline::Object& t) {
                Timeline::ClipTiming timing = std::as_const(t).clips.at(current);
                timing.sourceDuration = timing.sourceDuration * 100 / row.percent;
                timing.duration = timing.duration * 100 / row.percent;
                t.clips[current] = timing;
            });
        TestSupport::settle();
        ClipEditor* panel = row.open(*this);
        registrator.registerAudioEffects();
        TestSupport::settle();
        for (const auto& [name, value] : row.controls)
            EXPECT_EQ(shown(panel, name), value) << name;
        EXPECT_EQ(panel->isApplied(), row.give || row.percent != 100);
        panels.clear();
        states.drop(&state);
        requester.remove(timeline);
        timeline = nullptr;
        TestSupport::settle();
    }
}

TEST_F(ClipEditorsTest, AControlSetsEverySelectedClipInOneUndoStep) {
    build(clickClip());
    append(clickClip());
    const auto videos = timeline->trackTiming(TrackTypes::MainVideo);
    ASSERT_EQ(videos.size(), 2u);
    const Timeline::Clip* second = std::prev(videos.end())->second;
    auto* panel = open<ColorControlEditor>(video);
    requester.select(timeline->selection, {video, second, audio});
    TestSupport::settle();
    const int steps = undoSteps();
    keys(panel, "tint", Qt::Key_PageUp);
    ASSERT_TRUE(pumpUntil(
        [&] { return effectOf<Effect::ManualEnhance>(video) && effectOf<Effect::ManualEnhance>(second); }));
    EXPECT_EQ(effectOf<Effect::ManualEnhance>(video)->tint, 10);
    EXPECT_EQ(effectOf<Effect::ManualEnhance>(second)->tint, 10);
    EXPECT_TRUE(audio->effects.empty()) << "the audio clip is not the colour panel's";
    TestSupport::settle();
    EXPECT_EQ(undoSteps(), steps + 1);
    states.undo(timeline);
    EXPECT_EQ(effectOf<Effect::ManualEnhance>(video), nullptr);
    EXPECT_EQ(effectOf<Effect::ManualEnhance>(second), nullptr);
}

TEST_F(ClipEditorsTest, TheNoiseRemovalApplyButtonAppliesTheSettingsOnceAndEndsTheEditing) {
    build(clickClip());
    auto* panel = open<NoiseRemovalControlEditor>(audio);
    int completed = 0;
    QObject::connect(panel, &ToolPanel::completed, [&] { ++completed; });
    const int steps = undoSteps();
    keys(panel, "levelPercent", Qt::Key_PageUp);
    click(panel, "noiseRemoval");
    click(panel, "applyButton");
    ASSERT_TRUE(pumpUntil([&] { return effectOf<Effect::AudioNoiseSuppress>(audio) != nullptr; }));
    TestSupport::settle();
    EXPECT_EQ(effectOf<Effect::AudioNoiseSuppress>(audio)->levelPercent, 60);
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(completed, 1);

    const Effect::Object* applied = effectOf<Effect::AudioNoiseSuppress>(audio);
    click(panel, "applyButton");
    TestSupport::settle();
    EXPECT_EQ(effectOf<Effect::AudioNoiseSuppress>(audio), applied) << "nothing new to apply";
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(completed, 2);
}

TEST_F(ClipEditorsTest, ACancelledDetectionEndsQuietly) {
    auto* made = new Timeline::Object;
    requester.add(made);
    timeline = made;
    state.target = made;
    states.follow(&state);
    append(longClicks(), 1);
    const Timeline::Clip* music = timeline->clips.begin()->first;
    BeatTool tool;
    int progress = 0;
    auto* panel = open<BeatDetectionControlEditor>(music);
    MessageWatch watch;
    click(panel, "detect");
    ASSERT_EQ(tool.helpers.size(), 1u);
    QObject::connect(tool.helpers[0].get(), &AbstractAnalyzeHelper::progress, [&](int) { ++progress; });
    ASSERT_TRUE(pumpUntil([&] { return progress > 0; }));
    tool.helpers[0]->cancel();
    auto* detect = panel->findChild<QAbstractButton*>("detect");
    ASSERT_TRUE(pumpUntil([&] { return detect->isEnabled(); }));
    TestSupport::settle();
    EXPECT_TRUE(watch.title.isEmpty()) << "no message after a cancel";
    EXPECT_EQ(music->rhythm, nullptr);
}
