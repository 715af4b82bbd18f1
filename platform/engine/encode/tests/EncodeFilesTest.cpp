// Encoding generated clips into each kind of file the editor writes, and
// checking the files with ffprobe and by decoding them again.
#include "EncodeChecks.h"

#include "../../tests/Streams.h"

#include <engine/DataOutputFF.h>
#include <engine/ICodecFactory.h>
#include <engine/IMediaSource.h>
#include <engine/IMuxer.h>
#include <engine/IMuxerFactory.h>
#include <engine/OpenSource.h>
#include <engine/StreamProcessor.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/StreamOneFrameVideo.h>
#include <engine/formats/FormatDescription.h>

#include <basekit/ioPath.h>

#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace Korvel;
using EncodeTest::Probe;

Proc::ICodecFactory& codecs() { return *Core::CoreManager::Instance().GetCodecFactory(); }

boost::intrusive_ptr<Proc::IMuxer> muxer(const std::string& container, const std::string& path) {
    Core::Property tree(Conf::IFormatFile::TAG_FORMAT_FILE);
    tree[Conf::IFormatFile::TAG_CONTAINER].SetString(container);
    return Core::CoreManager::Instance().GetMuxerFactory()->CreateMuxer(
        Conf::FormatFileDescription::Create(tree, {}), Core::DataOutputFF::Create(ioPath(path)));
}

boost::intrusive_ptr<Proc::IStreamVideo> openVideo(const std::string& path) {
    return codecs().CreateVideoDecoder(ClientAPI::OpenSource(ioPath(path))->GetStream(0));
}

double seconds(const std::string& text) { return text.empty() || text == "N/A" ? -1 : std::stod(text); }

