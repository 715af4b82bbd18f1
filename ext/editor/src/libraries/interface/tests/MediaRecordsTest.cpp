#include "RecordChannel.h"
#include "RecordChecks.h"

#include <interface/Composition/Object.h>
#include <interface/Effect/Object.h>
#include <interface/FilePreset/Preset.h>
#include <interface/Media/Audio.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTarget.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Media/Source.h>
#include <interface/Media/Video.h>
#include <interface/Serialize/ArchiveError.h>
#include <interface/Serialize/ObjectFactory.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Media::File;
using Records::XmlChannel;
using VideoTrack = Media::File::Track::Video;
using AudioTrack = Media::File::Track::Audio;

using Records::keysOf;

// Points the reference under `key` at another object of the document.
QByteArray retarget(QByteArray document, const char* key, const Serialize::ISerializable& from,
                    const Serialize::ISerializable& to) {
    const auto element = [key](const Serialize::ISerializable& object) {
        return QByteArray("<") + key + " type=\"ObjectRef\" value=\"" +
               QByteArray::number(qulonglong(object.GetObjectId().value())) + "\"/>";
    };
    EXPECT_TRUE(document.contains(element(from))) << key;
    return document.replace(element(from), element(to));
}

TEST(MediaRecordsTest, FactoryMakesEachClassWithItsDefaults) {
    struct Case {
        const char* name;
        std::function<void(Serialize::ISerializable*)> check;
    };
    const Case cases[] = {
        {"Video",
         [](Serialize::ISerializable* made) {
             auto* video = dynamic_cast<Media::Video*>(made);
             ASSERT_NE(video, nullptr);
             EXPECT_EQ(dynamic_cast<VideoTrack*>(made), nullptr);
             EXPECT_EQ(video->width, 1920);
             EXPECT_EQ(video->height, 1080);
             EXPECT_EQ(video->frameRateN, 30000);
             EXPECT_EQ(video->frameRateD, 1001);
             EXPECT_EQ(video->aspectX, 1);
             EXPECT_EQ(video->aspectY, 1);
             EXPECT_EQ(video->resizeMode, 0);
             EXPECT_FALSE(video->forExport);
         }},
        {"Audio",
         [](Serialize::ISerializable* made) {
             auto* audio = dynamic_cast<Media::Audio*>(made);
             ASSERT_NE(audio, nullptr);
             EXPECT_EQ(dynamic_cast<AudioTrack*>(made), nullptr);
             EXPECT_EQ(audio->channelLayout, 2);
             EXPECT_EQ(audio->sampleRate, 44100);
             EXPECT_EQ(audio->sampleFormat, 1);
         }},
        {"File",
         [](Serialize::ISerializable* made) {
             auto* file = dynamic_cast<File*>(made);
             ASSERT_NE(file, nullptr);
             EXPECT_EQ(file->path, nullptr);
             EXPECT_EQ(file->size, 0);
             EXPECT_TRUE(file->format.empty());
             EXPECT_EQ(file->length, 0);
             EXPECT_FALSE(file->isOpening || file->isOpened || file->isFailed);
             EXPECT_TRUE(file->videoTracks.empty() && file->audioTracks.empty());
             EXPECT_EQ(file->composition, nullptr);
         }},
        {"Track",
         [](Serialize::ISerializable* made) {
             auto* track = dynamic_cast<File::Track*>(made);
             ASSERT_NE(track, nullptr);
             EXPECT_EQ(dynamic_cast<VideoTrack*>(made), nullptr);
             EXPECT_EQ(dynamic_cast<AudioTrack*>(made), nullptr);
             EXPECT_EQ(track->file, nullptr);
             EXPECT_EQ(track->index, 0);
             EXPECT_TRUE(track->codecId.empty());
             EXPECT_EQ(track->bitrate, 0);
         }},
        {"VideoTrack",
         [](Serialize::ISerializable* made) {
             auto* track = dynamic_cast<VideoTrack*>(made);
             ASSERT_NE(track, nullptr);
             EXPECT_EQ(track->width, 1920);
             EXPECT_EQ(track->height, 1080);
             EXPECT_EQ(track->file, nullptr);
             EXPECT_FALSE(track->isImage);
         }},
        {"AudioTrack",
         [](Serialize::ISerializable* made) {
             auto* track = dynamic_cast<AudioTrack*>(made);
             ASSERT_NE(track, nullptr);
             EXPECT_EQ(track->sampleRate, 44100);
             EXPECT_EQ(track->index, 0);
         }},
    };
    Serialize::ObjectFactory factory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Serialize::ISerializable> made(factory.CreateObject(c.name));
        std::unique_ptr<Serialize::ISerializable> second(factory.CreateObject(c.name));
        EXPECT_EQ(made->GetNameInArchive(), c.name);
        EXPECT_NE(made->GetObjectId(), second->GetObjectId());
        c.check(made.get());
    }
}

