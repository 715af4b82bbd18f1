#include "FilterChecks.h"
#include "Streams.h"
#include "../effects/tests/EffectFrames.h"

#include <engine/ICodecFactory.h>
#include <engine/IDataAudio.h>
#include <engine/IDataVideo.h>
#include <engine/IMediaSource.h>
#include <engine/OpenSource.h>
#include <engine/ProcException.h>
#include <engine/ProcessingError.h>
#include <engine/core/CoreManager.h>
#include <engine/core/Property.h>
#include <engine/core/UnreadableFiles.h>
#include <engine/decode/Decoder.h>
#include <engine/ff/CodecTable.h>
#include <engine/ff/FFPtr.h>
#include <engine/source/CodedStream.h>
#include <engine/source/FileIdentity.h>

#include <basekit/ioPath.h>

#include <MediaFixtures.h>

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using EngineTest::AudioDecoder;
using EngineTest::ReadAll;
using EngineTest::Span;
using EngineTest::VideoDecoder;

Korvel::Proc::ICodecFactory& codecs() { return *Korvel::Core::CoreManager::Instance().GetCodecFactory(); }

struct VideoCase {
    const char* fixture;
    int stream;
    int frames;
    long long firstTime;
    long long frameDuration;
    unsigned width, height;
};

// Every picture of the fixture's video, read straight through.
std::vector<std::vector<EffectTest::Pixel>> straightPictures(const std::string& fixture) {
    const auto straight = VideoDecoder(fixture);
    std::vector<std::vector<EffectTest::Pixel>> pictures;
    while (const auto frame = straight->Read())
        pictures.push_back(EffectTest::PixelsOf(frame));
    return pictures;
}

// Matroska keeps milliseconds.
constexpr long long timePrecision = 1000;

void PrintTo(const VideoCase& c, std::ostream* out) { *out << c.fixture << " stream " << c.stream; }

class VideoDecoding : public ::testing::TestWithParam<VideoCase> {};

