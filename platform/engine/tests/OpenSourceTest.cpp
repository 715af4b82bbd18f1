#include <engine/ICodecFactory.h>
#include <engine/IDataAudio.h>
#include <engine/IFormatCodecAudio.h>
#include <engine/IFormatCodecVideo.h>
#include <engine/IMediaSource.h>
#include <engine/OpenSource.h>
#include <engine/ProcException.h>
#include <engine/ProcessingError.h>
#include <engine/IStreamAudio.h>
#include <engine/core/CoreManager.h>
#include <engine/core/Property.h>
#include <engine/formats/ContainerNames.h>
#include <engine/source/SourceCache.h>

#include <basekit/ioPath.h>

#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Korvel::Conf::IFormatCodec;
using Korvel::Conf::IFormatCodecAudio;
using Korvel::Conf::IFormatCodecVideo;
using Korvel::Conf::IFormatFile;

boost::intrusive_ptr<Korvel::ClientAPI::IMediaSource> open(const std::string& fixture) {
    return Korvel::ClientAPI::OpenSource(Korvel::ioPath(Korvel::Test::Fixture(fixture)));
}

// What a stream of a fixture must be described as. Video streams give
// size and rate, audio streams rate, layout code and sample format code.
struct StreamCase {
    int kind;
    std::string codec;
    int width = 0, height = 0;
    Korvel::Core::Ratio fps{0, 1};
    bool image = false;
    int sampleRate = 0, layout = 0, sampleFormat = -1;
};

struct FileCase {
    std::string fixture;
    std::string container;
    long long minDuration, maxDuration;
    std::vector<StreamCase> streams;
};

void PrintTo(const FileCase& file, std::ostream* out) { *out << file.fixture; }

StreamCase video(std::string codec, int width, int height, Korvel::Core::Ratio fps, bool image = false) {
    StreamCase stream{1, std::move(codec)};
    stream.width = width;
    stream.height = height;
    stream.fps = fps;
    stream.image = image;
    return stream;
}

StreamCase audio(std::string codec, int rate, int layout, int format) {
    StreamCase stream{2, std::move(codec)};
    stream.sampleRate = rate;
    stream.layout = layout;
    stream.sampleFormat = format;
    return stream;
}

// Sample formats: 1 s16, 8 float planar. Layouts: 1 mono, 2 stereo.
const FileCase fileCases[] = {
    {"h264_aac.mp4",
     "mov,mp4,m4a,3gp,3g2,mj2",
     2000000,
     2100000,
     {video("h264", 320, 240, {25, 1}), audio("aac", 44100, 2, 8)}},
    {"vp9_opus.webm", "matroska,webm", 2000000, 2100000, {video("vp9", 320, 240, {30, 1}), audio("opus", 48000, 1, 8)}},
    {"mjpeg.avi", "avi", 1000000, 1050000, {video("mjpeg", 160, 120, {25, 1}), audio("pcm_s16le", 22050, 1, 1)}},
    {"still.png", "png_pipe", 0, 0, {video("png", 64, 48, {25, 1}, true)}},
    {"exif6.jpg", "jpeg_pipe", 0, 0, {video("mjpeg", 64, 48, {25, 1}, true)}},
    {"tone.wav", "wav", 1000000, 1000000, {audio("pcm_s16le", 48000, 1, 1)}},
    {"three_streams.mkv",
     "matroska,webm",
     1000000,
     1100000,
     {video("mjpeg", 160, 120, {25, 1}), video("h264", 160, 120, {25, 1}), audio("aac", 44100, 1, 8)}},
};

class OpenSourceFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(OpenSourceFiles, DescribeContainerAndStreams) {
    const FileCase& file = GetParam();
    const auto source = open(file.fixture);
    const Korvel::Core::Property& container = source->GetFormatFile()->GetProperties();
    EXPECT_EQ(container.GetName(), IFormatFile::TAG_FORMAT_FILE);
    EXPECT_EQ(container[IFormatFile::TAG_CONTAINER].GetString(), file.container);
    EXPECT_EQ(container[IFormatFile::TAG_FORMAT_FILE_SIZE].GetInt64(),
              static_cast<long long>(Korvel::Test::ReadBytes(Korvel::Test::Fixture(file.fixture)).size()));
    EXPECT_EQ(container[IFormatFile::TAG_ENCRYPTION].GetString(), "");
    EXPECT_GE(source->GetDuration(), file.minDuration);
    EXPECT_LE(source->GetDuration(), file.maxDuration);

