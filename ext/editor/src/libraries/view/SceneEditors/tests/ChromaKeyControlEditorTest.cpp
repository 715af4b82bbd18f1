// The chroma key panel over the real editing and timeline controllers and
// the player's scene view: the controls a load writes, when picking starts
// by itself, the applies the controls schedule, the one usage report when
// the tool is switched off, and how other clients of the scene end picking
// and the session.
#include "ComposedFrames.h"
#include "SceneEditorBench.h"

#include "../ChromaKeyControlEditor.h"

#include <interface/Effect/ChromaKey.h>
#include <interface/Effect/Id.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Statistics/AppliedNotifications.h>
#include <interface/Timeline/Clip.h>
#include <qtaids/ExclusiveClient.h>
#include <qtwidgetry/WidgetColorPickerButton.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <QtTest/QTest>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace SceneEditorTests;
using namespace std::chrono_literals;
using Korvel::Gui::WidgetColorPickerButton;
using Applied = Statistics::AppliedNotification<Effect::ChromaKey>;

// The statistics controller's side: the keys reported.
class Tracker : public PubSub::Subscriber<Applied> {
public:
    Tracker() : PubSub::Agent("Tracker") { subscribe(Statistics::globalObject()); }
    void notify(const Applied& message) override { reported.push_back(message.value); }
    std::vector<Effect::ChromaKey> reported;
};

// The five values the panel edits: colour, tolerance, noise, harshness,
// transparency.
struct Values {
    unsigned int color;
    int tolerance, noise, harshness, transparency;
    bool operator==(const Values& o) const {
        return color == o.color && tolerance == o.tolerance && noise == o.noise && harshness == o.harshness &&
               transparency == o.transparency;
    }
};

std::ostream& operator<<(std::ostream& out, const Values& v) {
    return out << std::hex << v.color << std::dec << " " << v.tolerance << " " << v.noise << " " << v.harshness
               << " " << v.transparency;
}

Values valuesOf(const Effect::ChromaKey& key) {
    return {key.color, key.hueTolerance, key.noiseLevel, key.harshness, key.transparency};
}

const Values DEFAULTS{0xFF00C800u, 80, 0, 1, 10};

std::vector<const Effect::ChromaKey*> keysOf(const Timeline::Clip* clip) {
    return effectsOf<Effect::ChromaKey>(clip, Effect::Id::ChromaKey);
}

class ChromaKeyControlEditorTest : public SceneEditorBench<ChromaKeyControlEditor> {
public:
    ChromaKeyControlEditorTest() { showView(); }

    template <class T>
    T* child(const char* name) const {
        return panel.findChild<T*>(QString::fromLatin1(name));
    }
    WidgetColorPickerButton* picker() const { return child<WidgetColorPickerButton>("colorPicker"); }

    Values shown() const {
        return {picker()->color().rgba(), child<QSlider>("toleranceSlider")->value(),
                child<QSlider>("noiseSlider")->value(), child<QSlider>("harshnessSlider")->value(),
                child<QSlider>("transparencySlider")->value()};
    }

    void giveKey(const Values& v) {
        bench.changeClip(bench.video, [v](Timeline::Clip& clip) {
            auto* key = new Effect::ChromaKey;
            key->color = v.color;
            key->hueTolerance = v.tolerance;
            key->noiseLevel = v.noise;
            key->harshness = v.harshness;
            key->transparency = v.transparency;
            clip.effects.push_back(key);
        });
    }

    ExclusiveClient* client() { return panel.sceneEditor().sceneClient(); }

    Tracker tracker;
};