TEST_P(VideoDecoding, EveryFrameInOrderWithItsSpanAndPicture) {
    const VideoCase& c = GetParam();
    const auto stream = VideoDecoder(c.fixture, c.stream);
    long long expected = c.firstTime;
    int frames = 0;
    while (const auto frame = stream->Read()) {
        SCOPED_TRACE("frame " + std::to_string(frames));
        EXPECT_NEAR(frame->GetTime(), expected, timePrecision);
        EXPECT_NEAR(frame->GetDuration(), c.frameDuration, timePrecision);
        EXPECT_EQ(frame->GetFrameInfo().width, c.width);
        EXPECT_EQ(frame->GetFrameInfo().height, c.height);
        ASSERT_GE(frame->GetPlaneCount(), 1);
        EXPECT_NE(frame->GetData(0), nullptr);
        EXPECT_GE(frame->GetStride(0), static_cast<int>(c.width));
        EXPECT_EQ(frame->GetData(frame->GetPlaneCount()), nullptr);
        expected = frame->GetTime() + frame->GetDuration();
        ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_FALSE(stream->Read());
    EXPECT_EQ(stream->GetStatistic()["Frames"].GetInt64(), c.frames);
}

const VideoCase videoCases[] = {
    {"h264_aac.mp4", 0, 50, 0, 40000, 320, 240},
    // The container starts with the Opus priming, 7 ms before the video.
    {"vp9_opus.webm", 0, 60, 14000, 33333, 320, 240},
    {"mjpeg.avi", 0, 25, 0, 40000, 160, 120},
    // Two B-frames delay the first picture.
    {"three_streams.mkv", 1, 25, 23000, 40000, 160, 120},
    {"still.png", 0, 1, 0, 40000, 64, 48},
    {"jpeg2000.avi", 0, 5, 0, 40000, 64, 48},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, VideoDecoding, ::testing::ValuesIn(videoCases));

TEST(AudioDecodingTest, BlocksFollowEachOtherToTheStreamsEnd) {
    const struct {
        const char* fixture;
        int stream;
        int rate;
        int layout;
        int format;
    } cases[] = {{"tone.wav", 0, 48000, 1, 1}, {"h264_aac.mp4", 1, 44100, 2, 8}, {"vp9_opus.webm", 1, 48000, 1, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const auto stream = AudioDecoder(c.fixture, c.stream);
        long long samples = 0;
        long long end = -1;
        while (const auto block = stream->Read()) {
            // The first block starts within the codec's delay.
            EXPECT_NEAR(block->GetTime(), end < 0 ? 0 : end, end < 0 ? 10000 : timePrecision);
            EXPECT_EQ(block->GetSampleRate(), c.rate);
            EXPECT_EQ(block->GetChannelLayout(), c.layout);
            EXPECT_EQ(block->GetSampleFormat(), c.format);
            EXPECT_NE(block->GetData(block->GetPlaneCount() - 1), nullptr);
            samples += block->GetSampleCount();
            end = block->GetTime() + block->GetDuration();
        }
        // The whole tone, give or take a block of the codec's priming.
        EXPECT_NEAR(samples, stream->GetDuration() * c.rate / 1000000, 1024);
        EXPECT_NEAR(end, stream->GetDuration(), 25000);
    }
    EXPECT_EQ(ReadAll(*AudioDecoder("tone.wav", 0)).back().time + ReadAll(*AudioDecoder("tone.wav", 0)).back().duration,
              1000000);
}

TEST(DecoderTest, MakingADecoderReadsNothingOfTheFile) {
    const std::string copy = Korvel::Test::FixtureFolder() + "/lazy-" + std::to_string(getpid()) + ".mp4";
    std::filesystem::copy_file(Korvel::Test::Fixture("h264_aac.mp4"), copy,
                               std::filesystem::copy_options::overwrite_existing);
    const auto source = Korvel::ClientAPI::OpenSource(Korvel::ioPath(copy));
    const auto video = codecs().CreateVideoDecoder(source->GetStream(0));
    const auto audio = codecs().CreateAudioDecoder(source->GetStream(1));
    std::filesystem::remove(copy);

    EXPECT_EQ(video->GetStatistic()["Frames"].GetInt64(), 0);
    EXPECT_EQ(video->GetDuration(), 2000000);
    EXPECT_EQ(video->GetFormatCodec()->GetFrameInfo().width, 320u);
    EXPECT_EQ(audio->GetFormatCodec()->GetSampleFormat(), 8);
    // The file is opened only by the first read, and is gone by then: the
    // streams end.
    EXPECT_FALSE(video->Read());
    EXPECT_FALSE(audio->Read());
    EXPECT_TRUE(Korvel::Core::UnreadableFiles::Instance().IsUnreadable(copy));
}

// A decoder opens its file with the demuxer the file was described with
// instead of probing it: raw samples, which no probe recognises, are read.
TEST(DecoderTest, OpensItsFileWithTheDemuxerItWasDescribedWith) {
    const std::string path = Korvel::Test::FixtureFolder() + "/raw-" + std::to_string(getpid()) + ".pcm";
    std::vector<std::int16_t> samples(4410);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<int>(i) * 13 - 30000);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));

    Korvel::FF::ParametersPtr parameters(avcodec_parameters_alloc());
    ASSERT_TRUE(parameters);
    parameters->codec_type = AVMEDIA_TYPE_AUDIO;
    parameters->codec_id = AV_CODEC_ID_PCM_S16LE;
    parameters->format = AV_SAMPLE_FMT_S16;
    parameters->sample_rate = 44100;
    av_channel_layout_default(&parameters->ch_layout, 1);
    Korvel::FF::CodedStream coded;
    coded.path = Korvel::ioPath(path);
    coded.format = av_find_input_format("s16le");
    coded.index = 0;
    coded.parameters = std::shared_ptr<const AVCodecParameters>(parameters.release(), Korvel::FF::ParametersFreer());
    coded.timeBase = {1, 44100};
    coded.file = Korvel::FF::FileIdentity::Of(path);

    std::vector<std::int16_t> decoded;
    {
        Korvel::FF::Decoder decoder(coded);
        while (const Korvel::FF::Decoded block = decoder.Next()) {
            const auto* data = reinterpret_cast<const std::int16_t*>(block.frame->data[0]);
            decoded.insert(decoded.end(), data, data + block.frame->nb_samples);
        }
    }
    std::filesystem::remove(path);
    EXPECT_EQ(decoded, samples);
}