struct FileCase {
    const char* name;
    const char* container;
    const char* videoCodec;
    std::vector<std::pair<std::string, std::string>> videoParams;
    long long videoBitrate;
    const char* audioCodec;
    // What ffprobe names the streams' codecs; empty for none.
    const char* probedVideo;
    const char* probedAudio;
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class EncodeToFile : public ::testing::TestWithParam<FileCase> {};

// The 2-second 25 fps test pattern with its tone, encoded whole.
TEST_P(EncodeToFile, WritesEveryFrameAndSampleInTheNamedCodecs) {
    const FileCase& c = GetParam();
    EncodeTest::Scratch scratch;
    const std::string target = scratch.Path(std::string("out.") + c.name);
    const std::string source = Korvel::Test::Fixture("h264_aac.mp4");

    auto out = muxer(c.container, target);
    std::vector<boost::intrusive_ptr<Proc::IStream>> streams;
    if (*c.videoCodec)
        streams.push_back(codecs().CreateVideoEncoder(
            openVideo(source), EncodeTest::VideoFormat(c.videoCodec, c.videoParams, c.videoBitrate)));
    if (*c.audioCodec)
        streams.push_back(codecs().CreateAudioEncoder(EngineTest::AudioDecoder("h264_aac.mp4", 1),
                                                      EncodeTest::AudioFormat(c.audioCodec)));
    auto processor = Proc::CreateStreamProcessor(streams, out);
    EncodeTest::Events events;
    events.Run(*processor);

    ASSERT_FALSE(events.Failed()) << events.Error().GetErrorDescription();
    EXPECT_EQ(scratch.Files(), std::vector<std::string>{std::string("out.") + c.name}) << "no temporary file stays";
    if (*c.probedVideo) {
        const auto video = Probe(target, "v:0");
        EXPECT_EQ(video.at("codec_name"), c.probedVideo);
        EXPECT_EQ(video.at("nb_read_frames"), "50");
        EXPECT_EQ(video.at("width"), "320");
        EXPECT_EQ(video.at("height"), "240");
        EXPECT_NEAR(seconds(Probe(target, "").at("duration")), 2.0, 0.1);

        const auto original = EncodeTest::ReadEnds(*EngineTest::VideoDecoder("h264_aac.mp4"));
        const auto encoded = EncodeTest::ReadEnds(*openVideo(target));
        ASSERT_EQ(encoded.count, 50);
        EXPECT_GE(EncodeTest::Psnr(*original.first, *encoded.first), 35.0) << "first frame";
        EXPECT_GE(EncodeTest::Psnr(*original.last, *encoded.last), 35.0) << "last frame";
    } else {
        EXPECT_TRUE(Probe(target, "v:0").empty());
    }
    if (*c.probedAudio) {
        const auto audio = Probe(target, "a:0");
        EXPECT_EQ(audio.at("codec_name"), c.probedAudio);
        EXPECT_EQ(audio.at("channels"), "2");
        // Decoded, as a player hears it; encoders fill up their last frame.
        auto decoded = codecs().CreateAudioDecoder(
            ClientAPI::OpenSource(ioPath(target))->GetStream(*c.probedVideo ? 1 : 0));
        long long samples = 0;
        while (auto block = decoded->Read())
            samples += block->GetSampleCount();
        EXPECT_NEAR(double(samples) / std::stoi(audio.at("sample_rate")), 2.0, 0.08);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, EncodeToFile,
    ::testing::Values(
        // As the stabilizer asks: main profile, preset fast, tuned for film.
        FileCase{"mp4", "mp4", "h264", {{"profile", "main"}, {"preset", "fast"}, {"tune", "film"}}, 0, "aac", "h264",
                 "aac"},
        FileCase{"webm", "webm", "vp9", {{"deadline", "realtime"}, {"cpu-used", "8"}}, 1000000, "opus", "vp9",
                 "opus"},
        // libvpx's VP8 runs several times slower with automatic threads here.
        FileCase{"vp8.webm", "webm", "vp8", {{"deadline", "realtime"}, {"cpu-used", "8"}, {"threads", "1"}}, 1000000,
                 "vorbis", "vp8", "vorbis"},
        FileCase{"mkv", "mkv", "h264", {{"preset", "ultrafast"}}, 0, "mp3", "h264", "mp3"},
        FileCase{"mp3", "mp3", "", {}, 0, "mp3", "", "mp3"}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '.')
                c = '_';
        return name;
    });

// A voice-over: 16-bit PCM in WAV keeps every sample as it was.
TEST(EncodeWav, KeepsEverySampleExactly) {
    EncodeTest::Scratch scratch;
    const std::string target = scratch.Path("voice.wav");
    auto format = EncodeTest::AudioFormat(Conf::IFormatCodecAudio::CODEC_ID_PCM_S16LE);
    auto processor =
        Proc::CreateStreamProcessor({codecs().CreateAudioEncoder(EngineTest::AudioDecoder("tone.wav", 0), format)},
                                    muxer(Conf::IFormatFile::FORMAT_WAV, target));
    EncodeTest::Events events;
    events.Run(*processor);
    ASSERT_FALSE(events.Failed()) << events.Error().GetErrorDescription();

    const auto audio = Probe(target, "a:0");
    EXPECT_EQ(audio.at("codec_name"), "pcm_s16le");
    EXPECT_EQ(audio.at("sample_rate"), "48000");
    EXPECT_EQ(audio.at("channels"), "1");
    EXPECT_EQ(audio.at("duration_ts"), "48000");

    auto original = EngineTest::AudioDecoder("tone.wav", 0);
    auto written = codecs().CreateAudioDecoder(ClientAPI::OpenSource(ioPath(target))->GetStream(0));
    std::vector<std::int16_t> before, after;
    for (const auto& pair : {std::make_pair(original.get(), &before), std::make_pair(written.get(), &after)})
        while (auto block = pair.first->Read()) {
            const auto* samples = reinterpret_cast<const std::int16_t*>(block->GetData(0));
            pair.second->insert(pair.second->end(), samples, samples + block->GetSampleCount());
        }
    EXPECT_EQ(after.size(), 48000u);
    EXPECT_TRUE(before == after) << "the samples changed";
}

// A freeze frame: one frame of a clip as a PNG picture.
TEST(EncodePng, WritesTheOneFrameAsAPicture) {
    EncodeTest::Scratch scratch;
    const std::string target = scratch.Path("still.png");
    auto clip = EngineTest::VideoDecoder("h264_aac.mp4");
    clip->RequestSeek(1000000, nullptr);
    clip->DoSeek();
    const auto frame = clip->Read();
    ASSERT_TRUE(frame);

    auto format = EncodeTest::With(EncodeTest::VideoFormat(Conf::IFormatCodecVideo::CODEC_ID_PNG),
                                   Conf::IFormatCodecVideo::TAG_FPS, "1");
    auto processor = Proc::CreateStreamProcessor(
        {codecs().CreateVideoEncoder(Proc::StreamOneFrameVideo::Create(frame), format)},
        muxer(Conf::IFormatFile::FORMAT_PNG, target));
    EncodeTest::Events events;
    events.Run(*processor);
    ASSERT_FALSE(events.Failed()) << events.Error().GetErrorDescription();

    EXPECT_EQ(Probe(target, "v:0").at("codec_name"), "png");
    EXPECT_EQ(scratch.Files(), std::vector<std::string>{"still.png"});
    const auto picture = EncodeTest::ReadEnds(*openVideo(target));
    ASSERT_EQ(picture.count, 1);
    EXPECT_GE(EncodeTest::Psnr(*frame, *picture.first), 35.0);
}

// A killed export leaves its part, which the next export into the folder
// removes; a file of the user's named as the old temporary files were
// stays, and so does the earlier export until the new one is whole.
TEST(EncodeLeftovers, ThePartOfAKilledExportGoesWithTheNextExportThere) {
    EncodeTest::Scratch scratch;
    const std::string target = scratch.Path("clip.mp4");
    const std::string users = scratch.Path("clip.mp4.part");
    std::ofstream(target) << "an earlier export";
    std::ofstream(users) << "the user's";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const auto killed = muxer("mp4", target);
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::vector<std::string> killed = Korvel::Test::PartsBeside(target);
    ASSERT_EQ(killed.size(), 1u) << "the killed export's part";

    {
        const auto next = muxer("mp4", target);
        const std::vector<std::string> parts = Korvel::Test::PartsBeside(target);
        ASSERT_EQ(parts.size(), 1u) << "only the new export's own part";
        EXPECT_NE(parts[0], killed[0]);
    }
    EXPECT_TRUE(Korvel::Test::PartsBeside(target).empty());
    EXPECT_EQ(Korvel::Test::ReadBytes(target), "an earlier export");
    EXPECT_EQ(Korvel::Test::ReadBytes(users), "the user's");
}

}  // namespace
