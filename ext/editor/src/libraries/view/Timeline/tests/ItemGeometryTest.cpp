// Where the clip items and the small items around them stand at every zoom:
// time along x, pixel-sized parts in device pixels; the tooltip, the
// transition box, the badges, the link line, the playhead and the
// recording item.
#include "TimelineViewFixture.h"

#include "view/Timeline/ClipLinksSynchronizer.h"
#include "view/Timeline/Format.h"
#include "view/Timeline/Items/AdjustmentsIndicator.h"
#include "view/Timeline/Items/AudioClipItem.h"
#include "view/Timeline/Items/FakeAudioClipItem.h"
#include "view/Timeline/Items/IndicationItem.h"
#include "view/Timeline/Items/LinkItem.h"
#include "view/Timeline/Items/MarkerItem.h"
#include "view/Timeline/Items/PlaceholderLineItem.h"
#include "view/Timeline/Items/TransitionItem.h"
#include "view/Timeline/Items/VideoClipItem.h"
#include "view/Tools/ClipAdjustmentsEditor.h"

#include <interface/Media/File.h>
#include <interface/Overlay/Preset.h>
#include <interface/Stabilization/Object.h>
#include <interface/Transition/Object.h>
#include <interface/Types/String.h>

#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>

#include <cstdlib>
#include <memory>
#include <vector>

namespace TimelineViewTests {
namespace {

// Zoom levels and their milliseconds per pixel.
const struct {
    int level;
    double msPerPixel;
} zooms[] = {{9, 1200.0}, {17, 50.0}, {22, 10.0}};

class ItemGeometryTest : public TimelineViewTest {
protected:
    ItemGeometryTest() {
        follow();
        edit([&](Timeline::Object& w) {
            first = newClip(w, TrackTypes::MainVideo, 0, 30000);
            w.clips.at(first).transitionHalf = 1000;
            auto* fade = new Transition::Object("fade");
            fade->description = "fade";
            const_cast<Timeline::Clip*>(first)->transition = fade;
            second = newClip(w, TrackTypes::MainVideo, 30000, 40000);
            sound = newClip(w, TrackTypes::LinkedAudio, 30000, 40000, second);
            titleClip = newClip(w, TrackTypes::Titles, 31000, 6000, second, 1000);
            auto* title = new Overlay::Preset;
            title->type = 1;
            const_cast<Timeline::Clip*>(titleClip)->overlay = title;
        });
    }

    QRectF device(TimelineScene::ClipItem* shown, const QRectF& rect) {
        return view().viewportTransform().mapRect(shown->mapRectToScene(rect));
    }
    void showAt(QGraphicsItem* shown) { view().ensureVisible(shown, 0, 0); }

