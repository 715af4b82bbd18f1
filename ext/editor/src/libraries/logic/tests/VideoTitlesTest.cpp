#include "VideoProviderFixture.h"

#include <logic/Overlay/TitleOverlayProvider.h>
#include <media/FrameToImage.h>

#include <interface/Composition/SnapshotConsumer.h>
#include <interface/Media/OverlaySource.h>
#include <interface/Overlay/Item.h>
#include <interface/Overlay/Preset.h>
#include <interface/Types/Image.h>

#include <deque>
#include <string>

namespace {

using namespace VideoProviderTest;

// A shape filling the left `part` of the reference frame with `colour`.
Overlay::Item shape(const char* colour, double part = 0.5) {
    Overlay::Item element;
    element.type = Overlay::Item::Svg;
    element.text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1280\" height=\"720\">"
                   "<rect width=\"" +
                   std::to_string(int(1280 * part)) + "\" height=\"720\" fill=\"" + colour + "\"/></svg>";
    return element;
}

bool isGreen(const QColor& c) {
    return c.green() > 200 && c.red() < 60 && c.blue() < 60;
}

bool isBlue(const QColor& c) {
    return c.blue() > 200 && c.red() < 60 && c.green() < 60;
}

class Editor : public Composition::SnapshotConsumer {
public:
    Editor() : PubSub::Agent("Editor") {}
};

class VideoTitlesTest : public Fixture {
protected:
    VideoTitlesTest() { TitleOverlayProvider::instance(); }

    // A 160x90 composition of `length` ms at 30 fps with red under it all.
    Composition::Object* redComposition(long long length) {
        Composition::Object* composition = composer.compose(length);
        composer.format(composition, 160, 90, 30, 1);
        composer.clip(composition, red, {16, 0, length});
        return composition;
    }
    // A title of the preset on the composition.
    const Composition::Range* title(Composition::Object* composition, const std::string& script,
                                    std::deque<Overlay::Item> items, const Placement& placement) {
        presets.emplace_back();
        presets.back().scriptId = script;
        presets.back().items = std::move(items);
        sources.emplace_back();
        sources.back().overlay = &presets.back();
        sources.back().sourceDuration = placement.to - placement.from;
        return composer.title(composition, &sources.back(), placement);
    }
    QColor pixel(const VideoObject* stream, long long ms, double x) {
        return CompositionTest::colourAt(CompositionTest::frameAt(stream->impl, ms), x, 0.5);
    }