// Containers that make their streams while they are read: each stream of
// the file decodes whole, the one made first and the one made later alike.
TEST(DecoderTest, StreamsAContainerMakesWhileItIsReadDecodeWhole) {
    for (const char* container : {"flv", "mpegts"}) {
        SCOPED_TRACE(container);
        const std::string path = Korvel::Test::MakeWithFfmpeg(
            std::string("late_streams.") + container,
            {"-f", "lavfi", "-i", "testsrc2=size=96x64:rate=25:duration=2", "-f", "lavfi", "-i",
             "sine=frequency=440:sample_rate=44100:duration=2", "-c:v", "libx264", "-g", "10", "-pix_fmt", "yuv420p",
             "-c:a", "aac", "-f", container});
        const auto source = Korvel::ClientAPI::OpenSource(Korvel::ioPath(path));
        ASSERT_EQ(source->GetStreamCount(), 2);
        for (int index = 0; index < 2; ++index) {
            SCOPED_TRACE("stream " + std::to_string(index));
            const auto raw = source->GetStream(index);
            if (raw->GetMediaType() == Korvel::Proc::MEDIA_VIDEO) {
                EXPECT_EQ(ReadAll(*codecs().CreateVideoDecoder(raw)).size(), 50u);
            } else {
                long long samples = 0;
                const auto audio = codecs().CreateAudioDecoder(raw);
                while (const auto block = audio->Read())
                    samples += block->GetSampleCount();
                EXPECT_NEAR(samples, 2 * 44100, 2048);
            }
        }
    }
}

TEST(DecoderTest, SeekGivesTheFrameWhoseSpanHoldsTheTarget) {
    // 25 frames a second, a key frame every 12 frames, two B-frames.
    const auto stream = VideoDecoder("h264_aac.mp4");
    const std::vector<Span> frames = ReadAll(*stream);
    ASSERT_EQ(frames.size(), 50u);
    for (const long long target : {0LL, 1LL, 39999LL, 40000LL, 470000LL, 479999LL, 480000LL, 500000LL, 1000000LL,
                                   1440000LL, 1960000LL, 1999999LL, 700000LL, 0LL}) {
        SCOPED_TRACE("seek to " + std::to_string(target));
        stream->RequestSeek(target, nullptr);
        stream->DoSeek();
        EXPECT_TRUE(stream->GetSeekResult());
        const long long index = target / 40000;
        EXPECT_EQ(stream->GetPosition(), frames[index].time);
        const auto frame = stream->Read();
        ASSERT_TRUE(frame);
        EXPECT_EQ(Span({frame->GetTime(), frame->GetDuration()}), frames[index]);
        if (index + 1 < 50) {
            const auto next = stream->Read();
            ASSERT_TRUE(next);
            EXPECT_EQ(next->GetTime(), frames[index + 1].time);
        }
    }
}

// A seek decodes only the frames others refer to on its way to the target;
// every frame it shows equals the same frame read straight through.
TEST(DecoderTest, SeekShowsThePicturesOfAStraightRead) {
    const auto pictures = straightPictures("h264_aac.mp4");
    ASSERT_EQ(pictures.size(), 50u);
    const auto stream = VideoDecoder("h264_aac.mp4");
    // Every frame, backwards so that each seek goes to a key frame again.
    for (int index = 49; index >= 0; --index) {
        SCOPED_TRACE("frame " + std::to_string(index));
        ASSERT_TRUE(EngineTest::SeekTo(*stream, index * 40000LL + 20000));
        const auto frame = stream->Read();
        ASSERT_TRUE(frame);
        EXPECT_TRUE(EffectTest::PixelsOf(frame) == pictures[index]);
    }
}

