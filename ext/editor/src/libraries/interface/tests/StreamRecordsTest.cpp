#include "RecordChannel.h"
#include "RecordChecks.h"

#include <interface/Animation/Item.h>
#include <interface/Media/Audio.h>
#include <interface/Media/OverlaySource.h>
#include <interface/Media/Video.h>
#include <interface/Overlay/Preset.h>
#include <interface/Serialize/ObjectFactory.h>
#include <interface/Stream/Object.h>
#include <interface/Transformation/Object.h>

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using Records::XmlChannel;
using VideoStream = Stream::Object<Media::Video, Korvel::Proc::IStreamVideo>;
using AudioStream = Stream::Object<Media::Audio, Korvel::Proc::IStreamAudio>;

const std::vector<std::string> kStreamDump = {"Name source",      "ObjectRef",    "Name impl",
                                              "pointer",          "Name preview", "pointer",
                                              "Name previewTime", "int64_t",      "Name isAvailable",
                                              "bool",             "Name isUsing", "bool",
                                              "Name version",     "int64_t",      "Name from",
                                              "int64_t",          "Name to",      "int64_t"};

// An engine stream that reports its own destruction.
template <class I>
class CountingStream : public I {
public:
    explicit CountingStream(int* destroyed) : destroyed_(destroyed) {}

protected:
    ~CountingStream() override { ++*destroyed_; }

private:
    int* destroyed_;
};

// The kinds of the events of a body, without its start and end.
std::vector<std::string> kindsInside(const Serialize::ISerializable& object, Records::Walk walk) {
    std::vector<std::string> kinds;
    for (const Tape::Event& event : Records::record(object, walk))
        if (event.kind != "BodyStart" && event.kind != "BodyEnd")
            kinds.push_back(event.kind == "Name" ? event.line() : event.kind);
    return kinds;
}

TEST(StreamRecordsTest, FactoryMakesEachClassWithItsDefaults) {
    struct Case {
        const char* name;
        std::function<void(Serialize::ISerializable*)> check;
    };
    const auto stream = [](auto* made) {
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->source, nullptr);
        EXPECT_FALSE(made->isUsing || made->isAvailable);
        EXPECT_FALSE(made->impl || made->preview);
        EXPECT_EQ(made->previewTime, 0);
        EXPECT_EQ(made->version, 0);
        EXPECT_EQ(made->from, 0);
        EXPECT_EQ(made->to, 0);
    };
    const Case cases[] = {
        {"OverlaySource",
         [](Serialize::ISerializable* made) {
             auto* overlay = dynamic_cast<Media::OverlaySource*>(made);
             ASSERT_NE(overlay, nullptr);
             EXPECT_EQ(overlay->overlay, nullptr);
             EXPECT_EQ(overlay->moveEnvelope, nullptr);
             EXPECT_EQ(overlay->sourcePosition, 0);
             EXPECT_EQ(overlay->sourceDuration, 0);
         }},
        {"StreamObjectVideo", [&](Serialize::ISerializable* made) { stream(dynamic_cast<VideoStream*>(made)); }},
        {"StreamObjectAudio", [&](Serialize::ISerializable* made) { stream(dynamic_cast<AudioStream*>(made)); }},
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
    EXPECT_EQ(VideoStream::NameInArchive(), std::string("StreamObjectVideo"));
    EXPECT_EQ(AudioStream::NameInArchive(), std::string("StreamObjectAudio"));
}

TEST(StreamRecordsTest, ArchivesKeepTheElementAndDumpsListTheFields) {
    struct Case {
        const char* what;
        std::unique_ptr<Serialize::ISerializable> object;
        std::vector<std::string> dump;
    };
    Case cases[] = {
        {"overlay source", std::make_unique<Media::OverlaySource>(),
         {"Name overlay", "ObjectRef", "Name moveEnvelope", "ObjectRef", "Name sourcePosition", "int64_t",
          "Name sourceDuration", "int64_t"}},
        {"video stream", std::make_unique<VideoStream>(), kStreamDump},
        {"audio stream", std::make_unique<AudioStream>(), kStreamDump},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RecordChecks::bodyLines(*c.object),
                  (std::vector<std::string>{"BodyStart " + c.object->GetNameInArchive() + " self", "BodyEnd"}));
        EXPECT_EQ(kindsInside(*c.object, Records::Walk::Logging), c.dump);
    }
}

