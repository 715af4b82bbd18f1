// Decoding every frame of a fixture in order gives what ffprobe reports of
// the same file: the same frames at the same times, the same audio samples.
#include "FilterChecks.h"
#include "Streams.h"

#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// One row per frame of ffprobe's CSV output: the values of `entries`.
std::vector<std::vector<std::string>> probeFrames(const std::string& path, const std::string& streamSelector,
                                                  const std::string& entries) {
    const std::string command = "ffprobe -v error -select_streams " + streamSelector + " -show_entries frame=" +
                                entries + " -of csv=p=0 '" + path + "'";
    std::vector<std::vector<std::string>> rows;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return rows;
    char line[512];
    while (fgets(line, sizeof line, pipe)) {
        std::stringstream text(line);
        std::vector<std::string> row;
        std::string field;
        while (std::getline(text, field, ','))
            if (!field.empty() && field != "\n")
                row.push_back(field);
        if (!row.empty())
            rows.push_back(row);
    }
    pclose(pipe);
    return rows;
}

long long microseconds(const std::string& seconds) { return std::llround(std::stod(seconds) * 1e6); }

// The container's start, which the engine's times count from.
long long fileStart(const std::string& path) {
    FILE* pipe = popen(("ffprobe -v error -show_entries format=start_time -of csv=p=0 '" + path + "'").c_str(), "r");
    char line[64] = "0";
    if (pipe) {
        if (!fgets(line, sizeof line, pipe))
            line[0] = '0';
        pclose(pipe);
    }
    return microseconds(line);
}

struct OracleCase {
    const char* fixture;
    int stream;
    const char* selector;
};

void PrintTo(const OracleCase& c, std::ostream* out) { *out << c.fixture << " " << c.selector; }

class VideoAgainstFfprobe : public ::testing::TestWithParam<OracleCase> {};

TEST_P(VideoAgainstFfprobe, SameFramesAtTheSameTimes) {
    const std::string path = Korvel::Test::Fixture(GetParam().fixture);
    const auto probed = probeFrames(path, GetParam().selector, "best_effort_timestamp_time");
    ASSERT_FALSE(probed.empty());
    const auto stream = EngineTest::VideoDecoder(GetParam().fixture, GetParam().stream);
    const std::vector<EngineTest::Span> frames = EngineTest::ReadAll(*stream);
    ASSERT_EQ(frames.size(), probed.size());
    const long long start = fileStart(path);
    for (std::size_t i = 0; i < frames.size(); ++i)
        // ffprobe prints whole microseconds; Matroska keeps milliseconds.
        EXPECT_NEAR(frames[i].time, microseconds(probed[i][0]) - start, 1) << "frame " << i;
}

// The start of every frame as ffprobe reports it, in the engine's time.
std::vector<long long> probedStarts(const OracleCase& c) {
    const std::string path = Korvel::Test::Fixture(c.fixture);
    const long long start = fileStart(path);
    std::vector<long long> starts;
    for (const auto& row : probeFrames(path, c.selector, "best_effort_timestamp_time"))
        starts.push_back(microseconds(row[0]) - start);
    return starts;
}

// A frame's span reaches to the start of the next frame, whatever the
// container says of its duration; the last one's span reaches at least to
// the stream's end.
TEST_P(VideoAgainstFfprobe, SpansReachTheNextFramesStart) {
    const std::vector<long long> starts = probedStarts(GetParam());
    ASSERT_FALSE(starts.empty());
    const auto stream = EngineTest::VideoDecoder(GetParam().fixture, GetParam().stream);
    const std::vector<EngineTest::Span> frames = EngineTest::ReadAll(*stream);
    ASSERT_EQ(frames.size(), starts.size());
    for (std::size_t i = 0; i + 1 < frames.size(); ++i)
        EXPECT_NEAR(frames[i].time + frames[i].duration, starts[i + 1], 1) << "frame " << i;
    EXPECT_GT(frames.back().duration, 0);
    EXPECT_GE(frames.back().time + frames.back().duration, stream->GetDuration());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, VideoAgainstFfprobe,
                         ::testing::Values(OracleCase{"h264_aac.mp4", 0, "v:0"}, OracleCase{"vp9_opus.webm", 0, "v:0"},
                                           OracleCase{"mjpeg.avi", 0, "v:0"},
                                           OracleCase{"three_streams.mkv", 1, "v:1"},
                                           OracleCase{"regular.mkv", 0, "v:0"},
                                           OracleCase{"irregular.mkv", 0, "v:0"}));