// Recordings in MPEG transport streams with B-frames often have one key
// frame at the start: a seek anywhere shows the picture of a straight read.
TEST(DecoderTest, SeekIntoATransportStreamWithOneKeyFrameShowsItsPictures) {
    const std::string path = Korvel::Test::MakeWithFfmpeg(
        "one_key_frame.ts", {"-f", "lavfi", "-i", "testsrc2=size=96x64:rate=30:duration=3", "-c:v", "libx264",
                             "-bf", "2", "-g", "300", "-pix_fmt", "yuv420p", "-f", "mpegts"});
    const auto decoder = [&] {
        return codecs().CreateVideoDecoder(Korvel::ClientAPI::OpenSource(Korvel::ioPath(path))->GetStream(0));
    };
    std::vector<std::pair<long long, std::vector<EffectTest::Pixel>>> straight;
    for (const auto read = decoder(); const auto frame = read->Read();)
        straight.emplace_back(frame->GetTime(), EffectTest::PixelsOf(frame));
    ASSERT_EQ(straight.size(), 90u);
    const auto stream = decoder();
    for (const std::size_t index : {45u, 89u, 0u, 60u, 10u}) {
        SCOPED_TRACE("frame " + std::to_string(index));
        ASSERT_TRUE(EngineTest::SeekTo(*stream, straight[index].first + 1000));
        const auto frame = stream->Read();
        ASSERT_TRUE(frame) << "the seek found no frame";
        EXPECT_EQ(frame->GetTime(), straight[index].first);
        EXPECT_TRUE(EffectTest::PixelsOf(frame) == straight[index].second);
    }
}

// Cameras' transport streams start their sound before their pictures, and
// FFmpeg seeks in them by decoding times: a seek to the pictures' start
// lands past their first key frame. Every seek into the first group of
// pictures still shows a straight read's frame.
TEST(DecoderTest, SeekToTheStartOfPicturesAfterTheirSoundShowsTheFirstFrames) {
    const std::string path = Korvel::Test::MakeWithFfmpeg(
        "sound_first.mts",
        {"-f", "lavfi", "-i", "testsrc2=size=96x64:rate=25:duration=3", "-f", "lavfi", "-i",
         "sine=frequency=440:sample_rate=48000:duration=3", "-c:v", "libx264", "-g", "30", "-pix_fmt", "yuv420p",
         "-c:a", "aac", "-f", "mpegts"});
    const auto source = Korvel::ClientAPI::OpenSource(Korvel::ioPath(path));
    ASSERT_EQ(source->GetStreamCount(), 2);
    const auto decoder = [&] { return codecs().CreateVideoDecoder(source->GetStream(0)); };
    std::vector<std::pair<long long, std::vector<EffectTest::Pixel>>> straight;
    for (const auto read = decoder(); const auto frame = read->Read();)
        straight.emplace_back(frame->GetTime(), EffectTest::PixelsOf(frame));
    ASSERT_EQ(straight.size(), 75u);
    ASSERT_GT(straight[0].first, 0) << "the fixture's sound does not start first";
    const auto stream = decoder();
    for (const long long target : {0LL, straight[0].first, straight[12].first + 1000, 0LL}) {
        SCOPED_TRACE("seek to " + std::to_string(target));
        const std::size_t index = target <= straight[0].first ? 0 : 12;
        ASSERT_TRUE(EngineTest::SeekTo(*stream, target));
        const auto frame = stream->Read();
        ASSERT_TRUE(frame) << "the seek found no frame";
        EXPECT_EQ(frame->GetTime(), straight[index].first);
        EXPECT_TRUE(EffectTest::PixelsOf(frame) == straight[index].second);
    }
}