TEST(StreamRecordsTest, OverlaySourceDumpsItsValues) {
    Overlay::Preset preset;
    Envelope::Transformation envelope;
    Media::OverlaySource source;
    source.overlay = &preset;
    source.moveEnvelope = &envelope;
    source.sourcePosition = -40;
    source.sourceDuration = 9000;
    EXPECT_EQ(Records::lines(source, Records::Walk::Logging),
              (std::vector<std::string>{"BodyStart OverlaySource", "Name overlay",
                                        "ObjectRef " + std::to_string(preset.GetObjectId().value()),
                                        "Name moveEnvelope",
                                        "ObjectRef " + std::to_string(envelope.GetObjectId().value()),
                                        "Name sourcePosition", "int64_t " + std::to_string(std::uint64_t(-40)),
                                        "Name sourceDuration", "int64_t 9000", "BodyEnd"}));
}

TEST(StreamRecordsTest, ArchivedOverlaySourceComesBackEmpty) {
    Overlay::Preset preset;
    Envelope::Transformation envelope;
    Media::OverlaySource source;
    source.overlay = &preset;
    source.moveEnvelope = &envelope;
    source.sourcePosition = 5;
    source.sourceDuration = 7;
    XmlChannel channel;
    std::unique_ptr<Media::OverlaySource> read = channel.roundTrip(source);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, Media::OverlaySource());

    // Reading into an existing object leaves its fields alone.
    Media::OverlaySource existing = source;
    RecordChecks::readBody(RecordChecks::bodyEvents(Media::OverlaySource()), existing);
    EXPECT_EQ(existing, source);
}

TEST(StreamRecordsTest, OverlaySourceValueOperations) {
    Overlay::Preset preset;
    Envelope::Transformation envelope;
    Media::OverlaySource source;
    source.overlay = &preset;
    source.moveEnvelope = &envelope;
    source.sourcePosition = 1;
    source.sourceDuration = 2;
    RecordChecks::expectValueOperations(source);

    struct Case {
        const char* field;
        std::function<void(Media::OverlaySource&)> change;
    };
    const Case cases[] = {
        {"overlay", [](Media::OverlaySource& s) { s.overlay = nullptr; }},
        {"moveEnvelope", [](Media::OverlaySource& s) { s.moveEnvelope = nullptr; }},
        {"sourcePosition", [](Media::OverlaySource& s) { ++s.sourcePosition; }},
        {"sourceDuration", [](Media::OverlaySource& s) { ++s.sourceDuration; }},
    };
    for (const Case& c : cases) {
        Media::OverlaySource other = source;
        c.change(other);
        EXPECT_NE(other, source) << c.field;
    }
}

// Both stream object instances, with their media and engine stream types.
template <class T>
class StreamObjectTest : public ::testing::Test {
protected:
    using Object = T;
    using Impl = typename decltype(T::impl)::element_type;
    using Source = std::remove_const_t<std::remove_pointer_t<decltype(T::source)>>;

    boost::intrusive_ptr<Impl> makeStream() { return new CountingStream<Impl>(&destroyed); }

    int destroyed = 0;
};

using StreamObjects = ::testing::Types<VideoStream, AudioStream>;
TYPED_TEST_SUITE(StreamObjectTest, StreamObjects);

TYPED_TEST(StreamObjectTest, EqualityCoversEveryField) {
    typename TestFixture::Source media;
    const TypeParam filled = [&] {
        TypeParam object;
        object.source = &media;
        object.isUsing = true;
        object.impl = this->makeStream();
        object.preview = this->makeStream();
        object.previewTime = 3;
        object.isAvailable = true;
        object.version = 4;
        object.from = 5;
        object.to = 6;
        return object;
    }();
    RecordChecks::expectValueOperations(filled);

    const std::vector<std::pair<const char*, std::function<void(TypeParam&)>>> changes = {
        {"source", [](TypeParam& o) { o.source = nullptr; }},
        {"isUsing", [](TypeParam& o) { o.isUsing = false; }},
        {"impl", [this](TypeParam& o) { o.impl = this->makeStream(); }},
        {"preview", [](TypeParam& o) { o.preview.reset(); }},
        {"previewTime", [](TypeParam& o) { ++o.previewTime; }},
        {"isAvailable", [](TypeParam& o) { o.isAvailable = false; }},
        {"version", [](TypeParam& o) { ++o.version; }},
        {"from", [](TypeParam& o) { ++o.from; }},
        {"to", [](TypeParam& o) { ++o.to; }},
    };
    for (const auto& [field, change] : changes) {
        TypeParam other = filled;
        change(other);
        EXPECT_NE(other, filled) << field;
    }
}