    const Timeline::Clip* first = nullptr;
    const Timeline::Clip* second = nullptr;
    const Timeline::Clip* sound = nullptr;
    const Timeline::Clip* titleClip = nullptr;
};

TEST_F(ItemGeometryTest, AtEveryZoomAnItemStandsAtItsStartAsWideAsItsDurationItsIndentsInPixels) {
    changeClip(second, [](Timeline::Clip& c) { c.broken = true; });
    const int hor = view().paintedRectHorIndent();
    const int vert = view().paintedRectVertIndent();
    QRectF image;
    for (const auto& zoom : zooms) {
        widget.setScale(zoom.level);
        ASSERT_DOUBLE_EQ(scene().scaleFactor(), zoom.msPerPixel);
        for (const Timeline::Clip* clip : {first, second, sound, titleClip}) {
            TimelineScene::ClipItem* shown = item(clip);
            const Timeline::ClipTiming& timing = timeline->clips.at(clip);
            EXPECT_EQ(shown->scenePos().x(), timing.timestamp) << zoom.level;
            EXPECT_EQ(shown->boundingRect().width(), timing.duration) << zoom.level;
            EXPECT_EQ(shown->timing(), timing) << zoom.level;
            const QRectF bounds = device(shown, shown->boundingRect());
            const QRectF painted = device(shown, shown->paintedRect());
            EXPECT_NEAR(bounds.width(), timing.duration / zoom.msPerPixel, 1e-6) << zoom.level;
            EXPECT_NEAR(painted.left() - bounds.left(), hor, 1e-6) << zoom.level;
            EXPECT_NEAR(bounds.right() - painted.right(), hor, 1e-6) << zoom.level;
            EXPECT_NEAR(painted.top() - bounds.top(), vert, 1e-6) << zoom.level;
        }
        // The broken picture keeps its size on screen once the clip is wide
        // enough for it; the name starts after it. Both are measured in the
        // item's painting units, device pixels.
        TimelineScene::ClipItem* broken = item(second);
        const QRectF painted = view().viewportTransform().mapRect(broken->paintedRect());
        const QRectF picture = broken->imageContentRect();
        if (painted.width() > 200) {
            if (image.isNull())
                image = picture;
            EXPECT_EQ(picture.size(), image.size()) << zoom.level;
        }
        EXPECT_NEAR(picture.left() - painted.left(), view().leftContentIndent(), 1e-6) << zoom.level;
        EXPECT_NEAR(picture.center().y(), painted.center().y(), 1e-6) << zoom.level;
        EXPECT_NEAR(broken->textContentRect().left() - picture.left(), view().leftContentIndent() + picture.width(),
                    1e-6)
            << zoom.level;
    }
    EXPECT_EQ(image.width(), view().videoBrokenPreview().width() * view().iconScaleFactor());
    EXPECT_LE(image.height(), 74 - 2 * vert - view().topContentIndent() - view().bottomContentIndent());
}

TEST_F(ItemGeometryTest, ANarrowClipCropsItsPictureAndDropsItsName) {
    changeClip(second, [](Timeline::Clip& c) { c.broken = true; });
    widget.setScale(9);  // 40 s are 33 pixels
    TimelineScene::ClipItem* broken = item(second);
    const QRectF painted = view().viewportTransform().mapRect(broken->paintedRect());
    const QRectF image = broken->imageContentRect();
    EXPECT_LE(image.width(), painted.width() - view().leftContentIndent() - view().rightContentIndent());
    EXPECT_LT(broken->textContentRect().width(), 0) << "no room for the name";
}

TEST_F(ItemGeometryTest, TheTooltipNamesTheClipAndItsDurationWithMilliseconds) {
    Types::String name(QStringLiteral("Beach"));
    changeClip(second, [&](Timeline::Clip& c) { c.name = &name; });
    EXPECT_EQ(item(second)->toolTip(), QStringLiteral("Beach\n00:00:40.000"));

    Types::String longName(QString(200, QLatin1Char('w')));
    changeClip(second, [&](Timeline::Clip& c) { c.name = &longName; });
    const QString tip = item(second)->toolTip();
    EXPECT_TRUE(tip.endsWith(QStringLiteral("\u2026\n00:00:40.000"))) << tip.toStdString();
    EXPECT_LE(view().fontMetrics().horizontalAdvance(tip.section(QLatin1Char('\n'), 0, 0)), 500);
}

TEST_F(ItemGeometryTest, TheTransitionBoxSpansTheWholeTransitionAtEveryZoom) {
    auto* video = static_cast<TimelineScene::VideoClipItem*>(item(first));
    TimelineScene::TransitionItem* box = video->transitionItem();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->scene(), &scene());
    EXPECT_EQ(box->clipHolder(), video);
    EXPECT_EQ(box->toolTip(), QStringLiteral("fade"));
    for (const auto& zoom : zooms) {
        widget.setScale(zoom.level);
        EXPECT_EQ(box->duration(), 2000) << zoom.level;
        const QRectF painted = video->mapRectToScene(video->paintedRect());
        const QRectF shown = box->mapRectToScene(box->boundingRect());
        EXPECT_DOUBLE_EQ(shown.center().x(), painted.right()) << zoom.level;
        EXPECT_DOUBLE_EQ(shown.height(), 46) << zoom.level;
        EXPECT_DOUBLE_EQ(shown.center().y(), painted.center().y()) << zoom.level;
    }
    EXPECT_EQ(box->zValue(), video->zValue() + 11);

    // Without a half the box hides, and comes back with one.
    edit([&](Timeline::Object& w) { w.clips.at(first).transitionHalf = 0; });
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(video->transitionItem(), box);
    edit([&](Timeline::Object& w) { w.clips.at(first).transitionHalf = 500; });
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->duration(), 1000);
}