TEST(MediaRecordsTest, ClassesOutsideTheFactory) {
    Serialize::ObjectFactory factory;
    for (const char* name : {"MediaSourceVideo", "MediaSourceAudio", "FileTarget", "FilePreset::Preset"})
        EXPECT_THROW(factory.CreateObject(name), std::domain_error) << name;

    EXPECT_EQ(Media::Source<Media::Video>::NameInArchive(), std::string("MediaSourceVideo"));
    EXPECT_EQ(Media::Source<Media::Audio>().GetNameInArchive(), "MediaSourceAudio");
    EXPECT_EQ(Media::FileTarget().GetNameInArchive(), "FileTarget");
    EXPECT_EQ(FilePreset::Preset().GetNameInArchive(), "FilePreset::Preset");

    // A source is only ever read in place: as an object of its own it
    // cannot be read back.
    Media::Source<Media::Video> source;
    XmlChannel channel;
    EXPECT_THROW(channel.roundTrip(source), std::domain_error);
}

TEST(MediaRecordsTest, ArchiveKeysAndOrder) {
    struct Case {
        const char* what;
        std::unique_ptr<Serialize::ISerializable> object;
        bool logging;
        std::vector<std::string> keys;
    };
    const std::vector<std::string> video = {"BodyStart Video", "Name width", "Name height",
                                            "Name frameRateN", "Name frameRateD", "Name aspectX",
                                            "Name aspectY", "Name resizeMode"};
    const std::vector<std::string> track = {"BodyStart Track", "Name file", "Name index", "Name codecId",
                                            "Name bitrate"};
    const std::vector<std::string> audio = {"BodyStart Audio", "Name channelLayout", "Name sampleRate",
                                            "Name sampleFormat"};
    const auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const std::vector<std::string> file = {"BodyStart File", "Name path", "Name size", "Name format",
                                           "Name length", "Name isOpening", "Name isOpened", "Name isFailed",
                                           "Name videoTracks", "Name audioTracks", "Name composition"};
    const std::vector<std::string> source = {
        "BodyStart MediaSourceVideo", "Name source", "Name from", "Name to", "Name repeatFirstFrame",
        "Name sourceDuration", "Name volume", "Name volumeNormalize", "Name fadeIn", "Name fadeOut",
        "Name effects", "Name reversed"};

    Case cases[] = {
        {"video", std::make_unique<Media::Video>(), false, video},
        {"video dump", std::make_unique<Media::Video>(), true, join({video, {"Name forExport"}})},
        {"audio", std::make_unique<Media::Audio>(), false, audio},
        {"track", std::make_unique<File::Track>(), false, track},
        {"video track: Video, then Track", std::make_unique<VideoTrack>(), false,
         join({{"BodyStart VideoTrack", "Name BaseOfObject"}, video, {"Name BaseOfObject"}, track,
               {"Name isImage"}})},
        {"audio track: Audio, then Track", std::make_unique<AudioTrack>(), false,
         join({{"BodyStart AudioTrack", "Name BaseOfObject"}, audio, {"Name BaseOfObject"}, track})},
        {"file", std::make_unique<File>(), false, file},
        {"file dump", std::make_unique<File>(), true, file},
        {"source", std::make_unique<Media::Source<Media::Video>>(), false, source},
        {"source dump", std::make_unique<Media::Source<Media::Video>>(), true, source},
        {"file target", std::make_unique<Media::FileTarget>(), false, {"BodyStart FileTarget"}},
        {"file target dump", std::make_unique<Media::FileTarget>(), true,
         {"BodyStart FileTarget", "Name path", "Name mainVideoTrack", "Name mainAudioTrack"}},
        {"preset", std::make_unique<FilePreset::Preset>(), false, {"BodyStart FilePreset::Preset"}},
        {"preset dump", std::make_unique<FilePreset::Preset>(), true,
         {"BodyStart FilePreset::Preset", "Name video2info", "Name audio2info"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keysOf(*c.object, c.logging), c.keys) << c.what;
}

class MediaFileTest : public ::testing::Test {
protected:
    MediaFileTest() {
        file.path = &path;
        file.size = 5'000'000'000LL;
        file.format = "mov,mp4,m4a";
        file.length = 7'325'040;
        file.isOpened = true;
        for (int i = 0; i < 2; ++i) {
            tracks[i].file = &file;
            tracks[i].index = i;
            tracks[i].codecId = i ? "hevc" : "h264";
            tracks[i].bitrate = 8000 + i;
            tracks[i].width = 3840;
            tracks[i].height = 2160;
            tracks[i].frameRateN = 25;
            tracks[i].frameRateD = 1;
            tracks[i].aspectX = 4;
            tracks[i].aspectY = 3;
            tracks[i].resizeMode = Media::Video::Crop;
            tracks[i].forExport = true;
            tracks[i].isImage = i == 1;
            file.videoTracks.push_back(&tracks[i]);
        }
        file.composition = &composition;
    }

    const Types::String path{QStringLiteral("/Movies/Holiday & <friends>.mov")};
    File file;
    VideoTrack tracks[2];
    Composition::Object composition;
};

TEST_F(MediaFileTest, OpenedFileComesBackThroughXml) {
    XmlChannel channel;
    auto copy = channel.roundTrip(file);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->path, nullptr);
    EXPECT_EQ(*copy->path, path);
    EXPECT_EQ(copy->size, file.size);
    EXPECT_EQ(copy->format, file.format);
    EXPECT_EQ(copy->length, file.length);
    EXPECT_FALSE(copy->isOpening);
    EXPECT_TRUE(copy->isOpened);
    EXPECT_FALSE(copy->isFailed);
    ASSERT_EQ(copy->videoTracks.size(), 2u);
    EXPECT_TRUE(copy->audioTracks.empty());
    ASSERT_NE(copy->composition, nullptr);
    EXPECT_NE(copy->composition, &composition);
    for (int i = 0; i < 2; ++i) {
        const VideoTrack* track = copy->videoTracks[i];
        ASSERT_NE(track, nullptr);
        EXPECT_NE(track, &tracks[i]);
        EXPECT_EQ(track->file, copy.get()) << "the tracks point back to the file read";
        EXPECT_EQ(track->GetNameInArchive(), "VideoTrack");
        EXPECT_EQ(static_cast<const Media::Video&>(*track), static_cast<const Media::Video&>(tracks[i]));
        EXPECT_FALSE(track->forExport) << "never archived";
        EXPECT_EQ(track->index, i);
        EXPECT_EQ(track->codecId, tracks[i].codecId);
        EXPECT_EQ(track->bitrate, tracks[i].bitrate);
        EXPECT_EQ(track->isImage, tracks[i].isImage);
    }
    // The file does not own what it points to.
    for (const VideoTrack* track : copy->videoTracks)
        delete track;
    delete copy->composition;
}

TEST_F(MediaFileTest, DocumentListsTracksAsReferences) {
    XmlChannel channel;
    const QByteArray document = channel.write(&file);
    EXPECT_TRUE(document.contains("<videoTracks type=\"Array\" size=\"2\">"));
    EXPECT_TRUE(document.contains("<audioTracks type=\"Array\" size=\"0\"/>"));
    EXPECT_TRUE(document.contains("<Data type=\"ObjectRef\" value=\"" +
                                  QByteArray::number(qulonglong(tracks[0].GetObjectId().value())) + "\"/>"));
    EXPECT_FALSE(document.contains("forExport"));
}

TEST_F(MediaFileTest, TrackWithoutFileComesBackWithout) {
    AudioTrack track;
    track.index = 3;
    track.codecId = "aac";
    track.sampleRate = 48000;
    track.channelLayout = 3;
    XmlChannel channel;
    auto copy = channel.roundTrip(track);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->file, nullptr);
    EXPECT_EQ(*copy, track);
}

