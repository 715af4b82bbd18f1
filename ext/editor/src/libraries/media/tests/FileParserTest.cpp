#include "LogCapture.h"

#include <media/ExecutorFactory.h>
#include <media/FileParserImpl.h>

#include <engine/ProcessingError.h>
#include <engine/core/CoreManager.h>
#include <engine/core/Property.h>

#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

namespace {

using Korvel::Test::Fixture;
using Korvel::Vessaro::FormatFile;

std::unique_ptr<Core::FileParserImpl> parsed(const std::string& path) {
    auto parser = std::make_unique<Core::FileParserImpl>(Types::String(QString::fromStdString(path)),
                                                         Korvel::Core::CoreManager::Instance());
    parser->execute();
    return parser;
}

struct VideoTrack {
    int index;
    std::string codec;
    int width, height;
    int rateN, rateD;
    bool image = false;
};

struct AudioTrack {
    int index;
    std::string codec;
    int rate, layout, format;
};

struct ParseCase {
    std::string name;
    std::function<std::string()> path;
    std::string format;
    long long minLength, maxLength;
    std::vector<VideoTrack> video;
    std::vector<AudioTrack> audio;
    // Codes of the recorded failures.
    std::vector<int> errors;
    // The start of the one line logged at error level, if any.
    const char* logged = nullptr;
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

std::function<std::string()> fixture(const char* name) {
    return [name] { return Fixture(name); };
}

const char* const mp4 = "mov,mp4,m4a,3gp,3g2,mj2";
const char* const mkv = "matroska,webm";

// Layouts: 1 mono, 2 stereo. Sample formats: 1 s16, 8 float planar.
const ParseCase parseCases[] = {
    {"h264_aac", fixture("h264_aac.mp4"), mp4, 2000, 2100,
     {{0, "h264", 320, 240, 25, 1}}, {{1, "aac", 44100, 2, 8}}, {}},
    {"vp9_opus", fixture("vp9_opus.webm"), mkv, 2000, 2100,
     {{0, "vp9", 320, 240, 30, 1}}, {{1, "opus", 48000, 1, 8}}, {}},
    {"mjpeg_avi", fixture("mjpeg.avi"), "avi", 1000, 1050,
     {{0, "mjpeg", 160, 120, 25, 1}}, {{1, "pcm_s16le", 22050, 1, 1}}, {}},
    {"png", fixture("still.png"), "png_pipe", 0, 0,
     {{0, "png", 64, 48, 25, 1, true}}, {}, {}},
    {"jpeg_turned_by_exif", fixture("exif6.jpg"), "jpeg_pipe", 0, 0,
     {{0, "mjpeg", 48, 64, 25, 1, true}}, {}, {}},
    {"wav", fixture("tone.wav"), "wav", 1000, 1000,
     {}, {{0, "pcm_s16le", 48000, 1, 1}}, {}},
    {"phone_portrait", fixture("portrait.mp4"), mp4, 1000, 1100,
     {{0, "h264", 240, 320, 25, 1}}, {{1, "aac", 44100, 1, 8}}, {}},
    {"upside_down_keeps_size", fixture("upside_down.mp4"), mp4, 1000, 1100,
     {{0, "h264", 320, 240, 25, 1}}, {{1, "aac", 44100, 1, 8}}, {}},
    {"mjpeg_video_last", fixture("three_streams.mkv"), mkv, 1000, 1100,
     {{1, "h264", 160, 120, 25, 1}, {0, "mjpeg", 160, 120, 25, 1}}, {{2, "aac", 44100, 1, 8}}, {}},
    {"bad_rotate_tag_keeps_later_streams", fixture("bad_rotate.mkv"), mkv, 1000, 1100,
     {{0, "h264", 160, 120, 25, 1}}, {{1, "aac", 44100, 1, 8}}, {}},
    {"damaged_exif_keeps_the_picture", fixture("damaged_exif.jpg"), "jpeg_pipe", 0, 0,
     {{0, "mjpeg", 64, 48, 25, 1, true}}, {}, {}},
    {"jpeg2000", fixture("jpeg2000.avi"), "avi", 200, 250,
     {{0, "jpeg2000", 64, 48, 25, 1}}, {{1, "pcm_s16le", 22050, 1, 1}}, {}},
    {"jpeg2000_without_pictures", fixture("jpeg2000_broken.avi"), "avi", 200, 250,
     {}, {{1, "pcm_s16le", 22050, 1, 1}}, {}},
    {"cut_with_whole_index", fixture("cut_faststart.mp4"), mp4, 2000, 2100,
     {{0, "h264", 320, 240, 25, 1}}, {{1, "aac", 44100, 2, 8}}, {}},
    {"transport_stream", fixture("long_gop.ts"), "mpegts", 7900, 8100,
     {{0, "h264", 320, 240, 25, 1}}, {{1, "aac", 48000, 1, 8}}, {}},
    // Cut before the stream header: the size comes from the key frame at 9 s.
    {"cut_transport_stream_with_a_later_key_frame", fixture("late_key.ts"), "mpegts", 11500, 12100,
     {{0, "h264", 320, 240, 25, 1}}, {{1, "aac", 48000, 1, 8}}, {}},
    // No picture can be decoded: the video is left out, the sound stays.
    {"cut_transport_stream_without_a_key_frame", fixture("keyless.ts"), "mpegts", 7500, 8100,
     {}, {{1, "aac", 48000, 1, 8}}, {36}, "Can not decode a picture of video stream 0."},
    {"encrypted", fixture("encrypted.mp4"), "", 0, 0, {}, {}, {}},
    {"text_named_mp4", fixture("text.mp4"), "", 0, 0, {}, {}, {36}},
    {"truncated", fixture("truncated.mp4"), "", 0, 0, {}, {}, {36}},
    {"missing", [] { return Korvel::Test::FixtureFolder() + "/missing.mp4"; }, "", 0, 0, {}, {}, {36}},
};

class FileParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(FileParsing, TracksStreamsAndErrors) {
    const ParseCase& c = GetParam();
    const std::string path = c.path();
    LogCapture log(google::GLOG_ERROR);
    const auto parser = parsed(path);

