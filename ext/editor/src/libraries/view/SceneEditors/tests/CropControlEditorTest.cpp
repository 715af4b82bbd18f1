// The crop and rotate panel over the real editing and timeline controllers
// and the player's scene: the default crop over the whole picture, the angle
// controls, when a load rebuilds the scene, and the crop effect the clip
// ends with.
#include "ComposedFrames.h"
#include "SceneEditorBench.h"

#include "../CropControlEditor.h"

#include <stagetools/Items/FrameItem.h>
#include <stagetools/Items/PixmapItem.h>
#include <scenebase/Transforms.h>

#include <interface/Editor/Engine.h>
#include <interface/Effect/Crop.h>
#include <interface/Effect/Id.h>
#include <interface/Timeline/Clip.h>
#include <qtaids/ExclusiveClient.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include <chrono>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>

namespace {

using namespace SceneEditorTests;
using namespace std::chrono_literals;

std::vector<const Effect::Crop*> cropsOf(const Timeline::Clip* clip) {
    return effectsOf<Effect::Crop>(clip, Effect::Id::Crop);
}

bool near(const QTransform& a, const QTransform& b, double tolerance) {
    const double x[] = {a.m11(), a.m12(), a.m13(), a.m21(), a.m22(), a.m23(), a.m31(), a.m32(), a.m33()};
    const double y[] = {b.m11(), b.m12(), b.m13(), b.m21(), b.m22(), b.m23(), b.m31(), b.m32(), b.m33()};
    for (int i = 0; i < 9; ++i)
        if (std::abs(x[i] - y[i]) > tolerance)
            return false;
    return true;
}

std::string text(const QTransform& t) {
    std::ostringstream out;
    out << "[" << t.m11() << " " << t.m12() << " " << t.m21() << " " << t.m22() << " " << t.m31() << " " << t.m32()
        << "]";
    return out.str();
}

class CropControlEditorTest : public SceneEditorBench<CropControlEditor> {
public:
    QSlider* slider() const { return panel.findChild<QSlider*>(QStringLiteral("angleSlider")); }
    QDoubleSpinBox* spinBox() const { return panel.findChild<QDoubleSpinBox*>(QStringLiteral("angleSpinBox")); }
    QPushButton* applyButton() const { return panel.findChild<QPushButton*>(QStringLiteral("applyButton")); }

    FrameItem* frameItem() const {
        for (QGraphicsItem* item : helper.scene()->items())
            if (auto* frame = dynamic_cast<FrameItem*>(item); frame && frame->isVisible())
                return frame;
        return nullptr;
    }
    PixmapItem* imageItem() const {
        for (QGraphicsItem* item : helper.scene()->items())
            if (auto* image = dynamic_cast<PixmapItem*>(item); image && image->isVisible())
                return image;
        return nullptr;
    }

    void giveCrop(const QTransform& transform) {
        bench.changeClip(bench.video, [transform](Timeline::Clip& clip) {
            auto* crop = new Effect::Crop;
            crop->transform = Types::Transform::fromQTransform(transform);
            clip.effects.push_back(crop);
        });
    }
};

struct DefaultRow {
    const char* name;
    QSize project;
};

class CropDefaultTest : public CropControlEditorTest, public testing::WithParamInterface<DefaultRow> {};

// The crop works on the clip's picture in its own shape: untouched, it is
// the identity, whatever the shape of the project.
TEST_P(CropDefaultTest, AClipWithoutACropGetsTheIdentityWhateverTheProjectsShape) {
    const DefaultRow& row = GetParam();
    bench.requester.edit(bench.timeline, [&](Timeline::Object& timeline) {
        timeline.width = row.project.width();
        timeline.height = row.project.height();
    });
    open();
    ASSERT_NE(frameItem(), nullptr);
    EXPECT_FALSE(applyScheduled()) << row.name << ": loading schedules nothing";
    EXPECT_TRUE(cropsOf(bench.video).empty());

    QTest::mouseClick(applyButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return cropsOf(bench.video).size() == 1; }, 5s)) << row.name;
    const QTransform stored = cropsOf(bench.video).front()->transform.toQTransform();
    EXPECT_TRUE(near(stored, QTransform(), 1e-6)) << row.name << ": " << text(stored);
    EXPECT_FALSE(panel.editor()->enabled) << "Apply ends the session";
}

