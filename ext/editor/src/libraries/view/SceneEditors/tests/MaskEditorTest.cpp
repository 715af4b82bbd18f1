// The conceal and highlight panels over the real controllers and the
// player's scene: the frames they put on the scene, when a load rebuilds
// them, the selection, the ten-frame limit, the mask the clip ends with,
// the usage report and the settings of each panel.
#include "ComposedFrames.h"
#include "SceneEditorBench.h"

#include "../ConcealEditor.h"
#include "../HighlightEditor.h"

#include <stagetools/Items/FrameItem.h>
#include <stagetools/SceneHelper.h>

#include <interface/Effect/Id.h>
#include <interface/Effect/ToolSettingsBuilders.h>
#include <interface/Effect/MaskConceal.h>
#include <interface/Effect/MaskHighlight.h>
#include <interface/Effect/Transpose.h>
#include <interface/Statistics/AppliedNotifications.h>
#include <interface/Statistics/Object.h>
#include <interface/Timeline/Clip.h>

#include <view/Player/PlayerControlPanel.h>
#include <widgets/KStackedWidget.h>
#include <logic/Playback/Controller.h>

#include <engine/effects/SettingsEffectMask.h>

#include <MediaFixtures.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using namespace SceneEditorTests;
using namespace std::chrono_literals;

template <class Mask>
class Reports : public PubSub::Subscriber<Statistics::AppliedNotification<Mask>> {
public:
    Reports() : PubSub::Agent("Reports") { this->subscribe(Statistics::globalObject()); }
    void notify(const Statistics::AppliedNotification<Mask>& message) override { reported.push_back(message.value); }
    std::vector<Mask> reported;
};

template <class Panel>
class MaskBench : public SceneEditorBench<Panel> {
public:
    MaskBench() {
        this->panel.setupModesUi(&modes);
        this->bench.knowEffect(Effect::Id::MaskConceal);
        this->bench.knowEffect(Effect::Id::MaskHighlight);
    }

    // The frames on the scene, in the order they were added.
    std::vector<FrameItem*> frames() const {
        std::vector<FrameItem*> found;
        for (QGraphicsItem* item : this->helper.scene()->items(Qt::AscendingOrder))
            if (auto* frame = dynamic_cast<FrameItem*>(item); frame && frame->isVisible())
                found.push_back(frame);
        return found;
    }
    int selectedIndex() const {
        const auto all = frames();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i]->isSelected())
                return static_cast<int>(i);
        return -1;
    }
    void select(std::size_t index) {
        this->helper.scene()->clearSelection();
        frames().at(index)->setSelected(true);
    }

    template <class T>
    T* control(const char* name) const {
        T* found = this->panel.template findChild<T*>(QLatin1String(name));
        return found ? found : modes.findChild<T*>(QLatin1String(name));
    }

    QWidget modes;
};

Effect::MaskConceal concealOf(int frames, double x = 0.1) {
    Effect::MaskConceal mask;
    for (int i = 0; i < frames; ++i) {
        Effect::FrameConceal frame;
        frame.transform = Types::Transform::fromQTransform(QTransform(0.2, 0, 0, 0.2, x + 0.25 * i, 0.1));
        mask.frames.push_back(frame);
    }
    return mask;
}

class ConcealEditorTest : public MaskBench<ConcealEditor> {
public:
    void giveMask(const Effect::MaskConceal& mask) {
        bench.changeClip(bench.video,
                         [&](Timeline::Clip& clip) { clip.effects.push_back(new Effect::MaskConceal(mask)); });
        TestSupport::settle();
    }
    std::vector<const Effect::MaskConceal*> masks() const {
        return effectsOf<Effect::MaskConceal>(bench.video, Effect::Id::MaskConceal);
    }
};

