// The pan-and-zoom panel over the real controllers: when its add button
// is enabled, the keys each preset adds, the removal of the animation and
// the preview in the player.
#include "ComposedFrames.h"
#include "KeyframeEditorBench.h"

#include "../ZoomControlEditor.h"

#include <widgets/KLabel.h>
#include <stagetools/Items/FrameItem.h>
#include <widgets/PreviewProviders/PreviewProviders.h>

#include <interface/CompositionProvider/CompositionProvider.h>
#include <interface/CompositionProvider/Registrator.h>
#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Messages.h>
#include <interface/Types/String.h>

#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <chrono>
#include <cmath>
#include <sstream>

namespace {

using namespace SceneEditorTests;
using namespace std::chrono_literals;

// The usage tracker's side of the presets added.
class PresetLog : public PubSub::Subscriber<Timeline::PanZoomPresetSelectedNotification> {
public:
    explicit PresetLog(const Timeline::Object* timeline) : PubSub::Agent("PresetLog") { subscribe(timeline); }
    void notify(const Timeline::PanZoomPresetSelectedNotification& message) override {
        ids.push_back(message.preset ? message.preset->toStdString() : std::string("(none)"));
    }
    std::vector<std::string> ids;
};

// A key of the test tables: milliseconds from the clip's start and a matrix.
struct Point {
    long long ms;
    QTransform matrix;
};

std::string text(const QTransform& t) {
    std::ostringstream out;
    out << "[" << t.m11() << " " << t.m12() << " " << t.m21() << " " << t.m22() << " " << t.dx() << " " << t.dy()
        << "]";
    return out.str();
}

bool near(const QTransform& a, const QTransform& b) {
    const double x[] = {a.m11(), a.m12(), a.m21(), a.m22(), a.dx(), a.dy()};
    const double y[] = {b.m11(), b.m12(), b.m21(), b.m22(), b.dx(), b.dy()};
    for (int i = 0; i < 6; ++i)
        if (std::abs(x[i] - y[i]) > 1e-9)
            return false;
    return true;
}

const QTransform kZoomed = QTransform::fromScale(2, 2);
// Where a preset's second key goes: 2 s after the playhead, or the clip's end.
const long long kSecondKey = -1;

class ZoomControlEditorTest : public KeyframeEditorBench<ZoomControlEditor> {
public:
    ZoomControlEditorTest() {
        // A second clip, which starts after the first one.
        EXPECT_TRUE(bench.drop("h264_aac.mp4", 5));
        for (const auto& [candidate, place] : bench.timeline->clips)
            if (place.track == TrackTypes::MainVideo && place.timestamp > 0)
                clip = candidate;
        EXPECT_NE(clip, nullptr);
    }

    void openLater() {
        panel.activityAction()->setChecked(true);
        bench.select({clip});
    }
    long long start() const { return timing(clip).timestamp; }
    long long duration() const { return timing(clip).duration; }
    long long onClip(long long ms) const { return start() + ms; }
    // Milliseconds from the clip's start of a step.
    long long msOf(double step) const { return panel.step2position(step) - start(); }

    void giveKeys(const std::vector<Point>& points) {
        std::vector<Key> keys;
        for (const Point& point : points)
            keys.push_back(key(panel.position2step(onClip(point.ms)), point.matrix));
        bench.changeClip(clip, [&](Timeline::Clip& edited) { edited.cropEnvelope = envelopeOf(keys); });
    }
    void setProject(int width, int height) {
        bench.requester.edit(bench.timeline, [&](Timeline::Object& timeline) {
            timeline.width = width;
            timeline.height = height;
        });
    }

    QPushButton* addButton() const { return panel.findChild<QPushButton*>(QStringLiteral("addPresetButton")); }
    QPushButton* previewButton() const { return panel.findChild<QPushButton*>(QStringLiteral("previewButton")); }
    QToolButton* preset(const char* id) const {
        for (QToolButton* button : panel.findChildren<QToolButton*>())
            if (button->property("preset").toString() == QLatin1String(id))
                return button;
        return nullptr;
    }
    KLabel* label(const QString& text) const {
        for (KLabel* found : panel.findChildren<KLabel*>())
            if (found->originalText() == text)
                return found;
        return nullptr;
    }