    ASSERT_EQ(source->GetStreamCount(), static_cast<int>(file.streams.size()));
    for (int i = 0; i < source->GetStreamCount(); ++i) {
        SCOPED_TRACE("stream " + std::to_string(i));
        const StreamCase& expected = file.streams[i];
        const auto stream = source->GetStream(i);
        ASSERT_TRUE(stream);
        EXPECT_EQ(stream->GetIndex(), i);
        EXPECT_EQ(static_cast<int>(stream->GetMediaType()), expected.kind);
        const Korvel::Core::Property& codec = stream->GetFormatCodec()->GetProperties();
        EXPECT_EQ(codec[IFormatCodec::TAG_CODEC_ID].GetString(), expected.codec);
        if (expected.kind == 1) {
            const auto description = boost::dynamic_pointer_cast<const IFormatCodecVideo>(stream->GetFormatCodec());
            ASSERT_TRUE(description);
            const Korvel::Conf::FrameInfo frame = description->GetFrameInfo();
            EXPECT_EQ(frame.width, static_cast<unsigned>(expected.width));
            EXPECT_EQ(frame.height, static_cast<unsigned>(expected.height));
            EXPECT_EQ(frame.aspectNum, 1u);
            EXPECT_EQ(frame.aspectDen, 1u);
            EXPECT_EQ(codec[IFormatCodecVideo::TAG_FPS].GetRatio(), expected.fps);
            EXPECT_EQ(codec[IFormatCodecVideo::TAG_IMAGE_FLAG].GetBool(), expected.image);
        } else {
            const auto description = boost::dynamic_pointer_cast<const IFormatCodecAudio>(stream->GetFormatCodec());
            ASSERT_TRUE(description);
            EXPECT_EQ(codec[IFormatCodecAudio::TAG_SAMPLE_RATE].GetInt64(), expected.sampleRate);
            EXPECT_EQ(description->GetChannelLayout(), expected.layout);
            EXPECT_EQ(description->GetSampleFormat(), expected.sampleFormat);
        }
    }
    EXPECT_FALSE(source->GetStream(-1));
    EXPECT_FALSE(source->GetStream(source->GetStreamCount()));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, OpenSourceFiles, ::testing::ValuesIn(fileCases),
                         [](const ::testing::TestParamInfo<FileCase>& info) {
                             std::string name = info.param.fixture;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// The files' containers, as they are described, by their readable names.
TEST_P(OpenSourceFiles, TheContainerHasAReadableName) {
    const std::string name = Korvel::Conf::ReadableContainerName(GetParam().container);
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name, GetParam().container);
}

TEST(OpenSourceTest, ContainerNamesAreTheDemuxersOwn) {
    EXPECT_EQ(Korvel::Conf::ReadableContainerName("mov,mp4,m4a,3gp,3g2,mj2"), "QuickTime / MOV");
    EXPECT_EQ(Korvel::Conf::ReadableContainerName("mov"), "mov") << "a part of an identifier names none";
    EXPECT_EQ(Korvel::Conf::ReadableContainerName("no such format"), "no such format");
    EXPECT_EQ(Korvel::Conf::ReadableContainerName(""), "");
}

// One demuxer reads the ISO media family: a file of it is named by its
// major brand, or by its extension where it has no brand box; other
// containers keep the demuxer's name.
TEST(OpenSourceTest, AFileOfTheIsoFamilyIsNamedByItsBrandOrExtension) {
    const auto made = [](const std::string& name, std::vector<std::string> options) {
        std::vector<std::string> arguments{"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=0.3",
                                           "-c:v", "mpeg4"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return Korvel::Test::MakeWithFfmpeg(name, arguments);
    };
    const std::string family = "mov,mp4,m4a,3gp,3g2,mj2";
    const std::string brandless = Korvel::Test::FixtureFolder() + "/brandless.mp4";
    {
        // A box other than "ftyp" first, as old QuickTime files have.
        std::ofstream file(brandless, std::ios::binary);
        file.write("\0\0\0\x08wide\0\0\0\x08mdat", 16);
    }
    const struct {
        const char* what;
        std::string path;
        std::string container;
        const char* name;
    } cases[] = {
        {"isom brand", made("brand_isom.mp4", {"-f", "mp4"}), family, "MP4"},
        {"mp42 brand", made("brand_mp42.mp4", {"-f", "mp4", "-brand", "mp42"}), family, "MP4"},
        {"mp41 brand in a .mov file", made("brand_mp41.mov", {"-f", "mp4", "-brand", "mp41"}), family, "MP4"},
        {"qt brand", made("brand_qt.mov", {"-f", "mov"}), family, "QuickTime / MOV"},
        {"qt brand in a .mp4 file", made("brand_qt.mp4", {"-f", "mov"}), family, "QuickTime / MOV"},
        {"no brand, .mp4", brandless, family, "MP4"},
        {"no file, .MOV", "/no/such/take.MOV", family, "QuickTime / MOV"},
        {"no file, .3gp", "/no/such/call.3gp", family, "3GP"},
        {"no file, no extension", "/no/such/clip", family, "QuickTime / MOV"},
        {"another container", made("brand_isom.mp4", {"-f", "mp4"}), "matroska,webm", "Matroska / WebM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Korvel::Conf::ReadableFileFormatName(c.container, c.path), c.name) << c.what;
}

TEST(OpenSourceTest, VideoRotationComesFromTheDisplayMatrixOrTheTag) {
    const struct {
        const char* fixture;
        const char* rotate;
    } cases[] = {{"portrait.mp4", "90"}, {"upside_down.mp4", "180"}, {"bad_rotate.mkv", "abc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const auto description = open(c.fixture)->GetStream(0)->GetFormatCodec();
        ASSERT_TRUE(description->GetMetadata().ChildExists("rotate"));
        EXPECT_EQ(description->GetMetadata()["rotate"].GetString(), c.rotate);
    }
    EXPECT_FALSE(open("plain_portrait.mp4")->GetStream(0)->GetFormatCodec()->GetMetadata().ChildExists("rotate"));
}

// FFmpeg guesses the length of raw AAC from its bit rate, a fifth short
// for a click track; the length is that of its packets, as decoded.
TEST(OpenSourceTest, RawSoundLastsAsLongAsItsPackets) {
    const std::string clicks = Korvel::Test::MakeWithFfmpeg(
        "open_clicks.wav",
        {"-f", "lavfi", "-i", "aevalsrc=exprs=if(lt(mod(t\\,0.5)\\,0.02)\\,0.8*sin(2*PI*1000*t)\\,0):s=44100:c=stereo:d=6"});
    for (const char* codec : {"aac", "ac3", "libmp3lame"}) {
        SCOPED_TRACE(codec);
        const std::string extension = std::string(codec) == "aac" ? "aac" : std::string(codec) == "ac3" ? "ac3" : "mp3";
        const std::string raw = Korvel::Test::MakeWithFfmpeg("open_clicks." + extension, {"-i", clicks, "-c:a", codec});
        const auto source = Korvel::ClientAPI::OpenSource(Korvel::ioPath(raw));
        EXPECT_NEAR(source->GetDuration(), 6000000, 60000);
        const auto decoded =
            Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateAudioDecoder(source->GetStream(0));
        long long end = 0;
        while (const auto block = decoded->Read())
            end = block->GetTime() + block->GetDuration();
        // MP3 counts its encoder's padding.
        EXPECT_NEAR(decoded->GetDuration(), end, 50000);
    }
}

TEST(OpenSourceTest, ProtectedContentNamesItsScheme) {
    EXPECT_EQ(open("encrypted.mp4")->GetFormatFile()->GetProperties()[IFormatFile::TAG_ENCRYPTION].GetString(), "cenc");
}

TEST(OpenSourceTest, ContainerKeepsTheSystemsOwnMetadata) {
    const std::string text = R"({"vxrp":{"version":"1.0"}})";
    const std::string path =
        Korvel::Test::MakeWithFfmpeg("own_metadata.mkv", {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=5:duration=0.4",
                                                          "-c:v", "mjpeg", "-metadata", "korvel_specific=" + text});
    const auto source = Korvel::ClientAPI::OpenSource(Korvel::ioPath(path));
    EXPECT_EQ(source->GetFormatFile()->GetKorvelSpecificMetadata(), text);
    EXPECT_EQ(open("h264_aac.mp4")->GetFormatFile()->GetKorvelSpecificMetadata(), "");
}

// A folder of its own for the test that makes it, removed with the test.
class OwnFolder {
public:
    OwnFolder() {
        std::string pattern = ::testing::TempDir() + "open_source_XXXXXX";
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~OwnFolder() {
        if (!path_.empty())
            std::filesystem::remove_all(path_);
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

TEST(OpenSourceTest, UnreadableFilesFailWithTheInputError) {
    const std::string missing = Korvel::Test::FixtureFolder() + "/no such file.mp4";
    // A pipe with no writer would hold the reading for good.
    const OwnFolder folder;
    const std::string pipe = folder.file("pipe.mp4");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {Korvel::Test::Fixture("text.mp4"), Korvel::Test::Fixture("truncated.mp4"), missing,
                                    Korvel::Test::FixtureFolder(), pipe, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        try {
            Korvel::ClientAPI::OpenSource(Korvel::ioPath(path));
            ADD_FAILURE() << "opened";
        } catch (const Korvel::Proc::ProcException&) {
            const Korvel::Proc::ProcessingError error =
                Korvel::Proc::ProcessingError::MakeProcessingErrorFromException(std::current_exception());
            EXPECT_EQ(error.GetErrorCode(), Korvel::Proc::TE_INPUT_CORRUPTED);
            EXPECT_NE(error.GetErrorDescription().find(path), std::string::npos) << error.GetErrorDescription();
        }
    }
}


// A media path is a file's, whatever it looks like: no connection is made
// to an address given as one.
TEST(OpenSourceTest, AnAddressIsNoMediaPath) {
    const int listening = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(::listen(listening, 4), 0);
    ASSERT_EQ(::getsockname(listening, reinterpret_cast<sockaddr*>(&address), &size), 0);
    // Each connection is closed at once, so that a reader that made one
    // fails instead of waiting for an answer.
    std::atomic<int> connections{0};
    std::thread answering([&] {
        for (int connection; (connection = ::accept(listening, nullptr, nullptr)) >= 0;) {
            ++connections;
            ::close(connection);
        }
    });
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/clip.mp4";
    EXPECT_THROW(Korvel::ClientAPI::OpenSource(Korvel::ioPath(url)), Korvel::Proc::ProcException);
    ::shutdown(listening, SHUT_RDWR);
    answering.join();
    ::close(listening);
    EXPECT_EQ(connections, 0) << "the address was connected to";
}

}  // namespace

namespace {

using Korvel::FF::SourceCache;

// A file opened again, or by many at once, is read once and described
// alike; one that changed, or that could not be read before, is read anew.
TEST(OpenSourceTest, AFileIsReadOnceUntilItChanges) {
    const OwnFolder folder;
    const std::string path = folder.file("clip.mp4");
    std::filesystem::copy_file(Korvel::Test::Fixture("h264_aac.mp4"), path);
    SourceCache& cache = SourceCache::Instance();

    const long long before = cache.Reads();
    std::vector<boost::intrusive_ptr<Korvel::ClientAPI::IMediaSource>> sources(8);
    std::vector<std::thread> openers;
    for (auto& source : sources)
        openers.emplace_back([&source, &path] { source = Korvel::ClientAPI::OpenSource(Korvel::ioPath(path)); });
    for (auto& opener : openers)
        opener.join();
    EXPECT_EQ(cache.Reads(), before + 1);
    for (const auto& source : sources) {
        ASSERT_TRUE(source);
        EXPECT_EQ(source->GetStreamCount(), 2);
    }

    // The same name now holds a still picture.
    std::filesystem::copy_file(Korvel::Test::Fixture("mjpeg.avi"), path, std::filesystem::copy_options::overwrite_existing);
    const auto changed = Korvel::ClientAPI::OpenSource(Korvel::ioPath(path));
    EXPECT_EQ(cache.Reads(), before + 2);
    EXPECT_NE(changed->GetDuration(), sources[0]->GetDuration());

    const std::string late = folder.file("late.mp4");
    EXPECT_THROW(Korvel::ClientAPI::OpenSource(Korvel::ioPath(late)), Korvel::Proc::ProcException);
    std::filesystem::copy_file(Korvel::Test::Fixture("h264_aac.mp4"), late);
    ::truncate(late.c_str(), 4000);
    EXPECT_THROW(Korvel::ClientAPI::OpenSource(Korvel::ioPath(late)), Korvel::Proc::ProcException);
    std::filesystem::copy_file(Korvel::Test::Fixture("h264_aac.mp4"), late, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(Korvel::ClientAPI::OpenSource(Korvel::ioPath(late))->GetStreamCount(), 2);
}

// The source cache's room for one test, given back after it even when the
// test stops early.
class CacheRoom {
public:
    explicit CacheRoom(std::size_t room) : before_(SourceCache::Instance().Capacity()) {
        SourceCache::Instance().SetCapacity(room);
    }
    ~CacheRoom() { SourceCache::Instance().SetCapacity(before_); }
    CacheRoom(const CacheRoom&) = delete;
    CacheRoom& operator=(const CacheRoom&) = delete;

private:
    const std::size_t before_;
};

TEST(OpenSourceTest, OnlyTheMostRecentFilesAreKept) {
    const OwnFolder folder;
    SourceCache& cache = SourceCache::Instance();
    const CacheRoom room(2);
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) {
        paths.push_back(folder.file("clip" + std::to_string(i) + ".mp4"));
        std::filesystem::copy_file(Korvel::Test::Fixture("h264_aac.mp4"), paths.back());
    }
    const long long before = cache.Reads();
    for (const std::string& path : paths)
        Korvel::ClientAPI::OpenSource(Korvel::ioPath(path));
    // The first went to make room for the third; the third is kept.
    Korvel::ClientAPI::OpenSource(Korvel::ioPath(paths[2]));
    EXPECT_EQ(cache.Reads(), before + 3);
    Korvel::ClientAPI::OpenSource(Korvel::ioPath(paths[0]));
    EXPECT_EQ(cache.Reads(), before + 4);
}

// With no room, each opening reads the file anew.
TEST(OpenSourceTest, ACacheWithoutRoomReadsEachTime) {
    const OwnFolder folder;
    SourceCache& cache = SourceCache::Instance();
    const CacheRoom room(0);
    const std::string path = folder.file("clip.mp4");
    std::filesystem::copy_file(Korvel::Test::Fixture("h264_aac.mp4"), path);
    const long long before = cache.Reads();
    const auto first = Korvel::ClientAPI::OpenSource(Korvel::ioPath(path));
    EXPECT_EQ(Korvel::ClientAPI::OpenSource(Korvel::ioPath(path))->GetStreamCount(), first->GetStreamCount());
    EXPECT_EQ(cache.Reads(), before + 2);
}

// A file written over and over takes the room of one file: what was read
// of it before goes, and the others stay.
TEST(OpenSourceTest, AChangedFileKeepsOnlyItsNewDescription) {
    const OwnFolder folder;
    SourceCache& cache = SourceCache::Instance();
    const CacheRoom room(2);
    const std::string kept = folder.file("kept.mp4");
    const std::string rewritten = folder.file("rewritten.mp4");
    std::filesystem::copy_file(Korvel::Test::Fixture("h264_aac.mp4"), kept);
    const long long before = cache.Reads();
    Korvel::ClientAPI::OpenSource(Korvel::ioPath(kept));
    for (const char* fixture : {"h264_aac.mp4", "mjpeg.avi", "vp9_opus.webm"}) {
        std::filesystem::copy_file(Korvel::Test::Fixture(fixture), rewritten,
                                   std::filesystem::copy_options::overwrite_existing);
        Korvel::ClientAPI::OpenSource(Korvel::ioPath(rewritten));
    }
    EXPECT_EQ(cache.Reads(), before + 4);
    Korvel::ClientAPI::OpenSource(Korvel::ioPath(kept));
    EXPECT_EQ(cache.Reads(), before + 4) << "the kept file was read again";
}

}  // namespace
