#include "FieldChecks.h"

#include <interface/Capture/Audio.h>
#include <interface/Capture/CountDown.h>
#include <interface/Composition/Marker.h>
#include <interface/Composition/Range.h>
#include <interface/Device/Output.h>
#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>
#include <interface/Playback/Object.h>
#include <interface/Serialize/ObjectFactory.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using FieldChecks::Changes;
using VideoOutput = Device::Output<Media::Video>;
using AudioOutput = Device::Output<Media::Audio>;

template <class T>
bool madeDefault(const Serialize::ISerializable* made) {
    auto* typed = dynamic_cast<const T*>(made);
    return typed && *typed == T();
}

TEST(PlaybackCaptureRecordsTest, FactoryMakesDefaultObjects) {
    struct Case {
        const char* name;
        bool (*isDefault)(const Serialize::ISerializable*);
    };
    const Case cases[] = {
        {"Playback", madeDefault<Playback::Object>},
        {"VideoOutput", madeDefault<VideoOutput>},
        {"AudioOutput", madeDefault<AudioOutput>},
        {"Capture::Audio", madeDefault<Capture::Audio>},
    };
    const Serialize::ObjectFactory factory;
    for (const Case& c : cases) {
        std::unique_ptr<Serialize::ISerializable> made(factory.CreateObject(c.name));
        EXPECT_EQ(made->GetNameInArchive(), c.name);
        EXPECT_TRUE(c.isDefault(made.get())) << c.name;
    }
    const Capture::Audio audio;
    EXPECT_EQ(audio.state, Capture::Audio::Idle);
    EXPECT_EQ(audio.quality, 5);
    EXPECT_EQ(audio.volume, 100);
    EXPECT_THROW(factory.CreateObject("Capture::CountDown"), std::domain_error);
}

