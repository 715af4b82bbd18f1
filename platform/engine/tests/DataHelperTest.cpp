// The correction helpers of codec descriptions: what FFmpeg's encoders and
// containers make of the settings they are given, and the bit rates that
// follow.
#include <engine/ChannelLayout.h>
#include <engine/IFormatCodecAudio.h>
#include <engine/IFormatCodecVideo.h>
#include <engine/SampleFormats.h>
#include <engine/formats/DataHelper.h>
#include <engine/formats/FormatDescription.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using Korvel::Conf::IFormatCodec;
using Korvel::Conf::IFormatCodecAudio;
using Korvel::Conf::IFormatCodecVideo;
using Korvel::Core::Property;

Property audioTree(const std::string& codec, int rate, int layout, int format) {
    Property tree(IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO);
    tree[IFormatCodec::TAG_CODEC_ID].SetString(codec);
    tree[IFormatCodecAudio::TAG_SAMPLE_RATE].SetInt64(rate);
    tree[IFormatCodecAudio::TAG_LAYOUT].SetInt64(layout);
    tree[IFormatCodecAudio::TAG_SAMPLE_FORMAT].SetInt64(format);
    return tree;
}

Property corrected(Property tree, const char* key) {
    Korvel::Conf::CreateDataHelper(key, tree[IFormatCodec::TAG_CODEC_ID].GetString())->Correct(tree);
    return tree;
}

TEST(AudioCodecHelper, GivesTheSamplesTheEncoderTakesAndTheBitRateOfLosslessCodecs) {
    using namespace Korvel::Conf;
    const struct {
        const char* name;
        Property given;
        int rate;
        int layout;
        int format;
        long long low;
        long long high;
    } rows[] = {
        {"PCM: exactly its samples", audioTree("pcm_s16le", 44100, CL_STEREO, SF_FLTP), 44100, CL_STEREO, SF_S16,
         1411200, 1411200},
        {"PCM of one channel", audioTree("pcm_s16le", 22050, CL_MONO, SF_S16), 22050, CL_MONO, SF_S16, 352800, 352800},
        {"FLAC: at most its samples", audioTree("flac", 48000, CL_STEREO, SF_S16), 48000, CL_STEREO, SF_S16, 768000,
         1536000},
        {"Opus: 48 kHz only", audioTree("opus", 44100, CL_STEREO, SF_S16), 48000, CL_STEREO, SF_S16, 0, 0},
        {"AAC: planar floats", audioTree("aac", 44100, CL_STEREO, SF_S16), 44100, CL_STEREO, SF_FLTP, 0, 0},
    };
    for (const auto& row : rows) {
        const Property tree = corrected(row.given, KEY_FILTER_AUDIO_CODEC);
        EXPECT_EQ(tree[IFormatCodecAudio::TAG_SAMPLE_RATE].GetInt64(), row.rate) << row.name;
        EXPECT_EQ(tree[IFormatCodecAudio::TAG_LAYOUT].GetInt64(), row.layout) << row.name;
        EXPECT_EQ(tree[IFormatCodecAudio::TAG_SAMPLE_FORMAT].GetInt64(), row.format) << row.name;
        EXPECT_EQ(GetMinBitrate(tree), row.low) << row.name;
        EXPECT_EQ(GetMaxBitrate(tree), row.high) << row.name;
    }
}

TEST(AudioCodecHelper, KeepsTheBitRateOfALossyCodec) {
    Property tree = audioTree("mp3", 44100, Korvel::Conf::CL_STEREO, Korvel::Conf::SF_FLTP);
    tree[IFormatCodec::TAG_BITRATE].SetInt64(192000);
    tree = corrected(tree, Korvel::Conf::KEY_FILTER_AUDIO_CODEC);
    EXPECT_EQ(Korvel::Conf::GetMinBitrate(tree), 192000);
    EXPECT_EQ(Korvel::Conf::GetMaxBitrate(tree), 192000);
}