    std::deque<Overlay::Preset> presets;
    std::deque<Media::OverlaySource> sources;
};

TEST_F(VideoTitlesTest, TitlesCalloutsAndStickersShowOnlyDuringTheirRange) {
    struct Case {
        const char* what;
        const char* script;
    };
    const Case cases[] = {
        {"a title", "TitleStandard"},
        {"a callout", "CalloutStandard"},
        {"a sticker", "Empty"},
        {"a preset of an unknown script", "NoSuchScript"},
    };
    for (const Case& c : cases) {
        Composition::Object* composition = redComposition(2000);
        title(composition, c.script, {shape("#00ff00")}, {80, 600, 1400});
        const VideoObject* stream = play(composition);
        ASSERT_NE(stream, nullptr) << c.what;

        for (const long long ms : {0LL, 300LL, 1500LL, 1900LL}) {
            EXPECT_TRUE(isRed(pixel(stream, ms, 0.25))) << c.what << " at " << ms;
            EXPECT_TRUE(isRed(pixel(stream, ms, 0.75))) << c.what << " at " << ms;
        }
        for (const long long ms : {700LL, 1000LL, 1300LL}) {
            EXPECT_TRUE(isGreen(pixel(stream, ms, 0.25))) << c.what << " at " << ms;
            EXPECT_TRUE(isRed(pixel(stream, ms, 0.75))) << c.what << " right of the shape at " << ms;
        }
        consumer.use(stream, false);
        consumer.remove(stream);
    }
}

TEST_F(VideoTitlesTest, TitlesStackByLevelThenZValue) {
    struct Case {
        const char* what;
        Placement green;
        Placement blue;
        bool greenOnTop;
    };
    const Case cases[] = {
        {"z-values on one level", {80, 0, 1000, 0, true, 2}, {80, 0, 1000, 0, true, 1}, true},
        {"the level first", {32, 0, 1000, 0, true, 9}, {80, 0, 1000, 0, true, 1}, false},
    };
    for (const Case& c : cases) {
        Composition::Object* composition = redComposition(1000);
        title(composition, "Empty", {shape("#00ff00", 1)}, c.green);
        title(composition, "Empty", {shape("#0000ff", 1)}, c.blue);
        const VideoObject* stream = play(composition);
        ASSERT_NE(stream, nullptr);
        const QColor colour = pixel(stream, 500, 0.5);
        EXPECT_EQ(isGreen(colour), c.greenOnTop) << c.what << ": " << colour.name().toStdString();
        EXPECT_EQ(isBlue(colour), !c.greenOnTop) << c.what << ": " << colour.name().toStdString();
        consumer.use(stream, false);
        consumer.remove(stream);
    }
}

TEST_F(VideoTitlesTest, ADisabledTitleIsLeftOut) {
    Composition::Object* composition = redComposition(1000);
    title(composition, "Empty", {shape("#00ff00", 1)}, {80, 0, 1000, 0, false});
    const VideoObject* stream = play(composition);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(isRed(pixel(stream, 500, 0.5)));
}

TEST_F(VideoTitlesTest, OutputSnapshotsShowTitlesAtTheirStageAndLeaveOutExcludedOnes) {
    Composition::Object* composition = redComposition(2000);
    const Composition::Range* titled = title(composition, "Empty", {shape("#00ff00")}, {80, 500, 1500});
    const VideoObject* stream = play(composition);
    ASSERT_NE(stream, nullptr);
    CompositionTest::frameAt(stream->impl, 300);
    const long long playing = stream->impl->GetPosition();
    Editor editor;
    auto left = [](const std::unique_ptr<const Types::Image>& image) {
        return image ? CompositionTest::colourAt(image->convertToFormat(QImage::Format_ARGB32), 0.25) : QColor();
    };
    using Level = Composition::CompositionSnapshotRequest::Level;

    EXPECT_TRUE(isRed(left(editor.requestSnapshot(composition->video, 1000, Level(1), {})))) << "under the titles";
    EXPECT_TRUE(isGreen(left(editor.requestSnapshot(composition->video, 1000, Level(2), {})))) << "with the titles";
    EXPECT_TRUE(isRed(left(editor.requestSnapshot(composition->video, 1000, Level(3), {titled})))) << "excluded";
    EXPECT_TRUE(isGreen(left(editor.requestSnapshot(composition->video, 1000, Level(3), {}))));

    EXPECT_EQ(stream->impl->GetPosition(), playing) << "the player goes on from where it was";
    EXPECT_TRUE(isGreen(pixel(stream, 1000, 0.25))) << "the live output shows the title again";
    for (const long long time : {200LL, 1000LL}) {
        const auto snapshot = editor.requestSnapshot(composition->video, time, Level(3), {});
        ASSERT_NE(snapshot, nullptr);
        const std::unique_ptr<Types::Image> played(frameToImage(CompositionTest::frameAt(stream->impl, time), Qt::black));
        EXPECT_EQ(snapshot->convertToFormat(QImage::Format_ARGB32), played->convertToFormat(QImage::Format_ARGB32))
            << "the stream's own frame at " << time;
    }
}

TEST_F(VideoTitlesTest, ARangeSnapshotPicturesTheTitleAlone) {
    Composition::Object* composition = redComposition(2000);
    const Composition::Range* titled = title(composition, "Empty", {shape("#00ff00")}, {80, 500, 1500});
    ASSERT_NE(play(composition), nullptr);
    Editor editor;
    using Level = Composition::RangeSnapshotRequest::TransformationLevel;

    const auto inside = editor.requestSnapshot(titled, 300, true, {}, {}, Level(3));
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->size(), QSize(160, 90));
    const QImage picture = inside->convertToFormat(QImage::Format_ARGB32);
    EXPECT_TRUE(isGreen(CompositionTest::colourAt(picture, 0.25))) << "the title from its range's start";
    EXPECT_EQ(CompositionTest::colourAt(picture, 0.75).alpha(), 0) << "nothing under it";

    const auto after = editor.requestSnapshot(titled, 1200, true, {}, {}, Level(3));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->size(), QSize(160, 90));
    EXPECT_EQ(CompositionTest::colourAt(after->convertToFormat(QImage::Format_ARGB32), 0.25).alpha(), 0)
        << "past the title's end: transparent";
}

}  // namespace
