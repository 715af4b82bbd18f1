#include "RecordChannel.h"
#include "RecordChecks.h"

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Media/Audio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Media/Video.h>
#include <interface/Serialize/ObjectFactory.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Records::XmlChannel;

QByteArray reference(const char* key, const Serialize::ISerializable& object) {
    return QByteArray("<") + key + " type=\"ObjectRef\" value=\"" +
           QByteArray::number(qulonglong(object.GetObjectId().value())) + "\"/>";
}

std::vector<std::string> keysOf(const Serialize::ISerializable& object) {
    std::vector<std::string> keys;
    for (const std::string& line : Records::lines(object, Records::Walk::Writing))
        if (line.rfind("Name ", 0) == 0 && line != "Name Data")
            keys.push_back(line.substr(5));
    return keys;
}

// A composition with two markers, two ranges, a plain output video, a
// track as second video and an output audio.
class CompositionRecordsTest : public ::testing::Test {
protected:
    CompositionRecordsTest() {
        playhead.position = 4200;
        playhead.user = true;
        other.position = 99;
        whole.from = 0;
        whole.to = 60'000;
        whole.zValue = -3;
        clip.from = 1000;
        clip.to = 8'000'000'000LL;
        clip.level = 2;
        clip.enabled = false;
        output.width = 1280;
        output.height = 720;
        track.codecId = "vp9";
        sound.sampleRate = 48000;
        for (Composition::Marker* marker : {&playhead, &other}) {
            marker->parent = &composition;
            composition.markers.insert(marker);
        }
        for (Composition::Range* range : {&whole, &clip}) {
            range->parent = &composition;
            composition.ranges.insert(range);
        }
        composition.videos = {&output, &track};
        composition.audios = {&sound};
        composition.marker = &playhead;
        composition.range = &whole;
        composition.video = &output;
        composition.audio = &sound;
    }

    Composition::Object composition;
    Composition::Marker playhead, other;
    Composition::Range whole, clip;
    Media::Video output;
    Media::File::Track::Video track;
    Media::Audio sound;
};

TEST_F(CompositionRecordsTest, FactoryMakesDefaults) {
    Serialize::ObjectFactory factory;
    std::unique_ptr<Serialize::ISerializable> made(factory.CreateObject("Composition::Object"));
    auto* created = dynamic_cast<Composition::Object*>(made.get());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(*created, Composition::Object());
    EXPECT_TRUE(created->markers.empty() && created->ranges.empty());
    EXPECT_EQ(created->marker, nullptr);
    EXPECT_EQ(created->audio, nullptr);

    made.reset(factory.CreateObject("Range"));
    auto* range = dynamic_cast<Composition::Range*>(made.get());
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->parent, nullptr);
    EXPECT_EQ(range->from, 0);
    EXPECT_EQ(range->to, 0);
    EXPECT_EQ(range->level, 0);
    EXPECT_EQ(range->zValue, 0);
    EXPECT_TRUE(range->enabled);

    made.reset(factory.CreateObject("Marker"));
    auto* marker = dynamic_cast<Composition::Marker*>(made.get());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->parent, nullptr);
    EXPECT_EQ(marker->position, 0);
    EXPECT_FALSE(marker->user);

    for (const char* name : {"Composition::Object", "Range", "Marker"}) {
        made.reset(factory.CreateObject(name));
        EXPECT_EQ(made->GetNameInArchive(), name);
    }
}

TEST_F(CompositionRecordsTest, ArchiveKeysAndOrder) {
    EXPECT_EQ(keysOf(composition), (std::vector<std::string>{"marker", "markers", "range", "ranges", "video",
                                                               "videos", "audio", "audios"}));
    EXPECT_EQ(keysOf(whole), (std::vector<std::string>{"parent", "from", "to", "level", "zValue", "enabled"}));
    EXPECT_EQ(keysOf(playhead), (std::vector<std::string>{"position", "user"})) << "no parent";
    EXPECT_EQ(Records::lines(composition, Records::Walk::Logging),
              Records::lines(composition, Records::Walk::Writing))
        << "dumps list the same";
}