TEST_F(ChromaKeyControlEditorTest, AClipWithoutAKeyShowsTheDefaultsAndPickingStartsOnItsFirstLoadOnly) {
    open();
    EXPECT_EQ(shown(), DEFAULTS);
    EXPECT_FALSE(applyScheduled()) << "the load's own changes apply nothing";
    EXPECT_EQ(picker()->targetWidget(), &view) << "the picker picks from the player's scene view";
    EXPECT_FALSE(picker()->isPicking()) << "picking waits for the event loop";
    EXPECT_FALSE(client()->isInUse()) << "loading leaves the scene";
    ASSERT_TRUE(TestSupport::waitUntil([&] { return picker()->isPicking(); }, 5s));
    EXPECT_TRUE(client()->isInUse()) << "picking takes the scene";
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(picker()->isPicking());
    EXPECT_FALSE(client()->isInUse()) << "and gives it back";

    // Controls moved by hand are put back by the next load of the keyless
    // clip, which starts no picking.
    {
        std::lock_guard<RecursiveLock> quiet(panel);
        child<QSlider>("toleranceSlider")->setValue(30);
    }
    panel.load();
    EXPECT_EQ(shown(), DEFAULTS);
    TestSupport::settle();
    EXPECT_FALSE(picker()->isPicking());

    // Another clip, or showing the panel again, picks once more.
    panel.hide();
    panel.show();
    panel.load();
    EXPECT_TRUE(TestSupport::waitUntil([&] { return picker()->isPicking(); }, 5s)) << "after a new show";
    picker()->stopPicking();
}

TEST_F(ChromaKeyControlEditorTest, AClipsKeyIsShownAndALoadOfAnEqualKeyLeavesTheControls) {
    const Values given{0xFF1030F0u, 45, 12, 30, 60};
    giveKey(given);
    open();
    EXPECT_EQ(shown(), given);
    TestSupport::settle();
    EXPECT_FALSE(picker()->isPicking()) << "a clip with a key starts no picking";

    {
        std::lock_guard<RecursiveLock> quiet(panel);
        child<QSlider>("noiseSlider")->setValue(200);
    }
    panel.load();
    EXPECT_EQ(child<QSlider>("noiseSlider")->value(), 200) << "the key is the one loaded: the controls stay";

    Effect::ChromaKey other(*keysOf(bench.video).front());
    other.tag = "another tag";
    EXPECT_TRUE(ChromaKeyControlEditor::isEqual(other, *keysOf(bench.video).front())) << "only the five values count";
    other.harshness = 31;
    EXPECT_FALSE(ChromaKeyControlEditor::isEqual(other, *keysOf(bench.video).front()));

    // A key changed elsewhere is loaded into the controls.
    const Values changed{0xFF102030u, 10, 20, 40, 50};
    giveKey(changed);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return shown() == changed; }, 5s)) << shown();
}

TEST_F(ChromaKeyControlEditorTest, SlidersAndSpinBoxesScheduleApplies) {
    open();
    TestSupport::settle();
    picker()->stopPicking();
    struct Row {
        const char* slider;
        const char* spinBox;
        bool bySpinBox;
        int value;
        int Values::*field;
    };
    const Row rows[] = {
        {"toleranceSlider", "toleranceSpinBox", false, 90, &Values::tolerance},
        {"noiseSlider", "noizeSpinBox", true, 200, &Values::noise},
        {"harshnessSlider", "harshnessSpinBox", false, 99, &Values::harshness},
        {"transparencySlider", "transparencySpinBox", true, 0, &Values::transparency},
    };
    Values expected = DEFAULTS;
    for (const Row& row : rows) {
        auto* slider = child<QSlider>(row.slider);
        auto* spinBox = child<QSpinBox>(row.spinBox);
        if (row.bySpinBox) {
            spinBox->selectAll();
            QTest::keyClicks(spinBox, QString::number(row.value));
        } else {
            slider->setValue(row.value);
        }
        EXPECT_EQ(slider->value(), row.value) << row.slider;
        EXPECT_EQ(spinBox->value(), row.value) << row.slider;
        EXPECT_EQ(slider->toolTip(), QString::number(row.value)) << row.slider;
        EXPECT_TRUE(applyScheduled()) << row.slider;
        ASSERT_TRUE(waitForApplies());
        expected.*row.field = row.value;
        ASSERT_EQ(keysOf(bench.video).size(), 1u) << row.slider << ": the clip keeps one key";
        EXPECT_EQ(valuesOf(*keysOf(bench.video).front()), expected) << row.slider;
    }
    // The ranges beyond which the controls do not go.
    child<QSlider>("toleranceSlider")->setValue(500);
    EXPECT_EQ(child<QSpinBox>("toleranceSpinBox")->value(), 90);
}