// The clip is 320 by 240.
INSTANTIATE_TEST_SUITE_P(
    Aspects, CropDefaultTest,
    testing::Values(DefaultRow{"WiderClip", QSize(240, 240)}, DefaultRow{"EqualClip", QSize(640, 480)},
                    DefaultRow{"NarrowerClip", QSize(1920, 1080)}),
    [](const testing::TestParamInfo<DefaultRow>& info) { return std::string(info.param.name); });

struct AngleRow {
    const char* name;
    double given;
    double shown;
    int slider;
    // A clamped angle is passed to the crop, which the clip must follow.
    bool applied;
};

class CropAngleTest : public CropControlEditorTest, public testing::WithParamInterface<AngleRow> {};

TEST_P(CropAngleTest, TheLoadedAngleIsShownWithinTheControlsRange) {
    const AngleRow& row = GetParam();
    giveCrop(SetRotation(QTransform(), row.given));
    open();
    ASSERT_NE(frameItem(), nullptr);
    EXPECT_DOUBLE_EQ(spinBox()->value(), row.shown) << row.name;
    EXPECT_EQ(slider()->value(), row.slider) << row.name;
    EXPECT_FALSE(applyScheduled()) << row.name << ": nothing is applied within the load";
    TestSupport::settle();
    EXPECT_EQ(applyScheduled(), row.applied) << row.name;
    ASSERT_TRUE(waitForApplies());
    ASSERT_EQ(cropsOf(bench.video).size(), 1u) << row.name;
    double stored = ExtractRotation(cropsOf(bench.video).front()->transform.toQTransform());
    if (stored > 180)
        stored -= 360;
    EXPECT_NEAR(stored, row.applied ? row.shown : (row.given > 180 ? row.given - 360 : row.given), 1e-6)
        << row.name << ": the clip agrees with the scene";
}

INSTANTIATE_TEST_SUITE_P(Angles, CropAngleTest,
                         testing::Values(AngleRow{"Upright", 0, 0, 0, false},
                                         AngleRow{"TurnedBack", 350, -10, -100, false},
                                         AngleRow{"Small", 12.5, 12.5, 125, false},
                                         AngleRow{"ClampedUp", 60, 45, 450, true},
                                         AngleRow{"ClampedDown", 300, -45, -450, true}),
                         [](const testing::TestParamInfo<AngleRow>& info) { return std::string(info.param.name); });

TEST_F(CropControlEditorTest, SliderAndSpinBoxFollowEachOtherAndTurnTheCrop) {
    open();
    ASSERT_NE(frameItem(), nullptr);
    struct Row {
        const char* name;
        bool bySlider;
        double value;
        double spin;
        int slider;
    };
    const Row rows[] = {
        {"spin box 12.5", false, 12.5, 12.5, 125},
        {"spin box -0.5", false, -0.5, -0.5, -5},
        {"slider -37", true, -37, -3.7, -37},
        {"slider to the end", true, 450, 45, 450},
    };
    for (const Row& row : rows) {
        if (row.bySlider)
            slider()->setValue(static_cast<int>(row.value));
        else
            spinBox()->setValue(row.value);
        EXPECT_DOUBLE_EQ(spinBox()->value(), row.spin) << row.name;
        EXPECT_EQ(slider()->value(), row.slider) << row.name;
        EXPECT_TRUE(applyScheduled()) << row.name;
        ASSERT_TRUE(waitForApplies()) << row.name;
        ASSERT_EQ(cropsOf(bench.video).size(), 1u) << row.name << ": the clip keeps one crop";
        EXPECT_NEAR(ExtractRotation(cropsOf(bench.video).front()->transform.toQTransform()), row.spin, 1e-6)
            << row.name;
    }
    // The keyboard steps the slider by its single step.
    slider()->setFocus();
    QTest::keyClick(slider(), Qt::Key_Left);
    EXPECT_EQ(slider()->value(), 445);
    EXPECT_DOUBLE_EQ(spinBox()->value(), 44.5);
}

