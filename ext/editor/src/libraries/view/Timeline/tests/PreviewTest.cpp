// Clip items with the static previews that the media chain makes of
// generated files: the video's thumbnail, with the reverse mark when it
// plays backwards, and the waveforms of its sound and of a tone.
#include "PreviewBench.h"
#include "WaveformProbe.h"

#include "view/Timeline/Items/AudioClipItem.h"
#include "view/Timeline/Items/TransitionItem.h"
#include "view/Timeline/Items/VideoClipItem.h"

#include <interface/PubSub/Publisher.h>
#include <interface/StaticPreview/ImageObject.h>
#include <interface/Timeline/Messages.h>
#include <interface/Transition/Id.h>
#include <interface/Transition/Object.h>
#include <interface/StaticPreview/WaveformObject.h>
#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>

#include <gtest/gtest.h>

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace TimelineViewTests {
namespace {

class PreviewTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bench.video && bench.sound && bench.tone) << "the media did not reach the timeline";
        ASSERT_TRUE(bench.attachPreviews()) << "no preview came for every clip";
    }

    QImage thumbnail() {
        const auto* image = dynamic_cast<const StaticPreview::ImageObject*>(bench.previews.at(bench.video).get());
        return image && image->image ? static_cast<const QImage&>(*image->image) : QImage();
    }
    QRect shownRect(TimelineScene::ClipItem* item) { return shownPaintedRect(bench.view(), bench.scene(), item); }
    // A rectangle of an item's painting units on the viewport.
    QRectF onScreen(TimelineScene::ClipItem* item, const QRectF& rect) {
        const QTransform toDevice = bench.view().viewportTransform();
        return rect.translated(toDevice.map(item->scenePos()) - toDevice.map(QPointF(0, 0)));
    }
    // How many of nine probes over where the item's picture goes show the
    // picture as the item draws it there, on a grab of the view; the room's
    // width.
    std::pair<int, qreal> thumbnailProbes(TimelineScene::ClipItem* item, const QImage& expected) {
        shownRect(item);
        const QRectF target = onScreen(item, item->imageContentRect());
        if (target.width() < 1 || target.height() < 1)
            return {0, target.width()};
        // The transition boxes stand over the pictures of the clips they
        // lead into: they are out of the grab.
        std::vector<QGraphicsItem*> boxes;
        for (QGraphicsItem* shown : bench.scene().items())
            if (dynamic_cast<TimelineScene::TransitionItem*>(shown) && shown->isVisible())
                boxes.push_back(shown);
        for (QGraphicsItem* box : boxes)
            box->hide();
        const QImage shown = bench.view().viewport()->grab().toImage();
        for (QGraphicsItem* box : boxes)
            box->show();
        // A room narrower than the picture shows the picture's left part.
        const qreal scale = target.height() / expected.height();
        const QImage scaled = expected.copy(0, 0, static_cast<int>(target.width() / scale), expected.height())
                                  .scaled(target.size().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int matching = 0;
        for (double fx : {0.25, 0.5, 0.75})
            for (double fy : {0.25, 0.5, 0.75}) {
                const QColor screen(shown.pixel(QPointF(target.x() + target.width() * fx,
                                                       target.y() + target.height() * fy).toPoint()));
                const QColor picture(scaled.pixel(QPointF(scaled.width() * fx, scaled.height() * fy).toPoint()));
                if (std::abs(screen.red() - picture.red()) < 24 &&
                    std::abs(screen.green() - picture.green()) < 24 && std::abs(screen.blue() - picture.blue()) < 24)
                    ++matching;
            }
        return {matching, target.width()};
    }
    std::vector<int> barHeights(TimelineScene::ClipItem* item, const QColor& colour) {
        return TimelineViewTests::barHeights(bench.view(), bench.scene(), item, colour);
    }

    PreviewBench bench;
};

TEST_F(PreviewTest, TheVideoItemShowsItsThumbnailAtTheLeftOfTheClip) {
    const QImage expected = thumbnail().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull());
    auto* video = static_cast<TimelineScene::VideoClipItem*>(bench.item(bench.video));
    EXPECT_EQ(video->image().toImage().convertToFormat(QImage::Format_RGB32), expected);

    // On screen the picture fills the room the indents leave, scaled.
    bench.widget.setScale(22);
    const auto [matching, width] = thumbnailProbes(video, expected);
    ASSERT_GT(width, 20);
    EXPECT_GE(matching, 8);
}