    // The sample picture of the previews is open.
    bool previewReady() const {
        const auto* preview = panel.previewProvider() ? panel.previewProvider()->preview() : nullptr;
        if (!preview || preview->files.empty())
            return false;
        for (const Media::File* file : preview->files)
            if (!file->isOpened)
                return false;
        return true;
    }

    const Timeline::Clip* clip = nullptr;
};

TEST_F(ZoomControlEditorTest, ThePresetsRowAndItsLabels) {
    openLater();
    const char* ids[] = {"zoom_in", "zoom_out", "pan"};
    const QString texts[] = {QStringLiteral("Zoom In"), QStringLiteral("Zoom Out"), QStringLiteral("Pan")};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(preset(ids[i]), nullptr) << ids[i];
        ASSERT_NE(label(texts[i]), nullptr) << ids[i];
        EXPECT_TRUE(preset(ids[i])->isCheckable());
    }
    EXPECT_TRUE(preset("zoom_in")->isChecked()) << "the first preset is checked";
    QTest::mouseClick(label(QStringLiteral("Pan")), Qt::LeftButton);
    EXPECT_TRUE(preset("pan")->isChecked()) << "a click on the text checks the preset";
    EXPECT_FALSE(preset("zoom_in")->isChecked());
    QTest::mouseClick(preset("zoom_out"), Qt::LeftButton);
    EXPECT_TRUE(preset("zoom_out")->isChecked());
    EXPECT_FALSE(preset("pan")->isChecked());
    EXPECT_EQ(panel.property("headerText").toString(), QStringLiteral("Zoom"));
}

struct EnablingRow {
    const char* name;
    std::vector<Point> keys;
    long long playhead;
    bool enabled;
};

TEST_F(ZoomControlEditorTest, TheAddButtonFollowsThePlayheadAndTheKeys) {
    openLater();
    const long long d = duration();
    ASSERT_GT(d, 1500);
    const QTransform pan = QTransform::fromTranslate(0.2, 0);
    const EnablingRow rows[] = {
        {"no keys, at the start", {}, 0, true},
        {"no keys, 10 ms before the end", {}, d - 10, true},
        {"no keys, 5 ms before the end", {}, d - 5, false},
        {"no keys, 10 ms before the start", {}, -10, true},
        {"no keys, 11 ms before the start", {}, -11, false},
        {"between keys of different values", {{200, QTransform()}, {1200, kZoomed}}, 700, false},
        {"between keys of equal values", {{200, kZoomed}, {1200, kZoomed}}, 700, true},
        {"between equal keys, 15 ms before the next", {{200, kZoomed}, {1200, kZoomed}}, 1185, false},
        {"on a key followed by an equal one", {{400, pan}, {1400, pan}}, 400, true},
        {"50 ms after the last key", {{200, kZoomed}}, 250, true},
        {"5 ms after the last key", {{200, kZoomed}}, 205, false},
        {"40 ms before the first key", {{500, kZoomed}}, 460, true},
        {"15 ms before the first key", {{500, kZoomed}}, 485, false},
        {"5 ms before the first key", {{500, kZoomed}}, 495, false},
    };
    for (const EnablingRow& row : rows) {
        if (row.keys.empty())
            bench.changeClip(clip, [](Timeline::Clip& edited) { edited.cropEnvelope = nullptr; });
        else
            giveKeys(row.keys);
        seek(onClip(row.playhead));
        ASSERT_EQ(playhead(), onClip(row.playhead)) << row.name;
        EXPECT_EQ(addButton()->isEnabled(), row.enabled) << row.name;
    }
}