TEST_F(CropControlEditorTest, OnlyASignificantChangeRebuildsTheScene) {
    open();
    QPointer<FrameItem> loaded = frameItem();
    ASSERT_FALSE(loaded.isNull());
    spinBox()->setValue(3);
    ASSERT_TRUE(waitForApplies());
    ASSERT_EQ(cropsOf(bench.video).size(), 1u);
    EXPECT_EQ(frameItem(), loaded.data()) << "the reload after the panel's own apply keeps the items";

    const Effect::Crop* stored = cropsOf(bench.video).front();
    EXPECT_FALSE(panel.hasSignificantChanges(stored)) << "the clip's own crop";
    EXPECT_TRUE(panel.hasSignificantChanges(nullptr));

    struct Row {
        const char* name;
        QTransform change;
        bool significant;
    };
    const QTransform base = stored->transform.toQTransform();
    const double tiny = 1e-14;
    const Row rows[] = {
        {"the same crop", base, false},
        {"a change within the tolerance", QTransform(base.m11() * (1 + tiny), base.m12(), base.m21(), base.m22(),
                                                     base.dx(), base.dy()),
         false},
        {"a wider crop", QTransform(base.m11() * 1.01, base.m12(), base.m21(), base.m22(), base.dx(), base.dy()), true},
        {"a moved crop", QTransform(base.m11(), base.m12(), base.m21(), base.m22(), base.dx() + 0.01, base.dy()), true},
        {"a sheared crop", QTransform(base.m11(), 0.001, base.m21(), base.m22(), base.dx(), base.dy()), true},
    };
    for (const Row& row : rows) {
        Effect::Crop crop;
        crop.transform = Types::Transform::fromQTransform(row.change);
        EXPECT_EQ(panel.hasSignificantChanges(&crop), row.significant) << row.name;
    }

    // A load of the clip as it is keeps the items.
    panel.load();
    EXPECT_EQ(frameItem(), loaded.data()) << "an unchanged load keeps the items";

    // Any change of the scene rectangle rebuilds them.
    const QRectF rect = helper.scene()->sceneRect();
    const QRectF moved[] = {rect.translated(1, 0), rect.translated(0, 1), rect.adjusted(0, 0, 1, 0),
                            rect.adjusted(0, 0, 0, 1)};
    for (const QRectF& other : moved) {
        QSignalBlocker quiet(helper.scene());
        helper.scene()->setSceneRect(other);
        EXPECT_TRUE(panel.hasSignificantChanges(stored));
        helper.scene()->setSceneRect(rect);
    }

    // A crop changed outside the panel is loaded into a new scene.
    giveCrop(SetRotation(QTransform(), 5));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return loaded.isNull(); }, 5s)) << "the old items are gone";
    ASSERT_NE(frameItem(), nullptr);
    EXPECT_DOUBLE_EQ(spinBox()->value(), 5.0);
}

TEST_F(CropControlEditorTest, ManyAppliesLeaveOneCrop) {
    open();
    ASSERT_NE(frameItem(), nullptr);
    for (int i = 1; i <= 5; ++i) {
        spinBox()->setValue(i);
        panel.apply();
    }
    TestSupport::settle();
    ASSERT_TRUE(waitForApplies());
    const auto crops = cropsOf(bench.video);
    ASSERT_EQ(crops.size(), 1u);
    EXPECT_NEAR(ExtractRotation(crops.front()->transform.toQTransform()), 5.0, 1e-6) << "the last one stays";
    EXPECT_EQ(frameItem() != nullptr, true) << "the panel's own changes keep the scene";
}

TEST_F(CropControlEditorTest, TheViewPaddingIsHeldWhileLoadedAndRestoredAfterAReset) {
    helper.setViewPadding(0.25);
    open();
    ASSERT_NE(frameItem(), nullptr);
    EXPECT_DOUBLE_EQ(helper.viewPadding(), 0.1);

    panel.activityAction()->setChecked(false);
    EXPECT_EQ(frameItem(), nullptr) << "the reset takes the items off";
    EXPECT_DOUBLE_EQ(helper.viewPadding(), 0.25);

    panel.activityAction()->setChecked(true);
    ASSERT_NE(frameItem(), nullptr) << "a load after the reset rebuilds the items";
    EXPECT_DOUBLE_EQ(helper.viewPadding(), 0.1);
    panel.activityAction()->setChecked(false);
    EXPECT_DOUBLE_EQ(helper.viewPadding(), 0.25);
}