TEST_F(ItemGeometryTest, TheTransitionBoxShowsItsTwoHalvesInTheirColours) {
    widget.setScale(22);
    auto* video = static_cast<TimelineScene::VideoClipItem*>(item(first));
    TimelineScene::TransitionItem* box = video->transitionItem();
    view().ensureVisible(box, 0, 0);
    const QRect shown = view().mapFromScene(box->mapRectToScene(box->boundingRect())).boundingRect();
    ASSERT_GT(shown.width(), 150);
    const QImage screen = view().viewport()->grab().toImage();
    const int y = shown.top() + 5;
    // The box is filled with the left colour over the clips' background,
    // then its right half with the right colour over that.
    const QColor background = item(first)->backgroundBrush(nullptr).color();
    ASSERT_EQ(background, item(second)->backgroundBrush(nullptr).color());
    const auto over = [](const QColor& c, const QColor& under) {
        const double a = c.alphaF();
        return QColor(static_cast<int>(c.red() * a + under.red() * (1 - a) + 0.5),
                      static_cast<int>(c.green() * a + under.green() * (1 - a) + 0.5),
                      static_cast<int>(c.blue() * a + under.blue() * (1 - a) + 0.5));
    };
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
               std::abs(a.blue() - b.blue()) <= 1;
    };
    const QColor left(screen.pixel(shown.left() + shown.width() / 4, y));
    const QColor right(screen.pixel(shown.left() + shown.width() * 3 / 4, y));
    const QColor leftFill = over(view().leftSideTransitionAreaColor(), background);
    EXPECT_TRUE(near(left, leftFill)) << left.name().toStdString();
    EXPECT_TRUE(near(right, over(view().rightSideTransitionAreaColor(), leftFill))) << right.name().toStdString();
}

TEST_F(ItemGeometryTest, ADoubleClickOnTheTransitionBoxAsksForTheInspector) {
    std::vector<const Timeline::Clip*> asked;
    QObject::connect(&scene(), &TimelineScene::transitionInspectorRequested,
                     [&](const Timeline::Clip* clip) { asked.push_back(clip); });
    widget.setScale(22);
    auto* video = static_cast<TimelineScene::VideoClipItem*>(item(first));
    TimelineScene::TransitionItem* box = video->transitionItem();
    showAt(box);
    const QPoint at = view().mapFromScene(box->mapToScene(box->boundingRect().center()));
    QTest::mouseDClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(asked, std::vector<const Timeline::Clip*>{first});
}

TEST_F(ItemGeometryTest, ADoubleClickOnAClipAsksToEditIt) {
    std::vector<const Timeline::Clip*> asked;
    QObject::connect(&scene(), &TimelineScene::clipEditRequested,
                     [&](const Timeline::Clip* clip) { asked.push_back(clip); });
    TimelineScene::ClipItem* shown = item(titleClip);
    showAt(shown);
    const QPoint at = view().mapFromScene(shown->mapToScene(shown->paintedRect().center()));
    QTest::mouseDClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(asked, std::vector<const Timeline::Clip*>{titleClip});
}

TEST_F(ItemGeometryTest, TheAdjustmentsBadgeShowsOnlyForAdjustedClipsAndAClickOpensTheirList) {
    auto* video = static_cast<TimelineScene::VideoClipItem*>(item(second));
    auto* audio = static_cast<TimelineScene::AudioClipItem*>(item(sound));
    EXPECT_EQ(video->adjustmentsIndicator(), nullptr) << "none without adjustments";
    EXPECT_EQ(audio->adjustmentsIndicator(), nullptr);

    changeClip(second, [](Timeline::Clip& c) { c.volumeNormalize = true; });
    edit([&](Timeline::Object& w) { w.clips.at(second).reversed = true; });
    TimelineScene::AdjustmentsIndicator* badge = video->adjustmentsIndicator();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->toolTip(), QStringLiteral("Normalization, Reversed"));
    EXPECT_TRUE(badge->flags().testFlag(QGraphicsItem::ItemIgnoresTransformations));
    EXPECT_EQ(badge->parentItem(), video);
    EXPECT_LE(badge->boundingRect().width(), video->imageContentRect().width());

    changeClip(sound, [](Timeline::Clip& c) { c.volumeNormalize = true; });
    ASSERT_NE(audio->adjustmentsIndicator(), nullptr);
    EXPECT_TRUE(audio->adjustmentsIndicator()->isVisible());
    EXPECT_LE(audio->adjustmentsIndicator()->boundingRect().width(), 30);

    // A click on the badge opens the list and leaves the clip alone.
    widget.setScale(22);
    scene().clearSelection();
    TimelineScene::AdjustmentsIndicator* audioBadge = audio->adjustmentsIndicator();
    showAt(audio);
    const QPoint at = view().mapFromScene(audioBadge->scenePos()) + QPoint(3, 3);
    const QPointF before = audio->scenePos();
    QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(audio->isSelected());
    EXPECT_EQ(audio->scenePos(), before);
    std::unique_ptr<ClipAdjustmentsEditor> popup;
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (auto* editor = qobject_cast<ClipAdjustmentsEditor*>(shown))
            popup.reset(editor);
    EXPECT_NE(popup, nullptr);

    // Without adjustments again, the badge hides.
    changeClip(second, [](Timeline::Clip& c) { c.volumeNormalize = false; });
    edit([&](Timeline::Object& w) { w.clips.at(second).reversed = false; });
    EXPECT_FALSE(badge->isVisible());
}