// A seek ahead with no key frame on the way reads on from where the stream
// stands, so a step of one frame decodes one frame; seeks ahead, back, across
// key frames and to the last frame all show a straight read's pictures.
TEST(DecoderTest, SeekAheadReadsOnWithThePicturesOfAStraightRead) {
    const auto pictures = straightPictures("h264_aac.mp4");
    ASSERT_EQ(pictures.size(), 50u);
    const auto stream = VideoDecoder("h264_aac.mp4");
    const auto decoded = [&] { return stream->GetStatistic()["Frames"].GetInt64(); };
    const auto show = [&](int index) {
        SCOPED_TRACE("frame " + std::to_string(index));
        ASSERT_TRUE(EngineTest::SeekTo(*stream, index * 40000LL + 20000));
        const auto frame = stream->Read();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetTime(), index * 40000LL);
        EXPECT_TRUE(EffectTest::PixelsOf(frame) == pictures[index]);
    };
    // Key frames at 0, 12, 24, 36 and 48.
    show(13);
    for (int index = 14; index < 24; ++index) {
        const long long before = decoded();
        show(index);
        EXPECT_EQ(decoded() - before, 1) << "frame " << index;
    }
    for (const int index : {30, 5, 7, 11, 12, 26, 35, 37, 47, 48, 49, 0, 49})
        show(index);
}

// A paused player steps on by seeking back to the frame it shows after
// reading past it: the frames handed out last are handed out again, with
// no decoding, and the frames after them follow as in a straight read.
// Once frames were skipped, the kept ones no longer lead up to the next.
TEST(DecoderTest, ASeekBackToAFrameJustHandedOutHandsItOutAgain) {
    const auto pictures = straightPictures("h264_aac.mp4");
    ASSERT_EQ(pictures.size(), 50u);
    const auto stream = VideoDecoder("h264_aac.mp4");
    const auto decoded = [&] { return stream->GetStatistic()["Frames"].GetInt64(); };
    const auto readFrom = [&](int index, int count) {
        for (int k = index; k < index + count; ++k) {
            SCOPED_TRACE("frame " + std::to_string(k));
            const auto frame = stream->Read();
            ASSERT_TRUE(frame);
            EXPECT_EQ(frame->GetTime(), k * 40000LL);
            EXPECT_TRUE(EffectTest::PixelsOf(frame) == pictures[k]);
        }
    };
    const auto seekAndRead = [&](int index, int count) {
        ASSERT_TRUE(EngineTest::SeekTo(*stream, index * 40000LL + 20000));
        EXPECT_EQ(stream->GetPosition(), index * 40000LL);
        readFrom(index, count);
    };
    // Key frames at 0, 12, 24, 36 and 48.
    seekAndRead(13, 3);
    long long before = decoded();
    seekAndRead(13, 3);
    EXPECT_EQ(decoded(), before) << "frames 13 to 15 decoded again";
    seekAndRead(15, 1);
    seekAndRead(14, 4);
    EXPECT_EQ(decoded() - before, 2) << "frames 16 and 17 decoded once each";
    // Frames 18 and 19 are skipped: 17 is not handed out again.
    seekAndRead(20, 1);
    seekAndRead(17, 4);
    // Past the stream's end and back to its last frames.
    seekAndRead(47, 3);
    ASSERT_TRUE(EngineTest::SeekTo(*stream, 2000000));
    EXPECT_FALSE(stream->Read());
    before = decoded();
    seekAndRead(48, 2);
    EXPECT_EQ(decoded(), before);
    EXPECT_FALSE(stream->Read());
}

TEST(DecoderTest, SeekOutsideTheStream) {
    const auto stream = VideoDecoder("h264_aac.mp4");
    stream->RequestSeek(2000000, nullptr);
    stream->DoSeek();
    EXPECT_FALSE(stream->Read());
    stream->RequestSeek(-40000, nullptr);
    stream->DoSeek();
    const auto first = stream->Read();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetTime(), 0);
}