TEST_F(CropControlEditorTest, TheImageShowsTheClipsFrameAndTheSceneBackgroundIsCleared) {
    startPlayer();
    showView();
    open();
    ASSERT_NE(imageItem(), nullptr);
    const auto centre = [&] {
        const QImage image = imageItem()->pixmap().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    ASSERT_TRUE(TestSupport::waitUntil([&] { return centre().alpha() == 255; }, 5s))
        << "the snapshot replaces the transparent placeholder";
    EXPECT_EQ(imageItem()->pixmap().size(), helper.scene()->sceneRect().size().toSize());
    ASSERT_FALSE(helper.sceneBackground().isNull());
    const QImage background = helper.sceneBackground().toImage();
    EXPECT_EQ(background.pixelColor(background.width() / 2, background.height() / 2).alpha(), 0)
        << "the frame shows only in the image item";
}

TEST_F(CropControlEditorTest, ADragOfTheFrameIsOneCropOfTheClip) {
    startPlayer();
    showView();
    open();
    FrameItem* frame = frameItem();
    ASSERT_NE(frame, nullptr);
    TestSupport::settle();
    // Shrink the frame to half its size with the corner handle's own tool,
    // then move it with the mouse.
    const QRectF bounds = frame->sceneBoundingRect();
    frame->setSize(bounds.size() / 2);
    ASSERT_TRUE(waitForApplies());
    const QPointF placed = frame->scenePos();
    drag(view.mapFromScene(frame->sceneBoundingRect().center()), QPoint(10, 5), 4);
    ASSERT_TRUE(waitForApplies());
    ASSERT_EQ(cropsOf(bench.video).size(), 1u);
    EXPECT_EQ(frameItem(), frame) << "the reload after the panel's own apply keeps the scene";
    const QTransform stored = cropsOf(bench.video).front()->transform.toQTransform();
    EXPECT_NE(frame->scenePos(), placed) << "the frame moved";
    EXPECT_GT(stored.dx() * stored.dx() + stored.dy() * stored.dy(), 1e-6) << "the crop moved: " << text(stored);
}

// A smooth picture, so that a crop a fraction of a pixel off still matches:
// 320x240 lossless RGB at 25 fps, 2 s, every frame alike.
std::string waves() {
    return Korvel::Test::MakeWithFfmpeg(
        "crop_waves.mkv",
        {"-f", "lavfi", "-i",
         "color=c=black:s=320x240:r=25:d=2,format=rgb24,"
         "geq=r='128+100*sin(X/23)':g='128+100*cos(Y/19)':b='128+90*sin((X+2*Y)/41)'",
         "-c:v", "png"});
}

// The first frame of `source` cropped to `crop` (source pixels) and scaled to
// `size` by the ffmpeg command.
QImage ffmpegCrop(const std::string& source, const QRect& crop, const QSize& size) {
    std::ostringstream name;
    name << "crop_waves_" << crop.x() << "_" << crop.y() << "_" << crop.width() << "_" << crop.height() << "_"
         << size.width() << "x" << size.height() << ".png";
    std::ostringstream filter;
    filter << "crop=" << crop.width() << ":" << crop.height() << ":" << crop.x() << ":" << crop.y()
           << ",scale=" << size.width() << ":" << size.height() << ":flags=bicubic";
    return QImage(QString::fromStdString(
        Korvel::Test::MakeWithFfmpeg(name.str(), {"-i", source, "-vf", filter.str(), "-frames:v", "1"})));
}

class CropFramesTest : public CropControlEditorTest {
public:
    CropFramesTest() {
        bench.useProgramEffects();
        // Gives the output back for each rebuild, as the player does.
        player.handshake = true;
    }
};

// The frame dragged over the picture is what the composed frame shows, as
// ffmpeg crops and scales the same source.
TEST_F(CropFramesTest, TheComposedFrameIsTheSourceCroppedToTheDraggedFrame) {
    const std::string source = waves();
    const Timeline::Clip* clip = dropInProject(source, 4, QSize(640, 480));
    ASSERT_NE(clip, nullptr);
    const long long time = intoClip(clip);
    Frames frames;
    const QImage whole = frames.first(bench.timeline, time);
    ASSERT_FALSE(whole.isNull());
    ASSERT_GE(psnr(whole, ffmpegCrop(source, QRect(0, 0, 320, 240), whole.size())), 35.0)
        << "the uncropped clip fills the frame";

    showView();
    panel.activityAction()->setChecked(true);
    bench.select({clip});
    FrameItem* frame = frameItem();
    ASSERT_NE(frame, nullptr);
    TestSupport::settle();
    frame->setSize(frame->contentRect().size() / 2);
    ASSERT_TRUE(waitForApplies());
    drag(view.mapFromScene(frame->mapRectToScene(frame->contentRect()).center()), QPoint(9, 7), 4);
    ASSERT_TRUE(waitForApplies());
    ASSERT_EQ(cropsOf(clip).size(), 1u);

    // The frame's place over the picture, in source pixels.
    const QRectF picture = imageItem()->mapRectToScene(imageItem()->contentRect());
    const QRectF framed = frame->mapRectToScene(frame->contentRect());
    const double sx = 320 / picture.width();
    const double sy = 240 / picture.height();
    const QRect crop(qRound((framed.x() - picture.x()) * sx), qRound((framed.y() - picture.y()) * sy),
                     qRound(framed.width() * sx), qRound(framed.height() * sy));
    ASSERT_TRUE(QRect(0, 0, 320, 240).contains(crop)) << crop.x() << "," << crop.y();
    ASSERT_GT(crop.x() + crop.y(), 0) << "the frame moved";
    const QImage expected = ffmpegCrop(source, crop, whole.size());
    ASSERT_FALSE(expected.isNull());
    const QImage cropped =
        frames.when(bench.timeline, time, [&](const QImage& image) { return psnr(image, expected) >= 35.0; });
    EXPECT_GE(psnr(cropped, expected), 35.0)
        << "against ffmpeg's crop " << crop.x() << "," << crop.y() << " " << crop.width() << "x" << crop.height()
        << ": " << psnr(cropped, expected) << " dB";
    EXPECT_LT(psnr(cropped, whole), psnr(cropped, expected) - 5) << "the crop changed the picture";
}

// An Apply that leaves the frame over the whole picture changes no pixel of
// a clip of another shape than the project's: one filmed upright, and one
// that its display matrix turns a quarter.
class UntouchedCropTest : public CropFramesTest, public testing::WithParamInterface<const char*> {};

TEST_P(UntouchedCropTest, ChangesNoPixelOfTheComposedFrame) {
    const std::string source = std::string(GetParam()) == "upright"
                                   ? Korvel::Test::MakeWithFfmpeg(
                                         "crop_upright_waves.mkv",
                                         {"-f", "lavfi", "-i",
                                          "color=c=black:s=180x320:r=25:d=2,format=rgb24,"
                                          "geq=r='128+100*sin(X/23)':g='128+100*cos(Y/19)':b='128+90*sin((X+2*Y)/41)'",
                                          "-c:v", "png"})
                                   : Korvel::Test::Fixture("portrait.mp4");
    const Timeline::Clip* clip = dropInProject(source, std::string(GetParam()) == "upright" ? 4 : 5, QSize(640, 360));
    ASSERT_NE(clip, nullptr);
    const long long time = intoClip(clip);
    Frames frames;
    const QImage whole = frames.first(bench.timeline, time);
    ASSERT_FALSE(whole.isNull());

    showView();
    panel.activityAction()->setChecked(true);
    bench.select({clip});
    ASSERT_NE(frameItem(), nullptr);
    TestSupport::settle();
    QTest::mouseClick(applyButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return cropsOf(clip).size() == 1; }, 5s));
    // A changed frame comes once the composition is built again with the
    // crop; an unchanged one is watched for as long as the frames are.
    const QImage after =
        frames.when(bench.timeline, time, [&](const QImage& image) { return psnr(image, whole) < 45.0; });
    EXPECT_GE(psnr(after, whole), 45.0) << psnr(after, whole) << " dB against the frame before the crop";
}

INSTANTIATE_TEST_SUITE_P(Shapes, UntouchedCropTest, testing::Values("upright", "turned"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