TEST_F(CompositionRecordsTest, GraphComesBackThroughXml) {
    XmlChannel channel;
    auto copy = channel.roundTrip(composition);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->markers.size(), 2u);
    ASSERT_EQ(copy->ranges.size(), 2u);
    ASSERT_EQ(copy->videos.size(), 2u);
    ASSERT_EQ(copy->audios.size(), 1u);

    ASSERT_NE(copy->marker, nullptr);
    EXPECT_EQ(copy->markers.count(copy->marker), 1u);
    EXPECT_EQ(*copy->marker, playhead);
    EXPECT_EQ(copy->marker->parent, nullptr) << "a marker's parent is not archived";
    ASSERT_NE(copy->range, nullptr);
    EXPECT_EQ(copy->ranges.count(copy->range), 1u);
    EXPECT_EQ(copy->range->from, whole.from);
    EXPECT_EQ(copy->range->to, whole.to);
    EXPECT_EQ(copy->range->zValue, whole.zValue);
    for (const Composition::Range* range : copy->ranges) {
        EXPECT_EQ(range->parent, copy.get());
        if (range != copy->range) {
            EXPECT_EQ(range->to, clip.to);
            EXPECT_EQ(range->level, clip.level);
            EXPECT_FALSE(range->enabled);
        }
    }
    ASSERT_NE(copy->video, nullptr);
    EXPECT_EQ(copy->videos.count(copy->video), 1u);
    EXPECT_EQ(*copy->video, output);
    int tracks = 0;
    for (const Media::Video* video : copy->videos)
        tracks += dynamic_cast<const Media::File::Track::Video*>(video) != nullptr;
    EXPECT_EQ(tracks, 1) << "a track stays a track behind its video part";
    ASSERT_NE(copy->audio, nullptr);
    EXPECT_EQ(*copy->audio, sound);

    // The composition owns none of its children.
    for (const auto* marker : copy->markers)
        delete marker;
    for (const auto* range : copy->ranges)
        delete range;
    for (const auto* video : copy->videos)
        delete video;
    delete copy->audio;
}

TEST_F(CompositionRecordsTest, EmptyCompositionComesBackEmpty) {
    XmlChannel channel;
    auto copy = channel.roundTrip(Composition::Object());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(*copy, Composition::Object());
}

TEST_F(CompositionRecordsTest, ReferenceToAnObjectOfAnotherClassFailsTheReading) {
    struct Case {
        const char* key;
        const Serialize::ISerializable* root;
        const Serialize::ISerializable* from;
        const Serialize::ISerializable* to;
    };
    const Case cases[] = {
        {"parent", &whole, &composition, &clip},
        {"marker", &composition, &playhead, &whole},
        {"range", &composition, &whole, &playhead},
        {"video", &composition, &output, &sound},
        {"audio", &composition, &sound, &output},
    };
    for (const Case& c : cases) {
        XmlChannel channel;
        QByteArray document = channel.write(c.root);
        ASSERT_TRUE(document.contains(reference(c.key, *c.from))) << c.key;
        document.replace(reference(c.key, *c.from), reference(c.key, *c.to));
        EXPECT_THROW(channel.read<Serialize::ISerializable>(document), std::bad_cast) << c.key;
    }
}

TEST_F(CompositionRecordsTest, CopiesAreShallowMovesEmptyTheSets) {
    RecordChecks::expectValueOperations(composition);
    RecordChecks::expectValueOperations(clip);
    RecordChecks::expectValueOperations(playhead);

    const Composition::Object copy(composition);
    EXPECT_EQ(copy.markers, composition.markers);
    EXPECT_EQ(copy.marker, &playhead);

    Composition::Object target;
    const Serialize::ObjectId id = target.GetObjectId();
    target = std::move(composition);
    EXPECT_EQ(target.GetObjectId(), id);
    EXPECT_EQ(target, copy);
    EXPECT_TRUE(composition.markers.empty() && composition.ranges.empty() && composition.videos.empty() &&
                composition.audios.empty());
    EXPECT_EQ(composition.marker, &playhead) << "the moved-from composition keeps its pointers";
    EXPECT_EQ(composition.range, &whole);
    EXPECT_EQ(composition.video, &output);
    EXPECT_EQ(composition.audio, &sound);
}

TEST_F(CompositionRecordsTest, Equality) {
    Composition::Marker moved(playhead);
    moved.parent = nullptr;
    EXPECT_EQ(moved, playhead) << "a marker's parent does not count";
    moved.user = false;
    EXPECT_NE(moved, playhead);

    Composition::Range orphan(clip);
    EXPECT_EQ(orphan, clip);
    orphan.parent = nullptr;
    EXPECT_NE(orphan, clip);

    Composition::Object changed(composition);
    changed.marker = &other;
    EXPECT_NE(changed, composition);
    changed = Composition::Object(composition);
    EXPECT_EQ(changed, composition);
    changed.videos.erase(&track);
    EXPECT_NE(changed, composition);
}

}  // namespace