    EXPECT_EQ(parser->fileFormat(), c.format);
    EXPECT_GE(parser->fileLength(), c.minLength);
    EXPECT_LE(parser->fileLength(), c.maxLength);
    if (!c.format.empty()) {
        EXPECT_EQ(parser->fileSize(), static_cast<long long>(Korvel::Test::ReadBytes(path).size()));
    }

    ASSERT_EQ(parser->videoTracks().size(), c.video.size());
    for (size_t i = 0; i < c.video.size(); ++i) {
        SCOPED_TRACE("video track " + std::to_string(i));
        const Media::File::Track::Video& track = parser->videoTracks()[i];
        const VideoTrack& expected = c.video[i];
        EXPECT_EQ(track.index, expected.index);
        EXPECT_EQ(track.file, nullptr);
        EXPECT_EQ(track.codecId, expected.codec);
        EXPECT_EQ(track.width, expected.width);
        EXPECT_EQ(track.height, expected.height);
        EXPECT_EQ(track.aspectX, 1);
        EXPECT_EQ(track.aspectY, 1);
        EXPECT_EQ(track.frameRateN, expected.rateN);
        EXPECT_EQ(track.frameRateD, expected.rateD);
        EXPECT_EQ(track.isImage, expected.image);
        EXPECT_EQ(track.resizeMode, Media::Video::Letterbox);
        const auto stream = parser->videoStreams().at(track.index);
        ASSERT_TRUE(stream);
        // Proof of a decoder, without a picture decoded.
        EXPECT_EQ(stream->GetStatistic()["Frames"].GetInt64(), 0);
        if (!track.isImage) {
            EXPECT_LE(stream->GetDuration(), parser->fileLength() * 1000);
        }
    }
    ASSERT_EQ(parser->audioTracks().size(), c.audio.size());
    for (size_t i = 0; i < c.audio.size(); ++i) {
        SCOPED_TRACE("audio track " + std::to_string(i));
        const Media::File::Track::Audio& track = parser->audioTracks()[i];
        const AudioTrack& expected = c.audio[i];
        EXPECT_EQ(track.index, expected.index);
        EXPECT_EQ(track.codecId, expected.codec);
        EXPECT_EQ(track.sampleRate, expected.rate);
        EXPECT_EQ(track.channelLayout, expected.layout);
        EXPECT_EQ(track.sampleFormat, expected.format);
        const auto stream = parser->audioStreams().at(track.index);
        ASSERT_TRUE(stream);
        EXPECT_LE(stream->GetDuration(), parser->fileLength() * 1000);
    }
    // Every stream entry belongs to a listed track.
    EXPECT_EQ(parser->videoStreams().size(), c.video.size());
    EXPECT_EQ(parser->audioStreams().size(), c.audio.size());