TEST_F(ZoomControlEditorTest, PlaybackDisablesTheAddButtonUnlessThePreviewPlays) {
    openLater();
    seek(onClip(300));
    ASSERT_TRUE(addButton()->isEnabled());
    player.start();
    ASSERT_TRUE(panel.playbackTracker().playing());
    EXPECT_FALSE(addButton()->isEnabled()) << "while the timeline plays";
    player.stop();
    TestSupport::settle();
    seek(onClip(300));
    EXPECT_TRUE(addButton()->isEnabled());

    ASSERT_TRUE(TestSupport::waitUntil([&] { return previewReady(); }, 10s));
    QTest::mouseClick(previewButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return panel.previewProvider()->active; }, 5s));
    player.start();
    ASSERT_TRUE(panel.playbackTracker().playing());
    panel.updatePresetAvailability();
    EXPECT_TRUE(addButton()->isEnabled()) << "the preview plays, not the timeline";
    player.stop();
}

struct PresetRow {
    const char* name;
    QSize project;
    std::vector<Point> keys;
    long long playhead;
    const char* preset;
    std::vector<Point> expected;
    // The key the panel opens afterwards.
    std::size_t opened;
};

class ZoomPresetTest : public ZoomControlEditorTest, public testing::WithParamInterface<PresetRow> {};

TEST_P(ZoomPresetTest, APresetAddsTwoKeysFromItsStart) {
    const PresetRow& row = GetParam();
    setProject(row.project.width(), row.project.height());
    PresetLog log(bench.timeline);
    openLater();
    if (!row.keys.empty())
        giveKeys(row.keys);
    seek(onClip(row.playhead));
    QTest::mouseClick(preset(row.preset), Qt::LeftButton);
    ASSERT_TRUE(addButton()->isEnabled());
    QTest::mouseClick(addButton(), Qt::LeftButton);
    TestSupport::settle();

    ASSERT_NE(clip->cropEnvelope, nullptr);
    const auto& keys = clip->cropEnvelope->keyValues();
    ASSERT_EQ(keys.size(), row.expected.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const long long ms =
            row.expected[i].ms == kSecondKey ? std::min(row.playhead + 2000, duration()) : row.expected[i].ms;
        EXPECT_EQ(msOf(keys[i].step), ms) << "key " << i;
        EXPECT_TRUE(near(keys[i].value.matrix.toQTransform(), row.expected[i].matrix))
            << "key " << i << ": " << text(keys[i].value.matrix.toQTransform());
        EXPECT_EQ(keys[i].value.opacity, 100);
    }
    EXPECT_EQ(log.ids, std::vector<std::string>{row.preset});
    ASSERT_TRUE(panel.editedKey()) << "the second key is opened";
    EXPECT_EQ(*panel.editedKey(), row.opened);
    EXPECT_EQ(playhead(), panel.step2position(keys[row.opened].step)) << "the playhead goes to it";
    EXPECT_EQ(points.heard.back().first, clip->cropEnvelope) << "the timeline marks it";
    EXPECT_EQ(points.heard.back().second, row.opened);
}

// The clip is 320 by 240 and about 2 s long.
const QTransform kIdentity;
INSTANTIATE_TEST_SUITE_P(
    Presets, ZoomPresetTest,
    testing::Values(
        PresetRow{
            "ZoomInOnAnEqualAspect", {640, 480}, {}, 500, "zoom_in", {{500, kIdentity}, {kSecondKey, kZoomed}}, 1},
        PresetRow{"TwoSecondsAtMost", {640, 480}, {}, 0, "zoom_in", {{0, kIdentity}, {kSecondKey, kZoomed}}, 1},
        PresetRow{"ZoomInOnAClipTwiceAsWide",
                  {320, 480},
                  {},
                  100,
                  "zoom_in",
                  {{100, QTransform::fromScale(2, 1)}, {kSecondKey, QTransform::fromScale(4, 2)}},
                  1},
        PresetRow{"ZoomInOnANarrowerClip",
                  {1920, 1080},
                  {},
                  100,
                  "zoom_in",
                  {{100, QTransform::fromScale(1, 4.0 / 3.0)}, {kSecondKey, QTransform::fromScale(2, 8.0 / 3.0)}},
                  1},
        PresetRow{"ZoomOutAfterAKey",
                  {640, 480},
                  {{100, QTransform::fromScale(3, 3)}},
                  600,
                  "zoom_out",
                  {{100, QTransform::fromScale(3, 3)}, {600, QTransform::fromScale(3, 3)}, {kSecondKey, kIdentity}},
                  2},
        PresetRow{"PanKeepsTheValue", {640, 480}, {}, 0, "pan", {{0, kIdentity}, {kSecondKey, kIdentity}}, 1},
        PresetRow{"OnAKeyFollowedByAnEqualKey",
                  {640, 480},
                  {{400, kZoomed}, {1400, kZoomed}},
                  400,
                  "zoom_in",
                  {{400, kZoomed}, {400, kZoomed}, {1390, QTransform::fromScale(4, 4)}, {1400, kZoomed}},
                  2}),
    [](const testing::TestParamInfo<PresetRow>& info) { return std::string(info.param.name); });

