#include <engine/ChannelLayout.h>
#include <engine/FrameInfo.h>
#include <engine/SampleInfo.h>
#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>
#include <util/Format.h>
#include <util/Units.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(FormatTest, DurationsInSeconds) {
    const struct {
        int seconds;
        const char* text;
    } rows[] = {
        {0, "00:00"},        {59, "00:59"},       {3599, "59:59"},     {3600, "01:00:00"},
        {86399, "23:59:59"}, {86400, "24:00:00"}, {90061, "25:01:01"}, {360000, "100:00:00"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Format::time(row.seconds), row.text) << row.seconds << " s";
}

TEST(FormatTest, DurationsInMilliseconds) {
    const struct {
        long long milliseconds;
        const char* text;
    } rows[] = {
        {0, "00:00"},           {1000, "00:01"},       {1001, "00:01.001"},       {61500, "01:01.500"},
        {3599999, "59:59.999"}, {3600000, "01:00:00"}, {3600500, "01:00:00.500"}, {86400001, "24:00:00.001"},
        {90061000, "25:01:01"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Format::timeMs(row.milliseconds), row.text) << row.milliseconds << " ms";
}

TEST(FormatTest, MillisecondsAsTimeOfDayWrapAtMidnight) {
    EXPECT_EQ(Format::msToQTime(61500), QTime(0, 1, 1, 500));
    EXPECT_EQ(Format::msToQTime(86400000LL + 5), QTime(0, 0, 0, 5));
    EXPECT_EQ(Format::msToQTime(0), QTime(0, 0));
}

TEST(FormatTest, PrettyNumbers) {
    const struct {
        double value;
        char format;
        int precision;
        const char* text;
    } rows[] = {
        {25.0, 'f', 2, "25"},
        {29.97002997, 'f', 2, "29.97"},
        {24000.0 / 1001, 'f', 2, "23.98"},
        {25.3, 'f', 2, "25"},
        {25.5, 'f', 2, "25.50"},
        {0.0, 'f', 2, "0"},
        {59.94, 'f', 1, "59.9"},
        {std::numeric_limits<double>::infinity(), 'f', 2, "inf"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Format::prettyNumber(row.value, row.format, row.precision), row.text) << row.value;
}

TEST(FormatTest, FrameSizesAndShapesAgreeForBothSources) {
    const struct {
        int width;
        int height;
        const char* settings;
    } rows[] = {
        {1920, 1080, "1920x1080 16:9"}, {720, 576, "720x576 5:4"},  {1440, 1080, "1440x1080 4:3"},
        {1080, 1920, "1080x1920 9:16"}, {1280, 0, "1280x0 1280:0"}, {0, 0, "0x0 0:0"},
    };
    for (const auto& row : rows) {
        Media::Video video;
        video.width = row.width;
        video.height = row.height;
        video.aspectX = 4;  // the stored aspect plays no part
        Korvel::Conf::FrameInfo frame;
        frame.width = row.width;
        frame.height = row.height;
        const QString resolution = QStringLiteral("%1x%2").arg(row.width).arg(row.height);

        EXPECT_EQ(Format::videoSettings(&video), row.settings);
        EXPECT_EQ(Format::videoSettings(frame), row.settings);
        EXPECT_EQ(Format::videoResolution(&video), resolution);
        EXPECT_EQ(Format::videoResolution(frame), resolution);
    }
}

TEST(FormatTest, ProjectLinesAgreeForBothSources) {
    const struct {
        const char* name;
        int width, height, rateN, rateD;
        int sampleRate;
        int layout;
        const char* text;
    } rows[] = {
        {"NTSC rate", 1280, 720, 30000, 1001, 44100, Korvel::Conf::CL_STEREO,
         "1280x720 16:9 29.97 FPS, 44.1 kHz stereo"},
        {"whole rate", 720, 576, 25, 1, 48000, Korvel::Conf::CL_MONO, "720x576 5:4 25 FPS, 48 kHz mono"},
        {"surround", 1920, 1080, 24000, 1001, 48000, Korvel::Conf::CL_5POINT1_BACK,
         "1920x1080 16:9 23.98 FPS, 48 kHz 5.1"},
    };
    for (const auto& row : rows) {
        Media::Video video;
        video.width = row.width;
        video.height = row.height;
        video.frameRateN = row.rateN;
        video.frameRateD = row.rateD;
        Media::Audio audio;
        audio.sampleRate = row.sampleRate;
        audio.channelLayout = row.layout;
        Korvel::Conf::FrameInfo frame;
        frame.width = row.width;
        frame.height = row.height;
        Korvel::Conf::SampleInfo samples;
        samples.sampleRate = row.sampleRate;
        samples.layout = row.layout;

        EXPECT_EQ(Format::projectSettings(&video, &audio), row.text) << row.name;
        EXPECT_EQ(Format::projectSettings(frame, boost::rational<long long>(row.rateN, row.rateD), samples), row.text)
            << row.name;
    }
}

TEST(FormatTest, ProjectLineOfAVideoWithoutRateDenominatorShowsZero) {
    Media::Video video;
    video.width = 640;
    video.height = 480;
    video.frameRateD = 0;
    Media::Audio audio;
    EXPECT_EQ(Format::projectSettings(&video, &audio), "640x480 4:3 0 FPS, 44.1 kHz stereo");
}

TEST(FormatTest, AudioLinesJoinDifferentBitRates) {
    const struct {
        long long lowest, highest;
        int sampleRate;
        int layout;
        const char* text;
    } rows[] = {
        {128000, 128000, 48000, Korvel::Conf::CL_STEREO, "128 kbps 48 kHz stereo"},
        {96000, 320000, 44100, Korvel::Conf::CL_STEREO, "96 kbps - 320 kbps 44.1 kHz stereo"},
        {1500000, 1500000, 32000, Korvel::Conf::CL_MONO, "1.5 Mbps 32 kHz mono"},
    };
    for (const auto& row : rows) {
        Media::Audio audio;
        audio.sampleRate = row.sampleRate;
        audio.channelLayout = row.layout;
        Korvel::Conf::SampleInfo samples;
        samples.sampleRate = row.sampleRate;
        samples.layout = row.layout;
        EXPECT_EQ(Format::audioSettings(&audio, row.lowest, row.highest), row.text);
        EXPECT_EQ(Format::audioSettings(samples, row.lowest, row.highest), row.text);
    }
}

TEST(FormatTest, UnitTexts) {
    const struct {
        long long value;
        const char* sampleRate;
        const char* bitrate;
    } rows[] = {
        {800, "800 Hz", "800 bps"},
        {44100, "44.1 kHz", "44.1 kbps"},
        {48000, "48 kHz", "48 kbps"},
        {2000000, "2000 kHz", "2 Mbps"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Korvel::Util::FormatSampleRate(row.value), row.sampleRate);
        EXPECT_EQ(Korvel::Util::FormatBitrate(row.value), row.bitrate);
    }
}

}  // namespace