TEST(PlaybackCaptureRecordsTest, ArchivesKeepTheElementAndDumpsListTheFields) {
    struct Case {
        std::unique_ptr<Serialize::ISerializable> object;
        std::vector<std::string> dump;
    };
    Case cases[] = {
        {std::make_unique<Playback::Object>(),
         {"Name video", "ObjectRef", "Name audio", "ObjectRef", "Name position", "ObjectRef", "Name boundRange",
          "ObjectRef", "Name state", "int32_t", "Name isBusy", "bool", "Name isWaiting", "bool"}},
        {std::make_unique<VideoOutput>(),
         {"Name width", "int32_t", "Name height", "int32_t", "Name paddingColor", "uint32_t", "Name fullScreen",
          "bool", "Name playback", "ObjectRef", "Name initialized", "bool"}},
        {std::make_unique<AudioOutput>(), {"Name volume", "double", "Name playback", "ObjectRef"}},
        {std::make_unique<Capture::Audio>(),
         {"Name state", "int32_t", "Name deviceId", "String", "Name filePath", "StringPtr", "Name errorString",
          "StringPtr", "Name duration", "int64_t", "Name quality", "int32_t", "Name volume", "int32_t",
          "Name peakValue", "double"}},
        {std::make_unique<Capture::CountDown>(), {"Name value", "int32_t"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->GetNameInArchive());
        EXPECT_EQ(RecordChecks::bodyLines(*c.object),
                  (std::vector<std::string>{"BodyStart " + c.object->GetNameInArchive() + " self", "BodyEnd"}));
        EXPECT_EQ(FieldChecks::dumpKinds(*c.object), c.dump);
    }
    EXPECT_EQ(Capture::CountDown().GetNameInArchive(), "Capture::CountDown");
}

// Filled records and their referents, shared by the tests below.
class PlaybackCaptureRecordsFixture : public ::testing::Test {
protected:
    Playback::Object playback() const {
        Playback::Object object;
        object.video = &video;
        object.audio = &audio;
        object.position = &marker;
        object.boundRange = &range;
        object.state = Playback::Object::Playing;
        object.isBusy = true;
        object.isWaiting = true;
        return object;
    }
    VideoOutput videoOutput() const {
        VideoOutput output;
        output.playback = &player;
        output.width = 640;
        output.height = 360;
        output.paddingColor = 0xff202020u;
        output.fullScreen = true;
        output.initialized = true;
        return output;
    }
    AudioOutput audioOutput() const {
        AudioOutput output;
        output.playback = &player;
        output.volume = 0.5;
        return output;
    }
    Capture::Audio capture() const {
        Capture::Audio object;
        object.state = Capture::Audio::Recording;
        object.deviceId = "mic";
        object.filePath = &path;
        object.errorString = &error;
        object.duration = 1500;
        object.quality = 7;
        object.volume = 80;
        object.peakValue = 0.25;
        return object;
    }

    Media::Video video;
    Media::Audio audio;
    Composition::Marker marker;
    Composition::Range range;
    Playback::Object player;
    Types::String path{QStringLiteral("Rec-1.wav")};
    Types::String error{QStringLiteral("failed")};
};

TEST_F(PlaybackCaptureRecordsFixture, EqualityCoversEveryField) {
    FieldChecks::expectEveryFieldCounts<Playback::Object>(
        playback(), {{"video", [](auto& o) { o.video = nullptr; }},
                     {"audio", [](auto& o) { o.audio = nullptr; }},
                     {"position", [](auto& o) { o.position = nullptr; }},
                     {"boundRange", [](auto& o) { o.boundRange = nullptr; }},
                     {"state", [](auto& o) { o.state = Playback::Object::Paused; }},
                     {"isBusy", [](auto& o) { o.isBusy = false; }},
                     {"isWaiting", [](auto& o) { o.isWaiting = false; }}});
    FieldChecks::expectEveryFieldCounts<VideoOutput>(
        videoOutput(), {{"playback", [](auto& o) { o.playback = nullptr; }},
                        {"width", [](auto& o) { ++o.width; }},
                        {"height", [](auto& o) { ++o.height; }},
                        {"paddingColor", [](auto& o) { ++o.paddingColor; }},
                        {"fullScreen", [](auto& o) { o.fullScreen = false; }},
                        {"initialized", [](auto& o) { o.initialized = false; }}});
    FieldChecks::expectEveryFieldCounts<AudioOutput>(
        audioOutput(), {{"playback", [](auto& o) { o.playback = nullptr; }},
                        {"volume", [](auto& o) { o.volume = 0.999; }}});
    FieldChecks::expectEveryFieldCounts<Capture::Audio>(
        capture(), {{"state", [](auto& o) { o.state = Capture::Audio::Failed; }},
                    {"deviceId", [](auto& o) { o.deviceId.clear(); }},
                    {"filePath", [](auto& o) { o.filePath = nullptr; }},
                    {"errorString", [](auto& o) { o.errorString = nullptr; }},
                    {"duration", [](auto& o) { ++o.duration; }},
                    {"quality", [](auto& o) { o.quality = 9; }},
                    {"volume", [](auto& o) { --o.volume; }},
                    {"peakValue", [](auto& o) { o.peakValue = 1.0; }}});
    Capture::CountDown three;
    three.value = 3;
    FieldChecks::expectEveryFieldCounts<Capture::CountDown>(three, {{"value", [](auto& o) { o.value = 2; }}});
}

TEST_F(PlaybackCaptureRecordsFixture, NanVolumesDiffer) {
    AudioOutput output;
    output.volume = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(output, output);
}

TEST_F(PlaybackCaptureRecordsFixture, DumpsShowTheValues) {
    const std::vector<std::string> dump = Records::lines(videoOutput(), Records::Walk::Logging);
    EXPECT_EQ(dump, (std::vector<std::string>{"BodyStart VideoOutput", "Name width", "int32_t 640",
                                              "Name height", "int32_t 360", "Name paddingColor",
                                              "uint32_t " + std::to_string(0xff202020u), "Name fullScreen",
                                              "bool 1", "Name playback",
                                              "ObjectRef " + std::to_string(player.GetObjectId().value()),
                                              "Name initialized", "bool 1", "BodyEnd"}));
    const std::vector<Tape::Event> events = Records::record(capture(), Records::Walk::Logging);
    ASSERT_EQ(events.size(), 18u);
    EXPECT_EQ(events[4].text, "mic");
    EXPECT_EQ(events[6].pointer, &path);
    EXPECT_EQ(events[8].pointer, &error);
}

TEST_F(PlaybackCaptureRecordsFixture, ArchivedRecordsComeBackEmpty) {
    FieldChecks::expectComesBackEmpty(playback());
    FieldChecks::expectComesBackEmpty(videoOutput());
    FieldChecks::expectComesBackEmpty(audioOutput());
    FieldChecks::expectComesBackEmpty(capture());
}

}  // namespace