TEST_F(ItemGeometryTest, TheStabilizationWarningShowsUnlessTheClipPlaysTheStabilizedCopy) {
    Types::String original(QStringLiteral("/media/shaky.mp4"));
    Types::String stabilized(QStringLiteral("/media/shaky.stab.mp4"));
    Types::String empty;
    Media::File file;
    changeClip(second, [&](Timeline::Clip& c) { c.file = &file; });
    auto* video = static_cast<TimelineScene::VideoClipItem*>(item(second));
    EXPECT_EQ(video->stabilizationIndicator(), nullptr) << "no record, no warning";
    const auto shown = [video] {
        return video->stabilizationIndicator() && video->stabilizationIndicator()->isVisible();
    };

    const struct {
        const char* what;
        const Types::String* filePath;
        const Types::String* pathOriginal;
        const Types::String* pathStabilized;
        bool shown;
    } cases[] = {
        {"plays the stabilized copy", &stabilized, &original, &stabilized, false},
        {"plays the original", &original, &original, &stabilized, true},
        {"no stabilized copy yet", &original, &original, nullptr, true},
        {"no original path", &stabilized, &empty, &stabilized, true},
        {"no file path", nullptr, &original, &stabilized, false},
    };
    for (const auto& c : cases) {
        file.path = c.filePath;
        changeClip(second, [&](Timeline::Clip& clip) {
            auto* record = new Stabilization::Object;
            record->pathOriginal = c.pathOriginal;
            record->pathStabilized = c.pathStabilized;
            clip.stabilization = record;
        });
        EXPECT_EQ(shown(), c.shown) << c.what;
        if (c.shown) {
            TimelineScene::ClipItem::IndicationItem* warning = video->stabilizationIndicator();
            EXPECT_EQ(warning->toolTip(),
                      QStringLiteral("Stabilized copy missing. Apply stabilization again to remove camera shake."));
            EXPECT_EQ(warning->pixmap().toImage(), view().lostStabFileIndicatorPixmap().toImage());
        }
    }
    changeClip(second, [](Timeline::Clip& c) {
        c.stabilization = nullptr;
        c.file = nullptr;
    });
}

TEST_F(ItemGeometryTest, TheLinkLineJoinsTheFacingEdgesInsideThePaintedLeftEdge) {
    widget.setScale(22);
    TimelineScene::ClipItem* upper = item(titleClip);
    TimelineScene::ClipItem* lower = item(second);
    TimelineScene::LinkItem line(upper);
    line.updateLink(lower);
    const QRectF a = upper->sceneBoundingRect();
    const QRectF b = lower->sceneBoundingRect();
    ASSERT_LT(a.bottom(), b.top()) << "the title is above its video";
    EXPECT_EQ(line.scenePos(), QPointF(a.left(), a.bottom()));
    EXPECT_EQ(line.line(), QLineF(a.left(), a.bottom(), a.left(), b.top()));
    const QTransform toDevice = view().viewportTransform();
    const QRectF strip = line.deviceTransform(toDevice).mapRect(line.boundingRect());
    const QPointF origin = toDevice.map(QPointF(a.left(), a.bottom()));
    const QRectF expected(origin.x() + view().paintedRectHorIndent() + 1, origin.y() - view().paintedRectVertIndent(),
                          2, b.top() - a.bottom() + 2 * view().paintedRectVertIndent());
    const auto near = [](const QRectF& r, const QRectF& e) {
        return std::abs(r.left() - e.left()) < 1e-6 && std::abs(r.top() - e.top()) < 1e-6 &&
               std::abs(r.width() - e.width()) < 1e-6 && std::abs(r.height() - e.height()) < 1e-6;
    };
    EXPECT_TRUE(near(strip, expected)) << strip.x() << " " << strip.width() << " " << expected.x();

    // The scene's own line stays two device pixels wide at every zoom, once
    // the user scrolls to it where the zoom left it out of view.
    auto* own = dynamic_cast<TimelineScene::LinkItem*>(scene().links()->slaveIndicator(upper).data());
    ASSERT_NE(own, nullptr);
    for (const auto& zoom : zooms) {
        widget.setScale(zoom.level);
        view().centerOn(upper);
        const QRectF device = own->deviceTransform(view().viewportTransform()).mapRect(own->boundingRect());
        EXPECT_NEAR(device.width(), 2, 1e-6) << zoom.level;
        const qreal left = view().viewportTransform().map(own->scenePos()).x();
        EXPECT_NEAR(device.left() - left, view().paintedRectHorIndent() + 1, 1e-6) << zoom.level;
    }

    // From the other side, the line still runs from the upper edge down.
    TimelineScene::LinkItem back(lower);
    back.updateLink(upper);
    EXPECT_EQ(back.line(), QLineF(b.left(), a.bottom(), b.left(), b.top()));
}