TEST_F(ConcealEditorTest, AClipWithoutAMaskShowsOneDefaultFrame) {
    QSignalSpy canAdd(&panel, &AbstractMaskEditor::canAdd);
    open();
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(selectedIndex(), 0);
    EXPECT_TRUE(frames()[0]->isHighlighted());
    EXPECT_TRUE(control<QSlider>("concealOpacitySlider")->isEnabled()) << "the frame's controls";
    EXPECT_EQ(control<QSlider>("concealOpacitySlider")->value(), 100);
    EXPECT_TRUE(control<QToolButton>("pixelate")->isChecked()) << "the default method, pixels";
    EXPECT_EQ(control<KStackedWidget>("concealStackedWidget")->currentIndex(), 1);
    EXPECT_FALSE(applyScheduled()) << "nothing is written to the clip";
    EXPECT_TRUE(masks().empty());
    ASSERT_FALSE(canAdd.isEmpty());
    EXPECT_TRUE(canAdd.last().at(0).toBool());

    // The stored frame has the default placement: half the size.
    panel.apply();
    TestSupport::settle();
    ASSERT_EQ(masks().size(), 1u);
    ASSERT_EQ(masks().front()->frames.size(), 1u);
    const QTransform stored = masks().front()->frames.front().transform.toQTransform();
    EXPECT_NEAR(stored.m11(), 0.5, 1e-9);
    EXPECT_NEAR(stored.m22(), 0.5, 1e-9);
    EXPECT_NEAR(stored.dx(), 0.0, 1e-9);
    EXPECT_NEAR(stored.dy(), 0.0, 1e-9);
}

TEST_F(ConcealEditorTest, TheDefaultMaskIsNeverCachedButAnEqualMaskIs) {
    open();
    QPointer<FrameItem> first = frames().at(0);
    panel.load();
    // Called from outside the event loop, the items go on an explicit sweep.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "the default mask is rebuilt on every load";
    EXPECT_EQ(frames().size(), 1u);

    giveMask(concealOf(2));
    ASSERT_EQ(frames().size(), 2u);
    QPointer<FrameItem> kept = frames().at(0);
    panel.load();
    TestSupport::settle();
    EXPECT_FALSE(kept.isNull()) << "an equal mask keeps the items";

    // A quarter turn of the clip gives the scene another shape.
    const QRectF rect = helper.scene()->sceneRect();
    bench.knowEffect(Effect::Id::Transpose);
    bench.changeClip(bench.video, [](Timeline::Clip& clip) {
        auto* turn = new Effect::Transpose;
        turn->angle = 90;
        clip.effects.push_back(turn);
    });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return helper.scene()->sceneRect() != rect; }, 5s));
    panel.load();
    EXPECT_TRUE(TestSupport::waitUntil([&] { return kept.isNull(); }, 5s)) << "a new scene rectangle rebuilds them";
}

TEST_F(ConcealEditorTest, AReloadKeepsTheSelectedPlace) {
    struct Row {
        const char* name;
        int selected;
        int framesAfter;
        int expected;
    };
    const Row rows[] = {
        {"the second of three stays selected", 1, 3, 1},
        {"a mask of one frame selects the first", 1, 1, 0},
        {"without a selection the last is selected", -1, 3, 2},
    };
    open();
    for (const Row& row : rows) {
        giveMask(concealOf(3));
        ASSERT_EQ(frames().size(), 3u) << row.name;
        helper.scene()->clearSelection();
        if (row.selected >= 0)
            select(static_cast<std::size_t>(row.selected));
        giveMask(concealOf(row.framesAfter, 0.05));
        ASSERT_EQ(frames().size(), static_cast<std::size_t>(row.framesAfter)) << row.name;
        EXPECT_EQ(selectedIndex(), row.expected) << row.name;
    }
}

TEST_F(ConcealEditorTest, TenFramesAtMostAndTheLastRemovedRemovesTheMask) {
    QSignalSpy canAdd(&panel, &AbstractMaskEditor::canAdd);
    QSignalSpy canRemove(&panel, &AbstractMaskEditor::canRemove);
    open();
    for (int i = 1; i < 10; ++i) {
        panel.addNewFrame();
        EXPECT_EQ(selectedIndex(), i) << "the new frame is selected";
        EXPECT_TRUE(canAdd.last().at(0).toBool() == (i < 9)) << i;
    }
    ASSERT_EQ(panel.frameCount(), 10u);
    EXPECT_FALSE(canAdd.last().at(0).toBool()) << "the tenth frame";
    EXPECT_TRUE(canRemove.last().at(0).toBool()) << "one frame selected";
    ASSERT_TRUE(waitForApplies());
    ASSERT_EQ(masks().size(), 1u);
    EXPECT_EQ(masks().front()->frames.size(), 10u);

    panel.removeSelected();
    EXPECT_TRUE(canAdd.last().at(0).toBool()) << "room again";
    EXPECT_EQ(selectedIndex(), 8) << "the last one left is selected";

    // Two selected at once go together.
    frames().at(0)->setSelected(true);
    EXPECT_FALSE(canRemove.last().at(0).toBool()) << "two items selected";
    panel.removeSelected();
    EXPECT_EQ(panel.frameCount(), 7u);
    ASSERT_TRUE(waitForApplies());
    EXPECT_EQ(masks().front()->frames.size(), 7u);

    while (panel.frameCount() > 1) {
        select(0);
        panel.removeSelected();
    }
    ASSERT_TRUE(waitForApplies());
    select(0);
    panel.removeSelected();
    TestSupport::settle();
    EXPECT_TRUE(masks().empty()) << "the mask goes with its last frame";
    EXPECT_FALSE(panel.editor()->enabled) << "and the session ends";
    EXPECT_FALSE(canAdd.last().at(0).toBool());
}