// Seeks to the first microseconds and the last millisecond of every frame,
// forward and then backward over the file, across key frames and B-frames.
// The fixtures keep whole microseconds, so ffprobe's times are exact.
class SeekAgainstFfprobe : public ::testing::TestWithParam<OracleCase> {};

TEST_P(SeekAgainstFfprobe, ASeekGivesTheFrameWhoseSpanHoldsTheTarget) {
    const std::vector<long long> starts = probedStarts(GetParam());
    ASSERT_GT(starts.size(), 12u);
    const auto stream = EngineTest::VideoDecoder(GetParam().fixture, GetParam().stream);
    const std::vector<EngineTest::Span> frames = EngineTest::ReadAll(*stream);
    ASSERT_EQ(frames.size(), starts.size());
    const long long end = frames.back().time + frames.back().duration;
    // Where each frame's span ends.
    std::vector<long long> ends(starts.begin() + 1, starts.end());
    ends.push_back(end);

    // Frame numbers and targets: forward with four targets, then backward
    // with two.
    const int count = static_cast<int>(starts.size());
    std::vector<std::pair<int, long long>> seeks;
    for (int k = 0; k < count; ++k)
        for (const long long target : {starts[k], starts[k] + 1, ends[k] - 1000, ends[k] - 1})
            seeks.emplace_back(k, target);
    for (int k = count - 1; k >= 0; --k)
        for (const long long target : {ends[k] - 1, starts[k]})
            seeks.emplace_back(k, target);
    for (const auto& [k, target] : seeks) {
        SCOPED_TRACE("frame " + std::to_string(k) + ", seek to " + std::to_string(target));
        EXPECT_TRUE(EngineTest::SeekTo(*stream, target));
        EXPECT_EQ(stream->GetPosition(), starts[k]);
        const auto frame = stream->Read();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetTime(), starts[k]);
        EXPECT_EQ(frame->GetTime() + frame->GetDuration(), ends[k]);
        const auto next = stream->Read();
        if (k + 1 < count) {
            ASSERT_TRUE(next);
            EXPECT_EQ(next->GetTime(), starts[k + 1]);
        } else {
            EXPECT_FALSE(next);
        }
    }
    EXPECT_TRUE(EngineTest::SeekTo(*stream, end));
    EXPECT_FALSE(stream->Read()) << "past the last frame";
    EXPECT_TRUE(EngineTest::SeekTo(*stream, starts[0] - 1));
    const auto first = stream->Read();
    ASSERT_TRUE(first) << "before the first frame";
    EXPECT_EQ(first->GetTime(), starts[0]);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SeekAgainstFfprobe,
                         ::testing::Values(OracleCase{"irregular.mkv", 0, "v:0"}, OracleCase{"regular.mkv", 0, "v:0"},
                                           OracleCase{"vp9_opus.webm", 0, "v:0"},
                                           OracleCase{"h264_aac.mp4", 0, "v:0"}));

class AudioAgainstFfprobe : public ::testing::TestWithParam<OracleCase> {};

TEST_P(AudioAgainstFfprobe, SameSampleCount) {
    const std::string path = Korvel::Test::Fixture(GetParam().fixture);
    long long probedSamples = 0;
    for (const auto& row : probeFrames(path, GetParam().selector, "nb_samples"))
        probedSamples += std::stoll(row[0]);
    ASSERT_GT(probedSamples, 0);
    const auto stream = EngineTest::AudioDecoder(GetParam().fixture, GetParam().stream);
    long long samples = 0;
    while (auto block = stream->Read())
        samples += block->GetSampleCount();
    EXPECT_EQ(samples, probedSamples);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, AudioAgainstFfprobe,
                         ::testing::Values(OracleCase{"h264_aac.mp4", 1, "a:0"}, OracleCase{"vp9_opus.webm", 1, "a:0"},
                                           OracleCase{"mjpeg.avi", 1, "a:0"}, OracleCase{"tone.wav", 0, "a:0"}));

}  // namespace
