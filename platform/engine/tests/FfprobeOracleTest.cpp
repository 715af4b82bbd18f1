// Decoding every frame of a fixture in order gives what ffprobe reports of
// the same file: the same frames at the same times, the same audio samples.
#include "Streams.h"

#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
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

INSTANTIATE_TEST_SUITE_P(Fixtures, VideoAgainstFfprobe,
                         ::testing::Values(OracleCase{"h264_aac.mp4", 0, "v:0"}, OracleCase{"vp9_opus.webm", 0, "v:0"},
                                           OracleCase{"mjpeg.avi", 0, "v:0"},
                                           OracleCase{"three_streams.mkv", 1, "v:1"}));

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