TEST_F(ZoomControlEditorTest, APresetNeverEndsAtOrBeforeItsStart) {
    openLater();
    // Equal keys 12 ms apart: 2 ms are left before the gap to the next key.
    giveKeys({{400, kZoomed}, {412, kZoomed}});
    seek(onClip(400));
    EXPECT_FALSE(addButton()->isEnabled());
    const int steps = bench.undoSteps();
    panel.addPreset();
    TestSupport::settle();
    EXPECT_EQ(clip->cropEnvelope->keyValues().size(), 2u) << "nothing is added";
    EXPECT_EQ(bench.undoSteps(), steps);
    EXPECT_FALSE(addButton()->isEnabled());
}

TEST_F(ZoomControlEditorTest, ClearRemovesTheAnimationAndOnlyWhenThereIsOne) {
    openLater();
    const int before = bench.undoSteps();
    const std::deque<const Effect::Object*> effects = clip->effects;
    panel.clear();
    TestSupport::settle();
    EXPECT_EQ(bench.undoSteps(), before) << "no envelope, no change and no undo step";

    giveKeys({{100, kZoomed}, {900, kIdentity}});
    EXPECT_TRUE(panel.isApplied());
    const int withKeys = bench.undoSteps();
    panel.clear();
    TestSupport::settle();
    EXPECT_EQ(clip->cropEnvelope, nullptr);
    EXPECT_EQ(clip->effects, effects) << "no effect is added";
    EXPECT_EQ(bench.undoSteps(), withKeys + 1);
    EXPECT_FALSE(panel.isApplied());
}

TEST_F(ZoomControlEditorTest, OnlyAVideoClipThatIsOnIsAccepted) {
    openLater();
    EXPECT_TRUE(panel.canAccept({clip}));
    EXPECT_FALSE(panel.canAccept({clip, bench.video})) << "two clips";
    EXPECT_FALSE(panel.canAccept({bench.audio})) << "a sound clip";
    bench.changeClip(clip, [](Timeline::Clip& edited) { edited.enabled = false; });
    EXPECT_FALSE(panel.canAccept({clip})) << "a disabled clip";
}

// The player's own timeline, the provider the player returns to.
class TimelineProvider : public CompositionProvider {
public:
    explicit TimelineProvider(const Composition::Object* composition) {
        setComposition(composition);
        CompositionProviderRegistrator(this, true);
    }
};