TYPED_TEST(StreamObjectTest, CopiesShareTheStreamsAndDestructionReleasesThem) {
    auto object = std::make_unique<TypeParam>();
    object->impl = this->makeStream();
    object->preview = this->makeStream();
    auto* impl = object->impl.get();
    auto* preview = object->preview.get();

    auto copy = std::make_unique<TypeParam>(*object);
    EXPECT_NE(copy->GetObjectId(), object->GetObjectId());
    EXPECT_EQ(copy->impl.get(), impl);
    EXPECT_EQ(copy->preview.get(), preview);
    EXPECT_EQ(impl->UseCount(), 2);
    EXPECT_EQ(preview->UseCount(), 2);

    object.reset();
    EXPECT_EQ(this->destroyed, 0);
    EXPECT_EQ(impl->UseCount(), 1);
    copy.reset();
    EXPECT_EQ(this->destroyed, 2);
}

TYPED_TEST(StreamObjectTest, MovesPassTheReferencesOn) {
    TypeParam object;
    object.impl = this->makeStream();
    auto* impl = object.impl.get();

    TypeParam moved(std::move(object));
    EXPECT_NE(moved.GetObjectId(), object.GetObjectId());
    EXPECT_EQ(moved.impl.get(), impl);
    EXPECT_EQ(object.impl, nullptr);
    EXPECT_EQ(impl->UseCount(), 1);

    TypeParam target;
    target.impl = this->makeStream();
    const Serialize::ObjectId id = target.GetObjectId();
    target = std::move(moved);
    EXPECT_EQ(target.GetObjectId(), id);
    EXPECT_EQ(target.impl.get(), impl);
    EXPECT_EQ(moved.impl, nullptr);
    EXPECT_EQ(impl->UseCount(), 1);
    EXPECT_EQ(this->destroyed, 1) << "the target's old stream is released";
}

TYPED_TEST(StreamObjectTest, AssignmentSharesTheNewStreamsAndReleasesTheOld) {
    TypeParam source;
    source.impl = this->makeStream();
    source.version = 2;
    auto* impl = source.impl.get();

    TypeParam target;
    target.impl = this->makeStream();
    target.preview = this->makeStream();
    const Serialize::ObjectId id = target.GetObjectId();
    target = source;
    EXPECT_EQ(target.GetObjectId(), id);
    EXPECT_EQ(target, source);
    EXPECT_EQ(impl->UseCount(), 2);
    EXPECT_EQ(this->destroyed, 2);

    const TypeParam& self = target;
    target = self;
    EXPECT_EQ(impl->UseCount(), 2);
    EXPECT_EQ(target.impl.get(), impl);
    EXPECT_EQ(this->destroyed, 2);
}

TYPED_TEST(StreamObjectTest, DumpShowsTheStreamsAsPointers) {
    typename TestFixture::Source media;
    TypeParam object;
    object.source = &media;
    object.impl = this->makeStream();
    const std::vector<Tape::Event> events = Records::record(object, Records::Walk::Logging);
    ASSERT_EQ(events.size(), kStreamDump.size() + 2);
    EXPECT_EQ(events[2].number, media.GetObjectId().value());
    EXPECT_EQ(events[4].pointer, static_cast<const void*>(object.impl.get()));
    EXPECT_EQ(events[6].pointer, nullptr);
}

TYPED_TEST(StreamObjectTest, ArchiveKeepsNoStream) {
    TypeParam object;
    object.impl = this->makeStream();
    object.isUsing = true;
    XmlChannel channel;
    std::unique_ptr<TypeParam> read = channel.roundTrip(object);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, TypeParam());
    EXPECT_EQ(object.impl->UseCount(), 1);
}

}  // namespace