TEST_F(MediaFileTest, ReferenceToAnObjectOfAnotherClassFailsTheReading) {
    XmlChannel channel;
    // The composition of the file pointing at the file itself.
    const QByteArray fileDocument = retarget(channel.write(&file), "composition", composition, file);
    EXPECT_THROW(channel.read<File>(fileDocument), std::bad_cast);

    // A track whose file is another track.
    AudioTrack audio;
    audio.file = &file;
    file.audioTracks.push_back(&audio);
    const QByteArray trackDocument = retarget(channel.write(&audio), "file", file, tracks[0]);
    EXPECT_THROW(channel.read<AudioTrack>(trackDocument), std::bad_cast);
}

TEST_F(MediaFileTest, CopiesShareTracksMovesEmptyTheSource) {
    RecordChecks::expectValueOperations(file);
    {
        File copy(file);
        EXPECT_EQ(copy.videoTracks[0], &tracks[0]);
        EXPECT_EQ(copy.composition, &composition);
        EXPECT_EQ(copy.path, &path);
    }
    EXPECT_EQ(tracks[0].codecId, "h264") << "the copy freed none of the tracks";

    File target;
    const Serialize::ObjectId id = target.GetObjectId();
    target = std::move(file);
    EXPECT_EQ(target.GetObjectId(), id);
    EXPECT_EQ(target.videoTracks.size(), 2u);
    EXPECT_EQ(target.format, "mov,mp4,m4a");
    EXPECT_TRUE(file.format.empty());
    EXPECT_TRUE(file.videoTracks.empty());
    EXPECT_EQ(file.path, &path) << "plain fields are copied";
    EXPECT_EQ(file.composition, &composition);
}