TEST_F(ConcealEditorTest, TheSelectionIsFollowedOnTheSceneOfTheCurrentHelper) {
    open();
    SceneHelper other{new QGraphicsScene, nullptr};
    other.setStylingObject(&styling);
    panel.sceneEditor().setSceneHelper(&other);
    QSignalSpy canRemove(&panel, &AbstractMaskEditor::canRemove);
    const auto selectOneOn = [](QGraphicsScene* scene) {
        auto* item = scene->addRect(0, 0, 10, 10);
        item->setFlag(QGraphicsItem::ItemIsSelectable);
        item->setSelected(true);
    };
    selectOneOn(helper.scene());
    EXPECT_EQ(canRemove.count(), 0) << "the previous scene is no longer followed";
    selectOneOn(other.scene());
    EXPECT_GE(canRemove.count(), 1) << "the new one is";
}

TEST_F(ConcealEditorTest, OneReportPerActivationWithTheLastMask) {
    Reports<Effect::MaskConceal> reports;
    open();
    panel.addNewFrame();
    ASSERT_TRUE(waitForApplies());
    panel.addNewFrame();
    ASSERT_TRUE(waitForApplies());
    panel.activityAction()->setChecked(false);
    ASSERT_EQ(reports.reported.size(), 1u);
    EXPECT_EQ(reports.reported.front().frames.size(), 3u) << "the last mask applied";

    panel.activityAction()->setChecked(true);
    TestSupport::settle();
    panel.activityAction()->setChecked(false);
    EXPECT_EQ(reports.reported.size(), 1u) << "no apply, no report";
}

TEST_F(ConcealEditorTest, AFramesSettingsAreShownWithoutChangingIt) {
    Effect::MaskConceal mask = concealOf(2);
    mask.frames[0].opacity = 0.356;
    mask.frames[0].method = 0;
    mask.frames[1].method = 1;
    mask.frames[1].shape = 1;
    mask.frames[1].outline = true;
    mask.pixelSize = 0.1;
    open();
    giveMask(mask);
    select(0);
    EXPECT_EQ(control<QSlider>("concealOpacitySlider")->value(), 36);
    EXPECT_EQ(control<QSpinBox>("concealOpacitySpin")->value(), 36);
    EXPECT_TRUE(control<QToolButton>("matte")->isChecked());
    EXPECT_EQ(control<KStackedWidget>("concealStackedWidget")->currentIndex(), 0);
    EXPECT_EQ(control<QSlider>("concealPixelSizeSlider")->value(), 10);
    select(1);
    EXPECT_TRUE(control<QToolButton>("blur")->isChecked());
    EXPECT_TRUE(control<QToolButton>("round")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("outline")->isChecked());
    EXPECT_FALSE(applyScheduled()) << "showing a frame applies nothing";

    // Storing keeps what the user did not touch.
    control<QSlider>("concealPixelSizeSlider")->setValue(25);
    ASSERT_TRUE(waitForApplies());
    ASSERT_EQ(masks().size(), 1u);
    EXPECT_DOUBLE_EQ(masks().front()->frames[0].opacity, 0.356) << "loading never rounds a frame's value";
    EXPECT_DOUBLE_EQ(masks().front()->pixelSize, 0.25);
    EXPECT_EQ(int(masks().front()->frames[1].method), 1);
}