// Small pictures are read by FFmpeg's image pipes; JPEGs larger than its
// probe by its image sequence reader, which does not rewind on a seek.
class StillSeeking : public ::testing::TestWithParam<const char*> {};

TEST_P(StillSeeking, EverySeekIntoThePictureGivesItAgain) {
    const auto stream = VideoDecoder(GetParam());
    // Previews seek a stream before its first read.
    EXPECT_TRUE(EngineTest::SeekTo(*stream, 0));
    const auto first = stream->Read();
    ASSERT_TRUE(first);
    const std::vector<std::uint8_t> picture = EngineTest::Pixels(*first);
    ASSERT_FALSE(picture.empty());
    const long long end = first->GetTime() + first->GetDuration();
    ASSERT_GT(end, 0);
    EXPECT_FALSE(stream->Read());
    for (const long long target : {0LL, 0LL, end - 1, -1000LL, end, 0LL, end + 5000000, end - 1, 0LL}) {
        SCOPED_TRACE("seek to " + std::to_string(target));
        EXPECT_TRUE(EngineTest::SeekTo(*stream, target));
        const auto again = stream->Read();
        if (target >= end) {
            EXPECT_FALSE(again) << "past the end";
            continue;
        }
        ASSERT_TRUE(again);
        EXPECT_EQ(again->GetTime(), first->GetTime());
        EXPECT_EQ(again->GetDuration(), first->GetDuration());
        EXPECT_TRUE(EngineTest::Pixels(*again) == picture);
        EXPECT_FALSE(stream->Read());
    }
}

INSTANTIATE_TEST_SUITE_P(Images, StillSeeking, ::testing::Values("large.jpg", "large.png", "plain.jpg", "still.png"),
                         [](const auto& info) { return EngineTest::TestName(info.param); });

// Raw MP3, AAC and AC-3 streams have no index; FFmpeg can not seek some
// of them at all, nor any of them before their start: those are read from
// their start, and their seeks reach the target all the same.
TEST(DecoderTest, AudioSeekGivesTheBlockHoldingTheTarget) {
    const std::string tone = Korvel::Test::Fixture("tone.wav");
    const std::vector<std::string> files = {
        tone, Korvel::Test::MakeWithFfmpeg("tone.mp3", {"-i", tone, "-c:a", "libmp3lame"}),
        Korvel::Test::MakeWithFfmpeg("tone.aac", {"-i", tone, "-c:a", "aac"}),
        Korvel::Test::MakeWithFfmpeg("tone.ac3", {"-i", tone, "-c:a", "ac3"})};
    for (const std::string& file : files) {
        const auto stream = codecs().CreateAudioDecoder(
            Korvel::ClientAPI::OpenSource(Korvel::ioPath(file))->GetStream(0));
        ReadAll(*stream);
        for (const long long target : {0LL, 333333LL, 500000LL, 999999LL, 0LL}) {
            SCOPED_TRACE(file + ": seek to " + std::to_string(target));
            stream->RequestSeek(target, nullptr);
            stream->DoSeek();
            EXPECT_TRUE(stream->GetSeekResult());
            const auto block = stream->Read();
            ASSERT_TRUE(block);
            EXPECT_LE(block->GetTime(), target);
            EXPECT_GT(block->GetTime() + block->GetDuration(), target);
        }
    }
}

struct AudioSeekCase {
    const char* fixture;
    int stream;
};

void PrintTo(const AudioSeekCase& c, std::ostream* out) { *out << c.fixture << " stream " << c.stream; }

class AudioSeeking : public ::testing::TestWithParam<AudioSeekCase> {};