TEST_F(ChromaKeyControlEditorTest, SwitchingTheToolOffReportsTheLastAppliedKeyOnce) {
    open();
    TestSupport::settle();
    picker()->stopPicking();
    for (int tolerance : {20, 30, 40}) {
        child<QSlider>("toleranceSlider")->setValue(tolerance);
        ASSERT_TRUE(waitForApplies());
    }
    EXPECT_TRUE(tracker.reported.empty()) << "nothing before the tool goes off";
    panel.activityAction()->setChecked(false);
    ASSERT_EQ(tracker.reported.size(), 1u);
    EXPECT_EQ(valuesOf(tracker.reported.front()), (Values{DEFAULTS.color, 40, 0, 1, 10}));

    // Opened and closed again without an apply: nothing more.
    panel.activityAction()->setChecked(true);
    TestSupport::settle();
    picker()->stopPicking();
    panel.activityAction()->setChecked(false);
    EXPECT_EQ(tracker.reported.size(), 1u);
}

TEST_F(ChromaKeyControlEditorTest, OtherClientsOfTheSceneEndPickingAndTheSession) {
    open();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return picker()->isPicking(); }, 5s));
    ExclusiveClient first(&helper);
    EXPECT_FALSE(panel.editor()->enabled) << "another client appearing ends the session";

    panel.activityAction()->setChecked(true);
    picker()->startPicking();
    ASSERT_TRUE(picker()->isPicking());
    first.use();
    EXPECT_FALSE(picker()->isPicking()) << "the scene taken away ends picking";
    EXPECT_TRUE(first.isInUse());
}

TEST_F(ChromaKeyControlEditorTest, APickedColourIsTheColourOfTheScenePictureAndIsApplied) {
    startPlayer();
    open();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !helper.sceneBackground().isNull(); }, 5s))
        << "the clip's picture behind the scene";
    ASSERT_TRUE(TestSupport::waitUntil([&] { return picker()->isPicking(); }, 5s));
    const QPoint at(view.viewport()->width() / 2, view.viewport()->height() / 2);
    const QColor expected = view.grab().toImage().pixelColor(view.viewport()->mapTo(&view, at));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(picker()->isPicking());
    EXPECT_EQ(picker()->color(), expected);
    ASSERT_TRUE(waitForApplies());
    ASSERT_EQ(keysOf(bench.video).size(), 1u);
    EXPECT_EQ(keysOf(bench.video).front()->color, expected.rgb());
}

// A test pattern of saturated reds to yellows on a blue backdrop: 320x240
// lossless RGB at 25 fps, 2 s, the pattern the middle 160x120.
std::string patternOnBackdrop() {
    return Korvel::Test::MakeWithFfmpeg(
        "chroma_pattern_on_blue.mkv",
        {"-f", "lavfi", "-i", "color=c=0x2040E0:s=320x240:r=25:d=2,format=rgb24", "-f", "lavfi", "-i",
         "color=c=red:s=160x120:r=25:d=2,format=rgb24,geq=r='255':g='128+127*sin(X/9)*sin(Y/7)':b='0'",
         "-filter_complex", "[0][1]overlay=80:60:format=rgb,format=rgb24", "-c:v", "png"});
}
const QColor kBackdrop(0x20, 0x40, 0xE0);