TEST_F(PreviewTest, AReversedVideoCarriesTheReverseMarkCentredOnItsThumbnail) {
    QImage expected = thumbnail().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QPixmap icon = bench.view().reverseIcon();
    const float scale = bench.view().iconScaleFactor();
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawPixmap(QRectF(int((expected.width() - icon.width() * scale) * 0.5),
                                  int((expected.height() - icon.height() * scale) * 0.5),
                                  std::lround(icon.width() * scale), std::lround(icon.height() * scale)),
                           icon, QRectF(icon.rect()));
    }
    bench.requester.edit(bench.timeline,
                         [&](Timeline::Object& w) { w.clips.at(bench.video).reversed = true; });
    const QImage shown = bench.item(bench.video)->image().toImage();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
    EXPECT_NE(shown.convertToFormat(QImage::Format_RGB32), thumbnail().convertToFormat(QImage::Format_RGB32));

    bench.requester.edit(bench.timeline,
                         [&](Timeline::Object& w) { w.clips.at(bench.video).reversed = false; });
    EXPECT_EQ(bench.item(bench.video)->image().toImage().convertToFormat(QImage::Format_RGB32),
              thumbnail().convertToFormat(QImage::Format_RGB32));
}

TEST_F(PreviewTest, SoundsShowTheirWaveformsInTheirVariantsColour) {
    bench.widget.setScale(22);
    const auto* waveform =
        dynamic_cast<const StaticPreview::WaveformObject*>(bench.previews.at(bench.tone).get());
    ASSERT_TRUE(waveform && waveform->waveform && !waveform->waveform->isEmpty());

    // A steady tone: bars of one height across the clip, standing on the
    // bottom of the painted part.
    const std::vector<int> tone = barHeights(bench.item(bench.tone), bench.view().audioWaveformColor());
    ASSERT_GT(tone.size(), 50u);
    const int middle = tone[tone.size() / 2];
    EXPECT_GT(middle, 2);
    const auto steady = std::count_if(tone.begin(), tone.end(), [middle](int h) { return std::abs(h - middle) <= 2; });
    EXPECT_GT(steady, static_cast<long>(tone.size() * 8 / 10)) << ::testing::PrintToString(tone);

    // The video's sound in the native colour.
    const std::vector<int> sound = barHeights(bench.item(bench.sound), bench.view().nativeAudioWaveformColor());
    EXPECT_GT(*std::max_element(sound.begin(), sound.end()), 2);

    // Off, the muted colour.
    bench.requester.changeClip(bench.tone, [](Timeline::Clip& c) { c.enabled = false; });
    const std::vector<int> muted = barHeights(bench.item(bench.tone), bench.view().audioWaveformMutedColor());
    EXPECT_EQ(muted[muted.size() / 2], middle);
}

TEST_F(PreviewTest, EveryVideoPaintsItsThumbnailThroughTransitionsTrimsAndZooms) {
    // A second clip of the same file, whose preview is the same frame.
    ASSERT_TRUE(bench.drop("h264_aac.mp4", 5));
    std::vector<const Timeline::Clip*> videos;
    for (const auto& entry : bench.timeline->trackTiming(TrackTypes::MainVideo))
        videos.push_back(entry.second);
    ASSERT_EQ(videos.size(), 2u);
    const QImage expected = thumbnail().convertToFormat(QImage::Format_RGB32);
    bench.widget.setScale(22);
    // The clip's picture as its preview holds it now: a change of its
    // timing may make another.
    const auto paints = [&](const Timeline::Clip* clip) {
        const auto* still = dynamic_cast<const StaticPreview::ImageObject*>(clip->preview);
        // Most probes: an item without its picture shows its background
        // colour at all of them.
        return still && still->image &&
               thumbnailProbes(bench.item(clip), still->image->convertToFormat(QImage::Format_RGB32)).first >= 6;
    };
    const auto expectThumbnails = [&](const char* when) {
        for (const Timeline::Clip* clip : videos)
            EXPECT_TRUE(TestSupport::pumpUntil([&] { return paints(clip); }))
                << when << ": the clip at " << bench.timeline->clips.at(clip).timestamp;
    };
    expectThumbnails("the second clip came");
    if (HasFailure())
        return;

    // Between all clips, as the transitions page adds them.
    for (const Timeline::Clip* clip : videos) {
        Timeline::TransitionAddRequest request(bench.timeline);
        request.clip = clip;
        request.transition = new Transition::Object(Transition::Id::Crossfade);
        request.halfDuration = Timeline::Clip::DEFAULT_TRANSITION_HALF_DURATION;
        PubSub::publish(request);
    }
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return videos[0]->transition && videos[1]->transition; }));
    TestSupport::settle();
    expectThumbnails("transitions between all clips");

    bench.requester.edit(bench.timeline, [&](Timeline::Object& w) { w.clips.at(videos[0]).duration -= 1000; });
    TestSupport::settle();
    expectThumbnails("a trim");

    for (int level : {24, 20, 23}) {
        bench.widget.setScale(level);
        expectThumbnails("a zoom");
    }
}

}  // namespace
}  // namespace TimelineViewTests