TEST_F(ZoomControlEditorTest, ThePreviewTakesThePlayerAndAddingAPresetGivesItBack) {
    TimelineProvider timeline(bench.timeline->composition);
    ASSERT_EQ(player.composition(), bench.timeline->composition);
    openLater();
    seek(onClip(200));

    QTest::mouseClick(preset("pan"), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return previewReady(); }, 10s));
    QTest::mouseClick(previewButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return panel.previewProvider()->active; }, 5s));
    EXPECT_NE(player.composition(), bench.timeline->composition) << "the player shows the preview";
    EXPECT_EQ(player.composition(), panel.previewProvider()->composition());
    const auto* previewed = panel.previewProvider()->preview();
    ASSERT_NE(previewed, nullptr);
    ASSERT_NE(previewed->target, nullptr);
    ASSERT_EQ(previewed->target->keyValues().size(), 2u);
    EXPECT_TRUE(near(previewed->target->keyValues()[1].value.matrix.toQTransform(),
                     QTransform(2, 0, 0, 2, 0.5, 0.15) * QTransform::fromTranslate(-0.5, 0)))
        << "the pan preview";
    EXPECT_TRUE(clip->cropEnvelope == nullptr) << "the preview adds nothing";

    QTest::mouseClick(addButton(), Qt::LeftButton);
    TestSupport::settle();
    EXPECT_FALSE(panel.previewProvider()->active);
    EXPECT_EQ(player.composition(), bench.timeline->composition) << "the player is back on the timeline";
    ASSERT_NE(clip->cropEnvelope, nullptr);
    EXPECT_EQ(clip->cropEnvelope->keyValues().size(), 2u);
}

TEST_F(ZoomControlEditorTest, AKeyChosenOnTheTimelineIsShownAsAFrameOnThePicture) {
    startPlayer();
    openLater();
    giveKeys({{100, kIdentity}, {1100, QTransform(0.5, 0, 0, 0.5, 0.25, 0.25)}});
    seek(onClip(50));
    points.select(clip->cropEnvelope, 1);
    TestSupport::settle();
    EXPECT_EQ(playhead(), onClip(1100));
    ASSERT_TRUE(panel.editedKey());
    FrameItem* frame = nullptr;
    int frames = 0;
    for (QGraphicsItem* item : helper.scene()->items())
        if (auto* found = dynamic_cast<FrameItem*>(item); found && found->isVisible()) {
            ++frames;
            if (found->isHighlighted())
                frame = found;
        }
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frames, 2) << "the key's frame and the previous key's";
    // The key's crop, read back from the frame, is the key's value.
    panel.apply();
    TestSupport::settle();
    EXPECT_TRUE(
        near(clip->cropEnvelope->keyValues()[1].value.matrix.toQTransform(), QTransform(0.5, 0, 0, 0.5, 0.25, 0.25)))
        << text(clip->cropEnvelope->keyValues()[1].value.matrix.toQTransform());
}

// The composed frame under a key the panel wrote: "Pan" keeps the picture,
// a zoomed key shows the top-left quarter of it over the whole frame.
TEST_F(ZoomControlEditorTest, TheComposedFrameShowsTheKeysPartOfThePicture) {
    setProject(640, 480);
    openLater();
    Frames frames;
    const long long time = onClip(1000);
    QImage plain;
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] {
            plain = frames.at(bench.timeline, time);
            return !plain.isNull();
        },
        10s));

    seek(onClip(0));
    QTest::mouseClick(preset("pan"), Qt::LeftButton);
    QTest::mouseClick(addButton(), Qt::LeftButton);
    TestSupport::settle();
    ASSERT_NE(clip->cropEnvelope, nullptr);
    QImage panned;
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] {
            panned = frames.at(bench.timeline, time);
            return !panned.isNull();
        },
        10s));
    EXPECT_GE(psnr(panned, plain), 35.0) << "a pan between equal keys keeps the picture";

    giveKeys({{0, kZoomed}, {1500, kZoomed}});
    const QImage quarter = plain.copy(0, 0, plain.width() / 2, plain.height() / 2)
                               .scaled(plain.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage zoomed;
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] {
            zoomed = frames.at(bench.timeline, time);
            return !zoomed.isNull() && psnr(zoomed, quarter) >= 25.0;
        },
        10s))
        << "the zoomed frame against the quarter: " << psnr(zoomed, quarter) << " dB";
    EXPECT_LT(psnr(zoomed, plain), psnr(zoomed, quarter) - 5) << "the zoom changed the picture";
}

}  // namespace
