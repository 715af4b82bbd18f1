#include "EffectFrames.h"

#include "../../tests/Streams.h"

#include <engine/core/Property.h>
#include <engine/effects/SettingsStreamOneFrame.h>
#include <engine/effects/StreamOneFrameVideo.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace EffectTest;
using EngineTest::Span;
using Korvel::Proc::IDataVideo;
using Korvel::Proc::SettingsStreamOneFrame;
using Korvel::Proc::StreamOneFrameVideo;

TEST(StreamOneFrameVideoTest, HandsOutTheFrameOnceAtTimeZeroThenEnds) {
    const boost::intrusive_ptr<IDataVideo> picture = MakeFrame(6, 4, Marked, 3000000, 40000);
    auto stream = StreamOneFrameVideo::Create(picture);
    stream->SetSettings(SettingsStreamOneFrame(1));
    EXPECT_EQ(stream->GetDuration(), 40000);
    EXPECT_EQ(stream->GetPosition(), 0);
    const boost::intrusive_ptr<IDataVideo> frame = stream->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetTime(), 0);
    EXPECT_EQ(frame->GetDuration(), 40000);
    EXPECT_EQ(PixelAt(*frame, 5, 3), Marked(5, 3));
    EXPECT_EQ(stream->GetPosition(), 40000);
    EXPECT_FALSE(stream->Read());
    // The stored frame keeps its own time.
    EXPECT_EQ(picture->GetTime(), 3000000);
}

TEST(StreamOneFrameVideoTest, ASeekToZeroStartsAgainWithAFreshFrameObject) {
    auto stream = StreamOneFrameVideo::Create(MakeFrame(2, 2, Marked));
    boost::intrusive_ptr<IDataVideo> first = stream->Read();
    first->SetTime(777);
    stream->RequestSeek(0, nullptr);
    stream->DoSeek();
    EXPECT_TRUE(stream->GetSeekResult());
    const boost::intrusive_ptr<IDataVideo> second = stream->Read();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetTime(), 0);
    EXPECT_EQ(PixelAt(*second, 1, 1), Marked(1, 1));
}

TEST(StreamOneFrameVideoTest, AFrameCountRepeatsTheFrameInTime) {
    auto stream = StreamOneFrameVideo::Create(MakeFrame(2, 2, Marked, 0, 100));
    stream->SetSettings(SettingsStreamOneFrame(3));
    EXPECT_EQ(stream->GetDuration(), 300);
    const std::vector<Span> expected = {{0, 100}, {100, 100}, {200, 100}};
    EXPECT_EQ(EngineTest::ReadAll(*stream), expected);

    struct SeekCase {
        long long time;
        bool result;
        long long firstTime;  // -1: nothing to read
    };
    for (const SeekCase& c : {SeekCase{150, true, 100}, SeekCase{0, true, 0}, SeekCase{300, false, -1},
                              SeekCase{-5, false, -1}}) {
        stream->RequestSeek(c.time, nullptr);
        stream->DoSeek();
        EXPECT_EQ(stream->GetSeekResult(), c.result) << "seek to " << c.time;
        const boost::intrusive_ptr<IDataVideo> frame = stream->Read();
        EXPECT_EQ(frame ? frame->GetTime() : -1, c.firstTime) << "seek to " << c.time;
    }
}

TEST(StreamOneFrameVideoTest, DescribesTheFrameAsAStill) {
    auto stream = StreamOneFrameVideo::Create(MakeFrame(6, 4, Marked, 0, 40000, 4, 3));
    const Korvel::Conf::FrameInfo info = stream->GetFormatCodec()->GetFrameInfo();
    EXPECT_EQ(info.width, 6u);
    EXPECT_EQ(info.height, 4u);
    EXPECT_EQ(info.aspectNum, 4u);
    EXPECT_EQ(info.aspectDen, 3u);
    EXPECT_TRUE(stream->GetFormatCodec()->GetProperties()[Korvel::Conf::IFormatCodecVideo::TAG_IMAGE_FLAG].GetBool());
}

TEST(StreamOneFrameVideoTest, TerminatedAndReleased) {
    auto stream = StreamOneFrameVideo::Create(MakeFrame(2, 2, Marked));
    EXPECT_TRUE(stream->Read());
    stream->ReleaseInternalData();
    EXPECT_TRUE(stream->Read());
    stream->ReleaseInternalData();
    stream->Terminate();
    EXPECT_FALSE(stream->Read());
}

TEST(StreamOneFrameVideoTest, RefusesANullFrame) {
    EXPECT_THROW(StreamOneFrameVideo::Create(nullptr), std::invalid_argument);
}

}  // namespace
