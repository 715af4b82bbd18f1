#include <engine/formats/FormatDescription.h>
#include <engine/frames/DataAudioFF.h>
#include <engine/streams/BufferStream.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Korvel::Proc::DataAudioFF;
using Stream = Korvel::Proc::BufferStream<Korvel::Proc::IStreamAudio, true>;

boost::intrusive_ptr<Stream> makeStream() {
    return new Stream(Korvel::Conf::FormatCodecAudioDescription::Create(Korvel::Core::Property("FormatCodecAudio"),
                                                                        Korvel::Core::Property()));
}

// A mono byte block of `count` samples at 200 per second whose first byte is `first`.
boost::intrusive_ptr<DataAudioFF> block(long long time, int count, unsigned char first) {
    Korvel::Conf::SampleInfo info;
    info.Init(Korvel::Conf::SF_U8, 200, Korvel::Conf::CL_MONO);
    auto data = DataAudioFF::CreateBySampleCount(info, count);
    data->GetData(0)[0] = first;
    data->SetTime(time);
    return data;
}

TEST(BufferStreamTest, ReadsCopiesOfEveryFrameThenEndsAtItsDuration) {
    auto stream = makeStream();
    auto first = block(1000000, 200, 7);
    stream->Push(first);
    stream->Push(block(2000000, 100, 9));
    EXPECT_EQ(stream->GetDuration(), 1500000);
    EXPECT_EQ(stream->GetPosition(), 1000000);

    auto read = stream->Read();
    ASSERT_TRUE(read);
    EXPECT_NE(read.get(), first.get());
    EXPECT_EQ(read->GetData(0)[0], 7);
    EXPECT_EQ(read->GetSampleCount(), 200);
    read->GetData(0)[0] = 99;  // the stored frame keeps its samples
    EXPECT_EQ(first->GetData(0)[0], 7);

    ASSERT_TRUE(stream->Read());
    EXPECT_FALSE(stream->Read());
    EXPECT_EQ(stream->GetPosition(), stream->GetDuration());
    EXPECT_EQ(stream->GetStatistic().GetChildren().front()["Frames"].GetInt64(), 2);

    stream->RequestSeek(0, nullptr);
    stream->DoSeek();
    EXPECT_TRUE(stream->GetSeekResult());
    read = stream->Read();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetTime(), 1000000);
    EXPECT_EQ(read->GetData(0)[0], 7);
}

TEST(BufferStreamTest, SeeksToZeroOnly) {
    auto stream = makeStream();
    stream->Push(block(0, 10, 1));
    try {
        stream->RequestSeek(1, nullptr);
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "BufferStream supports seek to 0 only");
    }
    // Without a seek request DoSeek keeps the read position.
    stream->Read();
    stream->DoSeek();
    EXPECT_FALSE(stream->Read());
}

TEST(BufferStreamTest, EmptyStreamIgnoresSeeks) {
    auto stream = makeStream();
    EXPECT_NO_THROW(stream->RequestSeek(5, nullptr));
    stream->DoSeek();
    EXPECT_EQ(stream->GetDuration(), 0);
    EXPECT_FALSE(stream->Read());
}

TEST(BufferStreamTest, TerminatedOnlyAfterTerminate) {
    auto stream = makeStream();
    EXPECT_FALSE(stream->IsTerminated());
    stream->Terminate();
    EXPECT_TRUE(stream->IsTerminated());
}

}  // namespace