TEST_F(ConcealEditorTest, TheControlsChangeTheSelectedFrame) {
    open();
    QSlider* opacity = control<QSlider>("concealOpacitySlider");
    opacity->setValue(35);
    EXPECT_EQ(opacity->toolTip(), QStringLiteral("35%"));
    EXPECT_TRUE(applyScheduled());
    ASSERT_TRUE(waitForApplies());
    ASSERT_EQ(masks().size(), 1u);
    EXPECT_DOUBLE_EQ(masks().front()->frames[0].opacity, 0.35);

    QTest::mouseClick(control<QToolButton>("matte"), Qt::LeftButton);
    EXPECT_EQ(control<KStackedWidget>("concealStackedWidget")->currentIndex(), 0);
    QTest::mouseClick(control<QToolButton>("round"), Qt::LeftButton);
    control<QSlider>("concealBorderSlider")->setValue(20);
    ASSERT_TRUE(waitForApplies());
    const Effect::FrameConceal& frame = masks().front()->frames[0];
    EXPECT_EQ(int(frame.method), 0);
    EXPECT_EQ(int(frame.shape), 1);
    EXPECT_DOUBLE_EQ(frame.smoothness, 0.2);

    QTest::mouseClick(control<QToolButton>("pixelate"), Qt::LeftButton);
    EXPECT_EQ(control<KStackedWidget>("concealStackedWidget")->currentIndex(), 1);
    ASSERT_TRUE(waitForApplies());
    EXPECT_EQ(int(masks().front()->frames[0].method), 2);

    // Without a selected frame the frame's controls are off.
    helper.scene()->clearSelection();
    for (const char* name :
         {"concealOpacitySlider", "concealOpacitySpin", "concealBorderSlider", "concealBorderSpin", "outline"})
        EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
    EXPECT_FALSE(modes.isEnabled()) << "and the mode buttons";
}

// The composed frame with a conceal frame of each method, over the moving
// test pattern: its area changes, the rest stays.
TEST_F(ConcealEditorTest, AConcealFrameChangesExactlyItsAreaOfTheComposedFrame) {
    // The real engine renders the clip's mask.
    bench.chain.catalogue.entries[Effect::Id::MaskConceal] = {
        [this]() -> Korvel::Proc::Settings* {
            const auto found = masks();
            return found.empty() ? nullptr : new Korvel::Proc::SettingsEffectMask(Effect::Build::settingsFor(*found.back()));
        },
        "DEFAULT"};
    // The player plays the timeline, which makes its output.
    Playback::Controller playbacks;
    PlayerControlPanel player;
    player.setComposition(bench.timeline->composition);
    Frames frames;
    const long long time = 500;
    QImage plain;
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] {
            plain = frames.at(bench.timeline, time);
            return !plain.isNull();
        },
        10s));
    const int w = plain.width();
    const int h = plain.height();
    // The default frame covers the top-left quarter; a margin for soft edges.
    const int margin = std::max(4, w / 40);
    const QRect inside(margin, margin, w / 2 - 2 * margin, h / 2 - 2 * margin);
    const QRect right(w / 2 + margin, 0, w / 2 - margin, h);
    const QRect below(0, h / 2 + margin, w, h / 2 - margin);

    open();
    for (const char* method : {"blur", "pixelate"}) {
        QTest::mouseClick(control<QToolButton>(method), Qt::LeftButton);
        ASSERT_TRUE(waitForApplies()) << method;
        ASSERT_EQ(masks().size(), 1u) << method;
        QImage masked;
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] {
                masked = frames.at(bench.timeline, time);
                return !masked.isNull() && psnr(masked, plain, inside) < 30;
            },
            10s))
            << method << ": the area is concealed";
        EXPECT_GE(psnr(masked, plain, right), 35.0) << method << ": the right half is unchanged";
        EXPECT_GE(psnr(masked, plain, below), 35.0) << method << ": the bottom half is unchanged";
    }
}

// A 320 by 240 clip turned a quarter, by its display matrix or by the
// rotate command, in a wider project: the default frame conceals the
// top-left quarter of the picture as it is shown (pillarboxed in the frame),
// and nothing else.
class TurnedConcealTest : public ConcealEditorTest, public testing::WithParamInterface<const char*> {};

