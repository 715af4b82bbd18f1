// Exports of a real composition (a cut, a crossfade, sound) through the
// transcoder, the composition engine, the outro and the engine's encoders
// and muxers, checked with ffprobe and ffmpeg.
#include "ExportTestSupport.h"
#include "ShakyClip.h"

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <engine/TranscodingErrors.h>

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace ExportTests;
using StabilizationTests::probed;
using StabilizationTests::probedDuration;

// Seconds of the exported file: the composition and the outro.
constexpr double EXPORTED_SECONDS = 7.0;

class TranscoderTest : public testing::Test {
protected:
    std::string output(const std::string& name) const {
        return resources.sandbox.makeFolder(QStringLiteral("out")).toStdString() + "/" + name;
    }

    Export::Transcoder::Data job(const std::string& path) const {
        Export::Transcoder::Data data;
        data.composition = scene.composition;
        data.outputFile = QString::fromStdString(path);
        data.presetProvider = presets.get();
        return data;
    }

    // The provider of a preset file of test presets under the tag "Test".
    void usePresets(const std::string& presetsJson) {
        resources.writePresets(presetsJson);
        presets = std::make_unique<Export::PresetProvider>();
    }

    // A file at the destination from before the export.
    std::string earlierFile(const std::string& name) {
        const std::string path = output(name);
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::WriteOnly);
        file.write("an earlier export");
        return path;
    }

    static void expectUntouched(const std::string& path) {
        EXPECT_EQ(Korvel::Test::ReadBytes(path), "an earlier export");
        EXPECT_TRUE(Korvel::Test::PartsBeside(path).empty()) << "the temporary file is left";
    }

    Resources resources;
    Scene scene;
    std::unique_ptr<Export::PresetProvider> presets = std::make_unique<Export::PresetProvider>();
};

// How the file's size keeps to the estimate.
enum class Estimate { Constant, Samples, AtMost };

struct GroupCase {
    std::string tag;
    std::string preset;
    std::string extension;
    std::string container;  // a part of ffprobe's format name
    std::string videoCodec;  // empty: no video stream
    int width;
    int height;
    std::string frameRate;
    std::string audioCodec;
    int sampleRate;
    int channels;
    Estimate estimate;
};

void PrintTo(const GroupCase& row, std::ostream* out) { *out << row.preset; }

class TranscoderGroups : public TranscoderTest, public testing::WithParamInterface<GroupCase> {};

