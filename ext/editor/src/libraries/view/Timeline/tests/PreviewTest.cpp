// Clip items with the static previews that the media chain makes of
// generated files: the video's thumbnail, with the reverse mark when it
// plays backwards, and the waveforms of its sound and of a tone.
#include "PreviewBench.h"
#include "WaveformProbe.h"

#include "view/Timeline/Items/AudioClipItem.h"
#include "view/Timeline/Items/VideoClipItem.h"

#include <interface/StaticPreview/ImageObject.h>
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
    shownRect(video);
    const QRectF target = onScreen(video, video->imageContentRect());
    ASSERT_GT(target.width(), 20);
    const QImage shown = bench.view().viewport()->grab().toImage();
    const QImage scaled = expected.scaled(target.size().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int matching = 0;
    int probes = 0;
    for (double fx : {0.25, 0.5, 0.75})
        for (double fy : {0.25, 0.5, 0.75}) {
            const QColor screen(shown.pixel(QPointF(target.x() + target.width() * fx,
                                                   target.y() + target.height() * fy).toPoint()));
            const QColor picture(scaled.pixel(QPointF(scaled.width() * fx, scaled.height() * fy).toPoint()));
            ++probes;
            if (std::abs(screen.red() - picture.red()) < 24 && std::abs(screen.green() - picture.green()) < 24 &&
                std::abs(screen.blue() - picture.blue()) < 24)
                ++matching;
        }
    EXPECT_GE(matching, probes - 1);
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

}  // namespace
}  // namespace TimelineViewTests