    std::vector<int> codes;
    for (const std::exception_ptr& error : parser->causedExceptions())
        codes.push_back(Korvel::Proc::ProcessingError::MakeProcessingErrorFromException(error).GetErrorCode());
    EXPECT_EQ(codes, c.errors);
    if (c.logged) {
        ASSERT_EQ(log.messages().size(), 1u);
        EXPECT_EQ(log.messages().front().rfind(c.logged, 0), 0u) << log.messages().front();
    } else {
        EXPECT_TRUE(log.messages().empty());
    }
    EXPECT_TRUE(parser->filePreset().video2info.empty());
    EXPECT_TRUE(parser->filePreset().audio2info.empty());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FileParsing, ::testing::ValuesIn(parseCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

FormatFile::StreamInfo hint(int type, const char* group, const char* position = "", double pipScale = 0.2) {
    FormatFile::StreamInfo info;
    info.type = type;
    info.group = group;
    info.name = group;
    info.pip_position = position;
    info.pip_scale = pipScale;
    return info;
}

// A screen recording: picture-in-picture camera in MJPEG (0), the screen in
// H.264 (1), the microphone (2), with the given descriptions.
std::string recording(const std::string& name, const std::vector<FormatFile::StreamInfo>& hints) {
    const std::vector<std::string> pattern = {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=0.4"};
    std::vector<std::string> arguments = pattern;
    arguments.insert(arguments.end(), pattern.begin(), pattern.end());
    for (const char* argument :
         {"-f", "lavfi", "-i", "sine=sample_rate=44100:duration=0.4", "-map", "0:v", "-map", "1:v", "-map", "2:a",
          "-c:v:0", "mjpeg", "-c:v:1", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac"})
        arguments.push_back(argument);
    arguments.push_back("-metadata");
    arguments.push_back("korvel_specific=" + FormatFile::GenerateMetadata(hints));
    return Korvel::Test::MakeWithFfmpeg(name, arguments);
}

TEST(FileParserTest, RecordingHintsByTrackPosition) {
    const auto parser =
        parsed(recording("recording.mkv", {hint(1, "pip", "TopLeft", 0.25), hint(1, "primary"), hint(2, "other")}));
    ASSERT_EQ(parser->videoTracks().size(), 2u);
    const FilePreset::Preset preset = parser->filePreset();
    ASSERT_EQ(preset.video2info.size(), 2u);
    // Track 0 is the screen (stream 1), track 1 the camera (stream 0).
    EXPECT_EQ(preset.video2info.at(0).type, 16);
    EXPECT_EQ(preset.video2info.at(0).position, Types::ClipInfo::None);
    EXPECT_EQ(preset.video2info.at(1).type, 32);
    EXPECT_EQ(preset.video2info.at(1).position, Types::ClipInfo::TopLeft);
    EXPECT_EQ(preset.video2info.at(1).pipScale, 0.25);
    ASSERT_EQ(preset.audio2info.size(), 1u);
    EXPECT_EQ(preset.audio2info.at(0).type, 64);
}

TEST(FileParserTest, HintsAreUsedOnlyOnePerStream) {
    for (const auto& [name, hints] : std::vector<std::pair<std::string, std::vector<FormatFile::StreamInfo>>>{
             {"recording_short.mkv", {hint(1, "pip"), hint(1, "primary")}},
             {"recording_long.mkv", {hint(1, "pip"), hint(1, "primary"), hint(2, "other"), hint(2, "other")}}}) {
        SCOPED_TRACE(name);
        const auto parser = parsed(recording(name, hints));
        EXPECT_EQ(parser->videoTracks().size(), 2u);
        EXPECT_EQ(parser->audioTracks().size(), 1u);
        EXPECT_TRUE(parser->filePreset().video2info.empty());
        EXPECT_TRUE(parser->filePreset().audio2info.empty());
        EXPECT_TRUE(parser->causedExceptions().empty());
    }
}

TEST(FileParserTest, StreamsOfOtherKindsAreLeftOutAndTracksKeepTheirNumbers) {
    const std::string subtitles =
        Korvel::Test::MakeWithBytes("subtitles.srt", "1\n00:00:00,000 --> 00:00:00,300\nHello\n\n");
    const std::string path =
        Korvel::Test::MakeWithFfmpeg("with_subtitles.mkv", {"-i",   subtitles,
                                                            "-f",   "lavfi",
                                                            "-i",   "sine=sample_rate=44100:duration=0.4",
                                                            "-f",   "lavfi",
                                                            "-i",   "testsrc=size=64x48:rate=25:duration=0.4",
                                                            "-map", "0",
                                                            "-map", "1",
                                                            "-map", "2",
                                                            "-c:s", "srt",
                                                            "-c:a", "pcm_s16le",
                                                            "-c:v", "mjpeg"});
    const auto parser = parsed(path);
    ASSERT_EQ(parser->videoTracks().size(), 1u);
    EXPECT_EQ(parser->videoTracks()[0].index, 2);
    ASSERT_EQ(parser->audioTracks().size(), 1u);
    EXPECT_EQ(parser->audioTracks()[0].index, 1);
    EXPECT_EQ(parser->videoStreams().count(0) + parser->audioStreams().count(0), 0u);
}

// The MJPEG streams go last by exchanging the front MJPEG stream with the
// last stream of another codec, so the others need not keep their order.
TEST(FileParserTest, MjpegStreamsAreExchangedToTheEnd) {
    const std::vector<std::string> pattern = {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=0.2"};
    std::vector<std::string> arguments;
    for (int input = 0; input < 3; ++input)
        arguments.insert(arguments.end(), pattern.begin(), pattern.end());
    for (const char* argument : {"-map", "0", "-map", "1", "-map", "2", "-c:v:0", "mjpeg", "-c:v:1", "libx264",
                                 "-pix_fmt", "yuv420p", "-c:v:2", "mpeg4"})
        arguments.push_back(argument);
    const auto parser = parsed(Korvel::Test::MakeWithFfmpeg("mjpeg_first.mkv", arguments));
    std::vector<int> order;
    for (const Media::File::Track::Video& track : parser->videoTracks())
        order.push_back(track.index);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
}

TEST(FileParserTest, ParsersOnSeveralThreadsAgreeWithOneThread) {
    const std::vector<std::string> fixtures = {"h264_aac.mp4", "vp9_opus.webm", "exif6.jpg", "three_streams.mkv",
                                               "tone.wav",     "portrait.mp4",  "text.mp4",  "jpeg2000.avi"};
    std::vector<std::unique_ptr<Core::FileParserImpl>> parsers;
    for (const std::string& name : fixtures)
        parsers.push_back(std::make_unique<Core::FileParserImpl>(Types::String(QString::fromStdString(Fixture(name))),
                                                                 Korvel::Core::CoreManager::Instance()));
    std::vector<std::thread> threads;
    for (auto& parser : parsers)
        threads.emplace_back([&parser] { parser->execute(); });
    for (std::thread& thread : threads)
        thread.join();
    for (size_t i = 0; i < fixtures.size(); ++i) {
        SCOPED_TRACE(fixtures[i]);
        const auto alone = parsed(Fixture(fixtures[i]));
        EXPECT_EQ(parsers[i]->fileFormat(), alone->fileFormat());
        EXPECT_EQ(parsers[i]->fileLength(), alone->fileLength());
        EXPECT_EQ(parsers[i]->videoTracks(), alone->videoTracks());
        EXPECT_EQ(parsers[i]->audioTracks(), alone->audioTracks());
        EXPECT_EQ(parsers[i]->causedExceptions().size(), alone->causedExceptions().size());
    }
}

TEST(ExecutorFactoryTest, MakesParsersThatRunWithoutReporting) {
    Core::ExecutorFactory factory;
    Media::ICreatorFileParser& creator = factory;
    std::unique_ptr<Media::FileParser> parser(
        creator.CreateFileParser(Types::String(QString::fromStdString(Fixture("mjpeg.avi")))));
    ASSERT_TRUE(parser);
    EXPECT_TRUE(parser->videoTracks().empty());
    EXPECT_EQ(parser->fileLength(), 0);
    // The task queue's call; the parser never reports, so it needs no reporter.
    parser->execute(nullptr);
    EXPECT_EQ(parser->videoTracks().size(), 1u);
    EXPECT_EQ(parser->audioTracks().size(), 1u);
}

}  // namespace