TEST_P(TranscoderGroups, WritesTheCompositionAndTheOutroInThePresetsFormat) {
    const GroupCase& row = GetParam();
    ASSERT_TRUE(selectPreset(*presets, row.tag, row.preset)) << row.preset;
    const std::string path = output("movie." + row.extension);
    Export::Transcoder transcoder;
    const ExportRun run = runExport(transcoder, job(path));
    ASSERT_TRUE(run.initialized) << run.message.toStdString();
    ASSERT_TRUE(run.stopped);
    ASSERT_FALSE(run.error) << run.error->GetErrorDescription();
    EXPECT_EQ(transcoder.videoNeeded(), !row.videoCodec.empty());
    EXPECT_TRUE(transcoder.audioNeeded());

    EXPECT_NE(probed(path, "", "format_name").find(row.container), std::string::npos)
        << probed(path, "", "format_name");
    EXPECT_NEAR(probedDuration(path, ""), EXPORTED_SECONDS, 0.15);
    if (row.videoCodec.empty()) {
        EXPECT_EQ(probed(path, "v", "codec_name"), "");
    } else {
        EXPECT_EQ(probed(path, "v:0", "codec_name"), row.videoCodec);
        EXPECT_EQ(probed(path, "v:0", "width"), std::to_string(row.width));
        EXPECT_EQ(probed(path, "v:0", "height"), std::to_string(row.height));
        EXPECT_EQ(probed(path, "v:0", "r_frame_rate"), row.frameRate);
    }
    EXPECT_EQ(probed(path, "a:0", "codec_name"), row.audioCodec);
    EXPECT_EQ(probed(path, "a:0", "sample_rate"), std::to_string(row.sampleRate));
    EXPECT_EQ(probed(path, "a:0", "channels"), std::to_string(row.channels));
    EXPECT_EQ(decodeErrors(path), "");
    EXPECT_TRUE(Korvel::Test::PartsBeside(path).empty());

    // The dialog's estimate is seconds times these bits per second. An
    // encoder that keeps to a constant rate writes about as many; one that
    // keeps under it (a capped or an average rate on this plain picture and
    // tone, lossless compression) no more; PCM exactly its samples.
    const auto video = presets->bitrate(scene.composition->video);
    const auto audio = presets->bitrate(scene.composition->audio);
    const long long low = video.first + audio.first;
    const long long high = video.second + audio.second;
    const double seconds = probedDuration(path, "");
    const double written = QFileInfo(QString::fromStdString(path)).size() * 8.0 / seconds;
    switch (row.estimate) {
    case Estimate::Constant:
        EXPECT_EQ(low, high);
        EXPECT_NEAR(written, high, high * 0.2);
        break;
    case Estimate::Samples: {
        EXPECT_EQ(low, high);
        EXPECT_EQ(probed(path, "a:0", "bit_rate"), std::to_string(high));
        EXPECT_EQ(high, row.sampleRate * 16LL * row.channels) << "16-bit samples";
        const long long samples = std::stoll(probed(path, "a:0", "duration_ts"));
        const long long header = QFileInfo(QString::fromStdString(path)).size() - samples * 2 * row.channels;
        EXPECT_GE(header, 44);
        EXPECT_LT(header, 128) << "the file holds the samples and a header";
        break;
    }
    case Estimate::AtMost:
        EXPECT_GT(low, 0);
        EXPECT_LE(written, high * 1.2);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presets, TranscoderGroups,
    testing::Values(
        GroupCase{"Video", "MP4 (H.264, AAC)", "mp4", "mp4", "h264", 160, 120, "25/1", "aac", 44100, 2, Estimate::AtMost},
        GroupCase{"Video", "MKV (H.264, AAC)", "mkv", "matroska", "h264", 160, 120, "25/1", "aac", 44100, 2, Estimate::AtMost},
        GroupCase{"Video", "WebM (VP9, Opus)", "webm", "webm", "vp9", 160, 120, "25/1", "opus", 48000, 2, Estimate::AtMost},
        GroupCase{"Devices", "Phone (H.264, 640x360)", "mp4", "mp4", "h264", 640, 360, "30/1", "aac", 44100, 2, Estimate::AtMost},
        GroupCase{"TV", "HD TV 720p (H.264, AAC)", "mp4", "mp4", "h264", 1280, 720, "25/1", "aac", 48000, 2, Estimate::AtMost},
        GroupCase{"Online", "Online 1080p (H.264, MP4)", "mp4", "mp4", "h264", 1920, 1080, "30/1", "aac", 48000, 2, Estimate::AtMost},
        GroupCase{"Audio", "MP3", "mp3", "mp3", "", 0, 0, "", "mp3", 44100, 2, Estimate::Constant},
        GroupCase{"Audio", "M4A (AAC)", "m4a", "mp4", "", 0, 0, "", "aac", 44100, 2, Estimate::AtMost},
        GroupCase{"Audio", "WAV (PCM)", "wav", "wav", "", 0, 0, "", "pcm_s16le", 44100, 2, Estimate::Samples},
        GroupCase{"Audio", "FLAC", "flac", "flac", "", 0, 0, "", "flac", 44100, 2, Estimate::AtMost},
        GroupCase{"Audio", "OGG (Vorbis)", "ogg", "ogg", "", 0, 0, "", "vorbis", 44100, 2, Estimate::AtMost}),
    [](const testing::TestParamInfo<GroupCase>& info) {
        std::string name = info.param.tag + "_" + info.param.extension + "_" + std::to_string(info.index);
        return name;
    });

// The cut, the middle of the crossfade and the outro, against the
// composition's own pictures; progress rises to 100.
TEST_F(TranscoderTest, FramesMatchTheCompositionAndTheOutroFollows) {
    const long long times[] = {CUT / 2, CUT + 120, (CROSSFADE_FROM + CROSSFADE_TO) / 2, LENGTH - 100};
    std::vector<QImage> expected;
    for (const long long ms : times) {
        expected.push_back(scene.snapshot(ms));
        ASSERT_FALSE(expected.back().isNull()) << ms << " ms";
    }
    ASSERT_TRUE(selectPreset(*presets, "Video", "MP4 (H.264, AAC)"));
    // Enough bits for the first second of a detailed picture.
    presets->setQuality(Export::Best);
    const std::string path = output("frames.mp4");
    Export::Transcoder transcoder;
    const ExportRun run = runExport(transcoder, job(path));
    ASSERT_TRUE(run.stopped);
    ASSERT_FALSE(run.error) << run.error->GetErrorDescription();
    EXPECT_TRUE(run.started);
    ASSERT_FALSE(run.progress.empty());
    EXPECT_EQ(run.progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(run.progress.begin(), run.progress.end()));

    for (std::size_t i = 0; i < expected.size(); ++i) {
        // ffmpeg gives the first frame from the time on: just before the frame.
        const QImage shown = frameOfFile(path, times[i] / 1000.0 - 0.01);
        EXPECT_GT(psnr(shown, expected[i]), 30.0) << times[i] << " ms";

    }
    // Half-way through the outro: its picture, unlike the movie's end.
    const QImage outro = frameOfFile(path, LENGTH / 1000.0 + 2.5);
    ASSERT_FALSE(outro.isNull());
    EXPECT_LT(psnr(outro, expected.back()), 20.0);
    const QImage end = frameOfFile(path, EXPORTED_SECONDS - 0.05);
    ASSERT_FALSE(end.isNull());
    EXPECT_LT(QColor(end.pixel(end.width() / 2, end.height() / 2)).value(), 40) << "the outro fades out to black";
}

// The export writes beside its file under a name of its own: a file of the
// user's named as the file with ".part" stays, and what a killed export
// left there goes.
TEST_F(TranscoderTest, KeepsTheUsersPartFileAndRemovesTheLeftoversOfAKilledExport) {
    ASSERT_TRUE(selectPreset(*presets, "Audio", "MP3"));
    const std::string path = output("song.mp3");
    const std::string users = path + ".part";
    const std::string leftover = path + ".reelmont-Ab3dEf.part";
    for (const std::string& name : {users, leftover}) {
        QFile file(QString::fromStdString(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name == users ? "the user's" : "left by a killed export");
    }
    Export::Transcoder transcoder;
    const ExportRun run = runExport(transcoder, job(path));
    ASSERT_TRUE(run.stopped);
    ASSERT_FALSE(run.error) << run.error->GetErrorDescription();
    EXPECT_EQ(decodeErrors(path), "");
    EXPECT_EQ(Korvel::Test::ReadBytes(users), "the user's");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(leftover)));
    EXPECT_TRUE(Korvel::Test::PartsBeside(path).empty());
}

