#include "ChildProcess.h"
#include "MediaFixtures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Korvel::Test::FixtureFolder;
using Korvel::Test::MakeOnce;
using Korvel::Test::MakeWithFfmpeg;
using Korvel::Test::ReadBytes;

// A fixture name of this process, with no file of an earlier run left.
std::string freshName(const std::string& stem, const std::string& extension) {
    const std::string name = stem + "-" + std::to_string(getpid()) + extension;
    fs::remove(fs::path(FixtureFolder()) / name);
    return name;
}

// The files of the fixture folder whose names start with `stem`.
std::vector<std::string> filesStartingWith(const std::string& stem) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(FixtureFolder()))
        if (entry.path().filename().string().rfind(stem, 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

// Several megabytes written in pieces, so that makers running at once
// would overlap.
const std::string& bigContent() {
    static const std::string content = [] {
        std::string bytes(8 << 20, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 7 + i / 4096);
        return bytes;
    }();
    return content;
}

// Appends a line to `log` (shared by processes), then writes bigContent().
void makeLogged(const std::string& log, const std::string& path) {
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const std::string line = std::to_string(getpid()) + "\n";
    ASSERT_EQ(write(fd, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    close(fd);
    std::ofstream file(path, std::ios::binary);
    const std::string& bytes = bigContent();
    for (std::size_t at = 0; at < bytes.size(); at += 65536)
        file.write(bytes.data() + at, 65536);
}

TEST(MediaFixturesTest, CallersAtOnceInThreadsAndProcessesMakeTheFileOnceAndReadItWhole) {
    const std::string name = freshName("at-once", ".bin");
    const std::string log = FixtureFolder() + "/" + name + ".makers";
    fs::remove(log);
    const auto ask = [&] {
        const std::string path = MakeOnce(name, [&](const std::string& to) { makeLogged(log, to); });
        return ReadBytes(path) == bigContent();
    };

    int start[2];
    ASSERT_EQ(pipe(start), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char go = 0;
        bool whole = false;
        if (read(start[0], &go, 1) == 1) {
            try {
                whole = ask();
            } catch (...) {
            }
        }
        _exit(whole ? 0 : 1);
    }
    std::promise<void> released;
    const std::shared_future<void> go = released.get_future().share();
    std::vector<std::future<bool>> threads;
    for (int i = 0; i < 4; ++i)
        threads.push_back(std::async(std::launch::async, [&] {
            go.wait();
            return ask();
        }));
    ASSERT_EQ(write(start[1], "x", 1), 1);
    released.set_value();

    for (auto& thread : threads)
        EXPECT_TRUE(thread.get()) << "a thread read a file that is not whole";
    EXPECT_EQ(TestSupport::waitChild(child), 0) << "the other process read a file that is not whole";
    close(start[0]);
    close(start[1]);
    const std::string makers = ReadBytes(log);
    EXPECT_EQ(std::count(makers.begin(), makers.end(), '\n'), 1)
        << "the file was made more than once";
    fs::remove(log);
    fs::remove(fs::path(FixtureFolder()) / name);
}

// Makers that fail or write nothing: the call throws and no file is left,
// neither under the name nor under a temporary one; the next call makes it.
TEST(MediaFixturesTest, AFailedMakingThrowsAndLeavesNoFile) {
    const std::vector<std::string> pattern = {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=5:duration=1"};
    const struct {
        std::string name;
        std::function<std::string(const std::string& name)> make;
    } cases[] = {
        {"maker writes nothing", [](const std::string& name) { return MakeOnce(name, [](const std::string&) {}); }},
        {"maker writes an empty file",
         [](const std::string& name) {
             return MakeOnce(name, [](const std::string& path) { std::ofstream{path}; });
         }},
        {"maker throws after writing",
         [](const std::string& name) {
             return MakeOnce(name, [](const std::string& path) {
                 std::ofstream{path} << "half";
                 throw std::runtime_error("stopped");
             });
         }},
        // ffmpeg exits cleanly, having written no byte.
        {"ffmpeg writes nothing",
         [&](const std::string& name) {
             std::vector<std::string> arguments = pattern;
             arguments.insert(arguments.end(), {"-t", "0", "-f", "rawvideo"});
             return MakeWithFfmpeg(name, arguments);
         }},
        {"ffmpeg fails",
         [](const std::string& name) { return MakeWithFfmpeg(name, {"-i", "no such input.mkv"}); }},
        // A Matroska file with a track and no frame: its streams are not found.
        {"ffmpeg writes a file without frames",
         [&](const std::string& name) {
             std::vector<std::string> arguments = pattern;
             arguments.insert(arguments.end(), {"-frames:v", "0"});
             return MakeWithFfmpeg(name, arguments);
         }},
    };
    for (const auto& c : cases) {
        const std::string stem = "failed-" + std::to_string(getpid());
        const std::string name = freshName("failed", ".mkv");
        EXPECT_THROW(c.make(name), std::runtime_error) << c.name;
        EXPECT_EQ(filesStartingWith(stem), std::vector<std::string>{}) << c.name;

        const std::string path = MakeWithFfmpeg(name, pattern);
        EXPECT_GT(fs::file_size(path), 0u) << c.name << ": the next call makes the file";
        fs::remove(path);
    }
}

TEST(MediaFixturesTest, AnEmptyFileInPlaceIsMadeAgain) {
    const std::string name = freshName("left-empty", ".txt");
    std::ofstream{fs::path(FixtureFolder()) / name};
    const std::string path = MakeOnce(name, [](const std::string& to) { std::ofstream{to} << "content"; });
    EXPECT_EQ(ReadBytes(path), "content");
    fs::remove(path);
}

// Raw sound opens as the format ffmpeg was told to write; raw pictures,
// which carry no size, are taken as written.
struct RawCase {
    const char* name;
    const char* extension;
    std::vector<std::string> arguments;
    std::uintmax_t size;
};

class RawOutput : public ::testing::TestWithParam<RawCase> {};

TEST_P(RawOutput, IsKeptWhole) {
    const RawCase& raw = GetParam();
    const std::string path = MakeWithFfmpeg(freshName("raw", raw.extension), raw.arguments);
    EXPECT_EQ(fs::file_size(path), raw.size);
    fs::remove(path);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, RawOutput,
    ::testing::Values(
        RawCase{"Sound", ".f32", {"-f", "lavfi", "-i", "sine=sample_rate=8000:duration=0.1", "-f", "f32le"},
                800u * sizeof(float)},
        RawCase{"Picture", ".bgra",
                {"-f", "lavfi", "-i", "testsrc=size=33x17:rate=1:duration=1", "-frames:v", "1", "-f", "rawvideo",
                 "-pix_fmt", "bgra"},
                33u * 17u * 4u}),
    [](const ::testing::TestParamInfo<RawCase>& info) { return std::string(info.param.name); });

}  // namespace
