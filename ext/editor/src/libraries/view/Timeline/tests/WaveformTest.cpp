// How an audio item draws a waveform of known samples: bars standing on
// the bottom of the clip, mirrored when the clip plays backwards, scaled by
// its fades, and silent where a sample index falls outside the waveform.
#include "TimelineViewFixture.h"
#include "WaveformProbe.h"

#include "view/Timeline/Items/AudioClipItem.h"

#include <interface/StaticPreview/WaveformObject.h>
#include <interface/Types/Blob.h>
#include <interface/Types/String.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace TimelineViewTests {
namespace {

// Music of 10 s playing its whole 10 s source, shown 200 pixels wide.
class WaveformTest : public TimelineViewTest {
protected:
    WaveformTest() {
        follow();
        edit([&](Timeline::Object& w) {
            music = newClip(w, TrackTypes::MainAudio, 0, 10000);
            w.clips.at(music).sourceDuration = 10000;
            const_cast<Timeline::Clip*>(music)->sourceDuration = 10000;
        });
        // No name crosses the bars, nor the trim handles of the selected clip.
        changeClip(music, [this](Timeline::Clip& c) { c.name = &blank; });
        scene().clearSelection();
        widget.setScale(17);
    }

    // Gives the clip a waveform of the samples.
    void setSamples(const QByteArray& samples) {
        preview.waveform = new Types::Blob(samples);
        changeClip(music, [this](Timeline::Clip& c) { c.preview = &preview; });
    }
    std::vector<int> bars() { return barHeights(view(), scene(), item(music), view().audioWaveformColor()); }
    int fullHeight() { return shownPaintedRect(view(), scene(), item(music)).height() - 1; }

    Types::String blank{QStringLiteral(" ")};
    StaticPreview::WaveformObject preview;
    const Timeline::Clip* music = nullptr;
};

// 100 samples rising from 0 to 255.
QByteArray ramp() {
    QByteArray samples(100, '\0');
    for (int i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<char>(i * 255 / 99);
    return samples;
}

TEST_F(WaveformTest, BarsFollowTheSamplesAndFullScaleFillsTheClip) {
    setSamples(ramp());
    const std::vector<int> heights = bars();
    ASSERT_GT(heights.size(), 150u);
    EXPECT_TRUE(std::is_sorted(heights.begin(), heights.end())) << testing::PrintToString(heights);
    EXPECT_LE(heights.front(), 3);
    EXPECT_GE(heights.back(), fullHeight() - 2);
    // Half way the samples are at half scale.
    EXPECT_NEAR(heights[heights.size() / 2], fullHeight() / 2, 3);
}

TEST_F(WaveformTest, AReversedClipDrawsItsWaveformMirrored) {
    setSamples(ramp());
    const std::vector<int> forward = bars();
    edit([&](Timeline::Object& w) { w.clips.at(music).reversed = true; });
    const std::vector<int> backward = bars();
    ASSERT_EQ(backward.size(), forward.size());
    EXPECT_TRUE(std::is_sorted(backward.rbegin(), backward.rend()));
    for (std::size_t i = 2; i + 2 < forward.size(); i += 10)
        EXPECT_NEAR(backward[i], forward[forward.size() - 1 - i], 4) << i;
}

TEST_F(WaveformTest, SampleIndicesPastTheWaveformReadAsSilence) {
    // Silent samples with a loud byte right after them: at the clip's very
    // end (and, played backwards, at its start) the nearest index is the
    // one past the end, which must not be read.
    const std::vector<char> bytes = [] {
        std::vector<char> made(21, '\0');
        made.back() = static_cast<char>(255);
        return made;
    }();
    setSamples(QByteArray::fromRawData(bytes.data(), 20));
    for (const bool reversed : {false, true}) {
        edit([&](Timeline::Object& w) { w.clips.at(music).reversed = reversed; });
        const std::vector<int> heights = bars();
        ASSERT_FALSE(heights.empty());
        EXPECT_EQ(*std::max_element(heights.begin(), heights.end()), 0) << reversed;
    }
}

TEST_F(WaveformTest, AFadeInRaisesTheBarsLinearlyFromSilence) {
    setSamples(QByteArray(100, static_cast<char>(255)));
    edit([&](Timeline::Object& w) { w.clips.at(music).fadeInDuraion = 5000; });
    const std::vector<int> heights = bars();
    ASSERT_GT(heights.size(), 150u);
    const int full = fullHeight();
    EXPECT_LE(heights.front(), 2);
    EXPECT_NEAR(heights[heights.size() / 4], full / 2, 3) << "half way through the fade";
    EXPECT_TRUE(std::is_sorted(heights.begin(), heights.begin() + heights.size() / 2));
    EXPECT_GE(heights[heights.size() * 3 / 4], full - 2) << "after the fade";
}

}  // namespace
}  // namespace TimelineViewTests