TEST_F(MediaFileTest, Equality) {
    const Types::String samePath{QString(path)};
    const Types::String otherPath{QStringLiteral("/Movies/other.mov")};
    const VideoTrack twin(tracks[1]);
    struct Case {
        const char* what;
        std::function<void(File&)> change;
        bool equal;
    };
    const Case cases[] = {
        {"a path with the same text", [&](File& f) { f.path = &samePath; }, true},
        {"another path", [&](File& f) { f.path = &otherPath; }, false},
        {"no path", [](File& f) { f.path = nullptr; }, false},
        {"size", [](File& f) { ++f.size; }, false},
        {"format", [](File& f) { f.format = "avi"; }, false},
        {"length", [](File& f) { ++f.length; }, false},
        {"opening", [](File& f) { f.isOpening = true; }, false},
        {"failed", [](File& f) { f.isFailed = true; }, false},
        {"another track object of equal value", [&](File& f) { f.videoTracks[1] = &twin; }, false},
        {"audio track", [&](File& f) { f.audioTracks.push_back(nullptr); }, false},
        {"composition", [](File& f) { f.composition = nullptr; }, false},
    };
    for (const Case& c : cases) {
        File other(file);
        c.change(other);
        EXPECT_EQ(other == file, c.equal) << c.what;
    }

    Media::Video video;
    Media::Video marked;
    marked.forExport = true;
    EXPECT_EQ(video, marked) << "forExport is not part of the value";
}