TEST_F(ItemGeometryTest, ThePlayheadIsOneDevicePixelWideAtEveryZoom) {
    TimelineScene::MarkerItem* marker = scene().markerItem();
    marker->setTime(12345);
    EXPECT_EQ(marker->x(), 12345);
    for (const auto& zoom : zooms) {
        widget.setScale(zoom.level);
        const QRectF bounds = marker->boundingRect();
        EXPECT_NEAR(bounds.width(), zoom.msPerPixel, 1e-9) << zoom.level;
        EXPECT_NEAR(bounds.center().x(), 0, 1e-9) << zoom.level;
    }
    EXPECT_TRUE(marker->shape().isEmpty());
    const qreal height = marker->boundingRect().height();
    marker->setHeight(height + 0.4);
    EXPECT_EQ(marker->boundingRect().height(), height);
    marker->setHeight(height + 0.6);
    EXPECT_EQ(marker->boundingRect().height(), height + 0.6);
}

// The scene files the playhead under the bounds it last announced; a zoom
// reaches them only through the scene, which announces the change first.
TEST_F(ItemGeometryTest, ThePlayheadsBoundsFollowTheZoomOnlyWhenTheSceneRefitsIt) {
    TimelineScene::MarkerItem* marker = scene().markerItem();
    const QRectF before = marker->boundingRect();
    {
        // Scrolling makes the scene refit it; here the zoom alone changes.
        const QSignalBlocker horizontal(view().horizontalScrollBar());
        const QSignalBlocker vertical(view().verticalScrollBar());
        view().setTransform(view().transform().scale(0.5, 1));
        EXPECT_EQ(marker->boundingRect(), before);
    }
    scene().setScaleFactor(2 * before.width());
    EXPECT_NEAR(marker->boundingRect().width(), 2 * before.width(), 1e-9);
}

TEST_F(ItemGeometryTest, TheDropLineReportsItsPlaceRoundedToTheMillisecond) {
    TimelineScene::PlaceholderLineItem line;
    line.setX(1234.4);
    EXPECT_EQ(line.position(), 1234);
    line.setX(1234.5);
    EXPECT_EQ(line.position(), 1235);
    line.setPosition(800);
    EXPECT_EQ(line.x(), 800);
    line.setTrack(TrackTypes::MainAudio);
    EXPECT_EQ(line.track(), TrackTypes::MainAudio);
}

TEST_F(ItemGeometryTest, TheRecordingItemGrowsWithItsTimingAndHasNoClipState) {
    widget.setScale(22);
    auto* recording = new TimelineScene::FakeAudioClipItem;
    scene().addItem(recording);
    Timeline::ClipTiming timing;
    timing.track = TrackTypes::SecondAudio;
    timing.timestamp = 5000;
    for (const long long length : {0LL, 500LL, 1500LL, 4000LL}) {
        timing.duration = length;
        recording->setTiming(timing);
        EXPECT_EQ(recording->scenePos().x(), 5000);
        EXPECT_EQ(recording->boundingRect().width(), length);
        EXPECT_EQ(recording->toolTip(), QStringLiteral("\n") + Format::formatFull(length, true));
    }
    EXPECT_EQ(recording->clip(), nullptr);
    EXPECT_EQ(recording->height(), 48);
    EXPECT_FALSE(recording->isMuted());
    EXPECT_EQ(recording->backgroundBrush(nullptr).color(), view().fakeAudioClipBg());
    EXPECT_EQ(recording->mutedBgColor(), QColor());
    EXPECT_EQ(recording->linkColor(), view().audioLinkColor());
    EXPECT_TRUE(recording->leftResizeHandler().isNull());
    EXPECT_EQ(recording->cropEnvelope(), nullptr);
    EXPECT_EQ(recording->volumeEnvelope(), nullptr);
    view().viewport()->grab();  // paints without a clip
    delete recording;
}

}  // namespace
}  // namespace TimelineViewTests
