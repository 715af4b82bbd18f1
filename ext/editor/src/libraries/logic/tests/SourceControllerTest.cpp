#include "ClipChainSupport.h"

#include <logic/Composition/EmptyStream.h>
#include <logic/Media/SourceController/SourceController.h>

#include <interface/Media/Audio.h>
#include <interface/Media/PreviewGenerator.h>
#include <interface/Media/StreamBuilder.h>
#include <interface/Media/Video.h>
#include <interface/StaticPreview/ImageObject.h>
#include <interface/StaticPreview/WaveformObject.h>
#include <interface/Types/Blob.h>

#include <engine/SampleFormats.h>
#include <engine/SampleInfo.h>
#include <engine/effects/SettingsResizer.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using VideoBuilder = Media::StreamBuilder<Media::Video, Korvel::Proc::IStreamVideo, Korvel::Proc::SettingsResizer>;
using AudioBuilder = Media::StreamBuilder<Media::Audio, Korvel::Proc::IStreamAudio, Korvel::Conf::SampleInfo>;
using VideoRequest =
    Media::Details::StreamBuildRequest<Media::Video, Korvel::Proc::IStreamVideo, Korvel::Proc::SettingsResizer>;
using VideoNotification = Media::Details::StreamBuildNotification<Media::Video, Korvel::Proc::IStreamVideo>;

// Hears the stream notifications of one clip source.
class Listener : public PubSub::Subscriber<VideoNotification> {
public:
    Listener() : PubSub::Agent("Listener") {}
    void notify(const VideoNotification&) override { ++heard; }
    int heard = 0;
};

class SourceControllerTest : public ::testing::Test {
protected:
    SourceControllerTest() {
        output.width = 64;
        output.height = 48;
        output.frameRateN = 25;
        output.frameRateD = 1;
        resizer = Korvel::Proc::SettingsResizer(Korvel::Conf::FrameInfo{64, 48, 1, 1}, 4, 3, 0);
        sound.channelLayout = Korvel::Conf::CL_MONO;
        sound.sampleRate = 200;
        sound.sampleFormat = Korvel::Conf::SF_U8;
        video.to = 1000;
        audio.to = 1000;
    }

    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> videoInput() const { return EmptyStream::create(&output, 1000000); }
    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> audioInput() const { return EmptyStream::create(&sound, 1000000); }

    std::unique_ptr<Media::SourceController> controllers = std::make_unique<Media::SourceController>();
    Media::Source<Media::Video> video;
    Media::Source<Media::Audio> audio;
    Media::Video output;
    Media::Audio sound;
    Korvel::Proc::SettingsResizer resizer;
    Korvel::Conf::SampleInfo sampleInfo;
};

TEST_F(SourceControllerTest, AnswersEveryRequestWithANewChain) {
    const auto input = videoInput();
    // Builders of one source hear each other's answers: keep the first.
    const auto first = VideoBuilder(&video, input, resizer, 1000000, &output).stream;
    const auto second = VideoBuilder(&video, input, resizer, 1000000, &output).stream;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first, input) << "a video chain always fits the picture";

    const auto sound = audioInput();
    const AudioBuilder untouched(&audio, sound, sampleInfo, 1000000, &this->sound);
    EXPECT_EQ(untouched.stream, sound);
}

TEST_F(SourceControllerTest, PreviewsOfBothKinds) {
    const Media::PreviewGenerator<Media::Video, Korvel::Proc::IStreamVideo, Korvel::Proc::SettingsResizer> picture(
        &video, videoInput(), resizer);
    ASSERT_NE(picture.preview, nullptr);
    EXPECT_NE(dynamic_cast<const StaticPreview::ImageObject*>(picture.preview.get()), nullptr);

    const Media::PreviewGenerator<Media::Audio, Korvel::Proc::IStreamAudio, Korvel::Conf::SampleInfo> wave(
        &audio, audioInput(), sampleInfo);
    const auto* waveform = dynamic_cast<const StaticPreview::WaveformObject*>(wave.preview.get());
    ASSERT_NE(waveform, nullptr);
    EXPECT_EQ(waveform->waveform->size(), 200);
}

TEST_F(SourceControllerTest, OnlySubscribedRequestersHearTheAnswer) {
    Listener listener;
    PubSub::publish(VideoRequest(&video, videoInput(), &resizer, 1000000, &output));
    EXPECT_EQ(listener.heard, 0);
    listener.subscribe(&video);
    PubSub::publish(VideoRequest(&video, videoInput(), &resizer, 1000000, &output));
    EXPECT_EQ(listener.heard, 1);
}

TEST_F(SourceControllerTest, FailedChainPublishesNothing) {
    ClipTest::TestEffect unknown("Unknown", 0);
    ClipTest::Catalogue catalogue;
    video.effects = {&unknown};
    Listener listener;
    listener.subscribe(&video);
    EXPECT_ANY_THROW(VideoBuilder(&video, videoInput(), resizer, 1000000, &output));
    EXPECT_EQ(listener.heard, 0);
}

TEST_F(SourceControllerTest, NoAnswersAfterTheOwnerIsGone) {
    controllers.reset();
    const VideoBuilder builder(&video, videoInput(), resizer, 1000000, &output);
    EXPECT_EQ(builder.stream, nullptr);
    const AudioBuilder sound(&audio, audioInput(), sampleInfo, 1000000, &this->sound);
    EXPECT_EQ(sound.stream, nullptr);
}

}  // namespace
