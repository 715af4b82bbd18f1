// The project-stub mode of the real program: a stub of every media file
// the project uses, of the same shape, and a project copy that uses them.
#include "GeneratedProject.h"
#include "ProgramRun.h"

#include <engine/ChannelLayout.h>
#include <engine/SampleFormats.h>
#include <interface/Media/File.h>
#include <interface/Serialize/GraphObjects.h>
#include <interface/Serialize/ObjectStorage.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>
#include <logic/State/DeserializeHolder.h>

#include <MediaFixtures.h>

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace {

using ProgramTests::ClipFile;
using ProgramTests::TrackInfo;

QString copyFixture(const Folders& folders, const std::string& fixture, const QString& name) {
    const QString target = folders.path(name);
    QDir().mkpath(QFileInfo(target).path());
    QFile::copy(QString::fromStdString(Korvel::Test::Fixture(fixture)), target);
    return target;
}

// ffprobe's entries of the file: "format.<key>" and "<stream index>.<key>".
std::map<std::string, std::string> probe(const QString& path) {
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {"-v", "error", "-show_entries",
                   "format=format_name,duration:stream=index,codec_type,codec_name,width,height,r_frame_rate,"
                   "sample_rate,channels",
                   "-of", "flat", path});
    std::map<std::string, std::string> entries;
    if (!ffprobe.waitForFinished(startTimeout) || ffprobe.exitCode() != 0)
        return entries;
    // Lines such as: streams.stream.0.codec_name="h264"
    for (QString line : QString::fromUtf8(ffprobe.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        QString key = line.left(equals);
        key.remove(QStringLiteral("streams.stream."));
        key.replace(QStringLiteral("format."), QStringLiteral("format."));
        QString value = line.mid(equals + 1);
        value.remove(QLatin1Char('"'));
        entries[key.toStdString()] = value.toStdString();
    }
    return entries;
}

double seconds(const std::string& text) { return text.empty() ? -1 : std::stod(text); }

class StubRun : public ::testing::Test {
protected:
    int run(const QStringList& options) {
        Program program(folders, options);
        const int code = program.exitCode(4 * startTimeout);
        log = program.log;
        return code;
    }
    QString out() const { return folders.path(QStringLiteral("stubs")); }

    Folders folders;
    QString log;
};

const TrackInfo h264 = TrackInfo::videoTrack("h264", 320, 240, 25, 1);
const TrackInfo aacStereo = TrackInfo::audioTrack("aac", Korvel::Conf::CL_STEREO, 44100, Korvel::Conf::SF_FLTP);

TEST_F(StubRun, EveryMediaFileGetsAStubOfItsShapeAndTheCopyUsesThem) {
    const QString first = copyFixture(folders, "h264_aac.mp4", QStringLiteral("a/clip.mp4"));
    const QString second = copyFixture(folders, "h264_aac.mp4", QStringLiteral("b/clip.mp4"));
    // Named as the second's stub would be.
    const QString third = copyFixture(folders, "h264_aac.mp4", QStringLiteral("c/clip-2.mp4"));
    const QString tone = copyFixture(folders, "tone.wav", QStringLiteral("a/tone.wav"));
    const QString still = copyFixture(folders, "still.png", QStringLiteral("a/still.png"));
    const QString mp4 = QStringLiteral("mov,mp4,m4a,3gp,3g2,mj2");
    TrackInfo small = h264;
    small.width = 160;
    small.height = 120;
    small.frameRateN = 30000;
    small.frameRateD = 1001;
    TrackInfo middle = h264;
    middle.width = 240;
    middle.height = 180;
    const std::vector<ClipFile> clips = {
        {first, Timeline::Clip::Video, TrackTypes::MainVideo, 2000, 2000, mp4.toStdString(), {h264, aacStereo}},
        {second, Timeline::Clip::Video, TrackTypes::MainVideo, 1000, 1000, mp4.toStdString(), {small, aacStereo}},
        {still, Timeline::Clip::Video, TrackTypes::MainVideo, 1000, 40, "png_pipe", {TrackInfo::videoTrack("png", 64, 48, 25, 1)}},
        {tone, Timeline::Clip::Audio, TrackTypes::MainAudio, 1000, 1000, "wav",
         {TrackInfo::audioTrack("pcm_s16le", Korvel::Conf::CL_MONO, 48000, Korvel::Conf::SF_S16)}},
        // A second clip of the first file shares its stub.
        {first, Timeline::Clip::Video, TrackTypes::MainVideo, 500, 2000, mp4.toStdString(), {h264, aacStereo}},
        {third, Timeline::Clip::Video, TrackTypes::MainVideo, 1000, 1000, mp4.toStdString(), {middle, aacStereo}},
    };
    const QString project = folders.path(QStringLiteral("film.rmpj"));
    ASSERT_TRUE(ProgramTests::writeProject(project, clips));

    ASSERT_EQ(run({"--generate-stub-project", project, "--generate-stub-out", out()}), 0) << log.right(3000).toStdString();
    EXPECT_EQ(QDir(out()).entryList(QDir::Files, QDir::Name),
              (QStringList{"clip-2-2.mp4", "clip-2.mp4", "clip.mp4", "out.rmpj", "still.png", "tone.wav"}));

    struct Expected {
        const char* name;
        std::map<std::string, std::string> entries;
        double duration;
    };
    const std::vector<Expected> stubs = {
        {"clip.mp4",
         {{"0.codec_name", "h264"}, {"0.width", "320"}, {"0.height", "240"}, {"0.r_frame_rate", "25/1"},
          {"1.codec_name", "aac"}, {"1.sample_rate", "44100"}, {"1.channels", "2"}},
         2.0},
        {"clip-2.mp4",
         {{"0.codec_name", "h264"}, {"0.width", "160"}, {"0.height", "120"}, {"0.r_frame_rate", "30000/1001"},
          {"1.codec_name", "aac"}},
         1.0},
        {"clip-2-2.mp4", {{"0.codec_name", "h264"}, {"0.width", "240"}, {"0.height", "180"}}, 1.0},
        {"tone.wav", {{"format.format_name", "wav"}, {"0.codec_name", "aac"}, {"0.sample_rate", "48000"}, {"0.channels", "1"}},
         1.0},
        {"still.png", {{"0.codec_name", "png"}, {"0.width", "64"}, {"0.height", "48"}}, -1},
    };
    for (const Expected& stub : stubs) {
        const auto entries = probe(QDir(out()).filePath(QString::fromLatin1(stub.name)));
        ASSERT_FALSE(entries.empty()) << stub.name;
        for (const auto& [key, value] : stub.entries) {
            const auto found = entries.find(key);
            EXPECT_TRUE(found != entries.end() && found->second == value)
                << stub.name << " " << key << ": " << (found == entries.end() ? "(none)" : found->second);
        }
        if (stub.duration > 0) {
            EXPECT_NEAR(seconds(entries.count("format.duration") ? entries.at("format.duration") : ""), stub.duration,
                        0.15)
                << stub.name;
        }
    }

    // The copy reads back with each clip on its own source's stub.
    Serialize::ObjectStorage storage;
    Serialize::ISerializable* root = nullptr;
    {
        State::DeserializeHolder holder(QDir(out()).filePath(QStringLiteral("out.rmpj")), storage);
        static_cast<Serialize::IDeserializer&>(holder) & root;
    }
    const std::unique_ptr<Serialize::ISerializable, void (*)(Serialize::ISerializable*)> read(root,
                                                                                           &Serialize::deleteGraph);
    const auto* timeline = dynamic_cast<const Timeline::Object*>(root);
    ASSERT_NE(timeline, nullptr);
    std::multiset<QString> used;
    for (const auto& entry : timeline->clips) {
        ASSERT_TRUE(entry.first->file && entry.first->file->path);
        used.insert(QFileInfo(*entry.first->file->path).fileName());
        EXPECT_EQ(QFileInfo(*entry.first->file->path).path(), QDir(out()).path());
        if (QFileInfo(*entry.first->file->path).fileName() == QStringLiteral("still.png")) {
            EXPECT_EQ(entry.first->file->format, "png");
        }
    }
    EXPECT_EQ(used, (std::multiset<QString>{"clip.mp4", "clip.mp4", "clip-2.mp4", "clip-2-2.mp4", "still.png",
                                            "tone.wav"}));
}

TEST_F(StubRun, AVideoWithoutFrameRateStopsWithAnErrorAndNoCopy) {
    const QString first = copyFixture(folders, "h264_aac.mp4", QStringLiteral("a/clip.mp4"));
    TrackInfo broken = h264;
    broken.frameRateN = 0;
    const QString project = folders.path(QStringLiteral("film.rmpj"));
    ASSERT_TRUE(ProgramTests::writeProject(
        project, {{first, Timeline::Clip::Video, TrackTypes::MainVideo, 1000, 1000, "mov,mp4,m4a,3gp,3g2,mj2", {broken}}}));
    EXPECT_EQ(run({"--generate-stub-project", project, "--generate-stub-out", out()}), 3);
    EXPECT_TRUE(log.contains(QStringLiteral("has no frame rate"))) << log.right(2000).toStdString();
    EXPECT_FALSE(QFile::exists(QDir(out()).filePath(QStringLiteral("out.rmpj"))));
}

TEST_F(StubRun, AnOutputFolderThatCannotBeMadeFailsTheRun) {
    const QString project = folders.path(QStringLiteral("film.rmpj"));
    ASSERT_TRUE(ProgramTests::writeProject(project, {}));
    // A file stands where the folder would go.
    const QString blocked = folders.file(QStringLiteral("blocked")) + QStringLiteral("/stubs");
    EXPECT_EQ(run({"--generate-stub-project", project, "--generate-stub-out", blocked}), 3);
    EXPECT_TRUE(log.contains(QStringLiteral("Cannot create the stub folder"))) << log.right(2000).toStdString();
}

}  // namespace