TEST_F(TranscoderTest, CancelHalfWayLeavesTheEarlierFile) {
    ASSERT_TRUE(selectPreset(*presets, "TV", "HD TV 720p (H.264, AAC)"));
    const std::string path = earlierFile("cancelled.mp4");
    Export::Transcoder transcoder;
    bool cancelled = false;
    const ExportRun run = runExport(transcoder, job(path), [&](const ExportRun& sofar) {
        if (!cancelled && !sofar.progress.empty() && sofar.progress.back() >= 5 && sofar.progress.back() < 90) {
            cancelled = true;
            transcoder.stop();
        }
        return false;
    });
    ASSERT_TRUE(cancelled) << "the export ended before it could be cancelled";
    EXPECT_TRUE(run.stopped);
    EXPECT_FALSE(run.error);
    expectUntouched(path);
}

TEST_F(TranscoderTest, DestroyingARunningTranscoderStopsItWithoutLateCalls) {
    ASSERT_TRUE(selectPreset(*presets, "TV", "HD TV 720p (H.264, AAC)"));
    const std::string path = earlierFile("destroyed.mp4");
    auto transcoder = std::make_unique<Export::Transcoder>();
    runExport(*transcoder, job(path), [](const ExportRun& sofar) { return !sofar.progress.empty(); });
    transcoder.reset();
    TestSupport::settle();
    expectUntouched(path);
    EXPECT_TRUE(scene.composition->videos.size() == 1 && scene.composition->audios.size() == 1)
        << "the export formats are taken out of the composition";
}