// What a seek gives equals what a straight read gives from the same point:
// the blocks after a seek need the decoder's lead-in before the target, and
// a seek to the start drops the codec's priming as a straight read does.
TEST_P(AudioSeeking, SamplesAfterASeekEqualAStraightRead) {
    const AudioSeekCase& c = GetParam();
    const auto stream = AudioDecoder(c.fixture, c.stream);
    std::vector<EngineTest::Block> blocks;
    const std::vector<std::vector<double>> straight = EngineTest::ReadChannels(*stream, &blocks);
    ASSERT_FALSE(blocks.empty());
    const int rate = AudioDecoder(c.fixture, c.stream)->Read()->GetSampleRate();
    const long long end = blocks.back().time + blocks.back().duration;
    // Whole tens of milliseconds fall on whole samples at 44100 and 48000 Hz.
    const long long middle = end / 2 / 10000 * 10000;
    const long long late = (end - 60000) / 10000 * 10000;
    const auto seeking = AudioDecoder(c.fixture, c.stream);
    // The first seek comes to a decoder that has read nothing yet; the seeks
    // to the start come after reads to the end. 123457 lies within a sample.
    for (const long long target : {middle, 0LL, late, 10000LL, 123457LL, middle, 0LL}) {
        SCOPED_TRACE("seek to " + std::to_string(target));
        EXPECT_TRUE(EngineTest::SeekTo(*seeking, target));
        std::vector<EngineTest::Block> after;
        const std::vector<std::vector<double>> samples = EngineTest::ReadChannels(*seeking, &after);
        ASSERT_FALSE(after.empty());
        ASSERT_EQ(samples.size(), straight.size());
        const long long start = after.front().time;
        if (target <= blocks.front().time) {
            EXPECT_EQ(start, blocks.front().time);
        } else if (target % 10000 == 0) {
            EXPECT_EQ(start, target);
        } else {
            EXPECT_LE(start, target);
            EXPECT_GT(start + (1000000 + rate - 1) / rate, target);
        }
        // The straight read's block holding that start, and the sample in it.
        std::size_t block = 0;
        long long index = 0;
        while (block + 1 < blocks.size() && blocks[block].time + blocks[block].duration <= start)
            index += blocks[block++].samples;
        index += av_rescale(start - blocks[block].time, rate, 1000000);
        ASSERT_LT(index, static_cast<long long>(straight[0].size()));
        // The blocks follow each other; how PCM is cut into blocks depends
        // on where reading starts.
        for (std::size_t i = 1; i < after.size(); ++i)
            EXPECT_NEAR(after[i].time, after[i - 1].time + after[i - 1].duration, timePrecision) << "block " << i;
        // AAC encoders fill the tone's abrupt end and the quiet after it with
        // noise, which the decoder draws from a generator that runs from its
        // start (perceptual noise substitution): there a seek and a straight
        // read differ. The samples compared end two AAC frames before it.
        const long long tone = stream->GetDuration() - 50000;
        const auto coded = static_cast<std::size_t>(std::max<long long>(0, av_rescale(tone - start, rate, 1000000)));
        for (std::size_t channel = 0; channel < straight.size(); ++channel) {
            SCOPED_TRACE("channel " + std::to_string(channel));
            ASSERT_EQ(samples[channel].size(), straight[channel].size() - index);
            double difference = 0;
            std::size_t worst = 0;
            for (std::size_t i = 0; i < std::min(coded, samples[channel].size()); ++i) {
                const double d = std::abs(samples[channel][i] - straight[channel][index + i]);
                if (d > difference) {
                    difference = d;
                    worst = i;
                }
            }
            EXPECT_LT(difference, 1e-4) << "at sample " << worst << " after the seek";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, AudioSeeking,
                         ::testing::Values(AudioSeekCase{"h264_aac.mp4", 1}, AudioSeekCase{"vp9_opus.webm", 1},
                                           AudioSeekCase{"surround.m4a", 0}, AudioSeekCase{"tone.wav", 0}),
                         [](const auto& info) { return EngineTest::TestName(info.param.fixture); });

TEST(DecoderTest, ReleaseStartsAgainAndTerminateEnds) {
    const auto stream = VideoDecoder("mjpeg.avi");
    stream->Read();
    stream->Read();
    EXPECT_EQ(stream->GetPosition(), 80000);
    stream->ReleaseInternalData();
    const auto first = stream->Read();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetTime(), 0);
    stream->Terminate();
    EXPECT_TRUE(stream->IsTerminated());
    EXPECT_FALSE(stream->Read());
}

TEST(DecoderTest, DamagedOrCutDataEndsTheStreamQuietly) {
    EXPECT_TRUE(ReadAll(*VideoDecoder("jpeg2000_broken.avi")).empty());
    const std::vector<Span> frames = ReadAll(*VideoDecoder("cut_faststart.mp4"));
    EXPECT_GT(frames.size(), 0u);
    EXPECT_LT(frames.size(), 50u);
}

TEST(DecoderTest, StreamsHaveNoSettings) {
    const auto stream = VideoDecoder("mjpeg.avi");
    EXPECT_THROW(stream->GetSettings(), Korvel::Proc::FilterException);
    EXPECT_THROW(stream->Initialize(Korvel::Core::Property()), Korvel::Proc::FilterException);
}

TEST(CodecFactoryTest, ImplementationsOfACodec) {
    EXPECT_FALSE(codecs().GetCodecImplementations("h264", 0, 1).empty());
    EXPECT_FALSE(codecs().GetCodecImplementations("aac", 1, 0).empty());
    EXPECT_TRUE(codecs().GetCodecImplementations("no such codec", 0, 1).empty());
    for (const std::string& name : codecs().GetCodecImplementations("mjpeg", 0, 0))
        EXPECT_NE(name.find("mjpeg"), std::string::npos) << name;
}

// The table looked up once finds what FFmpeg's own searches find, for
// every codec it has.
TEST(CodecTableTest, FindsWhatFFmpegsOwnSearchesFind) {
    const Korvel::FF::CodecTable& table = Korvel::FF::CodecTable::Instance();
    int codecs = 0;
    for (const AVCodecDescriptor* descriptor = avcodec_descriptor_next(nullptr); descriptor;
         descriptor = avcodec_descriptor_next(descriptor), ++codecs) {
        SCOPED_TRACE(descriptor->name);
        EXPECT_EQ(table.Descriptor(descriptor->name), avcodec_descriptor_get_by_name(descriptor->name));
        EXPECT_EQ(Korvel::FF::PreferredCoder(table.Decoders(descriptor->id)), avcodec_find_decoder(descriptor->id));
        EXPECT_EQ(Korvel::FF::PreferredCoder(table.Encoders(descriptor->id)), avcodec_find_encoder(descriptor->id));
        for (const AVCodec* decoder : table.Decoders(descriptor->id)) {
            EXPECT_EQ(decoder->id, descriptor->id);
            EXPECT_TRUE(av_codec_is_decoder(decoder)) << decoder->name;
        }
    }
    EXPECT_GT(codecs, 100);
    EXPECT_EQ(table.Descriptor("no such codec"), nullptr);
    EXPECT_EQ(table.Descriptor(""), nullptr);
    EXPECT_TRUE(table.Decoders(AV_CODEC_ID_NONE).empty());
}

TEST(CodecFactoryTest, RefusesStreamsItCannotDecode) {
    const auto source = EngineTest::OpenFixture("h264_aac.mp4");
    const auto expectRefusal = [](auto make) {
        try {
            make();
            ADD_FAILURE() << "made a decoder";
        } catch (const Korvel::Proc::ProcException&) {
            EXPECT_EQ(Korvel::Proc::ProcessingError::MakeProcessingErrorFromException(std::current_exception())
                          .GetErrorCode(),
                      Korvel::Proc::TE_CODEC_NOT_SUPPORTED);
        }
    };
    expectRefusal([&] { codecs().CreateVideoDecoder(source->GetStream(1)); });
    expectRefusal([&] { codecs().CreateAudioDecoder(source->GetStream(0)); });
    expectRefusal([&] { codecs().CreateVideoDecoder(nullptr); });
}

}  // namespace