// Reads every reference of a recorded body as one given object.
class ResolvingReader : public Serialize::IDeserializer {
public:
    ResolvingReader(Serialize::IParser& parser, Serialize::ISerializable* target)
        : parser_(parser), target_(target) {}
    IDeserializer& operator&(Serialize::ISerializable& object) override {
        object.Deserialize(*this);
        return *this;
    }
    IDeserializer& operator&(Serialize::ISerializable*& object) override {
        Serialize::ObjectRef ref;
        parser_.read(ref);
        object = ref.id == Serialize::ObjectId() ? nullptr : target_;
        return *this;
    }
    Serialize::IParser* parser() const override { return &parser_; }

private:
    Serialize::IParser& parser_;
    Serialize::ISerializable* target_;
};

TEST(MediaSourceTest, ReadsInPlaceWithAllItsArchivedFields) {
    Media::Video video;
    Media::Source<Media::Video> source;
    source.source = &video;
    source.from = 1500;
    source.to = 9'000'000'000LL;
    source.repeatFirstFrame = true;
    source.sourceDuration = 12'000;
    source.volume = 35;
    source.volumeNormalize = true;
    source.fadeIn = 250;
    source.fadeOut = 750;
    source.reversed = true;
    const std::vector<Tape::Event> events = Records::record(source, Records::Walk::Writing);

    Media::Source<Media::Video> copy;
    Tape::Parser parser(events);
    ResolvingReader reader(parser, &video);
    copy.Deserialize(reader);
    EXPECT_TRUE(parser.atEnd());
    EXPECT_EQ(copy, source);
    EXPECT_EQ(copy.source, &video);
}

TEST(MediaSourceTest, SourceOfTheOtherKindFailsTheReading) {
    Media::Video video;
    Media::Audio audio;
    Media::Source<Media::Audio> source;
    source.source = &audio;
    const std::vector<Tape::Event> events = Records::record(source, Records::Walk::Writing);

    Media::Source<Media::Audio> copy;
    Tape::Parser parser(events);
    ResolvingReader reader(parser, &video);
    EXPECT_THROW(copy.Deserialize(reader), std::bad_cast);
}

TEST(MediaSourceTest, DefaultsAndValueOperations) {
    Media::Source<Media::Audio> source;
    EXPECT_EQ(source.source, nullptr);
    EXPECT_EQ(source.from, 0);
    EXPECT_EQ(source.to, 0);
    EXPECT_EQ(source.volume, 100);
    EXPECT_FALSE(source.repeatFirstFrame || source.volumeNormalize || source.reversed);
    EXPECT_EQ(source.volumeEnvelope, nullptr);
    EXPECT_EQ(source.cropEnvelope, nullptr);
    EXPECT_EQ(source.moveEnvelope, nullptr);
    EXPECT_TRUE(source.effects.empty());

    Effect::Object effect;
    Media::Audio audio;
    source.source = &audio;
    source.effects = {&effect, &effect};
    source.fadeOut = 40;
    RecordChecks::expectValueOperations(source);
    const Media::Source<Media::Audio> copy(source);
    EXPECT_EQ(copy.effects[1], &effect) << "copies share the effects";
}

TEST(MediaFileTargetTest, DumpOnlyRecordsComeBackEmpty) {
    const Types::String path(QStringLiteral("/Movies/a.mov"));
    Media::FileTarget target;
    target.path = &path;
    target.mainVideoTrack = 2;
    target.mainAudioTrack = -1;
    Media::FileTarget emptied;
    RecordChecks::readBody(RecordChecks::bodyEvents(target), emptied);
    EXPECT_EQ(emptied, Media::FileTarget());
    RecordChecks::expectValueOperations(target);

    FilePreset::Preset preset;
    preset.video2info[0].type = 16;
    preset.video2info[1].position = Types::ClipInfo::TopRight;
    preset.audio2info[0].pipScale = 0.25;
    FilePreset::Preset read;
    RecordChecks::readBody(RecordChecks::bodyEvents(preset), read);
    EXPECT_EQ(read, FilePreset::Preset());
    EXPECT_NE(preset, FilePreset::Preset());
    RecordChecks::expectValueOperations(preset);
}

}  // namespace