TEST_P(TurnedConcealTest, TheDefaultFrameConcealsItsAreaOfThePictureAsShown) {
    const bool byMatrix = std::string(GetParam()) == "matrix";
    bench.useProgramEffects();
    player.handshake = true;
    const Timeline::Clip* clip =
        dropInProject(Korvel::Test::Fixture(byMatrix ? "portrait.mp4" : "plain_portrait.mp4"), 5, QSize(640, 360));
    ASSERT_NE(clip, nullptr);
    if (!byMatrix) {
        bench.knowEffect(Effect::Id::Transpose);
        bench.changeClip(clip, [](Timeline::Clip& turned) {
            auto* turn = new Effect::Transpose;
            turn->angle = 90;
            turned.effects.push_back(turn);
        });
        TestSupport::settle();
    }
    const long long time = intoClip(clip);
    Frames composed;
    const QImage plain = composed.first(bench.timeline, time);
    ASSERT_FALSE(plain.isNull());
    // The turned 320 by 240 picture, 240 by 320 upright, fills the height.
    const int h = plain.height();
    const int w = h * 240 / 320;
    const int left = (plain.width() - w) / 2;
    const int margin = std::max(4, w / 20);
    const QRect inside(left + margin, margin, w / 2 - 2 * margin, h / 2 - 2 * margin);
    const QRect right(left + w / 2 + margin, 0, w / 2 - 2 * margin, h);
    const QRect below(left, h / 2 + margin, w, h / 2 - margin);

    panel.activityAction()->setChecked(true);
    bench.select({clip});
    ASSERT_TRUE(TestSupport::waitUntil([&] { return frames().size() == 1; }, 5s)) << "the default frame shows";
    // Pixels are the default: a change to blur and back writes the mask.
    for (const char* method : {"blur", "pixelate"}) {
        QTest::mouseClick(control<QToolButton>(method), Qt::LeftButton);
        ASSERT_TRUE(waitForApplies()) << method;
    }
    ASSERT_EQ(effectsOf<Effect::MaskConceal>(clip, Effect::Id::MaskConceal).size(), 1u);
    QImage masked;
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] {
            masked = composed.at(bench.timeline, time);
            return !masked.isNull() && psnr(masked, plain, inside) < 30;
        },
        10s))
        << "the top-left quarter of the picture is concealed: " << psnr(masked, plain, inside) << " dB";
    EXPECT_GE(psnr(masked, plain, right), 35.0) << "the right half of the picture is unchanged";
    EXPECT_GE(psnr(masked, plain, below), 35.0) << "the bottom half of the picture is unchanged";
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnedConcealTest, testing::Values("matrix", "command"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

class HighlightEditorTest : public MaskBench<HighlightEditor> {
public:
    std::vector<const Effect::MaskHighlight*> masks() const {
        return effectsOf<Effect::MaskHighlight>(bench.video, Effect::Id::MaskHighlight);
    }
};

TEST_F(HighlightEditorTest, TheMasksSettingsHoldForEveryFrame) {
    Reports<Effect::MaskHighlight> reports;
    open();
    ASSERT_EQ(frames().size(), 1u);
    helper.scene()->clearSelection();
    EXPECT_FALSE(control<QWidget>("outline")->isEnabled());
    EXPECT_FALSE(control<QWidget>("square")->isEnabled());
    EXPECT_FALSE(control<QWidget>("round")->isEnabled());
    EXPECT_TRUE(control<QWidget>("blur")->isEnabled()) << "the method is the mask's";

    control<QSlider>("highlightOpacitySlider")->setValue(80);
    EXPECT_EQ(control<QSlider>("highlightOpacitySlider")->toolTip(), QStringLiteral("80%"));
    EXPECT_TRUE(applyScheduled()) << "without a selected frame too";
    QTest::mouseClick(control<QToolButton>("blur"), Qt::LeftButton);
    control<QSlider>("highlightBorderSlider")->setValue(15);
    ASSERT_TRUE(waitForApplies());
    ASSERT_EQ(masks().size(), 1u);
    EXPECT_DOUBLE_EQ(masks().front()->opacity, 0.8);
    EXPECT_DOUBLE_EQ(masks().front()->smoothness, 0.15);
    EXPECT_EQ(int(masks().front()->method), 1);

    select(0);
    QTest::mouseClick(control<QToolButton>("round"), Qt::LeftButton);
    control<QCheckBox>("outline")->click();
    ASSERT_TRUE(waitForApplies());
    EXPECT_EQ(int(masks().front()->frames[0].shape), 1);
    EXPECT_TRUE(masks().front()->frames[0].outline);

    panel.activityAction()->setChecked(false);
    ASSERT_EQ(reports.reported.size(), 1u);
    EXPECT_EQ(int(reports.reported.front().method), 1);
}

}  // namespace
