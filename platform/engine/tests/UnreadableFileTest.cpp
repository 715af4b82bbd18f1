// A file that changes or goes away under its decoders ends their streams,
// is marked unreadable once, and is read again once it is back: also one
// written over in place by bytes or another video of its own size.
#include <engine/ICodecFactory.h>
#include <engine/IDataAudio.h>
#include <engine/IDataVideo.h>
#include <engine/IMediaSource.h>
#include <engine/OpenSource.h>
#include <engine/TranscodingErrors.h>
#include <engine/core/CoreManager.h>
#include <engine/core/UnreadableFiles.h>

#include <basekit/ioPath.h>

#include <FileChanges.h>
#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Korvel::Core::UnreadableFiles;
using Korvel::Test::FileChange;
using Korvel::Test::FileChangeCase;

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class UnreadableFile : public ::testing::TestWithParam<FileChangeCase> {
protected:
    void SetUp() override {
        path = Korvel::Test::FixtureFolder() + "/changing-" + std::to_string(getpid()) + "-" + GetParam().name + ".mp4";
        original = Korvel::Test::ReadBytes(Korvel::Test::Fixture("h264_aac.mp4"));
        writeBytes(path, original);
        UnreadableFiles::Instance().SetListener([this](const std::string& file, const Korvel::Proc::ProcessingError& e) {
            heard.push_back(file);
            codes.push_back(e.GetErrorCode());
        });
        auto& codecs = *Korvel::Core::CoreManager::Instance().GetCodecFactory();
        const auto source = Korvel::ClientAPI::OpenSource(Korvel::ioPath(path));
        video = codecs.CreateVideoDecoder(source->GetStream(0));
        audio = codecs.CreateAudioDecoder(source->GetStream(1));
    }
    void TearDown() override {
        UnreadableFiles::Instance().SetListener({});
        std::filesystem::remove(path);
    }

    // Makes the change while both streams are read, and reads them on; a
    // deleted file is read again when the streams are let go first.
    void change() {
        const bool sameSize = GetParam().change == FileChange::SameSize;
        ASSERT_TRUE(Korvel::Test::ChangeFile(
            path, GetParam().change, Korvel::Test::Fixture(sameSize ? "plain_portrait.mp4" : "vp9_opus.webm")));
        if (GetParam().change == FileChange::Deleted) {
            video->ReleaseInternalData();
            audio->ReleaseInternalData();
        }
    }
    template <class S>
    static int framesToTheEnd(S& stream) {
        int frames = 0;
        while (stream.Read())
            ++frames;
        return frames;
    }

    std::string path;
    std::string original;
    std::vector<std::string> heard;
    std::vector<int> codes;
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> video;
    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> audio;
};

TEST_P(UnreadableFile, EndsTheStreamsAndIsToldOnceThenReadAgainWhenBack) {
    for (int k = 0; k < 5; ++k) {
        ASSERT_TRUE(video->Read());
        ASSERT_TRUE(audio->Read());
    }
    ASSERT_NO_FATAL_FAILURE(change());
    // 2 s at 25 fps: the frames read before the change and those left in
    // the buffers, not the whole video.
    EXPECT_LT(framesToTheEnd(*video), 45);
    EXPECT_LT(framesToTheEnd(*audio), 80);
    EXPECT_TRUE(UnreadableFiles::Instance().IsUnreadable(path));
    EXPECT_EQ(heard, std::vector<std::string>{path}) << "once for both streams of the file";
    EXPECT_EQ(codes, std::vector<int>{Korvel::Proc::TE_INPUT_CORRUPTED});

    // Seeking an unreadable file again tells nothing new.
    video->RequestSeek(0, nullptr);
    video->DoSeek();
    EXPECT_FALSE(video->Read());
    EXPECT_EQ(heard.size(), 1u);

    writeBytes(path, original);
    video->RequestSeek(0, nullptr);
    video->DoSeek();
    audio->RequestSeek(0, nullptr);
    audio->DoSeek();
    const auto first = video->Read();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetTime(), 0);
    EXPECT_EQ(framesToTheEnd(*video), 49);
    EXPECT_GT(framesToTheEnd(*audio), 80);
    EXPECT_FALSE(UnreadableFiles::Instance().IsUnreadable(path));
    EXPECT_EQ(heard.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(DecoderTest, UnreadableFile,
                         ::testing::Values(Korvel::Test::truncated, Korvel::Test::replaced,
                                           Korvel::Test::deleted, Korvel::Test::scrambled,
                                           Korvel::Test::sameSize),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