// Test presets under the tag "Test": a working one and three that fail.
const char* const failingPresets = R"({"presets": [
  {"id": "mux", "tags": ["Test"], "extension": "mp3", "container": "mp3",
   "video": {"codec": "h264", "params": {"preset": "ultrafast"}}, "audio": {"codec": "aac"}},
  {"id": "encoder", "tags": ["Test"], "extension": "mp4", "container": "mp4",
   "video": {"codec": "h264", "params": {"profile": "no-such-profile"}}, "audio": {"codec": "aac"}},
  {"id": "setup", "tags": ["Test"], "extension": "mp4", "container": "mp4",
   "video": {"codec": "no-such-codec"}, "audio": {"codec": "aac"}},
  {"id": "nothing", "tags": ["Test"], "extension": "mp4", "container": "mp4"}
]})";

struct FailureCase {
    std::string preset;
    Korvel::Proc::TranscodingErrors code;
};

void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.preset; }

class TranscoderFailures : public TranscoderTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(TranscoderFailures, FailLeavingTheEarlierFile) {
    usePresets(failingPresets);
    ASSERT_TRUE(selectPreset(*presets, "Test", GetParam().preset));
    const std::string path = earlierFile("failed.mp4");
    Export::Transcoder transcoder;
    const ExportRun run = runExport(transcoder, job(path));
    ASSERT_TRUE(run.initialized);
    EXPECT_TRUE(run.stopped);
    ASSERT_TRUE(run.error);
    EXPECT_EQ(run.error->GetErrorCode(), GetParam().code) << run.error->GetErrorDescription();
    EXPECT_FALSE(run.error->GetErrorDescription().empty());
    expectUntouched(path);
}

INSTANTIATE_TEST_SUITE_P(Injected, TranscoderFailures,
                         testing::Values(FailureCase{"mux", Korvel::Proc::TE_INVALID_PRESET},
                                         FailureCase{"encoder", Korvel::Proc::TE_CODEC_OPEN_FAILED},
                                         FailureCase{"setup", Korvel::Proc::TE_CODEC_NOT_SUPPORTED}),
                         [](const testing::TestParamInfo<FailureCase>& info) { return info.param.preset; });

TEST_F(TranscoderTest, RefusesAJobThatCanNotRun) {
    usePresets(failingPresets);
    const struct {
        const char* name;
        std::function<void(Export::Transcoder::Data&)> spoil;
        const char* message;
    } rows[] = {
        {"no composition", [](Export::Transcoder::Data& data) { data.composition = nullptr; },
         "No composition provided"},
        {"no provider", [](Export::Transcoder::Data& data) { data.presetProvider = nullptr; },
         "No export preset provided"},
        {"neither stream",
         [this](Export::Transcoder::Data&) { ASSERT_TRUE(selectPreset(*presets, "Test", "nothing")); },
         "The export preset makes neither video nor audio"},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(selectPreset(*presets, "Test", "encoder"));
        Export::Transcoder::Data data = job(output("refused.mp4"));
        row.spoil(data);
        Export::Transcoder transcoder;
        QString message;
        EXPECT_FALSE(transcoder.initialize(data, message)) << row.name;
        EXPECT_EQ(message.toStdString(), row.message) << row.name;
        EXPECT_FALSE(transcoder.videoNeeded()) << row.name;
        EXPECT_FALSE(transcoder.audioNeeded()) << row.name;
    }
    EXPECT_EQ(scene.composition->videos.size(), 1u) << "nothing was added to the composition";
}

TEST_F(TranscoderTest, AnEmptyPresetIdentifierIsRefused) {
    Export::PresetProvider none;
    Export::Transcoder::Data data = job(output("refused.mp4"));
    data.presetProvider = &none;
    Export::Transcoder transcoder;
    QString message;
    EXPECT_FALSE(transcoder.initialize(data, message));
    EXPECT_EQ(message.toStdString(), "No export preset provided");
}

}  // namespace