TEST(VideoCodecHelper, GivesAFrameAndRateTheEncoderTakes) {
    const struct {
        const char* codec;
        long long width;
        long long height;
        Korvel::Core::Ratio rate;
        long long expectedWidth;
        long long expectedHeight;
        Korvel::Core::Ratio expectedRate;
    } rows[] = {
        {"h264", 161, 121, {30, 1}, 160, 120, {30, 1}},
        {"h264", 1280, 720, {30000, 1001}, 1280, 720, {30000, 1001}},
        {"mpeg2video", 720, 576, {26, 1}, 720, 576, {25, 1}},
        {"png", 161, 121, {30, 1}, 161, 121, {30, 1}},
    };
    for (const auto& row : rows) {
        Property tree(IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
        tree[IFormatCodec::TAG_CODEC_ID].SetString(row.codec);
        tree[IFormatCodecVideo::TAG_WIDTH].SetInt64(row.width);
        tree[IFormatCodecVideo::TAG_HEIGHT].SetInt64(row.height);
        tree[IFormatCodecVideo::TAG_FPS].SetRatio(row.rate);
        tree = corrected(tree, Korvel::Conf::KEY_FILTER_VIDEO_CODEC);
        EXPECT_EQ(tree[IFormatCodecVideo::TAG_WIDTH].GetInt64(), row.expectedWidth) << row.codec;
        EXPECT_EQ(tree[IFormatCodecVideo::TAG_HEIGHT].GetInt64(), row.expectedHeight) << row.codec;
        EXPECT_EQ(tree[IFormatCodecVideo::TAG_FPS].GetRatio(), row.expectedRate) << row.codec;
    }
}

TEST(VideoCodecHelper, TheDefaultBitRateIsThePresetsOwnOrFollowsTheFrame) {
    Property tree(IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    tree[IFormatCodecVideo::TAG_WIDTH].SetInt64(1920);
    tree[IFormatCodecVideo::TAG_HEIGHT].SetInt64(1080);
    tree[IFormatCodecVideo::TAG_FPS].SetRatio(Korvel::Core::Ratio{30, 1});
    const auto ofFrame = Korvel::Conf::FormatCodecVideoDescription::Create(tree, {});
    EXPECT_EQ(Korvel::Conf::GetDefaultVideoBitrate(*ofFrame), 2488320) << "0.04 bits a pixel";
    tree[IFormatCodecVideo::TAG_WIDTH].SetInt64(160);
    tree[IFormatCodecVideo::TAG_HEIGHT].SetInt64(120);
    EXPECT_EQ(Korvel::Conf::GetDefaultVideoBitrate(*Korvel::Conf::FormatCodecVideoDescription::Create(tree, {})),
              500000)
        << "the least rate";
    tree[IFormatCodec::TAG_BITRATE].SetInt64(4000000);
    EXPECT_EQ(Korvel::Conf::GetDefaultVideoBitrate(*Korvel::Conf::FormatCodecVideoDescription::Create(tree, {})),
              4000000);
}

TEST(ContainerHelper, AsksForGlobalHeadersWhereTheContainerNeedsThem) {
    for (const auto& [container, global] : {std::pair{"mp4", true}, {"matroska", true}, {"mp3", false}, {"wav", false}}) {
        Property tree(IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO);
        Korvel::Conf::CreateDataHelper(Korvel::Conf::KEY_FORMAT, container)->Correct(tree);
        EXPECT_EQ(tree.ChildExists(IFormatCodec::TAG_GLOBAL_HEADER) && tree[IFormatCodec::TAG_GLOBAL_HEADER].GetBool(),
                  global)
            << container;
    }
}

TEST(DataHelper, AnUnknownCodecOrContainerChangesNothing) {
    const Property given = audioTree("no-such-codec", 12345, Korvel::Conf::CL_STEREO, Korvel::Conf::SF_S16);
    for (const char* key :
         {Korvel::Conf::KEY_FILTER_AUDIO_CODEC, Korvel::Conf::KEY_FILTER_VIDEO_CODEC, Korvel::Conf::KEY_FORMAT}) {
        Property tree = given;
        Korvel::Conf::CreateDataHelper(key, "no-such-codec")->Correct(tree);
        EXPECT_EQ(tree[IFormatCodecAudio::TAG_SAMPLE_RATE].GetInt64(), 12345) << key;
        EXPECT_FALSE(tree.ChildExists(IFormatCodec::TAG_BITRATE)) << key;
    }
}

}  // namespace