bool near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The points of `image` whose whole neighbourhood of `margin` pixels
// passes `test`: the inside of a region, away from its soft edges.
std::vector<QPoint> inside(const QImage& image, int margin, const std::function<bool(const QColor&)>& test) {
    std::vector<QPoint> found;
    for (int y = margin; y < image.height() - margin; y += 2)
        for (int x = margin; x < image.width() - margin; x += 2) {
            bool all = true;
            for (int dy = -margin; all && dy <= margin; dy += margin)
                for (int dx = -margin; all && dx <= margin; dx += margin)
                    all = test(image.pixelColor(x + dx, y + dy));
            if (all)
                found.emplace_back(x, y);
        }
    return found;
}

class ChromaFramesTest : public ChromaKeyControlEditorTest {
public:
    ChromaFramesTest() {
        bench.useProgramEffects();
        // Gives the output back for each rebuild, as the player does.
        player.handshake = true;
    }

    Frames frames;
};

// The backdrop's colour picked from the player's scene keys the clip: its
// backdrop turns transparent, so the main track shows there in the composed
// frame, while the pattern stays.
TEST_F(ChromaFramesTest, APickedBackdropShowsTheTrackBelowAndKeepsThePattern) {
    bench.requester.edit(bench.timeline, [](Timeline::Object& timeline) {
        timeline.width = 640;
        timeline.height = 480;
    });
    startPlayer();
    const long long time = 500;
    const QImage below = frames.first(bench.timeline, time);
    ASSERT_FALSE(below.isNull());

    const Timeline::Clip* keyed = bench.dropFile(patternOnBackdrop(), 4, TrackTypes::OverlayVideo);
    ASSERT_NE(keyed, nullptr);
    const long long start = std::as_const(bench.timeline->clips).at(keyed).timestamp;
    ASSERT_LE(start, time);
    const QImage unkeyed =
        frames.when(bench.timeline, time, [&](const QImage& image) { return psnr(image, below) < 30; });
    ASSERT_LT(psnr(unkeyed, below), 30) << "the overlay covers part of the frame";
    const std::vector<QPoint> backdrop = inside(unkeyed, 4, [](const QColor& c) { return near(c, kBackdrop, 8); });
    const std::vector<QPoint> pattern =
        inside(unkeyed, 4, [](const QColor& c) { return c.red() > 200 && c.blue() < 60; });
    ASSERT_GT(backdrop.size(), 100u);
    ASSERT_GT(pattern.size(), 100u);

    // The user picks the backdrop beside the pattern on the player's scene.
    panel.activityAction()->setChecked(true);
    bench.select({keyed});
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !helper.sceneBackground().isNull(); }, 5s));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return picker()->isPicking(); }, 5s));
    TestSupport::settle();
    const QRectF scene = helper.scene()->sceneRect();
    const QPoint at = view.mapFromScene(scene.topLeft() + QPointF(scene.width() * 0.1, scene.height() * 0.1));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(near(picker()->color(), kBackdrop, 8)) << picker()->color().name().toStdString();
    ASSERT_TRUE(waitForApplies());
    ASSERT_EQ(keysOf(keyed).size(), 1u);

    // The clip's own frame: the backdrop transparent, the pattern opaque.
    const QImage own = frames.clipAt(keyed->previewRange, time - start, {Effect::Group::GroupPip});
    ASSERT_FALSE(own.isNull());
    const int w = own.width();
    const int h = own.height();
    for (const QPoint& corner : {QPoint(w / 10, h / 10), QPoint(w - w / 10, h / 10), QPoint(w / 10, h - h / 10)})
        EXPECT_LE(own.pixelColor(corner).alpha(), 8) << corner.x() << "," << corner.y();
    EXPECT_EQ(own.pixelColor(w / 2, h / 2).alpha(), 255) << "the pattern";

    const QImage keyedFrame =
        frames.when(bench.timeline, time, [&](const QImage& image) { return psnr(image, below, backdrop) >= 35; });
    EXPECT_GE(psnr(keyedFrame, below, backdrop), 35.0) << "the track below shows in the keyed pixels";
    EXPECT_GE(psnr(keyedFrame, unkeyed, pattern), 35.0) << "the pattern stays";
}

}  // namespace
